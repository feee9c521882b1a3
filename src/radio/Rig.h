#pragma once
// A radio the log reads its frequency and mode from.  A driver talks to the
// rig in its own thread and reports back with signals, so nothing here ever
// waits for the radio.
#include <QObject>
#include <QString>

namespace dx {

class Rig : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Rig() override = default;

    // Starts talking to the rig (and keeps trying while it does not answer);
    // returns at once.
    virtual void open() = 0;
    // Stops talking to the rig; returns at once.
    virtual void close() = 0;
    // True while the rig answers.
    virtual bool isOpen() const = 0;
    // The last frequency read, in Hz (0 when none has been read yet).
    virtual double frequency() const = 0;
    // The last mode read, as the rig library names it ("USB", "PKTUSB"),
    // empty when none has been read yet.
    virtual QString mode() const = 0;
    // Tunes the rig; the change comes back through `changed`.
    virtual void setFrequency(double hz) = 0;
    virtual void setMode(const QString& mode) = 0;

signals:
    // Frequency or mode differ from the last reading.
    void changed(double hz, const QString& mode);
    // The rig does not answer (or could not be opened); the driver retries.
    void error(const QString& message);
    // The rig answers (again).
    void connected();
};

} // namespace dx
