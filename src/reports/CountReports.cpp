#include "reports/CountReports.h"

#include "app/DXMain.h"
#include "platform/Ui.h"
#include "reports/BandMatrix.h"
#include "reports/DXBand.h"
#include "reports/DXStats.h"
#include "reports/ReportWindows.h"
#include "reports/Statistics.h"
#include "shared/AppPaths.h"
#include "store/DbEngine.h"

namespace dx {

void BandReport(DXMain& main)
{
    if (main.NoDataInDX)
        return;
    ui().setBusy(true);
    try {
        main.MyDb = Database::open(logPath());
        const qint64 all =
            main.MyDb->scalar(QStringLiteral("SELECT COUNT(*) FROM dx_contact")).toLongLong();
        if (all == 0) {
            main.MyDb.reset();
            ui().message(QStringLiteral("No Data to Process"));
            ui().setBusy(false);
            return;
        }
        ui().processEvents();
        const BandMatrix m = countBandMatrix(*main.MyDb);
        ui().processEvents();
        DXBand& w = bandWindow();
        w.showCounts(m);
        ui().setBusy(false);
        ui().showModal(&w);
    } catch (const DbError& e) {
        ShowError(QString(), e);
    }
}

void StatsReport(DXMain& main)
{
    if (main.NoDataInDX)
        return;
    ui().setBusy(true);
    try {
        main.MyDb = Database::open(logPath());
        const Statistics s = countStatistics(*main.MyDb);
        main.liCount = s.total;
        if (s.total == 0) {
            ui().message(QStringLiteral("No VO Verirudi Entered ... Exiting"));
            ui().setBusy(false);
            return;
        }
        if (s.us == 0) {
            ui().message(QStringLiteral("No US Contacts to Count ..."));
            ui().setBusy(false);
            return;
        }
        ui().processEvents();
        DXStats& w = statsWindow();
        w.showCounts(s);
        ui().setBusy(false);
        ui().showModal(&w);
    } catch (const DbError& e) {
        ShowError(QString(), e);
    }
}

} // namespace dx
