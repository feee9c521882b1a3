/*
 * Wraps SQLite handles so that destructors release them and failures of opening, exec, prepare and
 * step arrive as Error. A Connection installs the text rules as soon as it is open and hands out
 * Statements, which are bound, stepped and then read. A Statement keeps the connection's pointer
 * only to fetch the message when a step fails.
 */
#include "platform/Sqlite.h"

#include "shared/TextOrder.h"

#include <QList>

#include <sqlite3.h>

#include <utility>

namespace dx::sql {

Error::Error(int c, const QString& message) : std::runtime_error(message.toStdString()), code(c) {}

namespace {
// The low byte of a result code is its primary code: 261, an extended form of SQLITE_BUSY, becomes
// 5.
[[noreturn]] void fail(sqlite3* db, int rc)
{
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw Error(rc & 0xff, msg);
}
// SQLite passes lengths in bytes and does not promise a closing NUL, so both lengths must be
// handed on.
int collate(void*, int aLen, const void* a, int bLen, const void* b)
{
    return dx::compareNoCaseUtf8(static_cast<const char*>(a), aLen, static_cast<const char*>(b), bLen);
}

void like(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return sqlite3_result_null(ctx);
    char32_t escape = 0;
    if (argc == 3) {
        const auto* e = reinterpret_cast<const char*>(sqlite3_value_text(argv[2]));
        const int n = sqlite3_value_bytes(argv[2]);
        if (n == 1 && static_cast<unsigned char>(e[0]) < 0x80) {
            escape = char32_t(e[0]); // the usual backslash, without decoding
        } else {
            // Counted in code points, so a character that takes two UTF-16 units is still accepted
            // as one.
            const QList<uint> cp = QString::fromUtf8(e, n).toUcs4();
            if (cp.size() != 1)
                return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            escape = cp.front();
        }
    }
    // like(pattern, text): the argument order of "text LIKE pattern".  The
    // pattern is read once per statement run and kept with the statement.
    auto* compiled = static_cast<dx::LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    // SQLite ties the stored pattern to argument 0 and drops it when that argument may have
    // changed. This does not cover the escape character, so it is compared here.
    if (!compiled || compiled->escape() != escape) {
        const auto* pat = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        compiled = new dx::LikePattern(pat, sqlite3_value_bytes(argv[0]), escape);
        // From here on SQLite owns the object and may run the deleter within this very call, so
        // the old pointer must not be used again.
        sqlite3_set_auxdata(ctx, 0, compiled, [](void* p) { delete static_cast<dx::LikePattern*>(p); });
        // SQLite may drop it at once (the pattern is not a constant).
        compiled = static_cast<dx::LikePattern*>(sqlite3_get_auxdata(ctx, 0));
        if (!compiled) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
            const dx::LikePattern once(p, sqlite3_value_bytes(argv[0]), escape);
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
            return sqlite3_result_int(ctx, once.matches(text, sqlite3_value_bytes(argv[1])) ? 1 : 0);
        }
    }
    // The text is fetched before its byte count, because fetching may convert the value and change
    // the count.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    sqlite3_result_int(ctx, compiled->matches(text, sqlite3_value_bytes(argv[1])) ? 1 : 0);
}
} // namespace

void registerTextRules(sqlite3* db)
{
    if (!db)
        return;
    sqlite3_create_collation_v2(db, dx::kTextCollation, SQLITE_UTF8, nullptr, collate, nullptr);
    // The LIKE operator calls the function named like, with a third argument when ESCAPE is given,
    // so both forms have to be replaced.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, like, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, flags, nullptr, like, nullptr, nullptr, nullptr);
}

Connection::Connection(const QString& path, int flags)
{
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr);
    // SQLite usually returns a handle even when opening fails. The message must be read before
    // close releases it, and close is needed here because the destructor does not run after a
    // constructor throws.
    if (rc != SQLITE_OK) {
        const QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
        close();
        throw Error(rc & 0xff, msg);
    }
    sqlite3_extended_result_codes(db_, 0);
    registerTextRules(db_);
}

Connection::~Connection() { close(); }

Connection::Connection(Connection&& o) noexcept : db_(std::exchange(o.db_, nullptr)) {}

Connection& Connection::operator=(Connection&& o) noexcept
{
    if (this != &o) {
        close();
        db_ = std::exchange(o.db_, nullptr);
    }
    return *this;
}

void Connection::close()
{
    if (db_) {
        // Statements may still exist at this point: sqlite3_close_v2 puts off freeing the
        // connection until the last one is finalized.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void Connection::exec(const char* sql)
{
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(db_, rc);
}

// The result is cut to the primary code, so callers can compare it with plain values such as
// SQLITE_BUSY.
int Connection::tryExec(const char* sql)
{
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) & 0xff;
}

Statement Connection::prepare(const char* sql)
{
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK)
        fail(db_, rc);
    return Statement(db_, st);
}

QString Connection::lastMessage() const
{
    return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
}

Statement::~Statement()
{
    if (st_)
        sqlite3_finalize(st_);
}

Statement::Statement(Statement&& o) noexcept : db_(o.db_), st_(std::exchange(o.st_, nullptr)) {}

void Statement::bind(int index, const QByteArray& utf8)
{
    sqlite3_bind_text(st_, index, utf8.constData() ? utf8.constData() : "", int(utf8.size()),
                      SQLITE_TRANSIENT);
}

void Statement::bindView(int index, QByteArrayView utf8)
{
    // An empty view may carry a null pointer, and binding that would store SQL NULL instead of an
    // empty text.
    sqlite3_bind_text(st_, index, utf8.data() ? utf8.data() : "", int(utf8.size()), SQLITE_TRANSIENT);
}

void Statement::bind(int index, long long value) { sqlite3_bind_int64(st_, index, value); }

bool Statement::step()
{
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Resetting first keeps the failed statement from staying active. It reports the step's error
    // again, so fail still finds the right message.
    sqlite3_reset(st_);
    fail(db_, rc);
}

void Statement::run()
{
    // Rows are discarded. If step throws, the statement has been reset but its bindings remain.
    while (step()) {
    }
    reset();
}

void Statement::reset()
{
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
}

QString Statement::text(int column) const
{
    // The text is fetched before its length, as the conversion can change the byte count. SQL NULL
    // comes back as a null QString.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, column));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(st_, column)) : QString();
}

long long Statement::integer(int column) const { return sqlite3_column_int64(st_, column); }

} // namespace dx::sql
