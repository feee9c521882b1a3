#include "platform/Ui.h"

#include "shared/Routines.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

namespace dx {

namespace {
Ui* g_installed = nullptr;
}

Ui& ui()
{
    if (g_installed)
        return *g_installed;
    static QtUi real;
    return real;
}

void setUi(Ui* u) { g_installed = u; }

QWidget* ownerWindow()
{
    for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (w && w->isVisible())
            return w->window();
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    }
    return nullptr;
}

MsgResult QtUi::message(const QString& text, const QString& title, MsgButtons buttons,
                        MsgIcon icon)
{
    QMessageBox box(ownerWindow());
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Stop: box.setIcon(QMessageBox::Critical); break;
    }
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    }
    // The busy pointer must not hide the box's buttons.
    const bool wasBusy = busy_;
    if (wasBusy)
        QGuiApplication::restoreOverrideCursor();
    // Raised once shown, so it comes up in front of its window.
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
    });
    const int r = box.exec();
    if (wasBusy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    switch (r) {
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
    }
}

int QtUi::showModal(QDialog* dialog)
{
    const bool wasBusy = busy_;
    if (wasBusy) {
        QGuiApplication::restoreOverrideCursor();
        busy_ = false;
    }
    QTimer::singleShot(0, dialog, [dialog] {
        dialog->raise();
        dialog->activateWindow();
    });
    return dialog->exec();
}

void QtUi::beep() { QApplication::beep(); }

void QtUi::setBusy(bool busy)
{
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void QtUi::processEvents() { QCoreApplication::processEvents(); }

QString QtUi::openFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString QtUi::saveFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, QString(), filter);
}

bool QtUi::askPassword(const QString& prompt, const QString& title, QString& password)
{
    bool ok = false;
    const QString typed = QInputDialog::getText(ownerWindow(), title, prompt, QLineEdit::Password,
                                                QString(), &ok);
    if (ok)
        password = typed;
    return ok;
}

void ShowError(const QString& prompt, long number, const QString& source,
               const QString& description)
{
    if (number != 0) {
        ui().beep();
        ui().message(errorBoxText(prompt, number, source, description), QCoreApplication::translate("Ui", "Error"),
                     MsgButtons::Ok, MsgIcon::Stop);
    }
    ui().setBusy(false);
}

} // namespace dx
