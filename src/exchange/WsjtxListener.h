#pragma once
// Listens on UDP for the contacts WSJT-X logs.  Binds only to the address
// chosen (a multicast group is joined); every datagram is read whole or
// dropped, and drops are counted.
#include "exchange/AdifTransfer.h"
#include "exchange/WsjtxActivity.h"
#include "exchange/WsjtxMessage.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

class QNetworkDatagram;
class QUdpSocket;

namespace dx {

class WsjtxListener : public QObject {
    Q_OBJECT
public:
    explicit WsjtxListener(QObject* parent = nullptr);
    ~WsjtxListener() override;

    // Starts listening; false with errorString() when the address cannot be
    // used.  A second call listens on the new address instead.
    bool listen(const QHostAddress& address, quint16 port);
    void stop();
    bool isListening() const;
    QString errorString() const { return error_; }
    // The port listened on (useful after listening on port 0).
    quint16 port() const;

    // Datagrams dropped because they could not be read (wrong magic number,
    // unknown schema, cut short).
    int dropped() const { return dropped_; }

    // Sends a datagram (a Reply) from the listening socket, or from a socket
    // of its own when not listening; false when it could not be sent.
    bool sendTo(const QByteArray& datagram, const QHostAddress& address, quint16 port);

signals:
    // WSJT-X's state and each of its decodes, with where they came from.
    void statusReceived(const dx::WsjtxStatus& status);
    void decodeReceived(const dx::WsjtxDecode& decode, const QHostAddress& sender, quint16 senderPort);
    // The program erased its band activity (Clear) or closed (Close): its
    // decodes can no longer be answered.
    void decodesCleared(const QString& id, bool closed);
    // A "QSO Logged" or "Logged ADIF" message arrived whole.
    void contactLogged(const dx::WsjtxMessage& message);
    // A datagram was dropped; `total` counts every drop so far.
    void datagramDropped(dx::WsjtxError why, int total);

private:
    void readPending();
    void readActivity(const QNetworkDatagram& d, const WsjtxMessage& m);

    QUdpSocket* socket_ = nullptr;
    QString error_;
    int dropped_ = 0;
};

// The contact of a "QSO Logged" or "Logged ADIF" message added to the log
// exactly as the ADIF import adds a file of that one record.  Another writer
// of the log is waited for at most busyWaitMs (then dberr::Locked).
AdifImportResult logWsjtxContact(const WsjtxMessage& message, const QString& logPath,
                                 int busyWaitMs = 250);

// Call sign and UTC start ("yyyyMMddHHmm") of the message's contact, and its
// duplicate key as the ADIF import reads it (call sign, UTC minute, band and
// mode: duplicateKey), which tells the two messages WSJT-X sends for one
// contact apart from others.
struct WsjtxContactKey {
    QString call;
    QString start;
    QString duplicate; // "" when the message holds no contact of a log
    bool operator==(const WsjtxContactKey&) const = default;
};
WsjtxContactKey wsjtxContactKey(const WsjtxMessage& message);

} // namespace dx
