/*
 * Builds the modal About dialog and hands out one shared instance of it through aboutWindow(). The
 * constructor lays out the labels, and showEvent() fills in the version and folder each time the
 * dialog appears. The Close button only hides the dialog, so the same object is shown again;
 * closing it through the window system deletes it, and the next aboutWindow() call builds a new
 * one.
 */
#include "tools/AboutWindow.h"

#include "platform/AccentColours.h"
#include "shared/AppPaths.h"
#include "shared/Routines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef DXSKYVANE_VERSION
// Used only when the build does not define the version itself.
#define DXSKYVANE_VERSION "1.0.0"
#endif

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DXAbout"));
    setWindowTitle(tr("About"));
    // CustomizeWindowHint switches off the default title bar hints, so only the title and the
    // close button are asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // Closing through the window system discards the window.
    setAttribute(Qt::WA_DeleteOnClose);

    pnlTitle = new QFrame(this);
    pnlTitle->setObjectName(QStringLiteral("pnlTitle"));
    pnlTitle->setFrameShape(QFrame::Panel);
    pnlTitle->setFrameShadow(QFrame::Raised);
    lblTitle = new QLabel(QStringLiteral("VO Verirudi Skyvane"), pnlTitle);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont f = lblTitle->font();
    f.setPointSizeF(9.75);
    f.setBold(true);
    f.setItalic(true);
    lblTitle->setFont(f);
    dx::setAccent(lblTitle, dx::Accent::Blue);
    // Only a starting text: showEvent() replaces it with the result of versionLine().
    lblVersion = new QLabel(tr("Version 1.0"), pnlTitle);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblDate = new QLabel(tr("May 1997"), pnlTitle);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    lblAuthor = new QLabel(tr("Written by the DX Skyvane developers"), pnlTitle);
    lblAuthor->setObjectName(QStringLiteral("lblAuthor"));
    lblEmail = new QLabel(tr("eMail address:  dxskyvane@example.org"), pnlTitle);
    lblEmail->setObjectName(QStringLiteral("lblEmail"));
    lblFolder = new QLabel(pnlTitle);
    lblFolder->setObjectName(QStringLiteral("lblFolder"));
    lblFolder->setWordWrap(true);
    // Lets the user mark the path with the mouse and copy it.
    lblFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (QLabel* l : {lblVersion, lblDate, lblAuthor, lblEmail, lblFolder})
        l->setAlignment(Qt::AlignCenter);
    auto* inner = new QVBoxLayout(pnlTitle);
    for (QLabel* l : {lblTitle, lblVersion, lblDate, lblAuthor, lblEmail, lblFolder})
        inner->addWidget(l);

    cmdClose = new QPushButton(tr("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAccessibleName(tr("Close"));
    connect(cmdClose, &QPushButton::clicked, this, &AboutWindow::cmdClose_Click);
    auto* box = new QVBoxLayout(this);
    box->addWidget(pnlTitle);
    box->addWidget(cmdClose, 0, Qt::AlignHCenter);
    resize(dx::twips(3720), dx::twips(2955));
    dx::CenterForm(this);
}

// Refreshes the texts here rather than in the constructor, because a hidden dialog can be shown
// again much later.
void AboutWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    lblVersion->setText(dx::versionLine(QStringLiteral(DXSKYVANE_VERSION)));
    const QString folder = QDir::toNativeSeparators(dx::appFolder());
    lblFolder->setText(tr("Files: ") + folder);
    lblFolder->setAccessibleName(tr("Application folder ") + folder);
}

// Hiding does not trigger WA_DeleteOnClose, so the object survives for the next opening.
void AboutWindow::cmdClose_Click() { hide(); }

namespace dx {

QString versionLine(const QString& version)
{
    const QStringList parts = version.split(u'.');
    QStringList numbers;
    for (int i = 0; i < 3; ++i)
        numbers << QString::number(i < parts.size() ? parts.at(i).toInt() : 0);
    // A free function has no tr(), so the translation context is named by hand to match the
    // dialog's own.
    return QCoreApplication::translate("AboutWindow", "Version ") + numbers.join(u'.');
}

AboutWindow* aboutWindow(QWidget* parent)
{
    // QPointer turns null by itself when the dialog is deleted, be it by closing or by its parent.
    // The parent argument counts only when a dialog is created; a call that finds a living one
    // ignores it.
    static QPointer<AboutWindow> window;
    if (!window)
        window = new AboutWindow(parent);
    return window;
}

} // namespace dx
