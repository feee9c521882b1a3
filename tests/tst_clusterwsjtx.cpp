// WSJT-X beside the cluster spots: its Decode and Status datagrams read,
// the stations calling CQ or the operator shown in the DX Cluster window with
// their standing, the Reply that has WSJT-X answer one, the alerts for a
// needed station (once an hour per call and band, on the desktop's
// notification service) and a double-click tuning a rigctld.
#include "CountryFixture.h"
#include "MainWindowFixture.h"
#include "ScriptedUi.h"
#include "WsjtxDatagram.h"

#include "cluster/SpotAlerts.h"
#include "entities/LogStandings.h"
#include "exchange/WsjtxActivity.h"
#include "exchange/WsjtxListener.h"
#include "exchange/WsjtxMessage.h"
#include "platform/DesktopNotifier.h"
#include "platform/Profile.h"
#include "radio/RadioServices.h"
#include "radio/RigTuning.h"
#include "tools/DxClusterWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDataStream>
#include <QElapsedTimer>
#include <QLabel>
#include <QNetworkDatagram>
#include <QProcess>
#include <QPushButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

using namespace dx;
using dx::test::MainWindowFixture;

namespace {

using Datagram = test::WsjtxDatagram;

// A Decode with every field of schema 2 and 3 (flags left out: as the
// oldest senders, which stop after the message).
QByteArray decode(const QString& message, quint32 schema = 3, quint32 df = 1234, bool flags = true,
                  const QString& id = QStringLiteral("WSJT-X"))
{
    // The fields have no names in the datagram and are told apart by position alone, so the order
    // of the calls below is the format: new, time, signal, time offset, audio offset in Hz, mode
    // symbol, message, then the two flags. Tests rely on the fixed values 18:30:15, -12 and 0.3
    // coming back in the Reply.
    Datagram d(WsjtxMessage::Decode, schema, id);
    d.put(true).put(QTime(18, 30, 15)).put(qint32(-12)).put(0.3).put(df).utf8(QStringLiteral("~")).utf8(message);
    if (flags)
        d.put(false).put(false);
    return d.bytes();
}

// The tests look at the dial frequency, the mode, and the operator's call and grid. The values
// between them are there to keep those fields in their places, since the reader goes by position.
QByteArray status(quint64 dialHz, const QString& mode, quint32 schema = 3,
                  const QString& id = QStringLiteral("WSJT-X"))
{
    return Datagram(WsjtxMessage::Status, schema, id)
        .put(dialHz).utf8(mode).utf8(QString()).utf8(QStringLiteral("-10")).utf8(mode)
        .put(false).put(false).put(true).put(quint32(1500)).put(quint32(1500))
        .utf8(QStringLiteral("W1AW")).utf8(QStringLiteral("FN31")).utf8(QString())
        .bytes();
}

// Binding to port 0 lets the system choose. The socket closes on return, which leaves the number
// free for the listener under test, but not reserved, so it should be used soon.
quint16 freeUdpPort()
{
    QUdpSocket s;
    s.bind(QHostAddress::LocalHost, 0);
    return s.localPort();
}

// The same for TCP: rigctld has to be told its port when it is started and cannot report one it
// chose itself.
quint16 freeTcpPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// A double-click on a row of the window's table, as the operator gives it.
bool doubleClick(DxClusterWindow* w, int row)
{
    // The place of a row on the screen is settled once the window is shown, so the click waits for
    // that. False means that the window did not appear.
    if (!QTest::qWaitForWindowExposed(w))
        return false;
    const QPoint at = w->grdSpots->visualRect(w->filter->index(row, DxClusterWindow::Call)).center();
    // A single click goes first, as from a real mouse, so that the view has the cell as pressed
    // and current when the double-click comes. Both go to the viewport, because visualRect()
    // counts from its corner and not from the table's.
    QTest::mouseClick(w->grdSpots->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w->grdSpots->viewport(), Qt::LeftButton, {}, at);
    return true;
}

// What was raised on the desktop.
struct RecordingNotifier : Notifier {
    // notify() appends to both lists, so entries at the same place belong to the same notice.
    QStringList summaries, bodies;
    void notify(const QString& summary, const QString& body) override
    {
        summaries << summary;
        bodies << body;
    }
};
// Puts a notifier in place for one test and takes it out on every way out, also when a failed
// check returns early. It has to be declared after the notifier it points to, so that it is
// destroyed first.
struct NotifierScope {
    explicit NotifierScope(Notifier* n) { setNotifier(n); }
    ~NotifierScope() { setNotifier(nullptr); }
};

// A rigctld serving Hamlib's dummy rig on a loopback port; stopped at the end.
class Rigctld {
public:
    // The port is fixed when the object is made, so address() and start() speak of the same one.
    Rigctld() : port_(freeTcpPort()) {}
    ~Rigctld()
    {
        // Ends the process and waits until it is gone, so that none outlives its test. If start()
        // found no program there is nothing to end, and both calls do nothing.
        p_.kill();
        p_.waitForFinished(5000);
    }
    // False when the program is not installed, but also when it does not start or takes no
    // connection in time. The calling test is skipped in all of these cases.
    bool start()
    {
        const QString exe = QStandardPaths::findExecutable(QStringLiteral("rigctld"));
        if (exe.isEmpty())
            return false;
        p_.start(exe, {QStringLiteral("-m"), QStringLiteral("1"), QStringLiteral("-T"), QStringLiteral("127.0.0.1"),
                       QStringLiteral("-t"), QString::number(port_)});
        // A started process need not be listening yet, so connections are tried until one gets
        // through, for up to five seconds. Each try has a socket of its own, closed when the try
        // ends.
        return p_.waitForStarted(5000) && QTest::qWaitFor([&] {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, port_);
            return s.waitForConnected(100);
        }, 5000);
    }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    // The first line of rigctld's answer to a command ("f" gives the frequency).
    QString ask(const QByteArray& command)
    {
        // A connection that brings no answer is tried again on a new socket, up to three times. If
        // no connection can be made at all, the empty string is returned at once.
        for (int attempt = 0; attempt < 3; ++attempt) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, port_);
            if (!s.waitForConnected(5000))
                return {};
            s.write(command + '\n');
            QByteArray answer;
            // The answer may come in pieces, so reading goes on to the first line end. For "m"
            // rigctld sends the mode and then the passband on a second line; of "CW" and what
            // follows, "CW" is returned.
            while (!answer.contains('\n') && s.waitForReadyRead(5000))
                answer += s.readAll();
            if (!answer.isEmpty())
                return QString::fromLatin1(answer.left(answer.indexOf('\n'))).trimmed();
        }
        return {};
    }

private:
    quint16 port_;
    QProcess p_;
};

} // namespace

// org.freedesktop.Notifications as a desktop serves it, keeping what it was sent.
class NotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList summaries, bodies;
    // The id that came with each call: 0 asks for a new notice, another value for an earlier one
    // to be replaced.
    QList<uint> replaces;
public slots:
    // Qt derives the D-Bus signature from the types of this slot, so they have to fit what the
    // caller sends, unused parameters included. A call with another signature would not reach the
    // slot.
    uint Notify(const QString& app, uint replacesId, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        Q_UNUSED(app);
        Q_UNUSED(icon);
        Q_UNUSED(actions);
        Q_UNUSED(hints);
        Q_UNUSED(timeout);
        summaries << summary;
        bodies << body;
        replaces << replacesId;
        // A fixed id in place of one counted up. A notifier that took it as the notice to replace
        // would send 7 with its next call, and the check for {0, 0} in the test would fail.
        return 7;
    }
};

// The tests speak real UDP, TCP and D-Bus, on this machine alone and with ports found at run time.
// The answers come through the event loop, hence the many QTRY checks. The two tests that need
// rigctld or dbus-daemon are skipped where the program is absent.
class TestClusterWsjtx : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test and each data row. It puts a function that does
    // nothing and returns 0 in place of the main window's hook, so that starting the window does
    // not run the real one.
    void init() { DXMain::qrzInit = [](const QByteArray&) { return 0; }; }

    // The station a decoded message offers, for the operator W1AW.
    void callerOfMessage_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("call"); // "" = none
        QTest::addColumn<QString>("grid");
        QTest::addColumn<bool>("callsMe");
        QTest::newRow("cq with grid") << "CQ JA1XYZ PM95" << "JA1XYZ" << "PM95" << false;
        // Words between CQ and the call have to be passed over: DX here, POTA and 290 in the next
        // rows. The first part that is a call sign is the station.
        QTest::newRow("cq dx") << "CQ DX JA1XYZ PM95" << "JA1XYZ" << "PM95" << false;
        // The /P belongs to the call, and without a locator the grid is empty.
        QTest::newRow("cq pota, portable, no grid") << "CQ POTA K1ABC/P" << "K1ABC/P" << "" << false;
        QTest::newRow("cq number") << "CQ 290 VK9NX RG30" << "VK9NX" << "RG30" << false;
        QTest::newRow("qrz") << "QRZ DL1ABC JO62" << "DL1ABC" << "JO62" << false;
        // The angle brackets around a hashed call are not part of it and are taken off.
        QTest::newRow("hashed caller") << "CQ <TU5/F5ABC>" << "TU5/F5ABC" << "" << false;
        // The last part is a report and not a locator, so the grid stays empty although the
        // message is for the operator.
        QTest::newRow("calls me with report") << "W1AW JA1XYZ -12" << "JA1XYZ" << "" << true;
        // The operator's own call has to be recognised in small letters and in brackets, and the
        // caller comes out in capitals.
        QTest::newRow("calls me, lower case, hashed") << "<w1aw> ja1xyz R-05" << "JA1XYZ" << "" << true;
        QTest::newRow("calls another") << "K1ABC JA1XYZ -12" << "" << "" << false;
        // The first call is the one addressed and the second the sender. Here the operator is the
        // sender, so there is nobody to answer.
        QTest::newRow("my own call") << "JA1XYZ W1AW FN31" << "" << "" << false;
        QTest::newRow("cq without call") << "CQ DX" << "" << "" << false;
        // The brackets hold no call, so there is no station to offer, although the locator can be
        // read.
        QTest::newRow("unknown hash") << "CQ <...> PM95" << "" << "" << false;
        QTest::newRow("free text") << "TNX 73 GL" << "" << "" << false;
        QTest::newRow("empty") << "" << "" << "" << false;
    }
    void callerOfMessage()
    {
        QFETCH(QString, message);
        QFETCH(QString, call);
        QFETCH(QString, grid);
        QFETCH(bool, callsMe);
        // The operator's call is passed in small letters while most rows write it in capitals, so
        // the comparison must not depend on case.
        const auto c = wsjtxCaller(message, QStringLiteral("w1aw"));
        // An empty call in the row means that no caller is expected. The return after it keeps the
        // checks below from reading an empty optional.
        QCOMPARE(c.has_value(), !call.isEmpty());
        if (!c)
            return;
        QCOMPARE(c->call, call);
        QCOMPARE(c->grid, grid);
        QCOMPARE(c->callsMe, callsMe);
    }

    // Decode and Status datagrams of each schema read field by field; a
    // datagram cut short or of another type gives nothing.
    void decodeAndStatusRead_data()
    {
        QTest::addColumn<quint32>("schema");
        QTest::newRow("schema 2") << 2u;
        QTest::newRow("schema 3") << 3u;
    }
    void decodeAndStatusRead()
    {
        QFETCH(quint32, schema);
        // The values differ from those of decode(), with both flags set, a negative time offset
        // and half a second in the time, so a field skipped or read from the wrong place shows in
        // the checks.
        Datagram d(WsjtxMessage::Decode, schema);
        d.put(false).put(QTime(23, 59, 45, 500)).put(qint32(-21)).put(-1.25).put(quint32(2870))
            .utf8(QStringLiteral("+")).utf8(QStringLiteral("CQ JA1XYZ PM95")).put(true).put(true);
        const auto full = parseWsjtxDecode(d.bytes());
        QVERIFY(full);
        QCOMPARE(full->schema, schema);
        QCOMPARE(full->id, QStringLiteral("WSJT-X"));
        QCOMPARE(full->isNew, false);
        QCOMPARE(full->time, QTime(23, 59, 45, 500));
        QCOMPARE(full->snr, -21);
        QCOMPARE(full->deltaTime, -1.25);
        QCOMPARE(full->deltaHz, 2870u);
        QCOMPARE(full->mode, QStringLiteral("+"));
        QCOMPARE(full->message, QStringLiteral("CQ JA1XYZ PM95"));
        QVERIFY(full->lowConfidence);
        QVERIFY(full->offAir);

        // The datagram ends right after the message, as from an old sender. That is accepted, and
        // the low-confidence flag that is not there counts as false.
        const auto old = parseWsjtxDecode(decode(QStringLiteral("CQ K1ABC FN42"), schema, 600, false));
        QVERIFY(old);
        QCOMPARE(old->message, QStringLiteral("CQ K1ABC FN42"));
        QVERIFY(!old->lowConfidence);
        // Each flag takes one byte, so cutting eight removes both flags and the last six
        // characters of the message. The text is then shorter than its stated length and the
        // decode is refused, whereas missing flags alone are allowed.
        QVERIFY(!parseWsjtxDecode(decode(QStringLiteral("CQ K1ABC FN42"), schema).chopped(8)));
        // A Status is refused by its type, and a Decode likewise by parseWsjtxStatus() further
        // down, so a caller may hand one datagram to both functions.
        QVERIFY(!parseWsjtxDecode(status(14'074'000, QStringLiteral("FT8"), schema)));

        const auto s = parseWsjtxStatus(status(7'074'000, QStringLiteral("FT4"), schema));
        QVERIFY(s);
        QCOMPARE(s->dialHz, quint64(7'074'000));
        QCOMPARE(s->mode, QStringLiteral("FT4"));
        QCOMPARE(s->deCall, QStringLiteral("W1AW"));
        QCOMPARE(s->deGrid, QStringLiteral("FN31"));
        QVERIFY(!parseWsjtxStatus(decode(QStringLiteral("CQ K1ABC FN42"), schema)));
        // The header and the dial frequency alone are not enough: a Status that ends before its
        // mode is refused.
        QVERIFY(!parseWsjtxStatus(Datagram(WsjtxMessage::Status, schema).put(quint64(7'074'000)).bytes()));
    }

    // Through the real window over real UDP: Status and Decodes from a
    // WSJT-X of the test's own, the callers shown with their standing on the
    // fixture log, marked as decodes at dial + offset; a double-click sends
    // the Reply back to where the decode came from.
    void decodesShownAndReplied_data()
    {
        QTest::addColumn<quint32>("schema");
        QTest::newRow("schema 2") << 2u;
        QTest::newRow("schema 3") << 3u;
    }
    void decodesShownAndReplied()
    {
        QFETCH(quint32, schema);
        // Both stand before the main window starts, so its notices are recorded here instead of
        // going to the desktop.
        RecordingNotifier notices;
        NotifierScope scope(&notices);
        MainWindowFixture f;
        test::installCountryFixture(f.home, test::ctyExcerpt());
        // One confirmed contact with Japan on 20 m in FT8. It makes JA1XYZ "Confirmed" below,
        // while KG4AC, with no contact from its country in the log, becomes "New one".
        f.add({{"CallSign", "JA1ABC"}, {"Frequency", 14.074}, {"Band", 20}, {"Mode", "FT8"}, {"QSL", 1}, {"US", "N"}});
        // The operator's call decides which messages count: "W1AW KG4AC -12" is shown, "K1ABC
        // DL1ABC -05" is not.
        QVERIFY(profile::writeString(QStringLiteral("CallSign"), QStringLiteral("Call"), QStringLiteral("W1AW"),
                                     f.home.file(QStringLiteral("dx.ini"))));
        DXMain& w = f.start();
        auto* services = w.findChild<RadioServices*>();
        RigSettings rs;
        rs.wsjtxListen = true;
        rs.wsjtxPort = freeUdpPort();
        // An empty string from apply() stands for success.
        QCOMPARE(services->apply(rs), QString());
        w.findChild<QAction*>(QStringLiteral("mnuDxCluster"))->trigger();
        auto* cluster = w.findChild<DxClusterWindow*>();
        QVERIFY(cluster && cluster->isVisible());
        QCOMPARE(cluster->lblWsjtx->text(), QStringLiteral("WSJT-X: no status yet"));

        QUdpSocket wsjtx;
        // Bound to a port of its own, this socket sends from one fixed address, which is where the
        // Reply has to arrive.
        QVERIFY(wsjtx.bind(QHostAddress::LocalHost, 0));
        auto send = [&](const QByteArray& d) {
            QCOMPARE(wsjtx.writeDatagram(d, QHostAddress::LocalHost, quint16(rs.wsjtxPort)), qint64(d.size()));
        };
        // The Status goes first because a decode carries only its offset in the audio. The
        // frequency shown is the dial frequency plus that offset, and the mode comes from here
        // too.
        send(status(14'074'000, QStringLiteral("FT8"), schema));
        QTRY_COMPARE(cluster->lblWsjtx->text(), QStringLiteral("WSJT-X: 14.0740 MHz FT8"));
        send(decode(QStringLiteral("CQ DX JA1XYZ PM95"), schema, 1234));
        send(decode(QStringLiteral("K1ABC DL1ABC -05"), schema)); // not for the operator: not shown
        send(decode(QStringLiteral("W1AW KG4AC -12"), schema, 2100));
        send(decode(QStringLiteral("CQ JA1XYZ PM95"), schema, 1250)); // the same station again
        QTRY_COMPARE(cluster->model->rowCount(), 2);
        // Two rows exist as soon as KG4AC has been read, which can be before the repeated JA1XYZ
        // arrives. The wait lets that one in; only then do the count and the order tell anything.
        QTest::qWait(50);
        QCOMPARE(cluster->model->rowCount(), 2);
        auto cell = [&](int row, int col) { return cluster->filter->index(row, col).data().toString(); };
        // The repeated decode has renewed the row of its station and moved it to the top.
        // 14,074,000 Hz and the newer offset of 1250 give 14,075.250 kHz; the first offset, 1234,
        // is gone.
        QCOMPARE(cluster->spotAt(0).call, QStringLiteral("JA1XYZ"));
        QCOMPARE(cell(0, DxClusterWindow::Frequency), QStringLiteral("14,075.250"));
        QCOMPARE(cell(0, DxClusterWindow::Band), QStringLiteral("20"));
        // Given once the standings of the log just opened are read.
        QTRY_COMPARE(cell(0, DxClusterWindow::StandingCol), QStringLiteral("Confirmed"));
        QCOMPARE(cell(0, DxClusterWindow::Spotter), QStringLiteral("WSJT-X decode"));
        QCOMPARE(cell(0, DxClusterWindow::Time), QStringLiteral("1830Z"));
        QVERIFY(cell(0, DxClusterWindow::Comment).contains(QStringLiteral("CQ JA1XYZ PM95")));
        QCOMPARE(cluster->spotAt(1).call, QStringLiteral("KG4AC"));
        // 14,074,000 Hz plus the offset of 2100 Hz.
        QCOMPARE(cell(1, DxClusterWindow::Frequency), QStringLiteral("14,076.100"));
        QCOMPARE(cell(1, DxClusterWindow::StandingCol), QStringLiteral("New one"));
        // The decode itself has just the symbol "~"; FT8 is what the Status said.
        QCOMPARE(cluster->spotAt(1).mode, QStringLiteral("FT8"));
        // The needed one stands out and is raised on the desktop; the confirmed one is not.
        QVERIFY(cluster->filter->index(1, DxClusterWindow::Call).data(Qt::BackgroundRole).isValid());
        QVERIFY(!cluster->filter->index(0, DxClusterWindow::Call).data(Qt::BackgroundRole).isValid());
        // The complete list is compared, so a notice for the confirmed JA1XYZ, or a second one for
        // KG4AC, would fail here.
        QCOMPARE(notices.summaries, QStringList{QStringLiteral("New one: KG4AC")});

        // A second program (JTDX beside WSJT-X) on another band: its decodes
        // take its own dial frequency.
        send(status(7'074'000, QStringLiteral("FT4"), schema, QStringLiteral("JTDX")));
        send(decode(QStringLiteral("CQ JA2XYZ PM95"), schema, 500, true, QStringLiteral("JTDX")));
        QTRY_COMPARE(cluster->model->rowCount(), 3);
        QTRY_COMPARE(cell(0, DxClusterWindow::Spotter), QStringLiteral("JTDX decode"));
        // 7,074,000 Hz from JTDX's own Status plus 500 Hz. With WSJT-X's dial it would read
        // 14,074.500.
        QCOMPARE(cell(0, DxClusterWindow::Frequency), QStringLiteral("7,074.500"));
        QCOMPARE(cell(0, DxClusterWindow::Band), QStringLiteral("40"));
        QCOMPARE(cluster->spotAt(0).mode, QStringLiteral("FT4"));
        // KG4AC has moved down to row 2 but keeps its frequency: a Status from one program must
        // not shift the decodes of the other.
        QCOMPARE(cell(2, DxClusterWindow::Frequency), QStringLiteral("14,076.100"));

        // Double-click on KG4AC: the Reply arrives where the decode came from.
        const QString callBefore = w.cboCallSign->currentText();
        QVERIFY(doubleClick(cluster, 2));
        QTRY_VERIFY(wsjtx.hasPendingDatagrams());
        const QNetworkDatagram got = wsjtx.receiveDatagram();
        // The Reply is taken apart by hand and not with the program's own code, so a mistake in
        // the writing cannot be hidden by the same mistake in the reading.
        QDataStream in(got.data());
        in.setByteOrder(QDataStream::BigEndian);
        // The stream version goes with the schema and has to be the same for reader and writer.
        in.setVersion(schema >= 3 ? QDataStream::Qt_5_4 : QDataStream::Qt_5_2);
        quint32 magic = 0, gotSchema = 0, type = 0, df = 0;
        // Texts travel as a length and UTF-8 bytes, which is how QByteArray is streamed. Reading
        // into a QString would take the bytes for UTF-16.
        QByteArray id, mode, message;
        QTime time;
        qint32 snr = 0;
        double dt = 0;
        // The two last fields start with values other than those expected, so they cannot pass
        // without having been read.
        bool low = true;
        quint8 modifiers = 0xff;
        in >> magic >> gotSchema >> type >> id >> time >> snr >> dt >> df >> mode >> message >> low >> modifiers;
        // A good status together with the end of the data means that all fields were there and
        // that nothing follows them.
        QCOMPARE(in.status(), QDataStream::Ok);
        QVERIFY(in.atEnd());
        QCOMPARE(magic, WsjtxMessage::kMagic);
        QCOMPARE(gotSchema, schema);
        QCOMPARE(type, 4u);
        QCOMPARE(id, QByteArray("WSJT-X"));
        // From here to the message the Reply has to repeat the decode as it came, including the
        // offset of 2100 Hz, because WSJT-X finds the decode to answer by these values.
        QCOMPARE(time, QTime(18, 30, 15));
        QCOMPARE(snr, -12);
        QCOMPARE(dt, 0.3);
        QCOMPARE(df, 2100u);
        QCOMPARE(mode, QByteArray("~"));
        QCOMPARE(message, QByteArray("W1AW KG4AC -12"));
        QCOMPARE(low, false);
        QCOMPARE(modifiers, quint8(0));
        QCOMPARE(cluster->lblWsjtx->text(), QStringLiteral("WSJT-X asked to call KG4AC"));
        // WSJT-X works and logs the station: the entry is left alone.
        QCOMPARE(w.cboCallSign->currentText(), callBefore);

        // JTDX erases its band activity: its decodes go, WSJT-X's stay; WSJT-X
        // closes: its decodes and its status go.
        send(Datagram(WsjtxMessage::Clear, schema, QStringLiteral("JTDX")).bytes());
        // Only JA2XYZ came from JTDX, so two of the three rows remain.
        QTRY_COMPARE(cluster->model->rowCount(), 2);
        QCOMPARE(cluster->spotAt(0).call, QStringLiteral("JA1XYZ"));
        send(Datagram(WsjtxMessage::Close, schema).bytes());
        QTRY_COMPARE(cluster->model->rowCount(), 0);
        // Clear took JTDX's decodes but not its status. Once WSJT-X has closed, the label falls
        // back to the program that is still known.
        QCOMPARE(cluster->lblWsjtx->text(), QStringLiteral("JTDX: 7.0740 MHz FT4"));
    }

    // A decode before any Status: no frequency, the mode from its symbol; a
    // Reply that cannot go anywhere says so instead of passing for sent.
    void decodeWithoutStatusOrListener()
    {
        test::TempAppFolder home;
        test::ScriptedUi scripted;
        // The window stands by itself here, without a main window and so without a listener. The
        // decode is handed to addDecode() directly.
        DxClusterWindow w(home.file(QStringLiteral("dx.ini")));
        const auto d = parseWsjtxDecode(decode(QStringLiteral("CQ JA1XYZ PM95")));
        QVERIFY(d);
        w.addDecode(*d);
        QCOMPARE(w.model->rowCount(), 1);
        // With no Status the symbol "~" is all there is to go by, and it gives FT8.
        QCOMPARE(w.spotAt(0).mode, QStringLiteral("FT8"));
        // The offset of 1234 Hz alone is no frequency, so the cell stays empty.
        QCOMPARE(w.filter->index(0, DxClusterWindow::Frequency).data().toString(), QString());
        QCOMPARE(w.lblWsjtx->text(), QStringLiteral("WSJT-X: not listened to (File > Rig Setup)"));
        // There is no listener to carry the Reply, so the double-click has to end in one message
        // that names the station.
        w.useSpot(0);
        QCOMPARE(scripted.messages.size(), 1);
        QCOMPARE(scripted.lastText(), QStringLiteral("The reply to WSJT-X for JA1XYZ could not be sent."));
    }

    // The same call on the same band alerts once an hour; another band,
    // another call or the hour over alerts again.
    void alertOncePerHour_data()
    {
        QTest::addColumn<QStringList>("events"); // "CALL BAND MINUTE"
        QTest::addColumn<QList<bool>>("alerts");
        QTest::newRow("same call and band within the hour")
            << QStringList{"JA1XYZ 20 0", "JA1XYZ 20 1", "JA1XYZ 20 59"} << QList<bool>{true, false, false};
        // Sixty minutes after an alert the next one passes; the try refused at minute 30 does not
        // start the hour again. The alert at 60 does, so minute 61 is refused.
        QTest::newRow("the hour over") << QStringList{"JA1XYZ 20 0", "JA1XYZ 20 30", "JA1XYZ 20 60", "JA1XYZ 20 61"}
                                       << QList<bool>{true, false, true, false};
        // Each pair of call and band has an hour of its own. The alerts in between do not free
        // JA1XYZ on 20 m, which is still refused at minute 3.
        QTest::newRow("another band, another call")
            << QStringList{"JA1XYZ 20 0", "JA1XYZ 40 1", "JA2XYZ 20 2", "JA1XYZ 20 3"}
            << QList<bool>{true, true, true, false};
        QTest::newRow("letter case is one call") << QStringList{"ja1xyz 20 0", "JA1XYZ 20 5"} << QList<bool>{true, false};
        // Measured from minute 120 the call would be silent until minute 180 of a clock that now
        // shows 10. A time earlier than the last alert is therefore admitted.
        QTest::newRow("clock set back") << QStringList{"JA1XYZ 20 120", "JA1XYZ 20 10"} << QList<bool>{true, true};
    }
    void alertOncePerHour()
    {
        QFETCH(QStringList, events);
        QFETCH(QList<bool>, alerts);
        qint64 now = 0;
        // The gate asks the given function for the time, so the test moves the clock by setting
        // now. It is captured by reference and has to live as long as the gate.
        AlertGate gate([&] { return now; });
        QList<bool> got;
        for (const QString& e : events) {
            const QStringList p = e.split(u' ');
            // Minutes to milliseconds: minute 59 gives 3,540,000, just short of the hour, and
            // minute 60 gives 3,600,000.
            now = p[2].toLongLong() * 60'000;
            got << gate.admit(p[0], p[1].toInt());
        }
        QCOMPARE(got, alerts);
    }

    // In the window: needed spots alert through the gate and its clock, the
    // switch stops them and is kept in dx.ini's DXCluster section.
    void alertsInWindow()
    {
        RecordingNotifier notices;
        NotifierScope scope(&notices);
        test::TempAppFolder home;
        test::installCountryFixture(home, test::ctyExcerpt());
        const QString log = home.createLog();
        test::addContact(log, {{"CallSign", "JA1ABC"}, {"Band", 20}, {"Mode", "CW"}, {"US", "N"}});
        LogStandings::instance().logChanged();
        // Asking for the index reads the standings on the spot. The first window then finds them
        // current, and an alert comes within addSpot() itself, so the checks need no waiting.
        LogStandings::instance().index(); // read now
        const QString ini = home.file(QStringLiteral("dx.ini"));
        qint64 now = 0;
        {
            DxClusterWindow w(ini);
            // Replaces the window's gate with one on the test's clock before the first spot
            // arrives; with the real clock the quiet hour could not be made to pass.
            w.alerts = AlertGate([&] { return now; });
            QVERIFY(w.chkAlerts->isChecked());
            QVERIFY(!w.chkAlerts->accessibleName().isEmpty());
            auto spot = [&](const QString& call, double kHz) {
                DxSpot s;
                s.call = call;
                s.kHz = kHz;
                s.frequencyText = QString::number(kHz, 'f', 1);
                s.comment = QStringLiteral("CW");
                s.spotter = QStringLiteral("W3LPL");
                s.time = QTime(12, 0);
                w.addSpot(s);
            };
            spot(QStringLiteral("JA1XYZ"), 14025.0); // worked: no alert
            spot(QStringLiteral("JA1XYZ"), 7025.0);  // new band
            // Another frequency but the same call and band, so the gate refuses it and one notice
            // stands.
            spot(QStringLiteral("JA1XYZ"), 7026.0);  // again on 40 m
            QCOMPARE(notices.summaries, QStringList{QStringLiteral("New band: JA1XYZ")});
            QVERIFY(notices.bodies.first().contains(QStringLiteral("Japan")));
            QVERIFY(notices.bodies.first().contains(QStringLiteral("7.0250")));
            // Moves the clock by exactly the quiet time; the limit itself already lets an alert
            // through.
            now += AlertGate::kQuietMs;
            spot(QStringLiteral("JA1XYZ"), 7027.0);
            QCOMPARE(notices.summaries.size(), 2);
            w.chkAlerts->setChecked(false);
            // A new country would raise a notice if the switch were on, so an unchanged count
            // shows that the switch works.
            spot(QStringLiteral("KG4AC"), 14025.0);
            QCOMPARE(notices.summaries.size(), 2);
            // Highlighted all the same.
            QVERIFY(w.filter->index(0, DxClusterWindow::Call).data(Qt::BackgroundRole).isValid());
        }
        {
            // While the standings wait to be loaded again (another program
            // wrote the log) a spot waits for them instead of loading them
            // in the middle of the burst.
            DxClusterWindow w(ini);
            w.alerts = AlertGate([&] { return now; });
            test::addContact(log, {{"CallSign", "DL1AAA"}, {"Band", 40}, {"Mode", "CW"}, {"US", "N"}});
            LogStandings::instance().logChanged();
            QVERIFY(LogStandings::instance().isReading());
            // Counts how often the standings have been loaded. The same number after addSpot()
            // shows that the spot did not start a load of its own.
            const int reads = LogStandings::instance().reads();
            DxSpot s;
            s.call = QStringLiteral("KG4AC");
            s.kHz = 21025.0;
            s.frequencyText = QStringLiteral("21025.0");
            s.time = QTime(12, 0);
            // The first window left the switch off and this one has taken that over from dx.ini,
            // so it has to be turned on again for the notice.
            w.chkAlerts->setChecked(true);
            notices.summaries.clear();
            w.addSpot(s);
            QCOMPARE(LogStandings::instance().reads(), reads);
            // The standing stays empty while it is not known. It is filled in, and the notice
            // raised, once the standings have been read.
            QCOMPARE(w.filter->index(0, DxClusterWindow::StandingCol).data().toString(), QString());
            QTRY_COMPARE(w.filter->index(0, DxClusterWindow::StandingCol).data().toString(), QStringLiteral("New one"));
            QCOMPARE(notices.summaries, QStringList{QStringLiteral("New one: KG4AC")});
            // After another reading the standings are given to the rows afresh, which must not
            // raise a second notice for a spot already announced.
            LogStandings::instance().logChanged();
            QTRY_VERIFY(LogStandings::instance().isCurrent());
            QCOMPARE(notices.summaries.size(), 1);
            // Turned off last, so that dx.ini holds 0 for the two checks after this block.
            w.chkAlerts->setChecked(false);
        }
        QCOMPARE(profile::getString(QStringLiteral("DXCluster"), QStringLiteral("Alerts"), QString(), ini),
                 QStringLiteral("0"));
        DxClusterWindow again(ini);
        QVERIFY(!again.chkAlerts->isChecked());
    }

    // The notice goes to org.freedesktop.Notifications on the session bus
    // (here a bus of the test's own with a service of its own); without a
    // bus nothing waits.
    void notifierOverDbus()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            QSKIP("dbus-daemon is not installed");
        QProcess bus;
        // With --nofork the daemon stays the process started here, so that kill() reaches it.
        // --print-address=1 writes the address of the bus as one line to standard output, where
        // the test picks it up.
        bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        QVERIFY(bus.waitForStarted(5000));
        QVERIFY(QTest::qWaitFor([&] { return bus.canReadLine(); }, 5000));
        const QString address = QString::fromLatin1(bus.readLine()).trimmed();
        // Runs on every way out, a failed check included, so no daemon is left behind. The
        // connections are closed by name before the bus is ended.
        auto finish = qScopeGuard([&] {
            QDBusConnection::disconnectFromBus(QStringLiteral("service"));
            QDBusConnection::disconnectFromBus(QStringLiteral("program"));
            bus.kill();
            bus.waitForFinished(5000);
        });
        // Service and notifier get a connection each, under different names, so they meet over the
        // bus as two programs would.
        QDBusConnection serviceBus = QDBusConnection::connectToBus(address, QStringLiteral("service"));
        QVERIFY(serviceBus.isConnected());
        NotificationService service;
        // The object is registered before the name: once the name is on the bus calls may come in,
        // and they need something to answer them.
        QVERIFY(serviceBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                          QDBusConnection::ExportAllSlots));
        QVERIFY(serviceBus.registerService(QStringLiteral("org.freedesktop.Notifications")));

        DesktopNotifier n(QDBusConnection::connectToBus(address, QStringLiteral("program")));
        QElapsedTimer t;
        t.start();
        n.notify(QStringLiteral("New one: KG4AC"), QStringLiteral("Guantanamo Bay"));
        // The service lives in this same thread and can answer only when the event loop runs. A
        // notify() that waited for the answer would hold up the very thread that has to give it.
        QVERIFY(t.elapsed() < 100); // the answer comes later
        QTRY_COMPARE(service.summaries.size(), 1);
        QCOMPARE(service.bodies.first(), QStringLiteral("Guantanamo Bay"));
        QCOMPARE(service.summaries.first(), QStringLiteral("New one: KG4AC"));
        n.notify(QStringLiteral("New band: JA1XYZ"), QString());
        QTRY_COMPARE(service.summaries.size(), 2);
        // Each is a notice of its own.
        QCOMPARE(service.replaces, (QList<uint>{0u, 0u}));

        // Nothing listens at this path, so the connection is not open. notify() has to return just
        // as fast as with a bus.
        DesktopNotifier none(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                          QStringLiteral("nobus")));
        t.restart();
        none.notify(QStringLiteral("New one: KG4AC"), QString());
        QVERIFY(t.elapsed() < 100);
        QDBusConnection::disconnectFromBus(QStringLiteral("nobus"));
    }

    void rigModeForLogMode_data()
    {
        QTest::addColumn<QString>("logMode");
        QTest::addColumn<double>("hz");
        QTest::addColumn<QString>("rigMode");
        QTest::newRow("cw") << "CW" << 7.025e6 << "CW";
        // Phone takes its sideband from the frequency: 7.150 MHz gives LSB, 14.2 MHz in the next
        // row gives USB. That row also writes the mode in small letters.
        QTest::newRow("ssb below 10 MHz") << "SSB" << 7.150e6 << "LSB";
        QTest::newRow("ssb above 10 MHz") << "ssb" << 14.2e6 << "USB";
        // A data mode such as FT8 asks for Hamlib's data form of upper sideband and not for plain
        // USB.
        QTest::newRow("ft8") << "FT8" << 14.074e6 << "PKTUSB";
        QTest::newRow("rtty") << "RTTY" << 14.085e6 << "RTTY";
        // Without a mode, or with one that has no counterpart here, the answer is empty and not a
        // guess.
        QTest::newRow("none") << "" << 14.0e6 << "";
        QTest::newRow("unknown") << "HELL" << 14.0e6 << "";
    }
    void rigModeForLogMode()
    {
        QFETCH(QString, logMode);
        QFETCH(double, hz);
        QFETCH(QString, rigMode);
        // The dx:: is needed: inside this class the bare name means the test slot, which takes no
        // arguments and hides the function.
        QCOMPARE(dx::rigModeForLogMode(logMode, hz), rigMode);
    }

    // A double-click (or Enter) on a spot in the real window fills the new
    // contact and tunes a rigctld serving the dummy rig: frequency and mode
    // read back from rigctld itself.
    void spotTunesRigctld_data()
    {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<double>("kHz");
        QTest::addColumn<bool>("enterKey");
        QTest::addColumn<QString>("rigMode");
        QTest::newRow("cw, double-click") << "CW up 1" << 7025.0 << false << "CW";
        // Covers the keyboard and a half kilohertz at once: 14195.5 kHz must reach the rig as
        // 14195500 Hz, and as phone above 10 MHz it takes USB.
        QTest::newRow("ssb, Enter") << "SSB 59" << 14195.5 << true << "USB";
        QTest::newRow("ft8") << "FT8 -10 dB" << 21074.0 << false << "PKTUSB";
    }
    void spotTunesRigctld()
    {
        QFETCH(QString, comment);
        QFETCH(double, kHz);
        QFETCH(bool, enterKey);
        QFETCH(QString, rigMode);
        Rigctld rigctld;
        if (!rigctld.start())
            QSKIP("rigctld (Debian package libhamlib-utils) is not installed");
        MainWindowFixture f;
        test::installCountryFixture(f.home, test::ctyExcerpt());
        DXMain& w = f.start();
        auto* services = w.findChild<RadioServices*>();
        // Short intervals let polling and retries fit into the time a QTRY check waits. They are
        // set before apply() opens the rig.
        services->timing.pollMs = 20;
        services->timing.retryMs = 100;
        services->timing.timeoutMs = 800;
        RigSettings rs;
        rs.model = kHamlibNetRigctl;
        rs.port = rigctld.address();
        QCOMPARE(services->apply(rs), QString());
        // The rig need not be open when apply() returns, and a spot used before that would have
        // nothing to tune.
        QTRY_VERIFY(services->rig()->isOpen());
        w.findChild<QAction*>(QStringLiteral("mnuDxCluster"))->trigger();
        auto* cluster = w.findChild<DxClusterWindow*>();
        QVERIFY(cluster);
        // A spot fills only a new contact, so one is begun before the spot is used.
        w.cmdNew->click();
        DxSpot spot;
        spot.call = QStringLiteral("JA1XYZ");
        spot.kHz = kHz;
        spot.frequencyText = QString::number(kHz, 'f', 1);
        spot.comment = comment;
        spot.spotter = QStringLiteral("W3LPL");
        spot.time = QTime(12, 34);
        cluster->addSpot(spot);
        QTableView* grid = cluster->grdSpots;
        const QModelIndex cell = cluster->filter->index(0, DxClusterWindow::Call);
        if (enterKey) {
            // The key acts on the current cell, so the cell is chosen and the table given the
            // focus before Return is pressed.
            grid->setCurrentIndex(cell);
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Return);
        } else {
            QVERIFY(doubleClick(cluster, 0));
        }
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("JA1XYZ"));
        // Tuning goes on after the click, so the question is repeated until the answer fits. ask()
        // blocks this thread while it waits, and the program moves on between two tries. 7025.0
        // kHz must read back as 7025000.
        QTRY_COMPARE(rigctld.ask("f"), QString::number(qint64(kHz * 1000)));
        QTRY_COMPARE(rigctld.ask("m"), rigMode);
        // The entry follows the rig it tuned.
        QTRY_COMPARE(w.txtFreq->text().toDouble(), kHz / 1000.0);
    }
};

DX_TEST_MAIN(TestClusterWsjtx)
#include "tst_clusterwsjtx.moc"
