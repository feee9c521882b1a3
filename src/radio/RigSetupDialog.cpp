/*
 * Builds the rig setup form and carries a RigSettings into its controls and out again. The caller
 * fills it with setSettings(), shows it, and reads settings() once it is accepted; saving and
 * applying are left to the caller. A search hides rows of the model list instead of removing them,
 * so row numbers stay fixed and None remains row 0. A hidden row counts as not chosen, both when
 * OK checks the form and when the settings are read.
 */
#include "radio/RigSetupDialog.h"

#include "platform/Ui.h"
#include "radio/HamlibRig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using dx::ui;

RigSetupDialog::RigSetupDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRigSetup"));
    setWindowTitle(tr("Rig Setup"));
    // Returns the widget with its own type, so that each control is created, named and assigned in
    // one expression.
    auto named = [](auto* w, const char* name, const QString& accessible) {
        w->setObjectName(QString::fromLatin1(name));
        w->setAccessibleName(accessible);
        return w;
    };
    txtSearch = named(new QLineEdit, "txtSearch", tr("Find a rig model"));
    txtSearch->setPlaceholderText(tr("maker or model"));
    txtSearch->setClearButtonEnabled(true);
    lstModel = named(new QListWidget, "lstModel", tr("Rig model"));
    // None has to be added first: the search loops start at row 1 to spare it, and selectModel()
    // falls back to row 0.
    auto* none = new QListWidgetItem(tr("None"), lstModel);
    none->setData(Qt::UserRole, 0);
    for (const dx::HamlibModel& m : dx::hamlibModels()) {
        auto* item = new QListWidgetItem(m.caption(), lstModel);
        item->setData(Qt::UserRole, m.model);
    }
    txtPort = named(new QLineEdit, "txtPort", tr("Port or rigctld host:port"));
    txtPort->setPlaceholderText(tr("/dev/ttyUSB0 or localhost:4532"));
    cboSpeed = named(new QComboBox, "cboSpeed", tr("Speed"));
    cboSpeed->addItem(tr("Model's default"), 0);
    for (int baud : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200})
        cboSpeed->addItem(QString::number(baud), baud);
    chkWsjtx = named(new QCheckBox(tr("&Log contacts from WSJT-X")), "chkWsjtx",
                     tr("Log contacts from WSJT-X"));
    txtWsjtxAddress = named(new QLineEdit, "txtWsjtxAddress", tr("WSJT-X address"));
    txtWsjtxAddress->setToolTip(tr("The address WSJT-X sends to: 127.0.0.1, or a multicast "
                                               "group such as 224.0.0.1"));
    spnWsjtxPort = named(new QSpinBox, "spnWsjtxPort", tr("WSJT-X port"));
    // The spin box clamps what setValue() is given to this range, so settings() cannot return port
    // 0.
    spnWsjtxPort->setRange(1, 65535);
    cmdOk = named(new QPushButton(tr("&OK")), "cmdOk", tr("OK"));
    cmdCancel = named(new QPushButton(tr("&Cancel")), "cmdCancel", tr("Cancel"));
    cmdOk->setDefault(true);

    auto caption = [](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text);
        // The buddy gets the focus when the caption's & shortcut is pressed.
        l->setBuddy(buddy);
        return l;
    };
    auto* rigBox = new QGroupBox(tr("Rig"));
    auto* rigForm = new QFormLayout(rigBox);
    rigForm->addRow(caption(tr("&Find"), txtSearch), txtSearch);
    rigForm->addRow(caption(tr("&Model"), lstModel), lstModel);
    rigForm->addRow(caption(tr("&Port"), txtPort), txtPort);
    rigForm->addRow(caption(tr("&Speed"), cboSpeed), cboSpeed);
    auto* wsjtxBox = new QGroupBox(tr("WSJT-X"));
    auto* wsjtxForm = new QFormLayout(wsjtxBox);
    wsjtxForm->addRow(chkWsjtx);
    wsjtxForm->addRow(caption(tr("&Address"), txtWsjtxAddress), txtWsjtxAddress);
    wsjtxForm->addRow(caption(tr("&UDP port"), spnWsjtxPort), spnWsjtxPort);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    // The controls were created without a parent; these layouts place them under the dialog, which
    // then owns and deletes them.
    auto* v = new QVBoxLayout(this);
    v->addWidget(rigBox, 1);
    v->addWidget(wsjtxBox);
    v->addLayout(buttons);
    resize(480, 520);

    connect(txtSearch, &QLineEdit::textChanged, this, &RigSetupDialog::txtSearch_Change);
    connect(cmdOk, &QPushButton::clicked, this, &RigSetupDialog::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto enable = [this] {
        txtWsjtxAddress->setEnabled(chkWsjtx->isChecked());
        spnWsjtxPort->setEnabled(chkWsjtx->isChecked());
    };
    connect(chkWsjtx, &QCheckBox::toggled, this, enable);
    setSettings(dx::RigSettings());
    // The box is unchecked before and after the defaults are set, so toggled is not emitted and
    // the two fields must be disabled by a direct call.
    enable();
}

void RigSetupDialog::selectModel(int model)
{
    for (int i = 0; i < lstModel->count(); ++i) {
        if (lstModel->item(i)->data(Qt::UserRole).toInt() == model) {
            lstModel->setCurrentRow(i);
            lstModel->scrollToItem(lstModel->item(i));
            return;
        }
    }
    // A model number the list does not hold shows as None, and OK would then return model 0.
    lstModel->setCurrentRow(0);
}

void RigSetupDialog::setSettings(const dx::RigSettings& s)
{
    // Comes before the model is chosen: clearing the text shows all rows again through
    // txtSearch_Change(). The dialog can be shown repeatedly, and a row still hidden by the last
    // search would not count as chosen.
    txtSearch->clear();
    selectModel(s.model);
    txtPort->setText(s.port);
    const int speed = cboSpeed->findData(s.speed);
    if (speed >= 0) {
        cboSpeed->setCurrentIndex(speed);
    } else {
        // A speed outside the list gets an entry of its own, so that OK returns it unchanged. With
        // 4000, findData() gives -1, the item is added after the nine present ones and index 9 is
        // chosen. Later calls find it there.
        cboSpeed->addItem(QString::number(s.speed), s.speed);
        cboSpeed->setCurrentIndex(cboSpeed->count() - 1);
    }
    chkWsjtx->setChecked(s.wsjtxListen);
    txtWsjtxAddress->setText(s.wsjtxAddress);
    spnWsjtxPort->setValue(s.wsjtxPort);
}

dx::RigSettings RigSetupDialog::settings() const
{
    dx::RigSettings s;
    const QListWidgetItem* item = lstModel->currentItem();
    s.model = item && !item->isHidden() ? item->data(Qt::UserRole).toInt() : 0;
    s.port = txtPort->text().trimmed();
    s.speed = cboSpeed->currentData().toInt();
    s.wsjtxListen = chkWsjtx->isChecked();
    s.wsjtxAddress = txtWsjtxAddress->text().trimmed();
    s.wsjtxPort = spnWsjtxPort->value();
    return s;
}

void RigSetupDialog::txtSearch_Change()
{
    const QString text = txtSearch->text().trimmed();
    // The caption includes the model number, so "991" and "1035" both find "Yaesu FT-991 (1035)".
    for (int i = 1; i < lstModel->count(); ++i) {
        QListWidgetItem* item = lstModel->item(i);
        item->setHidden(!text.isEmpty() && !item->text().contains(text, Qt::CaseInsensitive));
    }
    // An emptied search leaves the choice as it stands; setSettings() makes its own right after
    // clearing.
    if (text.isEmpty())
        return;
    // A model shown and chosen stays; otherwise the first model found is
    // chosen, so that OK takes it.  None is no match: when nothing is found
    // no model is chosen, and OK asks for one.
    QListWidgetItem* current = lstModel->currentItem();
    if (current && !current->isHidden() && lstModel->row(current) > 0)
        return;
    for (int i = 1; i < lstModel->count(); ++i) {
        if (!lstModel->item(i)->isHidden()) {
            lstModel->setCurrentRow(i);
            lstModel->scrollToItem(lstModel->item(i));
            return;
        }
    }
    // Row -1 leaves no current item, which is what cmdOk_Click() tests for.
    lstModel->setCurrentRow(-1);
}

void RigSetupDialog::cmdOk_Click()
{
    // QHostAddress parses numeric addresses and looks up no names, so "localhost" is refused here
    // too. With the listener switched off the text is not checked.
    if (chkWsjtx->isChecked() && QHostAddress(txtWsjtxAddress->text().trimmed()).isNull()) {
        ui().message(tr("Enter the address WSJT-X sends to, such as 127.0.0.1 or 224.0.0.1."));
        txtWsjtxAddress->setFocus();
        return;
    }
    // None passes this test, as it is an item that is never hidden. Typing a search moves the
    // choice away from None, so during a search it has to be clicked again to be taken.
    const QListWidgetItem* item = lstModel->currentItem();
    if (!item || item->isHidden()) {
        ui().message(tr("No rig model matches \"%1\": choose one from the list, or None for no rig.")
                         .arg(txtSearch->text().trimmed()));
        txtSearch->setFocus();
        return;
    }
    accept();
}
