/*
 * Sends a notice as an asynchronous D-Bus call and falls back to a tray message when the bus is
 * not connected or the call comes back with an error. notify() returns before the answer is known,
 * so the reply handler keeps its own summary and body in case tray() needs them. notifier() gives
 * the installed object if there is one, else a desktop notifier made on first use.
 */
#include "platform/DesktopNotifier.h"

#include <QApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QIcon>
#include <QSystemTrayIcon>
#include <QVariantMap>

namespace dx {

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
constexpr int kShowMs = 10000;

Notifier* installed = nullptr;
} // namespace

DesktopNotifier::DesktopNotifier(const QDBusConnection& bus) : bus_(bus), replies_(std::make_unique<QObject>()) {}

DesktopNotifier::~DesktopNotifier() { delete tray_; }

void DesktopNotifier::notify(const QString& summary, const QString& body)
{
    if (!bus_.isConnected()) {
        tray(summary, body);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    // Each its own notice (replaces none): several needed stations at once are all seen.
    call << QCoreApplication::applicationName() << uint(0) << QStringLiteral("org.dxskyvane.DXSkyvane")
         << summary << body << QStringList() << QVariantMap() << kShowMs;
    // Answered later: the window goes on while the service (or its absence) replies.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, 5000), replies_.get());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [this, watcher, summary, body] {
                         // A missing service, a refusal and no answer within the 5000 ms given
                         // above all arrive here as errors.
                         if (watcher->isError())
                             tray(summary, body);
                         watcher->deleteLater();
                     });
}

void DesktopNotifier::tray(const QString& summary, const QString& body)
{
    // A tray icon needs a QApplication; under a plain QCoreApplication the cast gives null and the
    // notice is dropped.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !QSystemTrayIcon::isSystemTrayAvailable() ||
        !QSystemTrayIcon::supportsMessages())
        return;
    if (!tray_) {
        tray_ = new QSystemTrayIcon(QApplication::windowIcon());
        tray_->show();
    }
    tray_->showMessage(summary, body, QSystemTrayIcon::Information, kShowMs);
}

Notifier& notifier()
{
    if (installed)
        return *installed;
    // Kept to the end of the program, past the application object.
    static auto* desktop = new DesktopNotifier;
    return *desktop;
}

void setNotifier(Notifier* n) { installed = n; }

} // namespace dx
