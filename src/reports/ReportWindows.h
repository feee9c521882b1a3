#pragma once
// The report and list windows loaded at start-up.  When the main window has
// not created one (yet), it is created here, owned by the open log's window,
// and kept in dx::windows().
class ContactListWindow;
class BandMatrixWindow;
class StatisticsWindow;
class CallAreaChooser;

namespace dx {
ContactListWindow& listWindow();
BandMatrixWindow& bandWindow();
StatisticsWindow& statsWindow();
CallAreaChooser& callNumberWindow();
} // namespace dx
