/*
 * Creates logs from the command line, either empty or filled with demo contacts. Each command
 * checks its arguments before the store code runs, and reports a DbError on standard error with
 * status 1.
 */
#include "cli/ToolCli.h"

#include "store/DbEngine.h"
#include "store/DemoLog.h"
#include "store/LogFile.h"

#include <QTextStream>

namespace dx::cli {

int newLog(const QStringList& args)
{
    QTextStream err(stderr);
    if (args.size() != 1) {
        err << "usage: dxskyvane-tool new-log PATH\n";
        return 2;
    }
    try {
        createLog(args.first());
    } catch (const DbError& e) {
        err << e.description << "\n";
        return 1;
    }
    QTextStream(stdout) << "Created an empty log " << args.first() << "\n";
    return 0;
}

int demoLog(const QStringList& args)
{
    QTextStream err(stderr);
    bool ok = false;
    // With no arguments value(0) is an empty string, so the conversion fails and ok stays false;
    // reading it ahead of the size check is therefore harmless.
    const long long count = args.value(0).toLongLong(&ok);
    if (args.size() < 2 || args.size() > 3 || !ok || count < 0) {
        err << "usage: dxskyvane-tool demo-log COUNT PATH [SEED]\n";
        return 2;
    }
    DemoLogOptions opt;
    opt.count = count;
    if (args.size() == 3)
        opt.seed = args[2].toUInt();
    try {
        makeDemoLog(args[1], opt);
    } catch (const DbError& e) {
        err << e.description << "\n";
        return 1;
    }
    QTextStream(stdout) << "Created " << args[1] << " with " << count << " contacts\n";
    return 0;
}

} // namespace dx::cli
