/*
 * Keeps a text connection to a cluster node and turns its lines into spots and messages. connectTo
 * starts an attempt through open; received bytes collect in buffer_, readLines cuts them into
 * lines, and handleLine answers the login prompt or passes the line to the parser. A broken
 * connection goes to lost, which starts the retry timer that calls open again. wanted_ says
 * whether a connection should exist at all, and disconnectFromNode clears it to stop the cycle.
 */
#include "cluster/ClusterClient.h"

#include "platform/Profile.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpSocket>

namespace dx {

ClusterSettings ClusterSettings::load(const QString& ini)
{
    ClusterSettings s;
    auto get = [&](const char* key) {
        return profile::getString(kClusterSection, QString::fromLatin1(key), QString(), ini).trimmed();
    };
    s.host = get("Host");
    bool ok = false;
    // An unreadable port or one outside 1 to 65535 leaves the default of ClusterSettings in place.
    const int port = get("Port").toInt(&ok);
    if (ok && port > 0 && port < 65536)
        s.port = port;
    s.loginCommand = get("LoginCommand");
    return s;
}

bool ClusterSettings::save(const QString& ini) const
{
    auto put = [&](const char* key, const QString& value) {
        return profile::writeString(kClusterSection, QString::fromLatin1(key), value, ini);
    };
    // The writes stop at the first failure, so a false result can leave the earlier keys already
    // saved.
    return put("Host", host) && put("Port", QString::number(port)) && put("LoginCommand", loginCommand);
}

QString personalCallSign(const QString& ini)
{
    return profile::getString(QStringLiteral("CallSign"), QStringLiteral("Call"), QString(), ini).trimmed().toUpper();
}

namespace {

// The call-sign prompts of the node programs: "login:" (DX Spider),
// "Please enter your call:" (AR-Cluster, CC Cluster) and their variants.
bool isLoginPrompt(const QString& text)
{
    // Anchored only at the end, so "Please enter your call:" matches whatever comes before the
    // word. The colon is optional.
    static const QRegularExpression re(
        QStringLiteral(R"((login|call(\s*sign)?|callsign)\s*:?\s*>?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(text.trimmed()).hasMatch();
}

QString decode(const QByteArray& bytes)
{
    QString s = QString::fromUtf8(bytes);
    if (s.contains(QChar::ReplacementCharacter))
        s = QString::fromLatin1(bytes); // older nodes send Latin-1
    return s;
}

} // namespace

ClusterClient::ClusterClient(QObject* parent) : QObject(parent)
{
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &ClusterClient::open);
    moreLines_.setSingleShot(true);
    // An interval of zero fires as soon as the event loop has dealt with waiting events, which
    // lets the window respond between slices.
    moreLines_.setInterval(0);
    connect(&moreLines_, &QTimer::timeout, this, &ClusterClient::readLines);
    keepAlive_.setInterval(5 * 60 * 1000);
    // An empty command sends a bare line break, and only after login, since before that the node
    // would take it as the answer to its prompt.
    connect(&keepAlive_, &QTimer::timeout, this, [this] {
        if (loggedIn_)
            send(QString());
    });
}

ClusterClient::~ClusterClient()
{
    // Cleared first because abort can emit disconnected, and lost would otherwise schedule a retry
    // on an object being destroyed.
    wanted_ = false;
    if (socket_)
        socket_->abort();
}

void ClusterClient::connectTo(const QString& host, quint16 port, const QString& call, const QString& loginCommand)
{
    disconnectFromNode();
    host_ = host;
    port_ = port;
    call_ = call.trimmed().toUpper();
    loginCommand_ = loginCommand.trimmed();
    wanted_ = true;
    attempts_ = 0;
    open();
}

void ClusterClient::disconnectFromNode()
{
    const bool was = wanted_ || socket_;
    wanted_ = false;
    retry_.stop();
    keepAlive_.stop();
    if (socket_) {
        QTcpSocket* s = socket_;
        // socket_ is emptied before the abort so that a readLines loop further up the stack
        // notices the change. The deletion is deferred because this can run inside one of the
        // socket's own signals.
        socket_ = nullptr;
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
    loggedIn_ = false;
    buffer_.clear();
    if (was)
        setStatus(tr("Disconnected"));
}

void ClusterClient::open()
{
    if (!wanted_)
        return;
    if (socket_) {
        socket_->disconnect(this);
        socket_->abort();
        socket_->deleteLater();
    }
    socket_ = new QTcpSocket(this);
    loggedIn_ = false;
    commandPending_ = false;
    buffer_.clear();
    connect(socket_, &QTcpSocket::connected, this, [this] {
        setStatus(tr("Connected to %1:%2, logging in").arg(host_).arg(port_));
    });
    connect(socket_, &QTcpSocket::readyRead, this, &ClusterClient::readData);
    connect(socket_, &QTcpSocket::disconnected, this, [this] { lost(tr("Connection closed")); });
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        // A close by the node raises this error as well as disconnected; it is left to the latter,
        // so the status reads "Connection closed".
        if (e != QAbstractSocket::RemoteHostClosedError)
            lost(socket_ ? socket_->errorString() : QString());
    });
    setStatus(tr("Connecting to %1:%2").arg(host_).arg(port_));
    socket_->connectToHost(host_, port_);
}

// Doubles retryBase_ once per failed attempt up to kMaxRetryMs: with attempts_ at 3 the wait is
// eight times the base, unless the limit is lower. Stopping at the limit also keeps the product
// from overflowing.
int ClusterClient::nextRetryMs() const
{
    qint64 wait = retryBase_;
    for (int i = 0; i < attempts_ && wait < kMaxRetryMs; ++i)
        wait *= 2;
    return int(std::min<qint64>(wait, kMaxRetryMs));
}

void ClusterClient::lost(const QString& why)
{
    // One failure can raise both an error and a disconnect; the running timer makes the second
    // report a no-op, so it counts as one attempt.
    if (!wanted_ || retry_.isActive())
        return;
    const int wait = nextRetryMs();
    ++attempts_;
    loggedIn_ = false;
    keepAlive_.stop();
    // Seconds are rounded up, so 1500 ms shows as 2 s.
    setStatus(tr("%1; trying again in %2 s").arg(why).arg((wait + 999) / 1000));
    retry_.start(wait);
}

bool ClusterClient::isConnected() const
{
    return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

bool ClusterClient::send(const QString& command)
{
    if (!isConnected())
        return false;
    // True means the bytes were handed to the socket, not that the node received them.
    socket_->write(command.toUtf8() + "\r\n");
    return true;
}

void ClusterClient::readData()
{
    if (!socket_)
        return;
    buffer_ += socket_->readAll();
    readLines();
}

void ClusterClient::readLines()
{
    QTcpSocket* s = socket_;
    if (!s)
        return;
    // A burst of lines (a busy contest weekend, the answer to sh/dx/100) is
    // read in slices, so that the window answers between them.
    QElapsedTimer slice;
    slice.start();
    qsizetype from = 0, nl;
    // Complete lines end in LF (CR LF, or LF alone from some nodes).
    while ((nl = buffer_.indexOf('\n', from)) >= 0) {
        const QByteArray line = buffer_.mid(from, nl - from);
        from = nl + 1;
        handleLine(line);
        // Handling a line emits signals, and a receiver may disconnect or reconnect. buffer_ then
        // no longer belongs to this loop and the offset in from would be wrong.
        if (socket_ != s)
            return;
        if (slice.elapsed() >= sliceMs_ && buffer_.indexOf('\n', from) >= 0) {
            moreLines_.start();
            break;
        }
    }
    // Consumed lines are removed in one go; an unfinished line stays for the next data. A prompt
    // arriving as "log" and then "in: " is thus recognised once both parts are there.
    buffer_.remove(0, from);
    // A prompt is not ended by a line break.
    if (!loggedIn_ && !buffer_.isEmpty() && !moreLines_.isActive())
        checkPrompt(buffer_);
}

void ClusterClient::checkPrompt(const QByteArray& pending)
{
    if (loggedIn_ || !isLoginPrompt(decode(pending)))
        return;
    // True only for the unfinished tail, since a complete line comes without the LF that buffer_
    // still holds. The text is decoded before the clear because pending may refer to buffer_
    // itself.
    if (pending == buffer_) {
        emit textReceived(decode(pending).remove(QChar(0x07)).trimmed());
        buffer_.clear();
    }
    socket_->write(call_.toUtf8() + "\r\n");
    loggedIn_ = true;
    keepAlive_.start();
    commandPending_ = !loginCommand_.isEmpty();
    // Only a login resets the back-off, so a node that accepts connections but drops them before
    // its prompt is retried ever more slowly.
    attempts_ = 0;
    setStatus(tr("Logged in to %1:%2 as %3").arg(host_).arg(port_).arg(call_));
    emit loggedIn();
}

void ClusterClient::handleLine(const QByteArray& raw)
{
    if (!loggedIn_ && isLoginPrompt(decode(raw))) {
        emit textReceived(decode(raw).remove(QChar(0x07)).remove(u'\r').trimmed());
        checkPrompt(raw);
        return;
    }
    // The command goes once the node answered the login (its greeting).
    if (loggedIn_ && commandPending_) {
        commandPending_ = false;
        send(loginCommand_);
    }
    const SpotParser::Line line = parser_.parse(decode(raw));
    if (line.kind == SpotParser::Kind::Spot)
        emit spotReceived(line.spot);
    else if (line.kind == SpotParser::Kind::Text)
        emit textReceived(line.text);
}

void ClusterClient::setStatus(const QString& s)
{
    // Receivers hear of a status only when its text differs from the last one.
    if (s == status_)
        return;
    status_ = s;
    emit statusChanged(s);
}

} // namespace dx
