/*
 * Stateless arithmetic and text formatting: the conversions may yield a value that is not a
 * number, and both formatters turn that into a dash.
 */
#include "tools/SolarFlux.h"

#include "shared/NumText.h"

#include <cmath>
#include <limits>

namespace dx::flux {

double fluxFromSunspot(double r) { return 63.75 + 0.728 * r + 0.00089 * r * r; }

double sunspotFromFlux(double f)
{
    const double under = 85.12 + f;
    // The negated test also catches a flux that is itself not a number.
    if (!(under >= 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    return 33.52 * std::sqrt(under) - 408.99;
}

QString formatFlux(double f)
{
    if (!std::isfinite(f))
        return QStringLiteral("—");
    QString text = formatFixed(f, 2);  // "-1234.50", ".50", "100.00"
    while (text.endsWith(u'0') && text.contains(u'.'))
        text.chop(1);
    const bool negative = text.startsWith(u'-');
    const qsizetype point = text.indexOf(u'.');
    QString whole = text.mid(negative ? 1 : 0, point - (negative ? 1 : 0));
    // Works from the right, so a comma never shifts a position still to come: 1234567 gets one at
    // 4, then at 1.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u',');
    return (negative ? QStringLiteral("-") : QString()) + whole + text.mid(point);
}

QString formatSunspot(double r)
{
    if (!std::isfinite(r))
        return QStringLiteral("—");
    return formatFixed(r, 1);
}

} // namespace dx::flux
