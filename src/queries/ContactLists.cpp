/*
 * Opens the shared contact list window on the foreign or the domestic contacts of the log. Each
 * public function holds a constant ListCommand with its filter, location style and texts, and
 * passes it to runList, which does the work for both: it opens the log, hands the window a pager
 * over the matching rows, then sets the labels and shows the list. The texts are only marked for
 * translation where they are written; runList translates them when they are shown.
 */
#include "queries/ContactLists.h"

#include "platform/Ui.h"
#include "queries/ContactListWindow.h"
#include "reports/ReportWindows.h"
#include "session/LogSession.h"
#include "store/DbEngine.h"

#include <QCoreApplication>

namespace dx {

namespace {

struct ListCommand {
    ListKind listKind;
    const char* where;
    LocationStyle style;
    const char* emptyMessage;
    const char* kind;
    const char* caption;
};

void runList(LogSession& session, const ListCommand& k)
{
    // An empty log ends the command silently, before the window is touched.
    if (session.empty)
        return;
    ui().setBusy(true);
    listWindow().setListRequest({k.listKind, {}});
    try {
        // The first block now, the rest as the grid scrolls.
        session.open();
        auto pager = std::make_unique<ListPager>(
            session.db, ListSource{QString::fromLatin1(k.where), {}, ListOrder::Location, k.style});
        // Counted now because the move below leaves pager null.
        const qint64 n = pager->count();
        ContactListWindow& w = listWindow();
        // False is treated as an empty list: the message replaces the window, and the session lets
        // go of its database.
        if (!w.showRowsFrom(std::move(pager))) {
            ui().message(QCoreApplication::translate("ContactLists", k.emptyMessage));
            session.db.reset();
            ui().setBusy(false);
            return;
        }
        w.setKindLabel(QCoreApplication::translate("ContactLists", k.kind));
        w.setListCaption(QCoreApplication::translate("ContactLists", k.caption));
        w.setCountLabel(n);
        ui().setBusy(false);
        w.showList();
    } catch (const DbError& e) {
        // The log could not be read; the command ends here.
        ShowError(QString(), e);
    }
}

} // namespace

void ForeignList(LogSession& session)
{
    static const ListCommand k{ListKind::Foreign, "US = 'N'",
                               LocationStyle::Plain, QT_TRANSLATE_NOOP("ContactLists", "No Foreign Contacts Found"), QT_TRANSLATE_NOOP("ContactLists", "Foreign Contacts"),
                               QT_TRANSLATE_NOOP("ContactLists", "Foreign Contacts List")};
    runList(session, k);
}

void DomesticList(LogSession& session)
{
    static const ListCommand k{ListKind::Domestic, "US = 'Y'",
                               LocationStyle::WithState, QT_TRANSLATE_NOOP("ContactLists", "No Domestic Contacts Found"),
                               QT_TRANSLATE_NOOP("ContactLists", "Domestic Contacts"), QT_TRANSLATE_NOOP("ContactLists", "Domestic Contacts List")};
    runList(session, k);
}

} // namespace dx
