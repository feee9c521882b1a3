// Long free text: a stored comment of any length shows at once and comes
// back whole on save; a paste stops at the most a text field takes.
#include "MainWindowFixture.h"

#include "shared/LongText.h"
#include "store/LogFile.h"

#include <QClipboard>
#include <QLabel>
#include <QPushButton>

using namespace dx;

class TestLongText : public QObject {
    Q_OBJECT
private slots:
    void showText_data();
    void showText();
    void saveKeepsStoredComment();
    void pasteIsCapped();
};

void TestLongText::showText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("breakAnywhere");
    QTest::newRow("10 MB, one word") << QString(10 * 1024 * 1024, u'x') << true;
    QString words;
    while (words.size() < 10 * 1024 * 1024)
        words += QStringLiteral("seventy three ");
    QTest::newRow("10 MB of words") << words << false;
    QTest::newRow("at the limit") << QString(kMaxTextChars, u'y') << true;
    QTest::newRow("a usual comment") << QStringLiteral("Nice QSO, see you on 40 m\nQSL via bureau") << false;
}

void TestLongText::showText()
{
    QFETCH(QString, text);
    QFETCH(bool, breakAnywhere);
    QTextEdit box;
    dx::showText(&box, text);
    QCOMPARE(box.toPlainText(), text.left(kMaxTextChars));
    QCOMPARE(box.wordWrapMode() == QTextOption::WrapAnywhere, breakAnywhere);
    QCOMPARE(boxText(&box), text);
    // Once the shown part is edited, the box holds what the operator made of it.
    box.append(QStringLiteral("more"));
    QCOMPARE(boxText(&box), box.toPlainText());
}

void TestLongText::saveKeepsStoredComment()
{
    test::MainWindowFixture f;
    const QString comment = QString(200000, u'z') + QStringLiteral(" end");
    const qint64 id = f.add({{"Comment", comment}});
    DXMain& w = f.start();
    QCOMPARE(w.txtComment->toPlainText().size(), kMaxTextChars);
    w.cmdSave_Click();
    QCOMPARE(w.lblMessage->text(), QStringLiteral("Data Saved."));
    QCOMPARE(f.row(id).value("Comment").toString(), comment);
}

void TestLongText::pasteIsCapped()
{
    CappedTextEdit box;
    box.setPlainText(QStringLiteral("abc"));
    box.moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(QString(100000, u'p'));
    box.paste();
    QCOMPARE(box.toPlainText(), QStringLiteral("abc") + QString(kMaxTextChars - 3, u'p'));
    // A paste over a selection has the selection's room too.
    box.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("short"));
    box.paste();
    QCOMPARE(box.toPlainText(), QStringLiteral("short"));
}

DX_TEST_MAIN(TestLongText)
#include "tst_longtext.moc"
