/*
 * Brings confirmation files from LoTW or eQSL into a log and writes out the contacts not yet sent
 * to a service. Each command turns the service word into an enum value, resolves the log through
 * usableLog and leaves the matching or writing to the exchange code. Bad arguments end with status
 * 2 before a log is touched, other failures with 1.
 */
#include "cli/ToolCli.h"

#include "exchange/ConfirmationImport.h"
#include "shared/AppPaths.h"
#include "store/LogFile.h"
#include "store/LogSchema.h"

#include <QFile>
#include <QTextStream>

namespace dx::cli {

int importConfirmations(const QStringList& argsIn)
{
    QTextStream err(stderr);
    const char* usage = "usage: dxskyvane-tool import-confirmations [--service lotw|eqsl] FILE [LOG]\n";
    QStringList args = argsIn;
    ConfirmationService service = ConfirmationService::Detect;
    // The option may stand anywhere among the arguments; without it the service stays Detect.
    if (const qsizetype at = args.indexOf(QStringLiteral("--service")); at >= 0) {
        // A missing value becomes an empty name, which matches no service and so ends in the usage
        // text.
        const QString name = at + 1 < args.size() ? args.at(at + 1).toLower() : QString();
        if (name == QLatin1String("lotw"))
            service = ConfirmationService::Lotw;
        else if (name == QLatin1String("eqsl"))
            service = ConfirmationService::Eqsl;
        else {
            err << usage;
            return 2;
        }
        // Option and value both go, so that the count and positions below see only FILE and LOG.
        args.remove(at, 2);
    }
    if (args.size() < 1 || args.size() > 2) {
        err << usage;
        return 2;
    }
    const QString log = usableLog(args.size() == 2 ? args.at(1) : QString());
    if (log.isEmpty())
        return 1;
    QFile f(args.at(0));
    if (!f.open(QIODevice::ReadOnly)) {
        err << "The file " << args.at(0) << " cannot be read: " << f.errorString() << ".\n";
        return 1;
    }
    const ConfirmationSummary r = dx::importConfirmations(log, f.readAll(), service);
    if (r.failed()) {
        err << confirmationSummaryText(r) << "\n";
        return 1;
    }
    QTextStream(stdout) << confirmationSummaryText(r) << "\n";
    return 0;
}

int exportUnsent(const QStringList& args)
{
    QTextStream err(stderr);
    const char* usage = "usage: dxskyvane-tool export-unsent lotw|eqsl|card FILE [LOG]\n";
    if (args.size() < 2 || args.size() > 3) {
        err << usage;
        return 2;
    }
    // The service word is required here and compared in lower case, so "LoTW" is accepted too.
    const QString name = args.at(0).toLower();
    UnsentService service;
    if (name == QLatin1String("lotw"))
        service = UnsentService::Lotw;
    else if (name == QLatin1String("eqsl"))
        service = UnsentService::Eqsl;
    else if (name == QLatin1String("card"))
        service = UnsentService::Card;
    else {
        err << usage;
        return 2;
    }
    const QString log = usableLog(args.size() == 3 ? args.at(2) : QString());
    if (log.isEmpty())
        return 1;
    const AdifExportResult r = dx::exportUnsent(log, service, args.at(1));
    if (r.failed()) {
        err << (r.dbError ? r.dbError->description : r.fileError) << "\n";
        return 1;
    }
    QTextStream(stdout) << r.written << (r.written == 1 ? " contact" : " contacts") << " not yet sent written to "
                        << args.at(1) << "\n";
    return 0;
}

} // namespace dx::cli
