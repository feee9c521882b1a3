#pragma once
// A bulk insert into a table (an import): when the rows coming in are many
// against the rows already there, the table's secondary indexes are dropped
// while the rows go in and built again afterwards by one sort each, all in
// the caller's write transaction, so a rollback brings them back with the
// rows.  The connection's page cache is sized for the work meanwhile.
#include <QString>
#include <QStringList>

namespace dx {

class Database;

// Auto decides by the sizes; tests force either way to compare the two.
enum class BulkIndexing { Auto, Rebuild, Keep };
void setBulkIndexing(BulkIndexing mode);

// Imports of fewer rows than this keep the indexes whatever the log's size.
inline constexpr qint64 kBulkMinRows = 2000;

class DeferredIndexes {
public:
    // Inside a write transaction on db: drops the indexes of `table` that
    // are neither unique (a unique one keeps refusing its duplicates row by
    // row) nor partial (a partial one holds few rows) when about `incomingRows` rows will be added to it, and sizes the page
    // cache for about `incomingBytes` more.
    DeferredIndexes(Database& db, const QString& table, qint64 incomingRows, qint64 incomingBytes);
    // Whether indexes were dropped.
    bool deferred() const { return !definitions_.isEmpty(); }
    // Builds the dropped indexes again from their stored definitions.
    void rebuild();

private:
    Database& db_;
    QStringList definitions_;
};

} // namespace dx
