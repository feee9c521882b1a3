#pragma once
// The connection to a DX cluster node over telnet (plain TCP, lines ending
// in CR LF), in the event loop: it answers the node's call-sign prompt with
// the operator's call, sends an optional command once logged in, splits
// what arrives into lines (a line may come in two packets), reads spots
// from them and, when the node drops the connection, tries again after a
// wait that doubles each time up to a minute.
#include "cluster/DxSpot.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QTcpSocket;

namespace dx {

// dx.ini, section "DXCluster": the node and the command sent after login.
struct ClusterSettings {
    QString host;
    int port = 7300;
    QString loginCommand;
    static ClusterSettings load(const QString& iniFile);
    bool save(const QString& iniFile) const;
};
inline const QString kClusterSection = QStringLiteral("DXCluster");
// The operator's call sign as Personalize keeps it.
QString personalCallSign(const QString& iniFile);

class ClusterClient : public QObject {
    Q_OBJECT
public:
    explicit ClusterClient(QObject* parent = nullptr);
    ~ClusterClient() override;

    // Connects (closing any earlier connection); the call sign is the login.
    void connectTo(const QString& host, quint16 port, const QString& call, const QString& loginCommand = {});
    // Closes the connection and stops trying again.
    void disconnectFromNode();
    // Sends a command typed by the operator; false when not connected.
    bool send(const QString& command);

    bool isConnected() const;
    bool isLoggedIn() const { return loggedIn_; }
    QString status() const { return status_; }
    int droppedSpots() const { return parser_.dropped(); }

    // The first wait before trying again (doubled each time, at most kMaxRetryMs).
    void setRetryBase(int ms) { retryBase_ = ms; }
    int nextRetryMs() const;
    static constexpr int kMaxRetryMs = 60000;
    // An empty line sent this often once logged in, so that the node does
    // not close an idle connection.
    void setKeepAlive(int ms) { keepAlive_.setInterval(ms); }
    // How long lines are read before the window's other events run (at
    // least one line each time).
    void setSliceMs(int ms) { sliceMs_ = ms; }

signals:
    void spotReceived(const dx::DxSpot& spot);
    void textReceived(const QString& line);
    void statusChanged(const QString& status);
    void loggedIn();

private:
    void open();
    void readData();
    void readLines();
    void handleLine(const QByteArray& raw);
    void checkPrompt(const QByteArray& pending);
    void lost(const QString& why);
    void setStatus(const QString& s);

    QTcpSocket* socket_ = nullptr;
    SpotParser parser_;
    QByteArray buffer_;
    QString host_;
    quint16 port_ = 0;
    QString call_;
    QString loginCommand_;
    bool loggedIn_ = false;
    bool commandPending_ = false;
    bool wanted_ = false;
    int attempts_ = 0;
    int retryBase_ = 2000;
    QTimer retry_;
    QTimer keepAlive_;
    QTimer moreLines_; // the rest of a burst, after the window's other events
    int sliceMs_ = 8;
    QString status_;
};

} // namespace dx
