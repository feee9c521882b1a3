#include "exchange/AdifMapping.h"

#include "shared/DateText.h"
#include "shared/NumText.h"
#include "shared/Routines.h"
#include "store/LogFile.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <cmath>
#include <cstdlib>
#include <functional>

namespace dx {

namespace {

// The top of the highest band (submm) in MHz: a frequency above it is none.
constexpr double kHighestMhz = 7500000.0;

// ADIF modes whose log name differs, with the submode that selects them.
struct ModeRow {
    const char* log;
    const char* mode;
    const char* submode;
};
const ModeRow kModes[] = {
    {"USB", "SSB", "USB"},   {"LSB", "SSB", "LSB"},     {"SSB", "SSB", ""},
    {"Packet", "PKT", ""},   {"Amtor", "TOR", "AMTORFEC"}, {"Wetor", "TOR", ""},
    {"PSK31", "PSK", "PSK31"}, {"PSK63", "PSK", "PSK63"}, {"FT4", "MFSK", "FT4"},
    {"JS8", "MFSK", "JS8"},
};

// The ADIF 3.1.4 enumeration of modes, each with its submodes ('|' between
// them).  An export writes only these names, so every reader takes its file;
// an import also knows a submode standing alone or in the MODE field.
struct AdifModeRow {
    const char* mode;
    const char* submodes;
};
const AdifModeRow kAdifModes[] = {
    {"AM", ""}, {"ARDOP", ""}, {"ATV", ""}, {"CHIP", "CHIP64|CHIP128"}, {"CLO", ""},
    {"CONTESTI", ""}, {"CW", "PCW"}, {"DIGITALVOICE", "C4FM|DMR|DSTAR|FREEDV|M17"},
    {"DOMINO", "DOM-M|DOM4|DOM5|DOM8|DOM11|DOM16|DOM22|DOM44|DOM88|DOMINOEX|DOMINOF"},
    {"DYNAMIC", "VARA HF|VARA SATELLITE|VARA FM 1200|VARA FM 9600"}, {"FAX", ""}, {"FM", ""},
    {"FSK441", ""}, {"FT8", ""},
    {"HELL", "FMHELL|FSKHELL|HELL80|HELLX5|HELLX9|HFSK|PSKHELL|SLOWHELL"},
    {"ISCAT", "ISCAT-A|ISCAT-B"}, {"JT4", "JT4A|JT4B|JT4C|JT4D|JT4E|JT4F|JT4G"}, {"JT6M", ""},
    {"JT9", "JT9-1|JT9-2|JT9-5|JT9-10|JT9-30|JT9A|JT9B|JT9C|JT9D|JT9E|JT9E FAST|JT9F|JT9F FAST|"
            "JT9G|JT9G FAST|JT9H|JT9H FAST"},
    {"JT44", ""}, {"JT65", "JT65A|JT65B|JT65B2|JT65C|JT65C2"},
    {"MFSK", "FSQCALL|FST4|FST4W|FT4|JS8|JTMS|MFSK4|MFSK8|MFSK11|MFSK16|MFSK22|MFSK31|MFSK32|"
             "MFSK64|MFSK64L|MFSK128|MFSK128L|Q65"},
    {"MSK144", ""}, {"MT63", ""},
    {"OLIVIA", "OLIVIA 4/125|OLIVIA 4/250|OLIVIA 8/250|OLIVIA 8/500|OLIVIA 16/500|OLIVIA 16/1000|"
               "OLIVIA 32/1000"},
    {"OPERA", "OPERA-BEACON|OPERA-QSO"}, {"PAC", "PAC2|PAC3|PAC4"}, {"PAX", "PAX2"}, {"PKT", ""},
    {"PSK", "8PSK125|8PSK125F|8PSK125FL|8PSK250|8PSK250F|8PSK250FL|8PSK500|8PSK500F|8PSK1000|"
            "8PSK1000F|8PSK1200F|FSK31|PSK10|PSK31|PSK63|PSK63F|PSK63RC10|PSK63RC20|PSK63RC32|"
            "PSK63RC4|PSK63RC5|PSK125|PSK125RC10|PSK125RC12|PSK125RC16|PSK125RC4|PSK125RC5|PSK250|"
            "PSK250RC2|PSK250RC3|PSK250RC5|PSK250RC6|PSK250RC7|PSK500|PSK500RC2|PSK500RC3|PSK500RC4|"
            "PSK800RC2|PSK1000|PSK1000RC2|PSKAM10|PSKAM31|PSKAM50|PSKFEC31|QPSK31|QPSK63|QPSK125|"
            "QPSK250|QPSK500|SIM31"},
    {"PSK2K", ""}, {"Q15", ""}, {"QRA64", "QRA64A|QRA64B|QRA64C|QRA64D|QRA64E"},
    {"ROS", "ROS-EME|ROS-HF|ROS-MF"}, {"RTTY", "ASCI"}, {"RTTYM", ""}, {"SSB", "LSB|USB"},
    {"SSTV", ""}, {"T10", ""},
    {"THOR", "THOR-M|THOR4|THOR5|THOR8|THOR11|THOR16|THOR22|THOR25X4|THOR50X1|THOR50X2|THOR100"},
    {"THRB", "THRBX|THRBX1|THRBX2|THRBX4|THROB1|THROB2|THROB4"},
    {"TOR", "AMTORFEC|GTOR|NAVTEX|SITORB"}, {"V4", ""}, {"VOI", ""}, {"WINMOR", ""}, {"WSPR", ""},
};

// The enumeration read once: each mode, and each submode with its mode.
struct AdifModeIndex {
    QSet<QString> modes;
    QHash<QString, QString> modeOfSubmode;
};
const AdifModeIndex& adifModeIndex()
{
    static const AdifModeIndex index = [] {
        AdifModeIndex x;
        for (const AdifModeRow& r : kAdifModes) {
            x.modes.insert(QLatin1String(r.mode));
            for (const QString& sub : QString::fromLatin1(r.submodes).split(u'|', Qt::SkipEmptyParts))
                x.modeOfSubmode.insert(sub, QLatin1String(r.mode));
        }
        return x;
    }();
    return index;
}

const char* const kAntennas[] = {"G5RV", "Beam/Quad", "LongWire", "Dipole", "Vertical", "Other"};

// APP_DXSKYVANE_<column>, built once per column name (and thread: an
// export maps its contacts on several).
QByteArray app(const char* column)
{
    static thread_local QHash<QByteArray, QByteArray> names;
    const QByteArray key = QByteArray::fromRawData(column, qsizetype(qstrlen(column)));
    auto it = names.find(key);
    if (it == names.end())
        it = names.insert(QByteArray(column), QByteArray("APP_DXSKYVANE_") + column);
    return it.value();
}

// The frequency rounded to four decimals, as the "###.0000" text reads back.
double round4(double f) { return std::round(f * 1e4 + (f >= 0 ? 1e-9 : -1e-9)) / 1e4; }

// Fixed-width digit texts, written and read without format parsing (an
// import or export handles every field of 100,000 records).
void putDigits(QString& out, int v, int width)
{
    QChar buf[8];
    for (int i = width - 1; i >= 0; --i) {
        buf[i] = QChar(u'0' + v % 10);
        v /= 10;
    }
    out.append(buf, width);
}

int digitsAt(const QString& s, int from, int width)
{
    int v = 0;
    for (int i = from; i < from + width; ++i)
        v = v * 10 + (s.at(i).unicode() - u'0');
    return v;
}

// "HH:MM AM/PM", as the log writes its times.
QString amPmText(const QTime& t)
{
    QString out;
    out.reserve(8);
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    putDigits(out, h12, 2);
    out += u':';
    putDigits(out, t.minute(), 2);
    out += t.hour() < 12 ? QLatin1String(" AM") : QLatin1String(" PM");
    return out;
}

// Numbers in ADIF use a point; some programs write a comma instead.
double adifNumber(QString text)
{
    // Plain digits with at most one point, as nearly every file writes its
    // numbers, read at once (numericValue() reads them alike).
    if (text.size() > 0 && text.size() <= 30) {
        char buf[32];
        bool digit = false, point = false, plain = true;
        for (qsizetype i = 0; i < text.size() && plain; ++i) {
            const char16_t ch = text.at(i).unicode();
            if (ch >= u'0' && ch <= u'9')
                digit = true;
            else if (ch == u'.' && !point)
                point = true;
            else
                plain = false;
            buf[i] = char(ch);
        }
        if (plain && digit) {
            return cLocaleNumber(std::string_view(buf, size_t(text.size())));
        }
    }
    if (!text.contains(u'.'))
        text.replace(u',', u'.');
    return numericValue(text);
}

// The shortest text that reads back as the same number.
QString numberText(double v)
{
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// "###.0000" with a zero before the point below 1 MHz, as ADIF numbers are written.
QString frequencyText(double f)
{
    if (f < 0 || f >= 1e12)
        return formatFrequency(f);
    const qint64 n = qint64(std::round(f * 1e4 + 1e-9));
    QString s = QString::number(n / 10000);
    s += u'.';
    putDigits(s, int(n % 10000), 4);
    return s;
}

// The ASCII digits of a date or time text ("2024-01-15" -> "20240115");
// empty when the text holds any character outside ASCII, so that digits of
// other scripts never pass for numbers.
QString digitsOnly(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if (c.unicode() >= 0x80)
            return {};
        if (c >= u'0' && c <= u'9')
            out += c;
    }
    return out;
}

// A number written in a file: optional sign, ASCII digits with at most one
// point (or a comma in its place), an optional exponent, blanks around it.
// Anything else, and a value that is not finite, is no number.
std::optional<double> strictNumber(const QString& text)
{
    QByteArray s;
    s.reserve(text.size());
    for (QChar c : text.trimmed()) {
        if (c.unicode() >= 0x80)
            return std::nullopt;
        s += char(c.unicode());
    }
    if (!s.contains('.'))
        s.replace(',', '.');
    qsizetype i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9')
            digits = true;
        else if (s[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        const qsizetype first = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
            ++j;
        if (j == first)
            return std::nullopt;
        i = j;
    }
    if (i != s.size())
        return std::nullopt;
    const double v = cLocaleNumber(std::string_view(s.constData(), size_t(s.size())));
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

bool isLogBand(double band)
{
    for (const BandRow& b : BandPlan::rows())
        if (band == b.number)
            return true;
    return false;
}

bool isAsciiText(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

bool isUsEntity(int dxcc) { return dxcc == 291 || dxcc == 6 || dxcc == 110; }

// 0 = not a US entity name, else its DXCC number.
int usCountryName(const QString& name)
{
    const QString n = name.trimmed().toUpper();
    if (n == QLatin1String("UNITED STATES OF AMERICA") || n == QLatin1String("UNITED STATES")
        || n == QLatin1String("USA") || n == QLatin1String("U.S.A."))
        return 291;
    if (n == QLatin1String("ALASKA"))
        return 6;
    if (n == QLatin1String("HAWAII"))
        return 110;
    return 0;
}

// Columns that an application field can carry when the standard fields
// would not give them back unchanged.  A setter refuses a value that the
// standard fields could not have given: every value from a file passes the
// same checks, whichever field it came in.
struct Column {
    const char* app;
    std::function<QString(const LogContact&)> get;
    std::function<bool(LogContact&, const QString&)> set;
};

const std::vector<Column>& columns()
{
    static const std::vector<Column> cols{
        {"FREQUENCY", [](const LogContact& c) { return c.noFrequency ? QString() : numberText(c.frequency); },
         [](LogContact& c, const QString& v) {
             // 0 is a contact saved without a frequency; no band passes 7.5 THz.
             const auto f = strictNumber(v);
             if (!f || *f < 0 || *f > kHighestMhz)
                 return false;
             c.frequency = *f;
             c.noFrequency = false;
             return true;
         }},
        {"BAND", [](const LogContact& c) { return QString::number(c.band); },
         [](LogContact& c, const QString& v) {
             const auto b = strictNumber(v);
             if (!b || !isLogBand(*b)) // checked before it becomes an int
                 return false;
             c.band = int(*b);
             return true;
         }},
        {"CALLSIGN", [](const LogContact& c) { return c.callSign; },
         [](LogContact& c, const QString& v) {
             if (v.trimmed().isEmpty())
                 return false;
             c.callSign = v;
             return true;
         }},
        {"CONTACTDATE", [](const LogContact& c) { return storedDate(c.date); },
         [](LogContact& c, const QString& v) {
             const QString t = v.trimmed();
             if (t.size() != 10 || !isAsciiText(t))
                 return false;
             const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
             if (!d.isValid())
                 return false;
             c.date = d;
             return true;
         }},
        {"CONTACTTIME", [](const LogContact& c) { return c.time; },
         [](LogContact& c, const QString& v) {
             if (!isAsciiText(v) || !readTimeText(v))
                 return false;
             c.time = v;
             return true;
         }},
        {"LOCATION", [](const LogContact& c) { return c.location; },
         [](LogContact& c, const QString& v) { c.location = v; return true; }},
        {"STATE", [](const LogContact& c) { return c.state; },
         [](LogContact& c, const QString& v) { c.state = v; return true; }},
        {"STATEDESIG", [](const LogContact& c) { return c.stateDesig; },
         [](LogContact& c, const QString& v) {
             const QString t = v.trimmed();
             if (!(t.isEmpty() || (t.size() == 1 && t[0] >= u'0' && t[0] <= u'9')))
                 return false;
             c.stateDesig = v;
             return true;
         }},
        {"US", [](const LogContact& c) { return c.us; },
         [](LogContact& c, const QString& v) {
             if (!(v.isEmpty() || v == QLatin1String("Y") || v == QLatin1String("N")))
                 return false;
             c.us = v;
             return true;
         }},
        {"LOCTYPE", [](const LogContact& c) { return c.locType; },
         [](LogContact& c, const QString& v) { c.locType = v; return true; }},
        {"MODE", [](const LogContact& c) { return c.mode; },
         [](LogContact& c, const QString& v) { c.mode = v; return true; }},
        {"SIGNAL", [](const LogContact& c) { return c.signal; },
         [](LogContact& c, const QString& v) { c.signal = v; return true; }},
        {"RSTR", [](const LogContact& c) { return c.rstr; },
         [](LogContact& c, const QString& v) { c.rstr = v; return true; }},
        {"COMMENT", [](const LogContact& c) { return c.comment; },
         [](LogContact& c, const QString& v) { c.comment = v; return true; }},
        {"QSL", [](const LogContact& c) { return c.qsl ? QStringLiteral("Y") : QStringLiteral("N"); },
         [](LogContact& c, const QString& v) {
             if (v != QLatin1String("Y") && v != QLatin1String("N"))
                 return false;
             c.qsl = v == QLatin1String("Y");
             return true;
         }},
        {"QSL_MGR", [](const LogContact& c) { return c.qslMgr; },
         [](LogContact& c, const QString& v) { c.qslMgr = v; return true; }},
        {"ANTENNA", [](const LogContact& c) { return c.antenna; },
         [](LogContact& c, const QString& v) { c.antenna = v; return true; }},
        {"ANTENNAOTHER", [](const LogContact& c) { return c.antennaOther; },
         [](LogContact& c, const QString& v) { c.antennaOther = v; return true; }},
        {"RIG", [](const LogContact& c) { return c.rig; },
         [](LogContact& c, const QString& v) { c.rig = v; return true; }},
        {"POWER", [](const LogContact& c) { return numberText(c.power); },
         [](LogContact& c, const QString& v) {
             const auto p = strictNumber(v);
             if (!p)
                 return false;
             c.power = *p;
             return true;
         }},
    };
    return cols;
}

// The position of a column in columns() by its name, -1 for none.
int columnIndex(QByteArrayView name)
{
    static const QHash<QByteArray, int> byName = [] {
        QHash<QByteArray, int> h;
        const auto& cols = columns();
        for (int i = 0; i < int(cols.size()); ++i)
            h.insert(QByteArray(cols[i].app), i);
        return h;
    }();
    return byName.value(name.toByteArray(), -1);
}

enum FieldSlot { F_CALL, F_QSO_DATE, F_TIME_ON, F_FREQ, F_BAND, F_MODE, F_SUBMODE, F_RST_SENT, F_RST_RCVD, F_COUNTRY, F_STATE, F_DXCC, F_QTH, F_COMMENT, F_NOTES, F_QSL_RCVD, F_QSL_VIA, F_TX_PWR, F_MY_RIG, F_MY_ANTENNA,
    // The confirmation fields, per service: sent, sent date, received, received date.
    F_CONFIRM, F_COUNT = F_CONFIRM + 4 * kQslServices };
// The ADIF names of the confirmation fields, in the order of F_CONFIRM.
const char* const kConfirmFields[4 * kQslServices] = {
    "QSL_SENT",      "QSLSDATE",      "QSL_RCVD",      "QSLRDATE",
    "LOTW_QSL_SENT", "LOTW_QSLSDATE", "LOTW_QSL_RCVD", "LOTW_QSLRDATE",
    "EQSL_QSL_SENT", "EQSLSDATE",     "EQSL_QSL_RCVD", "EQSLRDATE"};

// The slot of a standard field this mapping reads, -1 for any other.
int fieldSlot(const QByteArray& name)
{
    // Most names of a file are none of these: their length tells at once.
    if (name.size() < 3 || name.size() > 13)
        return -1;
    static const QHash<QByteArray, int> byName = [] {
        QHash<QByteArray, int> h;
        const char* const names[] = {"CALL", "QSO_DATE", "TIME_ON", "FREQ", "BAND", "MODE", "SUBMODE", "RST_SENT", "RST_RCVD", "COUNTRY", "STATE", "DXCC", "QTH", "COMMENT", "NOTES", "QSL_RCVD", "QSL_VIA", "TX_PWR", "MY_RIG", "MY_ANTENNA"};
        for (int i = 0; i < F_CONFIRM; ++i)
            h.insert(QByteArray(names[i]), i);
        // QSL_RCVD is both a slot of its own and the card's received status.
        for (int i = 0; i < 4 * kQslServices; ++i)
            if (qstrcmp(kConfirmFields[i], "QSL_RCVD") != 0)
                h.insert(QByteArray(kConfirmFields[i]), F_CONFIRM + i);
        return h;
    }();
    return byName.value(name, -1);
}

// Application fields every export carries: they have no standard field.
const char* const kAlwaysApp[] = {"LOCTYPE", "MODE", "ANTENNAOTHER"};

} // namespace

QString qslStatus(const QString& text, bool received)
{
    const QString t = text.trimmed().toUpper();
    if (t.size() != 1)
        return {};
    const QString allowed = received ? QStringLiteral("YNRQIV") : QStringLiteral("YNRQI");
    return allowed.contains(t) ? t : QString();
}

QString qslDateStored(const QString& text)
{
    const QString t = text.trimmed();
    QDate d;
    if (t.size() == 8)
        d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    else if (t.size() == 10)
        d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString cardReceived(bool qsl, const QString& stored)
{
    const QString s = qslStatus(stored, true);
    if (qsl)
        return s == QLatin1String("V") ? s : QStringLiteral("Y");
    // Not received is kept empty, as a log without the column had it (the
    // export writes N for it, as it always did).
    return s == QLatin1String("Y") || s == QLatin1String("V") || s == QLatin1String("N") ? QString() : s;
}

AdifContext AdifContext::defaults()
{
    AdifContext c;
    c.modes = defaultModes();
    for (const QString& s : defaultStates())
        c.states.insert(s);
    return c;
}

int bandOfFrequency(double f)
{
    const auto row = BandPlan::find(f);
    return row ? row->number : 0;
}

int bandFromAdifName(const QString& name)
{
    const auto row = BandPlan::byAdifName(name);
    return row ? row->number : 0;
}

QString adifBandName(int band)
{
    const auto row = BandPlan::byNumber(band);
    return row ? QString::fromLatin1(row->adif) : QString();
}

std::optional<StoredUtc> contactUtc(const LogContact& c, const AdifContext& ctx)
{
    if (!c.utc.isEmpty())
        if (auto stored = readUtcText(c.utc))
            return stored;
    const auto time = readTimeText(c.time);
    if (!c.date.isValid() || !time)
        return std::nullopt;
    const auto utc = ctx.local.guess(c.date, *time);
    if (!utc)
        return std::nullopt;
    return StoredUtc{*utc, time->second() != 0};
}

QString duplicateKey(const LogContact& c, const AdifContext& ctx)
{
    QString when;
    if (!c.utc.isEmpty() && readUtcText(c.utc))
        when = c.utc.left(16) + QChar(u'Z'); // a valid stored text, to the minute
    else if (const auto u = contactUtc(c, ctx))
        when = utcText(u->utc, false);
    else
        when = storedDate(c.date) + QChar(0x1f) + c.time.trimmed().toUpper();
    return c.callSign.trimmed().toUpper() + QChar(0x1f) + when + QChar(0x1f) + QString::number(c.band)
           + QChar(0x1f) + c.mode;
}

QString logModeFor(const QString& modeIn, const QString& subIn, const QStringList& logModes)
{
    QString mode = modeIn.trimmed().toUpper();
    QString sub = subIn.trimmed().toUpper();
    auto inLog = [&](const QString& m) -> QString {
        for (const QString& l : logModes)
            if (l.compare(m, Qt::CaseInsensitive) == 0)
                return l;
        return {};
    };
    if (mode.isEmpty() && sub.isEmpty())
        return {};
    // A submode given alone or in the MODE field (older ADIF versions had
    // no submodes: MODE=USB, MODE=VARA HF) stands for its pair.
    const AdifModeIndex& adif = adifModeIndex();
    if (!adif.modes.contains(mode) && adif.modeOfSubmode.contains(mode)
        && (sub.isEmpty() || sub == mode)) {
        sub = mode;
        mode = adif.modeOfSubmode.value(sub);
    } else if (mode.isEmpty()) {
        mode = adif.modeOfSubmode.value(sub);
    }
    if (mode == QLatin1String("AMTOR") || mode == QLatin1String("AMTORFEC"))
        return QStringLiteral("Amtor");
    if (mode == QLatin1String("PACKET"))
        return QStringLiteral("Packet");
    for (const ModeRow& r : kModes) {
        if (mode == QLatin1String(r.mode) && sub == QLatin1String(r.submode))
            return QLatin1String(r.log);
    }
    if (mode == QLatin1String("SSB"))
        return QStringLiteral("SSB"); // SSB with an unusual submode
    if (!sub.isEmpty()) {
        const QString l = inLog(sub);
        if (!l.isEmpty())
            return l;
    }
    const QString l = inLog(mode);
    if (!l.isEmpty())
        return l;
    return sub.isEmpty() ? mode : sub;
}

QString antennaChoiceFor(const QString& text)
{
    QString n;
    for (QChar c : text)
        if (c.isLetterOrNumber())
            n += c.toLower();
    if (n.isEmpty())
        return {};
    if (n == QLatin1String("g5rv"))
        return QStringLiteral("G5RV");
    if (n == QLatin1String("beamquad") || n == QLatin1String("beam") || n == QLatin1String("quad")
        || n == QLatin1String("yagi"))
        return QStringLiteral("Beam/Quad");
    if (n == QLatin1String("longwire"))
        return QStringLiteral("LongWire");
    if (n == QLatin1String("dipole"))
        return QStringLiteral("Dipole");
    if (n == QLatin1String("vertical"))
        return QStringLiteral("Vertical");
    return QStringLiteral("Other");
}

bool contactFromAdif(const AdifRecord& rec, const AdifContext& ctx, LogContact& c, QString& reason)
{
    c = LogContact();
    QStringList problems;

    // One pass over the fields; the first of each name counts.
    const QString* slot[F_COUNT] = {};
    QVarLengthArray<const AdifField*, 16> own;
    bool anyTooLong = false;
    for (const AdifField& f : rec.fields) {
        anyTooLong = anyTooLong || f.value.size() > kMaxTextChars;
        const int k = fieldSlot(f.name);
        if (k >= 0) {
            if (!slot[k])
                slot[k] = &f.value;
        } else if (f.name.startsWith("APP_DXSKYVANE_")) {
            own.push_back(&f);
        }
    }
    static const QString none;
    auto v = [&](int k) -> const QString& { return slot[k] ? *slot[k] : none; };

    // No column takes more text than a window shows at once.
    auto tooLong = [&](const AdifField& f) {
        if (f.value.size() > kMaxTextChars)
            problems << QStringLiteral("%1 holds %2 characters, more than the %3 a field may hold")
                            .arg(QString::fromLatin1(f.name)).arg(f.value.size()).arg(kMaxTextChars);
    };
    if (anyTooLong) {
        for (int k = 0; k < F_COUNT; ++k)
            if (slot[k])
                for (const AdifField& f : rec.fields)
                    if (&f.value == slot[k])
                        tooLong(f);
        for (const AdifField* f : own)
            tooLong(*f);
    }

    c.callSign = upperAsciiLetters(v(F_CALL).trimmed());
    const bool callMissing = c.callSign.isEmpty();

    // UTC date and time -> the local date and "HH:MM AM/PM".
    QString timeProblem;
    const QString qd = v(F_QSO_DATE).trimmed();
    const QString to = v(F_TIME_ON).trimmed();
    const QString dd = digitsOnly(qd);
    const QDate date = dd.size() == 8
                           ? QDate(digitsAt(dd, 0, 4), digitsAt(dd, 4, 2), digitsAt(dd, 6, 2))
                           : QDate();
    const QString td = digitsOnly(to);
    QTime time;
    if ((td.size() == 4 || td.size() == 6) && td.size() == to.size())
        time = QTime(digitsAt(td, 0, 2), digitsAt(td, 2, 2), td.size() == 6 ? digitsAt(td, 4, 2) : 0);
    if (qd.isEmpty())
        timeProblem = QStringLiteral("no QSO_DATE");
    else if (!date.isValid())
        timeProblem = QStringLiteral("QSO_DATE \"%1\" is not a date").arg(qd);
    else if (to.isEmpty())
        timeProblem = QStringLiteral("no TIME_ON");
    else if (!time.isValid())
        timeProblem = QStringLiteral("TIME_ON \"%1\" is not a time").arg(to);
    else {
        // The UTC time is kept as it came; the local one is derived from it.
        const QDateTime utc(date, time, Qt::UTC);
        c.utc = utcText(date, time, td.size() == 6);
        const QDateTime local = ctx.local.toLocal(utc);
        c.date = local.date();
        c.time = amPmText(local.time());
    }

    // The band from the frequency by the band plan; a record that names only
    // its band keeps that band and no frequency.
    QString freqProblem;
    const QString freq = v(F_FREQ).trimmed();
    const QString band = v(F_BAND).trimmed();
    if (!freq.isEmpty()) {
        const double raw = isAsciiText(freq) ? adifNumber(freq) : 0;
        const double f = std::isfinite(raw) && raw <= kHighestMhz ? round4(raw) : 0;
        c.frequency = f;
        c.band = bandOfFrequency(f);
        if (f <= 0)
            freqProblem = QStringLiteral("FREQ \"%1\" is not a frequency").arg(freq);
        else if (c.band == 0)
            freqProblem = QStringLiteral("FREQ %1 MHz lies outside the bands this log keeps")
                              .arg(frequencyText(f));
    } else if (!band.isEmpty()) {
        c.band = bandFromAdifName(band);
        c.noFrequency = true;
        if (c.band == 0)
            freqProblem = QStringLiteral("BAND %1 is not one of the bands this log keeps").arg(band);
    } else {
        freqProblem = QStringLiteral("neither FREQ nor BAND");
    }

    c.mode = logModeFor(v(F_MODE), v(F_SUBMODE), ctx.modes);
    c.signal = v(F_RST_SENT);
    c.rstr = v(F_RST_RCVD);

    // US contacts: entity 291, 6 or 110, else a US state when no entity is named.
    const QString country = v(F_COUNTRY).trimmed();
    const QString state = upperAsciiLetters(v(F_STATE).trimmed());
    int dxcc = v(F_DXCC).trimmed().toInt();
    bool us;
    if (dxcc > 0)
        us = isUsEntity(dxcc);
    else if (!country.isEmpty())
        us = (dxcc = usCountryName(country)) != 0;
    else
        us = ctx.states.contains(state);
    if (us) {
        c.us = QStringLiteral("Y");
        c.state = state;
        if (state.isEmpty() && dxcc == 6)
            c.state = QStringLiteral("AK");
        if (state.isEmpty() && dxcc == 110)
            c.state = QStringLiteral("HI");
        c.location = v(F_QTH);
        c.stateDesig = callAreaDigit(c.callSign);
    } else {
        c.us = QStringLiteral("N");
        c.location = country.isEmpty() ? v(F_QTH) : v(F_COUNTRY);
    }

    // COMMENT is one line; NOTES may repeat it and go on.
    const QString comment = v(F_COMMENT);
    const QString notes = v(F_NOTES);
    if (notes.isEmpty())
        c.comment = comment;
    else if (comment.isEmpty() || notes.startsWith(comment))
        c.comment = notes;
    else
        c.comment = comment + QLatin1Char('\n') + notes;

    const QString qsl = v(F_QSL_RCVD).trimmed().toUpper();
    c.qsl = qsl == QLatin1String("Y") || qsl == QLatin1String("V");
    for (int s = 0; s < kQslServices; ++s) {
        QslState& q = c.confirm[size_t(s)];
        const int k = F_CONFIRM + 4 * s;
        q.sent = qslStatus(v(k), false);
        q.sentDate = qslDateStored(v(k + 1));
        q.rcvd = qslStatus(s == 0 ? v(F_QSL_RCVD) : v(k + 2), true);
        q.rcvdDate = qslDateStored(v(k + 3));
    }
    c.qslMgr = v(F_QSL_VIA);
    const QString power = v(F_TX_PWR);
    c.power = isAsciiText(power) ? adifNumber(power) : qQNaN();
    if (!std::isfinite(c.power)) {
        problems << QStringLiteral("TX_PWR \"%1\" is not a number").arg(power);
        c.power = 0;
    }
    c.rig = v(F_MY_RIG);
    const QString antenna = v(F_MY_ANTENNA);
    c.antenna = antennaChoiceFor(antenna);
    if (c.antenna == QLatin1String("Other")
        && antenna.trimmed().compare(QLatin1String("Other"), Qt::CaseInsensitive) != 0)
        c.antennaOther = antenna.trimmed();

    // This program's own fields give back what the standard ones cannot.
    const auto& cols = columns();
    quint64 overridden = 0; // bit i: column i was set from its own field
    for (const AdifField* f : own) {
        const int i = columnIndex(QByteArrayView(f->name).sliced(14));
        if (i < 0)
            continue;
        if (cols[i].set(c, f->value))
            overridden |= quint64(1) << i;
        else
            problems << QStringLiteral("%1 \"%2\" is not a valid value")
                            .arg(QString::fromLatin1(f->name), f->value.left(40));
    }
    auto set = [&](const char* column) { return (overridden >> columnIndex(column)) & 1; };
    c.confirm[0].rcvd = cardReceived(c.qsl, c.confirm[0].rcvd);

    if (callMissing && !set("CALLSIGN"))
        problems << QStringLiteral("no CALL");
    if (!timeProblem.isEmpty() && !(set("CONTACTDATE") && set("CONTACTTIME")))
        problems << timeProblem;
    if (!freqProblem.isEmpty() && !set("BAND") && !set("FREQUENCY"))
        problems << freqProblem;
    reason = problems.join(QStringLiteral("; "));
    return problems.isEmpty();
}

QVector<AdifField> adifFromContact(const LogContact& c, const AdifContext& ctx)
{
    QVector<AdifField> out;
    out.reserve(32);
    auto add = [&](const char* name, const QString& value) {
        if (!value.isEmpty())
            out.push_back({QByteArray::fromRawData(name, qsizetype(qstrlen(name))), value});
    };
    add("CALL", c.callSign.trimmed());
    // A time text that cannot be read stands for midnight, as it always has.
    auto stored = contactUtc(c, ctx);
    if (!stored && c.date.isValid())
        if (const auto midnight = ctx.local.guess(c.date, QTime(0, 0)))
            stored = StoredUtc{*midnight, false};
    if (stored) {
        const QDateTime& utc = stored->utc;
        QString d, tm;
        putDigits(d, utc.date().year(), 4);
        putDigits(d, utc.date().month(), 2);
        putDigits(d, utc.date().day(), 2);
        putDigits(tm, utc.time().hour(), 2);
        putDigits(tm, utc.time().minute(), 2);
        if (stored->withSeconds)
            putDigits(tm, utc.time().second(), 2);
        add("QSO_DATE", d);
        add("TIME_ON", tm);
    }
    if (c.frequency > 0)
        add("FREQ", frequencyText(c.frequency));
    add("BAND", adifBandName(c.band));

    const ModeRow* row = nullptr;
    for (const ModeRow& r : kModes)
        if (c.mode.compare(QLatin1String(r.log), Qt::CaseInsensitive) == 0)
            row = &r;
    if (row) {
        add("MODE", QLatin1String(row->mode));
        add("SUBMODE", QLatin1String(row->submode));
    } else {
        // Only names of the enumeration: a mode, or a submode with its mode.
        // Another name travels in this program's own field alone.
        const QString name = c.mode.trimmed().toUpper();
        const AdifModeIndex& adif = adifModeIndex();
        if (adif.modes.contains(name)) {
            add("MODE", name);
        } else if (const auto it = adif.modeOfSubmode.constFind(name); it != adif.modeOfSubmode.constEnd()) {
            add("MODE", it.value());
            add("SUBMODE", name);
        }
    }
    add("RST_SENT", c.signal);
    add("RST_RCVD", c.rstr);

    if (c.us == QLatin1String("Y")) {
        add("QTH", c.location);
        add("STATE", c.state);
        const int dxcc = c.state == QLatin1String("AK") ? 6 : c.state == QLatin1String("HI") ? 110 : 291;
        add("DXCC", QString::number(dxcc));
        add("COUNTRY", dxcc == 6     ? QStringLiteral("ALASKA")
                       : dxcc == 110 ? QStringLiteral("HAWAII")
                                     : QStringLiteral("UNITED STATES OF AMERICA"));
    } else {
        add("COUNTRY", c.location);
        add("STATE", c.state);
    }

    for (int s = 0; s < kQslServices; ++s) {
        const QslState& q = c.confirm[size_t(s)];
        const QString rcvd = s == 0 ? cardReceived(c.qsl, q.rcvd) : q.rcvd;
        add(kConfirmFields[4 * s], q.sent);
        add(kConfirmFields[4 * s + 1], QString(q.sentDate).remove(u'-'));
        add(kConfirmFields[4 * s + 2], s == 0 && rcvd.isEmpty() ? QStringLiteral("N") : rcvd);
        add(kConfirmFields[4 * s + 3], QString(q.rcvdDate).remove(u'-'));
    }
    add("QSL_VIA", c.qslMgr);
    qsizetype br = -1;
    for (qsizetype i = 0; i < c.comment.size() && br < 0; ++i)
        if (c.comment.at(i) == u'\n' || c.comment.at(i) == u'\r')
            br = i;
    if (br < 0) {
        add("COMMENT", c.comment);
    } else {
        add("COMMENT", c.comment.left(br));
        add("NOTES", c.comment);
    }
    if (c.power != 0)
        add("TX_PWR", numberText(c.power));
    add("MY_RIG", c.rig);
    add("MY_ANTENNA", c.antenna == QLatin1String("Other") && !c.antennaOther.trimmed().isEmpty()
                          ? c.antennaOther
                          : c.antenna);

    const auto& cols = columns();
    for (const char* name : kAlwaysApp) {
        const QString value = cols[columnIndex(name)].get(c);
        if (!value.isEmpty())
            out.push_back({app(name), value});
    }

    // Whatever would not come back the same travels in an application field.
    AdifRecord probe;
    probe.fields = out;
    LogContact back;
    QString reason;
    contactFromAdif(probe, ctx, back, reason);
    back.utc = c.utc; // the UTC time travels in QSO_DATE and TIME_ON
    if (back == c)
        return out;
    for (const Column& k : cols) {
        const QString mine = k.get(c);
        if (k.get(back) != mine)
            out.push_back({app(k.app), mine});
    }
    return out;
}

} // namespace dx
