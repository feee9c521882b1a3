/*
 * Looks up the call sign of a log entry in the callbook and shows the result in a small modal
 * window. QRZLookup() runs the search, copies each answer from one shared buffer into the labels
 * and then shows the window that qrzWindow() keeps between lookups. Every callbook call overwrites
 * that buffer, so a value has to be copied out before the next call. When nothing is found the
 * user gets a message instead, and the focus goes to the frequency.
 */
#include "tools/CallbookLookupWindow.h"

#include "platform/Accessible.h"
#include "platform/Callbook.h"
#include "platform/Ui.h"
#include "session/LogEntry.h"
#include "session/LogSession.h"
#include "shared/Routines.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

CallbookLookupWindow::CallbookLookupWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DXQRZ"));
    setWindowTitle(QCoreApplication::translate("CallbookLookupWindow", "QRZ Database"));
    // Fixed single border, no control menu, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setAccessibleName(QCoreApplication::translate("CallbookLookupWindow", "Callbook entry"));
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QCoreApplication::translate("CallbookLookupWindow", "Call sign, name and address"));
    // The field only displays the entry; its text can still be selected and copied.
    Text1->setReadOnly(true);
    Label4 = new QLabel(Frame1);
    Label4->setObjectName(QStringLiteral("Label4"));
    dx::exposeValue(Label4, QCoreApplication::translate("CallbookLookupWindow", "Licence class"));
    Label5 = new QLabel(Frame1);
    Label5->setObjectName(QStringLiteral("Label5"));
    dx::exposeValue(Label5, QCoreApplication::translate("CallbookLookupWindow", "City and state"));
    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(Text1, 0, 0);
    grid->addWidget(Label4, 0, 1, Qt::AlignRight);
    grid->addWidget(Label5, 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    CSCmdBtn1 = new QPushButton(QCoreApplication::translate("CallbookLookupWindow", "&OK"), this);
    CSCmdBtn1->setObjectName(QStringLiteral("CSCmdBtn1"));
    CSCmdBtn1->setAccessibleName(QCoreApplication::translate("CallbookLookupWindow", "OK"));
    CSCmdBtn1->setDefault(true);
    connect(CSCmdBtn1, &QPushButton::clicked, this, &CallbookLookupWindow::CSCmdBtn1_Click);

    auto* box = new QVBoxLayout(this);
    box->addWidget(Frame1);
    box->addWidget(CSCmdBtn1, 0, Qt::AlignHCenter);
    setFixedSize(dx::twips(6000), dx::twips(2200));
}

// Hidden rather than destroyed, so qrzWindow() can hand out the same window at the next lookup.
void CallbookLookupWindow::CSCmdBtn1_Click() { hide(); }

namespace dx {

// One buffer for the whole program, filled with blanks at first use. Callers get a reference and
// share its contents.
QByteArray& qrzResultBuffer()
{
    static QByteArray buffer(qrz::kResultLength, ' ');
    return buffer;
}

CallbookLookupWindow* qrzWindow(QWidget* parent)
{
    // The QPointer turns null when the parent deletes the window, and the next call then makes a
    // new one. While the window lives, the parent argument has no effect.
    static QPointer<CallbookLookupWindow> window;
    if (!window)
        window = new CallbookLookupWindow(parent);
    return window;
}

QString qrzLineText(const QByteArray& buffer)
{
    // The text ends at the first run of five blanks, and one of them is kept: "AB" followed by
    // five blanks gives "AB ". Without such a run the result is empty.
    const qsizetype run = buffer.indexOf("     ");
    return run < 0 ? QString() : QString::fromLatin1(buffer.left(run + 1));
}

void QRZLookup(LogSession& session, LogEntry& entry)
{
    QByteArray& buffer = qrzResultBuffer();
    // 1. The call sign as typed, untrimmed.
    const QByteArray callSign = entry.callSign().toLatin1();
    // Both ways out below must clear the busy state again, and each does so before it shows
    // anything to the user.
    ui().setBusy(true);
    // 2.
    const int found = qrz::QRZSearch(1, callSign, QByteArray(), QByteArray(), buffer, 1);
    // 3. Not found.  The callbook stays open so that later lookups work.
    if (qrz::QRZGetCount() < 1) {
        ui().setBusy(false);
        ui().beep();
        session.setStatus(QCoreApplication::translate("CallbookLookupWindow", "Callsign Not Found in QRZ"));
        ui().message(QCoreApplication::translate("CallbookLookupWindow", "Callsign Not Found in QRZ Callbook"), QCoreApplication::translate("CallbookLookupWindow", "QRZ No Find"),
                     MsgButtons::Ok, MsgIcon::Exclamation);
        entry.setCallSign(QString::fromLatin1(callSign));
        entry.focusFrequency();
        return;
    }
    CallbookLookupWindow* w = qrzWindow(session.window());
    // 4. The entry's line.
    w->Text1->setText(found > 0 ? qrzLineText(buffer) : QString());
    short length = 0;
    // 5. Licence class, untrimmed.
    qrz::QRZField(qrz::kFieldClass, buffer, length);
    w->Label4->setText(length >= 1 ? QString::fromLatin1(buffer.left(length)) : QString());
    // 6. City, then ", " and the state only when the state has text.
    qrz::QRZField(qrz::kFieldCity, buffer, length);
    QString place;
    if (length > 0) {
        place = QString::fromLatin1(buffer.left(length)).trimmed();
        // The state is asked for only when there is a city, so without one the label stays empty.
        // "Dayton" and "OH" give "Dayton, OH". The city is already copied into place when this
        // call overwrites the buffer.
        qrz::QRZField(qrz::kFieldState, buffer, length);
        if (length > 0)
            place += QStringLiteral(", ") + QString::fromLatin1(buffer.left(length)).trimmed();
    }
    w->Label5->setText(place);
    // 7.
    CenterForm(w);
    ui().setBusy(false);
    ui().showModal(w);
}

} // namespace dx
