/*
 * Builds and fills a fixed-size modal dialog showing one contact. The constructor takes the common
 * widgets from dx::ContactFields and adds a state box and a read-only table for further ADIF
 * fields. Fill sets the boxes and empties the table, so FillFields has to come after it. The
 * window shares dx::windows() with the location query: Return uses it to reach that window's
 * button, and the destructor removes this dialog's own entry from it.
 */
#include "queries/ContactDetailWindow.h"

#include "session/AppWindows.h"
#include "queries/ContactFields.h"
#include "queries/LocationQueryWindow.h"
#include "shared/LongText.h"
#include "shared/Routines.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QTableWidget>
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

    // This object is only a local holder of pointers. The widgets are children of the dialog, so
    // the copies taken below stay valid after the constructor ends.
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
    tblFields = new QTableWidget(0, 2, this);
    tblFields->setObjectName(QStringLiteral("tblFields"));
    tblFields->setAccessibleName(tr("ADIF fields"));
    tblFields->setHorizontalHeaderLabels({tr("Field"), tr("Value")});
    tblFields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblFields->verticalHeader()->hide();
    tblFields->horizontalHeader()->setStretchLastSection(true);
    tblFields->setFixedHeight(twips(1800));
    cmdReturn = new QPushButton(tr("&Return"), this);
    cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
    cmdReturn->setAccessibleName(tr("Return"));

    auto* grid = new QGridLayout(this);
    // With a span of 3 the location box fills columns 1 and 2 and the state box takes column 3.
    fields.addTo(grid, 3, txtState);
    grid->addWidget(tblFields, 6, 0, 1, 4);
    grid->addWidget(cmdReturn, 7, 1, 1, 3, Qt::AlignHCenter);

    connect(cmdReturn, &QPushButton::clicked, this, &ContactDetailWindow::cmdReturn_Click);
    setFixedSize(twips(4470), twips(4080) + twips(1900));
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
    tblFields->setRowCount(0);
}

void ContactDetailWindow::FillFields(const QList<std::pair<QString, QString>>& fields)
{
    // The rows must exist before setItem is called, since the table does not take an item for a
    // cell outside its range.
    tblFields->setRowCount(int(fields.size()));
    for (int i = 0; i < int(fields.size()); ++i) {
        tblFields->setItem(i, 0, new QTableWidgetItem(fields.at(i).first));
        tblFields->setItem(i, 1, new QTableWidgetItem(fields.at(i).second));
    }
    tblFields->resizeColumnToContents(0);
}

void ContactDetailWindow::cmdReturn_Click()
{
    hide();
    // The location query may already be gone, in which case there is no button to enable again.
    if (auto* loc = dx::windows().loc)
        loc->cmdViewDetail->setEnabled(true);
}

ContactDetailWindow::~ContactDetailWindow()
{
    // Clears the entry only if it still points here, so destroying an older dialog does not
    // unregister a newer one.
    if (dx::windows().detail == this)
        dx::windows().detail = nullptr;
}
