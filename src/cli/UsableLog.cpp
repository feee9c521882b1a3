#include "cli/ToolCli.h"

#include "shared/AppPaths.h"
#include "store/LogFile.h"
#include "store/LogSchema.h"

#include <QTextStream>

namespace dx::cli {

QString usableLog(const QString& given)
{
    const QString log = given.isEmpty() ? logPath() : given;
    const LogCheck check = checkLogFile(log);
    if (check.state != LogFileState::Ok) {
        QTextStream(stderr) << check.message << "\n";
        return {};
    }
    const SchemaUpgrade up = upgradeLog(log);
    if (!up.ok) {
        QTextStream(stderr) << up.message << "\n";
        return {};
    }
    return log;
}

} // namespace dx::cli
