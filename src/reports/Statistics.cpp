/*
 * Sorts contacts into counts by call area, mode group and antenna group. Both counting functions
 * feed Statistics::add, one with single contacts and the other with rows that already carry a
 * count. A value that fits no group still counts in the total, so the sum of a group's counts can
 * be smaller than the total.
 */
#include "reports/Statistics.h"

#include "shared/NumText.h"
#include "store/DbEngine.h"
#include "store/LogSummary.h"


namespace dx {

int modeGroupOf(const QString& mode)
{
    static const struct { const char* mode; int group; } table[] = {
        {"USB", GroupSSB},    {"SSB", GroupSSB},    {"LSB", GroupData}, {"Packet", GroupData},
        {"Wetor", GroupData}, {"Amtor", GroupData}, {"CW", GroupCW},    {"AM", GroupAM},
        {"FM", GroupFM}};
    for (const auto& e : table)
        if (mode == QLatin1String(e.mode))
            return e.group;
    return -1;
}

int antennaGroupOf(const QString& antenna)
{
    static const struct { const char* antenna; int group; } table[] = {
        {"Beam", AntBeam},     {"Quad", AntBeam}, {"Beam/Quad", AntBeam}, {"LongWire", AntLongWire},
        {"Dipole", AntDipole}, {"G5RV", AntG5RV}, {"Vertical", AntVertical}};
    for (const auto& e : table)
        if (antenna == QLatin1String(e.antenna))
            return e.group;
    return -1;
}

int regionOf(const QString& stateDesig)
{
    // The comparison is between doubles, so a value of 4.5 matches no area and gives -1 instead of
    // being cut to 4.
    const double v = numericValue(stateDesig);
    for (int r = 0; r <= 9; ++r)
        if (v == double(r))
            return r;
    return -1;
}

void Statistics::add(bool isUs, const QString& stateDesig, const QString& mode,
                     const QString& antenna, qint64 n)
{
    // For example, a US contact with area 7, mode "CW", an unlisted antenna and n = 3 adds 3 to
    // total, us, regions[7] and modes[GroupCW], and nothing to antennas.
    total += n;
    if (isUs) {
        us += n;
        const int r = regionOf(stateDesig);
        if (r >= 0)
            regions[r] += n;
    }
    const int m = modeGroupOf(mode);
    if (m >= 0)
        modes[m] += n;
    const int a = antennaGroupOf(antenna);
    if (a >= 0)
        antennas[a] += n;
}

Statistics countStatistics(Database& db)
{
    // One plain pass counting here (a GROUP BY would sort the whole log
    // first).  "US = 'Y'" compares as the log does (letter case ignored); the
    // other texts are compared exactly by the groups.
    Statistics s;
    // A null US makes the comparison null; COALESCE turns that into 0, so the contact counts as
    // foreign.
    db.eachRow(QStringLiteral("SELECT COALESCE(US = 'Y', 0), StateDesig, Mode, Antenna FROM dx_contact"),
               {}, [&](const RowCursor& r) {
                   s.add(r.integer(0) != 0, r.text(1), r.text(2), r.text(3));
               });
    return s;
}

Statistics keptStatistics(Database& db)
{
    Statistics s;
    eachSummaryRow(db, Summary::Stats, [&](const RowCursor& r) {
        // The fifth column is passed as n, so one row can stand for many contacts.
        s.add(r.integer(0) != 0, r.text(1), r.text(2), r.text(3), r.integer(4));
    });
    return s;
}

} // namespace dx
