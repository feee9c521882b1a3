// The Confirmations menu through the real main window: the LoTW report
// downloaded from a local HTTPS server and imported, the failures that
// change nothing, the upload through a script in TQSL's place marking
// exactly the contacts it was given, and the LoTW settings dialog.
#include "CountryFixture.h"
#include "LocalLotw.h"
#include "MainWindowFixture.h"

#include "confirmations/LotwSettings.h"
#include "reports/DxccStandingsWindow.h"
#include "shared/AppPaths.h"
#include "tools/LotwCommands.h"
#include "tools/LotwSettingsDialog.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

using namespace dx;
using dx::test::LocalLotw;
using dx::test::MainWindowFixture;
using dx::test::readFile;
using dx::test::Serve;

// Lets the server's way of answering be a column of a test table. It has to stand outside any
// namespace.
Q_DECLARE_METATYPE(dx::test::Serve)

namespace {

// The characters &, +, = and % would change the request if they were not encoded, so the full
// password at the server shows that they were.
const QString kPassword = QStringLiteral("s3cr&t+pw=%");
// A last confirmation time saved before a test begins. It must be sent with a request and must
// still be in dx.ini when the download fails or the settings are edited.
const QString kKeptQsl = QStringLiteral("2026-01-01 00:00:00");

// Writes one ADIF field and works out its length: CALL with JA1ABC becomes <CALL:6>JA1ABC and a
// line break.
QByteArray field(const char* name, const QByteArray& value)
{
    return "<" + QByteArray(name) + ":" + QByteArray::number(value.size()) + ">" + value + "\n";
}

// lotwreport.adi confirming JA1ABC on 20 m CW, 2026-03-10 12:10 UTC.
QByteArray lotwReport()
{
    // One record is announced and one is present, so the report counts as whole unless the server
    // cuts it. Its time is ten minutes after the contact that the tests log at 12:00, so the
    // import has to match the two without equal times.
    return "ARRL Logbook of the World Status Report\nGenerated at 2026-03-20 14:02:11\nfor k1xx\n\n"
           + field("PROGRAMID", "LoTW") + field("APP_LoTW_LASTQSL", "2026-03-18 21:14:03")
           + field("APP_LoTW_NUMREC", "1") + "\n<eoh>\n\n" + field("APP_LoTW_OWNCALL", "K1XX")
           + field("CALL", "JA1ABC") + field("BAND", "20M") + field("MODE", "CW")
           + field("APP_LoTW_MODEGROUP", "CW") + field("QSO_DATE", "20260310") + field("TIME_ON", "121000")
           + field("QSL_RCVD", "Y") + field("QSLRDATE", "20260318") + "<eor>\n\n<APP_LoTW_EOF>\n";
}

// Reads one column of a stored contact as text. A value that was never set comes back as empty
// text, which upload() uses to tell it from N.
QString text(const MainWindowFixture& f, qint64 id, const char* column)
{
    const QVariant v = f.row(id).value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// Most tests here write dx.ini, start the main window, trigger a menu action and look at the log,
// the settings and the messages directly afterwards; they count on trigger() returning only when
// the command is done. The server is shared by the tests, so each test that downloads sets its
// body and way of answering anew.
class TestLotwMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // No keyring: a bus that is not there, and no desktop to pick KWallet.
        qputenv("DBUS_SESSION_BUS_ADDRESS", QFile::encodeName("unix:path=" + tmp_.filePath("no-bus")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp_.filePath("config")));
        for (const char* v : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "KDE_SESSION_VERSION"})
            qunsetenv(v);
        QString why;
        // If the server cannot start, the tests that download are skipped, while those for the
        // menu, the upload and the settings still run.
        serverUp_ = QSslSocket::supportsSsl() && lotw_.listen(tmp_.path(), why);
        if (!serverUp_)
            qWarning("no local HTTPS server: %s", qPrintable(why));
        // The download belongs to the menu command and is out of the tests' reach, so the
        // certificate made for the server is handed over here, once for all of them.
        setLotwDownloadTrust({lotw_.certificate}, 2000);
    }

    // The menu after Maintenance, the bar's other entries as they were.
    void menuHasItsPlace()
    {
        MainWindowFixture f;
        DXMain& w = f.start();
        QStringList bar;
        for (QAction* a : w.menuBar()->actions())
            bar << a->text();
        // The texts are compared with their & signs, so a moved entry fails here and so does a
        // changed shortcut letter.
        QCOMPARE(bar, (QStringList{"&File", "&Report", "Q&uery", "&Bearings", "&Maintenance", "C&onfirmations",
                                   "&Quit", "A&cknowledgments", "&About"}));
        QStringList items;
        for (QAction* a : w.mnuConfirmations->actions())
            if (!a->isSeparator())
                items << a->text().remove(u'&');
        // Here the & signs are taken out and separators passed over, so only the wording and order
        // of the three commands count.
        QCOMPARE(items, (QStringList{"Download from LoTW", "Upload to LoTW", "LoTW Settings..."}));
    }

    // The report comes over HTTPS, marks the contact, is counted in the DXCC
    // standings; its last confirmation time is asked for next time.
    void downloadMarksTheLog()
    {
        if (!serverUp_)
            QSKIP("no local HTTPS server (openssl or Qt's TLS backend missing)");
        MainWindowFixture f;
        test::installCountryFixture(f.home);
        const qint64 ja = f.add({{"CallSign", "JA1ABC"}, {"Band", 20}, {"Mode", "CW"},
                                 {"ContactUtc", "2026-03-10T12:00Z"}, {"US", "N"}});
        // The report does not mention this contact. It stays unconfirmed, so the standings must go
        // from 0 to 1 confirmed out of 2 and not to 2.
        f.add({{"CallSign", "TU1XX"}, {"Band", 15}, {"Mode", "SSB"}, {"ContactUtc", "2026-03-11T08:30Z"}, {"US", "N"}});
        LotwSettings s;
        s.address = lotw_.address().toString();
        s.login = QStringLiteral("k1xx");
        s.ownCall = QStringLiteral("K1XX");
        // Saved before the window starts, so the command finds the login, the own call and the
        // local server's address in dx.ini.
        QVERIFY(s.save(iniPath()));
        lotw_.body = lotwReport();
        lotw_.serve = Serve::Whole;
        lotw_.contentLength = true;
        DXMain& w = f.start();
        // Opens the standings anew for each call, so the summary is worked out from the log as it
        // then is. If the last dialog was another one or is gone, the text is empty and the
        // comparison fails.
        auto standings = [&] {
            w.mnuDxccStandings->trigger();
            auto* d = qobject_cast<DxccStandingsWindow*>(f.ui.modals.last().data());
            return d ? d->lblSummary->text() : QString();
        };
        QCOMPARE(standings(), QStringLiteral("2 entities worked, 0 confirmed"));

        f.ui.passwords = {kPassword};
        w.mnuLotwDownload->trigger();
        QVERIFY2(f.ui.passwordPrompts.value(0).contains(QLatin1String("no keyring")),
                 qPrintable(f.ui.passwordPrompts.value(0)));
        QVERIFY2(f.ui.lastText().startsWith(QStringLiteral("LoTW: 1 contact newly confirmed")),
                 qPrintable(f.ui.lastText()));
        // The busy state has to be over once the command returns.
        QVERIFY(!f.ui.busy);
        const QUrlQuery first = lotw_.lastQuery();
        QCOMPARE(first.queryItemValue("login"), QStringLiteral("k1xx"));
        QCOMPARE(first.queryItemValue("password", QUrl::FullyDecoded), kPassword);
        QCOMPARE(first.queryItemValue("qso_owncall"), QStringLiteral("K1XX"));
        // No time was kept yet, so the first request must ask for all confirmations.
        QVERIFY(!first.hasQueryItem("qso_qslsince"));
        QCOMPARE(text(f, ja, "LotwRcvd"), QStringLiteral("Y"));
        QCOMPARE(text(f, ja, "LotwRcvdDate"), QStringLiteral("2026-03-18"));
        QCOMPARE(standings(), QStringLiteral("2 entities worked, 1 confirmed"));
        // The LASTQSL of the report is kept, not the date of the confirmation or of the download.
        QCOMPARE(LotwSettings::load(iniPath()).lastQsl, QStringLiteral("2026-03-18 21:14:03"));
        QVERIFY(!readFile(iniPath()).contains(kPassword.toUtf8()));

        // Without a keyring it is asked again; only the new ones are asked for.
        f.ui.passwords = {kPassword};
        // The server sends the same report again. The contact is counted as already confirmed and
        // not as new, so importing a report twice does no harm to the count.
        w.mnuLotwDownload->trigger();
        QCOMPARE(f.ui.passwordPrompts.size(), 2);
        QCOMPARE(lotw_.lastQuery().queryItemValue("qso_qslsince", QUrl::FullyDecoded),
                 QStringLiteral("2026-03-18 21:14:03"));
        QVERIFY2(f.ui.lastText().startsWith(QStringLiteral("LoTW: 0 contacts newly confirmed, 1 already confirmed")),
                 qPrintable(f.ui.lastText()));
    }

    void downloadFailureChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Serve>("serve");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("says");
        QTest::newRow("wrong password page") << test::kLoginPage << Serve::Whole << false
                                             << "did not send a confirmation report";
        QTest::newRow("cut off") << lotwReport() << Serve::ShortOfLength << false << "cut off";
        // This row and the next use the same silent server. Here the time limit ends the download,
        // in the next one a click on Cancel does.
        QTest::newRow("no answer") << lotwReport() << Serve::Hang << false << "did not answer in time";
        QTest::newRow("cancelled") << lotwReport() << Serve::Hang << true << "cancelled";
    }

    // A refused login, a cut-off report, a timeout or Cancel: the message,
    // the log byte for byte as it was, the last download time kept.
    void downloadFailureChangesNothing()
    {
        if (!serverUp_)
            QSKIP("no local HTTPS server");
        QFETCH(QByteArray, body);
        QFETCH(Serve, serve);
        QFETCH(bool, cancel);
        QFETCH(QString, says);
        MainWindowFixture f;
        // This contact is the one the report confirms. If a cut-off report were imported after
        // all, the log would change and the comparison below would fail.
        f.add({{"CallSign", "JA1ABC"}, {"Band", 20}, {"Mode", "CW"}, {"ContactUtc", "2026-03-10T12:00Z"}});
        LotwSettings s;
        s.address = lotw_.address().toString();
        s.login = QStringLiteral("k1xx");
        s.lastQsl = kKeptQsl;
        QVERIFY(s.save(iniPath()));
        lotw_.body = body;
        lotw_.serve = serve;
        lotw_.contentLength = true;
        DXMain& w = f.start();
        // Both copies are taken after the window has started, so anything written at the start is
        // in them already and a difference comes from the download.
        const QByteArray before = readFile(f.log);
        const QByteArray iniBefore = readFile(iniPath());
        QTimer clicker;
        if (cancel) {
            // Cancel in the progress window once the request has arrived.
            lotw_.lastTarget.clear();
            // trigger() does not return while the download runs, so the click has to come from a
            // timer served by the event loop inside it. It waits for the request to reach the
            // server, or Cancel might come before there is anything to cancel.
            connect(&clicker, &QTimer::timeout, this, [&] {
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (auto* p = qobject_cast<QProgressDialog*>(t);
                        p && p->isVisible() && !lotw_.lastTarget.isEmpty())
                        if (auto* b = p->findChild<QPushButton*>())
                            b->click();
            });
            clicker.start(20);
        }
        f.ui.passwords = {kPassword};
        w.mnuLotwDownload->trigger();
        clicker.stop();
        QVERIFY2(f.ui.lastText().contains(says), qPrintable(f.ui.lastText()));
        QVERIFY(!f.ui.lastText().contains(kPassword));
        // The request did go out with the kept time, so the unchanged files below are not the
        // result of a download that never began.
        QCOMPARE(lotw_.lastQuery().queryItemValue("qso_qslsince", QUrl::FullyDecoded), kKeptQsl);
        QCOMPARE(readFile(f.log), before);
        QCOMPARE(readFile(iniPath()), iniBefore);
        // No progress window is left behind.
        for (QWidget* t : QApplication::topLevelWidgets())
            QVERIFY(!(qobject_cast<QProgressDialog*>(t) && t->isVisible()));
    }

    // Cancelling the password question asks LoTW nothing.
    void passwordCancelled()
    {
        MainWindowFixture f;
        LotwSettings s;
        s.address = lotw_.address().toString();
        s.login = QStringLiteral("k1xx");
        QVERIFY(s.save(iniPath()));
        DXMain& w = f.start();
        lotw_.lastTarget.clear();
        // No password is scripted here, and the question therefore counts as cancelled.
        w.mnuLotwDownload->trigger();
        QCOMPARE(f.ui.passwordPrompts.size(), 1);
        QVERIFY(f.ui.messages.isEmpty());
        // Gives a request sent by mistake the time to arrive before the check that there was none.
        QTest::qWait(50);
        QVERIFY(lotw_.lastTarget.isEmpty());
    }

    void upload_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<QString>("says");
        QTest::newRow("TQSL succeeds") << QByteArray("echo 'Final Status: Success (0)' >&2\nexit 0\n") << true
                                       << "2 contacts uploaded to LoTW and marked sent.";
        QTest::newRow("LoTW rejects") << QByteArray("echo 'Final Status: Rejected by LoTW (2)' >&2\nexit 2\n")
                                      << false << "LoTW rejected";
        QTest::newRow("no connection") << QByteArray("echo 'Final Status: Connection failed (11)' >&2\nexit 11\n")
                                       << false << "could not reach LoTW";
    }

    // The contacts not sent go to TQSL with the station location; only its
    // success marks them, and exactly them, sent on the UTC day.
    void upload()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, marked);
        QFETCH(QString, says);
        MainWindowFixture f;
        const qint64 notSent = f.add({{"CallSign", "JA1ABC"}, {"Band", 20}, {"Mode", "CW"},
                                      {"ContactUtc", "2026-03-10T12:00Z"}, {"LotwSent", "N"}});
        const qint64 never = f.add({{"CallSign", "TU1XX"}, {"Band", 15}, {"Mode", "SSB"},
                                    {"ContactUtc", "2026-03-11T08:30Z"}});
        const qint64 sent = f.add({{"CallSign", "VK9NA"}, {"Band", 20}, {"Mode", "CW"},
                                   {"ContactUtc", "2026-03-12T08:30Z"}, {"LotwSent", "Y"},
                                   {"LotwSentDate", "2026-03-13"}});
        const qint64 ignored = f.add({{"CallSign", "W1AW"}, {"Band", 20}, {"Mode", "CW"},
                                      {"ContactUtc", "2026-03-12T09:30Z"}, {"LotwSent", "I"}});
        QTemporaryDir bin;
        // Keeps a copy of the file it was given (its last argument), then
        // takes a while, as signing and uploading do.
        const QString tqsl = test::fakeTqsl(
            bin.path(), "for f; do :; done\ncp \"$f\" \"$(dirname \"$0\")/given.adi\"\nsleep 0.4\n" + script);
        LotwSettings s;
        s.tqslProgram = tqsl;
        s.stationLocation = QStringLiteral("Home QTH");
        QVERIFY(s.save(iniPath()));
        DXMain& w = f.start();
        // A contact logged while TQSL runs was not in its file: it stays unsent.
        qint64 during = -1;
        QTimer logger;
        // Fires while trigger() is still at work. The copied file shows that the list of contacts
        // is already fixed, and the test on during makes sure that only one contact is added.
        connect(&logger, &QTimer::timeout, this, [&] {
            if (during < 0 && QFile::exists(bin.filePath("given.adi")))
                during = f.add({{"CallSign", "K2NEW"}, {"Band", 40}, {"Mode", "CW"},
                                {"ContactUtc", "2026-03-14T01:00Z"}, {"LotwSent", "N"}});
        });
        logger.start(20);
        // The day is taken before and after the upload, since midnight UTC may fall in between.
        // Either date is then right for LotwSentDate.
        const QDate dayBefore = QDateTime::currentDateTimeUtc().date();
        w.mnuLotwUpload->trigger();
        const QDate dayAfter = QDateTime::currentDateTimeUtc().date();
        logger.stop();
        QVERIFY(during > 0);
        // Stays N even when TQSL succeeds. Marking whatever is unsent at the end would wrongly
        // include this contact, so the marks must follow the list that was uploaded.
        QCOMPARE(text(f, during, "LotwSent"), QStringLiteral("N"));
        QVERIFY2(f.ui.lastText().contains(says), qPrintable(f.ui.lastText()));

        const QStringList args = QString::fromUtf8(readFile(bin.filePath("args"))).split('\n', Qt::SkipEmptyParts);
        // Only the first eight arguments are compared. The last one is the path of a temporary
        // file that differs from run to run.
        QCOMPARE(args.mid(0, 8), (QStringList{"-d", "-u", "-a", "compliant", "-x", "-q", "-l", "Home QTH"}));
        const QByteArray given = readFile(bin.filePath("given.adi"));
        QVERIFY(given.contains("<CALL:6>JA1ABC") && given.contains("<CALL:5>TU1XX"));
        QVERIFY(!given.contains("VK9NA") && !given.contains("W1AW"));
        // The temporary file is gone.
        QVERIFY(!QFile::exists(args.last()));

        for (const qint64 id : {notSent, never}) {
            // After a failure each contact keeps what it had: N for the first and no value for the
            // second, which must not be turned into N.
            QCOMPARE(text(f, id, "LotwSent"), marked ? QStringLiteral("Y") : (id == notSent ? "N" : ""));
            const QString date = text(f, id, "LotwSentDate");
            if (marked)
                QVERIFY2(date == dayBefore.toString(Qt::ISODate) || date == dayAfter.toString(Qt::ISODate),
                         qPrintable(date));
            else
                QVERIFY(date.isEmpty());
        }
        QCOMPARE(text(f, sent, "LotwSentDate"), QStringLiteral("2026-03-13"));
        QCOMPARE(text(f, ignored, "LotwSent"), QStringLiteral("I"));
        QVERIFY(text(f, ignored, "LotwSentDate").isEmpty());
    }

    void uploadRefused_data()
    {
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("says");
        QTest::newRow("tqsl missing") << "missing" << "trustedqsl";
        QTest::newRow("no station location") << "no location" << "LoTW Settings";
        QTest::newRow("nothing to upload") << "all sent" << "nothing to upload";
    }

    // Before TQSL runs: it is not installed, no station location is chosen,
    // or every contact was sent already.  TQSL never starts, nothing changes.
    void uploadRefused()
    {
        QFETCH(QString, why);
        QFETCH(QString, says);
        MainWindowFixture f;
        // The log holds a single contact, sent already in the row that has nothing to upload and
        // unsent in the others, so those two are refused for their own reason.
        f.add({{"CallSign", "JA1ABC"}, {"Band", 20}, {"Mode", "CW"}, {"ContactUtc", "2026-03-10T12:00Z"},
               {"LotwSent", why == "all sent" ? "Y" : "N"}});
        QTemporaryDir bin;
        LotwSettings s;
        // The script would succeed and leave an args file if it were run. The absence of that file
        // is the proof that TQSL was not started.
        s.tqslProgram = test::fakeTqsl(bin.path(), "exit 0\n");
        s.stationLocation = why == "no location" ? QString() : QStringLiteral("Home QTH");
        const QByteArray path = qgetenv("PATH");
        if (why == "missing") {
            s.tqslProgram = bin.filePath("no-such-tqsl");
            // A tqsl installed on the machine could still be found through PATH, so PATH is
            // pointed at a folder that does not exist.
            qputenv("PATH", QFile::encodeName(bin.path()) + "/empty");
        }
        QVERIFY(s.save(iniPath()));
        DXMain& w = f.start();
        const QByteArray before = readFile(f.log);
        w.mnuLotwUpload->trigger();
        // Put back before the checks, because a failing check leaves the function at once and
        // later tests would run with the wrong PATH.
        qputenv("PATH", path);
        QVERIFY2(f.ui.lastText().contains(says), qPrintable(f.ui.lastText()));
        QVERIFY(!QFile::exists(bin.filePath("args")));
        QCOMPARE(readFile(f.log), before);
    }

    // The dialog keeps what it shows in dx.ini; the password never goes
    // there, and without a keyring the operator is told it was not kept.
    void settingsDialog()
    {
        MainWindowFixture f;
        // The login must show up in the dialog. The last confirmation time is not filled in by the
        // handler below and must outlive the save.
        LotwSettings old;
        old.login = QStringLiteral("k1xx");
        old.lastQsl = kKeptQsl;
        QVERIFY(old.save(iniPath()));
        DXMain& w = f.start();
        // Plays the operator. QVERIFY cannot be used in a function that returns a value, so a
        // failed check answers Rejected; nothing is saved then, and the comparisons after the
        // dialog fail.
        f.ui.modalHandlers.push_back([](QDialog* d) {
            auto* s = qobject_cast<LotwSettingsDialog*>(d);
            if (!s)
                return int(QDialog::Rejected);
            if (s->txtLogin->text() != QLatin1String("k1xx"))
                return int(QDialog::Rejected);
            s->txtLogin->setText(QStringLiteral("k1xx"));
            s->txtPassword->setText(kPassword);
            s->txtOwnCall->setText(QStringLiteral("k1xx/p"));
            s->txtStationLocation->setText(QStringLiteral("Home QTH"));
            s->txtCertificateCall->setText(QStringLiteral("k1xx"));
            s->txtTqslProgram->setText(QStringLiteral("/opt/tqsl/bin/tqsl"));
            // Each line edit needs a name for screen readers; one without it makes the whole
            // dialog count as rejected.
            for (QLineEdit* e : s->findChildren<QLineEdit*>())
                if (e->accessibleName().isEmpty())
                    return int(QDialog::Rejected);
            return int(QDialog::Accepted);
        });
        w.mnuLotwSettings->trigger();
        const LotwSettings now = LotwSettings::load(iniPath());
        QCOMPARE(now.login, QStringLiteral("k1xx"));
        // Both calls were typed in small letters and are kept in capitals, while the login stays
        // as typed.
        QCOMPARE(now.ownCall, QStringLiteral("K1XX/P"));
        QCOMPARE(now.stationLocation, QStringLiteral("Home QTH"));
        QCOMPARE(now.certificateCall, QStringLiteral("K1XX"));
        QCOMPARE(now.tqslProgram, QStringLiteral("/opt/tqsl/bin/tqsl"));
        QCOMPARE(now.lastQsl, kKeptQsl);
        // No address was set at the start or typed in the dialog, so the default must come out.
        QCOMPARE(now.address, kLotwDefaultAddress);
        QVERIFY(!readFile(iniPath()).contains(kPassword.toUtf8()));
        QVERIFY2(f.ui.lastText().contains(QLatin1String("not kept")), qPrintable(f.ui.lastText()));

        // Cancel keeps dx.ini as it was.
        const QByteArray ini = readFile(iniPath());
        // The second round rejects the dialog, and the file must then match byte for byte.
        f.ui.modalHandlers.push_back([](QDialog*) { return int(QDialog::Rejected); });
        w.mnuLotwSettings->trigger();
        QCOMPARE(readFile(iniPath()), ini);
    }

private:
    // Declared before the server, so the folder outlives it when the members are destroyed in
    // reverse order.
    QTemporaryDir tmp_;
    LocalLotw lotw_;
    bool serverUp_ = false;
};

DX_TEST_MAIN(TestLotwMenu)
#include "tst_lotwmenu.moc"
