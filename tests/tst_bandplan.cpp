// The band table and the way a typed frequency reaches it.
#include "TestSupport.h"

#include "logging/BandPlan.h"
#include "shared/NumText.h"

#include <QApplication>

using namespace dx;

class TestBandPlan : public QObject {
    Q_OBJECT
private slots:
    void typedFrequencyGivesBand_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("band"); // 0: outside every band
        QTest::newRow("160 low edge is outside") << "1.79" << 0;
        QTest::newRow("1.8") << "1.8" << 160;
        QTest::newRow("160 high edge is outside") << "2.01" << 0;
        QTest::newRow("80") << "3.5" << 80;
        QTest::newRow("40") << "7.3" << 40;
        QTest::newRow("30") << "10.1" << 30;
        QTest::newRow("20") << "14.2" << 20;
        QTest::newRow("17 just inside") << "18.068" << 17;
        QTest::newRow("17 edge") << "18.067" << 0;
        QTest::newRow("15 top") << "21.45" << 15;
        QTest::newRow("12") << "24.95" << 12;
        QTest::newRow("29.7") << "29.7" << 10;
        QTest::newRow("6 low edge included") << "50" << 6;
        QTest::newRow("50.125") << "50.125" << 6;
        QTest::newRow("6 high edge included") << "54" << 6;
        QTest::newRow("54.5") << "54.5" << 0;
        QTest::newRow("0.5") << "0.5" << 0;
        QTest::newRow("blank inside the number") << "7 050" << 0; // reads 7050
        QTest::newRow("second point stops the number") << "7.050.1" << 40;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("rounding to four decimals") << "2.00999" << 0; // stored as 2.0100
    }
    void typedFrequencyGivesBand()
    {
        QFETCH(QString, typed);
        QFETCH(int, band);
        // The frequency box normalises to "###.0000" and reads that back.
        const double f = numericValue(formatFrequency(numericValue(typed)));
        const auto row = BandPlan::find(f);
        QCOMPARE(row ? row->number : 0, band);
        if (row)
            QCOMPARE(row->label, QString::number(band) + QStringLiteral(" Meters"));
    }

    void rowsDoNotOverlap()
    {
        const auto& rows = BandPlan::rows();
        QCOMPARE(rows.size(), 10);
        for (int i = 1; i < rows.size(); ++i)
            QVERIFY(rows[i - 1].high <= rows[i].low);
    }
};

DX_TEST_MAIN(TestBandPlan)
#include "tst_bandplan.moc"
