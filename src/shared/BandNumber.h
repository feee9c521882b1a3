#pragma once
// A stored Band value as a band number.  The log's Band column may hold
// anything a file put there (2^63, 1e300, "NaN"): a value that is no finite
// number or lies outside the range of int is no band (0), never converted
// blindly.
#include <QVariant>

namespace dx {

// The whole part of the value, or 0 when it is no band.
int bandNumber(double stored);
int bandNumber(const QVariant& stored);

} // namespace dx
