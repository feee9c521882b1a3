#include "queries/QueryCommands.h"

#include "app/AppWindows.h"
#include "app/DXMain.h"
#include "platform/Ui.h"
#include "queries/DXLoc.h"
#include "queries/KeywordSearch.h"
#include "queries/frmDXCC.h"

#include <QAction>

namespace dx {

void installQueryCommands(DXMain& main)
{
    DXMain* m = &main;
    if (main.mnuLocation)
        QObject::connect(main.mnuLocation, &QAction::triggered, m, [m] {
            if (m->NoDataInDX)
                return;
            auto* loc = windows().loc;
            if (!loc) {
                loc = new DXLoc(m);
                windows().loc = loc;
            }
            ui().showModal(loc);
        });
    if (main.mnuKeyword)
        QObject::connect(main.mnuKeyword, &QAction::triggered, m, [m] {
            if (m->NoDataInDX)
                return;
            KeywordSearch(m->MyDb, m);
        });
    if (main.mnuEditDXCC)
        QObject::connect(main.mnuEditDXCC, &QAction::triggered, m, [m] { ShowCountryEditor(m); });
}

} // namespace dx
