#include "shared/DateText.h"

#include <QLocale>
#include <QRegularExpression>

namespace dx {

QString shortDatePattern()
{
    QString p = QLocale().dateFormat(QLocale::ShortFormat);
    if (!p.contains(QLatin1String("yyyy"))) {
        static const QRegularExpression yy(QStringLiteral("y+"));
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
    for (const QString& p : patterns) {
        QDate d = loc.toDate(text, p);
        if (!d.isValid())
            d = QDate::fromString(text, p);
        if (d.isValid())
            return d;
    }
    // Two-digit year in the locale's own pattern: 00-29 is 20xx, else 19xx.
    const QString shortPat = loc.dateFormat(QLocale::ShortFormat);
    QDate d = loc.toDate(text, shortPat);
    if (d.isValid()) {
        if (d.year() < 1930)
            d = d.addYears(100);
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
    if (!date.isValid() || y < 1000 || y > 9999)
        return date.toString(Qt::ISODate);
    char16_t out[10] = {char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10),
                        char16_t(u'0' + y / 10 % 10), char16_t(u'0' + y % 10), u'-',
                        char16_t(u'0' + m / 10), char16_t(u'0' + m % 10), u'-',
                        char16_t(u'0' + d / 10), char16_t(u'0' + d % 10)};
    return QString(reinterpret_cast<const QChar*>(out), 10);
}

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
        for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
            const char16_t c = s.at(i).unicode();
            if (c < u'0' || c > u'9')
                break;
            v[k++] = c - u'0';
        }
        if (k == 8 && v[0] != 0)
            return QDate(v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], v[4] * 10 + v[5], v[6] * 10 + v[7]);
    }
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    return d;
}

QString shortDateFromStored(const QVariant& value) { return shortDate(dateFromStored(value)); }

QString timeAmPm(const QTime& time) { return QLocale::c().toString(time, QStringLiteral("hh:mm AP")); }

QString timeWithMarker(const QTime& time)
{
    // "AP" stands for the locale's marker, upper-cased as typed letters in
    // the Time box are; with it "hh" counts 01 to 12.
    return QLocale().toString(time, QStringLiteral("hh:mm AP"));
}

namespace {

// A time of day on the 12-hour clock: hours 1 to 12 and the afternoon flag.
std::optional<QTime> twelveHour(int h, int m, int s, bool pm)
{
    if (h < 1 || h > 12)
        return std::nullopt;
    const QTime t(h % 12 + (pm ? 12 : 0), m, s);
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

} // namespace

std::optional<QTime> readTimeText(const QString& text)
{
    // The log's own form "03:45 PM" first.
    if (text.size() == 8 && text.at(2) == u':' && text.at(5) == u' ' && text.at(7) == u'M'
        && (text.at(6) == u'A' || text.at(6) == u'P')) {
        bool digits = true;
        for (int i : {0, 1, 3, 4})
            digits = digits && text.at(i).unicode() >= u'0' && text.at(i).unicode() <= u'9';
        if (digits)
            return twelveHour((text.at(0).unicode() - u'0') * 10 + (text.at(1).unicode() - u'0'),
                              (text.at(3).unicode() - u'0') * 10 + (text.at(4).unicode() - u'0'), 0,
                              text.at(6) == u'P');
    }
    static const QRegularExpression clock(QStringLiteral("^([0-9]{1,2})[:.]?([0-9]{2})(?:[:.]([0-9]{2}))?$"));
    static const QRegularExpression latin(QStringLiteral("^(.*?)\\s*([AaPp])\\.?\\s*(?:[Mm]\\.?)?$"));
    auto read = [](const QString& digits, std::optional<bool> pm) -> std::optional<QTime> {
        const auto m = clock.match(digits.trimmed());
        if (!m.hasMatch())
            return std::nullopt;
        const int h = m.captured(1).toInt(), mi = m.captured(2).toInt();
        const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
        if (pm)
            return twelveHour(h, mi, s, *pm);
        const QTime t(h, mi, s);
        return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
    };
    const QString t = text.trimmed();
    // The locale's markers, after the time as New writes them or before it
    // as some locales write them ("午後02:58").
    const QLocale loc;
    for (const bool pm : {false, true}) {
        const QString mark = (pm ? loc.pmText() : loc.amText()).trimmed();
        if (mark.isEmpty())
            continue;
        if (t.endsWith(mark, Qt::CaseInsensitive))
            return read(t.chopped(mark.size()), pm);
        if (t.startsWith(mark, Qt::CaseInsensitive))
            return read(t.mid(mark.size()), pm);
    }
    if (const auto m = latin.match(t); m.hasMatch())
        return read(m.captured(1), m.captured(2).compare(QLatin1String("P"), Qt::CaseInsensitive) == 0);
    return read(t, std::nullopt);
}

QString clockText(const QTime& time)
{
    // The long time format without its time zone: hours, minutes, seconds and
    // the AM/PM marker where the locale uses one.
    QString pattern = QLocale().timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    pattern.replace(zone, QStringLiteral(" "));
    return QLocale().toString(time, pattern.trimmed());
}

} // namespace dx
