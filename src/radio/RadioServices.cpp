#include "radio/RadioServices.h"

#include "exchange/WsjtxListener.h"
#include "platform/Ui.h"
#include "radio/RigFollower.h"
#include "radio/RigSetupDialog.h"
#include "session/LogEntry.h"
#include "session/LogSession.h"
#include "shared/AppPaths.h"
#include "shared/NumText.h"
#include "store/DbEngine.h"

#include <QDialog>
#include <QHostAddress>
#include <QTimer>

namespace dx {

namespace {

// Two messages for one contact (QSO Logged, then Logged ADIF) arrive together.
constexpr qint64 kTwinMs = 60'000;

// MHz to the kHz at least, to the Hz at most: 14.074, 7.0255, 144.174.
QString rigMhzText(double hz)
{
    QString t = formatFixed(hz / 1e6, 6);
    while (t.endsWith(u'0') && t.size() - t.indexOf(u'.') > 4)
        t.chop(1);
    return t;
}

} // namespace

RadioServices::RadioServices(LogSession& session, LogEntry& entry)
    : QObject(session.window()), session_(session), entry_(entry)
{
    setObjectName(QStringLiteral("radioServices"));
    follower_ = new RigFollower(entry, this);
    listener_ = new WsjtxListener(this);
    retry_ = new QTimer(this);
    retry_->setSingleShot(true);
    connect(retry_, &QTimer::timeout, this, &RadioServices::storeArrivals);
    connect(listener_, &WsjtxListener::contactLogged, this, &RadioServices::contactArrived);
    // After the follower's own handler: New with the rig down says why its
    // frequency stays empty.
    connect(&entry_, &LogEntry::started, this, [this] {
        if (!rig_ || !entry_.isNew() || !entry_.frequency().isEmpty())
            return;
        if (!rig_->isOpen())
            session_.setStatus(tr("Rig not answering: type the frequency."));
        else if (rig_->frequency() <= 0)
            session_.setStatus(tr("No frequency from the rig: type the frequency."));
    });
    connect(listener_, &WsjtxListener::datagramDropped, this, [this](WsjtxError, int total) {
        session_.setStatus(tr("WSJT-X message unreadable, dropped (%1 so far).").arg(total));
    });
}

RadioServices::~RadioServices()
{
    follower_->setRig(nullptr);
}

QString RadioServices::apply(const RigSettings& s)
{
    settings_ = s;
    QStringList problems;

    follower_->setRig(nullptr);
    rig_.reset();
    if (s.model > 0) {
        RigConfig c = timing;
        c.model = s.model;
        c.port = s.port;
        c.speed = s.speed;
        rig_ = std::make_unique<HamlibRig>(c);
        connect(rig_.get(), &Rig::error, this, [this](const QString& text) {
            showRigStatus();
            session_.setStatus(text);
        });
        connect(rig_.get(), &Rig::connected, this, [this] {
            showRigStatus();
            session_.setStatus(tr("Rig connected."));
        });
        connect(rig_.get(), &Rig::changed, this, &RadioServices::showRigStatus);
        follower_->setRig(rig_.get());
        rig_->open();
    }
    showRigStatus();

    listener_->stop();
    if (s.wsjtxListen) {
        const QHostAddress address(s.wsjtxAddress);
        if (!listener_->listen(address, quint16(s.wsjtxPort)))
            problems << tr("WSJT-X contacts cannot be received on %1 port %2: %3.")
                            .arg(s.wsjtxAddress)
                            .arg(s.wsjtxPort)
                            .arg(listener_->errorString());
    }
    return problems.join(u' ');
}

void RadioServices::showRigStatus()
{
    QString text;
    if (rig_) {
        if (!rig_->isOpen())
            text = rig_->failure().isEmpty()
                       ? tr("Rig: connecting ...")
                       : tr("Rig: not answering (%1)").arg(rig_->failure());
        else if (rig_->frequency() <= 0)
            text = tr("Rig: no frequency read");
        else
            text = (tr("Rig: ") + rigMhzText(rig_->frequency()) + u' ' + rig_->mode()).trimmed();
    }
    if (text == rigStatus_)
        return;
    rigStatus_ = text;
    emit rigStatusChanged(text);
}

void RadioServices::mnuRigSetup_Click()
{
    if (!setup_)
        setup_ = new RigSetupDialog(session_.window());
    setup_->setSettings(settings_);
    if (ui().showModal(setup_) != QDialog::Accepted)
        return;
    const RigSettings chosen = setup_->settings();
    if (!chosen.save(iniPath()))
        ui().message(tr("The rig setup could not be written to %1.").arg(iniPath()));
    const QString problem = apply(chosen);
    if (!problem.isEmpty())
        ui().message(problem);
}

void RadioServices::contactArrived(const WsjtxMessage& m)
{
    pending_.push_back(m);
    storeArrivals();
}

void RadioServices::storeArrivals()
{
    // A contact arriving while one is stored (the window refresh lets
    // events run) joins the queue this loop works through.
    if (storing_ || retry_->isActive())
        return;
    storing_ = true;
    while (!pending_.isEmpty()) {
        if (!store(pending_.first())) {
            retry_->start(busyRetryMs);
            break;
        }
        pending_.removeFirst();
    }
    storing_ = false;
}

bool RadioServices::store(const WsjtxMessage& m)
{
    const WsjtxContactKey key = wsjtxContactKey(m);
    const QString program = m.id.isEmpty() ? QStringLiteral("WSJT-X") : m.id;
    const QString call = key.call.isEmpty() ? tr("(no call sign)") : key.call;
    const AdifImportResult r = logWsjtxContact(m, logPath());
    if (r.dbError && r.dbError->number == dberr::Locked) {
        // Another import is writing the log (perhaps this window's own,
        // whose progress lets events run): never wait for it here.
        if (!toldBusy_)
            session_.setStatus(tr("%1 contact %2 waits: the log is busy.").arg(program, call));
        toldBusy_ = true;
        return false;
    }
    toldBusy_ = false;
    if (r.dbError) {
        session_.setStatus(tr("%1 contact %2 not logged: %3")
                            .arg(program, call, r.dbError->description));
        return true;
    }
    if (r.added > 0) {
        lastProgram_ = program;
        lastKey_ = key.duplicate;
        lastType_ = m.type;
        twinSeen_ = false;
        lastAdded_.start();
        refreshWindow(r.addedIds);
        session_.setStatus(tr("%1 contact %2 logged.").arg(program, call));
        return true;
    }
    if (r.duplicates > 0) {
        // The other message of a contact just logged (QSO Logged, then
        // Logged ADIF) says nothing new; the same message again is the
        // contact logged twice, and is said so.
        const bool twin = !twinSeen_ && lastAdded_.isValid() && lastAdded_.elapsed() < kTwinMs &&
                          program == lastProgram_ && !key.duplicate.isEmpty() &&
                          key.duplicate == lastKey_ && m.type != lastType_;
        if (twin)
            twinSeen_ = true;
        else
            session_.setStatus(tr("%1 contact %2 already in the log.").arg(program, call));
        return true;
    }
    const QString reason = r.rejected.isEmpty() ? tr("no contact in the message")
                                                : r.rejected.first().reason;
    session_.setStatus(tr("%1 contact %2 not logged: %3.").arg(program, call, reason));
    return true;
}

void RadioServices::refreshWindow(const QList<qint64>& added)
{
    // Before the window's first activation the log is not read yet; that
    // reading will show the contact.
    if (!session_.shown)
        return;
    // A contact arrives alone; should a message carry several, the window
    // reads the log again once.
    if (added.size() == 1)
        session_.refreshAfterInsert(added.first());
    else
        session_.refreshAfterChange();
}

} // namespace dx
