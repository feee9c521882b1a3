/*
 * Shows the standing of each entity in a sortable grid, with a two-row grid of totals under it,
 * and prints both. DxccStandingsReport fetches the standings, finds or creates the window and
 * calls showStandings, which fills the grids and keeps a copy. Printing reads the entity rows back
 * from the grid, so they follow the user's sorting, but takes the totals from the copy. Both grids
 * have the same columns, and signal connections keep their widths and horizontal scrolling in
 * step.
 */
#include "reports/DXDxccStandings.h"

#include "entities/LogStandings.h"
#include "platform/Accessible.h"
#include "platform/Ui.h"
#include "reports/PrintListing.h"
#include "session/LogSession.h"
#include "shared/Routines.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// 2 gives "C" and 1 gives "W"; 0 or another value leaves the cell empty.
QString mark(quint8 v) { return v == 2 ? QStringLiteral("C") : v == 1 ? QStringLiteral("W") : QString(); }

// The number of fixed headings must equal kLeadColumns, because standing column c is placed at
// kLeadColumns + c in both grids.
QStringList headings()
{
    return QStringList{QStringLiteral("Entity"), QStringLiteral("Prefix"), QStringLiteral("DXCC")}
           + dx::DxccStandings::columnCaptions();
}

// The caller passes the new item to a table, which then owns it. The flags leave out editing but
// keep selection.
QTableWidgetItem* item(const QString& text)
{
    auto* i = new QTableWidgetItem(text);
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return i;
}

} // namespace

DXDxccStandings::DXDxccStandings(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DXDxccStandings"));
    setWindowTitle(QStringLiteral("DXCC Standings"));
    resize(dx::twips(13500), dx::twips(7200));
    const QStringList heads = headings();

    grdStandings = new QTableWidget(0, int(heads.size()), this);
    grdStandings->setObjectName(QStringLiteral("grdStandings"));
    grdStandings->setAccessibleName(QStringLiteral("DXCC standings by entity"));
    grdStandings->setHorizontalHeaderLabels(heads);
    grdStandings->verticalHeader()->hide();
    grdStandings->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdStandings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdStandings->setWordWrap(false);
    grdStandings->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdStandings->setSortingEnabled(true);

    grdTotals = new QTableWidget(2, int(heads.size()), this);
    grdTotals->setObjectName(QStringLiteral("grdTotals"));
    grdTotals->setAccessibleName(QStringLiteral("DXCC totals"));
    // Hidden, the headings still name the columns for screen readers.
    grdTotals->setHorizontalHeaderLabels(heads);
    grdTotals->horizontalHeader()->hide();
    grdTotals->verticalHeader()->hide();
    grdTotals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Room for two rows and 4 pixels more. The scroll bars are switched off below, so a third row
    // would be out of reach.
    grdTotals->setFixedHeight(grdTotals->verticalHeader()->defaultSectionSize() * 2 + 4);
    grdTotals->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdTotals->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The totals line up under the columns of the standings.
    connect(grdStandings->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int c, int, int size) { grdTotals->setColumnWidth(c, size); });
    // The hidden bar of the totals still scrolls when its value is set, so the totals follow the
    // standings sideways. The link runs one way only.
    connect(grdStandings->horizontalScrollBar(), &QScrollBar::valueChanged,
            grdTotals->horizontalScrollBar(), &QScrollBar::setValue);

    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    dx::exposeValue(lblSummary, QStringLiteral("DXCC"));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setAccessibleName(QStringLiteral("Print"));
    cmdReturn = new QPushButton(QStringLiteral("&Return"), this);
    cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
    cmdReturn->setAccessibleName(QStringLiteral("Return"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblSummary, 1);
    bottom->addWidget(cmdPrint);
    bottom->addWidget(cmdReturn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdStandings, 1);
    layout->addWidget(grdTotals);
    layout->addLayout(bottom);
    connect(cmdPrint, &QPushButton::clicked, this, &DXDxccStandings::cmdPrint_Click);
    connect(cmdReturn, &QPushButton::clicked, this, &DXDxccStandings::cmdReturn_Click);
}

void DXDxccStandings::showStandings(const dx::DxccStandings& standings)
{
    // cmdPrint_Click needs the totals long after this call, when the caller's object may be gone.
    standings_ = standings;
    const QStringList heads = headings();
    // With sorting on, setting an item in the sorted column can move its row at once, and the
    // remaining cells of that entity would land in other rows.
    grdStandings->setSortingEnabled(false);
    grdStandings->clearContents();
    grdStandings->setRowCount(int(standings.rows.size()));
    for (int r = 0; r < standings.rows.size(); ++r) {
        const dx::DxccStandingRow& row = standings.rows[r];
        grdStandings->setItem(r, 0, item(row.name));
        grdStandings->setItem(r, 1, item(row.prefix));
        // An entity without a positive number keeps an empty cell. Stored as an int, 20 sorts
        // before 100, whereas the text "100" would come before "20".
        auto* number = item(QString());
        if (row.dxcc > 0)
            number->setData(Qt::DisplayRole, row.dxcc); // sorts as a number
        grdStandings->setItem(r, 2, number);
        for (int c = 0; c < dx::kStandingColumns; ++c) {
            auto* cell = item(mark(row.cells[c]));
            cell->setTextAlignment(Qt::AlignCenter);
            grdStandings->setItem(r, kLeadColumns + c, cell);
        }
    }
    // Shown in the country list's order until a heading is clicked.
    grdStandings->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Turning sorting on sorts at once by the indicated column. The indicator is cleared first, or
    // a heading clicked for earlier standings would reorder the new rows.
    grdStandings->setSortingEnabled(true);

    grdTotals->clearContents();
    grdTotals->setItem(0, 0, item(QStringLiteral("Worked")));
    grdTotals->setItem(1, 0, item(QStringLiteral("Confirmed")));
    for (int c = 0; c < dx::kStandingColumns; ++c) {
        // k is the grid row: 0 for worked, 1 for confirmed.
        for (int k = 0; k < 2; ++k) {
            const int n = k == 0 ? standings.worked[c] : standings.confirmed[c];
            auto* cell = item(QString::number(n));
            cell->setTextAlignment(Qt::AlignCenter);
            // Gives the number its row and column in words, such as "Confirmed Phone: 57", as a
            // bare figure says neither.
            cell->setData(Qt::AccessibleTextRole,
                          QStringLiteral("%1 %2: %3")
                              .arg(k == 0 ? QStringLiteral("Worked") : QStringLiteral("Confirmed"),
                                   heads[kLeadColumns + c])
                              .arg(n));
            grdTotals->setItem(k, kLeadColumns + c, cell);
        }
    }
    // The summary takes its two figures from standing column 0, so that column has to remain the
    // overall one.
    const QString summary = QStringLiteral("%1 entities worked, %2 confirmed")
                                .arg(standings.worked[0])
                                .arg(standings.confirmed[0]);
    lblSummary->setText(summary);
}

void DXDxccStandings::cmdPrint_Click()
{
    // The rows in the order shown, the totals under them.
    dx::TextTable t;
    // Fourteen narrow columns after the entity and its prefix fit a page of
    // either Letter or A4.
    t.positions = {720, 3150};
    // Columns are 450 apart from 3900 on: c = 0 is at 3900 and c = 13 at 3900 + 5850 = 9750.
    // Positions, headings and the cells of a row must stay equal in number.
    for (int c = 0; c < dx::kStandingColumns; ++c)
        t.positions << 3900 + c * 450;
    const QStringList heads = headings();
    // heads[2], the DXCC number, is not printed, so the standing columns follow the prefix
    // directly.
    t.headings << heads[0] << heads[1];
    const QStringList captions = dx::DxccStandings::columnCaptions();
    // The long captions are cut down for the narrow columns; the others are printed unchanged.
    for (const QString& c : captions)
        t.headings << (c == QLatin1String("Overall") ? QStringLiteral("All")
                       : c == QLatin1String("Phone")  ? QStringLiteral("Ph")
                                                      : c);
    // item() gives null for a cell that was never set. showStandings sets an item in each cell,
    // even for an empty mark, so the texts can be read without a test.
    for (int r = 0; r < grdStandings->rowCount(); ++r) {
        QStringList line;
        line << grdStandings->item(r, 0)->text().left(22) << grdStandings->item(r, 1)->text().left(6);
        for (int c = 0; c < dx::kStandingColumns; ++c)
            line << grdStandings->item(r, kLeadColumns + c)->text();
        t.rows << line;
    }
    // The empty second entry fills the prefix column, which puts the totals under the standing
    // columns.
    QStringList worked{QStringLiteral("Worked"), QString()}, confirmed{QStringLiteral("Confirmed"), QString()};
    for (int c = 0; c < dx::kStandingColumns; ++c) {
        worked << QString::number(standings_.worked[c]);
        confirmed << QString::number(standings_.confirmed[c]);
    }
    // The empty list separates the totals from the entities.
    t.rows << QStringList() << worked << confirmed;
    t.closingLines << lblSummary->text();
    dx::ui().setBusy(true);
    dx::printTextTable(QStringLiteral("DXCC Standings"), t, session);
    dx::ui().setBusy(false);
}

void DXDxccStandings::cmdReturn_Click()
{
    hide();
    done(QDialog::Accepted);
}

void DXDxccStandings::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!centred_) {
        centred_ = true;
        dx::CenterForm(this);
    }
}

namespace dx {

DXDxccStandings* dxccStandingsWindow(LogSession& session)
{
    QWidget* owner = session.window();
    // Searched by type among the direct children, so a log window reuses its one standings window.
    // Being a child, it is deleted with its owner.
    auto* w = owner ? owner->findChild<DXDxccStandings*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!w)
        w = new DXDxccStandings(owner);
    // Set on each call, for a reused window too, so that printing goes with the session of the
    // latest report.
    w->session = &session;
    return w;
}

void DxccStandingsReport(LogSession& session)
{
    if (session.empty)
        return;
    ui().setBusy(true);
    const DxccStandings s = LogStandings::instance().index().dxccStandings();
    // Tested before the window is fetched, so an empty result neither creates a window nor clears
    // the standings in an existing one.
    if (s.rows.isEmpty()) {
        ui().setBusy(false);
        ui().message(QStringLiteral("No Data to Process"));
        return;
    }
    DXDxccStandings* w = dxccStandingsWindow(session);
    w->showStandings(s);
    ui().setBusy(false);
    ui().showModal(w);
}

} // namespace dx
