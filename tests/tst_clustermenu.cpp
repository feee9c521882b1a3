// Maintenance > DX Cluster... in the main window: the item opens the one
// modeless cluster window, and a double-click on a spot fills the main
// window's new contact with its call sign, frequency and band.
#include "CountryFixture.h"
#include "MainWindowFixture.h"

#include "session/LogEntry.h"
#include "tools/DxClusterWindow.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

using namespace dx;

class TestClusterMenu : public QObject {
    Q_OBJECT
private slots:
    void menuOpensWindowAndFillsEntry()
    {
        test::MainWindowFixture f;
        test::installCountryFixture(f.home, test::ctyExcerpt());
        DXMain& w = f.start();
        auto* item = w.findChild<QAction*>(QStringLiteral("mnuDxCluster"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("DX &Cluster..."));
        QVERIFY(w.mnuMaintenance->actions().contains(item));
        item->trigger();
        auto* cluster = w.findChild<DxClusterWindow*>();
        QVERIFY(cluster);
        QVERIFY(cluster->isVisible());
        QVERIFY(!cluster->isModal());
        item->trigger();
        QCOMPARE(w.findChildren<DxClusterWindow*>().size(), 1);

        QVERIFY(w.entry->isNew());
        DxSpot spot;
        spot.call = QStringLiteral("JA1XYZ");
        spot.kHz = 14025.0;
        spot.frequencyText = QStringLiteral("14025.0");
        spot.time = QTime(12, 34);
        spot.comment = QStringLiteral("CW up 1");
        cluster->addSpot(spot);
        cluster->useSpot(0);
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("JA1XYZ"));
        QCOMPARE(w.txtFreq->text(), QStringLiteral("14.0250"));
        QCOMPARE(w.lblFreq->property("tag").toString(), QStringLiteral("20"));
        QCOMPARE(w.entry->mode(), QStringLiteral("CW"));
    }
};

DX_TEST_MAIN(TestClusterMenu)
#include "tst_clustermenu.moc"
