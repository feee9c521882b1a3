/*
 * Groups pointers to the program's windows behind one accessor, using forward declarations so that
 * users need not include every window's header; the pointers start null and the struct deletes
 * none of them.
 */
#pragma once
// The windows loaded at start-up, reachable from every window.
class DXMain;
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

struct AppWindows {
    DXMain* main = nullptr;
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
