/*
 * Tallies contacts into nine fixed band rows of eight columns, with extra rows for other bands of
 * the plan. Both count functions feed add, either one contact at a time or one summary row with
 * its number of contacts. add tries rowOf first and otherRow second, and drops the value when
 * neither gives a row.
 */
#include "reports/BandMatrix.h"

#include "logging/BandPlan.h"

#include "store/DbEngine.h"
#include "store/LogSummary.h"


namespace dx {

int BandMatrix::rowOf(const QVariant& band)
{
    if (band.isNull())
        return -1;
    // Only a stored number counts; a text such as "20m" is not a band.
    switch (band.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt:
    case QMetaType::ULongLong: case QMetaType::Double: break;
    default: return -1;
    }
    const double v = band.toDouble();
    // Compared as doubles, so 20 and 20.0 both give row 4, while 20.5 matches nothing and gives
    // -1.
    for (size_t i = 0; i < kMatrixBands.size(); ++i)
        if (v == double(kMatrixBands[i]))
            return int(i);
    return -1;
}

BandCounts* BandMatrix::otherRow(const QVariant& band)
{
    if (band.isNull())
        return nullptr;
    switch (band.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt:
    case QMetaType::ULongLong: case QMetaType::Double: break;
    default: return nullptr;
    }
    const double v = band.toDouble();
    const auto& plan = BandPlan::rows();
    int planIndex = -1;
    for (int i = 0; i < plan.size(); ++i)
        if (!plan[i].classic && v == double(plan[i].number))
            planIndex = i;
    if (planIndex < 0)
        return nullptr;
    const int number = plan[planIndex].number;
    // Kept in the plan's order: insert before the first band that comes later.
    auto indexOf = [&](int n) {
        for (int i = 0; i < plan.size(); ++i)
            if (plan[i].number == n)
                return i;
        return -1;
    };
    // The rows already held have rising plan indexes. With rows at indexes 2 and 7, a band at
    // index 5 stops at the second and goes in before it; a band already held returns its cells
    // without an insert.
    qsizetype at = 0;
    for (; at < others.size(); ++at) {
        if (others[at].number == number)
            return &others[at].cells;
        if (indexOf(others[at].number) > planIndex)
            break;
    }
    others.insert(at, OtherBandCounts{number, {}});
    // Valid only until others changes again, since an insert can move the elements. add uses the
    // pointer at once and doesn't keep it.
    return &others[at].cells;
}

qint64 BandMatrix::at(int bandNumber, int column) const
{
    if (column < 0 || column >= BandColumns)
        return 0;
    const int r = rowOf(bandNumber);
    if (r >= 0)
        return cells[r][column];
    for (const OtherBandCounts& o : others)
        if (o.number == bandNumber)
            return o.cells[column];
    return 0;
}

void BandMatrix::add(const QVariant& band, const QString& us, const QString& mode, qint64 n)
{
    const int r = rowOf(band);
    BandCounts* counts = r >= 0 ? &cells[r] : otherRow(band);
    if (!counts)
        return;
    auto& row = *counts;
    // A text other than an exact "N", even an empty one, goes to ColUS, so each call adds n to
    // ColCount and n to just one of the two US columns.
    row[ColCount] += n;
    row[us == QLatin1String("N") ? ColNonUS : ColUS] += n;
    static const char* const modes[] = {"USB", "LSB", "CW", "AM", "FM"};
    // The names follow the order of ColUSB to ColFM: "CW" at m = 2 lands in ColCW. A mode such as
    // "FT8" adds to no mode column, so the five can sum to less than ColCount.
    for (int m = 0; m < 5; ++m)
        if (mode == QLatin1String(modes[m]))
            row[ColUSB + m] += n;
}

BandMatrix countBandMatrix(Database& db)
{
    // One plain pass counting here: a GROUP BY over the whole log sorts it
    // first, which costs more than the counting.  Texts compare exactly, so
    // "usb" stays apart from "USB".
    BandMatrix m;
    db.eachRow(QStringLiteral("SELECT Band, US, Mode FROM dx_contact"), {},
               [&](const RowCursor& r) { m.add(r.value(0), r.text(1), r.text(2)); });
    return m;
}

BandMatrix keptBandMatrix(Database& db)
{
    BandMatrix m;
    eachSummaryRow(db, Summary::Bands,
                   [&](const RowCursor& r) { m.add(r.value(0), r.text(1), r.text(2), r.integer(3)); });
    return m;
}

} // namespace dx
