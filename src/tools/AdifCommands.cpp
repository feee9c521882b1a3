/*
 * Provides an install function that leaves the given DXMain unchanged.
 */
#include "tools/AdifCommands.h"

#include "app/DXMain.h"

namespace dx {

void installAdifCommands(DXMain& main)
{
    (void)main;
}

} // namespace dx
