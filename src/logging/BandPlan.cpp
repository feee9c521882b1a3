#include "logging/BandPlan.h"

namespace dx {

const QVector<BandRow>& BandPlan::rows()
{
    // The first nine bounds sit just outside the band edges and are strict;
    // the 6-metre row is the band itself with both edges included.
    static const QVector<BandRow> table{
        {QStringLiteral("160 Meters"), 160, 1.79, 2.01, false},
        {QStringLiteral("80 Meters"), 80, 3.49, 4.01, false},
        {QStringLiteral("40 Meters"), 40, 6.99, 7.31, false},
        {QStringLiteral("30 Meters"), 30, 10.09, 10.16, false},
        {QStringLiteral("20 Meters"), 20, 13.99, 14.36, false},
        {QStringLiteral("17 Meters"), 17, 18.067, 18.169, false},
        {QStringLiteral("15 Meters"), 15, 20.99, 21.451, false},
        {QStringLiteral("12 Meters"), 12, 24.889, 24.991, false},
        {QStringLiteral("10 Meters"), 10, 27.99, 29.71, false},
        {QStringLiteral("6 Meters"), 6, 50.0, 54.0, true},
    };
    return table;
}

std::optional<BandRow> BandPlan::find(double mhz)
{
    for (const BandRow& r : rows())
        if (r.accepts(mhz))
            return r;
    return std::nullopt;
}

QString callAreaDigit(const QString& callSign)
{
    for (QChar c : callSign)
        if (c.unicode() > 47 && c.unicode() < 58)
            return QString(c);
    return QStringLiteral("0");
}

} // namespace dx
