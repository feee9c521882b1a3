#pragma once
// Counts kept in the log file itself, so that the reports open without
// reading every contact: per group of the stored values a report counts by,
// the number of contacts.  Triggers on dx_contact change them in the same
// transaction as every insert, update and delete, whoever writes the row.
// Each contact also keeps the entity of its call sign (EntityKey), found
// once when it is written, so that nothing needs the country list to count.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace dx {

class Database;
class RowCursor;

// The summaries the log keeps.  Each row holds the key columns listed and
// the count N.  Text keys are stored exactly (letter case kept); a missing
// value is an empty text.
enum class Summary {
    Standing, // EntityKey, Band, Mode, Card, Lotw, Asked (for the DXCC standings)
    Bands,    // Band, US, Mode (the band matrix)
    Stats,    // IsUs, StateDesig (US contacts only), Mode, Antenna (the statistics)
    States,   // State, Card, Lotw of the contacts whose US is "Y" (Worked All States)
};

// The column of dx_contact holding the contact's entity: its place in the
// country list the log was keyed with (see entityKeyCountries), -1 when the
// list places the call nowhere, empty while not yet found.
QString entityKeyColumn();

// Creates the summary tables and triggers where missing and counts every
// contact anew; runs inside the caller's transaction.  Throws DbError.
void buildSummaries(Database& db);
// Makes the triggers again as this version writes them, the counts left as
// they are; a log without the kept counts is left alone.  Throws DbError.
void remakeSummaryTriggers(Database& db);
// Whether the log's summaries can be trusted: the tables and triggers are
// all there, the stored contact count and highest rowid match the log's and
// no count is negative.  False for a log written by a version before them,
// or by a program that rebuilt dx_contact (which drops its triggers).
bool summariesIntact(Database& db);
// Builds the summaries of a log whose summaries cannot be trusted, in one
// write transaction of its own; true when it counted.  Throws DbError.
bool repairSummaries(Database& db);

// The number of contacts as the summaries hold it.  Throws DbError.
qint64 keptContacts(Database& db);
// The contacts of the lists that count them: every contact, those whose US
// field is "N" or "Y" (letter case ignored, as the log compares it), those
// whose QSL is 0.
enum class KeptList { All, Foreign, Domestic, Unconfirmed };
// Their number from the summaries, the same figure as a COUNT of dx_contact;
// none when the summaries cannot be trusted (summariesIntact).  Throws DbError.
std::optional<qint64> keptListCount(Database& db, KeptList list);
// Reads one summary's rows: f gets the key columns in the order above,
// then N.  Throws DbError.
void eachSummaryRow(Database& db, Summary s, const std::function<void(const RowCursor&)>& f);
// The same rows counted afresh from dx_contact (what a test compares the
// kept ones with), as "key|key|...=N" lines sorted.  Throws DbError.
QStringList summaryLines(Database& db, Summary s, bool fresh);

// Many contacts inserted in one transaction (an import): beginBulkInsert
// takes the triggers away and returns where the new rows start;
// endBulkInsert finds the new contacts' entities, counts them in one read
// of the new rows (each group of equal values added once) and puts the
// triggers back.  An import of a few rows
// (incomingRows, when known) keeps the triggers, which count each row.
// Between the two only inserts may be made; a rollback undoes both.  A log
// without the kept counts is left to the recount.  Throws DbError.
qint64 beginBulkInsert(Database& db, qint64 incomingRows = -1);
void endBulkInsert(Database& db, qint64 start);

// Many contacts updated in one transaction (a confirmation report): made
// before the updates with the rows they change and the columns they write,
// it takes those rows out of the counts and the update triggers of the
// summaries concerned away; finish(), after the updates and before the
// commit, counts the rows as they are now and puts the triggers back.
// Only the summaries that read one of the columns move; a log without the
// kept counts is left as it is.  Between the two only those updates may be
// made; a rollback undoes both.  Throws DbError.
class SummaryBatch {
public:
    SummaryBatch(Database& db, const QStringList& columns, const QList<qint64>& rowids);
    SummaryBatch(const SummaryBatch&) = delete;
    SummaryBatch& operator=(const SummaryBatch&) = delete;
    void finish();

private:
    void read(int delta);
    Database& db_;
    QList<int> tables_;
    QString rowids_; // a JSON array
    // Per summary moved: the change of each group's count, by its key values.
    std::vector<QHash<QByteArray, std::pair<QVariantList, qint64>>> moves_;
    bool open_ = false;
};

// The values a contact was inserted with in the columns the kept counts
// read (a null text stands for NULL).
struct CountedContact {
    QVariant entity; // EntityKey; invalid for NULL
    qint64 band = 0;
    bool qsl = false;
    QString mode, us, stateDesig, antenna, state, lotwRcvd, qslSent, lotwSent;
};

// The counts of the contacts a bulk insert adds, gathered as each row goes
// in: per distinct set of the values a summary reads, how many rows and one
// of them.  endBulkInsert then adds each group to its summary from that
// row's stored values (so the stored types and the summary's own rules
// decide its key, as the triggers do) instead of reading the new rows again.
class BulkCounts {
public:
    // Gathers nothing for a log without kept counts (bulkStart < 0).
    explicit BulkCounts(qint64 bulkStart) : active_(bulkStart >= 0) {}
    // The contact just inserted as `rowid`.
    void add(qint64 rowid, const CountedContact& c);

private:
    friend void endBulkInsert(Database& db, qint64 start, const BulkCounts& counts);
    struct Group {
        qint64 n = 0;
        qint64 rowid = 0;
    };
    bool active_;
    qint64 rows_ = 0;
    QHash<QString, Group> groups_[4]; // in the order of Summary
};
// endBulkInsert with the counts gathered; every row inserted since
// beginBulkInsert must have been added to them.
void endBulkInsert(Database& db, qint64 start, const BulkCounts& counts);

// How a program finds the entity of a call sign.  `countries` names the
// country list in use (any text that changes when the list changes).
struct EntityKeys {
    std::function<int(const QString& call)> of;
    std::function<QByteArray()> countries;
    // A way bound to the list in use now, for many calls at once (it need
    // not look for a changed list at every call); none: `of` is used.
    std::function<std::function<int(const QString& call)>()> many;
    std::function<int(const QString& call)> forMany() const { return many ? many() : of; }
};
// The way used by the writes of this process (none: the rows stay without
// an entity until the standings find it).
void setEntityKeys(EntityKeys keys);
const EntityKeys& entityKeys();

// The entities of the contacts an import adds, found as each is inserted
// (one country list for the whole import, each call sign placed once), so
// that endBulkInsert has none left to find.  Gives NULL when the log keeps
// no counts (bulkStart < 0), the process has no way to find entities, or
// the log was keyed with another list; a log keyed with none is stamped
// with the process's.  Throws DbError.
class BulkEntityKeys {
public:
    BulkEntityKeys(Database& db, qint64 bulkStart);
    QVariant of(const QString& call);

private:
    std::function<int(const QString&)> of_;
    QHash<QString, int> seen_;
};

// The country list the log's entities were found with ("" for none yet).
QByteArray entityKeyCountries(Database& db);
// Finds the entity of every contact that has none yet, with the given way
// (or the process's); inside the caller's transaction.  Nothing is done
// when the log was keyed with another country list (rekeyEntities is for
// that).  Returns the contacts keyed.  Throws DbError.
int resolvePendingEntities(Database& db);
int resolvePendingEntities(Database& db, const EntityKeys& keys);
// The same for one contact (a save), with the process's way, and for the
// others without one while they are few.
void resolvePendingEntity(Database& db, qint64 rowid);
// The entity a contact about to be inserted with this call sign is stored
// with, so that the insert counts it at once; NULL when the log keeps no
// counts, the process has no way to find entities or the log was keyed
// with another country list (the row then waits like one another program
// wrote).  Inside the caller's write transaction.  Throws DbError.
QVariant newContactEntity(Database& db, const QString& call);
// Finds the entity of every contact again for a changed country list, in
// one write transaction of its own, and stores the list's name.  Throws DbError.
int rekeyEntities(Database& db, const EntityKeys& keys);

} // namespace dx
