#include "exchange/OldFormatCommands.h"

#include "app/DXMain.h"
#include "exchange/OldFormatImport.h"
#include "platform/Ui.h"
#include "shared/AppPaths.h"
#include "shared/Routines.h"

#include <QAction>
#include <QFileInfo>
#include <QProgressDialog>

namespace dx {

namespace {

bool gRunning = false; // the progress dialog lets window events run

void importCommand(DXMain& main)
{
    if (gRunning)
        return;
    gRunning = true;
    struct Done {
        ~Done() { gRunning = false; }
    } done;
    const QString file = ui().openFileName(&main, QStringLiteral("Import Old-Format Log"),
                                           QStringLiteral("Old-format logs (*.mdb);;All files (*)"));
    if (file.isEmpty())
        return;

    QProgressDialog progress(QStringLiteral("Importing %1 ...").arg(QFileInfo(file).fileName()),
                             QStringLiteral("Cancel"), 0, 1000, &main);
    progress.setWindowTitle(QStringLiteral("Import Old-Format Log"));
    progress.setAccessibleName(QStringLiteral("Import progress"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(500);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);

    ui().setBusy(true);
    const AdifImportResult r = importOldFormatLog(file, logPath(), [&](qint64 n, qint64 total) {
        progress.setValue(total > 0 ? int(n * 1000 / total) : 1000);
        if (progress.isVisible())
            ui().processEvents();
        return !progress.wasCanceled();
    });
    progress.hide();
    ui().setBusy(false);

    if (r.dbError) {
        ShowError(QStringLiteral("Import Error"), *r.dbError);
        return;
    }
    ui().message(oldFormatImportSummary(r));
    if (r.added > 0)
        main.RefreshAfterChange();
}

} // namespace

void installOldFormatCommands(DXMain& main)
{
    QObject::connect(main.mnuImportOldLog, &QAction::triggered, &main, [&main] { importCommand(main); });
}

} // namespace dx
