#pragma once
class DXMain;

namespace dx {
// Connects the main window's menu items for Worked All States.
void installMapCommands(DXMain& main);
} // namespace dx
