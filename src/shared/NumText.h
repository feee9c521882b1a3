#pragma once
// Numbers read from and written to texts, the way every box of the program
// reads them.
#include <QString>
#include <QVariant>

namespace dx {

// Numeric value of a text: blanks, tabs and line feeds anywhere are skipped;
// then an optional sign, digits, at most one decimal point and an optional
// exponent (E or D followed by digits) are read, stopping at the first
// character that cannot continue the number.  No leading number gives 0.
double numericValue(const QString& text);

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
