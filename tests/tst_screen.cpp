// The windows as the desktop shows them: colours that read on light and
// dark palettes, the equipment summary on one line, value labels heard with
// their values, and boxes that open above the window they belong to.
#include "MainWindowFixture.h"

#include "session/AppWindows.h"
#include "app/DXMain.h"
#include "logging/EquipmentSummary.h"
#include "logging/EquipmentDialog.h"
#include "platform/AccentColours.h"
#include "platform/Accessible.h"
#include "platform/Ui.h"
#include "queries/ContactListWindow.h"
#include "reports/BandMatrixWindow.h"
#include "reports/DxccStandingsWindow.h"
#include "reports/StatisticsWindow.h"
#include "entities/Standings.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QDialog>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>
#include <QtTest>

using namespace dx;
using namespace dx::test;

namespace {

// A dark palette as desktops with a dark theme give it to Fusion.
QPalette darkPalette()
{
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(Qt::white);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Midlight, QColor(70, 70, 70));
    p.setColor(QPalette::Mid, QColor(45, 45, 45));
    p.setColor(QPalette::Dark, QColor(25, 25, 25));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    return p;
}

// The colour most of the label's area shows in the window as drawn: the
// background its text stands on.
QColor backgroundIn(const QImage& window, QWidget* top, QLabel* label)
{
    const QRect r(label->mapTo(top, QPoint(0, 0)), label->size());
    QHash<QRgb, int> seen;
    QRgb best = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb px = window.pixel(x, y);
            if (++seen[px] > seen.value(best))
                best = px;
        }
    return QColor(best);
}

// Every label with text of the window, its text colour against what it stands on.
void checkLabelsRead(QWidget* top)
{
    top->show();
    QApplication::processEvents();
    const QImage shot = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int checked = 0;
    for (QLabel* l : top->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(top) || l->text().trimmed().isEmpty() || l->width() < 2)
            continue;
        const QColor text = l->palette().color(l->foregroundRole());
        const QColor bg = backgroundIn(shot, top, l);
        const double ratio = contrastRatio(text, bg);
        QVERIFY2(ratio >= kReadableContrast,
                 qPrintable(QStringLiteral("%1 %2 \"%3\": %4 on %5, %6:1")
                                .arg(top->objectName(), l->objectName(), l->text(), text.name(),
                                     bg.name())
                                .arg(ratio, 0, 'f', 2)));
        ++checked;
    }
    QVERIFY(checked > 0);
}

// A stand-in for the file chooser: a window of its own that is active while
// the operator picks the file and gone when the command goes on.  The boxes
// the command then shows are the real ones.
class ChooserUi : public QtUi {
public:
    QString file;
    QString openFileName(QWidget* parent, const QString&, const QString&) override
    {
        QDialog chooser(parent);
        chooser.show();
        QApplication::setActiveWindow(&chooser);
        chooser.activateWindow();
        (void)QTest::qWaitForWindowActive(&chooser, 2000);
        chooser.hide();
        return file;
    }
};

} // namespace

class TestScreen : public QObject {
    Q_OBJECT

    QString style_;
    QPalette palette_;

private slots:
    void initTestCase()
    {
        style_ = QApplication::style()->name();
        palette_ = QApplication::palette();
    }
    void cleanup()
    {
        QApplication::setStyle(QStyleFactory::create(style_));
        QApplication::setPalette(palette_);
    }

    void contrast_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("dark");
        QTest::newRow("light Fusion palette") << QStyleFactory::create("Fusion")->standardPalette() << false;
        QTest::newRow("dark Fusion palette") << darkPalette() << true;
    }

    // The main window, the band matrix, the statistics and the contact list:
    // every label's text reads on what it stands on; the designed blue and
    // maroon and the main window's silver stay where the palette is light.
    void contrast()
    {
        QFETCH(QPalette, palette);
        QFETCH(bool, dark);
        QApplication::setStyle("Fusion");
        QApplication::setPalette(palette);
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}, {"Antenna", "Vertical"}, {"Rig", "K3"}, {"Power", 100}});
        DXMain& w = f.start();
        checkLabelsRead(&w);
        checkLabelsRead(windows().band);
        checkLabelsRead(windows().stats);
        checkLabelsRead(windows().foreig);

        auto* bandHead = windows().band->findChild<QLabel*>("lblHead1");
        auto* bandCaption = windows().band->findChild<QLabel*>("lblBand20");
        QVERIFY(bandHead && bandCaption);
        const QColor blue = bandHead->palette().color(QPalette::WindowText);
        const QColor maroon = bandCaption->palette().color(QPalette::WindowText);
        const QColor silver = w.grab().toImage().pixelColor(2, w.menuBar()->height() + 2);
        if (dark) {
            QVERIFY(blue.lightness() > designedColour(Accent::Blue).lightness());
            QVERIFY(maroon.lightness() > designedColour(Accent::Maroon).lightness());
            // Still a blue and a red.
            QVERIFY(blue.blue() > blue.red() && maroon.red() > maroon.blue());
            QVERIFY(silver != designedBackground());
        } else {
            QCOMPARE(blue, designedColour(Accent::Blue));
            QCOMPARE(maroon, designedColour(Accent::Maroon));
            QCOMPARE(silver, designedBackground());
        }
    }

    // A palette changed while the program runs (the desktop switching to its
    // dark theme) is followed by the windows already open.
    void paletteChangedWhileOpen()
    {
        QApplication::setStyle("Fusion");
        QApplication::setPalette(QStyleFactory::create("Fusion")->standardPalette());
        MainWindowFixture f;
        DXMain& w = f.start();
        checkLabelsRead(&w);
        QApplication::setPalette(darkPalette());
        QApplication::processEvents();
        checkLabelsRead(&w);
        checkLabelsRead(windows().band);
        QApplication::setPalette(QStyleFactory::create("Fusion")->standardPalette());
        QApplication::processEvents();
        checkLabelsRead(&w);
        QCOMPARE(windows().band->findChild<QLabel*>("lblHead1")->palette().color(QPalette::WindowText),
                 designedColour(Accent::Blue));
    }

    void equipmentOnOneLine_data()
    {
        QTest::addColumn<QString>("antenna");
        QTest::addColumn<QString>("rig");
        QTest::addColumn<int>("power");
        QTest::addColumn<bool>("elided");
        QTest::newRow("short") << "Beam" << QString() << 5 << false;
        QTest::newRow("long") << "Dipole" << "Yaesu FTDX101MP with the band scope" << 100 << true;
    }

    // The summary beside Equip takes one line of the label's width, elided in
    // the middle when it is longer, whole in its tooltip and accessible name;
    // the power and its unit stay together.
    void equipmentOnOneLine()
    {
        QFETCH(QString, antenna);
        QFETCH(QString, rig);
        QFETCH(int, power);
        QFETCH(bool, elided);
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}, {"Antenna", antenna}, {"Rig", rig}, {"Power", power}});
        DXMain& w = f.start();
        auto* summary = static_cast<EquipmentSummary*>(w.lblEquipment);
        const QString full = summary->text();
        QVERIFY2(full.endsWith(QString::number(power) + QStringLiteral("\u00a0W")), qPrintable(full));
        QVERIFY(full.contains(rig));
        QApplication::processEvents();
        QVERIFY2(summary->height() < 2 * summary->fontMetrics().lineSpacing(),
                 qPrintable(QString::number(summary->height())));
        const QString shown = summary->shownText();
        QVERIFY(summary->fontMetrics().horizontalAdvance(shown) <= summary->contentsRect().width());
        QCOMPARE(shown != full, elided);
        if (elided) {
            QVERIFY(shown.contains(QChar(0x2026)));
            QVERIFY(shown.startsWith(full.left(2)));
            QVERIFY(shown.endsWith(full.right(2)));
        } else {
            // A narrower label elides it too, and a wider one shows it again.
            const int width = summary->width();
            summary->setFixedWidth(summary->fontMetrics().horizontalAdvance(full) / 2);
            QVERIFY(summary->shownText().contains(QChar(0x2026)));
            summary->setFixedWidth(width);
            QCOMPARE(summary->shownText(), full);
        }
        QCOMPARE(summary->toolTip(), full);
        QCOMPARE(accessibleNameOf(summary), QStringLiteral("Equipment saved with the contact: ") + full);
    }

    // The standings' totals are heard under the headings of their columns.
    void standingsTotalsNameTheirColumns()
    {
        DxccStandingsWindow w;
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(w.grdTotals);
        QVERIFY(table && table->tableInterface());
        QAccessibleTableInterface* t = table->tableInterface();
        const QStringList captions = DxccStandings::columnCaptions();
        QCOMPARE(t->columnCount(), 3 + int(captions.size()));
        QCOMPARE(t->columnDescription(0), QStringLiteral("Entity"));
        QCOMPARE(t->columnDescription(2), QStringLiteral("DXCC"));
        for (int c = 0; c < captions.size(); ++c)
            QCOMPARE(t->columnDescription(3 + c), captions[c]);
        QAccessibleInterface* cell = t->cellAt(0, 3);
        QVERIFY(cell && cell->tableCellInterface());
        const QList<QAccessibleInterface*> heads = cell->tableCellInterface()->columnHeaderCells();
        QCOMPARE(heads.size(), 1);
        QCOMPARE(heads.first()->text(QAccessible::Name), captions.first());
    }

    // The clock, today's date and the kind of contact list are heard with
    // what they show.
    void valuePanelsHeardWithTheirValues()
    {
        MainWindowFixture f;
        DXMain& w = f.start();
        QVERIFY(!w.pnlTime->text().isEmpty() && !w.pnlDate->text().isEmpty());
        QCOMPARE(accessibleNameOf(w.pnlTime), QStringLiteral("Clock: ") + w.pnlTime->text());
        QCOMPARE(accessibleNameOf(w.pnlDate), QStringLiteral("Today's date: ") + w.pnlDate->text());
        w.pnlTime->setText(QStringLiteral("02:58:03 PM  19:58 UTC"));
        QCOMPARE(accessibleNameOf(w.pnlTime), QStringLiteral("Clock: 02:58:03 PM  19:58 UTC"));
        ContactListWindow* list = windows().foreig;
        QCOMPARE(accessibleNameOf(list->findChild<QLabel*>("lblKind")),
                 QStringLiteral("List kind: Foreign Contacts"));
        list->setKindLabel(QStringLiteral("Domestic Contacts"));
        QCOMPARE(accessibleNameOf(list->findChild<QLabel*>("lblKind")),
                 QStringLiteral("List kind: Domestic Contacts"));
    }

    // The ADIF import's result box belongs to the main window and so stacks
    // above it, though the file chooser that was active has gone.
    void importResultBoxAboveTheMainWindow()
    {
        MainWindowFixture f;
        DXMain& w = f.start();
        QTemporaryDir dir;
        const QString adif = dir.filePath(QStringLiteral("one.adi"));
        QFile out(adif);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("<ADIF_VER:5>3.1.4<EOH>\n<CALL:4>W1AW<QSO_DATE:8>20240102<TIME_ON:4>1200"
                  "<BAND:3>20m<FREQ:6>14.025<MODE:2>CW<EOR>\n");
        out.close();

        ChooserUi real;
        real.file = adif;
        setUi(&real);
        QPointer<QMessageBox> box;
        QWidget* owner = nullptr;
        QWindow* transient = nullptr;
        QString text;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!b || !b->isVisible())
                return;
            box = b;
            owner = b->parentWidget();
            transient = b->windowHandle() ? b->windowHandle()->transientParent() : nullptr;
            text = b->text();
            b->accept();
        });
        poll.start();
        w.mnuImportAdif->trigger();
        poll.stop();
        setUi(&f.ui);
        QVERIFY2(text.contains(QStringLiteral("1")), qPrintable(text));
        QCOMPARE(owner, static_cast<QWidget*>(&w));
        QCOMPARE(transient, w.windowHandle());
    }
};

DX_TEST_MAIN(TestScreen)
#include "tst_screen.moc"
