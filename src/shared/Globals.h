#pragma once
// Program-wide values that carry choices from one command to another.
#include <QString>

namespace dx {

// Skip the frequency box's leave handling once (set by Cancel and lookups).
inline bool glSkipBandCheck = false;
// "EQUAL" for one exact call sign search, else empty.
inline QString gsCallMatch;
// "Screen", "Printer" or empty: where the next listing goes.
inline QString gsReportOutput;
// "FOREIGN", "DOMESTIC", "QSL" or empty: what the contact list window shows.
inline QString gsListType;
// Two-letter state code the contact list window keeps to, or empty.
inline QString gsListState;

// Resets every program-wide value (start of a run; tests).
void resetGlobals();

} // namespace dx
