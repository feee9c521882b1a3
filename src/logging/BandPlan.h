#pragma once
// The amateur bands the log knows, from 2190 metres to the submillimetre
// band, and the lookup of a frequency in them.  This one table is read by
// the entry check, the band label, the ADIF import and export, the rig
// follower and the reports.
#include <QString>
#include <QVector>

#include <optional>

namespace dx {

struct BandRow {
    QString label; // "20 Meters"
    int number;    // 20: the value stored in the log's Band column
    double low;    // bounds in MHz
    double high;
    bool inclusive; // both edges included (6 m and the added bands) or both excluded
    const char* adif = ""; // the ADIF band name, "20m"
    // One of the ten bands the log has always kept (160 to 6 metres); the
    // reports show these first and always, the others only when used.
    bool classic = false;
    bool accepts(double mhz) const
    {
        return inclusive ? (mhz >= low && mhz <= high) : (mhz > low && mhz < high);
    }
};

class BandPlan {
public:
    // The band table, tested top to bottom; no two rows overlap.  The ten
    // classic bands come first, in their order, then the others by frequency.
    static const QVector<BandRow>& rows();
    // The first row that accepts the frequency, or none.
    static std::optional<BandRow> find(double mhz);
    // The row of a stored band number, or none.
    static std::optional<BandRow> byNumber(int number);
    // The ADIF band name (any letter case), or none.
    static std::optional<BandRow> byAdifName(const QString& name);
    // The band label of a stored band number: the row's label, or the number
    // followed by " Meters" for a number outside the table.
    static QString caption(int number);
    // The short name of a stored band number as listings print it: "20m" for
    // the ten and any number outside the table, the ADIF name ("70cm") for
    // the others.
    static QString shortName(int number);
};

// Call area digit of a call sign: its first digit, "0" when it has none.
QString callAreaDigit(const QString& callSign);

} // namespace dx
