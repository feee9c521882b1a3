// The main window's handling of its entry fields' keys, focus and mouse:
// capitals as typed, digits only in the frequency box, the checks made when
// a box is left, picks from the lists' drop-downs, the status-line hints
// and the tool tips.
#include "app/DXMain.h"

#include "app/ContactGridModel.h"
#include "logging/BandPlan.h"
#include "platform/Ui.h"
#include "shared/LongText.h"
#include "shared/NumText.h"
#include "shared/TextOrder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QTableView>
#include <QTextEdit>

#include <algorithm>

using dx::ui;

namespace {

// A typed character that has a capital form (any alphabet).
bool hasCapital(const QString& t) { return !t.isEmpty() && dx::upperText(t) != t; }

} // namespace

// Sets up the tables that eventFilter looks things up in, then installs the filter on every object
// in them. The child widgets must exist by now, since their pointers are the keys.
void DXMain::installEntryFilters()
{
    // Key filters, leave checks and status-line hints.
    upperCaseBoxes_ = {txtTime, txtSignal, RSTr, txtUS, cboState, cboState->lineEdit(),
                       cboCallSign, cboCallSign->lineEdit(), cboLocation, cboLocation->lineEdit()};
    // Mouse events go to the innermost widget, so a combo box's edit field and a text box's
    // viewport need entries of their own beside, or instead of, the outer control.
    statusHints_ = {
        {txtFreq, tr("Frequency of Contact in Mhz.")},
        {cboCallSign, tr("CallSign of Contact")},
        {cboCallSign->lineEdit(), tr("CallSign of Contact")},
        {txtDate, tr("Date of Contact")},
        {txtTime, tr("Time of Contact")},
        {cboLocation, tr("Contact Qth")},
        {cboLocation->lineEdit(), tr("Contact Qth")},
        {txtComment, tr("General Comments")},
        {txtComment->viewport(), tr("General Comments")},
        {txtSignal, tr("Sent Signal Strength ie. S9")},
        {RSTr, tr("Received Signal Strength ie. S9")},
        {cboMode, tr("Mode of Contact")},
        {txtUS, tr("Is Contact Qth in the USA?")},
        {SSDBGrid1->viewport(), tr("Display VO Verirudi")},
        {pnlBrowse, tr("Move through VO Verirudi")},
        {cmdFirst, tr("Move through VO Verirudi")},
        {cmdPrev, tr("Move through VO Verirudi")},
        {cmdNext, tr("Move through VO Verirudi")},
        {cmdLast, tr("Move through VO Verirudi")},
    };
    // A set, because many boxes are in both tables and each needs the filter once.
    QSet<QObject*> filtered;
    for (QObject* o : upperCaseBoxes_)
        filtered.insert(o);
    for (auto it = statusHints_.cbegin(); it != statusHints_.cend(); ++it)
        filtered.insert(it.key());
    for (QObject* o : {static_cast<QObject*>(txtFreq), static_cast<QObject*>(txtComment),
                       static_cast<QObject*>(background_)})
        filtered.insert(o);
    for (QObject* o : filtered) {
        o->installEventFilter(this);
        // Without tracking, a widget gets mouse moves only while a button is held, and the hints
        // would not follow the pointer.
        if (auto* w = qobject_cast<QWidget*>(o))
            w->setMouseTracking(true);
    }
    setMouseTracking(true);
    connect(txtFreq, &QLineEdit::textEdited, this, &DXMain::showTypedBand);
    // The grid is reached by keyboard too; its place in the Tab order stays.
    SSDBGrid1->installEventFilter(this);
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_G)}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &DXMain::focusGrid);
    }
}

// The shortcut reason is not one that eventFilter ignores, so the box being left still gets its
// check.
void DXMain::focusGrid() { SSDBGrid1->setFocus(Qt::ShortcutFocusReason); }

// Moves the grid's current row for a navigation key and shows that row's contact. True means the
// key is used up; false hands it on to the table's own handling.
bool DXMain::gridKey(int key)
{
    const int rows = gridModel->rowCount();
    if (rows == 0)
        return true;
    const int row = SSDBGrid1->currentIndex().row();
    const int rowHeight = std::max(SSDBGrid1->verticalHeader()->defaultSectionSize(), 1);
    // One row less than fits, so that a row of the old page stays in view: a viewport 400 high
    // with rows of 20 moves by 19. A very low grid still moves by 1.
    const int page = std::max(SSDBGrid1->viewport()->height() / rowHeight - 1, 1);
    // The row is -1 when nothing is current. Down then gives 0 by itself, while Up and PageUp need
    // their own case for it.
    int to = row;
    switch (key) {
    case Qt::Key_Up: to = row < 0 ? 0 : row - 1; break;
    case Qt::Key_Down: to = row + 1; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = rows - 1; break;
    case Qt::Key_PageUp: to = row < 0 ? 0 : row - page; break;
    case Qt::Key_PageDown: to = row + page; break;
    default: return false;
    }
    // Steps past either end stop there: in 100 rows, PageDown by 19 from row 90 gives 109 and
    // lands on 99. If that is the row already current, the contact is not shown again.
    to = std::clamp(to, 0, rows - 1);
    if (to == row)
        return true;
    const QModelIndex index = gridModel->index(to, std::max(SSDBGrid1->currentIndex().column(), 0));
    SSDBGrid1->setCurrentIndex(index);
    SSDBGrid1->scrollTo(index);
    // As a click: the contact of the row is shown.  Showing it puts the
    // focus into the frequency box; it comes straight back, without the
    // checks of leaving that box.
    bouncingFocus_ = true;
    SSDBGrid1_Click();
    SSDBGrid1->setFocus(Qt::OtherFocusReason);
    bouncingFocus_ = false;
    return true;
}

// Runs at each edit by the user, not when code sets the text. Caption and "tag" change together,
// and both go blank when the number lies in no band, so a half-typed frequency does not keep the
// previous band.
void DXMain::showTypedBand()
{
    const QString text = txtFreq->text().trimmed();
    QString caption;
    QString number;
    if (!text.isEmpty()) {
        // Read as leaving the box reads it: to the 100 Hz shown.
        const double mhz = dx::numericValue(dx::formatFrequency(dx::typedNumericValue(text)));
        if (auto row = dx::BandPlan::find(mhz)) {
            caption = row->label;
            number = QString::number(row->number);
        }
    } else if (!IsNew && shownBandOnly != 0) {
        // A contact stored with its band alone keeps it while its box is empty.
        caption = dx::BandPlan::caption(shownBandOnly);
        number = QString::number(shownBandOnly);
    }
    lblFreq->setText(caption);
    lblFreq->setProperty("tag", number);
}

void DXMain::mnuToolTipsOn_Click()
{
    cboCallSign->setToolTip(tr("CallSign of DX Contact"));
    cboLocation->setToolTip(tr("City Name if Domestic, Country Location if Foreign"));
    cboMode->setToolTip(tr("Mode of DX Contact"));
    cboLocType->setToolTip(tr("Location Type of DX Contact"));
    cboState->setToolTip(tr("For Domestic Contacts, select a State"));
    cmdLast->setToolTip(tr("Move to Last DX Contact"));
    cmdFirst->setToolTip(tr("Move to First DX Contact"));
    cmdPrev->setToolTip(tr("Move to Previous DX Contact"));
    cmdNext->setToolTip(tr("Move to Next DX Contact"));
    pnlToolTip->setText(tr("TTip"));
    pnlToolTip->show();
}

// Covers the same nine controls that mnuToolTipsOn_Click gives tips to; a control added there has
// to be added here, or its tip stays on.
void DXMain::mnuToolTipsOff_Click()
{
    for (QWidget* w : std::initializer_list<QWidget*>{cboCallSign, cboLocation, cboMode, cboLocType,
                                                      cboState, cmdLast, cmdFirst, cmdPrev, cmdNext})
        w->setToolTip(QString());
    pnlToolTip->clear();
    pnlToolTip->hide();
}

void DXMain::mouseMoveEvent(QMouseEvent* e)
{
    // Moves a control left unhandled reach here too; only the background clears.
    QWidget* over = childAt(e->position().toPoint());
    if (!over || over == background_)
        setStatus(QString());
    QMainWindow::mouseMoveEvent(e);
}

// Returning true swallows the event before the box sees it, which happens for grid keys, refused
// characters and replaced letters. Everything else goes on to the base class and then to the box,
// so the focus checks add to normal handling and do not replace it.
bool DXMain::eventFilter(QObject* watched, QEvent* event)
{
    // The combo boxes and their edit fields are handled as one control.
    QObject* control = watched;
    // control is what the focus checks compare with. The hints and the capitals use watched
    // itself, because their tables list the edit fields separately.
    if (watched == cboCallSign->lineEdit())
        control = cboCallSign;
    else if (watched == cboLocation->lineEdit())
        control = cboLocation;
    else if (watched == cboState->lineEdit())
        control = cboState;

    // Releasing the mouse or pressing Return, Enter or Select in a drop-down counts as a pick;
    // moving through the list with the arrows does not. The event itself is passed on, so the list
    // still acts on it.
    if ((event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyPress) &&
        (watched == cboCallSign->view() || watched == cboCallSign->view()->viewport() ||
         watched == cboLocation->view() || watched == cboLocation->view()->viewport())) {
        if (event->type() == QEvent::MouseButtonRelease)
            popupPick_ = true;
        else {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select)
                popupPick_ = true;
        }
        return QMainWindow::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto it = statusHints_.constFind(watched);
        if (it != statusHints_.cend()) {
            setStatus(*it);
        } else if (watched == background_) {
            auto* m = static_cast<QMouseEvent*>(event);
            if (!background_->childAt(m->position().toPoint()))
                setStatus(QString());
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        // Alt and Shift combinations are left to the table. Control is not excluded, so Ctrl+Home
        // works as Home does.
        if (watched == SSDBGrid1 && !(k->modifiers() & (Qt::AltModifier | Qt::ShiftModifier)) &&
            gridKey(k->key()))
            return true;
        const QString t = k->text();
        // Combinations with Control, Alt or Meta are commands, not typing; checking them as
        // characters would get in the way of shortcuts such as Ctrl+C.
        const bool plain = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (watched == txtFreq && plain && t.size() == 1) {
            const ushort c = t[0].unicode();
            // Typed characters only; Tab, Escape and Delete move or edit as usual.
            // The decimal separator of the operator's language passes with the point.
            if (c == 8 || c == 13 || c == 32 || dx::isTypedDecimalPoint(t[0]) || (c >= 48 && c <= 57)) {
                setStatus(QString());
            } else if (c >= 32) {
                setStatus(tr("Frequency Values Must Be Numeric"));
                ui().setBusy(false);
                return true;
            }
        } else if (upperCaseBoxes_.contains(watched) && plain && hasCapital(t)) {
            // A typed "k" is swallowed and "K" sent in its place. The new event comes through this
            // filter again, but its text has no further capital form, so it goes on to the box
            // instead of looping. sendEvent returns only after delivery, so the event can live on
            // the stack.
            QKeyEvent upper(QEvent::KeyPress, k->key(), k->modifiers(), dx::upperText(t),
                            k->isAutoRepeat(), ushort(k->count()));
            QCoreApplication::sendEvent(watched, &upper);
            return true;
        }
        break;
    }
    case QEvent::FocusIn: {
        auto* f = static_cast<QFocusEvent*>(event);
        // Entering the call sign box enables these buttons. Focus that returns from a closed
        // drop-down or a window switch is not an entry, and leaves them as they are.
        if (control == cboCallSign && f->reason() != Qt::PopupFocusReason &&
            f->reason() != Qt::ActiveWindowFocusReason) {
            cmdSave->setEnabled(true);
            cmdDelete->setEnabled(true);
            cmdEquip->setEnabled(true);
        }
        break;
    }
    case QEvent::FocusOut: {
        auto* f = static_cast<QFocusEvent*>(event);
        // An opened drop-down or a switch to another window does not count as leaving the box.
        // bouncingFocus_ marks focus moves made by the code itself, which must not start the
        // checks either.
        if (f->reason() == Qt::PopupFocusReason || f->reason() == Qt::ActiveWindowFocusReason ||
            bouncingFocus_)
            break;
        if (control == txtFreq) {
            // Cancel and Quit never check the box they leave: their clicks always work.
            if (const QWidget* to = QApplication::focusWidget(); to != cmdCancel && to != cmdQuit)
                txtFreq_LostFocus();
        } else if (control == cboCallSign) {
            callSignLostFocus();
        } else if (control == cboState) {
            // Leaving the state box overwrites whatever the US box held: a chosen state means "Y",
            // an empty one "N".
            txtUS->setText(cboState->currentText().isEmpty() ? QStringLiteral("N") : QStringLiteral("Y"));
        } else if (control == txtComment || control == txtSignal) {
            const bool comment = control == txtComment;
            QString text = comment ? dx::boxText(txtComment) : txtSignal->text();
            // Each time the box is left, one quote goes: "Bob's dog's" becomes "Bobs dog's" and
            // the focus returns, so the second quote is caught when the box is left again.
            if (const int q = text.indexOf(u'\''); q >= 0) {
                ui().message(tr("Single Quote is an Invalid Character..."));
                text.remove(q, 1);
                comment ? dx::showText(txtComment, text) : txtSignal->setText(text);
                // Taking the focus back makes the box just entered lose it; the flag keeps that
                // box's own leave check from running.
                bouncingFocus_ = true;
                static_cast<QWidget*>(control)->setFocus();
                bouncingFocus_ = false;
            }
        }
        break;
    }
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}
