#pragma once
class DXMain;

namespace dx {
// Connects the main window's menu items for the Report menu listings, band matrix and statistics, and the contact lists of the Query menu.
void installReportCommands(DXMain& main);
} // namespace dx
