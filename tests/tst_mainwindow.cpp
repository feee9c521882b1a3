// The main window's start-up, first activation, lists, grid, title and
// shutdown, the program's start-up file checks and the single instance.
#include "MainWindowFixture.h"

#include "app/ContactGridModel.h"
#include "app/StartUp.h"
#include "app/StatusLine.h"
#include "logging/EquipmentSummary.h"
#include "platform/Accessible.h"
#include "platform/SingleInstance.h"
#include "shared/AppPaths.h"
#include "shared/DateText.h"
#include "logging/EquipmentDialog.h"
#include "store/LogFile.h"
#include "store/ModeTable.h"
#include "shared/Routines.h"
#include "tools/SplashWindow.h"
#include <QMenuBar>
#include <QSignalSpy>

#include <QAbstractButton>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QLocalSocket>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStringListModel>
#include <QTableView>
#include <QTimer>
#include <QUuid>

using namespace dx;
using test::MainWindowFixture;

namespace {
// The fakes are plain functions, so what they return and record lives in these globals, where a
// test can set it before the window is built and read it afterwards.
int gQrzResult = 0;
QByteArray gQrzCommandLine;
int gQrzExits = 0;
int fakeInit(const QByteArray& line)
{
    gQrzCommandLine = line;
    return gQrzResult;
}
// Counting, rather than setting a flag, lets shutdownWays() tell one call from two.
void fakeExit() { ++gQrzExits; }
} // namespace

// QtTest runs each private slot as a test of its own and feeds it row by row from the slot of the
// same name ending in _data. The tests build a new fixture each time, so no contact or window
// carries over from one to the next.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and again before each data row, so a result or
    // count left by one row can't reach the next.
    void init()
    {
        gQrzResult = 0;
        gQrzExits = 0;
        // The hooks are static members of DXMain and have to be in place before a window is
        // constructed, because construction already calls qrzInit; callbookResults() checks its
        // message before the first activation.
        DXMain::qrzInit = &fakeInit;
        DXMain::qrzExit = &fakeExit;
    }

    // The counter texts begin with a space, as the label shows them. The "mixed" row is stored out
    // of alphabetical order, so a list in stored order and a grid in call sign order give
    // different results.
    void startUpOverLog_data()
    {
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("counter");
        QTest::newRow("one contact") << QStringList{"K1ABC"} << " 1";
        QTest::newRow("one call three times") << QStringList{"W1AW", "W1AW", "W1AW"} << " 3";
        QTest::newRow("mixed") << QStringList{"w2xyz", "AA7X", "K1ABC"} << " 3";
    }
    void startUpOverLog()
    {
        QFETCH(QStringList, calls);
        QFETCH(QString, counter);
        MainWindowFixture f;
        // Locations are derived from the call signs, so they repeat with them: three W1AW contacts
        // give "W1AW-town" three times, and the location list must still hold three entries.
        for (const QString& c : calls)
            f.add({{"CallSign", c}, {"Location", c + "-town"}});
        DXMain& w = f.start();
        QVERIFY(!w.NoDataInDX);
        QVERIFY(!w.IsNew);
        QCOMPARE(w.callSignList->stringList(), calls); // stored order, repeats kept
        QCOMPARE(w.locationList->stringList().size(), calls.size());
        QCOMPARE(w.gridModel->rowCount(), calls.size());
        QCOMPARE(w.lblCount->text(), counter);
        QCOMPARE(w.liCount, calls.size());
        // The first stored contact is shown and its grid row is marked.
        QCOMPARE(w.cboCallSign->currentText(), calls.first());
        // The row is taken from the grid's current index, not assumed to be 0. In the "mixed" case
        // w2xyz is stored first but sorts last, after AA7X and K1ABC, so the marked row is 2.
        const int row = w.SSDBGrid1->currentIndex().row();
        QCOMPARE(w.gridModel->cellText(row, 0), calls.first());
        QVERIFY(w.gridModel->hasColorStyle(row));
        QVERIFY(!w.cmdCancel->isEnabled());
        QCOMPARE(w.lblMessage->text(), QString()); // the grid is loaded
        QCOMPARE(w.pnlDate->text(), shortDate(f.clock.date()));
        QVERIFY(!w.pnlToolTip->isVisible());
        QVERIFY(!windows().globe->isVisible());
        QCOMPARE(w.Timer1->interval(), 1000);
        QVERIFY(w.Timer1->isActive());
        QVERIFY(!w.pnlTime->text().isEmpty());
        QCOMPARE(w.cboState->count(), 51);
        // The log's modes first, SSB chosen, then the common ADIF ones.
        QCOMPARE(w.cboMode->count(), entryModeList(defaultModes()).size());
        // With n default modes, indexes 0 to n-1 hold the log's own, so n-1 is the last of these
        // and n the first of the added ones.
        QCOMPARE(w.cboMode->itemText(defaultModes().size() - 1), defaultModes().last());
        QCOMPARE(w.cboMode->itemText(defaultModes().size()), QStringLiteral("JS8"));
        QCOMPARE(w.cboMode->currentText(), QStringLiteral("SSB"));
    }

    void gridRowsOrderedByCallSign()
    {
        MainWindowFixture f;
        // Contacts are stored in the order w2xyz, AA7X, K1ABC, so a grid that kept stored order
        // would fail at row 0. The first one fills all six columns; the second passes invalid
        // QVariants for state and frequency to get empty cells.
        f.add({{"CallSign", "w2xyz"}, {"Frequency", 7.05}, {"ContactDate", "2026-12-22"},
               {"State", "NY"}, {"Mode", "CW"}, {"Location", "Albany"}});
        f.add({{"CallSign", "AA7X"}, {"Frequency", QVariant()}, {"State", QVariant()}});
        f.add({{"CallSign", "K1ABC"}});
        DXMain& w = f.start();
        const auto& m = *w.gridModel;
        QCOMPARE(m.cellText(0, 0), QStringLiteral("AA7X"));
        QCOMPARE(m.cellText(0, 3), QString()); // an empty value gives an empty cell
        QCOMPARE(m.cellText(0, 2), QString());
        QCOMPARE(m.cellText(1, 0), QStringLiteral("K1ABC"));
        QCOMPARE(m.cellText(2, 0), QStringLiteral("w2xyz"));
        QCOMPARE(m.cellText(2, 1), QStringLiteral("Albany"));
        QCOMPARE(m.cellText(2, 2), QStringLiteral("NY"));
        // The stored values are reformatted for display: 7.05 gets a leading space, and below it
        // the ISO date 2026-12-22 becomes month/day/year.
        QCOMPARE(m.cellText(2, 3), QStringLiteral(" 7.05"));
        QCOMPARE(m.cellText(2, 4), QStringLiteral("12/22/2026"));
        QCOMPARE(m.cellText(2, 5), QStringLiteral("CW"));
        const QStringList captions{"Callsign", "Location", "State", "Freq (mHz)", "Date", "Mode"};
        // Every column shows its heading and its widest value whole, and is
        // never narrower than its set width.
        const int widths[] = {1000, 1800, 525, 950, 1050, 710};
        const QFontMetrics head = w.SSDBGrid1->horizontalHeader()->fontMetrics();
        const QFontMetrics cell = w.SSDBGrid1->fontMetrics();
        // The set widths go through twips() before they are compared with the view's pixel widths.
        // The size hint is asked for through QAbstractItemView because QTableView redeclares
        // sizeHintForColumn() as protected.
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), captions[c]);
            const int width = w.SSDBGrid1->columnWidth(c);
            QVERIFY(width >= twips(widths[c]));
            QVERIFY2(width > head.horizontalAdvance(captions[c]), qPrintable(captions[c]));
            QVERIFY(width >= w.SSDBGrid1->horizontalHeader()->sectionSizeHint(c));
            // What the view itself finds its cells need, so none is drawn elided.
            QVERIFY2(width >= static_cast<QAbstractItemView*>(w.SSDBGrid1)->sizeHintForColumn(c),
                     qPrintable(captions[c]));
        }
        QVERIFY(w.SSDBGrid1->columnWidth(4) > cell.horizontalAdvance(QStringLiteral("12/22/2026")));
        // A contact saved later with a wider value widens its column.
        const int locationWidth = w.SSDBGrid1->columnWidth(1);
        const QString longName = QStringLiteral("LLANFAIRPWLLGWYNGYLLGOGERYCHWYRNDROBWLL");
        // The contact is entered through the window, not through the fixture, because the widening
        // has to happen while the grid is already on screen. The row count of 4 afterwards proves
        // that the save was accepted; without it the width checks would mean nothing.
        w.cmdNew->click();
        w.txtFreq->setText(QStringLiteral("14.2"));
        w.cboCallSign->setEditText(QStringLiteral("N0NE"));
        w.cboLocation->setEditText(longName);
        w.cboState->setEditText(QString());
        w.txtUS->setText(QStringLiteral("N"));
        w.cmdSave->click();
        QCOMPARE(m.rowCount(), 4);
        QVERIFY(w.SSDBGrid1->columnWidth(1) > locationWidth);
        QVERIFY(w.SSDBGrid1->columnWidth(1) > cell.horizontalAdvance(longName));
    }

    // The grid and its companion set follow the log's own call sign order
    // (letter case ignored, ties in stored order), whatever else the file holds.
    void gridMatchesTheLogsOrder()
    {
        MainWindowFixture f;
        // In ASCII '[' and '_' lie between the upper and lower case letters. K_1 therefore sorts
        // before ka1 when letters are folded to lower case, but after it when folded to upper
        // case, and the grid must fold the same way as the database. The three spellings of KA1
        // are ties, and the empty call sign has to stay apart from the null one added next.
        for (const char* call : {"ka1", "K_1", "K[1", "KA1", "", "Ka1", "k1"})
            f.add({{"CallSign", QString::fromLatin1(call)}});
        f.add({{"CallSign", QVariant()}});
        // A date another program stored as a number shows no date.
        const qint64 odd = f.add({{"CallSign", "W1ODD"}, {"Mode", "FT8"}});
        // The date is changed in the file itself, behind the fixture's back, and before start(),
        // so that the window meets it on its first load.
        Database::open(f.log)->execute(QStringLiteral("UPDATE dx_contact SET ContactDate = 20261222 WHERE ID = ?"), {odd});
        DXMain& w = f.start();
        auto db = Database::open(f.log);
        QStringList expected;
        QVector<qint64> keys;
        // The expected order comes from the database, not from a list written here. The query
        // names no collation, so the column's own applies. The IDs are collected too, because call
        // signs alone could not show two contacts with the same text swapped.
        db->eachRow(QStringLiteral("SELECT CallSign, ID FROM dx_contact ORDER BY CallSign"), {},
                    [&](const RowCursor& r) {
                        expected << r.text(0);
                        keys << r.integer(1);
                    });
        const auto& m = *w.gridModel;
        QCOMPARE(m.rowCount(), int(expected.size()));
        for (int r = 0; r < m.rowCount(); ++r) {
            QCOMPARE(m.cellText(r, 0), expected[r]);
            // Grid row r and position r of loRS must be the same contact; code that goes from one
            // to the other by number would otherwise reach the wrong record.
            w.loRS->setPosition(r);
            QCOMPARE(w.loRS->field(QStringLiteral("ID")).toLongLong(), keys[r]);
        }
        const int oddRow = m.findRow(QStringLiteral("W1ODD"), 0);
        QCOMPARE(m.cellText(oddRow, 4), QString());
        QCOMPARE(m.cellText(oddRow, 5), QStringLiteral("FT8"));
        // Case counts when a row is looked up: "KA1" is not "ka1".
        QCOMPARE(m.cellText(m.findRow(QStringLiteral("KA1"), 0), 0), QStringLiteral("KA1"));
        // ka1 was stored before KA1 and the two tie in the sort, so KA1 must be in a later row. A
        // lookup that ignored case would return the same row for both and fail here.
        QVERIFY(m.findRow(QStringLiteral("KA1"), 0) > m.findRow(QStringLiteral("ka1"), 0));
    }

    // Labels showing a value are heard with it, and follow its changes.
    void valueLabelsAreHeardWithTheirValues()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}, {"Band", 40}});
        f.add({{"CallSign", "K1ABC"}, {"Band", 20}});
        DXMain& w = f.start();
        // The spoken name drops the leading space that the label's own text has. A label without a
        // value, such as the status below, is heard by its name alone, with no colon.
        QCOMPARE(accessibleNameOf(w.lblCount), QStringLiteral("Contacts: 2"));
        QCOMPARE(accessibleNameOf(w.lblID), QStringLiteral("ID: 1"));
        QCOMPARE(accessibleNameOf(w.lblFreq), QStringLiteral("Band: 40 Meters"));
        QCOMPARE(accessibleNameOf(w.lblMessage), QStringLiteral("Status"));
        // W9XYZ was stored first and has ID 1, though K1ABC comes first in the grid. Next leads to
        // ID 2, so browsing follows stored order and not the grid's.
        w.cmdNext->click();
        QCOMPARE(accessibleNameOf(w.lblID), QStringLiteral("ID: 2"));
        QCOMPARE(accessibleNameOf(w.lblFreq), QStringLiteral("Band: 20 Meters"));
        w.setStatus(QStringLiteral("Data Saved."));
        QCOMPARE(accessibleNameOf(w.lblMessage), QStringLiteral("Status: Data Saved."));
    }

    // A status text longer than the window is elided, the window keeps its
    // size and the text itself is kept whole.
    void longStatusKeepsTheWindowSize()
    {
        MainWindowFixture f;
        f.add({});
        DXMain& w = f.start();
        // Pending layout work is finished before the size is taken, so that a late first layout
        // isn't mistaken for growth caused by the status text.
        QApplication::processEvents();
        const QSize before = w.size();
        // The text comes to 149 characters: 20 before the x's, 81 for the two long folder names
        // with the slash between them, and 48 for the file name with its slash.
        const QString path = QStringLiteral("Listing written to /") + QString(40, u'x') + u'/' + QString(40, u'y')
                             + QStringLiteral("/VO_Verirudi_by_Contact_Date_20261224-080000.pdf");
        w.setStatus(path);
        QApplication::processEvents();
        QCOMPARE(w.size(), before);
        // An unchanged size isn't enough: if the label's minimum width grew with its text, the
        // next layout pass could still force the window wider.
        QVERIFY(w.minimumSizeHint().width() <= before.width());
        QCOMPARE(w.lblMessage->text(), path);
        // text() returns the full string, so the elided form has to be asked of StatusLine itself.
        // The cast is unchecked and relies on lblMessage really being one.
        const QString shown = static_cast<dx::StatusLine*>(w.lblMessage)->shownText();
        QVERIFY(shown.size() < path.size());
        QVERIFY(shown.endsWith(QStringLiteral("080000.pdf"))); // the file name stays readable
    }

    // Beside Equip: what the next save writes, following the shown contact,
    // New and the equipment dialog.
    void equipmentOfTheNextSave()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}, {"Antenna", "Vertical"}, {"Rig", "K3"}, {"Power", 100}});
        // This contact covers two special cases: the antenna "Other" is replaced by the text in
        // AntennaOther, and an empty rig is left out together with its separator, which gives "Hex
        // beam", a dot and "5 W". The space before the W is a no-break space, so a plain one would
        // not compare equal.
        f.add({{"CallSign", "K1ABC"}, {"Antenna", "Other"}, {"AntennaOther", "Hex beam"}, {"Rig", ""}, {"Power", 5}});
        DXMain& w = f.start();
        QCOMPARE(w.lblEquipment->text(), QStringLiteral("Vertical \u00b7 K3 \u00b7 100\u00a0W"));
        QCOMPARE(accessibleNameOf(w.lblEquipment),
                 QStringLiteral("Equipment saved with the contact: Vertical \u00b7 K3 \u00b7 100\u00a0W"));
        w.cmdNext->click();
        QCOMPARE(w.lblEquipment->text(), QStringLiteral("Hex beam \u00b7 5\u00a0W"));
        // The dialog's fields are changed without closing it, and the label must follow at once.
        // Power isn't touched, so the 5 of the shown contact stays.
        EquipmentDialog* eq = w.equipment();
        eq->txtRig->setText(QStringLiteral("FT-991"));
        eq->chooseAntenna(EquipmentDialog::kLongWire);
        QCOMPARE(w.lblEquipment->text(), QStringLiteral("LongWire \u00b7 FT-991 \u00b7 5\u00a0W"));
        // What it says is what the save writes.
        w.cmdSave->click();
        // Next had moved to the second contact, so the save updates that one and the new equipment
        // is looked for there.
        const QVariantMap row = f.row(2);
        QCOMPARE(row["Antenna"].toString(), QStringLiteral("LongWire"));
        QCOMPARE(row["Rig"].toString(), QStringLiteral("FT-991"));
        QCOMPARE(row["Power"].toDouble(), 5.0);
    }

    void emptyLogIsReadyForEntry()
    {
        MainWindowFixture f;
        DXMain& w = f.start();
        QVERIFY(w.NoDataInDX);
        QVERIFY(w.IsNew);
        QCOMPARE(w.gridModel->rowCount(), 0);
        QCOMPARE(w.lblCount->text(), QStringLiteral(" 0")); // a count, not a blank
        // LoadCombos picks the second location type and the sixth mode.
        QCOMPARE(w.cboLocType->currentText(), defaultLocationTypes().at(1));
        QCOMPARE(w.cboMode->currentText(), defaultModes().at(5));
        QCOMPARE(w.txtDate->text(), shortDate(f.clock.date()));
        QVERIFY(w.cmdNew->isEnabled());
        QVERIFY(!windows().globe->isVisible());
        // Browsing and the search do nothing on the empty log.
        w.cmdNext->click();
        w.cmdSeekCallSign->click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.ui.beeps, 0);
    }

    void callbookResults_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("qrzButton");
        QTest::addColumn<bool>("preloaded");
        // A result of -1 gives a message and leaves the preloading undone; 0 preloads but hides
        // the QRZ button; 3 stands for a successful open and shows it.
        QTest::newRow("in use") << -1 << false << false;
        QTest::newRow("no callbook") << 0 << false << true;
        QTest::newRow("open") << 3 << true << true;
    }
    void callbookResults()
    {
        QFETCH(int, result);
        QFETCH(bool, qrzButton);
        QFETCH(bool, preloaded);
        gQrzResult = result;
        MainWindowFixture f;
        f.add({{"CallSign", "K1ABC"}});
        // construct() stops short of the first activation, so the checks up to start() see only
        // what construction did. The later start() activates this same window, which is why w
        // stays in use.
        DXMain& w = f.construct();
        // The hook gets the arguments without the program name, joined by single spaces and in
        // capitals: "-a file" would arrive as "-A FILE".
        QCOMPARE(gQrzCommandLine, QCoreApplication::arguments().mid(1).join(u' ').toUpper().toLocal8Bit());
        if (result == -1)
            QCOMPARE(f.messages(),
                     QStringList{"QRZ already in use.  Close it and restart DX Skyvane."});
        else
            QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(windows().globe != nullptr, preloaded);
        QCOMPARE(w.txtDate->text().isEmpty(), !preloaded);
        f.start();
        // isVisibleTo() asks whether the button would show if the window did, so the answer
        // depends on the button's own state and not on the window being on screen.
        QCOMPARE(w.cmdQRZCall->isVisibleTo(&w), qrzButton);
        // The first activation fills the window in every case.
        QCOMPARE(w.callSignList->stringList(), QStringList{"K1ABC"});
        QCOMPARE(w.gridModel->rowCount(), 1);
        QCOMPARE(w.equipment()->txtRig->text(), QStringLiteral("IC-7300"));
    }

    void titleFromSettings_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("title");
        // A null string means that no settings file is written at all. The title keeps its
        // trailing space, which is why a location alone reads "Skyvane , Denver". The last row has
        // a comma inside the value, which must be read whole and not split as a list.
        QTest::newRow("no settings") << QString() << "VO Verirudi Skyvane ";
        QTest::newRow("call only") << "[CallSign]\r\nCall=N0CALL\r\n" << "VO Verirudi Skyvane  of N0CALL";
        QTest::newRow("location only") << "[Location]\r\nLoc=Denver\r\n" << "VO Verirudi Skyvane , Denver";
        QTest::newRow("both") << "[CallSign]\nCall=N0CALL\n[Location]\nLoc=Denver, CO\n"
                              << "VO Verirudi Skyvane  of N0CALL, Denver, CO";
    }
    void titleFromSettings()
    {
        QFETCH(QString, ini);
        QFETCH(QString, title);
        MainWindowFixture f;
        f.add({});
        // The file is written before start() because the title is read from it. Leaving the block
        // destroys the QFile, which flushes and closes it in time.
        if (!ini.isNull()) {
            QFile file(iniPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(ini.toUtf8());
        }
        QCOMPARE(f.start().windowTitle(), title);
    }

    void everyControlIsNamed()
    {
        MainWindowFixture f;
        f.add({});
        DXMain& w = f.start();
        const QStringList expected{"Frequency (Mhz)", "CallSign", "Date", "Time", "Location",
                                   "QSL Confirmed", "QSL Mgr", "Comment", "RSTs", "RSTr",
                                   "Mode", "US", "Save", "New", "Delete", "Equip", "Cancel", "Quit"};
        QStringList names;
        for (QWidget* c : w.centralWidget()->findChildren<QWidget*>()) {
            names << c->accessibleName();
            // Inner parts of composite controls are named by their owner.
            QWidget* p = c->parentWidget();
            // The last alternative covers direct children of a scroll area, such as a table's
            // viewport, unless they are scroll areas themselves; && binds tighter than ||, so its
            // three conditions belong together.
            const bool inner = (p && (p->inherits("QComboBox") || p->inherits("QAbstractSpinBox"))) ||
                               c->inherits("QScrollBar") || c->inherits("QHeaderView") ||
                               c->inherits("QAbstractScrollArea") == false && p && p->inherits("QAbstractScrollArea");
            // Only controls that can take the focus need a name. The window() test leaves out
            // descendants that are top-level windows of their own, such as a combo box's popup
            // list.
            if (c->focusPolicy() != Qt::NoFocus && !inner && c->window() == &w)
                QVERIFY2(!c->accessibleName().isEmpty(),
                         qPrintable(QString::fromLatin1(c->metaObject()->className()) + " " + c->objectName()));
        }
        for (const QString& n : expected)
            QVERIFY2(names.contains(n), qPrintable(n));
        // Captions name their controls through their buddy.
        for (QLabel* l : w.centralWidget()->findChildren<QLabel*>())
            if (l->text() == QLatin1String("Frequency (Mhz)"))
                QCOMPARE(l->buddy(), static_cast<QWidget*>(w.txtFreq));
    }

    void shutdownWays_data()
    {
        // Each way out must release the callbook once and end the program once. A Quit that also
        // passes through the close handling could easily do either twice.
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("qrzExits");
        QTest::newRow("close box") << "close" << 1;
        QTest::newRow("Quit button") << "button" << 1;
        QTest::newRow("Quit menu") << "menu" << 1;
        QTest::newRow("Exit") << "exit" << 1;
    }
    void shutdownWays()
    {
        QFETCH(QString, way);
        QFETCH(int, qrzExits);
        MainWindowFixture f;
        f.add({});
        DXMain& w = f.start();
        if (way == "close")
            w.close();
        else if (way == "button")
            w.cmdQuit->click();
        else if (way == "menu")
            w.mnuQuit->trigger();
        else
            w.mnuExit->trigger();
        QCOMPARE(gQrzExits, qrzExits);
        QCOMPARE(f.ends, 1);
    }

    void backgroundMoveClearsStatus()
    {
        MainWindowFixture f;
        f.add({});
        DXMain& w = f.start();
        w.setStatus(QStringLiteral("Data Saved."));
        QWidget* bg = w.centralWidget();
        // A point of the background outside every control.
        QPoint empty;
        // QPoint(0, 0) counts as null. If the top left corner is free, the inner loop stops there
        // but the outer one goes on and settles on a point in the next row, (0, 2) if that is free
        // too.
        for (int y = 0; y < bg->height() && empty.isNull(); y += 2)
            for (int x = 0; x < bg->width(); x += 2)
                if (!bg->childAt(x, y)) {
                    empty = QPoint(x, y);
                    break;
                }
        QVERIFY(!empty.isNull());
        QTest::mouseMove(w.txtFreq, QPoint(5, 5));
        // A hand-built event is sent to the field so that the hint doesn't depend on where the
        // platform puts the real pointer. The hint replaces "Data Saved.", and the move over the
        // background must then clear it.
        QMouseEvent overFreq(QEvent::MouseMove, QPointF(5, 5), w.txtFreq->mapToGlobal(QPointF(5, 5)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w.txtFreq, &overFreq);
        QCOMPARE(w.lblMessage->text(), QStringLiteral("Frequency of Contact in Mhz."));
        QMouseEvent overBg(QEvent::MouseMove, QPointF(empty), bg->mapToGlobal(QPointF(empty)),
                           Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bg, &overBg);
        QCOMPARE(w.lblMessage->text(), QString());
    }

    void startFiles_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: no dx.mdb
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("says");
        QTest::newRow("missing log") << QByteArray() << true << "new empty log";
        QTest::newRow("not a database") << QByteArray("hello, this is text\n") << false << "not a DX Skyvane log";
        // The length is given because the data contains zero bytes; built from a plain C string,
        // the array would end before its first byte and be empty.
        QTest::newRow("old format")
            << QByteArray("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00", 24) << false << "old-format";
        // This content is only a placeholder that isn't null. The test creates a real SQLite file
        // with a foreign table and puts its bytes in place of it.
        QTest::newRow("no tables")
            << QByteArray("SQLite format 3") << false << "dx.mdb";
    }
    void startFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, ok);
        QFETCH(QString, says);
        test::TempAppFolder home;
        const QString log = home.file("dx.mdb");
        if (!content.isNull()) {
            // currentDataTag() returns a plain char pointer; comparing it with a QByteArray
            // compares the text, where two pointers would compare addresses.
            if (QTest::currentDataTag() == QByteArray("no tables")) {
                Database::create(log)->execute("CREATE TABLE other (x)");
                QFile f(log);
                QVERIFY(f.open(QIODevice::ReadOnly));
                // The bytes of the new database are kept so that the check at the end can show the
                // file was not altered.
                content = f.readAll();
            } else {
                QFile f(log);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(content);
            }
        }
        const StartFiles r = prepareStartFiles();
        QCOMPARE(r.ok, ok);
        if (ok) {
            QVERIFY(r.notes.join(' ').contains(says));
            QCOMPARE(checkLogFile(log).state, LogFileState::Ok);
            // The country list is built, or its failure is a note, not a stop.
            QVERIFY(QFile::exists(countryPath()) || r.notes.join(' ').contains("country", Qt::CaseInsensitive));
        } else {
            // A refusal has to give both the reason and the full path of the log, so that the user
            // knows which file is meant.
            QVERIFY2(r.error.contains(says), qPrintable(r.error));
            QVERIFY(r.error.contains(log));
            QFile f(log);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), content); // untouched
        }
    }

    void secondInstanceHandsOver()
    {
        // A random key keeps a running copy of the program, or another run of this test, from
        // answering in place of the first instance.
        const QString key = "dxskyvane-test-" + QUuid::createUuid().toString(QUuid::Id128);
        SingleInstance first(key);
        QVERIFY(!first.handOverToRunning(300));
        // The spy has to be attached before the second instance calls, or the request could be
        // missed. It arrives through the event loop, hence the waiting comparison below.
        QSignalSpy asked(&first, &SingleInstance::activateRequested);
        SingleInstance second(key);
        QVERIFY(second.handOverToRunning(300));
        QTRY_COMPARE(asked.count(), 1);
        // The window comes to the front with its Report menu open.
        MainWindowFixture f;
        f.add({});
        DXMain& w = f.start();
        w.bringToFront();
        QTRY_COMPARE(w.menuBar()->activeAction(), w.mnuReport->menuAction());
    }

    void secondProgramEndsAtOnce()
    {
        // If the variable isn't set, the path becomes "/dxskyvane", which normally doesn't exist,
        // and the test is skipped.
        const QString exe = qEnvironmentVariable("DX_TEST_BINARY_DIR") + "/dxskyvane";
        if (!QFile::exists(exe))
            QSKIP("program not built");
        test::TempAppFolder home;
        home.createLog();
        test::addContact(home.file("dx.mdb"), {});
        QProcess first;
        first.start(exe, {});
        QVERIFY(first.waitForStarted());
        const QString key = SingleInstance::defaultKey();
        // A started process isn't listening yet, and a second one launched too early would find
        // nobody to hand over to. The macro evaluates the lambda again until it succeeds or 10
        // seconds pass, each time with a new socket that waits up to 100 ms.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                QLocalSocket probe;
                probe.connectToServer(key);
                return probe.waitForConnected(100);
            }(),
            10000);
        QProcess second;
        QElapsedTimer t;
        t.start();
        second.start(exe, {});
        // The second program must end by itself, normally and with code 0, while the first keeps
        // running; handing over is not an error.
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        // The first program would run on until someone closed it, so it is killed. Waiting for its
        // end keeps the QProcess from being destroyed while its process still runs.
        first.kill();
        first.waitForFinished();
    }
};

DX_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
