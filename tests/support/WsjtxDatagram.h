#pragma once
// A datagram built as WSJT-X writes it: the big-endian header (magic,
// schema, type, the sender's id), then the fields a test appends.
#include "exchange/WsjtxMessage.h"

#include <QByteArray>
#include <QDataStream>
#include <QDateTime>
#include <QString>

namespace dx::test {

class WsjtxDatagram {
public:
    explicit WsjtxDatagram(quint32 type, quint32 schema = 3, const QString& id = QStringLiteral("WSJT-X"),
                           quint32 magic = WsjtxMessage::kMagic)
        : out_(&bytes_, QIODevice::WriteOnly)
    {
        out_.setByteOrder(QDataStream::BigEndian);
        out_.setVersion(schema >= 3 ? QDataStream::Qt_5_4 : QDataStream::Qt_5_2);
        out_ << magic << schema << type;
        utf8(id);
    }
    // A text as its length and UTF-8 bytes.
    WsjtxDatagram& utf8(const QString& s)
    {
        const QByteArray b = s.toUtf8();
        out_ << quint32(b.size());
        out_.writeRawData(b.constData(), int(b.size()));
        return *this;
    }
    // The null text (length 0xffffffff) WSJT-X sends for a field it lacks.
    WsjtxDatagram& nullText()
    {
        out_ << quint32(0xffffffff);
        return *this;
    }
    // A QDateTime as Qt streams it: Julian day, milliseconds, UTC.
    WsjtxDatagram& utc(const QDateTime& t)
    {
        out_ << qint64(t.date().toJulianDay()) << quint32(t.time().msecsSinceStartOfDay()) << quint8(1);
        return *this;
    }
    WsjtxDatagram& u64(quint64 v) { return put(v); }
    template <typename T>
    WsjtxDatagram& put(T v)
    {
        out_ << v;
        return *this;
    }
    QByteArray bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    QDataStream out_;
};

} // namespace dx::test
