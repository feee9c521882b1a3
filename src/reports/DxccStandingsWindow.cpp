/*
 * Shows DXCC standings per entity in a sortable grid with totals under it, or the contacts still
 * needed, and prints whichever is on view. DxccStandingsReport takes the standings from the shared
 * index, finds or creates the window, fills it and shows it modally. showStandings keeps a copy in
 * standings_, from which setShow refills the grid and cmdPrint_Click prints the totals. The needed
 * list is read from the log again whenever that view is chosen. The index of cboShow says which
 * view is current, so setShow updates it before anything else.
 */
#include "reports/DxccStandingsWindow.h"

#include "entities/LogStandings.h"
#include "platform/Accessible.h"
#include "platform/Ui.h"
#include "reports/PrintListing.h"
#include "session/LogSession.h"
#include "shared/AppPaths.h"
#include "shared/Routines.h"
#include "store/DbEngine.h"

#include <algorithm>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Builds the text from the flag bits: 0 gives an empty string, card and LoTW together give "CL",
// and a nonzero value with neither bit gives "W".
QString mark(quint8 v)
{
    if (v == 0)
        return {};
    QString m;
    if (v & dx::kMarkCard)
        m += u'C';
    if (v & dx::kMarkLotw)
        m += u'L';
    return m.isEmpty() ? QStringLiteral("W") : m;
}

// What a mark says, heard by screen readers.
QString markWords(quint8 v)
{
    const bool card = v & dx::kMarkCard, lotw = v & dx::kMarkLotw;
    if (v == 0)
        return QCoreApplication::translate("DxccStandingsWindow", "not worked");
    if (card && lotw)
        return QCoreApplication::translate("DxccStandingsWindow", "confirmed by card and LoTW");
    if (card)
        return QCoreApplication::translate("DxccStandingsWindow", "confirmed by card");
    if (lotw)
        return QCoreApplication::translate("DxccStandingsWindow", "confirmed by LoTW");
    return QCoreApplication::translate("DxccStandingsWindow", "worked, not confirmed");
}

// The order is the one totalRow selects by and the spoken names in showStandings follow, so the
// three must change together. Being static, the names are translated at the first call and kept.
const QStringList& totalNames()
{
    static const QStringList names{QCoreApplication::translate("DxccStandingsWindow", "Worked"), QCoreApplication::translate("DxccStandingsWindow", "Card"), QCoreApplication::translate("DxccStandingsWindow", "LoTW"),
                                   QCoreApplication::translate("DxccStandingsWindow", "Either")};
    return names;
}

// Picks the counts for totals row k: 0 worked, 1 card, 2 LoTW, and any other value confirmed. The
// result refers into s, so s must outlive its use.
const std::vector<int>& totalRow(const dx::DxccStandings& s, int k)
{
    return k == 0 ? s.worked : k == 1 ? s.card : k == 2 ? s.lotw : s.confirmed;
}

// The order must match the cells built in showNeeded and the print positions in cmdPrint_Click.
QStringList neededHeadings()
{
    return {QCoreApplication::translate("DxccStandingsWindow", "Call"),   QCoreApplication::translate("DxccStandingsWindow", "Date (UTC)"), QCoreApplication::translate("DxccStandingsWindow", "Band"),
            QCoreApplication::translate("DxccStandingsWindow", "Mode"),   QCoreApplication::translate("DxccStandingsWindow", "Entity"),     QCoreApplication::translate("DxccStandingsWindow", "Would add")};
}

// For example, "2026-03-10T12:00:45Z" becomes "2026-03-10 12:00": ten characters, then five from
// index 11, which skips the T. Text shorter than 16 characters comes back unchanged.
QString utcText(const QString& stored)
{
    // Stored as 2026-03-10T12:00Z (seconds optional): date and time.
    return stored.size() >= 16 ? stored.left(10) + u' ' + stored.mid(11, 5) : stored;
}

// The three fixed headings are the ones kLeadColumns counts; the standing columns follow them. The
// constructor passes no bands, as it has no standings yet.
QStringList headings(const QList<int>& otherBands = {})
{
    return QStringList{QCoreApplication::translate("DxccStandingsWindow", "Entity"), QCoreApplication::translate("DxccStandingsWindow", "Prefix"), QStringLiteral("DXCC")}
           + dx::DxccStandings::columnCaptions(otherBands);
}

// The flags leave out ItemIsEditable, so the cell can be selected but not edited. The table given
// the item through setItem takes ownership of it.
QTableWidgetItem* item(const QString& text)
{
    auto* i = new QTableWidgetItem(text);
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return i;
}

} // namespace

DxccStandingsWindow::DxccStandingsWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DXDxccStandings"));
    setWindowTitle(tr("DXCC Standings"));
    resize(dx::twips(13500), dx::twips(7200));
    const QStringList heads = headings();

    grdStandings = new QTableWidget(0, int(heads.size()), this);
    grdStandings->setObjectName(QStringLiteral("grdStandings"));
    grdStandings->setAccessibleName(tr("DXCC standings by entity"));
    grdStandings->setHorizontalHeaderLabels(heads);
    grdStandings->verticalHeader()->hide();
    grdStandings->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdStandings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdStandings->setWordWrap(false);
    grdStandings->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdStandings->setSortingEnabled(true);

    grdTotals = new QTableWidget(kTotalRows, int(heads.size()), this);
    grdTotals->setObjectName(QStringLiteral("grdTotals"));
    grdTotals->setAccessibleName(tr("DXCC totals"));
    // Hidden, the headings still name the columns for screen readers.
    grdTotals->setHorizontalHeaderLabels(heads);
    grdTotals->horizontalHeader()->hide();
    grdTotals->verticalHeader()->hide();
    grdTotals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Both scroll bars are off, so the height must hold all four rows: four default sections and 4
    // pixels more.
    grdTotals->setFixedHeight(grdTotals->verticalHeader()->defaultSectionSize() * kTotalRows + 4);
    grdTotals->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdTotals->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The totals line up under the columns of the standings.
    connect(grdStandings->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int c, int, int size) { grdTotals->setColumnWidth(c, size); });
    // The link runs one way: the totals have no visible bar of their own and follow the standings
    // sideways.
    connect(grdStandings->horizontalScrollBar(), &QScrollBar::valueChanged,
            grdTotals->horizontalScrollBar(), &QScrollBar::setValue);

    cboShow = new QComboBox(this);
    cboShow->setObjectName(QStringLiteral("cboShow"));
    cboShow->setAccessibleName(tr("Show"));
    // The entries stand in the order of the Show enum, because the index is cast straight to it.
    cboShow->addItems({tr("Standings"), tr("Needed: worked, not confirmed")});
    // The activated signal comes from the user's choice and not from setCurrentIndex, so setShow
    // can set the index without being called again.
    connect(cboShow, &QComboBox::activated, this, [this](int i) { setShow(Show(i)); });

    const QStringList neededHeads = neededHeadings();
    grdNeeded = new QTableWidget(0, int(neededHeads.size()), this);
    grdNeeded->setObjectName(QStringLiteral("grdNeeded"));
    grdNeeded->setAccessibleName(tr("Contacts needed: worked, not confirmed"));
    grdNeeded->setHorizontalHeaderLabels(neededHeads);
    grdNeeded->verticalHeader()->hide();
    grdNeeded->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdNeeded->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdNeeded->setWordWrap(false);
    grdNeeded->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdNeeded->setSortingEnabled(true);
    grdNeeded->hide();

    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    dx::exposeValue(lblSummary, tr("DXCC"));
    cmdPrint = new QPushButton(tr("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setAccessibleName(tr("Print"));
    cmdReturn = new QPushButton(tr("&Return"), this);
    cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
    cmdReturn->setAccessibleName(tr("Return"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cboShow);
    bottom->addWidget(lblSummary, 1);
    bottom->addWidget(cmdPrint);
    bottom->addWidget(cmdReturn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdStandings, 1);
    layout->addWidget(grdNeeded, 1);
    layout->addWidget(grdTotals);
    layout->addLayout(bottom);
    connect(cmdPrint, &QPushButton::clicked, this, &DxccStandingsWindow::cmdPrint_Click);
    connect(cmdReturn, &QPushButton::clicked, this, &DxccStandingsWindow::cmdReturn_Click);
}

// Rebuilds both grids from the standings, so a sort chosen by the user is dropped. The headings
// are set again too, as the number of columns can differ from one call to the next.
void DxccStandingsWindow::showStandings(const dx::DxccStandings& standings)
{
    standings_ = standings;
    // The columns follow the bands the log holds beyond the ten.
    const QStringList heads = headings(standings.otherBands);
    const int columns = standings.columns();
    // With sorting on, a row could move as soon as its sort cell is set, and the next cells would
    // land in the wrong row.
    grdStandings->setSortingEnabled(false);
    grdStandings->clearContents();
    for (QTableWidget* g : {grdStandings, grdTotals}) {
        g->setColumnCount(int(heads.size()));
        g->setHorizontalHeaderLabels(heads);
    }
    grdStandings->setRowCount(int(standings.rows.size()));
    for (int r = 0; r < standings.rows.size(); ++r) {
        const dx::DxccStandingRow& row = standings.rows[r];
        grdStandings->setItem(r, 0, item(row.name));
        grdStandings->setItem(r, 1, item(row.prefix));
        // An entity without a positive DXCC number keeps an empty cell. The others hold an
        // integer, so 9 sorts before 100, which as text it would not.
        auto* number = item(QString());
        if (row.dxcc > 0)
            number->setData(Qt::DisplayRole, row.dxcc); // sorts as a number
        grdStandings->setItem(r, 2, number);
        for (int c = 0; c < columns; ++c) {
            auto* cell = item(mark(row.cells[size_t(c)]));
            cell->setTextAlignment(Qt::AlignCenter);
            // A screen reader hears the column heading and the mark in words, as the bare letters
            // say little when read alone.
            cell->setData(Qt::AccessibleTextRole, heads[kLeadColumns + c] + QStringLiteral(": ")
                                                      + markWords(row.cells[size_t(c)]));
            grdStandings->setItem(r, kLeadColumns + c, cell);
        }
    }
    // Shown in the country list's order until a heading is clicked.
    grdStandings->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting sorts at once by the header's indicator, so the indicator has to be cleared
    // before this.
    grdStandings->setSortingEnabled(true);

    grdTotals->clearContents();
    static const QStringList spoken{tr("Worked"), tr("Confirmed by card"),
                                    tr("Confirmed by LoTW"), tr("Confirmed by either")};
    for (int k = 0; k < kTotalRows; ++k)
        grdTotals->setItem(k, 0, item(totalNames()[k]));
    for (int c = 0; c < columns; ++c) {
        for (int k = 0; k < kTotalRows; ++k) {
            const int n = totalRow(standings, k)[size_t(c)];
            auto* cell = item(QString::number(n));
            cell->setTextAlignment(Qt::AlignCenter);
            cell->setData(Qt::AccessibleTextRole,
                          QStringLiteral("%1 %2: %3").arg(spoken[k], heads[kLeadColumns + c]).arg(n));
            grdTotals->setItem(k, kLeadColumns + c, cell);
        }
    }
    // Index 0 is the first standing column, the one right after the lead columns.
    const QString summary = tr("%1 entities worked, %2 confirmed")
                                .arg(standings.worked[0])
                                .arg(standings.confirmed[0]);
    lblSummary->setText(summary);
    // The window is reused and may still be on the needed view. The refresh then replaces the
    // summary just set with the count of needed contacts.
    if (cboShow->currentIndex() == ShowNeeded)
        refreshNeeded();
}

// Switches the view and loads its data. Going back to the standings refills them from standings_,
// which also puts their summary back in the label that both views share. The index is set first
// because showStandings reads it to decide whether to refresh the needed list.
void DxccStandingsWindow::setShow(Show show)
{
    cboShow->setCurrentIndex(int(show));
    const bool needed = show == ShowNeeded;
    grdStandings->setVisible(!needed);
    grdTotals->setVisible(!needed);
    grdNeeded->setVisible(needed);
    if (needed)
        refreshNeeded();
    else
        showStandings(standings_);
}

// On a database error the grid and the summary keep what they held before, and the error is shown
// in a box.
void DxccStandingsWindow::refreshNeeded()
{
    QList<dx::NeededContact> needed;
    dx::ui().setBusy(true);
    try {
        // The temporary that open returns lives until the end of this statement, so the log stays
        // open for the whole query.
        needed = dx::LogStandings::instance().index().neededContacts(*dx::Database::open(dx::logPath()));
    } catch (const dx::DbError& e) {
        // The busy state ends before the box appears, as the return below skips the other reset.
        dx::ui().setBusy(false);
        dx::ShowError(tr("DXCC Standings"), e);
        return;
    }
    showNeeded(needed);
    dx::ui().setBusy(false);
}

// Fills the grid in the order given, with sorting off meanwhile for the same reason as in
// showStandings.
void DxccStandingsWindow::showNeeded(const QList<dx::NeededContact>& needed)
{
    needed_ = needed;
    grdNeeded->setSortingEnabled(false);
    grdNeeded->clearContents();
    grdNeeded->setRowCount(int(needed.size()));
    for (int r = 0; r < needed.size(); ++r) {
        const dx::NeededContact& n = needed[r];
        const QStringList cells{n.call, utcText(n.utc), QString::number(n.band), n.mode, n.entityName, n.addsText()};
        for (int c = 0; c < cells.size(); ++c) {
            auto* i = item(cells[c]);
            // The integer replaces the text set by item(), so band 6 sorts before band 10.
            if (c == 2)
                i->setData(Qt::DisplayRole, n.band); // sorts as a number
            // Each cell carries the contact's id, so the id stays with its row when the grid is
            // sorted.
            i->setData(Qt::UserRole, n.id);
            grdNeeded->setItem(r, c, i);
        }
    }
    grdNeeded->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    grdNeeded->setSortingEnabled(true);
    lblSummary->setText(needed.size() == 1 ? tr("1 contact needed")
                                           : tr("%1 contacts needed").arg(needed.size()));
}

// Prints the current view. The row texts are read from the grid and not from the stored lists, so
// the printout follows the sort the user chose, and the summary label becomes the closing line.
void DxccStandingsWindow::cmdPrint_Click()
{
    if (cboShow->currentIndex() == ShowNeeded) {
        dx::TextTable t;
        t.positions = {720, 2400, 4300, 5000, 6000, 9300};
        t.headings = neededHeadings();
        for (int r = 0; r < grdNeeded->rowCount(); ++r) {
            QStringList line;
            // Column 4 is the entity, cut to 24 characters; the other columns may take 40.
            for (int c = 0; c < grdNeeded->columnCount(); ++c)
                line << grdNeeded->item(r, c)->text().left(c == 4 ? 24 : 40);
            t.rows << line;
        }
        t.closingLines << lblSummary->text();
        dx::ui().setBusy(true);
        dx::printTextTable(tr("DXCC Needed"), t, session);
        dx::ui().setBusy(false);
        return;
    }
    // The rows in the order shown, the totals under them.
    dx::TextTable t;
    // Fourteen narrow columns after the entity and its prefix fit a page of
    // either Letter or A4; more (bands beyond the ten) share the same width.
    const int columns = standings_.columns();
    // Positions are in twips. Fourteen columns give 6450 / 13 = 496, capped at 450, so the last
    // one starts at 9750. Seventeen give 6450 / 16 = 403, and the last starts at 10348. The inner
    // max avoids a division by zero with a single column.
    const int step = std::min(450, (10350 - 3900) / std::max(1, columns - 1));
    t.positions = {720, 3150};
    for (int c = 0; c < columns; ++c)
        t.positions << 3900 + c * step;
    const QStringList heads = headings(standings_.otherBands);
    // The DXCC number, heads[2], is not printed; the rows below skip it as well by starting at
    // kLeadColumns.
    t.headings << heads[0] << heads[1];
    const QStringList captions = standings_.captions();
    // Long captions are shortened to fit the narrow columns. The comparison is with the translated
    // words, so a caption that differs from them is printed in full.
    for (const QString& c : captions)
        t.headings << (c == QCoreApplication::translate("Standings", "Overall") ? QCoreApplication::translate("dx::DxccStandingsWindow", "All")
                       : c == QCoreApplication::translate("Standings", "Phone")  ? QCoreApplication::translate("dx::DxccStandingsWindow", "Ph")
                                                      : c);
    for (int r = 0; r < grdStandings->rowCount(); ++r) {
        QStringList line;
        // The cuts keep the name, which starts at 720, clear of the prefix at 3150, and the prefix
        // clear of the first mark at 3900.
        line << grdStandings->item(r, 0)->text().left(22) << grdStandings->item(r, 1)->text().left(6);
        for (int c = 0; c < columns; ++c)
            line << grdStandings->item(r, kLeadColumns + c)->text();
        t.rows << line;
    }
    // An empty row prints as a blank line between the entities and the totals.
    t.rows << QStringList();
    for (int k = 0; k < kTotalRows; ++k) {
        // The empty second cell stands in for the prefix, so the counts fall under their own
        // columns.
        QStringList line{totalNames()[k], QString()};
        for (int c = 0; c < columns; ++c)
            line << QString::number(totalRow(standings_, k)[size_t(c)]);
        t.rows << line;
    }
    t.closingLines << lblSummary->text();
    dx::ui().setBusy(true);
    dx::printTextTable(tr("DXCC Standings"), t, session);
    dx::ui().setBusy(false);
}

void DxccStandingsWindow::cmdReturn_Click()
{
    hide();
    done(QDialog::Accepted);
}

void DxccStandingsWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Centred at the first showing only; later showings leave the position alone.
    if (!centred_) {
        centred_ = true;
        dx::CenterForm(this);
    }
}

namespace dx {

DxccStandingsWindow* dxccStandingsWindow(LogSession& session)
{
    QWidget* owner = session.window();
    // The search goes by type, as an empty name matches any object name, and stays among the
    // owner's direct children.
    auto* w = owner ? owner->findChild<DxccStandingsWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!w)
        w = new DxccStandingsWindow(owner);
    // Set on every call, since a window found again may hold the pointer from an earlier one. The
    // window does not own the session.
    w->session = &session;
    return w;
}

// A session marked empty returns without a word; the message below is for an index that yields no
// rows.
void DxccStandingsReport(LogSession& session)
{
    if (session.empty)
        return;
    ui().setBusy(true);
    const DxccStandings s = LogStandings::instance().index().dxccStandings();
    if (s.rows.isEmpty()) {
        ui().setBusy(false);
        ui().message(QCoreApplication::translate("DxccStandingsWindow", "No Data to Process"));
        return;
    }
    DxccStandingsWindow* w = dxccStandingsWindow(session);
    // Filled before it is shown, while the busy state is still on.
    w->showStandings(s);
    ui().setBusy(false);
    ui().showModal(w);
}

} // namespace dx
