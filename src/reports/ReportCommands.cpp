/*
 * Binds menu actions of the main window to report and listing calls through two small lambdas: one
 * makes the connection, the other builds a handler from a listing and an output. No report runs
 * during installation; a handler runs when its action is triggered and gets the main window as its
 * argument. A second call would connect the same actions again, so one trigger would run its
 * report twice.
 */
#include "reports/ReportCommands.h"

#include "app/DXMain.h"
#include "queries/ContactLists.h"
#include "reports/CountReports.h"
#include "reports/Listings.h"

#include <QAction>

namespace dx {

void installReportCommands(DXMain& main)
{
    // The connections outlive this call, so they hold a copy of this pointer; as the context
    // object, the window also ends them when it is destroyed.
    DXMain* m = &main;
    auto on = [m](QAction* action, auto handler) {
        // A null action is skipped, and the remaining items are still connected.
        if (action)
            QObject::connect(action, &QAction::triggered, m, [m, handler] { handler(*m); });
    };
    // Each listing item names its listing and where it goes; it runs only on a log with contacts.
    auto listing = [](ContactListing which, ReportOutput output) {
        return [which, output](DXMain& main) { runContactListing(main, which, output); };
    };
    on(main.mnuDateScreen, listing(ContactListing::ByDate, ReportOutput::Screen));
    on(main.mnuDatePrinter, listing(ContactListing::ByDate, ReportOutput::Printer));
    on(main.mnuCallSignScreen, listing(ContactListing::ByCallSign, ReportOutput::Screen));
    on(main.mnuCallSignPrinter, listing(ContactListing::ByCallSign, ReportOutput::Printer));
    on(main.mnuUnScreen, listing(ContactListing::Unconfirmed, ReportOutput::Screen));
    on(main.mnuUnPrinter, listing(ContactListing::Unconfirmed, ReportOutput::Printer));
    on(main.mnuUS, [](DXMain& main) { runRegionListing(main, RegionListing::AllUS); });
    on(main.mnuUSSpec, [](DXMain& main) { runRegionListing(main, RegionListing::SpecificUS); });
    on(main.mnuNonUS, [](DXMain& main) { runRegionListing(main, RegionListing::NonUS); });
    on(main.mnuBand, [](DXMain& main) { BandReport(main); });
    on(main.mnuStats, [](DXMain& main) { StatsReport(main); });
    on(main.mnuDomestic, [](DXMain& main) { DomesticList(main); });
    on(main.mnuForeign, [](DXMain& main) { ForeignList(main); });
}

} // namespace dx
