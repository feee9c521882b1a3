#pragma once
// The report and list windows loaded at start-up.  When the main window has
// not created one (yet), it is created here, owned by the open log's window,
// and kept in dx::windows().
class DXForeig;
class DXBand;
class DXStats;
class DXCallNumber;

namespace dx {
DXForeig& listWindow();
DXBand& bandWindow();
DXStats& statsWindow();
DXCallNumber& callNumberWindow();
} // namespace dx
