/*
 * Shows which US states the log has worked or confirmed on a map, and opens a list of one state's
 * contacts on a click. mnuWAS_Click reads the State values through the session, tallies them and
 * hands the result to showWorked, which colours labels, fills and totals together.
 * StateLabel_Click goes another way: GetStateContacts opens its own log handle, fills the list
 * window and leaves its result in StateListFound and StateListCount, which the click handler then
 * reads. Both paths leave a list request in the window that listWindow picks.
 */
#include "reports/WorkedStatesMapWindow.h"

#include "session/AppWindows.h"
#include "platform/AccentColours.h"
#include "platform/Ui.h"
#include "queries/ContactListWindow.h"
#include "reports/USMapView.h"
#include "reports/WorkedStates.h"
#include "store/LogSummary.h"
#include "session/LogSession.h"
#include "shared/AppPaths.h"
#include "shared/NumText.h"
#include "shared/Routines.h"
#include "store/DbEngine.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

using namespace dx;

namespace {

const QColor kWorkedText(0, 0, 255);
const QColor kUnworkedText(255, 0, 0);

// A QPointer turns null by itself when the window is destroyed with its parent, so instance() then
// builds a new one instead of returning a dangling pointer.
QPointer<WorkedStatesMapWindow>& theMap()
{
    static QPointer<WorkedStatesMapWindow> map;
    return map;
}

} // namespace

WorkedStatesMapWindow::WorkedStatesMapWindow(LogSession* session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("DXUSMap"));
    setWindowTitle(tr("Worked All States"));
    // No control box: "Return" hides the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    resize(twips(9240), twips(6330));

    picMap = new USMapView(this);
    // The total labels come from the map view, so picMap has to be built before these two pointers
    // are taken.
    lblTotalWorked = picMap->lblTotalWorked;
    lblTotalUnWorked = picMap->lblTotalUnWorked;
    connect(picMap, &USMapView::stateClicked, this, &WorkedStatesMapWindow::StateLabel_Click);

    lblHint = new QLabel(tr("Click on State letters to view logged contacts."), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    QFont hintFont = lblHint->font();
    hintFont.setPointSizeF(9.75);
    lblHint->setFont(hintFont);
    setAccent(lblHint, Accent::Navy);

    cmdReturn = new QPushButton(tr("&Return"), this);
    cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
    cmdReturn->setAccessibleName(tr("Return"));
    // Push buttons in a QDialog are auto-default otherwise, and Enter could then press Return and
    // hide the map.
    cmdReturn->setAutoDefault(false);
    cmdReturn->setMinimumSize(twips(735), twips(420));
    connect(cmdReturn, &QPushButton::clicked, this, &WorkedStatesMapWindow::cmdReturn_Click);

    cboCount = new QComboBox(this);
    cboCount->setObjectName(QStringLiteral("cboCount"));
    cboCount->setAccessibleName(tr("States count when"));
    // The order must match StateCount, because mnuWAS_Click casts the index: item 2, LoTW, becomes
    // StateCount::Lotw.
    cboCount->addItems({tr("Worked"), tr("Confirmed by card"),
                        tr("Confirmed by LoTW"), tr("Confirmed by card or LoTW")});
    // The activated signal comes only from the user's pick, not from setCurrentIndex, so setCount
    // can move the box without calling itself again.
    connect(cboCount, &QComboBox::activated, this, &WorkedStatesMapWindow::setCount);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cboCount);
    bottom->addWidget(lblHint, 1);
    bottom->addWidget(cmdReturn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(90), twips(60), twips(90), twips(60));
    layout->addWidget(picMap, 1);
    layout->addLayout(bottom);
}

WorkedStatesMapWindow::~WorkedStatesMapWindow() = default;

// The session counts only on the call that creates the window; while that window lives, later
// calls return it with its first session.
WorkedStatesMapWindow* WorkedStatesMapWindow::instance(LogSession& session)
{
    if (!theMap())
        theMap() = new WorkedStatesMapWindow(&session, session.window());
    return theMap();
}

WorkedStatesMapWindow* WorkedStatesMapWindow::existing() { return theMap(); }

QLabel* WorkedStatesMapWindow::stateLabel(const QString& code) const { return picMap->stateLabel(code); }

// Reads the colour back from the label's palette; a code without a label gives an invalid QColor.
QColor WorkedStatesMapWindow::labelColour(const QString& code) const
{
    QLabel* l = stateLabel(code);
    return l ? l->palette().color(QPalette::WindowText) : QColor();
}

// Expects the map to have a label for each of the fifty codes. Text colour and fill follow the
// same test in one pass, and the second total is derived from the first: 12 worked gives 38
// unworked.
void WorkedStatesMapWindow::showWorked(const WorkedStates& worked)
{
    // Every computation starts from all labels red, so a state whose last
    // contact was deleted turns red again and the colours agree with the totals.
    QSet<QString> fill;
    for (const QString& code : stateCodes()) {
        QLabel* l = stateLabel(code);
        const bool isWorked = worked.isWorked(code);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, isWorked ? kWorkedText : kUnworkedText);
        l->setPalette(pal);
        if (isWorked)
            fill.insert(code);
    }
    picMap->setWorkedFill(fill);
    lblTotalWorked->setText(signText(worked.worked));
    lblTotalUnWorked->setText(signText(worked.unworked()));
    lblTotalWorked->adjustSize();
    lblTotalUnWorked->adjustSize();
}

// Reads the choice in cboCount on each run, so it serves both the menu item and a change of the
// box. An empty log returns before the window is shown.
void WorkedStatesMapWindow::mnuWAS_Click()
{
    if (!session_ || session_->empty)
        return;
    ui().setBusy(true);
    QStringList states;
    // A combo box with nothing selected reports -1, which is raised to 0 and so counts as Worked.
    const auto count = StateCount(std::max(0, cboCount->currentIndex()));
    try {
        Database& db = session_->open();
        // Comes before the reading below, because keptUsContactStates takes its answer from the
        // kept counts and does not look at the contacts.
        repairSummaries(db);
        states = keptUsContactStates(db);
        if (!states.isEmpty() && count != StateCount::Worked)
            states = keptUsContactStates(db, count);
    } catch (const DbError& e) {
        // A log that cannot be read ends the command; the map is left as it was.
        ShowError(QString(), e);
        return;
    }
    if (states.isEmpty()) {
        // Labels and totals stay as they are.
        ui().message(tr("No US Contacts"));
        ui().setBusy(false);
    } else {
        session_->setStatus(tr("Computing VO Verirudi"));
        if (count == StateCount::Worked)
            picMap->setLegendWords(tr("Worked"), tr("UnWorked"));
        else
            picMap->setLegendWords(tr("Confirmed"), tr("Not confirmed"));
        showWorked(tallyWorkedStates(states));
        session_->setStatus(QString());
        // The kind turns domestic; the state of the last clicked state stays.
        ContactListWindow* list = listWindow();
        list->setListRequest({ListKind::Domestic, list->listRequest().state});
        ui().setBusy(false);
    }
    // Also reached after the no-contacts message, so the window opens with whatever colours it
    // had. raise and activateWindow matter when the map is already open behind another window.
    show();
    raise();
    activateWindow();
}

// After a user's pick the box already stands at the choice; a call from code moves it here. While
// the map is hidden only the choice is kept, and the next mnuWAS_Click counts by it.
void WorkedStatesMapWindow::setCount(int choice)
{
    if (cboCount->currentIndex() != choice)
        cboCount->setCurrentIndex(choice);
    if (isVisible())
        mnuWAS_Click();
}

// Looked up at each use, so a program list window that is registered later takes over from the
// private one. The private one is a child of this window and is deleted with it.
ContactListWindow* WorkedStatesMapWindow::listWindow()
{
    if (windows().foreig)
        return windows().foreig;
    // The program loads the list window at start; without one (a window
    // used on its own) the map keeps one of its own.
    if (!ownList_)
        ownList_ = new ContactListWindow(this);
    return ownList_;
}

void WorkedStatesMapWindow::StateLabel_Click(const QString& code)
{
    ui().setBusy(true);
    // Set before the search, so the request holds this state even when no contact is found;
    // mnuWAS_Click later carries the same state over.
    listWindow()->setListRequest({ListKind::Domestic, code});
    GetStateContacts(code);
    if (!StateListFound)
        return;
    ContactListWindow* list = listWindow();
    list->setKindLabel(tr("Domestic Contacts"));
    list->setListCaption(tr("Domestic Contacts List for ") + code);
    list->setCountLabel(StateListCount);
    list->showList();
}

void WorkedStatesMapWindow::GetStateContacts(const QString& lsState)
{
    // Cleared first, so that an exception or an empty result leaves "not found" and 0 rather than
    // the previous state's answer.
    StateListFound = false;
    StateListCount = 0;
    try {
        stateDb_ = Database::open(logPath());
        const QString where = QStringLiteral(" FROM dx_contact WHERE us = 'Y' AND ") + textEquals(QStringLiteral("state"), lsState);
        // Counts with the same condition that ListSource gets below. The two must stay alike, or
        // the count label would disagree with the rows listed.
        const qint64 count =
            stateDb_->scalar(QStringLiteral("SELECT COUNT(*)") + where, {lsState}).toLongLong();
        if (count <= 0) {
            ui().message(tr("No Contacts Found For ") + lsState);
            stateDb_.reset();
        } else {
            // By call sign, the first block now and the rest as the grid scrolls.
            ContactListWindow* list = listWindow();
            list->clearRows();
            StateListFound = list->showRowsFrom(std::make_unique<ListPager>(
                stateDb_, ListSource{QStringLiteral("us = 'Y' AND ") + textEquals(QStringLiteral("state"), lsState),
                                     {lsState}, ListOrder::CallSign, LocationStyle::WithState, true}));
            // The full count goes in here, not the size of the first block; it stays 0 if the list
            // could not show its rows.
            StateListCount = StateListFound ? count : 0;
        }
    } catch (const DbError& e) {
        // Reported as not found: the list window is not shown.
        stateDb_.reset();
        StateListCount = 0;
        ShowError(QString(), e);
    }
    ui().setBusy(false);
}

void WorkedStatesMapWindow::cmdReturn_Click() { hide(); }

void WorkedStatesMapWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Centres on the first showing only, so a map the user has moved comes back where it was left.
    if (!centred_) {
        centred_ = true;
        CenterForm(this);
    }
}
