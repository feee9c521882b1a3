#include "cluster/SpotAlerts.h"

#include <QDateTime>

namespace dx {

AlertGate::AlertGate(Clock clock) : clock_(std::move(clock))
{
    if (!clock_)
        clock_ = [] { return QDateTime::currentMSecsSinceEpoch(); };
}

bool AlertGate::admit(const QString& call, int band)
{
    const qint64 now = clock_();
    const QString key = call.trimmed().toUpper() + u'@' + QString::number(band);
    const auto it = last_.constFind(key);
    // A clock set back counts as the hour over.
    if (it != last_.constEnd() && now >= *it && now - *it < kQuietMs)
        return false;
    last_.insert(key, now);
    // Forget calls whose hour is over, so an evening of spots stays small.
    if (last_.size() > 2000)
        last_.removeIf([now](const auto& e) { return now - e.value() >= kQuietMs || now < e.value(); });
    return true;
}

} // namespace dx
