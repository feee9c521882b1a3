/*
 * Builds the LoTW settings form and turns its text boxes back into a LotwSettings. The constructor
 * keeps a copy of the settings it is given and fills the boxes from them; settings() lays the
 * edited text over that copy, while password() hands the password over separately, since it is not
 * part of the settings. The dialog saves nothing itself: OK and Cancel only end it with accepted
 * or rejected.
 */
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
    setWindowTitle(tr("LoTW Settings"));
    setAccessibleName(tr("LoTW Settings"));
    auto* form = new QFormLayout;
    // Makes one row and stores the new edit in the member passed by reference. The accessible name
    // is the label without its mnemonic mark and colon, so "LoTW &user name:" is read as "LoTW
    // user name". As the form layout makes the edit the label's buddy, the mnemonic moves the
    // focus there.
    auto box = [&](QLineEdit*& edit, const char* name, const QString& label, const QString& value,
                   const QString& tip) {
        edit = new QLineEdit(value, this);
        edit->setObjectName(QString::fromLatin1(name));
        QString plain = label;
        edit->setAccessibleName(plain.remove(u'&').remove(u':'));
        edit->setToolTip(tip);
        form->addRow(label, edit);
    };
    box(txtLogin, "txtLogin", tr("LoTW &user name:"), settings.login,
        tr("The user name of your LoTW account"));
    // Starts empty instead of showing a stored password, so an empty box on OK means no change.
    box(txtPassword, "txtPassword", tr("&Password:"), QString(),
        tr("Kept in the desktop's keyring, never in dx.ini; leave empty to keep the one stored"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setPlaceholderText(tr("stored in the keyring"));
    box(txtOwnCall, "txtOwnCall", tr("&Own call:"), settings.ownCall,
        tr("The call whose confirmations are downloaded; empty for every call of the account"));
    box(txtStationLocation, "txtStationLocation", tr("TQSL &station location:"),
        settings.stationLocation, tr("The station location in TQSL used to sign the upload"));
    box(txtCertificateCall, "txtCertificateCall", tr("&Certificate call:"), settings.certificateCall,
        tr("The call of TQSL's certificate; empty for the station location's own"));
    box(txtTqslProgram, "txtTqslProgram", tr("&TQSL program:"), settings.tqslProgram,
        tr("The tqsl program; empty for tqsl on the search path"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(tr("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

LotwSettings LotwSettingsDialog::settings() const
{
    // Starting from the copy carries over the fields that have no box here; a fresh LotwSettings
    // would lose them.
    LotwSettings s = base_;
    s.login = txtLogin->text().trimmed();
    s.ownCall = txtOwnCall->text().trimmed().toUpper();
    s.stationLocation = txtStationLocation->text().trimmed();
    s.certificateCall = txtCertificateCall->text().trimmed().toUpper();
    s.tqslProgram = txtTqslProgram->text().trimmed();
    return s;
}

// Not trimmed, unlike the other boxes, because spaces can belong to a password.
QString LotwSettingsDialog::password() const { return txtPassword->text(); }

} // namespace dx
