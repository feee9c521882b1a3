#include "exchange/AdifTransfer.h"

#include "shared/BandNumber.h"
#include "shared/DateText.h"
#include "shared/Routines.h"
#include "exchange/AdifFile.h"
#include "exchange/AdifMapping.h"
#include "exchange/AdxFile.h"
#include "entities/HomeLocation.h"
#include "platform/Profile.h"
#include "shared/AppPaths.h"
#include "store/BulkInsert.h"
#include "store/LogSummary.h"
#include "store/LogSchema.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace dx {

namespace {

const QString kSource = QStringLiteral("DXSkyvane.Adif");
// How long an import waits for another writer of the log to finish.
constexpr int kImportWaitMs = 120000;
// Inputs up to this size read their call signs first, so that the duplicate
// check need not read every contact of the log.
constexpr qint64 kFewRecordsBytes = 64 * 1024;
constexpr qsizetype kFewCalls = 100;
// The fewest bytes an ADI record of a contact takes, for the count of
// records a file may hold.
constexpr qint64 kAdifBytesPerRecord = 200;
// Files from this size on are read on a thread of their own.
constexpr qint64 kThreadedReadBytes = 1024 * 1024;

} // namespace

AdifContext adifContextOf(Database& db)
{
    AdifContext c;
    QSqlQuery m = db.query(QStringLiteral("SELECT mode FROM mode"));
    while (m.next())
        c.modes << m.value(0).toString();
    QSqlQuery s = db.query(QStringLiteral("SELECT state FROM states"));
    while (s.next())
        c.states.insert(s.value(0).toString().trimmed().toUpper());
    if (c.states.isEmpty())
        c.states = AdifContext::defaults().states;
    c.resolver = countryResolver();
    return c;
}

QSet<QString> contactDuplicateKeys(Database& db, const AdifContext& ctx, const QString& where,
                                   const QVariantList& values)
{
    QSet<QString> seen;
    LogContact k;
    // Read straight on the SQLite library.
    db.eachRow(QStringLiteral("SELECT CallSign, ContactDate, ContactTime, Band, Mode, ContactUtc "
                              "FROM dx_contact") + where,
               values, [&](const RowCursor& row) {
                   k.callSign = row.text(0);
                   k.date = dateFromStored(row.value(1));
                   k.time = row.text(2);
                   k.band = bandNumber(row.real(3));
                   k.mode = row.text(4);
                   k.utc = row.text(5);
                   seen.insert(duplicateKey(k, ctx));
               });
    return seen;
}

namespace {

// Opens the log at the current log version.
std::shared_ptr<Database> openLog(const QString& logPath)
{
    auto db = Database::open(logPath);
    const SchemaUpgrade up = upgradeLog(*db);
    if (!up.ok)
        throw DbError(dberr::Other, kSource, up.message);
    return db;
}

// The confirmation columns (confirmationColumns()) from `first` on.
void bindConfirmations(Statement& st, int first, const LogContact& c)
{
    for (int s = 0; s < kQslServices; ++s) {
        const QslState& q = c.confirm[size_t(s)];
        const QString* v[] = {&q.sent, &q.sentDate, &q.rcvd, &q.rcvdDate};
        for (int i = 0; i < 4; ++i) {
            if (v[i]->isEmpty())
                st.bindNull(first + 4 * s + i);
            else
                st.bind(first + 4 * s + i, *v[i]);
        }
    }
    // The box and the card's status agree (a QSL set reads as Y).
    if (c.qsl && c.confirm[0].rcvd.isEmpty())
        st.bind(first + 2, QStringLiteral("Y"));
}

// The Submode and everyday field columns, in the order of contactFieldColumns().
QString contactFieldColumnList()
{
    QStringList cols{submodeColumn()};
    for (const ContactFieldColumn& f : contactFieldColumns())
        cols << QLatin1String(f.column);
    return cols.join(u',');
}

// The Submode and everyday field columns from `first` on; empty is NULL.
void bindContactFields(Statement& st, int first, const LogContact& c)
{
    auto put = [&](int i, const QString& v, bool integer) {
        if (v.isEmpty())
            st.bindNull(i);
        else if (integer)
            st.bind(i, v.toLongLong());
        else
            st.bind(i, v);
    };
    put(first, c.submode, false);
    const auto& cols = contactFieldColumns();
    for (int i = 0; i < kContactFieldCount; ++i)
        put(first + 1 + i, c.fields[size_t(i)], cols[size_t(i)].integer);
}

// One record of the file, read and mapped: rejected with its reason, or
// the contact with its duplicate key, its stored date and its entity.
struct MappedRecord {
    int number = 0;
    int line = 0;
    bool rejected = false;
    QString reason;
    LogContact contact;
    QString key;
    QString date;
    QVariant entity;
    qint64 bytesRead = 0; // of the file, up to the end of this record
};

// Maps one record read (everything an insert needs that is not the log's).
void mapRecord(const AdifRecord& rec, qint64 bytesRead, const AdifContext& ctx, BulkEntityKeys& entities,
               MappedRecord& m)
{
    m.number = rec.number;
    m.line = rec.line;
    m.bytesRead = bytesRead;
    m.key.clear();
    if (!rec.error.isEmpty()) {
        m.rejected = true;
        m.reason = rec.error;
    } else if (!contactFromAdif(rec, ctx, m.contact, m.reason)) {
        m.rejected = true;
    } else {
        m.rejected = false;
        m.key = duplicateKey(m.contact, ctx);
        m.date = storedDate(m.contact.date);
        m.entity = entities.of(m.contact.callSign);
    }
}

// Reads and maps the next record; false at the end of the file.
bool mapNext(AdifRecordSource& reader, const AdifContext& ctx, BulkEntityKeys& entities, MappedRecord& m)
{
    thread_local AdifRecord rec;
    if (!reader.next(rec))
        return false;
    mapRecord(rec, reader.bytesRead(), ctx, entities, m);
    return true;
}

// Reads the records of a file on a thread of its own and maps them on a few
// more (each with its own copy of the context and of the entities found),
// handing them over in file order in batches; a few batches are ahead.
class RecordPipe {
public:
    RecordPipe(AdifRecordSource& reader, const AdifContext& ctx, const BulkEntityKeys& entities, int mappers)
        : reader_(reader), inHand_(kAhead * size_t(std::max(mappers, 1)))
    {
        for (int i = 0; i < std::max(mappers, 1); ++i)
            mappers_.emplace_back([this, ctx, keys = BulkEntityKeys(entities)]() mutable { map(ctx, keys); });
        reading_ = std::thread([this] { read(); });
    }
    ~RecordPipe() { finish(); }

    // The next batch; false once every record was handed over.  The batch
    // given back is filled again on a mapping thread.
    bool pop(std::vector<MappedRecord>& batch)
    {
        std::unique_lock lock(mutex_);
        if (!batch.empty())
            spareMapped_.push_back(std::move(batch));
        batch.clear();
        changed_.wait(lock, [this] { return (!order_.empty() && order_.front()->ready) || failure_
                                            || (order_.empty() && readDone_); });
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, nullptr));
        if (order_.empty())
            return false;
        batch = std::move(order_.front()->mapped);
        order_.pop_front();
        changed_.notify_all();
        return true;
    }
    // Stops the reading and mapping (when the import stops early) and waits
    // for the threads: the reader's state may be asked afterwards.
    void finish()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        if (reading_.joinable())
            reading_.join();
        for (std::thread& t : mappers_)
            if (t.joinable())
                t.join();
    }

private:
    static constexpr size_t kBatch = 256;
    static constexpr size_t kAhead = 4; // batches in hand per mapping thread

    struct Job {
        std::vector<AdifRecord> records;
        std::vector<qint64> bytesRead;
        std::vector<MappedRecord> mapped;
        bool ready = false;
    };

    void fail()
    {
        std::lock_guard lock(mutex_);
        if (!failure_)
            failure_ = std::current_exception();
        stop_ = true;
        changed_.notify_all();
    }

    void read()
    {
        try {
            bool more = true;
            while (more) {
                // The records and batches are used again and again: their
                // room stays for the next ones.
                auto job = std::make_shared<Job>();
                {
                    std::lock_guard lock(mutex_);
                    if (!spareRecords_.empty()) {
                        job->records = std::move(spareRecords_.back());
                        spareRecords_.pop_back();
                    }
                }
                job->records.resize(kBatch);
                job->bytesRead.resize(kBatch);
                size_t n = 0;
                while (n < kBatch && (more = reader_.next(job->records[n])))
                    job->bytesRead[n++] = reader_.bytesRead();
                job->records.resize(n);
                job->bytesRead.resize(n);
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return order_.size() < inHand_ || stop_; });
                if (stop_)
                    break;
                if (n > 0) {
                    order_.push_back(job);
                    todo_.push_back(std::move(job));
                }
                changed_.notify_all();
            }
        } catch (...) {
            fail();
        }
        std::lock_guard lock(mutex_);
        readDone_ = true;
        changed_.notify_all();
    }

    void map(const AdifContext& ctx, BulkEntityKeys& entities)
    {
        try {
            for (;;) {
                std::shared_ptr<Job> job;
                {
                    std::unique_lock lock(mutex_);
                    changed_.wait(lock, [this] { return stop_ || !todo_.empty() || readDone_; });
                    if (todo_.empty() || stop_)
                        return;
                    job = std::move(todo_.front());
                    todo_.pop_front();
                    if (!spareMapped_.empty()) {
                        job->mapped = std::move(spareMapped_.back());
                        spareMapped_.pop_back();
                    }
                }
                job->mapped.resize(job->records.size());
                for (size_t i = 0; i < job->records.size(); ++i)
                    mapRecord(job->records[i], job->bytesRead[i], ctx, entities, job->mapped[i]);
                std::lock_guard lock(mutex_);
                spareRecords_.push_back(std::move(job->records));
                job->ready = true;
                changed_.notify_all();
            }
        } catch (...) {
            fail();
        }
    }


    AdifRecordSource& reader_;
    const size_t inHand_; // batches read and not yet taken
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Job>> order_; // read, oldest first
    std::deque<std::shared_ptr<Job>> todo_;  // not yet taken by a mapping thread
    std::vector<std::vector<AdifRecord>> spareRecords_;
    std::vector<std::vector<MappedRecord>> spareMapped_;
    bool readDone_ = false;
    bool stop_ = false;
    std::exception_ptr failure_;
    std::thread reading_;
    std::vector<std::thread> mappers_;
};


QString plural(int n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QCoreApplication::translate("AdifTransfer", n == 1 ? one : many));
}

} // namespace

AdifImportResult importAdif(const QString& adifPath, const QString& logPath,
                            const AdifProgress& progress)
{
    QFile file(adifPath);
    if (!file.open(QIODevice::ReadOnly)) {
        AdifImportResult r;
        r.fileError = QCoreApplication::translate("AdifTransfer", "The file %1 cannot be read: %2.").arg(adifPath, file.errorString());
        return r;
    }
    return importAdif(file, adifPath, logPath, progress);
}

AdifImportResult importAdif(QIODevice& file, const QString& adifPath, const QString& logPath,
                            const AdifProgress& progress, int busyWaitMs)
{
    AdifImportResult r;
    const qint64 total = file.size();

    std::shared_ptr<Database> db;
    bool inTransaction = false;
    try {
        db = openLog(logPath);
        const AdifContext ctx = adifContextOf(*db);

        // The duplicate check and the inserts form one write transaction,
        // taken before the check: a second import of the same file waits
        // for this one to finish and then finds every contact already there.
        db->query(QStringLiteral("PRAGMA busy_timeout = %1").arg(busyWaitMs >= 0 ? busyWaitMs : kImportWaitMs));
        db->query(QStringLiteral("BEGIN IMMEDIATE"));
        inTransaction = true;
        // The kept counts made once for all new rows (a few go through the triggers).
        const qint64 bulk = beginBulkInsert(*db, file.isSequential() ? -1 : total / kAdifBytesPerRecord);

        QSet<QString> seen;
        {
            // A few records (a contact another program sent): only the
            // contacts with their call signs can be duplicates, also when
            // stored with blanks or tabs around them.  Each is read through
            // the call sign index: the range of texts that begin with the
            // call sign, and the few texts that begin with a blank or tab.
            QString where;
            QVariantList bounds;
            if (!file.isSequential() && total <= kFewRecordsBytes) {
                QByteArray text = file.peek(total);
                QBuffer peeked(&text);
                peeked.open(QIODevice::ReadOnly);
                const auto pre = openAdifRecords(&peeked);
                AdifRecord p;
                QSet<QString> calls;
                while (pre->next(p) && calls.size() <= kFewCalls)
                    calls.insert(upperAsciiLetters(p.value("CALL").trimmed()));
                if (calls.size() <= kFewCalls) {
                    where = QStringLiteral(" WHERE CallSign < '!'");
                    for (const QString& c : calls) {
                        if (c.isEmpty())
                            continue;
                        where += QStringLiteral(" OR (CallSign >= ? AND CallSign < ?)");
                        bounds << c << c + QString::fromUcs4(U"\U0010FFFF", 1);
                    }
                }
            }
            seen = contactDuplicateKeys(*db, ctx, where, bounds);
        }

        // A file large against the log: its rows go in first and the
        // indexes are built after them (see BulkInsert.h).
        const bool seekable = !file.isSequential() && total > 0;
        DeferredIndexes indexes(*db, QStringLiteral("dx_contact"), seekable ? total / kAdifBytesPerRecord : 0,
                                seekable ? total : 0);
        // One statement for every insert, bound straight on the SQLite library.
        const std::unique_ptr<Statement> ins = db->prepare(QStringLiteral(
            "INSERT INTO dx_contact (Frequency, Band, CallSign, ContactDate, Location, "
            "ContactTime, Comment, Signal, Antenna, Rig, RSTr, Mode, Power, US, StateDesig, "
            "LocType, State, AntennaOther, QSL, QSL_Mgr, ContactUtc, ") + confirmationColumns().join(u',')
            + u',' + contactFieldColumnList() + u',' + entityKeyColumn()
            + QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?") + QStringLiteral(",?").repeated(12)
            + QStringLiteral(",?").repeated(1 + kContactFieldCount) + QStringLiteral(",?)"));
        // Each contact is written with its entity, for the kept counts.
        BulkEntityKeys entities(*db, bulk);
        const int entityParam = 33 + 1 + kContactFieldCount;
        // The kept counts of the new rows, gathered as they go in.
        BulkCounts counts(bulk);
        CountedContact counted;
        // The fields without a column, each a row of the side table.
        const std::unique_ptr<Statement> keep = db->prepare(
            QStringLiteral("INSERT INTO %1 (ContactID, Position, Name, Value) VALUES (?,?,?,?)")
                .arg(contactFieldTable()));

        // Adds one contact of the file to the log.  Whatever else a contact
        // added brings about in the log goes here, after the insert.
        const auto insertContact = [&](const MappedRecord& m) {
            const LogContact& c = m.contact;
            Statement& st = *ins;
            if (c.noFrequency)
                st.bindNull(0);
            else
                st.bind(0, c.frequency);
            st.bind(1, c.band);
            st.bind(2, c.callSign);
            st.bind(3, m.date);
            st.bind(4, c.location);
            st.bind(5, c.time);
            st.bind(6, c.comment);
            st.bind(7, c.signal);
            st.bind(8, c.antenna);
            st.bind(9, c.rig);
            st.bind(10, c.rstr);
            st.bind(11, c.mode);
            st.bind(12, c.power);
            st.bind(13, c.us);
            st.bind(14, c.stateDesig);
            st.bind(15, c.locType);
            st.bind(16, c.state);
            st.bind(17, c.antennaOther);
            st.bind(18, c.qsl ? 1 : 0);
            st.bind(19, c.qslMgr);
            if (c.utc.isEmpty())
                st.bindNull(20);
            else
                st.bind(20, c.utc);
            bindConfirmations(st, 21, c);
            bindContactFields(st, 33, c);
            const QVariant& entity = m.entity;
            if (entity.isValid())
                st.bind(entityParam, qint64(entity.toInt()));
            else
                st.bindNull(entityParam);
            st.execute();
            ++r.added;
            r.addedIds.push_back(st.lastInsertId());
            // The kept counts read the values as bound above (an empty
            // confirmation is NULL).
            const auto bound = [](const QString& v) { return v.isEmpty() ? QString() : v; };
            counted.entity = entity;
            counted.band = c.band;
            counted.qsl = c.qsl;
            counted.mode = c.mode;
            counted.us = c.us;
            counted.stateDesig = c.stateDesig;
            counted.antenna = c.antenna;
            counted.state = c.state;
            counted.lotwRcvd = bound(c.confirm[1].rcvd);
            counted.qslSent = bound(c.confirm[0].sent);
            counted.lotwSent = bound(c.confirm[1].sent);
            counts.add(r.addedIds.back(), counted);
            for (qsizetype i = 0; i < c.kept.size(); ++i) {
                keep->bind(0, r.addedIds.back());
                keep->bind(1, qint64(i));
                keep->bind(2, QString::fromLatin1(c.kept.at(i).name));
                keep->bind(3, c.kept.at(i).value);
                keep->execute();
            }
        };

        const auto source = openAdifRecords(&file);
        AdifRecordSource& reader = *source;
        int sinceProgress = 0;
        // Takes one record in file order: rejected, skipped as a duplicate
        // or added; false when the import is cancelled.
        const auto take = [&](const MappedRecord& m) {
            if (m.rejected) {
                r.rejected.push_back({m.number, m.line, m.reason});
            } else if (seen.contains(m.key)) {
                ++r.duplicates;
            } else {
                seen.insert(m.key);
                insertContact(m);
            }
            if (progress && ++sinceProgress >= 500) {
                sinceProgress = 0;
                if (!progress(m.bytesRead, total)) {
                    r.cancelled = true;
                    return false;
                }
            }
            return true;
        };
        if (seekable && total >= kThreadedReadBytes) {
            // A large file is read and mapped on threads of their own while
            // this one writes the rows.
            RecordPipe pipe(reader, ctx, entities, int(std::clamp(std::thread::hardware_concurrency(), 3u, 5u)) - 2);
            std::vector<MappedRecord> batch;
            while (pipe.pop(batch)) {
                if (!std::all_of(batch.begin(), batch.end(), take))
                    break;
            }
            pipe.finish();
        } else {
            MappedRecord m;
            while (mapNext(reader, ctx, entities, m) && take(m)) {
            }
        }
        if (!r.cancelled && !reader.deviceError().isEmpty())
            r.fileError = QCoreApplication::translate("AdifTransfer", "The file %1 cannot be read: %2.")
                              .arg(adifPath, reader.deviceError());
        else if (!r.cancelled && !reader.foundAdif())
            r.fileError = QCoreApplication::translate("AdifTransfer", "The file %1 is not an ADIF file: it holds neither ADI fields "
                                         "nor an ADX document.").arg(adifPath);
        if (!r.cancelled && !r.failed() && progress && !progress(total, total))
            r.cancelled = true;
        if (r.cancelled || r.failed()) {
            db->rollback();
            r.added = 0;
            r.addedIds.clear();
            r.duplicates = 0;
        } else {
            endBulkInsert(*db, bulk, counts); // the imported contacts' counts, in the same transaction
            indexes.rebuild();
            db->commit();
        }
        inTransaction = false;
    } catch (const DbError& e) {
        if (db && inTransaction)
            db->rollback();
        r.dbError = e;
        r.added = 0;
        r.addedIds.clear();
        r.duplicates = 0;
    }
    return r;
}

QString importSummary(const AdifImportResult& r, int maxListed)
{
    if (r.cancelled)
        return QCoreApplication::translate("AdifTransfer", "Import cancelled. The log was not changed.");
    if (!r.fileError.isEmpty())
        return r.fileError + QCoreApplication::translate("AdifTransfer", " The log was not changed.");
    if (r.dbError)
        return QCoreApplication::translate("AdifTransfer", "The log could not be written: %1 The log was not changed.")
            .arg(r.dbError->description);
    if (r.added == 0 && r.duplicates == 0 && r.rejected.isEmpty())
        return QCoreApplication::translate("AdifTransfer", "The file holds no ADIF records. The log was not changed.");
    QString s = QCoreApplication::translate("AdifTransfer", "%1 added, %2 skipped, %3 rejected.")
                    .arg(plural(r.added, QT_TRANSLATE_NOOP("AdifTransfer", "contact"), QT_TRANSLATE_NOOP("AdifTransfer", "contacts")),
                         plural(r.duplicates, QT_TRANSLATE_NOOP("AdifTransfer", "duplicate"), QT_TRANSLATE_NOOP("AdifTransfer", "duplicates")),
                         plural(int(r.rejected.size()), QT_TRANSLATE_NOOP("AdifTransfer", "record"), QT_TRANSLATE_NOOP("AdifTransfer", "records")));
    int listed = 0;
    for (const AdifRejected& x : r.rejected) {
        if (maxListed >= 0 && listed == maxListed) {
            s += QCoreApplication::translate("AdifTransfer", "\n... and %1 more.").arg(r.rejected.size() - listed);
            break;
        }
        s += QCoreApplication::translate("AdifTransfer", "\nRecord %1 (line %2): %3").arg(x.record).arg(x.line).arg(x.reason);
        ++listed;
    }
    return s;
}

} // namespace dx
