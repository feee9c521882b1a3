#pragma once
// Summary counts of the log: US contacts per call area, all contacts per mode
// group and antenna group, and the split into foreign and US contacts.
#include <QString>

#include <array>

namespace dx {
class Database;

enum ModeGroup { GroupSSB, GroupData, GroupCW, GroupAM, GroupFM, ModeGroups };
enum AntennaGroup { AntBeam, AntLongWire, AntDipole, AntG5RV, AntVertical, AntennaGroups };

struct Statistics {
    qint64 total = 0;
    qint64 us = 0; // US is "Y" as the log compares text (any letter case)
    qint64 foreign() const { return total - us; }
    std::array<qint64, 10> regions{};
    std::array<qint64, ModeGroups> modes{};
    std::array<qint64, AntennaGroups> antennas{};

    // Counts n contacts with these stored values.
    void add(bool isUs, const QString& stateDesig, const QString& mode, const QString& antenna,
             qint64 n = 1);
};

// The mode group of a mode compared exactly, or -1.
int modeGroupOf(const QString& mode);
// The antenna group of an antenna compared exactly, or -1.
int antennaGroupOf(const QString& antenna);
// The call area 0 to 9 of a StateDesig text by its numeric value, or -1.
int regionOf(const QString& stateDesig);

// Counts the whole log with one aggregate query.  Throws DbError.
Statistics countStatistics(Database& db);
// The same counts from the ones the log keeps, without reading the contacts.
// Throws DbError.
Statistics keptStatistics(Database& db);

} // namespace dx
