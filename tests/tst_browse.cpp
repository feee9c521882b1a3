// Browsing, the grid highlight, call sign and location lookup, hints and
// personalization, driven through the main window's widgets.
#include "MainWindowFixture.h"

#include "app/PersonalizeDialog.h"
#include "platform/Profile.h"
#include "shared/AppPaths.h"
#include "logging/EquipmentDialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeySequence>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStringListModel>
#include <QTableView>
#include <QTextEdit>

using namespace dx;
using test::MainWindowFixture;

namespace {
// Plays the operator on the real main window with clicks, keys and edits, then reads the widgets,
// the grid model and the stored rows back. A window test fills the fixture's log first and calls
// start() afterwards, so the contacts are there when the window opens; the fixture collects beeps
// and messages and answers modal dialogs through queued handlers. Two orders matter throughout:
// the buttons and searches follow the order in which contacts were added, which also gives their
// IDs, while the grid sorts by call sign. One test leaves the window out and works on the ini file
// routines directly.
void clickOn(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
// Picks entry `index` of a list as the operator does: open it, click the row.
void pick(QComboBox* box, int index)
{
    // The view has to be open before the click, since its row rectangles are laid out for the
    // popup.
    box->showPopup();
    QAbstractItemView* view = box->view();
    const QModelIndex i = view->model()->index(index, 0);
    // An entry further down has its rectangle outside the viewport until it is scrolled in, and
    // the click would miss it.
    view->scrollTo(i);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(i).center());
}
void clickGridRow(DXMain& w, int row)
{
    // Nothing is scrolled here, so the row must already be in view for the click to land on it.
    // The row is a position in the sorted grid, not a contact ID.
    const QRect r = w.SSDBGrid1->visualRect(w.gridModel->index(row, 1));
    QTest::mouseClick(w.SSDBGrid1->viewport(), Qt::LeftButton, {}, r.center());
}
} // namespace

class TestBrowse : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function and again before each data row. The hook is
    // static and outlives a window, so it is set afresh here, before a window is built; the
    // replacement just returns 0.
    void init() { DXMain::qrzInit = [](const QByteArray&) { return 0; }; }

    void buttonsMoveAndBeepAtTheEnds()
    {
        MainWindowFixture f;
        // Added as W9XYZ, AA1A, K1ABC, these sit in the grid as AA1A in row 0, K1ABC in row 1 and
        // W9XYZ in row 2. The first contact is thus in the last row, so a mix-up of the two orders
        // shows.
        f.add({{"CallSign", "W9XYZ"}});
        f.add({{"CallSign", "AA1A"}});
        f.add({{"CallSign", "K1ABC"}});
        DXMain& w = f.start();
        clickOn(w.cmdPrev); // on the first contact
        QCOMPARE(f.ui.beeps, 1);
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("W9XYZ"));
        clickOn(w.cmdLast);
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("K1ABC"));
        QCOMPARE(w.gridModel->cellText(w.SSDBGrid1->currentIndex().row(), 0), QStringLiteral("K1ABC"));
        // Kept for comparison after the next click, to show that a move refused at the end leaves
        // the grid's current row alone too.
        const QModelIndex current = w.SSDBGrid1->currentIndex();
        clickOn(w.cmdNext); // on the last contact: one beep, nothing else
        QCOMPARE(f.ui.beeps, 2);
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("K1ABC"));
        QCOMPARE(w.SSDBGrid1->currentIndex(), current);
        clickOn(w.cmdPrev);
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("AA1A"));
        QVERIFY(w.gridModel->hasColorStyle(0)); // AA1A sorts first
        QVERIFY(w.SSDBGrid1->selectionModel()->isRowSelected(0, {}));
        clickOn(w.cmdFirst);
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("W9XYZ"));
        // Only the row of the contact shown is marked: one selected, one coloured.
        auto marked = [&w] {
            // Selected rows go in as they are and coloured rows as -r - 1, so one list holds both
            // kinds. Plain -r would not do, as row 0 would look the same either way; here it
            // becomes -1.
            QList<int> rows;
            for (const QModelIndex& i : w.SSDBGrid1->selectionModel()->selectedRows())
                rows << i.row();
            for (int r = 0; r < w.gridModel->rowCount(); ++r)
                if (w.gridModel->hasColorStyle(r))
                    rows << -r - 1;
            return rows;
        };
        // Row 2 is both selected and coloured, since -2 - 1 is -3. A mark left over from K1ABC or
        // AA1A would add further entries to the list.
        QCOMPARE(marked(), (QList<int>{2, -3})); // W9XYZ sorts last
        // A grid click shows its contact and marks its row alone.
        clickGridRow(w, 1);
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("K1ABC"));
        QCOMPARE(marked(), (QList<int>{1, -2}));
    }

    // The grid by keyboard: F6 or Ctrl+G reaches it, and its keys browse
    // as a click on the row reached does, the focus staying in the grid.
    void gridByKeyboard_data()
    {
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to"); // -1: a page on, more than one row
        const QKeySequence f6(Qt::Key_F6), ctrlG(Qt::CTRL | Qt::Key_G);
        QTest::newRow("Down") << f6 << int(Qt::Key_Down) << 0 << 3 << 4;
        QTest::newRow("Up, through Ctrl+G") << ctrlG << int(Qt::Key_Up) << 0 << 3 << 2;
        QTest::newRow("Home") << f6 << int(Qt::Key_Home) << 0 << 10 << 0;
        QTest::newRow("End") << f6 << int(Qt::Key_End) << 0 << 3 << 29;
        QTest::newRow("Ctrl+End") << ctrlG << int(Qt::Key_End) << int(Qt::ControlModifier) << 3 << 29;
        QTest::newRow("Ctrl+Home") << f6 << int(Qt::Key_Home) << int(Qt::ControlModifier) << 20 << 0;
        // How far a page goes depends on the height of the grid, so the test asks for a move of
        // more than one row instead of an exact target.
        QTest::newRow("Page Down") << f6 << int(Qt::Key_PageDown) << 0 << 0 << -1;
        // The two "stays" rows have equal from and to: a key that cannot move must leave contact,
        // marking and focus as they were.
        QTest::newRow("Page Up at the top stays") << f6 << int(Qt::Key_PageUp) << 0 << 0 << 0;
        QTest::newRow("Down at the bottom stays") << f6 << int(Qt::Key_Down) << 0 << 29 << 29;
    }
    void gridByKeyboard()
    {
        QFETCH(QKeySequence, shortcut);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, from);
        QFETCH(int, to);
        MainWindowFixture f;
        // The number is padded to two digits so that text order equals number order: K1A02 comes
        // before K1A10, and row r holds the call sign ending in r.
        for (int i = 29; i >= 0; --i) // stored backwards; the grid sorts by call sign
            f.add({{"CallSign", QStringLiteral("K1A%1").arg(i, 2, 10, QChar(u'0'))},
                   {"Frequency", 14.2}, {"Band", 20}});
        DXMain& w = f.start();
        w.resize(900, 700);
        clickGridRow(w, from);
        // Makes sure the click reached the intended row before the keys are tried from it.
        QCOMPARE(w.gridModel->cellText(from, 0), w.cboCallSign->currentText());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtFreq)); // where a click leaves it
        // The shortcut goes to whichever widget has the focus, the frequency box here, because it
        // must work from outside the grid.
        QTest::keySequence(QApplication::focusWidget(), shortcut);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.SSDBGrid1));
        QTest::keyClick(w.SSDBGrid1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const int row = w.SSDBGrid1->currentIndex().row();
        if (to < 0)
            QVERIFY2(row > from + 1, qPrintable(QString::number(row)));
        else
            QCOMPARE(row, to);
        QCOMPARE(w.cboCallSign->currentText(), w.gridModel->cellText(row, 0));
        // K1A29 was added first and got ID 1, so row r holds ID 30 - r: Down from row 3 reaches
        // row 4, which is K1A04 with ID 26.
        QCOMPARE(w.lblID->text(), QString::number(30 - row)); // the contact of that row shown
        QVERIFY(w.gridModel->hasColorStyle(row));
        QVERIFY(w.SSDBGrid1->selectionModel()->isRowSelected(row, {}));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.SSDBGrid1));
        QCOMPARE(f.messages(), QStringList());
        // A contact browsed to is shown as stored, without the checks of
        // leaving the frequency box (which F6 itself made, as Tab does).
        QCOMPARE(w.txtFreq->text(), row == from ? QStringLiteral("14.2000") : QStringLiteral("14.2"));
    }

    // Tab from the frequency box walks the entry fields in their order (the
    // name and grid square after the call sign's row), then the confirmation
    // fields; the grid's keys add nothing to it.
    void tabOrderOfTheEntryFields()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "K1ABC"}, {"Frequency", 14.2}, {"Band", 20}});
        DXMain& w = f.start();
        MainWindowFixture::focus(w.txtFreq);
        QStringList walked;
        // The name is noted before Tab is pressed, so the starting box is the first of the 21
        // names. The memo field is among them: it has to pass Tab on, not take it in as text.
        for (int i = 0; i < 21; ++i) {
            QWidget* at = QApplication::focusWidget();
            walked << (at ? at->objectName() : QStringLiteral("(none)"));
            QTest::keyClick(at, Qt::Key_Tab);
        }
        // The names compared are object names, so renaming a widget or putting a new one into the
        // chain means changing this string.
        QCOMPARE(walked.join(u' '), QStringLiteral("txtFreq cboCallSign cmdSeekCallSign txtName txtGrid txtDate CSSpin txtTime cboLocation cboState "
                                                   "chkQSL txtqsl_mgr cboLocType txtComment txtSignal RSTr cboMode txtUS "
                                                   "cboQslSent txtQslSentDate lblConfirmations"));
    }

    void autoLookupOff()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}});
        f.add({{"CallSign", "AA1A"}});
        DXMain& w = f.start();
        w.mnuGridOff->trigger();
        QVERIFY(!w.glAutoGrid);
        // Either button or the grid click would bring up AA1A, the last contact and row 0. W9XYZ
        // still showing afterwards means that none of them browsed.
        clickOn(w.cmdNext);
        clickOn(w.cmdLast);
        clickGridRow(w, 0);
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("W9XYZ"));
        // A button that is switched off stays silent as well; the beep is kept for a move refused
        // at either end of the log.
        QCOMPARE(f.ui.beeps, 0);
        w.mnuGridOn->trigger();
        // The same click that showed nothing above now brings up AA1A, so switching back on takes
        // effect at once in the open window.
        clickGridRow(w, 0);
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("AA1A"));
    }

    void oneCallSignTwiceHighlightsTheFirstRow()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "AA1A"}});
        f.add({{"CallSign", "W9XYZ"}, {"Location", "Chicago"}});
        f.add({{"CallSign", "W9XYZ"}, {"Location", "Peoria"}});
        DXMain& w = f.start();
        // The contact shown and the row marked are found separately. The contact is the third one,
        // from Peoria, but the grid is searched by call sign and stops at the first W9XYZ, row 1,
        // leaving row 2 unmarked.
        clickOn(w.cmdLast); // the second W9XYZ
        QCOMPARE(w.cboLocation->currentText(), QStringLiteral("Peoria"));
        QCOMPARE(w.SSDBGrid1->currentIndex().row(), 1);
        QVERIFY(!w.gridModel->hasColorStyle(2));
    }

    void contactSavedLaterIsHighlighted()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "AA1A"}});
        DXMain& w = f.start();
        clickOn(w.cmdNew);
        MainWindowFixture::type(w.txtFreq, "7.1");
        // Typed in lower case; the checks below expect the call sign in capitals both in the box
        // and in the grid.
        MainWindowFixture::type(w.cboCallSign, "zz9zz");
        MainWindowFixture::type(w.cboLocation, "Nowhere");
        w.txtUS->setText("N");
        clickOn(w.cmdSave);
        QCOMPARE(f.count(), 2);
        // The saved contact must have joined the browsing order and the grid without a restart: it
        // is the last contact, and ZZ9ZZ sorts after AA1A into row 1.
        clickOn(w.cmdLast);
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("ZZ9ZZ"));
        QCOMPARE(w.gridModel->cellText(w.SSDBGrid1->currentIndex().row(), 0), QStringLiteral("ZZ9ZZ"));
        QVERIFY(w.gridModel->hasColorStyle(1));
    }

    void searchCallSign_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("status");
        // All the contacts but W9XYZ contain K1, and the first one added, AK1X, is the one shown.
        QTest::newRow("contains") << "K1" << "AK1X" << "";
        // AK1ABC contains the text and was added before the exact K1ABC, so the button's search
        // stops there.
        QTest::newRow("case ignored") << "k1abc" << "AK1ABC" << "";
        // Taken as a wildcard in an SQL LIKE pattern, the sign would match any call sign and the
        // search would report success.
        QTest::newRow("percent is literal") << "%" << "W9XYZ" << "CallSign Not Found";
        QTest::newRow("not found") << "ZZ9ZZ" << "W9XYZ" << "CallSign Not Found";
    }
    void searchCallSign()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, status);
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}});
        f.add({{"CallSign", "AK1X"}, {"RSTr", QString()}});
        f.add({{"CallSign", "AK1ABC"}});
        f.add({{"CallSign", "K1ABC"}});
        DXMain& w = f.start();
        w.cboCallSign->setEditText(typed);
        clickOn(w.cmdSeekCallSign);
        // A hit replaces the typed text with the full call sign found, while a miss leaves the
        // text in the box and reports through the status line.
        if (status.isEmpty())
            QCOMPARE(w.cboCallSign->currentText(), shown);
        else
            QCOMPARE(w.cboCallSign->currentText(), typed.toUpper() == typed ? typed : typed);
        QCOMPARE(w.lblMessage->text(), status);
        if (shown == "AK1X")
            QCOMPARE(w.RSTr->text(), QString()); // an empty stored report empties the box
    }

    void pickFromListIsExact()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "AK1ABC"}, {"Location", "Anchorage"}});
        f.add({{"CallSign", "K1ABC"}, {"Location", "Boston"}});
        DXMain& w = f.start();
        // AK1ABC contains K1ABC and was added first, so a search for the text anywhere would stop
        // at ID 1. ID 2 and Boston below show that picking from the list looks for an equal call
        // sign.
        pick(w.cboCallSign, 1);
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("K1ABC"));
        QCOMPARE(w.cboLocation->currentText(), QStringLiteral("Boston"));
        QCOMPARE(w.lblID->text(), QStringLiteral("2"));
        QCOMPARE(w.gridModel->cellText(w.SSDBGrid1->currentIndex().row(), 0), QStringLiteral("K1ABC"));
        // The exact match was spent by that search: the button's next one
        // finds the typed text anywhere in a call sign.
        w.cboCallSign->setEditText(QStringLiteral("1ABC"));
        w.cmdSeekCallSign->click();
        QCOMPARE(w.lblMessage->text(), QString());
        // No call sign equals 1ABC, so had the exact match still been in force this search would
        // have found nothing and stayed on ID 2.
        QCOMPARE(w.lblID->text(), QStringLiteral("1"));
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("AK1ABC"));
    }

    // Leaving the call sign box while adding asks for an exact search; when
    // that search ends before it reaches the log (a blank entry, or a
    // frequency typed without a call sign), the button's next search is the
    // exact one, and the one after it finds the text anywhere again.
    void exactSearchKeptUntilItReachesTheLog_data()
    {
        QTest::addColumn<QString>("freq");
        QTest::addColumn<QString>("message");
        // Tells whether the window is still adding once the first search has ended. A blank entry
        // drops back to browsing, while a frequency without a call sign gives a message and keeps
        // the entry open.
        QTest::addColumn<bool>("adding");
        QTest::newRow("blank entry") << "0" << "" << false;
        QTest::newRow("no call sign") << "14.2" << "Must Enter a CallSign to Search" << true;
    }
    void exactSearchKeptUntilItReachesTheLog()
    {
        QFETCH(QString, freq);
        QFETCH(QString, message);
        QFETCH(bool, adding);
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}});
        f.add({{"CallSign", "AK1ABC"}});
        f.add({{"CallSign", "K1ABC"}});
        DXMain& w = f.start();
        // After Cancel a frequency of 0 leaves its box without the band message.
        clickOn(w.cmdNew);
        clickOn(w.cmdCancel);
        clickOn(w.cmdNew);
        MainWindowFixture::type(w.txtFreq, freq);
        // The search is set off by leaving the call sign box, so the focus has to enter it first
        // and then move on to another field.
        MainWindowFixture::focus(w.cboCallSign);
        MainWindowFixture::focus(w.txtTime);
        QCOMPARE(f.ui.messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(f.ui.lastText(), message);
        QCOMPARE(w.IsNew, adding);
        const QString idBefore = w.lblID->text();

        w.cboCallSign->setEditText(QStringLiteral("1ABC"));
        w.cmdSeekCallSign->click();
        // A search for the text anywhere would have moved to AK1ABC, ID 2. The unchanged ID shows
        // that the exact request outlived the search that ended early.
        QCOMPARE(w.lblID->text(), idBefore); // no call sign equals "1ABC"
        // A miss goes unmentioned while adding, because a new call sign is expected to be absent
        // from the log; while browsing it is reported.
        QCOMPARE(w.lblMessage->text(), adding ? QString() : QStringLiteral("CallSign Not Found"));

        w.cboCallSign->setEditText(QStringLiteral("1ABC"));
        w.cmdSeekCallSign->click();
        // Both AK1ABC and K1ABC contain the text, and AK1ABC, with ID 2, was added first.
        QCOMPARE(w.lblID->text(), QStringLiteral("2"));
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("AK1ABC"));
    }

    void leavingCallSignWhileAdding()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}, {"Frequency", 7.05}, {"ContactDate", "2025-03-04"},
               {"ContactTime", "09:10 AM"}});
        f.add({{"CallSign", "K1ABC"}});
        DXMain& w = f.start();
        // Unknown call: nothing changes, nothing is said.
        clickOn(w.cmdNew);
        MainWindowFixture::type(w.txtFreq, "14.2");
        // The call sign is typed, not set, and the search follows when the focus leaves the box.
        // By then the text is in capitals and the frequency has its four decimals.
        MainWindowFixture::type(w.cboCallSign, "zz9zz");
        MainWindowFixture::focus(w.txtTime);
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("ZZ9ZZ"));
        QCOMPARE(w.txtFreq->text(), QStringLiteral("14.2000"));
        QCOMPARE(w.lblMessage->text(), QString());
        QVERIFY(f.ui.messages.isEmpty());
        // A call already logged: its earlier contact fills the entry.
        clickOn(w.cmdNew);
        MainWindowFixture::type(w.txtFreq, "14.2");
        MainWindowFixture::type(w.cboCallSign, "w9xyz");
        MainWindowFixture::focus(w.txtTime);
        // The earlier contact overwrites what was typed: 14.2 gives way to the stored 7.05, shown
        // without padding. The stored date 2025-03-04 appears as month, day and year without
        // leading zeros.
        QCOMPARE(w.txtFreq->text(), QStringLiteral("7.05"));
        QCOMPARE(w.txtDate->text(), QStringLiteral("3/4/2025"));
        QCOMPARE(w.txtTime->text(), QStringLiteral("09:10 AM"));
        QCOMPARE(w.lblID->text(), QStringLiteral("1"));
        // The label now carries the earlier contact's ID 1, yet the window must still be adding.
        // If the state followed the label, Save would overwrite row 1 instead of adding a row.
        QVERIFY(w.IsNew);
        w.txtUS->setText("Y");
        clickOn(w.cmdSave);
        // Two contacts plus this one make three, so the ZZ9ZZ entry given up by the second New was
        // not stored.
        QCOMPARE(f.count(), 3); // a new row; the earlier contact is unchanged
        QCOMPARE(f.row(3)["CallSign"].toString(), QStringLiteral("W9XYZ"));
        QCOMPARE(f.row(1)["ContactDate"].toString(), QStringLiteral("2025-03-04"));
    }

    void blankEntryReturnsToBrowsing()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}});
        f.add({{"CallSign", "K1ABC"}});
        DXMain& w = f.start();
        // Starts from the last contact so that the end result tells something: the blank entry
        // leads to the first contact, W9XYZ, not back to K1ABC, which was on show before New.
        clickOn(w.cmdLast);
        clickOn(w.cmdNew);
        w.txtFreq->setText(".0000"); // what an empty box turns into when left
        // With a frequency that reads as 0 and no call sign there is nothing to look for, so the
        // search ends the entry without a message.
        w.cmdSeekCallSign->click();
        QVERIFY(!w.IsNew);
        // This flag has to be down along with IsNew, or it would carry over from the abandoned
        // entry into browsing.
        QVERIFY(!w.SkipBandCheck);
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("W9XYZ"));
        QVERIFY(f.ui.messages.isEmpty());
    }

    void pickLocation()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}, {"Location", "Chicago"}});
        f.add({{"CallSign", "F5ABC"}, {"Location", "Paris"}});
        f.add({{"CallSign", "F6XYZ"}, {"Location", "Paris"}});
        DXMain& w = f.start();
        pick(w.cboLocation, 2);
        // F5ABC and F6XYZ share the location, and the one added first is shown.
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("F5ABC"));
        QCOMPARE(w.gridModel->cellText(w.SSDBGrid1->currentIndex().row(), 1), QStringLiteral("Paris"));
        // Browsing goes on over the whole log from its first contact.
        clickOn(w.cmdNext);
        // The pick leaves browsing at the first contact, W9XYZ, so Next goes to the second, F5ABC
        // again. Had browsing moved along with the pick, Next would show F6XYZ.
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("F5ABC"));
        // No contact begins with the text: "Not Found", browsing unchanged.
        w.locationList->setStringList({"Chicago", "Paris", "Paris", "Rome"});
        pick(w.cboLocation, 3);
        QCOMPARE(w.lblMessage->text(), QStringLiteral("Not Found"));
        clickOn(w.cmdNext);
        // Browsing stood on F5ABC before the failed pick and goes on from there. A restart at the
        // first contact would have shown F5ABC once more.
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("F6XYZ"));
    }

    void dateSpin()
    {
        MainWindowFixture f;
        f.add({});
        DXMain& w = f.start();
        w.CSSpin->stepUp();
        QCOMPARE(w.txtDate->text(), f.clock.date().addDays(1).toString("MM/dd/yyyy"));
        // One step up and two down pass through +1, 0 and -1 day. The expected dates come from the
        // fixture's clock, and addDays carries them over the end of a month.
        w.CSSpin->stepDown();
        w.CSSpin->stepDown();
        QCOMPARE(w.txtDate->text(), f.clock.date().addDays(-1).toString("MM/dd/yyyy"));
    }

    void hints()
    {
        MainWindowFixture f;
        f.add({});
        DXMain& w = f.start();
        // The event is sent straight to the widget, so neither the real pointer nor the window's
        // place on the screen has a part in the result.
        auto move = [](QWidget* target) {
            QMouseEvent e(QEvent::MouseMove, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &e);
        };
        // For the combo boxes the target is the inner line edit, and for the comment and the grid
        // the viewport, because those child widgets receive the mouse moves over them.
        const QList<QPair<QWidget*, QString>> status{
            {w.txtFreq, "Frequency of Contact in Mhz."}, {w.cboCallSign->lineEdit(), "CallSign of Contact"},
            {w.txtDate, "Date of Contact"}, {w.txtTime, "Time of Contact"},
            {w.cboLocation->lineEdit(), "Contact Qth"}, {w.txtComment->viewport(), "General Comments"},
            {w.txtSignal, "Sent Signal Strength ie. S9"}, {w.RSTr, "Received Signal Strength ie. S9"},
            {w.cboMode, "Mode of Contact"}, {w.txtUS, "Is Contact Qth in the USA?"},
            {w.SSDBGrid1->viewport(), "Display VO Verirudi"}, {w.cmdNext, "Move through VO Verirudi"}};
        // The hints must come up in the status line both before and after tool tips are switched
        // on. The second round ends by switching them on again, which must change nothing.
        for (int round = 0; round < 2; ++round) {
            for (const auto& [widget, text] : status) {
                move(widget);
                QCOMPARE(w.lblMessage->text(), text);
            }
            w.mnuToolTipsOn->trigger();
        }
        QCOMPARE(w.pnlToolTip->text(), QStringLiteral("TTip"));
        // isVisibleTo asks whether the panel would show if the window did, so the answer does not
        // depend on the window being on the screen.
        QVERIFY(w.pnlToolTip->isVisibleTo(&w));
        QCOMPARE(w.cboState->toolTip(), QStringLiteral("For Domestic Contacts, select a State"));
        QCOMPARE(w.cmdLast->toolTip(), QStringLiteral("Move to Last DX Contact"));
        w.mnuToolTipsOff->trigger();
        // Switching off has to empty the tips themselves, not just hide the panel, since Qt would
        // go on showing any text left on a widget.
        for (QWidget* c : std::initializer_list<QWidget*>{w.cboCallSign, w.cboLocation, w.cboMode, w.cboLocType,
                                                          w.cboState, w.cmdFirst, w.cmdPrev, w.cmdNext, w.cmdLast})
            QCOMPARE(c->toolTip(), QString());
        QVERIFY(!w.pnlToolTip->isVisibleTo(&w));
        QCOMPARE(w.pnlToolTip->text(), QString());
    }

    void profileRules()
    {
        test::TempAppFolder home;
        const QString ini = home.file("dx.ini");
        using profile::getString;
        // A missing file, section or key gives the default passed in and is no error, so reading
        // needs no check beforehand.
        QCOMPARE(getString("CallSign", "Call", "", ini), QString()); // no file
        QVERIFY(profile::writeString("CallSign", "Call", "N0CALL", ini));
        // Section and key names match whatever their case, while the value comes back as written.
        QCOMPARE(getString("callsign", "CALL", "", ini), QStringLiteral("N0CALL"));
        QCOMPARE(getString("Location", "Loc", "", ini), QString()); // no section
        QCOMPARE(getString("CallSign", "Other", "", ini), QString()); // no key
        QVERIFY(profile::writeString("Location", "Loc", QString(80, 'x'), ini));
        // Reading cuts a value to 79 characters, so the 80 written come back one short.
        QCOMPARE(getString("Location", "Loc", "", ini).size(), 79);
        QVERIFY(profile::writeString("Location", "Loc", QStringLiteral("Den") + QChar(0) + "ver", ini));
        // A null character ends the value: what follows it, "ver", is lost on reading.
        QCOMPARE(getString("Location", "Loc", "", ini), QStringLiteral("Den"));
        QVERIFY(profile::writeString("CallSign", "Call", "", ini));
        QCOMPARE(getString("CallSign", "Call", "", ini), QString());
        QFile f(ini);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        // Call and Loc have both been written more than once by now. One section heading and one
        // Loc line show that a later write replaces the entry in place and adds no second copy.
        QCOMPARE(text.count("[CallSign]"), 1);
        QCOMPARE(text.count("Loc="), 1);
        QVERIFY(text.contains("\r\n"));
    }

    void personalize()
    {
        MainWindowFixture f;
        f.add({});
        DXMain& w = f.start();
        // The handler has to be queued before the menu command, because the dialog is modal and
        // the command does not return until it has been answered. What the handler returns is the
        // dialog's result.
        f.ui.modalHandlers.push_back([](QDialog* d) {
            auto* c = static_cast<PersonalizeDialog*>(d);
            // Keys pressed one at a time go through the box's change to capitals, so n0call is
            // stored as N0CALL. The blanks around Denver, typed next, are trimmed.
            QTest::keyClicks(c->txtCallSign, "n0call");
            QTest::keyClicks(c->txtQth, " Denver ");
            clickOn(c->cmdSave);
            return int(QDialog::Accepted);
        });
        w.mnuPersonalize->trigger();
        QCOMPARE(w.windowTitle(), QStringLiteral("VO Verirudi Skyvane of N0CALL - Denver"));
        QCOMPARE(profile::getString("CallSign", "Call", "", iniPath()), QStringLiteral("N0CALL"));
        // The title set after saving and the one built at start-up differ on purpose here: a dash
        // against a comma, and two spaces before "of" in the second. The comparison is exact, so
        // the spacing counts.
        QCOMPARE(startupTitle(iniPath()), QStringLiteral("VO Verirudi Skyvane  of N0CALL, Denver"));
        // An empty call sign leaves the title; both keys are still written.
        f.ui.modalHandlers.push_back([](QDialog* d) {
            auto* c = static_cast<PersonalizeDialog*>(d);
            // The location box is not touched, yet Denver is still in the file after this save, so
            // the dialog must open with the stored values filled in.
            c->txtCallSign->clear();
            clickOn(c->cmdSave);
            return int(QDialog::Accepted);
        });
        w.mnuPersonalize->trigger();
        QCOMPARE(w.windowTitle(), QStringLiteral("VO Verirudi Skyvane of N0CALL - Denver"));
        QCOMPARE(startupTitle(iniPath()), QStringLiteral("VO Verirudi Skyvane , Denver"));
        // Cancel stores nothing; a pasted lower-case call stays as pasted.
        f.ui.modalHandlers.push_back([](QDialog* d) {
            auto* c = static_cast<PersonalizeDialog*>(d);
            c->txtCallSign->setText("k9paste");
            clickOn(c->cmdCancel);
            return int(QDialog::Rejected);
        });
        w.mnuPersonalize->trigger();
        // The call sign was emptied by the save before, so an empty value here shows that k9paste
        // did not reach the file.
        QCOMPARE(profile::getString("CallSign", "Call", "", iniPath()), QString());
    }
};

DX_TEST_MAIN(TestBrowse)
#include "tst_browse.moc"
