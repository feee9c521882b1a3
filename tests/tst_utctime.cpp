// The UTC time of a contact in the main window: shown beside the Time box,
// both readings of the repeated autumn hour offered, the skipped spring hour
// refused, and an edited contact keeping its UTC time.
#include "MainWindowFixture.h"

#include "app/UtcTimeBox.h"
#include "shared/DateText.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

using namespace dx;
using test::MainWindowFixture;

namespace {
// A foreign contact typed after New, at the given local date and time.
void typeForeign(DXMain& w, const QString& date, const QString& time)
{
    QTest::mouseClick(w.cmdNew, Qt::LeftButton);
    MainWindowFixture::retype(w.txtFreq, "14.2");
    MainWindowFixture::retype(w.cboCallSign, "F5ABC");
    MainWindowFixture::retype(w.cboLocation, "Paris");
    MainWindowFixture::retype(w.txtUS, "N");
    MainWindowFixture::retype(w.txtDate, date);
    MainWindowFixture::retype(w.txtTime, time);
}
QString storedUtc(const MainWindowFixture& f, qint64 id)
{
    return f.row(id).value("ContactUtc").toString();
}
} // namespace

class TestUtcTime : public QObject {
    Q_OBJECT
private slots:
    void init() { DXMain::qrzInit = [](const QByteArray&) { return 0; }; }

    void newContactShowsWhatItStores_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("winter") << "12/22/2026" << "09:05 AM" << "14:05 UTC" << "2026-12-22T14:05Z";
        QTest::newRow("summer") << "7/4/2026" << "09:05 AM" << "13:05 UTC" << "2026-07-04T13:05Z";
        QTest::newRow("UTC on the next day") << "12/22/2026" << "09:05 PM" << "02:05 UTC 12/23/2026"
                                             << "2026-12-23T02:05Z";
        QTest::newRow("24-hour text") << "12/22/2026" << "21:05" << "02:05 UTC 12/23/2026"
                                      << "2026-12-23T02:05Z";
    }
    void newContactShowsWhatItStores()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}});
        DXMain& w = f.start();
        typeForeign(w, date, time);
        QVERIFY(w.utcTime->lblUtc->isVisible());
        QVERIFY(!w.utcTime->cboUtc->isVisible());
        QCOMPARE(w.utcTime->lblUtc->text(), shown);
        QCOMPARE(w.utcTime->lblUtc->accessibleDescription(), shown);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(w.lblMessage->text(), QStringLiteral("Data Saved."));
        QCOMPARE(storedUtc(f, f.lastId()), stored);
        QCOMPARE(f.row(f.lastId()).value("ContactTime").toString(), time);
    }

    // 01:30 AM on 1 November 2026 came twice in New York: the window offers
    // both UTC times, the first until the operator picks the other.
    void repeatedHourOffersBothReadings_data()
    {
        QTest::addColumn<bool>("pickSecond");
        QTest::addColumn<QString>("stored");
        QTest::newRow("first reading (EDT)") << false << "2026-11-01T05:30Z";
        QTest::newRow("second reading (EST)") << true << "2026-11-01T06:30Z";
    }
    void repeatedHourOffersBothReadings()
    {
        QFETCH(bool, pickSecond);
        QFETCH(QString, stored);
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}});
        DXMain& w = f.start();
        typeForeign(w, "11/1/2026", "01:30 AM");
        QComboBox* pick = w.utcTime->cboUtc;
        QVERIFY(pick->isVisible());
        QVERIFY(!w.utcTime->lblUtc->isVisible());
        QCOMPARE(pick->count(), 2);
        QCOMPARE(pick->itemText(0), QStringLiteral("05:30 UTC (EDT)"));
        QCOMPARE(pick->itemText(1), QStringLiteral("06:30 UTC (EST)"));
        QCOMPARE(pick->currentIndex(), 0);
        if (pickSecond) {
            pick->setFocus();
            QTest::keyClick(pick, Qt::Key_Down);
        }
        QCOMPARE(pick->currentIndex(), pickSecond ? 1 : 0);
        // Retyping the minutes keeps the reading picked.
        MainWindowFixture::retype(w.txtTime, "01:30 AM");
        QCOMPARE(pick->currentIndex(), pickSecond ? 1 : 0);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(w.lblMessage->text(), QStringLiteral("Data Saved."));
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(storedUtc(f, f.lastId()), stored);
        QCOMPARE(f.row(f.lastId()).value("ContactTime").toString(), QStringLiteral("01:30 AM"));
    }

    void skippedHourIsRefused()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}});
        DXMain& w = f.start();
        typeForeign(w, "3/8/2026", "02:30 AM");
        MainWindowFixture::retype(w.txtComment, "keep me");
        QCOMPARE(w.utcTime->lblUtc->text(), QStringLiteral("no such time"));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(f.messages(), QStringList{"The time 02:30 AM does not exist on 3/8/2026: the clocks were "
                                           "put forward an hour that night. Please correct the time."});
        QCOMPARE(f.ui.messages[0].title, QStringLiteral("DX"));
        QCOMPARE(f.count(), 1);
        QVERIFY(w.IsNew);
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("F5ABC"));
        QCOMPARE(w.txtTime->text(), QStringLiteral("02:30 AM"));
        QCOMPARE(w.txtComment->toPlainText(), QStringLiteral("keep me"));
        // Corrected, the same entry saves.
        MainWindowFixture::retype(w.txtTime, "03:30 AM");
        QCOMPARE(w.utcTime->lblUtc->text(), QStringLiteral("07:30 UTC"));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(f.count(), 2);
        QCOMPARE(storedUtc(f, f.lastId()), QStringLiteral("2026-03-08T07:30Z"));
        QCOMPARE(f.row(f.lastId()).value("Comment").toString(), QStringLiteral("keep me"));
    }

    // A stored contact keeps its UTC time through edits of other fields, and
    // gets a new one when its date or time is changed.
    void editedContactKeepsItsUtc_data()
    {
        QTest::addColumn<QString>("date");    // stored ContactDate
        QTest::addColumn<QString>("time");    // stored ContactTime
        QTest::addColumn<QVariant>("utc");    // stored ContactUtc
        QTest::addColumn<QString>("shown");   // beside the Time box
        QTest::addColumn<QString>("newDate"); // typed, "" to leave it
        QTest::addColumn<QString>("newTime");
        QTest::addColumn<int>("pick");        // reading picked, -1 none
        QTest::addColumn<QVariant>("saved");
        QTest::newRow("comment only, seconds kept")
            << "2026-12-01" << "03:45 PM" << QVariant("2026-12-01T20:45:17Z") << "20:45 UTC" << "" << ""
            << -1 << QVariant("2026-12-01T20:45:17Z");
        QTest::newRow("time typed again unchanged")
            << "2026-12-01" << "03:45 PM" << QVariant("2026-12-01T20:45:17Z") << "20:45 UTC" << ""
            << "03:45 PM" << -1 << QVariant("2026-12-01T20:45:17Z");
        QTest::newRow("time changed")
            << "2026-12-01" << "03:45 PM" << QVariant("2026-12-01T20:45:17Z") << "20:45 UTC" << ""
            << "04:00 PM" << -1 << QVariant("2026-12-01T21:00Z");
        QTest::newRow("date changed")
            << "2026-12-01" << "03:45 PM" << QVariant("2026-12-01T20:45:17Z") << "20:45 UTC"
            << "7/1/2026" << "" << -1 << QVariant("2026-07-01T19:45Z");
        QTest::newRow("logged in another zone")
            << "2026-12-01" << "03:45 PM" << QVariant("2026-12-01T06:45Z") << "06:45 UTC" << "" << ""
            << -1 << QVariant("2026-12-01T06:45Z");
        QTest::newRow("second reading of the repeated hour")
            << "2026-11-01" << "01:30 AM" << QVariant("2026-11-01T06:30:20Z") << "" << "" << ""
            << -1 << QVariant("2026-11-01T06:30:20Z");
        QTest::newRow("the other reading picked")
            << "2026-11-01" << "01:30 AM" << QVariant("2026-11-01T06:30:20Z") << "" << "" << "" << 0
            << QVariant("2026-11-01T05:30:20Z");
        QTest::newRow("no UTC stored: read from the local time")
            << "2026-12-01" << "03:45 PM" << QVariant() << "20:45 UTC" << "" << "" << -1
            << QVariant("2026-12-01T20:45Z");
        QTest::newRow("a skipped time stored long ago")
            << "2026-03-08" << "02:30 AM" << QVariant("2026-03-08T07:30Z") << "07:30 UTC" << "" << ""
            << -1 << QVariant("2026-03-08T07:30Z");
    }
    void editedContactKeepsItsUtc()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QVariant, utc);
        QFETCH(QString, shown);
        QFETCH(QString, newDate);
        QFETCH(QString, newTime);
        QFETCH(int, pick);
        QFETCH(QVariant, saved);
        MainWindowFixture f;
        const qint64 id = f.add({{"CallSign", "W9XYZ"}, {"ContactDate", date}, {"ContactTime", time},
                                 {"ContactUtc", utc}});
        DXMain& w = f.start();
        QCOMPARE(w.lblID->text(), QString::number(id));
        QCOMPARE(w.utcTime->lblUtc->text(), shown);
        if (shown.isEmpty()) {
            // The repeated hour: the stored reading is the one offered.
            QVERIFY(w.utcTime->cboUtc->isVisible());
            QCOMPARE(w.utcTime->cboUtc->currentIndex(), 1);
        }
        if (pick >= 0)
            w.utcTime->choose(pick);
        if (!newDate.isEmpty())
            MainWindowFixture::retype(w.txtDate, newDate);
        if (!newTime.isEmpty())
            MainWindowFixture::retype(w.txtTime, newTime);
        MainWindowFixture::retype(w.txtComment, "edited");
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(w.lblMessage->text(), QStringLiteral("Data Saved."));
        QCOMPARE(f.count(), 1);
        const QVariantMap r = f.row(id);
        QCOMPARE(r.value("Comment").toString(), QStringLiteral("edited"));
        QCOMPARE(r.value("ContactUtc").toString(), saved.toString());
    }

    void clockShowsUtc()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}});
        DXMain& w = f.start();
        QVERIFY2(w.pnlTime->text().endsWith(QStringLiteral(" UTC")), qPrintable(w.pnlTime->text()));
        QVERIFY(w.pnlTime->text().contains(QTime::currentTime().toString("h:")));
    }
};

DX_TEST_MAIN(TestUtcTime)
#include "tst_utctime.moc"
