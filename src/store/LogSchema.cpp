#include "store/LogSchema.h"

#include "shared/DateText.h"
#include "shared/LocalUtc.h"
#include "store/DbEngine.h"
#include "store/LogSummary.h"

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
        {kSummaryLogVersion,
         {QStringLiteral("callsign"), QStringLiteral("band"), QStringLiteral("mode"), QStringLiteral("qsl"),
          QStringLiteral("lotwrcvd"), QStringLiteral("us"), QStringLiteral("state"), QStringLiteral("statedesig"),
          QStringLiteral("antenna")},
         {entityKeyColumn()}, buildSummaries},
    };
    return s;
}

} // namespace

QString contactUtcColumn() { return QStringLiteral("ContactUtc"); }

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
        throw DbError(dberr::Other, kSource, QStringLiteral("No SQLite connection."));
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
        r.message = QStringLiteral("The log file %1 could not be brought up to date: %2 It has not "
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
                            ? QStringLiteral("The log file %1 was written by a newer version of DX "
                                             "Skyvane (log version %2; this version knows up to %3). "
                                             "It has not been changed.")
                                  .arg(path).arg(r.from).arg(kLogSchemaVersion)
                            : QStringLiteral("The log file %1 has an unknown log version (%2). It has "
                                             "not been changed.").arg(path).arg(r.from);
            return r;
        }
        QStringList have = columnsOf(db, QStringLiteral("dx_contact"));
        for (const Step& s : steps())
            for (const QString& c : s.provides)
                if (s.version <= r.from && !have.contains(c.toLower())) {
                    r.ok = false;
                    r.message = QStringLiteral("The log file %1 is not a log this program knows: it "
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
                    r.message = QStringLiteral("The log file %1 is not a log this program knows: "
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
        r.message = QStringLiteral("The log file %1 could not be brought up to date: %2 It stays at "
                                   "log version %3.").arg(path, e.description).arg(r.to);
    }
    return r;
}

} // namespace dx
