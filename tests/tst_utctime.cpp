// The UTC time of a contact in the main window: shown beside the Time box,
// both readings of the repeated autumn hour offered, the skipped spring hour
// refused, and an edited contact keeping its UTC time.
#include "MainWindowFixture.h"

#include "app/UtcTimeBox.h"
#include "shared/DateText.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTextEdit>

using namespace dx;
using test::MainWindowFixture;

namespace {
// A foreign contact typed after New, at the given local date and time.
void typeForeign(DXMain& w, const QString& date, const QString& time)
{
    // New has to come first: it fills the Date and Time boxes from the window's clock, and the
    // last two lines here replace that text. Called the other way round, New would overwrite the
    // typed date and time.
    QTest::mouseClick(w.cmdNew, Qt::LeftButton);
    // The decimal point needs a default locale that reads it as one. The test that saves under
    // de_DE and ja_JP therefore types "14" itself instead of calling this helper.
    MainWindowFixture::retype(w.txtFreq, "14.2");
    MainWindowFixture::retype(w.cboCallSign, "F5ABC");
    MainWindowFixture::retype(w.cboLocation, "Paris");
    MainWindowFixture::retype(w.txtUS, "N");
    MainWindowFixture::retype(w.txtDate, date);
    MainWindowFixture::retype(w.txtTime, time);
}
// Reads the saved row, not the window, so a comparison proves what reached the log. A row without
// a UTC time gives an empty string.
QString storedUtc(const MainWindowFixture& f, qint64 id)
{
    return f.row(id).value("ContactUtc").toString();
}
} // namespace

// Each test builds its own fixture and log, but the default QLocale and DXMain::qrzInit belong to
// the whole process, so init and cleanup set them around every data row. The expected values hold
// only for New York time: UTC is five hours ahead in winter and four in summer.
class TestUtcTime : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each data row, so the stub is in place before a row starts its
    // window.
    void init() { DXMain::qrzInit = [](const QByteArray&) { return 0; }; }
    // Runs after a failed row as well. QCOMPARE returns from the test at once, so a reset at the
    // end of the test body would be missed and the next row would start under the wrong locale.
    void cleanup() { QLocale::setDefault(startLocale_); }

    // New at the row's moment, under the row's locale: the Time box shows
    // the 12-hour form with the locale's marker, and the save stores that
    // text with the UTC time of the moment (America/New_York).
    void newAtTheMomentStoresItsUtc_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("shown");  // the Time box after New
        QTest::addColumn<QString>("stored"); // ContactUtc
        const QDate winter(2026, 12, 22);
        // The seven seconds appear neither in the box nor in the row: 14:58:07 becomes 02:58 PM,
        // and five hours later is 19:58Z.
        QTest::newRow("en_US afternoon") << "en_US" << QDateTime(winter, QTime(14, 58, 7)) << "02:58 PM"
                                         << "2026-12-22T19:58Z";
        // Hour 0 must read as 12 with the AM marker, never as 00.
        QTest::newRow("en_US after midnight") << "en_US" << QDateTime(winter, QTime(0, 30)) << "12:30 AM"
                                              << "2026-12-22T05:30Z";
        // Hour 12 keeps its number and takes PM; subtracting 12 without this exception would give
        // 00:00 PM.
        QTest::newRow("en_US noon") << "en_US" << QDateTime(winter, QTime(12, 0)) << "12:00 PM"
                                    << "2026-12-22T17:00Z";
        // Seconds are cut off, not rounded: 23:59:59 stays 11:59 PM. The UTC time falls on the
        // next day, 04:59 on the 23rd, while the stored local date stays the 22nd.
        QTest::newRow("en_US a minute to midnight") << "en_US" << QDateTime(winter, QTime(23, 59, 59))
                                                    << "11:59 PM" << "2026-12-23T04:59Z";
        QTest::newRow("en_US summer afternoon") << "en_US" << QDateTime(QDate(2026, 7, 4), QTime(14, 58))
                                                << "02:58 PM" << "2026-07-04T18:58Z";
        // An hour and a half after the last standard-time minute on the dial, so the summer offset
        // already applies: 03:30 plus four hours is 07:30Z.
        QTest::newRow("en_US the morning the clocks go forward")
            << "en_US" << QDateTime(QDate(2026, 3, 8), QTime(3, 30)) << "03:30 AM" << "2026-03-08T07:30Z";
        // The second 01:30 of the night the clocks go back: the reading of
        // the moment is the one stored.
        QTest::newRow("en_US the repeated hour, second time")
            << "en_US" << QDateTime(QDate(2026, 11, 1), QTime(6, 30), Qt::UTC).toLocalTime() << "01:30 AM"
            << "2026-11-01T06:30Z";
        // The expected marker is taken from the running Qt's own locale data, since its wording
        // can differ between Qt releases; the box shows it in capitals.
        QTest::newRow("de_DE afternoon") << "de_DE" << QDateTime(winter, QTime(14, 58))
                                         << "02:58 " + QLocale(QLocale::German).pmText().toUpper()
                                         << "2026-12-22T19:58Z";
        // The marker comes after the digits here too, although Japanese usage puts it in front.
        QTest::newRow("ja_JP afternoon") << "ja_JP" << QDateTime(winter, QTime(14, 58))
                                         << QStringLiteral("02:58 午後") << "2026-12-22T19:58Z";
        QTest::newRow("ja_JP morning") << "ja_JP" << QDateTime(winter, QTime(9, 5)) << QStringLiteral("09:05 午前")
                                       << "2026-12-22T14:05Z";
    }
    void newAtTheMomentStoresItsUtc()
    {
        QFETCH(QString, locale);
        QFETCH(QDateTime, now);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        // Set before the window is built, because a default-constructed QLocale copies the default
        // in force at that moment.
        QLocale::setDefault(QLocale(locale));
        MainWindowFixture f;
        // The log starts with one contact, so the new row has to be told apart from an existing
        // one below.
        f.add({{"CallSign", "W9XYZ"}});
        f.clock = now;
        DXMain& w = f.start();
        QTest::mouseClick(w.cmdNew, Qt::LeftButton);
        QCOMPARE(w.txtTime->text(), shown);
        QCOMPARE(w.txtDate->text(), shortDate(now.date()));
        // Typed where New leaves the focus: the frequency first.
        MainWindowFixture::retype(w.txtFreq, "14"); // no decimal sign: the same in every locale
        MainWindowFixture::retype(w.cboCallSign, "F5ABC");
        MainWindowFixture::retype(w.cboLocation, "Lyon");
        MainWindowFixture::retype(w.txtUS, "N");
        // Checked a second time because typing into the other boxes must not disturb the time New
        // filled in.
        QCOMPARE(w.txtTime->text(), shown);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(f.messages(), QStringList());
        QCOMPARE(w.lblMessage->text(), QStringLiteral("Data Saved."));
        const QVariantMap r = f.row(f.lastId());
        // W9XYZ here would mean that the save added nothing and the last row is still the one put
        // in at the start.
        QCOMPARE(r.value("CallSign").toString(), QStringLiteral("F5ABC"));
        QCOMPARE(r.value("ContactTime").toString(), shown);
        // The date column stays local even when the UTC time is on another day.
        QCOMPARE(r.value("ContactDate").toString(), storedDate(now.date()));
        QCOMPARE(r.value("ContactUtc").toString(), stored);
    }

    // A time the program cannot read is refused, the entry kept as typed;
    // corrected, it saves.
    void unreadableTimeIsRefused_data()
    {
        QTest::addColumn<QString>("time");
        // Hour 14 contradicts the 12-hour marker. The same style without a marker is accepted, as
        // the "24-hour text" row of newContactShowsWhatItStores shows.
        QTest::newRow("24-hour with a marker") << "14:58 PM";
        QTest::newRow("hour 25") << "25:00";
        // An emptied box is refused too; the save does not fall back on the current time.
        QTest::newRow("empty") << "";
        QTest::newRow("words") << "NOON";
    }
    void unreadableTimeIsRefused()
    {
        QFETCH(QString, time);
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}});
        DXMain& w = f.start();
        typeForeign(w, "12/22/2026", time);
        QCOMPARE(w.txtTime->text(), time);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        // The message quotes the entry exactly as typed, so the empty row expects a pair of quotes
        // with nothing between them.
        QCOMPARE(f.messages(), QStringList{"The time '" + time + "' cannot be read: type it as hh:mm AM or "
                                           "hh:mm PM. Please correct the time."});
        QCOMPARE(f.count(), 1);
        // The window must still count the entry as new, so that the corrected save below adds a
        // second row and leaves W9XYZ alone.
        QVERIFY(w.IsNew);
        QVERIFY(w.txtTime->hasFocus());
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("F5ABC"));
        MainWindowFixture::retype(w.txtTime, "02:58 PM");
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(f.count(), 2);
        QCOMPARE(storedUtc(f, f.lastId()), QStringLiteral("2026-12-22T19:58Z"));
    }

    // The last evening of the year 9999: past 06:59 PM its UTC time is in
    // the year 10000, which the log cannot hold; the save refuses the date.
    void utcPastTheYear9999IsRefused()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}});
        DXMain& w = f.start();
        typeForeign(w, "12/31/9999", "11:59 PM");
        // With no UTC time that can be stored, the label stays blank.
        QCOMPARE(w.utcTime->lblUtc->text(), QString());
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(f.ui.messages.size(), 1);
        // Only the end of the message is compared; whatever stands before it is left open.
        QVERIFY2(f.ui.messages[0].text.endsWith("Type mismatch: '12/31/9999' is not a date; type it as mm/dd/yyyy."),
                 qPrintable(f.ui.messages[0].text));
        QCOMPARE(w.lblMessage->text(), QStringLiteral("Error on Save ..."));
        QCOMPARE(f.count(), 1);
        // The last minute that fits: 18:59 plus five hours is 23:59 on 31 December 9999. One
        // minute later would already be the year 10000.
        MainWindowFixture::retype(w.txtTime, "06:59 PM");
        QCOMPARE(w.utcTime->lblUtc->text(), QStringLiteral("23:59 UTC"));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(f.count(), 2);
        QCOMPARE(storedUtc(f, f.lastId()), QStringLiteral("9999-12-31T23:59Z"));
    }

    // Each row pairs the text beside the Time box with the ContactUtc saved from the same entry,
    // so the two cannot drift apart unnoticed.
    void newContactShowsWhatItStores_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("winter") << "12/22/2026" << "09:05 AM" << "14:05 UTC" << "2026-12-22T14:05Z";
        QTest::newRow("summer") << "7/4/2026" << "09:05 AM" << "13:05 UTC" << "2026-07-04T13:05Z";
        // 21:05 plus five hours is 02:05 on the 23rd. The label adds the date only when the UTC
        // day differs from the local one, as the two rows above show it without.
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
        // The label and the list take turns: an hour that has one reading shows the label, a
        // repeated hour shows the list.
        QVERIFY(w.utcTime->lblUtc->isVisible());
        QVERIFY(!w.utcTime->cboUtc->isVisible());
        QCOMPARE(w.utcTime->lblUtc->text(), shown);
        QCOMPARE(w.utcTime->lblUtc->accessibleDescription(), shown);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(w.lblMessage->text(), QStringLiteral("Data Saved."));
        QCOMPARE(storedUtc(f, f.lastId()), stored);
        // The time column keeps the operator's own text, so "21:05" is stored as typed and not
        // turned into 09:05 PM.
        QCOMPARE(f.row(f.lastId()).value("ContactTime").toString(), time);
    }

    // 01:30 AM on 1 November 2026 came twice in New York: the window offers
    // both UTC times, the first until the operator picks the other.
    void repeatedHourOffersBothReadings_data()
    {
        QTest::addColumn<bool>("pickSecond");
        QTest::addColumn<QString>("stored");
        // Daylight time is four hours behind UTC, so 01:30 is 05:30Z; an hour later, on standard
        // time, the same 01:30 is 06:30Z.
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
        // A key press goes the way an operator's choice does: QComboBox emits activated for it,
        // which a plain setCurrentIndex call would not.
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
        // Both readings store the same local text, so ContactUtc alone tells the two contacts
        // apart.
        QCOMPARE(f.row(f.lastId()).value("ContactTime").toString(), QStringLiteral("01:30 AM"));
    }

    // On 8 March 2026 New York clocks jump from 02:00 to 03:00, so 02:30 matches no UTC time. The
    // save must stop before writing and leave every box as typed.
    void skippedHourIsRefused()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}});
        DXMain& w = f.start();
        typeForeign(w, "3/8/2026", "02:30 AM");
        MainWindowFixture::retype(w.txtComment, "keep me");
        QCOMPARE(w.utcTime->lblUtc->text(), QStringLiteral("no such time"));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        // The date is quoted in the form the operator typed, without leading zeros.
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
        // The comment typed before the refusal reaches the row, so the entry survived the failed
        // save whole.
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
        // The label shows minutes only, yet the stored 17 seconds must survive the save;
        // rebuilding the time from the boxes would lose them.
        QTest::newRow("comment only, seconds kept")
            << "2026-12-01" << "03:45 PM" << QVariant("2026-12-01T20:45:17Z") << "20:45 UTC" << "" << ""
            << -1 << QVariant("2026-12-01T20:45:17Z");
        // Typing the same text again does not count as a change, so the seconds stay.
        QTest::newRow("time typed again unchanged")
            << "2026-12-01" << "03:45 PM" << QVariant("2026-12-01T20:45:17Z") << "20:45 UTC" << ""
            << "03:45 PM" << -1 << QVariant("2026-12-01T20:45:17Z");
        // A real change derives the UTC time anew: 16:00 plus five hours is 21:00Z, and the old
        // seconds go.
        QTest::newRow("time changed")
            << "2026-12-01" << "03:45 PM" << QVariant("2026-12-01T20:45:17Z") << "20:45 UTC" << ""
            << "04:00 PM" << -1 << QVariant("2026-12-01T21:00Z");
        // The offset follows the new date: 15:45 in July is 19:45Z, where December gave 20:45Z.
        QTest::newRow("date changed")
            << "2026-12-01" << "03:45 PM" << QVariant("2026-12-01T20:45:17Z") << "20:45 UTC"
            << "7/1/2026" << "" << -1 << QVariant("2026-07-01T19:45Z");
        // The local columns would give 20:45Z here; the stored value wins as long as date and time
        // are untouched.
        QTest::newRow("logged in another zone")
            << "2026-12-01" << "03:45 PM" << QVariant("2026-12-01T06:45Z") << "06:45 UTC" << "" << ""
            << -1 << QVariant("2026-12-01T06:45Z");
        QTest::newRow("second reading of the repeated hour")
            << "2026-11-01" << "01:30 AM" << QVariant("2026-11-01T06:30:20Z") << "" << "" << ""
            << -1 << QVariant("2026-11-01T06:30:20Z");
        // Picking the other reading moves the time by an hour and keeps the 20 seconds.
        QTest::newRow("the other reading picked")
            << "2026-11-01" << "01:30 AM" << QVariant("2026-11-01T06:30:20Z") << "" << "" << "" << 0
            << QVariant("2026-11-01T05:30:20Z");
        QTest::newRow("no UTC stored: read from the local time")
            << "2026-12-01" << "03:45 PM" << QVariant() << "20:45 UTC" << "" << "" << -1
            << QVariant("2026-12-01T20:45Z");
        // A new entry at this time would be refused, but a stored one that has its UTC time can
        // still be edited and saved.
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
        // The row is added before the window starts, so the window opens on it as a stored
        // contact.
        const qint64 id = f.add({{"CallSign", "W9XYZ"}, {"ContactDate", date}, {"ContactTime", time},
                                 {"ContactUtc", utc}});
        DXMain& w = f.start();
        QCOMPARE(w.lblID->text(), QString::number(id));
        QCOMPARE(w.utcTime->lblUtc->text(), shown);
        // An empty expected label marks the rows where the list is shown in its place.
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
        // Every row edits the comment, so the check below proves that the save really wrote the
        // row, even when its UTC time stays the same.
        MainWindowFixture::retype(w.txtComment, "edited");
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(w.lblMessage->text(), QStringLiteral("Data Saved."));
        // Still one row: the save updated the contact and did not add a copy.
        QCOMPARE(f.count(), 1);
        const QVariantMap r = f.row(id);
        QCOMPARE(r.value("Comment").toString(), QStringLiteral("edited"));
        QCOMPARE(r.value("ContactUtc").toString(), saved.toString());
    }

    // The status line clock: the local time in the locale's own form and
    // UTC to the second, from the window's clock, and kept going by the timer.
    void clockShowsUtc_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shown");     // at 14:58:07 EST
        QTest::addColumn<QString>("nextShown"); // at 00:30:00 EST
        // The local part follows the locale, here without a leading zero, while the UTC part keeps
        // two-digit 24-hour form in every row.
        QTest::newRow("en_US") << "en_US" << "2:58:07 PM  19:58:07 UTC" << "12:30:00 AM  05:30:00 UTC";
        QTest::newRow("de_DE") << "de_DE" << "14:58:07  19:58:07 UTC" << "00:30:00  05:30:00 UTC";
        QTest::newRow("ja_JP") << "ja_JP" << QStringLiteral("14時58分07秒  19:58:07 UTC")
                               << QStringLiteral("0時30分00秒  05:30:00 UTC");
    }
    void clockShowsUtc()
    {
        QFETCH(QString, locale);
        QFETCH(QString, shown);
        QFETCH(QString, nextShown);
        QLocale::setDefault(QLocale(locale));
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}});
        f.clock = QDateTime(QDate(2026, 12, 22), QTime(14, 58, 7));
        DXMain& w = f.start();
        QCOMPARE(w.pnlTime->text(), shown);
        f.clock = QDateTime(QDate(2026, 12, 23), QTime(0, 30));
        // Nothing is called on the window after its clock moves, so only its own timer can change
        // the text. QTRY_COMPARE keeps the event loop running while it waits; a plain QCOMPARE
        // would look before the timer fired.
        QTRY_COMPARE(w.pnlTime->text(), nextShown);
    }

private:
    // Copies the default locale when the test object is built, before any test changes it; cleanup
    // puts this value back.
    const QLocale startLocale_;
};

DX_TEST_MAIN(TestUtcTime)
#include "tst_utctime.moc"
