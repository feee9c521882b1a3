#include "tools/ToolCommands.h"

#include "app/DXMain.h"
#include "platform/Callbook.h"
#include "platform/Ui.h"
#include "shared/Routines.h"
#include "tools/Backup.h"
#include "tools/Bearings.h"
#include "tools/DXAbout.h"
#include "tools/DXAck.h"
#include "tools/DXFlux.h"
#include "tools/DXQRZ.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>

namespace dx {

void installToolCommands(DXMain& main)
{
    DXMain* m = &main;
    QObject::connect(main.cmdQRZCall, &QPushButton::clicked, m, [m] { QRZLookup(*m); });
    QObject::connect(main.mnuBackup, &QAction::triggered, m, [m] {
        if (!m->NoDataInDX)
            BackupData(*m);
    });
    QObject::connect(main.mnuBearings, &QAction::triggered, m, [] { StartBearings(); });
    QObject::connect(main.mnuFlux, &QAction::triggered, m, [m] {
        DXFlux* w = fluxWindow(m);
        CenterForm(w);
        ui().showModal(w);
    });
    QObject::connect(main.mnuAbout, &QAction::triggered, m, [m] { ui().showModal(aboutWindow(m)); });
    QObject::connect(main.mnuAck, &QAction::triggered, m, [m] { ui().showModal(ackWindow(m)); });
    // Whatever way the program ends, the callbook is closed and its lock
    // released; closing twice is harmless, so the main window's own call stays.
    if (QCoreApplication::instance())
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, m,
                         [] { qrz::QRZExit(); });
}

} // namespace dx
