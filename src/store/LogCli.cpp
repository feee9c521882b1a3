/*
 * Command handlers that report in plain text and return the process exit code.
 */
#include "tools/ToolCli.h"

#include "store/DbEngine.h"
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
    // createLog throws when the path exists or is a symbolic link; that gives exit code 1, while
    // wrong usage gives 2.
    try {
        createLog(args.first());
    } catch (const DbError& e) {
        err << e.description << "\n";
        return 1;
    }
    QTextStream(stdout) << "Created an empty log " << args.first() << "\n";
    return 0;
}

int demoLog(const QStringList&)
{
    QTextStream(stderr) << "not available yet\n";
    return 1;
}

} // namespace dx::cli
