#pragma once
// The contact log file dx.mdb: its tables, a new empty log, and the checks
// made before the program trusts a file.
#include "shared/TextLimits.h" // kMaxTextChars, the most a text column takes

#include <QString>
#include <QStringList>

#include <memory>

namespace dx {

// Columns of dx_contact in the insert's order (ID is assigned by the database).
const QStringList& contactInsertColumns();

// Creates a new empty log at path with the four tables and the lookup data,
// at the current log version (store/LogSchema.h).
// Throws DbError when the file cannot be written; refuses to overwrite.
void createLog(const QString& path);

// The lookup data of a new log, in stored order.
const QStringList& defaultStates();
const QStringList& defaultLocationTypes();
const QStringList& defaultModes();

enum class LogFileState { Ok, Missing, Unreadable, OldFormat, NotADatabase, MissingTables, MissingColumns };

struct LogCheck {
    LogFileState state = LogFileState::Ok;
    QString message; // what is wrong, naming the file
};

class Database;
// Looks at a log file without changing it.  With `opened`, a log found fit
// to use is left open there for the caller (one opening for the start-up).
LogCheck checkLogFile(const QString& path, std::shared_ptr<Database>* opened = nullptr);

class Database;
// What the program needs of an open log's tables and is not there, as
// "table.Column" (or "table (a view, not a table)"); empty when all is there.
// Missing tables themselves are not listed.
QStringList missingLogColumns(Database& db);

} // namespace dx
