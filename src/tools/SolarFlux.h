#pragma once
// Conversion between the sunspot number R and the 10.7 cm solar flux F,
// and the texts in which the calculator shows them.
#include <QString>

namespace dx::flux {

// F = 63.75 + 0.728 R + 0.00089 R^2
double fluxFromSunspot(double r);
// R = 33.52 sqrt(85.12 + F) - 408.99, the inverse of fluxFromSunspot.
// Not a number for a flux below -85.12, where no sunspot number exists.
double sunspotFromFlux(double f);

// "##,##.##": thousands commas, no leading zero, at most two decimals
// without trailing zeros, the point always shown (100 -> "100.",
// 0.5 -> ".5", 1234.567 -> "1,234.57").  Halves round away from zero.
QString formatFlux(double f);
// "###.0": no leading zero, exactly one decimal (47.079 -> "47.1").  A value
// that is not a number shows as "—".
QString formatSunspot(double r);

} // namespace dx::flux
