// Where a call sign is, bearings and distances, locators, and the standing
// of a call sign from the log.
#include "CountryFixture.h"
#include "TestSupport.h"

#include "entities/CallResolver.h"
#include "entities/GreatCircle.h"
#include "entities/Maidenhead.h"
#include "entities/LogStandings.h"
#include "entities/Standings.h"
#include "shared/AppPaths.h"
#include "store/DbEngine.h"
#include "store/LogSummary.h"

#include <QApplication>
#include <QFile>
#include <QProcess>

using namespace dx;

namespace {

QByteArray excerpt() { return test::ctyExcerpt(); }

// The excerpt built into dxcc.mdb the way the tool builds it, then read back.
std::shared_ptr<CallResolver> excerptResolver(const test::TempAppFolder& home, bool oldFormat = false)
{
    // The file is written into the caller's temporary folder and opened by the path the fixture
    // returns, so each test resolves against its own copy and may change it freely.
    const QString path = test::installCountryFixture(home, excerpt());
    auto db = Database::open(path);
    if (oldFormat) {
        // A list made before the alias tables existed.
        db->execute(QStringLiteral("DROP TABLE dxcc_alias"));
        // With both tables gone only the plain country rows are left. Names and prefixes still
        // resolve, but exact calls and DXCC numbers do not, which olderCountryListStillResolves
        // relies on.
        db->execute(QStringLiteral("DROP TABLE dxcc_entity"));
    }
    // The database handle is dropped on return while the resolver lives on. It is shared because
    // StandingsIndex takes it as a shared pointer too.
    return std::make_shared<CallResolver>(CallResolver::fromDatabase(*db));
}

// The fixture log of the standing tests.
void addFixtureLog(const QString& log)
{
    // One row of the log, in the order the initialisers below use; qsl 1 means a confirmed
    // contact.
    struct C { const char* call; int band; const char* mode; int qsl; };
    // Expected numbers in several tests are counted from this list: Japan on 20 m in CW
    // (confirmed) and phone (not), Germany on 40 m twice in two letter cases, Guantanamo confirmed
    // on 15 m, and one /MM contact that has no entity. That makes three entities worked and two
    // confirmed. Adding or changing a row means recounting in the standing, totals and list-change
    // tests.
    const C contacts[] = {
        {"JA1ABC", 20, "CW", 1},   {"JA2XYZ", 20, "SSB", 0}, {"DL1AAA", 40, "FT8", 0},
        {"KG4AC", 15, "SSB", 1},   {"dl1aaa", 40, "FT8", 0}, {"K1ABC/MM", 20, "SSB", 1},
    };
    for (const C& c : contacts)
        test::addContact(log, {{"CallSign", QString::fromLatin1(c.call)},
                               {"Band", c.band},
                               {"Mode", QString::fromLatin1(c.mode)},
                               {"QSL", c.qsl},
                               {"US", "N"},
                               {"State", QString()}});
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name without the ending. The tests that need files
// make their own temporary folder, so none depends on what another left behind; only the resolver
// below is shared.
class TestEntities : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TempAppFolder> listHome_;
    // Built once for the many rows of resolvesCallSigns and only read from there. The tests that
    // need a changed list or a log build their own.
    std::shared_ptr<CallResolver> resolver_;
private slots:
    // Qt Test calls this once before the first test. The folder has to exist before the list can
    // be built in it.
    void initTestCase()
    {
        listHome_ = std::make_unique<test::TempAppFolder>();
        resolver_ = excerptResolver(*listHome_);
    }
    void cleanupTestCase()
    {
        // Released in the reverse order of creation, so the folder outlasts what was read from it.
        resolver_.reset();
        listHome_.reset();
    }

    void resolvesCallSigns_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("entity"); // "" = unknown
        QTest::addColumn<int>("dxcc");
        QTest::addColumn<QString>("continent");
        QTest::addColumn<int>("cq");
        QTest::addColumn<int>("itu");
        // The values must be streamed in the order of the addColumn calls above. Qt Test stores a
        // const char* as a QString, which is the type QFETCH asks for.
        auto row = [](const char* name, const char* call, const char* entity, int dxcc,
                      const char* cont, int cq, int itu) {
            QTest::newRow(name) << call << entity << dxcc << cont << cq << itu;
        };
        row("plain prefix", "JA1ABC", "Japan", 339, "AS", 25, 45);
        // The blanks and the lower case reach resolve() as they stand, so the clean-up is the
        // resolver's own job and not the caller's.
        row("typed in lower case", " ja1abc ", "Japan", 339, "AS", 25, 45);
        row("longest prefix wins", "JD1AAA", "Ogasawara", 192, "AS", 27, 45);
        row("exact call with a slash", "JD1BHH/6", "Japan", 339, "AS", 25, 45);
        // Three calls under the one prefix 3Y lead to three entities. Only the listed calls reach
        // Bouvet and Peter 1; any other 3Y call, like 3Y5ABC, falls back to the prefix and so to
        // Antarctica.
        row("3Y exact: Bouvet", "3Y0J", "Bouvet", 24, "AF", 38, 67);
        row("3Y exact: Peter 1", "3Y0X", "Peter 1 Island", 199, "SA", 12, 72);
        row("3Y not listed: prefix with zone override", "3Y5ABC", "Antarctica", 13, "SA", 13, 73);
        row("KG4 exact two-letter", "KG4AC", "Guantanamo Bay", 105, "NA", 8, 11);
        // KG4 is divided by the length of the suffix: two letters are Guantanamo, three, as in
        // KG4ABC, the United States. A longest-prefix match alone would put both in the same
        // place.
        row("KG4 two-letter suffix", "KG4QQ", "Guantanamo Bay", 105, "NA", 8, 11);
        row("KG4 three-letter suffix is US", "KG4ABC", "United States", 291, "NA", 5, 8);
        row("KG4 exact call listed for the US", "KG4DFX", "United States", 291, "NA", 5, 8);
        // Zones 4 and 7 differ from the 5 and 8 of the other KG4 calls in the United States, so
        // the row fails if the entry's own zones are lost.
        row("exact call with area and overrides", "KG4IJS/0", "United States", 291, "NA", 4, 7);
        row("exact portable call", "W1AW/KG4", "Guantanamo Bay", 105, "NA", 8, 11);
        // By its prefix this would be a mainland call, so the exact entry has to be consulted
        // first.
        row("mainland-looking exact call", "K1ENT", "Hawaii", 110, "OC", 31, 61);
        row("prefix with zone override", "K6XYZ", "United States", 291, "NA", 3, 6);
        // The digit behind the slash replaces the one in the call: K1ABC/6 is read like K6ABC and
        // gets zones 3 and 6, the same as K6XYZ. The next row goes the other way, from area 6 back
        // to zones 5 and 8.
        row("call area change", "K1ABC/6", "United States", 291, "NA", 3, 6);
        row("call area change back to default", "K6ABC/1", "United States", 291, "NA", 5, 8);
        row("prefix in front", "DL/K1ABC", "Fed. Rep. of Germany", 230, "EU", 14, 28);
        row("prefix behind", "K1ABC/KH6", "Hawaii", 110, "OC", 31, 61);
        // One letter counts as a place only in front of the slash. Behind it a single letter is a
        // mark, as the ES2UNX/C and N2TWI/R rows check.
        row("single-letter prefix in front", "F/DL1ABC", "France", 227, "EU", 14, 27);
        row("/P", "DL1ABC/P", "Fed. Rep. of Germany", 230, "EU", 14, 28);
        row("/M", "K1ABC/M", "United States", 291, "NA", 5, 8);
        row("/QRP", "JA1ABC/QRP", "Japan", 339, "AS", 25, 45);
        row("prefix and /P", "KH6/K1ABC/P", "Hawaii", 110, "OC", 31, 61);
        // YOTA begins with YO, a Romanian prefix, yet must not move the call out of Germany. TM in
        // the next row is taken as a prefix and does move it, to France.
        row("other letters behind are a mark, not a place", "DL1ABC/YOTA", "Fed. Rep. of Germany", 230, "EU", 14, 28);
        row("two letters behind are a place", "DL1ABC/TM", "France", 227, "EU", 14, 27);
        // Here the mark has to come off before the exact call can be found, while the next row
        // keeps an entry that is listed with its /P.
        row("exact call under /P", "VP8CA/P", "South Georgia Island", 235, "SA", 13, 73);
        row("exact call listed with /P", "NM5RC/P", "United States", 291, "NA", 5, 8);
        // A single letter behind the call is a mark, even one that is a prefix (R).
        row("single letter behind: Estonia", "ES2UNX/C", "Estonia", 52, "EU", 15, 29);
        row("single letter behind: United States", "KM4NHN/E", "United States", 291, "NA", 5, 8);
        row("single letter behind: Finland", "OH1CJO/X", "Finland", 224, "EU", 15, 18);
        row("beacon", "PI4AMF/B", "Netherlands", 263, "EU", 14, 27);
        row("rover, not Russia", "N2TWI/R", "United States", 291, "NA", 5, 8);
        // A listed prefix beats a home call of the same length, on either side.
        row("listed prefix behind, same length", "AA7V/VP2V", "British Virgin Islands", 65, "NA", 8, 11);
        row("listed prefix in front, same length", "VP2V/AA7V", "British Virgin Islands", 65, "NA", 8, 11);
        // A call-area digit puts a US call, territories too, on the mainland.
        row("Puerto Rico call in area 2", "KP4ABC/2", "United States", 291, "NA", 5, 8);
        row("Hawaii call in area 4", "KH6ABC/4", "United States", 291, "NA", 5, 8);
        row("Alaska call in area 1", "KL7ABC/1", "United States", 291, "NA", 5, 8);
        // The digit is the same as in KH6, but the answer is still the mainland with the zones of
        // area 6, not Hawaii.
        row("Hawaii call in area 6: its zones", "KH6ABC/6", "United States", 291, "NA", 3, 6);
        // Outside the United States the digit is swapped inside the call's own prefix, so VK2
        // becomes VK9 and the entity changes with it.
        row("non-US call: only its digit changes", "VK2ABC/9", "Norfolk Island", 189, "OC", 32, 60);
        row("/MM is no entity", "K1ABC/MM", "", 0, "", 0, 0);
        row("/AM is no entity", "DL1ABC/AM", "", 0, "", 0, 0);
        // K1ABC/MM above has no entity, so this row passes only if the exact call is looked up
        // before the /MM rule is applied.
        row("/MM listed as an exact call", "N2NL/MM", "United States", 291, "NA", 7, 8);
        // The result names the DXCC entity and its number, not the contest area.
        // exactCallOverridesPositionContinentAndOffset checks that the area's own position is kept
        // all the same.
        row("contest-only entity counts as its DXCC entity", "IT9ABC", "Italy", 248, "EU", 15, 28);
        row("contest-only exact call", "2M0ZET", "Scotland", 279, "EU", 14, 27);
        row("unknown prefix", "QQ9ZZZ", "", 0, "", 0, 0);
        row("empty", "", "", 0, "", 0, 0);
    }
    void resolvesCallSigns()
    {
        QFETCH(QString, call);
        QFETCH(QString, entity);
        QFETCH(int, dxcc);
        QFETCH(QString, continent);
        QFETCH(int, cq);
        QFETCH(int, itu);
        const CallInfo info = resolver_->resolve(call);
        // Checked in both directions: a call that should be unknown must not get an entity. For
        // unknown calls the remaining fields are not compared.
        QCOMPARE(info.known(), !entity.isEmpty());
        if (entity.isEmpty())
            return;
        QCOMPARE(info.name, entity);
        QCOMPARE(info.dxcc, dxcc);
        QCOMPARE(info.continent, continent);
        QCOMPARE(info.cq, cq);
        QCOMPARE(info.itu, itu);
    }

    void exactCallOverridesPositionContinentAndOffset()
    {
        // Marks in the file: west and GMT-minus-local positive.
        test::TempAppFolder home;
        const auto r = excerptResolver(home);
        const CallInfo k7 = r->resolve(QStringLiteral("K7ABC"));
        QCOMPARE(k7.continent, QStringLiteral("SA"));
        QCOMPARE(k7.position.lat, 40.0);
        // The signs turn on the way in: 110 west is positive in the file and comes out as -110,
        // and an offset of 7 becomes -7. Japan below is the opposite case, with both values
        // positive after reading.
        QCOMPARE(k7.position.lon, -110.0);
        QCOMPARE(k7.utcOffset, -7.0);
        const CallInfo ja = r->resolve(QStringLiteral("JA1ABC"));
        QCOMPARE(ja.position.lon, 138.38);
        QCOMPARE(ja.utcOffset, 9.0);
        QCOMPARE(ja.prefix, QStringLiteral("JA"));
        // A contest-only place keeps its own position under its DXCC entity.
        const CallInfo it9 = r->resolve(QStringLiteral("IT9ABC"));
        // The prefix is Italy's while the latitude below belongs to the contest area, so the two
        // come from different entries of the list.
        QCOMPARE(it9.prefix, QStringLiteral("I"));
        QCOMPARE(it9.position.lat, 37.5);
    }

    void olderCountryListStillResolves_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("entity");
        QTest::newRow("plain prefix") << "JA1ABC" << "Japan";
        // The full list gives Bouvet for this call. Without the exact calls the prefix 3Y decides,
        // and the answer is Antarctica.
        QTest::newRow("no exact calls: 3Y by prefix") << "3Y0J" << "Antarctica";
        QTest::newRow("contest-only rows left out") << "IT9ABC" << "Italy";
        QTest::newRow("portable form") << "K1ABC/KH6" << "Hawaii";
    }
    void olderCountryListStillResolves()
    {
        QFETCH(QString, call);
        QFETCH(QString, entity);
        test::TempAppFolder home;
        const auto r = excerptResolver(home, true);
        const CallInfo info = r->resolve(call);
        QCOMPARE(info.name, entity);
        // A list in the old format has no DXCC numbers, and 0 says so. Code that uses the number
        // has to allow for 0 even when the entity is known.
        QCOMPARE(info.dxcc, 0);
    }

    void greatCirclePairs_data()
    {
        // Each row gives the two points, the short-path and long-path bearings in degrees, and the
        // short distance in kilometres on a sphere of radius 6371 km.
        QTest::addColumn<double>("lat1");
        QTest::addColumn<double>("lon1");
        QTest::addColumn<double>("lat2");
        QTest::addColumn<double>("lon2");
        QTest::addColumn<double>("sp");
        QTest::addColumn<double>("lp");
        QTest::addColumn<double>("km");
        QTest::addColumn<bool>("anyDirection");
        // A quarter of the equator: pi/2 * 6371 km, due east.
        QTest::newRow("along the equator") << 0.0 << 0.0 << 0.0 << 90.0 << 90.0 << 270.0 << 10007.54 << false;
        // Same latitude, opposite meridians: the short path runs over the
        // north pole (180 - 2*40 = 100 degrees of arc), the long one over the south.
        QTest::newRow("over the pole") << 40.0 << 0.0 << 40.0 << 180.0 << 0.0 << 180.0 << 11119.49 << false;
        // The arc is 180 - 2*30 = 120 degrees, which is 120/360 of 40030.17 km, or 13343.39 km.
        // The bearings are those of the row above turned round.
        QTest::newRow("south of the equator, over the south pole")
            << -30.0 << 10.0 << -30.0 << -170.0 << 180.0 << 0.0 << 13343.39 << false;
        // Antipodes: half the circumference whichever way.
        QTest::newRow("antipode") << 10.0 << 20.0 << -10.0 << -160.0 << 0.0 << 180.0 << 20015.09 << true;
    }
    void greatCirclePairs()
    {
        QFETCH(double, lat1);
        QFETCH(double, lon1);
        QFETCH(double, lat2);
        QFETCH(double, lon2);
        QFETCH(double, sp);
        QFETCH(double, lp);
        QFETCH(double, km);
        QFETCH(bool, anyDirection);
        const PathInfo p = greatCircle({lat1, lon1}, {lat2, lon2});
        // At the antipode every direction is equally short. The bearings given there are a
        // convention, 0 and 180, and this flag tells callers not to read more into them.
        QCOMPARE(p.anyDirection, anyDirection);
        // The difference is not taken modulo 360, so due north has to come out as 0 and not as a
        // value just below 360.
        QVERIFY2(std::fabs(p.shortPath - sp) < 0.01, qPrintable(QString::number(p.shortPath)));
        QVERIFY2(std::fabs(p.longPath - lp) < 0.01, qPrintable(QString::number(p.longPath)));
        QVERIFY2(std::fabs(p.shortKm - km) < 0.05, qPrintable(QString::number(p.shortKm, 'f', 2)));
        // The short and the long way together make one full circle, 2*pi*6371 = 40030.17 km,
        // whatever the two points are.
        QVERIFY(std::fabs(p.shortKm + p.longKm - 40030.17) < 0.05);
        // The text is rounded to whole degrees and then wrapped: 359.6 rounds to 360, which must
        // be shown as 0. This does not depend on the row.
        QCOMPARE(bearingText(359.6), QStringLiteral("0"));
        // The drawn path ends where it should, and the long path goes the other way round.
        const auto pts = greatCirclePoints({lat1, lon1}, {lat2, lon2}, 8);
        // Only the latitude is compared, since a longitude of 180 can just as well be given as
        // -180.
        QVERIFY(std::fabs(pts.last().lat - lat2) < 1e-6);
        const auto longPts = greatCirclePoints({lat1, lon1}, {lat2, lon2}, 8, true);
        QVERIFY(std::fabs(longPts.last().lat - lat2) < 1e-6);
        // The point after the start shows which way the line was drawn: its bearing from the start
        // must be the long-path bearing. The long way is at most 270 degrees in these rows, so one
        // step of it is far below half a circle and its own short path still points along the
        // line. At the antipode no direction is fixed, so the check is skipped.
        if (!anyDirection)
            QVERIFY(std::fabs(greatCircle({lat1, lon1}, longPts[1]).shortPath - lp) < 0.5);
    }

    void locatorCheck_data()
    {
        QTest::addColumn<QString>("locator");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        // Worked out: F is 5, so 5*20 - 180 = -80; the digit 3 adds 6 and p, the 15th from zero,
        // adds 15/12 = 1.25, giving -72.75 for the west edge. Half a subsquare, 1/24, makes it
        // -72.70833. The latitude is 40 + 1 + 17/24 + 1/48 = 41.72917.
        QTest::newRow("subsquare") << "FN31pr" << true << 41.72917 << -72.70833;
        QTest::newRow("subsquare, capitals") << "FN31PR" << true << 41.72917 << -72.70833;
        // A square is 1 degree high and 2 degrees wide, so the centre of the one whose corner is
        // at 0, 0 lies at 0.5 N, 1 E.
        QTest::newRow("square: its centre") << "JJ00" << true << 0.5 << 1.0;
        // The highest letters allowed, R for a field and X for a subsquare. The centre stays just
        // inside 90 and 180 degrees.
        QTest::newRow("last field and subsquare") << "RR99xx" << true << 89.97917 << 179.95833;
        QTest::newRow("three characters") << "FN3" << false << 0.0 << 0.0;
        QTest::newRow("five characters") << "FN31p" << false << 0.0 << 0.0;
        QTest::newRow("seven characters") << "FN31pr1" << false << 0.0 << 0.0;
        // Fields run from A to R, as 18 fields of 20 degrees fill the 360 degrees of longitude; S
        // would lie beyond it. Subsquares run from A to X, 24 to a square.
        QTest::newRow("field letter past R") << "SN31" << false << 0.0 << 0.0;
        QTest::newRow("subsquare letter past X") << "FN31py" << false << 0.0 << 0.0;
        QTest::newRow("letter for a digit") << "FNA1" << false << 0.0 << 0.0;
        // Finer locators: the position is that of their subsquare.
        QTest::newRow("extended square") << "FN31pr45" << true << 41.72917 << -72.70833;
        QTest::newRow("extended subsquare, any case") << "fn31PR45ab" << true << 41.72917 << -72.70833;
        QTest::newRow("nine characters") << "FN31pr45a" << false << 0.0 << 0.0;
        QTest::newRow("letters for the extended digits") << "FN31prab" << false << 0.0 << 0.0;
        QTest::newRow("extended subsquare letter past X") << "FN31pr45ay" << false << 0.0 << 0.0;
        // Of the even lengths, 4, 6, 8 and 10 are accepted and this one is refused, although its
        // first ten characters would be valid by themselves.
        QTest::newRow("twelve characters") << "FN31pr45ab12" << false << 0.0 << 0.0;
        QTest::newRow("empty") << "" << false << 0.0 << 0.0;
    }
    void locatorCheck()
    {
        QFETCH(QString, locator);
        QFETCH(bool, valid);
        QFETCH(double, lat);
        QFETCH(double, lon);
        QCOMPARE(isValidLocator(locator), valid);
        const auto c = locatorCentre(locator);
        // The check and the conversion have to agree on every input: a locator is valid exactly
        // when it has a centre.
        QCOMPARE(bool(c), valid);
        // An invalid locator has no centre, so c must not be dereferenced beyond this point.
        if (!valid)
            return;
        QVERIFY(std::fabs(c->lat - lat) < 1e-4);
        QVERIFY(std::fabs(c->lon - lon) < 1e-4);
        // Round trip: the centre lies well inside its subsquare, so rounding cannot carry it into
        // the neighbouring one. Letter case may differ, and finer characters are cut off because
        // the position only holds the subsquare. Four-character locators are left out, as the
        // result is finer than the input.
        if (locator.size() >= 6)
            QCOMPARE(locatorOf(*c).toUpper(), locator.left(6).toUpper());
    }

    void standingFromTheLog_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("band");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("standing");
        QTest::addColumn<int>("withCall");
        // The call signs asked about are mostly not in the log themselves; the standing is that of
        // their entity, and only the last column counts contacts with the very call.
        QTest::newRow("entity never worked") << "F5ABC" << 20 << "CW" << "New one" << 0;
        QTest::newRow("worked, not on this band") << "JA3AAA" << 40 << "CW" << "New band" << 0;
        // Japan has CW and phone on 20 m but nothing in the data class, which is where RTTY
        // belongs.
        QTest::newRow("worked on the band, not in this mode class") << "JH1ZZZ" << 20 << "RTTY" << "New mode" << 0;
        QTest::newRow("confirmed on band and mode class") << "JE1XXX" << 20 << "CW" << "Confirmed" << 0;
        // USB is matched with the logged SSB contact because both are phone. The confirmed CW
        // contact on the same band does not count for it, so the result stays at Worked.
        QTest::newRow("phone worked, not confirmed") << "JA7QQQ" << 20 << "USB" << "Worked" << 0;
        // DL1AAA and dl1aaa in the log are the same station, hence two contacts for a call typed
        // in a third way.
        QTest::newRow("earlier contacts, any letter case") << "Dl1aaa" << 40 << "FT8" << "Worked" << 2;
        // The log has Guantanamo on this band and mode but no contact that counts for the United
        // States, since K1ABC/MM belongs to no entity.
        QTest::newRow("KG4 US call is not Guantanamo") << "KG4ABC" << 15 << "SSB" << "New one" << 0;
        QTest::newRow("Guantanamo confirmed") << "KG4SS" << 15 << "LSB" << "Confirmed" << 0;
        // With band 0 and an empty mode only the entity as a whole is judged, and one confirmed
        // contact with Japan is enough.
        QTest::newRow("no band or mode yet") << "JA5ABC" << 0 << "" << "Confirmed" << 0;
        // Without an entity the standing text is empty, but an earlier contact with the station
        // must still be reported.
        QTest::newRow("no entity, contacts still counted") << "K1ABC/MM" << 20 << "SSB" << "" << 1;
    }
    void standingFromTheLog()
    {
        QFETCH(QString, call);
        QFETCH(int, band);
        QFETCH(QString, mode);
        QFETCH(QString, standing);
        QFETCH(int, withCall);
        test::TempAppFolder home;
        const QString log = home.createLog();
        addFixtureLog(log);
        // Two separate databases are involved: the resolver comes from the country list, and
        // build() reads the contacts from the log.
        StandingsIndex index(excerptResolver(home));
        index.build(*Database::open(log));
        const Standing s = index.standing(call, band, mode);
        QCOMPARE(standingText(s.kind), standing);
        QCOMPARE(s.contactsWithCall, withCall);
    }

    void standingFollowsOneContactAtATime()
    {
        test::TempAppFolder home;
        const QString log = home.createLog();
        addFixtureLog(log);
        StandingsIndex index(excerptResolver(home));
        index.build(*Database::open(log));
        // The same call, band, mode and confirmation as the first fixture contact, so remove()
        // takes back what build() counted for it.
        const LoggedContact ja{QStringLiteral("JA1ABC"), 20, QStringLiteral("CW"), true};
        index.remove(ja);
        // Only the unconfirmed phone contact with Japan is left on 20 m. The band stays worked,
        // and CW becomes a new mode.
        QCOMPARE(standingText(index.standing(QStringLiteral("JE1XXX"), 20, QStringLiteral("CW")).kind),
                 QStringLiteral("New mode"));
        QCOMPARE(index.standing(QStringLiteral("JA1ABC"), 20, QStringLiteral("CW")).contactsWithCall, 0);
        index.add(ja);
        QCOMPARE(standingText(index.standing(QStringLiteral("JE1XXX"), 20, QStringLiteral("CW")).kind),
                 QStringLiteral("Confirmed"));
        // A contact of a new entity and then its removal.
        const LoggedContact f{QStringLiteral("F5ABC"), 10, QStringLiteral("SSB"), false};
        index.add(f);
        // TM5X was never logged. It resolves to France like F5ABC, and AM falls in the same phone
        // class as SSB.
        QCOMPARE(standingText(index.standing(QStringLiteral("TM5X"), 10, QStringLiteral("AM")).kind),
                 QStringLiteral("Worked"));
        index.remove(f);
        // The counts have to go back to nothing; an entity left behind with zero contacts must not
        // read as worked.
        QCOMPARE(standingText(index.standing(QStringLiteral("TM5X"), 10, QStringLiteral("AM")).kind),
                 QStringLiteral("New one"));
        // Japan, Germany and Guantanamo. France must not stay as an empty row after its only
        // contact is removed.
        QCOMPARE(index.dxccStandings().rows.size(), 3);
    }

    // The standings loaded from the counts the log keeps are those of a read
    // of every contact, after any writer changed the log with plain SQL.
    void keptStandingsAreTheFullRead_data()
    {
        // Each row is a list of statements run straight on the log, past any program code that
        // would keep the counts up to date.
        QTest::addColumn<QStringList>("changes");
        QTest::newRow("as written") << QStringList{};
        QTest::newRow("a contact deleted") << QStringList{"DELETE FROM dx_contact WHERE CallSign = 'KG4AC'"};
        QTest::newRow("a call sign moved to another entity")
            << QStringList{"UPDATE dx_contact SET CallSign = 'F5ABC' WHERE CallSign = 'JA2XYZ'"};
        // The contact stays confirmed but by the other means, so the card and LoTW counts have to
        // move separately. The lower-case v must count as well.
        QTest::newRow("confirmed by LoTW, card cleared")
            << QStringList{"UPDATE dx_contact SET LotwRcvd = 'v', QSL = 0 WHERE CallSign = 'JA1ABC'"};
        // 70 cm is stored as -7000. Both bands lie beyond the ten fixed columns, so the kept
        // counts have to bring their extra columns along.
        QTest::newRow("2 m and 70 cm contacts")
            << QStringList{"INSERT INTO dx_contact (CallSign, Band, Mode, QSL) VALUES ('JA1ABC', 2, 'FM', 1)",
                           "INSERT INTO dx_contact (CallSign, Band, Mode, QSL) VALUES ('DL1AAA', -7000, 'FT8', 0)"};
    }
    void keptStandingsAreTheFullRead()
    {
        QFETCH(QStringList, changes);
        test::TempAppFolder home;
        const QString log = home.createLog();
        addFixtureLog(log);
        auto db = Database::open(log);
        const auto resolver = excerptResolver(home);
        // Two functions: one gives the entity for a call, the other a fingerprint of the list in
        // use. Both hold the resolver by reference, so it has to outlive keys.
        const EntityKeys keys{[&](const QString& c) { return resolver->resolve(c.trimmed().toUpper()).entity; },
                              [&] { return resolver->fingerprint(); }};
        // The order matters: every contact is keyed first, then the changes are made, so that the
        // next step has only the effects of those changes to catch up with.
        rekeyEntities(*db, keys);
        for (const QString& sql : changes)
            db->execute(sql);
        // The transaction is opened and closed here, by the caller, and resolvePendingEntities
        // works inside it.
        db->execute(QStringLiteral("BEGIN"));
        resolvePendingEntities(*db, keys);
        db->execute(QStringLiteral("COMMIT"));
        // One index reads every contact, the other starts from the counts kept in the log. They
        // share the resolver, so a difference can only come from the counts.
        StandingsIndex whole(resolver), kept(resolver);
        whole.build(*db);
        // load() is also handed a way to count the contacts with one call, which build() does not
        // need as it reads them all.
        kept.load(*db, [&](const QString& call) {
            return db->scalar(QStringLiteral("SELECT count(*) FROM dx_contact WHERE CallSign = ?"), {call}).toInt();
        });
        const DxccStandings a = whole.dxccStandings(), b = kept.dxccStandings();
        // The extra bands decide how many columns there are and what they mean, so they are
        // compared before the totals and cells.
        QCOMPARE(b.otherBands, a.otherBands);
        QCOMPARE(b.worked, a.worked);
        QCOMPARE(b.card, a.card);
        QCOMPARE(b.lotw, a.lotw);
        QCOMPARE(b.rows.size(), a.rows.size());
        for (qsizetype i = 0; i < a.rows.size(); ++i)
            QCOMPARE(b.rows[i].cells, a.rows[i].cells);
        // The set covers logged and unlogged calls, a call moved in by one of the changes, and
        // /MM, which has no entity. The bands include 2 m, which only one of the rows has worked.
        for (const char* call : {"JA1ABC", "DL1AAA", "F5ABC", "KG4SS", "K1ABC/MM"}) {
            for (int band : {20, 40, 2}) {
                const Standing x = whole.standing(QString::fromLatin1(call), band, QStringLiteral("CW"));
                const Standing y = kept.standing(QString::fromLatin1(call), band, QStringLiteral("CW"));
                QCOMPARE(y.kind, x.kind);
                QCOMPARE(y.awaiting, x.awaiting);
                QCOMPARE(y.contactsWithCall, x.contactsWithCall);
            }
        }
    }

    // A changed country list places every contact of the log again, once:
    // the stored entities and the standings follow the new list.
    void countryListChangeKeysTheLogOnce()
    {
        test::TempAppFolder home;
        test::installCountryFixture(home);
        const QString log = home.createLog();
        addFixtureLog(log);
        // The seventh contact. Its band is beyond the ten, so the comparison of otherBands below
        // has something to find.
        test::addContact(log, {{"CallSign", "VK9NA"}, {"Band", 2}, {"Mode", "FM"}});
        // One object for the whole process, so it is told first that the log changed and does not
        // answer from anything read earlier.
        LogStandings& s = LogStandings::instance();
        s.logChanged();
        // Compares the log with the list now installed in two ways: each stored key against a
        // fresh resolve(), and the kept standings against an index built anew from all contacts.
        auto storedMatchesTheList = [&] {
            auto db = Database::open(log);
            const auto list = countryResolver();
            db->eachRow(QStringLiteral("SELECT CallSign, EntityKey FROM dx_contact"), {}, [&](const RowCursor& r) {
                // NULL is turned into -9, so that a contact still without a key is told apart from
                // one with a stored number.
                QCOMPARE(r.value(1).isNull() ? -9 : int(r.integer(1)), list->resolve(r.text(0)).entity);
            });
            StandingsIndex fresh(list);
            fresh.build(*db);
            const DxccStandings a = fresh.dxccStandings(), b = s.index().dxccStandings();
            QCOMPARE(b.worked, a.worked);
            QCOMPARE(b.otherBands, a.otherBands);
            QCOMPARE(b.rows.size(), a.rows.size());
            for (qsizetype i = 0; i < a.rows.size(); ++i)
                QCOMPARE(b.rows[i].name, a.rows[i].name);
        };
        (void)s.index();
        {
            // Keyed as the program's next save keys them.
            auto db = Database::open(log);
            // IMMEDIATE takes SQLite's write lock at once and not at the first write, so no other
            // writer can come between reading the pending contacts and storing their keys.
            db->execute(QStringLiteral("BEGIN IMMEDIATE"));
            // Six fixture contacts and VK9NA. The count includes K1ABC/MM, although it has no
            // entity, and shows that the index() call before left all of them unkeyed.
            QCOMPARE(resolvePendingEntities(*db), 7);
            db->execute(QStringLiteral("COMMIT"));
        }
        // The keys were written behind the back of the standings, so they have to be told before
        // the count of recounts is noted.
        s.logChanged();
        (void)s.index();
        // The count is taken as a starting point, because only the increase caused by the new list
        // matters.
        const int recounts = s.recounts();
        storedMatchesTheList();
        QVERIFY(QFile::remove(countryPath()));
        test::installCountryFixture(home, excerpt()); // Germany and Guantanamo join
        (void)s.index();
        // No logChanged() came before this: index() has to notice the new list by itself, and
        // recount exactly once.
        QCOMPARE(s.recounts(), recounts + 1);
        storedMatchesTheList();
        QVERIFY(s.index().dxccStandings().rows.size() > 2);
        s.logChanged();
        (void)s.index();
        // A change of the log alone, with the list as it was, must not place all contacts again.
        QCOMPARE(s.recounts(), recounts + 1);
    }

    // Bands beyond the ten get columns after the ten, in the band plan's
    // order; a log of the ten has exactly the columns it always had.
    void standingsColumnsFollowTheBands_data()
    {
        QTest::addColumn<QVariantList>("bands");
        QTest::addColumn<QStringList>("after6");
        QTest::newRow("the ten only") << QVariantList{20, 6, 160} << QStringList{};
        // The bands are logged with 70 cm first, yet 2 m comes first in the columns: the band plan
        // decides, not the order of the contacts.
        QTest::newRow("2 m and 70 cm") << QVariantList{-7000, 20, 2} << QStringList{"2m", "70cm"};
        // 7 and 0 are no bands, so those contacts add no column; only 60 m does.
        QTest::newRow("60 m, and a value that is no band") << QVariantList{60, 7, 0} << QStringList{"60m"};
    }
    void standingsColumnsFollowTheBands()
    {
        QFETCH(QVariantList, bands);
        QFETCH(QStringList, after6);
        test::TempAppFolder home;
        const QString log = home.createLog();
        for (const QVariant& b : bands)
            test::addContact(log, {{"CallSign", "JA1ABC"}, {"Band", b}, {"Mode", "CW"}, {"QSL", 1}});
        StandingsIndex index(excerptResolver(home));
        index.build(*Database::open(log));
        const DxccStandings s = index.dxccStandings();
        // The first eleven captions are the overall column and the ten bands. The extra bands go
        // between them and the three mode classes, so the mode columns move to the right when
        // there are any.
        const QStringList captions = DxccStandings::columnCaptions().mid(0, 11) + after6 + QStringList{"Phone", "CW", "Data"};
        QCOMPARE(s.captions(), captions);
        QCOMPARE(s.columns(), kStandingColumns + int(after6.size()));
        // The cells must be as wide as the captions. value(0) gives an empty row if there is none,
        // so that case fails the comparison and does not read past the end.
        QCOMPARE(int(s.rows.value(0).cells.size()), s.columns());
        // The added columns start at index 11, right after the ten bands. All contacts are
        // confirmed ones with Japan, so each added column counts one entity worked and one by
        // card.
        for (int c = 11; c < 11 + int(after6.size()); ++c) {
            QCOMPARE(s.worked[size_t(c)], 1);
            QCOMPARE(s.card[size_t(c)], 1);
        }
    }

    void dxccStandingsTotals_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("worked");
        QTest::addColumn<int>("confirmed");
        // The numbers are entities and not contacts: the two contacts with DL1AAA make one entity
        // on 40 m, and K1ABC/MM counts nowhere.
        QTest::newRow("overall") << "Overall" << 3 << 2;
        QTest::newRow("20 m") << "20" << 1 << 1;
        QTest::newRow("40 m") << "40" << 1 << 0;
        QTest::newRow("15 m") << "15" << 1 << 1;
        QTest::newRow("10 m") << "10" << 0 << 0;
        // Japan and Guantanamo were both worked on phone, but only the Guantanamo contact is
        // confirmed; Japan's confirmation is for CW.
        QTest::newRow("phone") << "Phone" << 2 << 1;
        QTest::newRow("CW") << "CW" << 1 << 1;
        QTest::newRow("data") << "Data" << 1 << 0;
    }
    void dxccStandingsTotals()
    {
        QFETCH(QString, column);
        QFETCH(int, worked);
        QFETCH(int, confirmed);
        test::TempAppFolder home;
        const QString log = home.createLog();
        addFixtureLog(log);
        StandingsIndex index(excerptResolver(home));
        index.build(*Database::open(log));
        const DxccStandings s = index.dxccStandings();
        // The fixture log has no bands beyond the ten, so the fixed captions give the right
        // positions. The check below stops a caption that is not found, -1, from being used as an
        // index.
        const int c = int(DxccStandings::columnCaptions().indexOf(column));
        QVERIFY(c >= 0);
        QCOMPARE(s.worked[c], worked);
        QCOMPARE(s.confirmed[c], confirmed);
        QStringList names;
        for (const auto& r : s.rows)
            names << r.name;
        // The rows follow neither the names nor the order of the log; the expected order agrees
        // with rising DXCC numbers: 105, 230, 339.
        QCOMPARE(names, (QStringList{"Guantanamo Bay", "Fed. Rep. of Germany", "Japan"}));
    }

    void lookupCommand_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::newRow("call")
            << QStringList{"lookup", "3Y0X"} << 0
            << "entity: Peter 1 Island\ndxcc: 199\nprefix: 3Y/p\ncontinent: SA\ncq: 12\nitu: 72\n";
        // From JJ00 (0.5 N, 1 E) to Japan's 36.40 N, 138.38 E.
        QTest::newRow("call and locator")
            << QStringList{"lookup", "ja1abc", "jj00"} << 0
            << QString("entity: Japan\ndxcc: 339\nprefix: JA\ncontinent: AS\ncq: 25\nitu: 45\n"
                       "short-path: %1\nlong-path: %2\ndistance-km: %3\n");
        // From JJ00aa00 (the centre of JJ00aa) to the British Virgin Islands' 18.33 N, 64.75 W.
        QTest::newRow("portable call and 8-character locator")
            << QStringList{"lookup", "AA7V/VP2V", "JJ00aa00"} << 0
            << QString("entity: British Virgin Islands\ndxcc: 65\nprefix: VP2V\ncontinent: NA\ncq: 8\nitu: 11\n"
                       "short-path: %1\nlong-path: %2\ndistance-km: %3\n");
        // An unknown call is an answer and not an error, so the exit code is 0. The locator is
        // valid, but there is no position to measure to and the path lines are left out.
        QTest::newRow("unknown") << QStringList{"lookup", "QQ9ZZZ", "FN31"} << 0 << "entity: unknown\n";
        // A locator that cannot be read ends the run with code 2 and nothing on standard output,
        // even though the call itself is known.
        QTest::newRow("bad locator") << QStringList{"lookup", "JA1ABC", "FN3"} << 2 << "";
    }
    void lookupCommand()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        test::TempAppFolder home;
        test::installCountryFixture(home, excerpt());
        // Only the rows with a locator and a known entity hold placeholders. Their values are
        // computed here with greatCircle, so this test checks the tool's output format and input
        // handling, while greatCirclePairs checks the arithmetic.
        if (output.contains(u'%')) {
            // The starting point is the centre of what was typed: 0.5 N, 1 E for JJ00. A subsquare
            // is 1/24 degree high and 1/12 wide, so the centre of JJ00aa is 1/48 N, 1/24 E.
            const PathInfo p = args[1] == QLatin1String("ja1abc")
                                   ? greatCircle({0.5, 1.0}, {36.40, 138.38})
                                   : greatCircle({1.0 / 48, 1.0 / 24}, {18.33, -64.75});
            // The first call fills %1 and %2 together; the distance then goes to the lowest
            // placeholder left, %3.
            output = output.arg(bearingText(p.shortPath), bearingText(p.longPath))
                         .arg(qRound64(p.shortKm));
        }
        QProcess tool;
        // The tool is run as a separate process from the folder named in DX_TEST_BINARY_DIR, so
        // that variable has to be set for the test to find it.
        tool.start(qEnvironmentVariable("DX_TEST_BINARY_DIR") + QStringLiteral("/dxskyvane-tool"), args);
        QVERIFY(tool.waitForFinished(10000));
        QCOMPARE(tool.exitCode(), exitCode);
        QCOMPARE(QString::fromUtf8(tool.readAllStandardOutput()), output);
    }

    // Many call signs in one run, from the arguments or standard input: one
    // block each under its call sign, each followed by an empty line.
    void lookupManyCommand_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        // The blocks are joined in the order the calls were given. Each ends with its own empty
        // line, the last one too.
        const QString peter = "call: 3Y0X\nentity: Peter 1 Island\ndxcc: 199\nprefix: 3Y/p\ncontinent: SA\ncq: 12\nitu: 72\n\n";
        const QString japan = "entity: Japan\ndxcc: 339\nprefix: JA\ncontinent: AS\ncq: 25\nitu: 45\n";
        // An unknown call keeps its place in the output as a short block, so the blocks can be
        // matched to the calls.
        const QString unknown = "call: QQ9ZZZ\nentity: unknown\n\n";
        // From JJ00 (0.5 N, 1 E) to Japan's 36.40 N, 138.38 E.
        const PathInfo p = greatCircle({0.5, 1.0}, {36.40, 138.38});
        const QString bearings = QStringLiteral("short-path: %1\nlong-path: %2\ndistance-km: %3\n")
                                     .arg(bearingText(p.shortPath), bearingText(p.longPath))
                                     .arg(qRound64(p.shortKm));
        QTest::newRow("three calls as arguments")
            << QStringList{"lookup", "3Y0X", "QQ9ZZZ", "ja1abc"} << QByteArray() << 0
            << peter + unknown + "call: ja1abc\n" + japan + "\n";
        QTest::newRow("two calls and a locator")
            << QStringList{"lookup", "--from", "jj00", "ja1abc", "QQ9ZZZ"} << QByteArray() << 0
            << "call: ja1abc\n" + japan + bearings + "\n" + unknown;
        // With --from even a single call gets the call line and the closing empty line, unlike the
        // form with the locator as second argument in lookupCommand.
        QTest::newRow("one call with --from is a block")
            << QStringList{"lookup", "ja1abc", "--from", "jj00"} << QByteArray() << 0
            << "call: ja1abc\n" + japan + bearings + "\n";
        // The input has a Windows line end, an empty line, blanks round a call and no line end
        // after the last one. Three blocks must come out, and ja1abc is printed without its
        // blanks.
        QTest::newRow("standard input, blank lines and spaces skipped")
            << QStringList{"lookup", "-"} << QByteArray("3Y0X\r\n\n  ja1abc \nQQ9ZZZ") << 0
            << peter + "call: ja1abc\n" + japan + "\n" + unknown;
        QTest::newRow("standard input with a locator")
            << QStringList{"lookup", "--from", "JJ00", "-"} << QByteArray("ja1abc\n") << 0
            << "call: ja1abc\n" + japan + bearings + "\n";
        // No calls on standard input is a valid, empty run with code 0, while the last row, with
        // no argument at all, is refused with code 2.
        QTest::newRow("empty standard input") << QStringList{"lookup", "-"} << QByteArray() << 0 << "";
        QTest::newRow("bad --from locator")
            << QStringList{"lookup", "--from", "FN3", "ja1abc"} << QByteArray() << 2 << "";
        QTest::newRow("--from without a locator") << QStringList{"lookup", "ja1abc", "--from"} << QByteArray() << 2 << "";
        // The dash stands for the whole list of calls, so it cannot be mixed with calls given as
        // arguments.
        QTest::newRow("standard input and calls") << QStringList{"lookup", "-", "ja1abc"} << QByteArray() << 2 << "";
        QTest::newRow("unknown option") << QStringList{"lookup", "--to", "ja1abc"} << QByteArray() << 2 << "";
        QTest::newRow("no call") << QStringList{"lookup"} << QByteArray() << 2 << "";
    }
    void lookupManyCommand()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        test::TempAppFolder home;
        test::installCountryFixture(home, excerpt());
        QProcess tool;
        tool.start(qEnvironmentVariable("DX_TEST_BINARY_DIR") + QStringLiteral("/dxskyvane-tool"), args);
        // The process has to be running before anything is written to it.
        QVERIFY(tool.waitForStarted(10000));
        tool.write(input);
        // Closing the channel is what gives the tool its end of input; without it a tool reading
        // to the end would wait until the timeout. The rows without input go through the same
        // steps with an empty array.
        tool.closeWriteChannel();
        QVERIFY(tool.waitForFinished(10000));
        QCOMPARE(tool.exitCode(), exitCode);
        QCOMPARE(QString::fromUtf8(tool.readAllStandardOutput()), output);
        // A refusal says why on standard error.
        QCOMPARE(tool.readAllStandardError().isEmpty(), exitCode == 0);
    }
};

// The class is defined in this source file and uses Q_OBJECT, so its moc output has to be included
// after it, below.
DX_TEST_MAIN(TestEntities)
#include "tst_entities.moc"
