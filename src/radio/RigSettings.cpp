/*
 * Reads and writes the rig and listener choices as text values of one ini section. Each value is
 * checked by itself on loading, so a bad one does not cost the others.
 */
#include "radio/RigSettings.h"

#include "platform/Profile.h"

namespace dx {

namespace {

// Text that is no integer or lies outside low to high gives the fallback: a WsjtxPort of "70000"
// is above 65535 and becomes 2237.
int number(const QString& text, int fallback, int low, int high)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= low && v <= high ? v : fallback;
}

} // namespace

RigSettings RigSettings::load(const QString& ini)
{
    RigSettings s;
    auto get = [&](const char* key) {
        return profile::getString(kRigSection, QString::fromLatin1(key), QString(), ini);
    };
    s.model = number(get("Model"), 0, 0, 1 << 30);
    s.port = get("Port").trimmed();
    s.speed = number(get("Speed"), 0, 0, 10'000'000);
    s.wsjtxListen = number(get("WsjtxListen"), 0, 0, 1) == 1;
    const QString address = get("WsjtxAddress").trimmed();
    if (!address.isEmpty())
        s.wsjtxAddress = address;
    s.wsjtxPort = number(get("WsjtxPort"), s.wsjtxPort, 1, 65535);
    return s;
}

bool RigSettings::save(const QString& ini) const
{
    auto put = [&](const char* key, const QString& value) {
        return profile::writeString(kRigSection, QString::fromLatin1(key), value, ini);
    };
    // The first write that fails ends the chain: the keys after it are not written, those before
    // it already are.
    return put("Model", QString::number(model)) && put("Port", port) &&
           put("Speed", QString::number(speed)) &&
           put("WsjtxListen", wsjtxListen ? QStringLiteral("1") : QStringLiteral("0")) &&
           put("WsjtxAddress", wsjtxAddress) && put("WsjtxPort", QString::number(wsjtxPort));
}

} // namespace dx
