#include "tools/LotwSettingsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dx {

LotwSettingsDialog::LotwSettingsDialog(const LotwSettings& settings, QWidget* parent)
    : QDialog(parent), base_(settings)
{
    setWindowTitle(QStringLiteral("LoTW Settings"));
    setAccessibleName(QStringLiteral("LoTW Settings"));
    auto* form = new QFormLayout;
    auto box = [&](QLineEdit*& edit, const char* name, const QString& label, const QString& value,
                   const QString& tip) {
        edit = new QLineEdit(value, this);
        edit->setObjectName(QString::fromLatin1(name));
        QString plain = label;
        edit->setAccessibleName(plain.remove(u'&').remove(u':'));
        edit->setToolTip(tip);
        form->addRow(label, edit);
    };
    box(txtLogin, "txtLogin", QStringLiteral("LoTW &user name:"), settings.login,
        QStringLiteral("The user name of your LoTW account"));
    box(txtPassword, "txtPassword", QStringLiteral("&Password:"), QString(),
        QStringLiteral("Kept in the desktop's keyring, never in dx.ini; leave empty to keep the one stored"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setPlaceholderText(QStringLiteral("stored in the keyring"));
    box(txtOwnCall, "txtOwnCall", QStringLiteral("&Own call:"), settings.ownCall,
        QStringLiteral("The call whose confirmations are downloaded; empty for every call of the account"));
    box(txtStationLocation, "txtStationLocation", QStringLiteral("TQSL &station location:"),
        settings.stationLocation, QStringLiteral("The station location in TQSL used to sign the upload"));
    box(txtCertificateCall, "txtCertificateCall", QStringLiteral("&Certificate call:"), settings.certificateCall,
        QStringLiteral("The call of TQSL's certificate; empty for the station location's own"));
    box(txtTqslProgram, "txtTqslProgram", QStringLiteral("&TQSL program:"), settings.tqslProgram,
        QStringLiteral("The tqsl program; empty for tqsl on the search path"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

LotwSettings LotwSettingsDialog::settings() const
{
    LotwSettings s = base_;
    s.login = txtLogin->text().trimmed();
    s.ownCall = txtOwnCall->text().trimmed().toUpper();
    s.stationLocation = txtStationLocation->text().trimmed();
    s.certificateCall = txtCertificateCall->text().trimmed().toUpper();
    s.tqslProgram = txtTqslProgram->text().trimmed();
    return s;
}

QString LotwSettingsDialog::password() const { return txtPassword->text(); }

} // namespace dx
