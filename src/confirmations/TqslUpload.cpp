/*
 * Runs TQSL as a child process and turns the way it ends into one TqslResult. start() checks the
 * job and launches the process, readOutput() cuts its merged output into lines, and onFinished()
 * or onError() builds the result. Both share done_, which lets only the first of them report, and
 * both clear process_ before emitting finished().
 */
#include "confirmations/TqslUpload.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

namespace dx {

namespace {

// TQSL's last lines, where its final status stands.
QString tail(const QString& output, int lines)
{
    // Trimming can empty a line that held only blanks, so empties are removed again before
    // counting. With 10 lines left and a limit of 8, mid(2) keeps the last 8.
    QStringList all = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& l : all)
        l = l.trimmed();
    all.removeAll(QString());
    if (all.size() > lines)
        all = all.mid(all.size() - lines);
    return all.join(QLatin1Char('\n'));
}

} // namespace

QString findTqsl(const QString& setting)
{
    const QString named = setting.trimmed();
    // A setting with a slash is checked as a path, a bare name is searched on PATH. If either
    // finds nothing the result is empty; plain tqsl is tried only for a blank setting.
    if (!named.isEmpty()) {
        if (named.contains(QLatin1Char('/'))) {
            const QFileInfo info(named);
            return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
        }
        return QStandardPaths::findExecutable(named);
    }
    return QStandardPaths::findExecutable(QStringLiteral("tqsl"));
}

QString tqslMissingMessage()
{
    return QCoreApplication::translate("TqslUpload", "Uploading to LoTW needs TQSL, which is not installed.  Install the package "
        "\"trustedqsl\" (for example: sudo apt install trustedqsl), load your callsign "
        "certificate and define a station location in it, then upload again.");
}

QStringList tqslArguments(const TqslJob& job)
{
    // Each argument is its own list item, so a station location with spaces needs no quoting.
    QStringList args{QStringLiteral("-d"), QStringLiteral("-u"), QStringLiteral("-a"),
                     QStringLiteral("compliant"), QStringLiteral("-x"), QStringLiteral("-q"),
                     QStringLiteral("-l"), job.stationLocation};
    if (!job.callsign.trimmed().isEmpty())
        args << QStringLiteral("-c") << job.callsign.trimmed().toUpper();
    // An absolute path never starts with '-', so TQSL cannot read it as a switch.
    args << QFileInfo(job.adifFile).absoluteFilePath();
    return args;
}

QString tqslStatusText(int code)
{
    switch (code) {
    case 0: return QCoreApplication::translate("TqslUpload", "all contacts were signed and uploaded");
    case 1: return QCoreApplication::translate("TqslUpload", "the upload was cancelled");
    case 2: return QCoreApplication::translate("TqslUpload", "LoTW rejected the upload");
    case 3: return QCoreApplication::translate("TqslUpload", "the LoTW server gave an unexpected answer");
    case 4: return QCoreApplication::translate("TqslUpload", "TQSL reported an error");
    case 5: return QCoreApplication::translate("TqslUpload", "TQSL's signing library reported an error");
    case 6: return QCoreApplication::translate("TqslUpload", "TQSL could not open the file of contacts");
    case 7: return QCoreApplication::translate("TqslUpload", "TQSL could not write its output file");
    case 8: return QCoreApplication::translate("TqslUpload", "no contact was signed: all were already uploaded or outside "
                                  "the certificate's dates");
    case 9: return QCoreApplication::translate("TqslUpload", "some contacts were uploaded, others were skipped as already "
                                  "uploaded or outside the certificate's dates");
    case 10: return QCoreApplication::translate("TqslUpload", "TQSL did not accept its command (is the station location "
                                   "defined in TQSL?)");
    case 11: return QCoreApplication::translate("TqslUpload", "TQSL could not reach LoTW (no network, or LoTW is down)");
    // Reached for a status outside 0 to 11: 12 gives "TQSL ended with status 12".
    default: return QCoreApplication::translate("TqslUpload", "TQSL ended with status %1").arg(code);
    }
}

TqslUpload::TqslUpload(QObject* parent) : QObject(parent) {}

TqslUpload::~TqslUpload()
{
    if (process_) {
        // Disconnected first, so that the kill cannot call onFinished() on an object being
        // destroyed. The wait is limited to two seconds.
        process_->disconnect(this);
        process_->kill();
        process_->waitForFinished(2000);
    }
}

// A process still starting counts as running too.
bool TqslUpload::running() const { return process_ && process_->state() != QProcess::NotRunning; }

void TqslUpload::finishLater(const TqslResult& r)
{
    // The zero timer delays the signal until start() has returned to the event loop. With this as
    // context, it is dropped if the object is destroyed first.
    QTimer::singleShot(0, this, [this, r] { emit finished(r); });
}

void TqslUpload::start(const TqslJob& job)
{
    // A start during a running upload is ignored, before the reset below could wipe that upload's
    // output and flags.
    if (running())
        return;
    output_.clear();
    partial_.clear();
    cancelled_ = false;
    done_ = false;
    TqslResult r;
    r.outcome = TqslResult::Outcome::NotStarted;
    if (job.program.isEmpty()) {
        r.message = tqslMissingMessage();
        finishLater(r);
        return;
    }
    if (job.stationLocation.trimmed().isEmpty()) {
        r.message = QCoreApplication::translate("TqslUpload", "Choose the TQSL station location to sign with before uploading.");
        finishLater(r);
        return;
    }
    if (!QFileInfo(job.adifFile).isFile()) {
        r.message = QCoreApplication::translate("TqslUpload", "The file of contacts to upload \"%1\" is missing.").arg(job.adifFile);
        finishLater(r);
        return;
    }
    auto* p = new QProcess(this);
    // Set before start(), because the slots connected below read process_.
    process_ = p;
    p->setProcessChannelMode(QProcess::MergedChannels);
    connect(p, &QProcess::readyRead, this, &TqslUpload::readOutput);
    connect(p, &QProcess::finished, this, &TqslUpload::onFinished);
    connect(p, &QProcess::errorOccurred, this, &TqslUpload::onError);
    p->start(job.program, tqslArguments(job), QIODevice::ReadWrite);
    // TQSL reads nothing from us; an end of input keeps it from waiting.
    p->closeWriteChannel();
}

void TqslUpload::cancel()
{
    if (!running())
        return;
    // Set before the kill: a killed process ends as CrashExit, and only this flag lets
    // onFinished() tell a cancel from a crash. The result comes from there, not from here.
    cancelled_ = true;
    process_->kill();
}

void TqslUpload::readOutput()
{
    if (!process_)
        return;
    partial_ += process_->readAll();
    qsizetype nl;
    // Only whole lines are decoded, so a multi-byte character split between two reads stays
    // intact. Reads of "Sig" and "ned\nDo" give the line "Signed" and leave "Do" in partial_.
    while ((nl = partial_.indexOf('\n')) >= 0) {
        const QString line = QString::fromLocal8Bit(partial_.left(nl)).trimmed();
        partial_.remove(0, nl + 1);
        output_ += line + QLatin1Char('\n');
        if (!line.isEmpty())
            emit outputLine(line);
    }
}

void TqslUpload::onFinished(int exitCode, QProcess::ExitStatus status)
{
    if (done_)
        return;
    done_ = true;
    // Collects what arrived since the last readyRead; text left without a closing newline then
    // counts as the last line.
    readOutput();
    if (!partial_.trimmed().isEmpty()) {
        const QString line = QString::fromLocal8Bit(partial_).trimmed();
        output_ += line + QLatin1Char('\n');
        emit outputLine(line);
    }
    partial_.clear();
    TqslResult r;
    r.output = output_;
    r.exitCode = exitCode;
    const QString said = tail(output_, 8);
    // Tested before the exit status, since a cancelled run would otherwise count as crashed.
    if (cancelled_) {
        r.outcome = TqslResult::Outcome::Cancelled;
        r.message = QCoreApplication::translate("TqslUpload", "The upload was stopped.  No contact was marked sent.");
    } else if (status == QProcess::CrashExit) {
        r.outcome = TqslResult::Outcome::Crashed;
        r.message = QCoreApplication::translate("TqslUpload", "TQSL stopped unexpectedly.  No contact was marked sent.");
    } else if (exitCode == 0) {
        r.outcome = TqslResult::Outcome::Uploaded;
        r.message = QCoreApplication::translate("TqslUpload", "TQSL signed and uploaded the contacts to LoTW.");
    } else {
        // Every nonzero status lands here, even 9, where some contacts were uploaded, so
        // markSent() stays false.
        r.outcome = TqslResult::Outcome::Failed;
        r.message = QCoreApplication::translate("TqslUpload", "The upload to LoTW did not succeed: %1 (TQSL status %2).  No "
                                   "contact was marked sent.")
                        .arg(tqslStatusText(exitCode))
                        .arg(exitCode);
    }
    if (!r.markSent() && !said.isEmpty())
        r.message += QCoreApplication::translate("TqslUpload", "\n\nTQSL said:\n") + said;
    // deleteLater() because this slot runs inside the process's own signal. With process_ cleared
    // before the emit, a receiver can call start() again at once.
    process_->deleteLater();
    process_ = nullptr;
    emit finished(r);
}

void TqslUpload::onError(QProcess::ProcessError error)
{
    // Only a failed start is handled here, as no finished() signal follows it. A crash also raises
    // an error, but onFinished() reports that one.
    if (error != QProcess::FailedToStart || done_)
        return;
    done_ = true;
    TqslResult r;
    r.outcome = TqslResult::Outcome::NotStarted;
    r.message = QCoreApplication::translate("TqslUpload", "TQSL could not be started (%1).").arg(process_ ? process_->program() : QString());
    if (process_) {
        process_->deleteLater();
        process_ = nullptr;
    }
    emit finished(r);
}

} // namespace dx
