#include "WindowTestBed.h"

#include "session/AppWindows.h"
#include "app/DXMain.h"

namespace dx::test {

WindowTestBed::WindowTestBed() = default;
WindowTestBed::~WindowTestBed() { tearDown(); }

void WindowTestBed::setUp()
{
    folder = std::make_unique<TempAppFolder>();
    log = folder->createLog();
    ui = std::make_unique<ScriptedUi>();
    main = std::make_unique<DXMain>();
    // The window's load leaves the hourglass for its first activation.
    ui->setBusy(false);
    ui->clear();
}

void WindowTestBed::tearDown()
{
    main.reset();
    windows() = AppWindows{};
    ui.reset();
    folder.reset();
}

} // namespace dx::test
