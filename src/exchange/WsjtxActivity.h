#pragma once
// What WSJT-X says about the band besides logged contacts: its Status (the
// dial frequency and mode) and each Decode, the call sign a decoded message
// offers (a CQ, or a station calling the operator), and the Reply that has
// WSJT-X answer a decode as if the operator had double-clicked it.
#include <QByteArray>
#include <QString>
#include <QTime>

#include <optional>

namespace dx {

struct WsjtxStatus {
    quint32 schema = 0;
    QString id;
    quint64 dialHz = 0;
    QString mode;   // "FT8"
    QString dxCall;
    QString deCall; // the operator's call as WSJT-X has it
    QString deGrid;
};

struct WsjtxDecode {
    quint32 schema = 0;
    QString id;
    bool isNew = true;    // false when WSJT-X replays its band activity
    QTime time;           // UTC
    qint32 snr = 0;
    double deltaTime = 0; // seconds
    quint32 deltaHz = 0;  // audio offset from the dial frequency
    QString mode;         // WSJT-X's one-character symbol ("~" for FT8)
    QString message;      // "CQ DX JA1XYZ PM95"
    bool lowConfidence = false;
    bool offAir = false;
};

// Reads a Status or Decode datagram (checked as parseWsjtx checks any);
// nothing for another message type or a datagram cut short.
std::optional<WsjtxStatus> parseWsjtxStatus(const QByteArray& datagram);
std::optional<WsjtxDecode> parseWsjtxDecode(const QByteArray& datagram);

// The Reply to a decode, in the decode's schema, to the WSJT-X it came from.
QByteArray wsjtxReply(const WsjtxDecode& decode, quint8 modifiers = 0);

// The mode name of a decode's symbol ("~" FT8, "+" FT4, "#" JT65 ...), else empty.
QString wsjtxModeOfSymbol(const QString& symbol);

// The station a decoded message offers: the caller of a CQ (or QRZ), or a
// station calling myCall; nothing for any other message.
struct WsjtxCaller {
    QString call;
    QString grid;       // a four-character locator sent with a CQ, else empty
    bool callsMe = false;
};
std::optional<WsjtxCaller> wsjtxCaller(const QString& message, const QString& myCall);

} // namespace dx
