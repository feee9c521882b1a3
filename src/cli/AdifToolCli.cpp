/*
 * Moves contacts between a log and an ADIF file for the command line. Both commands check the
 * argument count first, then have usableLog vet and update the log, and only then call the
 * exchange code. Results go to standard output and errors to standard error; the status is 2 for
 * bad usage and 1 for a failed run.
 */
#include "cli/ToolCli.h"

#include "shared/AppPaths.h"
#include "store/LogFile.h"
#include "store/LogSchema.h"
#include "exchange/AdifTransfer.h"

#include <QTextStream>

namespace dx::cli {

int importAdif(const QStringList& args)
{
    QTextStream err(stderr);
    if (args.size() < 1 || args.size() > 2) {
        err << "usage: dxskyvane-tool import-adif FILE [LOG]\n";
        return 2;
    }
    const QString log = usableLog(args.size() == 2 ? args.at(1) : QString());
    if (log.isEmpty())
        return 1;
    const AdifImportResult r = dx::importAdif(args.at(0), log);
    if (r.failed()) {
        err << importSummary(r) << "\n";
        return 1;
    }
    QTextStream(stdout) << importSummary(r) << "\n";
    return 0;
}

int exportAdif(const QStringList& args)
{
    QTextStream err(stderr);
    if (args.size() < 1 || args.size() > 2) {
        err << "usage: dxskyvane-tool export-adif [LOG] FILE\n";
        return 2;
    }
    // With one argument it is the file and the log is the default; with two the log comes first,
    // so the file is last either way.
    const QString log = usableLog(args.size() == 2 ? args.at(0) : QString());
    if (log.isEmpty())
        return 1;
    const QString file = args.last();
    const AdifExportResult r = dx::exportAdif(log, file);
    if (r.failed()) {
        err << (r.dbError ? r.dbError->description : r.fileError) << "\n";
        return 1;
    }
    QTextStream(stdout) << r.written << (r.written == 1 ? " contact" : " contacts")
                        << " written to " << file << "\n";
    return 0;
}

} // namespace dx::cli
