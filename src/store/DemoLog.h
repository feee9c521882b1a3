#pragma once
// Realistic demo logs for screenshots, tests and benchmarks.
#include <QString>

namespace dx {

struct DemoLogOptions {
    long long count = 1000;
    unsigned seed = 1;
    // Call signs, one per line ('#' lines skipped); empty = the system list.
    QString callFile;
    // The country file used to name the country of each call sign.
    QString ctyFile;
};

// Creates a new log at path holding `count` contacts.  The same options give
// the same log.  Throws DbError on failure; never overwrites a file.
void makeDemoLog(const QString& path, const DemoLogOptions& options);

} // namespace dx
