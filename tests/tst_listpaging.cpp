// The contact lists read a block at a time: the same rows in the same order
// as the whole read, at every block boundary, after contacts are saved and
// deleted while the list is open, and through the real window as its grid
// scrolls.
#include "ScriptedUi.h"
#include "TestSupport.h"
#include "WindowTestBed.h"

#include "app/DXMain.h"
#include "platform/TimeEntry.h"
#include "queries/ContactListWindow.h"
#include "queries/KeywordEntryDialog.h"
#include "queries/KeywordResultsWindow.h"
#include "queries/LocationQueryWindow.h"
#include "queries/QueryText.h"
#include "session/AppWindows.h"
#include "shared/DateText.h"
#include "shared/TextOrder.h"
#include "reports/ReportWindows.h"
#include "store/DbEngine.h"
#include "store/LogFile.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>

using namespace dx;

namespace {

// Keys the log's NOCASE index and the program order alike (ASCII, letter
// case, blanks, signs around the letters) and keys only the program orders
// (accents, other alphabets, a tab); long runs of one key cross the blocks.
const QVariant kLocations[] = {
    "Boston", "boston", "BOSTON", "Paris", "Zürich", "ZÜRICH", "Zug", "Zv", "Straße", "STRASSE",
    "Strasse", "Éire", "Eire", "Curaçao", "Curacao", "_Under", "[Bracket]", "", QVariant(),
    "Tab\there", "Москва", "Springfield ", "  Lead blank", "émile", "Ωmega", "a"};
const QVariant kCalls[] = {"K1ABC", "k1abc", "W1AW", "ÖH2BH", "oh2bh", QVariant(), "", "DL1XYZ",
                           "JA1_Q", "JA1[Q", "ZZ9Z", "9A1A", "Ψ1A"};
const QVariant kDates[] = {"2026-12-01", "1999-01-02", "2020-02-29", QVariant(), "", "31/12/2020",
                           "２０２０-01-01", "2026-12-01", "2001-07-04"};
const QVariant kUtcs[] = {QVariant(), "", "2026-12-02T01:00Z", "1999-01-01T23:59Z", "２０２１-01-01T00:00Z"};
const QVariant kStates[] = {"MA", "MA", "IL", QVariant(), " TX", "MA", "ma", "MA", "TX", "Québec", "QUÉBEC", "MA", "MA", "MA", "MA", "MA"};
const QVariant kUs[] = {"Y", "N", "N", QVariant(), "Y", "n", "y", ""};
// Comments the keyword "pileup" finds in three of seven, and a near miss.
const QVariant kComments[] = {"Big pileup", "PILEUP!", "pile-up", QVariant(), "", "50% off", "pileup"};

constexpr int kContacts = 4000;
// A walk through the index that never gives way to the one-pass read.
constexpr qint64 kNoRest = std::numeric_limits<qint64>::max();

struct Case {
    QString where;
    QVariantList values;
    ListOrder order;
    LocationStyle style;
    bool utc;
    QString oracle; // the list's own whole read, where it had one
};

} // namespace

Q_DECLARE_METATYPE(ListOrder)
Q_DECLARE_METATYPE(LocationStyle)

class TestListPaging : public QObject, public test::WindowTestBed {
    Q_OBJECT

    // The late contacts of the fixture: after every list's first block in
    // every order, one with ASCII keys and one with keys the program orders.
    QVector<qint64> late_;

    // A log of kContacts contacts drawn from the key tables in a fixed
    // pseudo-random order.
    void fillLog()
    {
        auto db = Database::open(log);
        db->begin();
        quint32 seed = 12345;
        auto pick = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return int((seed >> 8) % quint32(n));
        };
        const QString insert = QStringLiteral(
            "INSERT INTO dx_contact (CallSign, Location, State, US, QSL, Frequency, ContactDate, ContactUtc, Comment)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < kContacts; ++i) {
            // One in three at Boston: a run of equal keys over many blocks.
            const QVariant location = pick(3) == 0 ? QVariant("Boston") : kLocations[pick(std::size(kLocations))];
            QVariant call = kCalls[pick(std::size(kCalls))];
            if (pick(2) == 0 && !call.isNull())
                call = call.toString() + QString::number(pick(50));
            const QVariant frequency = pick(7) == 0 ? QVariant() : QVariant(1.8 + pick(1000) / 7.0);
            db->execute(insert, {call, location, kStates[pick(std::size(kStates))], kUs[pick(std::size(kUs))],
                                 pick(3) == 0 ? 1 : 0, frequency, kDates[pick(std::size(kDates))],
                                 kUtcs[pick(std::size(kUtcs))], kComments[pick(std::size(kComments))]});
        }
        db->commit();
        late_.clear();
        for (const char* us : {"Y", "N"}) {
            late_ << addLate(us, false) << addLate(us, true);
        }
    }

    // A contact whose location, call sign and date sort after nearly all
    // others: in plain ASCII, or in letters only the program orders.
    qint64 addLate(const QString& us, bool wide, double frequency = 14.225)
    {
        return test::addContact(
            log, {{"US", us}, {"State", "MA"}, {"QSL", 0}, {"ContactUtc", QVariant()}, {"Frequency", frequency},
                  {"Comment", "late in the pileup"},
                  {"Location", wide ? QStringLiteral("Москва") : QStringLiteral("Zv")},
                  {"CallSign", wide ? QStringLiteral("Я1LATE") : QStringLiteral("ZZ9LATE")},
                  {"ContactDate", wide ? QStringLiteral("２０９９-01-01") : QStringLiteral("2099-01-01")}});
    }

    static QStringList texts(const QVector<ListRow>& rows, int from = 0, int to = -1)
    {
        QStringList out;
        for (int i = from; i < (to < 0 ? rows.size() : std::min<int>(to, rows.size())); ++i)
            out << listRowText(rows[i]);
        return out;
    }

    QStringList modelTexts(const ContactListModel& m, int from = 0, int to = -1)
    {
        QStringList out;
        for (int i = from; i < (to < 0 ? m.rowCount() : std::min(to, m.rowCount())); ++i)
            out << listRowText(m.row(i));
        return out;
    }

    // Today's whole read of a case.
    QVector<ListRow> fullRead(const Case& c)
    {
        auto db = Database::open(log);
        return c.oracle.isEmpty() ? readOrderedListRows(*db, c.where, c.values, c.order, c.style)
                                  : readListRows(*db, c.oracle, c.values, c.style);
    }

    ListSource source(const Case& c) { return {c.where, c.values, c.order, c.style, !c.oracle.isEmpty()}; }

    Case fetchCase()
    {
        QFETCH(QString, where);
        QFETCH(QVariantList, values);
        QFETCH(ListOrder, order);
        QFETCH(LocationStyle, style);
        QFETCH(bool, utc);
        QFETCH(QString, oracle);
        return {where, values, order, style, utc, oracle};
    }

    void casesTable()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<ListOrder>("order");
        QTest::addColumn<LocationStyle>("style");
        QTest::addColumn<bool>("utc");
        QTest::addColumn<QString>("oracle");
        const QString foreign = QStringLiteral("US = 'N'");
        const QString domestic = QStringLiteral("US = 'Y'");
        const QString unconfirmed = QStringLiteral("QSL = 0");
        QTest::newRow("foreign by location") << foreign << QVariantList{} << ListOrder::Location << LocationStyle::Plain << false << QString();
        QTest::newRow("foreign by call sign") << foreign << QVariantList{} << ListOrder::CallSign << LocationStyle::Plain << false << QString();
        QTest::newRow("domestic by location") << domestic << QVariantList{} << ListOrder::Location << LocationStyle::WithState << false << QString();
        QTest::newRow("domestic by call sign") << domestic << QVariantList{} << ListOrder::CallSign << LocationStyle::WithState << false << QString();
        QTest::newRow("one state of the map, Loc Sort")
            << QStringLiteral("US = 'Y' AND State = ?") << QVariantList{"ma"} << ListOrder::Location
            << LocationStyle::WithState << false << QString();
        QTest::newRow("listing by call sign") << QString() << QVariantList{} << ListOrder::CallSign << LocationStyle::WithState << false << QString();
        QTest::newRow("listing by date") << QString() << QVariantList{} << ListOrder::ContactDate << LocationStyle::WithState << false << QString();
        QTest::newRow("listing by date, UTC entry") << QString() << QVariantList{} << ListOrder::ContactDate << LocationStyle::WithState << true << QString();
        QTest::newRow("foreign by location, UTC entry") << foreign << QVariantList{} << ListOrder::Location << LocationStyle::Plain << true << QString();
        QTest::newRow("unconfirmed by date") << unconfirmed << QVariantList{} << ListOrder::ContactDate << LocationStyle::WithState << false << QString();
        // The map's state list: by call sign, the local date as stored.
        for (bool utc : {false, true})
            QTest::addRow("map's state list%s", utc ? ", UTC entry" : "")
                << QStringLiteral("us = 'Y' AND state = ?") << QVariantList{"MA"} << ListOrder::CallSign
                << LocationStyle::WithState << utc
                << QStringLiteral("SELECT state, location, callsign, frequency, contactdate, qsl FROM dx_contact"
                                  " WHERE us = 'Y' AND state = ? ORDER BY callsign COLLATE UNICASE, ID");
        // Query > Keyword Comment Search: the call signs in their order.
        QTest::newRow("keyword results") << QStringLiteral("Comment LIKE ? ESCAPE '\\'")
                                         << QVariantList{likeContains(QStringLiteral("pileup"))} << ListOrder::CallSign
                                         << LocationStyle::Plain << false << QString();
        QTest::newRow("unconfirmed by location") << unconfirmed << QVariantList{} << ListOrder::Location << LocationStyle::WithState << false << QString();
    }

private slots:
    void init()
    {
        setUp();
        fillLog();
    }
    void cleanup()
    {
        setUtcEntryOn(false);
        tearDown();
    }

    // Blocks of every size give the whole read's rows in its order, block
    // boundaries falling inside runs of equal keys and between the keys the
    // index orders and those the program merges in.
    void pagerMatchesTheFullRead_data() { casesTable(); }
    void pagerMatchesTheFullRead()
    {
        const Case c = fetchCase();
        QVERIFY(setUtcEntryOn(c.utc));
        const QStringList full = texts(fullRead(c));
        QVERIFY(full.size() > 300);
        // The walk through the index alone, the rest read in one pass after
        // the first block, and the pager's own choice.
        for (const auto& [block, walk] : {std::pair{1, -1}, {7, -1}, {100, -1}, {1, kNoRest}, {7, kNoRest},
                                          {100, kNoRest}, {1, 0}, {7, 0}, {100, 150}}) {
            ListPager pager(Database::open(log), source(c));
            if (walk >= 0)
                pager.setWalkRows(walk);
            QCOMPARE(pager.count(), qint64(full.size()));
            QStringList got;
            while (!pager.atEnd()) {
                const QVector<ListRow> rows = pager.next(block);
                QVERIFY(!rows.isEmpty());
                QVERIFY(rows.size() <= block);
                got += texts(rows);
                if (got.size() > full.size())
                    break;
            }
            QCOMPARE(got.size(), full.size());
            for (int i = 0; i < full.size(); ++i)
                if (got[i] != full[i])
                    QFAIL(qPrintable(QStringLiteral("block %1, walk %2, row %3: %4 instead of %5")
                                         .arg(block).arg(walk).arg(i).arg(got[i], full[i])));
            QVERIFY(pager.next(block).isEmpty());
        }
    }

    // The lists' counts come from the counts the log keeps, the same figure
    // as a COUNT after saves, edits and deletes; a log whose kept counts
    // cannot be trusted is counted.
    void countFromTheKeptCounts_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("whole log") << QString();
        QTest::newRow("foreign") << QStringLiteral("US = 'N'");
        QTest::newRow("domestic") << QStringLiteral("US = 'Y'");
        QTest::newRow("unconfirmed") << QStringLiteral("QSL = 0");
        QTest::newRow("one state (no kept count)") << QStringLiteral("US = 'Y' AND State = 'MA'");
    }
    void countFromTheKeptCounts()
    {
        QFETCH(QString, where);
        auto db = Database::open(log);
        db->execute(QStringLiteral("UPDATE dx_contact SET US = 'y', QSL = 1 WHERE ID % 7 = 0"));
        db->execute(QStringLiteral("UPDATE dx_contact SET US = NULL, QSL = 0 WHERE ID % 11 = 0"));
        db->execute(QStringLiteral("DELETE FROM dx_contact WHERE ID % 13 = 0"));
        const QString countSql = QStringLiteral("SELECT count(*) FROM dx_contact") + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
        const qint64 counted = db->scalar(countSql).toLongLong();
        QVERIFY(counted > 0);
        const ListSource source{where, {}, ListOrder::Location, LocationStyle::WithState};
        QCOMPARE(ListPager(db, source).count(), counted);
        // A kept count changed behind the triggers' back shows: the figure is
        // the kept one where the log keeps it (the whole log's kept count is
        // checked against the log's own before it is trusted).
        db->execute(QStringLiteral("UPDATE dx_sum_bands SET N = N + 1000"));
        db->execute(QStringLiteral("UPDATE dx_sum_standing SET N = N + 1000"));
        const bool kept = !where.isEmpty() && !where.contains(QLatin1String("State"));
        QCOMPARE(ListPager(db, source).count() != counted, kept);
        // The kept counts no longer match the log (a row written with the
        // triggers away): counted again.
        db->execute(QStringLiteral("DROP TRIGGER dx_sum_insert"));
        QCOMPARE(ListPager(db, source).count(), counted);
    }

    // The grid's model holds the first block only, then one more (twice as
    // large) each time the grid asks; at the first screen, across a block boundary and
    // at the end it shows the whole read's rows.
    void modelReadsAsItScrolls_data() { casesTable(); }
    void modelReadsAsItScrolls()
    {
        const Case c = fetchCase();
        QVERIFY(setUtcEntryOn(c.utc));
        const QStringList full = texts(fullRead(c));
        constexpr int kBlock = ContactListModel::kBlock;
        QVERIFY(full.size() > 3 * kBlock);
        ContactListModel model;
        QVERIFY(model.setPager(std::make_unique<ListPager>(Database::open(log), source(c))));
        QCOMPARE(model.rowCount(), kBlock);
        QCOMPARE(modelTexts(model), full.mid(0, kBlock));
        QVERIFY(model.canFetchMore({}));
        model.fetchMore({});
        QCOMPARE(model.rowCount(), 3 * kBlock);
        QCOMPARE(modelTexts(model, kBlock - 3, kBlock + 3), full.mid(kBlock - 3, 6));
        // Each block after holds twice the one before, up to its limit.
        for (int blocks = 2; model.canFetchMore({}); ++blocks) {
            const int had = model.rowCount();
            model.fetchMore({});
            QCOMPARE(model.rowCount(), std::min<int>(had + (kBlock << std::min(blocks, ContactListModel::kGrowth)), full.size()));
        }
        QCOMPARE(model.rowCount(), full.size());
        QCOMPARE(modelTexts(model), full);
    }

    // Contacts saved and deleted while the list is open and scrolled part
    // way: the rows still to come show the new ones in their places and not
    // the deleted ones, as the whole read of the changed log does; the list
    // opened again gives the same.  Once with the rest of the list read in
    // one pass before the writes, once walking the index to the end.
    void followsSavesAndDeletes_data() { casesTable(); }
    void followsSavesAndDeletes()
    {
        const Case c = fetchCase();
        QVERIFY(setUtcEntryOn(c.utc));
        constexpr int kBlock = ContactListModel::kBlock;
        for (const auto& [walk, gone] : {std::pair{qint64(-1), std::pair{0, 3}}, {kNoRest, {1, 2}}}) {
            ContactListModel model;
            auto pager = std::make_unique<ListPager>(Database::open(log), source(c));
            if (walk >= 0)
                pager->setWalkRows(walk);
            QVERIFY(model.setPager(std::move(pager)));
            model.fetchMore({});
            const QStringList before = modelTexts(model);
            // Two late contacts go, two like them (on another frequency) arrive,
            // after them among equal keys.
            {
                auto db = Database::open(log);
                for (qint64 id : {late_[gone.first], late_[gone.second]})
                    QCOMPARE(db->execute(QStringLiteral("DELETE FROM dx_contact WHERE ID = ?"), {id}), 1);
            }
            addLate(QStringLiteral("Y"), true, 7.0);
            addLate(QStringLiteral("N"), false, 7.0);
            const QStringList after = texts(fullRead(c));
            QCOMPARE(after.mid(0, before.size()), before); // the changes lie beyond what was read
            while (model.canFetchMore({}))
                model.fetchMore({});
            QCOMPARE(modelTexts(model), after);
            ContactListModel again;
            QVERIFY(again.setPager(std::make_unique<ListPager>(Database::open(log), source(c))));
            while (again.canFetchMore({}))
                again.fetchMore({});
            QCOMPARE(modelTexts(again), after);
            QVERIFY(after.size() > 2 * kBlock);
        }
    }

    // The index walk has reached its end and only rows the program orders
    // itself are left to show when a contact is saved between them: it still
    // shows in its place.
    void savedAfterTheWalkEnded()
    {
        const Case c{QStringLiteral("US = 'N'"), {}, ListOrder::Location, LocationStyle::Plain, false, {}};
        const QVector<ListRow> full = fullRead(c);
        auto wide = [](const ListRow& r) {
            return std::any_of(r[1].cbegin(), r[1].cend(), [](QChar ch) { return ch < u' ' || ch > u'~'; });
        };
        qsizetype tail = full.size();
        while (tail > 0 && wide(full[tail - 1]))
            --tail;
        QVERIFY(tail > 0 && tail < full.size());
        const QString added = QStringLiteral("Zzz");
        QVERIFY(compareNoCase(full[tail - 1][1], added) < 0 && compareNoCase(added, full[tail][1]) < 0);
        ListPager pager(Database::open(log), source(c));
        pager.setWalkRows(kNoRest);
        QStringList got;
        while (got.size() < tail)
            got += texts(pager.next(1));
        test::addContact(log, {{"US", "N"}, {"Location", added}});
        while (!pager.atEnd())
            got += texts(pager.next(1));
        QCOMPARE(got, texts(fullRead(c)));
    }

    // Query > Location lists a state or a call prefix a block at a time in
    // the order its one whole read gave: stored order, or call sign order
    // where the call sign index served a prefix.
    void locationQueryReadsAsItScrolls_data()
    {
        QTest::addColumn<bool>("us");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("button");
        QTest::addColumn<QString>("where");
        QTest::newRow("state picked") << true << "MA" << false << "State = ?";
        QTest::newRow("state in lower case") << true << "ma" << false << "State = ?";
        QTest::newRow("state beyond ASCII") << true << "québec" << false << "State = ? COLLATE UNICASE";
        QTest::newRow("US state queried") << true << "TX" << true << "US = 'Y' AND State = ?";
        QTest::newRow("prefix K") << false << "K" << true
                                  << "IFNULL(US, '') <> 'Y' AND ";
        QTest::newRow("prefix ja") << false << "ja" << true
                                   << "IFNULL(US, '') <> 'Y' AND ";
        QTest::newRow("prefix beyond ASCII") << false << "ÖH" << true
                                             << "IFNULL(US, '') <> 'Y' AND ";
    }
    void locationQueryReadsAsItScrolls()
    {
        QFETCH(bool, us);
        QFETCH(QString, text);
        QFETCH(bool, button);
        QFETCH(QString, where);
        // Today's one read: the condition alone, in the order the log gives.
        QStringList full;
        {
            auto db = Database::open(log);
            QVariantList values{text};
            if (!us) {
                const TextCondition begins = textBeginsWith(QStringLiteral("CallSign"), text);
                where += begins.sql;
                values = begins.values;
            }
            QSqlQuery q = db->query(
                QStringLiteral("SELECT CallSign, Frequency, Location, ContactDate FROM dx_contact WHERE ") + where, values);
            while (q.next())
                full << QStringList{q.value(0).toString(),
                                    q.value(1).isNull() ? QString() : signedDecimalText(q.value(1).toDouble()),
                                    q.value(2).toString(), shortDateFromStored(q.value(3))}
                            .join(u'\t');
        }
        QVERIFY(!full.isEmpty());
        folder->installCountryList();
        main->FirstActivation();
        main->mnuLocation->trigger();
        LocationQueryWindow* loc = windows().loc;
        QVERIFY(loc);
        if (us) {
            loc->optUS->click();
            loc->cboState->setEditText(text);
            if (button)
                loc->cmdQuery_Click();
            else
                loc->cboState_Click();
        } else {
            loc->optNonUS->click();
            loc->txtPrefix->setText(text);
            loc->cmdQuery_Click();
        }
        TextRowsModel* m = loc->gridModel;
        QCOMPARE(loc->lblCount->text(), QStringLiteral("Count = %1").arg(full.size()));
        QCOMPARE(m->rowCount(), std::min<int>(full.size(), TextRowsModel::kBlock));
        QScrollBar* bar = loc->grdLoc->verticalScrollBar();
        for (int i = 0; i < 100 && m->canFetchMore({}); ++i) {
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
        }
        QVERIFY(!m->canFetchMore({}));
        QStringList got;
        for (int r = 0; r < m->rowCount(); ++r)
            got << QStringList{m->cell(r, 0), m->cell(r, 1), m->cell(r, 2), m->cell(r, 3)}.join(u'\t');
        QCOMPARE(got, full);
    }

    // Query > Keyword Comment Search lists the call signs whose comment
    // holds the keyword a block at a time: scrolled to its end, the list is
    // today's whole read (every match, sorted by call sign as the log sorts,
    // equal calls in stored order).
    void keywordSearchReadsAsItScrolls()
    {
        struct Hit {
            QString call;
            qint64 id;
            bool null;
        };
        QVector<Hit> hits;
        {
            auto db = Database::open(log);
            db->eachRow(QStringLiteral("SELECT ID, CallSign FROM dx_contact WHERE Comment LIKE ? ESCAPE '\\'"),
                        {likeContains(QStringLiteral("PileUp"))},
                        [&](const RowCursor& r) { hits.push_back({r.text(1), r.integer(0), r.isNull(1)}); });
        }
        std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
            if (a.null != b.null)
                return a.null;
            const int c = a.null ? 0 : compareNoCase(a.call, b.call);
            return c != 0 ? c < 0 : a.id < b.id;
        });
        QStringList full;
        for (const Hit& h : hits)
            full << h.call;
        QVERIFY(full.size() > 3 * ContactListModel::kBlock);
        main->FirstActivation();
        ui->modalHandlers.push_back([](QDialog* d) {
            if (auto* k = qobject_cast<KeywordEntryDialog*>(d)) {
                k->txtKeyword->setText(QStringLiteral("PileUp"));
                k->cmdSearch->click();
            }
            return int(QDialog::Accepted);
        });
        main->mnuKeyword->trigger();
        KeywordResultsWindow* find = windows().find;
        QVERIFY(find);
        QVERIFY(find->isVisible());
        KeywordCallModel* m = find->listModel;
        QCOMPARE(m->rowCount(), ContactListModel::kBlock);
        QCOMPARE(find->txtCallSign->text(), full.first());
        QScrollBar* bar = find->lstCallSign->verticalScrollBar();
        for (int i = 0; i < 100 && m->canFetchMore({}); ++i) {
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
        }
        QVERIFY(!m->canFetchMore({}));
        QStringList got;
        for (int r = 0; r < m->rowCount(); ++r)
            got << m->index(r, 0).data().toString();
        QCOMPARE(got, full);
        find->cmdReturn->click();
    }

    // The real window: Query > Foreign and Report > by date show the first
    // block with the whole count, and scrolling the grid to its end reads
    // the rest, the whole read's rows in its order.
    void windowScrollsToTheEnd_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("where");
        QTest::addColumn<ListOrder>("order");
        QTest::addColumn<LocationStyle>("style");
        QTest::newRow("foreign") << "foreign" << "US = 'N'" << ListOrder::Location << LocationStyle::Plain;
        QTest::newRow("domestic") << "domestic" << "US = 'Y'" << ListOrder::Location << LocationStyle::WithState;
        QTest::newRow("by date") << "date" << "" << ListOrder::ContactDate << LocationStyle::WithState;
        QTest::newRow("by call sign") << "call" << "" << ListOrder::CallSign << LocationStyle::WithState;
        QTest::newRow("unconfirmed") << "unconfirmed" << "QSL = 0" << ListOrder::ContactDate << LocationStyle::WithState;
    }
    void windowScrollsToTheEnd()
    {
        QFETCH(QString, menu);
        QFETCH(QString, where);
        QFETCH(ListOrder, order);
        QFETCH(LocationStyle, style);
        const QStringList full = texts(fullRead({where, {}, order, style, false, {}}));
        main->FirstActivation();
        QAction* a = menu == QLatin1String("foreign")    ? main->mnuForeign
                     : menu == QLatin1String("domestic") ? main->mnuDomestic
                     : menu == QLatin1String("date")     ? main->mnuDateScreen
                     : menu == QLatin1String("call")     ? main->mnuCallSignScreen
                                                         : main->mnuUnScreen;
        a->trigger();
        ContactListWindow& w = listWindow();
        QVERIFY(w.isVisible());
        QCOMPARE(w.countLabelText(), QString::number(full.size()));
        QCOMPARE(w.listModel->rowCount(), ContactListModel::kBlock);
        QScrollBar* bar = w.grdList->verticalScrollBar();
        for (int i = 0; i < 100 && w.listModel->canFetchMore({}); ++i) {
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
        }
        QVERIFY(!w.listModel->canFetchMore({}));
        QCOMPARE(modelTexts(*w.listModel), full);
    }
};

DX_TEST_MAIN(TestListPaging)
#include "tst_listpaging.moc"
