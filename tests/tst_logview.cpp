// Saves and deletes that bring the main window up to date from the one
// changed contact must leave it exactly as a full read of the log does.
// Each script runs twice on its own copy of a log: once following the
// changes, once reading the whole log after every change; the windows must
// agree after every step, and the followed one must match a fresh read of
// its file.
#include "CountryFixture.h"
#include "MainWindowFixture.h"

#include "app/LogView.h"
#include "entities/LogStandings.h"
#include "exchange/AdifTransfer.h"
#include "reports/BandMatrix.h"
#include "reports/Statistics.h"
#include "reports/WorkedStates.h"
#include "shared/DateText.h"
#include "store/LogSummary.h"

#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QStringListModel>
#include <QTableView>

#include <random>

using namespace dx;
using test::MainWindowFixture;

namespace {

enum class Op { New, Update, Delete, First, Last, Next, Previous, GridClick, Import };

// One step; a, b and c pick call sign, location, frequency or grid row.
struct Step {
    Op op;
    int a = 0, b = 0, c = 0;
};
using Script = QList<Step>;
using Contacts = QList<QVariantMap>;

// Call signs that sort in every way the grid has to get right: letter case
// only, a null and an empty one, digits first, beyond ASCII.
const QStringList kCalls{"K1ABC", "k1abc", "W1AW", "AA1A", "9A1AA", "ZL2XX", "ÅS1X", ""};
const QStringList kLocations{"Boston", "boston", "Tokyo", "", "São Paulo"};
const QStringList kFreqs{"14.2250", "7.0300", "21.0740"};

// The grid row, list entry, count, record set and entry field state a user
// or another window can see, one line per fact.
QStringList recordSet(const char* name, RecordSet* rs)
{
    if (!rs)
        return {QString::fromLatin1(name) + " none"};
    const qsizetype pos = rs->position();
    QStringList keys;
    for (qsizetype i = 0; i < rs->count(); ++i) {
        rs->setPosition(i);
        keys << QString::number(rs->key());
    }
    rs->setPosition(pos);
    return {QStringLiteral("%1 at %2: %3").arg(QLatin1String(name)).arg(pos).arg(keys.join(u' '))};
}

QStringList describe(DXMain& w, const test::ScriptedUi& ui)
{
    QStringList out;
    ContactGridModel* g = w.gridModel;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < ContactGridModel::kColumns; ++c)
            cells << g->cellText(r, c);
        out << QStringLiteral("grid %1: %2%3%4")
                   .arg(r)
                   .arg(cells.join(u'|'))
                   .arg(g->hasColorStyle(r) ? " color" : "")
                   .arg(w.SSDBGrid1->selectionModel()->isRowSelected(r, {}) ? " selected" : "");
    }
    out << QStringLiteral("current row %1").arg(w.SSDBGrid1->currentIndex().row());
    out << "calls: " + w.callSignList->stringList().join(u',');
    out << "locations: " + w.locationList->stringList().join(u',');
    out << QStringLiteral("count '%1' %2").arg(w.lblCount->text()).arg(w.liCount);
    out << recordSet("browsing", w.MyCount.get()) << recordSet("companion", w.loRS.get());
    out << QStringLiteral("shown %1: %2|%3|%4|%5|%6|%7")
               .arg(w.lblID->text(), w.cboCallSign->currentText(), w.cboLocation->currentText(),
                    w.cboState->currentText(), w.txtUS->text(), w.txtFreq->text(), w.lblFreq->text());
    out << QStringLiteral("entry lists at %1 %2").arg(w.cboCallSign->currentIndex()).arg(w.cboLocation->currentIndex());
    out << QStringLiteral("new %1, status '%2', beeps %3, messages %4")
               .arg(w.IsNew)
               .arg(w.lblMessage->text())
               .arg(ui.beeps)
               .arg(ui.messages.size());
    return out;
}

// The grid, lists, keys and count against a fresh read of the log file.
void compareWithFreshRead(DXMain& w, const QString& logFile)
{
    auto db = Database::open(logFile);
    const LogRead log = readLog(*db);
    ContactGridModel fresh;
    fresh.setRows(log);
    QCOMPARE(w.gridModel->rowCount(), fresh.rowCount());
    for (int r = 0; r < fresh.rowCount(); ++r)
        for (int c = 0; c < ContactGridModel::kColumns; ++c)
            QCOMPARE(w.gridModel->cellText(r, c), fresh.cellText(r, c));
    QCOMPARE(w.callSignList->stringList(), log.calls);
    QCOMPARE(w.locationList->stringList(), log.locations);
    QCOMPARE(w.logView->storedKeys(), log.storedKeys);
    QCOMPARE(w.logView->gridKeys(), log.gridKeys);
    QCOMPARE(w.logView->count(), log.count());
    if (log.count() > 0)
        QCOMPARE(w.liCount, (long long)log.count());
}

// Every count the log keeps against a fresh count of the same file: the
// summary tables row for row, each report's numbers, and the standings the
// window holds against a read of every contact.
void compareKeptCounts(const QString& logFile, qint64 fixtureRows)
{
    auto db = Database::open(logFile);
    QVERIFY(summariesIntact(*db));
    for (Summary s : {Summary::Standing, Summary::Bands, Summary::Stats, Summary::States})
        QCOMPARE(summaryLines(*db, s, false), summaryLines(*db, s, true));
    // Each contact the program wrote was placed when it was written (the
    // fixture's, written as by another program, wait for a save).
    QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM dx_contact WHERE EntityKey IS NULL AND rowid > ?"),
                        {fixtureRows}).toInt(),
             0);
    const BandMatrix kept = keptBandMatrix(*db), full = countBandMatrix(*db);
    QCOMPARE(kept.cells, full.cells);
    QCOMPARE(kept.others.size(), full.others.size());
    const Statistics ks = keptStatistics(*db), fs = countStatistics(*db);
    QCOMPARE(ks.total, fs.total);
    QCOMPARE(ks.us, fs.us);
    QCOMPARE(ks.regions, fs.regions);
    QCOMPARE(ks.modes, fs.modes);
    QCOMPARE(ks.antennas, fs.antennas);
    for (StateCount c : {StateCount::Worked, StateCount::Card, StateCount::Lotw, StateCount::Either}) {
        QStringList a = tallyWorkedStates(keptUsContactStates(*db, c)).counted;
        QStringList b = tallyWorkedStates(usContactStates(*db, c)).counted;
        a.sort();
        b.sort();
        QCOMPARE(a, b);
    }
    StandingsIndex fresh(countryResolver());
    fresh.build(*db);
    const DxccStandings shown = LogStandings::instance().index().dxccStandings(), read = fresh.dxccStandings();
    QCOMPARE(shown.worked, read.worked);
    QCOMPARE(shown.confirmed, read.confirmed);
    QCOMPARE(shown.rows.size(), read.rows.size());
    for (qsizetype i = 0; i < read.rows.size(); ++i)
        QCOMPARE(shown.rows[i].cells, read.rows[i].cells);
    for (const QString& call : {QStringLiteral("K1ABC"), QStringLiteral("JA1XYZ"), QStringLiteral("W1AW")}) {
        const Standing followed = LogStandings::instance().index().standing(call, 20, QStringLiteral("SSB"));
        const Standing counted = fresh.standing(call, 20, QStringLiteral("SSB"));
        QCOMPARE(followed.contactsWithCall, counted.contactsWithCall);
        QCOMPARE(followed.kind, counted.kind);
        QCOMPARE(followed.awaiting, counted.awaiting);
    }
}

// Two contacts as another program's ADIF file: a call of the step's pick
// on 2 m and a Japanese one on 20 m, confirmed by LoTW.
void importContacts(DXMain& w, const QString& logFile, const Step& s)
{
    const QString call = kCalls[s.a % kCalls.size()].isEmpty() ? QStringLiteral("N0CALL") : kCalls[s.a % kCalls.size()];
    auto field = [](const char* name, const QString& v) {
        return QStringLiteral("<%1:%2>%3").arg(QLatin1String(name)).arg(v.toUtf8().size()).arg(v);
    };
    const QString day = QStringLiteral("202405%1").arg(10 + s.b % 19);
    const QString text = QStringLiteral("<EOH>\n") + field("CALL", call) + field("QSO_DATE", day) + field("TIME_ON", "1200")
                         + field("BAND", "2m") + field("FREQ", "144.2") + field("MODE", "FM") + "<EOR>\n"
                         + field("CALL", "JA1XYZ") + field("QSO_DATE", day) + field("TIME_ON", "1300")
                         + field("BAND", "20m") + field("FREQ", "14.2") + field("MODE", "SSB")
                         + field("LOTW_QSL_RCVD", "Y") + "<EOR>\n";
    const QString file = QFileInfo(logFile).absolutePath() + QStringLiteral("/import.adi");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text.toUtf8());
    out.close();
    importAdif(file, logFile);
    w.RefreshAfterChange();
}

void typeContact(DXMain& w, const Step& s)
{
    const QString freq = kFreqs[s.c % kFreqs.size()];
    w.txtFreq->setText(freq);
    w.GetBand(freq.toDouble());
    w.cboCallSign->setEditText(kCalls[s.a % kCalls.size()]);
    w.cboLocation->setEditText(kLocations[s.b % kLocations.size()]);
    const bool us = s.b % 2 == 0;
    w.cboState->setEditText(us ? "MA" : "");
    w.txtUS->setText(us ? "Y" : "N");
    w.txtDate->setText(shortDate(QDate(2024, 5, 17)));
    w.txtTime->setText("10:15 AM");
}

void apply(DXMain& w, test::ScriptedUi& ui, const Step& s, const QString& logFile)
{
    switch (s.op) {
    case Op::Import: importContacts(w, logFile, s); break;
    case Op::New:
        w.cmdNew_Click();
        typeContact(w, s);
        w.cmdSave_Click();
        break;
    case Op::Update:
        // The shown contact, with a new call sign, location or both.
        if (s.c % 3 != 1)
            w.cboCallSign->setEditText(kCalls[s.a % kCalls.size()]);
        if (s.c % 3 != 0) {
            w.cboLocation->setEditText(kLocations[s.b % kLocations.size()]);
            const bool us = s.b % 2 == 0;
            w.cboState->setEditText(us ? "MA" : "");
            w.txtUS->setText(us ? "Y" : "N");
        }
        w.cmdSave_Click();
        break;
    case Op::Delete:
        ui.answers.push_back(MsgResult::Yes);
        w.cmdDelete_Click();
        break;
    case Op::First: w.cmdFirst_Click(); break;
    case Op::Last: w.cmdLast_Click(); break;
    case Op::Next: w.cmdNext_Click(); break;
    case Op::Previous: w.cmdPrev_Click(); break;
    case Op::GridClick:
        if (const int rows = w.gridModel->rowCount()) {
            w.SSDBGrid1->setCurrentIndex(w.gridModel->index(s.a % rows, 0));
            w.SSDBGrid1_Click();
        }
        break;
    }
    ui.answers.clear();
}

struct Run {
    QList<QStringList> states; // before the first step and after each
    int followed = 0;          // changes the view followed (signals)
};

Run run(const Contacts& initial, const Script& script, bool follow)
{
    Run out;
    MainWindowFixture f;
    test::installCountryFixture(f.home);
    for (const QVariantMap& c : initial)
        f.add(c);
    // Not shown: nothing is painted, the steps stay quick.
    DXMain& w = f.construct();
    w.FirstActivation();
    w.logView->setFollowChanges(follow);
    QObject::connect(w.logView, &LogView::contactInserted, [&] { ++out.followed; });
    QObject::connect(w.logView, &LogView::contactUpdated, [&] { ++out.followed; });
    QObject::connect(w.logView, &LogView::contactDeleted, [&] { ++out.followed; });
    out.states << describe(w, f.ui);
    for (const Step& s : script) {
        apply(w, f.ui, s, f.log);
        out.states << describe(w, f.ui);
        compareKeptCounts(f.log, initial.size());
        if (QTest::currentTestFailed())
            break;
        if (follow) {
            compareWithFreshRead(w, f.log);
            if (QTest::currentTestFailed())
                break;
        }
    }
    return out;
}

Contacts smallLog()
{
    return {{{"CallSign", "W1AW"}, {"Location", "Newington"}},
            {{"CallSign", "K1ABC"}, {"Location", "Boston"}},
            {{"CallSign", "JA1XYZ"}, {"Location", "Tokyo"}, {"State", ""}, {"US", "N"}, {"Band", 20}, {"Mode", "SSB"},
             {"QslSent", "Y"}},
            {{"CallSign", "k1abc"}, {"Location", "Boston"}},
            {{"CallSign", "AA1A"}, {"Location", "Salem"}}};
}

// With imports, one step in twenty imports a file instead of a grid click.
Script randomScript(unsigned seed, int steps, bool imports = false)
{
    std::mt19937 rng(seed);
    Script s;
    for (int i = 0; i < steps; ++i) {
        const int pick = int(rng() % 20);
        const Op op = pick < 5    ? Op::New
                      : pick < 10 ? Op::Update
                      : pick < 13 ? Op::Delete
                      : pick < 15 ? Op::Next
                      : pick < 16 ? Op::Previous
                      : pick < 17 ? Op::First
                      : pick < 18 ? Op::Last
                      : pick < 19 || !imports ? Op::GridClick
                                  : Op::Import;
        s << Step{op, int(rng() % 97), int(rng() % 89), int(rng() % 83)};
    }
    return s;
}

} // namespace

Q_DECLARE_METATYPE(Contacts)
Q_DECLARE_METATYPE(Script)

class TestLogView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Hundreds of saves, each committed to its file: in memory-backed
        // temporary storage where there is one, so the waits stay short.
        if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            qputenv("TMPDIR", "/dev/shm");
    }
    void init() { DXMain::qrzInit = [](const QByteArray&) { return 0; }; }

    void followedChangesMatchAFullRead_data()
    {
        QTest::addColumn<Contacts>("initial");
        QTest::addColumn<Script>("script");
        QTest::addColumn<int>("followed"); // changes the view must have followed
        QTest::newRow("first contacts into an empty log")
            << Contacts{}
            << Script{{Op::New, 0, 0, 0}, {Op::New, 2, 1, 1}, {Op::New, 1, 2, 2}, {Op::Last}, {Op::Update, 3, 0, 0}}
            << 3;
        QTest::newRow("delete of the last contact, then a new first one")
            << Contacts{{{"CallSign", "W1AW"}}}
            << Script{{Op::Delete}, {Op::New, 4, 2, 0}, {Op::New, 0, 0, 0}, {Op::Delete}, {Op::Delete}}
            << 5;
        QTest::newRow("one call sign twice, one of them deleted")
            << Contacts{{{"CallSign", "K1ABC"}, {"Location", "Boston"}},
                        {{"CallSign", "W1AW"}},
                        {{"CallSign", "K1ABC"}, {"Location", "Salem"}}}
            << Script{{Op::Last}, {Op::Delete}, {Op::GridClick, 0}, {Op::Last}, {Op::Delete}, {Op::First}}
            << 2;
        QTest::newRow("call sign and location changes move rows")
            << smallLog()
            << Script{{Op::Update, 5, 0, 0}, {Op::Next}, {Op::Update, 7, 3, 2}, {Op::Last},
                      {Op::Update, 6, 4, 1}, {Op::GridClick, 2}, {Op::Update, 1, 1, 0}, {Op::New, 7, 3, 0}}
            << 5;
        QTest::newRow("random, seed 17") << smallLog() << randomScript(17, 200) << -1;
        QTest::newRow("random with imports, seed 29") << smallLog() << randomScript(29, 120, true) << -1;
    }

    void followedChangesMatchAFullRead()
    {
        QFETCH(Contacts, initial);
        QFETCH(Script, script);
        QFETCH(int, followed);
        const Run live = run(initial, script, true);
        if (QTest::currentTestFailed())
            return;
        const Run full = run(initial, script, false);
        QCOMPARE(full.followed, 0);
        if (followed >= 0)
            QCOMPARE(live.followed, followed);
        else
            QVERIFY(live.followed > script.size() / 3);
        QCOMPARE(live.states.size(), full.states.size());
        for (int i = 0; i < live.states.size(); ++i) {
            if (live.states[i] != full.states[i])
                qWarning() << "after step" << i;
            QCOMPARE(live.states[i], full.states[i]);
        }
    }

    void gridOrderIsTheProgramsTextOrder_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("grid");
        QTest::newRow("ASCII, letter case ties by storing order")
            << QStringList{"W1AW", "k1abc", "AA1A", "K1ABC"} << QStringList{"AA1A", "k1abc", "K1ABC", "W1AW"};
        QTest::newRow("an accented letter beside its base letter")
            << QStringList{"ZZ1Z", "ÅS1X", "AA1A", "AT1B"} << QStringList{"AA1A", "ÅS1X", "AT1B", "ZZ1Z"};
        QTest::newRow("empty first") << QStringList{"K1ABC", ""} << QStringList{"", "K1ABC"};
    }

    void gridOrderIsTheProgramsTextOrder()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, grid);
        test::TempAppFolder home;
        const QString file = home.createLog();
        for (const QString& call : stored)
            test::addContact(file, {{"CallSign", call}});
        auto db = Database::open(file);
        ContactGridModel model;
        model.setRows(readLog(*db));
        QStringList shown;
        for (int r = 0; r < model.rowCount(); ++r)
            shown << model.cellText(r, 0);
        QCOMPARE(shown, grid);
    }

    void aReadInPartsIsTheSameRead_data()
    {
        QTest::addColumn<int>("parts");
        QTest::newRow("two") << 2;
        QTest::newRow("three, ranges of unequal fill") << 3;
        QTest::newRow("more parts than rows in some") << 9;
    }

    void aReadInPartsIsTheSameRead()
    {
        // A large log's table is read in rowid ranges on several
        // connections: the read must not differ from one pass.
        QFETCH(int, parts);
        test::TempAppFolder home;
        const QString file = home.createLog();
        const QStringList calls{"W1AW", "k1abc", "ÅS1X", "", "AA1A", "K1ABC", "ZZ9Z", "AT1B", "W1AW", "DL1XYZ"};
        for (int i = 0; i < calls.size(); ++i)
            test::addContact(file, {{"CallSign", calls[i]},
                                    {"Location", i % 3 ? QStringLiteral("Boston") : QStringLiteral("Köln")},
                                    {"State", i % 2 ? QStringLiteral("MA") : QString()},
                                    {"Frequency", 14.0 + i / 100.0},
                                    {"ContactDate", QStringLiteral("2026-0%1-1%2").arg(1 + i % 9).arg(i % 10)},
                                    {"Mode", QStringLiteral("CW")}});
        {
            auto db = Database::open(file);
            // Gaps in the rowids, a null call sign, values stored as numbers.
            db->execute(QStringLiteral("DELETE FROM dx_contact WHERE rowid IN (2, 7)"));
            db->execute(QStringLiteral("INSERT INTO dx_contact (rowid, CallSign, Mode, State, Frequency) "
                                       "VALUES (40, NULL, 12, 7, '7.1')"));
            db->execute(QStringLiteral("INSERT INTO dx_contact (rowid, CallSign, Location) VALUES (41, 'k1abc', 3)"));
        }
        auto db = Database::open(file);
        const LogRead one = readLog(*db, true, 1);
        const LogRead split = readLog(*db, true, parts);
        QCOMPARE(split.storedKeys, one.storedKeys);
        QCOMPARE(split.gridKeys, one.gridKeys);
        QCOMPARE(split.gridOrder, one.gridOrder);
        QCOMPARE(split.calls, one.calls);
        for (int i = 0; i < one.calls.size(); ++i)
            QCOMPARE(split.calls[i].isNull(), one.calls[i].isNull());
        QCOMPARE(split.locations, one.locations);
        QCOMPARE(split.dataVersion, one.dataVersion);
        ContactGridModel a, b;
        a.setRows(one);
        b.setRows(split);
        QCOMPARE(b.rowCount(), a.rowCount());
        QCOMPARE(a.rowCount(), 10);
        for (int r = 0; r < a.rowCount(); ++r)
            for (int c = 0; c < ContactGridModel::kColumns; ++c)
                QCOMPARE(b.cellText(r, c), a.cellText(r, c));
        // The longest cells kept from the read are the ones a scan of every row finds.
        QCOMPARE(split.longest, one.longest);
        for (int c = 0; c < ContactGridModel::kColumns; ++c) {
            const QStringList kept = b.longestTexts(c, 0, b.rowCount() - 1);
            QCOMPARE(kept, a.longestTexts(c, 0, a.rowCount() - 1, LogRead::kLongestKept + 1).mid(0, kept.size()));
            QCOMPARE(kept.size(), std::min(LogRead::kLongestKept, a.rowCount()));
        }
    }

    void twoContactsOneCallSignOneDeleted()
    {
        // The list keeps the call sign once, the grid row of the other stays.
        MainWindowFixture f;
        f.add({{"CallSign", "K1ABC"}, {"Location", "Boston"}});
        f.add({{"CallSign", "W1AW"}});
        const qint64 second = f.add({{"CallSign", "K1ABC"}, {"Location", "Salem"}});
        DXMain& w = f.start();
        w.cmdLast_Click();
        QCOMPARE(w.lblID->text(), QString::number(second));
        f.ui.answers.push_back(MsgResult::Yes);
        w.cmdDelete_Click();
        QCOMPARE(w.lblMessage->text(), QStringLiteral("CallSign K1ABC Deleted."));
        QCOMPARE(w.callSignList->stringList(), (QStringList{"K1ABC", "W1AW"}));
        QCOMPARE(w.locationList->stringList(), (QStringList{"Boston", "Boston"}));
        QCOMPARE(w.gridModel->rowCount(), 2);
        QCOMPARE(w.gridModel->cellText(0, 1), QStringLiteral("Boston"));
        QCOMPARE(w.lblCount->text(), QStringLiteral(" 2"));
    }

    void changeByAnotherProgramIsReadInFull()
    {
        // A contact written by another connection since the window read the
        // log shows up at the next save, as a full read would show it.
        MainWindowFixture f;
        f.add({{"CallSign", "W1AW"}});
        DXMain& w = f.start();
        int followed = 0;
        QObject::connect(w.logView, &LogView::contactInserted, [&] { ++followed; });
        f.add({{"CallSign", "AA1A"}});
        w.cmdNew_Click();
        typeContact(w, {Op::New, 2, 0, 0});
        w.cmdSave_Click();
        QCOMPARE(followed, 0);
        compareWithFreshRead(w, f.log);
        QCOMPARE(w.gridModel->rowCount(), 3);
        QCOMPARE(w.lblCount->text(), QStringLiteral(" 3"));
        // From then on the window follows again.
        w.cmdNew_Click();
        typeContact(w, {Op::New, 5, 1, 0});
        w.cmdSave_Click();
        QCOMPARE(followed, 1);
        compareWithFreshRead(w, f.log);
    }

    void observersGetOldAndNewValues()
    {
        MainWindowFixture f;
        const qint64 id = f.add({{"CallSign", "W1AW"}, {"Mode", "CW"}});
        DXMain& w = f.start();
        ContactValues was, now;
        QObject::connect(w.logView, &LogView::contactUpdated,
                         [&](const ContactValues& b, const ContactValues& a) { was = b, now = a; });
        w.cboCallSign->setEditText("W1AX");
        w.cmdSave_Click();
        QCOMPARE(was.value("CallSign").toString(), QStringLiteral("W1AW"));
        QCOMPARE(now.value("CallSign").toString(), QStringLiteral("W1AX"));
        QCOMPARE(now.value("Mode").toString(), QStringLiteral("CW"));
        QCOMPARE(now.value("ID").toLongLong(), id);
        ContactValues gone;
        QObject::connect(w.logView, &LogView::contactDeleted, [&](const ContactValues& b) { gone = b; });
        f.ui.answers.push_back(MsgResult::Yes);
        w.cmdDelete_Click();
        QCOMPARE(gone.value("CallSign").toString(), QStringLiteral("W1AX"));
    }

    void contactAddedFromOutsideTheEntry()
    {
        // One contact stored by another part of the program: the window
        // follows it as after a save, and a contact being typed stays.
        MainWindowFixture f;
        f.add({{"CallSign", "W1AW"}});
        DXMain& w = f.start();
        w.cmdNew_Click();
        w.cboCallSign->setEditText("JA1ZZZ");
        const qint64 id = f.add({{"CallSign", "AA1A"}, {"Location", "Salem"}});
        w.RefreshAfterInsert(id);
        compareWithFreshRead(w, f.log);
        QCOMPARE(w.gridModel->cellText(0, 0), QStringLiteral("AA1A"));
        QCOMPARE(w.lblCount->text(), QStringLiteral(" 2"));
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("JA1ZZZ"));
        QVERIFY(w.IsNew);
    }
};

DX_TEST_MAIN(TestLogView)
#include "tst_logview.moc"
