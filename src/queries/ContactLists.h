#pragma once
// The Query menu's domestic and foreign contact lists, shown in the shared
// contact list window.
namespace dx {
class LogSession;
// All non-US contacts by location ("Foreign Contacts List").
void ForeignList(LogSession& session);
// All US contacts by location, with their states ("Domestic Contacts List").
void DomesticList(LogSession& session);
} // namespace dx
