// The main window's searches from its entry fields: the call sign search
// (the button, leaving the box, a pick from its list), a pick from the
// location list, and the grid row marked for what was found.
#include "app/DXMain.h"

#include "app/BrowsePosition.h"
#include "app/ContactGridModel.h"
#include "app/EntryFields.h"
#include "platform/Ui.h"
#include "queries/CallSignSearch.h"
#include "shared/AppPaths.h"
#include "shared/Routines.h"
#include "shared/TextOrder.h"
#include "store/DbEngine.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QStringListModel>
#include <QTableView>

using dx::ui;

// Marks the row for the call sign now in the box. The record set is only lent to GridLookup, which
// also accepts a null one.
void DXMain::GridHighlight() { GridLookup(cboCallSign->currentText(), 0, loRS.get()); }

// Looks the key up first in the record set and then in the grid model, and marks the row only when
// both have it. Column 1 means the location; any other value means the call sign. A miss leaves
// the grid as it was, without a message.
void DXMain::GridLookup(const QString& key, int keyColumn, dx::RecordSet* rs)
{
    ui().setBusy(true);
    if (rs && !rs->isEmpty()) {
        const QString column = keyColumn == 1 ? QStringLiteral("location") : QStringLiteral("callsign");
        if (dx::BrowsePosition::find(*rs, column, key)) {
            const int row = gridModel->findRow(key, keyColumn);
            // A negative row means the model does not hold the key.
            if (row >= 0) {
                const QModelIndex idx = gridModel->index(row, 0);
                dx::markGridRow(SSDBGrid1, gridModel, row);
                SSDBGrid1->scrollTo(idx);
            }
        }
    }
    ui().setBusy(false);
}

// Uses the match kind left by the last search that did not get as far as the log. After a search
// that did, this is Contains.
void DXMain::cmdSeekCallSign_Click() { seekCallSign(unspentCallMatch_); }

// Handles three cases: a blank entry returns to browsing, a missing call sign asks for one, and
// anything else searches the log and fills the fields from the first match.
void DXMain::seekCallSign(dx::CallMatch callMatch)
{
    // A search that ends before it reaches the log keeps its match for the next one.
    unspentCallMatch_ = callMatch;
    if (NoDataInDX)
        return;
    ui().setBusy(true);
    const QString typed = cboCallSign->currentText();
    // The frequency is compared as text, so only exactly .0000 counts as blank; 0.0000 would not.
    if (typed.isEmpty() && txtFreq->text() == QLatin1String(".0000")) {
        // Blank entry: back to browsing from the first contact.
        try {
            QueryRebuild();
            Showdata();
        } catch (const dx::DbError& e) {
            dx::ShowError(tr("Search Error"), e);
        }
        // Focus events are delivered inside setFocus, so the flag needs to be up only for that
        // call.
        bouncingFocus_ = true;
        cboCallSign->setFocus();
        bouncingFocus_ = false;
        SkipBandCheck = false;
        IsNew = false;
    } else if (typed.isEmpty()) {
        ui().message(tr("Must Enter a CallSign to Search"));
        bouncingFocus_ = true;
        cboCallSign->setFocus();
        bouncingFocus_ = false;
    } else {
        const QString call = typed.trimmed();
        // From here the match kind is spent, even if the database fails below.
        unspentCallMatch_ = dx::CallMatch::Contains;
        const int picked = callSignPicked_;
        // An index past the end of the list gives an empty string, not an error.
        const QString entry = picked >= 0 ? callSignList->stringList().value(picked) : QString();
        dx::CallSignMatch match;
        try {
            match = dx::findCallSign(*dx::Database::open(dx::logPath()), call, callMatch, entry);
            if (match.found) {
                const QSqlRecord& rec = match.first;
                // A field name that the record lacks yields an invalid QVariant.
                fillFromRecord([&](const QString& name) { return rec.value(rec.indexOf(name)); }, true);
                txtFreq->setFocus();
                setStatus(QString());
                cmdSave->setEnabled(true);
                cmdDelete->setEnabled(true);
                cmdEquip->setEnabled(true);
            } else if (!IsNew) {
                // Stays silent for a new contact, where an unknown call sign is normal.
                setStatus(tr("CallSign Not Found"));
            }
        } catch (const dx::DbError& e) {
            dx::ShowError(tr("Search Error"), e);
        }
        if (match.found && match.holdsEntry && glAutoGrid) {
            cboCallSign->setEditText(entry);
            GridLookup(entry, 0, loRS.get());
        }
    }
    ui().setBusy(false);
}

// Searches only while a new contact is being entered, and then for an exact match.
void DXMain::callSignLostFocus()
{
    ui().setBusy(false);
    if (IsNew) {
        seekCallSign(dx::CallMatch::Exact);
    }
    ui().setBusy(false);
}

void DXMain::callSignPicked(int index)
{
    // Must be stored before the search, which reads it to find the picked entry. During a new
    // entry the search waits until the box loses focus.
    callSignPicked_ = index;
    if (!IsNew) {
        seekCallSign(dx::CallMatch::Exact);
    }
    if (glAutoGrid && index >= 0) {
        ui().setBusy(true);
        const QString entry = callSignList->stringList().value(index);
        cboCallSign->setEditText(entry);
        GridLookup(entry, 0, loRS.get());
        ui().setBusy(false);
    }
}

// Shows the lowest-ID contact whose location begins with the chosen text, then optionally marks
// its grid row.
void DXMain::locationPicked(int index)
{
    locationPicked_ = index;
    const QString entry = locationList->stringList().value(index);
    if (!IsNew) {
        const QString text = cboLocation->currentText().trimmed();
        try {
            MyDb = dx::Database::open(dx::logPath());
            const dx::TextCondition begins = dx::textBeginsWith(QStringLiteral("Location"), text);
            // The text travels beside the SQL as a value, so a quote in a place name cannot break
            // the statement.
            auto found = MyDb->openRecordset(
                QStringLiteral("SELECT * FROM dx_contact WHERE %1 ORDER BY ID").arg(begins.sql),
                dx::RecordSetKind::Dynaset, begins.values);
            if (found->isEmpty()) {
                setStatus(tr("Not Found"));
            } else {
                // Showdata takes no argument, so the matches have to stand in MyCount while it
                // runs.
                MyCount = std::move(found);
                MyCount->moveFirst();
                Showdata();
                // Puts the browse query back, so later browsing is not confined to the matches.
                MyCount = MyDb->openRecordset(kBrowseSql);
                MyCount->moveFirst();
            }
        } catch (const dx::DbError& e) {
            dx::ShowError(tr("Search Error"), e);
        }
    }
    if (glAutoGrid && index >= 0) {
        ui().setBusy(true);
        cboLocation->setEditText(entry);
        GridLookup(entry, 1, loRS.get());
        ui().setBusy(false);
    }
}
