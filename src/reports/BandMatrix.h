#pragma once
// Counts of the log per band: all, US, non-US and five modes.
#include <QString>
#include <QVariant>

#include <QVector>

#include <array>

namespace dx {
class Database;

// The bands of the matrix, top row first.
inline constexpr std::array<int, 9> kMatrixBands{10, 12, 15, 17, 20, 30, 40, 80, 160};

// Columns of the matrix.
enum BandColumn { ColCount, ColUS, ColNonUS, ColUSB, ColLSB, ColCW, ColAM, ColFM, BandColumns };

using BandCounts = std::array<qint64, BandColumns>;

// A band beyond the ten classic ones with its counts.
struct OtherBandCounts {
    int number = 0; // the stored band number
    BandCounts cells{};
};

struct BandMatrix {
    std::array<BandCounts, kMatrixBands.size()> cells{};
    // The bands of the band plan beyond the ten classic ones that the log
    // holds, in the plan's order (none for a log of the ten alone).
    QVector<OtherBandCounts> others;
    // The row of a band number, or -1 when the band is not in the matrix.
    static int rowOf(const QVariant& band);
    qint64 at(int bandNumber, int column) const;
    // Counts n contacts with these stored values (exact comparisons).
    void add(const QVariant& band, const QString& us, const QString& mode, qint64 n = 1);
    // The counts of a band beyond the ten, added when first met; null for a
    // value that is no band of the plan or one of the ten.
    BandCounts* otherRow(const QVariant& band);
};

// Counts every contact of the log with one aggregate query.  Throws DbError.
BandMatrix countBandMatrix(Database& db);
// The same counts from the ones the log keeps (store/LogSummary.h), without
// reading the contacts.  Throws DbError.
BandMatrix keptBandMatrix(Database& db);

} // namespace dx
