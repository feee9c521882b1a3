// The country file builder and the country list operations.
#include "LocaleScope.h"
#include "TestSupport.h"

#include "entities/CallResolver.h"

#include "store/CountryFile.h"
#include "store/CountryStore.h"
#include "store/DbEngine.h"
#include "cli/ToolCli.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>

using namespace dx;

namespace {

// A small cty.csv: Japan, a prefix family around it, an apostrophe in a
// name, zone and position marks and exact calls in the alias lists.
const char* kFixture =
    "JA,Japan,339,AS,25,45,36.40,-138.38,-9.0,7J 7K JA JE =7N2DAB/LH JA(25)[45] JD1<27.1/-142.2>;\n"
    "JA1,Test Land,900,AS,25,45,35.00,-139.00,-9.0,JA1;\n"
    "J,Short Land,901,EU,14,27,1.00,-2.00,-1.0,J;\n"
    "TU,Cote d'Ivoire,428,AF,35,46,7.58,5.80,0.0,TU0 TU1;\n"
    "K,United States,291,NA,5,8,37.60,91.87,5.0,AA K{NA} N~5.0~ W;\n"
    "VK9N,Norfolk Island,147,OC,32,60,-29.03,-167.93,-11.5,VK9;\n";

// Builds country files from a small CSV in a temporary folder, then checks the stored columns, the
// aliases, the lookups, an update and the failures. Text goes from this function through
// buildCountryFile, or through cli::countries, into dxcc.mdb, which CountryStore then opens and
// CallResolver reads. The file must exist before the store is opened, and the builder refuses a
// target that already exists, so a test builds into a fresh folder. The CSV counts west longitude
// and offsets behind GMT as positive, while the tables use the opposite signs, and the expected
// values follow the tables.
QString writeFixture(const test::TempAppFolder& home, const QByteArray& text = kFixture)
{
    const QString p = home.file(QStringLiteral("cty.csv"));
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return p;
}

CountryStore fixtureStore(const test::TempAppFolder& home)
{
    // CountryStore::open() takes no path, so the name dxcc.mdb and its place in the temporary
    // folder are what lets it find this file.
    buildCountryFile(writeFixture(home), home.file(QStringLiteral("dxcc.mdb")));
    return CountryStore::open();
}

} // namespace

class TestCountries : public QObject {
    Q_OBJECT
private slots:
    void buildMapsEveryColumn_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("expected"); // Country..ITU_Prefixes
        // The CSV gives 25 and then 45, CQ before ITU, and the row lists ITU first. Longitude
        // -138.38 turns into 138.38 and offset -9.0 into +9.0. JA(25)[45] is reduced to JA,
        // JD1<27.1/-142.2> to JD1, and the exact call =7N2DAB/LH is left out.
        QTest::newRow("east, GMT ahead, marks and calls dropped")
            << "JA"
            << QStringList{"Japan", "AS", "45", "25", "+9.0", "36.40", "138.38", "7J,7K,JA,JE,JD1"};
        QTest::newRow("west, GMT behind, continent and offset marks")
            << "K" << QStringList{"United States", "NA", "8", "5", "-5.0", "37.60", "-91.87", "AA,K,N,W"};
        // A zero offset gets no sign, while the longitude is still turned around, from 5.80 to
        // -5.80.
        QTest::newRow("zero offset, apostrophe")
            << "TU" << QStringList{"Cote d'Ivoire", "AF", "46", "35", "0.0", "7.58", "-5.80", "TU0,TU1"};
        // Latitude keeps its sign, -29.03, while the longitude and the offset in the same row
        // change theirs.
        QTest::newRow("half hour")
            << "VK9N" << QStringList{"Norfolk Island", "OC", "60", "32", "+11.5", "-29.03", "167.93", "VK9"};
    }
    void buildMapsEveryColumn()
    {
        QFETCH(QString, prefix);
        QFETCH(QStringList, expected);
        test::TempAppFolder home;
        auto store = fixtureStore(home);
        const auto r = store.findByPrefix(prefix);
        QVERIFY(r);
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the commas in the list would otherwise split the macro's arguments.
        QCOMPARE((QStringList{r->country, r->continent, r->itu, r->cq, r->gmt, r->latitude,
                              r->longitude, r->ituPrefixes}),
                 expected);
    }

    void buildKeepsFileOrderAndTextColumns()
    {
        test::TempAppFolder home;
        auto store = fixtureStore(home);
        QStringList prefixes;
        for (const auto& r : store.list())
            prefixes << r.prefix;
        // File order differs from sorted order, where J would come ahead of JA, so a list sorted
        // by prefix fails here.
        QCOMPARE(prefixes, (QStringList{"JA", "JA1", "J", "TU", "K", "VK9N"}));
        QSqlQuery q = store.database().query(QStringLiteral(
            "SELECT name, type FROM pragma_table_info('dxcc') ORDER BY cid"));
        QStringList cols;
        while (q.next()) {
            cols << q.value(0).toString();
            // In SQLite a numeric column would turn "36.40" into 36.4 and "+9.0" into 9; TEXT
            // keeps them as written.
            QCOMPARE(q.value(1).toString(), QStringLiteral("TEXT"));
        }
        QCOMPARE(cols, (QStringList{"Prefix", "Country", "Continent", "ITU", "CQ", "GMT", "Latitude",
                                    "Longitude", "ITU_Prefixes"}));
    }

    void buildKeepsExactCallsAndOverrides()
    {
        // Every alias of the file, with the marks turned into the country
        // table's conventions (east and local-minus-GMT positive), and each
        // country's ADIF entity number, both keyed by the country's row.
        test::TempAppFolder home;
        QVERIFY(cli::countries({writeFixture(home), home.file(QStringLiteral("dxcc.mdb"))}) == 0);
        auto store = CountryStore::open();
        // Entity holds the rowid of the country's row in dxcc, not its ADIF number, so the join
        // has to go through d.rowid.
        QSqlQuery q = store.database().query(QStringLiteral(
            "SELECT d.Prefix, a.Alias, a.Exact, a.CQ, a.ITU, a.Continent, a.Latitude, a.Longitude, a.GMT"
            " FROM dxcc_alias a JOIN dxcc d ON d.rowid = a.Entity ORDER BY a.rowid"));
        QStringList aliases;
        while (q.next()) {
            QStringList cells;
            // The nine selected columns are joined with bars. A null reads as an empty string, so
            // an alias without marks ends in a run of bars.
            for (int c = 0; c < 9; ++c)
                cells << q.value(c).toString();
            aliases << cells.join(u'|');
        }
        QVERIFY(aliases.contains("JA|7N2DAB/LH|1||||||"));
        // The marks (25)[45] land in CQ and ITU in that order. Only what an alias overrides is
        // filled; the remaining cells stay empty.
        QVERIFY(aliases.contains("JA|JA|0|25|45||||"));
        QVERIFY(aliases.contains("JA|JD1|0||||27.1|142.2|"));
        QVERIFY(aliases.contains("K|K|0|||NA|||"));
        // N~5.0~ means behind GMT in the CSV and is stored as -5.0, with the same turn of sign as
        // the country's own offset.
        QVERIFY(aliases.contains("K|N|0||||||-5.0"));
        // The number 147 is the third CSV field of VK9N, kept in its own table beside the rowid.
        QCOMPARE(store.database().scalar(QStringLiteral(
                     "SELECT e.DXCC FROM dxcc_entity e JOIN dxcc d ON d.rowid = e.Entity WHERE d.Prefix = 'VK9N'"))
                     .toInt(),
                 147);
    }

    // The file's positions and offsets are read with a point whatever the
    // desktop's language, the C library's locale included.
    void positionsUnderLanguages_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("call");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<double>("offset");
        QTest::newRow("German, west") << QByteArray("de_DE.UTF-8") << "K1ABC" << 37.6 << -91.87 << -5.0;
        // The position comes from the mark on JD1, not from Japan's 36.40 and 138.38, while the
        // offset of 9.0 is still Japan's because JD1 has none of its own.
        QTest::newRow("German, exact position") << QByteArray("de_DE.UTF-8") << "JD1ABC" << 27.1 << 142.2 << 9.0;
        QTest::newRow("French, half hour") << QByteArray("fr_FR.UTF-8") << "VK9XX" << -29.03 << 167.93 << 11.5;
    }
    void positionsUnderLanguages()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QString, call);
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(double, offset);
        // The locale is set before the build and stays in force through the lookup, so both
        // writing and reading the numbers are tried where the decimal sign is a comma.
        test::LocaleScope scope(locale);
        // An unusable locale fails the test with its name instead of skipping it, so the check
        // cannot silently go missing.
        QVERIFY2(scope.ok(), locale.constData());
        test::TempAppFolder home;
        auto store = fixtureStore(home);
        const CallInfo info = CallResolver::fromDatabase(store.database()).resolve(call);
        QVERIFY(info.known());
        QCOMPARE(info.position.lat, lat);
        QCOMPARE(info.position.lon, lon);
        QCOMPARE(info.utcOffset, offset);
    }

    void systemCountryFileBuilds()
    {
        if (!QFile::exists(kSystemCtyCsv))
            QSKIP("hamradio-files is not installed");
        test::TempAppFolder home;
        const int n = buildCountryFile(kSystemCtyCsv, home.file(QStringLiteral("dxcc.mdb")));
        // The count returned by the builder is put in the message, so a short file shows how far
        // it got.
        QVERIFY2(n > 300, qPrintable(QString::number(n)));
        const auto japan = CountryStore::open().findByCountry(QStringLiteral("Japan"));
        QVERIFY(japan);
        QCOMPARE(japan->prefix, QStringLiteral("JA"));
        QCOMPARE(japan->gmt, QStringLiteral("+9.0"));
        QCOMPARE(japan->longitude, QStringLiteral("138.38"));
    }

    void badInputFailsWithoutAFile_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<bool>("existingTarget");
        QTest::newRow("too few fields") << QByteArray("JA,Japan,339,AS;\n") << false;
        QTest::newRow("no countries") << QByteArray("\n\n") << false;
        // The CSV is a good one here, so the existing target is the sole reason left for a
        // refusal.
        QTest::newRow("target exists") << QByteArray(kFixture) << true;
    }
    void badInputFailsWithoutAFile()
    {
        QFETCH(QByteArray, csv);
        QFETCH(bool, existingTarget);
        test::TempAppFolder home;
        const QString target = home.file(QStringLiteral("dxcc.mdb"));
        // The inner scope closes the file, which flushes its text to disk before the build runs
        // into it.
        if (existingTarget) {
            QFile f(target);
            f.open(QIODevice::WriteOnly);
            f.write("keep me");
        }
        const QString csvPath = writeFixture(home, csv);
        // The same input is tried twice: the builder throws DbError, and the command line turns
        // that into exit code 1.
        QVERIFY_THROWS_EXCEPTION(DbError, buildCountryFile(csvPath, target));
        QCOMPARE(cli::countries({csvPath, target}), 1);
        if (existingTarget) {
            QFile f(target);
            f.open(QIODevice::ReadOnly);
            QCOMPARE(f.readAll(), QByteArray("keep me"));
        } else {
            QVERIFY(!QFile::exists(target));
        }
        // Neither cty.csv nor dxcc.mdb has "building" in its name, so a match would be a half-made
        // file left behind by the failed build.
        QCOMPARE(QDir(home.path()).entryList(QDir::Files).filter(QStringLiteral("building")).size(), 0);
    }

    void cliReportsMissingSourceAndUsage()
    {
        test::TempAppFolder home;
        QCOMPARE(cli::countries({home.file("none.csv"), home.file("dxcc.mdb")}), 1);
        QCOMPARE(cli::countries({home.file("none.csv")}), 2);
        // Succeeds only if the missing-source call above left no dxcc.mdb behind, since an
        // existing target is refused. The codes are 1 for a failed build, 2 for a missing argument
        // and 0 for success.
        QCOMPARE(cli::countries({writeFixture(home), home.file("dxcc.mdb")}), 0);
        QVERIFY(QFile::exists(home.file("dxcc.mdb")));
    }

    void findByCountry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("prefix"); // "" = not found
        QTest::newRow("blanks around") << "  Japan " << "JA";
        QTest::newRow("other case") << "JAPAN" << "JA";
        QTest::newRow("apostrophe") << "Cote d'Ivoire" << "TU";
        QTest::newRow("part of a name") << "Jap" << "";
        // As a LIKE pattern "J%" would match Japan; the name has to be compared as plain text.
        QTest::newRow("wildcard") << "J%" << "";
    }
    void findByCountry()
    {
        QFETCH(QString, name);
        QFETCH(QString, prefix);
        test::TempAppFolder home;
        const auto r = fixtureStore(home).findByCountry(name);
        // Not found becomes an empty string, which lets one comparison cover both kinds of row;
        // QString treats null and empty as equal.
        QCOMPARE(r ? r->prefix : QString(), prefix);
    }

    void findByPrefixIsExact_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("country");
        QTest::newRow("JA, not JA1 or J") << "JA" << "Japan";
        QTest::newRow("blanks, lower case") << " ja " << "Japan";
        QTest::newRow("JA1") << "JA1" << "Test Land";
        // A lookup by prefix does not shorten its text as a callsign lookup would: JA2 finds
        // nothing although JA exists.
        QTest::newRow("no partial match") << "JA2" << "";
        QTest::newRow("underscore literal") << "J_" << "";
    }
    void findByPrefixIsExact()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, country);
        test::TempAppFolder home;
        const auto r = fixtureStore(home).findByPrefix(prefix);
        QCOMPARE(r ? r->country : QString(), country);
    }

    void updateLeavesContinent()
    {
        test::TempAppFolder home;
        auto store = fixtureStore(home);
        // The -1 fills the row's leading field, which the update does not use to find the country.
        // "XX" stands in the continent's place and must not reach the table, where "AS" stays.
        CountryRow v{-1, "JA%", "Nippon's", "XX", "1", "2", "3", "4", "5", "JA,JE"};
        // The row is found by its old prefix whatever the case, and the prefix itself is replaced.
        // The result is the number of rows changed, so 1 here and 0 for ZZ below.
        QCOMPARE(store.update(QStringLiteral("ja"), v), 1);
        // The percent sign is stored and found as an ordinary character, and the update must not
        // spread to JA1 because of it.
        const auto r = store.findByPrefix(QStringLiteral("JA%"));
        QVERIFY(r);
        QCOMPARE((QStringList{r->prefix, r->country, r->continent, r->itu, r->cq, r->gmt, r->latitude,
                              r->longitude, r->ituPrefixes}),
                 (QStringList{"JA%", "Nippon's", "AS", "1", "2", "3", "4", "5", "JA,JE"}));
        QVERIFY(store.findByPrefix(QStringLiteral("JA1"))); // untouched neighbour
        QCOMPARE(store.update(QStringLiteral("ZZ"), v), 0);   // no row, no error
    }

    void missingFileIsAClearError()
    {
        test::TempAppFolder home;
        // The fresh folder holds no country file, so open() has to throw; the error must carry the
        // file-not-found number and name the file.
        try {
            CountryStore::open();
            QFAIL("opened a missing file");
        } catch (const DbError& e) {
            QCOMPARE(e.number, dberr::FileNotFound);
            QVERIFY(e.description.contains(QStringLiteral("dxcc.mdb")));
        }
    }
};

DX_TEST_MAIN(TestCountries)
#include "tst_countries.moc"
