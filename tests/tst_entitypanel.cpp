// The call sign panel beside the entry fields, the DXCC Standings report
// and the home locator of File > Personalize, through the real windows.
#include "CountryFixture.h"
#include "MainWindowFixture.h"

#include "app/PersonalizeDialog.h"
#include "app/EntityPanel.h"
#include "entities/GreatCircle.h"
#include "entities/HomeLocation.h"
#include "entities/LogStandings.h"
#include "platform/Accessible.h"
#include "platform/Profile.h"
#include "queries/CallSignSearch.h"
#include "reports/DxccStandingsWindow.h"
#include "reports/PrintListing.h"
#include "shared/AppPaths.h"
#include "shared/BandNumber.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <limits>

using namespace dx;
using dx::test::MainWindowFixture;

namespace {

// The five contacts the expected standings rest on: Japan confirmed on 20 m CW but only worked on
// 20 m SSB, Germany worked twice by the same call on 40 m FT8, and KG4AC confirmed on 15 m SSB.
// That makes three entities worked and two confirmed, so a contact added or changed here shifts
// the expected texts of the panel tests and the totals of the report test.
void addFixtureLog(MainWindowFixture& f)
{
    struct C { const char* call; int band; const char* mode; int qsl; };
    const C contacts[] = {
        {"JA1ABC", 20, "CW", 1}, {"JA2XYZ", 20, "SSB", 0}, {"DL1AAA", 40, "FT8", 0},
        {"KG4AC", 15, "SSB", 1}, {"DL1AAA", 40, "FT8", 0},
    };
    for (const C& c : contacts)
        f.add({{"CallSign", QString::fromLatin1(c.call)}, {"Band", c.band},
               {"Mode", QString::fromLatin1(c.mode)}, {"QSL", c.qsl}, {"US", "N"}, {"State", QString()}});
}

// Types through real key events instead of setting the text, so the window reacts as it does to an
// operator. The old text is selected and deleted first, so the new call never joins on to it; an
// empty call therefore just clears the field.
void typeCall(DXMain& w, const QString& call)
{
    MainWindowFixture::focus(w.cboCallSign);
    w.cboCallSign->lineEdit()->selectAll();
    QTest::keyClick(w.cboCallSign->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(w.cboCallSign->lineEdit(), call);
}

} // namespace

// Each test builds its own fixture, so no log or dx.ini entry carries over from one to the next.
// Where the main window is used, the country data and the contacts are put in place before
// start(), and the checks then read the panel or the report window the way an operator would.
class TestEntityPanel : public QObject {
    Q_OBJECT
private slots:
    void typingACallFillsThePanel_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("mhz");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("zones");
        QTest::addColumn<QString>("standing");
        QTest::addColumn<QString>("withCall");
        QTest::addColumn<QString>("offset");
        // JA2XYZ was worked on 20 m SSB without a confirmation, so the answer is Worked even
        // though Japan is confirmed on the same band in CW: band and mode are judged together.
        QTest::newRow("worked, phone not confirmed") << "ja7qqq" << 14.2 << "SSB" << "Japan (JA)" << "25 / 45"
                                                     << "Worked" << "none" << "UTC+9";
        QTest::newRow("confirmed") << "JE1XXX" << 14.02 << "CW" << "Japan (JA)" << "25 / 45" << "Confirmed"
                                   << "none" << "UTC+9";
        // Japan is in the log on 20 m only, so 21.2 MHz is a new band, while the contact count
        // still finds the one earlier JA1ABC contact on 20 m.
        QTest::newRow("new band") << "JA1ABC" << 21.2 << "CW" << "Japan (JA)" << "25 / 45" << "New band"
                                  << "1 contact" << "UTC+9";
        // Germany has been worked on 40 m, but only in FT8, so CW at 7.05 MHz is a new mode and
        // not a new band.
        QTest::newRow("new mode") << "DL2BBB" << 7.05 << "CW" << "Fed. Rep. of Germany (DL)" << "14 / 28"
                                  << "New mode" << "none" << "UTC+1";
        QTest::newRow("earlier contacts") << "DL1AAA" << 7.074 << "FT8" << "Fed. Rep. of Germany (DL)"
                                          << "14 / 28" << "Worked" << "2 contacts" << "UTC+1";
        // Three letters after KG4 make this a United States call, while the log's KG4AC, with two,
        // counts for Guantanamo Bay. The United States is thus still a new one.
        QTest::newRow("KG4 US call: a new one") << "KG4ABC" << 14.2 << "SSB" << "United States (K)"
                                                << "5 / 8" << "New one" << "none" << "UTC-5";
        QTest::newRow("exact call, own zones") << "3Y0X" << 14.2 << "SSB" << "Peter 1 Island (3Y/p)"
                                               << "12 / 72" << "New one" << "none" << "UTC-4";
        QTest::newRow("half-hour offset") << "VK9NS" << 14.2 << "SSB" << "Norfolk Island (VK9N)" << "32 / 60"
                                          << "New one" << "none" << "UTC+11:30";
        QTest::newRow("unknown") << "QQ9ZZZ" << 14.2 << "SSB" << "unknown" << "" << "" << "none" << "";
    }
    void typingACallFillsThePanel()
    {
        QFETCH(QString, typed);
        QFETCH(double, mhz);
        QFETCH(QString, mode);
        QFETCH(QString, entity);
        QFETCH(QString, zones);
        QFETCH(QString, standing);
        QFETCH(QString, withCall);
        QFETCH(QString, offset);
        MainWindowFixture f;
        test::installCountryFixture(f.home, test::ctyExcerpt());
        // The home locator is the starting point of the bearings and the distance; without one the
        // short path label begins with "no home locator" instead.
        QVERIFY(profile::writeString(kHomeSection, kHomeLocatorKey, QStringLiteral("FN31pr"), iniPath()));
        addFixtureLog(f);
        DXMain& w = f.start();
        w.cmdNew->click();
        typeCall(w, typed);
        // Band and mode after the call: a call sign typed may bring back an earlier contact's.
        w.GetBand(mhz);
        w.cboMode->setCurrentText(mode);
        EntityPanel* p = w.entityPanel;
        // Waits for the entity, since the panel need not be filled by the time the typing returns.
        // The comparisons that follow are made once and rely on this wait.
        QTRY_COMPARE(p->lblEntity->text(), entity);
        QCOMPARE(p->call(), typed.toUpper());
        QCOMPARE(p->lblZones->text(), zones);
        QCOMPARE(p->lblStanding->text(), standing);
        QCOMPARE(p->lblCallContacts->text(), withCall);
        // Screen readers hear the caption and the value.
        QCOMPARE(accessibleNameOf(p->lblStanding),
                 standing.isEmpty() ? QStringLiteral("Standing") : QStringLiteral("Standing: ") + standing);
        // An unresolved call has no position to measure a path to, so the short path stays empty
        // and the remaining path, time and continent checks do not apply.
        if (entity == QLatin1String("unknown")) {
            QVERIFY(p->lblShortPath->text().isEmpty());
            return;
        }
        // The expected path comes from the program's own resolver and great circle functions, so
        // these checks cover what the panel displays and how it is formatted, not the geometry
        // itself.
        const CallInfo info = countryResolver()->resolve(typed);
        const PathInfo path = greatCircle(*locatorCentre(QStringLiteral("FN31pr")), info.position);
        QCOMPARE(p->lblShortPath->text(), bearingText(path.shortPath) + QStringLiteral("°"));
        // Kilometres and miles are each rounded from the unrounded distance. Converting the
        // already rounded kilometres could give a figure one mile off.
        QCOMPARE(p->lblDistance->text(), QStringLiteral("%1 km / %2 mi")
                                             .arg(qRound64(path.shortKm))
                                             .arg(qRound64(path.shortKm / kKmPerMile)));
        QVERIFY(p->lblLongPath->text().startsWith(bearingText(path.longPath) + QStringLiteral("°")));
        // The time of day depends on when the test runs, so only the offset in brackets at the end
        // is compared.
        QVERIFY2(p->lblLocalTime->text().endsWith(u'(' + offset + u')'), qPrintable(p->lblLocalTime->text()));
        QCOMPARE(accessibleNameOf(p->lblContinent), QStringLiteral("Continent: ") + info.continent);
    }

    // A stored Band no band can have (a file may hold anything there) is no
    // band: read for the standings and followed through an update.
    void storedBandOutsideAnyBand_data()
    {
        QTest::addColumn<QVariant>("band");
        // One more than the largest signed 64-bit integer, 9223372036854775807, so the text is a
        // whole number that no qint64 can hold.
        QTest::newRow("2^63") << QVariant(QStringLiteral("9223372036854775808"));
        QTest::newRow("1e300") << QVariant(1e300);
        QTest::newRow("-1") << QVariant(-1);
        QTest::newRow("NaN text") << QVariant(QStringLiteral("NaN"));
    }
    void storedBandOutsideAnyBand()
    {
        QFETCH(QVariant, band);
        MainWindowFixture f;
        test::installCountryFixture(f.home, test::ctyExcerpt());
        f.add({{"CallSign", "JA1ABC"}, {"Band", band}, {"Mode", "SSB"}, {"QSL", 0}, {"US", "N"},
               {"Frequency", 14.2}, {"State", QString()}});
        // Makes sure the odd value really reached the file and reads back as no band, before
        // anything is concluded from the standings.
        QVERIFY(bandNumber(Database::open(f.log)->scalar("SELECT Band FROM dx_contact")) <= 0);
        DXMain& w = f.start();
        QTRY_COMPARE(w.entityPanel->lblEntity->text(), QStringLiteral("Japan (JA)"));
        // JA7QQQ is not in the log, so the answer can only come from the other contacts with
        // Japan. The explicit refresh() brings the label up to date, so it can be read at once
        // instead of waited for.
        auto standingOnTwenty = [&] {
            w.cmdNew->click();
            typeCall(w, QStringLiteral("JA7QQQ"));
            w.GetBand(14.2);
            w.cboMode->setCurrentText(QStringLiteral("SSB"));
            w.entityPanel->refresh();
            return w.entityPanel->lblStanding->text();
        };
        // Japan counts as worked through JA1ABC, but the unusable Band puts that contact on no
        // band, despite its frequency of 14.2 MHz. So 20 m is still new.
        QCOMPARE(standingOnTwenty(), QStringLiteral("New band"));
        // Confirmed by an update: the contact as it was leaves the standings.
        w.cboCallSign->setEditText(QStringLiteral("JA1ABC"));
        w.seekCallSign(dx::CallMatch::Exact);
        // The stored contact must be the one shown, or the save below would add a second contact
        // instead of updating this one.
        QVERIFY(!w.IsNew);
        w.chkQSL->setChecked(true);
        w.cmdSave->click();
        QCOMPARE(w.lblMessage->text(), QStringLiteral("Data Saved."));
        // Saved with the band of its frequency (20 m): confirmed there now.
        QCOMPARE(standingOnTwenty(), QStringLiteral("Confirmed"));

        // The conversion at its limits: 2^63 does not fit a qint64, 2^63 - 1 fits a qint64 but not
        // a 32-bit int, and -2147483649 is one below the smallest 32-bit int. All give 0, as does
        // infinity, while 20.0 and the text "160" are whole numbers in range and are kept.
        QCOMPARE(bandNumber(9223372036854775808.0), 0);
        QCOMPARE(bandNumber(QVariant(std::numeric_limits<qint64>::max())), 0);
        QCOMPARE(bandNumber(QVariant(-2147483649.0)), 0);
        QCOMPARE(bandNumber(QVariant(QStringLiteral("inf"))), 0);
        QCOMPARE(bandNumber(QVariant(20.0)), 20);
        QCOMPARE(bandNumber(QVariant(QStringLiteral("160"))), 160);
        QCOMPARE(bandNumber(QVariant(qint64(2))), 2);
    }

    void standingFollowsSavesAndShownContacts()
    {
        MainWindowFixture f;
        test::installCountryFixture(f.home, test::ctyExcerpt());
        addFixtureLog(f);
        DXMain& w = f.start();
        // The shown contact (the log's first) is answered for as well.
        QTRY_COMPARE(w.entityPanel->lblEntity->text(), QStringLiteral("Japan (JA)"));
        // No locator was stored for this test, so the panel says so in place of a bearing.
        QVERIFY(w.entityPanel->lblShortPath->text().startsWith(QStringLiteral("no home locator")));

        w.cmdNew->click();
        typeCall(w, QStringLiteral("F5ABC"));
        w.GetBand(28.4);
        w.cboMode->setCurrentText(QStringLiteral("SSB"));
        QTRY_COMPARE(w.entityPanel->lblStanding->text(), QStringLiteral("New one"));
        // Taken once the standings have answered "New one", so the first full read of the log is
        // already counted. Any later rise would mean that a save, update or deletion made the
        // program read the whole log again.
        const int reads = LogStandings::instance().reads();
        w.txtFreq->setText(QStringLiteral("28.4"));
        w.chkQSL->setChecked(false);
        w.txtUS->setText(QStringLiteral("N"));
        w.cboState->setEditText(QString());
        w.cmdSave->click();
        QCOMPARE(w.lblMessage->text(), QStringLiteral("Data Saved."));
        // A second station of the same entity, same band and mode: worked now.
        w.cmdNew->click();
        typeCall(w, QStringLiteral("TM5X"));
        w.GetBand(28.4);
        w.cboMode->setCurrentText(QStringLiteral("SSB"));
        QTRY_COMPARE(w.entityPanel->lblEntity->text(), QStringLiteral("France (F)"));
        QTRY_COMPARE(w.entityPanel->lblStanding->text(), QStringLiteral("Worked"));
        typeCall(w, QStringLiteral("F5ABC"));
        QTRY_COMPARE(w.entityPanel->lblCallContacts->text(), QStringLiteral("1 contact"));
        // The save was followed one contact at a time: nothing is read again.
        QCOMPARE(LogStandings::instance().reads(), reads);

        // Confirmed by an update of the contact, gone with its deletion.
        auto showF5 = [&] {
            // Brings the stored F5ABC contact back into the entry fields, so that the save or
            // deletion that follows acts on it. The IsNew check rules out a blank new contact that
            // merely carries the same call.
            w.cboCallSign->setEditText(QStringLiteral("F5ABC"));
            w.seekCallSign(dx::CallMatch::Exact);
            QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("F5ABC"));
            QVERIFY(!w.IsNew);
        };
        // TM5X itself is never saved, so its standing shows only what the F5ABC contact has done
        // for France.
        auto standingOfTM5X = [&] {
            w.cmdNew->click();
            typeCall(w, QStringLiteral("TM5X"));
            w.GetBand(28.4);
            w.cboMode->setCurrentText(QStringLiteral("SSB"));
            w.entityPanel->refresh();
            return w.entityPanel->lblStanding->text();
        };
        showF5();
        w.chkQSL->setChecked(true);
        w.cmdSave->click();
        QCOMPARE(w.lblMessage->text(), QStringLiteral("Data Saved."));
        QCOMPARE(standingOfTM5X(), QStringLiteral("Confirmed"));
        showF5();
        // The answer is queued before the click, ready for the question the deletion asks.
        f.ui.answers.push_back(MsgResult::Yes);
        w.cmdDelete->click();
        // F5ABC was the only contact with France, so without it the entity is a new one again, not
        // merely worked or on a new band.
        QCOMPARE(standingOfTM5X(), QStringLiteral("New one"));
        QCOMPARE(LogStandings::instance().reads(), reads);
        // Emptied: nothing to say.
        typeCall(w, QString());
        QTRY_VERIFY(w.entityPanel->lblEntity->text().isEmpty());
    }

    void dxccStandingsReport()
    {
        MainWindowFixture f;
        test::installCountryFixture(f.home, test::ctyExcerpt());
        addFixtureLog(f);
        // A maritime mobile station counts for no entity. Although this contact is confirmed, the
        // table below has three rows and not four, and the confirmed total stays at two.
        f.add({{"CallSign", "K1ABC/MM"}, {"Band", 20}, {"QSL", 1}});
        DXMain& w = f.start();
        auto* item = w.mnuReport->findChild<QAction*>(QStringLiteral("mnuDxccStandings"));
        QVERIFY(item);
        QCOMPARE(item->text().remove(u'&'), QStringLiteral("DXCC Standings"));
        item->trigger();
        QCOMPARE(f.ui.modals.size(), 1);
        auto* d = qobject_cast<DxccStandingsWindow*>(f.ui.modals[0].data());
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("DXCC Standings"));
        QTableWidget* g = d->grdStandings;
        QCOMPARE(g->rowCount(), 3);
        // Finds a column by its heading, so the checks do not depend on how the columns are
        // arranged.
        auto col = [&](const QString& heading) {
            for (int c = 0; c < g->columnCount(); ++c)
                if (g->horizontalHeaderItem(c)->text() == heading)
                    return c;
            return -1;
        };
        // Fourteen columns follow the leading ones: Overall, the ten bands from 160 to 6, then
        // Phone, CW and Data.
        QCOMPARE(g->columnCount(), DxccStandingsWindow::kLeadColumns + 14);
        QCOMPARE(g->item(2, 0)->text(), QStringLiteral("Japan"));
        // One confirmed contact is enough for C: Japan has a confirmed CW and an unconfirmed SSB
        // contact on 20 m. Under Phone only the SSB one counts, which leaves W.
        QCOMPARE(g->item(2, col("20"))->text(), QStringLiteral("C"));
        QCOMPARE(g->item(2, col("Phone"))->text(), QStringLiteral("W"));
        QCOMPARE(g->item(1, col("40"))->text(), QStringLiteral("W"));
        QVERIFY(g->item(1, col("20"))->text().isEmpty());
        // Totals: worked and confirmed under each column.
        QCOMPARE(d->grdTotals->item(0, col("Overall"))->text(), QStringLiteral("3"));
        QCOMPARE(d->grdTotals->item(1, col("Overall"))->text(), QStringLiteral("2"));
        // FT8 counts as Data, and only Germany was worked that way, twice and never confirmed: one
        // entity worked, none confirmed.
        QCOMPARE(d->grdTotals->item(0, col("Data"))->text(), QStringLiteral("1"));
        QCOMPARE(d->grdTotals->item(1, col("Data"))->text(), QStringLiteral("0"));
        QCOMPARE(d->lblSummary->text(), QStringLiteral("3 entities worked, 2 confirmed"));
        QCOMPARE(accessibleNameOf(d->lblSummary), QStringLiteral("DXCC: 3 entities worked, 2 confirmed"));
        // Sortable: by DXCC number (Guantanamo 105, Germany 230, Japan 339), then backwards.
        g->sortByColumn(col("DXCC"), Qt::DescendingOrder);
        QCOMPARE(g->item(0, 0)->text(), QStringLiteral("Japan"));
        QCOMPARE(g->item(2, 0)->text(), QStringLiteral("Guantanamo Bay"));
        // Printed like the listings (a PDF when there is no printer).
        setListingPdfOnly(true);
        // Keeps the finished PDF from being opened in a viewer during the test run.
        setListingViewerEnabled(false);
        d->cmdPrint->click();
        // The setting is not tied to this window, so it is put back before the test goes on.
        setListingPdfOnly(false);
        const QString pdf = lastListingFile();
        QVERIFY(QFileInfo(pdf).size() > 0);
        QVERIFY(QFileInfo(pdf).fileName().startsWith(QStringLiteral("DXCC_Standings_")));
        QVERIFY(f.ui.messages.isEmpty());
        d->cmdReturn->click();
        QVERIFY(d->isHidden());
    }

    // The standings show a column for each band beyond the ten the log
    // holds, after the ten; a log of the ten shows the columns it always had.
    void dxccStandingsColumnsFollowTheBands_data()
    {
        QTest::addColumn<QVariantList>("bands");
        QTest::addColumn<QStringList>("after6");
        QTest::newRow("the ten only") << QVariantList{20, 40} << QStringList{};
        // The 70 cm band is stored as -7000, so a negative Band can be a real one. It is logged
        // before 2 m here, yet its column comes after: the columns run from the longer wavelength
        // to the shorter, not in log order.
        QTest::newRow("2 m and 70 cm") << QVariantList{20, -7000, 2} << QStringList{"2m", "70cm"};
    }
    void dxccStandingsColumnsFollowTheBands()
    {
        QFETCH(QVariantList, bands);
        QFETCH(QStringList, after6);
        MainWindowFixture f;
        test::installCountryFixture(f.home, test::ctyExcerpt());
        for (const QVariant& b : bands)
            f.add({{"CallSign", "JA1ABC"}, {"Band", b}, {"Mode", "FM"}, {"QSL", b.toInt() == 2 ? 1 : 0}});
        DXMain& w = f.start();
        w.mnuReport->findChild<QAction*>(QStringLiteral("mnuDxccStandings"))->trigger();
        QCOMPARE(f.ui.modals.size(), 1);
        auto* d = qobject_cast<DxccStandingsWindow*>(f.ui.modals[0].data());
        QVERIFY(d);
        QStringList heads;
        for (int c = DxccStandingsWindow::kLeadColumns; c < d->grdStandings->columnCount(); ++c)
            heads << d->grdStandings->horizontalHeaderItem(c)->text();
        // The extra bands belong between 6 and the three mode columns, so Phone, CW and Data move
        // right by one for each of them.
        const QStringList expected = QStringList{"Overall", "160", "80", "40", "30", "20", "17", "15", "12", "10", "6"}
                                     + after6 + QStringList{"Phone", "CW", "Data"};
        QCOMPARE(heads, expected);
        // The totals are a separate table under the standings, so both need the same columns for
        // the figures to line up.
        QCOMPARE(d->grdTotals->columnCount(), d->grdStandings->columnCount());
        for (int i = 0; i < after6.size(); ++i) {
            // Overall and the ten bands take the first eleven places after the leading columns, so
            // the first extra band is at offset 11 and the second at 12. Only the 2 m contact was
            // stored with QSL 1, hence C there and W under 70 cm.
            const int c = DxccStandingsWindow::kLeadColumns + 11 + i;
            QCOMPARE(d->grdStandings->item(0, c)->text(), after6[i] == QLatin1String("2m") ? QStringLiteral("C") : QStringLiteral("W"));
            QCOMPARE(d->grdTotals->item(0, c)->text(), QStringLiteral("1"));
        }
        d->cmdReturn->click();
    }

    void personalizeKeepsAHomeLocator_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("stored");
        QTest::newRow("subsquare, case made usual") << "fn31PR" << true << "FN31pr";
        QTest::newRow("square") << "jj00" << true << "JJ00";
        QTest::newRow("extended subsquare kept whole") << "fn31PR45AB" << true << "FN31pr45ab";
        // Clearing the box is a valid choice and not an error: the stored locator is replaced by
        // an empty one.
        QTest::newRow("empty: no home") << "" << true << "";
        // A refused entry expects IO91wm, the locator written to dx.ini before the dialog opens,
        // to be still there.
        QTest::newRow("five characters refused") << "FN31p" << false << "IO91wm";
        // The first two letters of a locator run from A to R only, so this one has a valid shape
        // but names no place on earth.
        QTest::newRow("bad letters refused") << "ZZ99" << false << "IO91wm";
    }
    void personalizeKeepsAHomeLocator()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, stored);
        MainWindowFixture f;
        const QString ini = iniPath();
        QVERIFY(profile::writeString(QStringLiteral("CallSign"), QStringLiteral("Call"), QStringLiteral("W1AW"), ini));
        QVERIFY(profile::writeString(kHomeSection, kHomeLocatorKey, QStringLiteral("IO91wm"), ini));
        PersonalizeDialog dialog;
        // The box starts from dx.ini, so OK alone keeps the stored locator.
        QCOMPARE(dialog.txtLocator->text(), QStringLiteral("IO91wm"));
        // The call sign is changed along with the locator, so the test can tell whether a refused
        // locator holds back the other fields too.
        dialog.txtCallSign->setText(QStringLiteral("K1ABC"));
        dialog.txtLocator->setText(typed);
        dialog.cmdSave->click();
        // A refusal is reported in exactly one message, and an accepted locator is stored without
        // any.
        QCOMPARE(f.ui.messages.size(), accepted ? 0 : 1);
        QCOMPARE(homeLocator(ini), stored);
        // A refused locator stores nothing at all; an accepted one leaves the
        // call sign and location keys as they always were.
        QCOMPARE(profile::getString(QStringLiteral("CallSign"), QStringLiteral("Call"), QString(), ini),
                 accepted ? QStringLiteral("K1ABC") : QStringLiteral("W1AW"));
        QCOMPARE(dialog.isVisible(), false);
    }
};

DX_TEST_MAIN(TestEntityPanel)
#include "tst_entitypanel.moc"
