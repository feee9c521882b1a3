/*
 * Builds the country list at the second path from the file at the first, and turns a DbError into
 * a printed reason and status 1.
 */
#include "cli/ToolCli.h"

#include "store/CountryFile.h"
#include "store/DbEngine.h"

#include <QTextStream>

namespace dx::cli {

int countries(const QStringList& args)
{
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: dxskyvane-tool countries CTY_FILE PATH\n";
        return 2;
    }
    try {
        const int n = buildCountryFile(args[0], args[1]);
        QTextStream(stdout) << "Wrote " << n << " countries to " << args[1] << "\n";
    } catch (const DbError& e) {
        err << e.description << "\n";
        return 1;
    }
    return 0;
}

} // namespace dx::cli
