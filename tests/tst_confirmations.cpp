// Confirmations: the per-service QSL fields through ADIF import and export,
// LoTW reports and eQSL inbox files marking contacts received, the DXCC
// standings counting cards and LoTW (not eQSL), and the contacts not yet
// sent written for upload.
#include "CountryFixture.h"
#include "MainWindowFixture.h"

#include "app/ConfirmationFields.h"

#include "cli/ToolCli.h"
#include "entities/LogStandings.h"
#include "exchange/AdifTransfer.h"
#include "exchange/ConfirmationImport.h"
#include "reports/DxccStandingsWindow.h"
#include "store/DbEngine.h"
#include "store/LogSchema.h"
#include "store/LogSummary.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QPushButton>
#include <QMenu>
#include <QTableWidget>

using namespace dx;
using dx::test::MainWindowFixture;
using dx::test::readFile;
using dx::test::writeFile;

namespace {

// Builds one ADIF field, with the length taken from the value's bytes. field("QSL_RCVD", "Y")
// gives "<QSL_RCVD:1>Y" and a newline; the newline lies outside the declared length, so a reader
// must skip it as text between fields.
QByteArray field(const char* name, const QByteArray& value)
{
    return "<" + QByteArray(name) + ":" + QByteArray::number(value.size()) + ">" + value + "\n";
}

// One record as LoTW writes it (tags in its mixed case).
QByteArray lotwRecord(const QByteArray& call, const QByteArray& band, const QByteArray& mode,
                      const QByteArray& group, const QByteArray& date, const QByteArray& time,
                      const QByteArray& rcvd = "Y")
{
    // The timestamp is cut out of the date and time arguments, so date must be eight digits and
    // time at least four. "20260310" with "1131" gives 2026-03-10T11:31:00Z; seconds in a
    // six-digit time show up in TIME_ON but not here. QSLRDATE is written just for rcvd "Y", and
    // its 20260318 is the date the matching test later looks for in LotwRcvdDate.
    return "\n" + field("APP_LoTW_OWNCALL", "K1XX") + field("STATION_CALLSIGN", "K1XX") + field("CALL", call)
           + field("BAND", band) + field("MODE", mode) + field("APP_LoTW_MODEGROUP", group)
           + field("QSO_DATE", date) + field("TIME_ON", time)
           + field("APP_LoTW_QSO_TIMESTAMP", date.left(4) + "-" + date.mid(4, 2) + "-" + date.mid(6) + "T"
                                                 + time.left(2) + ":" + time.mid(2, 2) + ":00Z")
           + field("QSL_RCVD", rcvd) + (rcvd == "Y" ? field("QSLRDATE", "20260318") : QByteArray()) + "<eor>\n";
}

// A report as lotwreport.adi comes: free text, the header, the records.
QByteArray lotwReport(const QByteArray& records, int count = 1)
{
    // The count goes into the header as given and is not derived from the records, so a caller
    // passing several records must pass their number too. The matching test checks that the
    // last-QSL time is read back from this header.
    return "ARRL Logbook of the World Status Report\nGenerated at 2026-03-20 14:02:11\nfor k1xx\nQuery:\n"
           "    OWNCALL: K1XX\nQSL ONLY: YES\n\n"
           + field("PROGRAMID", "LoTW") + field("APP_LoTW_LASTQSL", "2026-03-18 21:14:03")
           + field("APP_LoTW_NUMREC", QByteArray::number(count)) + "\n<eoh>\n" + records;
}

// An eQSL inbox download: eQSL's header, one record per card received.
QByteArray eqslInbox(const QByteArray& call, const QByteArray& band, const QByteArray& mode,
                     const QByteArray& date, const QByteArray& time)
{
    // The record carries no QSL_RCVD and no received date. QSL_SENT here speaks of the other
    // station's card, so it is the presence of the record in an inbox file that has to mark the
    // contact received.
    return "ADIF 3 Export from eQSL.cc\nReceived eQSLs for K1XX\nfor QSOs between 01-Jan-1900 and 31-Dec-2099\n"
           "Generated on Friday, March 20, 2026 at 10:02:11 AM UTC\n"
           + field("PROGRAMID", "eQSL.cc DownloadInBox") + field("ADIF_Ver", "3.1.0") + "<EOH>\n"
           + field("CALL", call) + field("QSO_DATE", date) + field("TIME_ON", time) + field("BAND", band)
           + field("MODE", mode) + field("RST_SENT", "599") + field("QSL_SENT", "Y") + field("QSL_SENT_VIA", "E")
           + field("QSLMSG", "TNX QSO") + "<EOR>\n";
}

QVariant valueOf(const QString& log, qint64 id, const QString& column)
{
    // An SQL parameter cannot stand for a column name, so the name is put into the statement text
    // and just the ID is bound. A misspelt column therefore shows up as a failing query, not as an
    // empty value.
    return Database::open(log)->scalar(QStringLiteral("SELECT %1 FROM dx_contact WHERE ID = ?").arg(column), {id});
}

QString textOf(const QString& log, qint64 id, const QString& column)
{
    // NULL and an empty string both come back as an empty QString, so comparisons made through
    // this helper cannot tell a column that was never set from one stored as ''.
    const QVariant v = valueOf(log, id, column);
    return v.isNull() ? QString() : v.toString();
}

// Adds one contact and returns its ID. Entries in more are laid over the four basic columns, so a
// key named in both takes the value from more; columns named in neither are left to
// test::addContact.
qint64 contact(const QString& log, const QString& call, int band, const QString& mode, const QString& utc,
               const QVariantMap& more = {})
{
    QVariantMap v{{"CallSign", call}, {"Band", band}, {"Mode", mode}, {"ContactUtc", utc}};
    for (auto it = more.begin(); it != more.end(); ++it)
        v[it.key()] = it.value();
    return test::addContact(log, v);
}

// Contacts given as call|band|mode|QSL|LotwRcvd|EqslRcvd (later parts may be left off).
void addContacts(const QString& log, const QStringList& contacts)
{
    // Contacts get successive minutes in list order, padded to two digits: the first is at 12:00Z,
    // the third at 12:02Z. A list must stay within 60 entries to keep the minute valid.
    int minute = 0;
    for (const QString& c : contacts) {
        // The first three parts are required and are indexed directly. Later ones are read with
        // value(), which returns an empty string past the end, so "W1AW|20|FT8" gets QSL 0.
        const QStringList p = c.split(u'|');
        // A contact is flagged as United States by a leading W alone, so a list that needs a US
        // contact must use a W call here.
        QVariantMap more{{"QSL", p.value(3).toInt()}, {"US", p[0].startsWith(u'W') ? "Y" : "N"}};
        if (!p.value(4).isEmpty())
            more["LotwRcvd"] = p[4];
        // An empty part leaves the column out of the insert. "TU1XX|20|SSB|0||Y" thus sets
        // EqslRcvd and does not mention LotwRcvd.
        if (!p.value(5).isEmpty())
            more["EqslRcvd"] = p[5];
        contact(log, p[0], p[1].toInt(), p[2], QStringLiteral("2026-03-10T12:%1Z").arg(minute++, 2, 10, QChar(u'0')),
                more);
    }
}

// A cell of a table widget by the row whose first cell reads `row` and the
// column headed `column`; "" when there is none.
QString cellOf(const QTableWidget* t, const QString& row, const QString& column)
{
    int c = -1;
    for (int i = 0; i < t->columnCount(); ++i)
        if (t->horizontalHeaderItem(i)->text() == column)
            c = i;
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, 0) && t->item(r, 0)->text() == row && c >= 0)
            return t->item(r, c) ? t->item(r, c)->text() : QString();
    return QStringLiteral("<none>");
}

// The DXCC standings report opened through the main window's menu.
DxccStandingsWindow* openStandings(MainWindowFixture& f)
{
    // The fixture collects the windows shown modally, and the newest one is taken. The result is
    // null when nothing was opened or the window is of another type, so callers check it before
    // use.
    f.w->mnuDxccStandings->trigger();
    return f.ui.modals.isEmpty() ? nullptr : qobject_cast<DxccStandingsWindow*>(f.ui.modals.last().data());
}

// A log with cards, LoTW and eQSL side by side.
const QStringList kServiceLog{
    "JA1ABC|20|CW|1",      // card
    "JA1XYZ|40|CW|0|Y",    // LoTW
    "JA1ABC|15|SSB",       // nothing
    "TU1XX|20|SSB|0||Y",   // eQSL only
    "VK9NA|15|CW|1|V",     // card and LoTW
    "VK9NA|20|CW|0|R",     // LoTW requested
    "W1AW|20|FT8",         // nothing
};

} // namespace

// Qt Test runs each private slot as a test, once per row of the slot with the same name ending in
// _data. Every test builds its own temporary folder or main window, so rows do not share a log.
// LogStandings::instance() does outlive them, which is why tests that use it directly call
// logChanged() after filling the log.
class TestConfirmations : public QObject {
    Q_OBJECT
private slots:
    // The twelve fields come in with an ADIF import and go out again with
    // the export; the QSL box is the card received.
    void fieldsTravelThroughAdif_data()
    {
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<int>("qsl");
        QTest::addColumn<QStringList>("stored"); // the twelve columns
        QTest::addColumn<QByteArray>("exported"); // what the export writes of them

        // A null string stands for a column left unset. The twelve values follow the order of
        // confirmationColumns(): sent, sent date, received, received date, first for the card,
        // then for LoTW, then for eQSL.
        const QString n;
        // The exported text is searched for as one unbroken run, so a row pins the order of the
        // fields and the absence of others between them, not just their presence.
        QTest::newRow("card received")
            << field("QSL_SENT", "Y") + field("QSLSDATE", "20260101") + field("QSL_RCVD", "Y")
                   + field("QSLRDATE", "20260215")
            << 1 << QStringList{"Y", "2026-01-01", "Y", "2026-02-15", n, n, n, n, n, n, n, n}
            << QByteArray("<QSL_SENT:1>Y<QSLSDATE:8>20260101<QSL_RCVD:1>Y<QSLRDATE:8>20260215");
        // Tags and letters are both accepted in lower case and stored in upper case. A requested
        // card is not a received one, so the QSL box stays 0 while the export still writes R.
        QTest::newRow("card requested, lower case")
            << field("qsl_sent", "q") + field("qsl_rcvd", "r") << 0
            << QStringList{"Q", n, "R", n, n, n, n, n, n, n, n, n} << QByteArray("<QSL_SENT:1>Q<QSL_RCVD:1>R");
        // No card field comes in, yet the export writes QSL_RCVD N, because that field follows the
        // clear QSL box. The QslRcvd column itself stays unset.
        QTest::newRow("LoTW and eQSL")
            << field("LOTW_QSL_SENT", "Y") + field("LOTW_QSLSDATE", "20260102") + field("LOTW_QSL_RCVD", "Y")
                   + field("LOTW_QSLRDATE", "20260103") + field("EQSL_QSL_SENT", "N") + field("EQSL_QSL_RCVD", "I")
                   + field("EQSLRDATE", "20260104")
            << 0 << QStringList{n, n, n, n, "Y", "2026-01-02", "Y", "2026-01-03", "N", n, "I", "2026-01-04"}
            << QByteArray("<QSL_RCVD:1>N<LOTW_QSL_SENT:1>Y<LOTW_QSLSDATE:8>20260102<LOTW_QSL_RCVD:1>Y"
                          "<LOTW_QSLRDATE:8>20260103<EQSL_QSL_SENT:1>N<EQSL_QSL_RCVD:1>I<EQSLRDATE:8>20260104");
        // X is not a status letter, 20261399 has month 13, and YES is a word where one letter is
        // expected. COMMENT following directly on QSL_RCVD in the expected text shows that no LoTW
        // field was written in between.
        QTest::newRow("letters and dates outside the enumeration are dropped")
            << field("LOTW_QSL_SENT", "X") + field("LOTW_QSLSDATE", "20261399") + field("LOTW_QSL_RCVD", "YES")
            << 0 << QStringList{n, n, n, n, n, n, n, n, n, n, n, n} << QByteArray("<QSL_RCVD:1>N<COMMENT");
        // V counts as received, so it sets the QSL box just as Y does, but the letter itself is
        // kept and exported as V.
        QTest::newRow("verified card")
            << field("QSL_RCVD", "V") << 1 << QStringList{n, n, "V", n, n, n, n, n, n, n, n, n}
            << QByteArray("<QSL_RCVD:1>V");
    }
    void fieldsTravelThroughAdif()
    {
        QFETCH(QByteArray, fields);
        QFETCH(int, qsl);
        QFETCH(QStringList, stored);
        QFETCH(QByteArray, exported);
        test::TempAppFolder folder;
        const QString log = folder.createLog();
        const QString in = folder.file("in.adi");
        // The fields under test sit between MODE and COMMENT. The comment is there so that the row
        // about dropped values has a known field to find next.
        writeFile(in, "Other logger\n<PROGRAMID:5>Other<EOH>\n" + field("CALL", "JA1ABC") + field("QSO_DATE", "20260310")
                          + field("TIME_ON", "1200") + field("BAND", "20m") + field("MODE", "CW") + fields
                          + field("COMMENT", "x") + "<EOR>\n");
        const AdifImportResult r = importAdif(in, log);
        QVERIFY2(r.added == 1, qPrintable(importSummary(r)));
        const qint64 id = r.addedIds.first();
        // The box is checked apart from the twelve columns because the import derives it from the
        // received status: 1 for Y and V, 0 for R or nothing.
        QCOMPARE(valueOf(log, id, "QSL").toInt(), qsl);
        QStringList have;
        for (const QString& c : confirmationColumns())
            have << textOf(log, id, c);
        QCOMPARE(have, stored);

        const QString out = folder.file("out.adi");
        QVERIFY(!exportAdif(log, out).failed());
        // Dropping the space before each tag lets the expected runs be written without separators,
        // as "<QSL_SENT:1>Y<QSLSDATE:8>...".
        const QByteArray text = readFile(out).replace(" <", "<");
        QVERIFY2(text.contains(exported), text.constData());
        // And an import of the export gives the same columns back.
        test::TempAppFolder other;
        // The export goes into a second, empty log, so its contact is added as new and can be
        // compared column by column with the first import.
        const QString log2 = other.createLog();
        const AdifImportResult back = importAdif(out, log2);
        QCOMPARE(back.added, 1);
        QStringList again;
        for (const QString& c : confirmationColumns())
            again << textOf(log2, back.addedIds.first(), c);
        // For the rows without a card status the export wrote QSL_RCVD N. The round trip holds
        // only if the import leaves QslRcvd blank for that N instead of storing it.
        QCOMPARE(again, stored);
    }

    // A card box cleared by hand wins over the stored received status.
    void clearedBoxIsNotACard()
    {
        test::TempAppFolder folder;
        const QString log = folder.createLog();
        // The box and the status are stored in disagreement on purpose: QSL 0 next to QslRcvd Y
        // with a date. The export has to go by the box and write N.
        test::addContact(log, {{"QSL", 0}, {"QslRcvd", "Y"}, {"QslRcvdDate", "2026-01-01"}});
        const QString out = folder.file("out.adi");
        QVERIFY(!exportAdif(log, out).failed());
        QVERIFY(readFile(out).contains("<QSL_RCVD:1>N"));
    }

    void matching_data()
    {
        // The number after "matched:" or "already:" is the position of the expected contact in
        // this list, starting at 0.
        QTest::addColumn<QStringList>("logged"); // call|band|mode|ContactUtc[|LotwRcvd]
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<QString>("outcome");    // matched:i, already:i, unmatched, notconfirmed

        const QStringList one{"JA1ABC|20|CW|2026-03-10T12:00Z"};
        // Call, band and time agree exactly. The band is written 20M in the report and kept as the
        // number 20 in the log, so the match works on the band's number.
        QTest::newRow("same time") << one << lotwRecord("JA1ABC", "20M", "CW", "CW", "20260310", "120000")
                                   << "matched:0";
        QTest::newRow("29 minutes later") << one << lotwRecord("JA1ABC", "20M", "CW", "CW", "20260310", "122900")
                                          << "matched:0";
        // 11:31 is 29 minutes before 12:00, so the time window reaches both ways. The time has
        // four digits here, which must be read like the six-digit form.
        QTest::newRow("29 minutes earlier, HHMM")
            << one << lotwRecord("JA1ABC", "20M", "CW", "CW", "20260310", "1131") << "matched:0";
        // 31 minutes is just outside the window of 30, so the record is reported as unmatched even
        // though call, band and mode agree.
        QTest::newRow("31 minutes later") << one << lotwRecord("JA1ABC", "20M", "CW", "CW", "20260310", "123100")
                                          << "unmatched";
        // 23:50 on the 10th to 00:20 on the 11th is exactly 30 minutes. The limit itself still
        // matches, and the distance has to be taken on the full date and time, not within one day.
        QTest::newRow("30 minutes across midnight")
            << QStringList{"JA1ABC|20|CW|2026-03-10T23:50Z"}
            << lotwRecord("JA1ABC", "20M", "CW", "CW", "20260311", "0020") << "matched:0";
        QTest::newRow("wrong band") << one << lotwRecord("JA1ABC", "40M", "CW", "CW", "20260310", "120000")
                                    << "unmatched";
        // A band with no counterpart in the log must end as an unmatched record and not as an
        // error for the whole report.
        QTest::newRow("band the log does not keep")
            << one << lotwRecord("JA1ABC", "2M", "CW", "CW", "20260310", "120000") << "unmatched";
        QTest::newRow("other call") << one << lotwRecord("JA1ABD", "20M", "CW", "CW", "20260310", "120000")
                                    << "unmatched";
        // The call is compared whole, suffix included, but without regard to case: ja1abc/p picks
        // JA1ABC/P and not the plain call logged at the same minute.
        QTest::newRow("portable call as written")
            << QStringList{"JA1ABC|20|CW|2026-03-10T12:00Z", "JA1ABC/P|20|CW|2026-03-10T12:00Z"}
            << lotwRecord("ja1abc/p", "20M", "CW", "CW", "20260310", "120000") << "matched:1";
        // The other side of the same rule: with just the plain call in the log, a /P record finds
        // nothing. The suffix is not stripped to force a match.
        QTest::newRow("portable record, plain contact")
            << one << lotwRecord("JA1ABC/P", "20M", "CW", "CW", "20260310", "120000") << "unmatched";
        // Agreement in mode outranks nearness in time. The SSB contact is at the very minute of
        // the record, but the CW contact ten minutes away is chosen.
        QTest::newRow("mode tells two apart")
            << QStringList{"JA1ABC|20|SSB|2026-03-10T12:00Z", "JA1ABC|20|CW|2026-03-10T12:10Z"}
            << lotwRecord("JA1ABC", "20M", "CW", "CW", "20260310", "120000") << "matched:1";
        // The FT8 contact is five minutes off and the SSB one is exact, and still the data contact
        // wins on its mode.
        QTest::newRow("mode group of a data mode")
            << QStringList{"JA1ABC|20|FT8|2026-03-10T12:05Z", "JA1ABC|20|SSB|2026-03-10T12:00Z"}
            << lotwRecord("JA1ABC", "20M", "FT8", "DATA", "20260310", "120000") << "matched:0";
        // For a record at 12:15 the contacts are 15 and 5 minutes away. Both are in the window and
        // in the same mode, so the smaller distance decides.
        QTest::newRow("same mode: the nearer time")
            << QStringList{"JA1ABC|20|CW|2026-03-10T12:00Z", "JA1ABC|20|CW|2026-03-10T12:20Z"}
            << lotwRecord("JA1ABC", "20M", "CW", "CW", "20260310", "121500") << "matched:1";
        // Mode is used to choose between candidates, not to exclude them: a single contact that
        // fits in call, band and time is taken although the modes differ.
        QTest::newRow("mode alone does not refuse a match")
            << one << lotwRecord("JA1ABC", "20M", "SSB", "PHONE", "20260310", "120000") << "matched:0";
        // A contact that already has Y goes to its own list and is not written again. The check on
        // LotwRcvdDate below relies on this, as the date stays empty here.
        QTest::newRow("already confirmed")
            << QStringList{"JA1ABC|20|CW|2026-03-10T12:00Z|Y"}
            << lotwRecord("JA1ABC", "20M", "CW", "CW", "20260310", "120000") << "already:0";
        // The record would match the logged contact exactly, but its QSL_RCVD is N, so it is
        // listed as not confirmed and leaves the contact alone.
        QTest::newRow("uploaded, not confirmed")
            << one << lotwRecord("JA1ABC", "20M", "CW", "CW", "20260310", "120000", "N") << "notconfirmed";
    }
    void matching()
    {
        QFETCH(QStringList, logged);
        QFETCH(QByteArray, report);
        QFETCH(QString, outcome);
        test::TempAppFolder folder;
        const QString log = folder.createLog();
        QList<qint64> ids;
        for (const QString& l : logged) {
            const QStringList p = l.split(u'|');
            // The IDs are collected in the order of the list, which makes the index in the outcome
            // usable for ids as well as for the report.
            ids << contact(log, p[0], p[1].toInt(), p[2], p[3],
                           p.size() > 4 ? QVariantMap{{"LotwRcvd", p[4]}} : QVariantMap{});
        }
        // No service is passed, so the import has to find out from the report's header that it
        // comes from LoTW.
        const ConfirmationSummary r = importConfirmations(log, lotwReport(report));
        QVERIFY2(!r.failed(), qPrintable(r.error));
        QCOMPARE(r.service, ConfirmationService::Lotw);
        QCOMPARE(r.lastQsl, QStringLiteral("2026-03-18 21:14:03"));
        const QStringList o = outcome.split(u':');
        // Outcomes without a number give -1, which equals no position in the loop below, so no
        // contact is expected to be marked.
        const int which = o.size() > 1 ? o[1].toInt() : -1;
        // These four checks together require the single record to land in exactly one list.
        QCOMPARE(r.matched.size(), o[0] == "matched" ? 1 : 0);
        QCOMPARE(r.alreadyConfirmed.size(), o[0] == "already" ? 1 : 0);
        QCOMPARE(r.unmatched.size(), o[0] == "unmatched" ? 1 : 0);
        QCOMPARE(r.notConfirmed.size(), o[0] == "notconfirmed" ? 1 : 0);
        for (int i = 0; i < ids.size(); ++i) {
            // Every contact is inspected, not just the matched one, so that a record marking a
            // second or wrong contact fails the test too.
            const bool marked = o[0] == "matched" && i == which;
            QCOMPARE(textOf(log, ids[i], "LotwRcvdDate"), marked ? QStringLiteral("2026-03-18") : QString());
            if (marked) {
                QCOMPARE(r.matched[0].contactId, ids[i]);
                QCOMPARE(textOf(log, ids[i], "LotwRcvd"), QStringLiteral("Y"));
                // A confirmation at LoTW also sets LotwSent, since a contact can be confirmed
                // there only after it was uploaded.
                QCOMPARE(textOf(log, ids[i], "LotwSent"), QStringLiteral("Y"));
                QCOMPARE(textOf(log, ids[i], "EqslRcvd"), QString());
                // LoTW must not tick the QSL box, which stands for a paper card.
                QCOMPARE(valueOf(log, ids[i], "QSL").toInt(), 0);
            }
        }
    }

    // The second import of a report finds every contact confirmed and
    // leaves the file as it was; the unmatched record is named each time.
    void sameReportTwice()
    {
        test::TempAppFolder folder;
        const QString log = folder.createLog();
        const qint64 a = contact(log, "JA1ABC", 20, "CW", "2026-03-10T12:00Z");
        // Stored with seconds, while the contact above has none, so both ways of writing
        // ContactUtc go through the match.
        const qint64 b = contact(log, "TU1XX", 15, "SSB", "2026-03-11T08:30:15Z");
        // The third record has no contact in the log, so the import must report it and still mark
        // the other two.
        const QByteArray report = lotwReport(lotwRecord("JA1ABC", "20M", "CW", "CW", "20260310", "120000")
                                                 + lotwRecord("TU1XX", "15M", "SSB", "PHONE", "20260311", "083015")
                                                 + lotwRecord("JA9ZZZ", "20M", "CW", "CW", "20260312", "0905"),
                                             3);
        ConfirmationSummary r = importConfirmations(log, report);
        QCOMPARE(r.matched.size(), 2);
        QCOMPARE(r.unmatched.size(), 1);
        QCOMPARE(textOf(log, a, "LotwRcvd"), QStringLiteral("Y"));
        QCOMPARE(textOf(log, b, "LotwRcvd"), QStringLiteral("Y"));
        // Taken after the first import. The comparison further down is byte for byte, so the
        // second import may not even rewrite columns with the values they already have.
        const QByteArray before = readFile(log);
        r = importConfirmations(log, report);
        QCOMPARE(r.matched.size(), 0);
        QCOMPARE(r.alreadyConfirmed.size(), 2);
        // An unmatched record leaves no trace in the log, so it comes up again on every import of
        // the same report.
        QCOMPARE(r.unmatched.size(), 1);
        QCOMPARE(readFile(log), before);
        const QString text = confirmationSummaryText(r);
        // The wording follows the number: "1 record" here, but "0 records" when the window test
        // imports a report with nothing unmatched.
        QVERIFY2(text.startsWith(QStringLiteral("LoTW: 0 contacts newly confirmed, 2 already confirmed, 1 record not "
                                                "in the log.")),
                 qPrintable(text));
        // The date and time are put into readable form, 0905 becoming 09:05, while the band is
        // shown as the report writes it, 20M.
        QVERIFY2(text.contains(QStringLiteral("\nJA9ZZZ  2026-03-12 09:05 UTC  20M  CW")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("2026-03-18 21:14:03")));
    }

    // What is no report is refused whole: nothing of the log changes.
    void notAReportRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("says");
        // The record is a good one that would match the contact in the test, so a refusal can be
        // put down to the missing or foreign header alone.
        const QByteArray rec = lotwRecord("JA1ABC", "20M", "CW", "CW", "20260310", "120000");
        QTest::newRow("login page") << QByteArray("<html><head><title>Logbook of the World</title></head><body>"
                                                  "Username/password incorrect</body></html>")
                                    << "" << "no <EOH>";
        // Naming the service replaces the detection but not the need for a header.
        QTest::newRow("records without a header, service named") << rec << "lotw" << "no <EOH>";
        QTest::newRow("empty") << QByteArray() << "" << "no <EOH>";
        // The header is complete but names another program. The record's APP_LoTW tags are not
        // taken as a sign of the service, so detection still gives up.
        QTest::newRow("header of another program")
            << "<PROGRAMID:5>Other<EOH>\n" + rec << "" << "does not say whether it comes from LoTW or eQSL";
    }
    void notAReportRefused()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, service);
        QFETCH(QString, says);
        test::TempAppFolder folder;
        const QString log = folder.createLog();
        contact(log, "JA1ABC", 20, "CW", "2026-03-10T12:00Z");
        // The log holds a contact that fits the record to the minute. Any part of the text being
        // used in spite of the refusal would change this file.
        const QByteArray before = readFile(log);
        const ConfirmationSummary r = importConfirmations(
            log, text, service == "lotw" ? ConfirmationService::Lotw : ConfirmationService::Detect);
        QVERIFY(r.failed());
        QVERIFY2(r.error.contains(says), qPrintable(r.error));
        QVERIFY(r.matched.isEmpty());
        const QString file = folder.file("report.adi");
        writeFile(file, text);
        // The command line tool is run on the same text from a file, with the option placed ahead
        // of the report and the log.
        QStringList args{file, log};
        if (!service.isEmpty())
            args = QStringList{"--service", service} + args;
        // Exit code 1 means the report was refused; a service name the tool does not know gives 2
        // in the eQSL test.
        QCOMPARE(cli::importConfirmations(args), 1);
        QCOMPARE(readFile(log), before);
    }

    // An eQSL inbox file marks eQSL received, by its header or by the
    // service named; LoTW's columns stay as they were.
    void eqslInboxMarksEqsl_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("args");
        // No argument is needed, as the eQSL header identifies the service. The record is at 19:15
        // and the contact at 19:20, so the time window applies to eQSL too.
        QTest::newRow("told by the header") << eqslInbox("DL1AAA", "40M", "FT8", "20260301", "1915") << QStringList{};
        // This header has a version but no program name, so the import depends on the option. The
        // band is in lower case, which must match as well.
        QTest::newRow("service named")
            << QByteArray("<ADIF_VER:5>3.1.0<EOH>" + field("CALL", "DL1AAA") + field("QSO_DATE", "20260301")
                          + field("TIME_ON", "1915") + field("BAND", "40m") + field("MODE", "FT8") + "<EOR>")
            << QStringList{"--service", "eqsl"};
    }
    void eqslInboxMarksEqsl()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, args);
        test::TempAppFolder folder;
        const QString log = folder.createLog();
        const qint64 id = contact(log, "DL1AAA", 40, "FT8", "2026-03-01T19:20Z");
        const QString file = folder.file("inbox.adi");
        writeFile(file, text);
        QCOMPARE(cli::importConfirmations(args + QStringList{file, log}), 0);
        QCOMPARE(textOf(log, id, "EqslRcvd"), QStringLiteral("Y"));
        QCOMPARE(textOf(log, id, "LotwRcvd"), QString());
        // An import from LoTW sets LotwSent along with the received status, so both LoTW columns
        // are checked to stay empty here.
        QCOMPARE(textOf(log, id, "LotwSent"), QString());
        // Unlike a refused report, an unknown service is an error in the arguments themselves and
        // ends with exit code 2.
        QCOMPARE(cli::importConfirmations({"--service", "qrz", file, log}), 2);
    }

    // DXCC counts a card or LoTW; eQSL does not count.
    void dxccCountsCardAndLotw_data()
    {
        QTest::addColumn<QVariantMap>("columns");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("nothing") << QVariantMap{} << false;
        QTest::newRow("card") << QVariantMap{{"QSL", 1}} << true;
        QTest::newRow("LoTW") << QVariantMap{{"LotwRcvd", "Y"}} << true;
        QTest::newRow("eQSL") << QVariantMap{{"EqslRcvd", "Y"}} << false;
        // A status letter is not enough: R says that a confirmation was asked for, so the contact
        // stays merely worked.
        QTest::newRow("LoTW requested") << QVariantMap{{"LotwRcvd", "R"}} << false;
        // The card counts through the QSL box and not through QslRcvd. A cleared box next to a
        // stored Y is therefore unconfirmed, in line with what the export writes.
        QTest::newRow("card box cleared") << QVariantMap{{"QSL", 0}, {"QslRcvd", "Y"}} << false;
    }
    void dxccCountsCardAndLotw()
    {
        QFETCH(QVariantMap, columns);
        QFETCH(bool, confirmed);
        test::TempAppFolder folder;
        // The country data is what turns call signs into entities, so it is put in place before
        // any standings are worked out.
        test::installCountryFixture(folder);
        const QString log = folder.createLog();
        // The columns under test belong to the one contact in Japan. The other three are the same
        // for every row, so any change in the totals comes from this contact.
        contact(log, "JA1ABC", 20, "CW", "2026-03-10T12:00Z", columns);
        // Side by side: a card for Cote d'Ivoire, LoTW for Norfolk Island, eQSL for the United States.
        contact(log, "TU1XX", 20, "CW", "2026-03-10T12:00Z", {{"QSL", 1}, {"US", "N"}});
        contact(log, "VK9NA", 20, "CW", "2026-03-10T12:00Z", {{"LotwRcvd", "Y"}, {"US", "N"}});
        contact(log, "W1AW", 20, "CW", "2026-03-10T12:00Z", {{"EqslRcvd", "Y"}});
        // The standings are one object for the whole process and may still hold what an earlier
        // row counted. This call makes them read the new log.
        LogStandings::instance().logChanged();
        StandingsIndex& index = LogStandings::instance().index();
        QCOMPARE(index.standing("JA1ABC", 20, "CW").kind, confirmed ? StandingKind::Confirmed : StandingKind::Worked);
        const DxccStandings s = index.dxccStandings();
        QCOMPARE(s.worked[0], 4);
        // Index 0 is the overall total. The card for TU1XX and LoTW for VK9NA make 2; Japan makes
        // 3 when its row confirms. W1AW has just an eQSL and adds to worked alone.
        QCOMPARE(s.confirmed[0], confirmed ? 3 : 2);
    }

    // A report or a marked upload moves the kept counts once for all its
    // contacts: afterwards they equal a fresh count of the log, and the
    // connection that wrote them counts its next edit again.
    void keptCountsFollowABatch_data()
    {
        QTest::addColumn<QString>("batch");
        QTest::addColumn<bool>("moves"); // the kept counts change
        QTest::newRow("LoTW report") << "lotw" << true;
        // Here the report is imported once before the counts are noted, so the import under test
        // finds nothing left to mark and must leave them where they are.
        QTest::newRow("LoTW report of contacts already confirmed") << "lotw again" << false;
        // The contact's EqslRcvd does change in this row, but none of the kept counts looks at it.
        QTest::newRow("eQSL inbox, counted nowhere") << "eqsl" << false;
        QTest::newRow("upload marked sent to LoTW") << "sent lotw" << true;
        QTest::newRow("cards marked sent") << "sent card" << true;
    }
    void keptCountsFollowABatch()
    {
        QFETCH(QString, batch);
        QFETCH(bool, moves);
        test::TempAppFolder folder;
        const QString log = folder.createLog();
        const qint64 a = contact(log, "JA1ABC", 20, "CW", "2026-03-10T12:00Z", {{"US", "N"}});
        // The states of sending and receiving are mixed over the contacts, so that a batch moves
        // some counts and has to leave others alone.
        const qint64 b = contact(log, "W1AW", 20, "FT8", "2026-03-10T12:05Z",
                                 {{"US", "Y"}, {"State", "CT"}, {"LotwSent", "I"}});
        contact(log, "W1AW", 40, "CW", "2026-03-10T12:10Z", {{"US", "Y"}, {"State", "CT"}, {"LotwSent", "Y"}});
        contact(log, "K1ABC", 15, "SSB", "2026-03-10T12:15Z",
                {{"US", "Y"}, {"State", "MA"}, {"QslSent", "Y"}, {"LotwRcvd", "Y"}});
        const qint64 e = contact(log, "VK9NA", 20, "CW", "2026-03-10T12:20Z", {{"US", "N"}, {"QSL", 1}});
        // Of the five records, the first three mark contacts, K1ABC has LotwRcvd Y already, and
        // JA9ZZZ is not in the log. That is where the 3 expected below comes from.
        const QByteArray report = lotwReport(lotwRecord("JA1ABC", "20M", "CW", "CW", "20260310", "120000")
                                                 + lotwRecord("W1AW", "20M", "FT8", "DATA", "20260310", "1205")
                                                 + lotwRecord("W1AW", "40M", "CW", "CW", "20260310", "1210")
                                                 + lotwRecord("K1ABC", "15M", "SSB", "PHONE", "20260310", "1215")
                                                 + lotwRecord("JA9ZZZ", "20M", "CW", "CW", "20260312", "0905"),
                                             5);
        // The report imports and the final edit go through this one connection, because the point
        // is whether its counting works again once a batch is over.
        auto db = Database::open(log);
        const QList<Summary> all{Summary::Standing, Summary::Bands, Summary::Stats, Summary::States};
        // With false, summaryLines gives the counts as kept in the log; with true, it counts the
        // contacts afresh. Comparing the two finds any drift.
        auto kept = [&] {
            QStringList lines;
            for (Summary s : all)
                lines << summaryLines(*db, s, false);
            return lines;
        };
        // Brings the log to the confirmed state first, so that the counts noted next already
        // include the three contacts.
        if (batch == "lotw again")
            QCOMPARE(importConfirmations(*db, report).matched.size(), 3);
        const QStringList before = kept();
        if (batch.startsWith("lotw")) {
            const ConfirmationSummary r = importConfirmations(*db, report);
            QVERIFY2(!r.failed(), qPrintable(r.error));
            QCOMPARE(r.matched.size(), batch == "lotw" ? 3 : 0);
        } else if (batch == "eqsl") {
            QCOMPARE(importConfirmations(*db, eqslInbox("JA1ABC", "20M", "CW", "20260310", "1200")).matched.size(), 1);
        } else {
            QVERIFY(!markSent(log, batch == "sent lotw" ? UnsentService::Lotw : UnsentService::Card, {a, b, e},
                              QDate(2026, 3, 20)));
        }
        // The kept counts must agree with a full count for every summary, whether or not the batch
        // was meant to move them.
        for (Summary s : all)
            QCOMPARE(summaryLines(*db, s, false), summaryLines(*db, s, true));
        // Guards against a pass in which neither side changed: a row that should move the counts
        // must show a difference from before.
        QCOMPARE(kept() != before, moves);
        QVERIFY(summariesIntact(*db));
        // The next edit on the same connection is counted as it is made.
        db->execute(QStringLiteral("UPDATE dx_contact SET Band = 17, LotwRcvd = 'N' WHERE ID = ?"), {a});
        // The edit moves contact a to another band and takes back its LoTW confirmation, so counts
        // for both the old and the new band have to follow without a batch around them.
        for (Summary s : all)
            QCOMPARE(summaryLines(*db, s, false), summaryLines(*db, s, true));
    }

    // Through the real window: File > Import Confirmations with a LoTW
    // report changes the DXCC Standings' confirmed count.
    void reportThroughTheWindow()
    {
        MainWindowFixture f;
        test::installCountryFixture(f.home);
        f.add({{"CallSign", "JA1ABC"}, {"Band", 20}, {"Mode", "CW"}, {"ContactUtc", "2026-03-10T12:00Z"}, {"US", "N"}});
        // This contact has an eQSL from the start, so the first standings of 0 confirmed also show
        // that eQSL is left out.
        f.add({{"CallSign", "TU1XX"}, {"Band", 15}, {"Mode", "SSB"}, {"ContactUtc", "2026-03-11T08:30Z"},
               {"US", "N"}, {"EqslRcvd", "Y"}});
        DXMain& w = f.start();
        // The report is opened anew on each call, so the text comes from a window built after the
        // import and not from one left open.
        auto standings = [&] {
            w.mnuDxccStandings->trigger();
            auto* d = qobject_cast<DxccStandingsWindow*>(f.ui.modals.last().data());
            return d ? d->lblSummary->text() : QString();
        };
        QCOMPARE(standings(), QStringLiteral("2 entities worked, 0 confirmed"));

        QAction* item = w.mnuFile->findChild<QAction*>(QStringLiteral("mnuImportConfirmations"));
        QVERIFY(item);
        QVERIFY(w.mnuFile->actions().contains(item));
        // The ampersand that marks the shortcut letter is part of an action's text, so it is
        // removed before comparing.
        QCOMPARE(item->text().remove(u'&'), QStringLiteral("Import Confirmations..."));
        // A cancelled chooser does nothing.
        item->trigger();
        // No file name has been given to the fixture yet, so the chooser returns nothing and the
        // command must end without a message.
        QVERIFY(f.ui.messages.isEmpty());

        const QString file = f.home.file("lotwreport.adi");
        // JA1ABC is reported ten minutes after the logged time, so the tolerance is exercised
        // through the window as well.
        writeFile(file, lotwReport(lotwRecord("JA1ABC", "20M", "CW", "CW", "20260310", "121000")
                                       + lotwRecord("TU1XX", "15M", "SSB", "PHONE", "20260311", "0830"),
                                   2));
        // The fixture answers the file chooser with this list, and the same menu item now runs the
        // import.
        f.ui.fileNames = {file};
        item->trigger();
        QVERIFY2(f.ui.lastText().startsWith(
                     QStringLiteral("LoTW: 2 contacts newly confirmed, 0 already confirmed, 0 records not in the log.")),
                 qPrintable(f.ui.lastText()));
        // The busy state has to be ended by the time the message is up, or the window would stay
        // marked as working.
        QVERIFY(!f.ui.busy);
        // Both entities are now confirmed without a restart, so the import must have told the
        // standings that the log changed.
        QCOMPARE(standings(), QStringLiteral("2 entities worked, 2 confirmed"));
    }

    // The report marks each slot worked (W), confirmed by card (C), by
    // LoTW (L) or both (CL); eQSL and a LoTW request confirm nothing.  The
    // totals count worked, card, LoTW and either.
    void standingsByService_data()
    {
        QTest::addColumn<QString>("row");    // entity, or a totals row
        QTest::addColumn<QString>("column"); // its caption
        QTest::addColumn<QString>("shown");
        // No single Japanese contact has both services: JA1ABC on 20 has a card and JA1XYZ on 40
        // has LoTW. The overall cell joins what the entity's contacts have, which gives CL.
        QTest::newRow("Japan overall") << "Japan" << "Overall" << "CL";
        QTest::newRow("Japan 20 by card") << "Japan" << "20" << "C";
        QTest::newRow("Japan 40 by LoTW") << "Japan" << "40" << "L";
        QTest::newRow("Japan 15 worked") << "Japan" << "15" << "W";
        QTest::newRow("Japan CW both") << "Japan" << "CW" << "CL";
        QTest::newRow("Japan phone worked") << "Japan" << "Phone" << "W";
        QTest::newRow("eQSL only is worked") << "Cote d'Ivoire" << "Overall" << "W";
        // VK9NA on 15 has a card and the LoTW letter V, so V counts as a confirmation just as Y
        // does.
        QTest::newRow("one contact card and LoTW") << "Norfolk Island" << "15" << "CL";
        QTest::newRow("LoTW requested is worked") << "Norfolk Island" << "20" << "W";
        QTest::newRow("not worked") << "Norfolk Island" << "40" << "";
        QTest::newRow("United States data") << "United States" << "Data" << "W";
        QTest::newRow("worked overall") << "Worked" << "Overall" << "4";
        QTest::newRow("card overall") << "Card" << "Overall" << "2";
        QTest::newRow("LoTW overall") << "LoTW" << "Overall" << "2";
        // Japan and Norfolk Island each have a card and LoTW. Either counts an entity once, so the
        // result is 2 and not the sum of 4.
        QTest::newRow("either overall") << "Either" << "Overall" << "2";
        QTest::newRow("card on 20") << "Card" << "20" << "1";
        // The LoTW request of VK9NA is the only LoTW entry on 20 metres, and a request does not
        // count.
        QTest::newRow("LoTW on 20") << "LoTW" << "20" << "0";
        QTest::newRow("worked on 20") << "Worked" << "20" << "4";
        QTest::newRow("either on 40") << "Either" << "40" << "1";
        // Both Japan and Norfolk Island were worked on 15, but the Japanese contact has no
        // confirmation, which leaves one.
        QTest::newRow("either on 15") << "Either" << "15" << "1";
        QTest::newRow("card in phone") << "Card" << "Phone" << "0";
    }
    void standingsByService()
    {
        QFETCH(QString, row);
        QFETCH(QString, column);
        QFETCH(QString, shown);
        MainWindowFixture f;
        test::installCountryFixture(f.home);
        // The log is filled before the window starts, so these contacts are there when the program
        // first reads it.
        addContacts(f.log, kServiceLog);
        f.start();
        DxccStandingsWindow* d = openStandings(f);
        QVERIFY(d);
        QCOMPARE(d->lblSummary->text(), QStringLiteral("4 entities worked, 2 confirmed"));
        // The totals stand in a grid of their own with the same captions, so the name of the row
        // decides where to look.
        const bool total = QStringList{"Worked", "Card", "LoTW", "Either"}.contains(row);
        QCOMPARE(cellOf(total ? d->grdTotals : d->grdStandings, row, column), shown);
    }

    // Following one changed contact gives what reading the log again gives,
    // without reading it.
    void standingsFollowAChangedService_data()
    {
        QTest::addColumn<QString>("before"); // QSL|LotwRcvd of JA1ABC's contact
        QTest::addColumn<QString>("after");
        QTest::newRow("card received") << "0|" << "1|";
        QTest::newRow("LoTW received") << "0|" << "0|Y";
        QTest::newRow("both") << "1|" << "1|V";
        // Taking away one of two confirmations must leave the slot confirmed by the other, so card
        // and LoTW have to be counted separately.
        QTest::newRow("card box cleared, LoTW stays") << "1|Y" << "0|Y";
        QTest::newRow("nothing left") << "1|Y" << "0|";
    }
    void standingsFollowAChangedService()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        test::TempAppFolder folder;
        test::installCountryFixture(folder);
        const QString log = folder.createLog();
        // A trailing bar gives an empty second part, so "0|" splits into "0" and "" and both
        // entries can be indexed.
        const QStringList b = before.split(u'|'), a = after.split(u'|');
        addContacts(log, {"JA1ABC|20|CW|" + before, "JA1XYZ|40|CW|0|Y", "VK9NA|20|SSB|1"});
        LogStandings& s = LogStandings::instance();
        s.logChanged();
        (void)s.index();
        // Noted after the index has been built, so that the first read of the log is not charged
        // to the steps that follow.
        const int reads = s.reads();
        // JA1ABC is the first contact put into a new log, so it has ID 1.
        const qint64 id = 1;
        // The old state must be taken out exactly as it was counted before the new one is added.
        // LoTW is passed as true for any letter at all, so the rows above may use only confirming
        // letters such as Y and V.
        s.contactRemoved({"JA1ABC", 20, "CW", b[0] == "1", !b[1].isEmpty(), id});
        s.contactAdded({"JA1ABC", 20, "CW", a[0] == "1", !a[1].isEmpty(), id});
        const DxccStandings followed = s.index().dxccStandings();
        // The number of reads has not moved, which proves the result came from the two calls and
        // not from the log.
        QCOMPARE(s.reads(), reads);
        // The same change is now made in the log itself, behind the back of the standings, so a
        // fresh read has something to be compared with.
        Database::open(log)->execute(QStringLiteral("UPDATE dx_contact SET QSL = ?, LotwRcvd = ? WHERE ID = ?"),
                                     {a[0].toInt(), a[1], id});
        s.logChanged();
        const DxccStandings read = s.index().dxccStandings();
        // Exactly one more read: logChanged() discards what was followed, and the index is rebuilt
        // once.
        QCOMPARE(s.reads(), reads + 1);
        QCOMPARE(followed.card, read.card);
        QCOMPARE(followed.lotw, read.lotw);
        QCOMPARE(followed.confirmed, read.confirmed);
        // The sizes are compared first because the loop below indexes both lists by the same
        // number.
        QCOMPARE(followed.rows.size(), read.rows.size());
        for (qsizetype i = 0; i < read.rows.size(); ++i)
            QCOMPARE(followed.rows[i].cells, read.rows[i].cells);
    }

    // "Needed: worked, not confirmed" lists the contacts not confirmed by a
    // card or LoTW whose confirmation would add an entity, band or mode class.
    void neededContacts_data()
    {
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QStringList>("needed"); // call|band|would add
        QTest::newRow("eQSL alone is needed")
            << QStringList{"TU1XX|20|SSB|0||Y"} << QStringList{"TU1XX|20|entity, 20 m, Phone"};
        // JA1ABC's LoTW confirmation already covers Japan, 20 metres and CW, so JA1XYZ in the same
        // slot would add nothing and is not listed.
        QTest::newRow("LoTW covers the slot") << QStringList{"JA1ABC|20|CW|0|Y", "JA1XYZ|20|CW"} << QStringList{};
        // With the card for JA1ABC, Japan and CW are settled, so 40 metres is all that JA1XYZ
        // could add.
        QTest::newRow("card on another band")
            << QStringList{"JA1ABC|20|CW|1", "JA1XYZ|40|CW"} << QStringList{"JA1XYZ|40|40 m"};
        QTest::newRow("another mode class")
            << QStringList{"JA1ABC|20|CW|1", "JA1XYZ|20|SSB"} << QStringList{"JA1XYZ|20|Phone"};
        QTest::newRow("card box cleared") << QStringList{"W1AW|20|FT8|0"} << QStringList{"W1AW|20|entity, 20 m, Data"};
        // Each contact is measured against what is confirmed, not against other needed contacts.
        // Both calls are in the same entity and slot, so both are listed with the same gains.
        QTest::newRow("LoTW requested, two contacts")
            << QStringList{"VK9NA|15|CW|0|R", "VK9NB|15|CW"}
            << QStringList{"VK9NA|15|entity, 15 m, CW", "VK9NB|15|entity, 15 m, CW"};
        // VK9NA on 20 adds just the band, since entity and CW are confirmed by its contact on 15.
        // JA1ABC on 15 adds the band and Phone, as Japan's confirmations are both in CW.
        QTest::newRow("the mixed log")
            << kServiceLog
            << QStringList{"JA1ABC|15|15 m, Phone", "TU1XX|20|entity, 20 m, Phone", "VK9NA|20|20 m",
                           "W1AW|20|entity, 20 m, Data"};
    }
    void neededContacts()
    {
        QFETCH(QStringList, log);
        QFETCH(QStringList, needed);
        MainWindowFixture f;
        test::installCountryFixture(f.home);
        addContacts(f.log, log);
        f.start();
        DxccStandingsWindow* d = openStandings(f);
        QVERIFY(d);
        QCOMPARE(d->cboShow->accessibleName(), QStringLiteral("Show"));
        // Setting the index from code does not emit activated, which Qt sends for a choice by the
        // user, so the signal is emitted by hand on the next line.
        d->cboShow->setCurrentIndex(DxccStandingsWindow::ShowNeeded);
        emit d->cboShow->activated(DxccStandingsWindow::ShowNeeded);
        // isVisibleTo asks whether a grid would show if its window did, so the check does not
        // depend on the window being on screen.
        QVERIFY(d->grdNeeded->isVisibleTo(d) && !d->grdStandings->isVisibleTo(d));
        QStringList have;
        // Columns 0, 2 and 5 hold the call, the band and what a confirmation would add. The order
        // of the rows is checked too.
        for (int r = 0; r < d->grdNeeded->rowCount(); ++r)
            have << d->grdNeeded->item(r, 0)->text() + u'|' + d->grdNeeded->item(r, 2)->text() + u'|'
                        + d->grdNeeded->item(r, 5)->text();
        QCOMPARE(have, needed);
        // One contact has its own wording; 0 takes the plural form.
        QCOMPARE(d->lblSummary->text(), needed.size() == 1 ? QStringLiteral("1 contact needed")
                                                           : QStringLiteral("%1 contacts needed").arg(needed.size()));
        // Back to the standings.
        d->setShow(DxccStandingsWindow::ShowStandings);
        QVERIFY(d->grdStandings->isVisibleTo(d) && !d->grdNeeded->isVisibleTo(d));
        QVERIFY(d->lblSummary->text().contains(QStringLiteral("entities worked")));
    }

    // The entry shows what each service has done for the contact shown,
    // heard with its value; the card received is the QSL box.
    void entryShowsConfirmations_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nothing known") << QVariantMap{} << "Card: — · LoTW: — · eQSL: —";
        QTest::newRow("card sent and received")
            << QVariantMap{{"QSL", 1}, {"QslSent", "Y"}, {"QslSentDate", "2024-01-02"}, {"QslRcvd", "Y"},
                           {"QslRcvdDate", "2024-02-03"}}
            << "Card: sent 2024-01-02, received 2024-02-03 · LoTW: — · eQSL: —";
        // A status without a date is shown as the bare word: sent has none here, while received is
        // followed by its date.
        QTest::newRow("LoTW received, eQSL requested")
            << QVariantMap{{"LotwSent", "Y"}, {"LotwRcvd", "Y"}, {"LotwRcvdDate", "2024-02-03"}, {"EqslSent", "R"}}
            << "Card: — · LoTW: sent, received 2024-02-03 · eQSL: requested";
        // Received and its date are left out because the box is clear, although both are still
        // stored. The queued status on the sending side is not affected.
        QTest::newRow("card box cleared by hand")
            << QVariantMap{{"QSL", 0}, {"QslRcvd", "Y"}, {"QslRcvdDate", "2024-02-03"}, {"QslSent", "Q"}}
            << "Card: queued · LoTW: — · eQSL: —";
        // The box alone is enough to show a received card, without a date as none is stored.
        QTest::newRow("box set, no status stored")
            << QVariantMap{{"QSL", 1}, {"EqslRcvd", "V"}} << "Card: received · LoTW: — · eQSL: verified";
    }
    void entryShowsConfirmations()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QString, shown);
        MainWindowFixture f;
        f.add(stored);
        DXMain& w = f.start();
        QCOMPARE(w.confirmations->summary(), shown);
        QString heard = shown;
        // The dash and the dot are signs for the eye. For a screen reader, an empty service reads
        // as "nothing" and the services are parted by semicolons.
        heard.replace(" · ", "; ").replace("—", "nothing");
        QCOMPARE(w.confirmations->lblConfirmations->accessibleName(), "Confirmations: " + heard);
        QCOMPARE(w.confirmations->cboQslSent->accessibleName(), QStringLiteral("Card sent"));
        QCOMPARE(w.confirmations->txtQslSentDate->accessibleName(), QStringLiteral("Card sent date"));
        // The box keeps the status letter as the data of its items, so the stored letter can be
        // compared directly; nothing stored gives an empty string.
        QCOMPARE(w.confirmations->cboQslSent->currentData().toString(), stored.value("QslSent").toString());
        QCOMPARE(w.confirmations->txtQslSentDate->text(), stored.value("QslSentDate").toString());
        // Starting a new contact must clear what the last one showed, or its confirmations could
        // be saved with the new one.
        w.cmdNew->click();
        QCOMPARE(w.confirmations->summary(), QStringLiteral("Card: — · LoTW: — · eQSL: —"));
        QCOMPARE(w.confirmations->cboQslSent->currentIndex(), 0);
    }

    // The card sent set by hand is saved and exported; the card received
    // follows the QSL box; LoTW and eQSL stay as they were stored.
    void cardSentSavedAndExported_data()
    {
        QTest::addColumn<int>("sent");      // item of the card sent box, -1: untouched
        QTest::addColumn<QString>("date");  // typed, or "-" untouched
        QTest::addColumn<int>("box");       // QSL box: -1 untouched
        QTest::addColumn<QStringList>("card"); // QslSent|QslSentDate|QslRcvd after the save
        QTest::addColumn<QByteArray>("exported");
        // Choosing sent without typing a date fills in the current day, which this row expects to
        // be 2026-12-22, in place of the stored 2026-01-05.
        QTest::newRow("marked sent: dated today") << 1 << "-" << -1 << QStringList{"Y", "2026-12-22", "R"}
                                                  << QByteArray("<QSL_SENT:1>Y<QSLSDATE:8>20261222<QSL_RCVD:1>R");
        QTest::newRow("sent on a typed date") << 1 << "2026-11-30" << -1 << QStringList{"Y", "2026-11-30", "R"}
                                              << QByteArray("<QSL_SENT:1>Y<QSLSDATE:8>20261130");
        // Item 4 is Q. The date is emptied by hand, and ticking the box turns the stored R into Y.
        QTest::newRow("queued, box set") << 4 << "" << 1 << QStringList{"Q", "", "Y"}
                                         << QByteArray("<QSL_SENT:1>Q<QSL_RCVD:1>Y");
        // Item 0 removes the status. The received R stays, because the QSL box was not touched.
        QTest::newRow("status cleared") << 0 << "" << -1 << QStringList{"", "", "R"}
                                        << QByteArray("<QSL_RCVD:1>R<LOTW_QSL_SENT:1>Y");
        // A save with no edits must keep N together with its date, so dating applies on a change
        // of status and not on every save.
        QTest::newRow("save untouched") << -1 << "-" << -1 << QStringList{"N", "2026-01-05", "R"}
                                        << QByteArray("<QSL_SENT:1>N<QSLSDATE:8>20260105<QSL_RCVD:1>R");
    }
    void cardSentSavedAndExported()
    {
        QFETCH(int, sent);
        QFETCH(QString, date);
        QFETCH(int, box);
        QFETCH(QStringList, card);
        QFETCH(QByteArray, exported);
        MainWindowFixture f;
        // Values the entry shows but does not edit. They are compared one by one after the save to
        // see that none was lost or rewritten.
        const QVariantMap lotw{{"LotwSent", "Y"},      {"LotwSentDate", "2026-12-02"}, {"LotwRcvd", "Y"},
                               {"LotwRcvdDate", "2026-12-10"}, {"EqslSent", "Y"}, {"EqslRcvd", "V"}};
        QVariantMap stored = lotw;
        stored.insert({{"QslSent", "N"}, {"QslSentDate", "2026-01-05"}, {"QslRcvd", "R"}});
        const qint64 id = f.add(stored);
        DXMain& w = f.start();
        // The contact just added is the one on display after the start, so the edits and the save
        // below apply to it.
        QCOMPARE(w.lblID->text(), QString::number(id));
        ConfirmationFields* c = w.confirmations;
        // The signal is emitted after the index is set because the entry reacts to activated,
        // which a change from code does not send.
        if (sent >= 0) {
            c->cboQslSent->setCurrentIndex(sent);
            emit c->cboQslSent->activated(sent);
        }
        // The date is typed after the status is chosen, since choosing a status can fill in a date
        // of its own and would otherwise replace the typed one.
        if (date != "-")
            MainWindowFixture::retype(c->txtQslSentDate, date);
        if (box >= 0)
            w.chkQSL->setChecked(box == 1);
        w.cmdSave->click();
        QCOMPARE(w.lblMessage->text(), QStringLiteral("Data Saved."));
        QCOMPARE(textOf(f.log, id, "QslSent"), card[0]);
        QCOMPARE(textOf(f.log, id, "QslSentDate"), card[1]);
        QCOMPARE(textOf(f.log, id, "QslRcvd"), card[2]);
        for (auto it = lotw.begin(); it != lotw.end(); ++it)
            QCOMPARE(textOf(f.log, id, it.key()), it.value().toString());
        const QString out = f.home.file("out.adi");
        QVERIFY(!exportAdif(f.log, out).failed());
        const QByteArray text = readFile(out).replace(" <", "<");
        // The expected text is a run from within the record, so the remaining fields are free to
        // vary.
        QVERIFY2(text.contains(exported), text.constData());
        // What was saved is shown again.
        QVERIFY2(w.confirmations->summary().startsWith(QStringLiteral("Card: ")
                                                         + confirmationWords(card[0], card[1], box == 1 ? "Y" : "", "")),
                 qPrintable(w.confirmations->summary()));
    }

    // The box cleared on a received card makes it not received; a date
    // that is no date stops the save.
    void cardReceivedAndBadDate()
    {
        MainWindowFixture f;
        const qint64 id = f.add({{"QSL", 1}, {"QslRcvd", "V"}, {"QslRcvdDate", "2026-02-01"}});
        DXMain& w = f.start();
        w.chkQSL->setChecked(false);
        w.cmdSave->click();
        // Clearing the box turns V into N, but the received date is kept, as the next check shows.
        QCOMPARE(textOf(f.log, id, "QslRcvd"), QStringLiteral("N"));
        QCOMPARE(textOf(f.log, id, "QslRcvdDate"), QStringLiteral("2026-02-01"));
        // Read after the first save, so the comparison covers just the refused one.
        const QByteArray before = readFile(f.log);
        MainWindowFixture::retype(w.confirmations->txtQslSentDate, "2026-02-30");
        w.cmdSave->click();
        // February has no 30th, so the text has the right form but is no date. The message must
        // quote what was typed.
        QVERIFY2(f.ui.lastText().contains(QStringLiteral("'2026-02-30' is not a date")), qPrintable(f.ui.lastText()));
        QCOMPARE(readFile(f.log), before);
        // The focus goes to the faulty field so that the user can correct it at once.
        QCOMPARE(QApplication::focusWidget(), w.confirmations->txtQslSentDate);
        // A new contact saved with the box set is a card received.
        w.cmdNew->click();
        w.cboCallSign->setEditText(QStringLiteral("W1AW"));
        w.txtFreq->setText(QStringLiteral("14.2"));
        w.txtUS->setText(QStringLiteral("Y"));
        w.cboState->setEditText(QStringLiteral("CT"));
        w.chkQSL->setChecked(true);
        // The signal is not emitted here, so the save has to take the sent status from the box
        // itself.
        w.confirmations->cboQslSent->setCurrentIndex(1);
        w.cmdSave->click();
        // The new contact is found by the last ID, and its call is checked first to be sure it is
        // not the earlier one.
        const qint64 added = f.lastId();
        QCOMPARE(textOf(f.log, added, "CallSign"), QStringLiteral("W1AW"));
        QCOMPARE(textOf(f.log, added, "QslRcvd"), QStringLiteral("Y"));
        QCOMPARE(textOf(f.log, added, "QslSent"), QStringLiteral("Y"));
        QCOMPARE(textOf(f.log, added, "LotwRcvd"), QString());
    }

    void exportUnsent_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("lotw") << "lotw" << QStringList{"JA1ABC", "TU1XX"};
        QTest::newRow("eqsl") << "eqsl" << QStringList{"JA1ABC", "VK9NA"};
        QTest::newRow("card") << "card" << QStringList{"TU1XX", "VK9NA"};
    }
    void exportUnsent()
    {
        QFETCH(QString, service);
        QFETCH(QStringList, calls);
        test::TempAppFolder folder;
        const QString log = folder.createLog();
        contact(log, "JA1ABC", 20, "CW", "2026-03-10T12:00Z", {{"QslSent", "Y"}, {"LotwSent", "N"}});
        contact(log, "TU1XX", 20, "CW", "2026-03-10T12:00Z", {{"LotwSent", "R"}, {"EqslSent", "Y"}});
        // The lower-case n for eQSL must be read like N, so this contact belongs in the eQSL file.
        contact(log, "VK9NA", 20, "CW", "2026-03-10T12:00Z", {{"LotwSent", "Y"}, {"QslSent", "Q"}, {"EqslSent", "n"}});
        contact(log, "W1AW", 20, "CW", "2026-03-10T12:00Z", {{"LotwSent", "I"}, {"QslSent", "I"}, {"EqslSent", "I"}});
        const QString out = folder.file("unsent.adi");
        QCOMPARE(cli::exportUnsent({service, out, log}), 0);
        const QByteArray text = readFile(out);
        // Each call is checked both ways, present or absent. The length in the tag, as in
        // <CALL:6>JA1ABC, keeps a longer call from passing for this one.
        for (const char* c : {"JA1ABC", "TU1XX", "VK9NA", "W1AW"})
            QCOMPARE(text.contains("<CALL:" + QByteArray::number(qstrlen(c)) + ">" + c),
                     calls.contains(QLatin1String(c)));
        // A service the tool does not know is reported with exit code 2, the same as for the
        // import.
        QCOMPARE(cli::exportUnsent({"paper", out, log}), 2);
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in this source file
// and not in a header; without it the class's meta-object code would not be compiled in.
DX_TEST_MAIN(TestConfirmations)
#include "tst_confirmations.moc"
