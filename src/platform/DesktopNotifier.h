#pragma once
// A short notice on the desktop (a needed station on the air) that never
// waits for anything: the freedesktop notification service on the session
// D-Bus, else a message from the tray icon where the desktop has a tray,
// else nothing.
#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <memory>

class QSystemTrayIcon;

namespace dx {

class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void notify(const QString& summary, const QString& body) = 0;
};

class DesktopNotifier : public Notifier {
public:
    // The bus to reach the notification service on (tests give a private one).
    explicit DesktopNotifier(const QDBusConnection& bus = QDBusConnection::sessionBus());
    ~DesktopNotifier() override;
    void notify(const QString& summary, const QString& body) override;

private:
    void tray(const QString& summary, const QString& body);
    QDBusConnection bus_;
    QSystemTrayIcon* tray_ = nullptr;
    std::unique_ptr<QObject> replies_; // answers still awaited end with the notifier
};

// The notifier in force: the desktop's unless another was installed.
Notifier& notifier();
// Installs another notifier (tests); the caller keeps ownership. nullptr restores the default.
void setNotifier(Notifier* n);

} // namespace dx
