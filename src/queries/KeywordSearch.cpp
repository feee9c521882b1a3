#include "queries/KeywordSearch.h"

#include "session/AppWindows.h"
#include "platform/Ui.h"
#include "queries/KeywordResultsWindow.h"
#include "queries/KeywordEntryDialog.h"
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
    QStringList callSigns;
    try {
        myDb = Database::open(logPath());
        // A literal, case-insensitive substring test with the keyword bound.
        // The rows are read in one pass and put in call sign order here (as
        // the log sorts: nulls first, letter case ignored, stored order for
        // equal calls); walking the call sign index reads the table at random.
        struct Hit {
            QString call;
            qint64 id;
            bool null;
        };
        QVector<Hit> hits;
        myDb->eachRow(QStringLiteral("SELECT ID, CallSign FROM dx_contact"
                                     " WHERE Comment LIKE ? ESCAPE '\\'"),
                      {likeContains(keyword)}, [&](const RowCursor& r) {
                          hits.push_back({r.text(1), r.integer(0), r.isNull(1)});
                      });
        std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
            if (a.null != b.null)
                return a.null;
            const int c = a.null ? 0 : compareNoCase(a.call, b.call);
            return c != 0 ? c < 0 : a.id < b.id;
        });
        callSigns.reserve(hits.size());
        for (const Hit& h : hits)
            callSigns << h.call;
    } catch (const DbError& e) {
        ShowError(QCoreApplication::translate("KeywordSearch", "Comment Keyword Search"), e);
        return;
    }
    if (callSigns.isEmpty()) {
        ui().setBusy(false);
        ui().message(QCoreApplication::translate("KeywordSearch", "No text found containing ") + keyword);
        return;
    }

    KeywordResultsWindow* find = windows().find;
    if (!find) {
        find = new KeywordResultsWindow(parent);
        windows().find = find;
    }
    CenterForm(find);
    find->SetCallSigns(callSigns);
    find->Tag = QStringLiteral("Comment Find");
    find->SelectEntry(0);
    ui().setBusy(false);
    ui().showModal(find);
}

} // namespace dx
