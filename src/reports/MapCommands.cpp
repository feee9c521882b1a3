#include "reports/MapCommands.h"

#include "app/DXMain.h"

namespace dx {

void installMapCommands(DXMain& main)
{
    (void)main;
}

} // namespace dx
