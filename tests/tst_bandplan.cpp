// The band table and the way a typed frequency reaches it.
#include "TestSupport.h"

#include "logging/BandPlan.h"
#include "shared/NumText.h"

#include <QApplication>

using namespace dx;

// Takes a frequency in MHz through the same text round trip the frequency box makes, formatted to
// four decimals and read back, and looks the result up in the band table. One test starts from
// typed text, another from the two edges of the table's bands, and the last looks at the rows
// themselves for order, distinct numbers and overlap. A function ending in _data supplies the
// rows, and Qt Test runs the function of the same name once per row. Throughout, 0 stands for no
// band.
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
        // The strict lower bound is 18.067 itself, so 18.068 is in and 18.067, in the next row, is
        // out.
        QTest::newRow("17 just inside") << "18.068" << 17;
        QTest::newRow("17 edge") << "18.067" << 0;
        QTest::newRow("15 top") << "21.45" << 15;
        QTest::newRow("12") << "24.95" << 12;
        QTest::newRow("29.7") << "29.7" << 10;
        QTest::newRow("6 low edge included") << "50" << 6;
        QTest::newRow("50.125") << "50.125" << 6;
        QTest::newRow("6 high edge included") << "54" << 6;
        QTest::newRow("54.5 is 5 m") << "54.5" << 5;
        QTest::newRow("between 5 m and 4 m") << "69.95" << 0;
        // Falls in the gap between 630 m, which ends at 0.479, and 560 m, which starts at 0.501.
        QTest::newRow("0.5") << "0.5" << 0;
        // The blank is skipped, not taken as the end: 7050 MHz lies between the 6 cm and 3 cm
        // bands. Stopping at the blank would read 7 and give 40.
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
        // This label form suits the rows above because their bands are whole metres with positive
        // numbers. A 70 cm row would fail here, its number being -7000 and its label "70
        // Centimeters".
        if (row)
            QCOMPARE(row->label, QString::number(band) + QStringLiteral(" Meters"));
    }

    // Every band at both of its edges and one step (0.0001 MHz, the
    // precision stored) beyond them.  The ten classic bands keep their
    // numbers and strict bounds; the others take the ADIF edges, included.
    void everyBandAtItsEdges_data()
    {
        QTest::addColumn<QString>("adif");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("low");  // lowest frequency in the band
        QTest::addColumn<double>("high"); // highest
        // For a strict bound, low and high are the nearest storable values inside it: 160 m starts
        // at 1.7901 because 1.79 is out. Negative numbers keep bands with the same digits apart: 6
        // m is 6, 6 cm is -600 and 6 mm is -60.
        const struct {
            const char* adif;
            int number;
            const char* label;
            double low, high;
        } bands[] = {
            {"2190m", 2190, "2190 Meters", 0.1357, 0.1378}, {"630m", 630, "630 Meters", 0.472, 0.479},
            {"560m", 560, "560 Meters", 0.501, 0.504},      {"160m", 160, "160 Meters", 1.7901, 2.0099},
            {"80m", 80, "80 Meters", 3.4901, 4.0099},       {"60m", 60, "60 Meters", 5.06, 5.45},
            {"40m", 40, "40 Meters", 6.9901, 7.3099},       {"30m", 30, "30 Meters", 10.0901, 10.1599},
            {"20m", 20, "20 Meters", 13.9901, 14.3599},     {"17m", 17, "17 Meters", 18.0671, 18.1689},
            {"15m", 15, "15 Meters", 20.9901, 21.4509},     {"12m", 12, "12 Meters", 24.8891, 24.9909},
            {"10m", 10, "10 Meters", 27.9901, 29.7099},     {"8m", 8, "8 Meters", 40.0, 45.0},
            {"6m", 6, "6 Meters", 50.0, 54.0},              {"5m", 5, "5 Meters", 54.0001, 69.9},
            {"4m", 4, "4 Meters", 70.0, 71.0},              {"2m", 2, "2 Meters", 144.0, 148.0},
            {"1.25m", -12500, "1.25 Meters", 222.0, 225.0}, {"70cm", -7000, "70 Centimeters", 420.0, 450.0},
            {"33cm", -3300, "33 Centimeters", 902.0, 928.0}, {"23cm", -2300, "23 Centimeters", 1240.0, 1300.0},
            {"13cm", -1300, "13 Centimeters", 2300.0, 2450.0}, {"9cm", -900, "9 Centimeters", 3300.0, 3500.0},
            {"6cm", -600, "6 Centimeters", 5650.0, 5925.0}, {"3cm", -300, "3 Centimeters", 10000.0, 10500.0},
            {"1.25cm", -125, "1.25 Centimeters", 24000.0, 24250.0},
            {"6mm", -60, "6 Millimeters", 47000.0, 47200.0}, {"4mm", -40, "4 Millimeters", 75500.0, 81000.0},
            {"2.5mm", -25, "2.5 Millimeters", 119980.0, 123000.0},
            {"2mm", -20, "2 Millimeters", 134000.0, 149000.0}, {"1mm", -10, "1 Millimeter", 241000.0, 250000.0},
            {"submm", -1, "Submillimeter", 300000.0, 7500000.0},
        };
        for (const auto& b : bands)
            QTest::newRow(b.adif) << QString::fromLatin1(b.adif) << b.number << QString::fromLatin1(b.label)
                                  << b.low << b.high;
    }
    void everyBandAtItsEdges()
    {
        QFETCH(QString, adif);
        QFETCH(int, number);
        QFETCH(QString, label);
        QFETCH(double, low);
        QFETCH(double, high);
        // Formatting also rounds away the binary error of adding or taking off 0.0001, so the
        // value looked up is exactly one stored step from the edge.
        auto bandAt = [](double mhz) {
            const auto row = BandPlan::find(numericValue(formatFrequency(mhz)));
            return row ? row->number : 0;
        };
        QCOMPARE(bandAt(low), number);
        QCOMPARE(bandAt(high), number);
        // The test is for a different number, not for 0, because bands can adjoin: one step below
        // 5 m is 54.0, which belongs to 6 m.
        QVERIFY(bandAt(low - 0.0001) != number);
        QVERIFY(bandAt(high + 0.0001) != number);
        // An upper-case name must still be found, while the row returned keeps the table's own
        // spelling, such as "70cm".
        const auto byName = BandPlan::byAdifName(adif.toUpper());
        QVERIFY(byName);
        QCOMPARE(byName->number, number);
        QCOMPARE(QString::fromLatin1(byName->adif), adif);
        QCOMPARE(BandPlan::caption(number), label);
        QCOMPARE(BandPlan::byNumber(number)->label, label);
    }

    void tableIsSound()
    {
        const auto& rows = BandPlan::rows();
        // Matches the number of bands listed in everyBandAtItsEdges_data, so a band added to the
        // table needs a row there too.
        QCOMPARE(rows.size(), 33);
        // The ten classic bands first, in their order and with their numbers.
        const int classic[] = {160, 80, 40, 30, 20, 17, 15, 12, 10, 6};
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].classic, i < 10);
            if (i < 10)
                QCOMPARE(rows[i].number, classic[i]);
        }
        for (int i = 0; i < rows.size(); ++i)
            for (int j = i + 1; j < rows.size(); ++j) {
                QVERIFY(rows[i].number != rows[j].number);
                // A band numbered 0 could not be told from a frequency outside the table.
                QVERIFY(rows[i].number != 0);
                // Two rows that both include their bounds must lie strictly apart, or a shared
                // edge would belong to both. When one of them leaves its bounds out, touching is
                // allowed.
                QVERIFY(rows[i].high < rows[j].low || rows[j].high < rows[i].low
                        || (!rows[i].inclusive && rows[i].high <= rows[j].low)
                        || (!rows[i].inclusive && rows[j].high <= rows[i].low)
                        || (!rows[j].inclusive && rows[j].high <= rows[i].low)
                        || (!rows[j].inclusive && rows[i].high <= rows[j].low));
            }
        // A number outside the table still reads as metres, as it always did.
        QCOMPARE(BandPlan::caption(11), QStringLiteral("11 Meters"));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its generated meta-object code has to be
// included after it, or the program does not link.
DX_TEST_MAIN(TestBandPlan)
#include "tst_bandplan.moc"
