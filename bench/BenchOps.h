#pragma once
// The operations the benchmark times, run inside one child process per log size.
#include <QString>

#include <vector>

namespace dx::bench {

// The table's first lines (column captions).
QString tableHeader();
// Runs every operation on the log in `folder` (holding `contacts` contacts),
// printing one table row per operation and the peak memory after start-up.
int runChild(const QString& folder, long long contacts, int reps);
// The median of timings in milliseconds (0 for none).
double medianMs(std::vector<double> v);

} // namespace dx::bench
