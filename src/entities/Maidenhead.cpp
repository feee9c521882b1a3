/*
 * Converts between Maidenhead locators and positions: each pair of characters gives a longitude
 * step, then a latitude step, counted from 180 west and 90 south. locatorCentre() validates first,
 * so its indexing and letter arithmetic meet only known characters.
 */
#include "entities/Maidenhead.h"

#include <algorithm>
#include <cmath>

namespace dx {

bool isValidLocator(const QString& locator)
{
    const QString l = locator.toUpper();
    if (l.size() != 4 && l.size() != 6 && l.size() != 8 && l.size() != 10)
        return false;
    auto in = [](QChar c, char from, char to) { return c >= QLatin1Char(from) && c <= QLatin1Char(to); };
    // Pairs in turn: field letters, square digits, subsquare letters,
    // extended square digits, extended subsquare letters.
    static const char pairs[5][2] = {{'A', 'R'}, {'0', '9'}, {'A', 'X'}, {'0', '9'}, {'A', 'X'}};
    for (int i = 0; i < l.size(); ++i)
        if (!in(l[i], pairs[i / 2][0], pairs[i / 2][1]))
            return false;
    return true;
}

std::optional<GeoPoint> locatorCentre(const QString& locator)
{
    if (!isValidLocator(locator))
        return std::nullopt;
    const QString l = locator.toUpper();
    double lon = (l[0].unicode() - 'A') * 20.0 - 180.0 + (l[2].unicode() - '0') * 2.0;
    double lat = (l[1].unicode() - 'A') * 10.0 - 90.0 + (l[3].unicode() - '0') * 1.0;
    // Past the subsquare the position is finer than anything here needs.
    if (l.size() == 4) {
        lon += 1.0;
        lat += 0.5;
    } else {
        // The added half step gives the middle: FN31pr starts at -74, 41; p (15) adds 15.5 / 12 =
        // 1.29 and r (17) adds 17.5 / 24 = 0.73, so about -72.71, 41.73.
        lon += ((l[4].unicode() - 'A') + 0.5) * (2.0 / 24.0);
        lat += ((l[5].unicode() - 'A') + 0.5) * (1.0 / 24.0);
    }
    return GeoPoint{lat, lon};
}

QString locatorOf(const GeoPoint& p)
{
    double lon = std::fmod(p.lon + 180.0, 360.0);
    if (lon < 0)
        lon += 360.0;
    // Stays just under 180 because the pole itself would give 180 / 10 = 18, the field letter S,
    // one past the last valid letter R.
    const double lat = std::clamp(p.lat + 90.0, 0.0, 179.9999999);
    const int f1 = int(lon / 20), f2 = int(lat / 10);
    const int s1 = int(std::fmod(lon, 20.0) / 2), s2 = int(std::fmod(lat, 10.0));
    const int u1 = std::min(23, int(std::fmod(lon, 2.0) * 12)),
              u2 = std::min(23, int(std::fmod(lat, 1.0) * 24));
    const QChar out[6] = {QChar(u'A' + f1), QChar(u'A' + f2), QChar(u'0' + s1),
                          QChar(u'0' + s2), QChar(u'a' + u1), QChar(u'a' + u2)};
    return QString(out, 6);
}

} // namespace dx
