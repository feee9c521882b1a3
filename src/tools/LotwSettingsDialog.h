#pragma once
// Confirmations > LoTW Settings: the LoTW user name and own call for the
// download, TQSL's station location, certificate call and program for the
// upload, and a password box whose text goes to the desktop's keyring only.
#include "confirmations/LotwSettings.h"

#include <QDialog>

class QLineEdit;

namespace dx {

class LotwSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit LotwSettingsDialog(const LotwSettings& settings, QWidget* parent = nullptr);

    // The settings as typed; address and last download time kept as given.
    LotwSettings settings() const;
    // The password typed (empty: keep what the keyring holds).
    QString password() const;

    QLineEdit* txtLogin = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtOwnCall = nullptr;
    QLineEdit* txtStationLocation = nullptr;
    QLineEdit* txtCertificateCall = nullptr;
    QLineEdit* txtTqslProgram = nullptr;

private:
    LotwSettings base_;
};

} // namespace dx
