#pragma once
// File > Import Old-Format Log: an old-format Jet log into the open log.
namespace dx {
class LogSession;
// Asks for an old-format log and imports its contacts into the log.
void importOldLogCommand(LogSession& session);
} // namespace dx
