#pragma once
// Numbers read from and written to texts.  Numbers in files and stored
// texts are always read and written with a point, whatever the desktop's
// language; numbers the operator types may also use the decimal separator
// of the operator's language.
#include <QLocale>
#include <QString>
#include <QVariant>

#include <string_view>

namespace dx {

// Numeric value of a text: blanks, tabs and line feeds anywhere are skipped;
// then an optional sign, digits, at most one decimal point and an optional
// exponent (E or D followed by digits) are read, stopping at the first
// character that cannot continue the number (a comma included).  No leading
// number gives 0.  The decimal point is always ".": this reads stored texts
// and files.
double numericValue(const QString& text);

// Numeric value of a text the operator typed into a box: as numericValue(),
// except that the decimal separator of `locale` (the comma under German or
// French) reads as a decimal point too.  The point keeps its meaning in every
// language, so "14.074" is 14.074 MHz under German as well; a blank-like
// group separator (the French one) is skipped as blanks are.
double typedNumericValue(const QString& text, const QLocale& locale = QLocale());

// Whether the operator may type `c` as the decimal point of a number: the
// point, or the decimal separator of `locale`.
bool isTypedDecimalPoint(QChar c, const QLocale& locale = QLocale());

// The C library's reading of a number in the C locale (strtod's syntax, a
// point as the decimal separator), whatever locale the process runs in.
// Reads the longest leading number of `text`; *used gets how many characters
// it took (0 when there is none, and the result is then 0).
double cLocaleNumber(std::string_view text, size_t* used = nullptr);

// Fixed-point text with `decimals` digits after the point and no leading
// zero for values below one: 14.2 -> "14.2000", 0.5 -> ".5000" (the
// "###.0000" pattern for decimals = 4).  Rounds half away from zero.
QString formatFixed(double value, int decimals);

// "###.0000": the form in which frequencies are shown and stored.
inline QString formatFrequency(double mhz) { return formatFixed(mhz, 4); }

// A number in its shortest plain decimal form that reads back as the same
// value ("14.225", "7"), as a number stored in the log is shown.
QString decimalText(double value);
// The same with one blank in the place of the sign for non-negative values.
QString signedDecimalText(double value);
// A stored value in that form: "" for null, the value's own text when it is
// not a number.
QString decimalText(const QVariant& value);

// Sign-position text of a whole number: " 5" for 5, "-5" for -5.
QString signText(long long value);

} // namespace dx
