#pragma once
// Signs and uploads an ADIF file to LoTW through TQSL (Debian's trustedqsl
// package) on its command line: tqsl -d -u -a compliant -x -q -l LOCATION
// [-c CALL] FILE, run directly (no shell), in the event loop.  TQSL's exit
// status says what happened (its documented codes 0 to 11); only 0, every
// contact signed and uploaded, lets the caller mark the contacts sent.
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace dx {

struct TqslJob {
    QString program;         // tqsl's path (findTqsl)
    QString stationLocation; // required: without it TQSL would open a dialog
    QString callsign;        // -c; empty: the station location's own
    QString adifFile;        // the contacts to sign
};

struct TqslResult {
    enum class Outcome {
        Uploaded,   // exit status 0
        Failed,     // any other exit status; exitCode holds it
        NotStarted, // the program could not be started, or the job was incomplete
        Crashed,    // ended by a signal
        Cancelled,  // stopped by cancel()
    };
    Outcome outcome = Outcome::NotStarted;
    int exitCode = -1;
    QString message; // for the operator, with TQSL's own last lines on failure
    QString output;  // what TQSL wrote to stderr and stdout

    // True only when the contacts of the file may be marked sent.
    bool markSent() const { return outcome == Outcome::Uploaded; }
};

// tqsl's path: the setting when it names a program that can run, else tqsl
// on PATH; empty when there is none.
QString findTqsl(const QString& setting = {});
// What to tell the operator when findTqsl found nothing.
QString tqslMissingMessage();
// The argument list for a job.
QStringList tqslArguments(const TqslJob& job);
// TQSL's documented meaning of an exit status.
QString tqslStatusText(int exitCode);

class TqslUpload : public QObject {
    Q_OBJECT
public:
    explicit TqslUpload(QObject* parent = nullptr);
    ~TqslUpload() override;

    // Starts TQSL; finished() follows exactly once (from the event loop also
    // when the job cannot start).
    void start(const TqslJob& job);
    // Stops TQSL; nothing is marked sent.
    void cancel();
    bool running() const;

signals:
    // One line TQSL wrote (its status lines go to stderr).
    void outputLine(const QString& line);
    void finished(const dx::TqslResult& result);

private:
    void readOutput();
    void onFinished(int exitCode, QProcess::ExitStatus status);
    void onError(QProcess::ProcessError error);
    void finishLater(const TqslResult& result);

    QPointer<QProcess> process_;
    QString output_;
    QByteArray partial_;
    bool cancelled_ = false;
    bool done_ = false;
};

} // namespace dx
