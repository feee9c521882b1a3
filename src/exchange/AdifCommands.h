#pragma once
#include "exchange/AdifTransfer.h"

#include <QString>
#include <functional>

class DXMain;

namespace dx {
// Connects the main window's menu items for ADIF import and export.
void installAdifCommands(DXMain& main);

// The menu side of an import into the open log: asks for the file, runs
// `run` on it under a progress dialog titled `title` (Cancel stops it and
// leaves the log as it was), then shows `summary` of the result and
// refreshes the window when contacts were added.  Does nothing while another
// import or export is running.
using ImportRun = std::function<AdifImportResult(const QString& file, const AdifProgress& progress)>;
void runImportCommand(DXMain& main, const QString& title, const QString& filter, const ImportRun& run,
                      const std::function<QString(const AdifImportResult&)>& summary);
} // namespace dx
