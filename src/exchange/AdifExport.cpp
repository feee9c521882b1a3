// The export of a log as an ADIF file (exportAdif, declared in
// AdifTransfer.h).  The contacts are read on the calling thread in one
// statement, in stored order, and copied as SQLite gives them (bytes and
// numbers, no text objects); other threads make them into contacts and ADI
// text, and the texts are written in the order the rows were read.
#include "exchange/AdifTransfer.h"

#include "entities/HomeLocation.h"
#include "exchange/AdifFile.h"
#include "exchange/AdifMapping.h"
#include "exchange/AdxFile.h"
#include "platform/Profile.h"
#include "shared/AppPaths.h"
#include "shared/BandNumber.h"
#include "shared/DateText.h"
#include "store/LogSchema.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QSaveFile>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace dx {

namespace {

const QString kSource = QStringLiteral("DXSkyvane.Adif");
// The reading thread hands its rows to the threads making the text in
// batches of this many, at most this many batches at a time per thread.
constexpr int kBatchRows = 1024;
constexpr qsizetype kInHandPerThread = 3;

// The columns the export reads, in the order readContact takes them.
constexpr int kConfirmColumn = 21;
int fieldColumn() { return kConfirmColumn + int(confirmationColumns().size()); }
int idColumn() { return fieldColumn() + 1 + kContactFieldCount; }

// The statement of the export; `inRange` reads only the contacts whose IDs
// lie after its first value up to its second.
QString exportSelect(const QString& where, bool inRange)
{
    QStringList cols{submodeColumn()};
    for (const ContactFieldColumn& f : contactFieldColumns())
        cols << QLatin1String(f.column);
    return QStringLiteral("SELECT Frequency, Band, CallSign, ContactDate, ContactTime, Location, State, "
                          "StateDesig, US, LocType, Mode, Signal, RSTr, Comment, QSL, QSL_Mgr, Antenna, "
                          "AntennaOther, Rig, Power, ContactUtc, ")
           + confirmationColumns().join(u',') + u',' + cols.join(u',') + QStringLiteral(", ID FROM ")
           + (inRange ? QStringLiteral("(SELECT * FROM dx_contact%1) WHERE ID > ? AND ID <= ?").arg(where)
                      : QStringLiteral("dx_contact") + where)
           + QStringLiteral(" ORDER BY ID");
}

// The confirmation columns from `first` on.
template <class Row>
void readConfirmations(const Row& row, int first, LogContact& c)
{
    for (int s = 0; s < kQslServices; ++s) {
        QslState& q = c.confirm[size_t(s)];
        const int k = first + 4 * s;
        q.sent = qslStatus(row.text(k), false);
        q.sentDate = qslDateStored(row.text(k + 1));
        q.rcvd = qslStatus(row.text(k + 2), true);
        q.rcvdDate = qslDateStored(row.text(k + 3));
    }
    c.confirm[0].rcvd = cardReceived(c.qsl, c.confirm[0].rcvd);
}

// One row of the export's statement as a contact (without its kept fields).
template <class Row>
void readContact(const Row& row, LogContact& c)
{
    c.frequency = row.real(0);
    c.noFrequency = row.isNull(0);
    c.band = bandNumber(row.real(1));
    c.callSign = row.text(2);
    c.date = dateFromStored(row.value(3));
    c.time = row.text(4);
    c.location = row.text(5);
    c.state = row.text(6);
    c.stateDesig = row.text(7);
    c.us = row.text(8);
    c.locType = row.text(9);
    c.mode = row.text(10);
    c.signal = row.text(11);
    c.rstr = row.text(12);
    c.comment = row.text(13);
    c.qsl = row.integer(14) != 0;
    c.qslMgr = row.text(15);
    c.antenna = row.text(16);
    c.antennaOther = row.text(17);
    c.rig = row.text(18);
    c.power = row.real(19);
    c.utc = row.text(20);
    readConfirmations(row, kConfirmColumn, c);
    const int first = fieldColumn();
    c.submode = row.text(first);
    for (int i = 0; i < kContactFieldCount; ++i)
        c.fields[size_t(i)] = row.text(first + 1 + i);
}

// The side table's fields of a contact, from a statement giving
// ContactID, Name, Value in the order of the contacts read; `more` says
// whether the statement stands on a row.
QVector<AdifField> keptFields(Statement& kept, bool& more, qint64 contact)
{
    QVector<AdifField> fields;
    while (more && kept.row().integer(0) < contact)
        more = kept.next();
    while (more && kept.row().integer(0) == contact) {
        fields.push_back({kept.row().text(1).toLatin1().toUpper(), kept.row().text(2)});
        more = kept.next();
    }
    return fields;
}

// The contacts whose IDs lie after `after` up to `last`, read and made into
// ADI text by one of the pool's threads.
struct Chunk {
    qint64 after = 0;
    qint64 last = 0;
    QByteArray text;
    QList<qint64> ids; // the contacts written, in order
    std::optional<DbError> error;
    bool ready = false;
};

// Reads chunks of the log on connections of its own, one per thread, and
// makes them into ADI text; the texts come back in the order the chunks
// were handed over.  Each thread takes its read transaction when it starts;
// the caller holds one of its own on the log for as long as the pool
// works, so that no write can come between them and every thread reads the
// same log.
class AdiTextPool {
public:
    AdiTextPool(const QString& logPath, const QString& where, const AdifContext& ctx, int threads)
        : path_(logPath), where_(where), ctx_(ctx), threads_(threads)
    {
    }
    ~AdiTextPool()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        for (std::thread& t : workers_)
            t.join();
    }
    qsizetype inHand()
    {
        std::lock_guard lock(mutex_);
        return qsizetype(order_.size());
    }
    // Hands over the contacts after `after` up to `last`; a thread is
    // started for it while fewer than the pool's number are at work.
    void push(qint64 after, qint64 last)
    {
        auto chunk = std::make_shared<Chunk>();
        chunk->after = after;
        chunk->last = last;
        std::lock_guard lock(mutex_);
        order_.push_back(chunk);
        todo_.push_back(std::move(chunk));
        if (int(workers_.size()) < threads_ && idle_ == 0)
            workers_.emplace_back([this] { run(); });
        changed_.notify_all();
    }
    // The oldest chunk in hand once it is made (at once when not `wait`);
    // none when there is none.
    std::shared_ptr<Chunk> pop(bool wait)
    {
        std::unique_lock lock(mutex_);
        if (wait)
            changed_.wait(lock, [this] { return order_.empty() || order_.front()->ready; });
        if (order_.empty() || !order_.front()->ready)
            return {};
        std::shared_ptr<Chunk> chunk = std::move(order_.front());
        order_.pop_front();
        return chunk;
    }

private:
    std::shared_ptr<Chunk> take()
    {
        std::unique_lock lock(mutex_);
        ++idle_;
        changed_.wait(lock, [this] { return stop_ || !todo_.empty(); });
        --idle_;
        if (stop_ || todo_.empty()) // stopped: what is left is not wanted
            return {};
        std::shared_ptr<Chunk> chunk = std::move(todo_.front());
        todo_.pop_front();
        return chunk;
    }
    void done(Chunk& chunk)
    {
        std::lock_guard lock(mutex_);
        chunk.ready = true;
        changed_.notify_all();
    }
    void run()
    {
        const AdifContext ctx = ctx_;
        std::optional<DbError> failure;
        std::shared_ptr<Database> db;
        std::unique_ptr<Statement> rows, kept;
        try {
            db = Database::open(path_);
            db->begin();
            db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")); // takes the read lock now
            rows = db->prepare(exportSelect(where_, true));
            kept = db->prepare(QStringLiteral("SELECT ContactID, Name, Value FROM %1 WHERE ContactID > ? "
                                              "AND ContactID <= ? ORDER BY ContactID, Position")
                                   .arg(contactFieldTable()));
        } catch (const DbError& e) {
            failure = e;
        }
        LogContact c;
        const int id = idColumn();
        while (const std::shared_ptr<Chunk> chunk = take()) {
            if (failure) {
                chunk->error = failure;
                done(*chunk);
                continue;
            }
            try {
                rows->bind(0, chunk->after);
                rows->bind(1, chunk->last);
                kept->bind(0, chunk->after);
                kept->bind(1, chunk->last);
                bool keptRow = kept->next();
                QBuffer buffer(&chunk->text);
                buffer.open(QIODevice::WriteOnly);
                AdifWriter adi(&buffer);
                const RowCursor& row = rows->row();
                while (rows->next()) {
                    readContact(row, c);
                    const qint64 contact = row.integer(id);
                    c.kept = keptRow ? keptFields(*kept, keptRow, contact) : QVector<AdifField>();
                    for (const AdifField& f : adifFromContact(c, ctx))
                        adi.field(f.name.constData(), f.value);
                    adi.endRecord();
                    chunk->ids << contact;
                }
                while (keptRow)
                    keptRow = kept->next();
                adi.flush();
            } catch (const DbError& e) {
                chunk->error = e;
            }
            done(*chunk);
        }
        rows.reset();
        kept.reset();
        if (db)
            db->rollback(); // a read: nothing to keep
    }

    const QString path_;
    const QString where_;
    const AdifContext ctx_;
    const int threads_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Chunk>> order_; // in hand, oldest first
    std::deque<std::shared_ptr<Chunk>> todo_;  // not yet taken by a thread
    int idle_ = 0;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

// The threads that make the text: all but one of the machine's cores (the
// one that finds the chunks and writes the file), at least one, at most
// eight.  A log in WAL mode is read by one: its readers do not hold off a
// writer, so only one read transaction sees one log.
int textThreads(Database& db)
{
    if (db.scalar(QStringLiteral("PRAGMA journal_mode")).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
        return 1;
    return std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 8);
}
} // namespace

AdifExportResult exportAdif(const QString& logPath, const QString& adifPath, const QString& where)
{
    AdifExportResult r;
    try {
        auto db = Database::open(logPath);
        if (const SchemaUpgrade up = upgradeLog(*db); !up.ok)
            throw DbError(dberr::Other, kSource, up.message);
        AdifContext ctx = adifContextOf(*db);
        ctx.stationCall = profile::getString(QStringLiteral("CallSign"), QStringLiteral("Call"), QString(),
                                             iniPath()).trimmed();
        ctx.stationGrid = normalLocator(homeLocator(iniPath()).trimmed());
        QSaveFile out(adifPath);
        if (!out.open(QIODevice::WriteOnly)) {
            r.fileError = QCoreApplication::translate("AdifTransfer", "The file %1 cannot be written: %2.").arg(adifPath, out.errorString());
            return r;
        }
        const QVector<AdifField> head{
            {"ADIF_VER", QStringLiteral("3.1.4")},
            {"CREATED_TIMESTAMP", QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd HHmmss"))},
            {"PROGRAMID", QLatin1String(kAdifProgramId)},
            {"PROGRAMVERSION", QStringLiteral(DXSKYVANE_VERSION)}};
        // A file named *.adx is written in the XML form, any other as ADI.
        const bool adx = adifPath.endsWith(QLatin1String(".adx"), Qt::CaseInsensitive);
        std::optional<AdifWriter> adi;
        std::optional<AdxWriter> xml;
        if (adx) {
            xml.emplace(&out);
            xml->header(head);
        } else {
            adi.emplace(&out);
            adi->header(QStringLiteral("DX Skyvane log export"), head);
        }
        const auto cannotWrite = [&] {
            r.fileError = QCoreApplication::translate("AdifTransfer", "The file %1 cannot be written: %2.").arg(adifPath, out.errorString());
            r.written = 0;
            r.ids.clear();
        };
        if (adx) {
            // An ADX document is written here, one contact at a time, read
            // straight on the SQLite library.
            const std::unique_ptr<Statement> q = db->prepare(exportSelect(where, false));
            const int id = idColumn();
            // The side table's rows of the same contacts, in the same order.
            const std::unique_ptr<Statement> kept = db->prepare(
                QStringLiteral("SELECT ContactID, Name, Value FROM %1 WHERE ContactID IN (SELECT ID FROM "
                               "dx_contact%2) ORDER BY ContactID, Position").arg(contactFieldTable(), where));
            bool keptRow = kept->next();
            LogContact c;
            const RowCursor& row = q->row();
            while (q->next()) {
                readContact(row, c);
                c.kept = keptFields(*kept, keptRow, row.integer(id));
                for (const AdifField& f : adifFromContact(c, ctx))
                    xml->field(f.name.constData(), f.value);
                xml->endRecord();
                ++r.written;
                r.ids << row.integer(id);
            }
            if (!xml->finish() || !out.commit())
                cannotWrite();
            return r;
        }

        // ADI text is made on other threads, a chunk of contacts at a time,
        // while this one finds where the chunks begin and end and writes the
        // texts in order.  Its read transaction holds off any writer until
        // every thread has read its part.
        bool written = adi->flush();
        db->begin();
        db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")); // takes the read lock now
        const int threads = textThreads(*db);
        struct ReadEnd {
            Database& db;
            ~ReadEnd() { db.rollback(); }
        } readEnd{*db};
        AdiTextPool pool(logPath, where, ctx, threads);
        const auto writeOut = [&](const std::shared_ptr<Chunk>& chunk) {
            if (chunk->error)
                throw *chunk->error;
            written = written && out.write(chunk->text) == chunk->text.size();
            r.written += int(chunk->ids.size());
            r.ids += chunk->ids;
        };
        const auto handOver = [&](qint64 after, qint64 last) {
            while (pool.inHand() >= kInHandPerThread * threads)
                writeOut(pool.pop(true));
            pool.push(after, last);
            while (const auto chunk = pool.pop(false))
                writeOut(chunk);
        };
        const std::unique_ptr<Statement> ids =
            db->prepare(QStringLiteral("SELECT ID FROM dx_contact%1 ORDER BY ID").arg(where));
        qint64 after = std::numeric_limits<qint64>::min();
        int inChunk = 0;
        while (ids->next()) {
            if (++inChunk == kBatchRows) {
                const qint64 last = ids->row().integer(0);
                handOver(after, last);
                after = last;
                inChunk = 0;
            }
        }
        // The last chunk reaches to the end of the IDs.
        handOver(after, std::numeric_limits<qint64>::max());
        while (const auto chunk = pool.pop(true))
            writeOut(chunk);
        if (!written || !out.commit())
            cannotWrite();
    } catch (const DbError& e) {
        r.dbError = e;
        r.written = 0;
        r.ids.clear();
    }
    return r;
}

} // namespace dx
