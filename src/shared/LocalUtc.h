#pragma once
// Local date and time against UTC in one time zone, with the two hours a
// year where a local time is not one instant: in the autumn hour that
// repeats a local time has two readings, in the spring hour that is skipped
// it has none.  Also the text form of a stored UTC time.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTime>
#include <QTimeZone>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace dx {

// What one local date and time is in UTC.
struct LocalReading {
    enum Kind { Exact, Ambiguous, Skipped, Invalid };
    Kind kind = Invalid;
    QDateTime utc;   // Exact: the instant; Ambiguous: the first (earlier) reading
    QDateTime later; // Ambiguous: the second reading of the repeated hour
};

class LocalUtc {
public:
    // The zone of this machine.
    LocalUtc();
    explicit LocalUtc(const QTimeZone& zone);

    const QTimeZone& zone() const { return zone_; }

    LocalReading read(const QDate& date, const QTime& time) const;
    // One instant for any valid local date and time, for rows that carry no
    // UTC of their own: the first reading of a repeated time, and a skipped
    // time read with the offset in force before the clocks went forward.
    std::optional<QDateTime> guess(const QDate& date, const QTime& time) const;
    // The local date and time of an instant (its offset applied, no zone).
    QDateTime toLocal(const QDateTime& utc) const;
    // The zone's abbreviation at an instant ("EDT", "EST").
    QString abbreviation(const QDateTime& utc) const;

private:
    int offsetAt(qint64 utcSecs) const;
    QTimeZone zone_;
    // Per local day: the offset when no transition falls near it, else a marker.
    mutable QHash<qint64, int> plainDays_;
    // The offsets of one stretch of about a year (see toLocal): the offset
    // at its start and each transition inside it, in order.
    struct Stretch {
        int startOffset = 0;
        std::vector<std::pair<qint64, int>> changes; // UTC seconds, offset from then on
    };
    mutable QHash<qint64, Stretch> stretches_;
};

// Stored UTC: ISO 8601 with a Z, "2026-11-01T05:30Z" to the minute or
// "2026-11-01T05:30:15Z" when the seconds are known.  The year has four
// digits: an instant outside the years 1 to 9999 has no text ("").
QString utcText(const QDateTime& utc, bool withSeconds);
// The same for a UTC date and time of day.
QString utcText(QDate date, QTime time, bool withSeconds);
struct StoredUtc {
    QDateTime utc;
    bool withSeconds = false;
};
// Reads a stored value; null, empty or unreadable text gives nothing.
std::optional<StoredUtc> readUtcText(const QVariant& value);
// "14:05 UTC", as the window shows it.
QString utcClockText(const QDateTime& utc);
// The status line clock: local time in the system's default time format,
// then UTC to the second ("3:05:09 PM  20:05:09 UTC").
QString clockWithUtc(const QDateTime& now);

} // namespace dx
