#pragma once
// The solar flux / sunspot number calculator.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The window of Maintenance > Sunspot / Solar Flux Conversions (object name "DXFlux").
class SolarFluxCalculator : public QDialog {
    Q_OBJECT
public:
    explicit SolarFluxCalculator(QWidget* parent = nullptr);

    QLabel* lblInstruction = nullptr;
    QLabel* lblFlux = nullptr;
    QLineEdit* txtFlux = nullptr;
    QLabel* lblSunspot = nullptr;
    QLineEdit* txtSunspot = nullptr;
    QPushButton* cmdCalculate = nullptr;
    QPushButton* cmdReturn = nullptr;

    // Marks: a key was typed into the box since the last calculation.
    bool fluxTyped = false;
    bool sunspotTyped = false;

    void cmdCalculate_Click();
    void cmdReturn_Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};

namespace dx {
// The calculator, loaded on first use and only hidden afterwards.
SolarFluxCalculator* fluxWindow(QWidget* parent = nullptr);
} // namespace dx
