/*
 * Turns dates and times into text and back, for two audiences. What the user sees and types
 * follows the default locale, with the year always widened to four digits; what the log holds has
 * a fixed form, "yyyy-MM-dd" for dates and "hh:mm AP" for times. The stored forms are read and
 * written by hand first, and anything else goes to Qt's slower parsing or a regular expression.
 * Unreadable input comes back as an invalid date or an empty optional, so callers must test for
 * it.
 */
#include "shared/DateText.h"

#include <QLocale>
#include <QRegularExpression>

namespace dx {

QString shortDatePattern()
{
    QString p = QLocale().dateFormat(QLocale::ShortFormat);
    if (!p.contains(QLatin1String("yyyy"))) {
        static const QRegularExpression yy(QStringLiteral("y+"));
        // Turns a pattern such as "M/d/yy" into "M/d/yyyy", so the century is always shown.
        p.replace(yy, QStringLiteral("yyyy"));
    }
    return p;
}

QString shortDateHint()
{
    // Runs of d, M and y become dd, mm and yyyy; separators stay.
    static const QRegularExpression field(QStringLiteral("d+|M+|y+"));
    QString p = shortDatePattern();
    QString out;
    qsizetype from = 0;
    // from marks the end of the last field, so the text between two fields is copied unchanged:
    // "M/d/yyyy" gives "mm/dd/yyyy".
    for (auto it = field.globalMatch(p); it.hasNext();) {
        const auto m = it.next();
        out += p.mid(from, m.capturedStart() - from);
        const QChar c = m.captured().at(0);
        out += c == u'y' ? QStringLiteral("yyyy") : c == u'M' ? QStringLiteral("mm") : QStringLiteral("dd");
        from = m.capturedEnd();
    }
    return out + p.mid(from);
}

QString shortDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QLocale().toString(date, shortDatePattern());
}

std::optional<QDate> parseUserDate(const QString& raw)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QLocale loc;
    QStringList patterns{shortDatePattern(), QStringLiteral("MM/dd/yyyy"),
                         QStringLiteral("M/d/yyyy"), QStringLiteral("yyyy-MM-dd")};
    // The first pattern that fits wins, so the locale decides an ambiguous date: "03/04/2024" is 3
    // April where the day comes first and 4 March where the month does.
    for (const QString& p : patterns) {
        QDate d = loc.toDate(text, p);
        // A second try without the user's locale, which helps when a pattern has month or day
        // names and English ones were typed.
        if (!d.isValid())
            d = QDate::fromString(text, p);
        if (d.isValid())
            return d;
    }
    // Two-digit year in the locale's own pattern: 00-29 is 20xx, else 19xx.
    const QString shortPat = loc.dateFormat(QLocale::ShortFormat);
    QDate d = loc.toDate(text, shortPat);
    if (d.isValid()) {
        // "25" read as 1925 becomes 2025, while "30" stays 1930. A four-digit 1925 does not get
        // here, since the patterns above have already accepted it.
        if (d.year() < 1930)
            d = d.addYears(100);
        // The opposite case: a two-digit "45" read as 2045 goes back to 1945. The pattern test
        // spares years typed in full.
        if (d.year() >= 2030 && !shortPat.contains(QLatin1String("yyyy")))
            d = d.addYears(-100);
        return d;
    }
    return std::nullopt;
}

QString storedDate(const QDate& date)
{
    // Written for every contact an import adds: four-digit years directly.
    int y, m, d;
    date.getDate(&y, &m, &d);
    // The digit code below needs exactly four year digits. Other years go to Qt, and an invalid
    // date gives an empty text.
    if (!date.isValid() || y < 1000 || y > 9999)
        return date.toString(Qt::ISODate);
    // Each digit is cut out by division: for 2024, 2024 / 100 % 10 is 0 and 2024 / 10 % 10 is 2.
    char16_t out[10] = {char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10),
                        char16_t(u'0' + y / 10 % 10), char16_t(u'0' + y % 10), u'-',
                        char16_t(u'0' + m / 10), char16_t(u'0' + m % 10), u'-',
                        char16_t(u'0' + d / 10), char16_t(u'0' + d % 10)};
    return QString(reinterpret_cast<const QChar*>(out), 10);
}

// Accepts a real date, a date with time, or text. In text only the first ten characters count, so
// a time after the date is ignored.
QDate dateFromStored(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString s = value.toString();
    // "yyyy-MM-dd" in ASCII digits, the form the log stores, read directly.
    if (s.size() >= 10 && s.at(4) == u'-' && s.at(7) == u'-') {
        int v[8];
        int k = 0;
        // These are the digit positions, skipping the dashes at 4 and 7. A character that is no
        // digit ends the loop with k below 8, and the text goes to Qt's parser.
        for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
            const char16_t c = s.at(i).unicode();
            if (c < u'0' || c > u'9')
                break;
            v[k++] = c - u'0';
        }
        // A year with a leading zero is also left to Qt. An impossible day such as "2024-02-30"
        // gives an invalid QDate here.
        if (k == 8 && v[0] != 0)
            return QDate(v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], v[4] * 10 + v[5], v[6] * 10 + v[7]);
    }
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    return d;
}

QString shortDateFromStored(const QVariant& value) { return shortDate(dateFromStored(value)); }

// The C locale keeps AM and PM in English whatever the user's settings, which is the form
// parseLogTime tries first.
QString timeAmPm(const QTime& time) { return QLocale::c().toString(time, QStringLiteral("hh:mm AP")); }

QString clockText(const QTime& time)
{
    // The long time format without its time zone: hours, minutes, seconds and
    // the AM/PM marker where the locale uses one.
    QString pattern = QLocale().timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    // The zone is replaced by a space, not removed, so text on both sides of it stays apart;
    // trimmed drops the space at an end.
    pattern.replace(zone, QStringLiteral(" "));
    return QLocale().toString(time, pattern.trimmed());
}

namespace {

// Checks nothing itself: the caller must know these characters exist and are digits. From "03:45
// PM", position 3 and width 2 give 4 * 10 + 5 = 45.
int digitsAt(const QString& s, int from, int width)
{
    int v = 0;
    for (int i = from; i < from + width; ++i)
        v = v * 10 + (s.at(i).unicode() - u'0');
    return v;
}

} // namespace

std::optional<QTime> parseLogTime(const QString& text)
{
    // The log's own form "03:45 PM" first.
    if (text.size() == 8 && text.at(2) == u':' && text.at(5) == u' ' && text.at(7) == u'M'
        && (text.at(6) == u'A' || text.at(6) == u'P')) {
        bool digits = true;
        for (int i : {0, 1, 3, 4})
            digits = digits && text.at(i).isDigit();
        const int h = digits ? digitsAt(text, 0, 2) : 0;
        // 60 is no valid minute, so a text with a non-digit fails the range test and goes on to
        // the expression below.
        const int m = digits ? digitsAt(text, 3, 2) : 60;
        // h % 12 turns 12 into 0 before the PM half is added: "12:05 AM" is 00:05, "12:05 PM" is
        // 12:05 and "03:45 PM" is 15:45.
        if (h >= 1 && h <= 12 && m < 60)
            return QTime((h % 12) + (text.at(6) == u'P' ? 12 : 0), m);
    }
    // The separator is optional and minutes are required: "1545" reads as 15 and 45, and "345p" as
    // 3, 45 and P, because the hour gives back a digit when two leave too few for the minutes. A
    // lone "9" does not match.
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})[:.]?(\\d{2})(?:[:.](\\d{2}))?\\s*(?:([AaPp])\\.?\\s*[Mm]?\\.?)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int h = m.captured(1).toInt();
    const int mi = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString ap = m.captured(4).toUpper();
    // Without a marker the hour is taken on the 24-hour clock; with one it must lie in 1 to 12, so
    // "15:45 PM" is refused.
    if (!ap.isEmpty()) {
        if (h < 1 || h > 12)
            return std::nullopt;
        if (ap == QLatin1String("A"))
            h = h == 12 ? 0 : h;
        else
            h = h == 12 ? 12 : h + 12;
    }
    const QTime t(h, mi, s);
    // The expression limits only the number of digits; values such as 25:00 or 10:75 are turned
    // away here.
    if (!t.isValid())
        return std::nullopt;
    return t;
}

} // namespace dx
