// The LoTW transport: the report download over HTTPS against a local server
// with a certificate made for the test, the password in a real Secret
// Service keyring on a private D-Bus, and the upload through TQSL (a script
// in its place, and the real tqsl where it can run).
#include "TestSupport.h"

#include "LocalLotw.h"
#include "ScriptedUi.h"
#include "confirmations/LotwCredentials.h"
#include "confirmations/LotwDownload.h"
#include "confirmations/LotwSettings.h"
#include "confirmations/TqslUpload.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QUrlQuery>

#include <optional>

using namespace dx;
using dx::test::fakeTqsl;
using dx::test::kLoginPage;
using dx::test::LocalLotw;
using dx::test::Serve;

namespace {

// The &, +, = and % each have a meaning in a URL query, so a password joined into the address
// without encoding would arrive changed. The request and download tests compare it after decoding
// to catch that.
const QString kPassword = QStringLiteral("s3cr&t+pw=%");

// Builds a LoTW report whose announced count and real number of records are set apart, so that a
// test can make them disagree. A negative numRec leaves the count tag out. Records differ only in
// the last digit of their date, 20240210, then 20240211; from i = 10 on the date would have nine
// characters against its stated length of 8.
QByteArray report(int numRec, int records, bool eofMarker = true)
{
    // The text before the first tag is free header text. The 19 of LASTQSL is the length of the
    // time after it, and the tests expect that same time back in lastQsl.
    QByteArray b = "ARRL Logbook of the World Status Report\n"
                   "Generated at 2024-03-02 10:00:00\nfor w1xyz\nQuery:\n    OWNCALL: W1XYZ\n"
                   "QSL ONLY: YES\n\n"
                   "<PROGRAMID:4>LoTW\n\n<APP_LoTW_LASTQSL:19>2024-03-01 18:22:05\n\n";
    // An ADIF tag states the length of its value, here the number of digits: 2 gives
    // <APP_LoTW_NUMREC:1>2, and 12 would give <APP_LoTW_NUMREC:2>12.
    if (numRec >= 0)
        b += "<APP_LoTW_NUMREC:" + QByteArray::number(QByteArray::number(numRec).size()) + ">" +
             QByteArray::number(numRec) + "\n\n";
    b += "<eoh>\n\n";
    for (int i = 0; i < records; ++i)
        b += "<APP_LoTW_OWNCALL:5>W1XYZ\n<CALL:5>DL1AB\n<BAND:3>20M\n<MODE:2>CW\n"
             "<APP_LoTW_MODEGROUP:2>CW\n<QSO_DATE:8>2024021" + QByteArray::number(i) +
             "\n<TIME_ON:6>123000\n<QSL_RCVD:1>Y\n<QSLRDATE:8>20240301\n<eor>\n\n";
    // Left out to see whether a report is still accepted on its record count alone, and for the
    // small ADIF files handed to the upload tests.
    if (eofMarker)
        b += "<APP_LoTW_EOF>\n";
    return b;
}

// Runs one download to its end and returns its answer, or nothing if no finished signal came
// within 20 seconds or more than one had come. Callers check the optional before they read it.
std::optional<LotwAnswer> download(LotwDownload& d, const LotwQuery& q)
{
    QSignalSpy spy(&d, &LotwDownload::finished);
    d.start(q);
    // wait() counts only signals that arrive while it runs. A finished sent from inside start()
    // would therefore end here as no answer, so these tests also require that the answer comes
    // after start() has returned.
    if (!spy.wait(20000) || spy.size() != 1)
        return std::nullopt;
    return spy.first().first().value<LotwAnswer>();
}

// Turns a keyring call that answers through a callback into one that returns its answer. The
// caller wraps the call in a lambda and passes on the callback it is given.
KeyringAnswer keyring(std::function<void(KeyringCallback)> call)
{
    std::optional<KeyringAnswer> got;
    call([&](const KeyringAnswer& a) { got = a; });
    QElapsedTimer clock;
    clock.start();
    // The answer is looked for before each wait, so a callback made at once costs no delay. A
    // later one needs the event loop, which qWait runs in slices of 20 ms until 20 seconds have
    // passed.
    while (!got && clock.elapsed() < 20000)
        QTest::qWait(20);
    if (!got) {
        KeyringAnswer none;
        none.message = QStringLiteral("the keyring did not answer");
        return none;
    }
    return *got;
}

// Like download(), for one TQSL run: nothing comes back on a timeout or a second finished signal.
// The real tqsl is given a longer wait than the scripts.
std::optional<TqslResult> upload(TqslUpload& u, const TqslJob& job, int waitMs = 20000)
{
    QSignalSpy spy(&u, &TqslUpload::finished);
    u.start(job);
    if (!spy.wait(waitMs) || spy.size() != 1)
        return std::nullopt;
    return spy.first().first().value<TqslResult>();
}

} // namespace

// These must stand in the global namespace, outside the unnamed one above. They let the types
// travel in a QVariant, which is how QSignalSpy hands over signal arguments and QFETCH reads table
// columns.
Q_DECLARE_METATYPE(dx::LotwAnswer)
Q_DECLARE_METATYPE(dx::TqslResult)
Q_DECLARE_METATYPE(dx::test::Serve)

class TestLotw : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Registered at run time before any spy is made, because QSignalSpy needs to know an
        // argument's type to record a copy of it.
        qRegisterMetaType<dx::LotwAnswer>();
        qRegisterMetaType<dx::TqslResult>();
        // QtKeychain's plain-file fallback (never allowed) would write below here.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath(QStringLiteral("config"))));
        // QtKeychain picks KWallet on a KDE desktop; the test's keyring is a Secret Service.
        for (const char* v : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "KDE_SESSION_VERSION"})
            qunsetenv(v);
        QString why;
        // listen() is not tried when Qt has no TLS support. A missing server does not fail the
        // run: the tests that need it look at serverUp_ and skip, while those on request text,
        // report bodies and TQSL still run.
        serverUp_ = QSslSocket::supportsSsl() && lotw_.listen(tmp_.path(), why);
        if (!serverUp_)
            qWarning("no local HTTPS server: %s", qPrintable(why));
    }

    void cleanupTestCase()
    {
        // Done here and not at the end of the keyring test, because a skip or a failed check
        // leaves that test early. The keyring daemon goes before the bus it talks over, and a
        // process that was never started is passed over.
        for (QProcess* p : {&keyringDaemon_, &bus_}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    // The request: the documented query, the password sent as typed.
    void requestCarriesTheQuery()
    {
        // The fields are, in order, address, login, password, the time to ask from and the
        // station's own call. The other tests fill the same order in braces.
        LotwQuery q{QUrl(kLotwDefaultAddress), QStringLiteral("w1xyz"), kPassword,
                    QStringLiteral("2024-01-01 00:00:00"), QStringLiteral("w1xyz")};
        const QUrl url = lotwRequestUrl(q);
        QCOMPARE(url.host(), QStringLiteral("lotw.arrl.org"));
        QCOMPARE(url.path(), QStringLiteral("/lotwuser/lotwreport.adi"));
        const QUrlQuery query(url);
        // Full decoding is asked for because the default form of queryItemValue may leave some
        // characters percent-encoded, which would not compare equal to what was typed.
        QCOMPARE(query.queryItemValue("login", QUrl::FullyDecoded), QStringLiteral("w1xyz"));
        QCOMPARE(query.queryItemValue("password", QUrl::FullyDecoded), kPassword);
        QCOMPARE(query.queryItemValue("qso_query"), QStringLiteral("1"));
        QCOMPARE(query.queryItemValue("qso_qsl"), QStringLiteral("yes"));
        QCOMPARE(query.queryItemValue("qso_qslsince", QUrl::FullyDecoded), QStringLiteral("2024-01-01 00:00:00"));
        // The own call was given as w1xyz and goes out in capitals, whereas the login above keeps
        // the case it was typed in.
        QCOMPARE(query.queryItemValue("qso_owncall"), QStringLiteral("W1XYZ"));
        // Nothing kept yet: every confirmation, every call of the account.
        q.qslSince.clear();
        q.ownCall.clear();
        const QUrlQuery first(lotwRequestUrl(q));
        // An empty setting must leave its parameter out altogether. Sent with an empty value it
        // would still be a filter in the request.
        QVERIFY(!first.hasQueryItem("qso_qslsince"));
        QVERIFY(!first.hasQueryItem("qso_owncall"));
    }

    void bodyIsChecked_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<LotwAnswer::Outcome>("outcome");
        QTest::addColumn<int>("records");
        using O = LotwAnswer::Outcome;
        QTest::newRow("two records") << report(2, 2) << O::Report << 2;
        QTest::newRow("nothing new") << report(0, 0) << O::Report << 0;
        // Tag names in ADIF do not depend on case, so the count and the records must be found
        // under lower-case names as well.
        QTest::newRow("tags in lower case") << report(2, 2).replace("<APP_LoTW_", "<app_lotw_").replace("<CALL", "<call") << O::Report << 2;
        // Two records announced and two whole ones present are enough, even though the closing tag
        // is absent.
        QTest::newRow("no end marker, records whole") << report(2, 2, false) << O::Report << 2;
        QTest::newRow("fewer records than announced") << report(3, 2) << O::Incomplete << 2;
        // The last 40 bytes take the second <eor>, the whole QSLRDATE field and most of QSL_RCVD
        // with them. One complete record is left of the two announced, which makes the report
        // incomplete.
        QTest::newRow("last record cut short") << report(2, 2, false).chopped(40) << O::Incomplete << 2;
        // The count tag runs from byte 185 to byte 204, so 200 bytes stop inside it and <eoh> is
        // not reached. A body without the end of a header is put down as a refused login, as the
        // login page is.
        QTest::newRow("cut inside the header") << report(2, 2).left(200) << O::LoginRefused << 0;
        QTest::newRow("login page") << kLoginPage << O::LoginRefused << 0;
        // A body of nothing but a line break counts as incomplete and not as a refused login,
        // since there is no page in it.
        QTest::newRow("empty") << QByteArray("\r\n") << O::Incomplete << 0;
    }

    void bodyIsChecked()
    {
        QFETCH(QByteArray, body);
        QFETCH(LotwAnswer::Outcome, outcome);
        QFETCH(int, records);
        const LotwAnswer a = classifyLotwBody(body);
        QCOMPARE(a.outcome, outcome);
        // An accepted body must come back unchanged, with its count and last confirmation time. A
        // refused one must hand over neither text nor time, so that a caller cannot import half a
        // report or move the kept time forward.
        if (a.ok()) {
            QCOMPARE(a.records, records);
            QCOMPARE(a.adif, body);
            QCOMPARE(a.lastQsl, QStringLiteral("2024-03-01 18:22:05"));
            QVERIFY(a.message.isEmpty());
        } else {
            QVERIFY(a.adif.isEmpty());
            QVERIFY(a.lastQsl.isEmpty());
            QVERIFY(a.message.contains(QLatin1String("Nothing was changed")));
        }
    }

    void httpsDownload_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Serve>("serve");
        QTest::addColumn<bool>("contentLength");
        QTest::addColumn<LotwAnswer::Outcome>("outcome");
        // A part of the message expected on failure. It stays empty for the good report, where the
        // message is not compared with it.
        QTest::addColumn<QString>("says");
        using O = LotwAnswer::Outcome;
        QTest::newRow("report") << report(2, 2) << Serve::Whole << true << O::Report << QString();
        QTest::newRow("wrong password page") << kLoginPage << Serve::Whole << true << O::LoginRefused << "did not send a confirmation report";
        QTest::newRow("cut off, shorter than its length") << report(2, 2) << Serve::ShortOfLength << true << O::Incomplete << "cut off";
        // With no length given the client has no byte count to compare with, so this row checks
        // that the cut is noticed in that case too, with the same message.
        QTest::newRow("cut off, no length given") << report(2, 2) << Serve::ShortOfLength << false << O::Incomplete << "cut off";
        QTest::newRow("no answer") << report(2, 2) << Serve::Hang << true << O::TimedOut << "did not answer in time";
    }

    void httpsDownload()
    {
        if (!serverUp_)
            QSKIP("no local HTTPS server (openssl or Qt's TLS backend missing)");
        QFETCH(QByteArray, body);
        QFETCH(Serve, serve);
        QFETCH(bool, contentLength);
        QFETCH(LotwAnswer::Outcome, outcome);
        QFETCH(QString, says);
        lotw_.body = body;
        lotw_.serve = serve;
        lotw_.contentLength = contentLength;
        LotwDownload d;
        // Well below the 20 seconds that download() waits, so in the row without an answer the
        // timeout is LotwDownload's own and arrives as TimedOut instead of an empty optional.
        d.setTimeout(2500);
        // The server's certificate was made for the test and no system store knows it. Without
        // this line the download fails the way the untrusted row of unusableAddresses() does.
        d.addCaCertificates({lotw_.certificate});
        QSignalSpy progress(&d, &LotwDownload::progress);
        const auto a = download(d, {lotw_.address(), QStringLiteral("w1xyz"), kPassword, {}, {}});
        QVERIFY(a);
        QCOMPARE(a->outcome, outcome);
        // By the time finished has arrived the object must be idle again, after a failure as well
        // as after a success.
        QVERIFY(!d.running());
        // The server's side of the check: the password came through encoding and decoding whole.
        // The message must not show it, although the requested address carries it.
        QCOMPARE(lotw_.lastQuery().queryItemValue("password", QUrl::FullyDecoded), kPassword);
        QVERIFY(!a->message.contains(kPassword));
        if (a->ok()) {
            QCOMPARE(a->adif, body);
            QCOMPARE(a->records, 2);
            QVERIFY(!progress.isEmpty());
            // The first argument of the last progress signal is the number of bytes received,
            // which must have reached the full size of the body.
            QCOMPARE(progress.last().at(0).toLongLong(), qint64(body.size()));
        } else {
            QVERIFY2(a->message.contains(says), qPrintable(a->message));
            QVERIFY(a->adif.isEmpty());
        }
    }

    // The APP_LoTW_LASTQSL of an imported report is kept in dx.ini and asked
    // for as qso_qslsince by the next download.
    void lastQslSentNextTime()
    {
        if (!serverUp_)
            QSKIP("no local HTTPS server");
        const QString ini = tmp_.filePath(QStringLiteral("dx.ini"));
        LotwSettings s;
        s.address = lotw_.address().toString();
        s.login = QStringLiteral("w1xyz");
        QVERIFY(s.save(ini));
        lotw_.body = report(2, 2);
        lotw_.serve = Serve::Whole;
        lotw_.contentLength = true;
        LotwDownload d;
        d.addCaCertificates({lotw_.certificate});
        // The settings are read from the file for each run, so the second request can know the
        // confirmation time only through what was saved in between.
        auto run = [&] {
            const LotwSettings kept = LotwSettings::load(ini);
            return download(d, {QUrl(kept.address), kept.login, kPassword, kept.lastQsl, kept.ownCall});
        };
        const auto first = run();
        QVERIFY(first && first->ok());
        QVERIFY(!lotw_.lastQuery().hasQueryItem("qso_qslsince"));
        // The time is saved from a finished, accepted answer. The next request then asks from
        // 2024-03-01 18:22:05, the LASTQSL that report() writes.
        QVERIFY(LotwSettings::saveLastQsl(ini, nextQslSince(LotwSettings::load(ini).lastQsl, *first)));
        const auto second = run();
        QVERIFY(second && second->ok());
        QCOMPARE(lotw_.lastQuery().queryItemValue("qso_qslsince", QUrl::FullyDecoded),
                 QStringLiteral("2024-03-01 18:22:05"));
        // A failed download keeps the time kept before.
        LotwAnswer refused = classifyLotwBody(kLoginPage);
        QCOMPARE(nextQslSince(QStringLiteral("2024-03-01 18:22:05"), refused), QStringLiteral("2024-03-01 18:22:05"));
        QVERIFY(!test::readFile(ini).contains(kPassword.toUtf8()));
    }

    void cancelStopsTheDownload()
    {
        if (!serverUp_)
            QSKIP("no local HTTPS server");
        // A server that does not answer keeps the download open, so that cancel() is what ends it.
        lotw_.serve = Serve::Hang;
        LotwDownload d;
        d.addCaCertificates({lotw_.certificate});
        QSignalSpy spy(&d, &LotwDownload::finished);
        // Earlier tests have left a request here. Once cleared, a target that is not empty proves
        // that this download's request has reached the server before it is cancelled.
        lotw_.lastTarget.clear();
        d.start({lotw_.address(), QStringLiteral("w1xyz"), kPassword, {}, {}});
        QTRY_VERIFY(!lotw_.lastTarget.isEmpty() && d.running());
        d.cancel();
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().value<LotwAnswer>().outcome, LotwAnswer::Outcome::Cancelled);
    }

    void unusableAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<LotwAnswer::Outcome>("outcome");
        QTest::newRow("plain http") << "http://lotw.arrl.org/lotwuser/lotwreport.adi" << LotwAnswer::Outcome::BadAddress;
        QTest::newRow("no host") << "lotwreport.adi" << LotwAnswer::Outcome::BadAddress;
        // The words refused and untrusted are not addresses. The test replaces them with local
        // ones that exist only while it runs.
        QTest::newRow("connection refused") << "refused" << LotwAnswer::Outcome::NetworkError;
        QTest::newRow("untrusted certificate") << "untrusted" << LotwAnswer::Outcome::NetworkError;
    }

    void unusableAddresses()
    {
        QFETCH(QString, address);
        QFETCH(LotwAnswer::Outcome, outcome);
        QUrl url(address);
        LotwDownload d;
        d.setTimeout(5000);
        if (address == QLatin1String("refused")) {
            // Listening without a port number takes a free one. Closed again, it is a port where
            // nobody answers. The number has to be read before close(), after which the server
            // reports 0.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            url = QUrl(QStringLiteral("https://127.0.0.1:%1/lotwreport.adi").arg(closed.serverPort()));
            closed.close();
        } else if (address == QLatin1String("untrusted")) {
            if (!serverUp_)
                QSKIP("no local HTTPS server");
            lotw_.serve = Serve::Whole;
            lotw_.body = report(1, 1);
            url = lotw_.address(); // its certificate is not added: verification must fail
        }
        const auto a = download(d, {url, QStringLiteral("w1xyz"), kPassword, {}, {}});
        QVERIFY(a);
        QCOMPARE(a->outcome, outcome);
        QVERIFY(!a->message.isEmpty());
        QVERIFY(!a->message.contains(kPassword));
    }

    // The password in a Secret Service keyring (gnome-keyring-daemon) on a
    // D-Bus of the test's own; before the keyring runs the calls say so.
    void keyringKeepsThePassword()
    {
        const QString dbus = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        const QString gkd = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (dbus.isEmpty() || gkd.isEmpty())
            QSKIP("dbus-daemon or gnome-keyring-daemon is not installed");
        // A session bus that starts no services of its own.
        const QString conf = home_.filePath(QStringLiteral("session.conf"));
        test::writeFile(conf, "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                              "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                              "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
                              "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                              "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        // The bus makes up its socket name, so the address it prints is the way to learn it. With
        // --nofork the daemon stays the child that cleanupTestCase() can stop.
        bus_.start(dbus, {QStringLiteral("--config-file=") + conf, QStringLiteral("--nofork"),
                          QStringLiteral("--print-address=1")});
        if (!bus_.waitForStarted(10000) || !bus_.waitForReadyRead(10000))
            QSKIP("a private D-Bus could not be started");
        const QByteArray address = bus_.readLine().trimmed();
        QVERIFY(address.startsWith("unix:"));
        // Set before the first keyring call of this program, because QtDBus connects to the
        // session bus once and keeps that connection. A later change would leave the calls on the
        // desktop's own bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);

        const QString login = QStringLiteral("W1XYZ");
        const KeyringAnswer none = keyring([&](KeyringCallback cb) { readLotwPassword(login, cb); });
        QCOMPARE(none.outcome, KeyringAnswer::Outcome::NoKeyring);
        // Nor is it kept anywhere else: the scan at the end finds no copy.
        QCOMPARE(keyring([&](KeyringCallback cb) { writeLotwPassword(login, kPassword, cb); }).outcome,
                 KeyringAnswer::Outcome::NoKeyring);

        // Without a keyring the program asks, saying why.
        test::ScriptedUi ui;
        // One password is scripted for two questions: the first call takes it, and the second
        // finds none and counts as cancelled.
        ui.passwords.push_back(kPassword);
        QString typed;
        QVERIFY(askLotwPassword(login, true, typed));
        QCOMPARE(typed, kPassword);
        QVERIFY(ui.passwordPrompts.value(0).contains(QLatin1String("no keyring")));
        QVERIFY(!askLotwPassword(login, true, typed)); // cancelled

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The daemon keeps its files under the test's own home. The operator's keyring is left
        // alone, and what the daemon writes falls within the scan at the end.
        env.insert(QStringLiteral("HOME"), home_.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLatin1(address));
        keyringDaemon_.setProcessEnvironment(env);
        keyringDaemon_.start(gkd, {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                                   QStringLiteral("--components=secrets")});
        if (!keyringDaemon_.waitForStarted(10000))
            QSKIP("gnome-keyring-daemon could not be started");
        keyringDaemon_.write("keyring-unlock\n");
        // The daemon reads the unlocking password from its standard input. Closing the channel
        // marks the end of it.
        keyringDaemon_.closeWriteChannel();

        // Stored once the daemon has taken its name on the bus.
        KeyringAnswer stored;
        // A started process does not yet serve the bus. NoKeyring means try again, up to 100 times
        // with 100 ms between; any other outcome, good or bad, ends the loop.
        for (int i = 0; i < 100; ++i) {
            stored = keyring([&](KeyringCallback cb) { writeLotwPassword(login, kPassword, cb); });
            if (stored.outcome != KeyringAnswer::Outcome::NoKeyring)
                break;
            QTest::qWait(100);
        }
        // A daemon that does not serve is a matter of the machine and skips the test. An error
        // from a keyring that did answer is a failure.
        if (stored.outcome == KeyringAnswer::Outcome::NoKeyring)
            QSKIP(qPrintable(QStringLiteral("gnome-keyring-daemon did not serve: ") + stored.message));
        QVERIFY2(stored.ok(), qPrintable(stored.message));

        // Stored under W1XYZ and read under w1xyz: the entry is found whatever the case of the
        // login.
        const KeyringAnswer read = keyring([&](KeyringCallback cb) { readLotwPassword(QStringLiteral("w1xyz"), cb); });
        QVERIFY2(read.ok(), qPrintable(read.message));
        QCOMPARE(read.password, kPassword);
        // With the keyring running, a login without an entry must be told apart from having no
        // keyring at all, which was the outcome at the start.
        QCOMPARE(keyring([&](KeyringCallback cb) { readLotwPassword(QStringLiteral("K2ABC"), cb); }).outcome,
                 KeyringAnswer::Outcome::NotFound);
        QVERIFY(keyring([&](KeyringCallback cb) { removeLotwPassword(login, cb); }).ok());
        QCOMPARE(keyring([&](KeyringCallback cb) { readLotwPassword(login, cb); }).outcome,
                 KeyringAnswer::Outcome::NotFound);

        // Nothing under the test's home holds the password as plain text.
        QDirIterator it(home_.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        // The walk includes hidden files and the config folder set in initTestCase(), where a
        // plain-file fallback would have written.
        while (it.hasNext()) {
            const QString f = it.next();
            QVERIFY2(!test::readFile(f).contains(kPassword.toUtf8()), qPrintable(f));
        }
    }

    void tqslExitStatus_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<TqslResult::Outcome>("outcome");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says");
        using O = TqslResult::Outcome;
        QTest::newRow("success") << QByteArray("echo 'Final Status: Success (0)' >&2\nexit 0\n") << O::Uploaded << 0 << "uploaded";
        QTest::newRow("rejected") << QByteArray("echo 'Final Status: Rejected by LoTW (2)' >&2\nexit 2\n") << O::Failed << 2 << "LoTW rejected";
        QTest::newRow("all duplicates") << QByteArray("echo 'Final Status: No QSOs were uploaded (8)' >&2\nexit 8\n") << O::Failed << 8 << "already uploaded";
        QTest::newRow("some duplicates") << QByteArray("echo 'Final Status: Some QSOs were already uploaded (9)' >&2\nexit 9\n") << O::Failed << 9 << "some contacts were uploaded";
        QTest::newRow("no connection") << QByteArray("echo 'Final Status: Connection failed (11)' >&2\nexit 11\n") << O::Failed << 11 << "could not reach LoTW";
        // The shell kills itself, so there is no exit status to compare and the -1 only fills the
        // column.
        QTest::newRow("crash") << QByteArray("kill -9 $$\n") << O::Crashed << -1 << "stopped unexpectedly";
    }

    // A script in TQSL's place: the argument list as documented, no shell
    // between (the spaces arrive whole), and only status 0 marks sent.
    void tqslExitStatus()
    {
        QFETCH(QByteArray, script);
        QFETCH(TqslResult::Outcome, outcome);
        QFETCH(int, exitCode);
        QFETCH(QString, says);
        QTemporaryDir dir;
        // The space in the file name, and the spaces, semicolon and $( ) in the station location
        // below, would be split or run if a shell stood between.
        const QString file = dir.filePath(QStringLiteral("unsent contacts.adi"));
        test::writeFile(file, report(0, 1, false));
        TqslUpload u;
        QStringList lines;
        connect(&u, &TqslUpload::outputLine, this, [&](const QString& l) { lines << l; });
        const TqslJob job{findTqsl(fakeTqsl(dir.path(), script)), QStringLiteral("Home QTH; $(rm -rf x)"),
                          QStringLiteral("w1xyz"), file};
        const auto r = upload(u, job);
        QVERIFY(r);
        QCOMPARE(r->outcome, outcome);
        QCOMPARE(r->markSent(), outcome == TqslResult::Outcome::Uploaded);
        if (outcome != TqslResult::Outcome::Crashed)
            QCOMPARE(r->exitCode, exitCode);
        QVERIFY2(r->message.contains(says), qPrintable(r->message));
        if (outcome == TqslResult::Outcome::Failed) {
            QVERIFY(r->message.contains(QLatin1String("Final Status")));
            QVERIFY(r->message.contains(QLatin1String("No contact was marked sent")));
        }
        // The script notes its arguments one to a line, so a location that had been split would
        // show as several lines. The certificate's call was given in small letters and goes out in
        // capitals.
        QCOMPARE(QString::fromUtf8(test::readFile(dir.filePath(QStringLiteral("args")))).split('\n', Qt::SkipEmptyParts),
                 (QStringList{"-d", "-u", "-a", "compliant", "-x", "-q", "-l", "Home QTH; $(rm -rf x)", "-c", "W1XYZ", file}));
        if (outcome != TqslResult::Outcome::Crashed)
            QCOMPARE(lines.size(), 1);
    }

    void tqslCannotRun()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("u.adi"));
        test::writeFile(file, report(0, 1, false));
        // The same object serves all three cases, so a run that did not start must leave it ready
        // for the next.
        TqslUpload u;
        // Not installed: the message says how to get it.
        QVERIFY(findTqsl(dir.filePath(QStringLiteral("no-such-tqsl"))).isEmpty());
        // An empty program still has to answer through finished, and after start() has returned,
        // or upload() gives nothing back.
        auto r = upload(u, {QString(), QStringLiteral("Home"), {}, file});
        QVERIFY(r);
        QCOMPARE(r->outcome, TqslResult::Outcome::NotStarted);
        QVERIFY(r->message.contains(QLatin1String("trustedqsl")));
        // No station location: TQSL would open a window and wait.
        const QString fake = fakeTqsl(dir.path(), "exit 0\n");
        // A location of blanks counts as none. The missing args file then proves that the script
        // was not run at all.
        r = upload(u, {fake, QStringLiteral("  "), {}, file});
        QVERIFY(r && !r->markSent());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("args"))));
        // Stopped while it runs.
        test::writeFile(fake, "#!/bin/sh\nexec sleep 30\n");
        // Made after the two earlier runs, so it counts the signals of this one alone. The script
        // would sleep for 30 seconds; an answer within QTRY's few seconds is due to cancel().
        QSignalSpy spy(&u, &TqslUpload::finished);
        u.start({fake, QStringLiteral("Home"), {}, file});
        QTRY_VERIFY(u.running());
        u.cancel();
        QTRY_COMPARE(spy.size(), 1);
        const auto cancelled = spy.first().first().value<TqslResult>();
        QCOMPARE(cancelled.outcome, TqslResult::Outcome::Cancelled);
        QVERIFY(!cancelled.markSent());
    }

    // The real tqsl, with no certificate and no station location in a home
    // of its own: it fails, and nothing may be marked sent.
    void realTqslWithoutCertificate()
    {
        const QString tqsl = findTqsl();
        if (tqsl.isEmpty())
            QSKIP("tqsl (package trustedqsl) is not installed");
        QTemporaryDir dir;
        QString program = tqsl;
        // tqsl is a GTK program and needs a display even in batch mode.
        const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        const bool display = !qEnvironmentVariableIsEmpty("DISPLAY");
        if (!display && xvfbRun.isEmpty())
            QSKIP("tqsl needs a display and xvfb-run is not installed");
        program = dir.filePath(QStringLiteral("tqsl-here"));
        // The wrapper makes its own folder the home, where tqsl finds no certificates or locations
        // of the operator. With a display it runs tqsl directly, without one through xvfb-run -a,
        // which picks a free display number. The exec lets tqsl or xvfb-run take the shell's
        // place, so its exit status is what TqslUpload sees.
        test::writeFile(program, "#!/bin/sh\nHOME=\"$(dirname \"$0\")\"; export HOME\n" +
                                     (display ? QByteArray() : "exec " + QFile::encodeName(xvfbRun) + " -a ") +
                                     (display ? "exec " : "") + QFile::encodeName(tqsl) + " \"$@\"\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString file = dir.filePath(QStringLiteral("u.adi"));
        test::writeFile(file, "<ADIF_VER:5>3.1.0<EOH>\n<CALL:4>W1AW<QSO_DATE:8>20240101<TIME_ON:4>1200"
                              "<BAND:3>20M<MODE:2>CW<EOR>\n");
        TqslUpload u;
        const auto r = upload(u, {program, QStringLiteral("No Such Location"), {}, file}, 120000);
        QVERIFY(r);
        QCOMPARE(r->outcome, TqslResult::Outcome::Failed);
        QVERIFY(r->exitCode != 0);
        QVERIFY(!r->markSent());
        QVERIFY2(r->message.contains(QLatin1String("TQSL said")), qPrintable(r->message));
    }

private:
    // Members are destroyed in reverse order, so the server and the two processes below go before
    // the folders they use are removed. home_ is kept apart because it is searched for the
    // password.
    QTemporaryDir tmp_;
    QTemporaryDir home_;
    LocalLotw lotw_;
    bool serverUp_ = false;
    QProcess bus_;
    QProcess keyringDaemon_;
};

// The class with Q_OBJECT stands in this source file and not in a header, so its generated moc
// code has to be included after it.
DX_TEST_MAIN(TestLotw)
#include "tst_lotw.moc"
