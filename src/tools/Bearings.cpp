#include "tools/Bearings.h"

#include "app/AppWindows.h"
#include "app/DXMain.h"
#include "tools/DXBearing.h"

#include "platform/Ui.h"
#include "shared/AppPaths.h"

#include <QFileInfo>
#include <QProcess>

namespace dx {

bool StartBearings()
{
    const QString prompt = QStringLiteral("WinHdg Calling Error");
    const QString source = QStringLiteral("DXSkyvane.Bearings");
    const QString program = appFile(QStringLiteral("WINHDG.EXE"));
    const QFileInfo info(program);
    if (!info.isFile()) {
        // No outside program: the program's own bearing window.
        ShowBearingWindow();
        return true;
    }
    if (!info.isExecutable()) {
        ShowError(prompt, 70, source, QStringLiteral("Permission denied: ") + program);
        return false;
    }
    // Started directly, without a shell, in the application folder.
    QProcess p;
    p.setProgram(program);
    p.setWorkingDirectory(appFolder());
    if (!p.startDetached()) {
        ShowError(prompt, 75, source, QStringLiteral("Path/File access error: ") + program);
        return false;
    }
    ui().processEvents();
    return true;
}

DXBearing* ShowBearingWindow()
{
    DXMain* main = windows().main;
    DXBearing* w = main ? main->findChild<DXBearing*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!w)
        w = new DXBearing(main);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

} // namespace dx
