/*
 * Opens the bearing program, either by launching WINHDG.EXE detached or by showing the built-in
 * BearingWindow, which StartBearings() falls back on when that file is absent.
 */
#include "tools/Bearings.h"

#include "tools/BearingWindow.h"

#include "platform/Ui.h"
#include "shared/AppPaths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace dx {

bool StartBearings(QWidget* owner)
{
    const QString prompt = QCoreApplication::translate("Bearings", "WinHdg Calling Error");
    const QString source = QStringLiteral("DXSkyvane.Bearings");
    const QString program = appFile(QStringLiteral("WINHDG.EXE"));
    const QFileInfo info(program);
    if (!info.isFile()) {
        // No outside program: the program's own bearing window.
        ShowBearingWindow(owner);
        return true;
    }
    // The file exists but may not be run: this is reported, and the built-in window does not step
    // in.
    if (!info.isExecutable()) {
        ShowError(prompt, 70, source, QCoreApplication::translate("Bearings", "Permission denied: ") + program);
        return false;
    }
    // Started directly, without a shell, in the application folder.
    QProcess p;
    p.setProgram(program);
    p.setWorkingDirectory(appFolder());
    // Detached, so the program goes on running after p is destroyed at the end of this function.
    if (!p.startDetached()) {
        ShowError(prompt, 75, source, QCoreApplication::translate("Bearings", "Path/File access error: ") + program);
        return false;
    }
    ui().processEvents();
    return true;
}

BearingWindow* ShowBearingWindow(QWidget* owner)
{
    // Only direct children count, so a window kept under another widget is not reused. A null
    // owner always gets a new window.
    BearingWindow* w = owner ? owner->findChild<BearingWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!w)
        w = new BearingWindow(owner);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

} // namespace dx
