/*
 * Runs the menu side of ADIF transfer: each command asks for a file, hands it to the transfer code
 * while the busy state is set, then shows an error or a result text. The import command only
 * supplies a transfer function and a summary function; the shared import routine does the rest,
 * feeding progress to a dialog and its cancel state back to the transfer. One flag covers both
 * directions, so an import also keeps an export from starting.
 */
#include "exchange/AdifCommands.h"

#include "platform/Ui.h"
#include "session/LogSession.h"
#include "shared/AppPaths.h"
#include "shared/Routines.h"
#include "exchange/AdifTransfer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressDialog>

namespace dx {

namespace {

// Only marked for translation here; the lookup happens at each use and needs the same context
// name.
const char* const kFilter = QT_TRANSLATE_NOOP("AdifCommands", "ADIF files (*.adi *.adif *.adx);;All files (*)");

// Import and export do not start again while one of them is running (the
// progress dialog lets window events run).
bool gRunning = false;

struct RunningGuard {
    RunningGuard() { gRunning = true; }
    ~RunningGuard() { gRunning = false; }
};

// Rejected records named in the message box; the rest are counted.
constexpr int kListedRejects = 20;

} // namespace

void exportAdifCommand(LogSession& session)
{
    if (gRunning)
        return;
    // Made only after the test above: a guard made earlier would, on the early return, clear the
    // flag of the transfer still running.
    RunningGuard guard;
    QString file = ui().saveFileName(session.window(), QCoreApplication::translate("AdifCommands", "Export ADIF"), QCoreApplication::translate("AdifCommands", kFilter));
    if (file.isEmpty())
        return;
    // "log" becomes "log.adi", while "log.adx" stays and makes exportAdif write the XML form.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".adi");
    ui().setBusy(true);
    const AdifExportResult r = exportAdif(session.path(), file);
    ui().setBusy(false);
    if (r.dbError) {
        ShowError(QCoreApplication::translate("AdifCommands", "Export Error"), *r.dbError);
        return;
    }
    if (!r.fileError.isEmpty()) {
        ui().message(r.fileError);
        return;
    }
    // The two texts go in with one arg call, so a "%2" inside the file name is not taken for a
    // placeholder.
    ui().message(QCoreApplication::translate("AdifCommands", "%1 %2 exported to %3.")
                     .arg(r.written)
                     .arg(r.written == 1 ? QCoreApplication::translate("AdifCommands", "contact")
                                          : QCoreApplication::translate("AdifCommands", "contacts"),
                          file));
}

void runImportCommand(LogSession& session, const QString& title, const QString& filter, const ImportRun& run,
                      const std::function<QString(const AdifImportResult&)>& summary)
{
    if (gRunning)
        return;
    RunningGuard guard;
    const QString file = ui().openFileName(session.window(), title, filter);
    if (file.isEmpty())
        return;

    // Shown only when the import takes longer than half a second.
    QProgressDialog progress(QCoreApplication::translate("AdifCommands", "Importing %1 ...").arg(QFileInfo(file).fileName()),
                             QCoreApplication::translate("AdifCommands", "Cancel"), 0, 1000, session.window());
    progress.setWindowTitle(title);
    progress.setAccessibleName(QCoreApplication::translate("AdifCommands", "Import progress"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(500);
    // With either left on, reaching 1000 would reset or hide the dialog while the import may still
    // be at work.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);

    ui().setBusy(true);
    const AdifImportResult r = run(file, [&](qint64 done, qint64 total) {
        // Scaled in 64 bits before narrowing: 2500 of 10000 gives 250. A total of zero counts as
        // full, which avoids the division.
        progress.setValue(total > 0 ? int(done * 1000 / total) : 1000);
        // Window events run only while the dialog shows: being application
        // modal, it then keeps every other command out of the open transaction.
        if (progress.isVisible())
            ui().processEvents();
        return !progress.wasCanceled();
    });
    progress.hide();
    ui().setBusy(false);

    if (r.dbError) {
        ShowError(QCoreApplication::translate("AdifCommands", "Import Error"), *r.dbError);
        return;
    }
    // A cancelled run gets here too, so the summary must cope with a partial result.
    ui().message(summary(r));
    if (r.added > 0)
        session.refreshAfterChange();
}

void importAdifCommand(LogSession& session)
{
    // Copied before the file dialog opens, so the import goes to the log that was open when the
    // command began.
    const QString log = session.path();
    runImportCommand(
        session, QCoreApplication::translate("AdifCommands", "Import ADIF"), QCoreApplication::translate("AdifCommands", kFilter),
        [log](const QString& file, const AdifProgress& progress) { return importAdif(file, log, progress); },
        [](const AdifImportResult& r) { return importSummary(r, kListedRejects); });
}

} // namespace dx
