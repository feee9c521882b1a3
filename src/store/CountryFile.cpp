#include "store/CountryFile.h"

#include "store/DbEngine.h"

namespace dx {

int buildCountryFile(const QString&, const QString&)
{
    throw DbError(dberr::Other, QStringLiteral("DXSkyvane.Countries"),
                  QStringLiteral("The country list builder is not available yet."));
}

} // namespace dx
