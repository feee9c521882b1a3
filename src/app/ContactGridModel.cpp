#include "app/ContactGridModel.h"

#include "app/AppWindows.h"
#include "app/DXMain.h"
#include "shared/DateText.h"
#include "store/DbEngine.h"

#include <QBrush>
#include <QColor>
#include <QHash>

#include <algorithm>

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

ContactGridModel::ContactGridModel(QObject* parent) : QAbstractTableModel(parent) {}

namespace {

// Shares one QString among the repeats of a stored text (states, modes,
// dates, locations repeat a lot), so most rows cost no allocation.
class Interner {
public:
    template <typename Make>
    const QString& get(QByteArrayView bytes, Make&& make)
    {
        const QByteArray key = QByteArray::fromRawData(bytes.data(), bytes.size());
        auto it = map_.constFind(key);
        if (it == map_.cend())
            it = map_.insert(QByteArray(bytes.data(), bytes.size()), make());
        return *it;
    }
    const QString& text(QByteArrayView bytes)
    {
        return get(bytes, [&] { return QString::fromUtf8(bytes); });
    }

private:
    QHash<QByteArray, QString> map_;
};

// A column read as QSqlQuery's value().toString() would give it.
QString plainText(const RowCursor& row, int c, Interner* strings = nullptr)
{
    switch (row.type(c)) {
    case RowCursor::Null: return {};
    case RowCursor::Text:
        return strings ? strings->text(row.bytes(c)) : QString::fromUtf8(row.bytes(c));
    default: return row.value(c).toString();
    }
}

} // namespace

LogRead readLog(Database& db, bool withGrid)
{
    LogRead log;
    Interner locations, shortTexts, dates;
    // One read transaction: the stored rows and the index order agree.
    db.begin();
    try {
        db.eachRow(withGrid ? QStringLiteral("SELECT rowid, CallSign, Location, State, Frequency, "
                                             "ContactDate, Mode FROM dx_contact ORDER BY rowid")
                            : QStringLiteral("SELECT rowid, CallSign, Location FROM dx_contact "
                                             "ORDER BY rowid"),
                   {}, [&](const RowCursor& row) {
                       log.storedKeys.append(row.integer(0));
                       log.calls.append(plainText(row, 1));
                       log.locations.append(plainText(row, 2, &locations));
                       if (!withGrid)
                           return;
                       log.states.append(plainText(row, 3, &shortTexts));
                       switch (row.type(4)) {
                       case RowCursor::Null:
                           log.frequencies.append(0);
                           log.hasFrequency.append(false);
                           break;
                       case RowCursor::Integer:
                       case RowCursor::Float:
                           log.frequencies.append(row.real(4));
                           log.hasFrequency.append(true);
                           break;
                       default:
                           log.frequencies.append(row.value(4).toDouble());
                           log.hasFrequency.append(true);
                       }
                       if (row.type(5) == RowCursor::Text)
                           log.dates.append(dates.get(row.bytes(5), [&] {
                               return shortDateFromStored(row.value(5));
                           }));
                       else
                           log.dates.append(shortDateFromStored(row.value(5)));
                       log.modes.append(plainText(row, 6, &shortTexts));
                   });
        if (!withGrid) {
            db.commit();
            return log;
        }
        // The grid order is the call sign index's order (call sign, then rowid).
        const qsizetype n = log.storedKeys.size();
        log.gridKeys.reserve(n);
        log.gridOrder.reserve(n);
        const qint64* first = log.storedKeys.constData();
        const qint64* last = first + n;
        db.eachRow(QStringLiteral("SELECT rowid FROM dx_contact ORDER BY callsign"), {},
                   [&](const RowCursor& row) {
                       const qint64 key = row.integer(0);
                       // Stored order is rowid order: find the row by bisection.
                       const qint64* at = std::lower_bound(first, last, key);
                       if (at == last || *at != key)
                           return;
                       log.gridKeys.append(key);
                       log.gridOrder.append(int(at - first));
                   });
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
    return log;
}

void ContactGridModel::fill(Database& db) { setRows(readLog(db)); }

void ContactGridModel::setRows(const LogRead& log)
{
    beginResetModel();
    calls_ = log.calls;
    locations_ = log.locations;
    states_ = log.states;
    dates_ = log.dates;
    modes_ = log.modes;
    frequencies_ = log.frequencies;
    hasFrequency_ = log.hasFrequency;
    order_ = log.gridOrder;
    rows_ = int(order_.size());
    rowOf_ = QVector<int>(calls_.size(), -1);
    for (int r = 0; r < rows_; ++r)
        rowOf_[order_[r]] = r;
    colored_.clear();
    endResetModel();
}

void ContactGridModel::clear()
{
    beginResetModel();
    calls_.clear();
    locations_.clear();
    states_.clear();
    dates_.clear();
    modes_.clear();
    frequencies_.clear();
    hasFrequency_.clear();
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
    const int i = order_[row];
    switch (column) {
    case 0: return calls_[i];
    case 1: return locations_[i];
    case 2: return states_[i];
    case 3:
        // Formatted when shown: only the visible rows ever need the text.
        return hasFrequency_[i] ? u' ' + QString::number(frequencies_[i], 'g', 15) : QString();
    case 4: return dates_[i];
    case 5: return modes_[i];
    default: return {};
    }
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
    if (column == 0 || column == 1) {
        // Scan the column in stored order and keep the lowest grid row.
        const QStringList& cells = column == 0 ? calls_ : locations_;
        int best = -1;
        for (qsizetype i = 0, n = cells.size(); i < n; ++i) {
            const int r = rowOf_[i];
            if (r >= 0 && (best < 0 || r < best) && cells[i] == text)
                best = r;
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
