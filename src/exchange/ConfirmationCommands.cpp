#include "exchange/ConfirmationCommands.h"

#include "exchange/ConfirmationImport.h"
#include "platform/Ui.h"
#include "session/LogSession.h"

#include <QCoreApplication>
#include <QFile>

namespace dx {

namespace {
// Unmatched records named in the message box; the rest are counted.
constexpr int kListed = 30;
} // namespace

void importConfirmationsCommand(LogSession& session)
{
    const QString file = ui().openFileName(session.window(), QCoreApplication::translate("ConfirmationCommands", "Import Confirmations"),
                                           QCoreApplication::translate("ConfirmationCommands", "LoTW or eQSL reports (*.adi *.adif);;All files (*)"));
    if (file.isEmpty())
        return;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        ui().message(QCoreApplication::translate("ConfirmationCommands", "The file %1 cannot be read: %2.").arg(file, f.errorString()));
        return;
    }
    const QByteArray text = f.readAll();
    ui().setBusy(true);
    const ConfirmationSummary r = importConfirmations(session.path(), text);
    ui().setBusy(false);
    ui().message(confirmationSummaryText(r, kListed));
    // Many contacts changed: the window and the standings read the log
    // again, as after an ADIF import.
    if (!r.matched.isEmpty())
        session.refreshAfterChange();
}

} // namespace dx
