#pragma once
// The call area chooser: ten areas, Print or Cancel.  The result is left in
// two hidden controls that the caller reads after the chooser has closed:
// lblCancel ("True" after Cancel, "False" after Print) and txtStateDesig,
// whose "tag" property holds the chosen digit with one leading blank.
#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The call area chooser of Report > Contacts > US Contacts (Specific) (object name "DXCallNumber").
class CallAreaChooser : public QDialog {
    Q_OBJECT
public:
    explicit CallAreaChooser(QWidget* parent = nullptr);

    // The option captions, index 0 to 9.
    static const std::array<QString, 10>& captions();

    // The chosen call area, 0 until an area is clicked; kept for the whole run.
    int callArea() const { return callArea_; }

    void optCall_Click(int index);
    void cmdReturn1_Click();
    void cmdCancel_Click();

    std::array<QRadioButton*, 10> optCall{};
    QPushButton* cmdReturn1 = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblCancel = nullptr;
    QLineEdit* txtStateDesig = nullptr;

    // Escape closes the chooser as Cancel does.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    int callArea_ = 0;
    bool centred_ = false;
};
