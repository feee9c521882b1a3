/*
 * Checks an entry, turns it into the values of a contact row, and inserts, updates or deletes that
 * row. check only reports the first problem and save does not call it, so a caller must run it
 * first. save builds the row with rowValues, adds the optional columns the log turns out to have,
 * and writes inside one transaction. Column names and values travel in separate lists that must
 * grow in step, because values are bound by position.
 */
#include "logging/ContactWriter.h"

#include <QCoreApplication>
#include <QDate>

#include "logging/BandPlan.h"
#include "shared/DateText.h"
#include "shared/LocalUtc.h"
#include "shared/NumText.h"
#include "store/DbEngine.h"
#include "store/LogFile.h"
#include "store/LogSchema.h"
#include "store/LogSummary.h"

#include <QLocale>
#include <QStringList>

namespace dx {

namespace {
const QString kSource = QStringLiteral("DXSkyvane");
// The markers the Time box takes, as New writes them.
QString amText() { return QLocale().amText().toUpper(); }
QString pmText() { return QLocale().pmText().toUpper(); }
}

// The typed number is formatted and read back, so the band check and the stored row both work on
// the rounded value and cannot disagree at a band edge.
double ContactEntry::storedFrequency() const
{
    return numericValue(formatFrequency(typedNumericValue(frequency)));
}

// The order of the tests decides which message the user sees when several fields are wrong.
ContactCheck ContactWriter::check(const ContactEntry& e)
{
    using Field = ContactCheck::Field;
    if (e.us.isEmpty())
        return {Field::US, QCoreApplication::translate("ContactWriter", "Enter a 'Y' or 'N' in the US text box ...")};
    // A state goes with "Y" and an empty state with "N", compared exactly. State "TX" with "N"
    // fails here; no state with "Y" fails in the next test.
    if (!e.state.isEmpty() && e.us != QLatin1String("Y"))
        return {Field::US, QCoreApplication::translate("ContactWriter", "Must Enter a 'Y' in the 'US' field for this Contact")};
    if (e.state.isEmpty() && e.us != QLatin1String("N"))
        return {Field::US, QCoreApplication::translate("ContactWriter", "Must Enter a 'N' in the 'US' field for this Foreign Contact")};
    // The value checked is the one that will be stored.
    if (!e.keepsBand() && !BandPlan::find(e.storedFrequency()))
        return {Field::Frequency, QCoreApplication::translate("ContactWriter", "Entered Frequency Value is not in the Ham Bands.")};
    if (!readTimeText(e.time))
        return {Field::Time, QCoreApplication::translate("ContactWriter", "The time '%1' cannot be read: type it as hh:mm %2 or hh:mm %3. "
                                            "Please correct the time.")
                                 .arg(e.time, amText(), pmText())};
    if (e.utcSkipped)
        return {Field::Time, QCoreApplication::translate("ContactWriter", "The time %1 does not exist on %2: the clocks were put forward an "
                                            "hour that night. Please correct the time.")
                                 .arg(e.time, e.date)};
    // The length test refuses text that goes on after the date, and the parse refuses impossible
    // days such as 2023-02-29. A date that will not be written is not checked.
    if (e.withCardSent && !e.qslSentDate.isEmpty()
        && (e.qslSentDate.size() != 10 || !QDate::fromString(e.qslSentDate, Qt::ISODate).isValid()))
        return {Field::CardSentDate,
                QCoreApplication::translate("ContactWriter", "The card sent date '%1' is not a date: type it as YYYY-MM-DD, or leave it empty.")
                    .arg(e.qslSentDate)};
    return {};
}

// The order of this list must match the insert columns, and save also picks the call sign out by
// its position, index 2. Inserting or moving a value here means changing both.
QVariantList ContactWriter::rowValues(const ContactEntry& e)
{
    const auto date = parseUserDate(e.date);
    const auto time = readTimeText(e.time);
    // A date whose UTC time would fall past the year 9999 is refused as well:
    // it could not be stored as one.
    if (!date || (time && utcText(LocalUtc().guess(*date, *time).value_or(QDateTime()), false).isEmpty()))
        throw DbError(13, kSource,
                      QCoreApplication::translate("ContactWriter", "Type mismatch: '%1' is not a date; type it as %2.")
                          .arg(e.date, shortDateHint()));
    const double freq = e.storedFrequency();
    const auto band = BandPlan::find(freq);
    const QString call = e.callSign.trimmed();
    const bool us = e.us == QLatin1String("Y");
    // A contact known by its band alone keeps an empty frequency and its old band number.
    // Otherwise the band follows from the frequency: 14.074 stores 20, and a frequency in no band
    // stores 0. The call area is filled only for a US contact.
    const bool keep = e.keepsBand();
    return {keep ? QVariant() : QVariant(freq),
            keep ? e.bandOnly : band ? band->number : 0,
            call,
            storedDate(*date),
            e.location,
            e.time,
            e.isNew ? e.comment : e.comment.trimmed(),
            e.signal,
            e.antenna,
            e.rig,
            e.isNew ? e.rstr.trimmed() : e.rstr,
            e.mode,
            typedNumericValue(e.power),
            e.us,
            us ? callAreaDigit(call) : QString(),
            e.locType,
            e.state,
            e.antenna == QLatin1String("Other") ? e.antennaOther : QString(),
            e.qsl ? 1 : 0,
            e.qslManager,
            e.utc};
}

// rowValues runs before the log is opened, so a bad date throws without touching it. The table is
// then asked which columns it has, because naming a missing one would make the whole statement
// fail.
SaveResult ContactWriter::save(const ContactEntry& e,
                               const std::function<QVariantMap(Database&, qint64)>& readBefore) const
{
    QVariantList values = rowValues(e);
    QStringList cols = contactInsertColumns() + QStringList{contactUtcColumn()};
    auto db = Database::open(path_);
    // A log from before the confirmation columns keeps the QSL box alone.
    const bool confirmations =
        db->scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('dx_contact') "
                                  "WHERE name = 'QslSent' COLLATE NOCASE")).toInt() > 0;
    // Empty text is stored as NULL in these optional columns.
    auto orNull = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    // A log of the version with the everyday ADIF fields keeps the name and
    // grid; a mode changed by hand drops the submode stored with the old one.
    const bool fields =
        db->scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('dx_contact') "
                                  "WHERE name = ? COLLATE NOCASE"), {submodeColumn()}).toInt() > 0;
    if (fields && e.withNameGrid) {
        cols << QStringLiteral("Name") << QStringLiteral("Grid");
        values << orNull(e.name.trimmed()) << orNull(e.grid.trimmed());
    }
    SaveResult r;
    if (e.isNew) {
        if (confirmations) {
            cols << QStringLiteral("QslSent") << QStringLiteral("QslSentDate") << QStringLiteral("QslRcvd");
            values << orNull(e.withCardSent ? e.qslSent : QString()) << orNull(e.withCardSent ? e.qslSentDate : QString())
                   << (e.qsl ? QVariant(QStringLiteral("Y")) : QVariant());
        }
        // The row and its entity are written together (the counts the log
        // keeps follow both in the same transaction).
        db->execute(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            // A null entity leaves its column out of the insert. Looking it up inside the
            // transaction keeps the lookup and the new row in one unit.
            if (const QVariant entity = newContactEntity(*db, values.at(2).toString()); !entity.isNull()) {
                cols << entityKeyColumn();
                values << entity;
            }
            // One placeholder for each column; this holds only while cols and values have the same
            // length.
            const QStringList marks(cols.size(), QStringLiteral("?"));
            db->execute(QStringLiteral("INSERT INTO dx_contact (%1) VALUES (%2)").arg(cols.join(u','), marks.join(u',')),
                        values);
            // Taken straight after the insert, since it reports the latest inserted row and the
            // next call needs the key.
            r.key = db->lastInsertId();
            resolvePendingEntity(*db, r.key);
            db->execute(QStringLiteral("COMMIT"));
        } catch (...) {
            // The rollback comes before the rethrow, so the caller gets the original error and no
            // half-written contact remains.
            db->rollback();
            throw;
        }
        return r;
    }
    QStringList sets;
    for (const QString& c : cols)
        sets << c + QStringLiteral(" = ?");
    if (fields) {
        // SQLite evaluates the right-hand sides of an UPDATE against the old row, so Mode here is
        // still the stored mode although the same statement replaces it. MFSK saved again as MFSK
        // keeps submode FT4; changed to CW, it loses it. IS also compares NULL, which = would not.
        sets << QStringLiteral("%1 = CASE WHEN Mode IS ? THEN %1 ELSE NULL END").arg(submodeColumn());
        values << e.mode;
    }
    if (confirmations) {
        if (e.withCardSent) {
            sets << QStringLiteral("QslSent = ?") << QStringLiteral("QslSentDate = ?");
            values << orNull(e.qslSent) << orNull(e.qslSentDate);
        }
        // The card received follows the box: set, a card not yet received
        // is received; cleared, a received card is not.
        sets << QStringLiteral("QslRcvd = CASE WHEN ? THEN (CASE WHEN upper(trim(coalesce(QslRcvd, ''))) IN ('Y', 'V') "
                               "THEN QslRcvd ELSE 'Y' END) WHEN upper(trim(coalesce(QslRcvd, ''))) IN ('Y', 'V') "
                               "THEN 'N' ELSE QslRcvd END");
        // With 1 a stored V stays V, and an R or NULL becomes Y. With 0 a Y or V becomes N, and an
        // R stays R.
        values << (e.qsl ? 1 : 0);
    }
    r.key = e.key();
    // The key belongs to the last placeholder, the one in WHERE, so further SET values must be
    // added above this point.
    values << r.key;
    // Has to come before the UPDATE, which overwrites the values it reads.
    if (readBefore)
        r.before = readBefore(*db, r.key);
    db->execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        // No row changed means the contact is gone. Throwing inside the try block ends the
        // transaction through the same rollback as a database error.
        if (db->execute(QStringLiteral("UPDATE dx_contact SET %1 WHERE ID = ?").arg(sets.join(u',')), values) == 0)
            throw DbError(dberr::RecordDeleted, kSource,
                          QCoreApplication::translate("ContactWriter", "The contact with ID %1 is no longer in the log.").arg(e.id));
        resolvePendingEntity(*db, r.key); // a changed call sign is placed again
        db->execute(QStringLiteral("COMMIT"));
    } catch (...) {
        db->rollback();
        throw;
    }
    return r;
}

// Works on the caller's connection and starts no transaction of its own, so the caller decides
// what is grouped with the delete. Key text that is not a number reads as 0.
void ContactWriter::remove(Database& db, const QString& id)
{
    if (db.execute(QStringLiteral("DELETE FROM dx_contact WHERE ID = ?"), {id.trimmed().toLongLong()}) == 0)
        throw DbError(dberr::RecordDeleted, kSource, QCoreApplication::translate("ContactWriter", "The contact with ID %1 is not in the log.").arg(id));
}

} // namespace dx
