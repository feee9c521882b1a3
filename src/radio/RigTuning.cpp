/*
 * Turns a log mode and a frequency into settings on the rig. tuneRig checks the rig and the
 * frequency, sends the frequency, then asks rigModeForLogMode for a mode and sends that too if one
 * comes back.
 */
#include "radio/RigTuning.h"

#include "radio/Rig.h"

#include <QStringList>

namespace dx {

QString rigModeForLogMode(const QString& logMode, double hz)
{
    const QString m = logMode.trimmed().toUpper();
    // The test is strict, so exactly 10e6 Hz already gives USB: 7.2e6 gives LSB and 14.2e6 gives
    // USB.
    if (m == QLatin1String("SSB"))
        return hz < 10e6 ? QStringLiteral("LSB") : QStringLiteral("USB");
    static const QStringList same{QStringLiteral("CW"), QStringLiteral("USB"), QStringLiteral("LSB"),
                                  QStringLiteral("AM"), QStringLiteral("FM"), QStringLiteral("RTTY")};
    if (same.contains(m))
        return m;
    static const QStringList data{QStringLiteral("FT8"),    QStringLiteral("FT4"),   QStringLiteral("JT65"),
                                  QStringLiteral("JT9"),    QStringLiteral("MSK144"), QStringLiteral("Q65"),
                                  QStringLiteral("FST4"),   QStringLiteral("JS8"),   QStringLiteral("PSK"),
                                  QStringLiteral("PSK31"),  QStringLiteral("OLIVIA"), QStringLiteral("SSTV"),
                                  QStringLiteral("MFSK")};
    if (data.contains(m))
        return QStringLiteral("PKTUSB");
    return {};
}

bool tuneRig(Rig& rig, double hz, const QString& logMode)
{
    if (!rig.isOpen() || hz <= 0)
        return false;
    rig.setFrequency(hz);
    const QString mode = rigModeForLogMode(logMode, hz);
    // With no mapped mode the rig's mode stays untouched, and the result is still true because the
    // frequency was sent.
    if (!mode.isEmpty())
        rig.setMode(mode);
    return true;
}

} // namespace dx
