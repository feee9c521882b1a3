#pragma once
// Versions of the log file's layout.  PRAGMA user_version holds the version
// a log has reached; opening a log runs the steps it lacks in order, each in
// its own transaction, and each can run again without harm.  A file whose
// version this program does not know, or whose tables a step cannot read,
// is left as it is.
#include <QString>

#include <memory>

namespace dx {

class Database;

// Version 1: dx_contact gains ContactUtc, the contact's UTC date and time.
// Version 2: the confirmation columns (confirmationColumns()): per service
// (paper card, LoTW, eQSL) the sent and received status and their dates.
// kSummaryLogVersion: each contact's entity (entityKeyColumn()) and the
// counts the reports read, kept by triggers (store/LogSummary.h).
constexpr int kSummaryLogVersion = 3;
constexpr int kLogSchemaVersion = 3;

// The UTC column of dx_contact (nullable: a row without it is read from its
// local date and time).
QString contactUtcColumn();

// The confirmation columns of dx_contact, in this order: QslSent,
// QslSentDate, QslRcvd, QslRcvdDate, then the same four for Lotw and Eqsl.
// A status is one ADIF letter (Y yes, N no, R requested, Q queued, I
// ignore; V verified for received) or empty for not known; a date is
// "YYYY-MM-DD" or empty.  The paper card's received status is the QSL box:
// a contact with QSL set has card received Y whatever QslRcvd holds; with
// QSL clear a stored Y or V reads as N (the box was cleared by hand).
QStringList confirmationColumns();

struct SchemaUpgrade {
    bool ok = true;
    int from = 0;     // the version the log had
    int to = 0;       // the version it has now
    QString message;  // why the log was refused or not upgraded, naming the file
};

// Brings the log up to kLogSchemaVersion.
SchemaUpgrade upgradeLog(const QString& path);
SchemaUpgrade upgradeLog(Database& db);

// Fills ContactUtc of the rows that have none from their local date and
// time (the first reading of a repeated hour); rows whose date or time
// cannot be read stay empty.  For code that writes rows without it, such as
// a conversion; runs inside the caller's transaction.  Returns the rows filled.
int fillContactUtc(Database& db);

// The version a log claims (PRAGMA user_version).
int logSchemaVersion(Database& db);

} // namespace dx
