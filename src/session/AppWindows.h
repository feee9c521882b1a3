#pragma once
// The windows loaded at start-up, reachable from every window, and the open
// log of the main window (for the windows that work on it, such as a list's
// Print button, and are not given it).
class frmGlobe;
class DXStats;
class DXDetail;
class DXCallNumber;
class frmFind;
class DXBand;
class DXLoc;
class DXForeig;
class frmEquipment;

namespace dx {

class LogSession;

struct AppWindows {
    LogSession* session = nullptr;
    ::frmGlobe* globe = nullptr;
    ::DXStats* stats = nullptr;
    ::DXDetail* detail = nullptr;
    ::DXCallNumber* callNumber = nullptr;
    ::frmFind* find = nullptr;
    ::DXBand* band = nullptr;
    ::DXLoc* loc = nullptr;
    ::DXForeig* foreig = nullptr;
    ::frmEquipment* equipment = nullptr;
};

AppWindows& windows();

} // namespace dx
