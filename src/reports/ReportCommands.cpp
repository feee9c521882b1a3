#include "reports/ReportCommands.h"

#include "app/DXMain.h"

namespace dx {

void installReportCommands(DXMain& main)
{
    (void)main;
}

} // namespace dx
