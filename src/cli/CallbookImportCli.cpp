#include "cli/ToolCli.h"

#include "shared/AppPaths.h"
#include "tools/CallbookImport.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QTextStream>

namespace dx::cli {

// callbook-import SOURCE [DB]: SOURCE is the weekly amateur zip or a folder
// holding its HD.dat, EN.dat and AM.dat; DB defaults to the callbook of the
// application folder.
int callbookImport(const QStringList& args)
{
    QTextStream err(stderr);
    if (args.isEmpty() || args.size() > 2) {
        err << "usage: dxskyvane-tool callbook-import SOURCE [DB]\n";
        return 2;
    }
    const QString db = args.size() > 1 ? args.at(1) : dx::callbookPath();
    const QLocale c(QLocale::English, QLocale::UnitedStates);
    QElapsedTimer clock;
    clock.start();
    CallbookImporter importer([&](const QString& file, qint64 records, int percent) {
        err << '\r' << file << ": " << c.toString(records) << " records";
        if (percent >= 0)
            err << " (" << percent << "%)";
        if (percent == 100)
            err << '\n';
        err.flush();
    });
    try {
        const CallbookImportCounts n = importer.run(args.at(0), db);
        err << c.toString(n.callSigns) << " call signs with an active licence written to " << db
            << " in " << QString::number(clock.elapsed() / 1000.0, 'f', 1) << " s\n";
        return 0;
    } catch (const CallbookImportError& e) {
        err << "\ncallbook-import: " << e.text << '\n';
        return 1;
    }
}

} // namespace dx::cli
