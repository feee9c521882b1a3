/*
 * Settles over a local socket whether this process is the first one for its key. handOverToRunning
 * looks for a listener, starts listening itself when none answers, and asks once more when the
 * name turns out to be taken. The exchange is one line each way: the later start sends kRequest,
 * and the listener answers with kReply and emits activateRequested.
 */
#include "platform/SingleInstance.h"

#include "shared/AppPaths.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

namespace dx {

namespace {
const QByteArray kRequest = "ACTIVATE\n";
const QByteArray kReply = "OK\n";
} // namespace

SingleInstance::SingleInstance(QString key, QObject* parent) : QObject(parent), key_(std::move(key)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultKey()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    // A shortened hash stands in for the folder, so the key stays short and this part holds no
    // path separators.
    const QByteArray folder =
        QCryptographicHash::hash(appFolder().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("dxskyvane-%1-%2").arg(user, QString::fromLatin1(folder));
}

bool SingleInstance::sendRequest(int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(key_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kRequest);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // Wait until the first instance has taken the request.
    while (socket.bytesAvailable() < kReply.size())
        if (!socket.waitForReadyRead(timeoutMs))
            break;
    // Reached with or without the reply: once the request is written, a missing answer still
    // counts as handed over.
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen()
{
    if (!server_) {
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
    }
    if (!server_->listen(key_))
        return false;
    // Connected only after listening succeeded, so a failed first try followed by a second one
    // does not leave two handlers.
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                // Data can arrive in parts; nothing is read until the whole line is there.
                if (!s->canReadLine())
                    return;
                if (s->readLine() == kRequest) {
                    s->write(kReply);
                    s->flush();
                    emit activateRequested();
                }
            });
        }
    });
    return true;
}

bool SingleInstance::handOverToRunning(int timeoutMs)
{
    if (sendRequest(timeoutMs))
        return true;
    if (listen())
        return false;
    // Another start may have begun listening meanwhile.
    if (sendRequest(timeoutMs))
        return true;
    // A socket file left behind by a program that died: nobody answers on
    // it, so it can go.
    QLocalServer::removeServer(key_);
    listen();
    return false;
}

} // namespace dx
