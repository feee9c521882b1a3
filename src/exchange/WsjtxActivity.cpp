/*
 * Decodes WSJT-X Status and Decode datagrams, builds the Reply to a decode, and picks the station
 * out of a decoded message's text. Both parsers read through Fields, which checks the header and
 * then hands out values strictly in wire order, so the sequence of get() and text() calls is
 * itself the format. Fields that older senders leave out are read only while data remains. The
 * caller search works on the text alone and shares no state with the parsers.
 */
#include "exchange/WsjtxActivity.h"

#include "exchange/WsjtxMessage.h"

#include <QDataStream>
#include <QIODevice>
#include <QRegularExpression>
#include <QStringList>

namespace dx {

namespace {

// The QDataStream version each schema names.
QDataStream::Version streamVersion(quint32 schema)
{
    return schema >= 3 ? QDataStream::Qt_5_4 : schema == 2 ? QDataStream::Qt_5_2 : QDataStream::Qt_5_0;
}

// Reads a message's fields in order once its header matched; the first
// failure sticks and later reads give empty values.
class Fields {
public:
    Fields(const QByteArray& data, quint32 wantedType) : in_(data)
    {
        in_.setByteOrder(QDataStream::BigEndian);
        quint32 magic = 0, type = 0;
        in_ >> magic >> schema;
        // The magic and schema numbers are read before the stream version is known, which works
        // because plain integers have the same encoding in each version. Later types depend on it,
        // so setVersion() must follow this check.
        ok_ = in_.status() == QDataStream::Ok && magic == WsjtxMessage::kMagic && schema >= 1 && schema <= 3;
        if (!ok_)
            return;
        in_.setVersion(streamVersion(schema));
        in_ >> type;
        ok_ = in_.status() == QDataStream::Ok && type == wantedType;
        // The sender's id follows the type in both messages; after a type mismatch this reads
        // nothing and stays empty.
        id = text();
    }
    bool ok() const { return ok_; }
    bool more() const { return ok_ && !in_.atEnd(); }
    template <typename T>
    T get()
    {
        T v{};
        if (ok_) {
            in_ >> v;
            ok_ = in_.status() == QDataStream::Ok;
        }
        return v;
    }
    // Strings travel as length-prefixed UTF-8 bytes, not as a serialized QString, so reading a
    // QString directly would misread the data.
    QString text() { return QString::fromUtf8(get<QByteArray>()); }

    quint32 schema = 0;
    QString id;

private:
    QDataStream in_;
    bool ok_ = false;
};

QString stripHash(const QString& token)
{
    // WSJT-X shows a call it knows only by its hash as <K1ABC/P>.
    if (token.startsWith(u'<') && token.endsWith(u'>'))
        return token.mid(1, token.size() - 2);
    // An unresolved hash, <...>, comes out as "..." and then fails isCallSign().
    return token;
}

bool isCallSign(const QString& s)
{
    // The two lookaheads demand at least one digit and one letter, and slashes may only separate
    // non-empty parts. K1ABC/P passes; POTA has no digit and 290 no letter. Lower case fails, so
    // the text must be upper-cased first.
    static const QRegularExpression re(
        QStringLiteral(R"(^(?=[A-Z0-9/]*[0-9])(?=[A-Z0-9/]*[A-Z])[A-Z0-9]+(?:/[A-Z0-9]+)*$)"));
    return s.size() >= 3 && s.size() <= 15 && re.match(s).hasMatch();
}

bool isGrid(const QString& s)
{
    // RR73 has the shape of a locator but is a sign-off, so it is excluded.
    static const QRegularExpression re(QStringLiteral(R"(^[A-R]{2}[0-9]{2}$)"));
    return re.match(s).hasMatch() && s != QLatin1String("RR73");
}

} // namespace

std::optional<WsjtxStatus> parseWsjtxStatus(const QByteArray& datagram)
{
    Fields f(datagram, WsjtxMessage::Status);
    WsjtxStatus s;
    s.dialHz = f.get<quint64>();
    s.mode = f.text();
    s.dxCall = f.text();
    // Everything up to here is required. A datagram that ends later still gives a status, only
    // without the operator's call and grid.
    if (!f.ok())
        return std::nullopt;
    s.schema = f.schema;
    s.id = f.id;
    // Report, Tx mode, three flags and the two offsets, then the operator's
    // call and grid; older versions may stop before them.
    f.text();
    f.text();
    f.get<bool>();
    f.get<bool>();
    f.get<bool>();
    f.get<quint32>();
    f.get<quint32>();
    if (f.more()) {
        const QString call = f.text();
        const QString grid = f.more() ? f.text() : QString();
        // Both values are kept only if they were read whole. A call with nothing after it is
        // accepted with an empty grid.
        if (f.ok()) {
            s.deCall = call;
            s.deGrid = grid;
        }
    }
    return s;
}

std::optional<WsjtxDecode> parseWsjtxDecode(const QByteArray& datagram)
{
    Fields f(datagram, WsjtxMessage::Decode);
    WsjtxDecode d;
    d.isNew = f.get<bool>();
    d.time = f.get<QTime>();
    d.snr = f.get<qint32>();
    d.deltaTime = f.get<double>();
    d.deltaHz = f.get<quint32>();
    d.mode = f.text();
    d.message = f.text();
    if (!f.ok())
        return std::nullopt;
    d.schema = f.schema;
    d.id = f.id;
    // Later schemas add the two flags.
    if (f.more()) {
        // The flags are read into locals first, so a failed read leaves the defaults in d. A
        // datagram that ends after the first flag gives offAir false.
        const bool low = f.get<bool>();
        const bool offAir = f.more() ? f.get<bool>() : false;
        if (f.ok()) {
            d.lowConfidence = low;
            d.offAir = offAir;
        }
    }
    return d;
}

QByteArray wsjtxReply(const WsjtxDecode& d, quint8 modifiers)
{
    // A decode with a schema outside 2 to 3 is answered in schema 2; schema 1, for example,
    // becomes 2. The stream version is then taken from the adjusted number.
    const quint32 schema = d.schema >= 2 && d.schema <= 3 ? d.schema : 2;
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::BigEndian);
    s.setVersion(streamVersion(schema));
    // The order is the wire order, and the decode's values go back as they were received. Strings
    // are written as UTF-8 bytes, the form Fields::text() reads.
    s << WsjtxMessage::kMagic << schema << quint32(4) << d.id.toUtf8() << d.time << d.snr << d.deltaTime
      << d.deltaHz << d.mode.toUtf8() << d.message.toUtf8() << d.lowConfidence << modifiers;
    return out;
}

QString wsjtxModeOfSymbol(const QString& symbol)
{
    static const QHash<QString, QString> modes{
        {QStringLiteral("~"), QStringLiteral("FT8")},  {QStringLiteral("+"), QStringLiteral("FT4")},
        {QStringLiteral("#"), QStringLiteral("JT65")}, {QStringLiteral("@"), QStringLiteral("JT9")},
        {QStringLiteral("&"), QStringLiteral("MSK144")}, {QStringLiteral(":"), QStringLiteral("Q65")},
        {QStringLiteral("`"), QStringLiteral("FST4")},
    };
    // An unknown symbol gives an empty string.
    return modes.value(symbol.trimmed());
}

std::optional<WsjtxCaller> wsjtxCaller(const QString& message, const QString& myCall)
{
    const QStringList t = message.trimmed().toUpper().split(u' ', Qt::SkipEmptyParts);
    if (t.size() < 2)
        return std::nullopt;
    WsjtxCaller c;
    if (t[0] == QLatin1String("CQ") || t[0] == QLatin1String("QRZ")) {
        // at is the position of the call. In "CQ DX JA1XYZ PM95", DX is no call sign, so at
        // becomes 2 and the grid is taken from position 3; in "CQ K1ABC FN42" it stays 1. A hashed
        // call in brackets is not skipped as such a word.
        int at = 1;
        // "CQ DX", "CQ NA", "CQ POTA", "CQ 290": a word naming whom the CQ is for.
        if (t.size() > 2 && !t[1].startsWith(u'<') && !isCallSign(t[1]))
            at = 2;
        c.call = stripHash(t[at]);
        if (t.size() > at + 1 && isGrid(t[at + 1]))
            c.grid = t[at + 1];
    } else {
        const QString me = myCall.trimmed().toUpper();
        // Without an own call nothing can be addressed to the operator. The comparison is exact,
        // so K1ABC does not match K1ABC/P.
        if (me.isEmpty() || stripHash(t[0]) != me)
            return std::nullopt;
        c.call = stripHash(t[1]);
        c.callsMe = true;
    }
    // A locator also fits the call sign pattern: "K1ABC FN42" would otherwise offer FN42 as the
    // station calling K1ABC.
    if (!isCallSign(c.call) || isGrid(c.call))
        return std::nullopt;
    return c;
}

} // namespace dx
