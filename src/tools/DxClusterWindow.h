#pragma once
// The "DX Cluster" window of Tools > DX Cluster...: the connection to a
// cluster node, the spots it sends (newest first, each with the log's
// standing of its station), filters by band, mode class and "needed only",
// and a command line.
// Beside the spots it shows the stations WSJT-X decodes calling CQ or the
// operator; a needed one is highlighted and raises a desktop notice, and
// double-click (or Enter) tunes the rig to a spot or has WSJT-X answer a decode.
// Modeless; it keeps its place, the node and the alert switch in dx.ini.
#include "cluster/ClusterClient.h"
#include "cluster/SpotAlerts.h"
#include "exchange/WsjtxActivity.h"

#include <QHash>
#include <QHostAddress>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSortFilterProxyModel;
class QSpinBox;
class QStandardItemModel;
class QTableView;

namespace dx {

class LogEntry;
class LogSession;
class NeededFilter;
class RadioServices;

// Where a decode came from, to send WSJT-X its Reply.
struct DecodeOrigin {
    WsjtxDecode decode;
    QHostAddress sender;
    quint16 port = 0;
};

class DxClusterWindow : public QWidget {
    Q_OBJECT
public:
    enum Column { Time, Frequency, Band, Call, Entity, StandingCol, Spotter, Comment, ColumnCount };
    static constexpr int kMaxSpots = 500;

    DxClusterWindow(const QString& iniFile, QWidget* parent = nullptr);
    ~DxClusterWindow() override;
    // Double-click on a spot fills this entry (when one is given).
    void setEntry(LogEntry* entry) { entry_ = entry; }
    // The rig tuned to a spot and the WSJT-X listener whose decodes show here.
    void setRadio(RadioServices* radio);

    void addSpot(const DxSpot& spot);
    // A decode of WSJT-X: a station calling CQ or the operator is shown
    // (replacing its earlier decode), any other message is not.
    void addDecode(const WsjtxDecode& decode, const QHostAddress& sender = {}, quint16 port = 0);
    void setWsjtxStatus(const WsjtxStatus& status);
    // The decodes of a program that erased them or closed leave the table.
    void clearDecodes(const QString& id, bool closed);
    // Reads the standing of every shown spot again (the log changed).
    void refreshStandings();
    // The spot a row of the table shows (the row as sorted and filtered).
    DxSpot spotAt(int viewRow) const;
    void useSpot(int viewRow);

    ClusterClient client;
    QLineEdit* txtHost = nullptr;
    QSpinBox* spnPort = nullptr;
    QLineEdit* txtLoginCommand = nullptr;
    QPushButton* cmdConnect = nullptr;
    QPushButton* cmdDisconnect = nullptr;
    QLabel* lblStatus = nullptr;
    QCheckBox* chkNeeded = nullptr;
    QComboBox* cboBand = nullptr;      // every band, or one band of the band plan
    QComboBox* cboModeClass = nullptr; // every mode, or phone, CW or data
    QCheckBox* chkAlerts = nullptr; // desktop notices for needed stations
    QLabel* lblWsjtx = nullptr;
    QTableView* grdSpots = nullptr;
    QPlainTextEdit* txtNode = nullptr;
    QLineEdit* txtCommand = nullptr;
    QPushButton* cmdSend = nullptr;
    QStandardItemModel* model = nullptr;
    QSortFilterProxyModel* filter = nullptr; // sorts and, with Needed only, filters
    AlertGate alerts;                        // once an hour per call and band

    void connectClicked();
    void sendClicked();

protected:
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void savePlace();
    void setStanding(int sourceRow);
    void insertSpot(const DxSpot& spot, const DecodeOrigin* origin);
    void alert(const DxSpot& spot, int sourceRow);
    void reply(int sourceRow);
    void showWsjtxState();
    QString ini_;
    LogEntry* entry_ = nullptr;
    RadioServices* radio_ = nullptr;
    // The last Status of each program sending (WSJT-X and JTDX may run side by side).
    QHash<QString, WsjtxStatus> statuses_;
    QString lastStatusId_;
    qint64 arrivals_ = 0;
};

// Tools > DX Cluster...: the window, made on first use and shown again.
DxClusterWindow* dxClusterWindow(LogSession& session, LogEntry* entry = nullptr, RadioServices* radio = nullptr);
void dxClusterCommand(LogSession& session, LogEntry& entry, RadioServices* radio = nullptr);

} // namespace dx
