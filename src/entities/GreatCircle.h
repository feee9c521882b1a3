#pragma once
// Bearings and distances along the great circle between two points of a
// spherical earth (mean radius 6371 km).
#include "entities/Maidenhead.h"

#include <QList>

namespace dx {

inline constexpr double kEarthRadiusKm = 6371.0;
inline constexpr double kKmPerMile = 1.609344;

struct PathInfo {
    double shortPath = 0; // initial bearing, degrees from true north, 0 to < 360
    double longPath = 0;  // the opposite direction
    double shortKm = 0;
    double longKm = 0;
    // The two points are (nearly) antipodal: every direction is a short path
    // of the same length.  The bearings then read 0 and 180.
    bool anyDirection = false;
    // The points coincide: no direction at all.
    bool samePlace = false;
};

PathInfo greatCircle(const GeoPoint& from, const GeoPoint& to);
// Points along the path from `from`, `steps` + 1 of them including both ends;
// the long path when longPath is set.
QList<GeoPoint> greatCirclePoints(const GeoPoint& from, const GeoPoint& to, int steps,
                                  bool longPath = false);
// A bearing written as whole degrees, "0" to "359".
QString bearingText(double degrees);

} // namespace dx
