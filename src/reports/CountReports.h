#pragma once
// The Report menu's band and mode matrix and statistics.
namespace dx {
class LogSession;
// Counts the log per band and mode and shows BandMatrixWindow.  Does nothing while the log is empty.
void BandReport(LogSession& session);
// Counts regions, mode and antenna groups and shows StatisticsWindow.  Does nothing while the log is empty.
void StatsReport(LogSession& session);
} // namespace dx
