/*
 * Turns local clock readings into UTC instants and back, and writes and reads the stored UTC text.
 * A local date and time is first counted in seconds as if it were UTC; read() then subtracts the
 * zone's offset, testing several offsets only on days near a transition, and guess() builds on it
 * to settle the doubtful cases. Both directions keep the zone's answers in caches filled inside
 * const methods, so one object must not serve two threads at once. The text functions share put()
 * and digits() for fixed-width fields.
 */
#include "shared/LocalUtc.h"

#include "shared/DateText.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace dx {

namespace {

// No zone's offset lies outside 14 hours; a day whose local times could meet
// a transition is looked at time by time.
constexpr qint64 kReach = 15 * 3600;
// Stands in the day cache in place of an offset; real offsets in seconds are far smaller, so the
// two cannot be confused.
constexpr int kTransitionDay = INT_MIN;

qint64 wallSecs(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
}

QDateTime instant(qint64 secs) { return QDateTime::fromSecsSinceEpoch(secs, Qt::UTC); }

// Fills from the right, so 7 at width 2 gives "07". The width may be at most 4, v must not be
// negative, and digits beyond the width are dropped.
void put(QString& out, int v, int width)
{
    QChar buf[4];
    for (int i = width - 1; i >= 0; --i) {
        buf[i] = QChar(u'0' + v % 10);
        v /= 10;
    }
    out.append(buf, width);
}

bool digits(const QString& s, int from, int width, int& v)
{
    v = 0;
    for (int i = from; i < from + width; ++i) {
        const char16_t c = s.at(i).unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
    }
    return true;
}

} // namespace

LocalUtc::LocalUtc() : zone_(QTimeZone::systemTimeZone()) {}

LocalUtc::LocalUtc(const QTimeZone& zone) : zone_(zone) {}

int LocalUtc::offsetAt(qint64 utcSecs) const
{
    return zone_.isValid() ? zone_.offsetFromUtc(instant(utcSecs)) : 0;
}

LocalReading LocalUtc::read(const QDate& date, const QTime& time) const
{
    LocalReading r;
    if (!date.isValid() || !time.isValid())
        return r;
    const qint64 wall = wallSecs(date, time);
    const qint64 day = date.toJulianDay();
    auto it = plainDays_.constFind(day);
    if (it == plainDays_.cend()) {
        // The span covers every instant a local time of this day could mean. With no transition in
        // it, the offset at its start holds for the whole day.
        const qint64 from = wallSecs(date, QTime(0, 0)) - kReach;
        const qint64 to = wallSecs(date.addDays(1), QTime(0, 0)) + kReach;
        const bool plain = !zone_.isValid() || !zone_.hasTransitions()
                           || zone_.transitions(instant(from), instant(to)).isEmpty();
        it = plainDays_.insert(day, plain ? offsetAt(from) : kTransitionDay);
    }
    if (it.value() != kTransitionDay) {
        r.kind = LocalReading::Exact;
        r.utc = instant(wall - it.value());
        return r;
    }
    // Every offset in force near this local time is a candidate; a reading
    // holds when the zone has that offset at the instant it gives.
    std::vector<int> offsets{offsetAt(wall - kReach)};
    for (const auto& t : zone_.transitions(instant(wall - kReach), instant(wall + kReach)))
        offsets.push_back(t.offsetFromUtc);
    std::vector<qint64> readings;
    // New York, 1 November 2026, 01:30: -4 h gives 05:30Z and -5 h gives 06:30Z, and the zone has
    // those offsets then, so both hold. On 8 March, 02:30 gives 06:30Z and 07:30Z, where the zone
    // has the other offset each time, so neither holds.
    for (int o : offsets)
        if (offsetAt(wall - o) == o)
            readings.push_back(wall - o);
    // The front must be the earlier reading. One offset can be collected twice, and a repeated
    // instant would pass for an ambiguous time.
    std::sort(readings.begin(), readings.end());
    readings.erase(std::unique(readings.begin(), readings.end()), readings.end());
    if (readings.empty()) {
        r.kind = LocalReading::Skipped;
        return r;
    }
    r.kind = readings.size() == 1 ? LocalReading::Exact : LocalReading::Ambiguous;
    r.utc = instant(readings.front());
    if (readings.size() > 1)
        r.later = instant(readings.back());
    return r;
}

std::optional<QDateTime> LocalUtc::guess(const QDate& date, const QTime& time) const
{
    const LocalReading r = read(date, time);
    if (r.kind == LocalReading::Exact || r.kind == LocalReading::Ambiguous)
        return r.utc;
    if (r.kind == LocalReading::Invalid)
        return std::nullopt;
    // Skipped: the clock had not yet gone forward.
    const qint64 wall = wallSecs(date, time);
    for (const auto& t : zone_.transitions(instant(wall - kReach), instant(wall + kReach))) {
        const qint64 at = t.atUtc.toSecsSinceEpoch();
        const int before = offsetAt(at - 1);
        // The gap runs from the transition in the old offset to the same instant in the new one:
        // 02:00 to 03:00 in New York on 8 March 2026. There 02:30 less the old -5 h is 07:30Z,
        // which shows as 03:30.
        if (wall >= at + before && wall < at + t.offsetFromUtc)
            return instant(wall - before);
    }
    return instant(wall - offsetAt(wall - kReach));
}

QDateTime LocalUtc::toLocal(const QDateTime& utc) const
{
    // An import or export converts every contact: the zone is asked once
    // for the transitions of each stretch of 2^25 s (about 388 days) and the
    // offset of an instant is then read from that short list.
    constexpr qint64 kStretch = qint64(1) << 25;
    const qint64 secs = utc.toSecsSinceEpoch();
    // Integer division rounds towards zero, so negative seconds are rounded down by hand: second
    // -1 falls in stretch -1, not 0.
    const qint64 key = secs >= 0 ? secs / kStretch : -((-secs + kStretch - 1) / kStretch);
    auto it = stretches_.constFind(key);
    if (it == stretches_.cend()) {
        Stretch st;
        const qint64 from = key * kStretch;
        st.startOffset = offsetAt(from);
        if (zone_.isValid() && zone_.hasTransitions())
            for (const auto& t : zone_.transitions(instant(from), instant(from + kStretch - 1)))
                st.changes.emplace_back(t.atUtc.toSecsSinceEpoch(), t.offsetFromUtc);
        it = stretches_.insert(key, std::move(st));
    }
    int offset = it->startOffset;
    for (const auto& [at, o] : it->changes) {
        // A change exactly at secs already applies.
        if (at > secs)
            break;
        offset = o;
    }
    return utc.toOffsetFromUtc(offset);
}

QString LocalUtc::abbreviation(const QDateTime& utc) const
{
    return zone_.isValid() ? zone_.abbreviation(utc) : QStringLiteral("UTC");
}

QString utcText(const QDateTime& utc, bool withSeconds)
{
    const QDateTime u = utc.toUTC();
    return utcText(u.date(), u.time(), withSeconds);
}

QString utcText(QDate d, QTime t, bool withSeconds)
{
    // Five digits would not be read back, and four of 10000 would wrap to 0000.
    if (!d.isValid() || !t.isValid() || d.year() < 1 || d.year() > 9999)
        return {};
    QString s;
    s.reserve(20);
    put(s, d.year(), 4);
    s += u'-';
    put(s, d.month(), 2);
    s += u'-';
    put(s, d.day(), 2);
    s += u'T';
    put(s, t.hour(), 2);
    s += u':';
    put(s, t.minute(), 2);
    if (withSeconds) {
        s += u':';
        put(s, t.second(), 2);
    }
    s += u'Z';
    return s;
}

std::optional<StoredUtc> readUtcText(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    const QString s = value.toString();
    // The length is tested first, which keeps each at() inside the text.
    if ((s.size() != 17 && s.size() != 20) || s.at(4) != u'-' || s.at(7) != u'-'
        || s.at(10) != u'T' || s.at(13) != u':' || s.back() != u'Z')
        return std::nullopt;
    const bool seconds = s.size() == 20;
    if (seconds && s.at(16) != u':')
        return std::nullopt;
    int y, mo, d, h, mi, sec = 0;
    if (!digits(s, 0, 4, y) || !digits(s, 5, 2, mo) || !digits(s, 8, 2, d) || !digits(s, 11, 2, h)
        || !digits(s, 14, 2, mi) || (seconds && !digits(s, 17, 2, sec)))
        return std::nullopt;
    // Digits alone can still spell 30 February or 24:00; the validity checks refuse both.
    const QDate date(y, mo, d);
    const QTime time(h, mi, sec);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return StoredUtc{QDateTime(date, time, Qt::UTC), seconds};
}

QString utcClockText(const QDateTime& utc)
{
    const QTime t = utc.toUTC().time();
    QString s;
    put(s, t.hour(), 2);
    s += u':';
    put(s, t.minute(), 2);
    return s + QStringLiteral(" UTC");
}

} // namespace dx

namespace dx {

QString clockWithUtc(const QDateTime& now)
{
    // Both clocks are taken from the same instant, so they cannot disagree.
    const QTime u = now.toUTC().time();
    QString s = clockText(now.toLocalTime().time()) + QStringLiteral("  ");
    put(s, u.hour(), 2);
    s += u':';
    put(s, u.minute(), 2);
    s += u':';
    put(s, u.second(), 2);
    return s + QStringLiteral(" UTC");
}

} // namespace dx
