#pragma once
// A small dxcc.mdb for tests, built from a few cty.csv lines.
#include <QByteArray>
#include <QString>

namespace dx::test {

class TempAppFolder;

// Japan (JA), a short prefix J, Cote d'Ivoire (TU), the United States (K)
// and Norfolk Island (VK9N); no row for JA1.
extern const char* const kCountryLines;

// Writes csv (kCountryLines by default) as cty.csv into the folder, builds
// dxcc.mdb there and returns its path.
QString installCountryFixture(const TempAppFolder& home, const QByteArray& csv = kCountryLines);
// The country file excerpt of tests/data (exact calls, shared prefixes,
// contest-only entries, zone overrides).
QByteArray ctyExcerpt();
// Writes the csv lines as cty.csv into the folder and returns its path.
QString writeCtyCsv(const TempAppFolder& home, const QByteArray& csv);

} // namespace dx::test
