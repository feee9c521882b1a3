#pragma once
// The equipment of a contact: antenna type (six options, a free name for
// "Other"), output power and rig.  The dialog only holds the values; the
// main window's save reads them and every display fills them.
#include <QDialog>
#include <QStringList>

#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The "Equipment" dialog of the main window's Equip button (object name "frmEquipment").
class EquipmentDialog : public QDialog {
    Q_OBJECT
public:
    explicit EquipmentDialog(QWidget* parent = nullptr);

    static const QStringList& antennaCaptions(); // index 0 to 5
    static constexpr int kOther = 5;
    static constexpr int kLongWire = 2;

    // Chooses an option as a click would (-1 chooses none).
    void chooseAntenna(int index);
    // Chooses the option whose caption equals text exactly; returns false and
    // chooses nothing when none does.
    bool chooseAntennaText(const QString& text);
    // The chosen option's index, or -1.
    int chosenAntenna() const;
    void clearChoices(int first, int last);
    // Shows or hides the Other label and box.
    void showOther(bool visible);
    // Puts a stored power into the box (never checked as typed input).
    void setPowerText(const QString& text);
    // Before the dialog is shown from Equip: the defaults for a new contact
    // (no power, no rig, LongWire), else what the log holds for contact id
    // (empty stored values leave the boxes as they are).  A failed read is
    // reported as an "Equipment Error".
    void fillFor(bool newContact, qint64 id);

    QGroupBox* fraAntenna = nullptr;
    std::array<QRadioButton*, 6> optAntenna{};
    QButtonGroup* antennaGroup = nullptr;
    QLabel* lblAntOther = nullptr;
    QLineEdit* txtAntOther = nullptr;
    QLabel* lblPower = nullptr;
    QLineEdit* txtPower = nullptr;
    QLabel* lblWatts = nullptr;
    QLabel* lblRig = nullptr;
    QLineEdit* txtRig = nullptr;
    QPushButton* cmdReturn = nullptr;

    void cmdReturn_Click();

signals:
    // Return closed the window: the contact may be saved again.
    void returned();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    bool centred_ = false;
};
