#pragma once
class DXMain;

namespace dx {
// Connects the main window's menu item for importing an old-format log.
void installOldFormatCommands(DXMain& main);
} // namespace dx
