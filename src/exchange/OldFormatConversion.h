#pragma once
// Brings an old-format (Jet .mdb) log or country list over to the program's
// own format.  The new file is written beside the target as a temporary
// file, read back and compared with the source value for value, and only
// then moved into place.  The old file is only read: converted in place, it
// keeps its bytes under the name <name>-old-format.mdb (-1, -2 ... when that
// is taken).  Any failure leaves the old file as it was and no new file.
#include <QString>

#include <functional>

namespace dx {

enum class OldFormatKind { Log, Countries };

// What an old-format file holds, read without changing it.
struct OldFormatSurvey {
    QString error;  // empty when the file can be converted
    qint64 rows = 0; // contacts (log) or countries
    bool ok() const { return error.isEmpty(); }
};
OldFormatSurvey surveyOldFormat(const QString& path, OldFormatKind kind);

// Called now and then with the rows copied so far and the rows in all.
using OldFormatProgress = std::function<void(qint64 done, qint64 total)>;

struct OldFormatResult {
    bool ok = false;
    qint64 rows = 0; // contacts or countries brought over
    QString keptAs;  // where the old file's bytes now are (conversion in place)
    QString error;   // what went wrong, in the operator's words
};

// Converts oldPath into newPath.  newPath may be oldPath itself (the old
// file then moves aside); any other existing newPath is refused.
OldFormatResult convertOldFormat(const QString& oldPath, const QString& newPath, OldFormatKind kind,
                                 const OldFormatProgress& progress = {});

// The start-up question over an old-format dx.mdb or dxcc.mdb: asks the
// operator and converts on Yes.  message: the status note after a
// conversion, or what to tell the operator when the start cannot go on.
struct OldFormatStart {
    bool converted = false;
    QString message;
};
OldFormatStart offerOldFormatConversion(const QString& path, OldFormatKind kind);

} // namespace dx
