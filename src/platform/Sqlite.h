#pragma once
// A thin owner of the SQLite C library's connection and statement handles,
// for the pieces that need more than the Qt driver gives: the online backup,
// exclusive locking of the callbook and fast bulk inserts.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace dx::sql {

// A failed SQLite call: the primary result code and the library's message.
struct Error : std::runtime_error {
    Error(int code, const QString& message);
    int code;
};

class Statement;

// Registers the program's text rules on a connection: the collation named by
// kTextCollation and a like() that ignores letter case for every alphabet.
// Every connection the program opens gets them.
void registerTextRules(sqlite3* db);

class Connection {
public:
    Connection() = default;
    // Opens with sqlite3_open_v2 flags; throws Error on failure.
    Connection(const QString& path, int flags);
    ~Connection();
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }
    // Runs one or more statements without results; throws Error.
    void exec(const char* sql);
    // Result code of exec without throwing (for lock probes).
    int tryExec(const char* sql);
    Statement prepare(const char* sql);
    QString lastMessage() const;
    void close();

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* st) : db_(db), st_(st) {}
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds 1-based parameters; an empty text binds as "".
    void bind(int index, const QByteArray& utf8);
    void bind(int index, const QString& text) { bind(index, text.toUtf8()); }
    // Binds bytes that are already UTF-8 text, copying them.
    void bindView(int index, QByteArrayView utf8);
    void bind(int index, long long value);
    // One step: true while a row is available; throws Error on failure.
    bool step();
    // Steps to the end and resets for the next use, clearing bindings.
    void run();
    void reset();
    QString text(int column) const;
    long long integer(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* st_;
};

} // namespace dx::sql
