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

QString storedDate(const QDate& date) { return date.toString(Qt::ISODate); }

QDate dateFromStored(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString s = value.toString();
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    return d;
}

QString shortDateFromStored(const QVariant& value) { return shortDate(dateFromStored(value)); }

QString timeAmPm(const QTime& time) { return QLocale::c().toString(time, QStringLiteral("hh:mm AP")); }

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
