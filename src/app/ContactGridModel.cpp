#include "app/ContactGridModel.h"

#include "app/AppWindows.h"
#include "app/DXMain.h"
#include "shared/DateText.h"
#include "shared/Routines.h"
#include "shared/TextOrder.h"
#include "store/DbEngine.h"

#include <QBrush>
#include <QColor>
#include <QHash>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

namespace dx {

const QStringList& ContactGridModel::captions()
{
    static const QStringList c{QStringLiteral("Callsign"), QStringLiteral("Location"),
                               QStringLiteral("State"),    QStringLiteral("Freq (mHz)"),
                               QStringLiteral("Date"),     QStringLiteral("Mode")};
    return c;
}

int ContactGridModel::widthTwips(int column)
{
    static const int w[kColumns] = {1000, 1800, 525, 950, 1050, 710};
    return column >= 0 && column < kColumns ? w[column] : 0;
}

QVector<int> ContactGridModel::minimumWidths()
{
    QVector<int> w;
    for (int c = 0; c < kColumns; ++c)
        w << twips(widthTwips(c));
    return w;
}

ContactGridModel::ContactGridModel(QObject* parent) : QAbstractTableModel(parent) {}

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

const QString kGridColumns =
    QStringLiteral("SELECT rowid, CallSign, Location, State, Frequency, ContactDate, Mode FROM dx_contact ");

// Adds the rows of a read of kGridColumns (or of its first three columns
// only, without the grid) to a LogRead.
class RowTaker {
public:
    RowTaker(LogRead& log, bool withGrid) : log_(log), withGrid_(withGrid) {}

    void take(const RowCursor& row)
    {
        log_.storedKeys.append(row.integer(0));
        log_.calls.append(textAt(row, 1, nullptr));
        log_.locations.append(textAt(row, 2, &locations_));
        if (!withGrid_)
            return;
        keep(row, 3, false);
        const RowCursor::Type ft = row.type(4);
        log_.hasFrequency.append(ft != RowCursor::Null);
        log_.frequencies.append(ft == RowCursor::Null ? 0.0
                                : ft == RowCursor::Integer || ft == RowCursor::Float
                                    ? row.real(4)
                                    : row.value(4).toDouble());
        keep(row, 5, true);
        keep(row, 6, false);
    }

private:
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

LogRead readLog(Database& db, bool withGrid)
{
    LogRead log;
    RowTaker taker(log, withGrid);
    // One read transaction: the stored rows and the index order agree.
    db.begin();
    try {
        log.dataVersion = dataVersion(db);
        db.eachRow(withGrid ? kGridColumns + QStringLiteral("ORDER BY rowid")
                            : QStringLiteral("SELECT rowid, CallSign, Location FROM dx_contact "
                                             "ORDER BY rowid"),
                   {}, [&](const RowCursor& row) { taker.take(row); });
        if (withGrid) {
            // The grid order: call signs in the program's text order, equal
            // ones by rowid.  The call sign index (ASCII letters without case,
            // then rowid) has that order already for ASCII call signs, which
            // is nearly every one; walking it is much cheaper than sorting,
            // and the rare log it does not fit is sorted here.
            log.gridKeys.reserve(log.count());
            log.gridOrder.reserve(log.count());
            const PositionOf positionOf(log.storedKeys);
            bool sorted = true;
            bool previousNull = true;
            qint64 previousKey = 0;
            QByteArray previous;
            db.eachRow(QStringLiteral("SELECT rowid, CallSign FROM dx_contact ORDER BY callsign"), {},
                       [&](const RowCursor& row) {
                           const qint64 key = row.integer(0);
                           const int at = positionOf(key);
                           if (at < 0)
                               return;
                           log.gridKeys.append(key);
                           log.gridOrder.append(at);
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
            auto before = [&log](int a, int b) {
                return sortsBefore(log.calls.at(a), log.storedKeys.at(a), log.calls.at(b),
                                   log.storedKeys.at(b));
            };
            if (!sorted) {
                std::stable_sort(log.gridOrder.begin(), log.gridOrder.end(), before);
                for (qsizetype i = 0; i < log.gridOrder.size(); ++i)
                    log.gridKeys[i] = log.storedKeys[log.gridOrder[i]];
            }
        }
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
    return log;
}

LogRead readLogContact(Database& db, qint64 key)
{
    LogRead log;
    RowTaker taker(log, true);
    db.eachRow(kGridColumns + QStringLiteral("WHERE rowid = ?"), {key},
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

void ContactGridModel::fill(Database& db) { setRows(readLog(db)); }

void ContactGridModel::setRows(const LogRead& log)
{
    beginResetModel();
    base_.calls = log.calls;
    base_.locations = log.locations;
    base_.cells = log.cells;
    base_.cellBytes = log.cellBytes;
    base_.frequencies = log.frequencies;
    base_.hasFrequency = log.hasFrequency;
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
    order_[row] = addSlot(one);
    rowOfDirty_ = true;
    emit dataChanged(index(row, 0), index(row, kColumns - 1));
}

void ContactGridModel::removeContact(int row)
{
    if (row < 0 || row >= rows_)
        return;
    beginRemoveRows({}, row, row);
    // The slot's texts stay unused until the next full read.
    order_.remove(row);
    --rows_;
    rowOfDirty_ = true;
    endRemoveRows();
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
    return slotText(order_[row], column);
}

QString ContactGridModel::slotText(int i, int column) const
{
    const LogRead& p = part(i);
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

QStringList ContactGridModel::longestTexts(int column, int first, int last, int count) const
{
    first = std::max(first, 0);
    last = std::min(last, rows_ - 1);
    if (first > last)
        return {};
    // Lengths estimated without making the texts: characters of a call sign
    // or location, bytes of a kept cell, digits of a frequency.
    auto length = [&](int slot) -> qsizetype {
        const LogRead& p = part(slot);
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
    };
    std::vector<std::pair<qsizetype, int>> top; // (length, slot), longest first
    auto consider = [&](int slot) {
        const qsizetype n = length(slot);
        if (int(top.size()) == count && n <= top.back().first)
            return;
        auto at = std::upper_bound(top.begin(), top.end(), n,
                                   [](qsizetype v, const auto& e) { return v > e.first; });
        top.insert(at, {n, slot});
        if (int(top.size()) > count)
            top.pop_back();
    };
    if (first == 0 && last == rows_ - 1) {
        // Every row: the slots in stored order, one pass through memory (a
        // slot left by a deleted contact may count too, which only widens).
        const int slotCount = baseSlots_ + int(added_.calls.size());
        for (int slot = 0; slot < slotCount; ++slot)
            consider(slot);
    } else {
        for (int r = first; r <= last; ++r)
            consider(order_[r]);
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
                const QString& call = sortCall(mid);
                if (call.isNull() || compareNoCase(call, text) < 0)
                    lo = mid + 1;
                else
                    hi = mid;
            }
        }
        for (int r = lo; r < rows_; ++r) {
            const QString& call = sortCall(r);
            if (call == text)
                return r;
            if (!call.isEmpty() && compareNoCase(call, text) != 0)
                break;
        }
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

void RefillContactGrid()
{
    if (DXMain* m = windows().main)
        m->RefillContactGrid();
}

} // namespace dx
