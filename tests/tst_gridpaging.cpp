// The main grid reads its rows from the log a block at a time as they are
// shown: it must show what a full read of the log shows, row by row, at
// every scroll position and after each change it follows, and the browsing
// keys and the highlight must land on the same rows across block ends.
#include "MainWindowFixture.h"

#include "app/LogView.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QStringListModel>
#include <QTableView>

using namespace dx;
using test::MainWindowFixture;

namespace {

constexpr int kContacts = 450; // several blocks of rows

// The call sign of stored contact i: unique, in a grid order other than the
// stored one; every 50th is written in small letters and every 97th is
// beyond ASCII, so that the grid order is the program's own text order.
QString callOf(int i)
{
    QString call = QStringLiteral("K%1").arg((i * 37) % kContacts, 4, 10, QLatin1Char('0'));
    if (i % 97 == 5)
        call = QStringLiteral("Å") + call;
    else if (i % 50 == 3)
        call = call.toLower();
    return call;
}

// A log of kContacts contacts written in one transaction, every grid column filled.
void fillLog(const QString& file)
{
    auto db = Database::open(file);
    db->begin();
    for (int i = 0; i < kContacts; ++i)
        db->execute(QStringLiteral("INSERT INTO dx_contact (CallSign, Location, State, Frequency, ContactDate, Mode) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {callOf(i), i % 7 ? QStringLiteral("Boston") : QStringLiteral("São Paulo %1").arg(i),
                     i % 3 ? QVariant(QStringLiteral("MA")) : QVariant(), 14.0 + i / 1000.0,
                     QStringLiteral("2026-%1-%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                     i % 2 ? QStringLiteral("CW") : QStringLiteral("SSB")});
    db->commit();
}

// Every row and cell of the grid against a full read of the file.
void compareWithFullRead(const ContactGridModel& grid, const QString& file)
{
    auto db = Database::open(file);
    const LogRead log = readLog(*db);
    ContactGridModel full;
    full.setRows(log);
    QCOMPARE(grid.rowCount(), full.rowCount());
    for (int r = 0; r < full.rowCount(); ++r)
        for (int c = 0; c < ContactGridModel::kColumns; ++c)
            QCOMPARE(grid.cellText(r, c), full.cellText(r, c));
}

// Clicks a grid row as the operator does, scrolled to it first.
void clickGridRow(DXMain& w, int row)
{
    const QModelIndex i = w.gridModel->index(row, 1);
    w.SSDBGrid1->scrollTo(i);
    QTest::mouseClick(w.SSDBGrid1->viewport(), Qt::LeftButton, {}, w.SSDBGrid1->visualRect(i).center());
}

// Picks entry `index` of a list as the operator does: open it, click the row.
void pick(QComboBox* box, int index)
{
    box->showPopup();
    QAbstractItemView* view = box->view();
    const QModelIndex i = view->model()->index(index, 0);
    view->scrollTo(i);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(i).center());
}

} // namespace

class TestGridPaging : public QObject {
    Q_OBJECT
private slots:
    void init() { DXMain::qrzInit = [](const QByteArray&) { return 0; }; }

    void keysReadIsTheFullReadsKeys_data()
    {
        QTest::addColumn<int>("parts");
        QTest::newRow("one pass") << 1;
        QTest::newRow("in three parts") << 3;
    }

    void keysReadIsTheFullReadsKeys()
    {
        // Start-up reads only the keys, the lists and the longest cells: they
        // are the full read's, and a paged grid over them shows its rows.
        QFETCH(int, parts);
        test::TempAppFolder home;
        const QString file = home.createLog();
        fillLog(file);
        auto db = Database::open(file);
        const LogRead full = readLog(*db, true, parts);
        const LogRead keys = readLogKeys(*db, parts);
        QVERIFY(keys.keysOnly);
        QVERIFY(keys.cells.isEmpty());
        QCOMPARE(keys.storedKeys, full.storedKeys);
        QCOMPARE(keys.gridKeys, full.gridKeys);
        QCOMPARE(keys.calls, full.calls);
        QCOMPARE(keys.locations, full.locations);
        QCOMPARE(keys.longest, full.longest);
        ContactGridModel a, b;
        a.setRows(full);
        b.setRows(keys, db);
        QVERIFY(b.paged());
        for (int c = 0; c < ContactGridModel::kColumns; ++c)
            QCOMPARE(b.longestTexts(c, 0, b.rowCount() - 1), a.longestTexts(c, 0, a.rowCount() - 1));
        compareWithFullRead(b, file);
    }

    void followedChangesMatchAFullRead_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("stored"); // the stored contact changed
        QTest::addColumn<QString>("call");
        QTest::newRow("as read") << "none" << 0 << "";
        QTest::newRow("new contact, first grid row") << "insert" << 0 << "0AA";
        QTest::newRow("new contact, at a block's end") << "insert" << 0 << "K0127A";
        QTest::newRow("new contact, last grid row") << "insert" << 0 << "ZZ9ZZ";
        QTest::newRow("deleted, first stored") << "delete" << 0 << "";
        QTest::newRow("deleted, first row of the second block") << "delete" << -128 << "";
        QTest::newRow("deleted, last stored") << "delete" << kContacts - 1 << "";
        QTest::newRow("edited, call sign moves it down several blocks") << "update" << 1 << "ZZ1A";
        QTest::newRow("edited, call sign moves it to the top") << "update" << kContacts - 1 << "0A";
        QTest::newRow("edited, row stays") << "update" << 2 << "";
        // Stored 300 is grid row 300, in a block not shown before the change
        // but found by a search.
        QTest::newRow("edited, a row never shown moves to the top") << "update" << 300 << "0B";
        QTest::newRow("edited, a row never shown stays") << "update" << 300 << "K0300A";
    }

    void followedChangesMatchAFullRead()
    {
        QFETCH(QString, change);
        QFETCH(int, stored);
        QFETCH(QString, call);
        test::TempAppFolder home;
        const QString file = home.createLog();
        fillLog(file);
        ContactGridModel grid;
        QStringListModel calls, locations;
        LogView view(&grid, &calls, &locations);
        auto db = Database::open(file);
        view.setLog(readLogKeys(*db), db);
        QVERIFY(grid.paged());
        // Scrolled through before the change: blocks at both ends and across
        // a boundary (rows 256 to 383 are not shown).
        const int last = grid.rowCount() - 1;
        for (int r : {0, 127, 128, last})
            QVERIFY(!grid.cellText(r, 0).isEmpty());
        // A negative `stored` names a grid row instead.
        const qint64 key = stored >= 0 ? view.storedKeys().at(stored) : view.gridKeys().at(-stored);
        // The contact's row found by its call sign first, as the highlight does.
        QVERIFY(grid.findRow(calls.stringList().at(view.storedKeys().indexOf(key)), 0) >= 0);
        const ContactValues before = LogView::readContact(*db, key);
        bool followed = true;
        if (change == QLatin1String("insert")) {
            followed = view.inserted(test::addContact(file, {{"CallSign", call}, {"Location", "Köln"}, {"Mode", "FT8"}}));
        } else if (change == QLatin1String("delete")) {
            Database::open(file)->execute(QStringLiteral("DELETE FROM dx_contact WHERE rowid = ?"), {key});
            followed = view.deleted(key, before);
        } else if (change == QLatin1String("update")) {
            Database::open(file)->execute(
                QStringLiteral("UPDATE dx_contact SET CallSign = coalesce(nullif(?, ''), CallSign), State = 'NH' "
                               "WHERE rowid = ?"),
                {call, key});
            followed = view.updated(key, before);
        }
        QVERIFY(followed);
        // The call sign searches through the grid order first, before the
        // rows are all read: they find what a full read finds.
        {
            ContactGridModel full;
            full.setRows(readLog(*Database::open(file)));
            for (const QString& sought : {call, callOf(0), callOf(kContacts - 1), callOf(200)})
                if (!sought.isEmpty())
                    QCOMPARE(grid.findRow(sought, 0), full.findRow(sought, 0));
        }
        compareWithFullRead(grid, file);
        const LogRead fresh = readLog(*Database::open(file));
        QCOMPARE(view.gridKeys(), fresh.gridKeys);
        QCOMPARE(view.storedKeys(), fresh.storedKeys);
        QCOMPARE(calls.stringList(), fresh.calls);
    }

    void aContactGoneBehindTheGridShowsEmpty()
    {
        // Another program deleted a contact the grid has not been told of:
        // its row shows empty cells until the log is read again, nothing else.
        test::TempAppFolder home;
        const QString file = home.createLog();
        fillLog(file);
        auto db = Database::open(file);
        ContactGridModel grid;
        const LogRead keys = readLogKeys(*db);
        grid.setRows(keys, db);
        const qint64 gone = keys.gridKeys.at(200);
        const QString next = grid.cellText(201, 0);
        Database::open(file)->execute(QStringLiteral("DELETE FROM dx_contact WHERE rowid = ?"), {gone});
        ContactGridModel fresh;
        fresh.setRows(keys, db); // nothing cached
        QCOMPARE(fresh.cellText(200, 0), QString());
        QCOMPARE(fresh.cellText(201, 0), next);
        QCOMPARE(fresh.rowCount(), kContacts);
    }

    void browsingKeysAndHighlight_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("first") << QStringList{"last", "first"};
        QTest::newRow("last") << QStringList{"last"};
        QTest::newRow("next past the last stays") << QStringList{"last", "next"};
        QTest::newRow("previous before the first stays") << QStringList{"first", "previous"};
        QTest::newRow("click a block's last row, then next") << QStringList{"click 127", "next"};
        QTest::newRow("click a block's first row, then previous") << QStringList{"click 128", "previous"};
        QTest::newRow("click the last grid row") << QStringList{"click last"};
        QTest::newRow("click far down, then first") << QStringList{"click 400", "first"};
    }

    void browsingKeysAndHighlight()
    {
        // The shown contact and the highlighted grid row after each step, as
        // a stored position worked out here from the full read.
        QFETCH(QStringList, steps);
        MainWindowFixture f;
        fillLog(f.log);
        const LogRead log = readLog(*Database::open(f.log));
        ContactGridModel full;
        full.setRows(log);
        DXMain& w = f.start();
        QVERIFY(w.gridModel->paged());
        qsizetype at = 0;
        for (const QString& step : steps) {
            if (step == QLatin1String("first")) {
                w.cmdFirst_Click();
                at = 0;
            } else if (step == QLatin1String("last")) {
                w.cmdLast_Click();
                at = log.count() - 1;
            } else if (step == QLatin1String("next")) {
                w.cmdNext_Click();
                at = std::min(at + 1, log.count() - 1);
            } else if (step == QLatin1String("previous")) {
                w.cmdPrev_Click();
                at = std::max<qsizetype>(at - 1, 0);
            } else {
                const QString which = step.section(u' ', 1);
                const int row = which == QLatin1String("last") ? w.gridModel->rowCount() - 1 : which.toInt();
                clickGridRow(w, row);
                at = log.storedKeys.indexOf(log.gridKeys.at(row));
            }
        }
        QCOMPARE(w.lblID->text().trimmed(), QString::number(log.storedKeys.at(at)));
        QCOMPARE(w.cboCallSign->currentText(), log.calls.at(at));
        const int row = full.findRow(log.calls.at(at), 0);
        QCOMPARE(w.SSDBGrid1->currentIndex().row(), row);
        QVERIFY(w.gridModel->hasColorStyle(row));
        QVERIFY(w.SSDBGrid1->selectionModel()->isRowSelected(row, {}));
        QCOMPARE(w.gridModel->cellText(row, 0), full.cellText(row, 0));
    }

    void pickedCallSignHighlightsAcrossBlocks_data()
    {
        QTest::addColumn<int>("gridRow");
        QTest::newRow("grid row 0") << 0;
        QTest::newRow("a block's last row") << 127;
        QTest::newRow("a block's first row") << 128;
        QTest::newRow("the last grid row") << kContacts - 1;
    }

    void pickedCallSignHighlightsAcrossBlocks()
    {
        // A call sign picked from the list moves the highlight to its grid
        // row, wherever its block is.
        QFETCH(int, gridRow);
        MainWindowFixture f;
        fillLog(f.log);
        const LogRead log = readLog(*Database::open(f.log));
        const qsizetype stored = log.storedKeys.indexOf(log.gridKeys.at(gridRow));
        DXMain& w = f.start();
        pick(w.cboCallSign, int(stored));
        QCOMPARE(w.cboCallSign->currentText(), log.calls.at(stored));
        QCOMPARE(w.SSDBGrid1->currentIndex().row(), gridRow);
        QVERIFY(w.gridModel->hasColorStyle(gridRow));
        QCOMPARE(w.gridModel->cellText(gridRow, 0), log.calls.at(stored));
    }
};

QTEST_MAIN(TestGridPaging)
#include "tst_gridpaging.moc"
