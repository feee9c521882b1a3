/*
 * Builds the small country database that lookups run against. A csv text is written as cty.csv
 * into the temporary folder, buildCountryFile turns it into dxcc.mdb beside it, and the path of
 * that database goes back to the caller. A missing excerpt or an unwritable folder ends the
 * program through qFatal.
 */
#include "CountryFixture.h"

#include "TestSupport.h"
#include "store/CountryFile.h"

#include <QFile>

namespace dx::test {

const char* const kCountryLines =
    "JA,Japan,339,AS,25,45,36.40,-138.38,-9.0,7J 7K JA JE =7N2DAB/LH JA(25)[45] JD1<27.1/-142.2>;\n"
    "J,Short Land,901,EU,14,27,1.00,-2.00,-1.0,J;\n"
    "TU,Cote d'Ivoire,428,AF,35,46,7.58,5.80,0.0,TU0 TU1;\n"
    "K,United States,291,NA,5,8,37.60,91.87,5.0,AA K{NA} N~5.0~ W;\n"
    "VK9N,Norfolk Island,147,OC,32,60,-29.03,-167.93,-11.5,VK9;\n";

QByteArray ctyExcerpt()
{
    QFile f(qEnvironmentVariable("DX_SOURCE_DIR") + QStringLiteral("/tests/data/cty-excerpt.csv"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read tests/data/cty-excerpt.csv (DX_SOURCE_DIR not set?)");
    return f.readAll();
}

QString writeCtyCsv(const TempAppFolder& home, const QByteArray& csv)
{
    const QString p = home.file(QStringLiteral("cty.csv"));
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(p));
    // QFile buffers this; the bytes reach the disk when f closes on return, before
    // buildCountryFile opens the path.
    f.write(csv);
    return p;
}

QString installCountryFixture(const TempAppFolder& home, const QByteArray& csv)
{
    const QString out = home.file(QStringLiteral("dxcc.mdb"));
    buildCountryFile(writeCtyCsv(home, csv), out);
    return out;
}

} // namespace dx::test
