#pragma once
// The shared contact list window: a grid of contacts (confirmation, location,
// call sign, frequency, date), a count, a kind label and two sort buttons
// that re-run the current list's query in another order.  Every list of the
// program (domestic, foreign, unconfirmed, by date, by call sign, one state
// of the map) fills it through the operations below, in this order:
//   clearRows(); addRow(...) or addRowsFromQuery(...), or showRowsFrom(...)
//   for a list read a block at a time; setKindLabel(...);
//   setListCaption(...); setCountLabel(n); [setSortButtonsVisible(false);]
//   showList(); [setSortButtonsVisible(true);]
// Before filling, a caller gives the window its list request (setListRequest)
// so that the sort buttons know which contacts to read again; the lists by
// date and by call sign give none and hide the sort buttons instead.
#include "store/ListRequest.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <array>
#include <limits>
#include <deque>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QTableView;

namespace dx {
class Database;

// How the location cell of a row is written.
enum class LocationStyle {
    Plain,     // Location as stored
    WithState, // trimmed Location, ", ", trimmed State
};

// The five cells of one list row.
using ListRow = std::array<QString, 5>;

} // namespace dx

// Rows move in memory as their texts do: a growing list of them is moved, not copied.
Q_DECLARE_TYPEINFO(dx::ListRow, Q_RELOCATABLE_TYPE);

namespace dx {

// Builds the cells of one contact: "C"/"U", location, call sign, frequency
// with a leading blank, date in the short date form.
ListRow makeListRow(const QVariant& qsl, const QVariant& location, const QVariant& state,
                    const QVariant& callSign, const QVariant& frequency,
                    const QVariant& contactDate, LocationStyle style);
// The row as one text, cells separated by a tab.
QString listRowText(const ListRow& row);
// Runs sql with bound values and builds one row per result row (columns as
// for ContactListWindow::addRowsFromQuery).  Throws DbError.
QVector<ListRow> readListRows(Database& db, const QString& sql, const QVariantList& values,
                              LocationStyle style);

// The column that orders a list read by readOrderedListRows.
enum class ListOrder { Location, CallSign, ContactDate };
// The contacts matching where (a condition with bound values; empty for all)
// as list rows, in the order the log sorts that column: empty values first,
// letter case ignored, equal values in the order they were stored.  Throws DbError.
QVector<ListRow> readOrderedListRows(Database& db, const QString& where,
                                     const QVariantList& values, ListOrder order,
                                     LocationStyle style);

// What a list read a block at a time shows: the contacts matching where (a
// condition with bound values; empty for all) in the order and style of
// readOrderedListRows.
struct ListSource {
    QString where;
    QVariantList values;
    ListOrder order = ListOrder::Location;
    LocationStyle style = LocationStyle::Plain;
    // The local date as stored even with UTC entry on (the map's state list).
    bool storedDate = false;
};

// Reads a list in blocks: the same rows in the same order as
// readOrderedListRows.  The first blocks each come through the index of the
// sort key from where the block before ended (key and ID, both bound).  The
// log's NOCASE indexes order plain ASCII keys as the program does; the few
// rows whose key holds any other character are read once at the start
// (through a partial index) and merged in.  Once the operator has scrolled
// through a sixty-fourth of the list, the rest is read in one plain pass and
// put in order here (walking a large part of an index reads the table's
// pages at random, far slower than one pass).  Holds no transaction between
// blocks, so rows saved or deleted meanwhile show or go in the blocks still
// to come.
class ListPager {
public:
    // Throws DbError.
    ListPager(std::shared_ptr<Database> db, ListSource source);
    ~ListPager();
    // The next rows, at most n; none at the end.  Throws DbError.
    QVector<ListRow> next(int n);
    bool atEnd() const;
    // The number of contacts the list holds: from the counts the log keeps
    // where it keeps one for the list, else a COUNT.  Throws DbError.
    qint64 count();
    const ListSource& source() const { return source_; }
    // The rows handed out through the index before the rest is read in one
    // pass (by default a sixty-fourth of the count, at least 256); 0 reads
    // the whole list in one pass at the first block.
    void setWalkRows(qint64 rows);

private:
    struct Item {
        bool null;
        QString key;
        qint64 id;
        ListRow row;
    };
    enum class Step { Nulls, SameKey, NextKeys, Done };
    static bool before(const Item& a, const Item& b);
    void readWide();
    void readPlain(int n);
    int readInto(const QString& condition, QVariantList values, const QString& order, int n,
                 std::deque<Item>& out);
    void readRest();
    qint64 walkLimit();
    qint64 listSize(); // the count, taken once when first needed
    struct Cells; // the row builder kept from block to block
    std::unique_ptr<Cells> cells_;
    struct Rest; // the rest of the list, read in one pass
    std::unique_ptr<Rest> rest_;
    qint64 handed_ = 0;     // rows handed out
    qint64 walkRows_ = -1;  // see setWalkRows; -1: from the count
    qint64 listSize_ = -1;
    std::shared_ptr<Database> db_;
    ListSource source_;
    QString key_;     // the sort key's SQL
    QString select_;  // SELECT ... FROM dx_contact
    std::deque<Item> plain_; // read ahead through the key's index
    QVector<Item> wide_;     // keys beyond printable ASCII, in order
    qsizetype wideAt_ = 0;
    Step step_ = Step::Nulls;
    bool haveKey_ = false;
    QString lastKey_;
    qint64 lastId_ = std::numeric_limits<qint64>::min();
    Item last_{};            // the last row handed out (its row text not kept)
    bool handedOut_ = false;
    std::optional<Item> lastPlain_; // the last row handed out from the index walk
    qint64 dataVersion_ = -1; // PRAGMA data_version when the wide rows were read
};

// The grid's model: rows held as cell texts, filled in bulk, or read from a
// ListPager a block at a time as the grid scrolls to its end.
class ContactListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ContactListModel(QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Rows the first block holds, and so the grid's first screen; each
    // block after it holds twice as many as the one before, up to 2^kGrowth
    // times (a grid scrolled on and on takes the rows read in one pass in
    // few steps: each step costs the grid a pass over all its rows).
    static constexpr int kBlock = 256;
    static constexpr int kGrowth = 8;
    // The next block of `pager` (the blocks-th read), growing as above;
    // `pager` is let go at its end, and on a failed read, which is shown
    // under `title` (the list then keeps what it has).
    static QVector<ListRow> nextBlock(std::unique_ptr<ListPager>& pager, int& blocks, const QString& title);

    void clear();
    void append(const ListRow& row);
    void append(QVector<ListRow>&& rows);
    // Shows the first block of pager and reads on from it as the grid scrolls;
    // false (rows unchanged) when it has none.  Throws DbError.
    bool setPager(std::unique_ptr<ListPager> pager);
    // Reads blocks until row i is held (every row for -1); false when a read failed.
    bool fetchUpTo(int i);
    const ListRow& row(int i) const { return rows_[i]; }

private:
    void appendBlock();
    QVector<ListRow> rows_;
    std::unique_ptr<ListPager> pager_;
    int blocks_ = 0; // blocks read from pager_
};

} // namespace dx

// The contact list window of the Query lists, the listings on screen and the map (object name "DXForeig").
class ContactListWindow : public QDialog {
    Q_OBJECT
public:
    explicit ContactListWindow(QWidget* parent = nullptr);

    // --- fill operations used by every list
    // Removes every row from the grid.
    void clearRows();
    // Adds one row given as five cells separated by tabs (missing cells are empty).
    void addRow(const QString& tabbedRow);
    void addRow(const dx::ListRow& row);
    // Bulk fill: runs sql with bound values on db and appends one row per
    // result row.  The result must carry the columns QSL, Location, CallSign,
    // Frequency and ContactDate, and State for LocationStyle::WithState (names
    // in any letter case).  Returns the number of rows added.  Throws DbError.
    qint64 addRowsFromQuery(dx::Database& db, const QString& sql, const QVariantList& values,
                            dx::LocationStyle style);
    // Appends rows built beforehand (readListRows).
    void addRows(QVector<dx::ListRow>&& rows);
    // Shows the rows of pager, read a block at a time as the grid scrolls;
    // false, and the grid left as it was, when there are none.  Throws DbError.
    bool showRowsFrom(std::unique_ptr<dx::ListPager> pager);
    // The kind label under the grid ("Foreign Contacts", ...).
    void setKindLabel(const QString& text);
    // The window caption.
    void setListCaption(const QString& text);
    // The count label: the number as decimal digits.
    void setCountLabel(qint64 count);
    // Hides or shows "Loc Sort" and "Call Sort" (lists that have no list kind hide them).
    void setSortButtonsVisible(bool visible);
    // Shows the window modally through dx::ui().showModal; returns when it is closed.
    int showList();
    // Which contacts the sort buttons read again.  Each list command that
    // has a kind sets it before it fills the window, also when it then finds
    // nothing to show; it stays until the next one sets it.
    void setListRequest(const dx::ListRequest& request);
    const dx::ListRequest& listRequest() const;

    // --- reading back (reads the rows still to come as needed)
    int rowCount() const;
    QString rowText(int row) const; // cells joined by tabs
    const dx::ListRow& row(int row) const;
    QString kindLabelText() const;
    QString countLabelText() const;

    // --- event handlers
    void cmdLocSort_Click();
    void cmdCallSort_Click();
    void cmdReturn_Click();

    // --- controls
    QTableView* grdList = nullptr;
    dx::ContactListModel* listModel = nullptr;
    QLabel* lblCaption = nullptr; // caption bar of the grid
    QLabel* lblCount = nullptr;
    QLabel* lblKind = nullptr;
    QPushButton* cmdLocSort = nullptr;
    QPushButton* cmdCallSort = nullptr;
    QPushButton* cmdReturn = nullptr;

private:
    void resort(bool byLocation);
    dx::ListRequest request_;
    bool centred_ = false;

protected:
    void showEvent(QShowEvent* e) override;
};
