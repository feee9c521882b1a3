#include "reports/PrintListing.h"

#include "logging/BandPlan.h"
#include "platform/TimeEntry.h"
#include "platform/Ui.h"
#include "session/LogSession.h"
#include "shared/AppPaths.h"
#include "shared/BandNumber.h"
#include "shared/DateText.h"
#include "shared/LocalUtc.h"
#include "store/DbEngine.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace dx {

namespace {

std::optional<bool> gPdfOnly;
std::optional<bool> gViewer;
QString gLastFile;
QString gFolder;

QString listingPath(const QString& name)
{
    return gFolder.isEmpty() ? appFile(name) : joinAppPath(gFolder, name);
}

bool pdfOnly()
{
    return gPdfOnly ? *gPdfOnly : qEnvironmentVariableIsSet("DXSKYVANE_PRINT_PDF");
}

bool viewerEnabled()
{
    return gViewer ? *gViewer : !qEnvironmentVariableIsSet("DXSKYVANE_NO_VIEWER");
}

const QString kPrinterSource = QStringLiteral("DXSkyvane.Printer");

// A text page: lines flow down the printable area and onto a new page when
// the next line would not fit.
class TextPage {
public:
    TextPage(QPrinter& printer, QPainter& painter) : printer_(printer), painter_(painter)
    {
        const QFontMetricsF fm(painter.font(), &printer);
        lineHeight_ = fm.lineSpacing();
        ascent_ = fm.ascent();
        pageHeight_ = printer.pageLayout().paintRectPixels(printer.resolution()).height();
        dotsPerTwip_ = printer.resolution() / 1440.0;
    }
    // Prints text with its left edge at twips from the printable area's left.
    void print(int twipsX, const QString& text)
    {
        if (!text.isEmpty())
            painter_.drawText(QPointF(twipsX * dotsPerTwip_, y_ + ascent_), text);
    }
    // Prints glyphs already shaped for the painter's font and device, with the
    // same left edge and baseline print() gives the text.  The glyphs of a
    // page are gathered and drawn in one call per font when the page is
    // done: every draw call costs the PDF its own text object.
    void print(int twipsX, const QList<QGlyphRun>& runs)
    {
        const QPointF at(twipsX * dotsPerTwip_, y_ + ascent_);
        for (const QGlyphRun& run : runs) {
            if (run.flags() != QGlyphRun::GlyphRunFlags()) {
                painter_.drawGlyphRun(at, run);
                continue;
            }
            const QRawFont font = run.rawFont();
            auto it = std::find_if(pending_.begin(), pending_.end(),
                                   [&](const Pending& p) { return p.font == font; });
            if (it == pending_.end())
                it = pending_.insert(pending_.end(), Pending{font, {}, {}});
            it->glyphs += run.glyphIndexes();
            for (const QPointF& pos : run.positions())
                it->positions.push_back(pos + at);
        }
    }
    // Draws the glyphs gathered so far.
    void flush()
    {
        for (Pending& p : pending_) {
            if (p.glyphs.isEmpty())
                continue;
            QGlyphRun run;
            run.setRawFont(p.font);
            run.setGlyphIndexes(p.glyphs);
            run.setPositions(p.positions);
            painter_.drawGlyphRun(QPointF(0, 0), run);
            p.glyphs.clear();
            p.positions.clear();
        }
    }
    // Ends the line; false when a new page could not be started.
    bool endLine()
    {
        y_ += lineHeight_;
        if (y_ + lineHeight_ > pageHeight_) {
            flush();
            y_ = 0;
            return printer_.newPage();
        }
        return true;
    }

private:
    QPrinter& printer_;
    QPainter& painter_;
    double lineHeight_ = 0;
    double ascent_ = 0;
    double pageHeight_ = 0;
    double dotsPerTwip_ = 1;
    double y_ = 0;
    struct Pending {
        QRawFont font;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::vector<Pending> pending_;
};

// The contact cells of the listing.  Shaping a text is most of the cost of
// drawing it and a log repeats most of its values (dates, bands, modes,
// reports), so each distinct value of a cell is formatted and shaped once and
// its glyphs drawn again for every line that shows it.
class ListingCells {
public:
    ListingCells(const QFont& font, const QPaintDevice* device) : font_(font), device_(device) {}

    // Shapes text as drawText would: one line, no wrapping, baseline at 0.
    QList<QGlyphRun> shape(const QString& text) const
    {
        if (text.isEmpty())
            return {};
        QTextLayout layout(text, font_, device_);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        line.setPosition(QPointF(0, -line.ascent()));
        return layout.glyphRuns();
    }

    void print(TextPage& page, int cell, const QString& text)
    {
        if (!text.isEmpty())
            page.print(listing::kValuePos[cell], shape(text));
    }

    // Prints one contact straight from its row.  cellText turns a cell's
    // values into its text when the value has not been seen before.
    template <class CellText>
    // utc, when not -1, is the UTC column given with the date cell.
    void printRow(TextPage& page, const RowCursor& row, const int* columns, int rstr,
                  const CellText& cellText, int utc = -1)
    {
        for (int cell = 0; cell < 7; ++cell) {
            const int c = columns[cell];
            if (cell == 0) {
                // Call signs hardly repeat: shaped each time.
                print(page, 0, cellText(0, valueOf(row, c, row.type(c)), QVariant()));
                continue;
            }
            std::string& key = key_;
            key.clear();
            const RowCursor::Type type = row.type(c);
            appendKey(key, row, c, type);
            RowCursor::Type type2 = RowCursor::Null;
            const int second = cell == 5 ? rstr : cell == 1 ? utc : -1;
            if (second >= 0) {
                type2 = row.type(second);
                key += '\0';
                appendKey(key, row, second, type2);
            }
            auto& cache = cache_[cell];
            auto it = cache.find(key);
            if (it == cache.end()) {
                if (cache.size() >= kMaxCached)
                    cache.clear();
                const QString text = cellText(cell, valueOf(row, c, type),
                                              second >= 0 ? valueOf(row, second, type2) : QVariant());
                it = cache.emplace(key, shape(text)).first;
            }
            if (!it->second.isEmpty())
                page.print(listing::kValuePos[cell], it->second);
        }
    }

private:
    static constexpr size_t kMaxCached = 20000;

    static void appendKey(std::string& key, const RowCursor& row, int c, RowCursor::Type type)
    {
        key += char(type);
        const QByteArrayView b = row.bytes(c);
        key.append(b.data(), size_t(b.size()));
    }
    // The value as the record set would give it, by the type read before the
    // bytes (reading the bytes may convert the stored value).
    static QVariant valueOf(const RowCursor& row, int c, RowCursor::Type type)
    {
        switch (type) {
        case RowCursor::Null: return {};
        case RowCursor::Integer: return row.integer(c);
        case RowCursor::Float: return row.real(c);
        default: return row.text(c);
        }
    }

    QFont font_;
    const QPaintDevice* device_;
    std::string key_;
    std::unordered_map<std::string, QList<QGlyphRun>> cache_[7];
};

// The page a listing is printed on: the printer's default, else the usual
// paper of the operator's country (Letter in the Americas' Letter countries,
// A4 elsewhere).
QPageSize pageSizeFor(const QPrinterInfo& printer)
{
    if (!printer.isNull() && printer.defaultPageSize().isValid())
        return printer.defaultPageSize();
    const QLocale loc;
    static const QLocale::Territory letter[] = {QLocale::UnitedStates, QLocale::Canada, QLocale::Mexico,
                                                QLocale::Chile, QLocale::Colombia, QLocale::Philippines,
                                                QLocale::Venezuela, QLocale::PuertoRico};
    const bool usesLetter = loc.measurementSystem() == QLocale::ImperialUSSystem ||
                            std::find(std::begin(letter), std::end(letter), loc.territory()) != std::end(letter);
    return QPageSize(usesLetter ? QPageSize::Letter : QPageSize::A4);
}

void printerError(const QString& description)
{
    ShowError(listing::kErrorPrompt, listing::kPrinterError, kPrinterSource, description);
}

QString numberText(const QVariant& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return v.isNull() || !ok ? v.toString() : QString::number(d, 'g', 15);
}

} // namespace

void setListingPdfOnly(bool on) { gPdfOnly = on; }
void setListingViewerEnabled(bool on) { gViewer = on; }
void setListingFolder(const QString& folder) { gFolder = folder; }
QString lastListingFile() { return gLastFile; }

QString listingFileName(const QString& title, const QDateTime& when)
{
    QString base;
    for (QChar c : title) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            base += c;
        else if (!base.endsWith(u'_') && !base.isEmpty())
            base += u'_';
    }
    while (base.endsWith(u'_'))
        base.chop(1);
    if (base.isEmpty())
        base = QStringLiteral("Listing");
    return base + u'_' + when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".pdf");
}

void PrintContactListing(LogSession& session, const QString& title, qint64 count)
{
    if (!session.reportSet) {
        printerError(QCoreApplication::translate("PrintListing", "There is no listing to print."));
        return;
    }
    printContactListing(*session.reportSet, title, count, &session);
}

namespace {

// Where a printout goes: the default printer, or a PDF in the application
// folder when there is none (or PDFs are asked for).
struct ListingOutput {
    QPrinterInfo info;
    bool toPdf = false;
    QString file;
};

// Sets the printer up for a listing titled `title` and starts the painter on
// it, with ligatures off.  A printer that refuses to start is reported in one
// box and gives false.
bool beginListing(QPrinter& printer, QPainter& painter, const QString& title, ListingOutput& out)
{
    out.info = QPrinterInfo::defaultPrinter();
    out.toPdf = pdfOnly() || out.info.isNull();
    if (out.toPdf) {
        // No printer: the same page as a PDF in the application folder.
        const QDateTime now = QDateTime::currentDateTime();
        out.file = listingPath(listingFileName(title, now));
        for (int n = 2; QFileInfo::exists(out.file); ++n)
            out.file = listingPath(listingFileName(title, now).replace(QStringLiteral(".pdf"),
                                                                  QStringLiteral("-%1.pdf").arg(n)));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out.file);
        printer.setPageSize(pageSizeFor(out.info));
        printer.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
    } else {
        printer.setPrinterName(out.info.printerName());
        printer.setPageSize(pageSizeFor(out.info));
    }
    printer.setDocName(title);
    if (!painter.begin(&printer)) {
        // Nothing can be printed once the printer refused to start; one box.
        printerError(out.toPdf ? QCoreApplication::translate("PrintListing", "The listing file %1 cannot be written.").arg(out.file)
                               : QCoreApplication::translate("PrintListing", "The printer %1 cannot be started.")
                                     .arg(out.info.printerName()));
        return false;
    }
    // Ligatures would turn "fi" into one glyph that a search of the PDF does
    // not find; a letter spacing far below a printer dot switches them off.
    QFont font = painter.font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
    painter.setFont(font);
    return true;
}

// Ends the printout; a PDF written whole is named on the status line and
// opened in the viewer.  False when the printout did not come out whole.
bool endListing(QPainter& painter, const ListingOutput& out, bool pagesOk, LogSession* session)
{
    if (!painter.end()) {
        printerError(QCoreApplication::translate("PrintListing", "The listing could not be sent to the printer."));
        return false;
    }
    if (!pagesOk)
        return false;
    if (out.toPdf) {
        gLastFile = out.file;
        if (session)
            session->setStatus(QCoreApplication::translate("PrintListing", "Listing written to ") + out.file);
        if (viewerEnabled())
            QDesktopServices::openUrl(QUrl::fromLocalFile(out.file));
    }
    return true;
}

// Ends a printout the operator cancelled: the print job is aborted and a
// PDF begun is removed, so nothing of the listing is left; the status line
// says so.
void cancelListing(QPrinter& printer, QPainter& painter, const ListingOutput& out, LogSession* session)
{
    printer.abort();
    painter.end();
    if (out.toPdf)
        QFile::remove(out.file);
    if (session)
        session->setStatus(out.toPdf ? QCoreApplication::translate("PrintListing",
                                                                   "Listing cancelled: no file was written.")
                                     : QCoreApplication::translate("PrintListing",
                                                                   "Listing cancelled: nothing was printed."));
}

} // namespace

void printContactListing(RecordSet& rs, const QString& title, qint64 count, LogSession* session)
{
    gLastFile.clear();
    LogSession* const shown = session;
    // A failed printout must not leave an earlier listing's file named.
    const auto failed = [shown] {
        if (shown)
            shown->setStatus(QCoreApplication::translate("PrintListing", "The listing was not printed."));
    };
    if (shown)
        shown->setStatus(QString());
    QPrinter printer(QPrinter::HighResolution);
    QPainter painter;
    ListingOutput out;
    if (!beginListing(printer, painter, title, out)) {
        failed();
        return;
    }
    TextPage page(printer, painter);
    bool pageOk = true;
    auto endLine = [&] {
        if (pageOk && !page.endLine()) {
            pageOk = false;
            printerError(QCoreApplication::translate("PrintListing", "The printer cannot start a new page."));
        }
    };

    page.print(listing::kDatePos, shortDate(QDate::currentDate()));
    page.print(listing::kTitlePos, title);
    endLine();
    endLine();
    endLine();
    static const QString headings[7] = {QCoreApplication::translate("PrintListing", "CallSign"),  QCoreApplication::translate("PrintListing", " Date"),
                                        QCoreApplication::translate("PrintListing", "  Contact Qth"), QCoreApplication::translate("PrintListing", "Freq"),
                                        QCoreApplication::translate("PrintListing", "Band"),      QCoreApplication::translate("PrintListing", "Sent/Recd"),
                                        QCoreApplication::translate("PrintListing", "Mode")};
    for (int i = 0; i < 7; ++i)
        page.print(listing::kHeadingPos[i], headings[i]);
    endLine();
    {
        // The rule runs from the first column to past the end of the last
        // heading and of a four-letter mode under it.
        const QFontMetricsF fm(painter.font(), painter.device());
        const double dotsPerTwip = printer.resolution() / 1440.0;
        const double end = std::max(listing::kHeadingPos[6] * dotsPerTwip + fm.horizontalAdvance(headings[6]),
                                    listing::kValuePos[6] * dotsPerTwip + fm.horizontalAdvance(QStringLiteral("RTTY")));
        const double dash = fm.horizontalAdvance(u'-');
        const int dashes = std::max(67, int(std::ceil((end - 720 * dotsPerTwip) / dash)));
        page.print(720, QString(dashes, u'-'));
    }
    endLine();

    // The columns by position, and each distinct date formatted once with the
    // locale's pattern looked up once: a log repeats its dates many times.
    const auto column = [&](const char* name) { return rs.columnIndex(QLatin1String(name)); };
    const int iCall = column("CallSign"), iDate = column("ContactDate"),
              iLoc = column("Location"), iFreq = column("Frequency"), iBand = column("Band"),
              iSignal = column("Signal"), iRstr = column("RSTr"), iMode = column("Mode");
    // With UTC entry on, the date printed is the UTC one where a contact has it.
    const int iUtc = utcEntryOn() ? column("ContactUtc") : -1;
    const QLocale locale;
    const QString datePattern = shortDatePattern();
    QHash<QString, QString> dates;
    const auto dateText = [&](const QVariant& stored) {
        if (stored.typeId() != QMetaType::QString)
            return shortDateFromStored(stored);
        const QString key = stored.toString();
        auto it = dates.constFind(key);
        if (it == dates.constEnd()) {
            const QDate d = dateFromStored(stored);
            it = dates.insert(key, d.isValid() ? locale.toString(d, datePattern) : QString());
        }
        return *it;
    };
    // The text of each cell from the values of its columns.
    const auto cellText = [&](int cell, const QVariant& a, const QVariant& b) {
        switch (cell) {
        case 0: return a.toString();
        case 1:
            if (const auto utc = readUtcText(b))
                return shortDate(utc->utc.toUTC().date());
            return dateText(a);
        case 2: return a.toString().left(19);
        case 3: return numberText(a);
        case 4: {
            // A band beyond the ten by its ADIF name ("70cm"), as its number means nothing.
            const int n = bandNumber(a);
            const auto row = BandPlan::byNumber(n);
            return row && !row->classic && !a.isNull() && a.toDouble() == double(n) ? BandPlan::shortName(n)
                                                                                  : numberText(a) + u'm';
        }
        case 5: return a.toString() + u'/' + b.toString();
        default: return a.toString();
        }
    };
    const int cellColumn[7] = {iCall, iDate, iLoc, iFreq, iBand, iSignal, iMode};
    const char* const cellName[7] = {"CallSign", "ContactDate", "Location", "Frequency",
                                     "Band", "Signal", "Mode"};

    const bool allColumns = std::all_of(std::begin(cellColumn), std::end(cellColumn),
                                        [](int c) { return c >= 0; }) && iRstr >= 0;
    ListingCells cells(painter.font(), painter.device());

    // A progress bar with Cancel over the contacts, moved every few lines.
    const std::unique_ptr<ProgressWindow> progress =
        ui().progress(session ? session->window() : nullptr,
                      QCoreApplication::translate("PrintListing", "Print Listing"),
                      QCoreApplication::translate("PrintListing", "Printing %1 ...").arg(title), count);
    constexpr int kLinesPerAdvance = 200;
    qint64 printed = 0;
    bool cancelled = false;

    while (pageOk && !cancelled && !rs.eof()) {
        try {
            rs.readToEnd([&](const RowCursor* row, const DbError* error) {
                if (error) {
                    // The contact could not be read: say so and go on with the next one.
                    ShowError(listing::kErrorPrompt, *error);
                } else if (row && allColumns) {
                    cells.printRow(page, *row, cellColumn, iRstr, cellText, iUtc);
                } else {
                    // A copied set, or a column missing: field by field as the
                    // record set gives them, errors said per contact.
                    QString values[7];
                    try {
                        const auto field = [&](int i, const char* name) {
                            return i >= 0 ? rs.field(i) : rs.field(QLatin1String(name));
                        };
                        for (int i = 0; i < 7; ++i)
                            values[i] = cellText(i, field(cellColumn[i], cellName[i]),
                                                 i == 5 ? field(iRstr, "RSTr")
                                                 : i == 1 && iUtc >= 0 ? rs.field(iUtc) : QVariant());
                    } catch (const DbError& e) {
                        ShowError(listing::kErrorPrompt, e);
                        for (QString& v : values)
                            v.clear();
                    }
                    for (int i = 0; i < 7; ++i)
                        cells.print(page, i, values[i]);
                }
                endLine();
                if (++printed % kLinesPerAdvance == 0 && !progress->advance(printed))
                    cancelled = true;
                return pageOk && !cancelled;
            });
        } catch (const DbError& e) {
            ShowError(listing::kErrorPrompt, e);
            break;
        }
    }
    if (cancelled) {
        cancelListing(printer, painter, out, session);
        return;
    }
    endLine();
    page.print(720, QString::number(count)
                        + (count == 1 ? QCoreApplication::translate("PrintListing", " Contact") : QCoreApplication::translate("PrintListing", " Contacts")));
    page.flush();
    if (!endListing(painter, out, pageOk, session))
        failed();
}

void printTextTable(const QString& title, const TextTable& table, LogSession* session)
{
    gLastFile.clear();
    QPrinter printer(QPrinter::HighResolution);
    QPainter painter;
    ListingOutput out;
    if (!beginListing(printer, painter, title, out))
        return;
    TextPage page(printer, painter);
    bool pageOk = true;
    auto endLine = [&] {
        if (pageOk && !page.endLine()) {
            pageOk = false;
            printerError(QCoreApplication::translate("PrintListing", "The printer cannot start a new page."));
        }
    };
    auto line = [&](const QStringList& cells) {
        for (int i = 0; i < cells.size() && i < table.positions.size(); ++i)
            page.print(table.positions[i], cells[i]);
        endLine();
    };
    page.print(listing::kDatePos, shortDate(QDate::currentDate()));
    page.print(listing::kTitlePos, title);
    endLine();
    endLine();
    endLine();
    line(table.headings);
    page.print(720, QString(67, u'-'));
    endLine();
    for (const QStringList& row : table.rows) {
        if (!pageOk)
            break;
        line(row);
    }
    endLine();
    for (const QString& closing : table.closingLines) {
        page.print(720, closing);
        endLine();
    }
    page.flush();
    endListing(painter, out, pageOk, session);
}

} // namespace dx
