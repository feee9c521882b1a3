// Old-format (Jet .mdb) logs and country lists: reading them, converting
// them safely, the start-up question, and importing an old log's contacts.
#include "MainWindowFixture.h"

#include "app/StartUp.h"
#include "exchange/JetCopy.h"
#include "exchange/JetReader.h"
#include "exchange/JetSnapshot.h"
#include "exchange/OldFormatConversion.h"
#include "exchange/OldFormatImport.h"
#include "store/BulkInsert.h"
#include "store/DbEngine.h"
#include "store/LogFile.h"
#include "store/LogSummary.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

#include <sqlite3.h>

#include <cmath>

using namespace dx;
using test::MainWindowFixture;

namespace {

// QFINDTESTDATA looks the file up in the places Qt Test knows and gives an empty string, with a
// warning, when it finds none. The path leads to the shared fixture itself, so tests only read
// through it; one that lets the file be changed or renamed works on a copyFixture() copy.
QString fixture(const QString& name)
{
    return QFINDTESTDATA(QStringLiteral("data/old-format/") + name);
}

// Copies a fixture into dir (writable) and returns the copy's path.
QString copyFixture(const QString& name, const QString& dir, const QString& as = {})
{
    const QString to = QDir(dir).filePath(as.isEmpty() ? name : as);
    // QFile::copy() refuses to overwrite, so a file already under that name has to go first.
    QFile::remove(to);
    if (!QFile::copy(fixture(name), to))
        return {};
    // The copy takes over the fixture's permissions, and those may be read-only. damage() opens
    // its copy for writing, so the owner is given write access here.
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return to;
}

// Gives the SHA-256 as 64 hex digits, or an empty array when the file cannot be opened. Tests take
// it before an operation and compare it afterwards, to show that the old file kept every byte.
QByteArray checksum(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

QStringList filesIn(const QString& dir)
{
    // Hidden files are included so that a leftover such as .dx.mdb.converting shows up in the
    // list. Sorting by name puts "dx-old-format.mdb" before "dx.mdb", because '-' comes before
    // '.'; the expected lists rely on that order.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Runs the query and returns the first column of each row as text, in the order the database
// delivers it. A NULL comes out as an empty string, so an expression joined with || turns into an
// empty line as soon as one operand is NULL.
QStringList column(const QString& path, const QString& sql)
{
    QStringList out;
    auto db = Database::open(path);
    QSqlQuery q = db->query(sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Truncates or blanks part of a copy of dx.mdb.
void damage(const QString& path, const QString& how)
{
    QFile f(path);
    // A failing QVERIFY returns from the function it stands in, which is why this helper returns
    // void. The failure is still recorded for the running test.
    QVERIFY(f.open(QIODevice::ReadWrite));
    if (how == QLatin1String("truncated")) {
        QVERIFY(f.resize(f.size() / 2));
    } else { // the catalog's page blanked
        // Pages count from zero and a Jet 4 page has 4096 bytes, so bytes 8192 to 12287 are
        // overwritten and the file keeps its size. The offset fits dx.mdb, not a Jet 3 file, whose
        // pages are 2048 bytes.
        QVERIFY(f.seek(2 * 4096));
        f.write(QByteArray(4096, '\0'));
    }
}

} // namespace

// Qt Test runs the private slots in the order they stand here, and a slot with a _data partner
// once for each row that partner adds. Tests that write use a temporary folder of their own, so
// none needs another's result. Two settings reach beyond a single test: the time limit set in
// initTestCase() and the bulk indexing mode, which bulkImportMatchesRowByRow() puts back to Auto.
class TestOldFormat : public QObject {
    Q_OBJECT
private slots:
    // A file libmdb cannot read gives up after this many seconds.
    void initTestCase() { qputenv("DXSKYVANE_OLD_FORMAT_TIME_LIMIT", "5"); }

    void readsJetTypes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("table");
        // Index into the rows in the order they are read, counted from zero: row 1 of dx_contact
        // is the second contact, the one with ID 2.
        QTest::addColumn<int>("row");
        QTest::addColumn<QVariantMap>("values");
        // The C++ types of the expected values matter as much as the numbers, since the test
        // compares type IDs: whole numbers are expected as qint64, dates as a QDateTime at
        // midnight UTC. State is expected as a valid empty string, which is not the same as a
        // missing value.
        QTest::newRow("Jet 4 log")
            << "dx.mdb" << 4 << "dx_contact" << 1
            << QVariantMap{{"ID", qint64(2)}, {"Frequency", 7.0251}, {"Band", qint64(40)},
                           {"CallSign", QString::fromUtf8("OE1ÄÖ")},
                           {"ContactDate", QDateTime(QDate(2001, 2, 28), QTime(0, 0), QTimeZone::utc())},
                           {"QSL", false}, {"State", QStringLiteral("")},
                           {"Comment", QString::fromUtf8("Line one\r\nLine two\r\nÄÖÜ ß é ñ")},
                           {"Power", 5.5}};
        QTest::newRow("Jet 3 sample")
            << "jet3-sample.mdb" << 3 << "Table1" << 1
            << QVariantMap{{"A", QStringLiteral("abcdefg")}, {"C", qint64(2)}, {"D", qint64(222)},
                           {"E", qint64(333333333)}, {"F", 444.555},
                           {"G", QDateTime(QDate(1974, 9, 21), QTime(0, 0), QTimeZone::utc())},
                           {"H", 3.5}, {"I", true}};
    }
    void readsJetTypes()
    {
        QFETCH(QString, file);
        QFETCH(int, version);
        QFETCH(QString, table);
        QFETCH(int, row);
        QFETCH(QVariantMap, values);
        JetReader jet;
        QVERIFY2(jet.open(fixture(file)), qPrintable(jet.error()));
        QCOMPARE(jet.version(), version);
        // The lookup ignores case but returns the name as the file spells it: "DX_CONTACT" has to
        // give "dx_contact".
        QCOMPARE(jet.findTable(table.toUpper()), table);
        QList<JetColumn> cols;
        QVERIFY(jet.columns(table, cols));
        QList<QVariantList> rows;
        // The callback gets one row at a time and returns true to ask for the next.
        QVERIFY(jet.readRows(table, [&](const QVariantList& v) {
            rows << v;
            return true;
        }));
        QCOMPARE(rows.size(), jet.rowCount(table));
        for (auto it = values.begin(); it != values.end(); ++it) {
            // Finds the column by its exact name. When the loop runs off the end, c equals
            // cols.size() and the check below reports the missing column before the index is used.
            int c = 0;
            while (c < cols.size() && cols[c].name != it.key())
                ++c;
            QVERIFY2(c < cols.size(), qPrintable(it.key()));
            const QVariant got = rows[row][c];
            // An invalid QVariant stands for a missing value, so validity is compared first; type
            // and value are compared only when there is a value.
            QVERIFY2(got.isValid() == it.value().isValid(), qPrintable(it.key()));
            if (got.isValid()) {
                // QVariant's comparison converts between number types, so 40 as a qint64 equals
                // 40.0 as a double. Comparing the type as well catches a column that is read with
                // the wrong type.
                QCOMPARE(got.typeId(), it.value().typeId());
                QCOMPARE(got, it.value());
            }
        }
        // The order of the tables and the positions of the columns belong to this one file, so
        // they are not checked for the Jet 3 sample.
        if (file == QLatin1String("dx.mdb")) {
            QCOMPARE(jet.tables(), (QStringList{"dx_contact", "states", "LocationType", "mode"}));
            QCOMPARE(cols[0].type, JetType::LongInteger);
            QVERIFY(cols[0].counter);
            QCOMPARE(cols[14].type, JetType::Memo);
            QCOMPARE(cols[15].type, JetType::Boolean);
        }
    }

    void jetDates_data()
    {
        // Days counted from 30 December 1899, with the time of day as the fraction. 1.5 is one day
        // later plus half a day: 31 December, 12:00.
        QTest::addColumn<double>("days");
        QTest::addColumn<QDateTime>("expected");
        auto at = [](int y, int m, int d, int h = 0, int min = 0) {
            return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc());
        };
        QTest::newRow("day zero") << 0.0 << at(1899, 12, 30);
        QTest::newRow("1965") << 23927.0 << at(1965, 7, 4);
        // Lies past January 2038, where a signed 32-bit count of seconds since 1970 ends.
        QTest::newRow("2039") << 51135.0 << at(2039, 12, 31);
        QTest::newRow("noon") << 1.5 << at(1899, 12, 31, 12);
        // Before day zero the whole part counts backwards but the fraction still counts forwards.
        // -1.25 is one day back, 29 December, then a quarter of a day on, 06:00. Simply adding
        // -1.25 days would give 28 December, 18:00.
        QTest::newRow("before day zero, time forward") << -1.25 << at(1899, 12, 29, 6);
        QTest::newRow("1800") << -36522.0 << at(1800, 1, 1);
        // The fraction falls short of a full day by less than a hundredth of a millisecond.
        // Rounding the time gives 24:00, which has to carry into the next date, 5 July, rather
        // than become an invalid time or midnight of 4 July.
        QTest::newRow("rounds up to midnight") << 23927.9999999999 << at(1965, 7, 5);
    }
    void jetDates()
    {
        QFETCH(double, days);
        QFETCH(QDateTime, expected);
        QCOMPARE(JetReader::dateTimeFromDays(days), expected);
    }

    // Read through the child process, every file gives what libmdb gives
    // here: the tables, columns, counts and every value with its type.
    void snapshotMatchesReader_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Jet 4 log") << "dx.mdb";
        QTest::newRow("Jet 4 country list") << "dxcc.mdb";
        QTest::newRow("Jet 3 sample") << "jet3-sample.mdb";
    }
    void snapshotMatchesReader()
    {
        QFETCH(QString, file);
        // The reader in this process supplies the expected values. Both open the same fixture, so
        // any difference comes from the way through the child process.
        JetReader jet;
        QVERIFY2(jet.open(fixture(file)), qPrintable(jet.error()));
        JetSnapshot snap;
        QList<std::pair<qint64, qint64>> seen;
        // Called while the snapshot is being read, with the rows done and the total. Returning
        // true lets the reading go on; the pairs are kept for the check at the end.
        QVERIFY2(snap.open(fixture(file), [&](qint64 done, qint64 total) {
            seen.push_back({done, total});
            return true;
        }), qPrintable(snap.error()));
        QCOMPARE(snap.version(), jet.version());
        QCOMPARE(snap.tables(), jet.tables());
        qint64 total = 0;
        for (const QString& t : jet.tables()) {
            QCOMPARE(snap.findTable(t.toUpper()), t);
            QList<JetColumn> a, b;
            QVERIFY(jet.columns(t, a));
            QVERIFY(snap.columns(t, b));
            QCOMPARE(b.size(), a.size());
            for (int i = 0; i < a.size(); ++i) {
                QCOMPARE(b[i].name, a[i].name);
                QCOMPARE(b[i].type, a[i].type);
                QCOMPARE(b[i].counter, a[i].counter);
            }
            QCOMPARE(snap.rowCount(t), jet.rowCount(t));
            // Summed over all tables, because the progress is expected to count the rows of the
            // whole file and not start again with each table.
            total += jet.rowCount(t);
            QList<QVariantList> ra, rb;
            QVERIFY(jet.readRows(t, [&](const QVariantList& v) { ra << v; return true; }));
            QVERIFY(snap.readRows(t, [&](const QVariantList& v) { rb << v; return true; }));
            QCOMPARE(rb.size(), ra.size());
            for (int r = 0; r < ra.size(); ++r)
                for (int c = 0; c < ra[r].size(); ++c) {
                    // Names the table, row and column, since a bare mismatch somewhere in these
                    // nested loops would not tell which value differs.
                    const QByteArray where = (t + QStringLiteral(" row %1 column %2").arg(r).arg(a[c].name)).toUtf8();
                    QVERIFY2(rb[r][c].isValid() == ra[r][c].isValid(), where.constData());
                    QVERIFY2(rb[r][c].typeId() == ra[r][c].typeId(), where.constData());
                    QVERIFY2(rb[r][c] == ra[r][c], where.constData());
                }
        }
        // An unknown table gives an empty name from findTable() and sets no result for the caller
        // to rely on; columns() returns false and leaves a message that names the table.
        QCOMPARE(snap.findTable("no such table"), QString());
        QList<JetColumn> none;
        QVERIFY(!snap.columns("no such table", none));
        QCOMPARE(snap.error(), QStringLiteral("The file has no table no such table."));
        // The reading reported its progress up to all the rows.
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.last(), std::make_pair(total, total));
    }

    // Every column of every contact, read back from the converted log.
    void convertsEveryValue()
    {
        QTemporaryDir dir;
        const QString log = copyFixture("dx.mdb", dir.path());
        const QByteArray before = checksum(log);
        // The same path as source and target asks for conversion in place: the new log takes over
        // the name dx.mdb and the old file lives on beside it under the name in keptAs.
        const OldFormatResult r = convertOldFormat(log, log, OldFormatKind::Log);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.rows, 25);
        QCOMPARE(r.keptAs, dir.filePath("dx-old-format.mdb"));
        QCOMPARE(checksum(r.keptAs), before);
        // The full listing also shows that no temporary file was left behind.
        QCOMPARE(filesIn(dir.path()), (QStringList{"dx-old-format.mdb", "dx.mdb"}));
        QCOMPARE(checkLogFile(log).state, LogFileState::Ok);

        QFile expectedFile(fixture("dx-contacts.json"));
        QVERIFY(expectedFile.open(QIODevice::ReadOnly));
        const QJsonArray expected = QJsonDocument::fromJson(expectedFile.readAll()).array();
        QCOMPARE(expected.size(), 25);
        auto db = Database::open(log);
        // The converted log's kept counts are those of its contacts.
        QVERIFY(summariesIntact(*db));
        for (Summary s : {Summary::Standing, Summary::Bands, Summary::Stats, Summary::States})
            QCOMPARE(summaryLines(*db, s, false), summaryLines(*db, s, true));
        // The expected contacts are matched to the rows by position, so the query has to sort by
        // ID. The count after the loop makes sure that the rows did not run out early.
        QSqlQuery q = db->query("SELECT * FROM dx_contact ORDER BY ID");
        int n = 0;
        while (q.next()) {
            const QJsonObject e = expected.at(n++).toObject();
            const QSqlRecord rec = q.record();
            for (auto it = e.begin(); it != e.end(); ++it) {
                const QVariant got = q.value(it.key());
                const QString where = QStringLiteral("ID %1, %2").arg(e["ID"].toInt()).arg(it.key());
                // A JSON null demands a NULL in the database; an empty string or a zero does not
                // pass for it.
                if (it.value().isNull()) {
                    QVERIFY2(got.isNull(), qPrintable(where));
                } else if (it.value().isDouble()) {
                    // The expected numbers went through a text export that
                    // rounds; exactness is checked against the reader below.
                    const double want = it.value().toDouble();
                    // The tolerance is relative: for 7.0251 it is about 0.000000007. For an
                    // expected 0 it shrinks to nothing, so only an exact 0 passes.
                    QVERIFY2(!got.isNull() && std::fabs(got.toDouble() - want) <= 1e-9 * std::fabs(want),
                             qPrintable(where));
                } else {
                    // The value found is cut to 80 characters, which keeps the message readable
                    // for long memo texts.
                    QVERIFY2(got.toString() == it.value().toString(),
                             qPrintable(where + ": " + got.toString().left(80)));
                }
            }
        }
        QCOMPARE(n, 25);
        // Numbers are stored exactly as the old file holds them.
        JetReader jet;
        // The old rows have to be read from keptAs, because the name in log now belongs to the
        // converted file.
        QVERIFY(jet.open(r.keptAs));
        QList<QVariantList> rows;
        QVERIFY(jet.readRows("dx_contact", [&](const QVariantList& v) {
            rows << v;
            return true;
        }));
        QSqlQuery nums = db->query("SELECT ID, Frequency, Band, Power FROM dx_contact ORDER BY ID");
        for (const QVariantList& v : rows) {
            QVERIFY(nums.next());
            // Both sides are walked in step, so the old file's own row order has to be by ID.
            // Comparing the IDs first shows at once if the two have slipped apart.
            QCOMPARE(nums.value(0), v[0]);
            // Each pair is the column's position in the query above and its position in the old
            // table. Power, for example, is number 3 in the query but number 20 in the old file.
            for (auto [sqlColumn, jetColumn] : {std::pair{1, 1}, {2, 2}, {3, 20}}) {
                QCOMPARE(nums.value(sqlColumn).isNull(), !v[jetColumn].isValid());
                // QCOMPARE treats doubles as equal when they differ only slightly, so the exact
                // check uses == inside QVERIFY.
                if (v[jetColumn].isValid())
                    QVERIFY(nums.value(sqlColumn).toDouble() == v[jetColumn].toDouble()); // bit for bit
            }
        }
        // Every contact with a date and time has its UTC time stored.
        QCOMPARE(db->scalar("SELECT count(*) FROM dx_contact WHERE ContactUtc IS NULL"
                            " AND ContactDate IS NOT NULL AND ContactTime IS NOT NULL").toInt(), 0);
        // Without this the check before it would also pass for a log in which no contact has a
        // date and time.
        QVERIFY(db->scalar("SELECT count(*) FROM dx_contact WHERE ContactUtc IS NOT NULL").toInt() > 0);
        // The deleted contact stays deleted; the counter goes on after the last ID.
        QCOMPARE(db->scalar("SELECT count(*) FROM dx_contact WHERE ID = 3").toInt(), 0);
        // No ID is given, so the database assigns one. The 25 contacts have IDs up to 26, with 3
        // missing, and the next has to be 27.
        db->execute("INSERT INTO dx_contact (CallSign) VALUES ('K1NEW')");
        QCOMPARE(db->scalar("SELECT max(ID) FROM dx_contact").toInt(), 27);
        // The lookup lists are the file's own, in its order.
        QCOMPARE(column(log, "SELECT mode FROM mode"),
                 (QStringList{"USB", "LSB", "CW", "AM", "FM", "SSB", "Packet", "Wetor", "Amtor"}));
        // The queries on these lists have no ORDER BY, so they show the order in which the
        // conversion wrote the rows.
        QCOMPARE(column(log, "SELECT location_type FROM LocationType"),
                 (QStringList{"Mobile", "Fixed", "Portable", "Maritime"}));
        QCOMPARE(column(log, "SELECT state FROM states"), (QStringList{"AK", "AL", "CT", "IL", "NY", "TX"}));
    }

    void convertsCountries()
    {
        QTemporaryDir dir;
        const QString old = copyFixture("dxcc.mdb", dir.path());
        const QString out = dir.filePath("new-dxcc.mdb");
        const OldFormatResult r = convertOldFormat(old, out, OldFormatKind::Countries);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.rows, 5);
        QVERIFY(r.keptAs.isEmpty()); // converted beside: the old file keeps its name
        QCOMPARE(filesIn(dir.path()), (QStringList{"dxcc.mdb", "new-dxcc.mdb"}));
        // The columns are joined into one line for each country. Values such as "+9.0" and "36.40"
        // have to keep their sign and trailing zero, which they would lose if they were stored as
        // numbers.
        QCOMPARE(column(out, "SELECT Prefix || '|' || Country || '|' || Continent || '|' || ITU || '|' || CQ"
                             " || '|' || GMT || '|' || Latitude || '|' || Longitude || '|' || ITU_Prefixes FROM dxcc"),
                 (QStringList{"JA|Japan|AS|45|25|+9.0|36.40|138.38|JA-JS,7J-7N,8J-8N",
                              "K|United States|NA|8|5|-5.0|37.53|-91.67|AA-AL,K,N,W",
                              "OE|Austria|EU|28|15|+1.0|47.33|13.33|OE",
                              "VP8|Falkland Islands|SA|16|13|-3.0|-51.63|-58.72|VP8",
                              QString::fromUtf8("XX9|Macão (edited)|AS|44|24|+8.0|22.10|113.50|XX9")}));
    }

    // A column of the operator's own is added to the new table, matched by
    // name without regard to case otherwise.
    void extraColumnsKept()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath("dx.mdb");
        createLog(log);
        auto db = Database::open(log);
        // The column functions work on the raw SQLite handle, which belongs to the open
        // connection, so db has to stay open while h is in use.
        sqlite3* h = jetcopy::nativeHandle(db->connection());
        QList<jetcopy::TargetColumn> target = jetcopy::targetColumns(h, "dx_contact");
        const int before = int(target.size());
        // Three cases in one list: a name that differs from the log's column only in case, a new
        // name with a space and double quotes in it, and a new column that is not text.
        const QList<JetColumn> jet{{"CALLSIGN", JetType::Text}, {"My \"Grid\"", JetType::Text},
                                   {"Paid", JetType::Currency}};
        // The result gives, for each old column, its index in target. Columns the table lacks are
        // added to the table and appended to target, so target grows from before to before + 2
        // while CALLSIGN maps to the existing CallSign.
        const QList<int> map = jetcopy::mapColumns(h, "dx_contact", jet, target);
        QCOMPARE(target.size(), before + 2);
        QCOMPARE(target[map[0]].name, QStringLiteral("CallSign"));
        QCOMPARE(target[map[1]].name, QStringLiteral("My \"Grid\""));
        QCOMPARE(target[map[2]].affinity, 'R');
        // Inserting through SQL shows that the columns exist in the table itself and not just in
        // the list. Inside a quoted SQL name a double quote is written twice.
        db->execute("INSERT INTO dx_contact (\"My \"\"Grid\"\"\", Paid) VALUES ('FN42', 12.5)");
        QCOMPARE(db->scalar("SELECT Paid FROM dx_contact").toDouble(), 12.5);
    }

    // A failure leaves the old file byte for byte, and nothing else behind.
    void failureLeavesOldFile_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("damage");
        // True converts the file under its own name; false gives a second path as the target,
        // which the test fills beforehand.
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<QString>("says");
        QTest::newRow("Jet 3 file that is not a log")
            << "jet3-sample.mdb" << "" << true
            << "not a DX Skyvane log: it has no tables dx_contact, states, LocationType, mode";
        QTest::newRow("truncated") << "dx.mdb" << "truncated" << true << "damaged";
        QTest::newRow("catalog blanked") << "dx.mdb" << "catalog" << true << "damaged";
        QTest::newRow("target exists") << "dx.mdb" << "" << false << "already exists";
        // libmdb's reading of its list of tables never ends on this one.
        QTest::newRow("Jet 3 file libmdb loops on")
            << "jet3-catalog-loop.mdb" << "" << true << "The file is not a readable old-format file.";
    }
    void failureLeavesOldFile()
    {
        QFETCH(QString, source);
        QFETCH(QString, damage);
        QFETCH(bool, inPlace);
        QFETCH(QString, says);
        QTemporaryDir dir;
        const QString old = copyFixture(source, dir.path(), "dx.mdb");
        // The fetched variable damage hides the helper of the same name, so the call needs the
        // leading :: to reach the function.
        if (!damage.isEmpty())
            ::damage(old, damage);
        const QString target = inPlace ? old : dir.filePath("taken.mdb");
        if (!inPlace) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("operator's file");
        }
        // Taken once the damage is done and the target is in place, so "unchanged" means as the
        // conversion found it.
        const QStringList files = filesIn(dir.path());
        const QByteArray before = checksum(old);
        QElapsedTimer clock;
        clock.start();
        const OldFormatResult r = convertOldFormat(old, target, OldFormatKind::Log);
        // Within the time limit of 5 s the test set, with room for a busy machine.
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(says), qPrintable(r.error));
        QCOMPARE(checksum(old), before);
        // Neither a temporary file nor a kept copy may appear, and a target that was already there
        // must not disappear.
        QCOMPARE(filesIn(dir.path()), files);
    }

    // The conversion run by the tool and killed (or stopped by a full disk)
    // half-way: the old log stays as it was; the next run converts it.
    void interruptedConversion_data()
    {
        // Handed to the tool in an environment variable, to make it stop and wait at a known
        // point. Empty means that it runs without pausing.
        QTest::addColumn<QString>("pause");
        QTest::addColumn<int>("sizeLimitBytes"); // 0: none
        QTest::newRow("killed while copying rows") << "rows:10" << 0;
        QTest::newRow("killed before taking the name") << "rename" << 0;
        // The size of a new empty log: the conversion fails while copying rows.
        QTest::newRow("disk full") << "" << 40960;
    }
    void interruptedConversion()
    {
        QFETCH(QString, pause);
        QFETCH(int, sizeLimitBytes);
        // The conversion runs in a process of its own so that it can be killed or limited without
        // taking the test down. When the tool is not there the test is skipped, not failed.
        const QString tool = qEnvironmentVariable("DX_TEST_BINARY_DIR") + "/dxskyvane-tool";
        if (!QFile::exists(tool))
            QSKIP("tool not built");
        QTemporaryDir dir;
        const QString log = copyFixture("dx.mdb", dir.path());
        const QByteArray before = checksum(log);

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!pause.isEmpty())
            env.insert("DXSKYVANE_TEST_CONVERSION_PAUSE", pause);
        p.setProcessEnvironment(env);
        // After the -c script, sh takes the next argument as $0, here the tool, and the rest as
        // $@. An ignored signal stays ignored across exec, so the tool inherits that and gets an
        // error from write() instead of being ended by the signal.
        if (sizeLimitBytes > 0) {
            // Files may not grow past the limit; the signal it raises is ignored,
            // so that writes fail as on a full disk.
            p.start("/bin/sh", {"-c", QStringLiteral("trap '' XFSZ; exec prlimit --fsize=%1 \"$0\" \"$@\"")
                                          .arg(sizeLimitBytes),
                                tool, "convert-old-log", log, log});
            QVERIFY(p.waitForFinished(20000));
            QCOMPARE(p.exitCode(), 1);
            const QString err = QString::fromUtf8(p.readAllStandardError());
            QVERIFY2(err.contains("has not been changed"), qPrintable(err));
            // Here the tool sees the failure itself and can tidy up, so nothing but the old log
            // may remain. A killed process gets no such chance, which is why the check further
            // down allows more names.
            QCOMPARE(filesIn(dir.path()), QStringList{"dx.mdb"});
        } else {
            p.start(tool, {"convert-old-log", log, log});
            QVERIFY(p.waitForStarted());
            QByteArray said;
            // Each read empties the buffer and the message may arrive in pieces, so the output is
            // gathered in said until the text is complete. Killing the tool before it appears
            // would leave the point of interruption to chance.
            QTRY_VERIFY2_WITH_TIMEOUT((said += p.readAllStandardError()).contains("conversion paused"), said.constData(), 5000);
            p.kill();
            QVERIFY(p.waitForFinished(5000));
        }
        QCOMPARE(checksum(log), before);
        // The name dx.mdb must still lead to the old file, even when the tool was stopped just
        // before the new log took that name.
        QCOMPARE(checkLogFile(log).state, LogFileState::OldFormat);
        // No log beside it: at most the hidden temporary file, and the old
        // file's second name (its very bytes).
        for (const QString& name : filesIn(dir.path()))
            QVERIFY2(name == "dx.mdb" || name == ".dx.mdb.converting"
                         || (name == "dx-old-format.mdb" && checksum(dir.filePath(name)) == before),
                     qPrintable(name));

        // The next run clears what the interrupted one left and converts.
        const OldFormatResult r = convertOldFormat(log, log, OldFormatKind::Log);
        QVERIFY2(r.ok, qPrintable(r.error));
        // The hidden temporary file is gone, and a second name left by the interrupted run is used
        // again: the kept file is dx-old-format.mdb, not dx-old-format-1.mdb.
        QCOMPARE(filesIn(dir.path()), (QStringList{"dx-old-format.mdb", "dx.mdb"}));
        QCOMPARE(checksum(dir.filePath("dx-old-format.mdb")), before);
        QCOMPARE(Database::open(log)->scalar("SELECT count(*) FROM dx_contact").toInt(), 25);
    }

    void keptNameCountsUp()
    {
        QTemporaryDir dir;
        const QString log = copyFixture("dx.mdb", dir.path());
        // Each file contains just its own name, so neither holds the old log's bytes. Both names
        // count as taken, and the conversion has to move on to dx-old-format-2.mdb.
        for (const char* taken : {"dx-old-format.mdb", "dx-old-format-1.mdb"}) {
            QFile f(dir.filePath(taken));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(taken);
        }
        const OldFormatResult r = convertOldFormat(log, log, OldFormatKind::Log);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.keptAs, dir.filePath("dx-old-format-2.mdb"));
        QCOMPARE(checksum(r.keptAs), checksum(fixture("dx.mdb")));
    }

    // A log reached through a symbolic link is converted where it lives.
    void convertsThroughSymbolicLink()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("real") && QDir(dir.path()).mkpath("app"));
        const QString real = copyFixture("dx.mdb", dir.filePath("real"));
        const QString link = dir.filePath("app/dx.mdb");
        QVERIFY(QFile::link(real, link));
        const OldFormatResult r = convertOldFormat(link, link, OldFormatKind::Log);
        QVERIFY2(r.ok, qPrintable(r.error));
        // The kept file belongs beside the real log, not beside the link.
        QCOMPARE(r.keptAs, dir.filePath("real/dx-old-format.mdb"));
        QCOMPARE(checksum(r.keptAs), checksum(fixture("dx.mdb")));
        // Putting the new file in place by its link name would have replaced the link with a
        // regular file and left the real log in the old format.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(checkLogFile(link).state, LogFileState::Ok);
        QCOMPARE(filesIn(dir.filePath("app")), QStringList{"dx.mdb"});
    }

    // Started over an old-format dx.mdb (or dxcc.mdb), the program asks;
    // Yes converts and the start goes on, No ends it with the file untouched.
    void startUpQuestion_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("asks");
        QTest::newRow("log, yes") << "dx.mdb" << true << "holding 25 contacts";
        QTest::newRow("log, no") << "dx.mdb" << false << "holding 25 contacts";
        QTest::newRow("country list, yes") << "dxcc.mdb" << true << "holding 5 countries";
        QTest::newRow("country list, no") << "dxcc.mdb" << false << "holding 5 countries";
    }
    void startUpQuestion()
    {
        QFETCH(QString, file);
        QFETCH(bool, yes);
        QFETCH(QString, asks);
        const bool isLog = file == QLatin1String("dx.mdb");
        // True is passed for the country list rows only. In the log rows the test itself puts
        // dx.mdb into the folder.
        MainWindowFixture f(!isLog);
        const QString path = copyFixture(file, f.home.path());
        const QByteArray before = checksum(path);
        // The answer is queued first, because prepareStartFiles() asks its question and takes the
        // reply within the one call.
        f.ui.answers.push_back(yes ? MsgResult::Yes : MsgResult::No);
        const StartFiles r = prepareStartFiles();
        QCOMPARE(f.ui.messages.size(), 1);
        const test::ShownMessage& m = f.ui.messages.first();
        QVERIFY2(m.text.contains(path) && m.text.contains(asks), qPrintable(m.text));
        QVERIFY(m.text.endsWith("Convert it to the new format now? The old file is kept unchanged beside it."));
        QCOMPARE(m.buttons, MsgButtons::YesNo);
        QCOMPARE(r.ok, yes);
        if (!yes) {
            QVERIFY2(r.error.contains("old-format") && r.error.contains(path), qPrintable(r.error));
            QCOMPARE(checksum(path), before);
            // After a No there must be no kept copy either, since nothing was converted.
            QVERIFY(!QFile::exists(f.home.file(isLog ? "dx-old-format.mdb" : "dxcc-old-format.mdb")));
            return;
        }
        QVERIFY2(r.notes.join(' ').contains("kept as"), qPrintable(r.notes.join(' ')));
        QCOMPARE(checksum(f.home.file(isLog ? "dx-old-format.mdb" : "dxcc-old-format.mdb")), before);
        // The country list needs no window: reading the prefixes back from the same path shows
        // that the new file has taken over the name.
        if (!isLog) {
            QCOMPARE(column(path, "SELECT Prefix FROM dxcc"), (QStringList{"JA", "K", "OE", "VP8", "XX9"}));
            return;
        }
        // The main window opens over the converted log with its 25 contacts.
        DXMain& w = f.start();
        QVERIFY(!w.NoDataInDX);
        QCOMPARE(w.gridModel->rowCount(), 25);
        QCOMPARE(w.lblCount->text(), QStringLiteral(" 25"));
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("W1AW"));
    }

    // An old-format dx.mdb that libmdb cannot read is no question: the
    // start says so, naming the file, and leaves it as it was.
    void startUpOverUnreadableFile()
    {
        MainWindowFixture f(false);
        const QString path = copyFixture("jet3-catalog-loop.mdb", f.home.path(), "dx.mdb");
        const QByteArray before = checksum(path);
        // Listed before the start, so that a temporary file left by the failed attempt would show
        // as a difference.
        const QStringList files = filesIn(f.home.path());
        const StartFiles r = prepareStartFiles();
        // The failure is reported through StartFiles. No answer is queued either, as there is
        // nothing to ask about a file that cannot be read.
        QVERIFY(f.ui.messages.isEmpty());
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(path) && r.error.contains("The file is not a readable old-format file.")
                     && r.error.endsWith("It has not been changed."),
                 qPrintable(r.error));
        QCOMPARE(checksum(path), before);
        QCOMPARE(filesIn(f.home.path()), files);
    }

    // File > Import Old-Format Log adds only the contacts the log lacks.
    void menuImportAddsOnlyNewContacts()
    {
        MainWindowFixture f(false);
        const QString jet = copyFixture("dx.mdb", f.home.path(), "old-copy.mdb");
        const QString converted = f.home.file("dx.mdb");
        // Converted to a different name, so old-copy.mdb stays in the old format and can be
        // imported afterwards.
        QVERIFY(convertOldFormat(jet, converted, OldFormatKind::Log).ok);
        // The log has lost five of its contacts since it was converted.
        Database::open(converted)->execute("DELETE FROM dx_contact WHERE ID > 21");
        // IDs 22 to 26 are gone. Of the 25 contacts, those with IDs 1 to 21 remain, without 3,
        // which makes 20.
        QCOMPARE(f.count(), 20);
        DXMain& w = f.start();
        QCOMPARE(w.mnuImportOldLog->text(), QStringLiteral("Import &Old-Format Log..."));

        const QByteArray before = checksum(jet);
        // The file name is queued before the menu item is triggered, because the import asks for
        // it while the trigger runs.
        f.ui.fileNames.push_back(jet);
        w.mnuImportOldLog->trigger();
        QCOMPARE(f.ui.lastText(), QStringLiteral("5 contacts added, 20 duplicates skipped, 0 records rejected."));
        QCOMPARE(f.count(), 25);
        // The open window has to show the added contacts without being started again.
        QCOMPARE(w.gridModel->rowCount(), 25);
        QCOMPARE(checksum(jet), before);
        // The contacts came in whole, under new IDs.
        QCOMPARE(column(converted, "SELECT CallSign || ' ' || ContactDate || ' ' || Comment FROM dx_contact"
                                   " WHERE ID > 26 ORDER BY ID"),
                 (QStringList{"EA8STU/5 1997-07-22 contact 15", "UA3PQR/6 2001-06-28 contact 16",
                              "G3MNO/7 1997-11-21 contact 17", "K9XYZ/8 1997-12-10 contact 18",
                              "G3MNO/9 1991-11-16 contact 19"}));
        // IDs above 26 are the imported contacts: the counter does not reuse the deleted 22 to 26.
        // Each of them needs its UTC time, just like the converted ones.
        QCOMPARE(Database::open(converted)
                     ->scalar("SELECT count(*) FROM dx_contact WHERE ID > 26 AND ContactUtc IS NULL")
                     .toInt(),
                 0);

        // The five contacts added above now have other IDs than in the old file, yet they have to
        // be recognised, so all 25 count as duplicates.
        f.ui.fileNames.push_back(jet);
        w.mnuImportOldLog->trigger();
        QCOMPARE(f.ui.lastText(), QStringLiteral("0 contacts added, 25 duplicates skipped, 0 records rejected."));
        QCOMPARE(f.count(), 25);
    }

    // An old-format import building the indexes after the rows gives the
    // contacts, duplicates and indexes the import row by row gives.
    void bulkImportMatchesRowByRow()
    {
        test::TempAppFolder home;
        const QString jet = copyFixture("dx.mdb", home.path(), "old-copy.mdb");
        const QString rows = home.file("rows.mdb"), bulk = home.file("bulk.mdb");
        QStringList summaries;
        for (const QString& log : {rows, bulk}) {
            createLog(log);
            // The import starts from a log that already holds a contact, so the indexes have
            // entries before the new rows arrive.
            test::addContact(log, {});
            setBulkIndexing(log == rows ? BulkIndexing::Keep : BulkIndexing::Rebuild);
            // The second import finds every contact there.
            for (int i = 0; i < 2; ++i)
                summaries << oldFormatImportSummary(importOldFormatLog(jet, log));
            // The mode is set without naming a log and would otherwise stay in force for later
            // imports in this process.
            setBulkIndexing(BulkIndexing::Auto);
        }
        // The list holds four summaries: 0 and 1 from the row-by-row log, 2 and 3 from the bulk
        // one. The last two have to equal the first two.
        QCOMPARE(summaries.mid(2), summaries.mid(0, 2));
        QVERIFY2(summaries[1].startsWith("0 contacts added, "), qPrintable(summaries[1]));
        // quote() writes NULL as the word NULL and puts text in quotes, so a missing value, an
        // empty string and a number stay distinct. Without it a single NULL would blank the whole
        // line.
        const QString all = QStringLiteral("SELECT quote(ID) || '|' || quote(CallSign) || '|' || quote(ContactDate) || '|' "
                                           "|| quote(ContactUtc) || '|' || quote(Comment) || '|' || quote(Band) "
                                           "FROM dx_contact ORDER BY ID");
        QCOMPARE(column(bulk, all), column(rows, all));
        const QString indexes = QStringLiteral("SELECT name || ' ' || sql FROM sqlite_master WHERE type = 'index' ORDER BY name");
        QCOMPARE(column(bulk, indexes), column(rows, indexes));
        // SQLite's own check also compares the indexes with the table's rows, which the comparison
        // of their definitions above cannot do. A sound database gives the single row "ok".
        QCOMPARE(column(bulk, "PRAGMA integrity_check"), QStringList{"ok"});
    }

    void importRefusesFilesThatAreNoLog_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("says");
        QTest::newRow("Jet 3 sample") << "jet3-sample.mdb" << "no table dx_contact";
        // A genuine old-format file of the program, but a country list: being readable is not
        // enough, the table of contacts has to be there.
        QTest::newRow("country list") << "dxcc.mdb" << "no table dx_contact";
        QTest::newRow("Jet 3 file libmdb loops on") << "jet3-catalog-loop.mdb"
                                                    << "The file is not a readable old-format file.";
    }
    void importRefusesFilesThatAreNoLog()
    {
        QFETCH(QString, source);
        QFETCH(QString, says);
        test::TempAppFolder home;
        const QString log = home.createLog();
        test::addContact(log, {});
        const QByteArray before = checksum(log);
        // The fixture is passed directly, without a copy, as the import only reads its source.
        const AdifImportResult r = importOldFormatLog(fixture(source), log);
        QVERIFY(r.failed());
        QVERIFY2(oldFormatImportSummary(r).contains(says), qPrintable(oldFormatImportSummary(r)));
        QVERIFY(oldFormatImportSummary(r).contains("The log was not changed."));
        // Compares the file's bytes rather than its number of contacts, so any write to the log at
        // all would show.
        QCOMPARE(checksum(log), before);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the code moc
// generates for it has to be included below.
DX_TEST_MAIN(TestOldFormat)
#include "tst_oldformat.moc"
