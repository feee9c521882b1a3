#pragma once
// The DXCC Standings window: every worked entity with W (worked, not
// confirmed), C (confirmed by a paper card), L (by LoTW) or CL (both)
// overall, per band and per mode class, sortable by any column, with the
// worked, card, LoTW and either totals under it; or, shown instead, the
// contacts needed: worked, not confirmed, whose confirmation would add an
// entity, band or mode class.  Printable.
#include "entities/Standings.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace dx {
class LogSession;
}

// The "DXCC Standings" window of Report > DXCC Standings (object name "DXDxccStandings").
class DxccStandingsWindow : public QDialog {
    Q_OBJECT
public:
    explicit DxccStandingsWindow(QWidget* parent = nullptr);

    void showStandings(const dx::DxccStandings& standings);
    void cmdPrint_Click();
    void cmdReturn_Click();

    // What is shown: the standings (0) or the needed contacts (1).
    enum Show { ShowStandings = 0, ShowNeeded = 1 };
    void setShow(Show show);
    // Reads the needed contacts from the log again (when they are shown).
    void refreshNeeded();

    QComboBox* cboShow = nullptr;
    QTableWidget* grdNeeded = nullptr;
    QTableWidget* grdStandings = nullptr;
    QTableWidget* grdTotals = nullptr;
    QLabel* lblSummary = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdReturn = nullptr;

    // Leading columns before the standing columns: entity, prefix, DXCC number.
    static constexpr int kLeadColumns = 3;
    // Rows of the totals: worked, card, LoTW, either.
    static constexpr int kTotalRows = 4;

    // The log whose status line names the printout's file (none: no word).
    dx::LogSession* session = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void showNeeded(const QList<dx::NeededContact>& needed);
    dx::DxccStandings standings_;
    QList<dx::NeededContact> needed_;
    bool centred_ = false;
};

namespace dx {
// Report > "DXCC Standings": counts the log and shows the window (nothing on
// an empty log but the message).
void DxccStandingsReport(LogSession& session);
// The window, created on first use as a child of the log's window.
DxccStandingsWindow* dxccStandingsWindow(LogSession& session);
} // namespace dx
