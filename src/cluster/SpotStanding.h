#pragma once
// What the log says about a spotted station: its entity and its standing
// on the spot's band and, where the comment names it, its mode — the
// same answer the entity panel gives for a typed call sign.
#include "cluster/DxSpot.h"
#include "entities/Standings.h"

namespace dx {

// The band number (20 for 14025.0 kHz) of the band plan, 0 outside it.
int spotBand(double kHz);
// The mode a spot's comment names ("CW", "FT8", "SSB" ...), else empty.
QString spotMode(const QString& comment);
// The spot's own mode when it has one, else the one its comment names.
QString spotMode(const DxSpot& spot);
Standing spotStanding(const DxSpot& spot, const StandingsIndex& index);
// New one, new band or new mode: a spot the operator needs.
bool isNeeded(StandingKind kind);

} // namespace dx
