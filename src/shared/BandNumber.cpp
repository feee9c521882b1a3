#include "shared/BandNumber.h"

#include <climits>
#include <cmath>

namespace dx {

int bandNumber(double stored)
{
    // Every double strictly between these truncates to an int.
    if (!std::isfinite(stored) || stored <= -2147483649.0 || stored >= 2147483648.0)
        return 0;
    return int(stored);
}

int bandNumber(const QVariant& stored)
{
    if (stored.isNull())
        return 0;
    switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UShort:
        return stored.toInt();
    case QMetaType::LongLong: {
        const qlonglong n = stored.toLongLong();
        return n < INT_MIN || n > INT_MAX ? 0 : int(n);
    }
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const qulonglong n = stored.toULongLong();
        return n > qulonglong(INT_MAX) ? 0 : int(n);
    }
    default:
        // Text (and a real) through the C locale's number reading, as stored.
        return bandNumber(stored.toDouble());
    }
}

} // namespace dx
