/*
 * Turns one datagram into a WsjtxMessage and a logged contact into ADIF text. parseWsjtx checks
 * the header, then hands the rest to readQsoLogged or takes the ADIF bytes as they are; other
 * types stop after the id. Reading goes through one FieldReader, whose failure flag is shared by
 * its read methods, so the fields must be read in exactly the order they were sent. adifText works
 * on the filled message later and needs nothing from the reader.
 */
#include "exchange/WsjtxMessage.h"

#include "exchange/AdifFile.h"

#include <QBuffer>
#include <QDataStream>
#include <QTimeZone>

namespace dx {

namespace {

// Reads the fields of one message in order; the first failure sticks.
class FieldReader {
public:
    explicit FieldReader(const QByteArray& data) : in_(data)
    {
        in_.setByteOrder(QDataStream::BigEndian);
        // The version fixes how QDataStream decodes types such as QByteArray and QTimeZone, so a
        // newer Qt still reads the same layout.
        in_.setVersion(QDataStream::Qt_5_4);
    }
    bool ok() const { return ok_; }
    bool atEnd() const { return in_.atEnd(); }

    template <typename T>
    T number()
    {
        // After a failure the stream is left alone and a zero value comes back. Callers can
        // therefore read a run of fields and test ok() once at the end.
        T v{};
        if (ok_) {
            in_ >> v;
            ok_ = in_.status() == QDataStream::Ok;
        }
        return v;
    }

    // quint32 byte count (0xffffffff: null) and UTF-8 bytes.
    QByteArray bytes()
    {
        QByteArray b;
        if (ok_) {
            in_ >> b;
            ok_ = in_.status() == QDataStream::Ok;
        }
        return b;
    }
    QString text() { return QString::fromUtf8(bytes()); }

    // Julian day, milliseconds of the day, Qt::TimeSpec kind (local, UTC,
    // offset or zone) and the offset or zone that kind needs.
    QDateTime dateTime()
    {
        const auto day = number<qint64>();
        const auto ms = number<quint32>();
        const auto kind = number<quint8>();
        if (!ok_)
            return {};
        // The day and time are built only after the three fixed fields were read, so a truncated
        // value never becomes a date. A count of 86,400,000 ms or more lies past the end of a day
        // and gives a null QTime.
        const QDate d = QDate::fromJulianDay(day);
        const QTime t = ms < 86'400'000u ? QTime::fromMSecsSinceStartOfDay(int(ms)) : QTime();
        switch (kind) {
        case 0: return QDateTime(d, t);
        case 1: return QDateTime(d, t, Qt::UTC);
        case 2: {
            const auto offset = number<qint32>();
            return ok_ ? QDateTime(d, t, Qt::OffsetFromUTC, offset) : QDateTime();
        }
        case 3: {
            QTimeZone zone;
            in_ >> zone;
            ok_ = in_.status() == QDataStream::Ok;
            return ok_ ? QDateTime(d, t, zone) : QDateTime();
        }
        // What follows an unknown kind has an unknown length, so later fields could not be
        // located; the whole message fails instead.
        default: ok_ = false; return {};
        }
    }

private:
    QDataStream in_;
    bool ok_ = true;
};

// Fills q field by field. Ending exactly after the name, or between two of the later texts, is a
// success and leaves the remaining fields empty; ending inside a field is a failure.
bool readQsoLogged(FieldReader& r, WsjtxQsoLogged& q)
{
    // The fields every version sends.
    q.timeOff = r.dateTime();
    q.dxCall = r.text();
    q.dxGrid = r.text();
    q.txFrequencyHz = r.number<quint64>();
    q.mode = r.text();
    q.reportSent = r.text();
    q.reportReceived = r.text();
    q.txPower = r.text();
    q.comments = r.text();
    q.name = r.text();
    if (!r.ok())
        return false;
    // Later versions add these, in this order; an older sender stops earlier.
    if (r.atEnd())
        return true;
    q.timeOn = r.dateTime();
    QString* rest[] = {&q.operatorCall, &q.myCall, &q.myGrid, &q.exchangeSent, &q.exchangeReceived};
    for (QString* s : rest) {
        if (!r.ok() || r.atEnd())
            break;
        *s = r.text();
    }
    return r.ok();
}

// ADIF names FT4 and the newer WSJT-X modes as submodes of MFSK.
void adifMode(const QString& wsjtx, QString& mode, QString& submode)
{
    // "ft4 " becomes mode MFSK with submode FT4, while "FT8" stays the mode and has no submode.
    const QString m = wsjtx.trimmed().toUpper();
    if (m == QLatin1String("FT4") || m == QLatin1String("FST4") || m == QLatin1String("Q65") ||
        m == QLatin1String("JS8")) {
        mode = QStringLiteral("MFSK");
        submode = m;
    } else {
        mode = m;
        submode.clear();
    }
}

} // namespace

// A datagram of fewer than four bytes counts as NotWsjtx, because the magic number cannot be read;
// a cut after it is Malformed. The schema is tested before the type and id are read, so schema 4
// gives UnknownSchema even if nothing follows. On success the error is set to None, so a caller
// may reuse the variable.
std::optional<WsjtxMessage> parseWsjtx(const QByteArray& datagram, WsjtxError* error)
{
    auto fail = [&](WsjtxError e) -> std::optional<WsjtxMessage> {
        if (error)
            *error = e;
        return std::nullopt;
    };
    FieldReader r(datagram);
    WsjtxMessage m;
    const auto magic = r.number<quint32>();
    if (!r.ok() || magic != WsjtxMessage::kMagic)
        return fail(WsjtxError::NotWsjtx);
    m.schema = r.number<quint32>();
    if (!r.ok())
        return fail(WsjtxError::Malformed);
    if (m.schema < 1 || m.schema > 3)
        return fail(WsjtxError::UnknownSchema);
    m.type = r.number<quint32>();
    m.id = r.text();
    if (!r.ok())
        return fail(WsjtxError::Malformed);
    if (m.type == WsjtxMessage::QsoLogged) {
        if (!readQsoLogged(r, m.qso))
            return fail(WsjtxError::Malformed);
    } else if (m.type == WsjtxMessage::LoggedAdif) {
        m.adif = r.bytes();
        if (!r.ok())
            return fail(WsjtxError::Malformed);
    }
    if (error)
        *error = WsjtxError::None;
    return m;
}

QByteArray WsjtxMessage::adifText() const
{
    if (type == LoggedAdif)
        return adif;
    if (type != QsoLogged)
        return {};
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer's life before the text it wrote to the buffer is
        // returned.
        AdifWriter w(&buffer);
        w.header(QStringLiteral("Contact logged by %1").arg(id),
                 {{"ADIF_VER", QStringLiteral("3.1.0")}, {"PROGRAMID", id}});
        // Empty values produce no field at all, so a short message from an older sender yields a
        // shorter record.
        auto put = [&](const char* name, const QString& value) {
            if (!value.isEmpty())
                w.field(name, value);
        };
        // An older sender gives no start time, so the end time stands in for it. Converting before
        // splitting keeps date and time together: 23:30 at five hours behind UTC becomes 04:30 on
        // the next day.
        const QDateTime on = (qso.timeOn.isValid() ? qso.timeOn : qso.timeOff).toUTC();
        const QDateTime off = qso.timeOff.toUTC();
        QString mode, submode;
        adifMode(qso.mode, mode, submode);
        put("CALL", qso.dxCall);
        put("GRIDSQUARE", qso.dxGrid);
        put("MODE", mode);
        put("SUBMODE", submode);
        put("RST_SENT", qso.reportSent);
        put("RST_RCVD", qso.reportReceived);
        if (on.isValid()) {
            put("QSO_DATE", on.date().toString(QStringLiteral("yyyyMMdd")));
            put("TIME_ON", on.time().toString(QStringLiteral("HHmmss")));
        }
        if (off.isValid()) {
            put("QSO_DATE_OFF", off.date().toString(QStringLiteral("yyyyMMdd")));
            put("TIME_OFF", off.time().toString(QStringLiteral("HHmmss")));
        }
        // Hertz become megahertz with six decimals, which keeps single hertz: 14074000 gives
        // "14.074000". Zero means no frequency was sent and writes no field.
        if (qso.txFrequencyHz > 0)
            put("FREQ", QString::number(double(qso.txFrequencyHz) / 1e6, 'f', 6));
        put("TX_PWR", qso.txPower);
        put("COMMENT", qso.comments);
        put("NAME", qso.name);
        put("OPERATOR", qso.operatorCall);
        put("STATION_CALLSIGN", qso.myCall);
        put("MY_GRIDSQUARE", qso.myGrid);
        put("STX_STRING", qso.exchangeSent);
        put("SRX_STRING", qso.exchangeReceived);
        w.endRecord();
        w.flush();
    }
    return out;
}

} // namespace dx
