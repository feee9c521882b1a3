#pragma once
// The open log's links to the station: the rig it follows and the WSJT-X
// listener, both set up by File > "Rig Setup..." and kept in dx.ini.
#include "radio/HamlibRig.h"
#include "exchange/WsjtxMessage.h"
#include "radio/RigSettings.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QTimer;
class RigSetupDialog;

namespace dx {

class LogEntry;
class LogSession;
class RigFollower;
class WsjtxListener;

class RadioServices : public QObject {
    Q_OBJECT
public:
    // Owned by the session's window; the rig follower fills `entry`.
    RadioServices(LogSession& session, LogEntry& entry);
    ~RadioServices() override;

    // Opens the rig and starts the listener the settings name, after closing
    // what was open.  Returns what could not be started ("" when all went well).
    QString apply(const RigSettings& settings);
    const RigSettings& settings() const { return settings_; }

    // Polling and retry times for rigs opened from now on (tests shorten them).
    RigConfig timing;

    Rig* rig() const { return rig_.get(); }
    // The rig's state for its own panel of the status bar: "Rig: 14.074 USB",
    // "Rig: not answering (why)", "" when no rig is set up.
    QString rigStatus() const { return rigStatus_; }
    RigFollower* follower() const { return follower_; }
    WsjtxListener* listener() const { return listener_; }

    // File > "Rig Setup...".
    void mnuRigSetup_Click();

    // How long a contact that found the log busy waits before it is tried again.
    int busyRetryMs = 1000;
    // Contacts received and not yet stored (the log was busy).
    qsizetype waitingContacts() const { return pending_.size(); }

signals:
    void rigStatusChanged(const QString& text);

private:
    void showRigStatus();
    void contactArrived(const WsjtxMessage& message);
    // Stores the contacts received, in order; one that finds the log busy
    // (another import writing it) waits for the retry timer with those after it.
    void storeArrivals();
    // False when the log was busy.
    bool store(const WsjtxMessage& message);
    // The window after contacts arrived: as after a save, but an entry the
    // operator is typing is kept.
    void refreshWindow(const QList<qint64>& added);

    LogSession& session_;
    LogEntry& entry_;
    RigSettings settings_;
    QString rigStatus_;
    std::unique_ptr<HamlibRig> rig_;
    RigFollower* follower_ = nullptr;
    WsjtxListener* listener_ = nullptr;
    ::RigSetupDialog* setup_ = nullptr;
    QList<WsjtxMessage> pending_;
    bool storing_ = false;
    bool toldBusy_ = false;
    QTimer* retry_ = nullptr;
    // The contact added last, to know the other message WSJT-X sends for it.
    QString lastProgram_;
    QString lastKey_;
    quint32 lastType_ = 0;
    bool twinSeen_ = false;
    QElapsedTimer lastAdded_;
};

} // namespace dx
