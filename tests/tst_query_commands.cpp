// The Query and Maintenance menu items of the main window.
#include "CountryFixture.h"
#include "ScriptedUi.h"
#include "TestSupport.h"

#include "session/AppWindows.h"
#include "app/DXMain.h"
#include "queries/LocationQueryWindow.h"
#include "queries/CountryEditor.h"
#include "queries/KeywordEntryDialog.h"

#include <QAction>
#include <QApplication>
#include <QLabel>

using namespace dx;

// In both tests the main window lives in an inner block, so it is destroyed before the scripted UI
// and the temporary folder it runs on.
class TestQueryCommands : public QObject {
    Q_OBJECT
private slots:
    void emptyLogBlocksLocationAndKeyword_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("empty log") << true;
        QTest::newRow("contacts") << false;
    }
    void emptyLogBlocksLocationAndKeyword()
    {
        QFETCH(bool, empty);
        test::TempAppFolder home;
        // The log holds a contact in both rows; only the NoDataInDX flag set below differs, so the
        // flag alone decides whether the commands open.
        test::addContact(home.createLog(), {{"CallSign", "JA1ABC"}, {"Comment", "hello"}});
        test::installCountryFixture(home);
        test::ScriptedUi ui;
        {
            DXMain main;
            main.NoDataInDX = empty;
            ui.clear();
            main.mnuLocation->trigger();
            main.mnuKeyword->trigger(); // no handler: the keyword dialog returns unanswered
            // The modals are recorded in the order of the triggers: location first, then keyword.
            // With the flag set neither opens, and no message is shown either.
            QCOMPARE(ui.modals.size(), empty ? 0 : 2);
            if (!empty) {
                QCOMPARE(ui.modals[0].data(), static_cast<QDialog*>(windows().loc));
                QVERIFY(qobject_cast<KeywordEntryDialog*>(ui.modals[1].data()));
            }
            QVERIFY(ui.messages.isEmpty());
        }
        // windows() outlives this row's main window, so its pointer is cleared before the next row
        // runs.
        windows().loc = nullptr;
    }

    void editDxccOpensTheEditorModeless()
    {
        test::TempAppFolder home;
        home.createLog();
        test::installCountryFixture(home);
        test::ScriptedUi ui;
        {
            DXMain main;
            main.NoDataInDX = true; // the editor does not depend on the log
            main.mnuEditDXCC->trigger();
            QVERIFY(countryEditor());
            QVERIFY(countryEditor()->isVisible());
            QVERIFY(ui.modals.isEmpty());
            QCOMPARE(main.lblMessage->text(), QString());
            QVERIFY(!ui.busy);
            // The editor is modeless and still open here, so the test deletes it itself, while the
            // main window exists.
            delete countryEditor();
        }
    }
};

DX_TEST_MAIN(TestQueryCommands)
#include "tst_query_commands.moc"
