// The comment keyword search: keyword dialog, results window and its tag.
#include "ScriptedUi.h"
#include "TestSupport.h"

#include "session/AppWindows.h"
#include "queries/KeywordSearch.h"
#include "queries/KeywordResultsWindow.h"
#include "queries/KeywordEntryDialog.h"
#include "store/DbEngine.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTextEdit>

using namespace dx;

namespace {

// One test's surroundings: a temporary folder, a scripted user interface and a log of six
// contacts. Members are destroyed in reverse order, so the database handle is let go before the
// folder object. A test calls answer() first, then KeywordSearch, because the dialog is answered
// while the search runs.
struct Fixture {
    test::TempAppFolder home;
    test::ScriptedUi ui;
    QString log;
    std::shared_ptr<Database> myDb;

    Fixture()
    {
        // The order of the contacts matters: the Newington one is the first for W1AW, and
        // detailsOfTheChosenCallSign expects its details. The comments hold an apostrophe, a
        // percent sign and an underscore for the rows of search_data.
        log = home.createLog();
        add("W1AW", "Worked on the DXpedition pileup", 14.225, 20, 1, "Newington");
        add("K1ABC", "Rig: O'Brien special", 7.1, 40, 0, "Boston");
        add("N0XYZ", "Signal 50% of the time", 3.8, 80, 0, "Denver");
        add("AA1AA", "field_day station", 21.3, 15, 0, "Hartford");
        add("W1AW", "second dxpedition contact", 28.4, 10, 0, "Elsewhere");
        add("VE3ZZ", "nothing special", 50.1, 6, 0, "Toronto");
    }
    ~Fixture()
    {
        // The window handle is shared by the whole process and outlives the fixture; a window left
        // in it would be taken for a result of the next test. Deleting null does nothing.
        delete windows().find;
        windows().find = nullptr;
    }
    void add(const char* call, const char* comment, double mhz, int band, int qsl, const char* loc)
    {
        test::addContact(log, {{"CallSign", call}, {"Comment", comment}, {"Frequency", mhz},
                               {"Band", band}, {"QSL", qsl}, {"Location", loc}});
    }
    // Answers the keyword dialog: types the keyword and presses Search
    // (or Return when keyword is null).
    void answer(const QString& keyword)
    {
        // The keyword is captured by copy, since the handler runs after answer() has returned.
        ui.modalHandlers.push_back([keyword](QDialog* d) {
            auto* ask = qobject_cast<KeywordEntryDialog*>(d);
            // If some other dialog opens, it is rejected rather than used through a null pointer.
            if (!ask)
                return int(QDialog::Rejected);
            // Null and empty differ here: QString() presses Return, while "" types nothing and
            // presses Search.
            if (keyword.isNull()) {
                ask->cmdReturn->click();
            } else {
                QTest::keyClicks(ask->txtKeyword, keyword);
                ask->cmdSearch->click();
            }
            return ask->result();
        });
    }
    QStringList listed() const
    {
        // Without a results window the list is empty, the same as for a window with no entries.
        return windows().find ? windows().find->listModel->stringList() : QStringList();
    }
};

} // namespace

class TestKeyword : public QObject {
    Q_OBJECT
private slots:
    void search_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("calls");
        // Blanks are trimmed and case is ignored. Each matching contact gives an entry, so W1AW,
        // with two matches, is listed twice.
        QTest::newRow("blanks around, any case") << "  DXPEDITION " << QStringList{"W1AW", "W1AW"};
        QTest::newRow("apostrophe") << "o'brien" << QStringList{"K1ABC"};
        QTest::newRow("percent literal") << "50%" << QStringList{"N0XYZ"};
        // As a wildcard the underscore would also match the "d d" in "second dxpedition contact"
        // and add W1AW; taken literally it is found only in "field_day".
        QTest::newRow("underscore literal") << "d_d" << QStringList{"AA1AA"};
        QTest::newRow("quote literal") << "\"" << QStringList{};
        // As a wildcard this would list all six contacts; as plain text it is in one comment.
        QTest::newRow("percent alone") << "%" << QStringList{"N0XYZ"};
    }
    void search()
    {
        QFETCH(QString, keyword);
        QFETCH(QStringList, calls);
        Fixture f;
        f.answer(keyword);
        KeywordSearch(f.myDb, nullptr);
        QVERIFY(f.myDb); // the log went into the main window's handle
        QVERIFY(!f.ui.busy);
        // With no match there is one message and no results window, so the checks after this
        // branch do not apply.
        if (calls.isEmpty()) {
            QCOMPARE(f.ui.messages.size(), 1);
            QCOMPARE(f.ui.messages[0].text, "No text found containing " + keyword.trimmed());
            QCOMPARE(f.ui.messages[0].title, QStringLiteral("DX"));
            QVERIFY(!windows().find);
            return;
        }
        QVERIFY(f.ui.messages.isEmpty());
        QVERIFY(windows().find);
        QCOMPARE(f.listed(), calls);
        QCOMPARE(windows().find->Tag, QStringLiteral("Comment Find"));
        // Two dialogs were run, the keyword dialog and then the results window itself.
        QCOMPARE(f.ui.modals.size(), 2);
        QCOMPARE(f.ui.modals[1].data(), static_cast<QDialog*>(windows().find));
    }

    void noMatchMessageShowsTheTrimmedKeyword()
    {
        Fixture f;
        f.answer(QStringLiteral("  zebra  "));
        KeywordSearch(f.myDb, nullptr);
        QCOMPARE(f.ui.lastText(), QStringLiteral("No text found containing zebra"));
        QVERIFY(!windows().find);
    }

    void cancelledOrEmptyEndsQuietly_data()
    {
        QTest::addColumn<QString>("keyword");
        // A null string, which answer() turns into a press of Return.
        QTest::newRow("Return") << QString();
        QTest::newRow("empty box") << "";
        QTest::newRow("blanks only") << "   ";
    }
    void cancelledOrEmptyEndsQuietly()
    {
        QFETCH(QString, keyword);
        Fixture f;
        f.answer(keyword);
        KeywordSearch(f.myDb, nullptr);
        QVERIFY(f.ui.messages.isEmpty());
        QVERIFY(!windows().find);
        // Only the keyword dialog was opened; the search stopped before any result or message.
        QCOMPARE(f.ui.modals.size(), 1);
        QVERIFY(!f.ui.busy);
    }

    void detailsOfTheChosenCallSign()
    {
        Fixture f;
        f.answer(QStringLiteral("dxpedition"));
        KeywordSearch(f.myDb, nullptr);
        KeywordResultsWindow* find = windows().find;
        QVERIFY(find);
        find->show();
        // Shown: read-only boxes, first entry selected, its details filled
        // from the first contact of that call sign.
        QVERIFY(find->txtComment->isReadOnly());
        QVERIFY(find->txtFreq->isReadOnly());
        QVERIFY(!find->lblBand->isEnabled());
        QCOMPARE(find->lstCallSign->currentIndex().row(), 0);
        // Reads the boxes anew on each call, so the same expected list can be compared again after
        // the selection changes.
        auto fields = [find] {
            return QStringList{find->txtCallSign->text(), find->txtDate->text(), find->txtTime->text(),
                               find->txtFreq->text(), find->lblBand->text(), find->txtLocation->text(),
                               find->txtComment->toPlainText(),
                               find->chkQSL->isChecked() ? "QSL" : "no QSL"};
        };
        // The frequency is expected with a leading blank, and the stored QSL value 1 as a checked
        // box.
        const QStringList first{"W1AW", "12/1/2026", "03:45 PM", " 14.225", "20", "Newington",
                                "Worked on the DXpedition pileup", "QSL"};
        QCOMPARE(fields(), first);
        // The second equal entry shows the same contact.
        find->lstCallSign->setCurrentIndex(find->listModel->index(1, 0));
        // The other W1AW contact is on 28.4 in Elsewhere. The details stay those of Newington, so
        // they are found by call sign, not by the matching contact.
        QCOMPARE(fields(), first);
    }

    void returnDiscardsTheResults()
    {
        Fixture f;
        f.answer(QStringLiteral("dxpedition"));
        KeywordSearch(f.myDb, nullptr);
        // QPointer becomes null when the window is destroyed, which the check below relies on; a
        // plain pointer would dangle.
        QPointer<KeywordResultsWindow> find = windows().find;
        QVERIFY(find);
        QCOMPARE(find->Tag, QStringLiteral("Comment Find"));
        find->cmdReturn->click();
        // The tag the frequency box reads is gone with the window.
        QVERIFY(!windows().find);
        // Deferred deletion waits for an event loop, and the test runs none here, so the pending
        // deletions are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!find);
        // The next search shows only its own call signs in a fresh window.
        f.answer(QStringLiteral("special"));
        KeywordSearch(f.myDb, nullptr);
        QCOMPARE(f.listed(), (QStringList{"K1ABC", "VE3ZZ"}));
        QCOMPARE(windows().find->Tag, QStringLiteral("Comment Find"));
    }

    void freshWindowHasNoTag()
    {
        KeywordResultsWindow find;
        QVERIFY(find.Tag.isEmpty());
        // Sorting ignores case and keeps equal call signs in the order given, so w1aw stays ahead
        // of W1AW; by character code the capitals would come first.
        find.SetCallSigns({"w1aw", "K1ABC", "AA1AA", "W1AW"});
        QCOMPARE(find.listModel->stringList(), (QStringList{"AA1AA", "K1ABC", "w1aw", "W1AW"}));
    }
};

DX_TEST_MAIN(TestKeyword)
#include "tst_keyword.moc"
