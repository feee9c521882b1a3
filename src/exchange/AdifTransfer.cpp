#include "exchange/AdifTransfer.h"

#include "shared/BandNumber.h"
#include "shared/DateText.h"
#include "shared/Routines.h"
#include "exchange/AdifFile.h"
#include "exchange/AdifMapping.h"
#include "exchange/AdxFile.h"
#include "store/LogSummary.h"
#include "store/LogSchema.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace dx {

namespace {

const QString kSource = QStringLiteral("DXSkyvane.Adif");
// How long an import waits for another writer of the log to finish.
constexpr int kImportWaitMs = 120000;
// Inputs up to this size read their call signs first, so that the duplicate
// check need not read every contact of the log.
constexpr qint64 kFewRecordsBytes = 64 * 1024;
constexpr qsizetype kFewCalls = 100;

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

void readConfirmations(const RowCursor& row, int first, LogContact& c)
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

QString plural(int n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

} // namespace

AdifImportResult importAdif(const QString& adifPath, const QString& logPath,
                            const AdifProgress& progress)
{
    QFile file(adifPath);
    if (!file.open(QIODevice::ReadOnly)) {
        AdifImportResult r;
        r.fileError = QStringLiteral("The file %1 cannot be read: %2.").arg(adifPath, file.errorString());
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
        const qint64 bulk = beginBulkInsert(*db); // the kept counts made once for all new rows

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

        // A large import touches every page of the four indexes: let this
        // connection keep them in memory for the one transaction.
        db->query(QStringLiteral("PRAGMA cache_size = -65536"));
        // One statement for every insert, bound straight on the SQLite library.
        const std::unique_ptr<Statement> ins = db->prepare(QStringLiteral(
            "INSERT INTO dx_contact (Frequency, Band, CallSign, ContactDate, Location, "
            "ContactTime, Comment, Signal, Antenna, Rig, RSTr, Mode, Power, US, StateDesig, "
            "LocType, State, AntennaOther, QSL, QSL_Mgr, ContactUtc, ") + confirmationColumns().join(u',')
            + QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?") + QStringLiteral(",?").repeated(12)
            + QStringLiteral(")"));

        const auto source = openAdifRecords(&file);
        AdifRecordSource& reader = *source;
        AdifRecord rec;
        LogContact c;
        QString reason;
        int sinceProgress = 0;
        while (reader.next(rec)) {
            if (!rec.error.isEmpty()) {
                r.rejected.push_back({rec.number, rec.line, rec.error});
            } else if (!contactFromAdif(rec, ctx, c, reason)) {
                r.rejected.push_back({rec.number, rec.line, reason});
            } else {
                const QString date = storedDate(c.date);
                const QString key = duplicateKey(c, ctx);
                if (seen.contains(key)) {
                    ++r.duplicates;
                } else {
                    seen.insert(key);
                    Statement& st = *ins;
                    if (c.noFrequency)
                        st.bindNull(0);
                    else
                        st.bind(0, c.frequency);
                    st.bind(1, c.band);
                    st.bind(2, c.callSign);
                    st.bind(3, date);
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
                    st.execute();
                    ++r.added;
                    r.addedIds.push_back(st.lastInsertId());
                }
            }
            if (progress && ++sinceProgress >= 500) {
                sinceProgress = 0;
                if (!progress(reader.bytesRead(), total)) {
                    r.cancelled = true;
                    break;
                }
            }
        }
        if (!r.cancelled && !reader.deviceError().isEmpty())
            r.fileError = QStringLiteral("The file %1 cannot be read: %2.")
                              .arg(adifPath, reader.deviceError());
        else if (!r.cancelled && !reader.foundAdif())
            r.fileError = QStringLiteral("The file %1 is not an ADIF file: it holds neither ADI fields "
                                         "nor an ADX document.").arg(adifPath);
        if (!r.cancelled && !r.failed() && progress && !progress(total, total))
            r.cancelled = true;
        if (r.cancelled || r.failed()) {
            db->rollback();
            r.added = 0;
            r.addedIds.clear();
            r.duplicates = 0;
        } else {
            endBulkInsert(*db, bulk); // the imported contacts' entities and counts, in the same transaction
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
        return QStringLiteral("Import cancelled. The log was not changed.");
    if (!r.fileError.isEmpty())
        return r.fileError + QStringLiteral(" The log was not changed.");
    if (r.dbError)
        return QStringLiteral("The log could not be written: %1 The log was not changed.")
            .arg(r.dbError->description);
    if (r.added == 0 && r.duplicates == 0 && r.rejected.isEmpty())
        return QStringLiteral("The file holds no ADIF records. The log was not changed.");
    QString s = QStringLiteral("%1 added, %2 skipped, %3 rejected.")
                    .arg(plural(r.added, "contact", "contacts"),
                         plural(r.duplicates, "duplicate", "duplicates"),
                         plural(int(r.rejected.size()), "record", "records"));
    int listed = 0;
    for (const AdifRejected& x : r.rejected) {
        if (maxListed >= 0 && listed == maxListed) {
            s += QStringLiteral("\n... and %1 more.").arg(r.rejected.size() - listed);
            break;
        }
        s += QStringLiteral("\nRecord %1 (line %2): %3").arg(x.record).arg(x.line).arg(x.reason);
        ++listed;
    }
    return s;
}

AdifExportResult exportAdif(const QString& logPath, const QString& adifPath, const QString& where)
{
    AdifExportResult r;
    try {
        auto db = openLog(logPath);
        const AdifContext ctx = adifContextOf(*db);
        QSaveFile out(adifPath);
        if (!out.open(QIODevice::WriteOnly)) {
            r.fileError = QStringLiteral("The file %1 cannot be written: %2.").arg(adifPath, out.errorString());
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
        // Read straight on the SQLite library, one prepared statement.
        const std::unique_ptr<Statement> q = db->prepare(QStringLiteral(
            "SELECT Frequency, Band, CallSign, ContactDate, ContactTime, Location, State, "
            "StateDesig, US, LocType, Mode, Signal, RSTr, Comment, QSL, QSL_Mgr, Antenna, "
            "AntennaOther, Rig, Power, ContactUtc, ") + confirmationColumns().join(u',')
            + QStringLiteral(", ID FROM dx_contact") + where + QStringLiteral(" ORDER BY ID"));
        const int idColumn = 21 + int(confirmationColumns().size());
        LogContact c;
        const RowCursor& row = q->row();
        while (q->next()) {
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
            readConfirmations(row, 21, c);
            for (const AdifField& f : adifFromContact(c, ctx)) {
                if (adx)
                    xml->field(f.name.constData(), f.value);
                else
                    adi->field(f.name.constData(), f.value);
            }
            if (adx)
                xml->endRecord();
            else
                adi->endRecord();
            ++r.written;
            r.ids << row.integer(idColumn);
        }
        const bool written = adx ? xml->finish() : adi->flush();
        if (!written || !out.commit()) {
            r.fileError = QStringLiteral("The file %1 cannot be written: %2.").arg(adifPath, out.errorString());
            r.written = 0;
            r.ids.clear();
        }
    } catch (const DbError& e) {
        r.dbError = e;
        r.written = 0;
        r.ids.clear();
    }
    return r;
}

} // namespace dx
