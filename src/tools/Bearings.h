#pragma once
// The Bearings command: starts the bearing-and-distance program WINHDG.EXE
// of the application folder on its own; nothing is passed or awaited.
// Without that file, the program's own bearing window opens instead.
class BearingWindow;
class QWidget;

namespace dx {
// Returns whether the program was started or the window shown; failures are
// reported with ShowError and the prompt "WinHdg Calling Error".
bool StartBearings(QWidget* owner);
// Shows the program's own bearing window (made on first use as a child of
// `owner`, then kept).
BearingWindow* ShowBearingWindow(QWidget* owner);
} // namespace dx
