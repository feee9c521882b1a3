#include "app/ContactGridModel.h"

#include "session/AppWindows.h"
#include "app/DXMain.h"
#include "shared/DateText.h"
#include "shared/Routines.h"
#include "shared/TextOrder.h"
#include "platform/TimeEntry.h"
#include "store/DbEngine.h"
#include "store/LogSchema.h"

#include <QBrush>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <QColor>
#include <QHash>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>
#include <thread>
#include <QFile>
#include <sqlite3.h>

namespace dx {

const QStringList& ContactGridModel::captions()
{
    static const QStringList c{QCoreApplication::translate("ContactGridModel", "Callsign"), QCoreApplication::translate("ContactGridModel", "Location"),
                               QCoreApplication::translate("ContactGridModel", "State"),    QCoreApplication::translate("ContactGridModel", "Freq (mHz)"),
                               QCoreApplication::translate("ContactGridModel", "Date"),     QCoreApplication::translate("ContactGridModel", "Mode")};
    return c;
}

int ContactGridModel::widthTwips(int column)
{
    static const int w[kColumns] = {1000, 1800, 525, 950, 1050, 710};
    return column >= 0 && column < kColumns ? w[column] : 0;
}

void markGridRow(QTableView* grid, ContactGridModel* model, int row)
{
    const QModelIndex idx = model->index(row, 0);
    grid->setCurrentIndex(idx);
    grid->selectionModel()->select(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    model->clearColorStyles();
    model->setColorStyle(row);
}

QVector<int> ContactGridModel::minimumWidths()
{
    QVector<int> w;
    for (int c = 0; c < kColumns; ++c)
        w << twips(widthTwips(c));
    return w;
}

ContactGridModel::ContactGridModel(QObject* parent) : QAbstractTableModel(parent) {}

ContactGridModel::~ContactGridModel() { dropSource(); }

void ContactGridModel::dropSource()
{
    // The statements go before the connection they were prepared on.
    oneRow_.reset();
    blockRows_.reset();
    callRow_.reset();
    source_.reset();
}

namespace {
QString shownCell(const LogRead& p, int i, int column);
} // namespace

namespace {

// Shares one QString among the repeats of a stored text (locations repeat a
// lot), so most rows cost no allocation.
class Interner {
public:
    const QString& text(QByteArrayView bytes)
    {
        const QByteArray key = QByteArray::fromRawData(bytes.data(), bytes.size());
        auto it = map_.constFind(key);
        if (it == map_.cend())
            it = map_.insert(QByteArray(bytes.data(), bytes.size()), QString::fromUtf8(bytes));
        return *it;
    }

private:
    QHash<QByteArray, QString> map_;
};

// Rowid to stored position: a table when the rowids are dense, else bisection
// (stored order is rowid order).
class PositionOf {
public:
    explicit PositionOf(const QVector<qint64>& keys) : keys_(keys)
    {
        if (keys.isEmpty())
            return;
        first_ = keys.first();
        const qint64 span = keys.last() - first_ + 1;
        if (span <= 2 * keys.size() + 1024) {
            table_ = QVector<int>(span, -1);
            for (qsizetype i = 0; i < keys.size(); ++i)
                table_[keys[i] - first_] = int(i);
        }
    }
    int operator()(qint64 key) const
    {
        if (!table_.isEmpty()) {
            const qint64 i = key - first_;
            return i >= 0 && i < table_.size() ? table_[i] : -1;
        }
        const auto at = std::lower_bound(keys_.cbegin(), keys_.cend(), key);
        return at != keys_.cend() && *at == key ? int(at - keys_.cbegin()) : -1;
    }

private:
    const QVector<qint64>& keys_;
    qint64 first_ = 0;
    QVector<int> table_;
};

} // namespace

namespace {

// The length of a shown cell, estimated without making its text:
// characters of a call sign or location, bytes of a kept cell, digits of a
// frequency.
qsizetype cellLength(const LogRead& p, int slot, int column)
{
    switch (column) {
    case 0: return p.calls[slot].size();
    case 1: return p.locations[slot].size();
    case 3: {
        if (!p.hasFrequency[slot])
            return 0;
        char buf[32];
        const auto res = std::to_chars(buf, buf + sizeof buf, p.frequencies[slot]);
        return res.ptr - buf;
    }
    case 2: case 4: case 5: {
        const StoredCell& cell = p.cells[slot * LogRead::kKeptCells + (column == 2 ? 0 : column == 4 ? 1 : 2)];
        if (cell.kind == StoredCell::Null)
            return 0;
        const char* b = p.cellBytes.constData() + cell.offset;
        if (column == 4 && cell.kind == StoredCell::Stored && cell.size >= 10) {
            // A stored yyyy-mm-dd is shown in the short date form, where a
            // two-digit month or day may take one more digit.
            return qsizetype(cell.size) + (b[5] != '0') + (b[8] != '0');
        }
        return qsizetype(cell.size);
    }
    default: return 0;
    }
}

// Keeps (length, slot) among the `count` longest, longest first; slots come
// in rising order, so among equal lengths the earlier stays.  (Paged rows
// keep rowids instead of slots: stored order, too.)
template <typename Id>
void considerLength(std::vector<std::pair<qsizetype, Id>>& top, qsizetype n, Id slot, int count)
{
    if (int(top.size()) == count && n <= top.back().first)
        return;
    auto at = std::upper_bound(top.begin(), top.end(), n,
                               [](qsizetype v, const auto& e) { return v > e.first; });
    top.insert(at, {n, slot});
    if (int(top.size()) > count)
        top.pop_back();
}

} // namespace

namespace {

const QString kGridColumns =
    QStringLiteral("SELECT rowid, CallSign, Location, State, Frequency, ContactDate, Mode FROM dx_contact ");
// With UTC entry on, the Date column is the UTC date (the local one for a
// contact without a UTC time).  Set by each read before its rows are read.
bool gUtcDates = false;
QString gridColumns()
{
    return gUtcDates ? QStringLiteral("SELECT rowid, CallSign, Location, State, Frequency, "
                                      "coalesce(nullif(substr(ContactUtc, 1, 10), ''), ContactDate), Mode "
                                      "FROM dx_contact ")
                     : kGridColumns;
}
void takeUpUtcDates(Database& db)
{
    gUtcDates = utcEntryOn()
                && db.scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('dx_contact') WHERE name = ?"),
                             {contactUtcColumn()}).toInt() > 0;
}

// Adds the rows of a read of kGridColumns (or of its first three columns
// only, without the grid) to a LogRead.
class RowTaker {
public:
    // keysOnly: the grid columns are measured for the longest cells, not kept.
    RowTaker(LogRead& log, bool withGrid, bool keysOnly = false)
        : log_(log), withGrid_(withGrid), keysOnly_(keysOnly)
    {
    }

    // A call sign as take() keeps it.
    static QString callText(const RowCursor& row, int c) { return textAt(row, c, nullptr); }

    void take(const RowCursor& row)
    {
        log_.storedKeys.append(row.integer(0));
        // Call signs are mostly different from one another: sharing their
        // texts would cost more in the table of texts than it saves.
        log_.calls.append(textAt(row, 1, nullptr));
        log_.locations.append(textAt(row, 2, &locations_));
        if (!withGrid_)
            return;
        if (keysOnly_) {
            const int slot = int(log_.storedKeys.size()) - 1;
            considerLength(log_.longest[0], log_.calls.last().size(), slot, LogRead::kLongestKept);
            considerLength(log_.longest[1], log_.locations.last().size(), slot, LogRead::kLongestKept);
            for (int c = 2; c < int(log_.longest.size()); ++c)
                considerLength(log_.longest[c], shownLength(row, c), slot, LogRead::kLongestKept);
            return;
        }
        keep(row, 3, false);
        const RowCursor::Type ft = row.type(4);
        log_.hasFrequency.append(ft != RowCursor::Null);
        log_.frequencies.append(ft == RowCursor::Null ? 0.0
                                : ft == RowCursor::Integer || ft == RowCursor::Float
                                    ? row.real(4)
                                    : row.value(4).toDouble());
        keep(row, 5, true);
        keep(row, 6, false);
        const int slot = int(log_.storedKeys.size()) - 1;
        for (int c = 0; c < int(log_.longest.size()); ++c)
            considerLength(log_.longest[c], cellLength(log_, slot, c), slot, LogRead::kLongestKept);
    }

private:
    // The length cellLength gives a grid column 2..5 (State, Freq, Date,
    // Mode), from the row as read.
    static qsizetype shownLength(const RowCursor& row, int column)
    {
        const int c = column + 1; // the rowid comes first
        const RowCursor::Type t = row.type(c);
        if (t == RowCursor::Null)
            return 0;
        if (column == 3) {
            const double f = t == RowCursor::Integer || t == RowCursor::Float ? row.real(c) : row.value(c).toDouble();
            char buf[32];
            const auto res = std::to_chars(buf, buf + sizeof buf, f);
            return res.ptr - buf;
        }
        const bool date = column == 4;
        if (t != RowCursor::Text && t != RowCursor::Blob)
            return (date ? shortDateFromStored(row.value(c)) : row.value(c).toString()).toUtf8().size();
        const QByteArrayView b = row.bytes(c);
        if (date && b.size() >= 10)
            return b.size() + (b[5] != '0') + (b[8] != '0');
        return b.size();
    }
    // Text columns hold text or null (or a blob, read as its bytes, as
    // QSqlQuery gives it); any other type takes the slow path.  A null stays
    // a null QString and a text never is one, so the grid order can tell
    // them apart.
    static QString textAt(const RowCursor& row, int c, Interner* strings)
    {
        const QByteArrayView b = row.bytes(c);
        if (!b.data())
            return QString();
        const RowCursor::Type t = row.type(c);
        QString s = t != RowCursor::Text && t != RowCursor::Blob ? row.value(c).toString()
                    : strings                                  ? strings->text(b)
                                                               : QString::fromUtf8(b);
        if (s.isNull())
            s = QStringLiteral("");
        return s;
    }
    void keep(const RowCursor& row, int c, bool date)
    {
        StoredCell cell;
        QByteArrayView b = row.bytes(c);
        if (b.data()) {
            QByteArray shown;
            const RowCursor::Type t = row.type(c);
            if (t == RowCursor::Text || t == RowCursor::Blob) {
                cell.kind = StoredCell::Stored;
            } else {
                cell.kind = StoredCell::Display;
                shown = (date ? shortDateFromStored(row.value(c)) : row.value(c).toString()).toUtf8();
                b = shown;
            }
            cell.offset = quint32(log_.cellBytes.size());
            cell.size = quint32(b.size());
            log_.cellBytes.append(b);
        }
        log_.cells.append(cell);
    }

    LogRead& log_;
    bool withGrid_;
    bool keysOnly_;
    Interner locations_;
};

qint64 dataVersion(Database& db)
{
    qint64 v = -1;
    db.eachRow(QStringLiteral("PRAGMA data_version"), {},
               [&v](const RowCursor& row) { v = row.integer(0); });
    return v;
}

} // namespace

namespace {

// Appends a log read of later rows (higher rowids) to another.
void appendRead(LogRead& into, LogRead&& more)
{
    if (into.storedKeys.isEmpty()) {
        into.storedKeys = std::move(more.storedKeys);
        into.calls = std::move(more.calls);
        into.locations = std::move(more.locations);
        into.cells = std::move(more.cells);
        into.cellBytes = std::move(more.cellBytes);
        into.frequencies = std::move(more.frequencies);
        into.hasFrequency = std::move(more.hasFrequency);
        into.longest = std::move(more.longest);
        return;
    }
    const int before = int(into.storedKeys.size());
    for (size_t c = 0; c < into.longest.size(); ++c)
        for (const auto& [n, slot] : more.longest[c])
            considerLength(into.longest[c], n, before + slot, LogRead::kLongestKept);
    into.storedKeys += more.storedKeys;
    into.calls += std::move(more.calls);
    into.locations += std::move(more.locations);
    const quint32 base = quint32(into.cellBytes.size());
    into.cellBytes += more.cellBytes;
    const qsizetype first = into.cells.size();
    into.cells += more.cells;
    for (qsizetype i = first, n = into.cells.size(); i < n; ++i)
        into.cells[i].offset += base;
    into.frequencies += more.frequencies;
    into.hasFrequency += more.hasFrequency;
}

// Reads the grid columns of the rows with rowids lo..hi on a read-only
// connection of its own (run on a thread of its own).  False when the file
// could not be read so.
bool readRange(const QByteArray& path, qint64 lo, qint64 hi, LogRead& part, bool keysOnly)
{
    sqlite3* h = nullptr;
    bool ok = sqlite3_open_v2(path.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) ==
              SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    if (ok) {
        sqlite3_busy_timeout(h, 1000);
        // One pass in rowid order reads each page once: a small page cache
        // is enough, and each of the parts' connections would keep its own.
        sqlite3_exec(h, "PRAGMA cache_size = -256", nullptr, nullptr, nullptr);
        const QByteArray sql = (gridColumns() + QStringLiteral("WHERE rowid BETWEEN ?1 AND ?2 ORDER BY rowid")).toUtf8();
        ok = sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr) == SQLITE_OK &&
             sqlite3_bind_int64(st, 1, lo) == SQLITE_OK && sqlite3_bind_int64(st, 2, hi) == SQLITE_OK;
    }
    if (ok) {
        RowTaker taker(part, true, keysOnly);
        const RowCursor cursor(st);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            taker.take(cursor);
        ok = rc == SQLITE_DONE;
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return ok;
}

// How many parts the table pass of a log read is split into: a large log
// is read in rowid ranges on several connections at once.  Only a file
// in rollback-journal mode: the reading connection's shared lock keeps any
// writer from committing until every range is read, so all see one state.
int tableParts(Database& db, qint64 span, int asked)
{
    if (asked > 0)
        return asked;
    constexpr qint64 kRowsPerPart = 25000;
    if (span < 2 * kRowsPerPart || db.path().isEmpty() || db.path() == QLatin1String(":memory:"))
        return 1;
    const int cores = int(std::thread::hardware_concurrency());
    return int(std::clamp<qint64>(span / kRowsPerPart, 1, std::clamp(cores - 1, 1, 6)));
}

} // namespace

namespace {

// The lists are kept by the window: room at their end for the saves to
// come, so that a save does not move every entry to make room.
constexpr qsizetype kRoomForSaves = 4096;
void makeRoomForSaves(LogRead& log)
{
    log.calls.reserve(log.calls.size() + kRoomForSaves);
    log.locations.reserve(log.locations.size() + kRoomForSaves);
}

LogRead readLogWith(Database& db, bool withGrid, int parts, bool keysOnly)
{
    takeUpUtcDates(db);
    LogRead log;
    log.keysOnly = keysOnly;
    // One read transaction: the stored rows and the index order agree.
    db.begin();
    try {
        log.dataVersion = dataVersion(db);
        if (!withGrid) {
            RowTaker taker(log, false);
            db.eachRow(QStringLiteral("SELECT rowid, CallSign, Location FROM dx_contact ORDER BY rowid"), {},
                       [&](const RowCursor& row) { taker.take(row); });
            db.commit();
            return log;
        }
        qint64 lo = 0, hi = -1;
        QString journal;
        // Two statements: SQLite finds either end by the rowid, not both in one.
        db.eachRow(QStringLiteral("SELECT min(rowid) FROM dx_contact"), {},
                   [&](const RowCursor& row) { lo = row.integer(0); });
        db.eachRow(QStringLiteral("SELECT max(rowid) FROM dx_contact"), {},
                   [&](const RowCursor& row) { hi = row.isNull(0) ? lo - 1 : row.integer(0); });
        if (parts <= 0)
            db.eachRow(QStringLiteral("PRAGMA journal_mode"), {},
                       [&](const RowCursor& row) { journal = row.text(0); });
        const int n = journal.compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0
                          ? 1
                          : tableParts(db, hi - lo + 1, parts);
        // The table pass: on this connection, or in rowid ranges on threads
        // while this connection walks the call sign index.
        std::vector<LogRead> read(size_t(n > 1 ? n : 0));
        std::vector<char> ok(read.size(), 0);
        std::vector<std::thread> threads;
        const QByteArray path = QFile::encodeName(db.path());
        if (n > 1) {
            const qint64 step = (hi - lo + 1 + n - 1) / n;
            for (int i = 0; i < n; ++i) {
                const qint64 from = lo + i * step;
                const qint64 to = i == n - 1 ? hi : from + step - 1;
                threads.emplace_back([&, i, from, to] {
                    ok[size_t(i)] = readRange(path, from, to, read[size_t(i)], keysOnly);
                });
            }
        } else {
            RowTaker taker(log, true, keysOnly);
            db.eachRow(gridColumns() + QStringLiteral("ORDER BY rowid"), {},
                       [&](const RowCursor& row) { taker.take(row); });
        }
        // The grid order: call signs in the program's text order, equal
        // ones by rowid.  The call sign index (ASCII letters without case,
        // then rowid) has that order already for ASCII call signs, which
        // is nearly every one; walking it is much cheaper than sorting,
        // and the rare log it does not fit is sorted here.
        QVector<qint64> indexKeys;
        indexKeys.reserve(hi >= lo ? hi - lo + 1 : 0);
        bool sorted = true;
        bool previousNull = true;
        qint64 previousKey = 0;
        QByteArray previous;
        try {
            db.eachRow(QStringLiteral("SELECT rowid, CallSign FROM dx_contact ORDER BY callsign"), {},
                       [&](const RowCursor& row) {
                           const qint64 key = row.integer(0);
                           indexKeys.append(key);
                           // Each call sign against the one before it, as the
                           // index hands them over (no lookups, no copies).
                           const bool null = row.type(1) == RowCursor::Null;
                           const QByteArrayView text = row.bytes(1);
                           if (sorted && !null) {
                               if (!previousNull) {
                                   const int c = compareNoCaseUtf8(previous.constData(), int(previous.size()),
                                                                   text.data(), int(text.size()));
                                   sorted = c < 0 || (c == 0 && previousKey < key);
                               }
                               previous.resize(text.size());
                               memcpy(previous.data(), text.data(), size_t(text.size()));
                           } else if (sorted && null && !previousNull) {
                               sorted = false;
                           }
                           previousNull = null;
                           previousKey = key;
                       });
        } catch (...) {
            for (std::thread& t : threads)
                t.join();
            throw;
        }
        for (std::thread& t : threads)
            t.join();
        if (n > 1) {
            if (std::all_of(ok.begin(), ok.end(), [](char b) { return b != 0; })) {
                // Room for every part at once: the parts are moved in
                // without growing the columns step by step.
                qsizetype rows = 0, bytes = 0;
                for (const LogRead& part : read) {
                    rows += part.count();
                    bytes += part.cellBytes.size();
                }
                for (LogRead& part : read) {
                    appendRead(log, std::move(part));
                    if (&part == &read.front()) {
                        log.storedKeys.reserve(rows);
                        log.calls.reserve(rows + kRoomForSaves);
                        log.locations.reserve(rows + kRoomForSaves);
                        log.cells.reserve(rows * LogRead::kKeptCells);
                        log.cellBytes.reserve(bytes);
                        log.frequencies.reserve(rows);
                        log.hasFrequency.reserve(rows);
                    }
                }
            } else {
                // A range could not be read on a connection of its own.
                RowTaker taker(log, true, keysOnly);
                db.eachRow(gridColumns() + QStringLiteral("ORDER BY rowid"), {},
                           [&](const RowCursor& row) { taker.take(row); });
            }
            read.clear();
        }
        if (keysOnly && sorted && indexKeys.size() == log.count()) {
            // The index order is the grid order, and no row is held to map.
            log.gridKeys = std::move(indexKeys);
            makeRoomForSaves(log);
            db.commit();
            return log;
        }
        log.gridKeys.reserve(log.count());
        log.gridOrder.reserve(log.count());
        const PositionOf positionOf(log.storedKeys);
        for (qint64 key : std::as_const(indexKeys)) {
            const int at = positionOf(key);
            if (at < 0)
                continue;
            log.gridKeys.append(key);
            log.gridOrder.append(at);
        }
        auto before = [&log](int a, int b) {
            return sortsBefore(log.calls.at(a), log.storedKeys.at(a), log.calls.at(b), log.storedKeys.at(b));
        };
        if (!sorted) {
            std::stable_sort(log.gridOrder.begin(), log.gridOrder.end(), before);
            for (qsizetype i = 0; i < log.gridOrder.size(); ++i)
                log.gridKeys[i] = log.storedKeys[log.gridOrder[i]];
        }
        if (keysOnly)
            log.gridOrder = {};
        makeRoomForSaves(log);
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
    return log;
}

} // namespace

LogRead readLog(Database& db, bool withGrid, int parts) { return readLogWith(db, withGrid, parts, false); }

LogRead readLogKeys(Database& db, int parts) { return readLogWith(db, true, parts, true); }

LogRead readLogContact(Database& db, qint64 key)
{
    takeUpUtcDates(db);
    LogRead log;
    RowTaker taker(log, true);
    db.eachRow(gridColumns() + QStringLiteral("WHERE rowid = ?"), {key},
               [&](const RowCursor& row) { taker.take(row); });
    if (log.count()) {
        log.gridKeys = log.storedKeys;
        log.gridOrder = {0};
    }
    return log;
}

bool sortsBefore(const QString& call, qint64 key, const QString& otherCall, qint64 otherKey)
{
    if (call.isNull() != otherCall.isNull())
        return call.isNull();
    const int c = compareNoCase(call, otherCall);
    return c != 0 ? c < 0 : key < otherKey;
}

void ContactGridModel::fill(Database& db)
{
    if (paged_) {
        // Rows are read as shown: only the Date column's form is taken up again.
        beginResetModel();
        takeUpUtcDates(db);
        utcDates_ = gUtcDates;
        oneRow_.reset(); // their Date column may be the other one now
        blockRows_.reset();
        dropCache();
        endResetModel();
        return;
    }
    setRows(readLog(db));
}

void ContactGridModel::setRows(const LogRead& log, std::shared_ptr<Database> source)
{
    if (log.keysOnly && source) {
        beginResetModel();
        base_ = LogRead();
        added_ = LogRead();
        baseSlots_ = 0;
        order_.clear();
        rowOf_.clear();
        rowOfDirty_ = true;
        paged_ = true;
        dropSource();
        source_ = std::move(source);
        utcDates_ = gUtcDates; // as the read took them up
        keys_ = log.gridKeys;
        dropCache();
        for (size_t c = 0; c < longestKeys_.size(); ++c) {
            longestKeys_[c].clear();
            for (const auto& [n, slot] : log.longest[c])
                longestKeys_[c].push_back({n, log.storedKeys[slot]});
        }
        rows_ = int(keys_.size());
        colored_.clear();
        endResetModel();
        return;
    }
    beginResetModel();
    paged_ = false;
    dropSource();
    keys_.clear();
    dropCache();
    base_.calls = log.calls;
    base_.locations = log.locations;
    base_.cells = log.cells;
    base_.cellBytes = log.cellBytes;
    base_.frequencies = log.frequencies;
    base_.hasFrequency = log.hasFrequency;
    base_.longest = log.longest;
    baseSlots_ = int(log.calls.size());
    added_ = LogRead();
    order_ = log.gridOrder;
    order_.reserve(order_.size() + 4096); // room for saves to come, without a copy
    rows_ = int(order_.size());
    rowOfDirty_ = true;
    colored_.clear();
    endResetModel();
}

int ContactGridModel::addSlot(const LogRead& one)
{
    const int slot = baseSlots_ + int(added_.calls.size());
    added_.calls.append(one.calls.first());
    added_.locations.append(one.locations.first());
    for (int c = 0; c < LogRead::kKeptCells; ++c) {
        StoredCell cell = one.cells[c];
        if (cell.kind != StoredCell::Null) {
            cell.offset = quint32(added_.cellBytes.size());
            added_.cellBytes.append(one.cellBytes.constData() + one.cells[c].offset, qsizetype(cell.size));
        }
        added_.cells.append(cell);
    }
    added_.frequencies.append(one.frequencies.first());
    added_.hasFrequency.append(one.hasFrequency.first());
    return slot;
}

void ContactGridModel::insertContact(int row, const LogRead& one)
{
    if (one.count() != 1 || row < 0 || row > rows_)
        return;
    if (paged_) {
        beginInsertRows({}, row, row);
        keys_.insert(row, one.storedKeys.first());
        takeLengths(one);
        cached_.remove(one.storedKeys.first()); // a changed contact that moved
        probed_.remove(one.storedKeys.first());
        ++rows_;
        endInsertRows();
        return;
    }
    const int slot = addSlot(one);
    beginInsertRows({}, row, row);
    order_.insert(row, slot);
    ++rows_;
    rowOfDirty_ = true;
    endInsertRows();
}

void ContactGridModel::replaceContact(int row, const LogRead& one)
{
    if (one.count() != 1 || row < 0 || row >= rows_)
        return;
    if (paged_) {
        cached_.remove(keys_[row]);
        probed_.remove(keys_[row]);
        keys_[row] = one.storedKeys.first();
        cached_.remove(keys_[row]);
        probed_.remove(keys_[row]);
        takeLengths(one);
        emit dataChanged(index(row, 0), index(row, kColumns - 1));
        return;
    }
    order_[row] = addSlot(one);
    rowOfDirty_ = true;
    emit dataChanged(index(row, 0), index(row, kColumns - 1));
}

void ContactGridModel::removeContact(int row)
{
    if (row < 0 || row >= rows_)
        return;
    beginRemoveRows({}, row, row);
    if (paged_) {
        keys_.remove(row); // its read stays unused
        --rows_;
        endRemoveRows();
        return;
    }
    // The slot's texts stay unused until the next full read.
    order_.remove(row);
    --rows_;
    rowOfDirty_ = true;
    endRemoveRows();
}

void ContactGridModel::takeLengths(const LogRead& one)
{
    for (int c = 0; c < kColumns; ++c)
        considerLength(longestKeys_[size_t(c)], cellLength(one, 0, c), one.storedKeys.first(), LogRead::kLongestKept);
}

void ContactGridModel::clearColorStyles()
{
    if (colored_.isEmpty())
        return;
    const QSet<int> rows = std::exchange(colored_, {});
    for (int r : rows) {
        const QModelIndex i = index(r, 0);
        emit dataChanged(i, i, {Qt::BackgroundRole, Qt::ForegroundRole});
    }
}

void ContactGridModel::clear()
{
    beginResetModel();
    paged_ = false;
    dropSource();
    keys_.clear();
    dropCache();
    for (auto& top : longestKeys_)
        top.clear();
    base_ = LogRead();
    added_ = LogRead();
    baseSlots_ = 0;
    rowOfDirty_ = true;
    order_.clear();
    rowOf_.clear();
    rows_ = 0;
    colored_.clear();
    endResetModel();
}

int ContactGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int ContactGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QString ContactGridModel::cellText(int row, int column) const
{
    if (row < 0 || row >= rows_)
        return {};
    if (paged_) {
        const auto [read, at] = pagedRow(row);
        return read && at >= 0 ? shownCell(*read, at, column) : QString();
    }
    return slotText(order_[row], column);
}

namespace {

// The text a grid cell shows: cell `column` of read position i.
QString shownCell(const LogRead& p, int i, int column)
{
    switch (column) {
    case 0: return p.calls[i];
    case 1: return p.locations[i];
    case 3:
        // Formatted when shown: only the visible rows ever need the text.
        return p.hasFrequency[i] ? u' ' + QString::number(p.frequencies[i], 'g', 15) : QString();
    case 2: case 4: case 5: {
        const StoredCell& cell = p.cells[i * LogRead::kKeptCells + (column == 2 ? 0 : column == 4 ? 1 : 2)];
        if (cell.kind == StoredCell::Null)
            return {};
        const QString text =
            QString::fromUtf8(p.cellBytes.constData() + cell.offset, qsizetype(cell.size));
        return column == 4 && cell.kind == StoredCell::Stored ? shortDateFromStored(text) : text;
    }
    default: return {};
    }
}

} // namespace

QString ContactGridModel::slotText(int i, int column) const
{
    const LogRead& p = part(i);
    return shownCell(p, i, column);
}

int ContactGridModel::cachedRow(int row) const
{
    const qint64 key = keys_[row];
    if (auto it = cached_.constFind(key); it != cached_.cend())
        return *it;
    // The rows of its block not read yet, read together.
    const int first = row - row % kBlockRows;
    const int n = std::min(kBlockRows, rows_ - first);
    QVector<qint64> wanted;
    auto collect = [&] {
        wanted.clear();
        for (int r = first; r < first + n; ++r)
            if (!cached_.contains(keys_[r]))
                wanted << keys_[r];
    };
    collect();
    if (cache_.count() + wanted.size() > kRowsKept) {
        dropCache(); // the rows scrolled past are read again if they come back
        collect();
    }
    const qsizetype before = cache_.count();
    readKeys(wanted.constData(), int(wanted.size()), cache_);
    for (qsizetype i = before; i < cache_.count(); ++i)
        cached_.insert(cache_.storedKeys[i], int(i));
    for (qint64 k : std::as_const(wanted))
        if (!cached_.contains(k))
            cached_.insert(k, -1);
    return cached_.value(key, -1);
}

std::pair<const LogRead*, int> ContactGridModel::pagedRow(int row) const
{
    try {
        return {&cache_, cachedRow(row)};
    } catch (const DbError&) {
        oneRow_.reset(); // prepared afresh by the next read, which tries again
        blockRows_.reset();
        return {nullptr, -1}; // shown empty
    }
}

void ContactGridModel::readKeys(const qint64* keys, int n, LogRead& into) const
{
    // A full block and a single row each have a statement kept; a shorter
    // block (the last) is prepared when it is read.
    std::unique_ptr<Statement> own;
    Statement* st = nullptr;
    auto prepared = [&](int count) {
        QString sql = gridColumns() + QStringLiteral("WHERE rowid IN (?");
        for (int i = 1; i < count; ++i)
            sql += QStringLiteral(",?");
        return source_->prepare(sql + u')');
    };
    gUtcDates = utcDates_;
    if (n == 1) {
        if (!oneRow_)
            oneRow_ = prepared(1);
        st = oneRow_.get();
    } else if (n == kBlockRows) {
        if (!blockRows_)
            blockRows_ = prepared(kBlockRows);
        st = blockRows_.get();
    } else {
        own = prepared(n);
        st = own.get();
    }
    for (int i = 0; i < n; ++i)
        st->bind(i, keys[i]);
    RowTaker taker(into, true);
    while (st->next())
        taker.take(st->row());
}

QString ContactGridModel::keyText(qint64 key, int column) const
{
    try {
        LogRead one;
        readKeys(&key, 1, one);
        return one.count() ? shownCell(one, 0, column) : QString();
    } catch (const DbError&) {
        oneRow_.reset();
        blockRows_.reset();
        return {};
    }
}

QString ContactGridModel::sortCall(int row) const
{
    if (!paged_)
        return callOf(order_[row]);
    if (auto it = cached_.constFind(keys_[row]); it != cached_.cend())
        return *it >= 0 ? cache_.calls[*it] : QString();
    // One row of a search through the grid order: its call sign read alone
    // and kept apart (the next search tries most of the same rows).
    if (auto it = probed_.constFind(keys_[row]); it != probed_.cend())
        return *it;
    try {
        if (!callRow_)
            callRow_ = source_->prepare(QStringLiteral("SELECT CallSign FROM dx_contact WHERE rowid = ?"));
        callRow_->bind(0, keys_[row]);
        QString call;
        while (callRow_->next())
            call = RowTaker::callText(callRow_->row(), 0);
        if (probed_.size() >= kRowsKept)
            probed_.clear();
        probed_.insert(keys_[row], call);
        return call;
    } catch (const DbError&) {
        callRow_.reset();
        return {};
    }
}

QStringList ContactGridModel::longestTexts(int column, int first, int last, int count) const
{
    first = std::max(first, 0);
    last = std::min(last, rows_ - 1);
    if (first > last)
        return {};
    if (paged_) {
        std::vector<std::pair<qsizetype, qint64>> top; // (length, rowid), longest first
        if (first == 0 && last == rows_ - 1 && count == LogRead::kLongestKept && column >= 0 &&
            column < kColumns) {
            // Every row: the longest the read measured and the contacts
            // saved since (a deleted one may count too, which only widens).
            top = longestKeys_[size_t(column)];
        } else {
            for (int r = first; r <= last; ++r) {
                const auto [read, at] = pagedRow(r);
                if (read && at >= 0)
                    considerLength(top, cellLength(*read, at, column), keys_[r], count);
            }
        }
        QStringList out;
        for (const auto& e : top)
            out << keyText(e.second, column);
        return out;
    }
    auto length = [&](int slot) {
        const LogRead& p = part(slot);
        return cellLength(p, slot, column);
    };
    std::vector<std::pair<qsizetype, int>> top; // (length, slot), longest first
    if (first == 0 && last == rows_ - 1) {
        // Every row: the longest of the last full read, kept as it was read,
        // then the slots added since (a slot left by a deleted contact may
        // count too, which only widens).
        if (count == LogRead::kLongestKept && column < int(base_.longest.size()))
            top = base_.longest[size_t(column)];
        else
            for (int slot = 0; slot < baseSlots_; ++slot)
                considerLength(top, length(slot), slot, count);
        const int slotCount = baseSlots_ + int(added_.calls.size());
        for (int slot = baseSlots_; slot < slotCount; ++slot)
            considerLength(top, length(slot), slot, count);
    } else {
        for (int r = first; r <= last; ++r)
            considerLength(top, length(order_[r]), order_[r], count);
    }
    QStringList out;
    for (const auto& e : top)
        out << slotText(e.second, column);
    return out;
}

QVariant ContactGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return cellText(index.row(), index.column());
    case Qt::BackgroundRole:
        if (index.column() == 0 && colored_.contains(index.row()))
            return QBrush(QColor(255, 255, 128));
        break;
    case Qt::ForegroundRole:
        if (index.column() == 0 && colored_.contains(index.row()))
            return QBrush(QColor(128, 0, 0));
        break;
    default: break;
    }
    return {};
}

QVariant ContactGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kColumns)
        return captions().at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

int ContactGridModel::findRow(const QString& text, int column) const
{
    if (column < 0 || column >= kColumns)
        return -1;
    if (column == 0) {
        // Rows are in call sign order: the ones equal but for letter case
        // follow each other from the first that does not sort before it.
        int lo = 0, hi = rows_;
        if (!text.isEmpty()) {
            while (lo < hi) {
                const int mid = lo + (hi - lo) / 2;
                const QString call = sortCall(mid);
                if (call.isNull() || compareNoCase(call, text) < 0)
                    lo = mid + 1;
                else
                    hi = mid;
            }
        }
        for (int r = lo; r < rows_; ++r) {
            const QString call = sortCall(r);
            if (call == text)
                return r;
            if (!call.isEmpty() && compareNoCase(call, text) != 0)
                break;
        }
        return -1;
    }
    if (column == 1 && paged_) {
        // The contacts with that location (the index finds them whatever
        // their letter case; the exact ones are kept), then the lowest grid row.
        QSet<qint64> hits;
        try {
            const QString sql = text.isEmpty()
                                    ? QStringLiteral("SELECT rowid, Location FROM dx_contact WHERE Location = '' OR Location IS NULL")
                                    : QStringLiteral("SELECT rowid, Location FROM dx_contact WHERE Location = ?");
            source_->eachRow(sql, text.isEmpty() ? QVariantList{} : QVariantList{text}, [&](const RowCursor& row) {
                if (row.text(1) == text)
                    hits.insert(row.integer(0));
            });
        } catch (const DbError&) {
            return -1;
        }
        if (hits.isEmpty())
            return -1;
        for (int r = 0; r < rows_; ++r)
            if (hits.contains(keys_[r]))
                return r;
        return -1;
    }
    if (column == 1) {
        // Scan the column in stored order and keep the lowest grid row.
        if (rowOfDirty_) {
            rowOf_ = QVector<int>(baseSlots_ + int(added_.calls.size()), -1);
            for (int r = 0; r < rows_; ++r)
                rowOf_[order_[r]] = r;
            rowOfDirty_ = false;
        }
        int best = -1;
        for (const LogRead* p : {&base_, &added_}) {
            const QStringList& cells = column == 0 ? p->calls : p->locations;
            const int first = p == &base_ ? 0 : baseSlots_;
            for (qsizetype i = 0, n = cells.size(); i < n; ++i) {
                if (cells[i] != text)
                    continue;
                const int r = rowOf_[first + i];
                if (r >= 0 && (best < 0 || r < best))
                    best = r;
            }
        }
        return best;
    }
    for (int r = 0; r < rows_; ++r)
        if (cellText(r, column) == text)
            return r;
    return -1;
}

void ContactGridModel::setColorStyle(int row)
{
    if (row < 0 || row >= rows_)
        return;
    colored_.insert(row);
    const QModelIndex i = index(row, 0);
    emit dataChanged(i, i, {Qt::BackgroundRole, Qt::ForegroundRole});
}

} // namespace dx
