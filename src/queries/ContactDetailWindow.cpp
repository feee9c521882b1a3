#include "queries/ContactDetailWindow.h"

#include "session/AppWindows.h"
#include "queries/ContactFields.h"
#include "queries/LocationQueryWindow.h"
#include "shared/LongText.h"
#include "shared/Routines.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

ContactDetailWindow::ContactDetailWindow(QWidget* parent) : QDialog(parent)
{
    using dx::twips;
    setObjectName(QStringLiteral("DXDetail"));
    setWindowTitle(tr("DX Detail"));
    // Fixed dialog border, no control box: only "Return" closes it.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                   | Qt::WindowTitleHint);
    setModal(true);

    const dx::ContactFields fields(this);
    txtCallSign = fields.callSign;
    txtDate = fields.date;
    txtTime = fields.time;
    txtFreq = fields.freq;
    lblBand = fields.band;
    txtLocation = fields.location;
    txtComment = fields.comment;
    txtState = new QLineEdit(this);
    txtState->setObjectName(QStringLiteral("txtState"));
    txtState->setAccessibleName(tr("State"));
    txtState->setFixedWidth(twips(500));
    cmdReturn = new QPushButton(tr("&Return"), this);
    cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
    cmdReturn->setAccessibleName(tr("Return"));

    auto* grid = new QGridLayout(this);
    fields.addTo(grid, 3, txtState);
    grid->addWidget(cmdReturn, 6, 1, 1, 3, Qt::AlignHCenter);

    connect(cmdReturn, &QPushButton::clicked, this, &ContactDetailWindow::cmdReturn_Click);
    setFixedSize(twips(4470), twips(4080));
    dx::CenterForm(this);
}

void ContactDetailWindow::Fill(const QString& callSign, const QString& date, const QString& time,
                    const QString& frequency, const QString& location, const QString& state,
                    const QString& band, const QString& comment)
{
    txtCallSign->setText(callSign);
    txtDate->setText(date);
    txtTime->setText(time);
    txtFreq->setText(frequency);
    txtLocation->setText(location);
    txtState->setText(state);
    lblBand->setText(band);
    dx::showText(txtComment, comment);
}

void ContactDetailWindow::cmdReturn_Click()
{
    hide();
    if (auto* loc = dx::windows().loc)
        loc->cmdViewDetail->setEnabled(true);
}

ContactDetailWindow::~ContactDetailWindow()
{
    if (dx::windows().detail == this)
        dx::windows().detail = nullptr;
}
