#pragma once
// The amateur bands the log knows, from 160 to 6 metres, and the lookup of
// a frequency in them.
#include <QString>
#include <QVector>

#include <optional>

namespace dx {

struct BandRow {
    QString label; // "20 Meters"
    int number;    // 20
    double low;    // bounds in MHz
    double high;
    bool inclusive; // both edges included (6 m) or both excluded (the rest)
    bool accepts(double mhz) const
    {
        return inclusive ? (mhz >= low && mhz <= high) : (mhz > low && mhz < high);
    }
};

class BandPlan {
public:
    // The band table, tested top to bottom; no two rows overlap.
    static const QVector<BandRow>& rows();
    // The first row that accepts the frequency, or none.
    static std::optional<BandRow> find(double mhz);
};

// Call area digit of a call sign: its first digit, "0" when it has none.
QString callAreaDigit(const QString& callSign);

} // namespace dx
