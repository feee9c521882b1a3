/*
 * Gives query windows a key filter that capitalises typing and a table model that grows block by
 * block. setRows() installs the first rows and, optionally, a source for more. A view then calls
 * canFetchMore() and fetchMore() as it scrolls, or fetchAll() drains the source at once. An empty
 * more_ marks the end of the data, whether it was read out or failed.
 */
#include "queries/QueryText.h"

#include "platform/Ui.h"
#include "shared/TextOrder.h"
#include "store/DbEngine.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QWidget>

namespace dx {

namespace {

class CapitalsFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Key presses with Ctrl, Alt or Meta are commands rather than typing, so they go through
        // untouched.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString capital = upperText(text);
        if (text.isEmpty() || capital == text)
            return false;
        // Send the capital instead; it passes this filter unchanged.
        QKeyEvent upper(QEvent::KeyPress, key->key(), key->modifiers(), capital, key->isAutoRepeat(),
                        key->count());
        QCoreApplication::sendEvent(watched, &upper);
        return true;
    }
};

} // namespace

void typeCapitals(QWidget* widget)
{
    // The widget owns the filter, which therefore lives exactly as long as it is needed.
    widget->installEventFilter(new CapitalsFilter(widget));
}

TextRowsModel::TextRowsModel(QStringList captions, QObject* parent)
    : QAbstractTableModel(parent), captions_(std::move(captions))
{
}

int TextRowsModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: cells have no child rows.
    return parent.isValid() ? 0 : int(rows_.size());
}

int TextRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(captions_.size());
}

QVariant TextRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    return cell(index.row(), index.column());
}

QVariant TextRowsModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal)
        return section < captions_.size() ? captions_[section] : QVariant();
    return section + 1;
}

void TextRowsModel::setRows(QVector<QStringList> rows, RowSource more)
{
    beginResetModel();
    rows_ = std::move(rows);
    more_ = std::move(more);
    blocks_ = 1;
    endResetModel();
}

bool TextRowsModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && more_;
}

void TextRowsModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !more_)
        return;
    // Each block twice the one before, up to a limit.
    const int n = kBlock << std::min(blocks_, 5);
    // setRows() leaves blocks_ at 1, so the fetches ask for 512, 1024, 2048 and so on, staying at
    // 8192 from the fifth.
    ++blocks_;
    QVector<QStringList> rows;
    try {
        rows = more_(n);
    } catch (const DbError& e) {
        // The log could not be read on: the grid keeps what it has.
        more_ = {};
        ShowError(QString(), e);
        return;
    }
    // A short block ends the reading. If the data ends exactly on a full block, one further fetch
    // comes back empty and ends it.
    if (rows.size() < n)
        more_ = {};
    // An empty insert would give beginInsertRows() a last row before its first.
    if (rows.isEmpty())
        return;
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + rows.size() - 1));
    rows_ += rows;
    endInsertRows();
}

void TextRowsModel::fetchAll()
{
    // Ends because fetchMore() clears more_ on a short block or a DbError.
    while (more_)
        fetchMore({});
}

QString TextRowsModel::cell(int row, int column) const
{
    if (row < 0 || row >= rows_.size() || column < 0 || column >= rows_[row].size())
        return {};
    return rows_[row][column];
}

} // namespace dx
