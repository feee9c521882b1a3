#pragma once
// Small helpers shared by the query windows: number texts, typed capitals
// and a read-only table model of text cells.
#include "shared/NumText.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QWidget;

namespace dx {

// Turns letters typed into the widget (a line edit, an editable combo box or
// a grid cell editor) into capitals, in any alphabet; pasted text is left alone.
void typeCapitals(QWidget* widget);

// Rows of text cells under fixed captions, filled in one go, or a first
// block and then more from a source each time the view scrolls to the end.
class TextRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Gives at most n further rows; fewer than n at the end.  May throw DbError.
    using RowSource = std::function<QVector<QStringList>(int n)>;
    // Rows the first block holds; each block after it holds twice as many
    // as the one before, up to 32 times.
    static constexpr int kBlock = 256;
    explicit TextRowsModel(QStringList captions, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // The rows; more, when given, reads the rows after them.
    void setRows(QVector<QStringList> rows, RowSource more = {});
    void clear() { setRows({}); }
    // Reads every row still to come.
    void fetchAll();
    QString cell(int row, int column) const;

private:
    QStringList captions_;
    QVector<QStringList> rows_;
    RowSource more_;
    int blocks_ = 0;
};

} // namespace dx
