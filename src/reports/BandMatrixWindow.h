#pragma once
// The band and mode matrix window: one row of eight centred count labels per band.
#include <QDialog>
#include <QStringList>
#include <QVector>

#include <array>

class QGridLayout;
class QLabel;
class QPushButton;

namespace dx {
struct BandMatrix;
}

// The "VO Verirudi by Band" window of Report > Band (object name "DXBand").
class BandMatrixWindow : public QDialog {
    Q_OBJECT
public:
    explicit BandMatrixWindow(QWidget* parent = nullptr);

    // Writes every counter into its cell: empty for 0, else the digits.
    void showCounts(const dx::BandMatrix& matrix);
    // The cell labels of the matrix row (0 = 10 m ... 8 = 160 m).
    std::array<QLabel*, 8>& bandRow(int row);

    void cmdReturn_Click();

    // Cell labels per band; index 0 to 7 for Count, US, Non-US, USB, LSB, CW, AM, FM.
    std::array<QLabel*, 8> tot10{}, tot12{}, tot15{}, tot17{}, tot20{}, tot30{}, tot40{}, tot80{},
        tot160{};
    QPushButton* cmdReturn = nullptr;
    // The rows after the nine, one per other band the log holds, with their
    // caption first: rebuilt by each showCounts.
    QVector<std::array<QLabel*, 9>> otherRows;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool centred_ = false;
    QGridLayout* grid_ = nullptr;
    QStringList headings_;
};
