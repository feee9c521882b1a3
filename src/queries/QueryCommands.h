#pragma once
// The Query menu's commands over the open log: the location query, the
// comment keyword search and the country list editor.
namespace dx {
class LogSession;
// Query > Location: the location query window (nothing on an empty log).
void locationQueryCommand(LogSession& session);
// Query > Keyword: asks for a keyword and lists the contacts whose comment
// holds it (nothing on an empty log).
void keywordSearchCommand(LogSession& session);
// Maintenance > Edit DXCC Country Data.
void countryEditorCommand(LogSession& session);
} // namespace dx
