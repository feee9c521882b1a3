#include "entities/LogStandings.h"

#include "shared/AppPaths.h"
#include "store/DbEngine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

namespace dx {

LogStandings& LogStandings::instance()
{
    // Owned by the application object, made again for a new one.
    static QPointer<LogStandings> one;
    if (!one)
        one = new LogStandings(QCoreApplication::instance());
    return *one;
}

LogStandings::LogStandings(QObject* parent) : QObject(parent)
{
    reread_.setSingleShot(true);
    reread_.setInterval(kRereadDelayMs);
    connect(&reread_, &QTimer::timeout, this, [this] {
        if (!isCurrent()) {
            index();
            emit changed();
        }
    });
}

bool LogStandings::isCurrent() const
{
    return index_ && !stale_ && logPath_ == logPath() && &index_->resolver() == countryResolver().get();
}

StandingsIndex& LogStandings::index()
{
    if (isCurrent())
        return *index_;
    reread_.stop();
    const auto resolver = countryResolver();
    if (!index_ || &index_->resolver() != resolver.get())
        index_ = std::make_unique<StandingsIndex>(resolver);
    logPath_ = logPath();
    stale_ = false;
    ++reads_;
    index_->clear();
    if (QFileInfo::exists(logPath_)) {
        try {
            index_->build(*Database::open(logPath_));
        } catch (const DbError&) {
            // An unreadable log has no standings; it is read again after the next change.
            index_->clear();
            stale_ = true;
        }
    }
    return *index_;
}

void LogStandings::logChanged()
{
    stale_ = true;
    reread_.start();
    emit changed();
}

void LogStandings::contactAdded(const LoggedContact& c)
{
    if (isCurrent()) {
        index_->add(c);
        emit changed();
    }
}

void LogStandings::contactRemoved(const LoggedContact& c)
{
    if (isCurrent()) {
        index_->remove(c);
        emit changed();
    }
}

} // namespace dx
