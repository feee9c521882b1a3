#pragma once
// The printed listing writer shared by every printed listing: a heading line,
// column headings, a rule, one line per contact and a total line, with
// horizontal positions in twips from the left edge of the printable area.
// It prints on the default printer; on a machine without a printer it writes
// a PDF with the same layout into the application folder.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace dx {
class LogSession;
class RecordSet;

// Writes the open log's report record set from its current record to its
// end (leaving it at its end), headed by title and closed by the total count.
void PrintContactListing(LogSession& session, const QString& title, qint64 count);
// The same writer over any record set; `session`, when given, takes the
// status line's word on where the listing went.
void printContactListing(RecordSet& rs, const QString& title, qint64 count, LogSession* session = nullptr);

// A listing of text columns on the same page layout: the date and title,
// the column headings at their positions, a rule, one line per row and
// the closing lines after an empty line.
struct TextTable {
    QList<int> positions; // twips, one per column
    QStringList headings;
    QList<QStringList> rows;
    QStringList closingLines;
};
void printTextTable(const QString& title, const TextTable& table, LogSession* session = nullptr);

// Horizontal positions (twips) of the listing.
namespace listing {
inline constexpr int kDatePos = 720;
inline constexpr int kTitlePos = 3200;
inline constexpr int kHeadingPos[7] = {720, 1980, 3560, 6440, 7550, 8330, 9730};
inline constexpr int kValuePos[7] = {720, 1980, 3560, 6440, 7650, 8330, 9730};
inline const QString kErrorPrompt = QStringLiteral("PrintVelloran - Printer Not Ready");
// Error number of a printer that cannot be started or written.
inline constexpr long kPrinterError = 482;
} // namespace listing

// Output switches.  Defaults: a real printer when the machine has one;
// the PDF is opened in the desktop viewer unless DXSKYVANE_NO_VIEWER is set.
// DXSKYVANE_PRINT_PDF set forces the PDF even when a printer exists.
void setListingPdfOnly(bool pdfOnly);
void setListingViewerEnabled(bool enabled);
// The threads that draw a listing's PDF (0: as many as the machine has
// cores less one, at most eight; 1: one painter, as for a printer).
void setListingThreads(int threads);
// The folder that takes the PDF files; empty = the application folder.
void setListingFolder(const QString& folder);
// The PDF file the last listing was written to ("" when it went to a printer
// or nothing was written).
QString lastListingFile();
// The file name of a listing's PDF: the title and the time, safe for any file system.
QString listingFileName(const QString& title, const QDateTime& when);

} // namespace dx
