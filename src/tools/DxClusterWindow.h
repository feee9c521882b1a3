#pragma once
// The "DX Cluster" window of Tools > DX Cluster...: the connection to a
// cluster node, the spots it sends (newest first, each with the log's
// standing of its station), a "needed only" filter and a command line.
// Modeless; it keeps its place and the node in dx.ini.
#include "cluster/ClusterClient.h"

#include <QWidget>

class QCheckBox;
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

class DxClusterWindow : public QWidget {
    Q_OBJECT
public:
    enum Column { Time, Frequency, Band, Call, Entity, StandingCol, Spotter, Comment, ColumnCount };
    static constexpr int kMaxSpots = 500;

    DxClusterWindow(const QString& iniFile, QWidget* parent = nullptr);
    ~DxClusterWindow() override;
    // Double-click on a spot fills this entry (when one is given).
    void setEntry(LogEntry* entry) { entry_ = entry; }

    void addSpot(const DxSpot& spot);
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
    QTableView* grdSpots = nullptr;
    QPlainTextEdit* txtNode = nullptr;
    QLineEdit* txtCommand = nullptr;
    QPushButton* cmdSend = nullptr;
    QStandardItemModel* model = nullptr;
    QSortFilterProxyModel* filter = nullptr; // sorts and, with Needed only, filters

    void connectClicked();
    void sendClicked();

protected:
    void hideEvent(QHideEvent* e) override;

private:
    void savePlace();
    void setStanding(int sourceRow);
    QString ini_;
    LogEntry* entry_ = nullptr;
    qint64 arrivals_ = 0;
};

// Tools > DX Cluster...: the window, made on first use and shown again.
DxClusterWindow* dxClusterWindow(LogSession& session, LogEntry* entry = nullptr);
void dxClusterCommand(LogSession& session, LogEntry& entry);

} // namespace dx
