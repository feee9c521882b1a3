#pragma once
// Tuning the rig to a station the log was told about (a cluster spot): the
// frequency, and the rig's mode for the log's mode where one is known.
#include <QString>

namespace dx {

class Rig;

// The Hamlib mode for a log mode at a frequency: SSB as LSB below 10 MHz and
// USB above, the data modes on the upper side band's data mode (PKTUSB),
// empty when the rig's mode is best left alone (no mode, or one unknown).
QString rigModeForLogMode(const QString& logMode, double hz);

// Sets the rig's frequency and, where the mode maps, its mode; false when
// the rig is not answering (then nothing is sent).
bool tuneRig(Rig& rig, double hz, const QString& logMode);

} // namespace dx
