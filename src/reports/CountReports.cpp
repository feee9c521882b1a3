/*
 * Runs the two count reports from the log to a modal window. Each leaves at once for an empty
 * session; otherwise it opens the log, repairs the kept summaries, reads its counts from them and
 * hands these to its window. A DbError on the way ends the report in ShowError.
 */
#include "reports/CountReports.h"

#include "platform/Ui.h"
#include "reports/BandMatrix.h"
#include "reports/BandMatrixWindow.h"
#include "reports/StatisticsWindow.h"
#include "reports/ReportWindows.h"
#include "reports/Statistics.h"
#include "session/LogSession.h"
#include "store/DbEngine.h"
#include "store/LogSummary.h"

#include <QCoreApplication>

namespace dx {

void BandReport(LogSession& session)
{
    if (session.empty)
        return;
    ui().setBusy(true);
    try {
        session.open();
        // The counts come from the summaries and not from the contacts, so the repair has to
        // precede the read.
        repairSummaries(*session.db);
        const BandMatrix m = keptBandMatrix(*session.db);
        // Asks for the number of contacts instead of looking at the matrix, which can be all zero
        // for a log whose contacts have no countable band.
        if (keptContacts(*session.db) == 0) {
            session.db.reset();
            ui().message(QCoreApplication::translate("CountReports", "No Data to Process"));
            ui().setBusy(false);
            return;
        }
        ui().processEvents();
        BandMatrixWindow& w = bandWindow();
        w.showCounts(m);
        // Ended before the modal window opens, so that the busy state does not last while the user
        // reads it.
        ui().setBusy(false);
        ui().showModal(&w);
    } catch (const DbError& e) {
        ShowError(QString(), e);
    }
}

void StatsReport(LogSession& session)
{
    if (session.empty)
        return;
    ui().setBusy(true);
    try {
        session.open();
        repairSummaries(*session.db);
        const Statistics s = keptStatistics(*session.db);
        // Stored before the tests below, so the session gets the fresh total even when the report
        // stops with a message.
        session.count = s.total;
        if (s.total == 0) {
            ui().message(QCoreApplication::translate("CountReports", "No VO Verirudi Entered ... Exiting"));
            ui().setBusy(false);
            return;
        }
        // Has to follow the test of the total, because an empty log has no US contacts either and
        // would get the wrong message.
        if (s.us == 0) {
            ui().message(QCoreApplication::translate("CountReports", "No US Contacts to Count ..."));
            ui().setBusy(false);
            return;
        }
        ui().processEvents();
        StatisticsWindow& w = statsWindow();
        w.showCounts(s);
        ui().setBusy(false);
        ui().showModal(&w);
    } catch (const DbError& e) {
        ShowError(QString(), e);
    }
}

} // namespace dx
