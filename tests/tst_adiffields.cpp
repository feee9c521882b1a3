// Every band, mode and field of an ADIF file through import and export:
// the everyday fields' columns, the side table of the other fields, the mode
// table, the station data an export adds, and the log version that brings
// the columns.
#include "CountryFixture.h"
#include "TestSupport.h"

#include "exchange/AdifFile.h"
#include "exchange/AdifMapping.h"
#include "exchange/AdifTransfer.h"
#include "logging/ContactWriter.h"
#include "platform/Profile.h"
#include "store/DbEngine.h"
#include "store/LogFile.h"
#include "store/LogSchema.h"
#include "store/ModeTable.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace dx;
using dx::test::readFile;
using dx::test::writeFile;

namespace {

// Returns the records in file order, which lets the tests pair an input record with its exported
// one by index. A file that cannot be opened gives an empty list, so callers either compare the
// size or expect at least one record before they take first().
QList<AdifRecord> recordsOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The reader works on f through a pointer; f is declared first and so outlives it.
    AdifReader reader(&f);
    QList<AdifRecord> out;
    AdifRecord r;
    while (reader.next(r))
        out << r;
    return out;
}

// Every contact of a log with its side table rows, the ID left out.
QList<QVariantMap> contactsOf(const QString& log)
{
    auto db = Database::open(log);
    QList<QVariantMap> out;
    // previousVersionUpgraded reads a log whose side table has been dropped, so the table is
    // looked up first and its query left out when it is absent.
    const bool side = db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'dx_contact_field'"))
                          .toInt() > 0;
    // A fixed order by ID lets contacts of two logs be compared position by position.
    QSqlQuery q = db->query(QStringLiteral("SELECT * FROM dx_contact ORDER BY ID"));
    while (q.next()) {
        QVariantMap m;
        for (int i = 0; i < q.record().count(); ++i)
            m[q.record().fieldName(i)] = q.value(i);
        // take() reads the ID for the side table query and removes it from the map in one step, so
        // equal contacts compare equal even if two logs number them differently.
        const qint64 id = m.take(QStringLiteral("ID")).toLongLong();
        QStringList kept;
        // Without the side table the map has no "(kept)" key at all, whereas a contact with no
        // side rows in a log that has the table gets an empty list.
        if (!side) {
            out << m;
            continue;
        }
        // The list built from these rows is compared in order, so the order in which the fields
        // were kept is part of what the tests check.
        QSqlQuery k = db->query(QStringLiteral("SELECT Name, Value FROM dx_contact_field WHERE ContactID = ? "
                                               "ORDER BY Position"), {id});
        while (k.next())
            kept << k.value(0).toString() + u'=' + k.value(1).toString();
        // The parentheses keep this key apart from the column names that fill the rest of the map.
        m[QStringLiteral("(kept)")] = kept;
        out << m;
    }
    return out;
}

const QString kFixture = QStringLiteral("data/every-field.adi");

// The pairs of the ADIF 3.1.4 enumeration the fixture uses, as ADIF
// lists them (submode -> mode), for checking an export
// without the program's own table.
const QHash<QString, QString> kSubmodeOf{
    {"USB", "SSB"},     {"LSB", "SSB"},   {"FT4", "MFSK"},  {"JS8", "MFSK"},         {"Q65", "MFSK"},
    {"FST4", "MFSK"},   {"PSK31", "PSK"}, {"PSK63", "PSK"}, {"JT65B", "JT65"},       {"OLIVIA 8/250", "OLIVIA"},
    {"C4FM", "DIGITALVOICE"}, {"DMR", "DIGITALVOICE"}, {"DSTAR", "DIGITALVOICE"}, {"FREEDV", "DIGITALVOICE"},
    {"VARA HF", "DYNAMIC"}, {"AMTORFEC", "TOR"}, {"FMHELL", "HELL"}, {"ISCAT-A", "ISCAT"}};
// Decides which modes the tests expect in MODE itself. A valid mode newly used in the fixture has
// to be added here too, otherwise fieldsComeBackOut looks for it in APP_DXSKYVANE_MODE.
const QSet<QString> kModes{"SSB", "CW", "FM", "AM", "FT8", "MFSK", "PSK", "RTTY", "MSK144", "JT65", "JT9",
                           "OLIVIA", "SSTV", "DIGITALVOICE", "DYNAMIC", "PKT", "TOR", "HELL", "WSPR",
                           "CONTESTI", "FAX", "ATV", "ISCAT"};

} // namespace

// Qt Test runs initTestCase before the other slots and their _data functions, so these can read
// the shared members. The shared logs are only read afterwards: a test that adds, removes or
// upgrades contacts makes a TempAppFolder of its own.
class TestAdifFields : public QObject {
    Q_OBJECT

    // One import of the fixture, its export and the import of that export,
    // shared by the tests that read them.
    std::unique_ptr<test::TempAppFolder> first_, second_;
    // log1_ holds the contacts of the fixture, export_ is the file written from it, and log2_
    // holds the contacts read back from that file.
    QString log1_, log2_, export_;
    QList<AdifRecord> original_, exported_;

private slots:
    // A check that fails here stops Qt Test from running the test functions, so they can rely on
    // both logs being filled and on the record counts agreeing.
    void initTestCase()
    {
        first_ = std::make_unique<test::TempAppFolder>();
        log1_ = first_->createLog();
        const QString fixture = QFINDTESTDATA(kFixture);
        QVERIFY(!fixture.isEmpty());
        original_ = recordsOf(fixture);
        // The fixture has as many records as the band plan has rows, so a band added to the plan
        // needs a record in the fixture. everyBandOnce builds on this count.
        QCOMPARE(original_.size(), qsizetype(BandPlan::rows().size()));
        const AdifImportResult im = importAdif(fixture, log1_);
        // The whole sentence is compared, so one skipped duplicate or rejected record fails the
        // test even if the other contacts went in.
        QCOMPARE(importSummary(im), QStringLiteral("%1 contacts added, 0 duplicates skipped, 0 records rejected.")
                                        .arg(original_.size()));
        export_ = first_->file(QStringLiteral("out.adi"));
        QVERIFY(!exportAdif(log1_, export_).failed());
        exported_ = recordsOf(export_);
        // The export goes into an empty log of its own, where its contacts cannot meet the ones
        // they were written from and be skipped as duplicates.
        second_ = std::make_unique<test::TempAppFolder>();
        log2_ = second_->createLog();
        QCOMPARE(importAdif(export_, log2_).added, int(original_.size()));
    }
    // Releases the folders in the reverse order of their creation. If initTestCase stopped before
    // making one, resetting the empty pointer does nothing.
    void cleanupTestCase()
    {
        second_.reset();
        first_.reset();
    }

    void everyBandOnce();
    void fieldsComeBackOut_data();
    void fieldsComeBackOut();
    void secondImportGivesTheSameContacts();
    void exportIsValidAdif();
    void modeTable_data();
    void modeTable();
    void modesKeptOnImport_data();
    void modesKeptOnImport();
    void stationDataOnExport_data();
    void stationDataOnExport();
    void entityFilledOnImport();
    void keptFieldsGoWithTheirContact();
    void previousVersionUpgraded();
};

// Compares the band numbers stored in the log with those of the plan as sets. A set hides a band
// that occurs twice; the record count checked in initTestCase covers that, since with equal counts
// and distinct plan numbers a repeated band leaves another one missing.
void TestAdifFields::everyBandOnce()
{
    auto db = Database::open(log1_);
    QSet<int> bands;
    QSqlQuery q = db->query(QStringLiteral("SELECT Band FROM dx_contact"));
    while (q.next())
        bands.insert(q.value(0).toInt());
    QSet<int> plan;
    for (const BandRow& b : BandPlan::rows())
        plan.insert(b.number);
    QCOMPARE(bands, plan);
}

// Makes one row per fixture record, so a failure names the contact concerned. The row carries only
// the index, and the test looks up both the original and the exported record with it.
void TestAdifFields::fieldsComeBackOut_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(original_.size()); ++i) {
        const AdifRecord& r = original_.at(i);
        const QString name = QStringLiteral("%1 %2 %3/%4")
                                 .arg(r.value("CALL"), r.value("BAND"), r.value("MODE"), r.value("SUBMODE"));
        QTest::newRow(qPrintable(name)) << i;
    }
}

void TestAdifFields::fieldsComeBackOut()
{
    // Each field of the file comes back out with its value: the frequency as
    // the same number, and a mode outside the enumeration in this program's
    // own fields rather than as an invalid MODE.
    QFETCH(int, index);
    // Guards the two at(index) calls below: if the export lost a record, the pairing by index
    // would no longer hold.
    QCOMPARE(exported_.size(), original_.size());
    const AdifRecord& in = original_.at(index);
    const AdifRecord& out = exported_.at(index);
    const bool unknownMode = !kModes.contains(in.value("MODE"));
    // Only the fields of the input are walked, so fields that the export adds of its own accord
    // are allowed here.
    for (const AdifField& f : in.fields) {
        const char* name = f.name.constData();
        // Compared as numbers because the text may differ: 14.080 and 14.08 are the same
        // frequency.
        if (f.name == "FREQ") {
            QCOMPARE(out.value(name).toDouble(), f.value.toDouble());
        } else if (unknownMode && (f.name == "MODE" || f.name == "SUBMODE")) {
            // The standard field must be absent, not just different, when its mode is outside the
            // enumeration.
            QVERIFY(!out.has(name));
            QCOMPARE(out.value(f.name == "MODE" ? "APP_DXSKYVANE_MODE" : "APP_DXSKYVANE_SUBMODE"), f.value);
        } else {
            QVERIFY2(out.has(name), name);
            QCOMPARE(out.value(name), f.value);
        }
    }
}

void TestAdifFields::secondImportGivesTheSameContacts()
{
    const QList<QVariantMap> a = contactsOf(log1_);
    const QList<QVariantMap> b = contactsOf(log2_);
    QCOMPARE(a.size(), original_.size());
    // Compares whole maps: the columns and the "(kept)" list with its order. b.at(i) is in range
    // because initTestCase checked that log2_ took as many contacts as the fixture has.
    for (int i = 0; i < int(a.size()); ++i)
        QCOMPARE(b.at(i), a.at(i));
    // The everyday fields have their columns, the others the side table.
    const QVariantMap& one = a.first();
    QCOMPARE(one.value("Name").toString(), QStringLiteral("Ann"));
    QCOMPARE(one.value("Grid").toString(), QStringLiteral("PM95"));
    QCOMPARE(one.value("StationCallsign").toString(), QStringLiteral("W1AW"));
    QCOMPARE(one.value("TimeOff").toString(), QStringLiteral("0001"));
    QCOMPARE(one.value("DXCC").toInt(), 291);
    // The complete side table list of the first contact, in order. A field that is given a column
    // of its own leaves this list, so the expectation changes with the set of columns.
    QCOMPARE(one.value("(kept)").toStringList(),
             (QStringList{"QSO_DATE_OFF=20240101", "MY_CITY=Newington", "ANT_AZ=45", "APP_N1MM_EXCHANGE1=0A",
                          "APP_LOTW_2XQSL=Y", "APP_QRZLOG_LOGID=900000"}));
    // A foreign contact keeps its province and its QTH beside the country.
    QVERIFY(a.at(1).value("(kept)").toStringList().contains(QStringLiteral("STATE=13")));
    QVERIFY(a.at(1).value("(kept)").toStringList().contains(QStringLiteral("QTH=Town 1")));
}

// Parses the export without AdifReader, so that a mistake shared by the program's writer and
// reader, such as counting characters instead of bytes, still shows.
void TestAdifFields::exportIsValidAdif()
{
    // Read byte by byte: the header, then each field's length counting the
    // UTF-8 bytes of its data exactly, no name twice in a record, and every
    // MODE and SUBMODE a pair of the enumeration.
    const QByteArray text = readFile(export_);
    qsizetype p = text.indexOf('<');
    // Fails both when there is no tag (-1) and when the file starts with one (0).
    QVERIFY(p > 0); // header text first
    QHash<QByteArray, QByteArray> header;
    QList<QHash<QByteArray, QByteArray>> records;
    QHash<QByteArray, QByteArray> rec;
    bool inHeader = true;
    // Captures the name and, if present, the length; a one-letter type may follow. "<CALL:6>"
    // gives CALL and 6, while "<EOR>" gives EOR and an empty length.
    static const QRegularExpression tag(QStringLiteral("^<([A-Za-z0-9_]+)(?::(\\d+)(?::[A-Za-z])?)?>"));
    while (p >= 0 && p < text.size()) {
        // Latin-1 turns each byte into one character, so the captured length is also a byte count
        // and can be added to p. Decoding as UTF-8 could shift the position. A tag has to fit into
        // the 80 bytes taken.
        const auto m = tag.match(QString::fromLatin1(text.mid(p, 80)));
        QVERIFY2(m.hasMatch(), text.mid(p, 40).constData());
        const QByteArray name = m.captured(1).toUpper().toLatin1();
        p += m.capturedLength(0);
        if (name == "EOH") {
            QVERIFY(inHeader);
            inHeader = false;
        } else if (name == "EOR") {
            QVERIFY(!inHeader);
            records << rec;
            rec.clear();
        } else {
            QVERIFY2(!m.captured(2).isEmpty(), name.constData());
            const int length = m.captured(2).toInt();
            const QByteArray data = text.mid(p, length);
            // mid() returns fewer bytes at the end of the file, so a length that runs past the end
            // is caught here.
            QCOMPARE(data.size(), qsizetype(length));
            p += length;
            // The data ends where the length says: a blank, a line break or the next tag follows.
            QVERIFY2(p == text.size() || QByteArray(" \r\n<").contains(text.at(p)), name.constData());
            // A length that cuts a character in half leaves invalid UTF-8, which decodes to a
            // replacement character and encodes to other bytes. A two-byte letter counted as 1
            // would fail this way.
            QVERIFY(QString::fromUtf8(data).toUtf8() == data);
            auto& into = inHeader ? header : rec;
            QVERIFY2(!into.contains(name), name.constData());
            into.insert(name, data);
        }
        // p already stands behind the data, so a '<' inside a value is not taken for a tag. When
        // no further tag follows, -1 ends the loop.
        p = text.indexOf('<', p);
    }
    QVERIFY(!inHeader);
    // Fields left over here would belong to a record that was never closed by EOR.
    QVERIFY(rec.isEmpty());
    QCOMPARE(header.value("ADIF_VER"), QByteArray("3.1.4"));
    QCOMPARE(header.value("PROGRAMID"), QByteArray("DXSKYVANE"));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{8} \\d{6}$"))
                .match(QString::fromLatin1(header.value("CREATED_TIMESTAMP"))).hasMatch());
    QCOMPARE(records.size(), original_.size());
    for (const auto& r : records) {
        QVERIFY(r.contains("CALL"));
        QVERIFY(QDate::fromString(QString::fromLatin1(r.value("QSO_DATE")), QStringLiteral("yyyyMMdd")).isValid());
        QVERIFY(r.contains("BAND"));
        // A record may do without MODE only if this program's own field carries the mode, and a
        // SUBMODE must not stand alone.
        if (!r.contains("MODE")) {
            QVERIFY(!r.contains("SUBMODE"));
            QVERIFY(r.contains("APP_DXSKYVANE_MODE"));
            continue;
        }
        const QString mode = QString::fromLatin1(r.value("MODE"));
        QVERIFY2(kModes.contains(mode), qPrintable(mode));
        if (r.contains("SUBMODE")) {
            const QString sub = QString::fromUtf8(r.value("SUBMODE"));
            // A submode missing from the table gives an empty string, which cannot equal a mode
            // that has just been found in kModes. So "Q65" passes only together with MFSK, and an
            // unlisted submode fails with any mode.
            QCOMPARE(kSubmodeOf.value(sub), mode);
        }
    }
}

void TestAdifFields::modeTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("mode");    // the ADIF pair, "" for none
    QTest::addColumn<QString>("submode");
    const int phone = int(ModeKind::Phone), cw = int(ModeKind::CW), data = int(ModeKind::Data),
              image = int(ModeKind::Image);
    QTest::newRow("log name USB") << "USB" << phone << "SSB" << "USB";
    QTest::newRow("log name Packet") << "Packet" << data << "PKT" << "";
    // Given in lower case and expected as "CW": the lookup ignores case and returns the spelling
    // of the table.
    QTest::newRow("CW") << "cw" << cw << "CW" << "";
    QTest::newRow("submode of CW") << "PCW" << cw << "CW" << "PCW";
    QTest::newRow("FT8") << "FT8" << data << "FT8" << "";
    QTest::newRow("Q65, a submode") << "Q65" << data << "MFSK" << "Q65";
    QTest::newRow("digital voice") << "C4FM" << phone << "DIGITALVOICE" << "C4FM";
    QTest::newRow("SSTV") << "SSTV" << image << "SSTV" << "";
    QTest::newRow("FAX") << "FAX" << image << "FAX" << "";
    // A name the table does not know still gets a kind, Data, but no ADIF pair.
    QTest::newRow("never seen") << "FREEDOMMODE" << data << "" << "";
}

void TestAdifFields::modeTable()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, mode);
    QFETCH(QString, submode);
    QCOMPARE(int(modeKind(name)), kind);
    const auto pair = adifPairOf(name);
    // Without a pair a null QString is compared, which equals the "" of the data row.
    QCOMPARE(pair ? pair->mode : QString(), mode);
    QCOMPARE(pair ? pair->submode : QString(), submode);
}

// A known pair is folded into one name in the Mode column and leaves Submode empty: MFSK with Q65
// is stored as "Q65". If the pair is unknown, both parts are stored as they came, and the export
// writes MODE only if the mode itself is known.
void TestAdifFields::modesKeptOnImport_data()
{
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<QString>("mode");    // the Mode column
    QTest::addColumn<QString>("submode"); // the Submode column
    QTest::addColumn<QString>("adifMode"); // written back, "" for none
    QTest::addColumn<QString>("adifSubmode");
    QTest::newRow("pair in the log's name") << QByteArray("<MODE:3>SSB<SUBMODE:3>USB") << "USB" << "" << "SSB" << "USB";
    QTest::newRow("known submode") << QByteArray("<MODE:4>MFSK<SUBMODE:3>Q65") << "Q65" << "" << "MFSK" << "Q65";
    QTest::newRow("mode never seen, with a submode")
        << QByteArray("<MODE:11>FREEDOMMODE<SUBMODE:5>FDM-2") << "FREEDOMMODE" << "FDM-2" << "" << "";
    // MFSK is valid by itself and goes back into MODE, while MFSK99 must not appear in SUBMODE.
    QTest::newRow("known mode, submode never seen")
        << QByteArray("<MODE:4>MFSK<SUBMODE:6>MFSK99") << "MFSK" << "MFSK99" << "MFSK" << "";
    QTest::newRow("SSB with an odd submode") << QByteArray("<MODE:3>SSB<SUBMODE:3>DSB") << "SSB" << "DSB" << "SSB" << "";
}

void TestAdifFields::modesKeptOnImport()
{
    // An unknown mode or submode is kept as it came, and the export writes
    // only valid pairs (the rest in this program's own fields).
    QFETCH(QByteArray, fields);
    QFETCH(QString, mode);
    QFETCH(QString, submode);
    QFETCH(QString, adifMode);
    QFETCH(QString, adifSubmode);
    test::TempAppFolder home;
    const QString log = home.createLog();
    const QString file = home.file(QStringLiteral("in.adi"));
    // The row's fields are spliced in before EOR. The lengths in the tags count bytes, so a
    // changed value needs its length changed too.
    writeFile(file, "<CALL:6>DL1ABC<QSO_DATE:8>20240101<TIME_ON:4>1200<FREQ:6>14.080" + fields + "<EOR>\n");
    QCOMPARE(importAdif(file, log).added, 1);
    const QVariantMap row = contactsOf(log).first();
    QCOMPARE(row.value("Mode").toString(), mode);
    QCOMPARE(row.value("Submode").toString(), submode);
    const QString out = home.file(QStringLiteral("out.adi"));
    QVERIFY(!exportAdif(log, out).failed());
    const AdifRecord r = recordsOf(out).first();
    QCOMPARE(r.value("MODE"), adifMode);
    QCOMPARE(r.value("SUBMODE"), adifSubmode);
    // The export is read into a second log, which must equal the first. For MFSK99 this shows that
    // the submode survives although SUBMODE is absent from the file.
    test::TempAppFolder again;
    const QString log2 = again.createLog();
    QCOMPARE(importAdif(out, log2).added, 1);
    QCOMPARE(contactsOf(log2), contactsOf(log));
}

void TestAdifFields::stationDataOnExport_data()
{
    QTest::addColumn<QVariantMap>("contact");
    QTest::addColumn<QStringList>("expected"); // NAME=value of the export; NAME= for none
    QTest::newRow("station from Personalize, entity from the resolver")
        << QVariantMap{{"CallSign", "JA1ABC"}, {"US", "N"}, {"Location", "Japan"}}
        << QStringList{"STATION_CALLSIGN=W1XYZ", "OPERATOR=W1XYZ", "MY_GRIDSQUARE=FN31pr", "DXCC=339",
                       "CQZ=25", "ITUZ=45", "CONT=AS"};
    // The profile offers W1XYZ and FN31pr, yet the contact's JA9OWN, K2OP and PM95 are written.
    // Filling works field by field: CQZ stays 26, while the missing ITUZ is still added as 45.
    QTest::newRow("the contact's own station data and zones win")
        << QVariantMap{{"CallSign", "JA1ABC"}, {"US", "N"}, {"StationCallsign", "JA9OWN"},
                       {"Operator", "K2OP"}, {"MyGrid", "PM95"}, {"CQZ", 26}, {"DXCC", 339}}
        << QStringList{"STATION_CALLSIGN=JA9OWN", "OPERATOR=K2OP", "MY_GRIDSQUARE=PM95", "DXCC=339", "CQZ=26",
                       "ITUZ=45"};
    // W1XYZ is not put beside an operator it may not belong to, but the locator, which the contact
    // lacks, is still filled in.
    QTest::newRow("an operator of its own: no station call added")
        << QVariantMap{{"CallSign", "JA1ABC"}, {"US", "N"}, {"Operator", "K2OP"}}
        << QStringList{"STATION_CALLSIGN=", "OPERATOR=K2OP", "MY_GRIDSQUARE=FN31pr"};
    QTest::newRow("a US contact: entity by its state, zones from the resolver")
        << QVariantMap{{"CallSign", "K1ABC"}, {"US", "Y"}, {"State", "CT"}}
        << QStringList{"DXCC=291", "CQZ=5", "ITUZ=8", "CONT=NA", "STATION_CALLSIGN=W1XYZ"};
    // Entity, zone and continent stay out when the call cannot be placed; the station's locator
    // does not depend on that and is still written.
    QTest::newRow("a call the resolver does not place")
        << QVariantMap{{"CallSign", "4U1ITU"}, {"US", "N"}}
        << QStringList{"DXCC=", "CQZ=", "CONT=", "MY_GRIDSQUARE=FN31pr"};
}

void TestAdifFields::stationDataOnExport()
{
    QFETCH(QVariantMap, contact);
    QFETCH(QStringList, expected);
    test::TempAppFolder home;
    // The entity and zone numbers expected in the rows come from this country data, so it has to
    // be in place before the export resolves the call.
    test::installCountryFixture(home);
    const QString log = home.createLog();
    const QString ini = home.file(QStringLiteral("dx.ini"));
    QVERIFY(profile::writeString(QStringLiteral("CallSign"), QStringLiteral("Call"), QStringLiteral("W1XYZ"), ini));
    // Written in the wrong case on purpose: the rows expect "FN31pr", with the field letters in
    // upper case and the last pair in lower case.
    QVERIFY(profile::writeString(QStringLiteral("Home"), QStringLiteral("Locator"), QStringLiteral("fn31PR"), ini));
    test::addContact(log, contact);
    const QString out = home.file(QStringLiteral("out.adi"));
    QVERIFY(!exportAdif(log, out).failed());
    const AdifRecord r = recordsOf(out).first();
    for (const QString& e : expected) {
        const QByteArray name = e.section(u'=', 0, 0).toLatin1();
        // Everything after the first '=' is the value, so "CONT=" asks for an empty one, which is
        // also what a missing field gives.
        QCOMPARE(r.value(name.constData()), e.section(u'=', 1));
        // Counts the fields equal in name and value, so a filled-in value must not be written a
        // second time beside the contact's own.
        QVERIFY(r.fields.count({name, r.value(name.constData())}) <= 1);
    }
}

void TestAdifFields::entityFilledOnImport()
{
    // DXCC from the resolver when the file names none; the file's own wins.
    test::TempAppFolder home;
    test::installCountryFixture(home);
    const QString log = home.createLog();
    const QString file = home.file(QStringLiteral("in.adi"));
    // Three cases in order: no DXCC in the file, a DXCC of its own, and a call the resolver cannot
    // place.
    writeFile(file, "<CALL:6>JA1ABC<QSO_DATE:8>20240101<TIME_ON:4>1200<FREQ:6>14.080<EOR>\n"
                    "<CALL:6>JA1ABD<QSO_DATE:8>20240101<TIME_ON:4>1200<FREQ:6>14.080<DXCC:3>339<EOR>\n"
                    "<CALL:6>4U1ITU<QSO_DATE:8>20240101<TIME_ON:4>1200<FREQ:6>14.080<EOR>\n");
    QCOMPARE(importAdif(file, log).added, 3);
    const QList<QVariantMap> rows = contactsOf(log);
    QCOMPARE(rows.at(0).value("DXCC").toInt(), 339);
    QCOMPARE(rows.at(1).value("DXCC").toInt(), 339);
    // The column stays NULL; toInt() would read NULL as 0 and could not tell it from a stored
    // zero.
    QVERIFY(rows.at(2).value("DXCC").isNull());
}

void TestAdifFields::keptFieldsGoWithTheirContact()
{
    // Each of the two contacts has one side row, so removing the first must delete "abc" and leave
    // "def" alone.
    test::TempAppFolder home;
    const QString log = home.createLog();
    const QString file = home.file(QStringLiteral("in.adi"));
    writeFile(file, "<CALL:6>DL1ABC<QSO_DATE:8>20240101<TIME_ON:4>1200<FREQ:6>14.080<APP_N1MM_ID:3>abc<EOR>\n"
                    "<CALL:6>DL2ABC<QSO_DATE:8>20240101<TIME_ON:4>1200<FREQ:6>14.080<APP_N1MM_ID:3>def<EOR>\n");
    const AdifImportResult im = importAdif(file, log);
    QCOMPARE(im.added, 2);
    {
        // The inner block lets go of this handle before the log is opened again for the check.
        auto db = Database::open(log);
        ContactWriter::remove(*db, QString::number(im.addedIds.first()));
    }
    auto db = Database::open(log);
    // The query has no condition, so a row left behind by the removed contact would turn up as
    // well.
    QSqlQuery q = db->query(QStringLiteral("SELECT ContactID, Value FROM dx_contact_field"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), im.addedIds.last());
    QCOMPARE(q.value(1).toString(), QStringLiteral("def"));
    QVERIFY(!q.next());
}

void TestAdifFields::previousVersionUpgraded()
{
    // A log as the previous version left it: every contact stays, the ten
    // bands keep their numbers, and the new columns and side table arrive.
    test::TempAppFolder home;
    const QString log = home.createLog();
    {
        // A new log without what the version brings.
        auto db = Database::open(log);
        // The trigger goes before the table. In the other order it would either vanish with the
        // table, making this statement fail, or stay behind naming a table that is gone.
        db->execute(QStringLiteral("DROP TRIGGER dx_contact_field_gone"));
        db->execute(QStringLiteral("DROP TABLE dx_contact_field"));
        db->execute(QStringLiteral("ALTER TABLE dx_contact DROP COLUMN %1").arg(submodeColumn()));
        // Takes the names from the program's own column list, so a column added to that list is
        // dropped here without changing the test. SQL cannot bind a column name as a parameter,
        // hence arg().
        for (const ContactFieldColumn& c : contactFieldColumns())
            db->execute(QStringLiteral("ALTER TABLE dx_contact DROP COLUMN %1").arg(QLatin1String(c.column)));
        // Marks the log as one version older; upgradeLog reports this number back as up.from.
        db->execute(QStringLiteral("PRAGMA user_version = %1").arg(kContactFieldsVersion - 1));
    }
    const QList<int> ten{160, 80, 40, 30, 20, 17, 15, 12, 10, 6};
    for (int b : ten)
        test::addContact(log, {{"CallSign", QStringLiteral("K%1ABC").arg(b)}, {"Band", b}});
    const QList<QVariantMap> before = contactsOf(log);
    const SchemaUpgrade up = upgradeLog(log);
    QVERIFY2(up.ok, qPrintable(up.message));
    QCOMPARE(up.from, kContactFieldsVersion - 1);
    // The upgrade runs to the current version, which may lie beyond the one that brings the
    // columns.
    QCOMPARE(up.to, kLogSchemaVersion);
    const QList<QVariantMap> after = contactsOf(log);
    QCOMPARE(after.size(), before.size());
    // Contacts were added in the order of the list and are read by ID, so contact i must still
    // have band ten[i], for example 80 at index 1.
    for (int i = 0; i < int(after.size()); ++i) {
        QCOMPARE(after.at(i).value("Band").toInt(), ten.at(i));
        // Goes through the columns that existed before and expects the same values. The new
        // columns appear only in the upgraded map and are checked for presence below.
        for (auto it = before.at(i).begin(); it != before.at(i).end(); ++it)
            if (it.key() != QLatin1String("(kept)"))
            QCOMPARE(after.at(i).value(it.key()), it.value());
        QVERIFY(after.at(i).contains(QStringLiteral("Grid")));
        QVERIFY(after.at(i).contains(submodeColumn()));
    }
    // Shows that the column was really gone before the upgrade; otherwise the checks above would
    // pass without it.
    QVERIFY(!before.first().contains(QStringLiteral("Grid")));
    // The upgraded log takes a record with every kind of field.
    QCOMPARE(importAdif(QFINDTESTDATA(kFixture), log).added, int(BandPlan::rows().size()));
}

// The class with Q_OBJECT is declared in this .cpp, so its moc file has to be included here for
// the test to link.
DX_TEST_MAIN(TestAdifFields)
#include "tst_adiffields.moc"
