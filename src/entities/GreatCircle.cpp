#include "entities/GreatCircle.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace dx {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;

double normalise(double deg)
{
    double d = std::fmod(deg, 360.0);
    if (d < 0)
        d += 360.0;
    return d >= 360.0 ? 0.0 : d;
}

struct Vec {
    double x, y, z;
};

Vec toVec(const GeoPoint& p)
{
    const double la = p.lat * kRad, lo = p.lon * kRad;
    return {std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la)};
}

GeoPoint toPoint(const Vec& v)
{
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {std::asin(std::clamp(v.z / n, -1.0, 1.0)) / kRad, std::atan2(v.y, v.x) / kRad};
}

// Angular distance in radians, stable for near and antipodal points.
double angle(const Vec& a, const Vec& b)
{
    const Vec c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    const double s = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
    return std::atan2(s, a.x * b.x + a.y * b.y + a.z * b.z);
}

} // namespace

PathInfo greatCircle(const GeoPoint& from, const GeoPoint& to)
{
    PathInfo r;
    const double circumference = 2 * kPi * kEarthRadiusKm;
    const double a = angle(toVec(from), toVec(to));
    r.shortKm = a * kEarthRadiusKm;
    r.longKm = circumference - r.shortKm;
    // Within a hundred metres of the same place or of the antipode the
    // direction is not defined by the two points.
    const double tolerance = 0.1 / kEarthRadiusKm;
    if (a < tolerance) {
        r.samePlace = true;
        r.shortKm = 0;
        r.longKm = circumference;
        r.longPath = 180;
        return r;
    }
    if (kPi - a < tolerance) {
        r.anyDirection = true;
        r.shortKm = r.longKm = circumference / 2;
        r.longPath = 180;
        return r;
    }
    const double p1 = from.lat * kRad, p2 = to.lat * kRad, dl = (to.lon - from.lon) * kRad;
    const double y = std::sin(dl) * std::cos(p2);
    const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    r.shortPath = normalise(std::atan2(y, x) / kRad);
    // From a pole every path leaves along a meridian: due south from the
    // north pole, due north from the south pole.
    if (std::fabs(std::fabs(from.lat) - 90.0) < 1e-9)
        r.shortPath = from.lat > 0 ? 180.0 : 0.0;
    r.longPath = normalise(r.shortPath + 180.0);
    return r;
}

QList<GeoPoint> greatCirclePoints(const GeoPoint& from, const GeoPoint& to, int steps, bool longPath)
{
    QList<GeoPoint> out;
    steps = std::max(steps, 1);
    const Vec a = toVec(from), b = toVec(to);
    const double total = angle(a, b);
    // The plane of the path: a unit vector at right angles to `a` towards `b`.
    Vec n{b.x - a.x * std::cos(total), b.y - a.y * std::cos(total), b.z - a.z * std::cos(total)};
    double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (len < 1e-12) {
        // Same place or antipode: any plane through `a`; take the meridian.
        const GeoPoint north{std::min(from.lat + 1.0, 89.999), from.lon};
        const Vec m = toVec(north);
        const double c = a.x * m.x + a.y * m.y + a.z * m.z;
        n = {m.x - a.x * c, m.y - a.y * c, m.z - a.z * c};
        len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    }
    n = {n.x / len, n.y / len, n.z / len};
    const double span = longPath ? -(2 * kPi - total) : total;
    for (int i = 0; i <= steps; ++i) {
        const double t = span * i / steps;
        out << toPoint({a.x * std::cos(t) + n.x * std::sin(t), a.y * std::cos(t) + n.y * std::sin(t),
                        a.z * std::cos(t) + n.z * std::sin(t)});
    }
    return out;
}

QString bearingText(double degrees)
{
    int d = int(std::lround(degrees)) % 360;
    if (d < 0)
        d += 360;
    return QString::number(d);
}

} // namespace dx
