#pragma once
// The statistics window: US contacts per call area, contacts per mode group
// and antenna group, and foreign + US = total.
#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace dx {
struct Statistics;
}

// The window of Report > Statistics (object name "DXStats").
class StatisticsWindow : public QDialog {
    Q_OBJECT
public:
    explicit StatisticsWindow(QWidget* parent = nullptr);

    // Writes every count as its sign-position text (" 0", " 12").
    void showCounts(const dx::Statistics& stats);

    void Command1_Click();

    std::array<QLabel*, 10> lblc{};   // lblc0 .. lblc9: regions
    std::array<QLabel*, 5> lblm{};    // lblm1 .. lblm5: SSB, Data, CW, AM, FM
    QLabel* lblBeamCount = nullptr;
    QLabel* lblLongWireCount = nullptr;
    QLabel* lblDipoleCount = nullptr;
    QLabel* lblG5RVCount = nullptr;
    QLabel* lblQuadCount = nullptr;   // the "Vert" row
    QLabel* lblForeign = nullptr;
    QLabel* lblUSContacts = nullptr;
    QLabel* lblTotalContacts = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool centred_ = false;
};
