#include "entities/LogStandings.h"

#include "shared/AppPaths.h"
#include "store/DbEngine.h"
#include "store/LogSchema.h"
#include "store/LogSummary.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

namespace dx {

void installEntityKeys()
{
    // A call sign is placed as the standings place it: blanks removed,
    // letters in capitals.
    setEntityKeys({[](const QString& call) { return countryResolver()->resolve(call.trimmed().toUpper()).entity; },
                   [] { return countryResolver()->fingerprint(); },
                   [] {
                       // One list for the whole batch: no look at the file per call.
                       std::shared_ptr<const CallResolver> r = countryResolver();
                       return std::function<int(const QString&)>(
                           [r](const QString& call) { return r->resolve(call.trimmed().toUpper()).entity; });
                   }});
}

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
    installEntityKeys();
    reread_.setSingleShot(true);
    reread_.setInterval(kRereadDelayMs);
    connect(&reread_, &QTimer::timeout, this, [this] {
        if (!isCurrent()) {
            index();
            emit changed();
        }
    });
}

void LogStandings::prepare()
{
    reread_.stop();
    const auto resolver = countryResolver();
    if (!index_ || &index_->resolver() != resolver.get())
        index_ = std::make_unique<StandingsIndex>(resolver);
    if (logPath_ != logPath())
        db_.reset();
    logPath_ = logPath();
    index_->clear();
}

bool LogStandings::keepCounts(Database& db)
{
    const int version = logSchemaVersion(db);
    if (version < kSummaryLogVersion || version > kLogSchemaVersion)
        return false;
    try {
        if (repairSummaries(db))
            ++recounts_;
        const EntityKeys& keys = entityKeys();
        const QByteArray countries = index_->resolver().fingerprint();
        auto pending = [&] {
            return db.scalar(QStringLiteral("SELECT count(*) FROM dx_contact WHERE %1 IS NULL").arg(entityKeyColumn()))
                .toLongLong();
        };
        const qint64 waiting = pending();
        const QByteArray stamp = entityKeyCountries(db);
        if (!stamp.isEmpty() && stamp != countries)
            ++recounts_; // a log keyed with another country list
        // Many contacts to key (an upgraded log, a large import by another
        // program) are keyed together and counted once at the end.  A few
        // (written by another program) are counted in memory and keyed by
        // this program's next save: a write here would have the main window
        // read the whole log again.
        if (!stamp.isEmpty() && stamp != countries) {
            rekeyEntities(db, keys);
        } else if (waiting > kManyPending) {
            db.execute(QStringLiteral("BEGIN IMMEDIATE"));
            try {
                resolvePendingEntities(db, keys);
                db.execute(QStringLiteral("COMMIT"));
            } catch (...) {
                db.rollback();
                throw;
            }
        }
        // A log without an entity yet needs no country list yet.
        const QByteArray now = entityKeyCountries(db);
        return now == countries || now.isEmpty();
    } catch (const DbError&) {
        return false; // a log that cannot be written is counted in full
    }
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
            if (!db_)
                db_ = Database::open(logPath_);
            const bool kept = keepCounts(*db_);
            loadedVersion_ = dataVersion();
            if (kept) {
                std::weak_ptr<Database> db = db_;
                index_->load(*db_, [db](const QString& call) {
                    const auto log = db.lock();
                    return log ? log->scalar(QStringLiteral("SELECT count(*) FROM dx_contact WHERE CallSign = ?"), {call})
                                     .toInt()
                               : 0;
                });
            } else {
                index_->build(*db_);
            }
        } catch (const DbError&) {
            // An unreadable log has no standings; it is read again after the next change.
            index_->clear();
            db_.reset();
            loadedVersion_ = -1;
            stale_ = true;
        }
    }
    return *index_;
}

qint64 LogStandings::dataVersion() const
{
    try {
        return db_ ? db_->scalar(QStringLiteral("PRAGMA data_version")).toLongLong() : -1;
    } catch (const DbError&) {
        return -1;
    }
}

void LogStandings::logChanged()
{
    // PRAGMA data_version of the connection the index was loaded through
    // changes with every commit of any other connection: when it has not,
    // the file holds what the index shows and nothing is loaded again.
    if (isCurrent() && loadedVersion_ >= 0 && dataVersion() == loadedVersion_)
        return;
    stale_ = true;
    reread_.start();
    emit changed();
}

void LogStandings::contactAdded(const LoggedContact& c)
{
    if (isCurrent()) {
        index_->add(c);
        loadedVersion_ = dataVersion(); // the write just followed
        emit changed();
    }
}

void LogStandings::contactRemoved(const LoggedContact& c)
{
    if (isCurrent()) {
        index_->remove(c);
        loadedVersion_ = dataVersion();
        emit changed();
    }
}

} // namespace dx
