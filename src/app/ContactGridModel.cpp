#include "app/ContactGridModel.h"

#include "app/AppWindows.h"
#include "app/DXMain.h"
#include "shared/DateText.h"
#include "store/DbEngine.h"

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QSqlQuery>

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

void ContactGridModel::fill(Database& db)
{
    QSqlQuery q = db.query(QStringLiteral(
        "SELECT CallSign, Location, State, Frequency, ContactDate, Mode FROM dx_contact "
        "ORDER BY +callsign, rowid")); // a sort beats walking the index for every row
    QVector<QString> cells;
    int rows = 0;
    // Dates repeat a lot; convert each stored text once.
    QHash<QString, QString> dates;
    while (q.next()) {
        cells.append(q.value(0).toString());
        cells.append(q.value(1).toString());
        cells.append(q.value(2).toString());
        const QVariant f = q.value(3);
        cells.append(f.isNull() ? QString()
                                : u' ' + QString::number(f.toDouble(), 'g', 15));
        const QString stored = q.value(4).toString();
        auto it = dates.constFind(stored);
        if (it == dates.cend())
            it = dates.insert(stored, shortDateFromStored(q.value(4)));
        cells.append(*it);
        cells.append(q.value(5).toString());
        ++rows;
    }
    beginResetModel();
    cells_ = std::move(cells);
    rows_ = rows;
    colored_.clear();
    endResetModel();
}

void ContactGridModel::clear()
{
    beginResetModel();
    cells_.clear();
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
    if (row < 0 || row >= rows_ || column < 0 || column >= kColumns)
        return {};
    return cells_[row * kColumns + column];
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
    for (int r = 0; r < rows_; ++r)
        if (cells_[r * kColumns + column] == text)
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
