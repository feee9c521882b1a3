/*
 * Matches the records of a LoTW or eQSL report with the contacts of the log and marks those found
 * as received. The report is parsed to its end first and its header settles the service. Then,
 * inside one write transaction, the contacts are loaded into a table keyed by call sign, each
 * record picks its best candidate, and the gathered marks are written along with the kept counts.
 * On success each record stands in exactly one list of the summary, which confirmationSummaryText
 * turns into text. markSent follows the same transaction pattern, while exportUnsent only chooses
 * rows and leaves the writing to exportAdif.
 */
#include "exchange/ConfirmationImport.h"

#include "entities/Standings.h"
#include "exchange/AdifFile.h"
#include "exchange/AdifMapping.h"
#include "shared/BandNumber.h"
#include "shared/DateText.h"
#include "shared/LocalUtc.h"
#include "shared/Routines.h"
#include "store/DbEngine.h"
#include "store/LogSchema.h"
#include "store/LogSummary.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDate>
#include <QHash>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace dx {

namespace {

const QString kSource = QStringLiteral("DXSkyvane.Confirmations");
// LoTW pairs two stations' contacts whose times lie this close.
constexpr qint64 kMatchSeconds = 30 * 60;
constexpr int kImportWaitMs = 120000;

// A contact of the log as the matching sees it.
struct Candidate {
    // The rowid, which the UPDATE of the import compares and which breaks ties between equally
    // good contacts.
    qint64 id = 0;
    qint64 utc = 0; // seconds since the epoch
    // A record is looked up only with a band above 0, so a contact left at 0 matches nothing.
    int band = 0;
    ModeClass mode = ModeClass::None;
    bool received = false; // already confirmed by this service
};

// Seconds since the epoch of a stored UTC text ("2026-11-01T05:30Z" or with
// seconds), read by hand: a large log has one for every contact.
std::optional<qint64> utcSeconds(QByteArrayView t)
{
    // Gives -1 for a character that is no digit; for hours, minutes and seconds the range checks
    // below turn that into no result.
    auto num = [&](qsizetype at, qsizetype n) -> int {
        int v = 0;
        for (qsizetype i = at; i < at + n; ++i) {
            const char c = t[i];
            if (c < '0' || c > '9')
                return -1;
            v = v * 10 + (c - '0');
        }
        return v;
    };
    // The size test stands first because the fixed positions after it may be read only in a text
    // of 17 or 20 characters.
    if ((t.size() != 17 && t.size() != 20) || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':'
        || t.back() != 'Z')
        return std::nullopt;
    const QDate d(num(0, 4), num(5, 2), num(8, 2));
    const int h = num(11, 2), m = num(14, 2), s = t.size() == 20 ? num(17, 2) : 0;
    if (!d.isValid() || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59 || (t.size() == 20 && t[16] != ':'))
        return std::nullopt;
    // 2440588 is the Julian day of 1970-01-01. For "2026-11-01T05:30Z" the difference is 20758
    // days, so the result is 20758 * 86400 + 5 * 3600 + 30 * 60 = 1793511000.
    return (d.toJulianDay() - 2440588) * 86400 + h * 3600 + m * 60 + s;
}

// A report has a date and a time in every record: eight digits (yyyyMMdd)
// and four or six (HHmm, HHmmss) are read by hand, as QDate::fromString and
// QTime::fromString read them, any other text by Qt.
int digitsAt(const QString& t, qsizetype at, qsizetype n)
{
    // The caller must have checked that t reaches at + n. A sign or a blank gives -1 as a letter
    // does, so a result of 0 or more means n plain digits.
    int v = 0;
    for (qsizetype i = at; i < at + n; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// Eight digits that name no real day, such as 20260230, come back as an invalid QDate without a
// second try by Qt; callers test isValid().
QDate compactDate(const QString& t)
{
    if (t.size() == 8) {
        const int y = digitsAt(t, 0, 4), m = digitsAt(t, 4, 2), d = digitsAt(t, 6, 2);
        if (y >= 0 && m >= 0 && d >= 0)
            return QDate(y, m, d);
    }
    return QDate::fromString(t, QStringLiteral("yyyyMMdd"));
}

// "0530" gives 05:30:00 and "053015" gives 05:30:15. Any other length gives an invalid QTime, and
// so does an hour of 24 or a minute of 60.
QTime compactTime(const QString& t)
{
    if (t.size() == 4 || t.size() == 6) {
        const int h = digitsAt(t, 0, 2), m = digitsAt(t, 2, 2), s = t.size() == 6 ? digitsAt(t, 4, 2) : 0;
        if (h >= 0 && m >= 0 && s >= 0)
            return QTime(h, m, s);
    }
    return t.size() == 4 ? QTime::fromString(t, QStringLiteral("HHmm"))
           : t.size() == 6 ? QTime::fromString(t, QStringLiteral("HHmmss"))
                           : QTime();
}

// qslDateStored, with the date of eight digits read by hand.
QString receivedDate(const QString& text)
{
    // "20261101" becomes "2026-11-01" by cutting the text itself, once compactDate has shown that
    // it is a real day. Whatever fails that test goes to qslDateStored, and an empty result means
    // to the import that no date is known.
    const QString t = text.trimmed();
    if (t.size() == 8) {
        const QDate d = compactDate(t);
        if (d.isValid() && d.year() >= 1000)
            return t.left(4) + u'-' + t.mid(4, 2) + u'-' + t.mid(6, 2);
    }
    return qslDateStored(t);
}

// The contacts and the records must both pass through this key, or a lookup misses. Only outer
// blanks and ASCII letter case are evened out: a call with /P and the same call without it stay
// two keys.
QString callKey(const QString& call) { return upperAsciiLetters(call.trimmed()); }

// Whether the text holds the end-of-header tag (any letter case).
bool hasEoh(const QByteArray& text)
{
    // Jumps from one '<' to the next and compares five bytes there, so the position test must keep
    // i + 5 within the text.
    for (qsizetype i = text.indexOf('<'); i >= 0 && i + 5 <= text.size(); i = text.indexOf('<', i + 1))
        if (qstrnicmp(text.constData() + i, "<eoh>", 5) == 0)
            return true;
    return false;
}

// The class LoTW names in its mode group wins over MODE, with IMAGE counted as phone. Without a
// known group MODE decides, and SUBMODE is asked only when MODE falls in the data class and a
// submode is given.
ModeClass recordModeClass(const AdifRecord& rec)
{
    const QString group = rec.value("APP_LOTW_MODEGROUP").trimmed().toUpper();
    if (group == QLatin1String("IMAGE") || group == QLatin1String("PHONE"))
        return ModeClass::Phone;
    if (group == QLatin1String("CW"))
        return ModeClass::CW;
    if (group == QLatin1String("DATA"))
        return ModeClass::Data;
    const QString sub = rec.value("SUBMODE").trimmed();
    const ModeClass m = modeClass(rec.value("MODE"));
    return m == ModeClass::Data && !sub.isEmpty() ? modeClass(sub) : m;
}

} // namespace

QString serviceName(ConfirmationService service)
{
    switch (service) {
    case ConfirmationService::Lotw: return QStringLiteral("LoTW");
    case ConfirmationService::Eqsl: return QStringLiteral("eQSL");
    case ConfirmationService::Detect: break;
    }
    return {};
}

// Opens the log for the length of one import and hands over to the form below. A failure to open
// becomes the summary's error, so the caller tests failed() and needs no handler for DbError.
ConfirmationSummary importConfirmations(const QString& logPath, const QByteArray& adif,
                                        ConfirmationService service)
{
    try {
        auto db = Database::open(logPath);
        return importConfirmations(*db, adif, service);
    } catch (const DbError& e) {
        ConfirmationSummary r;
        r.error = QCoreApplication::translate("ConfirmationImport", "The log %1 could not be opened: %2").arg(logPath, e.description);
        return r;
    }
}

// Works in four stages: read the report, settle the service, match every record in memory, write
// the marks. The returns before the try block come before the log is touched; after that a DbError
// rolls back and is reported in the summary.
ConfirmationSummary importConfirmations(Database& db, const QByteArray& adif, ConfirmationService service)
{
    ConfirmationSummary r;
    if (!hasEoh(adif)) {
        r.error = QCoreApplication::translate("ConfirmationImport", "The confirmation file is not a LoTW or eQSL report: it has no ADIF "
                                 "header (no <EOH>). A wrong login or password gives such a page.");
        return r;
    }

    // The whole file is read first: its header decides the service, and a
    // file that cannot be read changes nothing.
    QByteArray text = adif;
    // QBuffer works on the array it is pointed at and needs one it may change, hence the copy,
    // which must outlive both the buffer and the reader.
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    AdifReader reader(&buffer);
    std::vector<AdifRecord> records;
    {
        AdifRecord rec;
        while (reader.next(rec))
            records.push_back(std::move(rec));
    }
    QString programId;
    bool lotwFields = false;
    for (const AdifField& f : reader.header()) {
        if (f.name == "PROGRAMID")
            programId = f.value.trimmed();
        else if (f.name == "APP_LOTW_LASTQSL")
            r.lastQsl = f.value.trimmed();
        // Only a hint: the LoTW fields decide below just when PROGRAMID is empty, so a file that
        // names some other program is not taken for a LoTW report because of them.
        lotwFields = lotwFields || f.name.startsWith("APP_LOTW_");
    }
    // A service named by the caller is taken as it is, whatever the header says.
    if (service == ConfirmationService::Detect) {
        if (programId.contains(QLatin1String("lotw"), Qt::CaseInsensitive) || (programId.isEmpty() && lotwFields))
            service = ConfirmationService::Lotw;
        else if (programId.contains(QLatin1String("eqsl"), Qt::CaseInsensitive))
            service = ConfirmationService::Eqsl;
        else {
            r.error = QCoreApplication::translate("ConfirmationImport", "The file does not say whether it comes from LoTW or eQSL (PROGRAMID "
                                     "\"%1\"). Name the service to import it.").arg(programId);
            return r;
        }
    }
    // Set before the log is touched, so that a failure message can still tell which service was
    // used.
    r.service = service;
    const bool lotw = service == ConfirmationService::Lotw;
    const QString rcvdCol = lotw ? QStringLiteral("LotwRcvd") : QStringLiteral("EqslRcvd");

    // Tells the handler whether there is anything to roll back; it must turn true only after BEGIN
    // has succeeded and false only after the commit has.
    bool inTransaction = false;
    try {
        // A refused upgrade is thrown as a DbError so that it ends in the same handler as a
        // failing statement, with no transaction open yet.
        const SchemaUpgrade up = upgradeLog(db);
        if (!up.ok)
            throw DbError(dberr::Other, kSource, up.message);
        // The wait must be set before BEGIN IMMEDIATE, which takes the write lock at once. With
        // the lock held before the contacts are read, no other connection can change them between
        // the matching and the marking.
        db.query(QStringLiteral("PRAGMA busy_timeout = %1").arg(kImportWaitMs));
        db.execute(QStringLiteral("BEGIN IMMEDIATE"));
        inTransaction = true;

        // The contacts by call sign.
        const AdifContext ctx = adifContextOf(db);
        QHash<QString, std::vector<Candidate>> byCall;
        // Y and V both count as received already. The column name comes from the two fixed names
        // above, not from the report, so it can be put straight into the SQL text.
        db.eachRow(QStringLiteral("SELECT rowid, CallSign, Band, Mode, ContactUtc, ContactDate, ContactTime, "
                                  "upper(trim(%1)) IN ('Y', 'V') FROM dx_contact").arg(rcvdCol),
                   {}, [&](const RowCursor& row) {
                       Candidate c;
                       c.id = row.integer(0);
                       c.band = bandNumber(row.real(2));
                       c.mode = modeClass(row.text(3));
                       c.received = row.integer(7) != 0;
                       // The stored UTC text is the quick way. Only a contact where it is absent
                       // or of another shape goes through contactUtc, which works from the date
                       // and time columns as well.
                       if (const auto s = utcSeconds(row.bytes(4))) {
                           c.utc = *s;
                       } else {
                           LogContact lc;
                           lc.utc = row.text(4);
                           lc.date = dateFromStored(row.value(5));
                           lc.time = row.text(6);
                           const auto u = contactUtc(lc, ctx);
                           // Leaves the lambda for this row alone: the contact stays out of the
                           // table, and a record that belongs to it ends up among the unmatched.
                           if (!u)
                               return; // no time to match
                           c.utc = u->utc.toSecsSinceEpoch();
                       }
                       byCall[callKey(row.text(1))].push_back(c);
                   });

        // The contacts to mark and their received dates, written together
        // after the matching.
        std::vector<std::pair<qint64, QString>> marks;

        for (const AdifRecord& rec : records) {
            // A record the reader could not parse is reported with its number and line, and the
            // import goes on with the next one.
            if (!rec.error.isEmpty()) {
                r.rejected.push_back({rec.number, rec.line, rec.error});
                continue;
            }
            ConfirmationRecord out;
            out.record = rec.number;
            out.call = rec.value("CALL").trimmed();
            out.band = rec.value("BAND").trimmed();
            out.mode = rec.value("MODE").trimmed();
            const QString qd = rec.value("QSO_DATE").trimmed();
            const QString to = rec.value("TIME_ON").trimmed();
            const QDate date = compactDate(qd);
            const QTime time = compactTime(to);
            int band = bandFromAdifName(out.band);
            // FREQ is asked only when the record has no BAND. The band found that way is also
            // written to out.band, so the summary can show one.
            if (out.band.isEmpty()) {
                bool ok = false;
                const double f = rec.value("FREQ").trimmed().toDouble(&ok); // C locale
                band = ok && std::isfinite(f) ? bandOfFrequency(f) : 0;
                out.band = adifBandName(band);
            }
            if (out.call.isEmpty() || !date.isValid() || !time.isValid()) {
                r.rejected.push_back({rec.number, rec.line,
                                      QCoreApplication::translate("ConfirmationImport", "no call sign, or no valid QSO_DATE and TIME_ON")});
                continue;
            }
            out.date = date.toString(QStringLiteral("yyyy-MM-dd"));
            // Shows the seconds only when the file gave them: "053015" appears as 05:30:15, "0530"
            // as 05:30.
            out.time = time.toString(to.size() == 6 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
            // An absent QSL_RCVD counts as a confirmation; only a value other than Y or V, such as
            // N, puts the record aside.
            const QString rcvd = rec.value("QSL_RCVD").trimmed().toUpper();
            if (!rcvd.isEmpty() && rcvd != QLatin1String("Y") && rcvd != QLatin1String("V")) {
                r.notConfirmed.push_back(out);
                continue;
            }
            // QSLRDATE comes first, then the field of the service in use. If both are missing or
            // unusable the contact is still marked, with a NULL date.
            QString rcvdDate = receivedDate(rec.value("QSLRDATE"));
            if (rcvdDate.isEmpty())
                rcvdDate = receivedDate(rec.value(lotw ? "LOTW_QSLRDATE" : "EQSLRDATE"));

            // The same scale as Candidate::utc, so the difference of the two is in seconds and
            // midnight needs no special care: a record of 00:10 and a contact of 23:50 the evening
            // before are 1200 seconds apart.
            const qint64 when = (date.toJulianDay() - 2440588) * 86400 + time.msecsSinceStartOfDay() / 1000;
            const ModeClass mode = recordModeClass(rec);
            // Points into a vector of byCall, which stays valid because nothing is added to the
            // table once the contacts are loaded.
            Candidate* best = nullptr;
            auto better = [&](const Candidate& a, const Candidate& b) {
                // The record's mode class first, then the nearer time, then the older contact.
                const bool am = a.mode == mode, bm = b.mode == mode;
                // Exactly one of the two is in the record's class, and it wins at any distance
                // inside the window: a CW contact 25 minutes away beats a phone contact 2 minutes
                // away for a CW record.
                if (am != bm)
                    return am;
                const qint64 da = std::llabs(a.utc - when), dbt = std::llabs(b.utc - when);
                return da != dbt ? da < dbt : a.id < b.id;
            };
            // The window includes its ends: for a record of 12:00, contacts from 11:30:00 to
            // 12:30:00 qualify. The band must be equal, while the mode only ranks the candidates
            // and excludes none.
            if (band > 0) {
                const auto it = byCall.find(callKey(out.call));
                if (it != byCall.end())
                    for (Candidate& c : *it)
                        if (c.band == band && std::llabs(c.utc - when) <= kMatchSeconds
                            && (!best || better(c, *best)))
                            best = &c;
            }
            if (!best) {
                r.unmatched.push_back(out);
                continue;
            }
            out.contactId = best->id;
            // Received contacts take part in the choice like any other, so a report imported a
            // second time finds the same contacts and lists them here instead of marking a
            // neighbour.
            if (best->received) {
                r.alreadyConfirmed.push_back(out);
                continue;
            }
            marks.emplace_back(best->id, rcvdDate);
            // Set in memory at once, because the log is written only after the loop. A second
            // record for this contact in the same file then counts as already confirmed, and no id
            // enters marks twice.
            best->received = true;
            r.matched.push_back(out);
        }

        // The kept counts move once for all the contacts marked.
        QList<qint64> ids;
        ids.reserve(qsizetype(marks.size()));
        for (const auto& m : marks)
            ids << m.first;
        // The columns named here are those the UPDATE below sets; keep the two lists in step when
        // one changes. The batch is made before the first update and finished after the last.
        SummaryBatch counts(db, lotw ? QStringList{QStringLiteral("LotwRcvd"), QStringLiteral("LotwRcvdDate"), QStringLiteral("LotwSent")}
                                     : QStringList{QStringLiteral("EqslRcvd"), QStringLiteral("EqslRcvdDate")},
                            ids);
        const std::unique_ptr<Statement> mark = db.prepare(
            lotw ? QStringLiteral("UPDATE dx_contact SET LotwRcvd = 'Y', LotwRcvdDate = ?, "
                                  // A contact LoTW confirms was uploaded there.
                                  "LotwSent = CASE WHEN upper(trim(coalesce(LotwSent, ''))) IN ('Y', 'I') "
                                  "THEN LotwSent ELSE 'Y' END WHERE rowid = ?")
                 : QStringLiteral("UPDATE dx_contact SET EqslRcvd = 'Y', EqslRcvdDate = ? WHERE rowid = ?"));
        for (const auto& [id, rcvdDate] : marks) {
            // The statement is used again for each contact, so both parameters are set on every
            // turn; NULL is bound explicitly or the date of the contact before could remain.
            if (rcvdDate.isEmpty())
                mark->bindNull(0);
            else
                mark->bind(0, rcvdDate);
            mark->bind(1, id);
            mark->execute();
        }
        // The counts are finished inside the transaction, so they are committed or undone together
        // with the marks.
        counts.finish();
        db.commit();
        inTransaction = false;
    } catch (const DbError& e) {
        if (inTransaction)
            db.rollback();
        // The lists filled during the matching describe marks that were rolled back, so the
        // summary starts anew and keeps only the service and the header's date. With matched
        // empty, importConfirmationsCommand does not refresh the window either.
        const ConfirmationService used = r.service;
        const QString last = r.lastQsl;
        r = ConfirmationSummary();
        r.service = used;
        r.lastQsl = last;
        r.error = QCoreApplication::translate("ConfirmationImport", "The log could not be written: %1 The log was not changed.").arg(e.description);
    }
    return r;
}

QString confirmationSummaryText(const ConfirmationSummary& r, int maxListed)
{
    if (r.failed())
        return r.error;
    // Only 1 takes the singular, so zero reads "0 contacts". The words arrive as variables, which
    // is why the calls wrap them in QT_TRANSLATE_NOOP: the translation tools find literals only.
    auto n = [](qsizetype k, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(k).arg(QCoreApplication::translate("ConfirmationImport", k == 1 ? one : many));
    };
    QString s = QCoreApplication::translate("ConfirmationImport", "%1: %2 newly confirmed, %3 already confirmed, %4 not in the log.")
                    .arg(serviceName(r.service), n(r.matched.size(), QT_TRANSLATE_NOOP("ConfirmationImport", "contact"), QT_TRANSLATE_NOOP("ConfirmationImport", "contacts")),
                         QString::number(r.alreadyConfirmed.size()), n(r.unmatched.size(), QT_TRANSLATE_NOOP("ConfirmationImport", "record"), QT_TRANSLATE_NOOP("ConfirmationImport", "records")));
    if (!r.notConfirmed.isEmpty())
        s += QCoreApplication::translate("ConfirmationImport", " %1 not confirmed.").arg(n(r.notConfirmed.size(), QT_TRANSLATE_NOOP("ConfirmationImport", "record"), QT_TRANSLATE_NOOP("ConfirmationImport", "records")));
    if (!r.rejected.isEmpty())
        s += QCoreApplication::translate("ConfirmationImport", " %1 could not be read.").arg(n(r.rejected.size(), QT_TRANSLATE_NOOP("ConfirmationImport", "record"), QT_TRANSLATE_NOOP("ConfirmationImport", "records")));
    auto line = [](const ConfirmationRecord& x) {
        // All the values go into one arg call, which fills the places in a single pass; a "%1"
        // inside a field of the file is then left as text.
        return QStringLiteral("\n%1  %2 %3 UTC  %4%5")
            .arg(x.call, x.date, x.time, x.band, x.mode.isEmpty() ? QString() : QStringLiteral("  ") + x.mode);
    };
    int listed = 0;
    // Called before each line with the number of lines still to come, this one included. The count
    // of listed lines is shared by both lists: with maxListed 30, 28 unmatched and 5 rejected
    // records, two of the rejected are shown and "... and 3 more." follows. A negative maxListed
    // sets no limit.
    auto more = [&](qsizetype left) {
        if (maxListed >= 0 && listed >= maxListed) {
            s += QCoreApplication::translate("ConfirmationImport", "\n... and %1 more.").arg(left);
            return true;
        }
        ++listed;
        return false;
    };
    if (!r.unmatched.isEmpty()) {
        s += QCoreApplication::translate("ConfirmationImport", "\n\nNot in the log:");
        for (qsizetype i = 0; i < r.unmatched.size(); ++i) {
            if (more(r.unmatched.size() - i))
                break;
            s += line(r.unmatched[i]);
        }
    }
    if (!r.rejected.isEmpty()) {
        s += QCoreApplication::translate("ConfirmationImport", "\n\nNot read:");
        for (qsizetype i = 0; i < r.rejected.size(); ++i) {
            if (more(r.rejected.size() - i))
                break;
            const AdifRejected& x = r.rejected[i];
            // The reason goes in last, so that a place marker in its text is not filled by a later
            // arg.
            s += QCoreApplication::translate("ConfirmationImport", "\nRecord %1 (line %2): %3").arg(x.record).arg(x.line).arg(x.reason);
        }
    }
    if (!r.lastQsl.isEmpty())
        s += QCoreApplication::translate("ConfirmationImport", "\n\nNewest confirmation in the report: %1").arg(r.lastQsl);
    return s;
}

AdifExportResult exportUnsent(const QString& logPath, UnsentService service, const QString& adifPath)
{
    const char* column = service == UnsentService::Card   ? "QslSent"
                         : service == UnsentService::Lotw ? "LotwSent"
                                                          : "EqslSent";
    // coalesce matters here: NULL NOT IN (...) is NULL in SQL, which would leave out the contacts
    // whose status was never set.
    return exportAdif(logPath, adifPath,
                      QStringLiteral(" WHERE upper(trim(coalesce(%1, ''))) NOT IN ('Y', 'I')")
                          .arg(QLatin1String(column)));
}

std::optional<DbError> markSent(const QString& logPath, UnsentService service, const QList<qint64>& ids,
                                const QDate& date)
{
    // The prefix builds both column names, Sent and SentDate, from one of three fixed words.
    const char* prefix = service == UnsentService::Card   ? "Qsl"
                         : service == UnsentService::Lotw ? "Lotw"
                                                          : "Eqsl";
    bool inTransaction = false;
    // Declared outside the try block so that the handler can still reach the connection for the
    // rollback. If opening it fails, inTransaction is false and the empty pointer is not used.
    std::shared_ptr<Database> db;
    try {
        db = Database::open(logPath);
        const SchemaUpgrade up = upgradeLog(*db);
        if (!up.ok)
            throw DbError(dberr::Other, kSource, up.message);
        db->query(QStringLiteral("PRAGMA busy_timeout = %1").arg(kImportWaitMs));
        db->execute(QStringLiteral("BEGIN IMMEDIATE"));
        inTransaction = true;
        // The kept counts (a card or upload asked for) move once for all.
        SummaryBatch counts(*db, {QStringLiteral("%1Sent").arg(QLatin1String(prefix)),
                                  QStringLiteral("%1SentDate").arg(QLatin1String(prefix))},
                            ids);
        const std::unique_ptr<Statement> mark = db->prepare(
            QStringLiteral("UPDATE dx_contact SET %1Sent = 'Y', %1SentDate = ? WHERE ID = ?").arg(QLatin1String(prefix)));
        const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));
        // A contact already marked as sent gets the new date. An empty list runs the transaction
        // without updating a contact.
        for (const qint64 id : ids) {
            mark->bind(0, day);
            mark->bind(1, id);
            mark->execute();
        }
        counts.finish();
        db->execute(QStringLiteral("COMMIT"));
    } catch (const DbError& e) {
        // A COMMIT that fails also arrives here with the transaction open. An error of the
        // ROLLBACK itself is dropped so that the caller learns the first one, the cause.
        if (inTransaction) {
            try {
                db->execute(QStringLiteral("ROLLBACK"));
            } catch (const DbError&) {
            }
        }
        return e;
    }
    return std::nullopt;
}

} // namespace dx
