/*
 * Shows the program's message boxes, file dialogs and progress windows through Qt, behind the
 * replaceable Ui interface. ui() gives the object installed with setUi or else a QtUi made on
 * first use, and ShowError goes through it. Message boxes, password prompts and progress windows
 * without a parent attach to ownerWindow. The busy state is kept in busy_ and stands for one
 * override cursor, which is taken off while a modal box is open.
 */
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
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>

namespace dx {

namespace {
// Not owned: the installed object must live as long as it is in use. Null brings back the QtUi.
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
    // The active modal widget comes first, so that a new box opens in front of a dialog already on
    // the screen.
    for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (w && w->isVisible())
            return w->window();
    }
    // Without an active window, as when another program has the focus, a visible main window
    // serves. Null leaves the box without a parent.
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
        // The Return key answers No here, but Yes in the three-button form below.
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
    // exec runs its own event loop, and the zero-delay timer set above fires inside it. Here busy_
    // stays true throughout, and only the cursor is removed and put back.
    const int r = box.exec();
    if (wasBusy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    switch (r) {
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    // Results not listed above count as Ok, except in a Yes/No box, where they count as No.
    default: return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
    }
}

int QtUi::showModal(QDialog* dialog)
{
    const bool wasBusy = busy_;
    // Unlike message, this ends the busy state for good: nothing restores it after exec, so a
    // caller that goes on working has to call setBusy(true) again.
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
    // Calls do not nest: two setBusy(true) in a row set one cursor, and a single setBusy(false)
    // removes it. Qt stacks override cursors, so without this check a repeated call would leave
    // one behind.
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
    // Cancelling leaves password as it was; an accepted empty entry overwrites it.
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
    // Runs for number 0 as well, where no box is shown, so the busy state ends either way.
    ui().setBusy(false);
}

namespace {

// QProgressDialog counts in int: the work is shown in thousandths.
class QtProgressWindow : public ProgressWindow {
public:
    QtProgressWindow(QWidget* parent, const QString& title, const QString& label, qint64 whole)
        : dialog_(label, QCoreApplication::translate("Ui", "Cancel"), 0, 1000, parent), whole_(whole)
    {
        dialog_.setWindowTitle(title);
        dialog_.setAccessibleName(title);
        dialog_.setWindowModality(Qt::ApplicationModal);
        // Work expected to finish within half a second shows no window at all.
        dialog_.setMinimumDuration(500);
        // With these two left on, the dialog would reset and hide itself on reaching 1000, before
        // its owner is done with it.
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        dialog_.setValue(0);
    }
    bool advance(qint64 done) override
    {
        // Multiplying before dividing keeps the fraction: 500 of 2000 gives 250, while 500 / 2000
        // would already be 0. Counts beyond the whole stay at 1000, and a whole of zero or less
        // shows as finished.
        const int v = whole_ > 0 ? int(std::clamp<qint64>(done * 1000 / whole_, 0, 1000)) : 1000;
        // Repeated values are skipped because setValue on a modal dialog may itself process
        // events, which would slow down frequent calls.
        if (v != dialog_.value())
            dialog_.setValue(v);
        // Window events run only while the dialog shows: being application
        // modal, it keeps every other command out meanwhile.
        if (dialog_.isVisible())
            QCoreApplication::processEvents();
        return !dialog_.wasCanceled();
    }

private:
    QProgressDialog dialog_;
    qint64 whole_;
};

} // namespace

std::unique_ptr<ProgressWindow> QtUi::progress(QWidget* parent, const QString& title, const QString& label,
                                               qint64 whole)
{
    // The dialog is a member of the returned object, not a separate allocation, so that object
    // must be destroyed before the parent window, which would otherwise delete its child.
    return std::make_unique<QtProgressWindow>(parent ? parent : ownerWindow(), title, label, whole);
}

} // namespace dx
