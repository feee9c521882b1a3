#pragma once
// The country list editor: every row of dxcc.mdb in an editable grid; an
// edited row is written back as soon as the current cell leaves it.
// Modeless, loaded on first use, and keeps its own connection to the file.
#include <QAbstractTableModel>
#include <QDialog>
#include <QVector>

#include <memory>

class QLabel;
class QPushButton;
class QTableView;

namespace dx {
class LogSession;
}

namespace dx {
class Database;
class CountryStore;

// The grid's rows: the eight shown columns, the key each row is written
// under, and whether it holds unsaved edits.
class CountryGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        QStringList cells;  // Prefix, Country, ITU, CQ, GMT, Latitude, Longitude, ITU_Prefixes
        QString key;        // Prefix when loaded, then the prefix last written
        qint64 rowId = -1;  // the stored row it came from
        bool dirty = false;
    };
    using QAbstractTableModel::QAbstractTableModel;
    static const QStringList& captions();
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    void setRows(QVector<Row> rows);
    Row& row(int i) { return rows_[i]; }
    const Row& row(int i) const { return rows_[i]; }

private:
    QVector<Row> rows_;
};

} // namespace dx

// The "Edit DXCC Countries List" window of Maintenance > Edit DXCC Country Data (object name "frmDXCC").
class CountryEditor : public QDialog {
    Q_OBJECT
public:
    explicit CountryEditor(QWidget* parent = nullptr);
    ~CountryEditor() override;

    // First opening: reads every country through the editor's own
    // connection.  Throws DbError when dxcc.mdb cannot be read.
    void Load();
    // Writes a row back when it holds unsaved edits.
    void WriteBack(int row);

    QTableView* grdDXCC = nullptr;
    dx::CountryGridModel* model = nullptr;
    QLabel* lblCount = nullptr;
    QPushButton* cmdReturn = nullptr;

    void cmdReturn_Click();

    // The log whose status line tells of the loading (none: no word).
    dx::LogSession* session = nullptr;

protected:
    void reject() override;

private:
    void setStatus(const QString& text);
    std::unique_ptr<dx::CountryStore> store_;
};

namespace dx {
// Menu "Edit DXCC Country Data": loads the editor on first use and shows it;
// `session`, when given, takes the status line's word on the loading.
void ShowCountryEditor(QWidget* parent, LogSession* session = nullptr);
// The editor, once loaded (null before).
CountryEditor* countryEditor();
} // namespace dx
