#pragma once
// A small database layer over SQLite with the operations the windows rely
// on: open a file, open record sets (dynaset: keys read at open and fields
// read live by key; snapshot: rows copied at open), move through them, find,
// bookmarks, fields by case-insensitive name, execute action statements.
// Every failure is a DbError carrying a number, a source and a description.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace dx {

struct DbError : std::runtime_error {
    DbError(long number, QString source, QString description);
    long number;
    QString source;
    QString description;
};

// Error numbers used by the layer.
namespace dberr {
constexpr long NoCurrentRecord = 3021;
constexpr long FileNotFound = 3024;
constexpr long ReadOnly = 3027;
constexpr long CannotOpen = 3051;
constexpr long Corrupt = 3049;
constexpr long Locked = 3260;
constexpr long NotADatabase = 3343;
constexpr long RecordDeleted = 3167;
constexpr long Syntax = 3075;
constexpr long DiskFull = 3035;
constexpr long Other = 3000;
} // namespace dberr

class RecordSet;
class Statement;

// One row of a bulk read (Database::eachRow), valid only inside the callback.
class RowCursor {
public:
    explicit RowCursor(void* statement) : stmt_(statement) {}
    int columns() const;
    QString name(int column) const;
    bool isNull(int column) const;
    QString text(int column) const;   // null gives ""
    double real(int column) const;    // numeric value; null gives 0
    qint64 integer(int column) const;
    QVariant value(int column) const; // typed as stored
    // The storage class of a value and the stored bytes as text, without a
    // copy; the bytes live until the next row.
    enum Type { Integer = 1, Float = 2, Text = 3, Blob = 4, Null = 5 }; // SQLite's numbers
    Type type(int column) const;
    QByteArrayView bytes(int column) const;
private:
    void* stmt_;
};

// Bound patterns for literal text tests inside statements: use them as
// "column LIKE ? ESCAPE '\\'" so that % and _ in the value match themselves.
// LIKE ignores letter case, as every comparison inside the log does.
QString likeContains(const QString& value);
QString likeBeginsWith(const QString& value);
// Escapes %, _ and the escape character itself.
QString likeEscape(const QString& value);

// "column = ?" for a bound text, letter case ignored in every alphabet.  An
// ASCII value finds exactly the rows the column's NOCASE index finds (no
// other text folds to ASCII), so the index serves it; any other value is
// compared by the program's collation.
QString textEquals(const QString& column, const QVariant& value);

// A condition for a WHERE clause and the values its ? marks take, in order.
struct TextCondition {
    QString sql;
    QVariantList values;
};
// column begins with value: literal text, letter case ignored, as
// "column LIKE likeBeginsWith(value)".  An ASCII value also bounds the
// column's range (only ASCII text folds to ASCII), so its NOCASE index
// serves the search.
TextCondition textBeginsWith(const QString& column, const QString& value);

enum class RecordSetKind { Dynaset, Snapshot };

class Database : public std::enable_shared_from_this<Database> {
public:
    // Opens an existing file in shared, read-write mode (read-only when the
    // file cannot be written).  A missing file is an error; nothing is created.
    static std::shared_ptr<Database> open(const QString& path);
    // Opens or creates a file (for the program's own set-up commands).
    static std::shared_ptr<Database> create(const QString& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const;
    QSqlDatabase& connection();

    // Runs an INSERT, UPDATE or DELETE with bound values; returns rows changed.
    int execute(const QString& sql, const QVariantList& values = {});
    // Runs any statement and leaves the query positioned before its first row.
    QSqlQuery query(const QString& sql, const QVariantList& values = {});
    // The first column of the first row, or null.
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    // Runs a SELECT straight on the SQLite library and calls f for every row.
    // Much lighter than QSqlQuery for reading many rows.  Throws DbError.
    void eachRow(const QString& sql, const QVariantList& values,
                 const std::function<void(const RowCursor&)>& f);
    // A statement prepared once straight on the SQLite library, to be run
    // many times with new values (imports, exports).  Throws DbError.
    std::unique_ptr<Statement> prepare(const QString& sql);
    qint64 lastInsertId() const;
    void begin();
    void commit();
    void rollback();

    std::unique_ptr<RecordSet> openRecordset(const QString& sql,
                                             RecordSetKind kind = RecordSetKind::Dynaset,
                                             const QVariantList& values = {});
    // The dynaset "SELECT columns FROM table" over rowids the caller has
    // already read, in the order given: no second read of the keys.
    std::unique_ptr<RecordSet> openDynaset(const QString& table, const QString& columns,
                                           QVector<qint64> keys);

    // Translates a Qt SQL error into a DbError.
    static DbError errorFrom(const class QSqlError& e, const QString& source);

private:
    explicit Database(const QString& path);
    void prepareRowQuery(RecordSet& rs);
    QString path_;
    QString connectionName_;
    QSqlDatabase db_;
    qint64 lastInsertId_ = -1;
};

// A prepared statement on the SQLite library (Database::prepare), finalized
// when dropped.  Values are bound by position from 0; a null QString binds
// NULL, as Qt's driver does.  Valid while its Database lives.
class Statement {
public:
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bindNull(int i);
    void bind(int i, qint64 value);
    void bind(int i, int value) { bind(i, qint64(value)); }
    void bind(int i, double value);
    void bind(int i, const QString& text);
    void bind(int i, const QVariant& value);
    // Runs an action statement to its end; the statement is then ready for
    // new values.  Returns the rows changed.
    int execute();
    // Steps a query: true while a row is ready in row().  After the last
    // row the statement is ready for new values.
    bool next();
    const RowCursor& row() const { return cursor_; }
    // Rowid of the last row inserted on the connection.
    qint64 lastInsertId() const;

private:
    friend class Database;
    Statement(void* connection, void* statement);
    [[noreturn]] void fail(int rc);
    void* h_;
    void* st_;
    RowCursor cursor_;
    // The bytes of each bound ASCII text, kept until the value is bound
    // again (SQLite reads them in place: no copy made per value).
    std::vector<QByteArray> texts_;
};

class RecordSet {
public:
    ~RecordSet();
    RecordSetKind kind() const { return kind_; }
    int recordCount() const { return int(count()); }
    qsizetype count() const;
    bool eof() const { return pos_ >= count() || count() == 0; }
    bool bof() const { return pos_ < 0 || count() == 0; }
    bool isEmpty() const { return count() == 0; }
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // Absolute position (0-based); -1 before the first, count() after the last.
    qsizetype position() const { return pos_; }
    void setPosition(qsizetype pos);

    // Makes the first record whose column equals value current (the
    // comparison ignores letter case, as inside the database).  Sets noMatch.
    bool findFirst(const QString& column, const QVariant& value);
    bool noMatch() const { return noMatch_; }

    QVariant bookmark() const;
    void setBookmark(const QVariant& bookmark);

    const QStringList& columnNames() const { return columns_; }
    int columnIndex(const QString& name) const; // -1 when unknown
    // Value of a column of the current record; error when there is none.
    QVariant field(const QString& name) const;
    QVariant field(int index) const;
    // The value as text, a null giving "".
    QString text(const QString& name) const { return field(name).toString(); }
    // Rowid of the current record (dynasets over one table only).
    qint64 key() const;
    // Rowid of the record at a position (dynasets), -1 outside the set.
    qint64 keyAt(qsizetype pos) const;
    // Dynasets: the record with this rowid leaves the set at position `from`
    // and enters it at `to` (-1: no such step; `to` counts after the leave),
    // as one saved or deleted record changes the set, without reading it again.
    void moveKey(qint64 key, qsizetype from, qsizetype to);

    // Hands every record from the current one to the end to f, in set order,
    // in one pass (a dynaset reads its rows through one prepared statement),
    // and leaves the set after the last record handed over.  A record that
    // cannot be read (deleted since the set was opened) comes with row null
    // and the error.  f returns false to stop after that record.
    // A snapshot has no cursor: f gets row null and no error, and reads the
    // record with field() as usual.
    void readToEnd(const std::function<bool(const RowCursor* row, const DbError* error)>& f);

    void close();

private:
    friend class Database;
    RecordSet() = default;
    void loadCurrent() const;
    [[noreturn]] void noCurrent() const;

    std::shared_ptr<Database> db_;
    RecordSetKind kind_ = RecordSetKind::Snapshot;
    QStringList columns_;
    QHash<QString, int> index_;
    qsizetype pos_ = 0;
    bool noMatch_ = false;
    // Snapshot: rows copied at open, flat (row * columns + column).
    QVector<QVariant> rows_;
    qsizetype rowCount_ = 0;
    // Dynaset: keys in set order, the table and the live row cache.
    QString table_;
    QString columnList_;
    QVector<qint64> keys_;
    mutable qsizetype cachedPos_ = -2;
    mutable QVector<QVariant> cached_;
    mutable std::unique_ptr<QSqlQuery> rowQuery_;
};

// The error box (platform/Ui.h ShowError) for a database error.
void ShowError(const QString& prompt, const DbError& error);

} // namespace dx
