#pragma once
// The Bearings command: starts the bearing-and-distance program WINHDG.EXE
// of the application folder on its own; nothing is passed or awaited.
namespace dx {
// Returns whether the program was started; failures are reported with
// ShowError and the prompt "WinHdg Calling Error".
bool StartBearings();
} // namespace dx
