/*
 * Trims the stored home locator, so that blanks around it do not fail the length check, and turns
 * it into a position.
 */
#include "entities/HomeLocation.h"

#include "platform/Profile.h"

namespace dx {

QString homeLocator(const QString& iniFile)
{
    return profile::getString(kHomeSection, kHomeLocatorKey, QString(), iniFile).trimmed();
}

std::optional<GeoPoint> homePosition(const QString& iniFile)
{
    return locatorCentre(homeLocator(iniFile));
}

QString normalLocator(const QString& locator)
{
    const QString t = locator.trimmed();
    return t.left(4).toUpper() + t.mid(4).toLower();
}

} // namespace dx
