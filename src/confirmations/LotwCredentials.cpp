/*
 * Reads, writes and removes the LoTW password as asynchronous QtKeychain jobs, and can ask the
 * operator for it instead. Each of the three keyring calls makes a job and gives it to run, which
 * sets it up and starts it; when it ends, answerOf turns its error into a KeyringAnswer for the
 * caller's callback. The calls return before the result is known.
 */
#include "confirmations/LotwCredentials.h"

#include "platform/Ui.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>

namespace dx {

namespace {

KeyringAnswer answerOf(const QKeychain::Job& job)
{
    KeyringAnswer a;
    switch (job.error()) {
    case QKeychain::NoError:
        a.outcome = KeyringAnswer::Outcome::Done;
        break;
    case QKeychain::EntryNotFound:
        a.outcome = KeyringAnswer::Outcome::NotFound;
        break;
    // A refused access counts as no keyring too, so the caller can treat both by asking the
    // operator; the message keeps the reason.
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        a.outcome = KeyringAnswer::Outcome::NoKeyring;
        a.message = QCoreApplication::translate("LotwCredentials", "The desktop's keyring is not available (%1).").arg(job.errorString());
        break;
    default:
        // A Secret Service that is not running shows up as a D-Bus error here.
        a.outcome = KeyringAnswer::Outcome::NoKeyring;
        a.message = QCoreApplication::translate("LotwCredentials", "The desktop's keyring could not be used (%1).").arg(job.errorString());
        break;
    }
    return a;
}

// Runs a job with the settings every job shares: never a plain-text fallback.
void run(QKeychain::Job* job, const QString& login, std::function<void(QKeychain::Job*)> finish)
{
    // The job deletes itself once it has finished, so its pointer must not be kept beyond the
    // callback.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    // The key is normalised here for reading, writing and removing alike, so " Abc" and "abc"
    // reach the same entry.
    job->setKey(login.trimmed().toLower());
    // Connected before start, so that the end of the job cannot be missed.
    QObject::connect(job, &QKeychain::Job::finished, job, [finish = std::move(finish)](QKeychain::Job* j) {
        finish(j);
    });
    job->start();
}

} // namespace

void readLotwPassword(const QString& login, KeyringCallback done)
{
    auto* job = new QKeychain::ReadPasswordJob(kLotwKeyringService);
    // run hands back the very job made above, which is why the cast to the read job holds. The
    // password is filled in only on success and stays empty otherwise.
    run(job, login, [done = std::move(done)](QKeychain::Job* j) {
        KeyringAnswer a = answerOf(*j);
        if (a.ok())
            a.password = static_cast<QKeychain::ReadPasswordJob*>(j)->textData();
        done(a);
    });
}

void writeLotwPassword(const QString& login, const QString& password, KeyringCallback done)
{
    auto* job = new QKeychain::WritePasswordJob(kLotwKeyringService);
    job->setTextData(password);
    run(job, login, [done = std::move(done)](QKeychain::Job* j) { done(answerOf(*j)); });
}

void removeLotwPassword(const QString& login, KeyringCallback done)
{
    auto* job = new QKeychain::DeletePasswordJob(kLotwKeyringService);
    run(job, login, [done = std::move(done)](QKeychain::Job* j) { done(answerOf(*j)); });
}

bool askLotwPassword(const QString& login, bool keyringMissing, QString& password)
{
    QString prompt = QCoreApplication::translate("LotwCredentials", "Password of the LoTW account %1:").arg(login);
    if (keyringMissing)
        prompt = QCoreApplication::translate("LotwCredentials", "The desktop has no keyring to keep the LoTW password, so it is "
                                "asked each time.\n\n") + prompt;
    return ui().askPassword(prompt, QCoreApplication::translate("LotwCredentials", "Download from LoTW"), password);
}

} // namespace dx
