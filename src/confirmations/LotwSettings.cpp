/*
 * Moves the LoTW settings between a LotwSettings value and one ini section, one key per field.
 * load() trims what it reads, while save() and saveLastQsl() write the values as they stand.
 */
#include "confirmations/LotwSettings.h"

#include "platform/Profile.h"

namespace dx {

LotwSettings LotwSettings::load(const QString& ini)
{
    LotwSettings s;
    auto get = [&](const char* key) {
        return profile::getString(kLotwSection, QString::fromLatin1(key), QString(), ini).trimmed();
    };
    const QString address = get("Address");
    // A missing or blank value keeps the default address; the other fields just become empty.
    if (!address.isEmpty())
        s.address = address;
    s.login = get("Login");
    s.ownCall = get("OwnCall");
    s.lastQsl = get("LastQsl");
    s.tqslProgram = get("TqslProgram");
    s.stationLocation = get("StationLocation");
    s.certificateCall = get("CertificateCall");
    return s;
}

bool LotwSettings::save(const QString& ini) const
{
    auto put = [&](const char* key, const QString& value) {
        return profile::writeString(kLotwSection, QString::fromLatin1(key), value, ini);
    };
    // The && chain stops at the first failed write, so after false the earlier keys may already
    // hold their new values.
    return put("Address", address) && put("Login", login) && put("OwnCall", ownCall) &&
           put("LastQsl", lastQsl) && put("TqslProgram", tqslProgram) &&
           put("StationLocation", stationLocation) && put("CertificateCall", certificateCall);
}

bool LotwSettings::saveLastQsl(const QString& ini, const QString& lastQsl)
{
    return profile::writeString(kLotwSection, QStringLiteral("LastQsl"), lastQsl, ini);
}

} // namespace dx
