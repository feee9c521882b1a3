#include "store/LogSchema.h"

#include "shared/DateText.h"
#include "shared/LocalUtc.h"
#include "store/DbEngine.h"
#include "store/LogSummary.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace dx {

namespace {

const QString kSource = QStringLiteral("DXSkyvane.LogSchema");

QStringList columnsOf(Database& db, const QString& table)
{
    QStringList out;
    QSqlQuery q = db.query(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (q.next())
        out << q.value(1).toString().toLower();
    return out;
}

// Version 1: the UTC column, filled for every row whose local date and time
// can be read, with the zone rules in force on that date.
void addUtcColumn(Database& db)
{
    if (!columnsOf(db, QStringLiteral("dx_contact")).contains(contactUtcColumn().toLower()))
        db.execute(QStringLiteral("ALTER TABLE dx_contact ADD COLUMN %1 TEXT").arg(contactUtcColumn()));
    fillContactUtc(db);
}

// Version 2: the confirmation columns; a card already marked received by
// the QSL box gets received status Y.
void addConfirmationColumns(Database& db)
{
    const QStringList have = columnsOf(db, QStringLiteral("dx_contact"));
    for (const QString& c : confirmationColumns())
        if (!have.contains(c.toLower()))
            db.execute(QStringLiteral("ALTER TABLE dx_contact ADD COLUMN %1 TEXT").arg(c));
    db.execute(QStringLiteral("UPDATE dx_contact SET QslRcvd = 'Y' WHERE QSL <> 0 AND "
                              "(QslRcvd IS NULL OR QslRcvd NOT IN ('Y', 'V'))"));
}

// Version 3: the columns of the everyday ADIF fields, the Submode column and
// the side table of the other fields, whose rows a deleted contact takes along.
void addContactFields(Database& db)
{
    const QStringList have = columnsOf(db, QStringLiteral("dx_contact"));
    auto add = [&](const QString& column, const char* type) {
        if (!have.contains(column.toLower()))
            db.execute(QStringLiteral("ALTER TABLE dx_contact ADD COLUMN %1 %2").arg(column, QLatin1String(type)));
    };
    add(submodeColumn(), "TEXT COLLATE NOCASE");
    for (const ContactFieldColumn& c : contactFieldColumns())
        add(QLatin1String(c.column), c.integer ? "INTEGER" : "TEXT COLLATE NOCASE");
    const QString t = contactFieldTable();
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (ContactID INTEGER NOT NULL, "
                              "Position INTEGER NOT NULL, Name TEXT NOT NULL, Value TEXT)").arg(t));
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1_contact ON %1 (ContactID)").arg(t));
    db.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_gone AFTER DELETE ON dx_contact "
                              "BEGIN DELETE FROM %1 WHERE ContactID = old.ID; END").arg(t));
}

QStringList contactFieldColumnNames()
{
    QStringList out{submodeColumn()};
    for (const ContactFieldColumn& c : contactFieldColumns())
        out << QLatin1String(c.column);
    return out;
}

// Version 4: the indexes the contact lists read through a block at a time:
// the counts of the US and QSL lists, the date the list shows when UTC entry
// is on, and for each sort key the few rows whose key is not plain
// printable ASCII (partial indexes: they hold only those rows), which the
// lists put in order themselves.
void addListIndexes(Database& db)
{
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS dx_contact_us ON dx_contact (US)"));
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS dx_contact_qsl ON dx_contact (QSL)"));
    // Each of the two holds few distinct values: the query planner is told
    // so (half the log per value), or it would take them over the State and
    // call sign indexes for "US = 'Y' AND State = ?" and the like.
    // "ANALYZE sqlite_master" makes the statistics table without reading
    // the log.
    db.execute(QStringLiteral("ANALYZE sqlite_master"));
    for (const char* index : {"dx_contact_us", "dx_contact_qsl"}) {
        db.execute(QStringLiteral("DELETE FROM sqlite_stat1 WHERE tbl = 'dx_contact' AND idx = ?"),
                   {QLatin1String(index)});
        db.execute(QStringLiteral("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES ('dx_contact', ?, '1000000 500000')"),
                   {QLatin1String(index)});
    }
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS dx_contact_listdate ON dx_contact (%1 COLLATE NOCASE)")
                   .arg(listDateExpression()));
    const std::pair<const char*, QString> wide[] = {
        {"dx_contact_location_wide", QStringLiteral("Location")},
        {"dx_contact_callsign_wide", QStringLiteral("CallSign")},
        {"dx_contact_date_wide", QStringLiteral("ContactDate")},
        {"dx_contact_listdate_wide", listDateExpression()},
    };
    for (const auto& [name, key] : wide)
        db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON dx_contact (%2) WHERE %3")
                       .arg(QLatin1String(name), key, wideTextTest(key)));
}

struct Step {
    int version;
    QStringList needs;    // dx_contact columns the step reads
    QStringList provides; // dx_contact columns a log at this version has (any case)
    std::function<void(Database&)> run;
};

const std::vector<Step>& steps()
{
    static const std::vector<Step> s{
        {1, {QStringLiteral("contactdate"), QStringLiteral("contacttime")}, {contactUtcColumn()},
         addUtcColumn},
        {2, {QStringLiteral("qsl")}, confirmationColumns(), addConfirmationColumns},
        {kContactFieldsVersion, {QStringLiteral("id")}, contactFieldColumnNames(), addContactFields},
        {kListIndexesVersion,
         {QStringLiteral("us"), QStringLiteral("qsl"), QStringLiteral("location"), QStringLiteral("callsign"),
          QStringLiteral("contactdate")},
         {},
         addListIndexes},
        {kSummaryLogVersion,
         {QStringLiteral("callsign"), QStringLiteral("band"), QStringLiteral("mode"), QStringLiteral("qsl"),
          QStringLiteral("lotwrcvd"), QStringLiteral("us"), QStringLiteral("state"), QStringLiteral("statedesig"),
          QStringLiteral("antenna")},
         {entityKeyColumn()}, buildSummaries},
        {kSummaryTriggersVersion, {QStringLiteral("callsign")}, {}, remakeSummaryTriggers},
    };
    return s;
}

} // namespace

QString contactUtcColumn() { return QStringLiteral("ContactUtc"); }

QString submodeColumn() { return QStringLiteral("Submode"); }

QString contactFieldTable() { return QStringLiteral("dx_contact_field"); }

const std::vector<ContactFieldColumn>& contactFieldColumns()
{
    static const std::vector<ContactFieldColumn> c{
        {"NAME", "Name", false},          {"GRIDSQUARE", "Grid", false},
        {"CQZ", "CQZ", true},             {"ITUZ", "ITUZ", true},
        {"CONT", "Cont", false},          {"DXCC", "DXCC", true},
        {"IOTA", "IOTA", false},          {"SOTA_REF", "SotaRef", false},
        {"POTA_REF", "PotaRef", false},   {"PROP_MODE", "PropMode", false},
        {"SAT_NAME", "SatName", false},   {"CONTEST_ID", "ContestId", false},
        {"SRX", "Srx", false},            {"STX", "Stx", false},
        {"SRX_STRING", "SrxString", false}, {"STX_STRING", "StxString", false},
        {"TIME_OFF", "TimeOff", false},   {"STATION_CALLSIGN", "StationCallsign", false},
        {"OPERATOR", "Operator", false},  {"MY_GRIDSQUARE", "MyGrid", false}};
    Q_ASSERT(c.size() == size_t(kContactFieldCount));
    return c;
}

int contactFieldIndex(const QByteArray& adifName)
{
    static const QHash<QByteArray, int> byName = [] {
        QHash<QByteArray, int> h;
        const auto& cols = contactFieldColumns();
        for (int i = 0; i < int(cols.size()); ++i)
            h.insert(QByteArray(cols[i].adif), i);
        return h;
    }();
    return byName.value(adifName, -1);
}

QString listDateExpression()
{
    return QStringLiteral("coalesce(nullif(substr(ContactUtc, 1, 10), ''), ContactDate)");
}

QString wideTextTest(const QString& key)
{
    // Every character outside blank..tilde, control characters included.
    return key + QStringLiteral(" GLOB '*[^ -~]*'");
}

QStringList confirmationColumns()
{
    static const QStringList c{
        QStringLiteral("QslSent"),  QStringLiteral("QslSentDate"),  QStringLiteral("QslRcvd"),
        QStringLiteral("QslRcvdDate"), QStringLiteral("LotwSent"), QStringLiteral("LotwSentDate"),
        QStringLiteral("LotwRcvd"), QStringLiteral("LotwRcvdDate"), QStringLiteral("EqslSent"),
        QStringLiteral("EqslSentDate"), QStringLiteral("EqslRcvd"), QStringLiteral("EqslRcvdDate")};
    return c;
}

int fillContactUtc(Database& db)
{
    const LocalUtc zone;
    std::vector<std::pair<qint64, QString>> filled;
    db.eachRow(QStringLiteral("SELECT rowid, ContactDate, ContactTime FROM dx_contact WHERE %1 IS NULL")
                   .arg(contactUtcColumn()),
               {}, [&](const RowCursor& r) {
                   const QDate date = dateFromStored(r.value(1));
                   const auto time = readTimeText(r.text(2));
                   if (!date.isValid() || !time)
                       return;
                   // An instant beyond the year 9999 has no text: the row
                   // keeps no UTC time rather than a wrong one.
                   if (const auto utc = zone.guess(date, *time))
                       if (QString text = utcText(*utc, time->second() != 0); !text.isEmpty())
                           filled.emplace_back(r.integer(0), std::move(text));
               });
    // One prepared statement on the SQLite library itself, and pages kept in
    // memory for the one transaction: a large log has a row to write for
    // every contact.
    db.query(QStringLiteral("PRAGMA cache_size = -65536"));
    const QVariant handle = db.connection().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(dberr::Other, kSource, QCoreApplication::translate("LogSchema", "No SQLite connection."));
    sqlite3* h = *static_cast<sqlite3* const*>(handle.constData());
    auto fail = [&](int rc) {
        QSqlError e(QString(), QString::fromUtf8(sqlite3_errmsg(h)), QSqlError::StatementError,
                    QString::number(rc));
        return Database::errorFrom(e, kSource);
    };
    const QByteArray sql = QStringLiteral("UPDATE dx_contact SET %1 = ? WHERE rowid = ?")
                               .arg(contactUtcColumn()).toUtf8();
    sqlite3_stmt* raw = nullptr;
    if (const int rc = sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &raw, nullptr); rc != SQLITE_OK)
        throw fail(rc);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> up(raw, &sqlite3_finalize);
    for (const auto& [id, utc] : filled) {
        const QByteArray text = utc.toLatin1();
        sqlite3_bind_text(raw, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(raw, 2, id);
        const int rc = sqlite3_step(raw);
        sqlite3_reset(raw);
        if (rc != SQLITE_DONE)
            throw fail(rc);
    }
    return int(filled.size());
}


int logSchemaVersion(Database& db)
{
    return db.scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

SchemaUpgrade upgradeLog(const QString& path)
{
    try {
        auto db = Database::open(path);
        return upgradeLog(*db);
    } catch (const DbError& e) {
        SchemaUpgrade r;
        r.ok = false;
        r.message = QCoreApplication::translate("LogSchema", "The log file %1 could not be brought up to date: %2 It has not "
                                   "been changed.").arg(path, e.description);
        return r;
    }
}

SchemaUpgrade upgradeLog(Database& db)
{
    SchemaUpgrade r;
    const QString& path = db.path();
    try {
        r.from = r.to = logSchemaVersion(db);
        if (r.from < 0 || r.from > kLogSchemaVersion) {
            r.ok = false;
            r.message = r.from > kLogSchemaVersion
                            ? QCoreApplication::translate("LogSchema", "The log file %1 was written by a newer version of DX "
                                             "Skyvane (log version %2; this version knows up to %3). "
                                             "It has not been changed.")
                                  .arg(path).arg(r.from).arg(kLogSchemaVersion)
                            : QCoreApplication::translate("LogSchema", "The log file %1 has an unknown log version (%2). It has "
                                             "not been changed.").arg(path).arg(r.from);
            return r;
        }
        QStringList have = columnsOf(db, QStringLiteral("dx_contact"));
        for (const Step& s : steps())
            for (const QString& c : s.provides)
                if (s.version <= r.from && !have.contains(c.toLower())) {
                    r.ok = false;
                    r.message = QCoreApplication::translate("LogSchema", "The log file %1 is not a log this program knows: it "
                                               "claims log version %2, but dx_contact has no column "
                                               "%3. It has not been changed.")
                                    .arg(path).arg(r.from).arg(c);
                    return r;
                }
        if (r.from == kLogSchemaVersion)
            return r;
        for (const Step& s : steps()) {
            if (s.version <= r.to)
                continue;
            for (const QString& c : s.needs)
                if (!have.contains(c)) {
                    r.ok = false;
                    r.message = QCoreApplication::translate("LogSchema", "The log file %1 is not a log this program knows: "
                                               "dx_contact has no column %2. It has not been changed.")
                                    .arg(path, c);
                    return r;
                }
            // Another program may have run the step meanwhile: the version is
            // read again once the write lock is held.
            db.execute(QStringLiteral("BEGIN IMMEDIATE"));
            try {
                if (logSchemaVersion(db) < s.version) {
                    s.run(db);
                    db.execute(QStringLiteral("PRAGMA user_version = %1").arg(s.version));
                }
                db.execute(QStringLiteral("COMMIT"));
            } catch (...) {
                db.rollback();
                throw;
            }
            r.to = s.version;
            have = columnsOf(db, QStringLiteral("dx_contact")); // a later step reads what this one added
        }
    } catch (const DbError& e) {
        r.ok = false;
        r.message = QCoreApplication::translate("LogSchema", "The log file %1 could not be brought up to date: %2 It stays at "
                                   "log version %3.").arg(path, e.description).arg(r.to);
    }
    return r;
}

} // namespace dx
