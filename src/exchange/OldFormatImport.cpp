/*
 * Copies the contacts of an old-format log into the log at logPath. A JetSnapshot reads the old
 * file first; its columns are then matched to those of dx_contact, and each row is converted,
 * turned into a duplicate key and either counted as a duplicate or inserted. One SQLite
 * transaction spans the key set, the inserts, the UTC times and the index rebuild, so once it is
 * open a cancel or an error ends in ROLLBACK. The outcome travels back in an AdifImportResult,
 * which the summary function turns into the operator's report.
 */
#include "exchange/OldFormatImport.h"

#include "exchange/JetCopy.h"
#include "exchange/JetSnapshot.h"
#include "shared/BandNumber.h"
#include "shared/DateText.h"
#include "store/BulkInsert.h"
#include "store/LogSummary.h"
#include "store/DbEngine.h"
#include "store/LogSchema.h"

#include <sqlite3.h>

#include <memory>

#include <QCoreApplication>

namespace dx {

namespace {
const QString kSource = QStringLiteral("DXSkyvane.OldFormat");
} // namespace

AdifImportResult importOldFormatLog(const QString& oldLogPath, const QString& logPath,
                                    const AdifProgress& progress)
{
    AdifImportResult r;
    // Read in a child process (see JetSnapshot): the first half of the progress.
    JetSnapshot jet;
    JetSnapshot::Progress reading;
    // Halving done keeps this pass in the lower half of the bar: with 1000 contacts, 600 rows read
    // are reported as 300.
    if (progress)
        reading = [&](qint64 done, qint64 total) { return progress(done / 2, total); };
    // open() fails on a cancel as well as on an error, so cancelled() is asked first; otherwise a
    // cancel would be reported as an unreadable file.
    if (!jet.open(oldLogPath, reading)) {
        if (jet.cancelled()) {
            r.cancelled = true;
            return r;
        }
        r.fileError = QCoreApplication::translate("OldFormatImport", "The file %1 cannot be read. %2").arg(oldLogPath, jet.error());
        return r;
    }
    const QString table = jet.findTable(QStringLiteral("dx_contact"));
    QList<JetColumn> jcols;
    if (table.isEmpty() || !jet.columns(table, jcols)) {
        r.fileError = table.isEmpty()
                          ? QCoreApplication::translate("OldFormatImport", "The file %1 is not an old-format log: it has no table dx_contact.")
                                .arg(oldLogPath)
                          : QCoreApplication::translate("OldFormatImport", "The file %1 cannot be read. %2").arg(oldLogPath, jet.error());
        return r;
    }
    const qint64 total = jet.rowCount(table);

    // Both are declared outside the try block so that the ROLLBACK after the handlers can still
    // reach the connection and tell whether a transaction is open.
    std::shared_ptr<Database> db;
    bool inTransaction = false;
    try {
        db = Database::open(logPath);
        // The upgrade runs before dx_contact is looked at, so the keys and column lists below come
        // from the upgraded schema.
        const SchemaUpgrade up = upgradeLog(*db);
        if (!up.ok)
            throw DbError(dberr::Other, kSource, up.message);
        sqlite3* h = jetcopy::nativeHandle(db->connection());
        if (!h)
            throw DbError(dberr::Other, kSource, QCoreApplication::translate("OldFormatImport", "The log cannot be opened."));
        const AdifContext ctx = adifContextOf(*db);
        // As in the ADIF import: one write transaction from before the
        // duplicate check to the last insert.
        db->query(QStringLiteral("PRAGMA busy_timeout = 120000"));
        // IMMEDIATE takes the write lock here instead of at the first insert, waiting up to 120
        // seconds for another writer. No other program can then add a contact between the reading
        // of the keys and the COMMIT.
        db->query(QStringLiteral("BEGIN IMMEDIATE"));
        inTransaction = true;
        const qint64 bulk = beginBulkInsert(*db); // the kept counts made once for all new rows
        QSet<QString> seen = contactDuplicateKeys(*db, ctx);
        // Many contacts against the log's: the rows first, the indexes after.
        DeferredIndexes indexes(*db, QStringLiteral("dx_contact"), total, 0);

        // The old log's IDs stay behind: its contacts get the IDs of this log.
        QList<jetcopy::TargetColumn> tcols = jetcopy::targetColumns(h, QStringLiteral("dx_contact"));
        // map holds, for each source column, its index in tcols, or -1 when the column is not
        // copied, as with ID. A column added to dx_contact here belongs to the transaction, so
        // ROLLBACK removes it again.
        const QList<int> map = jetcopy::mapColumns(h, QStringLiteral("dx_contact"), jcols, tcols,
                                                   {QStringLiteral("ID")});
        QStringList names, marks;
        // Gives the index in the source row, not in tcols, of the column that feeds the named
        // target column; -1 when the old log has none.
        auto at = [&](const char* column) {
            for (int i = 0; i < jcols.size(); ++i)
                if (map[i] >= 0 && tcols[map[i]].name.compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                    return i;
            return -1;
        };
        for (int i = 0; i < jcols.size(); ++i)
            if (map[i] >= 0) {
                names << jetcopy::quoted(tcols[map[i]].name);
                marks << QStringLiteral("?");
            }
        const int call = at("CallSign"), date = at("ContactDate"), time = at("ContactTime"),
                  band = at("Band"), mode = at("Mode"), utc = at("ContactUtc");
        const QByteArray sql = QStringLiteral("INSERT INTO dx_contact (%1) VALUES (%2)")
                                   .arg(names.join(u','), marks.join(u','))
                                   .toUtf8();
        sqlite3_stmt* st = nullptr;
        // A failed prepare leaves st null, so throwing before the guard exists leaks nothing.
        const int rc = sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
        if (rc != SQLITE_OK)
            throw jetcopy::Failure{jetcopy::sqliteFailure(h, rc)};
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(st, &sqlite3_finalize);

        QVariantList stored;
        LogContact key;
        qint64 done = 0;
        const bool ok = jet.readRows(table, [&](const QVariantList& values) {
            // stored keeps the positions of the source row, with a null for each column not
            // copied, so the indexes found by at() fit it.
            stored.clear();
            for (int i = 0; i < values.size(); ++i)
                stored.push_back(map[i] >= 0 ? jetcopy::storedValue(values[i], tcols[map[i]],
                                                                    i == date)
                                             : QVariant());
            auto text = [&](int i) { return i >= 0 ? stored[i].toString() : QString(); };
            // The key is made from the converted values, not the raw Jet ones, so that it can
            // match the keys of contacts already in the log. A missing column gives an empty text
            // or band 0.
            key.callSign = text(call);
            key.date = dateFromStored(date >= 0 ? stored[date] : QVariant());
            key.time = text(time);
            key.band = band >= 0 ? bandNumber(stored[band]) : 0;
            key.mode = text(mode);
            key.utc = text(utc);
            const QString k = duplicateKey(key, ctx);
            if (seen.contains(k)) {
                ++r.duplicates;
            } else {
                // Adding the key at once also catches a contact that the old log itself holds
                // twice: the second copy counts as a duplicate.
                seen.insert(k);
                // p numbers the placeholders and moves on only for copied columns, in the order in
                // which names and marks were built. With map 3, -1, 5, source columns 0 and 2 go
                // to placeholders 1 and 2.
                int p = 0;
                for (int i = 0; i < stored.size(); ++i)
                    if (map[i] >= 0)
                        jetcopy::bind(h, st, ++p, stored[i]);
                jetcopy::step(h, st);
                ++r.added;
                r.addedIds.push_back(sqlite3_last_insert_rowid(h));
            }
            // The upper half of the bar, reported every 500 rows: with 1000 contacts, row 500
            // shows as 750. Returning false stops readRows().
            if (progress && ++done % 500 == 0 && !progress((total + done) / 2, total)) {
                r.cancelled = true;
                return false;
            }
            return true;
        });
        // A cancel also makes readRows() stop early, so only a stop without one is a read error.
        if (!ok && !r.cancelled)
            r.fileError = QCoreApplication::translate("OldFormatImport", "The file %1 cannot be read. %2").arg(oldLogPath, jet.error());
        // The last chance to cancel before anything is committed.
        if (!r.cancelled && !r.failed() && progress && !progress(total, total))
            r.cancelled = true;
        // The insert statement is finalized before the indexes are rebuilt and the transaction
        // ends.
        guard.reset();
        // The imported contacts get their UTC time now, as a saved one does.
        if (!r.cancelled && !r.failed()) {
            fillContactUtc(*db);
            endBulkInsert(*db, bulk);
            indexes.rebuild();
        }
        // The flag is cleared only after the statement succeeds, so a COMMIT that throws still
        // reaches the ROLLBACK below.
        db->query(r.cancelled || r.failed() ? QStringLiteral("ROLLBACK") : QStringLiteral("COMMIT"));
        inTransaction = false;
    } catch (const jetcopy::Failure& f) {
        r.dbError = DbError(dberr::Other, kSource, f.message);
    } catch (const DbError& e) {
        r.dbError = e;
    }
    // SQLite may already have rolled back by itself after some errors, and ROLLBACK then fails.
    // That second error is dropped so that dbError keeps the first one.
    if (db && inTransaction) {
        try {
            db->query(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
        }
    }
    // Rows counted before the rollback are not in the log, so the report must not show them.
    if (r.cancelled || r.failed()) {
        r.added = 0;
        r.duplicates = 0;
    }
    return r;
}

// Only a clean run that met no contact at all gets its own text; a run with nothing but duplicates
// still goes to importSummary().
QString oldFormatImportSummary(const AdifImportResult& r)
{
    if (!r.cancelled && !r.failed() && r.added == 0 && r.duplicates == 0 && r.rejected.isEmpty())
        return QCoreApplication::translate("OldFormatImport", "The old-format log holds no contacts. The log was not changed.");
    return importSummary(r);
}

} // namespace dx
