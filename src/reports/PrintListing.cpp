#include "reports/PrintListing.h"

#include "app/AppWindows.h"
#include "app/DXMain.h"
#include "shared/AppPaths.h"
#include "shared/DateText.h"
#include "shared/Routines.h"
#include "store/DbEngine.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>

#include <optional>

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
    // Ends the line; false when a new page could not be started.
    bool endLine()
    {
        y_ += lineHeight_;
        if (y_ + lineHeight_ > pageHeight_) {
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
};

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

void PrintContactListing(const QString& title, qint64 count)
{
    DXMain* main = windows().main;
    if (!main || !main->ReportRS) {
        printerError(QStringLiteral("There is no listing to print."));
        return;
    }
    printContactListing(*main->ReportRS, title, count);
}

void printContactListing(RecordSet& rs, const QString& title, qint64 count)
{
    gLastFile.clear();
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    const bool toPdf = pdfOnly() || info.isNull();
    QPrinter printer(QPrinter::HighResolution);
    QString file;
    if (toPdf) {
        // No printer: the same page as a PDF in the application folder.
        const QDateTime now = QDateTime::currentDateTime();
        file = listingPath(listingFileName(title, now));
        for (int n = 2; QFileInfo::exists(file); ++n)
            file = listingPath(listingFileName(title, now).replace(QStringLiteral(".pdf"),
                                                              QStringLiteral("-%1.pdf").arg(n)));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
    } else {
        printer.setPrinterName(info.printerName());
    }
    printer.setDocName(title);

    QPainter painter;
    if (!painter.begin(&printer)) {
        // Nothing can be printed once the printer refused to start; one box.
        printerError(toPdf ? QStringLiteral("The listing file %1 cannot be written.").arg(file)
                           : QStringLiteral("The printer %1 cannot be started.")
                                 .arg(info.printerName()));
        return;
    }
    TextPage page(printer, painter);
    bool pageOk = true;
    auto endLine = [&] {
        if (pageOk && !page.endLine()) {
            pageOk = false;
            printerError(QStringLiteral("The printer cannot start a new page."));
        }
    };

    page.print(listing::kDatePos, shortDate(QDate::currentDate()));
    page.print(listing::kTitlePos, title);
    endLine();
    endLine();
    endLine();
    static const QString headings[7] = {QStringLiteral("CallSign"),  QStringLiteral(" Date"),
                                        QStringLiteral("  Contact Qth"), QStringLiteral("Freq"),
                                        QStringLiteral("Band"),      QStringLiteral("Sent/Recd"),
                                        QStringLiteral("Mode")};
    for (int i = 0; i < 7; ++i)
        page.print(listing::kHeadingPos[i], headings[i]);
    endLine();
    page.print(720, QString(67, u'-'));
    endLine();

    // The columns by position, and each distinct date formatted once with the
    // locale's pattern looked up once: a log repeats its dates many times.
    const auto column = [&](const char* name) { return rs.columnIndex(QLatin1String(name)); };
    const int iCall = column("CallSign"), iDate = column("ContactDate"),
              iLoc = column("Location"), iFreq = column("Frequency"), iBand = column("Band"),
              iSignal = column("Signal"), iRstr = column("RSTr"), iMode = column("Mode");
    const auto field = [&](int i, const char* name) {
        return i >= 0 ? rs.field(i) : rs.field(QLatin1String(name));
    };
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
    while (pageOk && !rs.eof()) {
        QString values[7];
        try {
            values[0] = field(iCall, "CallSign").toString();
            values[1] = dateText(field(iDate, "ContactDate"));
            values[2] = field(iLoc, "Location").toString().left(19);
            values[3] = numberText(field(iFreq, "Frequency"));
            values[4] = numberText(field(iBand, "Band")) + u'm';
            values[5] = field(iSignal, "Signal").toString() + u'/' + field(iRstr, "RSTr").toString();
            values[6] = field(iMode, "Mode").toString();
        } catch (const DbError& e) {
            // The contact could not be read: say so and go on with the next one.
            ShowError(listing::kErrorPrompt, e);
        }
        for (int i = 0; i < 7; ++i)
            page.print(listing::kValuePos[i], values[i]);
        endLine();
        try {
            rs.moveNext();
        } catch (const DbError& e) {
            ShowError(listing::kErrorPrompt, e);
            break;
        }
    }
    endLine();
    page.print(720, QString::number(count)
                        + (count == 1 ? QStringLiteral(" Contact") : QStringLiteral(" Contacts")));
    if (!painter.end())
        printerError(QStringLiteral("The listing could not be sent to the printer."));
    else if (toPdf) {
        gLastFile = file;
        if (DXMain* main = windows().main)
            main->setStatus(QStringLiteral("Listing written to ") + file);
        if (viewerEnabled())
            QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    }
}

} // namespace dx
