#pragma once
class DXMain;

namespace dx {
// Connects every subsystem's menu commands to the main window.
void installCommands(DXMain& main);
} // namespace dx
