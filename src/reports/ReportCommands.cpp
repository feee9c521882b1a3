#include "reports/ReportCommands.h"

#include "app/DXMain.h"
#include "queries/ContactLists.h"
#include "reports/CountReports.h"
#include "reports/Listings.h"
#include "shared/Globals.h"

#include <QAction>

namespace dx {

void installReportCommands(DXMain& main)
{
    DXMain* m = &main;
    auto on = [m](QAction* action, auto handler) {
        if (action)
            QObject::connect(action, &QAction::triggered, m, [m, handler] { handler(*m); });
    };
    // Each listing item sets the output first, then runs only on a log with contacts.
    auto listing = [](ContactListing which, const char* output) {
        return [which, output](DXMain& main) {
            gsReportOutput = QString::fromLatin1(output);
            runContactListing(main, which);
        };
    };
    on(main.mnuDateScreen, listing(ContactListing::ByDate, "Screen"));
    on(main.mnuDatePrinter, listing(ContactListing::ByDate, "Printer"));
    on(main.mnuCallSignScreen, listing(ContactListing::ByCallSign, "Screen"));
    on(main.mnuCallSignPrinter, listing(ContactListing::ByCallSign, "Printer"));
    on(main.mnuUnScreen, listing(ContactListing::Unconfirmed, "Screen"));
    on(main.mnuUnPrinter, listing(ContactListing::Unconfirmed, "Printer"));
    on(main.mnuUS, [](DXMain& main) { runRegionListing(main, RegionListing::AllUS); });
    on(main.mnuUSSpec, [](DXMain& main) { runRegionListing(main, RegionListing::SpecificUS); });
    on(main.mnuNonUS, [](DXMain& main) { runRegionListing(main, RegionListing::NonUS); });
    on(main.mnuBand, [](DXMain& main) { BandReport(main); });
    on(main.mnuStats, [](DXMain& main) { StatsReport(main); });
    on(main.mnuDomestic, [](DXMain& main) { DomesticList(main); });
    on(main.mnuForeign, [](DXMain& main) { ForeignList(main); });
}

} // namespace dx
