#pragma once
// Whether the operator enters and reads contact times in UTC on the 24-hour
// clock (dx.ini, section Entry, UtcTimes=1) or in local 12-hour time (the
// default).
#include <QString>

namespace dx {

inline const QString kEntrySection = QStringLiteral("Entry");
inline const QString kUtcTimesKey = QStringLiteral("UtcTimes");

// Reads the choice from dx.ini; a missing or unreadable file is local time.
bool utcEntryOn();
// Stores the choice in dx.ini, keeping its other lines; false with the
// reason when the file cannot be written.
bool setUtcEntryOn(bool on, QString* error = nullptr);

} // namespace dx
