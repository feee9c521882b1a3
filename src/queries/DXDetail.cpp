/*
 * Shows the fields of a single contact in a modal window of fixed size. The constructor builds the
 * boxes and labels, and Fill then puts ready-made text into them without parsing or formatting it.
 * Return hides the window instead of deleting it and enables the cmdViewDetail button of the
 * window held in dx::windows().loc. The destructor takes the dialog out of the same shared record.
 */
#include "queries/DXDetail.h"

#include "app/AppWindows.h"
#include "queries/DXLoc.h"
#include "shared/Routines.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

DXDetail::DXDetail(QWidget* parent) : QDialog(parent)
{
    using dx::twips;
    setObjectName(QStringLiteral("DXDetail"));
    setWindowTitle(QStringLiteral("DX Detail"));
    // Fixed dialog border, no control box: only "Return" closes it.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                   | Qt::WindowTitleHint);
    setModal(true);

    // The object name identifies the box in code; the accessible name tells a screen reader what
    // it holds.
    auto box = [this](const char* name, const QString& label) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setAccessibleName(label);
        return e;
    };
    txtCallSign = box("txtCallSign", QStringLiteral("CallSign"));
    txtDate = box("txtDate", QStringLiteral("Date"));
    txtTime = box("txtTime", QStringLiteral("Time"));
    txtFreq = box("txtFreq", QStringLiteral("Frequency"));
    txtLocation = box("txtLocation", QStringLiteral("Location"));
    // The state box has no caption in the grid, so the accessible name is all that names it.
    txtState = box("txtState", QStringLiteral("State"));
    txtState->setFixedWidth(twips(500));
    lblBand = new QLabel(this);
    lblBand->setObjectName(QStringLiteral("lblBand"));
    lblBand->setAccessibleName(QStringLiteral("Band"));
    lblBand->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblBand->setMinimumWidth(twips(500));
    txtComment = new QTextEdit(this);
    txtComment->setObjectName(QStringLiteral("txtComment"));
    txtComment->setAccessibleName(QStringLiteral("Comment"));
    // Pasted text loses its formatting, in keeping with Fill, which sets the comment as plain text
    // so that tags in it show literally.
    txtComment->setAcceptRichText(false);
    txtComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdReturn = new QPushButton(QStringLiteral("&Return"), this);
    cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
    cmdReturn->setAccessibleName(QStringLiteral("Return"));

    auto* grid = new QGridLayout(this);
    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(QStringLiteral("CallSign:"), txtCallSign), 0, 0);
    grid->addWidget(txtCallSign, 0, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Date:"), txtDate), 1, 0);
    grid->addWidget(txtDate, 1, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Time:"), txtTime), 2, 0);
    grid->addWidget(txtTime, 2, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Frequency:"), txtFreq), 3, 0);
    auto* freqRow = new QHBoxLayout;
    freqRow->addWidget(txtFreq);
    freqRow->addWidget(new QLabel(QStringLiteral("Mhz"), this));
    freqRow->addWidget(lblBand);
    freqRow->addWidget(new QLabel(QStringLiteral("m"), this));
    grid->addLayout(freqRow, 3, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Location:"), txtLocation), 4, 0);
    // The location spans columns 1 and 2 and leaves column 3 to the state; the boxes of the other
    // rows take all three.
    grid->addWidget(txtLocation, 4, 1, 1, 2);
    grid->addWidget(txtState, 4, 3);
    grid->addWidget(label(QStringLiteral("Comment:"), txtComment), 5, 0, Qt::AlignTop);
    grid->addWidget(txtComment, 5, 1, 1, 3);
    grid->addWidget(cmdReturn, 6, 1, 1, 3, Qt::AlignHCenter);

    connect(cmdReturn, &QPushButton::clicked, this, &DXDetail::cmdReturn_Click);
    setFixedSize(twips(4470), twips(4080));
    // Comes after setFixedSize, so that the final size is the one that gets centred.
    dx::CenterForm(this);
}

void DXDetail::Fill(const QString& callSign, const QString& date, const QString& time,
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
    txtComment->setPlainText(comment);
}

void DXDetail::cmdReturn_Click()
{
    hide();
    // The location window may not exist, and then there is no button to enable.
    if (auto* loc = dx::windows().loc)
        loc->cmdViewDetail->setEnabled(true);
}

DXDetail::~DXDetail()
{
    // Without this the shared record would keep a pointer to a deleted dialog. The test leaves the
    // entry alone when another dialog has taken its place.
    if (dx::windows().detail == this)
        dx::windows().detail = nullptr;
}
