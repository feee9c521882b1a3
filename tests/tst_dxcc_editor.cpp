// The country list editor: grid, typed capitals and the row write-back.
#include "CountryFixture.h"
#include "ScriptedUi.h"
#include "TestSupport.h"

#include "queries/CountryEditor.h"
#include "store/CountryStore.h"
#include "store/DbEngine.h"

#include <QScrollBar>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace dx;

namespace {

struct Fixture {
    test::TempAppFolder home;
    test::ScriptedUi ui;

    explicit Fixture(const QByteArray& csv = test::kCountryLines) { test::installCountryFixture(home, csv); }
    ~Fixture() { delete countryEditor(); }

    CountryEditor* open()
    {
        ShowCountryEditor(nullptr);
        CountryEditor* e = countryEditor();
        if (e)
            QTest::qWaitForWindowExposed(e);
        return e;
    }
    // Row of the stored table, by stored position.
    static CountryRow stored(int i) { return CountryStore::open().list().value(i); }
    // Types into a cell as the operator does: the key starts the editor.
    static void type(CountryEditor* e, int row, int col, const QString& text)
    {
        e->activateWindow();
        e->grdDXCC->setFocus();
        e->grdDXCC->setCurrentIndex(e->model->index(row, col));
        // The first key opens the cell editor, which takes the rest.
        QTest::keyClick(e->grdDXCC, text[0].toLatin1());
        QWidget* editor = QApplication::focusWidget();
        if (text.size() > 1)
            QTest::keyClicks(editor, text.mid(1));
    }
    // Moves the current cell, which writes the row left when it was edited.
    static void moveTo(CountryEditor* e, int row, int col)
    {
        e->grdDXCC->setCurrentIndex(e->model->index(row, col));
    }
};

} // namespace

class TestDxccEditor : public QObject {
    Q_OBJECT
private slots:
    void loadShowsEveryRowButContinent()
    {
        Fixture f;
        CountryEditor* e = f.open();
        QVERIFY(e);
        QVERIFY(!e->isModal());
        QCOMPARE(e->windowTitle(), QStringLiteral("Edit DXCC Countries List"));
        QCOMPARE(e->model->rowCount(), 5);
        QCOMPARE(e->lblCount->text(), QStringLiteral("5"));
        QStringList captions;
        for (int c = 0; c < e->model->columnCount(); ++c)
            captions << e->model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(captions, CountryGridModel::captions());
        QCOMPARE(captions[1], QStringLiteral("   Country Name"));
        QCOMPARE(e->model->row(0).cells,
                 (QStringList{"JA", "Japan", "45", "25", "+9.0", "36.40", "138.38", "7J,7K,JA,JE,JD1"}));
        // GMT offsets and country names are shown whole, headings too.
        for (int c = 0; c < e->model->columnCount(); ++c) {
            const int width = e->grdDXCC->columnWidth(c);
            QVERIFY2(width >= static_cast<QAbstractItemView*>(e->grdDXCC)->sizeHintForColumn(c), qPrintable(captions[c]));
            QVERIFY2(width >= e->grdDXCC->horizontalHeader()->sectionSizeHint(c), qPrintable(captions[c]));
        }
        QVERIFY(f.ui.messages.isEmpty());
        QVERIFY(!f.ui.busy);
    }

    void typedCapitalsFromItuOn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Prefix keeps case") << 0 << "w";
        QTest::newRow("Country keeps case") << 1 << "w";
        QTest::newRow("ITU") << 2 << "W";
        QTest::newRow("ITU Prefixes") << 7 << "W";
    }
    void typedCapitalsFromItuOn()
    {
        QFETCH(int, column);
        QFETCH(QString, expected);
        Fixture f;
        CountryEditor* e = f.open();
        Fixture::type(e, 2, column, QStringLiteral("w"));
        Fixture::moveTo(e, 3, 0);
        QCOMPARE(e->model->row(2).cells[column], expected);
        const CountryRow r = Fixture::stored(2);
        const QStringList storedCells{r.prefix, r.country, r.itu, r.cq, r.gmt, r.latitude, r.longitude,
                                      r.ituPrefixes};
        QCOMPARE(storedCells[column], expected);
    }

    void changedPrefixThenSecondEdit()
    {
        Fixture f;
        CountryEditor* e = f.open();
        // Japan's prefix becomes K, the prefix of another row.
        Fixture::type(e, 0, 0, QStringLiteral("K"));
        Fixture::moveTo(e, 0, 1); // another column of the same row
        QCOMPARE(Fixture::stored(0).prefix, QStringLiteral("K"));
        QCOMPARE(e->model->row(0).key, QStringLiteral("K"));
        // A later edit of the same row is written under its new prefix and
        // touches neither the other K row nor Continent.
        Fixture::type(e, 0, 1, QStringLiteral("Nippon's"));
        Fixture::moveTo(e, 1, 1);
        QCOMPARE(Fixture::stored(0).country, QStringLiteral("Nippon's"));
        QCOMPARE(Fixture::stored(0).continent, QStringLiteral("AS"));
        QCOMPARE(Fixture::stored(3).prefix, QStringLiteral("K"));
        QCOMPARE(Fixture::stored(3).country, QStringLiteral("United States"));
        // Moving on again without an edit writes nothing more.
        CountryStore::open().database().execute(QStringLiteral("UPDATE dxcc SET CQ = 'x' WHERE rowid = 1"));
        Fixture::moveTo(e, 0, 3);
        Fixture::moveTo(e, 2, 3);
        QCOMPARE(Fixture::stored(0).cq, QStringLiteral("x"));
    }

    void editThenReturnIsNotWritten()
    {
        Fixture f;
        CountryEditor* e = f.open();
        Fixture::type(e, 1, 1, QStringLiteral("Changed"));
        // A click on the button takes the focus from the cell editor.
        QTest::mouseClick(e->cmdReturn, Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(!e->isVisible());
        QCOMPARE(Fixture::stored(1).country, QStringLiteral("Short Land"));
        // Reopened: the same editor, the edit still shown, the table not read again.
        CountryStore::open().database().execute(QStringLiteral("DELETE FROM dxcc WHERE rowid = 5"));
        QCOMPARE(f.open(), e);
        QVERIFY(e->isVisible());
        QCOMPARE(e->model->row(1).cells[1], QStringLiteral("Changed"));
        QCOMPARE(e->model->rowCount(), 5);
        QCOMPARE(e->lblCount->text(), QStringLiteral("5"));
    }

    void emptyTable()
    {
        Fixture f;
        CountryStore::open().database().execute(QStringLiteral("DELETE FROM dxcc"));
        CountryEditor* e = f.open();
        QVERIFY(e);
        QCOMPARE(e->model->rowCount(), 0);
        QCOMPARE(e->lblCount->text(), QStringLiteral("0"));
    }

    void missingCountryFile()
    {
        test::TempAppFolder home;
        test::ScriptedUi ui;
        ShowCountryEditor(nullptr);
        QVERIFY(!countryEditor());
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].title, QStringLiteral("Error"));
        QVERIFY2(ui.lastText().contains(QStringLiteral("dxcc.mdb")), qPrintable(ui.lastText()));
        QVERIFY(!ui.busy);
    }
};

DX_TEST_MAIN(TestDxccEditor)
#include "tst_dxcc_editor.moc"
