#pragma once
// One running program per user and application folder: the first start
// listens on a local socket; a later start connects, asks the first to come
// to the front, and ends.
#include <QObject>
#include <QString>

class QLocalServer;

namespace dx {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // key names the instance; the default depends on the user and the
    // application folder.
    explicit SingleInstance(QString key = defaultKey(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another instance is running and took the request to come to
    // the front (this one should end); false when this one is now the first.
    bool handOverToRunning(int timeoutMs = 2000);

    static QString defaultKey();

signals:
    // A later start asked this instance to come to the front.
    void activateRequested();

private:
    bool sendRequest(int timeoutMs);
    bool listen();
    QString key_;
    QLocalServer* server_ = nullptr;
};

} // namespace dx
