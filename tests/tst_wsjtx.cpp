// Contacts from WSJT-X: datagrams written here the way WSJT-X writes them,
// read by the parser, and sent over a real UDP socket on loopback to the
// main window's listener, which adds them to the log through the ADIF import.
#include "MainWindowFixture.h"
#include "WsjtxDatagram.h"

#include "app/ContactGridModel.h"
#include "exchange/AdifFile.h"
#include "exchange/AdifMapping.h"
#include "exchange/WsjtxListener.h"
#include "exchange/WsjtxMessage.h"
#include "radio/RadioServices.h"
#include "radio/RigSettings.h"
#include "shared/AppPaths.h"

#include <QBuffer>
#include <QDataStream>
#include <QLabel>
#include <QPushButton>
#include <QNetworkInterface>
#include <QSignalSpy>
#include <QUdpSocket>

using namespace dx;
using dx::test::MainWindowFixture;

namespace {

using Datagram = test::WsjtxDatagram;

// Both messages carry these two times. They lie in different minutes, 18:30 and 18:31, so a test
// that compares only to the minute still tells the start from the end.
const QDateTime kOn(QDate(2026, 12, 20), QTime(18, 30, 15), Qt::UTC);
const QDateTime kOff(QDate(2026, 12, 20), QTime(18, 31, 45), Qt::UTC);

// "QSO Logged" with every field of the current version; `fields` stops it
// after that many fields (10: what the oldest versions send).
QByteArray qsoLogged(const QString& call, const QString& mode = QStringLiteral("FT8"),
                     quint64 hz = 14'075'500, int fields = 16)
{
    Datagram d(WsjtxMessage::QsoLogged);
    // The order of these writers is the order of the fields in the message, so an entry added or
    // moved shifts what each value of `fields` means: 9 stops before Name, 10 just after it, and
    // 11 adds the time on.
    const std::function<void()> parts[] = {
        [&] { d.utc(kOff); },
        [&] { d.utf8(call); },
        [&] { d.utf8("FN42"); },
        [&] { d.u64(hz); },
        [&] { d.utf8(mode); },
        [&] { d.utf8("-10"); },
        [&] { d.utf8("-12"); },
        [&] { d.utf8("50"); },
        [&] { d.utf8("tnx fer QSO"); },
        [&] { d.utf8("Ann"); },
        [&] { d.utc(kOn); },
        [&] { d.utf8("W9OP"); },
        [&] { d.utf8("W9XYZ"); },
        [&] { d.utf8("EN52"); },
        [&] { d.utf8("1A IL"); },
        [&] { d.utf8("2B MA"); },
    };
    // The array has 16 writers and the loop does not check its bound, so `fields` must lie between
    // 0 and 16.
    for (int i = 0; i < fields; ++i)
        parts[i]();
    return d.bytes();
}

// "Logged ADIF" as WSJT-X sends it for the same contact.
QByteArray adifText(const QString& call, const QString& mode = QStringLiteral("FT8"),
                    const QString& submode = QString(), const QString& freq = QStringLiteral("14.0755"))
{
    // An ADIF length counts the bytes of the value, so it is taken from the UTF-8 form that
    // adifText returns. The call K1ABC becomes "<call:5>K1ABC ". The value goes in last, so a
    // percent sign in it is not taken for a placeholder.
    auto tag = [](const char* name, const QString& v) {
        return QStringLiteral("<%1:%2>%3 ").arg(QLatin1String(name)).arg(v.toUtf8().size()).arg(v);
    };
    QString t = QStringLiteral("\n<adif_ver:5>3.1.0\n<programid:6>WSJT-X\n<EOH>\n");
    t += tag("call", call) + tag("gridsquare", "FN42") + tag("mode", mode);
    if (!submode.isEmpty())
        t += tag("submode", submode);
    // These values repeat those in qsoLogged: 183015 and 183145 are kOn and kOff, and 14.0755 MHz
    // is 14'075'500 Hz. Change them together, or bothMessagesGiveOneContact no longer compares the
    // same contact.
    t += tag("rst_sent", "-10") + tag("rst_rcvd", "-12") + tag("qso_date", "20261220") +
         tag("time_on", "183015") + tag("qso_date_off", "20261220") + tag("time_off", "183145") +
         tag("band", "20m") + tag("freq", freq) + tag("station_callsign", "W9XYZ") +
         tag("my_gridsquare", "EN52") + tag("tx_pwr", "50") + tag("comment", "tnx fer QSO") +
         tag("name", "Ann") + tag("operator", "W9OP") + tag("stx_string", "1A IL") +
         tag("srx_string", "2B MA") + QStringLiteral("<EOR>");
    return t.toUtf8();
}

// The whole ADIF text travels as one string field after the header, so cutting bytes off the end
// leaves fewer bytes than the string's length announces.
QByteArray loggedAdif(const QString& text)
{
    return Datagram(WsjtxMessage::LoggedAdif).utf8(text).bytes();
}

// Takes the first record of the text through the ADIF reader and mapping and returns the contact.
// A failure only prints a warning, and the caller notices it when the contact returned does not
// match its expected values.
LogContact contactOf(const QByteArray& adif)
{
    QBuffer b;
    b.setData(adif);
    b.open(QIODevice::ReadOnly);
    AdifReader reader(&b);
    AdifRecord rec;
    LogContact c;
    QString reason;
    // The mapping runs only if a record was read, so the warning prints both the record's own
    // error and the reason from the mapping; either of the two steps may have failed.
    if (!reader.next(rec) || !contactFromAdif(rec, AdifContext::defaults(), c, reason))
        qWarning() << "no contact:" << rec.error << reason;
    return c;
}

// Binding to port 0 lets the system choose an unused port. The socket closes on return, which
// frees the number for the listener under test.
quint16 freeUdpPort()
{
    QUdpSocket s;
    s.bind(QHostAddress::LocalHost, 0);
    return s.localPort();
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data fills the
// table for the test of the same name, which then runs once for each row.
class TestWsjtx : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row, so a window built by a test finds this stub in
    // place of the real qrzInit.
    void init() { DXMain::qrzInit = [](const QByteArray&) { return 0; }; }
    void parse_data();
    void parse();
    void qsoLoggedEveryField();
    void bothMessagesGiveOneContact_data();
    void bothMessagesGiveOneContact();
    void duplicateFoundHoweverStored_data();
    void duplicateFoundHoweverStored();
    void listenerLogsContactsOnce();
    void contactSentAgain_data();
    void contactSentAgain();
    void arrivalKeepsTheEntryBeingTyped();
    void busyLogMakesContactsWait();
    void listenerBindsOnlyToItsAddress();
    void contactBeforeFirstActivation();
    void offByDefault();
};

// The call and type columns are checked only for datagrams that parse. Rows that expect an error
// therefore carry 0 and an empty call merely to fill the columns.
void TestWsjtx::parse_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<int>("error"); // WsjtxError
    QTest::addColumn<quint32>("type");
    QTest::addColumn<QString>("call");

    const int none = int(WsjtxError::None);
    const int bad = int(WsjtxError::Malformed);
    const QByteArray full = qsoLogged("K1ABC");
    QTest::newRow("QSO Logged, current version") << full << none << quint32(5) << "K1ABC";
    QTest::newRow("QSO Logged of an old version, ends after Name")
        << qsoLogged("K1ABC", "FT8", 14'075'500, 10) << none << quint32(5) << "K1ABC";
    // Fields after Name may be absent altogether, but one that has begun must be complete: eleven
    // fields less three bytes is an error, while exactly ten fields is a valid old message.
    QTest::newRow("QSO Logged that ends inside the time on")
        << qsoLogged("K1ABC", "FT8", 14'075'500, 11).chopped(3) << bad << quint32(0) << "";
    // The header takes 22 bytes (magic, schema, type, and the id with its length), the time off 13
    // and the length of the call 4. That makes 39, so 40 bytes end after the K of K1ABC.
    QTest::newRow("QSO Logged cut inside the call sign") << full.left(40) << bad << quint32(0) << "";
    QTest::newRow("QSO Logged that stops before Name") << qsoLogged("K1ABC", "FT8", 14'075'500, 9)
                                                       << bad << quint32(0) << "";
    // The call column is empty because the parser leaves qso.dxCall unset for this type; the call
    // sign is still inside the ADIF text.
    QTest::newRow("Logged ADIF") << loggedAdif(QString::fromUtf8(adifText("K1ABC"))) << none
                                 << quint32(12) << "";
    QTest::newRow("Logged ADIF cut short") << loggedAdif(QString::fromUtf8(adifText("K1ABC"))).chopped(10)
                                           << bad << quint32(0) << "";
    QTest::newRow("schema 4 is unknown") << Datagram(5, 4).utc(kOff).bytes()
                                         << int(WsjtxError::UnknownSchema) << quint32(0) << "";
    QTest::newRow("schema 0 is unknown") << Datagram(0, 0).bytes() << int(WsjtxError::UnknownSchema)
                                         << quint32(0) << "";
    QTest::newRow("wrong magic number") << Datagram(5, 3, QStringLiteral("WSJT-X"), 0xdeadbeef).bytes()
                                        << int(WsjtxError::NotWsjtx) << quint32(0) << "";
    // Type 0 is the heartbeat. With no body the datagram ends with the id, so the two bytes
    // removed come from the text "WSJT-X".
    QTest::newRow("header cut inside the id") << Datagram(0).bytes().chopped(2) << bad << quint32(0) << "";
    // With no bytes there is no magic number to recognise, so the result is NotWsjtx and not
    // Malformed.
    QTest::newRow("empty datagram") << QByteArray() << int(WsjtxError::NotWsjtx) << quint32(0) << "";
    // The body here is a single number, and the datagram is accepted all the same, because nothing
    // after the header is read for this type. The row also shows that schema 2 is accepted.
    QTest::newRow("heartbeat, read as far as its header")
        << Datagram(WsjtxMessage::Heartbeat, 2).u64(3).bytes() << none << quint32(0) << "";
    // A null string is written differently from an empty one, and the parser has to step over it
    // correctly to find the frequency and mode behind it. The ten fields end with Name, the
    // shortest form accepted.
    QByteArray nullGrid = Datagram(5).utc(kOff).utf8("K1ABC").nullText().u64(7'074'000).utf8("FT8")
                              .utf8("").utf8("").utf8("").utf8("").utf8("").bytes();
    QTest::newRow("null grid") << nullGrid << none << quint32(5) << "K1ABC";
}

void TestWsjtx::parse()
{
    QFETCH(QByteArray, datagram);
    QFETCH(int, error);
    QFETCH(quint32, type);
    QFETCH(QString, call);
    WsjtxError e = WsjtxError::None;
    const auto m = parseWsjtx(datagram, &e);
    QCOMPARE(int(e), error);
    // A message comes back exactly when the error is None, so callers may test either one.
    QCOMPARE(m.has_value(), error == int(WsjtxError::None));
    if (m) {
        QCOMPARE(m->type, type);
        // The id belongs to the header, so it is checked for the heartbeat too, whose body is not
        // read.
        QCOMPARE(m->id, QStringLiteral("WSJT-X"));
        QCOMPARE(m->qso.dxCall, call);
    }
}

// All thirteen texts sent are different, so two fields read in the wrong order show up in the list
// comparison.
void TestWsjtx::qsoLoggedEveryField()
{
    const auto m = parseWsjtx(qsoLogged("K1ABC"));
    QVERIFY(m);
    const WsjtxQsoLogged& q = m->qso;
    QCOMPARE(m->schema, 3u);
    QCOMPARE(q.timeOff, kOff);
    QCOMPARE(q.timeOn, kOn);
    // Comparing two QDateTime values compares moments, so a local time for the same instant would
    // pass the check above. The time spec therefore needs its own check.
    QCOMPARE(q.timeOn.timeSpec(), Qt::UTC);
    const QStringList texts{q.dxCall,   q.dxGrid,       q.mode,   q.reportSent, q.reportReceived,
                            q.txPower,  q.comments,     q.name,   q.operatorCall, q.myCall,
                            q.myGrid,   q.exchangeSent, q.exchangeReceived};
    QCOMPARE(texts, (QStringList{"K1ABC", "FN42", "FT8", "-10", "-12", "50", "tnx fer QSO", "Ann", "W9OP",
                                 "W9XYZ", "EN52", "1A IL", "2B MA"}));
    QCOMPARE(q.txFrequencyHz, quint64(14'075'500));

    // An old sender: no time on, so the contact starts when it ended.
    const auto old = parseWsjtx(qsoLogged("K1ABC", "FT8", 14'075'500, 10));
    QVERIFY(old && !old->qso.timeOn.isValid() && old->qso.myCall.isEmpty());
    // The key holds the start as year to minute in UTC, without seconds: the end time 18:31:45
    // gives 202612201831.
    QCOMPARE(wsjtxContactKey(*old).start, QStringLiteral("202612201831"));
}

void TestWsjtx::bothMessagesGiveOneContact_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("adifMode");
    QTest::addColumn<QString>("adifSubmode");
    QTest::addColumn<QString>("logMode");
    QTest::newRow("FT8") << "FT8" << "FT8" << "" << "FT8";
    // QSO Logged names the mode simply FT4, while ADIF splits it into mode MFSK and submode FT4.
    // The log has to hold FT4 either way.
    QTest::newRow("FT4, a submode of MFSK in ADIF") << "FT4" << "MFSK" << "FT4" << "FT4";
}

void TestWsjtx::bothMessagesGiveOneContact()
{
    // WSJT-X sends both messages for every contact: both must map onto the
    // same contact, so that the duplicate check drops the second one.
    QFETCH(QString, mode);
    QFETCH(QString, adifMode);
    QFETCH(QString, adifSubmode);
    QFETCH(QString, logMode);
    const auto fromQso = parseWsjtx(qsoLogged("K1ABC", mode));
    const auto fromAdif = parseWsjtx(loggedAdif(QString::fromUtf8(adifText("K1ABC", adifMode, adifSubmode))));
    QVERIFY(fromQso && fromAdif);
    // The keys are compared apart from the contacts, because they are worked out from the messages
    // directly, without the ADIF import.
    QCOMPARE(wsjtxContactKey(*fromQso), wsjtxContactKey(*fromAdif));
    // A parsed QSO Logged is turned into ADIF text by adifText(), so both kinds go through the
    // same reader and mapping from here on.
    const LogContact a = contactOf(fromQso->adifText());
    const LogContact b = contactOf(fromAdif->adifText());
    QCOMPARE(a.callSign, QStringLiteral("K1ABC"));
    QCOMPARE(a.mode, logMode);
    QCOMPARE(a.frequency, 14.0755);
    QCOMPARE(a.band, 20);
    QCOMPARE(a.date, QDate(2026, 12, 20));
    // New York is five hours behind UTC in December, so 18:30:15 becomes 13:30, and the seconds
    // are dropped.
    QCOMPARE(a.time, QStringLiteral("01:30 PM")); // New York time
    QCOMPARE(a.power, 50.0);
    // Compares the whole contact. The single checks before it prove that the values are right, and
    // not merely equal in both.
    QCOMPARE(a, b);
}

void TestWsjtx::duplicateFoundHoweverStored_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("added");
    QTest::newRow("same call sign") << "K1ABC" << 0;
    QTest::newRow("in lower case") << "k1abc" << 0;
    QTest::newRow("with blanks around it") << " K1ABC " << 0;
    QTest::newRow("with a tab after it") << "K1ABC\t" << 0;
    QTest::newRow("another call sign") << "K1ABD" << 1;
}

void TestWsjtx::duplicateFoundHoweverStored()
{
    // One contact sent by WSJT-X against a log holding the same contact
    // (same time, band and mode) under the call sign as stored.
    QFETCH(QString, stored);
    QFETCH(int, added);
    dx::test::TempAppFolder home;
    const QString log = home.createLog();
    // W0AW, W1AW and W2AW are other contacts in the log that must not be taken for duplicates.
    for (int i = 0; i < 3; ++i)
        dx::test::addContact(log, {{"CallSign", QStringLiteral("W%1AW").arg(i)}});
    dx::test::addContact(log, {{"CallSign", stored}, {"Frequency", 14.0755}, {"ContactDate", "2026-12-20"},
                               {"ContactTime", "01:30 PM"}, {"Mode", "FT8"}});
    const auto m = parseWsjtx(qsoLogged("K1ABC"));
    QVERIFY(m);
    // Calls the import directly, without window or socket, so the result depends only on the
    // search for duplicates in the log.
    const AdifImportResult r = logWsjtxContact(*m, log);
    QVERIFY(!r.failed());
    QCOMPARE(r.added, added);
    // One contact was sent, so it is counted either as added or as a duplicate, never as both.
    QCOMPARE(r.duplicates, 1 - added);
    QCOMPARE(r.addedIds.size(), added);
}

// The log starts with two contacts and ends with four: K1ABC and JA1AB are added, while DL1XX and
// VK2XX are not. contactLogged fires for every readable contact, stored or not, which is why it
// reaches five.
void TestWsjtx::listenerLogsContactsOnce()
{
    MainWindowFixture f;
    f.add({{"CallSign", "W1AW"}});
    // A contact entered by hand earlier, the same as one WSJT-X sends again.
    f.add({{"CallSign", "DL1XX"}, {"Frequency", 14.0755}, {"ContactDate", "2026-12-20"},
           {"ContactTime", "01:30 PM"}, {"Mode", "FT8"}});
    DXMain& w = f.start();
    auto* services = w.findChild<RadioServices*>();
    QVERIFY(services);
    RigSettings s;
    s.wsjtxListen = true;
    s.wsjtxPort = freeUdpPort();
    // apply returns the error as text, so an empty string means the settings took effect and the
    // listener could be started.
    QCOMPARE(services->apply(s), QString());
    WsjtxListener* listener = services->listener();
    QVERIFY(listener->isListening());
    QSignalSpy arrived(listener, &WsjtxListener::contactLogged);
    QSignalSpy dropped(listener, &WsjtxListener::datagramDropped);

    QUdpSocket wsjtx;
    // A failed check inside the lambda leaves only the lambda. The test is marked as failed but
    // runs on.
    auto send = [&](const QByteArray& d) {
        QCOMPARE(wsjtx.writeDatagram(d, QHostAddress::LocalHost, quint16(s.wsjtxPort)), qint64(d.size()));
    };

    // QSO Logged, then the Logged ADIF of the same contact: stored once.
    send(qsoLogged("K1ABC"));
    // The datagram is read only while events run, so the test has to wait here; a plain comparison
    // would still see two contacts.
    QTRY_COMPARE(f.count(), 3LL);
    QCOMPARE(w.lblMessage->text(), QStringLiteral("WSJT-X contact K1ABC logged."));
    QCOMPARE(w.gridModel->rowCount(), 3);
    const QVariantMap row = f.row(f.lastId());
    QCOMPARE(row.value("CallSign").toString(), QStringLiteral("K1ABC"));
    QCOMPARE(row.value("Frequency").toDouble(), 14.0755);
    QCOMPARE(row.value("Band").toInt(), 20);
    QCOMPARE(row.value("Mode").toString(), QStringLiteral("FT8"));
    QCOMPARE(row.value("Signal").toString(), QStringLiteral("-10"));
    QCOMPARE(row.value("RSTr").toString(), QStringLiteral("-12"));
    QCOMPARE(row.value("ContactTime").toString(), QStringLiteral("01:30 PM"));
    QCOMPARE(row.value("Comment").toString(), QStringLiteral("tnx fer QSO"));
    // The grid square, name, end time and station data WSJT-X sends are kept.
    QCOMPARE(row.value("Grid").toString(), QStringLiteral("FN42"));
    QCOMPARE(row.value("Name").toString(), QStringLiteral("Ann"));
    QCOMPARE(row.value("TimeOff").toString(), QStringLiteral("183145"));
    QCOMPARE(row.value("StationCallsign").toString(), QStringLiteral("W9XYZ"));
    QCOMPARE(row.value("Operator").toString(), QStringLiteral("W9OP"));
    QCOMPARE(row.value("MyGrid").toString(), QStringLiteral("EN52"));
    QCOMPARE(row.value("SrxString").toString(), QStringLiteral("2B MA"));
    send(loggedAdif(QString::fromUtf8(adifText("K1ABC"))));
    // The number of contacts does not change for the second message, so the wait is on the signal.
    // Checking the count alone would pass before the datagram was even read.
    QTRY_COMPARE(arrived.count(), 2);
    QCOMPARE(f.count(), 3LL);
    QCOMPARE(w.lblMessage->text(), QStringLiteral("WSJT-X contact K1ABC logged.")); // the twin says nothing

    // Unreadable datagrams: dropped, counted, nothing stored.
    send(qsoLogged("N0CUT").left(60));
    send(Datagram(WsjtxMessage::QsoLogged, 4).utc(kOff).utf8("N0NEW").bytes());
    QTRY_COMPARE(dropped.count(), 2);
    QCOMPARE(listener->dropped(), 2);
    QCOMPARE(f.count(), 3LL);
    QCOMPARE(w.lblMessage->text(), QStringLiteral("WSJT-X message unreadable, dropped (2 so far)."));

    // A contact already in the log is skipped and said so.
    send(qsoLogged("DL1XX"));
    // DL1XX was in the log before the window started and no earlier message named it, so it is
    // reported as a duplicate and not passed over in silence like the second K1ABC message.
    QTRY_COMPARE(arrived.count(), 3);
    QCOMPARE(f.count(), 3LL);
    QCOMPARE(w.lblMessage->text(), QStringLiteral("WSJT-X contact DL1XX already in the log."));

    // Logged ADIF alone is enough; one outside the bands is refused, not half-stored.
    send(loggedAdif(QString::fromUtf8(adifText("JA1AB", "MFSK", "FT4", "7.0475"))));
    QTRY_COMPARE(f.count(), 4LL);
    QCOMPARE(f.row(f.lastId()).value("Mode").toString(), QStringLiteral("FT4"));
    send(qsoLogged("VK2XX", "FT8", 100'174'000));
    QTRY_COMPARE(arrived.count(), 5);
    QCOMPARE(f.count(), 4LL);
    // Only the start of the text is compared, because the reason for the refusal follows it.
    QVERIFY2(w.lblMessage->text().startsWith(QStringLiteral("WSJT-X contact VK2XX not logged: ")),
             qPrintable(w.lblMessage->text()));
    // A refused contact came from a readable datagram, so it does not add to the dropped count.
    QCOMPARE(listener->dropped(), 2);
}

// The status is the text left after the last message. The other kind of message for the same
// contact is its normal partner and leaves "logged" standing; a kind that has already come means
// the contact was sent again.
void TestWsjtx::contactSentAgain_data()
{
    // The messages sent for one contact, in order ("qso": QSO Logged, "adif": Logged ADIF).
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("status");
    const QString logged = QStringLiteral("WSJT-X contact K1ABC logged.");
    const QString again = QStringLiteral("WSJT-X contact K1ABC already in the log.");
    QTest::newRow("QSO Logged, then Logged ADIF") << QStringList{"qso", "adif"} << logged;
    QTest::newRow("Logged ADIF, then QSO Logged") << QStringList{"adif", "qso"} << logged;
    QTest::newRow("QSO Logged twice") << QStringList{"qso", "qso"} << again;
    QTest::newRow("Logged ADIF twice") << QStringList{"adif", "adif"} << again;
    QTest::newRow("both, then QSO Logged again") << QStringList{"qso", "adif", "qso"} << again;
}

void TestWsjtx::contactSentAgain()
{
    QFETCH(QStringList, sent);
    QFETCH(QString, status);
    MainWindowFixture f;
    f.add({{"CallSign", "W1AW"}});
    DXMain& w = f.start();
    auto* services = w.findChild<RadioServices*>();
    RigSettings s;
    s.wsjtxListen = true;
    s.wsjtxPort = freeUdpPort();
    QCOMPARE(services->apply(s), QString());
    QSignalSpy arrived(services->listener(), &WsjtxListener::contactLogged);
    QUdpSocket wsjtx;
    for (const QString& kind : sent) {
        const QByteArray d = kind == QLatin1String("qso") ? qsoLogged("K1ABC")
                                                          : loggedAdif(QString::fromUtf8(adifText("K1ABC")));
        QCOMPARE(wsjtx.writeDatagram(d, QHostAddress::LocalHost, quint16(s.wsjtxPort)), qint64(d.size()));
        // The target is fixed before the wait starts, since the count rises only while
        // QTRY_COMPARE runs events. Waiting after each send also keeps the messages in the order
        // of the row.
        const int expected = int(arrived.count()) + 1;
        QTRY_COMPARE(arrived.count(), expected);
    }
    // W1AW and a single K1ABC, whatever the row sends.
    QCOMPARE(f.count(), 2LL);
    QCOMPARE(w.lblMessage->text(), status);
}

void TestWsjtx::arrivalKeepsTheEntryBeingTyped()
{
    MainWindowFixture f;
    f.add({{"CallSign", "W1AW"}});
    DXMain& w = f.start();
    auto* services = w.findChild<RadioServices*>();
    RigSettings s;
    s.wsjtxListen = true;
    s.wsjtxPort = freeUdpPort();
    QCOMPARE(services->apply(s), QString());
    w.cmdNew->click();
    MainWindowFixture::type(w.txtFreq, QStringLiteral("21.2"));
    MainWindowFixture::type(w.cboCallSign->lineEdit(), QStringLiteral("g4abc"));

    QUdpSocket wsjtx;
    wsjtx.writeDatagram(qsoLogged("K1ABC"), QHostAddress::LocalHost, quint16(s.wsjtxPort));
    QTRY_COMPARE(f.count(), 2LL);
    // The new contact does reach the grid and the counter; only the entry fields have to stay as
    // they are.
    QCOMPARE(w.gridModel->rowCount(), 2);
    QCOMPARE(w.lblCount->text(), QStringLiteral(" 2"));
    QCOMPARE(w.lblMessage->text(), QStringLiteral("WSJT-X contact K1ABC logged."));
    QVERIFY(w.IsNew);
    QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("G4ABC"));
    // The form itself turns g4abc into capitals and 21.2 into four decimals. Had the arrival
    // filled the form, K1ABC and 14.0755 would stand here.
    QCOMPARE(w.txtFreq->text(), QStringLiteral("21.2000"));
}

void TestWsjtx::busyLogMakesContactsWait()
{
    // Another import holds the log (the window's own one lets events run
    // while it writes): contacts wait in order, the window does not.
    MainWindowFixture f;
    f.add({{"CallSign", "W1AW"}});
    DXMain& w = f.start();
    auto* services = w.findChild<RadioServices*>();
    // Shortens the pause between two attempts to store, so that several of them fit into the wait
    // below.
    services->busyRetryMs = 50;
    RigSettings s;
    s.wsjtxListen = true;
    s.wsjtxPort = freeUdpPort();
    QCOMPARE(services->apply(s), QString());
    auto writer = Database::open(f.log);
    // BEGIN IMMEDIATE takes the write lock of the database at once and keeps it until COMMIT, so
    // the window's own connection cannot store anything in between.
    writer->query(QStringLiteral("BEGIN IMMEDIATE"));
    writer->execute(QStringLiteral("UPDATE dx_contact SET Comment = 'busy'"));

    QUdpSocket wsjtx;
    wsjtx.writeDatagram(qsoLogged("K1ABC"), QHostAddress::LocalHost, quint16(s.wsjtxPort));
    QTRY_COMPARE(w.lblMessage->text(), QStringLiteral("WSJT-X contact K1ABC waits: the log is busy."));
    wsjtx.writeDatagram(qsoLogged("K2ABC"), QHostAddress::LocalHost, quint16(s.wsjtxPort));
    QTRY_COMPARE(services->waitingContacts(), qsizetype(2));
    // Three retry periods, 150 ms, pass with the lock still held. Two contacts waiting afterwards
    // means that failed attempts neither lose a contact nor queue it twice.
    QTest::qWait(3 * services->busyRetryMs);
    QCOMPARE(services->waitingContacts(), qsizetype(2));

    writer->query(QStringLiteral("COMMIT"));
    QTRY_COMPARE(f.count(), 3LL);
    QCOMPARE(services->waitingContacts(), qsizetype(0));
    QCOMPARE(w.lblMessage->text(), QStringLiteral("WSJT-X contact K2ABC logged."));
    // The contact stored last is the one sent last, which shows that the queue is emptied in order
    // of arrival.
    QCOMPARE(f.row(f.lastId()).value("CallSign").toString(), QStringLiteral("K2ABC"));
}

void TestWsjtx::listenerBindsOnlyToItsAddress()
{
    WsjtxListener listener;
    const quint16 port = freeUdpPort();
    QVERIFY2(listener.listen(QHostAddress::LocalHost, port), qPrintable(listener.errorString()));
    QSignalSpy arrived(&listener, &WsjtxListener::contactLogged);
    QUdpSocket wsjtx;
    // 127.0.0.2 is this machine too, but not the address chosen.
    wsjtx.writeDatagram(qsoLogged("N0OTHER"), QHostAddress(QStringLiteral("127.0.0.2")), port);
    wsjtx.writeDatagram(qsoLogged("K1ABC"), QHostAddress::LocalHost, port);
    QTRY_COMPARE(arrived.count(), 1);
    // Gives a datagram wrongly accepted from the other address time to show up, since the wait
    // above ends at the first arrival.
    QTest::qWait(20);
    QCOMPARE(arrived.count(), 1);
    QCOMPARE(arrived.first().first().value<WsjtxMessage>().qso.dxCall, QStringLiteral("K1ABC"));

    // A second listener on the same unicast address and port is refused, with a reason.
    WsjtxListener second;
    QVERIFY(!second.listen(QHostAddress::LocalHost, port));
    QVERIFY(!second.errorString().isEmpty());
    // Text that is not an address gives a null QHostAddress, which listen has to refuse as well.
    QVERIFY(!second.listen(QHostAddress(QStringLiteral("not an address")), port));

    // A multicast group is joined, and shared with other programs.
    const QHostAddress group(QStringLiteral("239.255.19.19"));
    WsjtxListener a, b;
    const quint16 mport = freeUdpPort();
    // Only the first listener may skip the test. Once it has joined, multicast works here, so a
    // failure of the second one is a real failure to share the port.
    if (!a.listen(group, mport))
        QSKIP(qPrintable(QStringLiteral("no multicast here: ") + a.errorString()));
    QVERIFY2(b.listen(group, mport), qPrintable(b.errorString()));
    QSignalSpy gotA(&a, &WsjtxListener::contactLogged), gotB(&b, &WsjtxListener::contactLogged);
    QUdpSocket sender;
    // Qt needs the socket bound before multicast options can be set on it, and the group is an
    // IPv4 address.
    sender.bind(QHostAddress::AnyIPv4, 0);
    sender.setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
    sender.writeDatagram(qsoLogged("K1ABC"), group, mport);
    // A system may accept the join and still not return its own multicast datagrams, so a second
    // without an arrival skips the rest.
    if (!QTest::qWaitFor([&] { return gotA.count() == 1; }, 1000))
        QSKIP("multicast datagrams do not loop back on this machine");
    QTRY_COMPARE(gotB.count(), 1);
    // WSJT-X on the same machine sends its multicast through the loopback interface.
    QNetworkInterface loopback;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
        if (i.flags().testFlag(QNetworkInterface::IsLoopBack))
            loopback = i;
    if (!loopback.isValid())
        return;
    QUdpSocket local;
    local.bind(QHostAddress::AnyIPv4, 0);
    // Sends through the loopback interface instead of the system's default one. Both listeners
    // hear it only if they have joined the group on that interface too.
    local.setMulticastInterface(loopback);
    local.writeDatagram(qsoLogged("K1ABC"), group, mport);
    QTRY_COMPARE(gotA.count(), 2);
    QTRY_COMPARE(gotB.count(), 2);
}

void TestWsjtx::contactBeforeFirstActivation()
{
    // The listener starts with the window; a contact arriving before the
    // window first shows the log is stored and then shown with the rest.
    MainWindowFixture f;
    f.add({{"CallSign", "W1AW"}});
    RigSettings s;
    s.wsjtxListen = true;
    s.wsjtxPort = freeUdpPort();
    // The settings must be in the ini file before the window is built, because this test never
    // calls apply: the window reads them by itself and starts listening.
    QVERIFY(s.save(iniPath()));
    DXMain& w = f.construct();
    auto* services = w.findChild<RadioServices*>();
    QVERIFY(services->listener()->isListening());
    QSignalSpy arrived(services->listener(), &WsjtxListener::contactLogged);
    QUdpSocket wsjtx;
    wsjtx.writeDatagram(qsoLogged("K1ABC"), QHostAddress::LocalHost, quint16(s.wsjtxPort));
    QTRY_COMPARE(arrived.count(), 1);
    QCOMPARE(f.count(), 2LL);
    // The window has not loaded the log yet, so the contact was stored without the grid.
    QVERIFY(!w.autoload);
    f.start();
    // Two rows, not three: loading the log shows the early contact once.
    QCOMPARE(w.gridModel->rowCount(), 2);
    QCOMPARE(w.lblCount->text(), QStringLiteral(" 2"));
}

void TestWsjtx::offByDefault()
{
    MainWindowFixture f;
    // The ini file holds a call sign but no radio settings, so this covers a user whose file lacks
    // them, not only a missing file. Closing it writes the text out before the window starts.
    QFile ini(f.home.file(QStringLiteral("dx.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[CallSign]\r\nCall=W9XYZ\r\n");
    ini.close();
    DXMain& w = f.start();
    auto* services = w.findChild<RadioServices*>();
    QVERIFY(services);
    QCOMPARE(services->settings(), RigSettings());
    QVERIFY(!services->listener()->isListening());
    QVERIFY(!services->rig());
}

// Supplies main for the test program. The moc file has to be included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
DX_TEST_MAIN(TestWsjtx)
#include "tst_wsjtx.moc"
