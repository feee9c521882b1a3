#include "store/BulkInsert.h"

#include "store/DbEngine.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace dx {

namespace {
BulkIndexing gMode = BulkIndexing::Auto;
// The page cache of a bulk insert: the work's size, within these bounds (KiB).
constexpr qint64 kMinCacheKb = 64 * 1024;
constexpr qint64 kMaxCacheKb = 256 * 1024;
// The page cache while the indexes are built again (KiB).
constexpr qint64 kSortPieceKb = 8 * 1024;
} // namespace

void setBulkIndexing(BulkIndexing mode) { gMode = mode; }

DeferredIndexes::DeferredIndexes(Database& db, const QString& table, qint64 incomingRows, qint64 incomingBytes)
    : db_(db)
{
    bool rebuild = gMode == BulkIndexing::Rebuild;
    if (gMode == BulkIndexing::Auto && incomingRows >= kBulkMinRows) {
        // The highest rowid is read from the end of the table and is never
        // below the row count: a log thinned by deletes keeps its indexes.
        const qint64 rows = db.scalar(QStringLiteral("SELECT max(rowid) FROM \"%1\"").arg(table)).toLongLong();
        rebuild = incomingRows * 2 >= rows;
    }
    // Rows appended to the table need few pages at a time; the indexes kept,
    // each insert touches a page of each of them anywhere in the file.
    qint64 cacheKb = kMinCacheKb;
    if (!rebuild) {
        const qint64 logBytes = db.scalar(QStringLiteral("SELECT page_count * page_size FROM pragma_page_count, "
                                                         "pragma_page_size")).toLongLong();
        cacheKb = std::clamp((logBytes + std::max<qint64>(incomingBytes, 0)) / 1024, kMinCacheKb, kMaxCacheKb);
    }
    db.query(QStringLiteral("PRAGMA cache_size = -%1").arg(cacheKb));
    if (!rebuild)
        return;
    QStringList names;
    // A partial index holds the few rows its condition picks: an insert
    // costs it a test of the condition, a rebuild a read of the whole table.
    QSqlQuery q = db.query(QStringLiteral("SELECT m.name, m.sql FROM sqlite_master m "
                                          "JOIN pragma_index_list(?) l ON l.name = m.name "
                                          "WHERE m.type = 'index' AND m.sql IS NOT NULL "
                                          "AND l.\"unique\" = 0 AND l.partial = 0 ORDER BY m.rowid"),
                           {table});
    while (q.next()) {
        names << q.value(0).toString();
        definitions_ << q.value(1).toString();
    }
    q.finish();
    for (const QString& name : names)
        db.query(QStringLiteral("DROP INDEX \"%1\"").arg(QString(name).replace(u'"', QStringLiteral("\"\""))));
}

void DeferredIndexes::rebuild()
{
    if (definitions_.isEmpty())
        return;
    // Each index is built by one sort.  SQLite sorts in pieces the size of
    // the page cache, a few of them at once on threads of their own: a
    // small cache here sorts on several cores (the rows written are in the
    // file or stay in memory until the commit: no spill, which would sync
    // the journal first).
    db_.query(QStringLiteral("PRAGMA cache_spill = OFF"));
    db_.query(QStringLiteral("PRAGMA cache_size = -%1").arg(kSortPieceKb));
    db_.query(QStringLiteral("PRAGMA threads = 4"));
    for (const QString& sql : std::as_const(definitions_))
        db_.query(sql);
    definitions_.clear();
    db_.query(QStringLiteral("PRAGMA threads = 0"));
}

} // namespace dx
