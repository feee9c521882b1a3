#include "exchange/AdifMapping.h"

#include "shared/DateText.h"
#include "shared/NumText.h"
#include "shared/Routines.h"
#include "store/LogFile.h"
#include "store/ModeTable.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace dx {

namespace {

// The top of the highest band (submm) in MHz: a frequency above it is none.
constexpr double kHighestMhz = 7500000.0;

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

// Places in contactFieldColumns() the mapping fills or writes itself.
constexpr int kFieldCqz = 2, kFieldItuz = 3, kFieldCont = 4, kFieldDxcc = 5, kFieldStationCall = 17,
              kFieldOperator = 18, kFieldMyGrid = 19;

// Whether a value can go into an everyday field's column: not longer than a
// field may hold, and a whole number for the integer columns.
bool fieldValueFits(int index, const QString& value)
{
    if (value.size() > kMaxTextChars)
        return false;
    if (!contactFieldColumns()[size_t(index)].integer)
        return true;
    const QString t = value.trimmed();
    if (t.isEmpty() || t.size() > 9)
        return false;
    for (QChar ch : t)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

// The value as its column keeps it (a whole number without leading zeros).
QString fieldValue(int index, const QString& value)
{
    if (!contactFieldColumns()[size_t(index)].integer)
        return value;
    return QString::number(value.trimmed().toInt());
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
        {"SUBMODE", [](const LogContact& c) { return c.submode; },
         [](LogContact& c, const QString& v) { c.submode = v; return true; }},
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
    if (!isAdifMode(mode) && !adifModeOfSubmode(mode).isEmpty() && (sub.isEmpty() || sub == mode)) {
        sub = mode;
        mode = adifModeOfSubmode(sub);
    } else if (mode.isEmpty()) {
        mode = adifModeOfSubmode(sub);
    }
    if (mode == QLatin1String("AMTOR") || mode == QLatin1String("AMTORFEC"))
        return QStringLiteral("Amtor");
    if (mode == QLatin1String("PACKET"))
        return QStringLiteral("Packet");
    if (const QString own = ownModeName(mode, sub); !own.isEmpty())
        return own;
    if (mode == QLatin1String("SSB"))
        return QStringLiteral("SSB"); // SSB with an unusual submode
    // A known submode names the pair; an unknown one is kept beside the mode.
    if (!sub.isEmpty() && (!adifModeOfSubmode(sub).isEmpty() || mode.isEmpty())) {
        const QString l = inLog(sub);
        return l.isEmpty() ? sub : l;
    }
    const QString l = inLog(mode);
    return l.isEmpty() ? mode : l;
}

QString submodeToKeep(const QString& logMode, const QString& submode)
{
    const QString sub = submode.trimmed();
    if (sub.isEmpty())
        return {};
    const auto pair = adifPairOf(logMode);
    if (pair && pair->submode.compare(sub, Qt::CaseInsensitive) == 0)
        return {};
    if (logMode.compare(sub, Qt::CaseInsensitive) == 0)
        return {};
    return sub;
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
    // Fields with no column and no meaning here, kept as they came.
    QVarLengthArray<const AdifField*, 16> other;
    bool anyTooLong = false;
    for (const AdifField& f : rec.fields) {
        anyTooLong = anyTooLong || f.value.size() > kMaxTextChars;
        const int k = fieldSlot(f.name);
        if (k >= 0) {
            if (!slot[k])
                slot[k] = &f.value;
        } else if (f.name.startsWith("APP_DXSKYVANE_")) {
            own.push_back(&f);
        } else if (const int e = contactFieldIndex(f.name); e < 0) {
            other.push_back(&f);
        } else if (c.fields[size_t(e)].isEmpty()) {
            // A value its column cannot take is kept as it came.
            if (fieldValueFits(e, f.value))
                c.fields[size_t(e)] = fieldValue(e, f.value);
            else
                other.push_back(&f);
        }
    }
    static const QString none;
    auto v = [&](int k) -> const QString& { return slot[k] ? *slot[k] : none; };

    // No column takes more text than a window shows at once.
    auto tooLong = [&](const AdifField& f) {
        if (f.value.size() > kMaxTextChars)
            problems << QCoreApplication::translate("AdifMapping", "%1 holds %2 characters, more than the %3 a field may hold")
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
        timeProblem = QCoreApplication::translate("AdifMapping", "no QSO_DATE");
    else if (!date.isValid())
        timeProblem = QCoreApplication::translate("AdifMapping", "QSO_DATE \"%1\" is not a date").arg(qd);
    else if (to.isEmpty())
        timeProblem = QCoreApplication::translate("AdifMapping", "no TIME_ON");
    else if (!time.isValid())
        timeProblem = QCoreApplication::translate("AdifMapping", "TIME_ON \"%1\" is not a time").arg(to);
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
            freqProblem = QCoreApplication::translate("AdifMapping", "FREQ \"%1\" is not a frequency").arg(freq);
        else if (c.band == 0)
            freqProblem = QCoreApplication::translate("AdifMapping", "FREQ %1 MHz lies outside the bands this log keeps")
                              .arg(frequencyText(f));
    } else if (!band.isEmpty()) {
        c.band = bandFromAdifName(band);
        c.noFrequency = true;
        if (c.band == 0)
            freqProblem = QCoreApplication::translate("AdifMapping", "BAND %1 is not one of the bands this log keeps").arg(band);
    } else {
        freqProblem = QCoreApplication::translate("AdifMapping", "neither FREQ nor BAND");
    }

    c.mode = logModeFor(v(F_MODE), v(F_SUBMODE), ctx.modes);
    c.submode = submodeToKeep(c.mode, v(F_SUBMODE));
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
    // The entity number as the file gave it, else (outside the US, whose
    // entity follows the state) where the resolver places the call.  The
    // state of a foreign contact, a QTH beside its country and an entity
    // number that is none have no column and are kept as they came.
    constexpr size_t kDxcc = kFieldDxcc;
    const QString dxccText = v(F_DXCC);
    if (!dxccText.trimmed().isEmpty() && fieldValueFits(int(kDxcc), dxccText))
        c.fields[kDxcc] = fieldValue(int(kDxcc), dxccText);
    else if (!us && dxccText.trimmed().isEmpty() && ctx.resolver && !c.callSign.isEmpty())
        if (const CallInfo at = ctx.resolver->resolve(c.callSign); at.known() && at.dxcc > 0)
            c.fields[kDxcc] = QString::number(at.dxcc);
    for (const AdifField& f : rec.fields) {
        const QString* p = &f.value;
        const bool dropped = (!us && p == slot[F_STATE] && !p->isEmpty())
                             || (!us && !country.isEmpty() && p == slot[F_QTH] && !p->isEmpty())
                             || (p == slot[F_DXCC] && c.fields[kDxcc].isEmpty() && !p->trimmed().isEmpty());
        if (dropped || std::find(other.begin(), other.end(), &f) != other.end())
            c.kept.push_back(f);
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
        problems << QCoreApplication::translate("AdifMapping", "TX_PWR \"%1\" is not a number").arg(power);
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
            problems << QCoreApplication::translate("AdifMapping", "%1 \"%2\" is not a valid value")
                            .arg(QString::fromLatin1(f->name), f->value.left(40));
    }
    auto set = [&](const char* column) { return (overridden >> columnIndex(column)) & 1; };
    c.confirm[0].rcvd = cardReceived(c.qsl, c.confirm[0].rcvd);

    if (callMissing && !set("CALLSIGN"))
        problems << QCoreApplication::translate("AdifMapping", "no CALL");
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

    // Only pairs of the enumeration go out; another name, and a submode
    // that is not one of its mode's, travel in this program's own fields.
    if (const auto pair = adifPairOf(c.mode)) {
        add("MODE", pair->mode);
        if (!pair->submode.isEmpty())
            add("SUBMODE", pair->submode);
        else if (isAdifSubmodeOf(c.submode, pair->mode))
            add("SUBMODE", c.submode.trimmed().toUpper());
    }
    add("RST_SENT", c.signal);
    add("RST_RCVD", c.rstr);

    // The entity, zones and continent: the contact's own, else where the
    // resolver places the call (a US contact's entity follows its state).
    const auto& fc = contactFieldColumns();
    const auto field = [&](int i) -> const QString& { return c.fields[size_t(i)]; };
    CallInfo at;
    if (ctx.resolver && !c.callSign.trimmed().isEmpty())
        at = ctx.resolver->resolve(c.callSign.trimmed());
    auto placed = [&](int i, int value) {
        return !field(i).isEmpty() ? field(i) : at.known() && value > 0 ? QString::number(value) : QString();
    };
    QString dxcc = field(kFieldDxcc);
    // A contact that names its station call or operator was not necessarily
    // made by Personalize's call: neither is added to it.
    const QString ownStation = field(kFieldStationCall) + field(kFieldOperator);
    if (c.us == QLatin1String("Y")) {
        add("QTH", c.location);
        add("STATE", c.state);
        const int usDxcc = c.state == QLatin1String("AK") ? 6 : c.state == QLatin1String("HI") ? 110 : 291;
        if (dxcc.isEmpty())
            dxcc = QString::number(usDxcc);
        add("COUNTRY", usDxcc == 6     ? QStringLiteral("ALASKA")
                       : usDxcc == 110 ? QStringLiteral("HAWAII")
                                       : QStringLiteral("UNITED STATES OF AMERICA"));
    } else {
        add("COUNTRY", c.location);
        add("STATE", c.state);
        if (dxcc.isEmpty())
            dxcc = placed(kFieldDxcc, at.dxcc);
    }
    for (int i = 0; i < kContactFieldCount; ++i) {
        QString value = field(i);
        if (i == kFieldDxcc)
            value = dxcc;
        else if (i == kFieldCqz)
            value = placed(i, at.cq);
        else if (i == kFieldItuz)
            value = placed(i, at.itu);
        else if (i == kFieldCont && value.isEmpty() && at.known())
            value = at.continent;
        else if ((i == kFieldStationCall || i == kFieldOperator) && ownStation.isEmpty())
            value = ctx.stationCall;
        else if (i == kFieldMyGrid && value.isEmpty())
            value = ctx.stationGrid;
        add(fc[size_t(i)].adif, value);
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
    // The fields kept from an import go back out as they came, unless a
    // field of the same name was written above.
    if (!c.kept.isEmpty()) {
        QSet<QByteArray> written;
        for (const AdifField& f : out)
            written.insert(f.name);
        for (const AdifField& f : c.kept)
            if (!written.contains(f.name))
                out.push_back(f);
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
