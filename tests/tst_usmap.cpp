// The Worked All States map: which states count as worked, the window's
// colours and totals, the state click that fills the contact list, and the
// drawn map itself.
#include "ScriptedUi.h"
#include "platform/Accessible.h"
#include "TestSupport.h"

#include "session/AppWindows.h"
#include "app/DXMain.h"
#include "queries/ContactListWindow.h"
#include "reports/WorkedStatesMapWindow.h"
#include "reports/USMapView.h"
#include "reports/WorkedStates.h"
#include "shared/NumText.h"
#include "ListRequestText.h"
#include "store/DbEngine.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace dx;

namespace {

// Exact label colours: blue for a state that counts, red for the rest. They are compared with
// labelColour(), while the state areas have fills of their own in USMapView.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// Logs one contact. The US flag is separate from the state code, so passing "N" makes a foreign
// station with a valid code such as TX, which must not count.
void addUs(const QString& log, const QString& call, const QString& state,
           const QString& us = QStringLiteral("Y"))
{
    // The town is built from the call sign, so each row can be told apart in the list's location
    // column: W5A in TX reads "Town W5A, TX".
    test::addContact(log, {{"CallSign", call}, {"State", state}, {"US", us},
                           {"Location", "Town " + call}});
}

// Distance between two colours, channel by channel.
int colourDistance(QRgb a, const QColor& b)
{
    // The sum runs from 0 for equal colours to 765 for black against white; alpha is left out.
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) +
           std::abs(qBlue(a) - b.blue());
}

} // namespace

class TestUSMap : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and before every data row, so no row sees the
    // contacts of another.
    void init()
    {
        folder = std::make_unique<test::TempAppFolder>();
        log = folder->createLog();
        ui = std::make_unique<test::ScriptedUi>();
        main = std::make_unique<DXMain>();
        foreig = std::make_unique<ContactListWindow>();
        // The registry gets a plain pointer while the unique_ptr keeps ownership, so cleanup() has
        // to clear the entry before the window goes.
        windows().foreig = foreig.get();
    }
    // Takes things down in the reverse order of init(), windows before the scripted dialogs and
    // the folder last, so nothing outlives what it was built on.
    void cleanup()
    {
        // No member of this class holds the map, and its Return button only hides it. Left alive,
        // it would carry its colours into the next test, and emptyLogDoesNothing() could no longer
        // expect existing() to be null.
        if (WorkedStatesMapWindow* map = WorkedStatesMapWindow::existing())
            delete map;
        // Cleared before the reset, so the registry never points to a deleted window.
        windows().foreig = nullptr;
        foreig.reset();
        main.reset();
        ui.reset();
        folder.reset();
    }

    // --- counting, without windows
    void tally_data()
    {
        // The raw state fields go in; the number of different states and their codes come out, in
        // order of first appearance. TX, OH, TX, TX gives 2 and the list TX, OH.
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<int>("worked");
        QTest::addColumn<QStringList>("counted");
        QTest::newRow("three TX one OH") << QStringList{"TX", "OH", "TX", "TX"} << 2
                                         << QStringList{"TX", "OH"};
        // HI stays ahead of AK: the result follows the input and is not sorted.
        QTest::newRow("AK and HI") << QStringList{"HI", "AK"} << 2 << QStringList{"HI", "AK"};
        // Codes must match exactly. Lower case, a leading blank or a third letter is not repaired
        // but ignored, and a null string is treated like an empty one.
        QTest::newRow("empty, territories, DC, other case")
            << QStringList{"", "PR", "GU", "VI", "DC", "tx", " TX", "TXX", QString()} << 0
            << QStringList{};
        QTest::newRow("none") << QStringList{} << 0 << QStringList{};
        // A hundred entries that must still count as fifty, listed in the order of stateCodes().
        QStringList twice = stateCodes() + stateCodes();
        QTest::newRow("all fifty, each twice") << twice << 50 << stateCodes();
    }
    void tally()
    {
        QFETCH(QStringList, states);
        QFETCH(int, worked);
        QFETCH(QStringList, counted);
        const WorkedStates w = tallyWorkedStates(states);
        QCOMPARE(w.worked, worked);
        // The two totals always add up to fifty, so 2 worked states leave 48.
        QCOMPARE(w.unworked(), 50 - worked);
        QCOMPARE(w.counted, counted);
    }

    // XE1A has a US state code but the flag "N". If the flag were ignored, TX would come back
    // twice and the comparison with OH, TX would fail.
    void usContactStatesKeepsToUsContacts()
    {
        addUs(log, "W5A", "TX");
        addUs(log, "XE1A", "TX", "N");
        addUs(log, "VE3A", "ON", "N");
        addUs(log, "W8A", "OH");
        auto db = Database::open(log);
        QStringList states = usContactStates(*db);
        // Sorted here because the order of the rows is not part of what this test checks.
        states.sort();
        QCOMPARE(states, (QStringList{"OH", "TX"}));
        // The two contacts flagged "N" remain, so the empty result comes from the flag and not
        // from an empty table.
        db->execute("DELETE FROM dx_contact WHERE US = 'Y'");
        QVERIFY(usContactStates(*db).isEmpty());
    }

    // --- the worked computation in the window
    void computationColoursLabelsAndTotals()
    {
        // Three contacts with one state count once. With the six below there are nine contacts but
        // four worked states, TX, OH, AK and HI, which gives the totals 4 and 46.
        for (const char* c : {"W5A", "W5B", "W5C"})
            addUs(log, c, "TX");
        addUs(log, "W8A", "OH");
        addUs(log, "KL7A", "AK");
        addUs(log, "KH6A", "HI");
        addUs(log, "XE1A", "CA", "N"); // not a US contact
        addUs(log, "KP4A", "PR");      // territory
        addUs(log, "W1X", "");         // no state
        // An old text is put in so that the empty label checked below shows that the command
        // cleared it.
        main->lblMessage->setText("old");

        main->mnuWAS->trigger();

        WorkedStatesMapWindow* map = WorkedStatesMapWindow::existing();
        QVERIFY(map);
        QVERIFY(map->isVisible());
        // The map must not block the other windows: further lists can be opened while it stays on
        // screen.
        QVERIFY(!map->isModal());
        QCOMPARE(map->windowTitle(), QString("Worked All States"));
        // The visible number starts with a blank, as signText() writes it; the accessible name
        // carries the bare number after its caption.
        QCOMPARE(map->lblTotalWorked->text(), QString(" 4"));
        QCOMPARE(accessibleNameOf(map->lblTotalWorked), QStringLiteral("Worked total: 4"));
        QCOMPARE(accessibleNameOf(map->lblTotalUnWorked), QStringLiteral("UnWorked total: 46"));
        QCOMPARE(map->lblTotalUnWorked->text(), QString(" 46"));
        // Label and area are checked for all fifty codes, so neither can be coloured without the
        // other. CA must stay red although XE1A logged it with the flag "N".
        for (const QString& code : stateCodes()) {
            const bool worked = QStringList{"TX", "OH", "AK", "HI"}.contains(code);
            QCOMPARE(map->labelColour(code), worked ? kBlue : kRed);
            QCOMPARE(map->picMap->workedFill().contains(code), worked);
        }
        QVERIFY(ui->messages.isEmpty());
        QCOMPARE(main->lblMessage->text(), QString());
        // The command also sets the contact list to domestic contacts with no state chosen; a
        // click on a state later adds the code.
        QCOMPARE(foreig->listRequest(), (ListRequest{ListKind::Domestic, {}}));
        QVERIFY(!ui->busy);
        QVERIFY(main->MyDb);
    }

    // The choice of what counts: a state confirmed by LoTW only is blue
    // under "LoTW" and "either", not under "card"; "Worked" (the first
    // choice) colours as before.
    void stateCountChoice_data()
    {
        // choice is the index in cboCount, blue the states expected to count, and legend the word
        // that opens the accessible name of the total.
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("blue");
        QTest::addColumn<QString>("legend");
        QTest::newRow("worked") << 0 << QStringList{"AK", "CA", "NY", "OH", "TX"} << "Worked";
        QTest::newRow("card") << 1 << QStringList{"AK", "TX"} << "Confirmed";
        QTest::newRow("LoTW") << 2 << QStringList{"AK", "OH"} << "Confirmed";
        QTest::newRow("either") << 3 << QStringList{"AK", "OH", "TX"} << "Confirmed";
    }
    void stateCountChoice()
    {
        QFETCH(int, choice);
        QFETCH(QStringList, blue);
        QFETCH(QString, legend);
        // The extra fields are laid over the defaults, so an entry can also replace one, as XE1A
        // does with US "N".
        auto add = [&](const char* call, const char* state, const QVariantMap& more) {
            QVariantMap v{{"CallSign", call}, {"State", state}, {"US", "Y"}};
            for (auto it = more.begin(); it != more.end(); ++it)
                v[it.key()] = it.value();
            test::addContact(log, v);
        };
        add("W5A", "TX", {{"QSL", 1}});
        // One confirmed contact is enough for the state: OH counts under LoTW although W8B below
        // has no confirmation.
        add("W8A", "OH", {{"LotwRcvd", "Y"}});
        add("W8B", "OH", {});
        // CA has only an eQSL confirmation and a LoTW value of "R". Neither makes it confirmed, so
        // it is blue under "Worked" alone.
        add("W6A", "CA", {{"EqslRcvd", "Y"}});
        add("W6B", "CA", {{"LotwRcvd", "R"}});
        // The card choice goes by the QSL field: with 0 there, "Y" in QslRcvd does not make NY
        // confirmed.
        add("W2A", "NY", {{"QSL", 0}, {"QslRcvd", "Y"}});
        // Confirmed both ways, so AK is blue under every choice; "V" counts for LoTW just as "Y"
        // does.
        add("KL7A", "AK", {{"QSL", 1}, {"LotwRcvd", "V"}});
        // If the US flag were ignored, this LoTW confirmation would turn TX blue in the "LoTW"
        // row.
        add("XE1A", "TX", {{"US", "N"}, {"LotwRcvd", "Y"}});

        main->mnuWAS->trigger();
        WorkedStatesMapWindow* map = WorkedStatesMapWindow::existing();
        QVERIFY(map && map->cboCount);
        QCOMPARE(map->cboCount->currentIndex(), 0);
        QCOMPARE(map->cboCount->accessibleName(), QStringLiteral("States count when"));
        // The choice made on the shown map counts again at once.
        map->cboCount->setCurrentIndex(choice);
        // Setting the index from code does not emit activated(), which Qt keeps for a choice made
        // by the user, so the signal is sent by hand. This also makes the row with index 0
        // recount, where the index does not change.
        emit map->cboCount->activated(choice);
        for (const QString& code : stateCodes()) {
            QCOMPARE(map->labelColour(code), blue.contains(code) ? kBlue : kRed);
            QCOMPARE(map->picMap->workedFill().contains(code), blue.contains(code));
        }
        QCOMPARE(map->lblTotalWorked->text(), signText(int(blue.size())));
        QCOMPARE(map->lblTotalUnWorked->text(), signText(50 - int(blue.size())));
        // The caption changes with the choice: under "LoTW" the name reads "Confirmed total: 2",
        // under "Worked" it reads "Worked total: 5".
        QCOMPARE(accessibleNameOf(map->lblTotalWorked), legend + QStringLiteral(" total: ") + QString::number(blue.size()));
        // The menu item keeps the choice.
        main->mnuWAS->trigger();
        QCOMPARE(map->lblTotalWorked->text(), signText(int(blue.size())));
        QVERIFY(ui->messages.isEmpty());
    }

    void allFiftyWorked()
    {
        // One contact for each state, with a call sign made from the code, for example WTX. The
        // unworked total must then read 0 and not vanish.
        for (const QString& code : stateCodes())
            addUs(log, "W" + code, code);
        main->mnuWAS->trigger();
        WorkedStatesMapWindow* map = WorkedStatesMapWindow::existing();
        QCOMPARE(map->lblTotalWorked->text(), QString(" 50"));
        QCOMPARE(map->lblTotalUnWorked->text(), QString(" 0"));
        for (const QString& code : stateCodes())
            QCOMPARE(map->labelColour(code), kBlue);
    }

    // A state whose last contact was deleted turns red again at the next
    // computation; colours and totals agree.
    void recomputationStartsFromRed()
    {
        addUs(log, "W5A", "TX");
        addUs(log, "W8A", "OH");
        main->mnuWAS->trigger();
        WorkedStatesMapWindow* map = WorkedStatesMapWindow::existing();
        QCOMPARE(map->labelColour("OH"), kBlue);
        // Return hides the window without deleting it, which is why the next trigger finds the
        // same object.
        map->cmdReturn->click();
        QVERIFY(!map->isVisible());

        // TX stays in the log, so the totals must go from 2 and 48 to 1 and 49. A computation that
        // only added blue would leave OH coloured.
        Database::open(log)->execute("DELETE FROM dx_contact WHERE State = 'OH'");
        main->mnuWAS->trigger();
        QCOMPARE(WorkedStatesMapWindow::existing(), map); // created once, shown again
        QVERIFY(map->isVisible());
        QCOMPARE(map->labelColour("OH"), kRed);
        QCOMPARE(map->labelColour("TX"), kBlue);
        QVERIFY(!map->picMap->workedFill().contains("OH"));
        QCOMPARE(map->lblTotalWorked->text(), QString(" 1"));
        QCOMPARE(map->lblTotalUnWorked->text(), QString(" 49"));
    }

    // No US contact: the message, and the map shown with what it held.
    void noUsContactsLeavesMapAsItWas()
    {
        // Gives the map something to hold: TX blue and a total of 1, which must both survive the
        // second command.
        addUs(log, "W5A", "TX");
        main->mnuWAS->trigger();
        WorkedStatesMapWindow* map = WorkedStatesMapWindow::existing();
        map->hide();
        Database::open(log)->execute("DELETE FROM dx_contact");
        // One foreign contact keeps the log from being empty, so this is the case without US
        // contacts and not the one without data.
        addUs(log, "DL1A", "", "N");
        // The first trigger set the request to domestic. Changing it here shows that a command
        // ending in the message leaves it alone.
        foreig->setListRequest({ListKind::Foreign, {}});

        main->mnuWAS->trigger();
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(ui->messages[0].text, QString("No US Contacts"));
        QCOMPARE(ui->messages[0].title, QString("DX"));
        QCOMPARE(int(ui->messages[0].icon), int(MsgIcon::None));
        QVERIFY(map->isVisible());
        QCOMPARE(map->labelColour("TX"), kBlue);
        QCOMPARE(map->lblTotalWorked->text(), QString(" 1"));
        QCOMPARE(foreig->listRequest(), (ListRequest{ListKind::Foreign, {}}));
        QVERIFY(!ui->busy);
    }

    void emptyLogDoesNothing()
    {
        addUs(log, "W5A", "TX");
        // The command goes by this flag and not by the table, which does hold a contact. It stops
        // before it creates the map, opens the database or shows a message.
        main->NoDataInDX = true;
        main->mnuWAS->trigger();
        QVERIFY(!WorkedStatesMapWindow::existing());
        QVERIFY(ui->messages.isEmpty());
        QVERIFY(!main->MyDb);
        QCOMPARE(foreig->listRequest(), ListRequest{});
    }

    // A log that cannot be read gives the error box and leaves the map as it was.
    void unreadableLogReportsError()
    {
        addUs(log, "W5A", "TX");
        main->mnuWAS->trigger();
        WorkedStatesMapWindow* map = WorkedStatesMapWindow::existing();
        // Hidden first, so the check below can tell that the failed command did not show it again.
        // Without US contacts the map does come back; after an error it does not.
        map->hide();
        QVERIFY(QFile::remove(log));

        main->mnuWAS->trigger();
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(ui->messages[0].title, QString("Error"));
        QVERIFY(!map->isVisible());
        QCOMPARE(map->labelColour("TX"), kBlue);
        QVERIFY(!ui->busy);

        // The handler is called directly because the hidden map cannot be clicked. It reads the
        // log on its own, so it adds a second error box, opens no list and still ends the busy
        // state.
        map->StateLabel_Click("TX");
        QCOMPARE(ui->messages.size(), 2);
        QCOMPARE(ui->messages[1].title, QString("Error"));
        QVERIFY(!map->StateListFound);
        QVERIFY(ui->modals.isEmpty());
        QVERIFY(!ui->busy);
    }

    // --- the state click
    void stateClickListsOnlyThatState()
    {
        // Logged out of call sign order, so the sorted list below cannot simply be the order of
        // entry. XE1A shares the state but not the flag, which keeps the count at 3.
        addUs(log, "W5C", "TX");
        addUs(log, "W5A", "TX");
        addUs(log, "W5B", "TX");
        addUs(log, "W8A", "OH");
        addUs(log, "XE1A", "TX", "N");
        main->mnuWAS->trigger();
        WorkedStatesMapWindow* map = WorkedStatesMapWindow::existing();

        // Another list command used while the map stays open.
        foreig->setListRequest({ListKind::Foreign, {}});

        QStringList afterLoc, afterCall;
        // Runs in place of the user when the list opens as a modal dialog, so it has to be queued
        // before the click. Column 2 of a row is the call sign, and the returned value stands for
        // the dialog's result.
        ui->modalHandlers.push_back([&](QDialog* d) {
            auto* list = static_cast<ContactListWindow*>(d);
            list->cmdLocSort->click();
            for (int i = 0; i < list->rowCount(); ++i)
                afterLoc << list->row(i)[2];
            list->cmdCallSort->click();
            for (int i = 0; i < list->rowCount(); ++i)
                afterCall << list->row(i)[2];
            list->cmdReturn->click();
            return int(QDialog::Accepted);
        });
        // A real mouse event on the label, to cover its connection to the handler; other tests
        // call StateLabel_Click() directly.
        QTest::mouseClick(map->stateLabel("TX"), Qt::LeftButton);

        QCOMPARE(ui->modals.size(), 1);
        QCOMPARE(ui->modals[0].data(), static_cast<QDialog*>(foreig.get()));
        QCOMPARE(foreig->listRequest(), (ListRequest{ListKind::Domestic, QStringLiteral("TX")}));
        QCOMPARE(foreig->windowTitle(), QString("Domestic Contacts List for TX"));
        QCOMPARE(foreig->kindLabelText(), QString("Domestic Contacts"));
        QCOMPARE(foreig->countLabelText(), QString("3"));
        QVERIFY(map->StateListFound);
        // QCOMPARE needs the same type on both sides, hence the qint64.
        QCOMPARE(map->StateListCount, qint64(3));
        QCOMPARE(afterCall, (QStringList{"W5A", "W5B", "W5C"}));
        // After the sort by location only the set of rows is checked; the order is checked for the
        // sort by call sign.
        afterLoc.sort();
        QCOMPARE(afterLoc, (QStringList{"W5A", "W5B", "W5C"}));
        // The grid as the state list filled it (the handler re-sorted by call sign).
        QCOMPARE(foreig->rowCount(), 3);
        QCOMPARE(foreig->row(0)[1], QString("Town W5A, TX"));
        QVERIFY(ui->messages.isEmpty());
        QVERIFY(!ui->busy);
    }

    void stateClickOrdersByCallSign()
    {
        // Entered as W5C, K5B, N5A and read back as K5B, N5A, W5C with no sort button pressed, so
        // the order comes from filling the list.
        addUs(log, "W5C", "TX");
        addUs(log, "K5B", "TX");
        addUs(log, "N5A", "TX");
        main->mnuWAS->trigger();
        WorkedStatesMapWindow* map = WorkedStatesMapWindow::existing();
        map->StateLabel_Click("TX");
        QCOMPARE(foreig->rowCount(), 3);
        QCOMPARE(foreig->row(0)[2], QString("K5B"));
        QCOMPARE(foreig->row(1)[2], QString("N5A"));
        QCOMPARE(foreig->row(2)[2], QString("W5C"));
    }

    void clickOnStateAreaListsIt()
    {
        addUs(log, "W5A", "TX");
        main->mnuWAS->trigger();
        WorkedStatesMapWindow* map = WorkedStatesMapWindow::existing();
        // A fixed size, with the pending resize and layout events handled, so that map points
        // convert to the final widget positions.
        map->resize(1000, 700);
        QApplication::processEvents();
        USMapView* view = map->picMap;
        // A point of Texas away from its label.
        const QPointF inTexas = view->toWidget(view->labelAnchor("TX") + QPointF(0, 40));
        // labelAnchor() is in map units and stateAt() expects widget coordinates, so every point
        // passes through toWidget() first.
        QCOMPARE(view->stateAt(inTexas), QString("TX"));
        QTest::mouseClick(view, Qt::LeftButton, {}, inTexas.toPoint());
        QCOMPARE(ui->modals.size(), 1);
        QCOMPARE(foreig->windowTitle(), QString("Domestic Contacts List for TX"));
        // The sea is no state.
        QCOMPARE(view->stateAt(view->toWidget(QPointF(650, 560))), QString());
    }

    void stateWithoutContactsShowsMessageOnly()
    {
        addUs(log, "W5A", "TX");
        // WY does occur in the log, but only with the flag "N", so a click on it must find
        // nothing.
        addUs(log, "XE1A", "WY", "N");
        main->mnuWAS->trigger();
        WorkedStatesMapWindow* map = WorkedStatesMapWindow::existing();
        // Fills the list with TX first, so there is a caption and a row that the failed click
        // could disturb.
        map->StateLabel_Click("TX");
        QCOMPARE(ui->modals.size(), 1);
        const QString caption = foreig->windowTitle();

        QTest::mouseClick(map->stateLabel("WY"), Qt::LeftButton);
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(ui->messages[0].text, QString("No Contacts Found For WY"));
        QCOMPARE(ui->messages[0].title, QString("DX"));
        // Still the one dialog from the TX click: the message replaces the list and does not
        // precede it.
        QCOMPARE(ui->modals.size(), 1);
        QVERIFY(!map->StateListFound);
        QCOMPARE(map->StateListCount, qint64(0));
        QCOMPARE(foreig->rowCount(), 1); // the previous list is left alone
        QCOMPARE(foreig->windowTitle(), caption);
        // The request already names WY while the grid and caption still show TX.
        QCOMPARE(foreig->listRequest(), (ListRequest{ListKind::Domestic, QStringLiteral("WY")}));
        QVERIFY(!ui->busy);
    }

    // --- the drawn map
    void renderedMapColoursWorkedStates()
    {
        for (const char* s : {"TX", "OH", "AK"})
            addUs(log, QString("W") + s, s);
        main->mnuWAS->trigger();
        WorkedStatesMapWindow* map = WorkedStatesMapWindow::existing();
        map->resize(1100, 760);
        QApplication::processEvents();
        USMapView* view = map->picMap;
        QVERIFY(view->isValid());
        const QImage img = map->grab().toImage();
        // Setting this variable to a file name keeps the picture for a look by eye; no check
        // depends on it.
        if (qEnvironmentVariableIsSet("DX_MAP_PNG"))
            img.save(qEnvironmentVariable("DX_MAP_PNG"));

        // Goes from map units to the view, from there to the grabbed window, and then to device
        // pixels. On a display with ratio 2, window point (100, 50) is read at pixel (200, 100).
        auto pixelAt = [&](const QPointF& mapPoint) {
            const QPoint p = view->mapTo(map, view->toWidget(mapPoint).toPoint());
            return img.pixel(p * img.devicePixelRatio());
        };
        struct Probe {
            const char* code;
            QPointF offset; // from the label point, clear of the label
            bool worked;
        };
        // Three worked and three unworked states, each probed beside its label, since a pixel of
        // the label's text would give the wrong colour.
        const Probe probes[] = {{"TX", {0, 40}, true},  {"OH", {0, 18}, true},
                                {"AK", {0, 25}, true},  {"CA", {0, 40}, false},
                                {"KS", {40, 0}, false}, {"GA", {0, 25}, false}};
        for (const Probe& pr : probes) {
            const QPointF pt = view->labelAnchor(pr.code) + pr.offset;
            // First makes sure that the point lies in the state, so a wrong colour below cannot
            // come from a misplaced probe.
            QCOMPARE(view->stateAt(view->toWidget(pt)), QString(pr.code));
            const QColor want = pr.worked ? USMapView::kWorkedFill : USMapView::kStateFill;
            const QRgb got = pixelAt(pt);
            // Allows small differences from drawing: three channels off by 3 each make 9 and pass,
            // off by 4 each make 12 and fail.
            QVERIFY2(colourDistance(got, want) < 12,
                     qPrintable(QString("%1: %2").arg(pr.code, QColor(got).name())));
        }
        // The sea and the land around are white.
        QCOMPARE(QColor(pixelAt(QPointF(650, 590))), QColor(Qt::white));
        // Labels: visible, inside the picture, on their states or joined to them.
        const QRect area = view->rect();
        for (const QString& code : stateCodes()) {
            QLabel* l = map->stateLabel(code);
            QVERIFY(l->isVisible());
            QVERIFY2(area.contains(l->geometry()), qPrintable(code));
        }
        // Exactly these seven states have a line to their label. The second end of each line must
        // lie on its state, and it is already in widget coordinates.
        QCOMPARE(view->leaderLines().size(), 7);
        for (const char* c : {"VT", "MA", "RI", "CT", "NJ", "DE", "MD"}) {
            const QLineF line = view->leaderLines().value(c);
            QCOMPARE(view->stateAt(line.p2()), QString(c));
        }
    }

    // Doubles the window's width and height and expects the labels to follow in both position and
    // font size.
    void mapScalesWithWindow()
    {
        addUs(log, "W5A", "TX");
        main->mnuWAS->trigger();
        WorkedStatesMapWindow* map = WorkedStatesMapWindow::existing();
        map->resize(700, 480);
        QApplication::processEvents();
        const QRect small = map->stateLabel("TX")->geometry();
        const int smallFont = map->stateLabel("TX")->font().pixelSize();
        map->resize(1400, 960);
        QApplication::processEvents();
        const QRect large = map->stateLabel("TX")->geometry();
        QVERIFY(map->stateLabel("TX")->font().pixelSize() > smallFont);
        // The centre of the label must move to more than 1.6 times its old distance from the left
        // edge; an exact doubling is not required.
        QVERIFY(large.center().x() > small.center().x() * 1.6);
        // The distance below the label is taken from its own height, so the probe grows with the
        // map and still has to land in Texas.
        QCOMPARE(map->picMap->stateAt(map->stateLabel("TX")->geometry().center() +
                                      QPoint(0, large.height() * 2)),
                 QString("TX"));
    }

private:
    // Declared in the order init() builds them. C++ destroys members in reverse, so even without
    // cleanup() the windows would go before the folder.
    std::unique_ptr<test::TempAppFolder> folder;
    QString log;
    std::unique_ptr<test::ScriptedUi> ui;
    std::unique_ptr<DXMain> main;
    std::unique_ptr<ContactListWindow> foreig;
};

DX_TEST_MAIN(TestUSMap)
#include "tst_usmap.moc"
