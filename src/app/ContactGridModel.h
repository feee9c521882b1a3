#pragma once
// The contact grid's data: one row per contact, ordered by call sign, six
// columns, read with one query.  Rows marked with the "color" style show a
// coloured call sign cell.
#include <QAbstractTableModel>
#include <QSet>
#include <QString>
#include <QVector>

namespace dx {

class Database;

class ContactGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 6;
    // Column captions and widths in twips.
    static const QStringList& captions();
    static int widthTwips(int column);

    explicit ContactGridModel(QObject* parent = nullptr);

    // Reads every contact of the log ("SELECT ... ORDER BY callsign").
    void fill(Database& db);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    QString cellText(int row, int column) const;
    // The first row whose cell in column equals text exactly (case counts), or -1.
    int findRow(const QString& text, int column) const;
    void setColorStyle(int row);
    bool hasColorStyle(int row) const { return colored_.contains(row); }

private:
    QVector<QString> cells_; // row * kColumns + column
    int rows_ = 0;
    QSet<int> colored_;
};

// Refills the main window's contact grid from the log (program-wide routine).
void RefillContactGrid();

} // namespace dx
