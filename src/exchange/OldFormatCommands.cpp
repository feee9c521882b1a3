#include "exchange/OldFormatCommands.h"

#include "app/DXMain.h"
#include "exchange/AdifCommands.h"
#include "exchange/OldFormatImport.h"
#include "shared/AppPaths.h"

#include <QAction>

namespace dx {

void installOldFormatCommands(DXMain& main)
{
    QObject::connect(main.mnuImportOldLog, &QAction::triggered, &main, [&main] {
        runImportCommand(
            main, QStringLiteral("Import Old-Format Log"),
            QStringLiteral("Old-format logs (*.mdb);;All files (*)"),
            [](const QString& file, const AdifProgress& progress) {
                return importOldFormatLog(file, logPath(), progress);
            },
            oldFormatImportSummary);
    });
}

} // namespace dx
