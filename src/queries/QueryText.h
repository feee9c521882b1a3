#pragma once
// Small helpers shared by the query windows: number texts, typed capitals
// and a read-only table model of text cells.
#include "shared/NumText.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVector>

class QWidget;

namespace dx {

// Turns letters typed into the widget (a line edit, an editable combo box or
// a grid cell editor) into capitals, in any alphabet; pasted text is left alone.
void typeCapitals(QWidget* widget);

// Rows of text cells under fixed captions, filled in one go.
class TextRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TextRowsModel(QStringList captions, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    void setRows(QVector<QStringList> rows);
    void clear() { setRows({}); }
    QString cell(int row, int column) const;

private:
    QStringList captions_;
    QVector<QStringList> rows_;
};

} // namespace dx
