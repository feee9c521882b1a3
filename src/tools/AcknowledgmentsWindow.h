#pragma once
// The Acknowledgments window.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The "Acknowledgments" window of the Acknowledgments menu item (object name "DXAck").
class AcknowledgmentsWindow : public QDialog {
    Q_OBJECT
public:
    explicit AcknowledgmentsWindow(QWidget* parent = nullptr);

    QFrame* pnlHeading = nullptr;
    QLabel* lblHeading = nullptr;
    QLabel* lblTesters = nullptr;
    QLabel* lblCallbook = nullptr;
    QLabel* lblBearings = nullptr;
    QLabel* lblGlobe = nullptr;
    QLabel* picSmall = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmdClose_Click();
};

namespace dx {
// The Acknowledgments window, created on first use and again after it was
// closed through the window system.
AcknowledgmentsWindow* ackWindow(QWidget* parent = nullptr);
} // namespace dx
