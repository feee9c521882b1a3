#pragma once
// The main window's menu items and command buttons bound to the features'
// commands, in one table.
class DXMain;

namespace dx {
// Adds the feature menu items (DXCC Standings, Rig Setup, the Confirmations menu), creates the
// window's entry interface and station links, and connects every menu item
// to its command.
void installCommands(DXMain& main);
} // namespace dx
