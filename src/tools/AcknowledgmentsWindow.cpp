/*
 * Builds the modal Acknowledgments dialog, a heading above coloured paragraphs of thanks and a
 * drawn globe, and shares one instance through ackWindow(). Its content is fixed at construction,
 * so nothing is refreshed when it is shown. The Close button hides the dialog for reuse, while
 * closing it through the window system deletes it and makes ackWindow() build another.
 */
#include "tools/AcknowledgmentsWindow.h"

#include "platform/AccentColours.h"
#include "shared/Routines.h"
#include "tools/SplashWindow.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

AcknowledgmentsWindow::AcknowledgmentsWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DXAck"));
    setWindowTitle(tr("Acknowledgments"));
    setModal(true);
    // Closing through the window system discards the window.
    setAttribute(Qt::WA_DeleteOnClose);

    pnlHeading = new QFrame(this);
    pnlHeading->setObjectName(QStringLiteral("pnlHeading"));
    pnlHeading->setFrameShape(QFrame::Panel);
    pnlHeading->setFrameShadow(QFrame::Raised);
    lblHeading = new QLabel(tr("Acknowledgments"), pnlHeading);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    lblHeading->setAlignment(Qt::AlignCenter);
    QFont f = lblHeading->font();
    f.setBold(true);
    lblHeading->setFont(f);
    auto* head = new QVBoxLayout(pnlHeading);
    head->addWidget(lblHeading);

    // Makes one wrapped, coloured paragraph owned by the dialog. The text arrives already
    // translated, because the translation tools collect only literals written inside tr().
    auto paragraph = [this](const char* name, const QString& text, const char* colour) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setWordWrap(true);
        // The colour is given by name, so it must be one QColor knows; an unknown name would
        // produce an invalid colour.
        dx::setAccent(l, QColor(QLatin1String(colour)));
        return l;
    };
    lblTesters = paragraph("lblTesters",
        tr("Thanks to the operators who suggested features and tested the program on the air."),
        "darkblue");
    lblCallbook = paragraph("lblCallbook",
        tr("Thanks to the US licensing authority, whose public licence files feed the callbook search."),
        "darkgreen");
    lblBearings = paragraph("lblBearings",
        tr("Thanks to the author of the bearing and distance program started from the Bearings menu."),
        "darkred");
    lblGlobe = paragraph("lblGlobe",
        tr("The globe picture is drawn by the program itself."), "purple");
    picSmall = new QLabel(this);
    picSmall->setObjectName(QStringLiteral("picSmall"));
    picSmall->setAccessibleName(tr("Globe"));
    // Drawn once here, and the label keeps the pixmap for the life of the dialog.
    picSmall->setPixmap(dx::globePixmap(dx::twips(480)));
    picSmall->setAlignment(Qt::AlignCenter);

    cmdClose = new QPushButton(tr("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAccessibleName(tr("Close"));
    connect(cmdClose, &QPushButton::clicked, this, &AcknowledgmentsWindow::cmdClose_Click);

    auto* box = new QVBoxLayout(this);
    box->addWidget(pnlHeading);
    // The order of this list is the order from top to bottom in the window.
    for (QLabel* l : {lblTesters, lblCallbook, lblBearings, lblGlobe, picSmall})
        box->addWidget(l);
    box->addWidget(cmdClose, 0, Qt::AlignHCenter);
    resize(dx::twips(3750), dx::twips(5040));
    dx::CenterForm(this);
}

// Hides instead of closing, since a close would delete the dialog through WA_DeleteOnClose.
void AcknowledgmentsWindow::cmdClose_Click() { hide(); }

namespace dx {

AcknowledgmentsWindow* ackWindow(QWidget* parent)
{
    // The guarded pointer becomes null when the dialog is deleted, which is what prompts a new one
    // below. As long as a dialog lives, the parent passed in has no effect.
    static QPointer<AcknowledgmentsWindow> window;
    if (!window)
        window = new AcknowledgmentsWindow(parent);
    return window;
}

} // namespace dx
