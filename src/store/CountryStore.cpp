/*
 * Reads and updates the rows of the dxcc table through a shared database connection. Lookups and
 * the full listing select the same column list and convert each row in one place, while both
 * updates share one SET list and differ in their WHERE condition. Text keys are compared under the
 * UNICASE collation.
 */
#include "store/CountryStore.h"

#include "shared/AppPaths.h"
#include "store/DbEngine.h"

#include <QSqlQuery>

namespace dx {

namespace {

// rowFrom reads these by position, so a change of order here needs the same change there.
const QString kColumns = QStringLiteral(
    "rowid, Prefix, Country, Continent, ITU, CQ, GMT, Latitude, Longitude, ITU_Prefixes");

CountryRow rowFrom(const QSqlQuery& q)
{
    // A null column reads as the empty text.
    CountryRow r;
    r.rowId = q.value(0).toLongLong();
    r.prefix = q.value(1).toString();
    r.country = q.value(2).toString();
    r.continent = q.value(3).toString();
    r.itu = q.value(4).toString();
    r.cq = q.value(5).toString();
    r.gmt = q.value(6).toString();
    r.latitude = q.value(7).toString();
    r.longitude = q.value(8).toString();
    r.ituPrefixes = q.value(9).toString();
    return r;
}

QVariantList newValues(const CountryRow& v)
{
    // The order must match the placeholders of kSet; the continent is left out of both.
    return {v.prefix, v.country, v.itu, v.cq, v.gmt, v.latitude, v.longitude, v.ituPrefixes};
}

// Ends in an open WHERE: each caller adds its condition and appends the key values after these
// eight.
const QString kSet = QStringLiteral(
    "UPDATE dxcc SET Prefix = ?, Country = ?, ITU = ?, CQ = ?, GMT = ?, Latitude = ?,"
    " Longitude = ?, ITU_Prefixes = ? WHERE ");

} // namespace

CountryStore::CountryStore(std::shared_ptr<Database> db) : db_(std::move(db)) {}

CountryStore CountryStore::open(const QString& path)
{
    return CountryStore(Database::open(path.isEmpty() ? countryPath() : path));
}

QList<CountryRow> CountryStore::list() const
{
    QList<CountryRow> rows;
    QSqlQuery q = db_->query(QStringLiteral("SELECT %1 FROM dxcc ORDER BY rowid").arg(kColumns));
    while (q.next())
        rows << rowFrom(q);
    return rows;
}

std::optional<CountryRow> CountryStore::findFirst(const QString& column, const QString& value) const
{
    // The collation in the statement keeps the comparison case-insensitive
    // even in a file whose columns were declared without it.
    QSqlQuery q = db_->query(
        QStringLiteral("SELECT %1 FROM dxcc WHERE %2 = ? COLLATE UNICASE ORDER BY rowid LIMIT 1")
            .arg(kColumns, column),
        {value});
    if (q.next())
        return rowFrom(q);
    return std::nullopt;
}

std::optional<CountryRow> CountryStore::findByCountry(const QString& name) const
{
    return findFirst(QStringLiteral("Country"), name.trimmed());
}

std::optional<CountryRow> CountryStore::findByPrefix(const QString& prefix) const
{
    return findFirst(QStringLiteral("Prefix"), prefix.trimmed());
}

int CountryStore::update(const QString& keyPrefix, const CountryRow& values)
{
    QVariantList v = newValues(values);
    v << keyPrefix;
    return db_->execute(kSet + QStringLiteral("Prefix = ? COLLATE UNICASE"), v);
}

int CountryStore::updateRow(qint64 rowId, const QString& keyPrefix, const CountryRow& values)
{
    QVariantList v = newValues(values);
    v << rowId << keyPrefix;
    // Returns 0 when the row is gone or its prefix has changed since it was read.
    return db_->execute(kSet + QStringLiteral("rowid = ? AND Prefix = ? COLLATE UNICASE"), v);
}

} // namespace dx
