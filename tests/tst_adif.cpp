// ADIF import and export: the reader on messy files, the mapping onto the
// log's columns, round trips, duplicates, rejected records, cancel and
// failure, the tool commands and the menu items.
#include "LocaleScope.h"
#include "ScriptedUi.h"
#include "TestSupport.h"

#include "app/DXMain.h"
#include "store/DbEngine.h"
#include "store/BulkInsert.h"
#include "store/LogFile.h"
#include "store/LogSummary.h"
#include "exchange/AdifFile.h"
#include "exchange/AdifMapping.h"
#include "exchange/AdifTransfer.h"
#include "cli/ToolCli.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace dx;
using dx::test::readFile;
using dx::test::writeFile;

namespace {

// <NAME:LENGTH>DATA with the length in bytes, or in characters when asked.
QByteArray tag(const char* name, const QString& value, bool countChars = false)
{
    // "Zürich" has 6 characters but 7 bytes in UTF-8, so the two ways of counting give <QTH:6> and
    // <QTH:7> before the same data.
    const QByteArray data = value.toUtf8();
    return QByteArray("<") + name + ':'
           + QByteArray::number(countChars ? value.size() : data.size()) + '>' + data;
}

// Reads to the end and keeps broken records too, since next() hands them out with their error set.
// The buffer is declared before the reader, so it outlives it.
QList<AdifRecord> readAll(const QByteArray& bytes, QVector<AdifField>* header = nullptr)
{
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    const auto reader = openAdifRecords(&buf);
    QList<AdifRecord> out;
    AdifRecord r;
    while (reader->next(r))
        out << r;
    // The header is asked for after the records have been read. The cast to a reference throws if
    // the reader is not an AdifReader, so header may be passed for ADI text but not for ADX.
    if (header)
        *header = dynamic_cast<AdifReader&>(*reader).header();
    return out;
}

// A record as "NAME=value|NAME=value", or "ERR:<reason>" when it is broken.
QString render(const AdifRecord& r)
{
    // The error replaces the fields, so a broken record compares by its reason alone.
    if (!r.error.isEmpty())
        return QStringLiteral("ERR:") + r.error;
    QStringList parts;
    for (const AdifField& f : r.fields)
        parts << QString::fromLatin1(f.name) + u'=' + f.value;
    return parts.join(u'|');
}

// Puts a contact under the column names that the expected maps use. A contact without frequency
// gives a null value rather than 0, which becomes an empty text when compared.
QVariantMap columnsOf(const LogContact& c)
{
    return {{"Frequency", c.noFrequency ? QVariant() : QVariant(c.frequency)}, {"Band", c.band},
            {"CallSign", c.callSign},     {"ContactDate", c.date.toString(Qt::ISODate)},
            {"ContactTime", c.time},      {"Location", c.location},
            {"State", c.state},           {"StateDesig", c.stateDesig},
            {"US", c.us},                 {"LocType", c.locType},
            {"Mode", c.mode},             {"Signal", c.signal},
            {"RSTr", c.rstr},             {"Comment", c.comment},
            {"QSL", c.qsl},               {"QSL_Mgr", c.qslMgr},
            {"Antenna", c.antenna},       {"AntennaOther", c.antennaOther},
            {"Rig", c.rig},               {"Power", c.power},
            {"ContactUtc", c.utc}};
}

// Every column but ID of every contact, in stored order, as texts.
QList<QStringList> rowsOf(const QString& logPath)
{
    // The twenty columns are named one by one, leaving out ContactUtc, so the same query also
    // works on a log from createOldLog. NULL and an empty text both come out as "". Callers use
    // the positions: 2 is CallSign, 4 ContactTime, 10 Mode, 13 Comment.
    auto db = Database::open(logPath);
    QSqlQuery q = db->query(QStringLiteral(
        "SELECT Frequency, Band, CallSign, ContactDate, ContactTime, Location, State, StateDesig, "
        "US, LocType, Mode, Signal, RSTr, Comment, QSL, QSL_Mgr, Antenna, AntennaOther, Rig, "
        "Power FROM dx_contact ORDER BY ID"));
    QList<QStringList> rows;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < 20; ++i)
            row << q.value(i).toString();
        rows << row;
    }
    return rows;
}

// Opens its own connection on the path, so it counts what has been committed.
int countOf(const QString& logPath)
{
    return Database::open(logPath)->scalar(QStringLiteral("SELECT count(*) FROM dx_contact")).toInt();
}

// Another logbook program's habits: no header, lower-case tags, CR LF, SSB
// with a submode, PKT, BAND without FREQ, a character-counted length, a
// record without CALL and a last record cut off.
QByteArray foreignProgramFile()
{
    return "<call:6>JA1XYZ <qso_date:8>20240115 <time_on:6>033000 <freq:6>21.250 <mode:3>SSB "
           "<submode:3>USB <rst_sent:2>59 <rst_rcvd:2>55 <country:5>Japan <dxcc:3>339 "
           "<qsl_rcvd:1>V <app_other_x:2>zz <eor>\r\n"
           "<CALL:4>W1AW<QSO_DATE:8>20240704<TIME_ON:4>1500<BAND:3>20M<MODE:3>PKT<STATE:2>CT"
           "<QTH:9>Newington<EOR>\r\n"
           "<QSO_DATE:8>20240101<TIME_ON:4>1200<FREQ:5>7.050<MODE:2>CW<EOR>\r\n"
           "<CALL:5>K2ABC<QSO_DATE:8>20240101<TIME_ON:4>1200<FREQ:6>14.070<MODE:3>PSK"
           "<SUBMODE:5>PSK31\r\n"
           + tag("COMMENT", QStringLiteral("Zürich!"), true)
           + "<EOR>\r\n"
             "<CALL:5>K3XYZ<QSO_DATE:8>20240101<TIME_ON:4>1300<FREQ:5>7.0";
}

// A device that reads its bytes once, front to back, as a pipe does: an
// import from it reads record by record and keeps the indexes.
class PipeDevice : public QIODevice {
public:
    // Opened at once, so the object can be handed to importAdif as it is.
    explicit PipeDevice(QByteArray data) : data_(std::move(data)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    // The base class may already have buffered bytes beyond pos_, so its count has to be added.
    qint64 bytesAvailable() const override { return data_.size() - pos_ + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* out, qint64 max) override
    {
        // Near the end max is cut to what is left, and at the end n is 0 and nothing is copied.
        const qint64 n = std::min<qint64>(max, data_.size() - pos_);
        memcpy(out, data_.constData() + pos_, size_t(n));
        pos_ += n;
        return n;
    }
    // Read only: -1 reports the failure to QIODevice.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data_;
    qint64 pos_ = 0;
};

// `count` contacts over a few days, bands, modes and states, a comment
// making each record some 250 bytes; every 10th repeats the one 7 before it.
// With `errors`, every 97th record has no call sign and every 89th a date
// that is none, and the file ends in a record cut off.
QByteArray generatedAdif(int count, bool errors)
{
    // The contents depend on i alone, so a shorter file without errors repeats the first records
    // of a longer one. Tests use this to fill a log beforehand with contacts that the larger file
    // holds again.
    static const char* const modes[] = {"SSB", "CW", "FT8", "RTTY"};
    static const char* const freqs[] = {"14.070", "7.030", "21.250", "3.550", "28.400"};
    static const char* const states[] = {"MA", "TX", "CA", "OH", ""};
    QByteArray adi = "Generated for the test\n<ADIF_VER:5>3.1.4<EOH>\n";
    for (int i = 0; i < count; ++i) {
        // Record 9 takes k = 2 and record 19 takes k = 12. Since call, date, time, frequency and
        // mode are all made from k, such a record repeats an earlier contact. The errors below go
        // by i, so the copy of a good record can still be broken.
        const int k = i % 10 == 9 ? i - 7 : i;
        const bool noCall = errors && i % 97 == 96;
        const bool badDate = errors && i % 89 == 88;
        // k = 2 gives "K2XAAA2": prefix K as 2 is no multiple of 3, the digit 2, then k in base 36
        // filled up to four places with A. Multiples of 3 start with JA, which the tests' entity
        // functions tell apart.
        if (!noCall)
            adi += tag("CALL", QStringLiteral("%1%2X%3").arg(k % 3 ? "K" : "JA").arg(k % 10).arg(k, 4, 36, QChar(u'A')));
        // "20241399" has the right length but a month 13. Good dates run over the 40 days from
        // 2024-03-01, across the start of summer time on March 10.
        adi += tag("QSO_DATE", badDate ? QStringLiteral("20241399")
                                       : QDate(2024, 3, 1).addDays(k % 40).toString(QStringLiteral("yyyyMMdd")));
        // k = 61 gives hour 61 % 24 = 13 and minute 61 % 60 = 1, so "1301".
        adi += tag("TIME_ON", QStringLiteral("%1%2").arg(k % 24, 2, 10, QChar(u'0')).arg(k % 60, 2, 10, QChar(u'0')));
        adi += tag("FREQ", QString::fromLatin1(freqs[k % 5])) + tag("MODE", QString::fromLatin1(modes[k % 4]));
        adi += tag("STATE", QString::fromLatin1(states[k % 5]));
        adi += tag("QTH", QStringLiteral("Town %1").arg(k % 300));
        // Cards and LoTW sent and received in a few spellings, for the kept counts.
        static const char* const qsl[] = {"Y", "n", "", "V", "R", "y"};
        // Contacts with k % 6 == 2 carry no QSL field at all. Odd k report the LoTW confirmation,
        // even k the card; k = 3 gives LOTW_QSL_RCVD "V" and k = 4 gives QSL_RCVD "R".
        if (k % 6 != 2) {
            adi += tag(k % 2 ? "LOTW_QSL_RCVD" : "QSL_RCVD", QString::fromLatin1(qsl[k % 6]));
            // Uses k / 6, so the sent value varies independently of the received one; the empty
            // text occurs here too.
            adi += tag(k % 3 ? "QSL_SENT" : "LOTW_QSL_SENT", QString::fromLatin1(qsl[(k / 6) % 6]));
        }
        adi += tag("COMMENT", QStringLiteral("contact %1 ").arg(k) + QString(140, u'c'));
        adi += "<EOR>\n";
    }
    // FREQ announces five bytes and three follow, so the file ends inside that field.
    if (errors)
        adi += "<CALL:5>K3XYZ<QSO_DATE:8>20240101<TIME_ON:4>1300<FREQ:5>7.0";
    return adi;
}

// Every column of every contact, ID first, in stored order, as texts.
QList<QStringList> wholeRowsOf(const QString& logPath)
{
    // Unlike rowsOf this takes every column, ContactUtc and EntityKey included, and shows NULL as
    // "<null>" so that it differs from an empty text. Two logs that compare equal here also agree
    // in their IDs.
    auto db = Database::open(logPath);
    QSqlQuery q = db->query(QStringLiteral("SELECT * FROM dx_contact ORDER BY ID"));
    QList<QStringList> rows;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
        rows << row;
    }
    return rows;
}

// The log's indexes as stored ("name: CREATE INDEX ...").
QStringList indexesOf(const QString& logPath)
{
    // Sorted by name, so the order in which the indexes were created does not matter. An index
    // SQLite makes by itself has no stored statement and shows an empty one.
    auto db = Database::open(logPath);
    QSqlQuery q = db->query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + QStringLiteral(": ") + q.value(1).toString();
    return out;
}

} // namespace

// Qt Test runs these slots in the order declared; one ending in _data supplies the rows for the
// slot named without it, which then runs once per row. The tests that need a log make their own
// folder, so none depends on what an earlier one left there.
class TestAdif : public QObject {
    Q_OBJECT
private slots:
    void reader_data();
    void reader();
    void readerHeaderAndPositions();
    void mapping_data();
    void mapping();
    void roundTrip();
    void exportedModes_data();
    void exportedModes();
    void foreignModesExportAsPairs();
    void bandsBeyondSixMetresRoundTrip();
    void importForeignProgramFile();
    void duplicatesSkipped();
    void repeatedHourRoundTrip();
    void oldLogExportsAsBefore();
    void importAccountsForEveryRecord_data();
    void importAccountsForEveryRecord();
    void twoImportsOfOneFileAtOnce();
    void bulkImportMatchesRowByRow_data();
    void bulkImportMatchesRowByRow();
    void exportOfManyKeepsLogOrder_data();
    void exportOfManyKeepsLogOrder();
    void importLeavesLogUnchanged_data();
    void importLeavesLogUnchanged();
    void keptCountsAfterAnImport_data();
    void keptCountsAfterAnImport();
    void numbersUnderLanguages_data();
    void numbersUnderLanguages();
    void toolCommands();
    void notAdifRefused_data();
    void notAdifRefused();
    void menuItems();
};

// The expected text is what render makes of the records. Besides the plain cases, the rows fix how
// the reader recovers: a damaged record becomes one ERR entry, and the good records after it must
// still appear.
void TestAdif::reader_data()
{
    QTest::addColumn<QByteArray>("adi");
    QTest::addColumn<QStringList>("records");

    // Field names come out in capitals whatever the file uses, and the line breaks between fields
    // belong to no value.
    QTest::newRow("no header, lower case, line breaks")
        << QByteArray("<call:5>K1ABC\r\n<qso_date:8>20240101\n\n<eor>\r\n<Call:4>W1AW <EoR>")
        << QStringList{"CALL=K1ABC|QSO_DATE=20240101", "CALL=W1AW"};
    // "<by some program>" has no length and is no field; the records begin after <eoh>.
    QTest::newRow("free header text with a stray bracket")
        << QByteArray("Log of W1XX <by some program>\n<adif_ver:5>3.1.4 <eoh>\n<CALL:5>K1ABC<EOR>")
        << QStringList{"CALL=K1ABC"};
    // The type letter after the second colon is ignored. "line1\r\nline2" takes 5 + 2 + 5 = 12
    // bytes, so a CR LF inside a value counts and is kept.
    QTest::newRow("type letters, unknown and application fields")
        << QByteArray("<CALL:5:S>K1ABC<APP_LOGGER_X:3>abc<FOO:2>zz<NOTES:12:M>line1\r\nline2<EOR>")
        << QStringList{"CALL=K1ABC|APP_LOGGER_X=abc|FOO=zz|NOTES=line1\r\nline2"};
    QTest::newRow("length counted in bytes")
        << (tag("QTH", QStringLiteral("Zürich")) + "<EOR>") << QStringList{"QTH=Zürich"};
    // Taken as bytes, a length of 6 would end the value at "Züric". The whole word is expected,
    // and the CALL after it must still be read.
    QTest::newRow("length counted in characters")
        << (tag("QTH", QStringLiteral("Zürich"), true) + tag("CALL", "K1ABC") + "<EOR>")
        << QStringList{"QTH=Zürich|CALL=K1ABC"};
    // These signs take more than one byte: the text has 10 characters and 13 bytes, so a byte
    // count of 10 would cut it short.
    QTest::newRow("characters outside the first plane, counted in characters")
        << (tag("COMMENT", QStringLiteral("73 ✓ Ωmega"), true) + "<EOR>")
        << QStringList{"COMMENT=73 ✓ Ωmega"};
    // The byte FC is not valid UTF-8, so the value is read as Latin-1; here 6 bytes are also 6
    // characters.
    QTest::newRow("Latin-1 bytes")
        << QByteArray("<QTH:6>Z\xfcrich<EOR>") << QStringList{"QTH=Zürich"};
    // The length rules: five bytes are taken and "/P " up to the next tag is dropped.
    QTest::newRow("data beyond the length is ignored")
        << QByteArray("<CALL:5>K1ABC/P <MODE:2>CW<EOR>") << QStringList{"CALL=K1ABC|MODE=CW"};
    QTest::newRow("empty records are skipped")
        << QByteArray("<EOR>\n<eor><CALL:4>W1AW<EOR>") << QStringList{"CALL=W1AW"};
    // Five bytes are announced and four remain, so the error names the field, unlike the next row,
    // where the fields are whole and only the <EOR> is missing.
    QTest::newRow("last record cut inside a field")
        << QByteArray("<CALL:5>K1ABC<EOR><CALL:5>W1AW")
        << QStringList{"CALL=K1ABC", "ERR:the file ends inside field CALL"};
    QTest::newRow("last record without EOR")
        << QByteArray("<CALL:5>K1ABC<EOR>\n<CALL:4>W1AW<MODE:2>CW\n")
        << QStringList{"CALL=K1ABC", "ERR:the file ends before the record's <EOR>"};
    // K1ABC and <EOR> together make exactly the 10 bytes announced. Taking them at face value
    // would merge two records, so the first is refused and W1AW still comes through.
    QTest::newRow("length that swallows the EOR")
        << QByteArray("<CALL:10>K1ABC<EOR>\n<CALL:4>W1AW<EOR>")
        << QStringList{"ERR:the length of field CALL runs past the end of the record", "CALL=W1AW"};
    // The sixth byte is the '<' of the end mark.
    QTest::newRow("length one too long reaches into the EOR")
        << QByteArray("<CALL:6>K1ABC<EOR><CALL:4>W1AW<EOR>")
        << QStringList{"ERR:the length of field CALL runs past the end of the record", "CALL=W1AW"};
    QTest::newRow("unreadable length")
        << QByteArray("<CALL:x>K1ABC<MODE:2>CW<EOR><CALL:4>W1AW<EOR>")
        << QStringList{"ERR:field CALL has an unreadable length", "CALL=W1AW"};
    // A length beyond the file must not swallow the rest: the reader goes on with the record after
    // the next <EOR>.
    QTest::newRow("length past the end of the file breaks only its record")
        << QByteArray("<CALL:4>W1AW<EOR>\n<CALL:99999>K1ABC<MODE:2>CW<EOR>\n<CALL:4>K2AB<EOR>\n"
                      "<CALL:4>K3AB<EOR>")
        << QStringList{"CALL=W1AW", "ERR:the length of field CALL runs past the end of the file",
                       "CALL=K2AB", "CALL=K3AB"};
    // Here the lengths are right, so an <EOR> inside the value is text and does not end the
    // record. This is the counterpart of the rows above, where the same mark shows a wrong length.
    QTest::newRow("a value holding <EOR> keeps its length")
        << (tag("CALL", "K1ABC") + tag("COMMENT", "copied <EOR> from a file") + " <MODE:2>CW<EOR>\n"
            + tag("CALL", "W1AW") + tag("NOTES", "ends in <eor>") + "<EOR>")
        << QStringList{"CALL=K1ABC|COMMENT=copied <EOR> from a file|MODE=CW",
                       "CALL=W1AW|NOTES=ends in <eor>"};
    // "<EOR> and <CALL:2>XX" is 5 + 5 + 8 + 2 = 20 bytes, as announced, so even a complete field
    // within the value stays text.
    QTest::newRow("a value quoting <EOR> and a field keeps its length")
        << QByteArray("<CALL:5>W1AAA<COMMENT:20><EOR> and <CALL:2>XX <EOR>\n<CALL:4>W1AW<EOR>")
        << QStringList{"CALL=W1AAA|COMMENT=<EOR> and <CALL:2>XX", "CALL=W1AW"};
    // Counting 20 bytes from K1ABC passes the <EOR>, the line break and the next tag, and ends on
    // the W of W1AW. The first record is refused and the two others are kept.
    QTest::newRow("length that swallows the next record's fields")
        << QByteArray("<CALL:20>K1ABC<EOR>\n<CALL:4>W1AW <EOR>\n<CALL:4>K2AB<EOR>")
        << QStringList{"ERR:the length of field CALL runs past the end of the record", "CALL=W1AW",
                       "CALL=K2AB"};

    // ADX, the XML form: the same fields, whatever the letter case.
    QTest::newRow("ADX with header, application and user fields")
        << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ADX>\n<HEADER><ADIF_VER>3.1.4</ADIF_VER>"
                      "<USERDEF FIELDID=\"1\" TYPE=\"S\">EPC</USERDEF></HEADER>\n<RECORDS>\n"
                      "<RECORD><CALL>K1ABC</CALL><QSO_DATE>20240101</QSO_DATE>"
                      "<APP PROGRAMID=\"DXSKYVANE\" FIELDNAME=\"LOCTYPE\" TYPE=\"S\">Fixed</APP>"
                      "<USERDEF FIELDNAME=\"epc\">1234</USERDEF></RECORD>\n"
                      "<record><call>W1AW</call><COMMENT>a &lt;EOR&gt; &amp; Z\xc3\xbcrich</COMMENT></record>\n"
                      "</RECORDS>\n</ADX>\n")
        << QStringList{"CALL=K1ABC|QSO_DATE=20240101|APP_DXSKYVANE_LOCTYPE=Fixed|EPC=1234",
                       "CALL=W1AW|COMMENT=a <EOR> & Zürich"};
    QTest::newRow("ADX without declaration or header")
        << QByteArray("  <ADX><RECORDS><RECORD><CALL>K1ABC</CALL></RECORD></RECORDS></ADX>")
        << QStringList{"CALL=K1ABC"};
    QTest::newRow("ADX cut off inside a record")
        << QByteArray("<?xml version=\"1.0\"?>\n<ADX><RECORDS><RECORD><CALL>K1ABC</CALL></RECORD>\n"
                      "<RECORD><CALL>W1AW</CALL><QSO_D")
        << QStringList{"CALL=K1ABC", "ERR:the XML of the file is broken at line 3 (Premature end of "
                                     "document.); nothing after it could be read"};
    // Without an ADX root element there are no records, although the text has a CALL element.
    QTest::newRow("XML that is not ADX") << QByteArray("<?xml version=\"1.0\"?><html><CALL>K1ABC</CALL></html>")
                                         << QStringList{};
}

void TestAdif::reader()
{
    QFETCH(QByteArray, adi);
    QFETCH(QStringList, records);
    QStringList got;
    for (const AdifRecord& r : readAll(adi))
        got << render(r);
    // Comparing whole lists also catches a missing or an additional record.
    QCOMPARE(got, records);
}

void TestAdif::readerHeaderAndPositions()
{
    // A header of fields starting with '<', then records whose numbers and
    // lines locate them for the operator; a stream larger than one read.
    QByteArray adi = "<ADIF_VER:5>3.1.4\n<PROGRAMID:5>OTHER\n<EOH>\n";
    for (int i = 0; i < 30000; ++i)
        adi += tag("CALL", QStringLiteral("K%1ABC").arg(i)) + "\n<MODE:2>CW\n<EOR>\n";
    QVector<AdifField> header;
    const QList<AdifRecord> recs = readAll(adi, &header);
    // ADIF_VER and PROGRAMID; the <EOH> mark itself is not a header field.
    QCOMPARE(header.size(), 2);
    QCOMPARE(header.at(1).name, QByteArray("PROGRAMID"));
    QCOMPARE(header.at(1).value, QStringLiteral("OTHER"));
    QCOMPARE(recs.size(), 30000);
    QCOMPARE(recs.at(0).number, 1);
    QCOMPARE(recs.at(0).line, 4);
    QCOMPARE(recs.at(29999).number, 30000);
    QCOMPARE(recs.at(29999).line, 4 + 3 * 29999);
    QCOMPARE(recs.at(29999).value("CALL"), QStringLiteral("K29999ABC"));
}

// A row names the columns it cares about and the reason for a refusal, where an empty reason means
// the record is accepted. Times are converted for the fixed New York zone.
void TestAdif::mapping_data()
{
    QTest::addColumn<QByteArray>("adi");
    QTest::addColumn<QVariantMap>("expected");
    QTest::addColumn<QString>("reason");

    // 20:45 UTC in December is 03:45 PM in New York, and 14.225 MHz lies in the 20 m band.
    const QByteArray base = "<CALL:5>K1ABC<QSO_DATE:8>20261201<TIME_ON:4>2045<FREQ:6>14.225";
    auto rec = [&](const QByteArray& more) { return base + more + "<EOR>"; };

    QTest::newRow("winter time, SSB+USB")
        << rec("<MODE:3>SSB<SUBMODE:3>USB")
        << QVariantMap{{"ContactDate", "2026-12-01"}, {"ContactTime", "03:45 PM"},
                       {"ContactUtc", "2026-12-01T20:45Z"}, {"Mode", "USB"}, {"Band", 20},
                       {"Frequency", 14.225}} << QString();
    // 03:30:59 UTC on July 2 is 11:30 PM on July 1 with the four hours of summer time. The seconds
    // stay in ContactUtc and are dropped from the local time.
    QTest::newRow("summer time across midnight")
        << QByteArray("<CALL:5>K1ABC<QSO_DATE:8>20240702<TIME_ON:6>033059<FREQ:5>7.030<MODE:2>CW<EOR>")
        << QVariantMap{{"ContactDate", "2024-07-01"}, {"ContactTime", "11:30 PM"},
                       {"ContactUtc", "2024-07-02T03:30:59Z"}, {"Mode", "CW"}, {"Band", 40}} << QString();
    // On 2026-11-01 clocks go back at 06:00 UTC, so 05:30 and 06:30 UTC both read 01:30 AM.
    // ContactUtc is what keeps them apart.
    QTest::newRow("second reading of the repeated hour")
        << QByteArray("<CALL:5>K1ABC<QSO_DATE:8>20261101<TIME_ON:4>0630<FREQ:5>7.030<EOR>")
        << QVariantMap{{"ContactDate", "2026-11-01"}, {"ContactTime", "01:30 AM"},
                       {"ContactUtc", "2026-11-01T06:30Z"}} << QString();
    QTest::newRow("LSB") << rec("<MODE:3>SSB<SUBMODE:3>LSB") << QVariantMap{{"Mode", "LSB"}} << QString();
    QTest::newRow("SSB alone") << rec("<MODE:3>ssb") << QVariantMap{{"Mode", "SSB"}} << QString();
    // USB is no longer an ADIF mode of its own, but older files write it as MODE.
    QTest::newRow("old USB") << rec("<MODE:3>USB") << QVariantMap{{"Mode", "USB"}} << QString();
    QTest::newRow("PKT") << rec("<MODE:3>PKT") << QVariantMap{{"Mode", "Packet"}} << QString();
    QTest::newRow("AMTOR") << rec("<MODE:3>TOR<SUBMODE:8>AMTORFEC") << QVariantMap{{"Mode", "Amtor"}} << QString();
    QTest::newRow("PSK31") << rec("<MODE:3>PSK<SUBMODE:5>PSK31") << QVariantMap{{"Mode", "PSK31"}} << QString();
    // FT4 is a submode of MFSK in ADIF; the log keeps the name the operator uses.
    QTest::newRow("FT4 in the log's spelling")
        << rec("<MODE:4>MFSK<SUBMODE:3>FT4") << QVariantMap{{"Mode", "FT4"}} << QString();
    // A mode outside the log's list is taken over as written and does not refuse the record.
    QTest::newRow("unknown mode kept") << rec("<MODE:6>OLIVIA") << QVariantMap{{"Mode", "OLIVIA"}} << QString();
    QTest::newRow("DYNAMIC with VARA HF")
        << rec("<MODE:7>DYNAMIC<SUBMODE:7>VARA HF") << QVariantMap{{"Mode", "VARA HF"}} << QString();
    // A submode name found in MODE is recognised without regard to letter case and stored in its
    // standard spelling.
    QTest::newRow("submode in the MODE field")
        << rec("<MODE:7>vara hf") << QVariantMap{{"Mode", "VARA HF"}} << QString();
    QTest::newRow("submode without MODE")
        << rec("<SUBMODE:3>FT4") << QVariantMap{{"Mode", "FT4"}} << QString();
    QTest::newRow("old AMTORFEC in the MODE field")
        << rec("<MODE:8>AMTORFEC") << QVariantMap{{"Mode", "Amtor"}} << QString();
    // The band is enough to accept the record; the frequency stays null and is not invented from
    // the band.
    QTest::newRow("BAND without FREQ")
        << QByteArray("<CALL:5>K1ABC<QSO_DATE:8>20261201<TIME_ON:4>2045<BAND:3>40M<EOR>")
        << QVariantMap{{"Band", 40}, {"Frequency", QVariant()}} << QString();
    // 18,068123 is read with a decimal comma and rounded to four places, 18.0681. That is 17 m,
    // and the contradicting BAND of 20m is ignored.
    QTest::newRow("FREQ wins over BAND, comma decimal")
        << QByteArray("<CALL:5>K1ABC<QSO_DATE:8>20261201<TIME_ON:4>2045<FREQ:9>18,068123<BAND:3>20m<EOR>")
        << QVariantMap{{"Band", 17}, {"Frequency", 18.0681}} << QString();
    // A valid state is enough to count the contact as US, even without DXCC or COUNTRY. StateDesig
    // takes the 1 of K1ABC.
    QTest::newRow("US by state alone")
        << rec("<STATE:2>ct<QTH:9>Newington")
        << QVariantMap{{"US", "Y"}, {"State", "CT"}, {"Location", "Newington"}, {"StateDesig", "1"}} << QString();
    // The entity number 291 outweighs a call sign that looks foreign. The city comes from QTH and
    // not from COUNTRY, and StateDesig is the first digit of the call, 9, not the call area of
    // Texas.
    QTest::newRow("US by entity number, city from QTH")
        << QByteArray("<CALL:6>9A1USA<QSO_DATE:8>20261201<TIME_ON:4>2045<FREQ:6>14.225<DXCC:3>291"
                      "<STATE:2>TX<QTH:6>Austin<COUNTRY:24>UNITED STATES OF AMERICA<EOR>")
        << QVariantMap{{"US", "Y"}, {"State", "TX"}, {"Location", "Austin"}, {"StateDesig", "9"}} << QString();
    // ADIF counts Alaska as entity 6, but the log counts it as a US state, so AK is filled in.
    QTest::newRow("Alaska without a state")
        << rec("<DXCC:1>6<QTH:9>Anchorage")
        << QVariantMap{{"US", "Y"}, {"State", "AK"}, {"Location", "Anchorage"}} << QString();
    // STATE may hold a province; for a foreign contact it is dropped, and COUNTRY goes into
    // Location ahead of QTH.
    QTest::newRow("foreign: country, its province dropped")
        << rec("<DXCC:1>1<STATE:2>ON<QTH:7>Toronto<COUNTRY:6>Canada")
        << QVariantMap{{"US", "N"}, {"State", ""}, {"Location", "Canada"}, {"StateDesig", ""}} << QString();
    // Nothing here says US, so the contact counts as foreign; QTH is used since there is no
    // country name.
    QTest::newRow("foreign without COUNTRY keeps QTH")
        << rec("<QTH:5>Paris") << QVariantMap{{"US", "N"}, {"Location", "Paris"}} << QString();
    // V counts as confirmed, just as Y does. The blank at the end of the manager's call lies
    // within the announced 6 bytes and is kept.
    QTest::newRow("QSL verified, via, power, rig")
        << rec("<QSL_RCVD:1>V<QSL_VIA:6>W1XYZ <TX_PWR:4>12.5<MY_RIG:7>IC-7300")
        << QVariantMap{{"QSL", true}, {"QSL_Mgr", "W1XYZ "}, {"Power", 12.5}, {"Rig", "IC-7300"}} << QString();
    QTest::newRow("QSL requested is not confirmed") << rec("<QSL_RCVD:1>R") << QVariantMap{{"QSL", false}} << QString();
    // Matched without regard to letter case and stored in the log's own spelling.
    QTest::newRow("antenna choice") << rec("<MY_ANTENNA:9>beam/quad")
                                    << QVariantMap{{"Antenna", "Beam/Quad"}, {"AntennaOther", ""}} << QString();
    // What the list of antennas lacks is stored as Other, with the trimmed text in AntennaOther.
    QTest::newRow("other antenna") << rec("<MY_ANTENNA:9>Hex beam ")
                                   << QVariantMap{{"Antenna", "Other"}, {"AntennaOther", "Hex beam"}} << QString();
    // COMMENT and NOTES share one column, joined by a line break; the CR LF within the notes
    // stays.
    QTest::newRow("comment and notes")
        << rec("<COMMENT:5>Hello<NOTES:14>Long\r\nnotes 73")
        << QVariantMap{{"Comment", "Hello\nLong\r\nnotes 73"}} << QString();
    // Notes that begin with the comment replace it, so that "Hello" does not appear twice.
    QTest::newRow("notes repeating the comment")
        << rec("<COMMENT:5>Hello<NOTES:12>Hello\nthere!") << QVariantMap{{"Comment", "Hello\nthere!"}} << QString();
    // The blanks around the call are trimmed before it is put in capitals, so duplicates are found
    // whatever the file's spelling.
    QTest::newRow("lower-case call") << QByteArray("<CALL:7> k1abc <QSO_DATE:8>20261201<TIME_ON:4>2045<FREQ:4>14.2<EOR>")
                                     << QVariantMap{{"CallSign", "K1ABC"}} << QString();

    // From here on rows expect a refusal: the map is empty and the reason alone is compared.
    QTest::newRow("no CALL") << QByteArray("<QSO_DATE:8>20261201<TIME_ON:4>2045<FREQ:4>14.2<EOR>")
                             << QVariantMap{} << "no CALL";
    QTest::newRow("no date") << QByteArray("<CALL:5>K1ABC<TIME_ON:4>2045<FREQ:4>14.2<EOR>")
                             << QVariantMap{} << "no QSO_DATE";
    QTest::newRow("bad time") << QByteArray("<CALL:5>K1ABC<QSO_DATE:8>20261201<TIME_ON:4>2575<FREQ:4>14.2<EOR>")
                              << QVariantMap{} << "TIME_ON \"2575\" is not a time";
    // The frequency wins over BAND here too, so a valid 2m does not rescue 100.1 MHz. The message
    // shows the value with four decimals.
    QTest::newRow("outside the band plan")
        << QByteArray("<CALL:5>K1ABC<QSO_DATE:8>20261201<TIME_ON:4>2045<FREQ:7>100.100<BAND:2>2m<EOR>")
        << QVariantMap{} << "FREQ 100.1000 MHz lies outside the bands this log keeps";
    QTest::newRow("unknown band") << QByteArray("<CALL:5>K1ABC<QSO_DATE:8>20261201<TIME_ON:4>2045<BAND:3>11m<EOR>")
                                  << QVariantMap{} << "BAND 11m is not one of the bands this log keeps";
    QTest::newRow("60 m by frequency")
        << QByteArray("<CALL:5>K1ABC<QSO_DATE:8>20261201<TIME_ON:4>2045<FREQ:6>5.3575<MODE:3>FT8<EOR>")
        << QVariantMap{{"Band", 60}, {"Frequency", 5.3575}} << QString();
    QTest::newRow("2 m by frequency")
        << QByteArray("<CALL:5>K1ABC<QSO_DATE:8>20261201<TIME_ON:4>2045<FREQ:7>144.200<BAND:2>2m<EOR>")
        << QVariantMap{{"Band", 2}, {"Frequency", 144.2}} << QString();
    // 70 cm is stored as a negative number, while bands such as 2190 m are stored as their metres.
    // Code that sorts or shows bands has to expect both signs.
    QTest::newRow("70 cm by band alone")
        << QByteArray("<CALL:5>K1ABC<QSO_DATE:8>20261201<TIME_ON:4>2045<BAND:4>70CM<EOR>")
        << QVariantMap{{"Band", -7000}} << QString();
    QTest::newRow("2190 m by band alone")
        << QByteArray("<CALL:5>K1ABC<QSO_DATE:8>20261201<TIME_ON:4>2045<BAND:5>2190m<EOR>")
        << QVariantMap{{"Band", 2190}} << QString();
    // 7500000 MHz itself still belongs to the band: the upper edge is inclusive.
    QTest::newRow("submm at its top edge")
        << QByteArray("<CALL:5>K1ABC<QSO_DATE:8>20261201<TIME_ON:4>2045<FREQ:7>7500000<EOR>")
        << QVariantMap{{"Band", -1}} << QString();
    // The checks do not stop at the first problem; the reasons are joined with "; " in one
    // message.
    QTest::newRow("several problems") << QByteArray("<QSO_DATE:8>20261301<TIME_ON:4>2045<EOR>") << QVariantMap{}
                                      << "no CALL; QSO_DATE \"20261301\" is not a date; neither FREQ nor BAND";

    // This program's own fields pass the same checks as the standard ones.
    auto own = [&](const char* column, const QString& value) {
        // Adds one field of this program to an otherwise good record, so a refusal can come from
        // that field alone.
        return rec(tag((QByteArray("APP_DXSKYVANE_") + column).constData(), value));
    };
    auto refused = [](const char* column, const QString& value) {
        // Builds the message in the same form for any column, so the table below needs just the
        // column and the value.
        return QStringLiteral("APP_DXSKYVANE_%1 \"%2\" is not a valid value").arg(QLatin1String(column), value);
    };
    // Values close to acceptable ones: a band number the log does not know, an overlarge number,
    // trailing letters, a blank call, February 30. "nan" and "inf" matter because Qt's number
    // parsing accepts them as numbers, so a separate check has to refuse them.
    const struct {
        const char* column;
        const char* value;
    } bad[] = {{"BAND", "99"},         {"BAND", "-7"},          {"BAND", "1e300"},   {"BAND", "20x"},
               {"FREQUENCY", "-14.2"}, {"FREQUENCY", "1e300"},  {"FREQUENCY", "nan"}, {"CALLSIGN", " "},
               {"CONTACTDATE", ""},    {"CONTACTDATE", "2026-02-30"}, {"CONTACTTIME", "abc"},
               {"POWER", "inf"},       {"QSL", "maybe"},        {"US", "X"},         {"STATEDESIG", "12"}};
    // The row name is built from column and value, so a failure shows which pair slipped through.
    for (const auto& b : bad)
        QTest::addRow("own %s \"%s\" refused", b.column, b.value)
            << own(b.column, QString::fromUtf8(b.value)) << QVariantMap{}
            << refused(b.column, QString::fromUtf8(b.value));
    // The own fields win over the standard ones: 40 and 7.0305 replace what 14.225 would give, and
    // "3:45 PM" is kept without the leading zero a converted time would have.
    QTest::newRow("own fields in range")
        << rec(tag("APP_DXSKYVANE_BAND", "40") + tag("APP_DXSKYVANE_FREQUENCY", "7.0305")
               + tag("APP_DXSKYVANE_CONTACTTIME", "3:45 PM"))
        << QVariantMap{{"Band", 40}, {"Frequency", 7.0305}, {"ContactTime", "3:45 PM"}} << QString();

    // Digits of other scripts are no digits in a file.
    const QString arabicZero = QString(QChar(0x0660));
    // QChar::isDigit is true for these signs and each counts as one character, so a check by
    // isDigit and length would let the date through. tag announces their real byte length, so the
    // refusal comes from the value and not from a wrong length.
    const QString fullWidthOne = QString(QChar(0xFF11));
    const QByteArray call = "<CALL:5>K1ABC";
    QTest::newRow("Arabic-Indic digit in the date")
        << call + tag("QSO_DATE", "202" + arabicZero + "0101") + "<TIME_ON:4>2045<FREQ:4>14.2<EOR>"
        << QVariantMap{} << "QSO_DATE \"202" + arabicZero + "0101\" is not a date";
    QTest::newRow("full-width digit in the date")
        << call + tag("QSO_DATE", "202" + fullWidthOne + "0101") + "<TIME_ON:4>2045<FREQ:4>14.2<EOR>"
        << QVariantMap{} << "QSO_DATE \"202" + fullWidthOne + "0101\" is not a date";
    QTest::newRow("full-width digit in the time")
        << call + "<QSO_DATE:8>20261201" + tag("TIME_ON", "204" + fullWidthOne) + "<FREQ:4>14.2<EOR>"
        << QVariantMap{} << "TIME_ON \"204" + fullWidthOne + "\" is not a time";
    // Read with Unicode digits this would be 14.20, a valid frequency; it has to be refused as
    // text.
    QTest::newRow("Arabic-Indic digit in the frequency")
        << call + "<QSO_DATE:8>20261201<TIME_ON:4>2045" + tag("FREQ", "14.2" + arabicZero) + "<EOR>"
        << QVariantMap{} << "FREQ \"14.2" + arabicZero + "\" is not a frequency";
    // An optional field with an unreadable number refuses the whole record; the power is not
    // silently set to 0.
    QTest::newRow("full-width digit in the power")
        << rec(tag("TX_PWR", "10" + fullWidthOne)) << QVariantMap{}
        << "TX_PWR \"10" + fullWidthOne + "\" is not a number";

    // Text longer than a field may hold.
    QTest::newRow("comment too long")
        << rec(tag("COMMENT", QString(kMaxTextChars + 1, u'x'))) << QVariantMap{}
        << QStringLiteral("COMMENT holds %1 characters, more than the %2 a field may hold")
               .arg(kMaxTextChars + 1).arg(kMaxTextChars);
    // The last length that is accepted. One character more, as in the row above, refuses the
    // record; the text is never cut to fit.
    QTest::newRow("comment at the limit")
        << rec(tag("COMMENT", QString(kMaxTextChars, u'x')))
        << QVariantMap{{"Comment", QString(kMaxTextChars, u'x')}} << QString();
}

void TestAdif::mapping()
{
    QFETCH(QByteArray, adi);
    QFETCH(QVariantMap, expected);
    QFETCH(QString, reason);
    const QList<AdifRecord> recs = readAll(adi);
    // A row whose bytes break the reader fails here, before the mapping is blamed.
    QCOMPARE(recs.size(), 1);
    LogContact c;
    QString why;
    const bool ok = contactFromAdif(recs.first(), AdifContext::defaults(), c, why);
    // The reason is compared before the result, so a failure shows the text instead of a bare true
    // or false.
    QCOMPARE(why, reason);
    // contactFromAdif must return true exactly when it gives no reason.
    QCOMPARE(ok, reason.isEmpty());
    const QVariantMap got = columnsOf(c);
    // Only the columns a row names are compared, as texts, so a null frequency equals an empty
    // value.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(got.value(it.key()).toString(), it.value().toString());
}

// Takes six unlike contacts out through ADI and ADX and back into empty logs, and demands the same
// twenty columns each time. Whatever the standard fields cannot express has to travel in the
// APP_DXSKYVANE fields for this to hold.
void TestAdif::roundTrip()
{
    test::TempAppFolder folder;
    const QString log = folder.createLog();
    // Every column filled, with quotes, non-ASCII letters and multi-line text.
    test::addContact(log, {{"CallSign", "K1ABC"}, {"Frequency", 14.225}, {"Band", 20},
                           {"ContactDate", "2026-12-01"}, {"ContactTime", "03:45 PM"},
                           {"Location", "Boston"}, {"State", "MA"}, {"StateDesig", "1"}, {"US", "Y"},
                           {"LocType", "Fixed"}, {"Mode", "USB"}, {"Signal", "59"}, {"RSTr", "57"},
                           {"Comment", "He said \"it's 73\" — Grüße\nsecond 'line'\r\nthird <EOR> end"},
                           {"QSL", 1}, {"QSL_Mgr", "W1XYZ"}, {"Antenna", "Other"},
                           {"AntennaOther", "Hexbeam 5-band"}, {"Rig", "IC-7300"}, {"Power", 100}});
    // 11:30 PM on July 1 has to go out as 0330 on July 2. Amtor has no ADIF mode of that name and
    // leaves as TOR with AMTORFEC.
    test::addContact(log, {{"CallSign", "DL1ABC"}, {"Frequency", 7.0305}, {"Band", 40},
                           {"ContactDate", "2024-07-01"}, {"ContactTime", "11:30 PM"},
                           {"Location", "Deutschland — München"}, {"State", ""}, {"StateDesig", ""},
                           {"US", "N"}, {"LocType", "Portable"}, {"Mode", "Amtor"}, {"Signal", "599"},
                           {"RSTr", "579"}, {"Comment", "Ünïcödé ✓ 'single' \"double\""}, {"QSL", 0},
                           {"QSL_Mgr", ""}, {"Antenna", "Dipole"}, {"AntennaOther", ""},
                           {"Rig", "FT-991A"}, {"Power", 5.5}});
    // What the save can leave behind: a frequency accepted after Cancel, a
    // call area from the chooser, a local time that the clock change skipped,
    // a call sign in lower case, an odd time text.
    test::addContact(log, {{"CallSign", "kh6xx"}, {"Frequency", 100.0}, {"Band", 20},
                           {"ContactDate", "2024-03-10"}, {"ContactTime", "02:30 AM"},
                           {"Location", "Honolulu"}, {"State", "HI"}, {"StateDesig", "5"}, {"US", "Y"},
                           {"LocType", "Maritime Mobile"}, {"Mode", "Wetor"}, {"Signal", "5NN"},
                           {"RSTr", " 59 "}, {"Comment", ""}, {"QSL", 1}, {"QSL_Mgr", "KH6MGR"},
                           {"Antenna", "LongWire"}, {"AntennaOther", ""}, {"Rig", ""}, {"Power", 0}});
    // On 2025-11-02 the hour from 1 to 2 AM occurs twice, and "1:30 am" is not how the program
    // formats a time. The text has to come back letter for letter.
    test::addContact(log, {{"CallSign", "KL7AB"}, {"Frequency", 50.125}, {"Band", 6},
                           {"ContactDate", "2025-11-02"}, {"ContactTime", "1:30 am"},
                           {"Location", "Nome"}, {"State", "AK"}, {"StateDesig", "7"}, {"US", "Y"},
                           {"LocType", ""}, {"Mode", "Packet"}, {"Antenna", ""}, {"Power", 1500}});
    // "Olivia" is written as OLIVIA in MODE, so its own spelling must be carried separately.
    test::addContact(log, {{"CallSign", "VE3XYZ"}, {"Frequency", 3.8}, {"Band", 80},
                           {"ContactDate", "2025-01-31"}, {"ContactTime", "12:00 AM"},
                           {"Location", "Canada"}, {"State", ""}, {"StateDesig", ""}, {"US", "N"},
                           {"Mode", "Olivia"}, {"Antenna", "Beam/Quad"}, {"AntennaOther", ""}});
    // A contact another program gave only its band.
    test::addContact(log, {{"CallSign", "JA1BND"}, {"Frequency", QVariant()}, {"Band", 17},
                           {"Location", "Japan"}, {"State", ""}, {"StateDesig", ""}, {"US", "N"}});
    // Taken from the stored log, so the later comparisons also cover the defaults of addContact.
    const QList<QStringList> before = rowsOf(log);

    const QString file = folder.file("out.adi");
    const AdifExportResult ex = exportAdif(log, file);
    QVERIFY(!ex.failed());
    QCOMPARE(ex.written, 6);

    // Other programs read the standard fields: UTC, ADIF mode names, byte lengths.
    const QByteArray text = readFile(file);
    for (const QByteArray& must :
         {QByteArray("<QSO_DATE:8>20261201 <TIME_ON:4>2045"), QByteArray("<MODE:3>SSB <SUBMODE:3>USB"),
          QByteArray("<QSO_DATE:8>20240702 <TIME_ON:4>0330"), QByteArray("<MODE:3>TOR <SUBMODE:8>AMTORFEC"),
          QByteArray("<MODE:3>PKT"), QByteArray("<QSL_RCVD:1>Y"), QByteArray("<DXCC:3>110"),
          tag("COUNTRY", QStringLiteral("Deutschland — München")),
          QByteArray("<MY_ANTENNA:14>Hexbeam 5-band"), QByteArray("<APP_DXSKYVANE_LOCTYPE:5>Fixed"),
          QByteArray("<APP_DXSKYVANE_MODE:5>Wetor")})
        QVERIFY2(text.contains(must), must.constData());
    // Cuts out the one line of JA1BND to show that the missing frequency is left out and not
    // written as 0.
    const QByteArray bandOnly = text.mid(text.indexOf("<CALL:6>JA1BND")).split('\n').first();
    QVERIFY2(bandOnly.contains("<BAND:3>17m") && !bandOnly.contains("FREQ"), bandOnly.constData());

    // While this object lives it is the application folder; the paths are passed explicitly, so
    // the first log stays reachable.
    test::TempAppFolder other;
    const QString log2 = other.createLog();
    const AdifImportResult im = importAdif(file, log2);
    QVERIFY2(!im.failed(), qPrintable(importSummary(im)));
    QCOMPARE(importSummary(im), QStringLiteral("6 contacts added, 0 duplicates skipped, 0 records rejected."));
    QCOMPARE(rowsOf(log2), before);

    // Importing the same file again adds nothing.
    const AdifImportResult again = importAdif(file, log2);
    // The imported rows must be recognised from the file alone, including the contact without a
    // frequency and the one with the skipped local time.
    QCOMPARE(again.added, 0);
    QCOMPARE(again.duplicates, 6);

    // The same through ADX, written when the file name ends in .adx.
    const QString xmlFile = folder.file("out.ADX");
    QCOMPARE(exportAdif(log, xmlFile).written, 6);
    QVERIFY(readFile(xmlFile).contains("<APP PROGRAMID=\"DXSKYVANE\" FIELDNAME=\"LOCTYPE\" TYPE=\"S\">Fixed</APP>"));
    test::TempAppFolder third;
    const QString log3 = third.createLog();
    const AdifImportResult fromXml = importAdif(xmlFile, log3);
    QCOMPARE(importSummary(fromXml), QStringLiteral("6 contacts added, 0 duplicates skipped, 0 records rejected."));
    // Both forms carry the same fields, so the ADX copy has to equal the original log and not
    // merely the ADI copy.
    QCOMPARE(rowsOf(log3), before);
}

// Three cases matter: a name ADIF knows as a mode, a name it knows as a submode of another mode,
// and a name it does not know, which writes neither MODE nor SUBMODE.
void TestAdif::exportedModes_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("mode");    // MODE written, "" for none
    QTest::addColumn<QString>("submode"); // SUBMODE written, "" for none

    QTest::newRow("log name USB") << "USB" << "SSB" << "USB";
    QTest::newRow("log name Packet") << "Packet" << "PKT" << "";
    // TOR has no submode for Wetor, so MODE alone goes out and the exact name depends on the
    // program's own field.
    QTest::newRow("log name Wetor") << "Wetor" << "TOR" << "";
    QTest::newRow("ADIF mode") << "FT8" << "FT8" << "";
    QTest::newRow("ADIF mode in other letter case") << "Olivia" << "OLIVIA" << "";
    QTest::newRow("VARA HF") << "VARA HF" << "DYNAMIC" << "VARA HF";
    QTest::newRow("OLIVIA 8/250") << "OLIVIA 8/250" << "OLIVIA" << "OLIVIA 8/250";
    // The parent mode is JT9 and cannot be found by cutting the name at the blank.
    QTest::newRow("JT9H FAST") << "JT9H FAST" << "JT9" << "JT9H FAST";
    QTest::newRow("no ADIF name") << "Hellschreiber X" << "" << "";
    QTest::newRow("no mode") << "" << "" << "";
}

void TestAdif::exportedModes()
{
    // Only names of the ADIF enumeration go out; the log's own name comes
    // back from this program's field.
    QFETCH(QString, stored);
    QFETCH(QString, mode);
    QFETCH(QString, submode);
    const AdifContext ctx = AdifContext::defaults();
    LogContact c;
    // The least that contactFromAdif accepts on the way back: call, date, time and a frequency
    // within a band.
    c.callSign = QStringLiteral("K1ABC");
    c.date = QDate(2026, 12, 1);
    c.time = QStringLiteral("03:45 PM");
    c.frequency = 14.07;
    c.band = 20;
    c.mode = stored;
    AdifRecord rec;
    rec.fields = adifFromContact(c, ctx);
    // value() gives an empty text for a missing field, which is how "" in the table stands for not
    // written.
    QCOMPARE(rec.value("MODE"), mode);
    QCOMPARE(rec.value("SUBMODE"), submode);
    LogContact back;
    QString why;
    QVERIFY2(contactFromAdif(rec, ctx, back, why), qPrintable(why));
    // The stored spelling has to return exactly, also for "Olivia" and "Hellschreiber X", which
    // the standard fields alone would change or lose.
    QCOMPARE(back.mode, stored);
}

void TestAdif::bandsBeyondSixMetresRoundTrip()
{
    // FT8 on 60 m, meteor scatter on 2 m, a satellite on 70 cm known by its
    // band alone: none is rejected, and each goes out with its band.
    test::TempAppFolder folder;
    const QString log = folder.createLog();
    const QString file = folder.file("vhf.adi");
    writeFile(file, QByteArray("<CALL:5>K1ABC<QSO_DATE:8>20240101<TIME_ON:4>1200<FREQ:5>5.357<MODE:3>FT8<EOR>\n"
                               "<CALL:5>K2ABC<QSO_DATE:8>20240101<TIME_ON:4>1300<FREQ:7>144.360"
                               "<MODE:4>MSK144<EOR>\n"
                               "<CALL:5>K3ABC<QSO_DATE:8>20240101<TIME_ON:4>1400<BAND:4>70cm<MODE:2>FM<EOR>\n"));
    const AdifImportResult im = importAdif(file, log);
    QCOMPARE(importSummary(im), QStringLiteral("3 contacts added, 0 duplicates skipped, 0 records rejected."));
    const QString out = folder.file("out.adi");
    // The export has to name the band for 70 cm although no frequency is stored; the other two get
    // four decimals, so 5.357 becomes 5.3570.
    QVERIFY(!exportAdif(log, out).failed());
    const QByteArray text = readFile(out);
    for (const QByteArray& must : {QByteArray("<CALL:5>K1ABC"), QByteArray("<BAND:3>60m"),
                                   QByteArray("<FREQ:6>5.3570"), QByteArray("<BAND:2>2m"),
                                   QByteArray("<FREQ:8>144.3600"), QByteArray("<BAND:4>70cm")})
        QVERIFY2(text.contains(must), must.constData());
    // Read back into an empty log, the three keep their bands.
    test::TempAppFolder again;
    const QString log2 = again.createLog();
    // The exported file has to satisfy the importer's own band checks, including the record that
    // has nothing but BAND.
    QCOMPARE(importSummary(importAdif(out, log2)),
             QStringLiteral("3 contacts added, 0 duplicates skipped, 0 records rejected."));
}

void TestAdif::foreignModesExportAsPairs()
{
    test::TempAppFolder folder;
    const QString log = folder.createLog();
    const QString file = folder.file("modes.adi");
    // Call, date and frequency are shared; the three times differ, so no record counts as a
    // duplicate of another.
    const QByteArray head = "<CALL:5>K1ABC<QSO_DATE:8>20240101<FREQ:6>14.105";
    writeFile(file, head + "<TIME_ON:4>1200<MODE:7>DYNAMIC<SUBMODE:7>VARA HF<EOR>\n"
                        + head + "<TIME_ON:4>1300<MODE:6>OLIVIA<SUBMODE:12>OLIVIA 8/250<EOR>\n"
                        + head + "<TIME_ON:4>1400<MODE:7>VARA HF<EOR>\n");
    const AdifImportResult im = importAdif(file, log);
    QCOMPARE(importSummary(im), QStringLiteral("3 contacts added, 0 duplicates skipped, 0 records rejected."));
    const QString out = folder.file("out.adi");
    QVERIFY(!exportAdif(log, out).failed());
    const QByteArray text = readFile(out);
    // Two matches: the record that had the pair from the start, and the one that came with VARA HF
    // in MODE and is put right on export.
    QCOMPARE(text.count("<MODE:7>DYNAMIC <SUBMODE:7>VARA HF"), 2);
    QCOMPARE(text.count("<MODE:6>OLIVIA <SUBMODE:12>OLIVIA 8/250"), 1);
    // A submode name must not appear as MODE, since other programs would not know it there.
    QVERIFY(!text.contains("<MODE:7>VARA HF"));
    QVERIFY(!text.contains("<MODE:12>OLIVIA"));
}

void TestAdif::importForeignProgramFile()
{
    test::TempAppFolder folder;
    const QString log = folder.createLog();
    const QString file = folder.file("other.adi");
    writeFile(file, foreignProgramFile());

    const AdifImportResult r = importAdif(file, log);
    QVERIFY(!r.failed());
    QCOMPARE(r.added, 3);
    QCOMPARE(r.rejected.size(), 2);
    // Record numbers count the refused ones as well, so record 3 is the third in the file and not
    // the third accepted.
    QCOMPARE(r.rejected.at(0).record, 3);
    QCOMPARE(r.rejected.at(0).line, 3);
    QCOMPARE(r.rejected.at(0).reason, QStringLiteral("no CALL"));
    QCOMPARE(r.rejected.at(1).record, 5);
    QCOMPARE(r.rejected.at(1).line, 6);
    QCOMPARE(r.rejected.at(1).reason, QStringLiteral("the file ends inside field FREQ"));
    QCOMPARE(importSummary(r),
             QStringLiteral("3 contacts added, 0 duplicates skipped, 2 records rejected.\n"
                            "Record 3 (line 3): no CALL\n"
                            "Record 5 (line 6): the file ends inside field FREQ"));
    QCOMPARE(importSummary(r, 1).section(u'\n', 2), QStringLiteral("... and 1 more."));

    const QList<QStringList> rows = rowsOf(log);
    QCOMPARE(rows.size(), 3);
    // Frequency, Band, CallSign, ContactDate, ContactTime, Location, State, StateDesig, US,
    // LocType, Mode, Signal, RSTr, Comment, QSL, QSL_Mgr, Antenna, AntennaOther, Rig, Power
    QCOMPARE(rows.at(0), (QStringList{"21.25", "15", "JA1XYZ", "2024-01-14", "10:30 PM", "Japan", "", "",
                                      "N", "", "USB", "59", "55", "", "1", "", "", "", "", "0"}));
    // BAND without FREQ: the band, and no frequency made up for it.
    QCOMPARE(rows.at(1), (QStringList{"", "20", "W1AW", "2024-07-04", "11:00 AM", "Newington", "CT",
                                      "1", "Y", "", "Packet", "", "", "", "0", "", "", "", "", "0"}));
    // This record ends on another line than it starts and has a character-counted comment; 12:00
    // UTC in January is 07:00 AM.
    QCOMPARE(rows.at(2).at(2), QStringLiteral("K2ABC"));
    QCOMPARE(rows.at(2).at(4), QStringLiteral("07:00 AM"));
    QCOMPARE(rows.at(2).at(10), QStringLiteral("PSK31"));
    QCOMPARE(rows.at(2).at(13), QStringLiteral("Zürich!"));
    // rowsOf shows NULL and an empty text alike, so the database is asked directly whether the
    // frequency is really NULL.
    QCOMPARE(Database::open(log)->scalar(QStringLiteral(
                 "SELECT count(*) FROM dx_contact WHERE Frequency IS NULL AND CallSign = 'W1AW'")).toInt(), 1);
}

// Two contacts are the same when call sign, UTC minute, band and mode agree. The five records
// change one of these at a time.
void TestAdif::duplicatesSkipped()
{
    test::TempAppFolder folder;
    const QString log = folder.createLog();
    test::addContact(log, {}); // K1ABC 2026-12-01 03:45 PM, 20 m, SSB
    const QByteArray head = "<CALL:5>K1ABC<QSO_DATE:8>20261201";
    const QString file = folder.file("dups.adi");
    // Traced against the log's 20:45 contact on 20 m SSB: record 1 differs in seconds and
    // frequency but not in minute or band, so it is skipped. Record 2 is CW and new. Record 3
    // repeats record 2 with another 20 m frequency and is skipped. Record 4 is on 40 m and record
    // 5 a minute later, both new. That makes 3 added, 2 skipped.
    writeFile(file, head + "<TIME_ON:6>204512<FREQ:6>14.300<MODE:3>SSB<EOR>\n"   // same minute: dup
                        + head + "<TIME_ON:4>2045<FREQ:6>14.300<MODE:2>CW<EOR>\n" // other mode: new
                        + head + "<TIME_ON:4>2045<FREQ:6>14.010<MODE:2>CW<EOR>\n" // repeated in file: dup
                        + head + "<TIME_ON:4>2045<FREQ:5>7.150<MODE:3>SSB<EOR>\n" // other band: new
                        + "<CALL:5>k1abc<QSO_DATE:8>20261201<TIME_ON:4>2046<FREQ:4>14.2<MODE:3>SSB<EOR>\n");
    const AdifImportResult r = importAdif(file, log);
    QCOMPARE(r.duplicates, 2);
    QCOMPARE(r.added, 3);
    // The one contact from before and the three added.
    QCOMPARE(countOf(log), 4);
}

// The autumn hour that repeats: contacts one hour apart in UTC share their
// local time, and each keeps its own UTC time through import and export.
void TestAdif::repeatedHourRoundTrip()
{
    test::TempAppFolder folder;
    const QString log = folder.createLog();
    const QString file = folder.file("autumn.adi");
    // Not in order of time, so the export also shows that the log's order is kept. The last has
    // seconds, which must survive as well.
    const QByteArray times[] = {"0530", "0630", "0545", "064530"};
    QByteArray adi;
    for (const QByteArray& t : times)
        adi += "<CALL:4>W1AW<QSO_DATE:8>20261101" + tag("TIME_ON", QString::fromLatin1(t))
               + "<FREQ:6>14.225<MODE:3>SSB<SUBMODE:3>USB<EOR>\n";
    writeFile(file, adi);
    const AdifImportResult in = importAdif(file, log);
    QCOMPARE(importSummary(in), QStringLiteral("4 contacts added, 0 duplicates skipped, 0 records rejected."));

    auto db = Database::open(log);
    QSqlQuery q = db->query(QStringLiteral("SELECT ContactTime, ContactUtc FROM dx_contact ORDER BY ID"));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + u'=' + q.value(1).toString();
    // Pairs of rows share their local time and differ by an hour in UTC. Were duplicates judged by
    // local time, two of the four would have been lost.
    QCOMPARE(rows, (QStringList{"01:30 AM=2026-11-01T05:30Z", "01:30 AM=2026-11-01T06:30Z",
                                "01:45 AM=2026-11-01T05:45Z", "01:45 AM=2026-11-01T06:45:30Z"}));

    const QString out = folder.file("out.adi");
    QVERIFY(!exportAdif(log, out).failed());
    QList<QByteArray> exported;
    // Reads the export back and gathers the times in file order, instead of searching the text, so
    // a swapped pair shows up.
    for (const AdifRecord& r : readAll(readFile(out)))
        for (const AdifField& f : r.fields)
            if (f.name == "TIME_ON")
                exported << f.value.toLatin1();
    QCOMPARE(exported, (QList<QByteArray>{"0530", "0630", "0545", "064530"}));
    // The UTC time leads back to the stored local time by itself, so the extra field would be
    // redundant here.
    QVERIFY(!readFile(out).contains("APP_DXSKYVANE_CONTACTTIME"));

    // Imported again, all four are duplicates, and so is a record in the
    // same UTC minute; the other reading of that minute is not.
    writeFile(file, adi + "<CALL:4>W1AW<QSO_DATE:8>20261101<TIME_ON:6>053040<FREQ:6>14.225<MODE:3>SSB"
                          "<SUBMODE:3>USB<EOR>\n"
                          "<CALL:4>W1AW<QSO_DATE:8>20261101<TIME_ON:4>0615<FREQ:6>14.225<MODE:3>SSB"
                          "<SUBMODE:3>USB<EOR>\n");
    const AdifImportResult again = importAdif(file, log);
    // The four repeated records plus 05:30:40, which falls in the minute of 05:30. The one added
    // is 06:15 UTC, 01:15 AM after the change.
    QCOMPARE(again.duplicates, 5);
    QCOMPARE(again.added, 1);
}

// A log written before contacts kept their UTC time exports as it did: its
// times are read from the local date and time, as they were then.
void TestAdif::oldLogExportsAsBefore()
{
    // One winter time, one summer evening that moves to the next UTC day, one time in the repeated
    // hour and one that is no time at all.
    const QVariantMap contacts[] = {
        {{"CallSign", "K1ABC"}, {"ContactDate", "2026-12-01"}, {"ContactTime", "03:45 PM"}},
        {{"CallSign", "K2ABC"}, {"ContactDate", "2026-07-04"}, {"ContactTime", "11:30 PM"}},
        {{"CallSign", "K3ABC"}, {"ContactDate", "2026-11-01"}, {"ContactTime", "01:30 AM"}},
        {{"CallSign", "K4ABC"}, {"ContactDate", "2026-12-01"}, {"ContactTime", "teatime"}},
    };
    test::TempAppFolder oldFolder, newFolder;
    const QString oldLog = oldFolder.createOldLog();
    const QString newLog = newFolder.createLog();
    for (const QVariantMap& c : contacts) {
        test::addContact(oldLog, c);
        // addContact names no ContactUtc, so the new log has the column but no value in it. The
        // export must then treat both logs alike.
        test::addContact(newLog, c); // no UTC time: read from the local one
    }
    const QList<QStringList> before = rowsOf(oldLog);
    const QString a = oldFolder.file("old.adi");
    const QString b = newFolder.file("new.adi");
    QVERIFY(!exportAdif(oldLog, a).failed());
    QVERIFY(!exportAdif(newLog, b).failed());
    // Compares from <EOH> on, which leaves out the header text.
    auto body = [](const QString& path) {
        const QByteArray t = readFile(path);
        return t.mid(t.indexOf("<EOH>"));
    };
    QCOMPARE(body(a), body(b));
    // 11:30 PM on July 4 becomes 0330 on July 5. 01:30 AM on November 1 is taken as the first
    // reading, 0530. "teatime" counts as midnight, which is 0500 in winter.
    for (const QByteArray& must : {QByteArray("<CALL:5>K1ABC <QSO_DATE:8>20261201 <TIME_ON:4>2045"),
                                   QByteArray("<CALL:5>K2ABC <QSO_DATE:8>20260705 <TIME_ON:4>0330"),
                                   QByteArray("<CALL:5>K3ABC <QSO_DATE:8>20261101 <TIME_ON:4>0530"),
                                   QByteArray("<CALL:5>K4ABC <QSO_DATE:8>20261201 <TIME_ON:4>0500")})
        QVERIFY2(body(a).contains(must), must.constData());
    // An export only reads: the old log keeps its contents.
    QCOMPARE(rowsOf(oldLog), before);
}

void TestAdif::importAccountsForEveryRecord_data()
{
    QTest::addColumn<QByteArray>("adi");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("rejected");
    QTest::addColumn<QString>("lastComment");

    // The number goes into the call sign, so the records never count as duplicates of each other.
    auto good = [](int i) {
        return tag("CALL", QStringLiteral("K%1AB").arg(i))
               + "<QSO_DATE:8>20240101<TIME_ON:4>1200<FREQ:6>14.070<MODE:2>CW<EOR>\n";
    };
    QByteArray broken;
    for (int i = 0; i < 5; ++i)
        broken += good(i);
    // The broken record stands after five good ones and before ten more. 15 added and 1 rejected
    // shows that nothing behind the wrong length was lost.
    broken += "<CALL:99999>W1AW<QSO_DATE:8>20240101<TIME_ON:4>1200<FREQ:6>14.070<EOR>\n";
    for (int i = 5; i < 15; ++i)
        broken += good(i);
    QTest::newRow("one broken length among good records") << broken << 15 << 1 << QString();

    // Holds a whole field and an end mark, as a pasted log line would. Were it read as ADIF, the
    // record would fall apart and W1AW would appear as a contact.
    const QString quoted = QStringLiteral("pasted from a file: <CALL:4>W1AW <EOR> there");
    QTest::newRow("a comment quoting ADIF, from another program")
        << "<PROGRAMID:5>OTHER<EOH>\n" + good(1) + tag("CALL", "K2AB")
               + "<QSO_DATE:8>20240101<TIME_ON:4>1300<FREQ:6>14.070" + tag("COMMENT", quoted) + "<EOR>\n"
        << 2 << 0 << quoted;
    // A bad value in this program's own field refuses the record instead of falling back on the
    // good FREQ.
    QTest::newRow("own field out of range")
        << good(1) + tag("CALL", "K2AB") + "<QSO_DATE:8>20240101<TIME_ON:4>1300<FREQ:6>14.070"
               + "<APP_DXSKYVANE_BAND:5>1e300<EOR>\n"
        << 1 << 1 << QString();
}

void TestAdif::importAccountsForEveryRecord()
{
    QFETCH(QByteArray, adi);
    QFETCH(int, added);
    QFETCH(int, rejected);
    QFETCH(QString, lastComment);
    test::TempAppFolder folder;
    const QString log = folder.createLog();
    const QString file = folder.file("in.adi");
    writeFile(file, adi);
    const AdifImportResult r = importAdif(file, log);
    QCOMPARE(r.added, added);
    QCOMPARE(r.duplicates, 0);
    QCOMPARE(int(r.rejected.size()), rejected);
    // The log is counted as well, so the result's figures are checked against what was really
    // stored.
    QCOMPARE(countOf(log), added);
    // The rows without a comment to check pass a null text, which isNull tells apart from an
    // expected empty one.
    if (!lastComment.isNull())
        QCOMPARE(rowsOf(log).last().at(13), lastComment);
}

void TestAdif::twoImportsOfOneFileAtOnce()
{
    // Two tool processes import the same file into one log at the same time:
    // one adds every contact, the other waits and finds them all there.
    test::TempAppFolder folder;
    const QString log = folder.createLog();
    const QString file = folder.file("big.adi");
    // Large enough that the two processes are likely to overlap.
    const int n = 20000;
    QByteArray adi;
    for (int i = 0; i < n; ++i)
        adi += tag("CALL", QStringLiteral("K%1AB").arg(i))
               + "<QSO_DATE:8>20240101<TIME_ON:4>1200<FREQ:6>14.070<MODE:2>CW<EOR>\n";
    writeFile(file, adi);
    const QString tool = qEnvironmentVariable("DX_TEST_BINARY_DIR") + "/dxskyvane-tool";
    QProcess a, b;
    // Separate processes and not threads, so that the database's own locking decides who goes
    // first.
    a.start(tool, {"import-adif", file, log});
    b.start(tool, {"import-adif", file, log});
    QVERIFY(a.waitForFinished(60000));
    QVERIFY(b.waitForFinished(60000));
    // The one that had to wait must succeed as well; a busy log is no failure.
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);
    QStringList outputs{QString::fromUtf8(a.readAllStandardOutput()).trimmed(),
                        QString::fromUtf8(b.readAllStandardOutput()).trimmed()};
    // Which process wins is open, so the outputs are sorted; the text starting with "0" then comes
    // first.
    outputs.sort();
    QCOMPARE(outputs, (QStringList{
                          QStringLiteral("0 contacts added, %1 duplicates skipped, 0 records rejected.").arg(n),
                          QStringLiteral("%1 contacts added, 0 duplicates skipped, 0 records rejected.").arg(n)}));
    // Had both checked for duplicates before either wrote, the log would hold contacts twice.
    QCOMPARE(countOf(log), n);
}

// The import that builds the indexes after the rows (and reads a large file
// on a thread of its own) gives what the import record by record gives: the
// same contacts with the same IDs, the same duplicates and rejections, the
// same summary, the same indexes; a cancel leaves the log as it was.
void TestAdif::bulkImportMatchesRowByRow_data()
{
    QTest::addColumn<QByteArray>("adi");
    QTest::addColumn<int>("inLog"); // records of the file imported into the log beforehand
    QTest::addColumn<int>("cancelAt"); // progress call that cancels (0: none)

    const QByteArray big = generatedAdif(6000, false);
    // The log sizes beforehand cover starting from nothing and merging into existing rows. The
    // small file covers the same path with few records, and the last row stops at the fourth
    // progress call.
    QTest::newRow("empty log") << big << 0 << 0;
    QTest::newRow("small log with duplicates") << big << 400 << 0;
    QTest::newRow("file with errors") << generatedAdif(6000, true) << 150 << 0;
    QTest::newRow("a few records") << generatedAdif(30, true) << 5 << 0;
    QTest::newRow("cancelled part-way") << big << 100 << 4;
}

void TestAdif::bulkImportMatchesRowByRow()
{
    QFETCH(QByteArray, adi);
    QFETCH(int, inLog);
    QFETCH(int, cancelAt);
    test::TempAppFolder folder;
    const QString file = folder.file("in.adi");
    writeFile(file, adi);
    const QString before = folder.file("before.adi");
    // The first records of this file equal those of the large one, so importing it beforehand
    // makes duplicates. With inLog 0 it holds a header only and is not imported.
    writeFile(before, generatedAdif(inLog, false));
    const QString rowByRow = folder.file("rows.mdb"), bulk = folder.file("bulk.mdb");
    // Both logs get the same starting contents, so any later difference comes from the way of
    // importing.
    for (const QString& log : {rowByRow, bulk}) {
        createLog(log);
        if (inLog > 0)
            QVERIFY(importAdif(before, log).added > 0);
    }
    // The callback returns false to cancel. With cancelAt 0 it never does, since the counter is at
    // least 1. It holds a reference to the caller's counter, which has to outlive the import.
    const auto progressFor = [cancelAt](int& calls) {
        return [&calls, cancelAt](qint64, qint64) { return ++calls != cancelAt; };
    };
    int callsA = 0, callsB = 0;
    const QList<QStringList> bulkBefore = wholeRowsOf(bulk);
    // Each contact is written with an entity, as the window's imports are.
    const EntityKeys keysBefore = entityKeys();
    // The function sees nothing but the call, so both imports store the same entity for a contact.
    setEntityKeys({[](const QString& call) { return call.startsWith(QLatin1String("JA")) ? 339 : 291; },
                   [] { return QByteArray("test list"); }});
    // This setting and the entity functions are shared by the whole program. They are put back
    // before the first check, because a failing QCOMPARE returns from the test at once and would
    // leave them to the next one.
    setBulkIndexing(BulkIndexing::Keep);
    // Cannot be rewound, which makes this the import record by record that the other one is
    // measured against.
    PipeDevice pipe(adi);
    const AdifImportResult a = importAdif(pipe, file, rowByRow, progressFor(callsA));
    setBulkIndexing(BulkIndexing::Rebuild);
    const AdifImportResult b = importAdif(file, bulk, progressFor(callsB));
    setBulkIndexing(BulkIndexing::Auto);
    setEntityKeys(keysBefore);

    QCOMPARE(b.cancelled, cancelAt > 0);
    QCOMPARE(b.cancelled, a.cancelled);
    QCOMPARE(b.added, a.added);
    // The IDs must agree in order too, since callers may use them to find the new contacts.
    QCOMPARE(b.addedIds, a.addedIds);
    QCOMPARE(b.duplicates, a.duplicates);
    QCOMPARE(b.rejected.size(), a.rejected.size());
    // The sizes were compared first, so indexing both lists is in range.
    for (qsizetype i = 0; i < a.rejected.size(); ++i) {
        QCOMPARE(b.rejected[i].record, a.rejected[i].record);
        QCOMPARE(b.rejected[i].line, a.rejected[i].line);
        QCOMPARE(b.rejected[i].reason, a.rejected[i].reason);
    }
    QCOMPARE(importSummary(b, 20), importSummary(a, 20));
    // Compares IDs, UTC times and entities as well, and tells NULL from an empty text.
    QCOMPARE(wholeRowsOf(bulk), wholeRowsOf(rowByRow));
    QCOMPARE(indexesOf(bulk), indexesOf(rowByRow));
    // SQLite checks here, among other things, that the indexes agree with the rows, which a
    // comparison of their statements cannot show.
    QCOMPARE(Database::open(bulk)->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    if (!cancelAt)
        QVERIFY(b.added > 0);
    else
        QCOMPARE(wholeRowsOf(bulk), bulkBefore); // a cancel leaves the log as it was
    // The kept counts equal a fresh count of each log, and each other.
    for (const QString& log : {rowByRow, bulk}) {
        // The kept counts are checked within each log first; the loop after this one then compares
        // the two logs.
        auto db = Database::open(log);
        QVERIFY(summariesIntact(*db));
        QCOMPARE(keptContacts(*db), db->scalar(QStringLiteral("SELECT count(*) FROM dx_contact")).toLongLong());
        for (Summary s : {Summary::Standing, Summary::Bands, Summary::Stats, Summary::States})
            QCOMPARE(summaryLines(*db, s, false), summaryLines(*db, s, true));
    }
    auto a1 = Database::open(rowByRow), b1 = Database::open(bulk);
    for (Summary s : {Summary::Standing, Summary::Bands, Summary::Stats, Summary::States})
        QCOMPARE(summaryLines(*b1, s, false), summaryLines(*a1, s, false));
}

// An export of many contacts (read and made into text on several threads,
// in chunks of the log) writes them whole, in the log's order, each with
// the fields kept from its import and each record as an export of that one
// contact alone writes it; also where the IDs have gaps or the export takes
// only some contacts.
void TestAdif::exportOfManyKeepsLogOrder_data()
{
    QTest::addColumn<int>("records");   // of the generated file imported
    QTest::addColumn<QString>("gaps");  // the contacts then deleted
    QTest::addColumn<QString>("where"); // the export's own WHERE clause
    QTest::addColumn<bool>("wal");      // the log in WAL mode (as another program may leave it)
    // 5000 generated records spread over several chunks. The gaps take away every seventh contact
    // and two stretches, the longer one of 1061 IDs, so position in the log and ID drift apart.
    QTest::newRow("whole log") << 5000 << QString() << QString() << false;
    QTest::newRow("IDs with gaps") << 5000
                                   << QStringLiteral("ID BETWEEN 1000 AND 1100 OR ID BETWEEN 2040 AND 3100 OR ID % 7 = 0")
                                   << QString() << false;
    QTest::newRow("some contacts") << 5000 << QString() << QStringLiteral(" WHERE ID % 3 = 1") << false;
    QTest::newRow("empty log") << 0 << QString() << QString() << false;
    // In WAL mode readers have to see rows that may still lie in the log's side file.
    QTest::newRow("log in WAL mode") << 5000 << QStringLiteral("ID % 7 = 0") << QString() << true;
}

void TestAdif::exportOfManyKeepsLogOrder()
{
    QFETCH(int, records);
    QFETCH(QString, gaps);
    QFETCH(QString, where);
    QFETCH(bool, wal);
    test::TempAppFolder folder;
    const QString log = folder.createLog();
    const QString in = folder.file("in.adi"), out = folder.file("out.adi");
    // SQLite stores this mode in the file, so the import and the export that open it later use it
    // too.
    if (wal)
        QCOMPARE(Database::open(log)->scalar(QStringLiteral("PRAGMA journal_mode = WAL")).toString(), QStringLiteral("wal"));
    if (records > 0) {
        writeFile(in, generatedAdif(records, false));
        // Enough contacts for the positions around 1024 and 2048 checked below, although part of
        // the file repeats.
        QVERIFY(importAdif(in, log).added > 3000);
    }
    {
        // The block closes this connection before the export opens its own.
        auto db = Database::open(log);
        if (!gaps.isEmpty())
            db->execute(QStringLiteral("DELETE FROM dx_contact WHERE ") + gaps);
        // A field kept from an import on every fifth contact.
        db->execute(QStringLiteral("INSERT INTO dx_contact_field (ContactID, Position, Name, Value) "
                                   "SELECT ID, 0, 'X_MARK', 'mark ' || ID FROM dx_contact WHERE ID % 5 = 0"));
    }
    // The clause is pasted behind the table name, which is why it starts with a blank.
    const AdifExportResult r = exportAdif(log, out, where);
    QVERIFY(!r.failed());
    QStringList stored;
    QList<qint64> ids;
    {
        auto db = Database::open(log);
        // The same clause and order as the export is expected to follow, read in one plain query
        // for comparison.
        QSqlQuery q = db->query(QStringLiteral("SELECT ID, CallSign, Comment FROM dx_contact%1 ORDER BY ID").arg(where));
        while (q.next()) {
            ids << q.value(0).toLongLong();
            stored << q.value(1).toString() + u'|' + q.value(2).toString();
        }
    }
    QStringList written;
    const QList<AdifRecord> recs = readAll(readFile(out));
    for (qsizetype i = 0; i < recs.size(); ++i) {
        written << recs[i].value("CALL") + u'|' + recs[i].value("COMMENT");
        // The position in the file leads to the ID, so a kept field that slipped to a neighbouring
        // contact is noticed. Contacts whose ID is no multiple of 5 must have none.
        const qint64 id = ids.value(i);
        QCOMPARE(recs[i].value("X_MARK"), id % 5 == 0 ? QStringLiteral("mark %1").arg(id) : QString());
    }
    QCOMPARE(r.written, int(stored.size()));
    QCOMPARE(r.ids, ids);
    QCOMPARE(written, stored);

    // Records on both sides of where chunks may end, and the first and the
    // last, as the export of that contact alone writes them (one record a line).
    const QList<QByteArray> lines = readFile(out).split('\n');
    // One more line stands between <EOH> and the first record, hence the 2.
    const qsizetype first = lines.indexOf(QByteArray("<EOH>")) + 2;
    // The file ends with a line break, so split gives an empty last part. With first = 5 and 3
    // records there are 9 parts, and 9 - 5 - 1 = 3.
    QCOMPARE(lines.size() - first - 1, ids.size());
    for (qsizetype at : {qsizetype(0), qsizetype(1023), qsizetype(1024), qsizetype(2047), qsizetype(2048),
                         ids.size() - 1}) {
        // Positions beyond a smaller export are left out. For an empty log ids.size() - 1 is -1,
        // which the first condition catches.
        if (at < 0 || at >= ids.size())
            continue;
        const QString one = folder.file("one.adi");
        QCOMPARE(exportAdif(log, one, QStringLiteral(" WHERE ID = %1").arg(ids[at])).written, 1);
        const QList<QByteArray> own = readFile(one).split('\n');
        // Byte for byte, so the spelling of numbers and the order of fields must not depend on how
        // many contacts are exported.
        QCOMPARE(lines[first + at], own[own.indexOf(QByteArray("<EOH>")) + 2]);
    }
}

// The kept counts after an import equal a fresh count, whether the
// triggers counted each row (a few, the log's schema left as it was) or
// the import counted them once.
void TestAdif::keptCountsAfterAnImport_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("schemaKept");
    // The second column says whether the log's schema must be untouched afterwards. A small import
    // is to leave it alone; a large one may change it on the way.
    QTest::newRow("a few records") << 3 << true;
    QTest::newRow("many records") << 400 << false;
}

void TestAdif::keptCountsAfterAnImport()
{
    QFETCH(int, records);
    QFETCH(bool, schemaKept);
    test::TempAppFolder folder;
    const QString log = folder.createLog();
    test::addContact(log, {{"CallSign", "W1AW"}, {"Band", 20}, {"Mode", "CW"}, {"US", "Y"}, {"State", "CT"}});
    const EntityKeys before = entityKeys();
    // Splits the calls by their first letter into two entities, so that the counts by entity have
    // something to count.
    setEntityKeys({[](const QString& call) { return call.startsWith(u'J') ? 7 : 3; }, [] { return QByteArray("list"); }});
    QByteArray adi;
    // Odd numbers are JA calls, even ones K. Every third contact is on 40 m SSB from MA, the
    // others on 20 m CW, and every fourth has a LoTW confirmation. The different steps mix these
    // in the counts, and the number in the call prevents duplicates.
    for (int i = 0; i < records; ++i)
        adi += tag("CALL", QStringLiteral("%1%2XX").arg(i % 2 ? "JA" : "K").arg(i)) + "<QSO_DATE:8>20240101<TIME_ON:4>1200"
               + (i % 3 ? "<FREQ:4>14.2<MODE:2>CW" : "<FREQ:3>7.1<MODE:3>SSB<STATE:2>MA")
               + (i % 4 ? QByteArray() : QByteArray("<LOTW_QSL_RCVD:1>Y")) + "<EOR>\n";
    const QString file = folder.file("in.adi");
    writeFile(file, adi);
    auto db = Database::open(log);
    // SQLite raises this number with every change to tables, indexes or triggers, so it shows
    // whether the import removed and recreated any.
    const qint64 schema = db->scalar(QStringLiteral("PRAGMA schema_version")).toLongLong();
    const AdifImportResult r = importAdif(file, log);
    // Put back before the first check, which may end the test.
    setEntityKeys(before);
    QCOMPARE(r.added, records);
    QVERIFY(summariesIntact(*db));
    for (Summary s : {Summary::Standing, Summary::Bands, Summary::Stats, Summary::States})
        QCOMPARE(summaryLines(*db, s, false), summaryLines(*db, s, true));
    // Row 1 came from addContact, which names no entity; the imported rows must all have one.
    QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM dx_contact WHERE EntityKey IS NULL AND rowid > 1")).toInt(), 0);
    // Compares two truths: unchanged for the few records, changed for the many.
    QCOMPARE(db->scalar(QStringLiteral("PRAGMA schema_version")).toLongLong() == schema, schemaKept);
}

void TestAdif::importLeavesLogUnchanged_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("cancel") << true;
    QTest::newRow("failure while writing") << false;
}

void TestAdif::importLeavesLogUnchanged()
{
    QFETCH(bool, cancel);
    test::TempAppFolder folder;
    const QString log = folder.createLog();
    // One contact beforehand, so "unchanged" is more than "still empty".
    test::addContact(log, {});
    const QList<QStringList> before = rowsOf(log);
    // A refusal by the database part-way through stands for any write failure.
    Database::open(log)->execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON dx_contact WHEN NEW.CallSign = 'BOOM' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    QByteArray adi;
    for (int i = 0; i < 2000; ++i)
        adi += tag("CALL", QStringLiteral("W%1XX").arg(i))
               + "<QSO_DATE:8>20240101<TIME_ON:4>1200<FREQ:4>14.2<MODE:2>CW<EOR>\n";
    // The refused record is the last, so 2000 good ones come before it and have to be undone.
    if (!cancel)
        adi += "<CALL:4>BOOM<QSO_DATE:8>20240101<TIME_ON:4>1200<FREQ:4>14.2<EOR>\n";
    const QString file = folder.file("big.adi");
    writeFile(file, adi);

    int calls = 0;
    qint64 lastDone = -1;
    bool beyondTotal = false;
    // Returning false on the second call asks for the cancel; in the failure row the callback
    // always goes on.
    const AdifImportResult r = importAdif(file, log, [&](qint64 done, qint64 total) -> bool {
        ++calls;
        lastDone = done;
        beyondTotal = beyondTotal || done > total;
        return !(cancel && calls == 2);
    });
    QVERIFY(!beyondTotal);
    QCOMPARE(r.cancelled, cancel);
    // A cancel and a database error are reported apart; a cancel sets no error.
    QCOMPARE(r.dbError.has_value(), !cancel);
    // Contacts written before the end and then taken back must not be counted as added.
    QCOMPARE(r.added, 0);
    QCOMPARE(rowsOf(log), before);
    if (cancel) {
        // No further call after the one that cancelled.
        QCOMPARE(calls, 2);
        // Shows that the cancel came while the file was being read, neither before the first byte
        // nor after the last.
        QVERIFY(lastDone > 0 && lastDone < QFile(file).size());
        QCOMPARE(importSummary(r), QStringLiteral("Import cancelled. The log was not changed."));
    } else {
        // The start of the text is the database's own message, so only the ending is fixed.
        QVERIFY(importSummary(r).endsWith(QStringLiteral("The log was not changed.")));
    }
}

// Numbers in ADIF files are read and written with a point whatever the
// desktop's language (the C library's locale included).
void TestAdif::numbersUnderLanguages_data()
{
    QTest::addColumn<QByteArray>("locale");
    // German and French write a decimal comma; US English writes a point and serves as the
    // comparison.
    QTest::newRow("German") << QByteArray("de_DE.UTF-8");
    QTest::newRow("French") << QByteArray("fr_FR.UTF-8");
    QTest::newRow("US") << QByteArray("en_US.UTF-8");
}

void TestAdif::numbersUnderLanguages()
{
    QFETCH(QByteArray, locale);
    // Declared first, so the import and the export run under the language, and it is put back
    // however the test ends.
    test::LocaleScope scope(locale);
    // A machine without the locale fails here with its name, instead of passing without having
    // tried it.
    QVERIFY2(scope.ok(), locale.constData());
    test::TempAppFolder folder;
    const QString log = folder.createLog();
    const QString file = folder.file("in.adi");
    // Covers a plain number, a band edge that a cut number would miss, an exponent and a decimal
    // comma. Were 14.074 cut at the point, it would be 14 and the stored value would differ.
    writeFile(file, "<CALL:5>K1ABC<QSO_DATE:8>20240101<TIME_ON:4>1200<FREQ:6>14.074<MODE:3>FT8"
                    "<TX_PWR:3>5.5<EOR>\n"
                    // 10 MHz is in no band: read as 10 the record would be refused.
                    "<CALL:5>K2ABC<QSO_DATE:8>20240101<TIME_ON:4>1300<FREQ:6>10.136<MODE:2>CW<EOR>\n"
                    "<CALL:5>K3ABC<QSO_DATE:8>20240101<TIME_ON:4>1400<FREQ:8>7.0745E0<MODE:2>CW<EOR>\n"
                    // Some programs write a decimal comma.
                    "<CALL:5>K4ABC<QSO_DATE:8>20240101<TIME_ON:4>1500<FREQ:6>21,074<MODE:2>CW<EOR>\n");
    const AdifImportResult r = importAdif(file, log);
    QCOMPARE(importSummary(r), QStringLiteral("4 contacts added, 0 duplicates skipped, 0 records rejected."));
    auto db = Database::open(log);
    QSqlQuery q = db->query(QStringLiteral("SELECT Frequency, Band, Power FROM dx_contact ORDER BY ID"));
    // Frequency, band and power in turn; a power of 0 stands for records without TX_PWR.
    const QList<QList<double>> want{{14.074, 20, 5.5}, {10.136, 30, 0}, {7.0745, 40, 0}, {21.074, 15, 0}};
    for (const QList<double>& w : want) {
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), w[0]);
        QCOMPARE(q.value(1).toInt(), int(w[1]));
        QCOMPARE(q.value(2).toDouble(), w[2]);
    }

    const QString out = folder.file("out.adi");
    QVERIFY(!exportAdif(log, out).failed());
    const QByteArray text = readFile(out);
    // Four decimals for a frequency and the short form for power, with a length that fits the
    // written text.
    for (const QByteArray& must : {QByteArray("<FREQ:7>14.0740"), QByteArray("<TX_PWR:3>5.5"),
                                   QByteArray("<FREQ:7>10.1360"), QByteArray("<FREQ:6>7.0745")})
        QVERIFY2(text.contains(must), must.constData());
    QVERIFY(!text.contains("14,07"));
}

// The tool's functions return the exit status: 0 when done, 1 when a file or log could not be
// used, 2 when the arguments are wrong.
void TestAdif::toolCommands()
{
    test::TempAppFolder folder;
    const QString log = folder.createLog(); // the default LOG
    const QString in = folder.file("in.adi");
    writeFile(in, "<CALL:5>K1ABC<QSO_DATE:8>20261201<TIME_ON:4>2045<FREQ:6>14.225<MODE:2>CW<EOR>\n"
                  "<QSO_DATE:8>20261201<TIME_ON:4>2045<FREQ:6>14.225<EOR>\n");
    // Without a second argument the log of the application folder is used. The record without a
    // call is rejected, but the status stays 0, since the import as such worked.
    QCOMPARE(cli::importAdif({in}), 0);
    QCOMPARE(countOf(log), 1);

    const QString out1 = folder.file("out1.adi");
    const QString out2 = folder.file("out2.adi");
    QCOMPARE(cli::exportAdif({out1}), 0);
    // With two arguments the log comes first on export, whereas on import it comes second.
    QCOMPARE(cli::exportAdif({log, out2}), 0);
    QVERIFY(readFile(out1).contains("<CALL:5>K1ABC"));
    QVERIFY(readFile(out2).contains("<CALL:5>K1ABC"));

    // An explicit LOG, usage errors, a log that is not there.
    test::TempAppFolder other;
    // The application folder is now the other one, so naming log2 here shows the explicit argument
    // at work.
    const QString log2 = other.createLog();
    QCOMPARE(cli::importAdif({out1, log2}), 0);
    QCOMPARE(countOf(log2), 1);
    // No argument and three arguments are both usage errors.
    QCOMPARE(cli::importAdif({}), 2);
    QCOMPARE(cli::exportAdif({log, out1, out2}), 2);
    // A log that does not exist is a failure; a mistyped name must not end in a new empty log.
    QCOMPARE(cli::importAdif({in, other.file("missing.mdb")}), 1);
    QCOMPARE(cli::importAdif({other.file("missing.adi"), log2}), 1);
}

// Status 1 marks files that are not ADIF at all. A file with an ADIF header or an ADX root but no
// records is valid and gives 0.
void TestAdif::notAdifRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("status");

    QTest::newRow("CSV") << QByteArray("call,date\nK1ABC,2024-01-01\n") << 1;
    // The length is given because the bytes include zeros, where a plain C string would end.
    QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10<\x01\x02>", 20) << 1;
    QTest::newRow("empty file") << QByteArray() << 1;
    // Angle brackets alone are not enough: no tag here has a length.
    QTest::newRow("text with brackets, no ADIF tag") << QByteArray("Log of W1XX <by some program>\n<b>hi</b>\n") << 1;
    QTest::newRow("XML that is not ADX") << QByteArray("<?xml version=\"1.0\"?>\n<log><CALL>K1ABC</CALL></log>\n") << 1;
    QTest::newRow("ADI header without records") << QByteArray("Exported\n<ADIF_VER:5>3.1.4<EOH>\n") << 0;
    QTest::newRow("ADX without records") << QByteArray("<?xml version=\"1.0\"?>\n<ADX><HEADER/></ADX>\n") << 0;
}

void TestAdif::notAdifRefused()
{
    // A file picked by mistake is refused, by the tool with a failure status
    // and by the menu item with a message; only an ADIF file without
    // records is an import of nothing.
    QFETCH(QByteArray, content);
    QFETCH(int, status);
    test::TempAppFolder folder;
    const QString log = folder.createLog();
    test::addContact(log, {});
    const QString file = folder.file("picked");
    writeFile(file, content);
    // The same sentence is expected from the summary and from the menu item, so it is built once
    // from the status.
    const QString said = status ? QStringLiteral("The file %1 is not an ADIF file: it holds neither ADI fields nor "
                                                 "an ADX document. The log was not changed.").arg(file)
                                : QStringLiteral("The file holds no ADIF records. The log was not changed.");
    // The log already holds one contact, and the count after each way of importing must still be
    // 1.
    QCOMPARE(importSummary(importAdif(file, log)), said);
    QCOMPARE(cli::importAdif({file, log}), status);
    QCOMPARE(countOf(log), 1);

    // Declared before the window, so it is registered before the window first needs it and
    // outlives it.
    test::ScriptedUi ui;
    DXMain main;
    ui.fileNames = {file};
    main.mnuImportAdif->trigger();
    QCOMPARE(ui.lastText(), said);
    QCOMPARE(countOf(log), 1);
}

void TestAdif::menuItems()
{
    test::TempAppFolder folder;
    const QString log = folder.createLog();
    const QString in = folder.file("in.adi");
    writeFile(in, "<CALL:5>K1ABC<QSO_DATE:8>20261201<TIME_ON:4>2045<FREQ:6>14.225<MODE:2>CW<EOR>\n");
    test::ScriptedUi ui;
    DXMain main;

    // Cancelled file choosers do nothing.
    main.mnuImportAdif->trigger();
    main.mnuExportAdif->trigger();
    QVERIFY(ui.messages.isEmpty());

    ui.fileNames = {in};
    main.mnuImportAdif->trigger();
    // "1 contact", not "1 contacts": the wording follows the number.
    QCOMPARE(ui.lastText(), QStringLiteral("1 contact added, 0 duplicates skipped, 0 records rejected."));
    QCOMPARE(countOf(log), 1);
    // The hourglass must be off again once the import has reported.
    QVERIFY(!ui.busy);

    // The name has no ending, so .adi is added, and the message names the file that was really
    // written.
    ui.fileNames = {folder.file("export")};
    main.mnuExportAdif->trigger();
    QCOMPARE(ui.lastText(), QStringLiteral("1 contact exported to %1.").arg(folder.file("export.adi")));
    QVERIFY(readFile(folder.file("export.adi")).contains("<CALL:5>K1ABC"));
}

// Sets the time zone and platform before QApplication is constructed; the expected local times
// above depend on it.
DX_TEST_MAIN(TestAdif)
#include "tst_adif.moc"
