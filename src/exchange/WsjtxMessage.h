#pragma once
// The datagrams WSJT-X (and the programs that copy its protocol) sends to a
// logger: a QDataStream header with magic number, schema and message type,
// then the message's fields.  The logger uses two of them, "QSO Logged" and
// "Logged ADIF"; both come out as an ADIF file of one record, ready for the
// ADIF import.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace dx {

struct WsjtxQsoLogged {
    QDateTime timeOff;
    QString dxCall;
    QString dxGrid;
    quint64 txFrequencyHz = 0;
    QString mode;
    QString reportSent;
    QString reportReceived;
    QString txPower;
    QString comments;
    QString name;
    QDateTime timeOn;
    QString operatorCall;
    QString myCall;
    QString myGrid;
    QString exchangeSent;
    QString exchangeReceived;
};

struct WsjtxMessage {
    static constexpr quint32 kMagic = 0xadbccbda;
    enum Type : quint32 { Heartbeat = 0, Status = 1, Decode = 2, Clear = 3, QsoLogged = 5, Close = 6,
                          LoggedAdif = 12 };

    quint32 schema = 0;
    quint32 type = 0;
    QString id; // the sending program ("WSJT-X")
    WsjtxQsoLogged qso; // QsoLogged
    QByteArray adif;    // LoggedAdif: the ADIF file as sent (UTF-8)

    // True for the two messages that carry a logged contact.
    bool logsContact() const { return type == QsoLogged || type == LoggedAdif; }
    // The contact as an ADIF file of one record (for QsoLogged built from its
    // fields, for LoggedAdif the text sent).
    QByteArray adifText() const;
};

enum class WsjtxError { None, NotWsjtx, UnknownSchema, Malformed };

// Reads one datagram.  A message whose type the logger does not use is read
// as far as its header.  Fails on a wrong magic number, a schema other than
// 1 to 3, and a header or logged contact cut short or unreadable.
std::optional<WsjtxMessage> parseWsjtx(const QByteArray& datagram, WsjtxError* error = nullptr);

} // namespace dx
