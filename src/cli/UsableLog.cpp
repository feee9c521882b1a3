#include "cli/ToolCli.h"

#include "shared/AppPaths.h"
#include "store/LogFile.h"
#include "store/DbEngine.h"
#include "store/LogSchema.h"
#include "store/LogSummary.h"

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
    // Counts another program left untrustworthy (a rebuilt dx_contact) are
    // made again before a command adds to them; a log that cannot be
    // written keeps them for the next program that can.
    try {
        auto db = Database::open(log);
        repairSummaries(*db);
    } catch (const DbError&) {
    }
    return log;
}

} // namespace dx::cli
