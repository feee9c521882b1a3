#pragma once
// The standings of the log in dx.mdb, shared by the entry panel and the
// DXCC Standings report.  The index is loaded from the counts the log keeps
// (store/LogSummary.h) on first use and again after the log changed (or
// when the log or the country list is another one); callers that know the
// one contact changed update it in place.  A log whose counts cannot be
// trusted (written by an older version, or its table rebuilt by another
// program) is counted once, and a log keyed with another country list has
// its entities found again once.
#include "entities/Standings.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace dx {

// Has this process's writes store each contact's entity, found with the
// application folder's country list (store/LogSummary.h, setEntityKeys).
void installEntityKeys();

class LogStandings : public QObject {
    Q_OBJECT
public:
    static LogStandings& instance();

    // The index for the application folder's log, loaded now when it is not
    // current.  A log that cannot be read gives an empty index.
    StandingsIndex& index();
    bool isCurrent() const;
    // The index is to be loaded again shortly on its own; changed() tells
    // when it is done.
    bool isReading() const { return !isCurrent() && reread_.isActive(); }
    // How many times the index has been loaded from the log.
    int reads() const { return reads_; }
    // How many times a log's kept counts were counted afresh (or its
    // entities found again) because they could not be trusted.
    int recounts() const { return recounts_; }

    // The log was written in a way the caller cannot describe: the index is
    // loaded again shortly, or at the next use, whichever comes first.
    void logChanged();
    // One contact added to or removed from the log (an update is both).
    void contactAdded(const LoggedContact& c);
    void contactRemoved(const LoggedContact& c);

    // More contacts without their entity than this are keyed all at once.
    static constexpr qint64 kManyPending = 5000;
    // Milliseconds between logChanged() and the reload when nobody asks first.
    static constexpr int kRereadDelayMs = 50;

signals:
    // The standings may have changed: shown answers should be made again.
    void changed();

private:
    explicit LogStandings(QObject* parent);
    // Makes the index ready for a load of the application folder's log.
    void prepare();
    // Brings the log's kept counts and entities up to date; false when the
    // log cannot take them (read-only, or a layout before or after them).
    bool keepCounts(Database& db);
    std::unique_ptr<StandingsIndex> index_;
    QString logPath_;
    bool stale_ = true;
    int reads_ = 0;
    int recounts_ = 0;
    QTimer reread_;
    qint64 dataVersion() const;
    std::shared_ptr<Database> db_; // the connection that counts call signs
    qint64 loadedVersion_ = -1;    // its data_version when the index was last made current
};

} // namespace dx
