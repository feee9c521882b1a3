#pragma once
// Adds the contacts of an old-format (Jet .mdb) log anywhere on disk to a
// log, the way the ADIF import adds those of an ADI file: in one
// transaction, skipping the contacts the log already holds.
#include "exchange/AdifTransfer.h"

#include <QString>

namespace dx {

// The result and the progress have the ADIF import's forms; contacts
// arrive with new IDs, and a column the old log has and this one lacks is
// added to this one.
AdifImportResult importOldFormatLog(const QString& oldLogPath, const QString& logPath,
                                    const AdifProgress& progress = {});

// The end-of-import report.
QString oldFormatImportSummary(const AdifImportResult& result);

} // namespace dx
