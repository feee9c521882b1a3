/*
 * Routes the mnuWAS menu action to the DXUSMap instance of the main window, unless NoDataInDX is
 * set.
 */
#include "reports/MapCommands.h"

#include "app/DXMain.h"
#include "reports/DXUSMap.h"

#include <QAction>

namespace dx {

void installMapCommands(DXMain& main)
{
    QObject::connect(main.mnuWAS, &QAction::triggered, &main, [&main] {
        if (main.NoDataInDX)
            return;
        DXUSMap::instance(main)->mnuWAS_Click();
    });
}

} // namespace dx
