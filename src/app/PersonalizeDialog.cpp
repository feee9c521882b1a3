/*
 * Asks for the operator's call sign, home location, grid locator and time-entry choice, and keeps
 * them in dx.ini. startupTitle reads the call sign and location back for the main window's title,
 * while the dialog checks the locator, retitles the open window and then writes the settings. The
 * constructor builds the form, showEvent refreshes the tick box at each opening, and an event
 * filter turns typed call signs into capitals. Cancel closes without writing.
 */
#include "app/PersonalizeDialog.h"

#include "session/AppWindows.h"
#include "app/DXMain.h"
#include "entities/HomeLocation.h"
#include "platform/AccentColours.h"
#include "platform/Profile.h"
#include "platform/TimeEntry.h"
#include "platform/Ui.h"
#include "shared/AppPaths.h"
#include "shared/TextOrder.h"
#include "shared/Routines.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace dx {

// A read error on the call sign is shown to the operator and the bare title is returned, so the
// caller still gets a usable text. An empty value just leaves out its part: a location without a
// call sign still follows the base.
QString startupTitle(const QString& iniFile)
{
    QString title = kTitleBase;
    QString error;
    const QString call = profile::getString(QStringLiteral("CallSign"), QStringLiteral("Call"),
                                            QString(), iniFile, &error);
    if (!error.isEmpty()) {
        ui().message(error);
        return title;
    }
    if (!call.isEmpty())
        title += QCoreApplication::translate("PersonalizeDialog", " of ") + call;
    const QString loc = profile::getString(QStringLiteral("Location"), QStringLiteral("Loc"),
                                           QString(), iniFile);
    if (!loc.isEmpty())
        title += QStringLiteral(", ") + loc;
    return title;
}

} // namespace dx

PersonalizeDialog::PersonalizeDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DXCustom"));
    setWindowTitle(QString());
    setModal(true);
    QFont big = font();
    big.setPointSize(12);
    QFont bold = big;
    bold.setBold(true);

    Label2 = new QLabel(tr("Personalize Your Copy of DX Skyvane"), this);
    QFont head = bold;
    head.setItalic(true);
    Label2->setFont(head);
    Label2->setAlignment(Qt::AlignCenter);
    dx::setAccent(Label2, dx::Accent::Maroon);
    Label1 = new QLabel(tr("Enter Your CallSign"), this);
    Label1->setFont(bold);
    txtCallSign = new QLineEdit(this);
    txtCallSign->setObjectName(QStringLiteral("txtCallSign"));
    txtCallSign->setFont(big);
    txtCallSign->setMaxLength(12);
    txtCallSign->setAccessibleName(Label1->text());
    Label1->setBuddy(txtCallSign);
    Label3 = new QLabel(tr("Enter Your Home Qth"), this);
    Label3->setFont(bold);
    txtQth = new QLineEdit(this);
    txtQth->setObjectName(QStringLiteral("txtQth"));
    txtQth->setFont(big);
    txtQth->setMaxLength(40);
    txtQth->setAccessibleName(Label3->text());
    Label3->setBuddy(txtQth);
    Label4 = new QLabel(tr("Enter Your Grid Locator"), this);
    Label4->setFont(bold);
    txtLocator = new QLineEdit(this);
    txtLocator->setObjectName(QStringLiteral("txtLocator"));
    txtLocator->setFont(big);
    txtLocator->setMaxLength(10);
    txtLocator->setAccessibleName(Label4->text());
    txtLocator->setPlaceholderText(QStringLiteral("FN31pr"));
    txtLocator->setToolTip(tr("Maidenhead locator of your station, 4, 6, 8 or 10 characters"));
    Label4->setBuddy(txtLocator);
    // The locator box starts from dx.ini, so that OK never loses a stored locator.
    txtLocator->setText(dx::homeLocator(dx::iniPath()));
    chkUtcEntry = new QCheckBox(tr("Enter times in &UTC (24-hour)"), this);
    chkUtcEntry->setObjectName(QStringLiteral("chkUtcEntry"));
    // Given apart from the caption so that the name carries no mnemonic ampersand.
    chkUtcEntry->setAccessibleName(tr("Enter times in UTC (24-hour)"));
    chkUtcEntry->setToolTip(tr("New fills the UTC date and time, the Date and Time boxes take UTC "
                                           "(1458 or 14:58) and the log shows UTC; the local time is shown beside it."));
    chkUtcEntry->setChecked(dx::utcEntryOn());
    cmdCancel = new QPushButton(tr("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAccessibleName(tr("Cancel"));
    cmdSave = new QPushButton(tr("&Ok"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setAccessibleName(tr("Ok"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label2, 0, 0, 1, 2);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(txtCallSign, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(txtQth, 2, 1);
    grid->addWidget(Label4, 3, 0);
    grid->addWidget(txtLocator, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSave);
    grid->addWidget(chkUtcEntry, 4, 1);
    grid->addLayout(buttons, 5, 0, 1, 2);
    resize(dx::twips(6225), dx::twips(2900));

    connect(cmdCancel, &QPushButton::clicked, this, &PersonalizeDialog::cmdCancel_Click);
    connect(cmdSave, &QPushButton::clicked, this, &PersonalizeDialog::cmdSave_Click);
    txtCallSign->installEventFilter(this);
}

// The tick is read again at each showing, so one changed and then cancelled does not come back.
// Centring happens only the first time, which leaves the dialog where the operator has since moved
// it.
void PersonalizeDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    chkUtcEntry->setChecked(dx::utcEntryOn());
    if (!centred_) {
        centred_ = true;
        dx::CenterForm(this);
    }
    txtCallSign->setFocus();
}

// A key press carrying lower-case text is swallowed and sent again in capitals. Typing k gives a
// text that differs from K, so a second event with K goes to the box; the filter sees that one
// too, finds nothing to change and lets it through, which ends the recursion. Pasted text is not
// converted.
bool PersonalizeDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtCallSign && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        // With Ctrl or Alt held the press is a shortcut rather than typing and passes unchanged,
        // as do keys without text.
        if (!t.isEmpty() && dx::upperText(t) != t &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // sendEvent delivers at once and does not take the event over, so one on the stack is
            // enough.
            QKeyEvent upper(QEvent::KeyPress, k->key(), k->modifiers(), dx::upperText(t));
            QCoreApplication::sendEvent(watched, &upper);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PersonalizeDialog::cmdCancel_Click()
{
    hide();
    done(QDialog::Rejected);
}

// The locator is checked before anything changes: a bad one leaves the dialog open with the text
// selected for correction. An empty one passes, since a locator is optional.
void PersonalizeDialog::cmdSave_Click()
{
    const QString call = txtCallSign->text();
    const QString qth = txtQth->text();
    const QString locator = txtLocator->text().trimmed();
    if (!locator.isEmpty() && !dx::isValidLocator(locator)) {
        // Nothing is stored until the locator is one.
        dx::ui().message(tr("The grid locator must be 4, 6, 8 or 10 characters, such as FN31, FN31pr or FN31pr45."));
        txtLocator->setFocus();
        txtLocator->selectAll();
        return;
    }
    if (!call.isEmpty()) {
        QString title = tr("VO Verirudi Skyvane of ") + call.trimmed();
        if (!qth.isEmpty())
            title += QStringLiteral(" - ") + qth.trimmed();
        // Without an open session and window there is no title to change; the settings are still
        // written.
        if (auto* session = dx::windows().session; session && session->window())
            session->window()->setWindowTitle(title);
    }
    const QString ini = dx::iniPath();
    QString error;
    // The writes run left to right and && stops at the first failure, so error holds that
    // failure's message and the settings after it are not attempted.
    const bool ok = dx::profile::writeString(QStringLiteral("CallSign"), QStringLiteral("Call"),
                                             call, ini, &error) &&
                    dx::profile::writeString(QStringLiteral("Location"), QStringLiteral("Loc"),
                                             qth, ini, &error) &&
                    dx::profile::writeString(dx::kHomeSection, dx::kHomeLocatorKey,
                                             dx::normalLocator(locator), ini, &error) &&
                    dx::setUtcEntryOn(chkUtcEntry->isChecked(), &error);
    // The box takes the normalised form, so it shows what was written to dx.ini.
    if (ok)
        txtLocator->setText(dx::normalLocator(locator));
    if (!ok)
        dx::ui().message(error);
    hide();
    done(QDialog::Accepted);
}
