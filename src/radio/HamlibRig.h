#pragma once
// A rig reached through the Hamlib library: any model of its list, the
// in-process dummy rig (model 1) or a rigctld server (model 2, NET rigctl,
// with "host:port" as the port).  Hamlib is called only from the driver's own
// thread, which polls the rig and reopens it when it stops answering.
#include "radio/Rig.h"

#include <QString>
#include <QThread>
#include <QVector>

namespace dx {

struct RigConfig {
    int model = 0;      // Hamlib model number
    QString port;       // serial device, or host:port for rigctld
    int speed = 0;      // serial speed in baud; 0 keeps the model's default
    int pollMs = 500;   // between two readings
    int retryMs = 3000; // between two attempts to open a rig that does not answer
    int timeoutMs = 1000; // for one answer of the rig
};

inline constexpr int kHamlibDummy = 1;
inline constexpr int kHamlibNetRigctl = 2;

struct HamlibModel {
    int model = 0;
    QString maker;
    QString name;
    // "Yaesu FT-991 (1035)"
    QString caption() const;
};

// Every model Hamlib knows, by maker and name.
const QVector<HamlibModel>& hamlibModels();

// A frequency the rig reported, in Hz, if it can be one: finite, above 0 and
// at most 1 THz.  Anything else (nan, inf, 1e300, the rest of a line too long
// to read) is no reading and gives 0.
double rigFrequencyReading(double hz);

class HamlibWorker;

class HamlibRig : public Rig {
    Q_OBJECT
public:
    explicit HamlibRig(const RigConfig& config, QObject* parent = nullptr);
    // Inside the running event loop it returns at once and the driver's
    // thread ends by itself once the rig call it is in returns; outside it
    // (at program end) it waits for that.
    ~HamlibRig() override;

    void open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    double frequency() const override { return hz_; }
    QString mode() const override { return mode_; }
    void setFrequency(double hz) override;
    void setMode(const QString& mode) override;

    const RigConfig& config() const { return config_; }
    // Why the rig last failed to answer; "" once it answers again.
    QString failure() const { return failure_; }

private:
    RigConfig config_;
    QThread* thread_ = nullptr;
    HamlibWorker* worker_ = nullptr;
    bool wanted_ = false; // between open() and close()
    bool open_ = false;
    double hz_ = 0;
    QString mode_;
    QString failure_;
};

} // namespace dx
