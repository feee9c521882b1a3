#include "reports/BandMatrix.h"

#include "store/DbEngine.h"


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
    for (size_t i = 0; i < kMatrixBands.size(); ++i)
        if (v == double(kMatrixBands[i]))
            return int(i);
    return -1;
}

qint64 BandMatrix::at(int bandNumber, int column) const
{
    const int r = rowOf(bandNumber);
    return r < 0 || column < 0 || column >= BandColumns ? 0 : cells[r][column];
}

void BandMatrix::add(const QVariant& band, const QString& us, const QString& mode, qint64 n)
{
    const int r = rowOf(band);
    if (r < 0)
        return;
    auto& row = cells[r];
    row[ColCount] += n;
    row[us == QLatin1String("N") ? ColNonUS : ColUS] += n;
    static const char* const modes[] = {"USB", "LSB", "CW", "AM", "FM"};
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

} // namespace dx
