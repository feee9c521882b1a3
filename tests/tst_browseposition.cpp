// The place in a record set the browse buttons and the searches move:
// Next and Previous stop at the ends, a search that finds nothing keeps it.
#include "TestSupport.h"

#include "app/BrowsePosition.h"
#include "store/DbEngine.h"

#include <QApplication>

using namespace dx;

// Checks how a browse step or a search changes the position of a record set. Three contacts are
// written to a temporary log and the database is opened once; each data row then opens its own
// record set, sets the starting position, makes one call and compares both the returned bool and
// the position afterwards. The metatype declaration lets BrowseStep be a column of the data table,
// which holds its values as QVariant.
Q_DECLARE_METATYPE(dx::BrowseStep)

class TestBrowsePosition : public QObject {
    Q_OBJECT
    test::TempAppFolder home_;
    // Declared after home_, so it is destroyed first and the database handle goes before the
    // folder that holds its log.
    std::shared_ptr<Database> db_;
    // ORDER BY ID ties positions to insertion order: 0 is W1AW, 1 is K1ABC, 2 is DL1XYZ. The
    // numbers in both data tables rely on that.
    std::unique_ptr<RecordSet> contacts()
    {
        return db_->openRecordset(QStringLiteral("SELECT * FROM dx_contact ORDER BY ID"));
    }

private slots:
    void initTestCase()
    {
        const QString log = home_.createLog();
        // Stored order: W1AW, K1ABC, DL1XYZ.
        const QList<std::pair<const char*, const char*>> rows{
            {"W1AW", "Newington"}, {"K1ABC", "Boston"}, {"DL1XYZ", "Berlin"}};
        for (const auto& [call, location] : rows)
            test::addContact(log, {{"callsign", QString::fromLatin1(call)},
                                   {"location", QString::fromLatin1(location)}});
        db_ = Database::open(log);
    }

    void move_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<BrowseStep>("step");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<int>("to");
        QTest::newRow("first") << 2 << BrowseStep::First << true << 0;
        QTest::newRow("last") << 0 << BrowseStep::Last << true << 2;
        QTest::newRow("next") << 0 << BrowseStep::Next << true << 1;
        QTest::newRow("previous") << 2 << BrowseStep::Previous << true << 1;
        // A refused step returns false and leaves the position alone: Next from 2, the last of
        // three, stays at 2.
        QTest::newRow("next past the last") << 2 << BrowseStep::Next << false << 2;
        QTest::newRow("previous past the first") << 0 << BrowseStep::Previous << false << 0;
    }
    void move()
    {
        QFETCH(int, from);
        QFETCH(BrowseStep, step);
        QFETCH(bool, moved);
        QFETCH(int, to);
        auto rs = contacts();
        rs->setPosition(from);
        QCOMPARE(BrowsePosition::move(*rs, step), moved);
        QCOMPARE(rs->position(), qsizetype(to));
        // Even after a refused step the set must still stand on a record, not past either end.
        QVERIFY(!rs->eof() && !rs->bof());
    }

    void find_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("at");
        QTest::newRow("call sign") << 0 << "callsign" << "K1ABC" << true << 1;
        // Starts at 2 and expects 1, so the search has to look at records before the starting
        // place too.
        QTest::newRow("any letter case") << 2 << "callsign" << "k1abc" << true << 1;
        QTest::newRow("the first of the set, not the next") << 2 << "callsign" << "W1AW" << true << 0;
        QTest::newRow("location") << 0 << "location" << "Berlin" << true << 2;
        QTest::newRow("none: the place stays") << 2 << "callsign" << "N0NE" << false << 2;
        // K1 begins K1ABC, the very record at the start position 1, so only the returned false
        // shows that a partial match was refused.
        QTest::newRow("part of a call sign is none") << 1 << "callsign" << "K1" << false << 1;
    }
    void find()
    {
        QFETCH(int, from);
        QFETCH(QString, column);
        QFETCH(QString, key);
        QFETCH(bool, found);
        QFETCH(int, at);
        auto rs = contacts();
        rs->setPosition(from);
        QCOMPARE(BrowsePosition::find(*rs, column, key), found);
        QCOMPARE(rs->position(), qsizetype(at));
    }
};

DX_TEST_MAIN(TestBrowsePosition)
#include "tst_browseposition.moc"
