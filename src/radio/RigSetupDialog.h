#pragma once
// Rig setup: the rig model (from Hamlib's list, searchable), its port or
// rigctld host:port and speed, and the WSJT-X listener.
#include "radio/RigSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// The "Rig Setup" dialog of File > Rig Setup... (object name "frmRigSetup").
class RigSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit RigSetupDialog(QWidget* parent = nullptr);

    // Shows the settings in the controls.
    void setSettings(const dx::RigSettings& s);
    // The settings the controls hold.
    dx::RigSettings settings() const;

    QLineEdit* txtSearch = nullptr;
    QListWidget* lstModel = nullptr; // item data: the Hamlib model number (0: None)
    QLineEdit* txtPort = nullptr;
    QComboBox* cboSpeed = nullptr;   // item data: baud, 0 for the model's default
    QCheckBox* chkWsjtx = nullptr;
    QLineEdit* txtWsjtxAddress = nullptr;
    QSpinBox* spnWsjtxPort = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Shows only the models whose caption holds the text (None always) and
    // chooses the first of them unless a model shown is chosen already.
    void txtSearch_Change();
    // Accepts the dialog unless the listener address is not an IP address
    // or no model is chosen (a search that found none).
    void cmdOk_Click();

private:
    void selectModel(int model);
};
