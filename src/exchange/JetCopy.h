#pragma once
// The pieces the old-format conversion and import share: how a Jet column
// lands in an SQLite table (matched by name without regard to case, or
// added as an extra column), how a Jet value is stored, and a byte form of
// a stored row for comparing what was written with what reads back.
#include "exchange/JetReader.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

namespace dx::jetcopy {

// A failure while writing, in the operator's words.
struct Failure {
    QString message;
};

struct TargetColumn {
    QString name;
    char affinity = 'B'; // 'I'nteger, 'R'eal, 'N'umeric, 'T'ext, 'B'lob (none)
};

// The SQLite connection behind a Qt database connection.
sqlite3* nativeHandle(QSqlDatabase& db);

// "name" with inner quotes doubled: a name from a file never changes a statement.
QString quoted(const QString& name);
// The declared type of a new column for a Jet type.
QString columnType(JetType type);

void exec(sqlite3* db, const QString& sql);
QList<TargetColumn> targetColumns(sqlite3* db, const QString& table);

// For every Jet column, the index of its target column; a Jet column the
// table lacks is added to it (keeping the operator's own columns).
// skip: Jet column names not to carry over (any letter case).
QList<int> mapColumns(sqlite3* db, const QString& table, const QList<JetColumn>& jet,
                      QList<TargetColumn>& target, const QStringList& skip = {});

// The value to store for a Jet value in a target column.  dateOnly: a date
// becomes the ISO date alone (the log's ContactDate); otherwise the time of
// day is kept when there is one.
QVariant storedValue(const QVariant& jet, const TargetColumn& column, bool dateOnly);

void bind(sqlite3* db, sqlite3_stmt* st, int index, const QVariant& value);

// A value appended in its byte form (appendStored), ready to be bound from
// there without another copy.
struct Slot {
    char kind = 'N';   // 'N'ull, 'I'nteger, 'R'eal, 'T'ext, 'B'lob
    qint64 integer = 0;
    double real = 0;
    qsizetype at = 0;  // text or blob bytes within the buffer
    qsizetype size = 0;
};
void appendStored(QByteArray& out, const QVariant& value, Slot& slot);
// Binds a slot; its bytes stay in out, which must not change until the
// statement has run.
void bind(sqlite3* db, sqlite3_stmt* st, int index, const QByteArray& out, const Slot& slot);
// Runs a bound INSERT once and resets it.
void step(sqlite3* db, sqlite3_stmt* st);

// A byte form of a value that is equal exactly when SQLite gives back the same value.
void appendCanonical(QByteArray& out, const QVariant& value);
void appendCanonical(QByteArray& out, sqlite3_stmt* st, int column);

// An SQLite failure in the operator's words.
QString sqliteFailure(sqlite3* db, int rc);

} // namespace dx::jetcopy
