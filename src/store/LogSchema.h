#pragma once
// Versions of the log file's layout.  PRAGMA user_version holds the version
// a log has reached; opening a log runs the steps it lacks in order, each in
// its own transaction, and each can run again without harm.  A file whose
// version this program does not know, or whose tables a step cannot read,
// is left as it is.
#include <QString>

#include <memory>
#include <vector>

namespace dx {

class Database;

// Version 1: dx_contact gains ContactUtc, the contact's UTC date and time.
// Version 2: the confirmation columns (confirmationColumns()): per service
// (paper card, LoTW, eQSL) the sent and received status and their dates.
// Version 3 (kContactFieldsVersion): the Submode column, the columns of the
// ADIF fields operators exchange every day (contactFieldColumns()) and the
// side table of every other field an imported record brought
// (contactFieldTable()).
constexpr int kContactFieldsVersion = 3;
// Version 4 (kListIndexesVersion): the indexes the contact lists are read
// through in blocks.
constexpr int kListIndexesVersion = 4;
// Version 5 (kSummaryLogVersion): each contact's entity (entityKeyColumn())
// and the counts the reports read, kept by triggers (store/LogSummary.h).
constexpr int kSummaryLogVersion = 5;
// Version 6 (kSummaryTriggersVersion): the count triggers made again in
// their shorter form, which every connection reads faster.
constexpr int kSummaryTriggersVersion = 6;
constexpr int kLogSchemaVersion = 6;

// The UTC column of dx_contact (nullable: a row without it is read from its
// local date and time).
QString contactUtcColumn();

// The date a contact list shows and sorts by when UTC entry is on: the UTC
// date where the contact has one, else the local date (an SQL expression
// over dx_contact; version 3 indexes it).
QString listDateExpression();
// An SQL condition true when the text of key (a column or expression) holds
// a character other than printable ASCII; the partial indexes of version 3
// use exactly this text.
QString wideTextTest(const QString& key);

// The confirmation columns of dx_contact, in this order: QslSent,
// QslSentDate, QslRcvd, QslRcvdDate, then the same four for Lotw and Eqsl.
// A status is one ADIF letter (Y yes, N no, R requested, Q queued, I
// ignore; V verified for received) or empty for not known; a date is
// "YYYY-MM-DD" or empty.  The paper card's received status is the QSL box:
// a contact with QSL set has card received Y whatever QslRcvd holds; with
// QSL clear a stored Y or V reads as N (the box was cleared by hand).
QStringList confirmationColumns();

// One ADIF field with a column of dx_contact of its own.  The value is kept
// as the file gave it; an integer column takes only a whole number.
struct ContactFieldColumn {
    const char* adif;   // "GRIDSQUARE"
    const char* column; // "Grid"
    bool integer;
};
// NAME, GRIDSQUARE, CQZ, ITUZ, CONT, DXCC, IOTA, SOTA_REF, POTA_REF,
// PROP_MODE, SAT_NAME, CONTEST_ID, SRX, STX, SRX_STRING, STX_STRING,
// TIME_OFF, STATION_CALLSIGN, OPERATOR, MY_GRIDSQUARE, in this order.
const std::vector<ContactFieldColumn>& contactFieldColumns();
inline constexpr int kContactFieldCount = 20;
// The position of a field in contactFieldColumns() by its ADIF name, -1 for none.
int contactFieldIndex(const QByteArray& adifName);
// The ADIF submode of a contact when its mode name alone does not give it.
QString submodeColumn();
// The side table: ContactID (dx_contact.ID), Position, Name, Value; one row
// for each field of an imported record that has no column, in the record's
// order.  Its rows go with their contact.
QString contactFieldTable();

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
