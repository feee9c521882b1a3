/*
 * Carries out the LoTW commands: fetching confirmations, uploading unsent contacts through TQSL,
 * and editing the settings with the password. Keyring calls, downloads and uploads answer by
 * callback or signal, and a local event loop waits for them so that each command reads from top to
 * bottom. Since other events run during that wait, the download and the upload share one flag that
 * keeps a second job out. Lasting changes come after success: a typed password is kept once the
 * download went through, and contacts are marked sent once TQSL has taken them.
 */
#include "tools/LotwCommands.h"

#include "confirmations/LotwCredentials.h"
#include "confirmations/LotwDownload.h"
#include "confirmations/LotwSettings.h"
#include "confirmations/TqslUpload.h"
#include "exchange/ConfirmationImport.h"
#include "platform/Ui.h"
#include "session/LogSession.h"
#include "shared/AppPaths.h"
#include "store/DbEngine.h"
#include "tools/LotwSettingsDialog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace dx {

namespace {

// Unmatched records named in the message box; the rest are counted.
constexpr int kListed = 30;

// A download or upload runs its own event loop: no second one starts meanwhile.
bool gRunning = false;

// Frees the flag on each way out of a command. Create it only after testing gRunning, because its
// destructor clears the flag whoever set it.
struct RunningGuard {
    RunningGuard() { gRunning = true; }
    ~RunningGuard() { gRunning = false; }
};

// Extra CA certificates and a timeout for later downloads, set through setLotwDownloadTrust. An
// empty list adds nothing, and 0 leaves the download's own timeout in place.
QList<QSslCertificate> gTrusted;
int gTimeoutMs = 0;

// Only marked for translation here; each use passes it through translate, when the translator is
// loaded.
const char* const kSettingsHint = QT_TRANSLATE_NOOP("LotwCommands", "Confirmations > LoTW Settings");

// Runs a keyring call in a local event loop until it has answered.  The
// answer lands in shared state, so a loop left early (the program quitting)
// leaves nothing dangling.
KeyringAnswer waitForKeyring(const std::function<void(KeyringCallback)>& call)
{
    // Owned jointly by this function and the callback, so whichever finishes last frees it.
    struct State {
        std::optional<KeyringAnswer> answer;
        QEventLoop loop;
    };
    auto state = std::make_shared<State>();
    call([state](const KeyringAnswer& a) {
        state->answer = a;
        state->loop.quit();
    });
    // The callback may already have run inside the call. Quitting a loop that is not running has
    // no effect, so starting it then would wait for an answer that has already come.
    if (!state->answer)
        state->loop.exec();
    // The loop ended without an answer; this is reported as a failure, so callers need no separate
    // case for it.
    if (!state->answer) {
        KeyringAnswer none;
        none.outcome = KeyringAnswer::Outcome::Failed;
        return none;
    }
    return *state->answer;
}

// A progress window that only ends when the job does; Cancel asks the job to stop.
std::unique_ptr<QProgressDialog> progressWindow(LogSession& session, const QString& title, const QString& label,
                                                const QString& name)
{
    // A range of 0 to 0 shows a busy bar; the download sets a real maximum once it knows the size.
    auto p = std::make_unique<QProgressDialog>(label, QCoreApplication::translate("LotwCommands", "Cancel"), 0, 0, session.window());
    p->setWindowTitle(title);
    p->setAccessibleName(name);
    p->setWindowModality(Qt::ApplicationModal);
    // By default the dialog resets and hides itself when the value reaches the maximum, which
    // would happen here while the job still runs.
    p->setAutoClose(false);
    p->setAutoReset(false);
    p->setMinimumDuration(0);
    // Shown at once: window events run while the job does, and the modal
    // window keeps the other commands out meanwhile.
    p->show();
    return p;
}

} // namespace

void setLotwDownloadTrust(const QList<QSslCertificate>& certificates, int timeoutMs)
{
    gTrusted = certificates;
    gTimeoutMs = timeoutMs;
}

void downloadFromLotwCommand(LogSession& session)
{
    // The wait loops below let events through, so the command can be called again before it has
    // returned.
    if (gRunning)
        return;
    RunningGuard guard;
    const QString ini = iniPath();
    const LotwSettings settings = LotwSettings::load(ini);
    if (settings.login.isEmpty()) {
        ui().message(QCoreApplication::translate("LotwCommands", "Enter your LoTW user name in %1 first.").arg(QCoreApplication::translate("LotwCommands", kSettingsHint)),
                     QCoreApplication::translate("LotwCommands", "Download from LoTW"));
        return;
    }

    // The password: from the keyring, else asked (and kept once LoTW took it).
    const KeyringAnswer kept = waitForKeyring([&](KeyringCallback cb) { readLotwPassword(settings.login, cb); });
    QString password;
    bool typed = false;
    if (kept.ok() && !kept.password.isEmpty()) {
        password = kept.password;
    } else {
        const bool keyringMissing = kept.outcome != KeyringAnswer::Outcome::NotFound;
        // Cancelling or leaving the password empty ends the command without a message.
        if (!askLotwPassword(settings.login, keyringMissing, password) || password.isEmpty())
            return;
        typed = true;
    }
    // Both outcomes show that the keyring answered, so a typed password can be stored there later.
    // After any other outcome no attempt is made.
    const bool keyring = kept.outcome == KeyringAnswer::Outcome::Done
                         || kept.outcome == KeyringAnswer::Outcome::NotFound;

    // Declared outside the block, so that the answer outlives the download and its progress
    // window, both gone before the messages below.
    LotwAnswer answer;
    {
        LotwDownload download;
        download.addCaCertificates(gTrusted);
        if (gTimeoutMs > 0)
            download.setTimeout(gTimeoutMs);
        const auto progress = progressWindow(session, QCoreApplication::translate("LotwCommands", "Download from LoTW"),
                                             QCoreApplication::translate("LotwCommands", "Downloading the confirmations from LoTW ..."),
                                             QCoreApplication::translate("LotwCommands", "Download progress"));
        QEventLoop loop;
        bool done = false;
        QObject::connect(&download, &LotwDownload::progress, progress.get(), [&](qint64 received, qint64 total) {
            // While the total is unknown the bar stays busy. With 1048576 bytes in total and
            // 524288 received, the maximum is 1024 and the value 512. A total under 1024 would
            // divide to 0, which means busy again, so the maximum is at least 1.
            if (total > 0) {
                // In kilobytes: a progress bar counts in int.
                progress->setMaximum(int(qMax<qint64>(total / 1024, 1)));
                progress->setValue(int(qMin(received, total) / 1024));
            }
        });
        QObject::connect(&download, &LotwDownload::finished, &loop, [&](const LotwAnswer& a) {
            answer = a;
            done = true;
            loop.quit();
        });
        // Cancel does not leave the loop itself: the job is asked to stop, and its finished signal
        // ends the wait.
        QObject::connect(progress.get(), &QProgressDialog::canceled, &download, &LotwDownload::cancel);
        download.start({QUrl(settings.address), settings.login, password, settings.lastQsl, settings.ownCall});
        // The job may finish within start, and the quit would then have come too early to end this
        // loop.
        if (!done)
            loop.exec();
        // The loop was left without a result, as when the program quits: stop the job and go
        // without a message.
        if (!done) {
            download.cancel();
            return;
        }
        progress->hide();
    }

    if (!answer.ok()) {
        QString text = answer.message;
        // Only for a password taken from the keyring; one just typed cannot be out of date there.
        if (answer.outcome == LotwAnswer::Outcome::LoginRefused && !typed)
            text += QCoreApplication::translate("LotwCommands", "\n\nThe password kept in the keyring may be out of date: enter the new one in %1.")
                        .arg(QCoreApplication::translate("LotwCommands", kSettingsHint));
        ui().message(text, QCoreApplication::translate("LotwCommands", "Download from LoTW"));
        return;
    }

    QString note;
    // Reached only after a successful download, so a mistyped password is not stored.
    if (typed && keyring) {
        const KeyringAnswer stored = waitForKeyring([&](KeyringCallback cb) {
            writeLotwPassword(settings.login, password, cb);
        });
        if (!stored.ok())
            note = QCoreApplication::translate("LotwCommands", "\n\nThe password could not be kept in the keyring: %1").arg(stored.message);
    }

    ui().setBusy(true);
    const ConfirmationSummary r = importConfirmations(session.path(), answer.adif, ConfirmationService::Lotw);
    ui().setBusy(false);
    // The starting point moves on only after an import that did not fail; otherwise the next
    // download would pass over confirmations that never reached the log.
    if (!r.failed() && !LotwSettings::saveLastQsl(ini, nextQslSince(settings.lastQsl, answer)))
        note += QCoreApplication::translate("LotwCommands", "\n\n%1 could not be written: the next download asks again for the same "
                               "confirmations.").arg(ini);
    ui().message(confirmationSummaryText(r, kListed) + note, QCoreApplication::translate("LotwCommands", "Download from LoTW"));
    // Many contacts changed: the window and the standings read the log again.
    if (!r.matched.isEmpty())
        session.refreshAfterChange();
}

void uploadToLotwCommand(LogSession& session)
{
    if (gRunning)
        return;
    RunningGuard guard;
    const QString title = QCoreApplication::translate("LotwCommands", "Upload to LoTW");
    const LotwSettings settings = LotwSettings::load(iniPath());
    const QString program = findTqsl(settings.tqslProgram);
    if (program.isEmpty()) {
        ui().message(tqslMissingMessage(), title);
        return;
    }
    if (settings.stationLocation.isEmpty()) {
        ui().message(QCoreApplication::translate("LotwCommands", "Choose the TQSL station location to sign with in %1 first.").arg(QCoreApplication::translate("LotwCommands", kSettingsHint)),
                     title);
        return;
    }

    // Deletes the folder and the file when the command returns, so it must live until TQSL has
    // finished reading.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        ui().message(QCoreApplication::translate("LotwCommands", "No temporary folder could be made for the upload: %1.").arg(folder.errorString()),
                     title);
        return;
    }
    const QString file = folder.filePath(QStringLiteral("lotw-upload.adi"));
    ui().setBusy(true);
    // Besides writing the file, this returns the ids of the contacts in it, the same list that is
    // marked sent at the end.
    const AdifExportResult written = exportUnsent(session.path(), UnsentService::Lotw, file);
    ui().setBusy(false);
    if (written.dbError) {
        ShowError(QCoreApplication::translate("LotwCommands", "Upload Error"), *written.dbError);
        return;
    }
    if (!written.fileError.isEmpty()) {
        ui().message(written.fileError, title);
        return;
    }
    // Stops here rather than start TQSL on a file without contacts.
    if (written.ids.isEmpty()) {
        ui().message(QCoreApplication::translate("LotwCommands", "Every contact has been sent to LoTW already: nothing to upload."), title);
        return;
    }

    TqslResult result;
    {
        TqslUpload upload;
        const auto progress = progressWindow(
            session, title,
            QCoreApplication::translate("LotwCommands", "TQSL is signing and uploading %1 %2 ...")
                .arg(written.ids.size())
                .arg(written.ids.size() == 1 ? QCoreApplication::translate("LotwCommands", "contact")
                                             : QCoreApplication::translate("LotwCommands", "contacts")),
            QCoreApplication::translate("LotwCommands", "Upload progress"));
        QEventLoop loop;
        bool done = false;
        // Each line TQSL prints replaces the label, so the window shows what it is doing now.
        QObject::connect(&upload, &TqslUpload::outputLine, progress.get(),
                         [&](const QString& line) { progress->setLabelText(line); });
        QObject::connect(&upload, &TqslUpload::finished, &loop, [&](const TqslResult& r) {
            result = r;
            done = true;
            loop.quit();
        });
        QObject::connect(progress.get(), &QProgressDialog::canceled, &upload, &TqslUpload::cancel);
        upload.start({program, settings.stationLocation, settings.certificateCall, file});
        // As in the download: wait only if the job has not finished within start.
        if (!done)
            loop.exec();
        if (!done) {
            upload.cancel();
            return;
        }
        progress->hide();
    }

    // The result decides whether the contacts count as sent. If not, the log stays untouched and
    // they go out with the next upload.
    if (!result.markSent()) {
        ui().message(result.message, title);
        return;
    }
    // Exactly the contacts of the file TQSL took, dated by the UTC day.
    if (const auto e = markSent(session.path(), UnsentService::Lotw, written.ids,
                                QDateTime::currentDateTimeUtc().date())) {
        // Has its own wording because the upload has already happened and only the marking in the
        // log failed.
        ShowError(QCoreApplication::translate("LotwCommands", "TQSL uploaded the contacts, but they could not be marked sent"), *e);
        return;
    }
    ui().message(QCoreApplication::translate("LotwCommands", "%1 %2 uploaded to LoTW and marked sent.")
                     .arg(written.ids.size())
                     .arg(written.ids.size() == 1 ? QCoreApplication::translate("LotwCommands", "contact")
                                             : QCoreApplication::translate("LotwCommands", "contacts")),
                 title);
    session.refreshAfterChange();
}

void lotwSettingsCommand(LogSession& session)
{
    const QString ini = iniPath();
    LotwSettingsDialog dialog(LotwSettings::load(ini), session.window());
    // Cancel leaves the settings and the keyring as they were.
    if (ui().showModal(&dialog) != QDialog::Accepted)
        return;
    const LotwSettings s = dialog.settings();
    // Saved before the password is looked at; if the file cannot be written, the keyring is not
    // touched either.
    if (!s.save(ini)) {
        ui().message(QCoreApplication::translate("LotwCommands", "%1 could not be written: the LoTW settings were not kept.").arg(ini),
                     QCoreApplication::translate("LotwCommands", "LoTW Settings"));
        return;
    }
    const QString password = dialog.password();
    // An empty field means no new password, so one already in the keyring stays.
    if (password.isEmpty())
        return;
    // The keyring entry is filed under the user name, so without one there is nothing to store it
    // by. The other settings are already saved at this point.
    if (s.login.isEmpty()) {
        ui().message(QCoreApplication::translate("LotwCommands", "The password was not kept: it belongs to a LoTW user name, and none was entered."),
                     QCoreApplication::translate("LotwCommands", "LoTW Settings"));
        return;
    }
    const KeyringAnswer stored = waitForKeyring([&](KeyringCallback cb) { writeLotwPassword(s.login, password, cb); });
    if (!stored.ok())
        ui().message(QCoreApplication::translate("LotwCommands", "%1\n\nThe password was not kept: the download asks for it each time.")
                         .arg(stored.message),
                     QCoreApplication::translate("LotwCommands", "LoTW Settings"));
}

} // namespace dx
