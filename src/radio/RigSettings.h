#pragma once
// What the operator chose in the rig setup: the rig and the WSJT-X
// listener.  Kept in dx.ini, section "Rig", beside the other sections.
#include <QString>

namespace dx {

struct RigSettings {
    int model = 0; // Hamlib model number; 0 is "None": no rig
    QString port;  // serial device, or host:port of a rigctld
    int speed = 0; // serial speed in baud; 0 keeps the model's default

    bool wsjtxListen = false;
    QString wsjtxAddress = QStringLiteral("127.0.0.1");
    int wsjtxPort = 2237;

    bool operator==(const RigSettings&) const = default;

    // Missing or unreadable values give the defaults above.
    static RigSettings load(const QString& iniFile);
    // False when the file cannot be written.
    bool save(const QString& iniFile) const;
};

inline const QString kRigSection = QStringLiteral("Rig");

} // namespace dx
