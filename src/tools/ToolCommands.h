#pragma once
class DXMain;

namespace dx {
// Connects the main window's menu items for callbook button, backup, bearings, flux calculator and the information windows.
void installToolCommands(DXMain& main);
} // namespace dx
