/*
 * Runs SQL on one SQLite file by two routes over the same connection: Qt's query objects for
 * ordinary statements, and the SQLite library itself, through the handle Qt's driver holds, for
 * streamed rows and reusable statements. Errors of both routes pass through one translation into
 * DbError. On top of this sits a movable cursor over a result. A dynaset keeps row keys and reads
 * the current row when a field is asked for, while a snapshot holds a copy of all values. Stepping
 * the cursor just sets a position and drops the cached row.
 */
#include "store/DbEngine.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlRecord>

#include "platform/Sqlite.h"
#include "platform/Ui.h"
#include "shared/TextOrder.h"

#include <sqlite3.h>

namespace dx {

namespace {

const QString kDbSource = QStringLiteral("DXSkyvane.Database");
const QString kRsSource = QStringLiteral("DXSkyvane.Recordset");

// The handle stays the property of Qt's connection and must not be closed by a caller. The type
// name is checked before the cast, so the handle of another driver gives null instead of being
// misread.
sqlite3* nativeHandle(QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(v.constData());
    return nullptr;
}

QString nextConnectionName()
{
    // Qt keeps connection names for the whole process, and adding a name in use replaces the
    // earlier connection. The atomic counter gives each Database a name of its own, also when
    // several threads open one.
    static QAtomicInt counter;
    return QStringLiteral("dx-%1").arg(counter.fetchAndAddRelaxed(1));
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    // Null equals nothing, not even another null, as with "=" in SQL.
    if (a.isNull() || b.isNull())
        return false;
    const auto isNum = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt:
        case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Bool:
            return true;
        default:
            return false;
        }
    };
    // Two numbers compare by value, so 5 equals 5.0. A number against a text compares as text, so
    // 5 matches "5".
    if (isNum(a) && isNum(b))
        return a.toDouble() == b.toDouble();
    return sameText(a.toString(), b.toString());
}

} // namespace

// The base class is initialised before the members, so d is read for what() before it is moved
// into description.
DbError::DbError(long n, QString s, QString d)
    : std::runtime_error(d.toStdString()), number(n), source(std::move(s)), description(std::move(d))
{
}

DbError Database::errorFrom(const QSqlError& e, const QString& source)
{
    bool ok = false;
    const int native = e.nativeErrorCode().toInt(&ok);
    // The low byte of an extended SQLite code is its primary code: 517 & 0xff is 5, so a special
    // kind of "busy" is handled like the plain one. Without a numeric code the value is -1 and the
    // default case applies.
    const int primary = ok ? (native & 0xff) : -1;
    QString text = e.driverText();
    if (!e.databaseText().isEmpty())
        text = e.databaseText();
    switch (primary) {
    // SQLite's codes for a busy database and a locked table.
    case 5: case 6:
        return DbError(dberr::Locked, source,
                       QCoreApplication::translate("DbEngine", "The log is locked by another program (%1).").arg(text));
    case 8:
        return DbError(dberr::ReadOnly, source,
                       QCoreApplication::translate("DbEngine", "Cannot update. Database or object is read-only."));
    case 11:
        return DbError(dberr::Corrupt, source, QCoreApplication::translate("DbEngine", "The database file is damaged (%1).").arg(text));
    case 13:
        return DbError(dberr::DiskFull, source, QCoreApplication::translate("DbEngine", "The disk is full."));
    case 14:
        return DbError(dberr::CannotOpen, source, QCoreApplication::translate("DbEngine", "Cannot open the file (%1).").arg(text));
    case 26:
        return DbError(dberr::NotADatabase, source, QCoreApplication::translate("DbEngine", "Unrecognized database format."));
    // SQLite's general error, mostly bad SQL; its own text is passed on because it names the
    // offending part.
    case 1:
        return DbError(dberr::Syntax, source, text);
    default:
        // Other codes stay readable in the number: a constraint failure, 19, becomes dberr::Other
        // + 19.
        return DbError(dberr::Other + (primary > 0 ? primary : 0), source,
                       text.isEmpty() ? QCoreApplication::translate("DbEngine", "Database error.") : text);
    }
}

Database::Database(const QString& path) : path_(path), connectionName_(nextConnectionName()) {}

Database::~Database()
{
    if (db_.isValid()) {
        db_.close();
        // Qt expects no QSqlDatabase copy to be left when a connection is removed, so the member
        // is emptied first. The check above skips this for an object whose connection was never
        // added.
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
    }
}

std::shared_ptr<Database> Database::open(const QString& path)
{
    QFileInfo fi(path);
    // SQLite would create a missing file when opening it, so a mistyped path has to be caught
    // here.
    if (!fi.exists())
        throw DbError(dberr::FileNotFound, kDbSource, QCoreApplication::translate("DbEngine", "Could not find file '%1'.").arg(path));
    if (!fi.isReadable())
        throw DbError(dberr::CannotOpen, kDbSource,
                      QCoreApplication::translate("DbEngine", "The file '%1' cannot be read (permission denied).").arg(path));
    std::shared_ptr<Database> db(new Database(path));
    db->db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), db->connectionName_);
    db->db_.setDatabaseName(path);
    // A statement that meets another program's lock retries for up to 1000 ms before it fails as
    // locked.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000");
    // A file without write permission is opened for reading, so it can still be looked at, and a
    // write fails with the read-only error.
    if (!fi.isWritable())
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db->db_.setConnectOptions(options);
    if (!db->db_.open())
        throw errorFrom(db->db_.lastError(), kDbSource);
    // Collations and functions belong to a connection, so they must be registered before the first
    // statement that names UNICASE.
    sql::registerTextRules(nativeHandle(db->db_));
    // Reading the schema proves the file is a database.
    QSqlQuery probe(db->db_);
    // SQLite reads the file when a statement first needs it; opening alone succeeds even on a file
    // of another kind.
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        throw errorFrom(probe.lastError(), kDbSource);
    return db;
}

std::shared_ptr<Database> Database::create(const QString& path)
{
    // Nothing here checks for an existing file: a database already at path is opened as it stands.
    // Callers that need a new one test for it first.
    std::shared_ptr<Database> db(new Database(path));
    db->db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), db->connectionName_);
    db->db_.setDatabaseName(path);
    if (!db->db_.open())
        throw errorFrom(db->db_.lastError(), kDbSource);
    sql::registerTextRules(nativeHandle(db->db_));
    return db;
}

const QString& Database::path() const { return path_; }
QSqlDatabase& Database::connection() { return db_; }

QSqlQuery Database::query(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db_);
    // Forward-only spares Qt from keeping the rows already passed, so a caller can go through the
    // result once, with next().
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw errorFrom(q.lastError(), kDbSource);
    // Values go to the question marks in order, the first value to the first mark.
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw errorFrom(q.lastError(), kDbSource);
    return q;
}

int Database::execute(const QString& sql, const QVariantList& values)
{
    QSqlQuery q = query(sql, values);
    // Kept because the query ends with this call. The next execute overwrites it, so a caller
    // reads lastInsertId() right after its insert.
    lastInsertId_ = q.lastInsertId().isValid() ? q.lastInsertId().toLongLong() : -1;
    return q.numRowsAffected();
}

QVariant Database::scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery q = query(sql, values);
    // No row gives an invalid value and SQL NULL a null one; toLongLong() turns both into 0, as
    // for max(rowid) of an empty table.
    if (q.next())
        return q.value(0);
    return {};
}

namespace {


DbError nativeError(sqlite3* h, int rc)
{
    // Dressing the code and message as a QSqlError lets errorFrom serve both routes. The message
    // belongs to the latest call on the connection, so this must run before any other call on the
    // handle.
    QSqlError e(QString(), QString::fromUtf8(sqlite3_errmsg(h)), QSqlError::StatementError,
                QString::number(rc));
    return Database::errorFrom(e, kDbSource);
}

// A statement prepared straight on the SQLite library, finalized when dropped.
using NativeStatement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

NativeStatement prepareNative(sqlite3* h, const QByteArray& sql)
{
    sqlite3_stmt* st = nullptr;
    // On failure st stays null, so there is nothing to release before the throw.
    const int rc = sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr);
    if (rc != SQLITE_OK)
        throw nativeError(h, rc);
    return NativeStatement(st, &sqlite3_finalize);
}

} // namespace

void Database::eachRow(const QString& sql, const QVariantList& values,
                       const std::function<void(const RowCursor&)>& f)
{
    sqlite3* h = nativeHandle(db_);
    if (!h) {
        // Not the SQLite driver: go through Qt.
        throw DbError(dberr::Other, kDbSource, QCoreApplication::translate("DbEngine", "No SQLite connection."));
    }
    // Owns the statement for the whole call, so it is finalized also when f or a failed bind
    // throws.
    const NativeStatement stmt = prepareNative(h, sql.toUtf8());
    sqlite3_stmt* st = stmt.get();
    int rc = SQLITE_OK;
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        if (v.isNull()) {
            // SQLite counts parameters from 1, the list from 0.
            rc = sqlite3_bind_null(st, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt:
            case QMetaType::ULongLong: case QMetaType::Bool:
                rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(st, i + 1, v.toDouble());
                break;
            default: {
                const QByteArray b = v.toString().toUtf8();
                // The bytes in b are gone when this case ends, so SQLite is told to take a copy.
                rc = sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK)
            throw nativeError(h, rc);
    }
    // One cursor serves all rows: it looks at the statement's current row, so f must copy what it
    // wants to keep before it returns.
    const RowCursor cursor(st);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        f(cursor);
    // The loop also ends on an error, and anything but SQLITE_DONE means the rows were cut short.
    if (rc != SQLITE_DONE)
        throw nativeError(h, rc);
}

int RowCursor::columns() const { return sqlite3_column_count(static_cast<sqlite3_stmt*>(stmt_)); }

QString RowCursor::name(int c) const
{
    return QString::fromUtf8(sqlite3_column_name(static_cast<sqlite3_stmt*>(stmt_), c));
}

bool RowCursor::isNull(int c) const
{
    return sqlite3_column_type(static_cast<sqlite3_stmt*>(stmt_), c) == SQLITE_NULL;
}

QString RowCursor::text(int c) const
{
    auto* st = static_cast<sqlite3_stmt*>(stmt_);
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    if (!p)
        return {};
    // The length is asked for after the text, because fetching the text may convert the value and
    // change its size. Passing it on also keeps text that contains a zero byte whole.
    return QString::fromUtf8(p, sqlite3_column_bytes(st, c));
}

double RowCursor::real(int c) const { return sqlite3_column_double(static_cast<sqlite3_stmt*>(stmt_), c); }

qint64 RowCursor::integer(int c) const { return sqlite3_column_int64(static_cast<sqlite3_stmt*>(stmt_), c); }

QVariant RowCursor::value(int c) const
{
    // The type is that of the stored value, not the column's declared one, so one column can give
    // different types from row to row. A blob is read as text.
    switch (sqlite3_column_type(static_cast<sqlite3_stmt*>(stmt_), c)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return integer(c);
    case SQLITE_FLOAT: return real(c);
    default: return text(c);
    }
}

RowCursor::Type RowCursor::type(int c) const
{
    // The cast relies on the enumerators having SQLite's own type codes.
    return Type(sqlite3_column_type(static_cast<sqlite3_stmt*>(stmt_), c));
}

// The view points into SQLite's memory and copies nothing. It ends with the row, at the next step,
// reset or finalize, so it must not be kept beyond that.
QByteArrayView RowCursor::bytes(int c) const
{
    auto* st = static_cast<sqlite3_stmt*>(stmt_);
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    if (!p)
        return {};
    return QByteArrayView(p, sqlite3_column_bytes(st, c));
}

qint64 Database::lastInsertId() const { return lastInsertId_; }

std::unique_ptr<Statement> Database::prepare(const QString& sql)
{
    sqlite3* h = nativeHandle(db_);
    if (!h)
        throw DbError(dberr::Other, kDbSource, QCoreApplication::translate("DbEngine", "No SQLite connection."));
    NativeStatement st = prepareNative(h, sql.toUtf8());
    // Ownership passes to the Statement, which finalizes it. The Statement holds the bare handle
    // and no share of the Database, so it must be dropped before the Database is.
    return std::unique_ptr<Statement>(new Statement(h, st.release()));
}

Statement::Statement(void* connection, void* statement)
    : h_(connection), st_(statement), cursor_(statement)
{
}

// The destructor's body runs before the members are destroyed, so the text buffers SQLite reads in
// place outlive the statement.
Statement::~Statement() { sqlite3_finalize(static_cast<sqlite3_stmt*>(st_)); }

void Statement::fail(int rc)
{
    // The error is taken before the reset, which may replace the connection's message. The reset
    // leaves the statement ready to be bound and run again.
    const DbError e = nativeError(static_cast<sqlite3*>(h_), rc);
    sqlite3_reset(static_cast<sqlite3_stmt*>(st_));
    throw e;
}

void Statement::bindNull(int i)
{
    // Callers count parameters from 0. An index outside the statement is refused by SQLite and
    // thrown by fail.
    if (const int rc = sqlite3_bind_null(static_cast<sqlite3_stmt*>(st_), i + 1); rc != SQLITE_OK)
        fail(rc);
}

void Statement::bind(int i, qint64 value)
{
    if (const int rc = sqlite3_bind_int64(static_cast<sqlite3_stmt*>(st_), i + 1, value); rc != SQLITE_OK)
        fail(rc);
}

void Statement::bind(int i, double value)
{
    if (const int rc = sqlite3_bind_double(static_cast<sqlite3_stmt*>(st_), i + 1, value); rc != SQLITE_OK)
        fail(rc);
}

void Statement::bind(int i, const QString& text)
{
    // A null QString is stored as NULL; an empty one that is not null is stored as empty text.
    if (text.isNull()) {
        bindNull(i);
        return;
    }
    // The log keeps its texts in UTF-8: ASCII texts (nearly every value)
    // are handed over as they are, sparing SQLite the conversion, from a
    // buffer of this parameter's own that SQLite reads in place.
    const qsizetype n = text.size();
    const char16_t* u = reinterpret_cast<const char16_t*>(text.constData());
    if (QtPrivate::isAscii(QStringView(text)) && i >= 0) {
        // Enlarging the list moves the QByteArray objects but not their bytes, so pointers bound
        // for other parameters stay good.
        if (size_t(i) >= texts_.size())
            texts_.resize(size_t(i) + 1);
        QByteArray& narrow = texts_[size_t(i)];
        narrow.resize(n);
        char* out = narrow.data();
        // Each unit is below 0x80, so its low byte is already its UTF-8 form.
        for (qsizetype j = 0; j < n; ++j)
            out[j] = char(u[j]);
        // SQLITE_STATIC makes SQLite keep the pointer, so this buffer must not change until the
        // parameter is bound again.
        const int rc = sqlite3_bind_text(static_cast<sqlite3_stmt*>(st_), i + 1, narrow.constData(), int(n),
                                         SQLITE_STATIC);
        if (rc != SQLITE_OK)
            fail(rc);
        return;
    }
    // The length counts bytes, not characters: three UTF-16 units are 6. SQLite copies them, as
    // the caller's string may be gone when the statement runs.
    const int rc = sqlite3_bind_text16(static_cast<sqlite3_stmt*>(st_), i + 1, text.utf16(),
                                       int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        fail(rc);
}

void Statement::bind(int i, const QVariant& v)
{
    if (v.isNull()) {
        bindNull(i);
        return;
    }
    // Whole numbers and booleans go in as 64-bit integers, and types not listed go in by their
    // text form.
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt:
    case QMetaType::ULongLong: case QMetaType::Bool:
        bind(i, v.toLongLong());
        break;
    case QMetaType::Double:
        bind(i, v.toDouble());
        break;
    default:
        bind(i, v.toString());
    }
}

int Statement::execute()
{
    auto* st = static_cast<sqlite3_stmt*>(st_);
    int rc;
    // Rows the statement gives back are stepped over, since it is complete only at SQLITE_DONE.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(rc);
    // A reset keeps the bound values, so the next run needs to bind just the parameters that
    // change.
    sqlite3_reset(st);
    // Counts the rows of the connection's latest INSERT, UPDATE or DELETE; after another kind of
    // statement the earlier count is still there.
    return sqlite3_changes(static_cast<sqlite3*>(h_));
}

bool Statement::next()
{
    auto* st = static_cast<sqlite3_stmt*>(st_);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail(rc);
    // The reset at the end lets go of the read lock. A further call after false would run the
    // statement again from its first row, and a caller that stops early leaves it open.
    sqlite3_reset(st);
    return false;
}

// This is the connection's latest insert, whichever statement made it, so it has to be read before
// another insert runs.
qint64 Statement::lastInsertId() const { return sqlite3_last_insert_rowid(static_cast<sqlite3*>(h_)); }

void Database::begin()
{
    if (!db_.transaction())
        throw errorFrom(db_.lastError(), kDbSource);
}

void Database::commit()
{
    if (!db_.commit())
        throw errorFrom(db_.lastError(), kDbSource);
}

// Throws nothing, so it can be called while another error is being handled without replacing it.
void Database::rollback() { db_.rollback(); }

void Database::prepareRowQuery(RecordSet& rs)
{
    rs.rowQuery_ = std::make_unique<QSqlQuery>(db_);
    if (!rs.rowQuery_->prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                   .arg(rs.columnList_, rs.table_)))
        throw errorFrom(rs.rowQuery_->lastError(), kRsSource);
    // Running the lookup once with a key that normally has no row gives the column names, with a
    // "*" already expanded, without reading a record.
    rs.rowQuery_->addBindValue(qint64(-1));
    if (!rs.rowQuery_->exec())
        throw errorFrom(rs.rowQuery_->lastError(), kRsSource);
    const QSqlRecord rec = rs.rowQuery_->record();
    for (int i = 0; i < rec.count(); ++i)
        rs.columns_ << rec.fieldName(i);
    // Releases the read lock but keeps the query prepared for loadCurrent, which binds a new key
    // each time.
    rs.rowQuery_->finish();
}

std::unique_ptr<RecordSet> Database::openDynaset(const QString& table, const QString& columns,
                                                 QVector<qint64> keys)
{
    std::unique_ptr<RecordSet> rs(new RecordSet());
    // The record set shares ownership, so the connection lives as long as it does. This needs a
    // Database held by a shared_ptr, as open and create return it.
    rs->db_ = shared_from_this();
    rs->kind_ = RecordSetKind::Dynaset;
    rs->table_ = table;
    rs->columnList_ = columns;
    // The keys are taken in the caller's order and not checked here; one without a row shows up as
    // a deleted record when it is read.
    rs->keys_ = std::move(keys);
    prepareRowQuery(*rs);
    for (int i = 0; i < rs->columns_.size(); ++i)
        if (!rs->index_.contains(rs->columns_[i].toLower()))
            rs->index_.insert(rs->columns_[i].toLower(), i);
    rs->pos_ = 0;
    return rs;
}

std::unique_ptr<RecordSet> Database::openRecordset(const QString& sqlIn, RecordSetKind kind,
                                                   const QVariantList& values)
{
    std::unique_ptr<RecordSet> rs(new RecordSet());
    rs->db_ = shared_from_this();
    rs->kind_ = kind;
    QString sql = sqlIn.trimmed();
    // Text may be added behind the statement below, so a closing semicolon has to go.
    while (sql.endsWith(u';'))
        sql.chop(1);

    if (kind == RecordSetKind::Dynaset) {
        // A dynaset over one table keeps the rowids in set order and reads the
        // fields of the current row live.  Anything else is served as a copy.
        static const QRegularExpression simple(
            QStringLiteral("^SELECT\\s+(.+?)\\s+FROM\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*(.*)$"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        // Looks at what follows the first table name. These words, or a comma that starts a second
        // table, mean a result row no longer stands for one stored row.
        static const QRegularExpression complex(
            QStringLiteral("\\b(JOIN|GROUP\\s+BY|UNION|DISTINCT|LIMIT)\\b|^\\s*,"),
            QRegularExpression::CaseInsensitiveOption);
        const auto m = simple.match(sql);
        // For "SELECT Call FROM log WHERE Band = ?" the captures are "Call", "log" and "WHERE Band
        // = ?", so a dynaset is possible. A parenthesis in the column list, as in count(*), rules
        // it out.
        if (m.hasMatch() && !complex.match(m.captured(3)).hasMatch() &&
            !m.captured(1).contains(QLatin1String("DISTINCT"), Qt::CaseInsensitive) &&
            !m.captured(1).contains(u'(')) {
            rs->table_ = m.captured(2);
            rs->columnList_ = m.captured(1);
            // Without an ORDER BY the set is in stored order; SQLite would
            // otherwise read the keys through whichever index is smallest.
            QString tail = m.captured(3);
            static const QRegularExpression orderBy(QStringLiteral("\\bORDER\\s+BY\\b"),
                                                    QRegularExpression::CaseInsensitiveOption);
            if (!orderBy.match(tail).hasMatch())
                tail += QStringLiteral(" ORDER BY rowid");
            // Reads the keys alone: the example above becomes "SELECT rowid FROM log WHERE Band =
            // ? ORDER BY rowid". The fields come later, row by row.
            eachRow(QStringLiteral("SELECT rowid FROM %1 %2").arg(rs->table_, tail), values,
                    [&](const RowCursor& row) { rs->keys_.push_back(row.integer(0)); });
            prepareRowQuery(*rs);
        } else {
            rs->kind_ = RecordSetKind::Snapshot;
        }
    }
    // Tests the kind now in the set, not the one asked for, so a dynaset turned down above is
    // filled here too.
    if (rs->kind_ == RecordSetKind::Snapshot) {
        QSqlQuery q = query(sql, values);
        const QSqlRecord rec = q.record();
        const int n = rec.count();
        for (int i = 0; i < n; ++i)
            rs->columns_ << rec.fieldName(i);
        while (q.next()) {
            // Values lie row after row in one list: with 3 columns, row 2, column 1 is at 2 * 3 +
            // 1 = 7.
            for (int i = 0; i < n; ++i)
                rs->rows_.push_back(q.value(i));
            ++rs->rowCount_;
        }
    }
    // Names are looked up in lower case. When two columns share a name the first one keeps it, and
    // the other can be reached by number.
    for (int i = 0; i < rs->columns_.size(); ++i)
        if (!rs->index_.contains(rs->columns_[i].toLower()))
            rs->index_.insert(rs->columns_[i].toLower(), i);
    rs->pos_ = 0;
    return rs;
}

QString likeEscape(const QString& value)
{
    QString out;
    out.reserve(value.size() + 4);
    for (QChar c : value) {
        // "50%_a" becomes "50\%\_a", which matches just those characters. The statement must
        // declare the backslash with ESCAPE, as textBeginsWith does.
        if (c == u'%' || c == u'_' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out;
}

QString textEquals(const QString& column, const QVariant& value)
{
    const QString v = value.toString();
    const bool ascii = std::all_of(v.cbegin(), v.cend(), [](QChar c) { return c.unicode() < 0x80; });
    // A plain "=" uses the column's own collation, so an index on it can serve the search. NOCASE
    // tells "É" from "é", so other text asks for UNICASE. The caller binds the value.
    return column + (ascii ? QStringLiteral(" = ?") : QStringLiteral(" = ? COLLATE UNICASE"));
}

TextCondition textBeginsWith(const QString& column, const QString& value)
{
    const QString like = column + QStringLiteral(" LIKE ? ESCAPE '\\'");
    const bool ascii = std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c.unicode() < 0x80; });
    // An empty value needs no range, and for non-ASCII text a NOCASE range could leave out the
    // other letter case, so LIKE does the work alone.
    if (value.isEmpty() || !ascii)
        return {like, {likeBeginsWith(value)}};
    // The range lets an index narrow the search and LIKE then decides. "K1" gives BETWEEN "k1" and
    // "k1" plus the highest code point, AND LIKE "K1%". Lower case fits because NOCASE compares
    // ASCII letters that way.
    const QString low = value.toLower();
    return {QStringLiteral("(%1 BETWEEN ? AND ? AND %2)").arg(column, like),
            {low, low + QString::fromUcs4(U"\U0010FFFF", 1), likeBeginsWith(value)}};
}

QString likeContains(const QString& value) { return u'%' + likeEscape(value) + u'%'; }
QString likeBeginsWith(const QString& value) { return likeEscape(value) + u'%'; }

// ---------------------------------------------------------------- RecordSet

RecordSet::~RecordSet() = default;

qsizetype RecordSet::count() const
{
    // A dynaset counts its keys, including those whose rows have been deleted since.
    return kind_ == RecordSetKind::Dynaset ? keys_.size() : rowCount_;
}

// Positions run from -1, before the first record, to count(), behind the last. The value -2 can
// therefore never equal one and marks the cached row as stale.
void RecordSet::moveFirst()
{
    cachedPos_ = -2; // a move reads the row afresh
    if (count())
        pos_ = 0;
}

void RecordSet::moveLast()
{
    cachedPos_ = -2; // a move reads the row afresh
    if (count())
        pos_ = count() - 1;
}

void RecordSet::moveNext()
{
    cachedPos_ = -2; // a move reads the row afresh
    // With 3 records the position goes 0, 1, 2, 3 and stays at 3.
    if (count() && pos_ < count())
        ++pos_;
}

void RecordSet::movePrevious()
{
    cachedPos_ = -2; // a move reads the row afresh
    if (count() && pos_ >= 0)
        --pos_;
}

void RecordSet::setPosition(qsizetype pos)
{
    cachedPos_ = -2; // a move reads the row afresh
    if (!count())
        return;
    // With 5 records, 9 becomes 5 and -4 becomes -1.
    pos_ = std::clamp<qsizetype>(pos, -1, count());
}

void RecordSet::readToEnd(const std::function<bool(const RowCursor*, const DbError*)>& f)
{
    cachedPos_ = -2; // a move reads the row afresh
    if (!count())
        return;
    // From before the first record, reading starts at the first one.
    pos_ = std::max<qsizetype>(pos_, 0);
    if (kind_ != RecordSetKind::Dynaset) {
        while (pos_ < count()) {
            // For a snapshot f gets two nulls and reads the fields through this object. The
            // position advances after the call, so during f it is still the record's own.
            const bool more = f(nullptr, nullptr);
            ++pos_;
            if (!more)
                return;
        }
        return;
    }
    sqlite3* h = nativeHandle(db_->connection());
    if (!h)
        throw DbError(dberr::Other, kRsSource, QCoreApplication::translate("DbEngine", "No SQLite connection."));
    const QByteArray sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(columnList_, table_).toUtf8();
    const NativeStatement stmt = prepareNative(h, sql);
    sqlite3_stmt* st = stmt.get();
    int rc = SQLITE_OK;
    const RowCursor cursor(st);
    const DbError deleted(dberr::RecordDeleted, kRsSource, QCoreApplication::translate("DbEngine", "Record is deleted."));
    // Outside a transaction every lookup would take and drop the file lock
    // and check the file afresh; a read transaction over a batch of records
    // does that once per batch, and other connections can still write
    // between batches.
    const bool batches = sqlite3_get_autocommit(h) != 0;
    // The destructor closes the batch's transaction on each way out, also when f returns false or
    // throws. If BEGIN failed, open stays false and the records are read without one.
    struct ReadTransaction {
        sqlite3* h;
        sqlite3_stmt* st;
        bool open = false;
        void begin()
        {
            open = sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        void end()
        {
            if (open) {
                // A statement still standing on a row would hold the read lock beyond the COMMIT.
                sqlite3_reset(st);
                if (sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
                    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
            }
            open = false;
        }
        ~ReadTransaction() { end(); }
    } transaction{h, st};
    constexpr qsizetype kBatch = 1000;
    qsizetype inBatch = 0;
    // Each batch of keys is read by one statement stepped through, the keys
    // handed over as a JSON array and the rows coming in its order (the
    // CROSS JOIN keeps the array as the outer loop).  A row that does not
    // come where its key is expected (deleted, or an order SQLite chose
    // otherwise) is read alone by its rowid, so every record is handed over
    // as the lookup by rowid gives it.  Where the statement cannot be
    // prepared (a column list it makes ambiguous) every record is read alone.
    const QString columns = columnList_.trimmed() == u'*' ? table_ + QStringLiteral(".*") : columnList_;
    // The rowid added as the last column tells which key a row answers. A bare "*" was changed to
    // the table's own, as it would also bring in the columns of the key array.
    const QByteArray batchSql = QStringLiteral("SELECT %1, %2.rowid FROM json_each(?1) AS dx_batch_keys "
                                               "CROSS JOIN %2 ON %2.rowid = dx_batch_keys.value")
                                    .arg(columns, table_)
                                    .toUtf8();
    sqlite3_stmt* rawBatch = nullptr;
    if (sqlite3_prepare_v2(h, batchSql.constData(), int(batchSql.size()), &rawBatch, nullptr) != SQLITE_OK) {
        sqlite3_finalize(rawBatch);
        rawBatch = nullptr;
    }
    // Declared after the transaction and so destroyed before it: the statement is finalized before
    // the closing COMMIT.
    const NativeStatement batch(rawBatch, &sqlite3_finalize);
    const RowCursor batchCursor(rawBatch);
    const int rowidColumn = rawBatch ? sqlite3_column_count(rawBatch) - 1 : -1;
    bool batchRow = false; // a row of the batch statement is ready
    QByteArray keyList;
    while (pos_ < count()) {
        // Each pass handles one record, read from the batch or alone, so the counter and pos_
        // advance together. From position 0, 2500 records make batches starting at 0, 1000 and
        // 2000.
        if (inBatch++ % kBatch == 0) {
            if (batches) {
                if (batch)
                    sqlite3_reset(batch.get());
                transaction.end();
                transaction.begin();
            }
            if (batch) {
                sqlite3_reset(batch.get());
                keyList = "[";
                const qsizetype end = std::min(count(), pos_ + kBatch);
                for (qsizetype i = pos_; i < end; ++i) {
                    if (i > pos_)
                        keyList += ',';
                    keyList += QByteArray::number(keys_[i]);
                }
                keyList += ']';
                // SQLite reads keyList in place, which is why the statement is reset above before
                // the list is rebuilt.
                sqlite3_bind_text(batch.get(), 1, keyList.constData(), int(keyList.size()), SQLITE_STATIC);
                rc = sqlite3_step(batch.get());
                batchRow = rc == SQLITE_ROW;
                if (!batchRow)
                    sqlite3_reset(batch.get());
            }
        }
        // With keys 7, 3, 9 and row 3 deleted, the batch gives 7 and then 9. At key 3 the waiting
        // row is 9, so 3 is looked up alone and reported deleted, and 9 then matches its own key.
        if (batchRow && sqlite3_column_int64(batch.get(), rowidColumn) == keys_[pos_]) {
            const bool more = f(&batchCursor, nullptr);
            ++pos_;
            // Stepping replaces the row f was reading, so it has to come after the call.
            rc = sqlite3_step(batch.get());
            batchRow = rc == SQLITE_ROW;
            if (!batchRow)
                sqlite3_reset(batch.get());
            if (!more)
                return;
            continue;
        }
        sqlite3_reset(st);
        sqlite3_bind_int64(st, 1, keys_[pos_]);
        rc = sqlite3_step(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            // A failed lookup is handed to f instead of thrown, so f decides whether reading goes
            // on. The error is taken before the reset can change the message.
            const DbError e = nativeError(h, rc);
            sqlite3_reset(st);
            const bool more = f(nullptr, &e);
            ++pos_;
            if (!more)
                return;
            continue;
        }
        // SQLITE_DONE without a row means that the key no longer exists.
        const bool more = rc == SQLITE_ROW ? f(&cursor, nullptr) : f(nullptr, &deleted);
        ++pos_;
        if (!more)
            return;
    }
}

int RecordSet::columnIndex(const QString& name) const { return index_.value(name.toLower(), -1); }

void RecordSet::noCurrent() const
{
    throw DbError(dberr::NoCurrentRecord, kRsSource, QCoreApplication::translate("DbEngine", "No current record."));
}

void RecordSet::loadCurrent() const
{
    // One read serves all fields of the current record until the cursor moves.
    if (cachedPos_ == pos_)
        return;
    rowQuery_->bindValue(0, keys_[pos_]);
    if (!rowQuery_->exec())
        throw Database::errorFrom(rowQuery_->lastError(), kRsSource);
    if (!rowQuery_->next()) {
        // Ends the running query before the throw, so it holds no lock.
        rowQuery_->finish();
        throw DbError(dberr::RecordDeleted, kRsSource, QCoreApplication::translate("DbEngine", "Record is deleted."));
    }
    cached_.resize(columns_.size());
    for (int i = 0; i < columns_.size(); ++i)
        cached_[i] = rowQuery_->value(i);
    rowQuery_->finish();
    // Set last, so a read that failed is not taken for a cached row.
    cachedPos_ = pos_;
}

QVariant RecordSet::field(int i) const
{
    // The position is checked before the column, so an empty set reports a missing record rather
    // than a missing item.
    if (eof() || bof())
        noCurrent();
    if (i < 0 || i >= columns_.size())
        throw DbError(dberr::Other + 265, kRsSource, QCoreApplication::translate("DbEngine", "Item not found in this collection."));
    if (kind_ == RecordSetKind::Dynaset) {
        loadCurrent();
        return cached_[i];
    }
    return rows_[pos_ * columns_.size() + i];
}

QVariant RecordSet::field(const QString& name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw DbError(dberr::Other + 265, kRsSource,
                      QCoreApplication::translate("DbEngine", "Item '%1' not found in this collection.").arg(name));
    return field(i);
}

qint64 RecordSet::key() const
{
    if (eof() || bof())
        noCurrent();
    // A snapshot has no rowids, so its key is the record's position.
    return kind_ == RecordSetKind::Dynaset ? keys_[pos_] : qint64(pos_);
}

qint64 RecordSet::keyAt(qsizetype pos) const
{
    // Unlike key(), a position outside the set gives -1 instead of an error, and so does a
    // snapshot.
    return kind_ == RecordSetKind::Dynaset && pos >= 0 && pos < keys_.size() ? keys_[pos] : -1;
}

void RecordSet::moveKey(qint64 key, qsizetype from, qsizetype to)
{
    if (kind_ != RecordSetKind::Dynaset)
        return;
    cachedPos_ = -2; // the rows may have changed
    if (from >= 0 && from == to && from < keys_.size() && keys_[from] == key)
        return;
    // A from outside the list makes this a pure insert, a to outside it a pure removal. The target
    // counts after the removal: moving 6 from 1 to 2 in 5, 6, 7, 8 gives 5, 7, 6, 8.
    if (from >= 0 && from < keys_.size())
        keys_.remove(from);
    if (to >= 0 && to <= keys_.size())
        keys_.insert(to, key);
    // The cursor keeps its number, not its record, and is held within the new length.
    pos_ = std::clamp<qsizetype>(pos_, 0, keys_.size());
}

bool RecordSet::findFirst(const QString& column, const QVariant& value)
{
    cachedPos_ = -2; // a move reads the row afresh
    // Set before anything can fail, so a search that throws also counts as no match.
    noMatch_ = true;
    const int col = columnIndex(column);
    if (col < 0)
        throw DbError(dberr::Other + 265, kRsSource,
                      QCoreApplication::translate("DbEngine", "Item '%1' not found in this collection.").arg(column));
    if (kind_ == RecordSetKind::Dynaset) {
        // The database finds matching rows in the whole table. The keys are then searched in set
        // order, since the first match wanted is the set's and not the lowest rowid.
        QSqlQuery q = db_->query(QStringLiteral("SELECT rowid FROM %1 WHERE %2")
                                     .arg(table_, textEquals(columns_[col], value)),
                                 {value});
        QVector<qint64> hitList;
        while (q.next())
            hitList.append(q.value(0).toLongLong());
        if (hitList.isEmpty())
            return false;
        qsizetype found = -1;
        if (hitList.size() == 1) {
            found = keys_.indexOf(hitList.first());
        } else if (hitList.size() <= 16) {
            // A few hits: comparing each key with them beats hashing every key.
            for (qsizetype i = 0; i < keys_.size() && found < 0; ++i)
                if (std::find(hitList.cbegin(), hitList.cend(), keys_[i]) != hitList.cend())
                    found = i;
        } else {
            // With many hits a hash set keeps the cost of each key's test about constant.
            const QSet<qint64> hits(hitList.cbegin(), hitList.cend());
            for (qsizetype i = 0; i < keys_.size() && found < 0; ++i)
                if (hits.contains(keys_[i]))
                    found = i;
        }
        // The value may exist in the table but outside this set; the cursor then stays where it
        // was.
        if (found < 0)
            return false;
        pos_ = found;
        noMatch_ = false;
        return true;
    }
    const int n = columns_.size();
    for (qsizetype r = 0; r < rowCount_; ++r) {
        // A snapshot is searched in its copied values, row by row, under the rules of sameValue.
        if (sameValue(rows_[r * n + col], value)) {
            pos_ = r;
            noMatch_ = false;
            return true;
        }
    }
    return false;
}

QVariant RecordSet::bookmark() const
{
    if (eof() || bof())
        noCurrent();
    // A dynaset's bookmark is the rowid, so it still finds its record after moveKey has shifted
    // it. A snapshot's is the position.
    return kind_ == RecordSetKind::Dynaset ? QVariant(keys_[pos_]) : QVariant(qint64(pos_));
}

void RecordSet::setBookmark(const QVariant& bm)
{
    cachedPos_ = -2; // a move reads the row afresh
    const qint64 v = bm.toLongLong();
    if (kind_ == RecordSetKind::Dynaset) {
        // The position is assigned only after the bookmark is found, so an invalid one leaves the
        // cursor in place.
        const qsizetype i = keys_.indexOf(v);
        if (i < 0)
            throw DbError(dberr::Other + 159, kRsSource, QCoreApplication::translate("DbEngine", "Not a valid bookmark."));
        pos_ = i;
    } else {
        if (v < 0 || v >= rowCount_)
            throw DbError(dberr::Other + 159, kRsSource, QCoreApplication::translate("DbEngine", "Not a valid bookmark."));
        pos_ = v;
    }
}

void RecordSet::close()
{
    // The query goes before the share in the database, because releasing the last share closes the
    // connection the query uses.
    rowQuery_.reset();
    keys_.clear();
    rows_.clear();
    rowCount_ = 0;
    cachedPos_ = -2;
    db_.reset();
}

void ShowError(const QString& prompt, const DbError& e)
{
    ShowError(prompt, e.number, e.source, e.description);
}

} // namespace dx
