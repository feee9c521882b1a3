#include "queries/QueryCommands.h"

#include "app/DXMain.h"

namespace dx {

void installQueryCommands(DXMain& main)
{
    (void)main;
}

} // namespace dx
