/*
 * Turns a spot's frequency and mode into the band and mode by which the log index is asked for its
 * standing. An unknown band goes in as 0, an unknown mode as an empty string.
 */
#include "cluster/SpotStanding.h"

#include "logging/BandPlan.h"

#include <QRegularExpression>

namespace dx {

int spotBand(double kHz)
{
    // The band plan is searched in MHz: 14025.0 kHz becomes 14.025.
    const auto row = BandPlan::find(kHz / 1000.0);
    return row ? row->number : 0;
}

QString spotMode(const QString& comment)
{
    // Whole words count and the first one wins: "CWT" names no mode, "ft8 not CW" gives "FT8".
    static const QRegularExpression re(
        QStringLiteral(R"(\b(CW|SSB|USB|LSB|AM|FM|RTTY|PSK31|PSK|FT8|FT4|JT65|JT9|MSK144|Q65|SSTV|JS8|OLIVIA)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(comment);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

QString spotMode(const DxSpot& spot)
{
    return spot.mode.isEmpty() ? spotMode(spot.comment) : spot.mode;
}

Standing spotStanding(const DxSpot& spot, const StandingsIndex& index)
{
    return index.standing(spot.call, spotBand(spot.kHz), spotMode(spot));
}

bool isNeeded(StandingKind kind)
{
    return kind == StandingKind::NewOne || kind == StandingKind::NewBand || kind == StandingKind::NewMode;
}

} // namespace dx
