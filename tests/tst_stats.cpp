// Statistics: call areas, mode and antenna groups, foreign + US = total.
#include "ScriptedUi.h"
#include "platform/Accessible.h"
#include "WindowTestBed.h"
#include "TestSupport.h"

#include "session/AppWindows.h"
#include "app/DXMain.h"
#include "reports/StatisticsWindow.h"
#include "reports/ReportWindows.h"
#include "reports/Statistics.h"
#include "store/DbEngine.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

using namespace dx;
using dx::test::addContact;

// Checks the statistics first as plain functions that sort a mode, an antenna or a call area into
// a group, then through the window. The window tests write contacts to the log, trigger the menu
// action and read the labels, while a scripted user interface records messages and dialogs instead
// of waiting for a person. The test bed is built and taken down around each run, so the figures
// depend only on the contacts a test adds itself. QObject has to stay the first base class, as moc
// requires.
class TestStats : public QObject, public test::WindowTestBed {
    Q_OBJECT


private slots:
    // Qt Test calls this before each test method and again before each row of a table, so contacts
    // of one row never reach the next.
    void init()
    {
        setUp();
    }
    void cleanup() { tearDown(); }

    void groups_data()
    {
        // A group of -1 means that the value is counted in no group.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("modeGroup");
        QTest::addColumn<QString>("antenna");
        QTest::addColumn<int>("antennaGroup");
        // LSB counts as data while USB counts as SSB. Both "Beam/Quad" and "Quad" belong to the
        // beam group.
        QTest::newRow("LSB is data") << "LSB" << int(GroupData) << "Beam/Quad" << int(AntBeam);
        QTest::newRow("USB and SSB") << "USB" << int(GroupSSB) << "Quad" << int(AntBeam);
        QTest::newRow("Wetor, LongWire") << "Wetor" << int(GroupData) << "LongWire" << int(AntLongWire);
        // The names are matched with their letter case, so "usb" is not "USB".
        QTest::newRow("lower case counts nowhere") << "usb" << -1 << "dipole" << -1;
        QTest::newRow("Other nowhere") << "RTTY" << -1 << "Other" << -1;
        QTest::newRow("Vertical") << "FM" << int(GroupFM) << "Vertical" << int(AntVertical);
    }
    void groups()
    {
        QFETCH(QString, mode);
        QFETCH(int, modeGroup);
        QFETCH(QString, antenna);
        QFETCH(int, antennaGroup);
        QCOMPARE(modeGroupOf(mode), modeGroup);
        QCOMPARE(antennaGroupOf(antenna), antennaGroup);
    }

    void regions_data()
    {
        // The region is the number the text begins with, from 0 to 9, and -1 stands for none.
        QTest::addColumn<QString>("stateDesig");
        QTest::addColumn<int>("region");
        // Empty text counts as region 0 and not as unknown, so a US contact without a call area is
        // still counted.
        QTest::newRow("empty is 0") << "" << 0;
        QTest::newRow("blank digit") << " 7" << 7;
        QTest::newRow("digit then text") << "4x" << 4;
        QTest::newRow("out of range") << "12" << -1;
        // A fraction is refused, not cut down to region 1.
        QTest::newRow("fraction") << "1.5" << -1;
    }
    void regions()
    {
        QFETCH(QString, stateDesig);
        QFETCH(int, region);
        QCOMPARE(regionOf(stateDesig), region);
    }

    // Ten contacts, four of them US.
    void tenContacts()
    {
        addContact(log, {{"US", "Y"}, {"StateDesig", ""}, {"Mode", "LSB"}, {"Antenna", "Beam/Quad"}});
        // A small "y" marks a US contact too, unlike the mode names, where letter case matters.
        addContact(log, {{"US", "y"}, {"StateDesig", "4"}, {"Mode", "USB"}, {"Antenna", "Other"}});
        addContact(log, {{"US", "Y"}, {"StateDesig", "4"}, {"Mode", "SSB"}, {"Antenna", "G5RV"}});
        addContact(log, {{"US", "Y"}, {"StateDesig", "9"}, {"Mode", "CW"}, {"Antenna", "Vertical"}});
        // All six count as foreign, the first with a null field and the others with "N". Their
        // call area 2 must not appear, since regions count US contacts only, and the two "usb"
        // fall into no mode group.
        for (int i = 0; i < 6; ++i)
            addContact(log, {{"US", i == 0 ? QVariant() : QVariant("N")}, {"StateDesig", "2"},
                             {"Mode", i < 2 ? "usb" : "FM"}, {"Antenna", "Dipole"}});
        main->mnuStats->trigger();
        QVERIFY(ui->messages.isEmpty());
        QCOMPARE(ui->modals.size(), 1);
        StatisticsWindow& w = statsWindow();
        QCOMPARE(w.lblForeign->text(), QStringLiteral(" 6"));
        // The spoken name gives the number without the blank that the label keeps for the sign.
        QCOMPARE(accessibleNameOf(w.lblForeign), QStringLiteral("Foreign Contacts: 6"));
        QCOMPARE(accessibleNameOf(w.lblc[4]), QStringLiteral("Region 4: 2"));
        QCOMPARE(w.lblUSContacts->text(), QStringLiteral(" 4"));
        QCOMPARE(w.lblTotalContacts->text(), QStringLiteral(" 10"));
        // The regions add up to the 4 US contacts: one without an area, two in area 4 and one in
        // area 9.
        const QStringList regions{" 1", " 0", " 0", " 0", " 2", " 0", " 0", " 0", " 0", " 1"};
        for (int r = 0; r < 10; ++r)
            QCOMPARE(w.lblc[r]->text(), regions[r]);
        // The modes cover foreign contacts as well and add up to 8 of 10, as the two in small
        // letters are left out.
        const QStringList modes{" 2", " 1", " 1", " 0", " 4"}; // SSB, Data, CW, AM, FM
        for (int m = 0; m < 5; ++m)
            QCOMPARE(w.lblm[m]->text(), modes[m]);
        QCOMPARE(w.lblBeamCount->text(), QStringLiteral(" 1"));
        QCOMPARE(w.lblLongWireCount->text(), QStringLiteral(" 0"));
        QCOMPARE(w.lblDipoleCount->text(), QStringLiteral(" 6"));
        QCOMPARE(w.lblG5RVCount->text(), QStringLiteral(" 1"));
        QCOMPARE(w.lblQuadCount->text(), QStringLiteral(" 1"));
        QCOMPARE(main->liCount, 10LL);

        // Twice gives the same figures.
        main->mnuStats->trigger();
        // The second run fills the same window again. Counters not set back to zero would show 20
        // here and 4 for region 4.
        QCOMPARE(w.lblTotalContacts->text(), QStringLiteral(" 10"));
        QCOMPARE(w.lblc[4]->text(), QStringLiteral(" 2"));
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    void refusals_data()
    {
        // Zero contacts and contacts without a US one are refused with different messages.
        QTest::addColumn<int>("foreignContacts");
        QTest::addColumn<QString>("message");
        QTest::newRow("only foreign") << 3 << "No US Contacts to Count ...";
        QTest::newRow("emptied log") << 0 << "No VO Verirudi Entered ... Exiting";
    }
    void refusals()
    {
        QFETCH(int, foreignContacts);
        QFETCH(QString, message);
        for (int i = 0; i < foreignContacts; ++i)
            addContact(log, {{"US", "N"}, {"Mode", "CW"}});
        main->mnuStats->trigger();
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(ui->lastText(), message);
        QCOMPARE(ui->messages[0].title, kAppTitle);
        // After a refusal no dialog may have been opened.
        QVERIFY(ui->modals.isEmpty());
        // Index 2 is the CW label, which would show 3 for the foreign contacts if the modes were
        // filled in before the refusal.
        QVERIFY(statsWindow().lblm[2]->text().isEmpty()); // mode counts not shown either
        // The busy state has to be cleared on this early way out as well.
        QVERIFY(!ui->busy);
    }
};

DX_TEST_MAIN(TestStats)
#include "tst_stats.moc"
