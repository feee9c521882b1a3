#pragma once
// The country reference list in dxcc.mdb: list every country, find one by
// name or by principal prefix, and update a row.  Every value is bound, and
// the comparisons ignore letter case as every comparison inside the file does.
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace dx {

class Database;

struct CountryRow {
    qint64 rowId = -1;  // where the row is stored (not a column of its own)
    QString prefix;
    QString country;
    QString continent;
    QString itu;
    QString cq;
    QString gmt;
    QString latitude;
    QString longitude;
    QString ituPrefixes;
};

class CountryStore {
public:
    explicit CountryStore(std::shared_ptr<Database> db);
    // Opens dxcc.mdb (the application folder's, unless a path is given).
    // Throws DbError when the file is missing or not a database.
    static CountryStore open(const QString& path = QString());

    Database& database() { return *db_; }

    // Every row, all columns, in stored order.
    QList<CountryRow> list() const;
    // The first row whose Country equals the name (blanks at both ends removed).
    std::optional<CountryRow> findByCountry(const QString& name) const;
    // The first row whose Prefix equals the prefix exactly (blanks removed).
    std::optional<CountryRow> findByPrefix(const QString& prefix) const;
    // Sets Prefix, Country, ITU, CQ, GMT, Latitude, Longitude and ITU_Prefixes
    // of every row whose Prefix equals keyPrefix; Continent is left alone.
    // Returns the number of rows changed.
    int update(const QString& keyPrefix, const CountryRow& values);
    // The same for one stored row only, and only while its Prefix still
    // equals keyPrefix: an edited grid row never spills over to another
    // country that happens to share its prefix.
    int updateRow(qint64 rowId, const QString& keyPrefix, const CountryRow& values);

private:
    std::optional<CountryRow> findFirst(const QString& column, const QString& value) const;
    std::shared_ptr<Database> db_;
};

} // namespace dx
