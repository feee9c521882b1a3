#include "reports/PrintListing.h"

#include "logging/BandPlan.h"
#include "platform/PdfJoin.h"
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
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QVarLengthArray>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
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
    TextPage(QPagedPaintDevice& device, int resolution, QPainter& painter) : device_(device), painter_(painter)
    {
        const QFontMetricsF fm(painter.font(), &device);
        lineHeight_ = fm.lineSpacing();
        ascent_ = fm.ascent();
        pageHeight_ = device.pageLayout().paintRectPixels(resolution).height();
        dotsPerTwip_ = resolution / 1440.0;
    }
    // The lines a page holds, as endLine() counts them.
    int linesPerPage() const
    {
        int n = 0;
        double y = 0;
        do {
            ++n;
            y += lineHeight_;
        } while (!(y + lineHeight_ > pageHeight_));
        return n;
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
            return device_.newPage();
        }
        return true;
    }

private:
    QPagedPaintDevice& device_;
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

// Shapes text as drawText would: one line, no wrapping, baseline at 0.
QList<QGlyphRun> shapeText(const QString& text, const QFont& font, const QPaintDevice* device)
{
    if (text.isEmpty())
        return {};
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    line.setPosition(QPointF(0, -line.ascent()));
    return layout.glyphRuns();
}

// The texts of a contact's cells.  A log repeats most of its values (dates,
// bands, modes, reports), so each distinct value of a cell is made into its
// text once.
class CellTexts {
public:
    // The texts straight from the row.  cellText turns a cell's values into
    // its text when the value has not been seen before; utc, when not -1, is
    // the UTC column given with the date cell.
    template <class CellText>
    void read(const RowCursor& row, const int* columns, int rstr, const CellText& cellText, int utc,
              std::array<QString, 7>& out)
    {
        for (int cell = 0; cell < 7; ++cell) {
            const int c = columns[cell];
            if (cell == 0) {
                // Call signs hardly repeat: made each time.
                out[0] = cellText(0, valueOf(row, c, row.type(c)), QVariant());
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
                it = cache.emplace(key, cellText(cell, valueOf(row, c, type),
                                                 second >= 0 ? valueOf(row, second, type2) : QVariant()))
                         .first;
            }
            out[size_t(cell)] = it->second;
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

    std::string key_;
    std::unordered_map<std::string, QString> cache_[7];
};

// One line of a listing: texts at positions in twips, drawn as they are
// (headings, the rule, the total), and the cells of a contact, shaped.
struct ListingLine {
    QVarLengthArray<std::pair<int, QString>, 2> texts;
    std::array<QString, 7> cells;
};

// Prints listing lines on a page.  Shaping a text is most of the cost of
// drawing it, so each distinct cell text is shaped once and its glyphs drawn
// again for every line that shows it.
class LinePrinter {
public:
    LinePrinter(TextPage& page, const QFont& font, const QPaintDevice* device)
        : page_(page), font_(font), device_(device)
    {
    }
    void print(const ListingLine& line)
    {
        for (const auto& [twips, text] : line.texts)
            page_.print(twips, text);
        for (int cell = 0; cell < 7; ++cell) {
            const QString& text = line.cells[size_t(cell)];
            if (text.isEmpty())
                continue;
            auto it = shaped_.constFind(text);
            if (it == shaped_.constEnd()) {
                if (shaped_.size() >= kMaxShaped)
                    shaped_.clear();
                it = shaped_.insert(text, shapeText(text, font_, device_));
            }
            if (!it->isEmpty())
                page_.print(listing::kValuePos[cell], *it);
        }
    }

private:
    static constexpr qsizetype kMaxShaped = 50000;
    TextPage& page_;
    QFont font_;
    const QPaintDevice* device_;
    QHash<QString, QList<QGlyphRun>> shaped_;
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

// Where the listing titled `title` goes, with the PDF's name when it goes to one.
ListingOutput chooseOutput(const QString& title)
{
    ListingOutput out;
    out.info = QPrinterInfo::defaultPrinter();
    out.toPdf = pdfOnly() || out.info.isNull();
    if (out.toPdf) {
        // No printer: the same page as a PDF in the application folder.
        const QDateTime now = QDateTime::currentDateTime();
        out.file = listingPath(listingFileName(title, now));
        for (int n = 2; QFileInfo::exists(out.file); ++n)
            out.file = listingPath(listingFileName(title, now).replace(QStringLiteral(".pdf"),
                                                                  QStringLiteral("-%1.pdf").arg(n)));
    }
    return out;
}

// Ligatures would turn "fi" into one glyph that a search of the PDF does
// not find; a letter spacing far below a printer dot switches them off.
void setListingFont(QPainter& painter)
{
    QFont font = painter.font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
    painter.setFont(font);
}

// The page of a listing's PDF.
void setUpPdf(QPdfWriter& pdf, const QString& title, const ListingOutput& out)
{
    pdf.setResolution(1200);
    pdf.setPageSize(pageSizeFor(out.info));
    pdf.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
    pdf.setTitle(title);
}

// Sets the printer up for a listing titled `title` and starts the painter on
// it, with ligatures off.  A printer that refuses to start is reported in one
// box and gives false.
bool beginListing(QPrinter& printer, QPainter& painter, const QString& title, ListingOutput& out)
{
    out = chooseOutput(title);
    if (out.toPdf) {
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
    setListingFont(painter);
    return true;
}

// A PDF written whole is named on the status line and opened in the viewer.
void announcePdf(const ListingOutput& out, LogSession* session)
{
    gLastFile = out.file;
    if (session)
        session->setStatus(QCoreApplication::translate("PrintListing", "Listing written to ") + out.file);
    if (viewerEnabled())
        QDesktopServices::openUrl(QUrl::fromLocalFile(out.file));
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
    if (out.toPdf)
        announcePdf(out, session);
    return true;
}

void leaveCancelled(const ListingOutput& out, LogSession* session);

// Ends a printout the operator cancelled: the print job is aborted and a
// PDF begun is removed, so nothing of the listing is left; the status line
// says so.
void cancelListing(QPrinter& printer, QPainter& painter, const ListingOutput& out, LogSession* session)
{
    printer.abort();
    painter.end();
    leaveCancelled(out, session);
}

// What a cancelled listing leaves: no PDF, and the status line's word.
void leaveCancelled(const ListingOutput& out, LogSession* session)
{
    if (out.toPdf)
        QFile::remove(out.file);
    if (session)
        session->setStatus(out.toPdf ? QCoreApplication::translate("PrintListing",
                                                                   "Listing cancelled: no file was written.")
                                     : QCoreApplication::translate("PrintListing",
                                                                   "Listing cancelled: nothing was printed."));
}

// The column headings of a contact listing.
const QString* listingHeadings()
{
    static const QString headings[7] = {QCoreApplication::translate("PrintListing", "CallSign"),  QCoreApplication::translate("PrintListing", " Date"),
                                        QCoreApplication::translate("PrintListing", "  Contact Qth"), QCoreApplication::translate("PrintListing", "Freq"),
                                        QCoreApplication::translate("PrintListing", "Band"),      QCoreApplication::translate("PrintListing", "Sent/Recd"),
                                        QCoreApplication::translate("PrintListing", "Mode")};
    return headings;
}

// The dashes of the rule under the headings: from the first column to past
// the end of the last heading and of a four-letter mode under it.
int ruleDashes(QPainter& painter, int resolution)
{
    const QFontMetricsF fm(painter.font(), painter.device());
    const double dotsPerTwip = resolution / 1440.0;
    const double end = std::max(listing::kHeadingPos[6] * dotsPerTwip + fm.horizontalAdvance(listingHeadings()[6]),
                                listing::kValuePos[6] * dotsPerTwip + fm.horizontalAdvance(QStringLiteral("RTTY")));
    const double dash = fm.horizontalAdvance(u'-');
    return std::max(67, int(std::ceil((end - 720 * dotsPerTwip) / dash)));
}

// Lines of a listing's PDF drawn on threads of their own: the lines come in
// blocks of whole pages, each block drawn into a PDF of its own in a
// temporary folder, and the blocks joined into the listing's file at the
// end.  A block starts on a page of its own, so its pages break where one
// painter drawing every line would break them.
class PdfParts {
public:
    PdfParts(const QString& title, const ListingOutput& out, int threads)
        : title_(title), out_(out), threads_(threads)
    {
    }
    ~PdfParts() { stop(); }

    bool ready() const { return folder_.isValid(); }
    // The lines one page holds and the dashes of the rule, as a painter on
    // such a PDF counts them; no lines when none can be drawn.
    std::pair<int, int> measure()
    {
        QPdfWriter probe(folder_.filePath(QStringLiteral("probe.pdf")));
        setUpPdf(probe, title_, out_);
        QPainter painter;
        if (!painter.begin(&probe))
            return {0, 0};
        setListingFont(painter);
        const int lines = TextPage(probe, probe.resolution(), painter).linesPerPage();
        const int dashes = ruleDashes(painter, probe.resolution());
        painter.end();
        return {lines, dashes};
    }
    // Hands a block over; waits while two for each thread are in hand.
    void push(std::vector<ListingLine>&& lines)
    {
        auto block = std::make_shared<Block>();
        block->lines = std::move(lines);
        block->file = folder_.filePath(QStringLiteral("part-%1.pdf").arg(blocks_.size(), 6, 10, QChar(u'0')));
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return inHand_ < 2 * threads_; });
        ++inHand_;
        blocks_.push_back(block);
        todo_.push_back(std::move(block));
        if (int(workers_.size()) < threads_ && idle_ == 0)
            workers_.emplace_back([this] { run(); });
        if (!joiner_.joinable())
            joiner_ = std::thread([this] { joinAll(); });
        changed_.notify_all();
    }
    // Waits for every block; the first failure's message, empty when none.
    QString finish()
    {
        std::unique_lock lock(mutex_);
        closed_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return inHand_ == 0; });
        for (const auto& b : blocks_)
            if (!b->error.isEmpty())
                return b->error;
        return {};
    }
    // Waits for the blocks to be joined into the listing's file; false when
    // it cannot be written.
    bool join()
    {
        if (joiner_.joinable())
            joiner_.join();
        return joined_;
    }
    // Stops the threads; blocks not yet drawn are left.
    void stop()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        for (std::thread& t : workers_)
            t.join();
        workers_.clear();
        if (joiner_.joinable())
            joiner_.join();
    }

private:
    struct Block {
        std::vector<ListingLine> lines;
        QString file;
        QString error;
        bool drawn = false;
    };
    // Joins the blocks, each as soon as it and those before it are drawn,
    // and writes the listing's file once the last is in (on a thread of its
    // own, the only one to use the join).
    void joinAll()
    {
        PdfJoin join(out_.file);
        bool ok = true;
        for (size_t next = 0;; ++next) {
            std::shared_ptr<Block> block;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] {
                    return stop_ || (next < blocks_.size() && blocks_[next]->drawn)
                           || (closed_ && inHand_ == 0 && next == blocks_.size());
                });
                if (stop_)
                    return;
                if (next == blocks_.size())
                    break;
                block = blocks_[next];
            }
            ok = ok && block->error.isEmpty() && join.add(block->file);
        }
        joined_ = ok && join.finish();
    }
    void run()
    {
        for (;;) {
            std::shared_ptr<Block> block;
            {
                std::unique_lock lock(mutex_);
                ++idle_;
                changed_.wait(lock, [this] { return stop_ || !todo_.empty(); });
                --idle_;
                if (stop_ || todo_.empty())
                    return;
                block = std::move(todo_.front());
                todo_.pop_front();
            }
            draw(*block);
            std::vector<ListingLine>().swap(block->lines);
            std::lock_guard lock(mutex_);
            block->drawn = true;
            --inHand_;
            changed_.notify_all();
        }
    }
    void draw(Block& block)
    {
        QPdfWriter pdf(block.file);
        setUpPdf(pdf, title_, out_);
        QPainter painter;
        if (!painter.begin(&pdf)) {
            block.error = QCoreApplication::translate("PrintListing", "The listing file %1 cannot be written.").arg(out_.file);
            return;
        }
        setListingFont(painter);
        TextPage page(pdf, pdf.resolution(), painter);
        LinePrinter printer(page, painter.font(), painter.device());
        for (size_t i = 0; i < block.lines.size(); ++i) {
            if (i > 0 && !page.endLine()) {
                block.error = QCoreApplication::translate("PrintListing", "The printer cannot start a new page.");
                break;
            }
            printer.print(block.lines[i]);
        }
        page.flush();
        if (!painter.end() && block.error.isEmpty())
            block.error = QCoreApplication::translate("PrintListing", "The listing file %1 cannot be written.").arg(out_.file);
    }

    const QString title_;
    const ListingOutput out_;
    const int threads_;
    QTemporaryDir folder_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::shared_ptr<Block>> blocks_; // every block, in order
    std::deque<std::shared_ptr<Block>> todo_;    // not yet taken by a thread
    int inHand_ = 0;                             // handed over, not yet drawn
    int idle_ = 0;
    bool closed_ = false; // every block handed over
    bool stop_ = false;
    bool joined_ = false;
    std::vector<std::thread> workers_;
    std::thread joiner_;
};

int gThreads = 0;

// The threads that draw a listing's PDF: as many as the machine has cores
// less one, at most eight; 1 draws it here, on one painter.
int listingThreads()
{
    return gThreads > 0 ? gThreads : std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 8);
}

} // namespace

void setListingThreads(int threads) { gThreads = threads; }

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

    // The lines go to one painter on the printer (or its PDF), or, for a
    // PDF drawn on several threads, in blocks of pages to PdfParts.
    ListingOutput out = chooseOutput(title);
    const int threads = out.toPdf ? listingThreads() : 1;
    std::optional<PdfParts> parts;
    int blockLines = 0;
    int linesPerPage = 0;
    int dashes = 0;
    if (threads > 1) {
        parts.emplace(title, out, threads);
        int perPage = 0;
        if (parts->ready())
            std::tie(perPage, dashes) = parts->measure();
        if (perPage > 0) {
            // Blocks of 10 to 20 pages, some four for each thread: few lines in
            // hand at once.
            const qint64 pages = (count + 7) / perPage + 1;
            blockLines = perPage * int(std::clamp<qint64>(pages / (4 * threads), 10, 20));
            linesPerPage = perPage;
        } else {
            parts.reset(); // no temporary folder: drawn here
        }
    }
    std::optional<QPrinter> printer;
    QPainter painter;
    std::optional<TextPage> page;
    std::optional<LinePrinter> here;
    if (!parts) {
        printer.emplace(QPrinter::HighResolution);
        if (!beginListing(*printer, painter, title, out)) {
            failed();
            return;
        }
        page.emplace(*printer, printer->resolution(), painter);
        here.emplace(*page, painter.font(), painter.device());
        dashes = ruleDashes(painter, printer->resolution());
    }
    bool pageOk = true;
    std::vector<ListingLine> block;
    int blocksPushed = 0;
    bool firstLine = true;
    // Each line after the first starts on the next line down (a new page
    // when the page is full).
    const auto putLine = [&](ListingLine&& line) {
        if (parts) {
            // The first blocks are of one page, then two, four... so the
            // threads start drawing while the first rows are still read.
            block.push_back(std::move(line));
            if (int(block.size()) == std::min(blockLines, linesPerPage << std::min(blocksPushed, 16))) {
                parts->push(std::exchange(block, {}));
                ++blocksPushed;
            }
            return;
        }
        if (!firstLine && pageOk && !page->endLine()) {
            pageOk = false;
            printerError(QCoreApplication::translate("PrintListing", "The printer cannot start a new page."));
        }
        firstLine = false;
        here->print(line);
    };
    const auto textLine = [](std::initializer_list<std::pair<int, QString>> texts) {
        ListingLine l;
        for (const auto& t : texts)
            if (!t.second.isEmpty())
                l.texts.push_back(t);
        return l;
    };

    putLine(textLine({{listing::kDatePos, shortDate(QDate::currentDate())}, {listing::kTitlePos, title}}));
    putLine({});
    putLine({});
    const QString* const headings = listingHeadings();
    {
        ListingLine l;
        for (int i = 0; i < 7; ++i)
            l.texts.push_back({listing::kHeadingPos[i], headings[i]});
        putLine(std::move(l));
    }
    putLine(textLine({{720, QString(dashes, u'-')}}));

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
    CellTexts cells;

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
                ListingLine line;
                if (error) {
                    // The contact could not be read: say so and go on with the next one.
                    ShowError(listing::kErrorPrompt, *error);
                } else if (row && allColumns) {
                    cells.read(*row, cellColumn, iRstr, cellText, iUtc, line.cells);
                } else {
                    // A copied set, or a column missing: field by field as the
                    // record set gives them, errors said per contact.
                    try {
                        const auto field = [&](int i, const char* name) {
                            return i >= 0 ? rs.field(i) : rs.field(QLatin1String(name));
                        };
                        for (int i = 0; i < 7; ++i)
                            line.cells[size_t(i)] = cellText(i, field(cellColumn[i], cellName[i]),
                                                             i == 5 ? field(iRstr, "RSTr")
                                                             : i == 1 && iUtc >= 0 ? rs.field(iUtc) : QVariant());
                    } catch (const DbError& e) {
                        ShowError(listing::kErrorPrompt, e);
                        line.cells = {};
                    }
                }
                putLine(std::move(line));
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
        if (parts) {
            parts->stop();
            parts.reset();
            leaveCancelled(out, session);
        } else {
            cancelListing(*printer, painter, out, session);
        }
        return;
    }
    putLine({});
    putLine(textLine({{720, QString::number(count)
                             + (count == 1 ? QCoreApplication::translate("PrintListing", " Contact")
                                           : QCoreApplication::translate("PrintListing", " Contacts"))}}));
    if (!parts) {
        page->flush();
        if (!endListing(painter, out, pageOk, session))
            failed();
        return;
    }
    if (!block.empty())
        parts->push(std::exchange(block, {}));
    if (const QString error = parts->finish(); !error.isEmpty()) {
        printerError(error);
        failed();
        return;
    }
    if (!parts->join()) {
        printerError(QCoreApplication::translate("PrintListing", "The listing file %1 cannot be written.").arg(out.file));
        failed();
        return;
    }
    announcePdf(out, session);
}

void printTextTable(const QString& title, const TextTable& table, LogSession* session)
{
    gLastFile.clear();
    QPrinter printer(QPrinter::HighResolution);
    QPainter painter;
    ListingOutput out;
    if (!beginListing(printer, painter, title, out))
        return;
    TextPage page(printer, printer.resolution(), painter);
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
