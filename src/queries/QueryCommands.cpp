/*
 * Runs three menu commands over a log session; the location query and the keyword search do
 * nothing when the log is empty.
 */
#include "queries/QueryCommands.h"

#include "platform/Ui.h"
#include "queries/LocationQueryWindow.h"
#include "queries/KeywordSearch.h"
#include "queries/CountryEditor.h"
#include "session/AppWindows.h"
#include "session/LogSession.h"

namespace dx {

void locationQueryCommand(LogSession& session)
{
    if (session.empty)
        return;
    auto* loc = windows().loc;
    // Created at the first call and kept in windows(), so later calls show the same window.
    if (!loc) {
        loc = new LocationQueryWindow(session.window());
        windows().loc = loc;
    }
    ui().showModal(loc);
}

void keywordSearchCommand(LogSession& session)
{
    if (session.empty)
        return;
    KeywordSearch(session.db, session.window());
}

void countryEditorCommand(LogSession& session) { ShowCountryEditor(session.window(), &session); }

} // namespace dx
