#pragma once
// File > Import ADIF and Export ADIF on the open log, and the run of an
// import under a progress dialog that the old-format import shares.
#include "exchange/AdifTransfer.h"

#include <QString>
#include <functional>


namespace dx {

class LogSession;

// Asks for an ADIF file and imports it into the log.
void importAdifCommand(LogSession& session);
// Asks for a file name and writes the whole log to it as ADIF.
void exportAdifCommand(LogSession& session);

// The menu side of an import into the open log: asks for the file, runs
// `run` on it under a progress dialog titled `title` (Cancel stops it and
// leaves the log as it was), then shows `summary` of the result and
// refreshes the window when contacts were added.  Does nothing while another
// import or export is running.
using ImportRun = std::function<AdifImportResult(const QString& file, const AdifProgress& progress)>;
void runImportCommand(LogSession& session, const QString& title, const QString& filter, const ImportRun& run,
                      const std::function<QString(const AdifImportResult&)>& summary);
} // namespace dx
