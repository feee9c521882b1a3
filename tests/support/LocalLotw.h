/*
 * Answers HTTPS requests on the loopback address so that a download can be exercised without the
 * network. A caller sets body, serve and contentLength, calls listen once, and points its client
 * at address(). A request is gathered until its blank line, its target is kept in lastTarget for
 * lastQuery to take apart, and answer then sends the configured reply. fakeTqsl separately writes
 * a shell script that records the arguments it was started with.
 */
#pragma once
// A local HTTPS server in LoTW's place, with a certificate openssl makes for
// the test, LoTW's answer to a wrong login, and a script in TQSL's place.
#include "TestSupport.h"

#include <QFile>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

namespace dx::test {

inline const QByteArray kLoginPage =
    "<!DOCTYPE html><html><head><title>Logbook of the World</title></head><body>"
    "<form method=\"post\"><p>Username/Callsign: <input name=\"login\"></p>"
    "<p>Password: <input type=\"password\" name=\"password\"></p></form></body></html>\n";

// How the local server answers one request.
enum class Serve { Whole, ShortOfLength, Hang };

// A local HTTPS server with its own certificate: it keeps the last request's
// target and answers every request the same way.
class LocalLotw : public QObject {
public:
    QSslServer server;
    // Filled by listen. It is self-signed, so a client has to be told to accept it.
    QSslCertificate certificate;
    QByteArray body;
    Serve serve = Serve::Whole;
    bool contentLength = true;
    QByteArray lastTarget;
    // QPointer turns null when a socket is deleted, so the list never holds dangling pointers.
    QList<QPointer<QSslSocket>> sockets;

    bool listen(const QString& folder, QString& why)
    {
        const QString key = folder + QStringLiteral("/key.pem");
        const QString cert = folder + QStringLiteral("/cert.pem");
        QProcess openssl;
        // With -nodes the key is stored without a passphrase, so QSslKey can read it below. The
        // alternative names cover the address used in address() as well as localhost.
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                       "-days", "30", "-subj", "/CN=127.0.0.1", "-addext",
                       "subjectAltName=IP:127.0.0.1,DNS:localhost"});
        // waitForFinished also returns false when openssl could not be started.
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
            why = QStringLiteral("openssl could not make a certificate: ") +
                  QString::fromLocal8Bit(openssl.readAllStandardError());
            return false;
        }
        const QList<QSslCertificate> certs = QSslCertificate::fromPath(cert);
        QFile kf(key);
        if (certs.isEmpty() || !kf.open(QIODevice::ReadOnly)) {
            why = QStringLiteral("the certificate could not be read");
            return false;
        }
        certificate = certs.first();
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(certificate);
        tls.setPrivateKey(QSslKey(kf.readAll(), QSsl::Rsa));
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        server.setSslConfiguration(tls);
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied.
            while (auto* s = qobject_cast<QSslSocket*>(server.nextPendingConnection())) {
                sockets << s;
                // A request can arrive in pieces; this buffer belongs to one connection and lives
                // as long as its lambda.
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(s, &QSslSocket::readyRead, this, [this, s, buffer] {
                    *buffer += s->readAll();
                    if (!buffer->contains("\r\n\r\n"))
                        return;
                    // "GET /a?b=1 HTTP/1.1" split at blanks gives "/a?b=1" as element 1.
                    lastTarget = buffer->split(' ').value(1);
                    buffer->clear();
                    answer(s);
                });
            }
        });
        // No port is named, so the system picks a free one, which address() reads back.
        if (!server.listen(QHostAddress::LocalHost)) {
            why = server.errorString();
            return false;
        }
        return true;
    }

    QUrl address() const
    {
        return QUrl(QStringLiteral("https://127.0.0.1:%1/lotwuser/lotwreport.adi").arg(server.serverPort()));
    }

    QUrlQuery lastQuery() const
    {
        // Without a '?' indexOf gives -1, so the text is taken from position 0, the whole target.
        const QByteArray q = lastTarget.mid(lastTarget.indexOf('?') + 1);
        return QUrlQuery(QString::fromLatin1(q));
    }

    void answer(QSslSocket* s)
    {
        // The connection stays open and silent, so the client has to run into its own time limit.
        if (serve == Serve::Hang)
            return;
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n";
        if (contentLength)
            head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        head += "\r\n";
        s->write(head);
        // A body of 100 bytes is announced as 100 but only 50 are sent before the connection
        // closes.
        s->write(serve == Serve::ShortOfLength ? body.left(body.size() / 2) : body);
        s->disconnectFromHost();
    }
};

// A program in TQSL's place: it writes its arguments, one a line, beside
// itself and ends with the given status after printing a TQSL-like line.
inline QString fakeTqsl(const QString& folder, const QByteArray& body)
{
    const QString path = folder + QStringLiteral("/tqsl");
    writeFile(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace dx::test
