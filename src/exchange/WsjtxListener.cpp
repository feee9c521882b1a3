/*
 * Receives WSJT-X datagrams on a UDP socket and turns them into signals, sends datagrams back, and
 * passes logged contacts to the ADIF import. listen() creates the socket and stop() deletes it, so
 * a non-null socket_ is what marks the listener as active. readPending() parses each datagram and
 * sends it on as a logged contact, as band activity through readActivity(), or as a drop that
 * raises a shared counter. The free functions at the end work without a listener: one writes a
 * contact to a log, the other builds keys that identify it.
 */
#include "exchange/WsjtxListener.h"

#include "exchange/AdifFile.h"

#include <QBuffer>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

namespace dx {

WsjtxListener::WsjtxListener(QObject* parent) : QObject(parent) {}

WsjtxListener::~WsjtxListener() { stop(); }

bool WsjtxListener::listen(const QHostAddress& address, quint16 port)
{
    // A repeated call replaces the old socket, even when the new address then proves unusable.
    stop();
    error_.clear();
    if (address.isNull()) {
        error_ = tr("no address to listen on");
        return false;
    }
    socket_ = new QUdpSocket(this);
    bool ok;
    if (address.isMulticast()) {
        // Other programs may listen to the same group: share the port.
        ok = socket_->bind(address, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
        if (ok) {
            // The group on the default interface and on every other one,
            // the loopback interface included: WSJT-X on this machine sends
            // its multicast there.
            bool joined = socket_->joinMulticastGroup(address);
            // This error is noted now because the joins below may overwrite the socket's error
            // text.
            if (!joined)
                error_ = socket_->errorString();
            // The join stands left of || so that it is tried on each suitable interface even after
            // one has succeeded. One success is enough; a failure on the others is ignored.
            for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
                const auto f = i.flags();
                if (f.testFlag(QNetworkInterface::IsUp) &&
                    (f.testFlag(QNetworkInterface::CanMulticast) || f.testFlag(QNetworkInterface::IsLoopBack)))
                    joined = socket_->joinMulticastGroup(address, i) || joined;
            }
            ok = joined;
            if (ok)
                error_.clear();
        }
    } else {
        ok = socket_->bind(address, port);
    }
    if (!ok) {
        // A join error noted above is kept; after a failed bind error_ is still empty and the
        // socket's own text is taken, which must happen before the socket is deleted.
        if (error_.isEmpty())
            error_ = socket_->errorString();
        delete socket_;
        socket_ = nullptr;
        return false;
    }
    connect(socket_, &QUdpSocket::readyRead, this, &WsjtxListener::readPending);
    return true;
}

void WsjtxListener::stop()
{
    if (!socket_)
        return;
    // Closing the socket leaves the group on every interface.
    socket_->close();
    delete socket_;
    socket_ = nullptr;
}

bool WsjtxListener::isListening() const { return socket_ != nullptr; }

quint16 WsjtxListener::port() const { return socket_ ? socket_->localPort() : 0; }

void WsjtxListener::readPending()
{
    // The queue is emptied in one go, since QUdpSocket does not signal readyRead again while a
    // datagram is left unread. A slot connected to the signals below may call stop(), hence the
    // test of socket_ on each turn.
    while (socket_ && socket_->hasPendingDatagrams()) {
        const QNetworkDatagram d = socket_->receiveDatagram();
        if (!d.isValid())
            continue;
        WsjtxError why = WsjtxError::None;
        const auto m = parseWsjtx(d.data(), &why);
        if (!m) {
            ++dropped_;
            emit datagramDropped(why, dropped_);
            continue;
        }
        // Valid messages of other types are ignored without counting as dropped.
        if (m->logsContact())
            emit contactLogged(*m);
        else if (m->type == WsjtxMessage::Status || m->type == WsjtxMessage::Decode ||
                 m->type == WsjtxMessage::Clear || m->type == WsjtxMessage::Close)
            readActivity(d, *m);
    }
}

// Each parser refuses the other's message type, so trying them in turn finds the right one. Only a
// Status or Decode that neither can read counts as malformed. The sender's address and port go out
// with a decode, so that a reply can be sent to them with sendTo().
void WsjtxListener::readActivity(const QNetworkDatagram& d, const WsjtxMessage& m)
{
    if (m.type == WsjtxMessage::Clear || m.type == WsjtxMessage::Close)
        emit decodesCleared(m.id, m.type == WsjtxMessage::Close);
    else if (const auto s = parseWsjtxStatus(d.data()))
        emit statusReceived(*s);
    else if (const auto decode = parseWsjtxDecode(d.data()))
        emit decodeReceived(*decode, d.senderAddress(), quint16(d.senderPort()));
    else
        emit datagramDropped(WsjtxError::Malformed, ++dropped_);
}

bool WsjtxListener::sendTo(const QByteArray& datagram, const QHostAddress& address, quint16 port)
{
    if (address.isNull() || port == 0)
        return false;
    // While listening, the datagram leaves from the listening port, so an answer to it arrives
    // here. Otherwise a temporary socket sends it from a port the system picks. A partial write
    // counts as failure.
    if (socket_)
        return socket_->writeDatagram(datagram, address, port) == datagram.size();
    QUdpSocket own;
    return own.writeDatagram(datagram, address, port) == datagram.size();
}

AdifImportResult logWsjtxContact(const WsjtxMessage& message, const QString& logPath, int busyWaitMs)
{
    // QBuffer only points at the byte array, so the text needs a named variable that outlives the
    // buffer.
    QByteArray text = message.adifText();
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    return importAdif(buffer, QStringLiteral("%1 message").arg(message.id), logPath, {}, busyWaitMs);
}

// Builds call and start in the same form from either kind of message, so that a contact reported
// both ways can be recognised as one.
WsjtxContactKey wsjtxContactKey(const WsjtxMessage& message)
{
    WsjtxContactKey k;
    if (message.type == WsjtxMessage::QsoLogged) {
        const WsjtxQsoLogged& q = message.qso;
        k.call = q.dxCall.trimmed().toUpper();
        // The end time stands in when no valid start time was sent.
        const QDateTime on = q.timeOn.isValid() ? q.timeOn : q.timeOff;
        k.start = on.toUTC().toString(QStringLiteral("yyyyMMddHHmm"));
    } else if (message.type == WsjtxMessage::LoggedAdif) {
        QByteArray text = message.adif;
        QBuffer buffer(&text);
        buffer.open(QIODevice::ReadOnly);
        AdifReader reader(&buffer);
        AdifRecord rec;
        if (reader.next(rec)) {
            k.call = rec.value("CALL").trimmed().toUpper();
            // The seconds are cut off to match the format above: 20240501 and 123456 give
            // 202405011234.
            k.start = rec.value("QSO_DATE").trimmed() + rec.value("TIME_ON").trimmed().left(4);
        }
    }
    if (message.logsContact()) {
        QByteArray text = message.adifText();
        QBuffer buffer(&text);
        buffer.open(QIODevice::ReadOnly);
        AdifReader reader(&buffer);
        AdifRecord rec;
        LogContact c;
        QString reason;
        // No log is opened here, so the key is made with the default context. It stays empty when
        // the text holds no record or contactFromAdif() refuses it.
        const AdifContext ctx = AdifContext::defaults();
        if (reader.next(rec) && contactFromAdif(rec, ctx, c, reason))
            k.duplicate = duplicateKey(c, ctx);
    }
    return k;
}

} // namespace dx
