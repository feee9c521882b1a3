#pragma once
// Confirmations from LoTW and eQSL brought into the log: a LoTW report
// (lotwreport.adi) or an eQSL inbox download, both ADI files with a header,
// marks each contact they confirm as received by that service.
//
// A record matches a contact with the same call sign (as written, portable
// forms included, letter case and blanks aside), the same band, and a UTC
// time at most 30 minutes away.  Of several such contacts the one in the
// record's mode class (phone, CW, data) is taken, then the nearest in time.
// Records that match nothing are listed: they are contacts the log lacks.
// Everything is written in one transaction; a failure changes nothing.
//
// Also the contacts not yet sent to a service, written as ADIF for upload.
#include "exchange/AdifTransfer.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace dx {

class Database;

enum class ConfirmationService { Detect, Lotw, Eqsl };
// "LoTW", "eQSL"; "" for Detect.
QString serviceName(ConfirmationService service);

// One record of the file, as the summary names it.
struct ConfirmationRecord {
    int record = 0;    // position among the file's records (1-based)
    QString call;
    QString date;      // "YYYY-MM-DD", UTC
    QString time;      // "HH:MM" or "HH:MM:SS", UTC
    QString band;      // as the file gives it ("20M")
    QString mode;
    qint64 contactId = -1; // the contact it matched, -1 for none
};

struct ConfirmationSummary {
    ConfirmationService service = ConfirmationService::Detect; // the one used
    QList<ConfirmationRecord> matched;          // newly marked received
    QList<ConfirmationRecord> alreadyConfirmed; // the contact was marked already
    QList<ConfirmationRecord> unmatched;        // no contact of the log
    QList<ConfirmationRecord> notConfirmed;     // records that confirm nothing (QSL_RCVD N)
    QList<AdifRejected> rejected;               // records that could not be read
    QString lastQsl;      // the header's APP_LoTW_LASTQSL, as given
    QString error;        // set when nothing was imported; the log is unchanged
    bool failed() const { return !error.isEmpty(); }
};

// Reads the report in `adif` and marks the contacts of the log it confirms.
// Detect takes the service from the header (PROGRAMID LoTW or eQSL, or
// LoTW's APP_LoTW_ fields).  A text without <EOH> (a login page, say) is an
// error.  The path form opens the log and brings its layout up to date.
ConfirmationSummary importConfirmations(const QString& logPath, const QByteArray& adif,
                                        ConfirmationService service = ConfirmationService::Detect);
ConfirmationSummary importConfirmations(Database& log, const QByteArray& adif,
                                        ConfirmationService service = ConfirmationService::Detect);

// The report for the operator: the counts, then each unmatched record (call,
// date, time, band) and at most maxListed of the others' problems (-1: all).
QString confirmationSummaryText(const ConfirmationSummary& summary, int maxListed = -1);

enum class UnsentService { Card, Lotw, Eqsl };
// Writes the contacts whose sent status for the service is not Y (nor I,
// ignore) to an ADI file; `written` counts them.
AdifExportResult exportUnsent(const QString& logPath, UnsentService service, const QString& adifPath);
// Marks the contacts `ids` sent to the service (Y) on `date`, in one
// transaction: every one of them or, on an error, none.
std::optional<DbError> markSent(const QString& logPath, UnsentService service, const QList<qint64>& ids,
                                const QDate& date);

} // namespace dx
