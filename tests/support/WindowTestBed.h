#pragma once
// What most window tests start each test function from: a temporary
// application folder with an empty log, the scripted seam and a main window
// over them (constructed, not yet activated).
#include "ScriptedUi.h"
#include "TestSupport.h"

#include <memory>

class DXMain;

namespace dx::test {

struct WindowTestBed {
    std::unique_ptr<TempAppFolder> folder;
    std::unique_ptr<ScriptedUi> ui;
    std::unique_ptr<DXMain> main;
    QString log;

    WindowTestBed();
    ~WindowTestBed();
    // Fresh folder, log, seam and window; the pointer back to the arrow and
    // nothing recorded yet.
    void setUp();
    // The window (which owns the windows it loaded), the seam and the folder.
    void tearDown();
};

} // namespace dx::test
