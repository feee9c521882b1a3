#pragma once
// The conversion of an old-format (Jet .mdb) log, timed in a child process.
#include <QString>

namespace dx::bench {

// The old-format log the benchmark converts: DXSKYVANE_BENCH_OLD_LOG when
// set, else the 100,000-contact file of the tests (xz-compressed).  Unpacks
// a .xz into folder.  Empty (with the reason on standard error) when there
// is none, and the row is left out.
QString oldFormatLog(const QString& folder);
// Converts the file reps times, and reads it whole as the bare work; prints one table row.
int runOldFormatChild(const QString& file, int reps);

} // namespace dx::bench
