#include "reports/ReportWindows.h"

#include "queries/DXForeig.h"
#include "reports/DXBand.h"
#include "reports/DXCallNumber.h"
#include "reports/DXStats.h"
#include "session/AppWindows.h"
#include "session/LogSession.h"

namespace dx {

namespace {
template <class W>
W& ensure(W*& slot)
{
    if (!slot)
        slot = new W(windows().session ? windows().session->window() : nullptr);
    return *slot;
}
} // namespace

DXForeig& listWindow() { return ensure(windows().foreig); }
DXBand& bandWindow() { return ensure(windows().band); }
DXStats& statsWindow() { return ensure(windows().stats); }
DXCallNumber& callNumberWindow() { return ensure(windows().callNumber); }

} // namespace dx
