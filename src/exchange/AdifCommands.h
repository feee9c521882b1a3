#pragma once
class DXMain;

namespace dx {
// Connects the main window's menu items for ADIF import and export.
void installAdifCommands(DXMain& main);
} // namespace dx
