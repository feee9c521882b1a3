#pragma once
// Counts of the log per band: all, US, non-US and five modes.
#include <QString>
#include <QVariant>

#include <array>

namespace dx {
class Database;

// The bands of the matrix, top row first.
inline constexpr std::array<int, 9> kMatrixBands{10, 12, 15, 17, 20, 30, 40, 80, 160};

// Columns of the matrix.
enum BandColumn { ColCount, ColUS, ColNonUS, ColUSB, ColLSB, ColCW, ColAM, ColFM, BandColumns };

struct BandMatrix {
    std::array<std::array<qint64, BandColumns>, kMatrixBands.size()> cells{};
    // The row of a band number, or -1 when the band is not in the matrix.
    static int rowOf(const QVariant& band);
    qint64 at(int bandNumber, int column) const;
    // Counts n contacts with these stored values (exact comparisons).
    void add(const QVariant& band, const QString& us, const QString& mode, qint64 n = 1);
};

// Counts every contact of the log with one aggregate query.  Throws DbError.
BandMatrix countBandMatrix(Database& db);

} // namespace dx
