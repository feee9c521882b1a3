/*
 * Drives a radio through Hamlib on a separate thread, so a slow rig does not hold up the caller.
 * HamlibRig queues each request to a HamlibWorker, which opens the rig, polls it from a timer and
 * signals back what it finds. Those signals update HamlibRig's own copies in its thread, so the
 * two objects share no fields. A failed reading frees the rig, and later ticks try to open it
 * again until stop() is called.
 */
#include "radio/HamlibRig.h"

#include <hamlib/rig.h>

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace dx {

namespace {

// Hamlib keeps its list of backends in global state: creating and freeing
// rigs, and walking the list, happen one at a time.
QMutex& hamlibLock()
{
    static QMutex m;
    return m;
}

// Reached from both the model list and the worker threads, hence call_once.
void quietHamlib()
{
    static std::once_flag once;
    std::call_once(once, [] { rig_set_debug(RIG_DEBUG_NONE); });
}

QString errorText(int rc)
{
    // rigerror() also returns Hamlib's recent debug lines; rigerror2() only the error.
    return QString::fromLocal8Bit(rigerror2(rc)).trimmed();
}

void setConf(RIG* rig, const char* name, const QByteArray& value)
{
    // Backends differ in the settings they have; a name this one does not know is passed over.
    const token_t t = rig_token_lookup(rig, name);
    if (t != RIG_CONF_END)
        rig_set_conf(rig, t, value.constData());
}

int collectModel(const rig_caps* caps, rig_ptr_t data)
{
    auto* list = static_cast<QVector<HamlibModel>*>(data);
    list->push_back({int(caps->rig_model), QString::fromLatin1(caps->mfg_name),
                     QString::fromLatin1(caps->model_name)});
    return 1; // go on
}

} // namespace

QString HamlibModel::caption() const
{
    return QStringLiteral("%1 %2 (%3)").arg(maker, name).arg(model);
}

double rigFrequencyReading(double hz)
{
    // NaN, infinity, zero, negative values and anything above 1e12 all become 0; 14074000 comes
    // back unchanged.
    constexpr double kHighest = 1e12;
    return std::isfinite(hz) && hz > 0 && hz <= kHighest ? hz : 0;
}

const QVector<HamlibModel>& hamlibModels()
{
    // Built on the first call and kept for the life of the program. Sorting ignores case, and the
    // model number settles equal names so that the order is fixed.
    static const QVector<HamlibModel> models = [] {
        quietHamlib();
        QVector<HamlibModel> list;
        QMutexLocker lock(&hamlibLock());
        rig_load_all_backends();
        rig_list_foreach(&collectModel, &list);
        std::sort(list.begin(), list.end(), [](const HamlibModel& a, const HamlibModel& b) {
            const int c = a.maker.compare(b.maker, Qt::CaseInsensitive);
            if (c != 0)
                return c < 0;
            const int n = a.name.compare(b.name, Qt::CaseInsensitive);
            return n != 0 ? n < 0 : a.model < b.model;
        });
        return list;
    }();
    return models;
}

// Lives in the driver's thread; every Hamlib call on the rig is made here.
class HamlibWorker : public QObject {
    Q_OBJECT
public:
    explicit HamlibWorker(const RigConfig& config) : config_(config) {}
    ~HamlibWorker() override { release(); }

public slots:
    void start()
    {
        // Made here and not in the constructor, because start() runs in the worker's thread and a
        // QTimer must be started and stopped in the thread it belongs to. Being single shot, it is
        // armed again only after a tick has finished, so slow polls cannot pile up.
        if (!timer_) {
            timer_ = new QTimer(this);
            timer_->setSingleShot(true);
            connect(timer_, &QTimer::timeout, this, &HamlibWorker::tick);
        }
        running_ = true;
        reported_ = false;
        tick();
    }

    void stop()
    {
        // The timer is deleted here for the same thread reason; a later start() makes a new one.
        running_ = false;
        if (timer_) {
            timer_->stop();
            delete timer_;
            timer_ = nullptr;
        }
        release();
    }

    void setFrequency(double hz)
    {
        if (!rig_)
            return;
        const int rc = rig_set_freq(rig_, RIG_VFO_CURR, freq_t(hz));
        if (rc != RIG_OK)
            emit failed(errorText(rc));
        // Polls at once, even after a refused command, so listeners get what the rig is really set
        // to without waiting for the next tick.
        poll();
    }

    void setMode(const QString& mode)
    {
        if (!rig_)
            return;
        // Mode text that Hamlib does not recognise is ignored without a message.
        const rmode_t m = rig_parse_mode(mode.toLatin1().constData());
        if (m == RIG_MODE_NONE)
            return;
        const int rc = rig_set_mode(rig_, RIG_VFO_CURR, m, RIG_PASSBAND_NOCHANGE);
        if (rc != RIG_OK)
            emit failed(errorText(rc));
        poll();
    }

signals:
    void changed(double hz, const QString& mode);
    void failed(const QString& message);
    void opened();
    void lost();

private:
    void tick()
    {
        if (!running_)
            return;
        if (!rig_)
            tryOpen();
        if (rig_)
            poll();
        // rig_ is tested again because poll() may just have dropped it: an open rig is read after
        // pollMs, a missing one retried after retryMs.
        if (running_ && timer_)
            timer_->start(rig_ ? config_.pollMs : config_.retryMs);
    }

    void tryOpen()
    {
        quietHamlib();
        // Held in a local until rig_open() succeeds, so a non-null rig_ always means an open rig.
        RIG* rig;
        {
            QMutexLocker lock(&hamlibLock());
            rig = rig_init(rig_model_t(config_.model));
        }
        if (!rig) {
            report(tr("Hamlib knows no rig model %1").arg(config_.model));
            return;
        }
        QByteArray port = config_.port.trimmed().toLocal8Bit();
        // The network model with no port given falls back to rigctld on this machine, at its usual
        // port.
        if (port.isEmpty() && config_.model == kHamlibNetRigctl)
            port = "localhost:4532";
        if (!port.isEmpty())
            setConf(rig, "rig_pathname", port);
        if (config_.speed > 0)
            setConf(rig, "serial_speed", QByteArray::number(config_.speed));
        setConf(rig, "timeout", QByteArray::number(config_.timeoutMs));
        // Hamlib does not repeat a failed command itself; the worker's ticks do the retrying.
        setConf(rig, "retry", "0");
        const int rc = rig_open(rig);
        if (rc != RIG_OK) {
            QMutexLocker lock(&hamlibLock());
            rig_cleanup(rig);
            report(errorText(rc));
            return;
        }
        // Every reading goes to the rig: a cached one would hide a dead rig.
        rig_set_cache_timeout_ms(rig, HAMLIB_CACHE_ALL, 0);
        rig_ = rig;
        reported_ = false;
        // No reading can be -1, so the first poll after opening always emits changed().
        lastHz_ = -1;
        lastMode_.clear();
        emit opened();
    }

    void poll()
    {
        freq_t f = 0;
        int rc = rig_get_freq(rig_, RIG_VFO_CURR, &f);
        if (rc != RIG_OK) {
            drop(errorText(rc));
            return;
        }
        rmode_t m = RIG_MODE_NONE;
        pbwidth_t width = 0;
        rc = rig_get_mode(rig_, RIG_VFO_CURR, &m, &width);
        QString mode;
        // A backend that cannot read the mode still counts as working: mode stays empty and the
        // frequency is reported. Other errors drop the rig.
        if (rc == RIG_OK)
            mode = QString::fromLatin1(rig_strrmode(m));
        else if (rc != -RIG_ENIMPL && rc != -RIG_ENAVAIL) {
            drop(errorText(rc));
            return;
        }
        // A reading that is no frequency is reported as none (0).
        const double hz = rigFrequencyReading(double(f));
        if (hz != lastHz_ || mode != lastMode_) {
            lastHz_ = hz;
            lastMode_ = mode;
            emit changed(lastHz_, mode);
        }
    }

    // The rig stopped answering: free it; the next ticks try to open it again.
    void drop(const QString& why)
    {
        // lost() goes out before failed(), so open_ is already false in HamlibRig when the error
        // reaches its listeners.
        release();
        emit lost();
        report(why);
    }

    void report(const QString& why)
    {
        // Once per outage, not on every retry.
        if (reported_)
            return;
        reported_ = true;
        emit failed(why);
    }

    void release()
    {
        if (!rig_)
            return;
        // Closing may wait on the rig, so it happens before the global lock is taken. Clearing
        // rig_ afterwards lets stop() and the destructor both call this.
        rig_close(rig_);
        QMutexLocker lock(&hamlibLock());
        rig_cleanup(rig_);
        rig_ = nullptr;
    }

    RigConfig config_;
    RIG* rig_ = nullptr;
    QTimer* timer_ = nullptr;
    bool running_ = false;
    bool reported_ = false;
    double lastHz_ = -1;
    QString lastMode_;
};

HamlibRig::HamlibRig(const RigConfig& config, QObject* parent) : Rig(parent), config_(config)
{
    // Done before the worker copies the configuration. An interval of 0 would make the timer fire
    // without pause.
    config_.pollMs = std::max(config_.pollMs, 1);
    config_.retryMs = std::max(config_.retryMs, 1);
    config_.timeoutMs = std::max(config_.timeoutMs, 1);
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("rig"));
    // Has no parent, since an object with one cannot be moved to another thread.
    worker_ = new HamlibWorker(config_);
    worker_->moveToThread(thread_);
    // Whoever ends the thread, these go with it.
    connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
    connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
    // What the worker reported before a close() reached it is dropped.
    connect(worker_, &HamlibWorker::changed, this, [this](double hz, const QString& mode) {
        if (!wanted_)
            return;
        hz_ = hz;
        mode_ = mode;
        emit changed(hz, mode);
    });
    connect(worker_, &HamlibWorker::opened, this, [this] {
        if (!wanted_)
            return;
        open_ = true;
        failure_.clear();
        emit connected();
    });
    connect(worker_, &HamlibWorker::lost, this, [this] { open_ = false; });
    connect(worker_, &HamlibWorker::failed, this, [this](const QString& why) {
        if (!wanted_)
            return;
        failure_ = why;
        emit error(tr("Rig not answering (%1), trying again ...").arg(why));
    });
    thread_->start();
}

HamlibRig::~HamlibRig()
{
    // The connected lambdas use this object's fields, so none may run once destruction has begun.
    disconnect(worker_, nullptr, this, nullptr);
    QThread* thread = thread_;
    HamlibWorker* worker = worker_;
    // A rig that hangs keeps the worker in a Hamlib call for up to its
    // timeout per command: inside the event loop the window does not wait
    // for that, and the thread's end deletes both.  Without an event loop
    // (program end) nothing would delete them later: wait, delete here.
    const bool wait = QThread::currentThread()->loopLevel() == 0;
    // Removes the deleteLater() connections, as both objects are deleted directly below.
    if (wait)
        disconnect(thread, &QThread::finished, nullptr, nullptr);
    // Runs after the requests already queued, and frees the rig in the worker's thread before its
    // event loop ends. It captures only the worker, because this object may be gone by then.
    QMetaObject::invokeMethod(worker, [worker] {
        worker->stop();
        QThread::currentThread()->quit();
    }, Qt::QueuedConnection);
    if (wait) {
        thread->wait();
        delete worker;
        delete thread;
    }
}

void HamlibRig::open()
{
    // Set at once, while the opening itself is queued; success arrives later as connected(),
    // failure as error().
    wanted_ = true;
    QMetaObject::invokeMethod(worker_, &HamlibWorker::start, Qt::QueuedConnection);
}

void HamlibRig::close()
{
    wanted_ = false;
    // Takes effect for the caller immediately, even if the worker is still busy in a Hamlib call.
    open_ = false;
    QMetaObject::invokeMethod(worker_, &HamlibWorker::stop, Qt::QueuedConnection);
}

void HamlibRig::setFrequency(double hz)
{
    // The value is copied into the queued call. If no rig is open when the worker gets to it, the
    // request is dropped and not kept for later.
    QMetaObject::invokeMethod(worker_, [w = worker_, hz] { w->setFrequency(hz); }, Qt::QueuedConnection);
}

void HamlibRig::setMode(const QString& mode)
{
    QMetaObject::invokeMethod(worker_, [w = worker_, mode] { w->setMode(mode); }, Qt::QueuedConnection);
}

} // namespace dx

#include "HamlibRig.moc"
