/*
 * Fetches the confirmation report from LoTW and decides whether what came is a whole ADIF report.
 * start checks the address, builds the request and begins the transfer; success, failure, timeout
 * and cancel all end in onFinished, which sorts them into outcomes and gives the body of a good
 * transfer to classifyLotwBody. One download runs at a time: reply_ is set by start and cleared by
 * onFinished. The date for the next request moves on only after a complete report.
 */
#include "confirmations/LotwDownload.h"

#include "exchange/AdifFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrlQuery>

namespace dx {

namespace {

// Only marked for translation here and translated where it is used; the context "LotwDownload"
// must be the same in both places or the translation is not found.
const char* const kNoReport = QT_TRANSLATE_NOOP("LotwDownload",
    "LoTW did not send a confirmation report.  It answers a wrong user name or password "
    "with a web page instead: check the login of your LoTW account and try again.  "
    "Nothing was changed.");
const char* const kCutOff = QT_TRANSLATE_NOOP("LotwDownload",
    "The report from LoTW was cut off before its end.  Nothing was changed; try the "
    "download again.");

// The message for a failed transfer.  Qt's own error texts can hold the
// request's address, and with it the password, so they are never shown.
QString networkMessage(QNetworkReply::NetworkError error, int httpStatus)
{
    QString why;
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        why = QCoreApplication::translate("LotwDownload", "the server refused the connection");
        break;
    case QNetworkReply::HostNotFoundError:
        why = QCoreApplication::translate("LotwDownload", "the server's name was not found (is the computer online?)");
        break;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        why = QCoreApplication::translate("LotwDownload", "the network is not available");
        break;
    case QNetworkReply::SslHandshakeFailedError:
        why = QCoreApplication::translate("LotwDownload", "the server's certificate could not be verified");
        break;
    case QNetworkReply::RemoteHostClosedError:
        why = QCoreApplication::translate("LotwDownload", "the server closed the connection");
        break;
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        why = QCoreApplication::translate("LotwDownload", "the proxy failed");
        break;
    default:
        // With an HTTP status the server did answer, so 503 is shown as such; a status of 0 means
        // no answer came and Qt's error number is shown instead.
        why = httpStatus > 0 ? QCoreApplication::translate("LotwDownload", "the server answered with HTTP status %1").arg(httpStatus)
                             : QCoreApplication::translate("LotwDownload", "network error %1").arg(int(error));
        break;
    }
    return QCoreApplication::translate("LotwDownload", "The LoTW report could not be downloaded: %1.  Nothing was changed.").arg(why);
}

// Lower-casing bytes keeps their number, so the position found is valid in the original text as
// well.
qsizetype lastIndexOfNoCase(const QByteArray& text, const QByteArray& what)
{
    return text.toLower().lastIndexOf(what.toLower());
}

bool onlySpaceFrom(const QByteArray& text, qsizetype from)
{
    return text.mid(from).trimmed().isEmpty();
}

} // namespace

// Items already in the query of the address are kept and the report's own are added after them. A
// blank date or call sign is left out of the request rather than sent empty.
QUrl lotwRequestUrl(const LotwQuery& q)
{
    QUrl url = q.address;
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("login"), q.login);
    query.addQueryItem(QStringLiteral("password"), q.password);
    query.addQueryItem(QStringLiteral("qso_query"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("qso_qsl"), QStringLiteral("yes"));
    if (!q.qslSince.trimmed().isEmpty())
        query.addQueryItem(QStringLiteral("qso_qslsince"), q.qslSince.trimmed());
    if (!q.ownCall.trimmed().isEmpty())
        query.addQueryItem(QStringLiteral("qso_owncall"), q.ownCall.trimmed().toUpper());
    // Every character outside the unreserved set is percent-encoded, so a
    // '+', '&' or '=' in the password reaches LoTW as typed.
    QString encoded;
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (!encoded.isEmpty())
            encoded += QLatin1Char('&');
        encoded += QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=') +
                   QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    url.setQuery(encoded, QUrl::StrictMode);
    return url;
}

// Returns an empty string when the address can be used. The messages show it without its query and
// user info, as either could hold login data.
QString lotwAddressProblem(const QUrl& address)
{
    if (!address.isValid() || address.host().isEmpty())
        return QCoreApplication::translate("LotwDownload", "The LoTW address \"%1\" is not a web address.")
            .arg(address.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));
    if (address.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return QCoreApplication::translate("LotwDownload", "The LoTW address \"%1\" does not start with https://: the password "
                              "is only sent over an encrypted connection.")
            .arg(address.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));
    return {};
}

// Judges the answer by its content, since a refused login also arrives as a successful transfer.
// The checks run from empty body to missing header to cut-off records, and only a body that passes
// them all becomes a Report.
LotwAnswer classifyLotwBody(const QByteArray& body)
{
    LotwAnswer a;
    if (body.trimmed().isEmpty()) {
        a.outcome = LotwAnswer::Outcome::Incomplete;
        a.message = QCoreApplication::translate("LotwDownload", "LoTW sent an empty answer.  Nothing was changed; try the download again.");
        return a;
    }
    // The header's end must lie within the first 65536 bytes; a web page without it is taken as a
    // refused login.
    const qsizetype eoh = lastIndexOfNoCase(body.left(64 * 1024), "<eoh>");
    if (eoh < 0) {
        a.outcome = LotwAnswer::Outcome::LoginRefused;
        a.message = QCoreApplication::translate("LotwDownload", kNoReport);
        return a;
    }
    // The report ends with LoTW's end marker; what stands before it is read
    // as ADIF.  Without the marker the records alone must be whole.
    QByteArray adif = body;
    const qsizetype eof = lastIndexOfNoCase(adif, "<APP_LoTW_EOF>");
    // The 14 is the length of the end marker. It counts only after the header and with nothing but
    // white space behind it, so the same text inside a record does not cut the report.
    if (eof > eoh && onlySpaceFrom(adif, eof + 14))
        adif.truncate(eof);

    // The buffer reads adif in place, so adif must already be truncated here and must not change
    // while the reader is in use.
    QBuffer buffer(&adif);
    buffer.open(QIODevice::ReadOnly);
    AdifReader reader(&buffer);
    AdifRecord record;
    int records = 0;
    bool cut = false;
    while (reader.next(record)) {
        if (!record.error.isEmpty())
            cut = true;
        ++records;
    }
    // Text after the last <eor> that is not a record's end is a record cut short.
    const qsizetype lastEor = lastIndexOfNoCase(adif, "<eor>");
    // Both tags are five characters long. With no record at all the check starts behind the
    // header, so a report with no confirmations still passes as whole.
    if (!onlySpaceFrom(adif, lastEor >= 0 ? lastEor + 5 : eoh + 5))
        cut = true;

    // -1 stands for no usable count, and then this check is skipped. With 120 announced and 118
    // read the report is cut; more records than announced are accepted.
    int announced = -1;
    for (const AdifField& f : reader.header()) {
        if (f.name == "APP_LOTW_LASTQSL")
            a.lastQsl = f.value.trimmed();
        else if (f.name == "APP_LOTW_NUMREC") {
            bool ok = false;
            const int n = f.value.trimmed().toInt(&ok);
            if (ok)
                announced = n;
        }
    }
    if (announced >= 0 && records < announced)
        cut = true;
    a.records = records;
    if (cut) {
        a.outcome = LotwAnswer::Outcome::Incomplete;
        a.message = QCoreApplication::translate("LotwDownload", kCutOff);
        // The date from a cut report is dropped, as asking from it next time would miss the
        // records that were lost.
        a.lastQsl.clear();
        return a;
    }
    a.outcome = LotwAnswer::Outcome::Report;
    // The caller gets the body as received, end marker included; only the local copy was
    // truncated.
    a.adif = body;
    return a;
}

// The kept date stays unless the answer is good and brings a new one, so a failed download is
// asked for again from the same date.
QString nextQslSince(const QString& kept, const LotwAnswer& answer)
{
    return answer.ok() && !answer.lastQsl.isEmpty() ? answer.lastQsl : kept;
}

LotwDownload::LotwDownload(QObject* parent)
    : QObject(parent), nam_(new QNetworkAccessManager(this))
{
}

LotwDownload::~LotwDownload()
{
    if (reply_) {
        // Disconnected first, because abort makes the reply finish and onFinished would then emit
        // from an object being destroyed.
        reply_->disconnect(this);
        reply_->abort();
    }
}

void LotwDownload::start(const LotwQuery& query)
{
    // A second start during a download is ignored and gets no answer of its own.
    if (reply_)
        return;
    cancelled_ = false;
    const QString problem = lotwAddressProblem(query.address);
    if (!problem.isEmpty()) {
        LotwAnswer a;
        a.outcome = LotwAnswer::Outcome::BadAddress;
        a.message = problem;
        // Sent from the event loop, so finished comes after start has returned, as it does for a
        // real transfer. With this as context the call is dropped if the object is deleted first.
        QTimer::singleShot(0, this, [this, a] { emit finished(a); });
        return;
    }
    QNetworkRequest request(lotwRequestUrl(query));
    // The limit is on time without data, not on the whole download, so a long report that keeps
    // arriving is not stopped.
    request.setTransferTimeout(timeoutMs_);
    // The password travels in the query: a redirect may only stay on the same server.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    if (!extraCa_.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // Added to the system's default certificates, not put in their place.
        tls.addCaCertificates(extraCa_);
        request.setSslConfiguration(tls);
    }
    reply_ = nam_->get(request);
    connect(reply_, &QNetworkReply::downloadProgress, this, &LotwDownload::progress);
    connect(reply_, &QNetworkReply::finished, this, &LotwDownload::onFinished);
}

void LotwDownload::cancel()
{
    if (!reply_)
        return;
    // Set before abort, which can run onFinished before it returns; set later, the cancel would be
    // reported as a timeout.
    cancelled_ = true;
    reply_->abort();
}

void LotwDownload::onFinished()
{
    QNetworkReply* reply = reply_;
    if (!reply)
        return;
    // Cleared before the answer is emitted, so a slot on finished can start the next download at
    // once. The reply is still emitting its own signal, so it is deleted later.
    reply_ = nullptr;
    reply->deleteLater();

    LotwAnswer a;
    const QNetworkReply::NetworkError error = reply->error();
    // 0 when no HTTP answer came, which separates a connection lost after the headers from one
    // that never got that far.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Must be tested before the error, because a cancel and a timeout can end with the same error
    // code.
    if (cancelled_) {
        a.outcome = LotwAnswer::Outcome::Cancelled;
        a.message = QCoreApplication::translate("LotwDownload", "The LoTW download was cancelled.  Nothing was changed.");
    } else if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        // A transfer timeout aborts the reply as a cancel would.
        a.outcome = LotwAnswer::Outcome::TimedOut;
        // The seconds are rounded up: 1500 ms is shown as 2, and a short limit never as 0.
        a.message = QCoreApplication::translate("LotwDownload", "LoTW did not answer in time (%1 seconds without data).  Nothing "
                                   "was changed; try again later.")
                        .arg((timeoutMs_ + 999) / 1000);
    } else if (error == QNetworkReply::RemoteHostClosedError && status > 0) {
        // The headers came, then the connection ended early.
        a.outcome = LotwAnswer::Outcome::Incomplete;
        a.message = QCoreApplication::translate("LotwDownload", kCutOff);
    } else if (error != QNetworkReply::NoError) {
        a.outcome = LotwAnswer::Outcome::NetworkError;
        a.message = networkMessage(error, status);
    } else {
        const QByteArray body = reply->readAll();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // Qt unpacks a compressed body, whose announced length is the packed one.
        const bool packed = !reply->rawHeader("Content-Encoding").isEmpty();
        // 5000 bytes announced and 4200 received means a cut report. Without an announced length
        // the decision is left to classifyLotwBody.
        if (length.isValid() && !packed && length.toLongLong() != body.size()) {
            a.outcome = LotwAnswer::Outcome::Incomplete;
            a.message = QCoreApplication::translate("LotwDownload", kCutOff);
        } else {
            a = classifyLotwBody(body);
        }
    }
    finish(a);
}

void LotwDownload::finish(const LotwAnswer& answer) { emit finished(answer); }

} // namespace dx
