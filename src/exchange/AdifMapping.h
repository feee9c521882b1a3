#pragma once
#include "logging/BandPlan.h"
// How one ADIF record and one row of dx_contact correspond, both ways.
//
// ADIF keeps dates and times in UTC; the log keeps the contact's UTC time as
// it came (to the second when known) beside the local date and the
// "HH:MM AM/PM" time shown in the window, converted with the time zone in
// force on that date.  A row without a UTC time is read from its local date
// and time.
// What the standard fields cannot carry (location type, the log's own mode
// name, the other-antenna text, and any column that would not come back
// the same) travels in APP_DXSKYVANE_* fields, so that importing an export
// gives back the same log.  The everyday fields (NAME, GRIDSQUARE, ...) have
// columns of their own; every other field of a record is kept as it came
// (LogContact::kept, the side table) and written back.
#include "exchange/AdifFile.h"
#include "shared/LocalUtc.h"
#include "store/LogSchema.h"
#include "entities/CallResolver.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimeZone>
#include <QVector>

#include <array>
#include <memory>
#include <optional>

namespace dx {

// What one service (paper card, LoTW, eQSL) has sent and received for a
// contact: ADIF status letters and dates "YYYY-MM-DD", empty when not known.
struct QslState {
    QString sent, sentDate, rcvd, rcvdDate;
    bool operator==(const QslState&) const = default;
};
enum class QslService { Card, Lotw, Eqsl };
inline constexpr int kQslServices = 3;

// A stored or ADIF status letter as kept: trimmed, in capitals, one of
// Y N R Q I (and V for received); anything else is empty.
QString qslStatus(const QString& text, bool received);
// "20240315" or "2024-03-15" -> "2024-03-15"; "" for anything else.
QString qslDateStored(const QString& text);
// The card's received status of a row: the QSL box decides Y (see
// confirmationColumns()); not received (N) is empty.
QString cardReceived(bool qsl, const QString& stored);

// One row of dx_contact as the import writes and the export reads it.
struct LogContact {
    double frequency = 0;
    bool noFrequency = false; // Frequency is empty: a contact known by its band alone
    int band = 0;
    QString callSign;
    QDate date;     // local date
    QString time;   // "HH:MM AM/PM", local
    QString location;
    QString state;
    QString stateDesig;
    QString us;
    QString locType;
    QString mode;
    QString submode; // the ADIF submode when the mode name alone does not give it
    QString signal;
    QString rstr;
    QString comment;
    bool qsl = false;
    QString qslMgr;
    QString antenna;
    QString antennaOther;
    QString rig;
    double power = 0;
    QString utc;    // ContactUtc as stored ("2026-11-01T05:30Z"); empty when the row has none
    // Per QslService; the card's rcvd agrees with qsl (cardReceived).
    std::array<QslState, kQslServices> confirm{};
    // The everyday ADIF fields, in the order of contactFieldColumns(), as
    // the file gave them ("" for none; integer fields as plain digits).
    std::array<QString, kContactFieldCount> fields{};
    // Every other field of the imported record, in its order (the side table).
    QVector<AdifField> kept;

    bool operator==(const LogContact&) const = default;
};

// The lookup data the mapping matches against.
struct AdifContext {
    QStringList modes;     // the log's mode names, exact spellings
    QSet<QString> states;  // two-letter US state codes
    LocalUtc local; // the log's local time: this machine's zone
    // Places call signs for DXCC, zones and continent; none: not filled.
    std::shared_ptr<const CallResolver> resolver;
    // Personalize's call sign and locator, written on export for every
    // contact that holds no station data of its own.
    QString stationCall;
    QString stationGrid;
    // The lookup data of a new log.
    static AdifContext defaults();
};

// The band number (160 ... 6, 2, -7000 ...) of a frequency in MHz from the log's band
// plan, 0 when the frequency lies in none of the bands the log keeps.
int bandOfFrequency(double mhz);
// "20m" (any letter case) -> 20; 0 for a band the log does not keep.
int bandFromAdifName(const QString& name);
// 20 -> "20m"; "" for a band number the log does not keep.
QString adifBandName(int band);


// The log's mode name for an ADIF MODE/SUBMODE pair: the log's own name or
// spelling of the pair, a known submode standing for its pair, else the mode
// as the file names it (an unknown submode then goes to the Submode column,
// submodeToKeep()).
QString logModeFor(const QString& mode, const QString& submode, const QStringList& logModes);
// The SUBMODE text a contact of mode `logMode` keeps in its Submode column:
// empty when the mode name gives it back.
QString submodeToKeep(const QString& logMode, const QString& submode);
// The antenna choice ("G5RV", ..., "Other") for a MY_ANTENNA text; with
// "Other" the text itself is the other-antenna description.
QString antennaChoiceFor(const QString& text);

// The UTC time of a contact: its own, else read from its local date and time
// (the first reading of a repeated hour); nothing when neither can be read.
std::optional<StoredUtc> contactUtc(const LogContact& contact, const AdifContext& context);

// Duplicates share call sign, UTC time to the minute, band and mode; a
// contact with no readable time compares its local date and time text.
QString duplicateKey(const LogContact& contact, const AdifContext& context);

// Maps a record onto a contact.  Returns false with a reason when the record
// cannot become a contact of this log.
bool contactFromAdif(const AdifRecord& record, const AdifContext& context, LogContact& contact,
                     QString& reason);
// The fields of a contact, in writing order (standard fields, then the
// application fields needed to give the same contact back).
QVector<AdifField> adifFromContact(const LogContact& contact, const AdifContext& context);

} // namespace dx
