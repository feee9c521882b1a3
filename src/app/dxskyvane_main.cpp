// dxskyvane: the DX Skyvane logbook.
#include "app/Application.h"
#include "app/DXMain.h"
#include "app/ProgramOptions.h"
#include "app/StartUp.h"
#include "platform/SingleInstance.h"
#include "platform/Ui.h"

#include <QApplication>
#include <QIcon>
#include <QTextStream>
#include <QTimer>

int main(int argc, char** argv)
{
    // Help and version are answered before the window toolkit needs a display.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const dx::ProgramOptions options = dx::parseProgramOptions(args);
    switch (options.action) {
    case dx::ProgramAction::Help:
        QTextStream(stdout) << dx::programUsage();
        return 0;
    case dx::ProgramAction::Version:
        QTextStream(stdout) << dx::programVersionText();
        return 0;
    case dx::ProgramAction::UnknownOption:
        QTextStream(stderr) << "dxskyvane: unknown option " << options.unknown << "\n"
                            << dx::programUsage();
        return 2;
    case dx::ProgramAction::Run:
        break;
    }

    dx::Application app(argc, argv);
    // The desktop pairs the window with its menu entry and icon.
    dx::setProgramIdentity();
    dx::installTranslations();
    Q_INIT_RESOURCE(icons);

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
    w.startupLog = files.log;
    QObject::connect(&instance, &dx::SingleInstance::activateRequested, &w, &DXMain::bringToFront);
    w.show();
    w.activateWindow();
    // The icon theme is looked up once the window is on its way to the screen.
    QTimer::singleShot(0, &app, [] {
        QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.dxskyvane.DXSkyvane"),
                                                     QIcon(QStringLiteral(":/icons/dxskyvane.svg"))));
    });
    // Without a window manager the window is never activated; the first
    // activation then runs as soon as the event loop starts.
    QTimer::singleShot(0, &w, [&w] {
        if (!w.autoload)
            w.FirstActivation();
    });
    return app.exec();
}
