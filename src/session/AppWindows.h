#pragma once
// The windows loaded at start-up, reachable from every window, and the open
// log of the main window (for the windows that work on it, such as a list's
// Print button, and are not given it).
class SplashWindow;
class StatisticsWindow;
class ContactDetailWindow;
class CallAreaChooser;
class KeywordResultsWindow;
class BandMatrixWindow;
class LocationQueryWindow;
class ContactListWindow;
class EquipmentDialog;

namespace dx {

class LogSession;

struct AppWindows {
    LogSession* session = nullptr;
    ::SplashWindow* globe = nullptr;
    ::StatisticsWindow* stats = nullptr;
    ::ContactDetailWindow* detail = nullptr;
    ::CallAreaChooser* callNumber = nullptr;
    ::KeywordResultsWindow* find = nullptr;
    ::BandMatrixWindow* band = nullptr;
    ::LocationQueryWindow* loc = nullptr;
    ::ContactListWindow* foreig = nullptr;
    ::EquipmentDialog* equipment = nullptr;
};

AppWindows& windows();

} // namespace dx
