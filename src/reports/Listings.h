#pragma once
// The Report menu's listings: by date, by call sign and unconfirmed (to the
// contact list window or the printer), and the printed US, one call area and
// non-US listings.
namespace dx {

class LogSession;

enum class ContactListing { ByCallSign, ByDate, Unconfirmed };
// Where a listing goes: the contact list window or the printer.
enum class ReportOutput { Screen, Printer };
// Runs a listing to the screen or the printer.  Does nothing while the log
// is empty.
void runContactListing(LogSession& session, ContactListing which, ReportOutput output);

enum class RegionListing { AllUS, SpecificUS, NonUS };
// Asks for a ready printer (and, for one call area, the area) and prints.
// Does nothing while the log is empty.
void runRegionListing(LogSession& session, RegionListing which);

} // namespace dx
