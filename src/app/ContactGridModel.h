#pragma once
// The contact grid's data: one row per contact, ordered by call sign, six
// columns.  Rows marked with the "color" style show a coloured call sign cell.
#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class QTableView;

namespace dx {

class Database;
class Statement;

// A grid cell kept as it was read: its bytes in LogRead::cellBytes, made
// into text only when the cell is shown.
struct StoredCell {
    enum Kind : quint8 { Null, Stored, Display }; // Display: bytes are the text shown
    quint32 offset = 0;
    quint32 size = 0;
    Kind kind = Null;
};

// Everything the main window shows of the log, read in one pass over the
// table plus one walk of the call sign index.
struct LogRead {
    static constexpr int kKeptCells = 3; // state, date, mode
    QVector<qint64> storedKeys;  // rowids in stored order (the browsing set)
    QStringList calls;           // call signs in stored order, repeats kept
    QStringList locations;       // locations in stored order, repeats kept
    QVector<qint64> gridKeys;    // rowids in grid order (ORDER BY callsign)
    // Grid columns by stored position; gridOrder maps a grid row to it.
    QVector<StoredCell> cells;   // stored position * kKeptCells + cell
    QByteArray cellBytes;
    QVector<double> frequencies;
    QVector<bool> hasFrequency;
    QVector<int> gridOrder;
    // Per grid column the few longest cells (length, stored position),
    // longest first, earlier positions first among equals: the column's
    // widest text is among them.
    static constexpr int kLongestKept = 8;
    std::array<std::vector<std::pair<qsizetype, int>>, 6> longest;
    // The file's data version (SQLite's PRAGMA data_version) on the reading
    // connection while it read: a later different value there means another
    // connection has written since.
    qint64 dataVersion = -1;
    // A read of the keys and lists only (readLogKeys): no grid columns are
    // held, `longest` still names the longest cells.
    bool keysOnly = false;
    qsizetype count() const { return storedKeys.size(); }
};

// Reads the log for the main window; without the grid, only the keys and
// the lists.  A large log's table is read in parts on several connections
// at once; parts > 0 asks for that many.  Throws DbError.
LogRead readLog(Database& db, bool withGrid = true, int parts = 0);
// The same read without holding the grid columns: the keys in both orders,
// the call sign and location lists and the longest cell of each column.  A
// grid model given it reads its rows a block at a time as they are shown.
LogRead readLogKeys(Database& db, int parts = 0);
// Reads one contact as readLog reads it (with the grid columns); empty when
// the log has no contact with that rowid.  Throws DbError.
LogRead readLogContact(Database& db, qint64 key);
// The grid's order: call signs as the log's call sign index sorts them (a
// null first, then text by compareNoCase), equal ones by rowid.
bool sortsBefore(const QString& call, qint64 key, const QString& otherCall, qint64 otherKey);

class ContactGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 6;
    // Column captions and widths in twips.
    static const QStringList& captions();
    static int widthTwips(int column);
    // The column widths in pixels, the least each column is given.
    static QVector<int> minimumWidths();

    explicit ContactGridModel(QObject* parent = nullptr);
    ~ContactGridModel() override;

    // Reads every contact of the log, ordered by call sign; rows read as
    // they are shown are only read again (in the Date column's form now set).
    void fill(Database& db);
    // Takes the grid columns of a log read (the lists stay with the caller).
    // A keys-only read (readLogKeys) takes only its grid order: the rows are
    // then read from `source` a block at a time as they are asked for.
    void setRows(const LogRead& log, std::shared_ptr<Database> source = {});
    // True when the rows are read from the log as they are asked for.
    bool paged() const { return paged_; }
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    QString cellText(int row, int column) const;
    // The texts of the few longest cells of a column among rows first..last:
    // the widest shown is among them (for fitting the column's width).
    QStringList longestTexts(int column, int first, int last, int count = 8) const;
    // The first row whose cell in column equals text exactly (case counts),
    // or -1.  For the call sign column it relies on the rows' call sign order.
    int findRow(const QString& text, int column) const;
    void setColorStyle(int row);
    bool hasColorStyle(int row) const { return colored_.contains(row); }
    void clearColorStyles();

    // The call sign of a row as it sorts (null for a null one).
    QString sortCall(int row) const;
    // One contact (a log read of one row) becomes row `row`.
    void insertContact(int row, const LogRead& one);
    void removeContact(int row);
    // Row `row` shows the contact read in `one` instead (its place unchanged).
    void replaceContact(int row, const LogRead& one);

private:
    // Columns by slot: a slot is the stored position of the last full read
    // (base_, shared with the read and never changed, so that nothing is
    // copied), or one added after it for a contact saved since (added_, slot
    // minus the base count).  order_[row] is the slot of a row, rowOf_[slot]
    // its row (-1 for a slot no longer used).
    const LogRead& part(int& slot) const
    {
        if (slot < baseSlots_)
            return base_;
        slot -= baseSlots_;
        return added_;
    }
    QString slotText(int slot, int column) const;
    int addSlot(const LogRead& one); // a new slot for one contact read
    const QString& callOf(int slot) const { const LogRead& p = part(slot); return p.calls[slot]; }
    // Paged rows: the grid order's rowids, and the rows read so far by
    // rowid (a block of rows around the one asked for at a time), which
    // stay valid as rows move; a contact changed is read again.
    static constexpr int kBlockRows = 128;
    static constexpr qsizetype kRowsKept = 8192;
    // The position in cache_ of a paged row, -1 when it is no longer in the log.
    int cachedRow(int row) const;
    // The read position of a paged row and its read.
    std::pair<const LogRead*, int> pagedRow(int row) const;
    QString keyText(qint64 key, int column) const; // one paged cell by rowid
    void dropCache() const
    {
        cache_ = LogRead();
        cached_.clear();
        probed_.clear();
    }
    // Rows of the log by rowid, through statements prepared once per source.
    void readKeys(const qint64* keys, int n, LogRead& into) const;
    void dropSource();
    // The longest cells of a contact read since (a save), for column fitting.
    void takeLengths(const LogRead& one);
    bool paged_ = false;
    bool utcDates_ = false;
    std::shared_ptr<Database> source_;
    mutable std::unique_ptr<Statement> oneRow_, blockRows_, callRow_;
    QVector<qint64> keys_;
    mutable LogRead cache_;
    mutable QHash<qint64, int> cached_; // rowid to position in cache_, -1: gone
    mutable QHash<qint64, QString> probed_; // call signs read alone by rowid
    std::array<std::vector<std::pair<qsizetype, qint64>>, kColumns> longestKeys_;

    LogRead base_, added_;
    int baseSlots_ = 0;
    QVector<int> order_;
    mutable QVector<int> rowOf_; // grid row of each slot, made again when needed
    mutable bool rowOfDirty_ = true;
    int rows_ = 0;
    QSet<int> colored_;
};

// Marks the grid row of the contact shown: the current row, the one selected
// row and the one coloured call sign.
void markGridRow(QTableView* grid, ContactGridModel* model, int row);

} // namespace dx
