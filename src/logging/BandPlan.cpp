/*
 * Holds the table of amateur bands and answers lookups in it by frequency, stored number or ADIF
 * name. The lookups walk the same table from the top and return a copy of the first matching row,
 * or nothing. The two naming functions start from the stored number and fall back to plain metres
 * when they find no row. The call area function stands apart and uses no band.
 */
#include "logging/BandPlan.h"

#include <QCoreApplication>

namespace dx {

// The table is built on the first call and kept, so its labels stay in the language active at that
// moment. Stored numbers are what the log holds, so changing one would detach the contacts saved
// under it. The 5-metre row starts at 54.000001 because 54.0 itself belongs to the 6-metre row,
// and a new row must likewise leave no frequency claimed twice.
const QVector<BandRow>& BandPlan::rows()
{
    // The ten classic rows keep their numbers and bounds: the first nine
    // bounds sit just outside the band edges and are strict; the 6-metre row
    // is the band itself with both edges included.
    //
    // The other bands take the ADIF edges, both included.  Their stored
    // numbers never appeared in a log before:
    //  - a band of a whole number of metres stores that number (60, 2, 2190);
    //  - any other band stores minus its wavelength in tenths of a millimetre
    //    (1.25 m -12500, 70 cm -7000, 1.25 cm -125, 2.5 mm -25, submm -1).
    static const QVector<BandRow> table{
        {QCoreApplication::translate("BandPlan", "160 Meters"), 160, 1.79, 2.01, false, "160m", true},
        {QCoreApplication::translate("BandPlan", "80 Meters"), 80, 3.49, 4.01, false, "80m", true},
        {QCoreApplication::translate("BandPlan", "40 Meters"), 40, 6.99, 7.31, false, "40m", true},
        {QCoreApplication::translate("BandPlan", "30 Meters"), 30, 10.09, 10.16, false, "30m", true},
        {QCoreApplication::translate("BandPlan", "20 Meters"), 20, 13.99, 14.36, false, "20m", true},
        {QCoreApplication::translate("BandPlan", "17 Meters"), 17, 18.067, 18.169, false, "17m", true},
        {QCoreApplication::translate("BandPlan", "15 Meters"), 15, 20.99, 21.451, false, "15m", true},
        {QCoreApplication::translate("BandPlan", "12 Meters"), 12, 24.889, 24.991, false, "12m", true},
        {QCoreApplication::translate("BandPlan", "10 Meters"), 10, 27.99, 29.71, false, "10m", true},
        {QCoreApplication::translate("BandPlan", "6 Meters"), 6, 50.0, 54.0, true, "6m", true},
        {QCoreApplication::translate("BandPlan", "2190 Meters"), 2190, 0.1357, 0.1378, true, "2190m"},
        {QCoreApplication::translate("BandPlan", "630 Meters"), 630, 0.472, 0.479, true, "630m"},
        {QCoreApplication::translate("BandPlan", "560 Meters"), 560, 0.501, 0.504, true, "560m"},
        {QCoreApplication::translate("BandPlan", "60 Meters"), 60, 5.06, 5.45, true, "60m"},
        {QCoreApplication::translate("BandPlan", "8 Meters"), 8, 40.0, 45.0, true, "8m"},
        {QCoreApplication::translate("BandPlan", "5 Meters"), 5, 54.000001, 69.9, true, "5m"},
        {QCoreApplication::translate("BandPlan", "4 Meters"), 4, 70.0, 71.0, true, "4m"},
        {QCoreApplication::translate("BandPlan", "2 Meters"), 2, 144.0, 148.0, true, "2m"},
        {QCoreApplication::translate("BandPlan", "1.25 Meters"), -12500, 222.0, 225.0, true, "1.25m"},
        {QCoreApplication::translate("BandPlan", "70 Centimeters"), -7000, 420.0, 450.0, true, "70cm"},
        {QCoreApplication::translate("BandPlan", "33 Centimeters"), -3300, 902.0, 928.0, true, "33cm"},
        {QCoreApplication::translate("BandPlan", "23 Centimeters"), -2300, 1240.0, 1300.0, true, "23cm"},
        {QCoreApplication::translate("BandPlan", "13 Centimeters"), -1300, 2300.0, 2450.0, true, "13cm"},
        {QCoreApplication::translate("BandPlan", "9 Centimeters"), -900, 3300.0, 3500.0, true, "9cm"},
        {QCoreApplication::translate("BandPlan", "6 Centimeters"), -600, 5650.0, 5925.0, true, "6cm"},
        {QCoreApplication::translate("BandPlan", "3 Centimeters"), -300, 10000.0, 10500.0, true, "3cm"},
        {QCoreApplication::translate("BandPlan", "1.25 Centimeters"), -125, 24000.0, 24250.0, true, "1.25cm"},
        {QCoreApplication::translate("BandPlan", "6 Millimeters"), -60, 47000.0, 47200.0, true, "6mm"},
        {QCoreApplication::translate("BandPlan", "4 Millimeters"), -40, 75500.0, 81000.0, true, "4mm"},
        {QCoreApplication::translate("BandPlan", "2.5 Millimeters"), -25, 119980.0, 123000.0, true, "2.5mm"},
        {QCoreApplication::translate("BandPlan", "2 Millimeters"), -20, 134000.0, 149000.0, true, "2mm"},
        {QCoreApplication::translate("BandPlan", "1 Millimeter"), -10, 241000.0, 250000.0, true, "1mm"},
        {QCoreApplication::translate("BandPlan", "Submillimeter"), -1, 300000.0, 7500000.0, true, "submm"},
    };
    return table;
}

// Whether an edge counts depends on the row: 14.35 lies inside the 20-metre row, 14.36 is its
// strict upper bound and is refused, and 54.0 is accepted as 6 metres. A frequency between bands,
// such as 0, gives no row.
std::optional<BandRow> BandPlan::find(double mhz)
{
    for (const BandRow& r : rows())
        if (r.accepts(mhz))
            return r;
    return std::nullopt;
}

// Numbers must match exactly, sign included: 6 is 6 metres, -600 is 6 centimetres and -60 is 6
// millimetres. The number 0 belongs to no row.
std::optional<BandRow> BandPlan::byNumber(int number)
{
    for (const BandRow& r : rows())
        if (r.number == number)
            return r;
    return std::nullopt;
}

std::optional<BandRow> BandPlan::byAdifName(const QString& name)
{
    // The whole name is compared, so " 70CM " finds the 70-centimetre row, but "70" finds nothing.
    // Empty text matches no row, since each row has a name.
    const QString n = name.trimmed();
    for (const BandRow& r : rows())
        if (n.compare(QLatin1String(r.adif), Qt::CaseInsensitive) == 0)
            return r;
    return std::nullopt;
}

QString BandPlan::caption(int number)
{
    // -7000 gives the row's label, "70 Centimeters"; 11 is in no row and gives "11 Meters".
    if (auto row = byNumber(number))
        return row->label;
    return QString::number(number) + QCoreApplication::translate("BandPlan", " Meters");
}

QString BandPlan::shortName(int number)
{
    // Classic bands deliberately fall through to the line below, which builds the same text from
    // the number: 20 gives "20m". Only the added bands need their ADIF name, since -7000 would
    // otherwise print as "-7000m".
    if (auto row = byNumber(number); row && !row->classic)
        return QString::fromLatin1(row->adif);
    return QString::number(number) + u'm';
}

QString callAreaDigit(const QString& callSign)
{
    // The codes 48 to 57 are the ASCII digits 0 to 9; digits of other scripts are passed over. The
    // scan stops at the first one, so "W1AW/4" gives "1".
    for (QChar c : callSign)
        if (c.unicode() > 47 && c.unicode() < 58)
            return QString(c);
    return QStringLiteral("0");
}

} // namespace dx
