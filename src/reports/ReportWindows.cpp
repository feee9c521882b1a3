/*
 * Hands out report windows from shared slots, creating a window when its slot is null, so later
 * calls reach the same one.
 */
#include "reports/ReportWindows.h"

#include "queries/ContactListWindow.h"
#include "reports/BandMatrixWindow.h"
#include "reports/CallAreaChooser.h"
#include "reports/StatisticsWindow.h"
#include "session/AppWindows.h"
#include "session/LogSession.h"

namespace dx {

namespace {
template <class W>
W& ensure(W*& slot)
{
    // The slot is a reference, so the new window is stored for the next call; without a session it
    // has no parent.
    if (!slot)
        slot = new W(windows().session ? windows().session->window() : nullptr);
    return *slot;
}
} // namespace

ContactListWindow& listWindow() { return ensure(windows().foreig); }
BandMatrixWindow& bandWindow() { return ensure(windows().band); }
StatisticsWindow& statsWindow() { return ensure(windows().stats); }
CallAreaChooser& callNumberWindow() { return ensure(windows().callNumber); }

} // namespace dx
