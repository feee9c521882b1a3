#pragma once
// When a needed spot or decode raises an alert: the same call sign on the
// same band alerts once an hour, however often it is spotted or heard.
#include <QHash>
#include <QString>

#include <functional>

namespace dx {

class AlertGate {
public:
    // Milliseconds on any steady scale; the wall clock unless given.
    using Clock = std::function<qint64()>;
    explicit AlertGate(Clock clock = {});

    static constexpr qint64 kQuietMs = 60 * 60 * 1000;
    // True (and the hour starts) when call on band has not alerted within
    // the last hour.
    bool admit(const QString& call, int band);

private:
    Clock clock_;
    QHash<QString, qint64> last_;
};

} // namespace dx
