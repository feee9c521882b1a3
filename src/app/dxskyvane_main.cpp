// dxskyvane: the DX Skyvane logbook.
#include "app/DXMain.h"
#include "app/StartUp.h"
#include "platform/SingleInstance.h"
#include "platform/Ui.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DX"));
    QApplication::setApplicationDisplayName(QStringLiteral("DX"));
    QApplication::setApplicationVersion(QStringLiteral(DXSKYVANE_VERSION));

    // A second start hands over to the running program and ends.
    dx::SingleInstance instance;
    if (instance.handOverToRunning())
        return 0;

    const dx::StartFiles files = dx::prepareStartFiles();
    if (!files.ok) {
        dx::ui().message(files.error, dx::kAppTitle, dx::MsgButtons::Ok, dx::MsgIcon::Stop);
        return 1;
    }

    DXMain w;
    w.startupNotes = files.notes;
    QObject::connect(&instance, &dx::SingleInstance::activateRequested, &w, &DXMain::bringToFront);
    w.show();
    w.activateWindow();
    // Without a window manager the window is never activated; the first
    // activation then runs as soon as the event loop starts.
    QTimer::singleShot(0, &w, [&w] {
        if (!w.autoload)
            w.FirstActivation();
    });
    return app.exec();
}
