#pragma once
// Date and time texts as the operator sees and types them.
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>

namespace dx {

// The locale's short date pattern with the year widened to four digits
// (en_US: "M/d/yyyy", shown as 12/22/2026).
QString shortDatePattern();
// The short date form as a hint for typing it ("mm/dd/yyyy" in en_US,
// "dd.mm.yyyy" in de_DE).
QString shortDateHint();
// A date in the short date form; an invalid date gives "".
QString shortDate(const QDate& date);
// Reads a date typed by the operator: the short date form (two- or four-digit
// year), "mm/dd/yyyy" or ISO "yyyy-mm-dd".  Anything else is not a date.
std::optional<QDate> parseUserDate(const QString& text);

// How ContactDate is stored: ISO text, so that ordering is chronological.
QString storedDate(const QDate& date);
// Reads a stored ContactDate value (ISO text, or a date value).
QDate dateFromStored(const QVariant& value);
// The stored value shown as the short date form ("" for null or unreadable).
QString shortDateFromStored(const QVariant& value);

// "HH:MM AM/PM": 12-hour clock with leading zero and AM or PM ("03:45 PM").
QString timeAmPm(const QTime& time);
// Reads the time texts of the log: "03:45 PM", "3:45pm", "15:45".
std::optional<QTime> parseLogTime(const QString& text);
// The system's default time format (the status line clock).
QString clockText(const QTime& time);

} // namespace dx
