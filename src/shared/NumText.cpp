#include "shared/NumText.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace dx {

double cLocaleNumber(std::string_view text, size_t* used)
{
    // One C locale object for the whole run, made on first use; strtod_l reads
    // with it and never looks at the process's locale, which other code (a
    // library, the toolkit) may have set to the desktop's.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const std::string s(text); // strtod_l needs the terminating NUL
    char* end = nullptr;
    // (newlocale fails only when memory runs out.)
    const double v = cLocale ? strtod_l(s.c_str(), &end, cLocale) : std::strtod(s.c_str(), &end);
    const size_t n = size_t(end - s.c_str());
    if (used)
        *used = n;
    return n ? v : 0.0;
}

double numericValue(const QString& text)
{
    std::string s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        s.push_back(c.unicode() < 128 ? char(c.unicode()) : '\x01');
    }
    size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        num.push_back(s[i++]);
    bool digits = false;
    bool point = false;
    while (i < s.size()) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            num.push_back(c);
            digits = true;
        } else if (c == '.' && !point) {
            num.push_back(c);
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (!digits)
        return 0.0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exp.push_back(s[j++]);
        bool expDigits = false;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            exp.push_back(s[j++]);
            expDigits = true;
        }
        if (expDigits)
            num += exp;
    }
    const double v = cLocaleNumber(num);
    return std::isfinite(v) ? v : 0.0;
}

bool isTypedDecimalPoint(QChar c, const QLocale& locale)
{
    const QString sep = locale.decimalPoint();
    return c == u'.' || (sep.size() == 1 && c == sep.front());
}

double typedNumericValue(const QString& text, const QLocale& locale)
{
    QString t = text;
    const QString group = locale.groupSeparator();
    const QString sep = locale.decimalPoint();
    // Only a blank-like group separator is passed over; the point (German
    // grouping) stays a decimal point and the comma (US grouping) still ends
    // the number, as the operator of a US desktop expects.
    if (group.size() == 1 && group.front().isSpace() && group != sep)
        t.replace(group.front(), u' ');
    if (!sep.isEmpty() && sep != QLatin1String("."))
        t.replace(sep, QStringLiteral("."));
    return numericValue(t);
}

QString formatFixed(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // Round half away from zero on the decimal text, not on the binary value,
    // so 7.05005 keeps its visible half.
    const double scaled = std::round(value * scale + (value >= 0 ? 1e-9 : -1e-9));
    const bool negative = scaled < 0;
    const double mag = std::fabs(scaled);
    const double whole = std::floor(mag / scale);
    const double frac = mag - whole * scale;
    QString text;
    if (negative)
        text += u'-';
    if (whole > 0)
        text += QString::number(whole, 'f', 0);
    if (decimals > 0)
        text += u'.' + QString::number(frac, 'f', 0).rightJustified(decimals, u'0');
    return text;
}

QString decimalText(double value)
{
    // The shortest text that reads back as the same double, so a frequency
    // taken from a shown cell finds its contact again.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString signedDecimalText(double value)
{
    const QString t = decimalText(value);
    return value < 0 ? t : u' ' + t;
}

QString decimalText(const QVariant& value)
{
    if (value.isNull())
        return {};
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? decimalText(d) : value.toString();
}

QString signText(long long value)
{
    return value < 0 ? QString::number(value) : u' ' + QString::number(value);
}

} // namespace dx
