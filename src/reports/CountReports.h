#pragma once
// The Report menu's band and mode matrix and statistics.
class DXMain;

namespace dx {
// Counts the log per band and mode and shows DXBand.  Does nothing while the log is empty.
void BandReport(DXMain& main);
// Counts regions, mode and antenna groups and shows DXStats.  Does nothing while the log is empty.
void StatsReport(DXMain& main);
} // namespace dx
