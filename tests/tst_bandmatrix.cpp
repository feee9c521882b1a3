// The band and mode matrix: counting rules and the window's cells.
#include "ScriptedUi.h"
#include "platform/Accessible.h"
#include "WindowTestBed.h"
#include "TestSupport.h"

#include "session/AppWindows.h"
#include "app/DXMain.h"
#include "reports/BandMatrix.h"
#include "reports/BandMatrixWindow.h"
#include "reports/ReportWindows.h"
#include "store/DbEngine.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

using namespace dx;
using dx::test::addContact;

using Cells = QMap<QString, QString>; // "20:US" -> "1"

// The test bed supplies the log, the main window and the scripted ui. A test writes contacts to
// the log, triggers the menu command and reads the window back as a map through shownCells().
// QObject must stay the first base class, as moc requires.
class TestBandMatrix : public QObject, public test::WindowTestBed {
    Q_OBJECT


    // Every non-empty cell of the window as "band:column" -> text.
    Cells shownCells()
    {
        // The same index k picks the caption here and the label in the row, so this order must
        // match the window's columns from left to right.
        static const char* cols[] = {"Count", "US", "Non-US", "USB", "LSB", "CW", "AM", "FM"};
        Cells c;
        BandMatrixWindow& w = bandWindow();
        for (int r = 0; r < 9; ++r)
            for (int k = 0; k < 8; ++k)
                if (!w.bandRow(r)[k]->text().isEmpty()) {
                    const QString key = QStringLiteral("%1:%2").arg(kMatrixBands[r]).arg(QLatin1String(cols[k]));
                    c[key] = w.bandRow(r)[k]->text();
                    // A screen reader hears the cell's caption and its count.
                    const QString heard = QStringLiteral("%1 m %2: %3")
                                              .arg(kMatrixBands[r]).arg(QLatin1String(cols[k]), c[key].trimmed());
                    // A wrong accessible name adds an extra key, so the comparison of the maps
                    // fails and shows what was heard. A right one leaves no trace, and the
                    // expected tables need not mention it.
                    if (accessibleNameOf(w.bandRow(r)[k]) != heard)
                        c[key + QStringLiteral(" heard as ") + accessibleNameOf(w.bandRow(r)[k])] = QString();
                }
        // The rows of the other bands, after the nine, with their captions.
        QStringList others;
        // In these rows element 0 is the band caption, so column k sits at k + 1, unlike in the
        // nine fixed rows.
        for (const auto& row : w.otherRows) {
            const QString band = row[0]->text();
            others << band;
            for (int k = 0; k < 8; ++k)
                if (!row[k + 1]->text().isEmpty()) {
                    const QString key = QStringLiteral("%1:%2").arg(band, QLatin1String(cols[k]));
                    c[key] = row[k + 1]->text();
                    // Here the heard name is recorded even when it is right, so the expected table
                    // must list it. That pins the spoken form: the caption "60m" is heard as "60
                    // m".
                    c[key + QStringLiteral(" heard as ") + accessibleNameOf(row[k + 1])] = QString();
                }
        }
        // Without extra rows the key is missing altogether. With them, the joined captions also
        // check the order of the rows.
        if (!others.isEmpty())
            c[QStringLiteral("others")] = others.join(u' ');
        return c;
    }

private slots:
    // QtTest calls this before every data row as well. The expected counts hold only if each row
    // starts with no contacts in the log.
    void init()
    {
        setUp();
    }
    void cleanup() { tearDown(); }

    void counting_data()
    {
        QTest::addColumn<QList<QVariantMap>>("contacts");
        QTest::addColumn<Cells>("cells");
        using L = QList<QVariantMap>;
        QTest::newRow("one 20 m US USB")
            << L{{{"Band", 20}, {"US", "Y"}, {"Mode", "USB"}}}
            << Cells{{"20:Count", "1"}, {"20:US", "1"}, {"20:USB", "1"}};
        // An empty text and a null both count as US, which makes 2 in that column.
        QTest::newRow("empty US counts as US")
            << L{{{"Band", 20}, {"US", ""}, {"Mode", "CW"}}, {{"Band", 20}, {"US", QVariant()}, {"Mode", "CW"}}}
            << Cells{{"20:Count", "2"}, {"20:US", "2"}, {"20:CW", "2"}};
        // Only a capital "N" counts as Non-US, so "n" lands under US. The mode "usb" matches no
        // column, hence a Count of 2 with a single mode cell, LSB.
        QTest::newRow("lower-case n and usb are not exact")
            << L{{{"Band", 40}, {"US", "n"}, {"Mode", "usb"}}, {{"Band", 40}, {"US", "N"}, {"Mode", "LSB"}}}
            << Cells{{"40:Count", "2"}, {"40:US", "1"}, {"40:Non-US", "1"}, {"40:LSB", "1"}};
        // A null band is left out just like 6 and 11: no cell is filled and no extra row appears.
        QTest::newRow("6 m and unknown bands change nothing")
            << L{{{"Band", 6}, {"Mode", "FM"}}, {{"Band", 11}}, {{"Band", QVariant()}}}
            << Cells{};
        // The stored band -7000 is shown as 70cm. Its contact is added first but its row comes
        // last, so the order does not follow entry. FT8 has no column of its own, so the 60m row
        // has no mode cell.
        QTest::newRow("60 m, 2 m and 70 cm in rows after the nine")
            << L{{{"Band", -7000}, {"Mode", "FM"}}, {{"Band", 2}, {"US", "N"}, {"Mode", "CW"}},
                 {{"Band", 60}, {"Mode", "FT8"}}, {{"Band", 2}, {"Mode", "USB"}}, {{"Band", 20}, {"Mode", "CW"}}}
            << Cells{{"20:Count", "1"}, {"20:US", "1"}, {"20:CW", "1"},
                     {"60m:Count", "1"}, {"60m:Count heard as 60 m Count: 1", ""},
                     {"60m:US", "1"}, {"60m:US heard as 60 m US: 1", ""},
                     {"2m:Count", "2"}, {"2m:Count heard as 2 m Count: 2", ""},
                     {"2m:US", "1"}, {"2m:US heard as 2 m US: 1", ""},
                     {"2m:Non-US", "1"}, {"2m:Non-US heard as 2 m Non-US: 1", ""},
                     {"2m:USB", "1"}, {"2m:USB heard as 2 m USB: 1", ""},
                     {"2m:CW", "1"}, {"2m:CW heard as 2 m CW: 1", ""},
                     {"70cm:Count", "1"}, {"70cm:Count heard as 70 cm Count: 1", ""},
                     {"70cm:US", "1"}, {"70cm:US heard as 70 cm US: 1", ""},
                     {"70cm:FM", "1"}, {"70cm:FM heard as 70 cm FM: 1", ""},
                     {"others", "60m 2m 70cm"}};
        // SSB and Packet raise Count and the US or Non-US column only: on 160 m two contacts give
        // Count 2 but a single mode cell, AM 1.
        QTest::newRow("other modes count only in the first three columns")
            << L{{{"Band", 160}, {"US", "N"}, {"Mode", "SSB"}}, {{"Band", 160}, {"US", "N"}, {"Mode", "AM"}},
                 {{"Band", 10}, {"Mode", "FM"}}, {{"Band", 10}, {"Mode", "Packet"}}}
            << Cells{{"160:Count", "2"}, {"160:Non-US", "2"}, {"160:AM", "1"},
                     {"10:Count", "2"}, {"10:US", "2"}, {"10:FM", "1"}};
    }
    void counting()
    {
        QFETCH(QList<QVariantMap>, contacts);
        // The alias Cells is needed here: the comma in QMap<QString, QString> would split the
        // macro's arguments.
        QFETCH(Cells, cells);
        for (const QVariantMap& c : contacts)
            addContact(log, c);
        // The count runs through the menu command, as for a user. It must open exactly one window,
        // give no message and clear the busy state afterwards.
        main->mnuBand->trigger();
        QVERIFY(ui->messages.isEmpty());
        QCOMPARE(ui->modals.size(), 1);
        QCOMPARE(shownCells(), cells);
        QVERIFY(!ui->busy);
        // The counting itself, without the window.
        auto db = Database::open(log);
        const BandMatrix m = countBandMatrix(*db);
        qint64 sum = 0;
        for (const auto& row : m.cells)
            sum += row[ColCount];
        for (const auto& o : m.others)
            sum += o.cells[ColCount];
        qint64 expected = 0;
        // Only keys that end in ":Count" are added, which leaves out the "heard as" entries. For
        // the row with 60 m, 2 m and 70 cm that is 1 + 1 + 2 + 1 = 5, the number of its contacts.
        for (auto it = cells.begin(); it != cells.end(); ++it)
            if (it.key().endsWith(QLatin1String(":Count")))
                expected += it.value().toLongLong();
        QCOMPARE(sum, expected);
    }

    void runTwiceEmptiesFallenCells()
    {
        addContact(log, {{"Band", 15}, {"Mode", "CW"}});
        const qint64 second = addContact(log, {{"Band", 17}, {"Mode", "AM"}, {"US", "N"}});
        const qint64 third = addContact(log, {{"Band", 2}, {"Mode", "FM"}});
        main->mnuBand->trigger();
        const Cells first = shownCells();
        QCOMPARE(first.value(QStringLiteral("others")), QStringLiteral("2m"));
        // A second run over the same log must replace the counts. If it added to them, 15:Count
        // would show 2.
        main->mnuBand->trigger();
        QCOMPARE(shownCells(), first);
        auto db = Database::open(log);
        // With the 17 m and 2 m contacts gone, the third run must blank the cells on 17 m and drop
        // the extra 2m row, leaving 15 m alone.
        db->execute(QStringLiteral("DELETE FROM dx_contact WHERE ID IN (?, ?)"), {second, third});
        main->mnuBand->trigger();
        QCOMPARE(shownCells(), (Cells{{"15:Count", "1"}, {"15:US", "1"}, {"15:CW", "1"}}));
        QCOMPARE(ui->modals.size(), 3);
        BandMatrixWindow& w = bandWindow();
        QCOMPARE(w.windowTitle(), QStringLiteral("VO Verirudi by Band"));
        QTest::mouseClick(w.cmdReturn, Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    void emptiedLog()
    {
        // The log held contacts at start (so the command is enabled) and was emptied since.
        main->mnuBand->trigger();
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(ui->lastText(), QStringLiteral("No Data to Process"));
        QCOMPARE(ui->messages[0].title, kAppTitle);
        // With nothing to count, the message takes the place of the window, and this early way out
        // must clear the busy state too.
        QVERIFY(ui->modals.isEmpty());
        QVERIFY(!ui->busy);
    }
};

DX_TEST_MAIN(TestBandMatrix)
#include "tst_bandmatrix.moc"
