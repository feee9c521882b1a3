#pragma once
// The standings of the log in dx.mdb, shared by the entry panel and the
// DXCC Standings report.  The index is read on first use and read again
// after the log changed (or when the log or the country list is another
// one); callers that know the one contact changed update it in place.
#include "entities/Standings.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace dx {

class LogStandings : public QObject {
    Q_OBJECT
public:
    static LogStandings& instance();

    // The index for the application folder's log, read now when it is not
    // current.  A log that cannot be read gives an empty index.
    StandingsIndex& index();
    bool isCurrent() const;
    // The index is being read again on its own (in slices between events);
    // changed() tells when it is done.
    bool isReading() const { return !isCurrent() && (sliceDb_ || reread_.isActive()); }
    // How many times the log has been read for the index.
    int reads() const { return reads_; }

    // The log was written in a way the caller cannot describe: the index is
    // read again shortly, or at the next use, whichever comes first.
    void logChanged();
    // One contact added to or removed from the log (an update is both).
    void contactAdded(const LoggedContact& c);
    void contactRemoved(const LoggedContact& c);

    // Milliseconds between logChanged() and the reread when nobody asks first.
    static constexpr int kRereadDelayMs = 50;
    // Contacts read per slice of that reread (the window keeps answering
    // between slices).
    static constexpr int kSliceRows = 20000;

signals:
    // The standings may have changed: shown answers should be made again.
    void changed();

private:
    explicit LogStandings(QObject* parent);
    // Makes the index ready for a read of the application folder's log.
    void prepare();
    void startSlices();
    void nextSlice();
    void stopSlices();
    void followSlices(const LoggedContact& c, int delta);
    std::unique_ptr<StandingsIndex> index_;
    QString logPath_;
    bool stale_ = true;
    int reads_ = 0;
    QTimer reread_;
    // The reread in slices: its connection and where the next slice starts.
    std::shared_ptr<Database> sliceDb_;
    qint64 sliceAfter_ = 0;
    QTimer slice_;
};

} // namespace dx
