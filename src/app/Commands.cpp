/*
 * Passes one main window to each subsystem's install function in a fixed order, so a new
 * subsystem's commands are hooked up by one more include and call in installCommands.
 */
#include "app/Commands.h"

#include "reports/DXDxccStandings.h"
#include "reports/ReportCommands.h"
#include "reports/MapCommands.h"
#include "queries/QueryCommands.h"
#include "tools/ToolCommands.h"
#include "exchange/AdifCommands.h"
#include "exchange/OldFormatCommands.h"
#include "radio/RadioServices.h"

namespace dx {

void installCommands(DXMain& main)
{
    installReportCommands(main);
    installEntityCommands(main);
    installMapCommands(main);
    installQueryCommands(main);
    installToolCommands(main);
    installAdifCommands(main);
    installOldFormatCommands(main);
    installRadioCommands(main);
}

} // namespace dx
