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
        if (!isCurrent())
            startSlices();
    });
    slice_.setSingleShot(true);
    slice_.setInterval(0);
    connect(&slice_, &QTimer::timeout, this, &LogStandings::nextSlice);
}

void LogStandings::prepare()
{
    reread_.stop();
    stopSlices();
    const auto resolver = countryResolver();
    if (!index_ || &index_->resolver() != resolver.get())
        index_ = std::make_unique<StandingsIndex>(resolver);
    logPath_ = logPath();
    index_->clear();
}

void LogStandings::startSlices()
{
    prepare();
    stale_ = true;
    if (!QFileInfo::exists(logPath_)) {
        stale_ = false;
        ++reads_;
        emit changed();
        return;
    }
    try {
        sliceDb_ = Database::open(logPath_);
    } catch (const DbError&) {
        ++reads_;
        emit changed();
        return; // read again after the next change or at the next use
    }
    sliceAfter_ = StandingsIndex::kFirstSlice;
    nextSlice();
}

void LogStandings::nextSlice()
{
    if (!sliceDb_)
        return;
    try {
        sliceAfter_ = index_->buildSlice(*sliceDb_, sliceAfter_, kSliceRows);
    } catch (const DbError&) {
        stopSlices();
        index_->clear();
        ++reads_;
        emit changed();
        return;
    }
    if (sliceAfter_ != StandingsIndex::kLastSlice) {
        slice_.start();
        return;
    }
    sliceDb_.reset();
    stale_ = false;
    ++reads_;
    emit changed();
}

void LogStandings::followSlices(const LoggedContact& c, int delta)
{
    // Slices read rising rowids: a contact among those read is counted
    // here, one not read yet is read as it is now by a later slice.
    if (c.id < 0) {
        logChanged(); // where it lies is not known: read again
        return;
    }
    if (sliceAfter_ != StandingsIndex::kFirstSlice && c.id <= sliceAfter_) {
        if (delta > 0)
            index_->add(c);
        else
            index_->remove(c);
    }
}

void LogStandings::stopSlices()
{
    slice_.stop();
    sliceDb_.reset();
}

bool LogStandings::isCurrent() const
{
    return index_ && !stale_ && logPath_ == logPath() && &index_->resolver() == countryResolver().get();
}

StandingsIndex& LogStandings::index()
{
    if (isCurrent())
        return *index_;
    prepare();
    stale_ = false;
    ++reads_;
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
    stopSlices();
    stale_ = true;
    reread_.start();
    emit changed();
}

void LogStandings::contactAdded(const LoggedContact& c)
{
    if (isCurrent()) {
        index_->add(c);
        emit changed();
    } else if (sliceDb_) {
        followSlices(c, +1);
    }
}

void LogStandings::contactRemoved(const LoggedContact& c)
{
    if (isCurrent()) {
        index_->remove(c);
        emit changed();
    } else if (sliceDb_) {
        followSlices(c, -1);
    }
}

} // namespace dx
