// DX cluster spots: the lines of the node programs read as spots or text,
// the connection to a node (login, lines cut in two, a dropped connection
// tried again), and the log's standing of a spotted station.
#include "CountryFixture.h"
#include "TestSupport.h"

#include "cluster/ClusterClient.h"
#include "cluster/DxSpot.h"
#include "cluster/SpotStanding.h"
#include "entities/LogStandings.h"
#include "entities/Standings.h"
#include "session/LogEntry.h"
#include "session/LogSession.h"
#include "tools/DxClusterWindow.h"
#include "platform/Profile.h"
#include "ScriptedUi.h"
#include "store/DbEngine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>

using namespace dx;

namespace {

// A node of the test's own on 127.0.0.1: it sends what the test gives it
// and keeps what the client sent.
class FakeNode : public QObject {
public:
    // Listening without a port number lets the system pick a free one, which the tests read back
    // through port(). Connections are accepted and bytes are read on the event loop, so received
    // and client change only while a test waits.
    FakeNode()
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting sockets, hence the loop.
            // client moves on to the newest socket, while an older one keeps adding to the same
            // received. The count of connections lets a test tell a reconnect from the first try.
            while (QTcpSocket* s = server.nextPendingConnection()) {
                client = s;
                ++connections;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { received += s->readAll(); });
                // The greeting is read at the moment of accepting, so a test has to set it before
                // the client connects. Left empty, the node stays silent.
                if (!greeting.isEmpty())
                    s->write(greeting);
            }
        });
    }
    quint16 port() const { return server.serverPort(); }
    // Writes to the newest connection, so a client must have connected before: until then the
    // pointer is null. The flush hands the bytes to the system at once instead of on the next pass
    // of the event loop.
    void send(const QByteArray& bytes)
    {
        client->write(bytes);
        client->flush();
    }
    // Searches all that has been received so far, not just what is new. A test that expects the
    // same text a second time has to clear received first or ask for a longer run of bytes. The
    // wait runs the event loop, without which the node's own sockets would not be served.
    bool waitFor(const QByteArray& text, int ms = 3000)
    {
        return QTest::qWaitFor([&] { return received.contains(text); }, ms);
    }
    QTcpServer server;
    // The socket belongs to the server; this pointer turns null by itself when the socket is
    // deleted.
    QPointer<QTcpSocket> client;
    QByteArray greeting;
    // The bytes of all connections run together here in the order they arrive.
    QByteArray received;
    int connections = 0;
};

// The entry as the window fills it.
class FakeEntry : public LogEntry {
public:
    // Set to false, this makes the entry stand for a contact that is not new, which useSpot() has
    // to leave alone.
    bool newEntry = true;
    QString call, freq, bandCaption, bandNumber, modeName;
    bool isNew() const override { return newEntry; }
    QString callSign() const override { return call; }
    void setCallSign(const QString& t) override { call = t; }
    QString frequency() const override { return freq; }
    void setFrequency(const QString& t) override { freq = t; }
    // The number is what window() compares: 20 for a spot on 14025.0 kHz.
    void setBand(const QString& c, const QString& n) override { bandCaption = c; bandNumber = n; }
    void focusFrequency() override {}
    // The modes on offer to the window. setMode() keeps what it is given without checking it
    // against this list.
    QStringList modes() const override { return {QStringLiteral("CW"), QStringLiteral("SSB"), QStringLiteral("FT8")}; }
    QString mode() const override { return modeName; }
    void setMode(const QString& m) override { modeName = m; }
};

} // namespace

// LogStandings is one instance for the whole process, while logs and folders are made afresh for a
// test. The tests that create a log therefore call logChanged() before they look at a window, or
// the standings could still be those of an earlier log.
class TestCluster : public QObject {
    Q_OBJECT
private slots:
    // A row holds a line and the fields expected from it. The frequency is there twice, as written
    // and as a number, because the parser has to keep the text "7003.25" as well as its value. The
    // last column serves two fields, since no row has both a locator and a date.
    void spotLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("spotter");
        QTest::addColumn<QString>("freq");
        QTest::addColumn<double>("kHz");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("extra"); // locator or sh/dx date

        // DX Spider, as it arrives with BEL characters.
        QTest::newRow("dx spider") << "DX de W3LPL:     14025.0  JA1XYZ       CW up 1                     1234Z\a\a"
                                   << "W3LPL" << "14025.0" << 14025.0 << "JA1XYZ" << "CW up 1" << "1234Z" << "";
        // AR-Cluster: other columns, a -# skimmer spotter, two decimals.
        QTest::newRow("ar-cluster skimmer") << "DX de DK8NE-#:   7003.25 DL1ABC   CW 23 dB 28 WPM CQ  0001Z"
                                            << "DK8NE-#" << "7003.25" << 7003.25 << "DL1ABC"
                                            << "CW 23 dB 28 WPM CQ" << "0001Z" << "";
        // CC Cluster appends the spotter's locator after the time.
        QTest::newRow("cc cluster locator") << "DX de K1TTT:     3525.0  VP8/G3XYZ    tnx qso  2359Z FN32"
                                            << "K1TTT" << "3525.0" << 3525.0 << "VP8/G3XYZ" << "tnx qso"
                                            << "2359Z" << "FN32";
        // The call comes in small letters and has to come out in capitals. With nothing between
        // call and time the comment is empty, and a frequency without a decimal point keeps its
        // text, "50313".
        QTest::newRow("no comment, whole kHz") << "DX de N0AX: 50313 ja1abc 0612Z"
                                               << "N0AX" << "50313" << 50313.0 << "JA1ABC" << "" << "0612Z" << "";
        // A locator in front of the time is part of the comment. Just what follows the time is
        // taken as the spotter's locator, as FN32 above, so the last column is empty here although
        // JO22 stands in the line.
        QTest::newRow("microwave, three decimals") << "DX de G4ABC:  10368100.125 PA0XYZ  JO22 tnx 1000Z"
                                                   << "G4ABC" << "10368100.125" << 10368100.125 << "PA0XYZ"
                                                   << "JO22 tnx" << "1000Z" << "";
        // This form starts with the frequency, has the date before the time and the comment after
        // it, and names the spotter last in angle brackets. The brackets are taken off, and the
        // fields come out as they do for a "DX de" line.
        QTest::newRow("sh/dx answer") << "14025.0  JA1XYZ      25-Dec-2026 1234Z  CW up 1  <W3LPL>"
                                      << "W3LPL" << "14025.0" << 14025.0 << "JA1XYZ" << "CW up 1" << "1234Z"
                                      << "25-Dec-2026";
        // Leading spaces, a day of one digit and a carriage return at the end must not disturb the
        // reading. The -2 stays part of the spotter's call.
        QTest::newRow("sh/dx without comment") << "  7074.0 DL1AAA  5-Jan-2027 0915Z <DK0XX-2>\r"
                                               << "DK0XX-2" << "7074.0" << 7074.0 << "DL1AAA" << "" << "0915Z"
                                               << "5-Jan-2027";
    }
    void spotLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, spotter);
        QFETCH(QString, freq);
        QFETCH(double, kHz);
        QFETCH(QString, call);
        QFETCH(QString, comment);
        QFETCH(QString, time);
        QFETCH(QString, extra);
        // The parser counts dropped lines over its lifetime, so a new one per row keeps the count
        // below to this line alone.
        SpotParser parser;
        const SpotParser::Line out = parser.parse(line);
        QCOMPARE(out.kind, SpotParser::Kind::Spot);
        QCOMPARE(out.spot.spotter, spotter);
        QCOMPARE(out.spot.frequencyText, freq);
        // QCOMPARE allows two doubles a tiny relative difference, so decimals need not match to
        // the last bit.
        QCOMPARE(out.spot.kHz, kHz);
        QCOMPARE(out.spot.call, call);
        QCOMPARE(out.spot.comment, comment);
        QCOMPARE(out.spot.timeText(), time);
        // The date is compared where there is one, else the locator. A row with an empty last
        // column thus requires both to be empty.
        QCOMPARE(out.spot.date.isEmpty() ? out.spot.locator : out.spot.date, extra);
        QCOMPARE(parser.dropped(), 0);
    }

    // Lines that are not spots are text; a "DX de" line that is not a
    // whole spot is dropped and counted.
    void otherLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("announcement") << "To ALL de G0ABC: contest this weekend" << false;
        QTest::newRow("wwv") << "WWV de W0MU <18>:   SFI=150, A=5, K=1, No Storms -> No Storms" << false;
        // A prompt carries a date and a time much as an sh/dx line does, but it starts with a call
        // where that line has its frequency.
        QTest::newRow("prompt") << "K1ABC de GB7XYZ 25-Dec-2026 0612Z dxspider >" << false;
        // A frequency inside a line does not make it a spot, nor a broken one: the beginning of
        // the line decides.
        QTest::newRow("talk") << "K1ABC de G0ABC: 14025.0 later?" << false;
        QTest::newRow("empty") << "" << false;
        // From here on the lines begin as spots do, but one part is missing or out of range: no
        // time, hour 25, no frequency, a line that ends early, a frequency of zero. The last row
        // does the same to the sh/dx form, so a line without "DX de" can be dropped and counted
        // too.
        QTest::newRow("no time") << "DX de W3LPL:     14025.0  JA1XYZ       CW up 1" << true;
        QTest::newRow("hour 25") << "DX de W3LPL:     14025.0  JA1XYZ       CW  2512Z" << true;
        QTest::newRow("no frequency") << "DX de W3LPL:  JA1XYZ  CW 1234Z" << true;
        QTest::newRow("cut short") << "DX de W3LPL:     140" << true;
        QTest::newRow("frequency zero") << "DX de W3LPL: 0.0 JA1XYZ CW 1234Z" << true;
        QTest::newRow("sh/dx minute 61") << "14025.0  JA1XYZ  25-Dec-2026 1261Z  CW  <W3LPL>" << true;
    }
    void otherLines()
    {
        QFETCH(QString, line);
        QFETCH(bool, dropped);
        SpotParser parser;
        // The line end is added here and the text is compared with the bare line below, so the
        // parser has to take it off.
        const SpotParser::Line out = parser.parse(line + QStringLiteral("\r\n"));
        QCOMPARE(out.kind, dropped ? SpotParser::Kind::Dropped : SpotParser::Kind::Text);
        QCOMPARE(parser.dropped(), dropped ? 1 : 0);
        if (!dropped)
            QCOMPARE(out.text, line);
    }

    // The login prompt of each node program is answered with the call sign,
    // the command after login goes once the node greets, and the lines that
    // follow come out as spots and text, one cut across two packets too.
    void loginAndLines_data()
    {
        // The first two prompts stop without a line end, so the client has to recognise a prompt
        // in a line that is still open. The third one ends its line.
        QTest::addColumn<QByteArray>("prompt");
        QTest::newRow("dx spider") << QByteArray("Hello from GB7XYZ\r\n\r\nlogin: ");
        QTest::newRow("ar-cluster") << QByteArray("AR-Cluster node\r\nPlease enter your call: ");
        QTest::newRow("cc cluster") << QByteArray("CC-Cluster\r\nPlease enter your callsign:\r\n");
    }
    void loginAndLines()
    {
        QFETCH(QByteArray, prompt);
        FakeNode node;
        node.greeting = prompt;
        ClusterClient client;
        // Both spies are attached before connecting, so that nothing the client reports can slip
        // past them.
        QSignalSpy spots(&client, &ClusterClient::spotReceived);
        QSignalSpy texts(&client, &ClusterClient::textReceived);
        // The call is given in small letters and must reach the node in capitals, as the wait
        // below shows.
        client.connectTo(QStringLiteral("127.0.0.1"), node.port(), QStringLiteral("k1abc"),
                         QStringLiteral("set/filter dxbm/pass 20"));
        QVERIFY(node.waitFor("K1ABC\r\n"));
        QVERIFY(client.isLoggedIn());
        QVERIFY(client.status().contains(QStringLiteral("K1ABC")));
        // At this point the call has been sent, but the node has not greeted yet, so the command
        // must still be held back.
        QVERIFY(!node.received.contains("set/filter"));
        node.send("Hello K1ABC, this is GB7XYZ\r\nK1ABC de GB7XYZ 25-Dec-2026 0612Z dxspider >\r\n");
        // The two lines have to stand side by side in what the node received: nothing else may be
        // sent between the call and the command.
        QVERIFY(node.waitFor("K1ABC\r\nset/filter dxbm/pass 20\r\n"));
        // One write holds four cases: a whole spot, a text line, a broken spot, and a spot cut in
        // the middle of the call DL1ABC. Just the first may have been reported as a spot when the
        // counting starts.
        node.send("DX de W3LPL:     14025.0  JA1XYZ       CW up 1     1234Z\a\a\r\n"
                  "WWV de W0MU <18>:   SFI=150, A=5, K=1\r\n"
                  "DX de W3LPL:  garbage\r\n"
                  "DX de DK8NE-#:   7003.2  DL1A");
        QVERIFY(QTest::qWaitFor([&] { return spots.count() == 1; }, 3000));
        // Gives a half line taken for a whole one time to show up before the spots are counted
        // again.
        QTest::qWait(50);
        QCOMPARE(spots.count(), 1);
        // The rest of the cut line turns DL1A into DL1ABC. A client that parsed packet by packet
        // would find no time in the first half and no "DX de" in the second, and this spot would
        // be lost.
        node.send("BC   CW 23 dB  0001Z\r\n");
        QVERIFY(QTest::qWaitFor([&] { return spots.count() == 2; }, 3000));
        QCOMPARE(spots.at(0).at(0).value<DxSpot>().call, QStringLiteral("JA1XYZ"));
        const DxSpot cut = spots.at(1).at(0).value<DxSpot>();
        QCOMPARE(cut.call, QStringLiteral("DL1ABC"));
        QCOMPARE(cut.kHz, 7003.2);
        // The one is the garbage line. The cut line must not have been counted while it waited for
        // its second half.
        QCOMPARE(client.droppedSpots(), 1);
        QStringList shown;
        for (const auto& t : texts)
            shown << t.at(0).toString();
        QVERIFY(shown.contains(QStringLiteral("WWV de W0MU <18>:   SFI=150, A=5, K=1")));
        // A dropped line is counted but not passed on as text either.
        QVERIFY(!shown.join(u'\n').contains(QStringLiteral("garbage")));

        QVERIFY(client.send(QStringLiteral("sh/dx 5")));
        QVERIFY(node.waitFor("sh/dx 5\r\n"));
        // An idle connection is kept open with empty lines.
        client.setKeepAlive(20);
        // After the command's own line end come two empty lines. Two, not one, show that the timer
        // goes on and does not fire just once.
        QVERIFY(node.waitFor("sh/dx 5\r\n\r\n\r\n"));
    }

    // A dropped connection is tried again after a wait that doubles, the
    // status says so, and a new login follows; Disconnect stops the tries.
    void dropAndReconnect()
    {
        FakeNode node;
        node.greeting = "login: ";
        ClusterClient client;
        // A base of 50 ms keeps the test short. nextRetryMs() tells the wait before the next try
        // and equals the base as long as nothing has failed.
        client.setRetryBase(50);
        QCOMPARE(client.nextRetryMs(), 50);
        client.connectTo(QStringLiteral("127.0.0.1"), node.port(), QStringLiteral("K1ABC"));
        QVERIFY(node.waitFor("K1ABC\r\n"));
        // waitFor() looks at all that was received, so without clearing it the first login would
        // pass for the second.
        node.received.clear();
        // The node ends the connection here, which the client must take as a drop and try again,
        // in contrast to its own disconnectFromNode() below.
        node.client->disconnectFromHost();
        QVERIFY(QTest::qWaitFor([&] { return client.status().contains(QStringLiteral("trying again")); }, 3000));
        QVERIFY(node.waitFor("K1ABC\r\n"));
        QCOMPARE(node.connections, 2);
        QVERIFY(client.isLoggedIn());

        // A node that is gone: each try waits twice as long, up to a minute.
        node.server.close();
        // Closing the server turns away new connections but leaves the open one standing, so that
        // one has to be ended as well before the client starts its tries.
        node.client->disconnectFromHost();
        // Doubling from 50 gives 100 and then 200, so reaching 200 takes at least two doublings.
        QVERIFY(QTest::qWaitFor([&] { return client.nextRetryMs() >= 200; }, 5000));
        client.disconnectFromNode();
        QCOMPARE(client.status(), QStringLiteral("Disconnected"));
        // A wait of 200 from a base of 50 is a factor of at least four, and disconnecting has not
        // reset it. Applied to the new base it would give 80000 ms or more, which is cut to the
        // limit.
        client.setRetryBase(20000);
        QCOMPARE(client.nextRetryMs(), ClusterClient::kMaxRetryMs);
    }

    void settingsInDxIni()
    {
        test::TempAppFolder home;
        const QString ini = home.file(QStringLiteral("dx.ini"));
        // Before anything has been saved, load() answers with the default port.
        QCOMPARE(ClusterSettings::load(ini).port, 7300);
        ClusterSettings s;
        s.host = QStringLiteral("dxc.example.net");
        s.port = 7373;
        s.loginCommand = QStringLiteral("sh/dx 30");
        QVERIFY(s.save(ini));
        // A second object is filled from the file, so the values must have made the way through
        // dx.ini and cannot come from memory.
        const ClusterSettings back = ClusterSettings::load(ini);
        QCOMPARE(back.host, s.host);
        QCOMPARE(back.port, 7373);
        QCOMPARE(back.loginCommand, s.loginCommand);
    }

    // The standing of a spot: its band from the frequency, its mode from
    // the comment where it names one.
    void spotStandings_data()
    {
        // The rows are judged against the two contacts that spotStandings() puts into the index:
        // JA1ABC on 20 m in CW, confirmed, and DL1AAA on 40 m in FT8, not confirmed. The spotted
        // calls are others, so a match goes by the country of the call and not by the call itself.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("standing");
        QTest::addColumn<bool>("needed");
        QTest::newRow("worked and confirmed") << "DX de W3LPL: 14025.0 JA1XYZ CW 1234Z" << "Confirmed" << false;
        // 7025.0 kHz lies in 40 m, where the index has a German contact but none with Japan.
        QTest::newRow("new band") << "DX de W3LPL: 7025.0 JA1XYZ CW 1234Z" << "New band" << true;
        // 14074.0 kHz is 20 m again, where Japan is confirmed in CW; FT8 in the comment makes the
        // difference.
        QTest::newRow("new mode") << "DX de W3LPL: 14074.0 JA1XYZ FT8 -10 dB 1234Z" << "New mode" << true;
        QTest::newRow("worked") << "DX de W3LPL: 7074.0 DL2ZZ FT8 1234Z" << "Worked" << false;
        // The comment names no mode, which does not matter here: the index holds no contact with
        // the country of KG4AC at all.
        QTest::newRow("new one") << "DX de W3LPL: 14200.0 KG4AC 1234Z" << "New one" << true;
    }
    void spotStandings()
    {
        QFETCH(QString, line);
        QFETCH(QString, standing);
        QFETCH(bool, needed);
        test::TempAppFolder home;
        const QString path = test::installCountryFixture(home, test::ctyExcerpt());
        auto resolver = std::make_shared<CallResolver>(CallResolver::fromDatabase(*Database::open(path)));
        StandingsIndex index(resolver);
        // The last value says whether the contact is confirmed. True here leads to "Confirmed" in
        // the first row, false on the next line leaves DL2ZZ at "Worked".
        index.add({QStringLiteral("JA1ABC"), 20, QStringLiteral("CW"), true});
        index.add({QStringLiteral("DL1AAA"), 40, QStringLiteral("FT8"), false});
        SpotParser parser;
        const Standing s = spotStanding(parser.parse(line).spot, index);
        QCOMPARE(standingText(s.kind), standing);
        QCOMPARE(isNeeded(s.kind), needed);
    }

    // "Not confirmed yet": worked on the spot's band and mode class, not
    // confirmed, with the card sent or the contact uploaded to LoTW — read
    // from the log (the full read and the kept counts agree) and shown so in
    // the window.
    void notConfirmedYet_data()
    {
        // The contact is a set of log columns. The spot in the test is the same for all rows,
        // DL2ZZ on 14025.0 kHz in CW, so a row differs from the next only in what the log says of
        // DL1AAA.
        QTest::addColumn<QVariantMap>("contact");
        QTest::addColumn<QString>("standing");
        const QVariantMap base{{"CallSign", "DL1AAA"}, {"Band", 20}, {"Mode", "CW"}, {"US", "N"}};
        // Works on a copy, so base stays unchanged for the next row. insert() replaces a value
        // that is already there, which lets a row change Band or Mode as well as add a column.
        auto with = [&](const QVariantMap& more) {
            QVariantMap m = base;
            for (auto it = more.cbegin(); it != more.cend(); ++it)
                m.insert(it.key(), it.value());
            return m;
        };
        QTest::newRow("nothing asked") << base << "Worked";
        QTest::newRow("card sent") << with({{"QslSent", "Y"}}) << "Not confirmed yet";
        // A small letter with a space behind it has to count as Y.
        QTest::newRow("uploaded to LoTW") << with({{"LotwSent", "y "}}) << "Not confirmed yet";
        // With R no card has gone out yet, so there is nothing to wait for and the contact stays
        // at plain "Worked".
        QTest::newRow("card only requested") << with({{"QslSent", "R"}}) << "Worked";
        // A confirmation received outranks the card sent: the contact no longer waits.
        QTest::newRow("card sent and received") << with({{"QslSent", "Y"}, {"QSL", 1}}) << "Confirmed";
        QTest::newRow("LoTW sent and received") << with({{"LotwSent", "Y"}, {"LotwRcvd", "Y"}}) << "Confirmed";
        // The card was sent for 40 m while the spot is on 20 m. A pending card on another band
        // must not hide that the spot's band is new; the next row asks the same of the mode.
        QTest::newRow("asked on another band") << with({{"Band", 40}, {"QslSent", "Y"}}) << "New band";
        QTest::newRow("asked in another mode") << with({{"Mode", "SSB"}, {"QslSent", "Y"}}) << "New mode";
    }
    void notConfirmedYet()
    {
        QFETCH(QVariantMap, contact);
        QFETCH(QString, standing);
        test::TempAppFolder home;
        const QString path = test::installCountryFixture(home, test::ctyExcerpt());
        const QString log = home.createLog();
        test::addContact(log, contact);
        SpotParser parser;
        const DxSpot spot = parser.parse(QStringLiteral("DX de W3LPL: 14025.0 DL2ZZ CW 1234Z")).spot;
        auto resolver = std::make_shared<CallResolver>(CallResolver::fromDatabase(*Database::open(path)));
        auto db = Database::open(log);
        // Two ways to the same standings, with one resolver shared by both: build() reads the log
        // in full, load() works from the kept counts. The loop below holds both to the same
        // answer.
        StandingsIndex read(resolver), kept(resolver);
        read.build(*db);
        kept.load(*db, [](const QString&) { return 0; });
        for (StandingsIndex* index : {&read, &kept}) {
            const Standing s = spotStanding(spot, *index);
            // Waiting is not a kind of its own but Worked with awaiting set, so standingText()
            // alone could not tell it. The kind is checked first, because the flag matters only
            // for Worked.
            QCOMPARE(s.kind == StandingKind::Worked && s.awaiting ? QStringLiteral("Not confirmed yet")
                                                                 : standingText(s.kind),
                     standing);
        }
        // The window takes its standings from the shared LogStandings and not from the two indexes
        // above, so that has to hear of the new log before the window is made.
        LogStandings::instance().logChanged();
        DxClusterWindow w(home.file(QStringLiteral("dx.ini")));
        w.addSpot(spot);
        QTRY_COMPARE(w.model->item(0, DxClusterWindow::StandingCol)->text(), standing);
    }

    // A burst of lines is read in slices: the window's own events run
    // between them, and every spot still arrives, in order.
    void burstReadInSlices()
    {
        FakeNode node;
        node.greeting = "login: ";
        ClusterClient client;
        QStringList calls;
        connect(&client, &ClusterClient::spotReceived, this, [&](const DxSpot& s) { calls << s.call; });
        client.connectTo(QStringLiteral("127.0.0.1"), node.port(), QStringLiteral("W1AW"));
        QVERIFY(node.waitFor("W1AW\r\n"));
        client.setSliceMs(0); // one line at a time
        constexpr int kLines = 1000;
        QByteArray burst;
        // The number makes each call different, K0A to K999A, so that a missing or misplaced spot
        // shows in the last loop.
        for (int i = 0; i < kLines; ++i)
            burst += QStringLiteral("DX de W3LPL:  14025.0  K%1A  CW  1234Z\r\n").arg(i).toLatin1();
        // Holds how many spots had arrived at each tick. With an interval of 0 the timer fires
        // whenever the event loop comes round.
        QList<qsizetype> seenBetween;
        QTimer tick;
        tick.setInterval(0);
        connect(&tick, &QTimer::timeout, this, [&] { seenBetween << calls.size(); });
        // The whole burst waits for the client at once.
        node.send(burst);
        // Sleeping runs no events, so the client cannot read while the bytes reach its socket. A
        // qWait() here would let it take them in small portions and the burst would be gone before
        // the timer starts.
        QThread::msleep(200);
        tick.start();
        QTRY_COMPARE_WITH_TIMEOUT(calls.size(), qsizetype(kLines), 20000);
        tick.stop();
        // One tick that saw more than 0 and fewer than 1000 spots proves that other events ran in
        // the middle of the burst. Had it been read in one go, the ticks would have seen 0 or 1000
        // and nothing between.
        QVERIFY(std::any_of(seenBetween.begin(), seenBetween.end(),
                            [](qsizetype n) { return n > 0 && n < kLines; }));
        for (int i = 0; i < kLines; ++i)
            QCOMPARE(calls[i], QStringLiteral("K%1A").arg(i));
    }

    // The window: Connect logs in with the Personalize call sign, spots are
    // shown newest first with their standing, "needed only" hides the rest,
    // at most kMaxSpots are kept, a double-click fills a new entry.
    void window()
    {
        test::TempAppFolder home;
        test::installCountryFixture(home, test::ctyExcerpt());
        const QString log = home.createLog();
        // One confirmed contact with Japan on 20 m in CW. Against it the spot on 14025.0 is
        // "Confirmed" and the one on 7025.0 is "New band".
        test::addContact(log, {{"CallSign", "JA1ABC"}, {"Band", 20}, {"Mode", "CW"}, {"QSL", 1}, {"US", "N"}});
        LogStandings::instance().logChanged();
        const QString ini = home.file(QStringLiteral("dx.ini"));
        QVERIFY(profile::writeString(QStringLiteral("CallSign"), QStringLiteral("Call"), QStringLiteral("w1aw"), ini));
        FakeNode node;
        node.greeting = "login: ";
        DxClusterWindow w(ini);
        FakeEntry entry;
        w.setEntry(&entry);
        // The window's direct children need a name for screen readers; labels are let off. On
        // failure the message gives the object name of the widget.
        for (QWidget* c : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(!c->accessibleName().isEmpty() || qobject_cast<QLabel*>(c), qPrintable(c->objectName()));
        w.txtHost->setText(QStringLiteral("127.0.0.1"));
        w.spnPort->setValue(node.port());
        w.cmdConnect->click();
        QVERIFY(node.waitFor("W1AW\r\n"));
        // The click on Connect also saves the settings, so the port is in dx.ini by now.
        QCOMPARE(ClusterSettings::load(ini).port, int(node.port()));
        node.send("DX de W3LPL: 14025.0 JA1XYZ CW 1234Z\r\n"
                  "DX de W3LPL: 7025.0 JA2XYZ CW 1235Z\r\n");
        QVERIFY(QTest::qWaitFor([&] { return w.model->rowCount() == 2; }, 3000));
        QCOMPARE(w.spotAt(0).call, QStringLiteral("JA2XYZ"));
        // Reads through the filter, so a row number means the row as shown, after sorting and
        // hiding. w.model holds the spots behind it.
        auto cell = [&](int row, int col) { return w.filter->index(row, col).data().toString(); };
        // Given as soon as the log's standings, read again in slices, are ready.
        QTRY_COMPARE(cell(0, DxClusterWindow::StandingCol), QStringLiteral("New band"));
        QCOMPARE(cell(1, DxClusterWindow::StandingCol), QStringLiteral("Confirmed"));
        QCOMPARE(cell(0, DxClusterWindow::Band), QStringLiteral("40"));
        QVERIFY(!cell(0, DxClusterWindow::Entity).isEmpty());
        w.chkNeeded->setChecked(true);
        QCOMPARE(w.filter->rowCount(), 1);
        w.chkNeeded->setChecked(false);
        w.grdSpots->sortByColumn(DxClusterWindow::Frequency, Qt::AscendingOrder);
        // By number 7025.0 comes before 14025.0; by text the 1 would come first and JA1XYZ would
        // lead.
        QCOMPARE(w.spotAt(0).call, QStringLiteral("JA2XYZ"));
        w.grdSpots->sortByColumn(DxClusterWindow::Time, Qt::DescendingOrder);

        // Sorted by time again, newest first, row 1 is the spot of 1234Z. Its 14025.0 kHz must
        // arrive in the entry as 14.0250 MHz.
        w.useSpot(1);
        QCOMPARE(entry.call, QStringLiteral("JA1XYZ"));
        QCOMPARE(entry.freq, QStringLiteral("14.0250"));
        QCOMPARE(entry.bandNumber, QStringLiteral("20"));
        QCOMPARE(entry.modeName, QStringLiteral("CW"));
        test::ScriptedUi scripted;
        // For a contact that is not new, useSpot() must leave the call as it is and tell the
        // operator with one message.
        entry.newEntry = false;
        entry.call.clear();
        w.useSpot(0);
        QVERIFY(entry.call.isEmpty());
        QCOMPARE(scripted.messages.size(), 1);

        w.txtCommand->setText(QStringLiteral("sh/dx"));
        w.cmdSend->click();
        QVERIFY(node.waitFor("sh/dx\r\n"));
        QVERIFY(w.txtCommand->text().isEmpty());

        // Five more than the limit, on top of the two spots already there, so old ones have to go.
        // These all carry the time 12:00, so the newest can stand in row 0 only if the order of
        // arrival decides between equal times.
        for (int i = 0; i < DxClusterWindow::kMaxSpots + 5; ++i) {
            DxSpot s;
            s.call = QStringLiteral("K%1A").arg(i);
            s.kHz = 14000 + i;
            s.time = QTime(12, 0);
            w.addSpot(s);
        }
        QCOMPARE(w.model->rowCount(), DxClusterWindow::kMaxSpots);
        QCOMPARE(w.spotAt(0).call, QStringLiteral("K%1A").arg(DxClusterWindow::kMaxSpots + 4));
    }

    // The band and mode-class filters, alone and with "needed only"; the
    // band column names the bands beyond the ten as ADIF does.
    void windowFilters_data()
    {
        QTest::addColumn<int>("band"); // 0: all bands
        QTest::addColumn<int>("modeClass"); // -1: all modes
        QTest::addColumn<bool>("neededOnly");
        QTest::addColumn<QStringList>("calls");
        const QStringList all{"JA1XYZ", "JA2XYZ", "K1ABC", "W1XX", "VK3ZZ"};
        QTest::newRow("everything") << 0 << -1 << false << all;
        QTest::newRow("20 m") << 20 << -1 << false << QStringList{"JA1XYZ", "W1XX"};
        QTest::newRow("2 m") << 2 << -1 << false << QStringList{"K1ABC"};
        // The value for 70 cm is negative, so the test below takes 0 alone as "all bands" and does
        // not ask for a value above 0.
        QTest::newRow("70 cm") << -7000 << -1 << false << QStringList{"VK3ZZ"};
        QTest::newRow("CW") << 0 << int(ModeClass::CW) << false << QStringList{"JA1XYZ", "JA2XYZ"};
        // VK3ZZ names no mode in its line and so belongs to neither CW nor data.
        QTest::newRow("data") << 0 << int(ModeClass::Data) << false << QStringList{"K1ABC"};
        QTest::newRow("phone on 20 m") << 20 << int(ModeClass::Phone) << false << QStringList{"W1XX"};
        // JA1XYZ is the one CW spot on 20 m, and it is confirmed, so the three filters together
        // leave nothing.
        QTest::newRow("CW on 20 m, needed only") << 20 << int(ModeClass::CW) << true << QStringList{};
        QTest::newRow("CW, needed only") << 0 << int(ModeClass::CW) << true << QStringList{"JA2XYZ"};
    }
    void windowFilters()
    {
        QFETCH(int, band);
        QFETCH(int, modeClass);
        QFETCH(bool, neededOnly);
        QFETCH(QStringList, calls);
        test::TempAppFolder home;
        test::installCountryFixture(home, test::ctyExcerpt());
        const QString log = home.createLog();
        test::addContact(log, {{"CallSign", "JA1ABC"}, {"Band", 20}, {"Mode", "CW"}, {"QSL", 1}, {"US", "N"}});
        LogStandings::instance().logChanged();
        DxClusterWindow w(home.file(QStringLiteral("dx.ini")));
        SpotParser parser;
        for (const char* line : {"DX de W3LPL: 14025.0 JA1XYZ CW 1234Z", "DX de W3LPL: 7025.0 JA2XYZ CW 1235Z",
                                 "DX de W3LPL: 144174.0 K1ABC FT8 -12 dB 1236Z",
                                 "DX de W3LPL: 14200.0 W1XX SSB 1237Z", "DX de W3LPL: 432100.0 VK3ZZ 1238Z"})
            w.addSpot(parser.parse(QString::fromLatin1(line)).spot);
        // "Needed only" depends on the standings, so the filters are not tried before these have
        // been read.
        QTRY_VERIFY(LogStandings::instance().isCurrent());
        // Searches the model behind the filter, so a hidden row is found too. For a call that is
        // absent it gives -1, for which item() returns null, so it may be asked only for spots
        // that were added.
        auto rowOf = [&](const QString& call) {
            for (int r = 0; r < w.model->rowCount(); ++r)
                if (w.model->item(r, DxClusterWindow::Call)->text() == call)
                    return r;
            return -1;
        };
        QTRY_COMPARE(w.model->item(rowOf("JA2XYZ"), DxClusterWindow::StandingCol)->text(), QStringLiteral("New band"));
        QCOMPARE(w.model->item(rowOf("VK3ZZ"), DxClusterWindow::Band)->text(), QStringLiteral("70cm"));
        QCOMPARE(w.model->item(rowOf("K1ABC"), DxClusterWindow::Band)->text(), QStringLiteral("2m"));
        QCOMPARE(w.model->item(rowOf("JA1XYZ"), DxClusterWindow::Band)->text(), QStringLiteral("20"));
        // The first entry of the box stands for all bands. The others are found by their value,
        // not by their caption or place in the list.
        w.cboBand->setCurrentIndex(band ? w.cboBand->findData(band) : 0);
        w.cboModeClass->setCurrentIndex(modeClass < 0 ? 0 : w.cboModeClass->findData(modeClass));
        w.chkNeeded->setChecked(neededOnly);
        QStringList shown;
        for (int r = 0; r < w.filter->rowCount(); ++r)
            shown << w.filter->index(r, DxClusterWindow::Call).data().toString();
        shown.sort();
        QStringList expected = calls;
        expected.sort();
        QCOMPARE(shown, expected);
        // Sorting by band goes by frequency: 70 cm after 2 m after 20 m.
        w.cboBand->setCurrentIndex(0);
        w.cboModeClass->setCurrentIndex(0);
        w.chkNeeded->setChecked(false);
        // Highest first puts 432100.0 kHz before 144174.0. Sorting by the band's value would put
        // 70 cm, at -7000, last.
        w.grdSpots->sortByColumn(DxClusterWindow::Band, Qt::DescendingOrder);
        QCOMPARE(w.filter->index(0, DxClusterWindow::Call).data().toString(), QStringLiteral("VK3ZZ"));
        QCOMPARE(w.filter->index(1, DxClusterWindow::Call).data().toString(), QStringLiteral("K1ABC"));
    }

    // Connect without a call sign in Personalize says where to give it and
    // opens nothing; the window's place is kept for the next time.
    void windowAsksForCallAndKeepsPlace()
    {
        test::TempAppFolder home;
        const QString ini = home.file(QStringLiteral("dx.ini"));
        test::ScriptedUi scripted;
        FakeNode node;
        {
            // The inner block ends the first window before the second is made, so the size checked
            // at the end must come from what was kept.
            DxClusterWindow w(ini);
            w.txtHost->setText(QStringLiteral("127.0.0.1"));
            w.spnPort->setValue(node.port());
            w.cmdConnect->click();
            QCOMPARE(scripted.messages.size(), 1);
            QVERIFY(scripted.lastText().contains(QStringLiteral("Personalize")));
            // Leaves time for a connection that should not come; without the wait a count of zero
            // would prove nothing.
            QTest::qWait(50);
            QCOMPARE(node.connections, 0);
            w.show();
            w.setGeometry(120, 140, 640, 380);
            w.hide();
        }
        DxClusterWindow again(ini);
        QCOMPARE(again.size(), QSize(640, 380));
    }
};

DX_TEST_MAIN(TestCluster)
#include "tst_cluster.moc"
