#pragma once
// The DXCC Standings window: every worked entity with W (worked) or C
// (confirmed) overall, per band and per mode class, sortable by any column,
// with the worked and confirmed totals under it; printable.
#include "entities/Standings.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace dx {
class LogSession;
}

class DXDxccStandings : public QDialog {
    Q_OBJECT
public:
    explicit DXDxccStandings(QWidget* parent = nullptr);

    void showStandings(const dx::DxccStandings& standings);
    void cmdPrint_Click();
    void cmdReturn_Click();

    QTableWidget* grdStandings = nullptr;
    QTableWidget* grdTotals = nullptr;
    QLabel* lblSummary = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdReturn = nullptr;

    // Leading columns before the standing columns: entity, prefix, DXCC number.
    static constexpr int kLeadColumns = 3;

    // The log whose status line names the printout's file (none: no word).
    dx::LogSession* session = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    dx::DxccStandings standings_;
    bool centred_ = false;
};

namespace dx {
// Report > "DXCC Standings": counts the log and shows the window (nothing on
// an empty log but the message).
void DxccStandingsReport(LogSession& session);
// The window, created on first use as a child of the log's window.
DXDxccStandings* dxccStandingsWindow(LogSession& session);
} // namespace dx
