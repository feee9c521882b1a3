#pragma once
// The country reference file dxcc.mdb.
#include <QString>

namespace dx {

// Where Debian's hamradio-files package puts the country list.
inline const QString kSystemCtyCsv = QStringLiteral("/usr/share/hamradio-files/cty.csv");

// Builds a new dxcc.mdb at outPath from a cty.csv file.  Throws DbError on a
// failure; never overwrites an existing file.  Returns the number of countries.
int buildCountryFile(const QString& ctyCsvPath, const QString& outPath);

// Creates a new country file at path with an empty country table.  Throws
// DbError on a failure; never overwrites an existing file.
void createCountryFile(const QString& path);

} // namespace dx
