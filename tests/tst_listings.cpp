// Listings by date, call sign and unconfirmed (screen and printer), the US,
// call area and non-US printed listings, and the printed page layout.
#include "ScriptedUi.h"
#include "WindowTestBed.h"
#include "TestSupport.h"

#include "session/AppWindows.h"
#include "app/DXMain.h"
#include "queries/ContactListWindow.h"
#include "reports/CallAreaChooser.h"
#include "reports/Listings.h"
#include "reports/PrintListing.h"
#include "reports/ReportWindows.h"
#include "ListRequestText.h"
#include "store/DbEngine.h"
#include "platform/TimeEntry.h"
#include "shared/DateText.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace dx;
using dx::test::addContact;

namespace {

// One word as pdftotext places it, with y growing down the page. The page itself is not kept, so
// words on different pages can have the same x and y.
struct Word {
    QString text;
    double x;
    double y;
};

// Each word of a PDF with its left edge and top in points (pdftotext -bbox).
QList<Word> pdfWords(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // A missing pdftotext or one that runs past 30 seconds gives an empty list, which a caller
    // then sees as words not found. Callers that index into a line need a check or a known word
    // first.
    if (!p.waitForFinished(30000))
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Captures the left edge, the top and the text. The right edge is skipped over, which is why
    // pdfTextAndRule reads the output again with a pattern of its own.
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    QList<Word> words;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString t = m.captured(3);
        // pdftotext writes its output as HTML, so an ampersand arrives escaped. Other escapes stay
        // as they are, and a test that looks for a quote or an angle bracket would have to undo
        // them here first.
        t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.push_back({t, m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

// Takes the first word that equals the given text and gathers the words whose tops lie within one
// point of it, in the order pdftotext gave them. On a listing of several pages, words at the same
// height on other pages are gathered too. The result is empty when the text does not occur.
QList<Word> wordsOnLineOf(const QList<Word>& words, const QString& first)
{
    QList<Word> line;
    for (const Word& w : words)
        if (w.text == first) {
            for (const Word& v : words)
                if (qAbs(v.y - w.y) < 1.0)
                    line.push_back(v);
            break;
        }
    return line;
}

// The pointer leads into the list passed in, so that list has to outlive it and stay unchanged; a
// temporary list is good for a null check within the same expression and no more.
const Word* find(const QList<Word>& words, const QString& text)
{
    for (const Word& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

// The rule under the headings: one word of dashes.
const Word* ruleOf(const QList<Word>& words)
{
    // Asking for at least 67 dashes keeps a lone hyphen or a short dash in the data from being
    // taken for the rule, while a longer rule still matches.
    for (const Word& w : words)
        if (w.text.startsWith(QString(67, u'-')))
            return &w;
    return nullptr;
}

} // namespace

// The test bed supplies the main window, the scripted user interface, the log and its folder. A
// case fills the log, triggers a menu item or calls the printing function, then reads the
// messages, the list window or the words of the PDF. QObject has to stay the first base, as moc
// requires.
class TestListings : public QObject, public test::WindowTestBed {
    Q_OBJECT


    // Runs the item as the operator would, from the menu.
    void trigger(QAction* a) { a->trigger(); }
    // Matches names that end in .pdf, so an unfinished file with a longer ending is not seen here;
    // the cancel case looks for those with a wider pattern.
    QStringList pdfFiles() const
    {
        return QDir(folder->path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }

private slots:
    void init()
    {
        // The bed comes first, then the listing settings: output goes to a PDF that the test can
        // read back, and no viewer opens on it. Qt Test calls this before each case and each data
        // row.
        setUp();
        setListingPdfOnly(true);
        setListingViewerEnabled(false);
    }
    void cleanup() { tearDown(); }

    void emptyLogShowsNothing()
    {
        // The flag is set by hand, since it is what the menu items go by. With it on, even the
        // items that normally ask a question first must stay silent.
        main->NoDataInDX = true;
        for (QAction* a : {main->mnuDateScreen, main->mnuDatePrinter, main->mnuCallSignScreen,
                           main->mnuCallSignPrinter, main->mnuUnScreen, main->mnuUnPrinter,
                           main->mnuUS, main->mnuUSSpec, main->mnuNonUS, main->mnuBand,
                           main->mnuStats, main->mnuDomestic, main->mnuForeign})
            trigger(a);
        QVERIFY(ui->messages.isEmpty());
        QVERIFY(ui->modals.isEmpty());
        QVERIFY(pdfFiles().isEmpty());
    }

    void unconfirmedWithAllConfirmed_data()
    {
        QTest::addColumn<bool>("printer");
        QTest::newRow("screen") << false;
        QTest::newRow("printer") << true;
    }
    void unconfirmedWithAllConfirmed()
    {
        QFETCH(bool, printer);
        // The log has contacts, but both are confirmed. Unlike an empty log, this is answered with
        // a message, and neither a window nor a file may follow.
        addContact(log, {{"QSL", 1}});
        addContact(log, {{"QSL", 1}, {"CallSign", "JA1XYZ"}});
        trigger(printer ? main->mnuUnPrinter : main->mnuUnScreen);
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(ui->lastText(), QStringLiteral("No Contacts Found"));
        QCOMPARE(ui->messages[0].title, kAppTitle);
        QVERIFY(ui->modals.isEmpty());
        QVERIFY(pdfFiles().isEmpty());
        // The early way out must also let go of the database and the record set, or the main
        // window would hold the log open after the message.
        QVERIFY(!main->MyDb);
        QVERIFY(!main->ReportRS);
    }

    void unconfirmedOnScreen()
    {
        addContact(log, {{"CallSign", "W1AW"}, {"QSL", 1}, {"ContactDate", "2026-01-05"}});
        // K2XX is added before N3YY but has the later date, so the expected row order can come
        // from sorting by date and not from the order of insertion.
        addContact(log, {{"CallSign", "K2XX"}, {"QSL", 0}, {"ContactDate", "2026-03-01"}});
        // The blanks around Dover are stored on purpose: the row below expects them trimmed.
        addContact(log, {{"CallSign", "N3YY"}, {"QSL", 0}, {"ContactDate", "2026-02-01"},
                         {"State", ""}, {"Location", " Dover "}});
        // An earlier request is planted so that the check at the end can tell that this listing
        // replaced it. The listings by date and by call sign leave it alone instead.
        listWindow().setListRequest({ListKind::Domestic, QStringLiteral("IL")});
        bool sortVisible = false;
        // The handler runs in place of the operator while the window is up. The button's
        // visibility has to be read at that moment, because a child counts as visible only while
        // its window is shown.
        ui->modalHandlers.push_back([&](QDialog* d) {
            sortVisible = static_cast<ContactListWindow*>(d)->cmdLocSort->isVisible();
            return 0;
        });
        trigger(main->mnuUnScreen);
        ContactListWindow& w = listWindow();
        QCOMPARE(ui->modals.size(), 1);
        QCOMPARE(ui->modals[0].data(), static_cast<QDialog*>(&w));
        QCOMPARE(w.rowCount(), 2);
        // By contact date; every row unconfirmed; a missing state leaves ", ".
        QCOMPARE(w.rowText(0), QStringLiteral("U\tDover, \tN3YY\t 14.225\t2/1/2026"));
        QCOMPARE(w.rowText(1), QStringLiteral("U\tBoston, MA\tK2XX\t 14.225\t3/1/2026"));
        QCOMPARE(w.countLabelText(), QStringLiteral("2"));
        QCOMPARE(w.kindLabelText(), QStringLiteral("UnConfirmed QSL's"));
        QCOMPARE(w.windowTitle(), QStringLiteral("UnConfirmed Contacts List"));
        QVERIFY(sortVisible);
        QCOMPARE(w.listRequest(), (ListRequest{ListKind::Unconfirmed, {}}));
        QVERIFY(!main->MyDb);
    }

    void sortButtonsHiddenWhileShown_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("firstCall");
        // The data sets the two orders against each other: ZL1AA has the earlier date but the
        // later call sign, so each row expects a different contact on top.
        QTest::newRow("by date") << 0 << "VO Verirudi by Date" << "ZL1AA";
        QTest::newRow("by call sign") << 1 << "VO Verirudi by Callsign" << "DL1AB";
    }
    void sortButtonsHiddenWhileShown()
    {
        QFETCH(int, item);
        QFETCH(QString, caption);
        QFETCH(QString, firstCall);
        addContact(log, {{"CallSign", "ZL1AA"}, {"ContactDate", "2025-05-01"}, {"US", "N"}});
        addContact(log, {{"CallSign", "DL1AB"}, {"ContactDate", "2026-05-01"}, {"US", "N"},
                         {"QSL", 1}});
        const ListRequest before{ListKind::Foreign, {}};
        listWindow().setListRequest(before);
        bool hidden = false;
        // Both sort buttons are read before the click on Return, since closing the window would
        // make them invisible for another reason and the check would prove nothing.
        ui->modalHandlers.push_back([&](QDialog* d) {
            auto* w = static_cast<ContactListWindow*>(d);
            hidden = !w->cmdLocSort->isVisible() && !w->cmdCallSort->isVisible();
            QTest::mouseClick(w->cmdReturn, Qt::LeftButton);
            return 0;
        });
        trigger(item == 0 ? main->mnuDateScreen : main->mnuCallSignScreen);
        ContactListWindow& w = listWindow();
        QVERIFY(hidden);
        QVERIFY(!w.isVisible());
        // Showing the window again outside the listing proves that the buttons were hidden for
        // that one showing and then put back, so that later lists still offer them.
        w.show();
        QVERIFY(w.cmdLocSort->isVisible());
        QVERIFY(w.cmdCallSort->isVisible());
        QCOMPARE(w.windowTitle(), caption);
        QCOMPARE(w.kindLabelText(), caption);
        QCOMPARE(w.row(0)[2], firstCall);
        // Column 0 is the confirmation mark. By date the second row is DL1AB, which has QSL 1 and
        // so shows C; by call sign it is ZL1AA, which shows U.
        QCOMPARE(w.row(1)[0], item == 0 ? QStringLiteral("C") : QStringLiteral("U"));
        QCOMPARE(w.listRequest(), before); // left as it was
    }

    // The printed page: positions in twips from the printable area's left
    // edge, which the PDF puts half an inch (36 pt) from the paper's edge.
    void printedLayout()
    {
        // The first contact exercises the edges of the columns: the longest band text, four
        // decimals in the frequency, a place too long for its column and no received report. Its
        // date is the earliest, which puts it directly under the rule.
        addContact(log, {{"CallSign", "VK2ABC"}, {"Band", 160}, {"Frequency", 1.8305},
                         {"Location", "Wollongong New South Wale"}, {"RSTr", QVariant()},
                         {"Signal", "59"}, {"Mode", "CW"}, {"ContactDate", "2026-01-02"}});
        // Twenty-four more contacts, dated 2/1/2026 to 2/24/2026, bring the total to 25. The call
        // signs repeat after ten, so the last line is found by its date and not by its call.
        for (int i = 0; i < 24; ++i)
            addContact(log, {{"CallSign", QStringLiteral("W%1AA").arg(i % 10)},
                             {"ContactDate", QStringLiteral("2026-02-%1").arg(i + 1, 2, 10,
                                                                             QChar(u'0'))}});
        trigger(main->mnuDatePrinter);
        QVERIFY2(ui->messages.isEmpty(), qPrintable(ui->lastText()));
        const QString pdf = lastListingFile();
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(QFileInfo(pdf).absolutePath(), QFileInfo(folder->path()).absoluteFilePath());
        QVERIFY(QFileInfo(pdf).fileName().startsWith(QStringLiteral("VO_Verirudi_by_Contact_Date_")));
        QVERIFY(main->lblMessage->text().contains(pdf));
        QVERIFY(!main->MyDb);
        QVERIFY(!main->ReportRS);

        const QList<Word> words = pdfWords(pdf);
        QVERIFY(!words.isEmpty());
        const double left = 36.0;
        // A point is 20 twips, so 720 twips are 36 pt and the word should start at x = 72. The
        // tolerance of 0.6 pt absorbs rounding in the PDF, and a word that was not found counts as
        // misplaced instead of crashing the test.
        auto at = [&](const Word* w, int tw) {
            return w && qAbs(w->x - (left + tw / 20.0)) < 0.6;
        };
        // Heading line: date at 720, title at 3200.
        const QList<Word> head = wordsOnLineOf(words, QStringLiteral("Verirudi"));
        // Six words make up the line: the date, VO, Verirudi, by, Contact and Date. The size is
        // checked before the entries are used by index.
        QVERIFY(head.size() >= 6);
        QVERIFY(at(&head[0], 720));
        QCOMPARE(head[0].text, QLocale().toString(QDate::currentDate(), QStringLiteral("M/d/yyyy")));
        QCOMPARE(head[1].text, QStringLiteral("VO"));
        QVERIFY(at(&head[1], 3200));

        const QList<Word> cols = wordsOnLineOf(words, QStringLiteral("CallSign"));
        // Six column headings give eight words, because Contact Qth is two and the call sign and
        // date headings are separate.
        QCOMPARE(cols.size(), 8);
        const Word* date = find(cols, QStringLiteral("Date"));
        const Word* qth = find(cols, QStringLiteral("Contact"));
        QVERIFY(at(find(cols, QStringLiteral("CallSign")), 720));
        // " Date" and "  Contact Qth" start with blanks at 1980 and 3560.
        QVERIFY(date && date->x > left + 99 && date->x < left + 99 + 6);
        QVERIFY(qth && qth->x > left + 178 + 1 && qth->x < left + 178 + 12);
        QVERIFY(at(find(cols, QStringLiteral("Freq")), 6440));
        QVERIFY(at(find(cols, QStringLiteral("Band")), 7550));
        QVERIFY(at(find(cols, QStringLiteral("Sent/Recd")), 8330));
        QVERIFY(at(find(cols, QStringLiteral("Mode")), 9730));
        // Two empty lines between the heading line and the headings.
        const Word* rule = ruleOf(words);
        QVERIFY(rule);
        // The rule lies directly under the headings, so this distance is one line of the page. The
        // vertical checks below are multiples of it and hold for whatever font is used.
        const double lineStep = rule->y - cols[0].y;
        QVERIFY(lineStep > 5);
        // With two empty lines between them, the headings are the third line after the heading
        // line, hence three steps.
        QVERIFY(qAbs((cols[0].y - head[0].y) - 3 * lineStep) < 1.0);

        const QList<Word> vk = wordsOnLineOf(words, QStringLiteral("VK2ABC"));
        QVERIFY(at(&vk[0], 720));
        QVERIFY(at(find(vk, QStringLiteral("1/2/2026")), 1980));
        const Word* wollongong = find(vk, QStringLiteral("Wollongong"));
        QVERIFY(at(wollongong, 3560));
        // The cut falls inside South, so the word after it must be gone altogether.
        QVERIFY(find(vk, QStringLiteral("Wale")) == nullptr);
        QVERIFY(find(vk, QStringLiteral("Sout")) != nullptr); // "Wollongong New South Wale" cut to 19
        QVERIFY(at(find(vk, QStringLiteral("1.8305")), 6440));
        // The band's value starts 100 twips, or 5 pt, to the right of its heading at 7550.
        QVERIFY(at(find(vk, QStringLiteral("160m")), 7650));
        // The slash is printed even without a received report, so a report that is half missing
        // still shows which half it is.
        QVERIFY(at(find(vk, QStringLiteral("59/")), 8330));
        QVERIFY(at(find(vk, QStringLiteral("CW")), 9730));
        // Contacts in date order, the first one right under the rule.
        QVERIFY(qAbs(vk[0].y - cols[0].y - 2 * lineStep) < 1.0);

        // The count is a word of its own, and no other word on the page is exactly 25, so this
        // finds the total line.
        const QList<Word> total = wordsOnLineOf(words, QStringLiteral("25"));
        QCOMPARE(total.size(), 2);
        QCOMPARE(total[1].text, QStringLiteral("Contacts"));
        QVERIFY(at(&total[0], 720));
        const QList<Word> last = wordsOnLineOf(words, QStringLiteral("2/24/2026"));
        // Two steps mean one empty line between the last contact and the total.
        QVERIFY(qAbs(total[0].y - last[0].y - 2 * lineStep) < 1.0);
    }

    // A contact known by its band alone: the printed listing gives its band
    // and no frequency, the list on screen an empty frequency.
    void bandOnlyContactListed()
    {
        addContact(log, {{"CallSign", "JA1BND"}, {"Band", 17}, {"Frequency", QVariant()}, {"QSL", 0},
                         {"Location", "Tokyo"}, {"US", "N"}, {"State", ""}, {"Signal", "59"},
                         {"RSTr", "57"}, {"Mode", "CW"}, {"ContactDate", "2026-01-02"}});
        trigger(main->mnuDatePrinter);
        QVERIFY2(ui->messages.isEmpty(), qPrintable(ui->lastText()));
        QStringList line;
        for (const Word& w : wordsOnLineOf(pdfWords(lastListingFile()), QStringLiteral("JA1BND")))
            line << w.text;
        // The whole line is compared, so a stray 0 or a placeholder in the frequency column would
        // fail the test. Only the frequency is absent, and the words around it keep their order.
        QCOMPARE(line, (QStringList{"JA1BND", "1/2/2026", "Tokyo", "17m", "59/57", "CW"}));

        listWindow().setListRequest({ListKind::Foreign, {}});
        trigger(main->mnuUnScreen);
        // The two tabs in a row are the empty frequency: the column stays, so the date does not
        // move into its place.
        QCOMPARE(listWindow().rowText(0), QStringLiteral("U\tTokyo, \tJA1BND\t\t1/2/2026"));
    }

    // Bands beyond the ten print by their ADIF names; the ten as before.
    void otherBandsPrinted()
    {
        // Bands outside the ten are stored as plain numbers too: -7000 is expected to print as
        // 70cm and 2 as 2m.
        addContact(log, {{"CallSign", "JA1SAT"}, {"Band", -7000}, {"Frequency", 435.8}, {"Location", "Tokyo"},
                         {"Mode", "FM"}, {"ContactDate", "2026-01-02"}});
        addContact(log, {{"CallSign", "JA1MS"}, {"Band", 2}, {"Frequency", 144.36}, {"Location", "Tokyo"},
                         {"Mode", "CW"}, {"ContactDate", "2026-01-03"}});
        trigger(main->mnuDatePrinter);
        QVERIFY2(ui->messages.isEmpty(), qPrintable(ui->lastText()));
        const auto words = pdfWords(lastListingFile());
        // The band is taken to be the first word on the line ending in a small m. The mode FM ends
        // in a capital and does not match, but a place name ending in m would, so the contacts
        // here use Tokyo.
        auto bandOf = [&](const QString& call) {
            for (const Word& w : wordsOnLineOf(words, call))
                if (w.text.endsWith(u'm'))
                    return w.text;
            return QString();
        };
        QCOMPARE(bandOf(QStringLiteral("JA1SAT")), QStringLiteral("70cm"));
        QCOMPARE(bandOf(QStringLiteral("JA1MS")), QStringLiteral("2m"));
    }

    // Text a reader searches for comes out of the PDF as typed (no ligature
    // glyphs), and the rule under the headings reaches the last column.
    void pdfTextAndRule()
    {
        // Springfield holds the letters f and i side by side, the pair a font is most likely to
        // join into one glyph. Were that to happen, the extracted word would differ and the search
        // below would miss it.
        addContact(log, {{"CallSign", "W9FIF"}, {"Location", "Springfield"}, {"Mode", "RTTY"},
                         {"ContactDate", "2026-01-02"}});
        trigger(main->mnuDatePrinter);
        const QList<Word> words = pdfWords(lastListingFile());
        QStringList all;
        for (const Word& w : words)
            all << w.text;
        QVERIFY2(find(words, QStringLiteral("Springfield")), qPrintable(all.join(u' ')));
        const Word* mode = find(words, QStringLiteral("RTTY"));
        QVERIFY(mode);
        QVERIFY(ruleOf(words));
        // pdftotext runs a second time because Word holds left edges, while the comparison here
        // needs the right edges of the rule and of the mode.
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), lastListingFile(), QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        // Matches a word made up wholly of dashes or the mode RTTY, so two captures are enough to
        // tell them apart in the loop.
        static const QRegularExpression right(QStringLiteral("xMax=\"([0-9.]+)\"[^>]*>(-+|RTTY)</word>"));
        double ruleEnd = 0, modeEnd = 0;
        for (auto it = right.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
            const auto m = it.next();
            (m.captured(2) == QLatin1String("RTTY") ? modeEnd : ruleEnd) = m.captured(1).toDouble();
        }
        QVERIFY2(ruleEnd >= modeEnd, qPrintable(QStringLiteral("%1 < %2").arg(ruleEnd).arg(modeEnd)));
    }

    // The page is the printer's default, or without a printer the locale's:
    // Letter in the United States, A4 elsewhere.
    void pageSizeFollowsLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("size");
        // These are the texts pdfinfo prints for the page: 612 by 792 points is 8.5 by 11 inches.
        QTest::newRow("US") << "en_US" << "612 x 792 pts (letter)";
        QTest::newRow("Germany") << "de_DE" << "595 x 842 pts (A4)";
    }
    void pageSizeFollowsLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, size);
        // An installed printer decides the page size ahead of the locale, so the expected sizes
        // would not hold on such a machine.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("a printer is installed: its default page size is used");
        addContact(log, {});
        // A default-constructed QLocale is a copy of the current default, which makes this the
        // value to go back to.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        trigger(main->mnuDatePrinter);
        // Restored before the first check, because a failing check leaves the function at once and
        // would pass the foreign locale on to the cases that follow.
        QLocale::setDefault(before);
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {lastListingFile()});
        QVERIFY(p.waitForFinished(30000));
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        // The blanks after the label are part of pdfinfo's own column layout and have to match
        // exactly.
        QVERIFY2(info.contains(QStringLiteral("Page size:       ") + size), qPrintable(info));
    }

    void totalLine_data()
    {
        QTest::addColumn<int>("contacts");
        QTest::addColumn<QString>("total");
        // One contact must give the singular. The check joins the two words of the line again and
        // compares them as a phrase.
        QTest::newRow("one") << 1 << "1 Contact";
        QTest::newRow("two") << 2 << "2 Contacts";
    }
    void totalLine()
    {
        QFETCH(int, contacts);
        QFETCH(QString, total);
        for (int i = 0; i < contacts; ++i)
            addContact(log, {{"CallSign", QStringLiteral("K%1Q").arg(i)}, {"QSL", 0}});
        trigger(main->mnuUnPrinter);
        const QList<Word> words = pdfWords(lastListingFile());
        const QList<Word> line = wordsOnLineOf(words, QString::number(contacts));
        QCOMPARE(line.size(), 2);
        QCOMPARE(line[0].text + u' ' + line[1].text, total);
        // The title follows the date on the first line ("UnConfirmed VO Verirudi").
        const QList<Word> head = wordsOnLineOf(words, QStringLiteral("Verirudi"));
        // Four words: the date, UnConfirmed, VO and Verirudi. VO in third place shows that the
        // kind of listing is printed ahead of the club name.
        QCOMPARE(head.size(), 4);
        QCOMPARE(head[2].text, QStringLiteral("VO"));
    }

    void pageBreaks()
    {
        // Enough lines for several pages: the listing flows on; no headings repeat.
        auto db = Database::open(log);
        // The rows go straight into the table within one transaction, which avoids a commit for
        // each of them. The handle is dropped afterwards, before the listing opens the log.
        db->begin();
        for (int i = 0; i < 150; ++i)
            db->execute(QStringLiteral("INSERT INTO dx_contact (CallSign, ContactDate, Band, US) "
                                       "VALUES (?, '2026-01-01', 20, 'Y')"),
                        {QStringLiteral("N%1ZZ").arg(i, 3, 10, QChar(u'0'))});
        db->commit();
        db.reset();
        trigger(main->mnuCallSignPrinter);
        const QList<Word> words = pdfWords(lastListingFile());
        int callHeadings = 0, calls = 0;
        for (const Word& w : words) {
            // The heading is counted where it stands in its column, at 36 pt of margin plus 720
            // twips, which is x = 72. A comparison adds 1 when true and 0 when false.
            callHeadings += w.text == QLatin1String("CallSign") && qAbs(w.x - 72) < 1;
            calls += w.text.startsWith(u'N') && w.text.endsWith(QLatin1String("ZZ"));
        }
        QCOMPARE(callHeadings, 1);
        // N000ZZ to N149ZZ must each come out once. A contact lost or doubled at a page break
        // would change the count.
        QCOMPARE(calls, 150);
        QVERIFY(find(words, QStringLiteral("150")));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {lastListingFile()});
        info.waitForFinished();
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
        // The page count shows that the listing really did break; without it the heading count
        // would also pass on a single page.
        QVERIFY(pages.match(out).captured(1).toInt() >= 3);
    }

    // The printed listing moves a progress bar with Cancel as it goes;
    // Cancel leaves no file behind, and the status line says so.
    void printedListingProgressAndCancel_data()
    {
        QTest::addColumn<int>("cancelAt");
        // A cancelAt of 0 lets the bar run to its end; any other value is the number of the
        // advance at which the scripted operator presses Cancel.
        QTest::newRow("printed whole") << 0;
        QTest::newRow("cancelled part-way") << 2;
    }
    void printedListingProgressAndCancel()
    {
        QFETCH(int, cancelAt);
        auto db = Database::open(log);
        db->begin();
        for (int i = 0; i < 600; ++i)
            db->execute(QStringLiteral("INSERT INTO dx_contact (CallSign, ContactDate, Band, US) "
                                       "VALUES (?, '2026-01-01', 20, 'Y')"),
                        {QStringLiteral("N%1ZZ").arg(i, 3, 10, QChar(u'0'))});
        db->commit();
        db.reset();
        // The contacts were added without the main window's knowledge, so it is told to read the
        // log again before it starts a listing.
        main->RefreshAfterChange();
        ui->cancelProgressAt = cancelAt;
        trigger(main->mnuDatePrinter);
        QCOMPARE(ui->progresses.size(), 1);
        const test::ShownProgress& p = ui->progresses[0];
        QCOMPARE(p.whole, 600);
        QVERIFY(!p.open);
        QVERIFY(ui->messages.isEmpty());
        if (cancelAt) {
            QCOMPARE(p.advances, cancelAt);
            // Two advances bring the listing to 400 of 600 contacts, so the bar moves in steps of
            // 200 and Cancel takes effect at a step, not between contacts.
            QCOMPARE(p.lastDone, 400);
            QVERIFY(pdfFiles().isEmpty());
            // Nor the file the join was writing beside it.
            QVERIFY(QDir(folder->path()).entryList({QStringLiteral("*.pdf*")}, QDir::Files).isEmpty());
            // After a cancel there is no last file. A name left from an earlier listing would make
            // the other functions point at the wrong document.
            QVERIFY(lastListingFile().isEmpty());
            QCOMPARE(main->lblMessage->text(), QStringLiteral("Listing cancelled: no file was written."));
        } else {
            QCOMPARE(p.lastDone, 600);
            QCOMPARE(pdfFiles().size(), 1);
            // The last contact is looked for, since a listing cut short would lack it even though
            // a file exists.
            QVERIFY(find(pdfWords(lastListingFile()), QStringLiteral("N599ZZ")));
            QVERIFY(main->lblMessage->text().contains(lastListingFile()));
        }
    }

    void contactDeletedWhilePrinting_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("sawDelete");
        // A dynaset goes back to the table for each row and so meets the deletion; a snapshot was
        // copied when it was opened and does not.
        QTest::newRow("dynaset") << int(RecordSetKind::Dynaset) << true;
        QTest::newRow("snapshot") << int(RecordSetKind::Snapshot) << false;
    }
    void contactDeletedWhilePrinting()
    {
        // A contact deleted after the set was opened is reported once and the
        // listing goes on from the next one; a copied set still has it.
        QFETCH(int, kind);
        QFETCH(bool, sawDelete);
        qint64 gone = 0;
        for (const char* c : {"K1AA", "K2BB", "K3CC"}) {
            const qint64 id = addContact(log, {{"CallSign", QString::fromLatin1(c)}, {"Mode", "SSB"}});
            // The middle contact is the one to delete, so that there is a line before and after it
            // to measure from.
            if (qstrcmp(c, "K2BB") == 0)
                gone = id;
        }
        auto db = Database::open(log);
        auto rs = db->openRecordset(QStringLiteral("SELECT * FROM dx_contact ORDER BY CallSign"),
                                    RecordSetKind(kind));
        // The deletion runs on a second handle after the set was opened. Done any earlier, the
        // contact would not be in either kind of set.
        Database::open(log)->execute(QStringLiteral("DELETE FROM dx_contact WHERE ID = ?"), {gone});
        // The count is handed over by the caller, not taken from the set, so the page is expected
        // to show 3 even when one of the contacts could no longer be read.
        printContactListing(*rs, QStringLiteral("Deleted Test"), 3);
        // The end of the set must be reached: an error at the second contact may not stop the
        // walk.
        QVERIFY(rs->eof());
        QCOMPARE(ui->messages.size(), sawDelete ? 1 : 0);
        if (sawDelete)
            QVERIFY2(ui->messages[0].text.contains(QStringLiteral("Record is deleted.")),
                     qPrintable(ui->messages[0].text));
        const QList<Word> words = pdfWords(lastListingFile());
        QVERIFY(find(words, QStringLiteral("K1AA")));
        QCOMPARE(find(words, QStringLiteral("K2BB")) != nullptr, !sawDelete);
        const QList<Word> k3 = wordsOnLineOf(words, QStringLiteral("K3CC"));
        QVERIFY(find(k3, QStringLiteral("SSB")));
        // The deleted contact keeps its (empty) line.
        const QList<Word> k1 = wordsOnLineOf(words, QStringLiteral("K1AA"));
        QVERIFY(ruleOf(words));
        const double lineStep = ruleOf(words)->y - wordsOnLineOf(words, QStringLiteral("CallSign"))[0].y;
        // K1AA and K3CC are two lines apart for both kinds of set, with either the copied contact
        // or the empty line between them.
        QVERIFY(qAbs(k3[0].y - k1[0].y - 2 * lineStep) < 1.0);
        QVERIFY(find(words, QStringLiteral("3")));
    }

    // With UTC entry on, the printed date is the contact's UTC date (the
    // local one for a contact without a UTC time); off, the local date.
    // Read from the row and, for a copied set, field by field.
    void printedDateFollowsUtcEntry_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("utc");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDate>("shown");
        for (const int kind : {int(RecordSetKind::Dynaset), int(RecordSetKind::Snapshot)}) {
            const QByteArray set = kind == int(RecordSetKind::Dynaset) ? "row: " : "copied: ";
            // The stored times name one moment: 8:30 PM on the 22nd, local time, is 01:30 UTC on
            // the 23rd. A contact late in the evening is where the two dates differ, so the
            // printed day tells which one was used.
            QTest::newRow(set + "off") << kind << false << QVariant("2026-12-23T01:30Z") << QDate(2026, 12, 22);
            QTest::newRow(set + "on") << kind << true << QVariant("2026-12-23T01:30Z") << QDate(2026, 12, 23);
            // Without a stored UTC time there is nothing to convert, and the local date is printed
            // even though UTC entry is on.
            QTest::newRow(set + "on, no utc") << kind << true << QVariant() << QDate(2026, 12, 22);
        }
    }
    void printedDateFollowsUtcEntry()
    {
        QFETCH(int, kind);
        QFETCH(bool, utc);
        QFETCH(QVariant, stored);
        QFETCH(QDate, shown);
        QVERIFY(setUtcEntryOn(utc));
        addContact(log, {{"CallSign", "F5ABC"}, {"ContactDate", "2026-12-22"}, {"ContactTime", "08:30 PM"},
                         {"ContactUtc", stored}});
        auto db = Database::open(log);
        auto rs = db->openRecordset(QStringLiteral("SELECT * FROM dx_contact"), RecordSetKind(kind));
        printContactListing(*rs, QStringLiteral("Utc Test"), 1);
        // Switched off as soon as the file is written, ahead of the checks on its contents, so
        // that a failed one does not leave UTC entry on for later cases.
        QVERIFY(setUtcEntryOn(false));
        QVERIFY2(ui->messages.isEmpty(), qPrintable(ui->lastText()));
        const QList<Word> line = wordsOnLineOf(pdfWords(lastListingFile()), QStringLiteral("F5ABC"));
        QVERIFY(find(line, shortDate(shown)));
    }

    // The on-screen listing by date follows UTC entry the same way.
    void screenDateFollowsUtcEntry_data()
    {
        QTest::addColumn<bool>("utc");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDate>("shown");
        QTest::newRow("off") << false << QVariant("2026-12-23T01:30Z") << QDate(2026, 12, 22);
        QTest::newRow("on") << true << QVariant("2026-12-23T01:30Z") << QDate(2026, 12, 23);
        QTest::newRow("on, no utc") << true << QVariant() << QDate(2026, 12, 22);
    }
    void screenDateFollowsUtcEntry()
    {
        QFETCH(bool, utc);
        QFETCH(QVariant, stored);
        QFETCH(QDate, shown);
        QVERIFY(setUtcEntryOn(utc));
        addContact(log, {{"CallSign", "F5ABC"}, {"ContactDate", "2026-12-22"}, {"ContactTime", "08:30 PM"},
                         {"ContactUtc", stored}});
        // Returning from the handler ends the modal window at once. Its rows can still be read
        // afterwards, because listWindow gives the same window again.
        ui->modalHandlers.push_back([](QDialog*) { return 0; });
        trigger(main->mnuDateScreen);
        QVERIFY(setUtcEntryOn(false));
        ContactListWindow& w = listWindow();
        QCOMPARE(w.rowCount(), 1);
        // The tab in front makes the whole field match. Without it a shorter date such as
        // 2/22/2026 would be accepted inside 12/22/2026.
        QVERIFY2(w.rowText(0).endsWith(u'\t' + shortDate(shown)), qPrintable(w.rowText(0)));
    }

    void printerFailureShowsErrorBox()
    {
        addContact(log, {});
        addContact(log, {{"CallSign", "W2XX"}});
        // A successful listing comes first so that the status line names a real file. The failure
        // that follows then has something old to clear away.
        trigger(main->mnuDatePrinter);
        const QString earlier = lastListingFile();
        QVERIFY(main->lblMessage->text().contains(earlier));
        // The listing file cannot be created: one error box, no success line,
        // and the status line no longer names the earlier file.
        setListingFolder(folder->file(QStringLiteral("missing/folder")));
        trigger(main->mnuDatePrinter);
        // Put back before the checks for the same reason as the other settings: a failed check
        // would end the case with the missing folder still in use.
        setListingFolder(QString());
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(ui->messages[0].title, QStringLiteral("Error"));
        // The start of the text is compared up to the first carriage return; what follows is left
        // open. The number 482 and the source name belong to the fixed wording.
        QVERIFY(ui->lastText().startsWith(
            QStringLiteral("PrintVelloran - Printer Not Ready\r\nError # 482 was generated by "
                           "DXSkyvane.Printer\r")));
        QCOMPARE(ui->beeps, 1);
        QVERIFY(lastListingFile().isEmpty());
        QVERIFY(!main->lblMessage->text().contains(QStringLiteral("written")));
        QCOMPARE(main->lblMessage->text(), QStringLiteral("The listing was not printed."));
        QVERIFY(!main->MyDb);
        // The busy state must be undone on the way out through the error as well, or the window
        // would stay under the wait cursor.
        QVERIFY(!ui->busy);
    }

    // --- US and non-US listings

    void regionListingMessages_data()
    {
        QTest::addColumn<QString>("us");
        QTest::addColumn<int>("item"); // 0 all US, 1 non-US
        QTest::addColumn<QString>("message");
        QTest::newRow("no US contacts") << "N" << 0 << "No US Contacts Found";
        QTest::newRow("only US contacts") << "Y" << 1 << "No Non-US Contacts Found";
    }
    void regionListingMessages()
    {
        QFETCH(QString, us);
        QFETCH(int, item);
        QFETCH(QString, message);
        // A single contact of the other region is enough: the log is not empty, yet the chosen
        // listing has nothing to print.
        addContact(log, {{"US", us}});
        trigger(item == 0 ? main->mnuUS : main->mnuNonUS);
        // The question comes first and the result second. No answer is scripted here, and the
        // scripted interface then lets the listing go ahead, as the second message shows.
        QCOMPARE(ui->messages.size(), 2);
        const test::ShownMessage& ask = ui->messages[0];
        QCOMPARE(ask.text, QStringLiteral("Be Sure that the Printer is Ready.  Print Report?"));
        QCOMPARE(ask.title, item == 0 ? QStringLiteral("VO Verirudi - All US")
                                      : QStringLiteral("VO Verirudi - Non-US"));
        QCOMPARE(int(ask.buttons), int(MsgButtons::YesNo));
        QCOMPARE(int(ask.icon), int(MsgIcon::Question));
        QCOMPARE(ui->messages[1].text, message);
        QVERIFY(pdfFiles().isEmpty());
        QVERIFY(!main->MyDb);
    }

    void declinedConfirmationOpensNothing_data()
    {
        QTest::addColumn<int>("item");
        QTest::newRow("all US") << 0;
        QTest::newRow("specific US") << 1;
        QTest::newRow("non-US") << 2;
    }
    void declinedConfirmationOpensNothing()
    {
        QFETCH(int, item);
        addContact(log, {});
        // The answer is queued before the item is triggered, since the question is put and
        // answered within that call.
        ui->answers.push_back(MsgResult::No);
        trigger(item == 0 ? main->mnuUS : item == 1 ? main->mnuUSSpec : main->mnuNonUS);
        QCOMPARE(ui->messages.size(), 1);
        // For the specific listing the question comes before the chooser, so after a No the
        // chooser may not appear.
        QVERIFY(ui->modals.isEmpty());
        QVERIFY(pdfFiles().isEmpty());
        QVERIFY(!main->MyDb);
    }

    void nonUsListsMissingUsValue()
    {
        // A contact with no US value at all counts as non-US. In SQL a comparison with NULL is
        // never true, so a plain test for a value other than Y would drop it without a word.
        addContact(log, {{"CallSign", "G4ABC"}, {"US", QVariant()}});
        addContact(log, {{"CallSign", "F5XYZ"}, {"US", "N"}});
        addContact(log, {{"CallSign", "W1AW"}, {"US", "Y"}});
        trigger(main->mnuNonUS);
        const QList<Word> words = pdfWords(lastListingFile());
        QVERIFY(find(words, QStringLiteral("G4ABC")));
        QVERIFY(find(words, QStringLiteral("F5XYZ")));
        QVERIFY(!find(words, QStringLiteral("W1AW")));
        QVERIFY(find(words, QStringLiteral("Non-US)")));
        // The total line has two words, the count 2 and Contacts, so both contacts were counted as
        // well as printed.
        QVERIFY(wordsOnLineOf(words, QStringLiteral("2")).size() == 2);
    }

    void specificArea_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<QStringList>("listed");
        // K1ABC/4 belongs to two areas, by the digit in the call and by the one after the slash,
        // so it is expected under 1 and under 4. The listed order is by call sign, which puts it
        // ahead of W1AW.
        QTest::newRow("area 1") << 1 << QStringList{"K1ABC/4", "W1AW"};
        QTest::newRow("area 4 holds the portable call") << 4 << QStringList{"K1ABC/4", "N4XX"};
        QTest::newRow("area 6") << 6 << QStringList{"AA6BB"};
    }
    void specificArea()
    {
        QFETCH(int, area);
        QFETCH(QStringList, listed);
        addContact(log, {{"CallSign", "W1AW"}});
        addContact(log, {{"CallSign", "K1ABC/4"}});
        addContact(log, {{"CallSign", "N4XX"}});
        // The digit is the third character here, so the area cannot be read from a fixed position
        // in the call.
        addContact(log, {{"CallSign", "AA6BB"}});
        // JA4ZZ has a 4 as well but is not a US contact; it must stay out of area 4.
        addContact(log, {{"CallSign", "JA4ZZ"}, {"US", "N"}});
        main->CallAreaTag = QStringLiteral(" 2");
        ui->modalHandlers.push_back([area](QDialog* d) {
            auto* c = static_cast<CallAreaChooser*>(d);
            // The click goes near the left edge, where the round mark is. The middle of a wide
            // radio button can lie beyond its text, where a click has no effect.
            QTest::mouseClick(c->optCall[area], Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseClick(c->cmdReturn1, Qt::LeftButton);
            return 0;
        });
        trigger(main->mnuUSSpec);
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(ui->messages[0].title, QStringLiteral("VO Verirudi - Specific US"));
        CallAreaChooser& chooser = callNumberWindow();
        QVERIFY(!chooser.isVisible());
        QCOMPARE(chooser.callArea(), area);
        // The label's text carries the outcome out of the chooser: False after Print, True after
        // Cancel or Escape.
        QCOMPARE(chooser.lblCancel->text(), QStringLiteral("False"));
        QCOMPARE(chooser.txtStateDesig->property("tag").toString(), QStringLiteral(" %1").arg(area));
        // The contact being entered keeps its own call area digit.
        QCOMPARE(main->CallAreaTag, QStringLiteral(" 2"));
        QStringList found;
        const QList<Word> words = pdfWords(lastListingFile());
        // Collects the first column, at x = 72 give or take one point, and keeps words with a
        // digit. That drops the heading and the rule and leaves the date, the call signs and the
        // total, in that order.
        for (const Word& w : words)
            if (w.x < 36 + 36 + 1 && w.x > 36 + 36 - 1 && w.text.contains(QRegularExpression("\\d")))
                found << w.text;
        QVERIFY(find(words, QStringLiteral("(Spec")));
        // The call signs at 720 twips, then the total.
        QCOMPARE(found.mid(1, listed.size()), listed); // first entry is the date
        QCOMPARE(found.last(), QString::number(listed.size()));
    }

    void areaWithoutMatch()
    {
        addContact(log, {{"CallSign", "W1AW"}});
        // The only call with a 4 is not a US contact, so area 4 comes out empty although the log
        // has a matching digit.
        addContact(log, {{"CallSign", "JA4ZZ"}, {"US", "N"}});
        ui->modalHandlers.push_back([](QDialog* d) {
            auto* c = static_cast<CallAreaChooser*>(d);
            c->optCall[4]->click();
            c->cmdReturn1->click();
            return 0;
        });
        trigger(main->mnuUSSpec);
        QCOMPARE(ui->messages.size(), 2);
        QCOMPARE(ui->messages[1].text, QStringLiteral("No Contacts Found for Region 4"));
        QCOMPARE(ui->messages[1].title, kAppTitle);
        QVERIFY(pdfFiles().isEmpty());
        QVERIFY(!main->MyDb);

        // The chooser keeps the area for the next use; Cancel (or Escape) prints nothing.
        ui->clear();
        bool keptArea = false;
        ui->modalHandlers.push_back([&](QDialog* d) {
            auto* c = static_cast<CallAreaChooser*>(d);
            // The choice is read before Escape is pressed, which shows that it came from the
            // previous use. Both the button and the value behind it have to agree.
            keptArea = c->optCall[4]->isChecked() && c->callArea() == 4;
            QTest::keyClick(c, Qt::Key_Escape);
            return 0;
        });
        trigger(main->mnuUSSpec);
        QVERIFY(keptArea);
        // One message is the question about the printer. Leaving the chooser adds no further
        // message and no file.
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(callNumberWindow().lblCancel->text(), QStringLiteral("True"));
        QVERIFY(pdfFiles().isEmpty());
    }

    void chooserCaptions()
    {
        CallAreaChooser& c = callNumberWindow();
        QCOMPARE(c.windowTitle(), QStringLiteral("Select a Call Area Region"));
        QCOMPARE(c.optCall[0]->text(), QStringLiteral("0  ND,SD,MN,IA,NE,KS,MO"));
        QCOMPARE(c.optCall[6]->text(), QStringLiteral("6  CA, HI"));
        QCOMPARE(c.optCall[8]->text(), QStringLiteral("8  OH,WV, MI"));
        QCOMPARE(c.optCall[9]->text(), QStringLiteral("9  WI,IL,IN"));
        // A chooser that has not been used stands at area 0, which is a real area and not a mark
        // for no choice.
        QCOMPARE(c.callArea(), 0);
        QCOMPARE(c.cmdReturn1->text(), QStringLiteral("&Print"));
        QCOMPARE(c.cmdCancel->text(), QStringLiteral("&Cancel"));
    }

    // A PDF drawn in blocks of pages on several threads is the PDF one
    // painter gives: every word at its place on the same page.
    void pdfInPartsAsOnOnePainter_data()
    {
        QTest::addColumn<int>("contacts");
        QTest::newRow("one contact") << 1;
        // The sizes cover a listing that fits in one block, one that spills over into a second,
        // and one that keeps several threads busy.
        QTest::newRow("just over one block") << 600;
        QTest::newRow("several blocks") << 1500;
    }
    void pdfInPartsAsOnOnePainter()
    {
        QFETCH(int, contacts);
        auto db = Database::open(log);
        db->begin();
        static const char* const modes[] = {"SSB", "CW", "FT8", "RTTY"};
        // The fields repeat with different periods, 10 for the call digit, 37 for the place, 350
        // for the frequency and 4 for the mode, so neighbouring lines differ and a block put in
        // the wrong place would show up in the comparison.
        for (int i = 0; i < contacts; ++i)
            db->execute(QStringLiteral("INSERT INTO dx_contact (CallSign, ContactDate, Location, Frequency, Band, "
                                       "Signal, RSTr, Mode, US) VALUES (?, ?, ?, ?, 20, '59', ?, ?, 'Y')"),
                        {QStringLiteral("W%1AV%2").arg(i % 10).arg(i, 4, 36, QChar(u'A')).toUpper(),
                         QDate(2025, 1, 1).addDays(i % 400).toString(Qt::ISODate), QStringLiteral("Fairfield %1").arg(i % 37),
                         14.0 + (i % 350) / 1000.0, QString::number(40 + i % 20), QString::fromLatin1(modes[i % 4])});
        db->commit();
        db.reset();
        main->RefreshAfterChange();
        // Keeps the page and word lines with their coordinates. The page lines matter: they show
        // where each page begins, so a word that moved to another page is noticed even if its
        // position is the same.
        const auto pages = [](const QString& pdf) {
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
            p.waitForFinished(60000);
            QStringList out;
            for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
                if (line.contains(QLatin1String("<page")) || line.contains(QLatin1String("<word")))
                    out << line.trimmed();
            return out;
        };
        setListingThreads(1);
        trigger(main->mnuDatePrinter);
        const QString one = lastListingFile();
        setListingThreads(4);
        trigger(main->mnuDatePrinter);
        const QString parts = lastListingFile();
        // Set back before the checks, so that a failure here does not fix the thread count for
        // later cases.
        setListingThreads(0);
        // The two listings must have different names. Had the second replaced the first, the
        // comparison would hold the file against itself.
        QVERIFY(!one.isEmpty() && !parts.isEmpty() && one != parts);
        const QStringList a = pages(one), b = pages(parts);
        // Rules out two empty outputs, which would be equal as well. There must be more lines than
        // contacts, since each contact prints several words.
        QVERIFY(a.size() > contacts);
        QCOMPARE(b.size(), a.size());
        QCOMPARE(b, a);
        QVERIFY(ui->messages.isEmpty());
        // The structure of the joined file is checked where qpdf is installed; without it the
        // comparison of words has to do.
        if (!QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()) {
            QProcess check;
            check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), parts});
            QVERIFY(check.waitForFinished(60000));
            QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());
        }
    }

    // Counts past the 16-bit range reach the list and the total line whole.
    void largeCounts()
    {
        auto db = Database::open(log);
        db->begin();
        // 33000 lies just above 32767, the largest signed 16-bit number. A count kept in such a
        // type would turn negative on the way to the label.
        for (int i = 0; i < 33000; ++i)
            db->execute(QStringLiteral("INSERT INTO dx_contact (CallSign, ContactDate, Band, US, "
                                       "QSL) VALUES ('W1AW', '2026-01-01', 20, 'Y', 0)"));
        db->commit();
        db.reset();
        trigger(main->mnuUnScreen);
        QCOMPARE(listWindow().countLabelText(), QStringLiteral("33000"));
        QCOMPARE(listWindow().rowCount(), 33000);
    }
};

// The class is declared in this source file, so the moc output has to be included after it;
// without that include the Q_OBJECT parts would not link.
DX_TEST_MAIN(TestListings)
#include "tst_listings.moc"
