/*
 * Runs the contact listings of the Report menu, on screen or on paper. runContactListing takes its
 * query and titles from a fixed table, then either hands a pager to the contact list window or
 * opens session.reportSet and prints it. runRegionListing only prints, after asking the operator
 * to confirm. Both work through the session's shared report set and database and release them at
 * the end, also after a database error. Both report an empty result in a message box.
 */
#include "reports/Listings.h"

#include "platform/Ui.h"
#include "queries/ContactListWindow.h"
#include "reports/CallAreaChooser.h"
#include "reports/PrintListing.h"
#include "reports/ReportWindows.h"
#include "session/AppWindows.h"
#include "session/LogSession.h"
#include "store/DbEngine.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace dx {

namespace {

// The printer uses sql and the screen uses where with order, so a change to one must be made in
// the other. The titles are untranslated source strings, translated in the "Listings" context when
// used. trapsErrors selects the prompt shown with a database error.
struct ListingText {
    const char* sql;
    const char* where; // the same rows for the screen list, ordered by `order`
    ListOrder order;
    const char* printedTitle;
    const char* kind;
    const char* caption;
    bool trapsErrors;
};

// The references stay valid for the whole run, as the entries are static. Any value other than the
// two named cases gets the unconfirmed listing.
const ListingText& listingText(ContactListing which)
{
    static const ListingText byCall{"SELECT * FROM dx_contact Order by CallSign", "", ListOrder::CallSign,
                                    QT_TRANSLATE_NOOP("Listings", "VO Verirudi by CallSign"), QT_TRANSLATE_NOOP("Listings", "VO Verirudi by Callsign"),
                                    QT_TRANSLATE_NOOP("Listings", "VO Verirudi by Callsign"), false};
    static const ListingText byDate{"SELECT * FROM dx_contact Order by ContactDate", "", ListOrder::ContactDate,
                                    QT_TRANSLATE_NOOP("Listings", "VO Verirudi by Contact Date"), QT_TRANSLATE_NOOP("Listings", "VO Verirudi by Date"),
                                    QT_TRANSLATE_NOOP("Listings", "VO Verirudi by Date"), true};
    static const ListingText unconfirmed{
        "SELECT * FROM dx_contact Where QSL = 0 Order by ContactDate;", "QSL = 0",
        ListOrder::ContactDate, QT_TRANSLATE_NOOP("Listings", "UnConfirmed VO Verirudi"),
        QT_TRANSLATE_NOOP("Listings", "UnConfirmed QSL's"), QT_TRANSLATE_NOOP("Listings", "UnConfirmed Contacts List"), true};
    switch (which) {
    case ContactListing::ByCallSign: return byCall;
    case ContactListing::ByDate: return byDate;
    default: return unconfirmed;
    }
}

// Opens the log and the report set on it; returns the listing count.
qint64 openReport(LogSession& session, const QString& sql, const QVariantList& values = {})
{
    // The earlier set is released before the database is opened again and a new set is made on it.
    session.reportSet.reset();
    session.reportSet = session.open().openRecordset(sql, RecordSetKind::Dynaset, values);
    if (session.reportSet->isEmpty())
        return 0;
    // The cursor runs to the last row and back before the count is taken, and it is left on the
    // first row, where printing begins. An empty set has returned already.
    session.reportSet->moveLast();
    session.reportSet->moveFirst();
    return session.reportSet->count();
}

// Closes the report set and the database it was opened on.
void closeReport(LogSession& session)
{
    // The set goes before the database it was opened on.
    session.reportSet.reset();
    session.db.reset();
}

// Shows the listing's rows in the contact list window; false when there are none.
bool screenFill(LogSession& session, ContactListing which, const ListingText& t)
{
    // The first block now, the rest as the grid scrolls.
    auto pager = std::make_unique<ListPager>(
        session.db, ListSource{QString::fromLatin1(t.where), {}, t.order, LocationStyle::WithState});
    // Taken now because the pager is moved into the window just below.
    const qint64 count = pager->count();
    ContactListWindow& w = listWindow();
    // With no rows the function leaves here, before it changes any label or button, and the caller
    // shows the message.
    if (!w.showRowsFrom(std::move(pager)))
        return false;
    w.setKindLabel(QCoreApplication::translate("Listings", t.kind));
    w.setListCaption(QCoreApplication::translate("Listings", t.caption));
    w.setCountLabel(count);
    ui().setBusy(false);
    // These lists have no list kind for the sort buttons to re-run.
    const bool hideSort = which != ContactListing::Unconfirmed;
    if (hideSort)
        w.setSortButtonsVisible(false);
    // The sort buttons are hidden for this showing only and come back once showList returns.
    w.showList();
    if (hideSort)
        w.setSortButtonsVisible(true);
    return true;
}

} // namespace

void runContactListing(LogSession& session, ContactListing which, ReportOutput output)
{
    if (session.empty)
        return;
    const ListingText& t = listingText(which);
    ui().setBusy(true);
    try {
        // The request is set for the unconfirmed listing alone, and before either output starts.
        if (which == ContactListing::Unconfirmed)
            listWindow().setListRequest({ListKind::Unconfirmed, {}});
        if (output == ReportOutput::Screen) {
            // The screen list reads its rows in one pass; no report set is needed.
            session.reportSet.reset();
            session.open();
            if (!screenFill(session, which, t))
                ui().message(QCoreApplication::translate("Listings", "No Contacts Found"));
        } else {
            const qint64 count = openReport(session, QString::fromLatin1(t.sql));
            if (count <= 0)
                ui().message(QCoreApplication::translate("Listings", "No Contacts Found"));
            else
                PrintContactListing(session, QCoreApplication::translate("Listings", t.printedTitle), count);
        }
    } catch (const DbError& e) {
        // The log could not be read; the listing ends here, after one box.
        ShowError(t.trapsErrors ? listing::kErrorPrompt : QString(), e);
        // An error may come between hiding the sort buttons and restoring them, so they are
        // restored here, provided the window exists.
        if (ContactListWindow* w = windows().foreig)
            w->setSortButtonsVisible(true);
    }
    ui().setBusy(false);
    // Reached after success, an empty result and a database error alike.
    closeReport(session);
}

void runRegionListing(LogSession& session, RegionListing which)
{
    if (session.empty)
        return;
    static const QString prompt = QCoreApplication::translate("Listings", "Be Sure that the Printer is Ready.  Print Report?");
    QString title, sql, empty, printedTitle;
    QVariantList values;
    switch (which) {
    case RegionListing::AllUS:
        title = QCoreApplication::translate("Listings", "VO Verirudi - All US");
        sql = QStringLiteral("SELECT * FROM dx_contact WHERE US = 'Y' ORDER BY CallSign COLLATE UNICASE, ID");
        empty = QCoreApplication::translate("Listings", "No US Contacts Found");
        printedTitle = QCoreApplication::translate("Listings", "VO Verirudi by CallSign (All US)");
        break;
    case RegionListing::NonUS:
        title = QCoreApplication::translate("Listings", "VO Verirudi - Non-US");
        // The NULL test is needed because US <> 'Y' is not true for a NULL, which would drop those
        // contacts. Ordering by ID last keeps equal call signs in a fixed order.
        sql = QStringLiteral(
            "SELECT * FROM dx_contact WHERE US IS NULL OR US <> 'Y' ORDER BY CallSign COLLATE UNICASE, ID");
        empty = QCoreApplication::translate("Listings", "No Non-US Contacts Found");
        printedTitle = QCoreApplication::translate("Listings", "VO Verirudi by CallSign (All Non-US)");
        break;
    // The query and the empty message are left unset here, as both depend on the area chosen
    // further down.
    case RegionListing::SpecificUS:
        title = QCoreApplication::translate("Listings", "VO Verirudi - Specific US");
        printedTitle = QCoreApplication::translate("Listings", "VO Verirudi by CallSign (Spec US)");
        break;
    }
    // Any answer but Yes ends the listing before the busy state is set or the log is opened.
    if (ui().message(prompt, title, MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    if (which == RegionListing::SpecificUS) {
        CallAreaChooser& chooser = callNumberWindow();
        // Closing the chooser any other way than Print counts as Cancel.
        chooser.lblCancel->setText(QStringLiteral("True"));
        ui().showModal(&chooser);
        // The label's text serves as the result flag: it was preset to "True", so printing goes on
        // only if the chooser changed it.
        if (chooser.lblCancel->text() == QLatin1String("True"))
            return;
        const QString digit = chooser.txtStateDesig->property("tag").toString().trimmed();
        // The pattern is bound to the placeholder and not pasted into the SQL. The doubled
        // backslash reaches the database as a single one, the escape character for LIKE.
        sql = QStringLiteral("SELECT * FROM dx_contact WHERE US = 'Y' AND CallSign LIKE ? "
                             "ESCAPE '\\' ORDER BY CallSign COLLATE UNICASE, ID");
        values << likeContains(digit);
        empty = QCoreApplication::translate("Listings", "No Contacts Found for Region ") + digit;
    }
    ui().setBusy(true);
    try {
        const qint64 count = openReport(session, sql, values);
        // For the specific listing, the message for no rows ends with the chosen area.
        if (count <= 0) {
            ui().message(empty);
        } else {
            PrintContactListing(session, printedTitle, count);
        }
    } catch (const DbError& e) {
        // The log could not be read; the listing ends here.
        ShowError(QString(), e);
    }
    ui().setBusy(false);
    closeReport(session);
}

} // namespace dx
