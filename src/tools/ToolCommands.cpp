#include "tools/ToolCommands.h"

#include "app/DXMain.h"

namespace dx {

void installToolCommands(DXMain& main)
{
    (void)main;
}

} // namespace dx
