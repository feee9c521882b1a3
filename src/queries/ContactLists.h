#pragma once
// The Query menu's domestic and foreign contact lists, shown in the shared
// contact list window.
class DXMain;

namespace dx {
// All non-US contacts by location ("Foreign Contacts List").
void ForeignList(DXMain& main);
// All US contacts by location, with their states ("Domestic Contacts List").
void DomesticList(DXMain& main);
} // namespace dx
