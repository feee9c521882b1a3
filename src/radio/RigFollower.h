#pragma once
// Keeps the entry (LogEntry) in step with the rig while a new contact is
// being entered: the frequency box and band label follow the rig's
// frequency, the mode list its mode.  Browsing a stored contact changes
// nothing, and what the operator typed or picked for the contact being
// entered is never overwritten.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace dx {

class LogEntry;
class Rig;

// The caption the band label shows for a rig frequency outside every band.
inline const QString kOutOfBand = QStringLiteral("Out of Band");

// The log's mode name (one of logModes, spelled as there) for a mode of the
// rig library ("USB", "CWR", "PKTUSB" ...); empty when none fits.  A data
// mode of the rig keeps `current` when that is already a data mode of the
// log, and otherwise gives FT8.
QString logModeForRig(const QString& rigMode, const QStringList& logModes, const QString& current);

class RigFollower : public QObject {
    Q_OBJECT
public:
    RigFollower(LogEntry& entry, QObject* parent = nullptr);

    // The rig to follow; nullptr follows none.
    void setRig(Rig* rig);
    Rig* rig() const { return rig_; }

    // A new entry began: the rig's frequency and mode fill it.
    void entryStarted();
    // Applies the rig's reading to the entry, if one is being entered.
    void follow();

private:
    LogEntry& entry_;
    QPointer<Rig> rig_;
    bool freqTyped_ = false;  // the operator typed into the frequency box
    bool modePicked_ = false; // the operator picked a mode
    bool wasNew_ = false;
};

} // namespace dx
