// Contact times entered in UTC on the 24-hour clock (Personalize's choice)
// or in local 12-hour time: the same moment stores the same row and exports
// the same TIME_ON either way, and a shown contact fills its stored UTC.
#include "MainWindowFixture.h"

#include "app/PersonalizeDialog.h"
#include "app/UtcTimeBox.h"
#include "exchange/AdifTransfer.h"
#include "platform/TimeEntry.h"
#include "shared/AppPaths.h"
#include "shared/DateText.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

using namespace dx;
using test::MainWindowFixture;

namespace {
const QDateTime kWinter(QDate(2026, 12, 22), QTime(14, 58, 7)); // 19:58 UTC
const QDateTime kSummer(QDate(2026, 7, 4), QTime(14, 58));      // 18:58 UTC

// The TIME_ON and QSO_DATE of the log's one contact, as exported.
QString exportedTime(const MainWindowFixture& f)
{
    const QString path = f.home.file(QStringLiteral("out.adi"));
    const AdifExportResult r = exportAdif(f.log, path);
    if (r.failed() || r.written != 1)
        return QStringLiteral("export failed");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromUtf8(file.readAll());
    auto field = [&](const QString& name) {
        const QRegularExpression re(u'<' + name + QStringLiteral(":\\d+>([^<\\s]*)"),
                                    QRegularExpression::CaseInsensitiveOption);
        return re.match(text).captured(1);
    };
    return field(QStringLiteral("QSO_DATE")) + u' ' + field(QStringLiteral("TIME_ON"));
}
void typeForeign(DXMain& w)
{
    MainWindowFixture::retype(w.txtFreq, "14");
    MainWindowFixture::retype(w.cboCallSign, "F5ABC");
    MainWindowFixture::retype(w.cboLocation, "Lyon");
    MainWindowFixture::retype(w.txtUS, "N");
}
} // namespace

class TestUtcEntry : public QObject {
    Q_OBJECT
private slots:
    void init() { DXMain::qrzInit = [](const QByteArray&) { return 0; }; }

    // New, then Save, at a winter and a summer moment, with UTC entry on
    // and off: the boxes and the companion differ, the row and the export
    // do not.
    void newAndSaveStoreTheSameEitherWay_data()
    {
        QTest::addColumn<bool>("utc");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDate>("date");        // the Date box after New (UTC when on)
        QTest::addColumn<QString>("time");      // the Time box after New
        QTest::addColumn<QString>("companion"); // beside the Time box
        QTest::addColumn<QString>("contactUtc");
        QTest::addColumn<QString>("exported");
        QTest::newRow("winter local") << false << kWinter << QDate(2026, 12, 22) << "02:58 PM" << "19:58 UTC"
                                      << "2026-12-22T19:58Z" << "20261222 1958";
        QTest::newRow("winter utc") << true << kWinter << QDate(2026, 12, 22) << "19:58" << "02:58 PM EST"
                                    << "2026-12-22T19:58Z" << "20261222 1958";
        QTest::newRow("summer local") << false << kSummer << QDate(2026, 7, 4) << "02:58 PM" << "18:58 UTC"
                                      << "2026-07-04T18:58Z" << "20260704 1858";
        QTest::newRow("summer utc") << true << kSummer << QDate(2026, 7, 4) << "18:58" << "02:58 PM EDT"
                                    << "2026-07-04T18:58Z" << "20260704 1858";
        // Late evening local is the next day in UTC: the Date box follows.
        QTest::newRow("winter evening utc") << true << QDateTime(QDate(2026, 12, 22), QTime(21, 30))
                                            << QDate(2026, 12, 23) << "02:30" << "09:30 PM EST " + shortDate(QDate(2026, 12, 22))
                                            << "2026-12-23T02:30Z" << "20261223 0230";
    }
    void newAndSaveStoreTheSameEitherWay()
    {
        QFETCH(bool, utc);
        QFETCH(QDateTime, now);
        QFETCH(QDate, date);
        QFETCH(QString, time);
        QFETCH(QString, companion);
        QFETCH(QString, contactUtc);
        QFETCH(QString, exported);
        MainWindowFixture f;
        QVERIFY(setUtcEntryOn(utc));
        f.clock = now;
        DXMain& w = f.start();
        QTest::mouseClick(w.cmdNew, Qt::LeftButton);
        QCOMPARE(w.txtDate->text(), shortDate(date));
        QCOMPARE(w.txtTime->text(), time);
        QCOMPARE(w.utcTime->lblUtc->text(), companion);
        typeForeign(w);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(f.messages(), QStringList());
        const QVariantMap r = f.row(f.lastId());
        QCOMPARE(r.value("ContactUtc").toString(), contactUtc);
        QCOMPARE(r.value("ContactTime").toString(), timeAmPm(now.time()));
        QCOMPARE(r.value("ContactDate").toString(), storedDate(now.date()));
        QCOMPARE(exportedTime(f), exported);
    }

    // With UTC entry on, the boxes take UTC as the operator types it; the
    // local columns are derived with the zone's rules of that day.
    void typedUtcDerivesLocal_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("contactUtc");
        QTest::addColumn<QString>("localDate");
        QTest::addColumn<QString>("localTime");
        QTest::newRow("winter digits") << "12/22/2026" << "1458" << "2026-12-22T14:58Z" << "2026-12-22" << "09:58 AM";
        QTest::newRow("winter colon") << "12/22/2026" << "14:58" << "2026-12-22T14:58Z" << "2026-12-22" << "09:58 AM";
        QTest::newRow("summer") << "7/4/2026" << "1458" << "2026-07-04T14:58Z" << "2026-07-04" << "10:58 AM";
        QTest::newRow("previous local day") << "12/23/2026" << "0130" << "2026-12-23T01:30Z" << "2026-12-22"
                                            << "08:30 PM";
        // 05:30 and 06:30 UTC are both 01:30 local on the night the clocks
        // go back: each is one contact, told apart by its UTC.
        QTest::newRow("repeated hour, first") << "11/1/2026" << "0530" << "2026-11-01T05:30Z" << "2026-11-01"
                                              << "01:30 AM";
        QTest::newRow("repeated hour, second") << "11/1/2026" << "0630" << "2026-11-01T06:30Z" << "2026-11-01"
                                               << "01:30 AM";
    }
    void typedUtcDerivesLocal()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, contactUtc);
        QFETCH(QString, localDate);
        QFETCH(QString, localTime);
        MainWindowFixture f;
        QVERIFY(setUtcEntryOn(true));
        DXMain& w = f.start();
        QTest::mouseClick(w.cmdNew, Qt::LeftButton);
        typeForeign(w);
        MainWindowFixture::retype(w.txtDate, date);
        MainWindowFixture::retype(w.txtTime, time);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(f.messages(), QStringList());
        const QVariantMap r = f.row(f.lastId());
        QCOMPARE(r.value("ContactUtc").toString(), contactUtc);
        QCOMPARE(r.value("ContactDate").toString(), localDate);
        QCOMPARE(r.value("ContactTime").toString(), localTime);
    }

    // A stored contact shown with UTC entry on fills its stored UTC (or,
    // without one, the UTC of its local columns); saved unchanged, its row
    // stays as it was.
    void shownContactFillsUtc_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("saved"); // ContactUtc after Save
        QTest::newRow("stored utc") << QVariant("2026-12-22T19:58Z") << QDate(2026, 12, 22) << "19:58" << "2026-12-22T19:58Z";
        QTest::newRow("stored seconds") << QVariant("2026-12-22T19:58:30Z") << QDate(2026, 12, 22) << "19:58:30"
                                        << "2026-12-22T19:58:30Z";
        // Logged elsewhere: the stored UTC stands against the local columns.
        QTest::newRow("stored differs") << QVariant("2026-12-23T01:00Z") << QDate(2026, 12, 23) << "01:00"
                                        << "2026-12-23T01:00Z";
        QTest::newRow("no utc") << QVariant() << QDate(2026, 12, 22) << "19:58" << "2026-12-22T19:58Z";
    }
    void shownContactFillsUtc()
    {
        QFETCH(QVariant, stored);
        QFETCH(QDate, date);
        QFETCH(QString, time);
        QFETCH(QString, saved);
        MainWindowFixture f;
        QVERIFY(setUtcEntryOn(true));
        const qint64 id = f.add({{"CallSign", "F5ABC"}, {"ContactDate", "2026-12-22"}, {"ContactTime", "02:58 PM"},
                                 {"Frequency", 14.0}, {"Band", 20}, {"US", "N"}, {"State", QString()}, {"ContactUtc", stored}});
        DXMain& w = f.start();
        QCOMPARE(w.lblID->text(), QString::number(id));
        QCOMPARE(w.txtDate->text(), shortDate(date));
        QCOMPARE(w.txtTime->text(), time);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(f.messages(), QStringList());
        const QVariantMap r = f.row(id);
        QCOMPARE(r.value("ContactUtc").toString(), saved);
        QCOMPARE(r.value("ContactDate").toString(), QStringLiteral("2026-12-22"));
        QCOMPARE(r.value("ContactTime").toString(), QStringLiteral("02:58 PM"));
    }

    // The grid's Date column: the UTC date with UTC entry on (the local one
    // for a contact without a UTC time), the local date off.
    void gridShowsTheChosenDate_data()
    {
        QTest::addColumn<bool>("utc");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDate>("shown");
        QTest::newRow("off") << false << QVariant("2026-12-23T01:30Z") << QDate(2026, 12, 22);
        QTest::newRow("on") << true << QVariant("2026-12-23T01:30Z") << QDate(2026, 12, 23);
        QTest::newRow("on, no utc") << true << QVariant() << QDate(2026, 12, 22);
    }
    void gridShowsTheChosenDate()
    {
        QFETCH(bool, utc);
        QFETCH(QVariant, stored);
        QFETCH(QDate, shown);
        MainWindowFixture f;
        QVERIFY(setUtcEntryOn(utc));
        f.add({{"CallSign", "F5ABC"}, {"ContactDate", "2026-12-22"}, {"ContactTime", "08:30 PM"},
               {"Frequency", 14.0}, {"Band", 20}, {"US", "N"}, {"State", QString()}, {"ContactUtc", stored}});
        DXMain& w = f.start();
        QCOMPARE(w.gridModel->rowCount(), 1);
        QCOMPARE(w.gridModel->cellText(0, 4), shortDate(shown));
    }

    // Personalize keeps the choice in dx.ini with its other lines, and the
    // window takes it up at once: the shown contact changes form.
    void personalizeSwitchesTheWindow()
    {
        MainWindowFixture f;
        QFile ini(iniPath());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Other]\r\nKeep=this\r\n");
        ini.close();
        f.add({{"CallSign", "F5ABC"}, {"ContactDate", "2026-12-22"}, {"ContactTime", "02:58 PM"},
               {"Frequency", 14.0}, {"Band", 20}, {"US", "N"}, {"State", QString()}, {"ContactUtc", "2026-12-22T19:58Z"}});
        DXMain& w = f.start();
        QCOMPARE(w.txtTime->text(), QStringLiteral("02:58 PM"));
        for (const bool on : {true, false}) {
            f.ui.modalHandlers.push_back([on](QDialog* d) {
                auto* p = qobject_cast<PersonalizeDialog*>(d);
                if (!p)
                    return int(QDialog::Rejected);
                p->chkUtcEntry->setChecked(on);
                p->cmdSave->click();
                return int(QDialog::Accepted);
            });
            w.mnuPersonalize->trigger();
            QCOMPARE(utcEntryOn(), on);
            QCOMPARE(w.txtTime->text(), on ? QStringLiteral("19:58") : QStringLiteral("02:58 PM"));
            QCOMPARE(w.utcTime->lblUtc->text(), on ? QStringLiteral("02:58 PM EST") : QStringLiteral("19:58 UTC"));
        }
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(ini.readAll().contains("Keep=this"));
    }
};

QTEST_MAIN(TestUtcEntry)
#include "tst_utcentry.moc"
