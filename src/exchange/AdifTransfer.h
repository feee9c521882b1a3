#pragma once
// Import of an ADI file into a log and export of a log as an ADI file.
// Both work on file paths and need no window; the menu commands and the
// command-line tool call them.
#include "exchange/AdifMapping.h"
#include "store/DbEngine.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

namespace dx {

struct AdifRejected {
    int record = 0; // position among the file's records
    int line = 0;   // line where the record starts
    QString reason;
};

struct AdifImportResult {
    int added = 0;
    QList<qint64> addedIds; // IDs of the contacts added, in the order added
    int duplicates = 0;
    QList<AdifRejected> rejected;
    bool cancelled = false;
    // Set when the import failed as a whole (the log was left unchanged).
    QString fileError;              // the file could not be read
    std::optional<DbError> dbError; // the log could not be read or written

    bool failed() const { return !fileError.isEmpty() || dbError.has_value(); }
};

// Called now and then with the bytes read and the file's size; returning
// false cancels the import.
using AdifProgress = std::function<bool(qint64 done, qint64 total)>;

// Adds the contacts of the file to the log in one transaction: a failure or a
// cancel leaves the log as it was.  Contacts with the call sign, UTC time
// (to the minute), band and mode of one already in the log are skipped.
AdifImportResult importAdif(const QString& adifPath, const QString& logPath,
                            const AdifProgress& progress = {});
// The same for ADIF text from an open device (a file, or a buffer holding a
// contact another program sent); `name` names it in messages.  The import
// waits at most busyWaitMs for another writer of the log (-1: two minutes)
// and then fails with dberr::Locked.
AdifImportResult importAdif(QIODevice& device, const QString& name, const QString& logPath,
                            const AdifProgress& progress = {}, int busyWaitMs = -1);

// What the mapping matches against in this log (its modes and states).
AdifContext adifContextOf(Database& db);
// The duplicate keys (duplicateKey) of the contacts of the log (those the
// WHERE clause `where`, with its bound values, picks; all without one): an
// import skips a contact whose key is among them.
QSet<QString> contactDuplicateKeys(Database& db, const AdifContext& context, const QString& where = {},
                                   const QVariantList& values = {});

// The end-of-import report.  At most maxListed rejected records are named
// (-1: all of them).
QString importSummary(const AdifImportResult& result, int maxListed = -1);

struct AdifExportResult {
    int written = 0;
    QList<qint64> ids; // the contacts written, in file order (none when it failed)
    QString fileError;
    std::optional<DbError> dbError;
    bool failed() const { return !fileError.isEmpty() || dbError.has_value(); }
};

// Writes every contact of the log, in stored order, to the file (replaced
// only once it has been written whole).  `where`, a fixed WHERE clause of
// this program's own (never outside text), picks fewer contacts.
AdifExportResult exportAdif(const QString& logPath, const QString& adifPath, const QString& where = {});

} // namespace dx
