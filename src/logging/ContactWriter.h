#pragma once
// Saving and deleting one contact of the log from the entry's values: the
// checks a save makes first, the row it stores, and the statements, with
// every value bound.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

namespace dx {

class Database;

// The entry's values as typed (the texts of its fields); frequency and power
// are read in the operator's language (its decimal separator or a point).
struct ContactEntry {
    bool isNew = false;   // insert a new contact, else update contact `id`
    QString id;           // the key shown for the contact
    QString frequency;    // MHz
    QString callSign;
    QString date;         // as the user types dates
    QString time;         // local time text
    QVariant utc;         // the UTC value to store
    bool utcSkipped = false; // the local time does not exist that day
    QString location;
    QString state;
    QString us;           // "Y" or "N"
    QString locType;
    QString mode;
    QString signal;
    QString rstr;
    QString comment;
    bool qsl = false;     // the paper card received
    QString qslManager;
    // The card sent status (one ADIF letter or empty) and date (YYYY-MM-DD
    // or empty); written only when withCardSent, else an update keeps them.
    bool withCardSent = false;
    QString qslSent;
    QString qslSentDate;
    // The name and grid square beside the call sign; written only when
    // withNameGrid, else an update keeps them.
    bool withNameGrid = false;
    QString name;
    QString grid;
    QString antenna;
    QString antennaOther; // stored only with the antenna "Other"
    QString rig;
    QString power;
    // The band of a stored contact known by its band alone (no frequency),
    // else 0: an update that leaves the frequency empty keeps that band.
    int bandOnly = 0;

    // The frequency as it will be stored (rounded to four places).
    double storedFrequency() const;
    // An update of a band-only contact with no frequency typed: the band is
    // kept and the frequency stays empty.
    bool keepsBand() const { return !isNew && bandOnly != 0 && frequency.trimmed().isEmpty(); }
    qint64 key() const { return id.trimmed().toLongLong(); }
};

// The first check a save fails, or none.
struct ContactCheck {
    enum class Field { None, US, Frequency, Time, CardSentDate };
    Field field = Field::None;
    QString message;
    bool ok() const { return field == Field::None; }
};

struct SaveResult {
    qint64 key = -1;     // the contact inserted or updated
    QVariantMap before;  // an updated contact as it was (when asked for)
};

class ContactWriter {
public:
    explicit ContactWriter(QString logPath) : path_(std::move(logPath)) {}

    // US and state must agree, the frequency must be in a band (or left
    // empty on a contact that keeps its band), the local time must exist
    // and a card sent date must be a date.
    static ContactCheck check(const ContactEntry& e);
    // The values of the contact row in the insert's column order, the UTC
    // column last. Throws DbError when the date is not a date.
    static QVariantList rowValues(const ContactEntry& e);

    // Inserts the entry (isNew) or updates its contact; the card received
    // status follows the QSL box (Y when set, a Y or V cleared to N), the
    // LoTW and eQSL columns are never written.  readBefore, when
    // given, reads the contact before the update. Throws DbError, with
    // nothing written, when the row cannot be stored or the contact to
    // update is gone.
    SaveResult save(const ContactEntry& e,
                    const std::function<QVariantMap(Database&, qint64)>& readBefore = {}) const;
    // Deletes the contact shown with key text `id`; throws DbError when it
    // is not in the log.
    static void remove(Database& db, const QString& id);

private:
    QString path_;
};

} // namespace dx
