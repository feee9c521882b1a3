/*
 * Stores a switch as "1" or "0" in the INI file; any other value, once trimmed, reads as off.
 */
#include "platform/TimeEntry.h"

#include "platform/Profile.h"
#include "shared/AppPaths.h"

namespace dx {

bool utcEntryOn()
{
    return profile::getString(kEntrySection, kUtcTimesKey, QStringLiteral("0"), iniPath()).trimmed()
           == QLatin1String("1");
}

bool setUtcEntryOn(bool on, QString* error)
{
    return profile::writeString(kEntrySection, kUtcTimesKey, on ? QStringLiteral("1") : QStringLiteral("0"),
                                iniPath(), error);
}

} // namespace dx
