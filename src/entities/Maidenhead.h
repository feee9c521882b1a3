#pragma once
// Maidenhead grid locators: "FN31" (a square, 2 by 1 degrees) or "FN31PR"
// (a subsquare, 5 by 2.5 minutes), and the finer "FN31PR45" and
// "FN31PR45AB" whose position is taken as that of their subsquare.
// Letters may be typed in either case.
#include <QString>

#include <optional>

namespace dx {

struct GeoPoint {
    double lat = 0; // degrees, north positive
    double lon = 0; // degrees, east positive
};

// True for a well-formed locator of 4, 6, 8 or 10 characters: field letters
// A to R, square digits, subsquare letters A to X, extended square digits,
// extended subsquare letters A to X.
bool isValidLocator(const QString& locator);
// The centre of the square or subsquare (that of the subsquare for 8 or 10
// characters); nothing for an invalid locator.
std::optional<GeoPoint> locatorCentre(const QString& locator);
// The 6-character locator of a position (field and subsquare letters in the
// usual case: "FN31pr").
QString locatorOf(const GeoPoint& p);

} // namespace dx
