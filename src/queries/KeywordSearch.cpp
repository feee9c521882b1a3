#include "queries/KeywordSearch.h"

#include "app/AppWindows.h"
#include "platform/Ui.h"
#include "queries/frmFind.h"
#include "queries/frmGetKy.h"
#include "shared/AppPaths.h"
#include "shared/Routines.h"
#include "store/DbEngine.h"

#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>

namespace dx {

void KeywordSearch(std::shared_ptr<Database>& myDb, QWidget* parent)
{
    // The keyword dialog lives for this search only.
    QPointer<frmGetKy> ask = new frmGetKy(parent);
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
        QSqlQuery q = myDb->query(QStringLiteral("SELECT CallSign, QSL FROM dx_contact"
                                                 " WHERE Comment LIKE ? ESCAPE '\\' ORDER BY CallSign"),
                                  {likeContains(keyword)});
        while (q.next())
            callSigns << q.value(0).toString();
    } catch (const DbError& e) {
        ShowError(QStringLiteral("Comment Keyword Search"), e);
        return;
    }
    if (callSigns.isEmpty()) {
        ui().setBusy(false);
        ui().message(QStringLiteral("No text found containing ") + keyword);
        return;
    }

    frmFind* find = windows().find;
    if (!find) {
        find = new frmFind(parent);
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
