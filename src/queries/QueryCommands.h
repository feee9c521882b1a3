#pragma once
class DXMain;

namespace dx {
// Connects the main window's menu items for location query, keyword search and the country list editor.
void installQueryCommands(DXMain& main);
} // namespace dx
