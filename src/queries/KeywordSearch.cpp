#include "queries/KeywordSearch.h"

#include "session/AppWindows.h"
#include "platform/Ui.h"
#include "queries/KeywordResultsWindow.h"
#include "queries/KeywordEntryDialog.h"
#include "queries/ContactListWindow.h"
#include "shared/AppPaths.h"
#include "shared/Routines.h"
#include "shared/TextOrder.h"
#include "store/DbEngine.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QVector>

#include <algorithm>

namespace dx {

void KeywordSearch(std::shared_ptr<Database>& myDb, QWidget* parent)
{
    // The keyword dialog lives for this search only.
    QPointer<KeywordEntryDialog> ask = new KeywordEntryDialog(parent);
    CenterForm(ask);
    ui().showModal(ask);
    if (!ask)
        return;
    // A keyword of blanks only ends the search like an empty box.
    const QString keyword = ask->txtKeyword->text().trimmed();
    ask->hide();
    ask->deleteLater();
    if (keyword.isEmpty())
        return;

    ui().setBusy(true);
    KeywordResultsWindow* find = windows().find;
    const bool fresh = !find;
    bool found = false;
    try {
        myDb = Database::open(logPath());
        // A literal, case-insensitive substring test with the keyword bound,
        // the contacts in call sign order (as the log sorts: nulls first,
        // letter case ignored, stored order for equal calls), read through
        // the call sign index a block at a time as the list scrolls.
        auto pager = std::make_unique<ListPager>(
            myDb, ListSource{QStringLiteral("Comment LIKE ? ESCAPE '\\'"), {likeContains(keyword)},
                             ListOrder::CallSign, LocationStyle::Plain});
        if (fresh)
            find = new KeywordResultsWindow(parent);
        found = find->ShowCallSignsFrom(std::move(pager));
    } catch (const DbError& e) {
        if (fresh)
            delete find;
        ShowError(QCoreApplication::translate("KeywordSearch", "Comment Keyword Search"), e);
        return;
    }
    if (!found) {
        if (fresh)
            delete find;
        ui().setBusy(false);
        ui().message(QCoreApplication::translate("KeywordSearch", "No text found containing ") + keyword);
        return;
    }

    windows().find = find;
    CenterForm(find);
    find->Tag = QStringLiteral("Comment Find");
    find->SelectEntry(0);
    ui().setBusy(false);
    ui().showModal(find);
}

} // namespace dx
