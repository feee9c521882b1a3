// Rig control: the Hamlib driver against Hamlib's own dummy rig, in process
// and behind a rigctld started here; the entry following the rig while a
// contact is entered; the setup window and its dx.ini section.
#include "MainWindowFixture.h"

#include "exchange/WsjtxListener.h"
#include "platform/Accessible.h"
#include "platform/Profile.h"
#include "radio/HamlibRig.h"
#include "radio/RadioServices.h"
#include "radio/RigFollower.h"
#include "radio/RigSettings.h"
#include "radio/RigSetupDialog.h"
#include "shared/AppPaths.h"
#include "store/LogFile.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#include <cmath>
#include <csignal>
#include <limits>

using namespace dx;
using dx::test::MainWindowFixture;

namespace {

// Short times so that the tests run fast.
RigConfig fast(int model, const QString& port = {})
{
    RigConfig c;
    c.model = model;
    c.port = port;
    c.pollMs = 10;
    c.retryMs = 50;
    c.timeoutMs = 300;
    return c;
}

quint16 freeTcpPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}


// The entry of a foreign contact, ready to save (frequency and mode left to the rig).
void typeForeign(DXMain& w, const QString& call)
{
    MainWindowFixture::retype(w.cboCallSign->lineEdit(), call);
    MainWindowFixture::retype(w.cboLocation->lineEdit(), QStringLiteral("Paris"));
    w.txtUS->setText(QStringLiteral("N"));
}

// A rigctld serving Hamlib's dummy rig on a loopback port; stopped at the end.
class Rigctld {
public:
    explicit Rigctld(quint16 port) : port_(port) {}
    ~Rigctld() { stop(); }
    bool start()
    {
        const QString exe = QStandardPaths::findExecutable(QStringLiteral("rigctld"));
        if (exe.isEmpty())
            return false;
        p_.start(exe, {QStringLiteral("-m"), QStringLiteral("1"), QStringLiteral("-T"),
                       QStringLiteral("127.0.0.1"), QStringLiteral("-t"), QString::number(port_)});
        if (!p_.waitForStarted(5000))
            return false;
        // Ready once it takes connections.
        return QTest::qWaitFor([&] {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, port_);
            return s.waitForConnected(100);
        }, 5000);
    }
    void pause() { ::kill(pid_t(p_.processId()), SIGSTOP); }
    void stop()
    {
        if (p_.state() == QProcess::NotRunning)
            return;
        p_.kill();
        p_.waitForFinished(5000);
    }
    // A command to the rig through a connection of its own ("F 14074000").
    // rigctld now and then closes a new connection before it reads from it,
    // or refuses a command while it serves the program's own connection; the
    // commands are idempotent, so they are tried again.
    bool send(const QByteArray& command)
    {
        QByteArray answer;
        for (int attempt = 0; attempt < 5; ++attempt) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, port_);
            if (!s.waitForConnected(5000))
                continue;
            s.write(command + '\n');
            if (!s.waitForBytesWritten(5000))
                continue;
            // The answer may come in pieces, and late on a busy machine.
            answer.clear();
            while (!answer.contains("RPRT") && s.waitForReadyRead(5000))
                answer += s.readAll();
            if (answer.contains("RPRT 0"))
                return true;
            QTest::qWait(100);
        }
        qWarning("rigctld did not take %s: %s", command.constData(), answer.constData());
        return false;
    }

private:
    quint16 port_;
    QProcess p_;
};

} // namespace

class TestRadio : public QObject {
    Q_OBJECT
private slots:
    void init() { DXMain::qrzInit = [](const QByteArray&) { return 0; }; }
    void logModeForRig_data();
    void logModeForRig();
    void settingsKeptInTheirOwnSection();
    void rigFrequencyReading_data();
    void rigFrequencyReading();
    void dummyRigInProcess();
    void rigThatDoesNotAnswerIsReportedOnce();
    void entryFollowsTheRig();
    void outOfBandFrequencyIsNotSaved();
    void rigctldKilledAndBack();
    void setupWindow();
    void setupFindChoosesTheModel_data();
    void setupFindChoosesTheModel();
};

void TestRadio::logModeForRig_data()
{
    QTest::addColumn<QString>("rig");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("withFt8");
    QTest::addColumn<QString>("expected");
    QTest::newRow("USB") << "USB" << "SSB" << true << "USB";
    QTest::newRow("LSB") << "LSB" << "USB" << true << "LSB";
    QTest::newRow("reverse CW is CW") << "CWR" << "SSB" << true << "CW";
    QTest::newRow("synchronous AM is AM") << "SAM" << "SSB" << true << "AM";
    QTest::newRow("wide FM is FM") << "WFM" << "SSB" << true << "FM";
    QTest::newRow("reverse RTTY is RTTY") << "RTTYR" << "SSB" << true << "RTTY";
    QTest::newRow("data on a voice mode gives FT8") << "PKTUSB" << "SSB" << true << "FT8";
    QTest::newRow("data keeps the data mode chosen") << "PKTUSB" << "PSK31" << true << "PSK31";
    QTest::newRow("data on LSB keeps FT4") << "PKTLSB" << "FT4" << true << "FT4";
    QTest::newRow("data, no FT8 in the log") << "PKTUSB" << "SSB" << false << "";
    QTest::newRow("a mode the log lacks") << "FAX" << "SSB" << true << "";
    QTest::newRow("no mode read") << "" << "SSB" << true << "";
}

void TestRadio::logModeForRig()
{
    QFETCH(QString, rig);
    QFETCH(QString, current);
    QFETCH(bool, withFt8);
    QFETCH(QString, expected);
    QStringList modes = defaultModes();
    if (!withFt8)
        modes.removeAll(QStringLiteral("FT8"));
    QCOMPARE(dx::logModeForRig(rig, modes, current), expected);
}

void TestRadio::settingsKeptInTheirOwnSection()
{
    dx::test::TempAppFolder home;
    const QString ini = home.file(QStringLiteral("dx.ini"));
    QCOMPARE(RigSettings::load(ini), RigSettings()); // no file: None, listener off
    QCOMPARE(RigSettings().wsjtxAddress, QStringLiteral("127.0.0.1"));
    QCOMPARE(RigSettings().wsjtxPort, 2237);

    QFile f(ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[CallSign]\r\nCall=W9XYZ\r\n[Location]\r\nLoc=Chicago\r\n");
    f.close();
    RigSettings s;
    s.model = kHamlibNetRigctl;
    s.port = QStringLiteral("localhost:4532");
    s.speed = 38400;
    s.wsjtxListen = true;
    s.wsjtxAddress = QStringLiteral("224.0.0.1");
    s.wsjtxPort = 2238;
    QVERIFY(s.save(ini));
    QCOMPARE(RigSettings::load(ini), s);
    QCOMPARE(profile::getString("CallSign", "Call", {}, ini), QStringLiteral("W9XYZ"));
    QCOMPARE(profile::getString("Location", "Loc", {}, ini), QStringLiteral("Chicago"));

    // Values that cannot be read give the defaults.
    QVERIFY(profile::writeString("Rig", "Model", "abc", ini));
    QVERIFY(profile::writeString("Rig", "WsjtxPort", "70000", ini));
    QVERIFY(profile::writeString("Rig", "WsjtxListen", "yes", ini));
    const RigSettings back = RigSettings::load(ini);
    QCOMPARE(back.model, 0);
    QCOMPARE(back.wsjtxPort, 2237);
    QCOMPARE(back.wsjtxListen, false);
    QCOMPARE(back.port, s.port);
}

void TestRadio::rigFrequencyReading_data()
{
    QTest::addColumn<double>("read");
    QTest::addColumn<double>("expected");
    QTest::newRow("20 m") << 14'074'000.0 << 14'074'000.0;
    QTest::newRow("1 Hz") << 1.0 << 1.0;
    QTest::newRow("1 THz, the highest") << 1e12 << 1e12;
    QTest::newRow("above 1 THz") << 1.5e12 << 0.0;
    QTest::newRow("1e300") << 1e300 << 0.0;
    QTest::newRow("nan") << std::nan("") << 0.0;
    QTest::newRow("inf") << std::numeric_limits<double>::infinity() << 0.0;
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << 0.0;
    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("negative") << -5.0 << 0.0;
    QTest::newRow("lowest 64-bit number (dummy rig given nan)") << -9.2233720368547758e18 << 0.0;
}

void TestRadio::rigFrequencyReading()
{
    QFETCH(double, read);
    QFETCH(double, expected);
    QCOMPARE(dx::rigFrequencyReading(read), expected);
}

void TestRadio::dummyRigInProcess()
{
    HamlibRig rig(fast(kHamlibDummy));
    QSignalSpy connected(&rig, &Rig::connected);
    QSignalSpy errors(&rig, &Rig::error);
    QVERIFY(!rig.isOpen());
    rig.open();
    QTRY_VERIFY(rig.isOpen());
    QTRY_VERIFY(rig.frequency() > 0); // the dummy's own frequency, read at once
    rig.setFrequency(14'074'000);
    rig.setMode(QStringLiteral("PKTUSB"));
    QTRY_COMPARE(rig.frequency(), 14'074'000.0);
    QTRY_COMPARE(rig.mode(), QStringLiteral("PKTUSB"));
    QCOMPARE(connected.count(), 1);
    QCOMPARE(errors.count(), 0);
    rig.close();
    QVERIFY(!rig.isOpen());
    // Open again after a close.
    rig.open();
    QTRY_VERIFY(rig.isOpen());

    QVERIFY(hamlibModels().size() > 100);
    const auto dummy = std::find_if(hamlibModels().begin(), hamlibModels().end(),
                                    [](const HamlibModel& m) { return m.model == kHamlibDummy; });
    QVERIFY(dummy != hamlibModels().end());
    QCOMPARE(dummy->caption(), QStringLiteral("Hamlib Dummy (1)"));
}

void TestRadio::rigThatDoesNotAnswerIsReportedOnce()
{
    // Nothing listens on the port: each retry fails, one message says so.
    HamlibRig rig(fast(kHamlibNetRigctl, QStringLiteral("127.0.0.1:%1").arg(freeTcpPort())));
    QSignalSpy errors(&rig, &Rig::error);
    rig.open();
    QTRY_COMPARE(errors.count(), 1);
    QTest::qWait(5 * rig.config().retryMs);
    QCOMPARE(errors.count(), 1);
    QVERIFY(!rig.isOpen());
    const QString text = errors.first().first().toString();
    QVERIFY2(text.startsWith(QStringLiteral("Rig not answering (")) &&
                 text.endsWith(QStringLiteral("), trying again ...")),
             qPrintable(text));

    HamlibRig unknown(fast(987654));
    QSignalSpy unknownErrors(&unknown, &Rig::error);
    unknown.open();
    QTRY_COMPARE(unknownErrors.count(), 1);
    QVERIFY(unknownErrors.first().first().toString().contains(QStringLiteral("987654")));
}

void TestRadio::entryFollowsTheRig()
{
    MainWindowFixture f;
    f.add({{"CallSign", "K1ABC"}, {"Frequency", 14.225}, {"Mode", "SSB"}});
    DXMain& w = f.start();
    auto* services = w.findChild<RadioServices*>();
    services->timing = fast(0);
    RigSettings s;
    s.model = kHamlibDummy;
    QCOMPARE(services->apply(s), QString());
    Rig* rig = services->rig();
    QTRY_VERIFY(rig->isOpen());
    QTRY_COMPARE(w.lblMessage->text(), QStringLiteral("Rig connected."));
    auto tuneTo = [&](double hz, const QString& mode) {
        rig->setFrequency(hz);
        rig->setMode(mode);
        QTRY_VERIFY(rig->frequency() == hz && rig->mode() == mode);
        QCoreApplication::processEvents();
    };

    // Browsing: the shown contact stays as stored.
    tuneTo(7'074'000, QStringLiteral("LSB"));
    QCOMPARE(w.txtFreq->text(), QStringLiteral("14.225"));
    QCOMPARE(w.cboMode->currentText(), QStringLiteral("SSB"));

    // Entering: New takes the rig's frequency, band and mode, and follows them.
    w.cmdNew->click();
    QCOMPARE(w.txtFreq->text(), QStringLiteral("7.0740"));
    QCOMPARE(w.lblFreq->text(), QStringLiteral("40 Meters"));
    QCOMPARE(w.lblFreq->property("tag").toString(), QStringLiteral("40"));
    QCOMPARE(w.cboMode->currentText(), QStringLiteral("LSB"));
    tuneTo(14'074'000, QStringLiteral("PKTUSB"));
    QCOMPARE(w.txtFreq->text(), QStringLiteral("14.0740"));
    QCOMPARE(w.lblFreq->text(), QStringLiteral("20 Meters"));
    QCOMPARE(w.cboMode->currentText(), QStringLiteral("FT8"));

    // Saved with what the rig gave.
    typeForeign(w, QStringLiteral("F5AB"));
    w.cmdSave->click();
    QCOMPARE(f.messages(), QStringList());
    QCOMPARE(f.count(), 2LL);
    QVariantMap row = f.row(f.lastId());
    QCOMPARE(row.value("Frequency").toDouble(), 14.074);
    QCOMPARE(row.value("Band").toInt(), 20);
    QCOMPARE(row.value("Mode").toString(), QStringLiteral("FT8"));

    // After the save the window browses again: the rig changes nothing.
    tuneTo(21'074'000, QStringLiteral("USB"));
    QCOMPARE(w.IsNew, false);
    QVERIFY(w.txtFreq->text() != QStringLiteral("21.0740"));

    // A frequency the operator typed is never overwritten; the mode still follows.
    w.cmdNew->click();
    QCOMPARE(w.txtFreq->text(), QStringLiteral("21.0740"));
    MainWindowFixture::retype(w.txtFreq, QStringLiteral("28.4"));
    MainWindowFixture::focus(w.txtSignal);
    tuneTo(3'700'000, QStringLiteral("LSB"));
    QCOMPARE(w.txtFreq->text(), QStringLiteral("28.4000"));
    QCOMPARE(w.lblFreq->text(), QStringLiteral("10 Meters"));
    QCOMPARE(w.cboMode->currentText(), QStringLiteral("LSB"));
    // A mode the operator picked stays too.
    MainWindowFixture::focus(w.cboMode);
    QTest::keyClick(w.cboMode, Qt::Key_Down);
    const QString picked = w.cboMode->currentText();
    QVERIFY(picked != QStringLiteral("LSB"));
    tuneTo(3'710'000, QStringLiteral("CW"));
    QCOMPARE(w.cboMode->currentText(), picked);
    QCOMPARE(w.txtFreq->text(), QStringLiteral("28.4000"));

    // The next New follows the rig again.
    w.cmdNew->click();
    QCOMPARE(w.txtFreq->text(), QStringLiteral("3.7100"));
    QCOMPARE(w.cboMode->currentText(), QStringLiteral("CW"));
}

void TestRadio::outOfBandFrequencyIsNotSaved()
{
    MainWindowFixture f;
    f.add({{"CallSign", "K1ABC"}});
    DXMain& w = f.start();
    auto* services = w.findChild<RadioServices*>();
    services->timing = fast(0);
    RigSettings s;
    s.model = kHamlibDummy;
    services->apply(s);
    Rig* rig = services->rig();
    QTRY_VERIFY(rig->isOpen());
    rig->setFrequency(100'100'000); // FM broadcast: in no amateur band
    QTRY_COMPARE(rig->frequency(), 100'100'000.0);
    w.cmdNew->click();
    QCOMPARE(w.txtFreq->text(), QStringLiteral("100.1000"));
    QCOMPARE(w.lblFreq->text(), kOutOfBand);
    w.cboCallSign->setEditText(QStringLiteral("F5AB"));
    w.txtUS->setText(QStringLiteral("N"));
    w.cmdSave->click();
    QCOMPARE(f.messages(), QStringList{QStringLiteral("Entered Frequency Value is not in the Ham Bands.")});
    QCOMPARE(f.count(), 1LL);
    // Leaving the box says so as well, as for a typed frequency.
    MainWindowFixture::focus(w.txtFreq);
    MainWindowFixture::focus(w.txtSignal);
    QCOMPARE(f.messages().size(), 2);
    QCOMPARE(f.messages().last(), QStringLiteral("Entered Frequency Value is not in the Ham Bands."));
}

void TestRadio::rigctldKilledAndBack()
{
    const quint16 port = freeTcpPort();
    Rigctld rigctld(port);
    if (!rigctld.start())
        QSKIP("rigctld (Debian package libhamlib-utils) is not installed");
    MainWindowFixture f;
    f.add({{"CallSign", "K1ABC"}});
    DXMain& w = f.start();
    auto* services = w.findChild<RadioServices*>();
    services->timing = fast(0);
    services->timing.timeoutMs = 800;
    RigSettings s;
    s.model = kHamlibNetRigctl;
    s.port = QStringLiteral("127.0.0.1:%1").arg(port);
    QCOMPARE(services->apply(s), QString());
    Rig* rig = services->rig();
    QTRY_VERIFY(rig->isOpen());
    QVERIFY(rigctld.send("F 14074000"));
    QVERIFY(rigctld.send("M USB 0"));
    QTRY_COMPARE(rig->frequency(), 14'074'000.0);
    QTRY_COMPARE(rig->mode(), QStringLiteral("USB"));
    w.cmdNew->click();
    QCOMPARE(w.txtFreq->text(), QStringLiteral("14.0740"));
    QCOMPARE(w.cboMode->currentText(), QStringLiteral("USB"));
    // The rig's own panel, heard as shown; other messages leave it alone.
    QTRY_COMPARE(w.pnlRig->text(), QStringLiteral("Rig: 14.074 USB"));
    QVERIFY(w.pnlRig->isVisible());
    QCOMPARE(accessibleNameOf(w.pnlRig), QStringLiteral("Rig: 14.074 USB"));
    w.session.setStatus(QStringLiteral("Data Saved."));
    w.setStatus(QString());
    QCOMPARE(w.pnlRig->text(), QStringLiteral("Rig: 14.074 USB"));

    // Killed while it answers: reported; back on the same port: connected again.
    rigctld.stop();
    QTRY_VERIFY_WITH_TIMEOUT(w.lblMessage->text().startsWith(QStringLiteral("Rig not answering (")), 10000);
    QVERIFY(!rig->isOpen());
    QVERIFY2(w.pnlRig->text().startsWith(QStringLiteral("Rig: not answering (")) &&
                 w.pnlRig->text().endsWith(u')'),
             qPrintable(w.pnlRig->text()));
    const QString down = w.pnlRig->text();
    QCOMPARE(accessibleNameOf(w.pnlRig), down);
    w.setStatus(QStringLiteral("Data Saved."));
    w.setStatus(QString());
    QCOMPARE(w.pnlRig->text(), down);
    // New with the rig down says why the frequency stays empty.
    w.cmdNew->click();
    QCOMPARE(w.txtFreq->text(), QString());
    QCOMPARE(w.lblMessage->text(), QStringLiteral("Rig not answering: type the frequency."));
    QCOMPARE(w.pnlRig->text(), down);
    QVERIFY(rigctld.start());
    QTRY_VERIFY_WITH_TIMEOUT(rig->isOpen(), 10000);
    QCOMPARE(w.lblMessage->text(), QStringLiteral("Rig connected."));
    QTRY_COMPARE(w.pnlRig->text(), QStringLiteral("Rig: 145.000 FM")); // the dummy's own frequency

    // The rig hangs: reported on the status line while the window goes on
    // handling its events (the driver waits for the rig, the window does not).
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer heartbeat;
    heartbeat.setInterval(5);
    connect(&heartbeat, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.restart());
    });
    sinceTick.start();
    heartbeat.start();
    rigctld.pause();
    QTRY_VERIFY_WITH_TIMEOUT(w.lblMessage->text().startsWith(QStringLiteral("Rig not answering (")), 10000);
    heartbeat.stop();
    QVERIFY(!rig->isOpen());
    QVERIFY2(longestGap < services->timing.timeoutMs, qPrintable(QString::number(longestGap)));

    // Gone, then back on the same port: connected again, and followed again.
    rigctld.stop();
    QVERIFY(rigctld.start());
    QTRY_VERIFY_WITH_TIMEOUT(rig->isOpen(), 10000);
    QCOMPARE(w.lblMessage->text(), QStringLiteral("Rig connected."));
    QVERIFY(rigctld.send("F 7074000"));
    QTRY_COMPARE(w.txtFreq->text(), QStringLiteral("7.0740"));
    QCOMPARE(w.lblFreq->text(), QStringLiteral("40 Meters"));
    QTRY_COMPARE(w.pnlRig->text(), QStringLiteral("Rig: 7.074 FM"));

    // A reading that is no frequency is none: not shown, not taken by New.
    QVERIFY(rigctld.send("F -5"));
    QTRY_COMPARE(w.pnlRig->text(), QStringLiteral("Rig: no frequency read"));
    QCOMPARE(rig->frequency(), 0.0);
    QCOMPARE(w.txtFreq->text(), QStringLiteral("7.0740"));
    w.cmdNew->click();
    QCOMPARE(w.txtFreq->text(), QString());
    QCOMPARE(w.lblMessage->text(), QStringLiteral("No frequency from the rig: type the frequency."));
    QVERIFY(rigctld.send("F 7025500"));
    QTRY_COMPARE(w.pnlRig->text(), QStringLiteral("Rig: 7.0255 FM"));

    // The rig hangs again and the operator sets up another one: the window
    // does not wait for the Hamlib call the driver's thread is stuck in.
    rigctld.pause();
    QTRY_VERIFY_WITH_TIMEOUT(!rig->isOpen(), 10000);
    QTest::qWait(3 * services->timing.retryMs); // the driver is trying to open it again
    QEventLoop loop;
    qint64 took = -1;
    QTimer::singleShot(0, [&] {
        QElapsedTimer t;
        t.start();
        services->apply(RigSettings());
        took = t.elapsed();
        loop.quit();
    });
    loop.exec();
    QVERIFY(!services->rig());
    QCOMPARE(w.pnlRig->text(), QString()); // no rig: nothing
    QVERIFY(!w.pnlRig->isVisible());
    QVERIFY2(took >= 0 && took < services->timing.timeoutMs, qPrintable(QString::number(took)));
    rigctld.stop();
}

void TestRadio::setupWindow()
{
    MainWindowFixture f;
    f.add({{"CallSign", "K1ABC"}});
    {
        QFile ini(f.home.file(QStringLiteral("dx.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[CallSign]\r\nCall=W9XYZ\r\n");
    }
    DXMain& w = f.start();
    auto* services = w.findChild<RadioServices*>();
    services->timing = fast(0);
    auto* mnuRigSetup = w.findChild<QAction*>(QStringLiteral("mnuRigSetup"));
    QVERIFY(mnuRigSetup);
    QCOMPARE(mnuRigSetup->text(), QStringLiteral("Rig &Setup..."));
    const QList<QAction*> file = w.mnuFile->actions();
    QCOMPARE(file.indexOf(mnuRigSetup), file.indexOf(w.mnuPersonalize) + 1);
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    const quint16 udpPort = probe.localPort();
    probe.close();

    auto visibleModels = [](RigSetupDialog* d) {
        QList<int> out;
        for (int i = 0; i < d->lstModel->count(); ++i)
            if (!d->lstModel->item(i)->isHidden())
                out << d->lstModel->item(i)->data(Qt::UserRole).toInt();
        return out;
    };
    // A listener address that is no address is refused; then the dummy rig
    // found by searching, and the listener on.
    f.ui.modalHandlers.push_back([&](QDialog* dlg) {
        auto* d = static_cast<RigSetupDialog*>(dlg);
        [&] {
            QCOMPARE(d->lstModel->currentItem()->text(), QStringLiteral("None"));
            QVERIFY(!d->txtWsjtxAddress->isEnabled());
            QTest::keyClicks(d->txtSearch, QStringLiteral("dUMmy"));
            const QList<int> shown = visibleModels(d);
            QVERIFY(shown.contains(0) && shown.contains(kHamlibDummy) && shown.size() < 10);
            // The first model found is chosen: OK takes it.
            QCOMPARE(d->lstModel->currentItem()->data(Qt::UserRole).toInt(), kHamlibDummy);
            d->chkWsjtx->click();
            QVERIFY(d->txtWsjtxAddress->isEnabled());
            d->txtWsjtxAddress->setText(QStringLiteral("localhost"));
            d->spnWsjtxPort->setValue(udpPort);
            d->cmdOk->click();
            QCOMPARE(f.ui.lastText(),
                     QStringLiteral("Enter the address WSJT-X sends to, such as 127.0.0.1 or 224.0.0.1."));
            QVERIFY(d->isVisible());
            d->txtWsjtxAddress->setText(QStringLiteral("127.0.0.1"));
            d->cmdOk->click();
        }();
        return d->result();
    });
    mnuRigSetup->trigger();
    RigSettings expected;
    expected.model = kHamlibDummy;
    expected.wsjtxListen = true;
    expected.wsjtxPort = udpPort;
    QCOMPARE(services->settings(), expected);
    QCOMPARE(RigSettings::load(iniPath()), expected);
    QCOMPARE(profile::getString("CallSign", "Call", {}, iniPath()), QStringLiteral("W9XYZ"));
    QVERIFY(services->rig());
    QTRY_VERIFY(services->rig()->isOpen());
    QVERIFY(services->listener()->isListening());
    QCOMPARE(services->listener()->port(), udpPort);

    // Opened again it shows the settings in force; a search that finds
    // nothing chooses no model, and Cancel changes nothing.
    f.ui.modalHandlers.push_back([&](QDialog* dlg) {
        auto* d = static_cast<RigSetupDialog*>(dlg);
        [&] {
            QCOMPARE(d->lstModel->currentItem()->data(Qt::UserRole).toInt(), kHamlibDummy);
            QVERIFY(d->chkWsjtx->isChecked());
            QTest::keyClicks(d->txtSearch, QStringLiteral("no such rig"));
            QCOMPARE(visibleModels(d), QList<int>{0});
            QCOMPARE(d->settings().model, 0);
            d->cmdCancel->click();
        }();
        return d->result();
    });
    mnuRigSetup->trigger();
    QCOMPARE(services->settings(), expected);

    // None: no rig, nothing follows.
    f.ui.modalHandlers.push_back([&](QDialog* dlg) {
        auto* d = static_cast<RigSetupDialog*>(dlg);
        d->lstModel->setCurrentRow(0);
        d->chkWsjtx->click();
        d->cmdOk->click();
        return d->result();
    });
    mnuRigSetup->trigger();
    QVERIFY(!services->rig());
    QVERIFY(!services->listener()->isListening());
    QCOMPARE(RigSettings::load(iniPath()).model, 0);
    w.cmdNew->click();
    QCOMPARE(w.txtFreq->text(), QString());
}

void TestRadio::setupFindChoosesTheModel_data()
{
    QTest::addColumn<int>("shown");    // the model of the settings the window opens with
    QTest::addColumn<QString>("find"); // typed into Find
    QTest::addColumn<int>("taken");    // the model OK takes; -1: OK refused
    QTest::newRow("dummy from None") << 0 << "dummy" << kHamlibDummy;
    QTest::newRow("in other case, with blanks") << 0 << "  dUMmy no VFO " << 6;
    QTest::newRow("FT-991 from None") << 0 << "FT-991" << 1035;
    QTest::newRow("the model chosen hidden: the first found") << 1035 << "IC-7300" << 3073;
    QTest::newRow("the model chosen still found stays") << 6 << "dummy" << 6;
    QTest::newRow("nothing found") << 0 << "no such rig" << -1;
    QTest::newRow("nothing found, a model chosen before") << 1035 << "no such rig" << -1;
}

void TestRadio::setupFindChoosesTheModel()
{
    QFETCH(int, shown);
    QFETCH(QString, find);
    QFETCH(int, taken);
    dx::test::ScriptedUi ui;
    RigSetupDialog d;
    RigSettings s;
    s.model = shown;
    d.setSettings(s);
    d.show();
    MainWindowFixture::type(d.txtSearch, find);
    d.cmdOk->click();
    if (taken < 0) {
        QCOMPARE(ui.lastText(), QStringLiteral("No rig model matches \"%1\": choose one from the list, "
                                               "or None for no rig.").arg(find.trimmed()));
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(d.settings().model, 0);
        // None chosen from the list is taken.
        d.lstModel->setCurrentRow(0);
        d.cmdOk->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.settings().model, 0);
        return;
    }
    QCOMPARE(ui.messages.size(), 0);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.settings().model, taken);
}

DX_TEST_MAIN(TestRadio)
#include "tst_radio.moc"
