// The database layer, the log file and the application folder rules.
#include "TestSupport.h"

#include "shared/AppPaths.h"
#include "store/DbEngine.h"
#include "store/LogFile.h"
#include "store/LogSchema.h"
#include "store/LogSummary.h"
#include "app/StartUp.h"

#include <QSqlQuery>

#include <QApplication>
#include <QFile>

using namespace dx;

// Slots that touch files make their own temporary folder and log, so one slot's contacts do not
// reach another and a slot can run alone. Where a slot has a partner ending in _data, Qt Test runs
// it once per row, and QFETCH reads that row's columns by name. Most slots write through one
// connection and check through another or through a second way of counting, so a result held in
// memory cannot stand in for what the log file holds.
class TestStore : public QObject {
    Q_OBJECT
private slots:
    // The separator follows the folder's own style, and a root that already ends in one gets no
    // second. "C:\" gives "C:\dx.mdb" while "C:\LOG" gives "C:\LOG\dx.mdb"; likewise "/" gives
    // "/dx.mdb", not "//dx.mdb".
    void pathRule_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("drive root") << "C:\\" << "C:\\dx.mdb";
        QTest::newRow("drive folder") << "C:\\LOG" << "C:\\LOG\\dx.mdb";
        QTest::newRow("unix folder") << "/opt/dx" << "/opt/dx/dx.mdb";
        QTest::newRow("unix root") << "/" << "/dx.mdb";
    }
    void pathRule()
    {
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QCOMPARE(joinAppPath(folder, QStringLiteral("dx.mdb")), expected);
    }

    // The three path functions take no argument, so home has to be constructed before they are
    // called: they must find the folder through what its constructor sets up.
    void homeVariableNamesTheFolder()
    {
        test::TempAppFolder home;
        QCOMPARE(logPath(), home.file(QStringLiteral("dx.mdb")));
        QCOMPARE(countryPath(), home.file(QStringLiteral("dxcc.mdb")));
        QCOMPARE(iniPath(), home.file(QStringLiteral("dx.ini")));
    }

    // The kind travels as an int and is cast back in the test, so the enum needs no registration
    // with Qt's metatype system.
    void movesEndsAndCounts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("dynaset") << int(RecordSetKind::Dynaset);
        QTest::newRow("snapshot") << int(RecordSetKind::Snapshot);
    }
    // Both kinds of record set must obey the same movement rules, so the steps do not branch on
    // the kind.
    void movesEndsAndCounts()
    {
        QFETCH(int, kind);
        test::TempAppFolder home;
        const QString log = home.createLog();
        // The calls go in unsorted and in mixed case on purpose. A plain byte order would give
        // AA7X, W1AW, k1abc, because lower-case letters sort after capitals; ignoring case puts
        // k1abc in the middle.
        for (const char* c : {"W1AW", "k1abc", "AA7X"})
            test::addContact(log, {{"CallSign", QString::fromLatin1(c)}});
        auto db = Database::open(log);
        auto rs = db->openRecordset(QStringLiteral("SELECT * FROM dx_contact ORDER BY callsign"),
                                    RecordSetKind(kind));
        QCOMPARE(rs->recordCount(), 3);
        // A set with records stands on its first one as soon as it is opened, without a moveFirst.
        QVERIFY(!rs->eof() && !rs->bof());
        // Ordering ignores letter case.
        QCOMPARE(rs->text(QStringLiteral("callsign")), QStringLiteral("AA7X"));
        rs->moveNext();
        // Column names are matched without regard to case as well: the same column is read here as
        // callsign, CALLSIGN and CallSign.
        QCOMPARE(rs->text(QStringLiteral("CALLSIGN")), QStringLiteral("k1abc"));
        rs->moveLast();
        // One step beyond the last record is a position of its own, where eof holds and there is
        // no current record. That is why the field read below throws instead of repeating W1AW.
        rs->moveNext();
        QVERIFY(rs->eof());
        rs->moveNext(); // past the end again stays legal
        QVERIFY(rs->eof());
        QVERIFY_THROWS_EXCEPTION(DbError, rs->field(QStringLiteral("CallSign")));
        rs->moveFirst();
        // The mirror case: one step back from the first record stands before the start, and
        // moveFirst must be able to return from there.
        rs->movePrevious();
        QVERIFY(rs->bof());
        rs->moveFirst();
        QCOMPARE(rs->text(QStringLiteral("CallSign")), QStringLiteral("AA7X"));
    }

    // With no records there is no place between the ends, so eof and bof hold together. Code that
    // loops until eof then runs zero times.
    void emptySetIsAtBothEnds()
    {
        test::TempAppFolder home;
        auto db = Database::open(home.createLog());
        auto rs = db->openRecordset(QStringLiteral("SELECT callsign,location FROM dx_contact"));
        QVERIFY(rs->eof());
        QVERIFY(rs->bof());
        QCOMPARE(rs->recordCount(), 0);
        // Moves on an empty set must do nothing rather than throw; these calls stand outside the
        // try block, so an exception would fail the test.
        rs->moveLast();
        rs->moveFirst();
        QVERIFY(rs->eof());
        // A try block is used instead of the throws macro because the error number matters too.
        // QFAIL leaves the slot, so the missing exception cannot pass unnoticed.
        try {
            rs->field(QStringLiteral("callsign"));
            QFAIL("reading an empty set must fail");
        } catch (const DbError& e) {
            QCOMPARE(e.number, dberr::NoCurrentRecord);
        }
    }

    void findFirstBindsTheValue_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("dynaset") << int(RecordSetKind::Dynaset);
        QTest::newRow("snapshot") << int(RecordSetKind::Snapshot);
    }
    // Covers what a search value may contain and where the search leaves the set, for both kinds.
    void findFirstBindsTheValue()
    {
        QFETCH(int, kind);
        test::TempAppFolder home;
        const QString log = home.createLog();
        // W1AW goes in first so that the bookmark has a record that none of the searches look for.
        // EI5X and ei5x are equal without regard to case, so a search for that call has two
        // candidates and must give the earlier one.
        test::addContact(log, {{"CallSign", "W1AW"}, {"Location", "Newington"}});
        test::addContact(log, {{"CallSign", "EI5X"}, {"Location", "Bray's Point"}});
        test::addContact(log, {{"CallSign", "ei5x"}, {"Location", "Cork"}});
        auto db = Database::open(log);
        auto rs = db->openRecordset(QStringLiteral("SELECT * FROM dx_contact"), RecordSetKind(kind));
        const QVariant mark = rs->bookmark();
        // The apostrophe would end a quoted literal if the value were pasted into the SQL text.
        // Bound as a parameter it is plain text, and it still matches "Bray's Point" in other
        // letter case.
        QVERIFY(rs->findFirst(QStringLiteral("location"), QStringLiteral("bray's point")));
        QCOMPARE(rs->text(QStringLiteral("CallSign")), QStringLiteral("EI5X"));
        QVERIFY(!rs->noMatch());
        // Pasted into the SQL, this value would turn the condition into one that holds for each
        // row. Bound, it is a location no contact has, so the search reports no match.
        QVERIFY(!rs->findFirst(QStringLiteral("location"), QStringLiteral("x' OR '1'='1")));
        QVERIFY(rs->noMatch());
        // The test does not rely on where a failed search leaves the set; the bookmark taken at
        // the start returns it to a known record.
        rs->setBookmark(mark);
        QCOMPARE(rs->text(QStringLiteral("callsign")), QStringLiteral("W1AW"));
        QVERIFY(rs->findFirst(QStringLiteral("callsign"), QStringLiteral("EI5X")));
        // The location tells the two candidates apart: Bray's Point is the first contact's, Cork
        // would mean that the later ei5x was found.
        QCOMPARE(rs->text(QStringLiteral("Location")), QStringLiteral("Bray's Point"));
    }

    // Opens both kinds over the same row and changes that row through other connections. The
    // dynaset keeps its place in the set but reads the row again from the file; the snapshot keeps
    // what it read when it was opened.
    void dynasetReadsLiveAndSeesDeletes()
    {
        test::TempAppFolder home;
        const QString log = home.createLog();
        const qint64 id = test::addContact(log, {{"CallSign", "W1AW"}});
        auto db = Database::open(log);
        // No kind is given here, and the checks below expect live reads, so the default has to
        // behave as a dynaset.
        auto dyn = db->openRecordset(QStringLiteral("SELECT * FROM dx_contact"));
        auto snap = db->openRecordset(QStringLiteral("SELECT * FROM dx_contact"), RecordSetKind::Snapshot);
        Database::open(log)->execute(QStringLiteral("UPDATE dx_contact SET Location = ? WHERE ID = ?"),
                                     {QStringLiteral("Hartford"), id});
        QCOMPARE(dyn->text(QStringLiteral("Location")), QStringLiteral("Hartford"));
        // Boston was not passed in above: addContact fills columns that the caller leaves out, and
        // other tests lean on those defaults too.
        QCOMPARE(snap->text(QStringLiteral("Location")), QStringLiteral("Boston"));
        Database::open(log)->execute(QStringLiteral("DELETE FROM dx_contact WHERE ID = ?"), {id});
        // Moving to a deleted record is allowed; the error belongs to the read. The set's
        // membership was fixed at opening, so the record still holds its position although its row
        // is gone.
        dyn->moveFirst();
        try {
            dyn->field(QStringLiteral("Location"));
            QFAIL("a deleted row must not read");
        } catch (const DbError& e) {
            QCOMPARE(e.number, dberr::RecordDeleted);
        }
        QCOMPARE(snap->text(QStringLiteral("CallSign")), QStringLiteral("W1AW"));
    }

    // Each row gives the records expected from the second one on, and the position the set must
    // end at. Positions count from 0, so 4 in a set of four is past the end.
    void readToEndFromCurrentRecord_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("stopAfter"); // records handed over before f says stop; 0 = never
        QTest::addColumn<QStringList>("read");
        QTest::addColumn<int>("endPosition");
        // The dynaset meets the deleted N2XY as an error in its proper place, between its
        // neighbours, rather than leaving it out.
        const QStringList all{QStringLiteral("K1ABC"), QStringLiteral("deleted"),
                              QStringLiteral("W1AW")};
        QTest::newRow("dynaset") << int(RecordSetKind::Dynaset) << 0 << all << 4;
        // Stopping after two records, at positions 1 and 2, leaves the set at 3: the record after
        // the last one handed over, so a later pass can go on without a repeat or a gap.
        QTest::newRow("dynaset stopped") << int(RecordSetKind::Dynaset) << 2
                                         << all.mid(0, 2) << 3;
        // The snapshot was filled before the deletion, so it still hands over N2XY as an ordinary
        // record.
        QTest::newRow("snapshot") << int(RecordSetKind::Snapshot) << 0
                                  << QStringList{QStringLiteral("K1ABC"), QStringLiteral("N2XY"),
                                                 QStringLiteral("W1AW")}
                                  << 4;
    }
    // The set is opened first and the deletion comes after, through another connection; in the
    // other order N2XY would not be in the set at all.
    void readToEndFromCurrentRecord()
    {
        QFETCH(int, kind);
        QFETCH(int, stopAfter);
        QFETCH(QStringList, read);
        QFETCH(int, endPosition);
        test::TempAppFolder home;
        const QString log = home.createLog();
        qint64 gone = 0;
        for (const char* c : {"AA7X", "K1ABC", "N2XY", "W1AW"}) {
            const qint64 id = test::addContact(log, {{"CallSign", QString::fromLatin1(c)}});
            if (qstrcmp(c, "N2XY") == 0)
                gone = id;
        }
        auto db = Database::open(log);
        auto rs = db->openRecordset(QStringLiteral("SELECT * FROM dx_contact ORDER BY callsign"),
                                    RecordSetKind(kind));
        Database::open(log)->execute(QStringLiteral("DELETE FROM dx_contact WHERE ID = ?"), {gone});
        rs->moveNext(); // from the second record on
        QStringList got;
        // The callback gets either an error for a record that cannot be read or a good record. For
        // a good record row may be null, in which case the set itself must stand on that record so
        // that it can be read by column name.
        rs->readToEnd([&](const RowCursor* row, const DbError* error) -> bool {
            if (error) {
                got << (error->number == dberr::RecordDeleted ? QStringLiteral("deleted")
                                                              : error->description);
            } else {
                got << (row ? row->text(rs->columnIndex(QStringLiteral("CallSign")))
                            : rs->text(QStringLiteral("CallSign")));
            }
            // Returning false stops the pass. With stopAfter 0 the comparison stays true, because
            // at least one entry has been added by the time it is made.
            return got.size() != stopAfter;
        });
        QCOMPARE(got, read);
        QCOMPARE(int(rs->position()), endPosition);
        // The deleted record still counts, so recordCount is 4 for both kinds and eof must hold at
        // 4 but not at 3.
        QCOMPARE(rs->eof(), endPosition == rs->recordCount());
        // No read lock is left behind: another connection can write at once.
        Database::open(log)->execute(QStringLiteral("UPDATE dx_contact SET Location = ?"),
                                     {QStringLiteral("Hartford")});
    }

    // A long pass reads its rows in batches of keys: across the batches'
    // edges, with contacts deleted (one at an edge), edited and added after
    // the set was opened and many equal dates, every record comes as the
    // record set gives it field by field, in the same order.
    void readToEndAgreesWithFieldsAcrossBatches_data()
    {
        // The second case has to end beyond the first batch, so that stopping is tested after keys
        // have been fetched again.
        QTest::addColumn<int>("stopAfter"); // 0 = never
        QTest::newRow("to the end") << 0;
        QTest::newRow("stopped inside a later batch") << 1500;
    }
    // Builds the expected list by walking the set field by field, then lets readToEnd produce the
    // same list. The slow walk is the reference, so a fault in batching shows up as a difference
    // in content or order.
    void readToEndAgreesWithFieldsAcrossBatches()
    {
        QFETCH(int, stopAfter);
        test::TempAppFolder home;
        const QString log = home.createLog();
        QList<qint64> ids;
        {
            auto db = Database::open(log);
            // One transaction around the inserts: without it SQLite would commit, and sync to
            // disk, once for each of the 2500 rows.
            db->begin();
            for (int i = 0; i < 2500; ++i) {
                // The dates repeat every seven rows, from 2026-01-01 to 2026-01-07, so each is
                // shared by 357 or 358 contacts. ContactDate alone therefore does not settle the
                // order, and a batch that sorted its rows anew could return equal dates
                // differently.
                db->execute(QStringLiteral("INSERT INTO dx_contact (CallSign, ContactDate, Location) VALUES (?, ?, ?)"),
                            {QStringLiteral("K%1").arg(i), QStringLiteral("2026-01-0%1").arg(1 + i % 7),
                             QStringLiteral("Town %1").arg(i % 13)});
                ids << db->query(QStringLiteral("SELECT last_insert_rowid()")).value(0).toLongLong();
            }
            db->commit();
        }
        auto db = Database::open(log);
        auto rs = db->openRecordset(QStringLiteral("SELECT * FROM dx_contact ORDER BY ContactDate"),
                                    RecordSetKind::Dynaset);
        {
            // These changes come after rs was opened, so its keys are already fixed. keyAt turns a
            // position in the sorted set into a rowid; the deletions hit the first and last
            // positions, one in between, and the neighbours 999 and 1000.
            auto other = Database::open(log);
            for (qsizetype pos : {qsizetype(0), qsizetype(999), qsizetype(1000), qsizetype(1777), qsizetype(2499)})
                other->execute(QStringLiteral("DELETE FROM dx_contact WHERE rowid = ?"), {rs->keyAt(pos)});
            // Position 1001 directly follows a deleted one. If a missing row shifted the rest of a
            // batch, this edit would turn up at the wrong place.
            other->execute(QStringLiteral("UPDATE dx_contact SET Location = 'Edited' WHERE rowid = ?"),
                           {rs->keyAt(1001)});
            // The new contact has the earliest date, so it would sort near the front if the set
            // were queried again. It must stay out, since it was not there at opening.
            other->execute(QStringLiteral("INSERT INTO dx_contact (CallSign, ContactDate) VALUES ('N0NEW', '2026-01-01')"));
        }
        const int iCall = rs->columnIndex(QStringLiteral("CallSign"));
        const int iLoc = rs->columnIndex(QStringLiteral("Location"));
        // The reference pass notes a deleted record as an entry of its own, which keeps list index
        // and record position equal. That is what allows the direct look at expected[1001] below.
        QStringList expected;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            try {
                expected << rs->text(QStringLiteral("CallSign")) + u'|' + rs->text(QStringLiteral("Location"));
            } catch (const DbError& e) {
                expected << (e.number == dberr::RecordDeleted ? QStringLiteral("deleted") : e.description);
            }
        }
        // Five deletions and one insertion leave 2496 rows in the table, yet the set still has its
        // 2500 places.
        QCOMPARE(expected.size(), 2500);
        QCOMPARE(expected.count(QStringLiteral("deleted")), 5);
        QVERIFY(expected[1001].endsWith(QStringLiteral("|Edited")));
        if (stopAfter)
            expected = expected.mid(0, stopAfter);

        // The reference walk ended at eof, and readToEnd begins at the current record, so without
        // this step it would have nothing to hand over.
        rs->moveFirst();
        QStringList got;
        // Here row is used without a null check: a dynaset must supply a row cursor whenever it
        // reports no error. The column indexes were looked up once beforehand.
        rs->readToEnd([&](const RowCursor* row, const DbError* error) -> bool {
            if (error)
                got << (error->number == dberr::RecordDeleted ? QStringLiteral("deleted") : error->description);
            else
                got << row->text(iCall) + u'|' + row->text(iLoc);
            return got.size() != stopAfter;
        });
        QCOMPARE(got, expected);
        // A stop after 1500 records, positions 0 to 1499, must leave the set at 1500 even though
        // more keys of that batch may have been read already.
        QCOMPARE(int(rs->position()), stopAfter ? stopAfter : 2500);
        // No read lock is left behind: another connection can write at once.
        Database::open(log)->execute(QStringLiteral("UPDATE dx_contact SET Location = ?"),
                                     {QStringLiteral("Hartford")});
    }

    void eachRowReadsTypedValuesWithBoundParameters()
    {
        test::TempAppFolder home;
        const QString log = home.createLog();
        // The explicit null QVariant overrides the default comment, so the column holds NULL and
        // the test can tell it from an empty text.
        test::addContact(log, {{"CallSign", "EI5X"}, {"Location", "Bray's 100%"}, {"Comment", QVariant()}});
        test::addContact(log, {{"CallSign", "W1AW"}});
        auto db = Database::open(log);
        QStringList calls;
        QVariantList comments;
        double mhz = 0;
        // likeContains has to escape the percent sign so that it matches itself and not a run of
        // characters; the ESCAPE clause in the SQL must name the same escape character. The
        // apostrophe needs nothing, being part of a bound value.
        db->eachRow(QStringLiteral("SELECT callsign, comment, frequency FROM dx_contact WHERE location LIKE ? ESCAPE '\\'"),
                    {likeContains(QStringLiteral("'s 100%"))}, [&](const RowCursor& r) {
                        calls << r.text(0);
                        // value keeps a NULL as null, where reading the column as text would lose
                        // the difference.
                        comments << r.value(1);
                        mhz = r.real(2);
                        // SQLite does not promise how it spells a result column's name when the
                        // query has no AS clause, so the comparison is made in lower case. A
                        // failed QCOMPARE only leaves the lambda here, but the test is still
                        // marked as failed.
                        QCOMPARE(r.name(0).toLower(), QStringLiteral("callsign"));
                    });
        QCOMPARE(calls, QStringList{QStringLiteral("EI5X")});
        QVERIFY(comments.value(0).isNull());
        QCOMPARE(mhz, 14.225);
        QVERIFY_THROWS_EXCEPTION(DbError, db->eachRow(QStringLiteral("SELECT nothing FROM nowhere"), {},
                                                      [](const RowCursor&) {}));
    }

    // The query has no COLLATE clause, so ignoring case must come from the column's own
    // definition. A table rebuilt without it would stop finding k1abc.
    void equalityIgnoresCase()
    {
        test::TempAppFolder home;
        const QString log = home.createLog();
        test::addContact(log, {{"CallSign", "K1ABC"}});
        auto db = Database::open(log);
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM dx_contact WHERE callsign = ?"),
                            {QStringLiteral("k1abc")}).toInt(), 1);
    }

    // SQLite's default way of opening creates a missing file. Database::open must report the error
    // instead, since a mistyped path would otherwise leave an empty file that looks like a log;
    // the last check looks for such a file.
    void missingFileIsAnErrorAndNotCreated()
    {
        test::TempAppFolder home;
        try {
            Database::open(home.file(QStringLiteral("nothere.mdb")));
            QFAIL("opening a missing file must fail");
        } catch (const DbError& e) {
            QCOMPARE(e.number, dberr::FileNotFound);
            QVERIFY(!e.source.isEmpty());
        }
        QVERIFY(!QFile::exists(home.file(QStringLiteral("nothere.mdb"))));
    }

    void badLogFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("state");
        QByteArray jet(64, '\0');
        // The length 4 is given because the bytes include zeros, and a QByteArray made from a
        // plain C string ends at the first one. Both replacements put in as many bytes as they
        // take out, so the header stays 64 bytes long.
        jet.replace(0, 4, QByteArray("\x00\x01\x00\x00", 4));
        jet.replace(4, 15, "Standard Jet DB");
        QTest::newRow("old windows log") << jet << int(LogFileState::OldFormat);
        QTest::newRow("text file") << QByteArray("hello, this is not a log\n") << int(LogFileState::NotADatabase);
        // SQLite accepts a file of zero bytes as a valid empty database, so this case passes only
        // if the check deals with it on its own account.
        QTest::newRow("empty file") << QByteArray() << int(LogFileState::NotADatabase);
    }
    // A file that cannot be used must be named in the message and left as it was found, so its
    // content is read back and compared after the check.
    void badLogFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, state);
        test::TempAppFolder home;
        const QString p = home.file(QStringLiteral("dx.mdb"));
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        const LogCheck c = checkLogFile(p);
        QCOMPARE(int(c.state), state);
        QVERIFY(c.message.contains(p));
        QFile back(p);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), content);
    }

    // The file is a proper database that SQLite opens without complaint; what it lacks is the
    // contact table. The message has to name that table so the user can see why the log is
    // refused.
    void logWithoutTablesIsRefused()
    {
        test::TempAppFolder home;
        const QString p = home.file(QStringLiteral("dx.mdb"));
        Database::create(p)->execute(QStringLiteral("CREATE TABLE other (x)"));
        const LogCheck c = checkLogFile(p);
        QCOMPARE(c.state, LogFileState::MissingTables);
        QVERIFY(c.message.contains(QStringLiteral("dx_contact")));
    }

    void newLogHasLookupData()
    {
        test::TempAppFolder home;
        const QString log = home.createLog();
        QCOMPARE(checkLogFile(log).state, LogFileState::Ok);
        auto db = Database::open(log);
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM states")).toInt(), 51);
        auto modes = db->openRecordset(QStringLiteral("SELECT mode FROM mode"));
        // Positions count from 0, so this is the sixth mode in the lookup table.
        modes->setPosition(5);
        QCOMPARE(modes->text(QStringLiteral("mode")), QStringLiteral("SSB"));
    }
    // An old log opened for the first time: the UTC column is added and
    // filled from each row's local date and time, once.
    void oldLogGetsItsUtcColumn()
    {
        test::TempAppFolder home;
        const QString log = home.createOldLog();
        // One contact as the old log stores it, with the UTC text the upgrade should produce. A
        // null utc means that the column must stay NULL.
        struct Row {
            const char* date;
            const char* time;
            QVariant utc;
        };
        // The expected values hold for a local zone five hours behind UTC in winter and four in
        // summer: 03:45 PM in December becomes 20:45Z, midnight on 4 July becomes 04:00Z. The
        // repeated 01:30 AM in November takes the summer offset, 05:30Z, and the skipped 02:30 AM
        // in March the winter one, 07:30Z.
        const Row rows[] = {
            {"2026-12-22", "03:45 PM", "2026-12-22T20:45Z"},
            {"2026-07-04", "12:00 AM", "2026-07-04T04:00Z"},
            {"2026-11-01", "09:30 PM", "2026-11-02T02:30Z"},   // next UTC day
            {"2026-11-01", "01:30 AM", "2026-11-01T05:30Z"},   // repeated: the first reading
            {"2026-03-08", "02:30 AM", "2026-03-08T07:30Z"},   // skipped: before the change
            {"2026-12-22", "15:45:30", "2026-12-22T20:45:30Z"}, // seconds kept
            {"2026-12-22", "evening", QVariant()},             // no time to read
            {"", "03:45 PM", QVariant()},                      // no date
            {"9999-12-31", "06:59 PM", "9999-12-31T23:59Z"},   // the last UTC minute with four digits
            {"9999-12-31", "11:59 PM", QVariant()},            // UTC in the year 10000: none, never 0000
        };
        QVector<qint64> ids;
        // An empty date is passed as an explicit null; leaving the key out would let addContact
        // supply its default date and the case would get a UTC time.
        for (const Row& r : rows)
            ids << test::addContact(log, {{"ContactDate", r.date[0] ? QVariant(r.date) : QVariant()},
                                          {"ContactTime", r.time}});
        // No path is passed: the start-up code finds the log in the temporary folder by itself, so
        // the upgrade is tested along the way the program takes.
        StartFiles start = prepareStartFiles();
        QVERIFY2(start.ok, qPrintable(start.error));
        QVERIFY(start.notes.contains("The log now keeps the UTC time of every contact."));
        auto db = Database::open(log);
        QCOMPARE(logSchemaVersion(*db), kLogSchemaVersion);
        for (int i = 0; i < ids.size(); ++i) {
            const QVariant utc = db->scalar(QStringLiteral("SELECT ContactUtc FROM dx_contact WHERE ID = ?"), {ids[i]});
            // A NULL read from the database may be a null QVariant that still has a type, which
            // does not compare equal to a default-made one. Both null forms are brought to
            // QVariant() first, and other values to a string.
            QCOMPARE(utc.isNull() ? QVariant() : QVariant(utc.toString()), rows[i].utc);
            // The other columns keep what they held.
            QCOMPARE(db->scalar(QStringLiteral("SELECT ContactTime FROM dx_contact WHERE ID = ?"), {ids[i]}).toString(),
                     QString::fromLatin1(rows[i].time));
        }

        // A second opening finds nothing to do and changes nothing.
        db->execute(QStringLiteral("UPDATE dx_contact SET ContactUtc = '2000-01-01T00:00Z' WHERE ID = ?"), {ids[0]});
        // The UTC text just written, from the year 2000, cannot be derived from the first row's
        // date and time. If it is still there after the second start, the fill did not run over
        // existing values.
        start = prepareStartFiles();
        QVERIFY(start.ok);
        QVERIFY(start.notes.isEmpty());
        QCOMPARE(db->scalar(QStringLiteral("SELECT ContactUtc FROM dx_contact WHERE ID = ?"), {ids[0]}).toString(),
                 QStringLiteral("2000-01-01T00:00Z"));
    }

    void newLogIsAtTheCurrentVersion()
    {
        test::TempAppFolder home;
        auto db = Database::open(home.createLog());
        QCOMPARE(logSchemaVersion(*db), kLogSchemaVersion);
        // The query is active only if the SELECT could be prepared and run, which needs the column
        // to exist; the log may well have no rows.
        QVERIFY(db->query(QStringLiteral("SELECT ContactUtc FROM dx_contact")).isActive());
        // Upgrading a log that is already current succeeds with from equal to to, so callers need
        // not look at the version first.
        const SchemaUpgrade up = upgradeLog(*db);
        QVERIFY(up.ok);
        QCOMPARE(up.from, kLogSchemaVersion);
        QCOMPARE(up.to, kLogSchemaVersion);
        // Rows written without a UTC time (by a conversion, say) get one on request.
        const qint64 id = test::addContact(db->path(), {{"ContactDate", "2026-07-04"}, {"ContactTime", "12:00 PM"}});
        // This time cannot be read, so the contact stays without a UTC time. The count of 1 below
        // therefore means rows filled, not rows looked at.
        test::addContact(db->path(), {{"ContactTime", "noon"}});
        QCOMPARE(fillContactUtc(*db), 1);
        // 12:00 PM is noon, and in July four hours are added, which gives 16:00Z.
        QCOMPARE(db->scalar(QStringLiteral("SELECT ContactUtc FROM dx_contact WHERE ID = ?"), {id}).toString(),
                 QStringLiteral("2026-07-04T16:00Z"));
    }

    // A column added by hand (or by a step cut short elsewhere) is kept with
    // its values; only the empty rows are filled.
    void stepRunsAgainOverItsOwnColumn()
    {
        test::TempAppFolder home;
        const QString log = home.createOldLog();
        // Both contacts have the same local time and the default date, so a fill gives both the
        // same text. Only the value set by hand on the first can make them differ.
        const qint64 a = test::addContact(log, {{"ContactTime", "03:45 PM"}});
        const qint64 b = test::addContact(log, {{"ContactTime", "03:45 PM"}});
        auto db = Database::open(log);
        // The column now exists while the log's version still says it does not. SQLite refuses to
        // add a column twice, so the upgrade step has to look for it first.
        db->execute(QStringLiteral("ALTER TABLE dx_contact ADD COLUMN ContactUtc TEXT"));
        // The seven seconds cannot come from "03:45 PM", so they prove afterwards that this value
        // was kept and not worked out again.
        db->execute(QStringLiteral("UPDATE dx_contact SET ContactUtc = '2026-12-01T20:45:07Z' WHERE ID = ?"), {a});
        QVERIFY(upgradeLog(*db).ok);
        QCOMPARE(db->scalar(QStringLiteral("SELECT ContactUtc FROM dx_contact WHERE ID = ?"), {a}).toString(),
                 QStringLiteral("2026-12-01T20:45:07Z"));
        QCOMPARE(db->scalar(QStringLiteral("SELECT ContactUtc FROM dx_contact WHERE ID = ?"), {b}).toString(),
                 QStringLiteral("2026-12-01T20:45Z"));
        QCOMPARE(logSchemaVersion(*db), kLogSchemaVersion);
    }

    // The indexes of version 3: the lists' counts and sort keys are served
    // by them, and the queries that had an index keep it (the US and QSL
    // indexes hold few values and must not win over State or CallSign).
    void listIndexesServeTheirQueries_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("plan");
        // SQLite writes COVERING INDEX in its plan when the index alone answers the query and the
        // table's rows are not read, which is what makes such a count cheap.
        QTest::newRow("foreign count") << "SELECT count(*) FROM dx_contact WHERE US = 'N'" << "COVERING INDEX dx_contact_us";
        QTest::newRow("unconfirmed count") << "SELECT count(*) FROM dx_contact WHERE QSL = 0" << "COVERING INDEX dx_contact_qsl";
        // Both conditions have an index. State narrows the search far more than a column with two
        // usual values, so the plan must name the State index.
        QTest::newRow("one state of the US")
            << "SELECT CallSign FROM dx_contact WHERE US = 'Y' AND State = 'TX'" << "INDEX dx_contact_state";
        // Reading along the CallSign index gives the order for free; choosing the US index here
        // would force a sort afterwards.
        QTest::newRow("US by call sign")
            << "SELECT * FROM dx_contact WHERE US = 'Y' ORDER BY CallSign" << "INDEX dx_contact_callsign";
        QTest::newRow("unconfirmed by date")
            << "SELECT * FROM dx_contact WHERE QSL = 0 ORDER BY ContactDate" << "INDEX dx_contact_date";
        // SQLite matches an expression to an index only when the two agree, collation included.
        // The query takes its text from listDateExpression rather than a copy, so a change there
        // is tested along with the index.
        QTest::newRow("UTC dates in order")
            << "SELECT ID FROM dx_contact WHERE " + listDateExpression() + " COLLATE NOCASE > '2001' ORDER BY "
                   + listDateExpression() + " COLLATE NOCASE, ID LIMIT 10"
            << "INDEX dx_contact_listdate";
        QTest::newRow("wide locations") << "SELECT ID FROM dx_contact WHERE " + wideTextTest("Location")
                                        << "INDEX dx_contact_location_wide";
        QTest::newRow("wide UTC dates") << "SELECT ID FROM dx_contact WHERE " + wideTextTest(listDateExpression())
                                        << "INDEX dx_contact_listdate_wide";
    }
    // Asks SQLite how it would run the query instead of timing it. The log has no contacts: the
    // plan rests on the schema and the planner's estimates, so none are needed.
    void listIndexesServeTheirQueries()
    {
        QFETCH(QString, sql);
        QFETCH(QString, plan);
        test::TempAppFolder home;
        const QString log = home.createLog();
        auto db = Database::open(log);
        QStringList steps;
        QSqlQuery q = db->query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        // Each row of EXPLAIN QUERY PLAN describes one step, and its fourth column holds the
        // readable text.
        while (q.next())
            steps << q.value(3).toString();
        // The expected plan is looked for as a part of the text, so "INDEX dx_contact_date" also
        // accepts a covering use of that index, while the rows that say COVERING insist on it.
        QVERIFY2(steps.join(u'|').contains(plan), qPrintable(steps.join(u'|')));
        // SQLite names a temporary B-tree when it has to sort the rows itself. Its absence shows
        // that the index supplies the order as well as the search.
        QVERIFY2(!steps.join(u'|').contains(QStringLiteral("TEMP B-TREE")), qPrintable(steps.join(u'|')));
    }

    // The confirmation columns arrive empty, except the card's received
    // status of contacts whose QSL box is set.
    void oldLogGetsConfirmationColumns()
    {
        test::TempAppFolder home;
        const QString log = home.createOldLog();
        const qint64 card = test::addContact(log, {{"QSL", 1}});
        const qint64 none = test::addContact(log, {{"QSL", 0}});
        // This form takes the path and manages its own connection, unlike the calls that pass an
        // open Database.
        QVERIFY(upgradeLog(log).ok);
        auto db = Database::open(log);
        QCOMPARE(logSchemaVersion(*db), kLogSchemaVersion);
        // A column name cannot be bound as a parameter, so it is put into the SQL text; the names
        // come from the program's own list, which means that a column added there is tested too.
        for (const QString& c : confirmationColumns()) {
            const QVariant a = db->scalar(QStringLiteral("SELECT %1 FROM dx_contact WHERE ID = ?").arg(c), {card});
            const QVariant b = db->scalar(QStringLiteral("SELECT %1 FROM dx_contact WHERE ID = ?").arg(c), {none});
            // For the contact with its QSL box set, QslRcvd alone must be Y. For the other contact
            // each column must be NULL, which is checked strictly on the next line.
            QCOMPARE(a.isNull() ? QString() : a.toString(), c == QLatin1String("QslRcvd") ? QStringLiteral("Y") : QString());
            QVERIFY2(b.isNull(), qPrintable(c));
        }
    }

    // A log from the version before the kept counts gets them, counted
    // from its contacts, and its contacts' entities once a country list names them.
    void upgradeBuildsTheKeptCounts()
    {
        test::TempAppFolder home;
        const QString log = home.createLog();
        test::addContact(log, {{"CallSign", "JA1ABC"}, {"Band", 20}, {"Mode", "CW"}, {"QSL", 1}, {"US", "N"}});
        test::addContact(log, {{"CallSign", "W1AW"}, {"Band", 2}, {"Mode", "usb"}, {"US", "Y"}, {"State", "CT"},
                               {"StateDesig", "1"}, {"Antenna", "Beam"}});
        test::addContact(log, {{"CallSign", "K1ABC"}, {"Band", QVariant()}, {"Mode", QVariant()}, {"US", "y"}});
        {
            // The log as the version before wrote it.
            auto db = Database::open(log);
            // The names are gathered first and the triggers dropped in a second loop, so
            // sqlite_master is not changed while it is being read.
            QStringList triggers;
            db->eachRow(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'"), {},
                        [&](const RowCursor& r) { triggers << r.text(0); });
            QVERIFY(!triggers.isEmpty());
            for (const QString& t : triggers)
                db->execute(QStringLiteral("DROP TRIGGER %1").arg(t));
            for (const char* t : {"dx_sum_standing", "dx_sum_bands", "dx_sum_stats", "dx_sum_states", "dx_summary_state"})
                db->execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
            // SQLite will not drop a column that an index or trigger still names, so the triggers
            // and this index go before EntityKey does.
            db->execute(QStringLiteral("DROP INDEX dx_contact_entity_pending"));
            db->execute(QStringLiteral("ALTER TABLE dx_contact DROP COLUMN EntityKey"));
            // The version number decides which upgrade steps run. Without setting it back,
            // upgradeLog would take the log to be current and leave the tables missing.
            db->execute(QStringLiteral("PRAGMA user_version = %1").arg(kSummaryLogVersion - 1));
        }
        auto db = Database::open(log);
        // Missing tables and triggers must give the answer false here, not an exception.
        QVERIFY(!summariesIntact(*db));
        // A replacement for the country list: the first function places a call sign in an entity,
        // the second identifies the list used. Calls starting with J get 7, others 3.
        const EntityKeys keys{[](const QString& call) { return call.startsWith(u'J') ? 7 : 3; },
                              [] { return QByteArray("list A"); }};
        const EntityKeys before = entityKeys();
        // The entity functions are set for the whole process. They are put back right after the
        // upgrade and before its result is checked, because a failing check leaves the slot at
        // once and later slots would inherit the replacement.
        setEntityKeys(keys);
        const SchemaUpgrade up = upgradeLog(*db);
        setEntityKeys(before);
        QVERIFY2(up.ok, qPrintable(up.message));
        QCOMPARE(up.from, kSummaryLogVersion - 1);
        QCOMPARE(logSchemaVersion(*db), kLogSchemaVersion);
        QVERIFY(summariesIntact(*db));
        // The last argument chooses between the kept counts and counting anew; both must give the
        // same lines. The check for a non-empty result keeps two empty lists from passing as
        // equal.
        for (Summary s : {Summary::Standing, Summary::Bands, Summary::Stats, Summary::States}) {
            QCOMPARE(summaryLines(*db, s, false), summaryLines(*db, s, true));
            QVERIFY(!summaryLines(*db, s, false).isEmpty());
        }
        QCOMPARE(keptContacts(*db), 3);
        // The log remembers which country list its entity keys came from, so a later list with
        // another identity can be noticed.
        QCOMPARE(entityKeyCountries(*db), QByteArray("list A"));
        QCOMPARE(db->scalar(QStringLiteral("SELECT group_concat(EntityKey) FROM dx_contact")).toString(), QStringLiteral("7,3,3"));
        // Another country list: every contact is placed again, the counts follow.
        QCOMPARE(rekeyEntities(*db, {[](const QString&) { return 5; }, [] { return QByteArray("list B"); }}), 3);
        QCOMPARE(summaryLines(*db, Summary::Standing, false), summaryLines(*db, Summary::Standing, true));
        // The three contacts differ in band and mode, so placing them all in entity 5 must still
        // leave three separate rows.
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM dx_sum_standing WHERE EntityKey = 5")).toInt(), 3);
    }

    // A log whose counts were kept by the triggers of the version before
    // gets this version's triggers; its counts stay and keep following.
    void upgradeMakesTheTriggersAgain()
    {
        test::TempAppFolder home;
        const QString log = home.createLog();
        test::addContact(log, {{"CallSign", "JA1ABC"}, {"Band", 20}, {"Mode", "CW"}, {"QSL", 1}, {"US", "N"}});
        test::addContact(log, {{"CallSign", "W1AW"}, {"Band", 2}, {"Mode", "SSB"}, {"US", "Y"}, {"State", "CT"}});
        // Sorted by name, so the list taken before and the one taken after the upgrade can be
        // compared directly.
        auto triggerSql = [](Database& db) {
            QStringList sql;
            db.eachRow(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' ORDER BY name"), {},
                       [&](const RowCursor& r) { sql << r.text(0) + u'=' + r.text(1); });
            return sql;
        };
        QStringList current;
        {
            auto db = Database::open(log);
            current = triggerSql(*db);
            QVERIFY(!current.isEmpty());
            // The version before: another body under the same name.
            db->execute(QStringLiteral("DROP TRIGGER dx_sum_delete"));
            // This body counts down only the bands and the total. Had the upgrade left it in
            // place, the deletion below would keep the other three summaries one contact too high.
            // IS is used because, unlike =, it also matches a missing band or mode with NULL.
            db->execute(QStringLiteral("CREATE TRIGGER dx_sum_delete AFTER DELETE ON dx_contact BEGIN "
                                       "UPDATE dx_summary_state SET Value = Value - 1 WHERE Name = 'rows'; "
                                       "UPDATE dx_sum_bands SET N = N - 1 WHERE Band IS OLD.Band AND US IS OLD.US "
                                       "AND Mode IS OLD.Mode; END"));
            db->execute(QStringLiteral("PRAGMA user_version = %1").arg(kSummaryTriggersVersion - 1));
        }
        auto db = Database::open(log);
        const SchemaUpgrade up = upgradeLog(*db);
        QVERIFY2(up.ok, qPrintable(up.message));
        QCOMPARE(up.from, kSummaryTriggersVersion - 1);
        QCOMPARE(logSchemaVersion(*db), kLogSchemaVersion);
        QCOMPARE(triggerSql(*db), current);
        QVERIFY(summariesIntact(*db));
        // The counts were made by the old log's own triggers; deleting now runs the new ones, so
        // the comparison covers counts carried over and then changed.
        db->execute(QStringLiteral("DELETE FROM dx_contact WHERE CallSign = 'W1AW'"));
        for (Summary s : {Summary::Standing, Summary::Bands, Summary::Stats, Summary::States})
            QCOMPARE(summaryLines(*db, s, false), summaryLines(*db, s, true));
        QCOMPARE(keptContacts(*db), 1);
    }

    // The kept counts made in one read of the rows (a recount, the rows of a
    // bulk insert) equal a fresh count, for values that differ only in their
    // stored type, letter case, blanks or a missing value.
    void countsMadeInOneReadMatchAFreshCount_data()
    {
        QTest::addColumn<bool>("bulk"); // the rows added by a bulk insert, else the log recounted
        QTest::newRow("whole log recounted") << false;
        QTest::newRow("rows of a bulk insert") << true;
    }
    // Both ways of counting many rows at once, a bulk insert and a repair, get the same nine
    // contacts on top of one that is already counted.
    void countsMadeInOneReadMatchAFreshCount()
    {
        QFETCH(bool, bulk);
        test::TempAppFolder home;
        const QString log = home.createLog();
        test::addContact(log, {{"CallSign", "W1AW"}, {"Band", 20}, {"Mode", "CW"}, {"US", "Y"}, {"State", "CT"}});
        // Values that a careless grouping would join or split: bands 20.5 and 20.25, which both
        // cut down to 20; CW beside cw; an empty mode beside a missing one; confirmation marks
        // with a blank before or after; and a state on a contact outside the US.
        const QList<QVariantMap> rows{
            {{"CallSign", "W1AW"}, {"Band", 20}, {"Mode", "CW"}, {"US", "Y"}, {"State", "CT"}, {"LotwRcvd", "Y"}},
            {{"CallSign", "W1AW"}, {"Band", "20"}, {"Mode", "cw"}, {"US", "y"}, {"State", "ct"}, {"LotwRcvd", " v"}},
            {{"CallSign", "W1AW"}, {"Band", 20}, {"Mode", "CW"}, {"US", "Y"}, {"State", "CT"}},
            {{"CallSign", "K1ABC"}, {"Band", 20.5}, {"Mode", "CW"}, {"US", "Y"}, {"State", "CT"}, {"QSL", 1}},
            {{"CallSign", "K1ABC"}, {"Band", 20.25}, {"Mode", "CW"}, {"US", "Y"}, {"State", "CT"}, {"QSL", 1}},
            {{"CallSign", "K1ABC"}, {"Band", QVariant()}, {"Mode", QVariant()}, {"US", QVariant()}, {"QslSent", "y"}},
            {{"CallSign", "JA1ABC"}, {"Band", 20}, {"Mode", ""}, {"US", "N"}, {"StateDesig", "3"}, {"LotwSent", "Y "}},
            {{"CallSign", "JA1ABC"}, {"Band", 20}, {"Mode", "CW"}, {"US", "N"}, {"Antenna", "Beam"}, {"LotwRcvd", "N"}},
            {{"CallSign", "W2XYZ"}, {"Band", 40}, {"Mode", "SSB"}, {"US", "Y"}, {"StateDesig", "2"}, {"Antenna", "beam"},
             {"State", "NY"}, {"QSL", 1}, {"LotwRcvd", "y"}},
        };
        const EntityKeys before = entityKeys();
        // K1ABC gets -1, the other calls 7 or 3. The check near the end finds no NULL keys among
        // the added rows, so a negative answer has to be stored like the others.
        setEntityKeys({[](const QString& call) { return call.startsWith(u'J') ? 7 : call == QLatin1String("K1ABC") ? -1 : 3; },
                       [] { return QByteArray("list A"); }});
        auto db = Database::open(log);
        if (bulk) {
            // IMMEDIATE takes the write lock at once, so another writer cannot come between the
            // inserts and the counting. The rows and their counts are then committed together, and
            // other connections do not see one without the other.
            db->execute(QStringLiteral("BEGIN IMMEDIATE"));
            // The value returned here has to be handed to endBulkInsert, which brings the counts
            // up to date for the rows added in between.
            const qint64 start = beginBulkInsert(*db);
            for (const QVariantMap& r : rows) {
                QStringList cols, marks;
                QVariantList values;
                // One loop fills names, marks and values, so the three lists stay in the same
                // order. Columns missing from the map are left out of the INSERT and get the
                // table's own default.
                for (auto it = r.begin(); it != r.end(); ++it) {
                    cols << it.key();
                    marks << QStringLiteral("?");
                    values << it.value();
                }
                db->execute(QStringLiteral("INSERT INTO dx_contact (%1) VALUES (%2)").arg(cols.join(u','), marks.join(u',')), values);
            }
            endBulkInsert(*db, start);
            db->execute(QStringLiteral("COMMIT"));
        } else {
            for (const QVariantMap& r : rows)
                test::addContact(log, r);
            // Clears the entity key of five of the ten contacts, so the recount has to place them
            // again and not just add up what is stored.
            db->execute(QStringLiteral("UPDATE dx_contact SET EntityKey = NULL WHERE rowid % 2 = 0"));
            // With a trigger missing the kept counts no longer count as intact, which is what
            // makes the repair below recount the whole log.
            db->execute(QStringLiteral("DROP TRIGGER dx_sum_insert"));
            QVERIFY(repairSummaries(*db));
        }
        setEntityKeys(before);
        QVERIFY(summariesIntact(*db));
        QCOMPARE(keptContacts(*db), qint64(rows.size() + 1));
        // The first contact is left out because it was added before the replacement entity
        // functions were set.
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM dx_contact WHERE EntityKey IS NULL AND rowid > 1")).toInt(), 0);
        for (Summary s : {Summary::Standing, Summary::Bands, Summary::Stats, Summary::States})
            QCOMPARE(summaryLines(*db, s, false), summaryLines(*db, s, true));
    }

    // A log changed behind the program's back keeps counts that can be
    // trusted where the triggers saw the change, and is counted again once
    // where they could not.
    void keptCountsOfALogChangedElsewhere_data()
    {
        QTest::addColumn<QStringList>("change");
        QTest::addColumn<bool>("intact"); // the kept counts still hold after the change
        // Triggers are stored in the log file itself, so they run for other programs that write
        // through SQLite as well, and the counts still hold.
        QTest::newRow("plain SQL insert, update and delete")
            << QStringList{"INSERT INTO dx_contact (CallSign, Band, Mode, US, State) VALUES ('W1AW', 20, 'CW', 'Y', 'CT')",
                           "UPDATE dx_contact SET Band = 40, QSL = 1 WHERE CallSign = 'JA1ABC'",
                           "DELETE FROM dx_contact WHERE CallSign = 'K1ABC'"}
            << true;
        // Dropping a table drops its triggers with it, and CREATE TABLE AS copies columns and rows
        // but neither indexes nor triggers. The renamed table looks right by name, yet the insert
        // that follows goes uncounted.
        QTest::newRow("table rebuilt by another program")
            << QStringList{"CREATE TABLE copy AS SELECT * FROM dx_contact", "DROP TABLE dx_contact",
                           "ALTER TABLE copy RENAME TO dx_contact",
                           "INSERT INTO dx_contact (CallSign, Band, Mode) VALUES ('DL1AAA', 2, 'FM')"}
            << false;
        QTest::newRow("triggers dropped, then a contact deleted")
            << QStringList{"DROP TRIGGER dx_sum_delete", "DELETE FROM dx_contact WHERE CallSign = 'W1AW'"} << false;
        // One contact goes and another comes, so the log has three contacts before and after.
        // Comparing the number of rows would find nothing wrong; the missing triggers have to give
        // it away.
        QTest::newRow("triggers dropped, last contact deleted and another added")
            << QStringList{"DROP TRIGGER dx_sum_insert", "DROP TRIGGER dx_sum_delete",
                           "DELETE FROM dx_contact WHERE rowid = (SELECT max(rowid) FROM dx_contact)",
                           "INSERT INTO dx_contact (CallSign, Band) VALUES ('VK9NA', 15)"}
            << false;
    }
    void keptCountsOfALogChangedElsewhere()
    {
        QFETCH(QStringList, change);
        QFETCH(bool, intact);
        test::TempAppFolder home;
        const QString log = home.createLog();
        test::addContact(log, {{"CallSign", "JA1ABC"}, {"Band", 20}, {"Mode", "CW"}, {"US", "N"}});
        test::addContact(log, {{"CallSign", "W1AW"}, {"Band", 2}, {"Mode", "FM"}, {"US", "Y"}, {"State", "CT"}});
        test::addContact(log, {{"CallSign", "K1ABC"}, {"Band", 20}, {"Mode", "USB"}, {"US", "Y"}, {"State", "MA"}});
        auto db = Database::open(log);
        for (const QString& sql : change)
            db->execute(sql);
        QCOMPARE(summariesIntact(*db), intact);
        // The return value says whether a recount was made, so it must be the opposite of what
        // summariesIntact answered.
        QCOMPARE(repairSummaries(*db), !intact);
        QVERIFY(summariesIntact(*db));
        for (Summary s : {Summary::Standing, Summary::Bands, Summary::Stats, Summary::States})
            QCOMPARE(summaryLines(*db, s, false), summaryLines(*db, s, true));
        QCOMPARE(keptContacts(*db), db->scalar(QStringLiteral("SELECT count(*) FROM dx_contact")).toLongLong());
        // Counted once: a second look finds nothing to do.
        QVERIFY(!repairSummaries(*db));
    }

    // An edit moves a contact between counts only when a column a count
    // reads holds another value (letter case included); any other edit
    // leaves the summary tables as they were.
    void keptCountsFollowEachEdit_data()
    {
        QTest::addColumn<QString>("update");
        QTest::addColumn<bool>("moves");
        QTest::newRow("comment only") << "UPDATE dx_contact SET Comment = 'tnx'" << false;
        // In SQLite an UPDATE OF trigger fires when a column is named in the SET clause, even if
        // its value stays the same. The comparison of old and new values has to be made in
        // addition.
        QTest::newRow("every counted column written with its own value")
            << "UPDATE dx_contact SET EntityKey = EntityKey, Band = Band, Mode = Mode, QSL = QSL, US = US, State = State, "
               "StateDesig = StateDesig, Antenna = Antenna, LotwRcvd = LotwRcvd, QslSent = QslSent, LotwSent = LotwSent"
            << false;
        // Y and V both count as confirmed, so the contact stays in the same group although the
        // stored text changes.
        QTest::newRow("LoTW Y to V, still confirmed") << "UPDATE dx_contact SET LotwRcvd = 'V' WHERE CallSign = 'W1AW'"
                                                      << false;
        // StateDesig is counted for US contacts only, and JA1ABC is marked N.
        QTest::newRow("state of a foreign contact") << "UPDATE dx_contact SET StateDesig = '4' WHERE CallSign = 'JA1ABC'"
                                                    << false;
        // The columns compare without regard to case, so an ordinary comparison of CW and cw would
        // find no change; the kept counts must still follow the stored spelling.
        QTest::newRow("mode in other letter case") << "UPDATE dx_contact SET Mode = 'cw' WHERE CallSign = 'JA1ABC'" << true;
        QTest::newRow("US in other letter case") << "UPDATE dx_contact SET US = 'Y' WHERE CallSign = 'K1ABC'" << true;
        QTest::newRow("band") << "UPDATE dx_contact SET Band = 40 WHERE CallSign = 'JA1ABC'" << true;
        QTest::newRow("card received") << "UPDATE dx_contact SET QSL = 1 WHERE CallSign = 'K1ABC'" << true;
        QTest::newRow("uploaded to LoTW") << "UPDATE dx_contact SET LotwSent = 'Y' WHERE CallSign = 'JA1ABC'" << true;
        QTest::newRow("LoTW confirmation withdrawn") << "UPDATE dx_contact SET LotwRcvd = 'N' WHERE CallSign = 'W1AW'"
                                                     << true;
        QTest::newRow("state of a US contact") << "UPDATE dx_contact SET State = 'RI' WHERE CallSign = 'W1AW'" << true;
        QTest::newRow("antenna") << "UPDATE dx_contact SET Antenna = 'Dipole'" << true;
        QTest::newRow("entity") << "UPDATE dx_contact SET EntityKey = 9 WHERE CallSign = 'JA1ABC'" << true;
        // The contact was stored with entity 7. Changing its call makes that key out of date, so
        // the counts have to move with the call sign even though the statement does not name
        // EntityKey.
        QTest::newRow("call sign: the entity is found again")
            << "UPDATE dx_contact SET CallSign = 'JA2XYZ' WHERE CallSign = 'JA1ABC'" << true;
        QTest::newRow("moved out of the US") << "UPDATE dx_contact SET US = 'N', State = NULL WHERE CallSign = 'W1AW'"
                                             << true;
    }
    void keptCountsFollowEachEdit()
    {
        QFETCH(QString, update);
        QFETCH(bool, moves);
        test::TempAppFolder home;
        const QString log = home.createLog();
        test::addContact(log, {{"CallSign", "JA1ABC"}, {"Band", 20}, {"Mode", "CW"}, {"US", "N"}, {"EntityKey", 7}});
        test::addContact(log, {{"CallSign", "W1AW"}, {"Band", 20}, {"Mode", "FT8"}, {"US", "Y"}, {"State", "CT"},
                               {"StateDesig", "1"}, {"Antenna", "Beam"}, {"QSL", 1}, {"LotwRcvd", "Y"}, {"EntityKey", 3}});
        test::addContact(log, {{"CallSign", "K1ABC"}, {"Band", 15}, {"Mode", "USB"}, {"US", "y"}, {"State", "MA"},
                               {"QslSent", "Y"}, {"EntityKey", 3}});
        auto db = Database::open(log);
        const QList<Summary> all{Summary::Standing, Summary::Bands, Summary::Stats, Summary::States};
        // Reads the stored tables directly, because summaryLines gives the counts' meaning and
        // would not reveal a row that was rewritten or left behind at zero.
        auto tables = [&] {
            // Every row as stored, groups counted down to 0 included.
            QStringList rows;
            for (const char* t : {"dx_sum_standing", "dx_sum_bands", "dx_sum_stats", "dx_sum_states"})
                db->eachRow(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)), {}, [&](const RowCursor& r) {
                    QStringList cells{QLatin1String(t)};
                    // The storage type is written beside the text, so the number 20 and the text
                    // "20" give different cells.
                    for (int c = 0; c < r.columns(); ++c)
                        cells << QStringLiteral("%1:%2").arg(int(r.type(c))).arg(r.text(c));
                    rows << cells.join(u'|');
                });
            return rows;
        };
        const QStringList before = tables();
        // An update that matched no contact would make the cases that expect no movement pass
        // without testing anything.
        QVERIFY(db->execute(update) > 0);
        // Checked for each case, moving or not: whatever the tables hold, the kept counts have to
        // agree with a fresh count.
        for (Summary s : all)
            QCOMPARE(summaryLines(*db, s, false), summaryLines(*db, s, true));
        QVERIFY(summariesIntact(*db));
        if (moves)
            QVERIFY(tables() != before);
        else
            QCOMPARE(tables(), before);
    }

    // Logs the program does not know are refused and left byte for byte.
    void unknownLogsAreNotUpgraded_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("says");
        QTest::newRow("newer version") << "PRAGMA user_version = 7" << "newer version";
        QTest::newRow("negative version") << "PRAGMA user_version = -3" << "unknown log version";
        // Without the local time the UTC time cannot be worked out, so the upgrade has to refuse
        // before it adds its column.
        QTest::newRow("no time column") << "ALTER TABLE dx_contact DROP COLUMN ContactTime" << "ContactTime";
        // Here the version number claims more than the table holds. The upgrade must compare the
        // two instead of trusting the number and going on to later steps.
        QTest::newRow("version 1 without its column") << "PRAGMA user_version = 1" << "has no column ContactUtc";
        QTest::newRow("version 2 without its columns") << "PRAGMA user_version = 2" << "has no column";
    }
    // Each change is made to an old log before start-up sees it. Refusal has three parts: ok is
    // false, the message names the file and the reason, and the file is untouched.
    void unknownLogsAreNotUpgraded()
    {
        QFETCH(QString, change);
        QFETCH(QString, says);
        test::TempAppFolder home;
        const QString log = home.createOldLog();
        test::addContact(log, {});
        Database::open(log)->execute(change);
        // Compares the raw file and not its tables, since even a commit that changes no visible
        // data alters the counter in SQLite's file header.
        auto bytes = [&] {
            QFile f(log);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        };
        const QByteArray before = bytes();
        const StartFiles start = prepareStartFiles();
        QVERIFY(!start.ok);
        QVERIFY2(start.error.contains(says, Qt::CaseInsensitive), qPrintable(start.error));
        QVERIFY(start.error.contains(log));
        QVERIFY(start.error.contains(QStringLiteral("not been changed")));
        QCOMPARE(bytes(), before);
    }

    // A log another program holds locked is not half upgraded.
    void lockedLogIsLeftAtItsVersion()
    {
        test::TempAppFolder home;
        const QString log = home.createOldLog();
        test::addContact(log, {});
        auto locker = Database::open(log);
        // An exclusive transaction keeps other connections from writing for as long as it is open,
        // so the upgrade cannot get its own transaction through.
        locker->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        const SchemaUpgrade up = upgradeLog(log);
        // The lock is released before the checks: the reads below need access to the file, and a
        // failed check would otherwise leave the slot with the transaction still open.
        locker->execute(QStringLiteral("ROLLBACK"));
        QVERIFY(!up.ok);
        QVERIFY(up.message.contains(log));
        auto db = Database::open(log);
        // Neither the version nor the column may have changed. A log with one but not the other
        // would send the next upgrade down the wrong path.
        QCOMPARE(logSchemaVersion(*db), 0);
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('dx_contact') "
                                           "WHERE name = 'ContactUtc'")).toInt(), 0);
        // The refusal was only for the time of the lock; the same log goes through once it is
        // free.
        QVERIFY(upgradeLog(log).ok);
    }
};

// The class is defined in this source file rather than a header, so moc's output for Q_OBJECT has
// to be included below it, where the class definition is already known.
DX_TEST_MAIN(TestStore)
#include "tst_store.moc"
