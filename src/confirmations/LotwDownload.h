#pragma once
// Fetches the LoTW confirmation report (lotwreport.adi) over HTTPS in the
// event loop: the request carries the documented query (login, password,
// qso_query=1, qso_qsl=yes, qso_qslsince, qso_owncall), progress is
// reported, the operator can cancel, and a transfer that stalls ends after a
// timeout.  The answer is checked before anyone imports it: a page without
// <eoh> is LoTW refusing the login, and a report with fewer records than its
// APP_LoTW_NUMREC or a last record cut short is incomplete.  Only https
// addresses are used, and no message ever holds the password.
#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

namespace dx {

struct LotwQuery {
    QUrl address;     // the report's address (LotwSettings::address)
    QString login;
    QString password;
    QString qslSince; // APP_LoTW_LASTQSL of the last download; empty: every confirmation
    QString ownCall;  // empty: every call of the account
};

struct LotwAnswer {
    enum class Outcome {
        Report,       // a whole report: adif holds it
        LoginRefused, // LoTW answered with a page that is no report
        Incomplete,   // the report or the transfer was cut off
        NetworkError, // no connection, refused, TLS failure, HTTP error status
        TimedOut,
        Cancelled,
        BadAddress,   // not an https address
    };
    Outcome outcome = Outcome::NetworkError;
    QByteArray adif;
    QString lastQsl; // the report's APP_LoTW_LASTQSL (empty when it has none)
    int records = 0;
    QString message; // for the operator; empty for a report

    bool ok() const { return outcome == Outcome::Report; }
};

// The request's address: the base address with the query added.
QUrl lotwRequestUrl(const LotwQuery& query);
// Why the address cannot be used (only https is), or empty.
QString lotwAddressProblem(const QUrl& address);
// Checks a complete body: a report, a refused login, or a cut-off report.
LotwAnswer classifyLotwBody(const QByteArray& body);
// The qso_qslsince to keep after a report was imported: its APP_LoTW_LASTQSL,
// or the one kept before when the report names none.
QString nextQslSince(const QString& kept, const LotwAnswer& answer);

class LotwDownload : public QObject {
    Q_OBJECT
public:
    explicit LotwDownload(QObject* parent = nullptr);
    ~LotwDownload() override;

    // A transfer without any data for this long ends as TimedOut.
    void setTimeout(int milliseconds) { timeoutMs_ = milliseconds; }
    int timeout() const { return timeoutMs_; }
    // Certificates trusted beside the system's (a local test server's own).
    void addCaCertificates(const QList<QSslCertificate>& certificates) { extraCa_ += certificates; }

    // Starts the download; finished() follows exactly once, also for an
    // address that cannot be used (then from the event loop).
    void start(const LotwQuery& query);
    // Ends a running download with Outcome::Cancelled.
    void cancel();
    bool running() const { return !reply_.isNull(); }

signals:
    // Bytes received so far and the size announced (-1 when unknown).
    void progress(qint64 received, qint64 total);
    void finished(const dx::LotwAnswer& answer);

private:
    void onFinished();
    void finish(const LotwAnswer& answer);

    QNetworkAccessManager* nam_;
    QPointer<QNetworkReply> reply_;
    QList<QSslCertificate> extraCa_;
    int timeoutMs_ = 120'000;
    bool cancelled_ = false;
};

} // namespace dx
