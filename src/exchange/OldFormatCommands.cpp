/*
 * Supplies the shared import command with a title, file filter, import step and summary function
 * for old-format logs.
 */
#include "exchange/OldFormatCommands.h"

#include "exchange/AdifCommands.h"
#include "exchange/OldFormatImport.h"
#include "session/LogSession.h"

#include <QCoreApplication>

namespace dx {

void importOldLogCommand(LogSession& session)
{
    // The lambda captures this path by value, so the import step gets the log's file name and
    // holds no reference to the session.
    const QString log = session.path();
    runImportCommand(
        session, QCoreApplication::translate("OldFormatCommands", "Import Old-Format Log"), QCoreApplication::translate("OldFormatCommands", "Old-format logs (*.mdb);;All files (*)"),
        [log](const QString& file, const AdifProgress& progress) { return importOldFormatLog(file, log, progress); },
        oldFormatImportSummary);
}

} // namespace dx
