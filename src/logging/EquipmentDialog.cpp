/*
 * Builds the modal equipment form and moves values between its controls, the log table and the
 * operator's keys. The antenna choice lives in an exclusive button group whose ids are positions
 * in the caption list, so index, caption and button stand for one another. Choosing an option
 * raises the group's toggle signal, which shows or hides the Other box; paths that raise no such
 * signal call showOther themselves. Return hides the form and leaves the chosen and typed values
 * in the controls.
 */
#include "logging/EquipmentDialog.h"

#include "platform/Ui.h"
#include "shared/AppPaths.h"
#include "shared/NumText.h"
#include "shared/Routines.h"
#include "shared/TextOrder.h"
#include "store/DbEngine.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <algorithm>

// For a stored contact each column is handled alone: an empty power or rig, or an antenna that
// equals no caption exactly, leaves its control unchanged, and so does a missing row. A stored
// "Dipole" gives index 3.
void EquipmentDialog::fillFor(bool newContact, qint64 id)
{
    if (newContact) {
        txtPower->clear();
        txtRig->clear();
        chooseAntenna(kLongWire);
        showOther(false);
        return;
    }
    try {
        auto db = dx::Database::open(dx::logPath());
        QSqlQuery q = db->query(
            QStringLiteral("SELECT Power, Rig, Antenna, AntennaOther FROM dx_contact WHERE ID = ?"), {id});
        if (!q.next())
            return;
        const QString power = dx::decimalText(q.value(0));
        if (!power.isEmpty())
            setPowerText(power);
        const QString rig = q.value(1).toString();
        if (!rig.isEmpty())
            txtRig->setText(rig);
        const int i = antennaCaptions().indexOf(q.value(2).toString());
        if (i >= 0) {
            chooseAntenna(i);
            if (i == kOther)
                txtAntOther->setText(q.value(3).toString());
        }
    } catch (const dx::DbError& e) {
        dx::ShowError(tr("Equipment Error"), e);
    }
}

// The order matters: positions serve as button ids and must agree with kLongWire (2) and kOther
// (5).
const QStringList& EquipmentDialog::antennaCaptions()
{
    static const QStringList c{QStringLiteral("G5RV"),   QStringLiteral("Beam/Quad"),
                               QStringLiteral("LongWire"), QStringLiteral("Dipole"),
                               QStringLiteral("Vertical"), QStringLiteral("Other")};
    return c;
}

EquipmentDialog::EquipmentDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmEquipment"));
    setWindowTitle(tr("Equipment"));
    setModal(true);

    fraAntenna = new QGroupBox(tr(" Antenna Type"), this);
    fraAntenna->setObjectName(QStringLiteral("fraAntenna"));
    antennaGroup = new QButtonGroup(this);
    auto* antLayout = new QGridLayout(fraAntenna);
    // Two options to a row: index 5 lands in row 2, column 1, which leaves row 3 for the Other
    // label and box.
    for (int i = 0; i < 6; ++i) {
        auto* b = new QRadioButton(antennaCaptions().at(i), fraAntenna);
        b->setObjectName(QStringLiteral("optAntenna_%1").arg(i));
        b->setAccessibleName(antennaCaptions().at(i));
        antennaGroup->addButton(b, i);
        antLayout->addWidget(b, i / 2, i % 2);
        optAntenna[i] = b;
    }
    lblAntOther = new QLabel(tr("Other"), fraAntenna);
    lblAntOther->setObjectName(QStringLiteral("lblAntOther"));
    txtAntOther = new QLineEdit(fraAntenna);
    txtAntOther->setObjectName(QStringLiteral("txtAntOther"));
    txtAntOther->setAccessibleName(tr("Other antenna"));
    lblAntOther->setBuddy(txtAntOther);
    antLayout->addWidget(lblAntOther, 3, 0);
    antLayout->addWidget(txtAntOther, 3, 1);

    lblPower = new QLabel(tr("Output Power "), this);
    txtPower = new QLineEdit(this);
    txtPower->setObjectName(QStringLiteral("txtPower"));
    txtPower->setAccessibleName(tr("Output Power"));
    lblPower->setBuddy(txtPower);
    lblWatts = new QLabel(tr("Watts"), this);
    lblRig = new QLabel(tr("Rig"), this);
    txtRig = new QLineEdit(this);
    txtRig->setObjectName(QStringLiteral("txtRig"));
    txtRig->setAccessibleName(tr("Rig"));
    lblRig->setBuddy(txtRig);
    cmdReturn = new QPushButton(tr("&Return"), this);
    cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
    cmdReturn->setAccessibleName(tr("Return"));
    // An auto-default button could become the default when the dialog opens, and Enter in a box
    // would then press it; eventFilter makes it the default later.
    cmdReturn->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(lblPower, 0, 0);
    fields->addWidget(txtPower, 0, 1);
    fields->addWidget(lblWatts, 0, 2);
    fields->addWidget(lblRig, 1, 0);
    fields->addWidget(txtRig, 1, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdReturn);
    auto* top = new QVBoxLayout(this);
    top->addWidget(fraAntenna);
    top->addLayout(fields);
    top->addLayout(buttons);
    setFixedSize(dx::twips(4200), dx::twips(3600));

    // A change of option toggles two buttons. Going from 5 to 2 reports 5 off and 2 on; only the
    // one going on decides whether the Other box shows.
    connect(antennaGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            showOther(id == kOther);
    });
    connect(cmdReturn, &QPushButton::clicked, this, &EquipmentDialog::cmdReturn_Click);
    txtRig->installEventFilter(this);
    txtPower->installEventFilter(this);
    showOther(false);
}

void EquipmentDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!centred_) {
        centred_ = true;
        dx::CenterForm(this);
    }
}

void EquipmentDialog::chooseAntenna(int index)
{
    // Clearing only reports buttons going off, which the toggle handler ignores, so the Other box
    // is hidden here.
    if (index < 0 || index > 5) {
        clearChoices(0, 5);
        showOther(false);
        return;
    }
    if (optAntenna[index]->isChecked())
        showOther(index == kOther); // a click on the chosen option still sets the Other box
    else
        optAntenna[index]->setChecked(true);
}

bool EquipmentDialog::chooseAntennaText(const QString& text)
{
    const int i = antennaCaptions().indexOf(text);
    // With no match i is -1, which also drops an earlier choice.
    chooseAntenna(i);
    return i >= 0;
}

int EquipmentDialog::chosenAntenna() const { return antennaGroup->checkedId(); }

// Both bounds are included; first must not be negative.
void EquipmentDialog::clearChoices(int first, int last)
{
    // An exclusive group keeps one option on; lift that while clearing.
    antennaGroup->setExclusive(false);
    for (int i = first; i <= last && i < 6; ++i)
        optAntenna[i]->setChecked(false);
    antennaGroup->setExclusive(true);
}

void EquipmentDialog::showOther(bool visible)
{
    lblAntOther->setVisible(visible);
    txtAntOther->setVisible(visible);
}

void EquipmentDialog::setPowerText(const QString& text) { txtPower->setText(text); }

// Hiding comes before the signal, so directly connected receivers run with the form off the screen
// and its values still in place. Hiding the Other box does not touch the choice; chooseAntenna
// shows it again even when Other is still checked.
void EquipmentDialog::cmdReturn_Click()
{
    hide();
    emit returned();
    showOther(false);
    done(QDialog::Accepted);
}

bool EquipmentDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        const bool plain = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // A lower-case character is sent again as the same key with upper-case text, and the first
        // event is dropped. The second passes through this filter too, but its text no longer
        // differs, so it reaches the box. Ctrl and Alt combinations are left alone.
        if (watched == txtRig && plain && !t.isEmpty() && dx::upperText(t) != t) {
            QKeyEvent upper(QEvent::KeyPress, k->key(), k->modifiers(), dx::upperText(t),
                            k->isAutoRepeat(), ushort(k->count()));
            QCoreApplication::sendEvent(watched, &upper);
            return true;
        }
        // Typed power: digits, one decimal point (the point or the decimal
        // separator of the operator's language) and editing keys only.
        if (watched == txtPower && plain && t.size() == 1 && t[0].unicode() >= 32) {
            const QChar c = t[0];
            const QString typed = txtPower->text();
            const auto isPoint = [](QChar ch) { return dx::isTypedDecimalPoint(ch); };
            // With "12.5" in the box another 5 passes, but a second point is refused, and a
            // refused key clears the whole entry. Backspace is a control character below 32 and
            // never gets this far.
            const bool ok = c.isDigit() || (isPoint(c) && std::none_of(typed.begin(), typed.end(), isPoint));
            if (!ok) {
                dx::ui().message(tr("Only Numbers May Be Entered"));
                txtPower->clear();
                txtPower->setFocus();
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut && watched == txtRig) {
        // Once the rig box has lost the focus, Enter can press Return.
        cmdReturn->setDefault(true);
    }
    return QDialog::eventFilter(watched, event);
}
