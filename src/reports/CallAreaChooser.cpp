/*
 * Lets the user pick one of ten call areas and then print or cancel. A click on an option stores
 * its index in callArea_. Print copies that into the tag of a hidden field and writes "False" to a
 * hidden label; Cancel writes "True" there and leaves the tag as it was. A caller therefore has to
 * read the label before it uses the tag.
 */
#include "reports/CallAreaChooser.h"

#include "shared/NumText.h"
#include "shared/Routines.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using dx::twips;

const std::array<QString, 10>& CallAreaChooser::captions()
{
    // Built at the first call and shared afterwards. The position of a caption is also the digit
    // it starts with, the id of its button and the value passed to optCall_Click.
    static const std::array<QString, 10> c{
        QStringLiteral("0  ND,SD,MN,IA,NE,KS,MO"),    QStringLiteral("1  NH,RI,CT,ME,MA,VT"),
        QStringLiteral("2  NY,NJ"),                    QStringLiteral("3  PA,DE,MD"),
        QStringLiteral("4  KY,VA,NC,SC,TN,AL,GA,FL"), QStringLiteral("5  LA,AR,OK,TX,NM,MS"),
        QStringLiteral("6  CA, HI"),                   QStringLiteral("7  WA,OR,ID,WY,UT,NV,AZ,MT,AK"),
        QStringLiteral("8  OH,WV, MI"),                QStringLiteral("9  WI,IL,IN")};
    return c;
}

CallAreaChooser::CallAreaChooser(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DXCallNumber"));
    setWindowTitle(tr("Select a Call Area Region"));
    // No control box: only Print and Cancel close the chooser.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twips(4425), twips(5070) - twips(405));

    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 10; ++i) {
        auto* o = new QRadioButton(captions()[i], this);
        o->setObjectName(QStringLiteral("optCall%1").arg(i));
        o->setAccessibleName(captions()[i]);
        // One option every 405 twips: option 0 starts at 120 and option 9 at 120 + 3645 = 3765.
        o->setGeometry(twips(240), twips(120 + 405 * i), twips(3705), twips(330));
        group->addButton(o, i);
        optCall[i] = o;
        // i is captured by value, since the loop variable no longer exists when a click arrives.
        connect(o, &QRadioButton::clicked, this, [this, i] { optCall_Click(i); });
    }
    // The chosen area starts at 0; show it selected.
    optCall[0]->setChecked(true);

    // Below the ten option steps with a gap of 60: 120 + 4050 + 60 = 4230 twips.
    const int buttonTop = 120 + 405 * 10 + 60;
    cmdReturn1 = new QPushButton(tr("&Print"), this);
    cmdReturn1->setObjectName(QStringLiteral("cmdReturn1"));
    cmdReturn1->setAccessibleName(tr("Print"));
    cmdReturn1->setGeometry(twips(480), twips(buttonTop), twips(1335), twips(375));
    cmdCancel = new QPushButton(tr("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAccessibleName(tr("Cancel"));
    cmdCancel->setGeometry(twips(2400), twips(buttonTop), twips(1335), twips(375));

    lblCancel = new QLabel(this);
    lblCancel->setObjectName(QStringLiteral("lblCancel"));
    lblCancel->setVisible(false);
    txtStateDesig = new QLineEdit(this);
    txtStateDesig->setObjectName(QStringLiteral("txtStateDesig"));
    txtStateDesig->setVisible(false);

    connect(cmdReturn1, &QPushButton::clicked, this, &CallAreaChooser::cmdReturn1_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &CallAreaChooser::cmdCancel_Click);
}

void CallAreaChooser::optCall_Click(int index)
{
    // Only the chooser keeps the area: the call area digit of the contact
    // being entered in the main window is left alone.
    if (index >= 0 && index <= 9)
        callArea_ = index;
}

void CallAreaChooser::cmdReturn1_Click()
{
    lblCancel->setText(QStringLiteral("False"));
    txtStateDesig->setProperty("tag", dx::signText(callArea_));
    hide();
    done(QDialog::Accepted);
}

void CallAreaChooser::cmdCancel_Click()
{
    // callArea_ is not put back, so an area clicked before Cancel is still the chosen one at the
    // next show.
    lblCancel->setText(QStringLiteral("True"));
    hide();
    done(QDialog::Rejected);
}

// QDialog calls this for Escape. Without the override the label would keep its text from an
// earlier run. done does not call reject, so the two cannot call each other in a loop.
void CallAreaChooser::reject() { cmdCancel_Click(); }

void CallAreaChooser::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!centred_) {
        centred_ = true;
        dx::CenterForm(this);
    }
}
