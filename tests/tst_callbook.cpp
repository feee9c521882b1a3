// The offline callbook: the import from the licence files, the lookup
// routines, the file lock, and the "Q&RZ" lookup with its result window.
#include "TestSupport.h"
#include "platform/Accessible.h"
#include "ScriptedUi.h"

#include "app/DXMain.h"
#include "platform/Callbook.h"
#include "platform/Sqlite.h"
#include "shared/AppPaths.h"
#include "tools/CallbookImport.h"
#include "tools/CallbookLookupWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include <sqlite3.h>

using namespace dx;

namespace {

// Tests the callbook from the licence files to the lookup window. The helpers build HD, EN and AM
// records joined by the licence id, writeFixture puts them in a folder, and CallbookImporter turns
// that folder, or a zip of it, into a SQLite file. The import tests read this file back directly,
// while the others open it through the qrz functions, which share one open callbook and one
// current entry across calls. That state outlives a test function, so cleanup closes it after each
// run. Tests that need the zip or sqlite3 program run it as a separate process.
QByteArray hd(int id, const char* call, const char* status, const char* granted)
{
    return QByteArray("HD|") + QByteArray::number(id) + "|0000|" + "|" + call + "|" + status + "|HA|" +
           granted + "|01/01/2034|||||||||||||||||||\r\n";
}

// Fields 1..20 of an EN record.
QByteArray en(int id, const char* call, const char* type, const char* entity, const char* first,
              const char* mi, const char* last, const char* street, const char* city,
              const char* state, const char* zip = "", const char* pobox = "")
{
    // Counting from zero, the call sign lands in field 4, the record type in 5, the entity in 7,
    // the name parts in 8 to 10, the street in 15, then city, state, zip and PO box up to 19.
    // Adding or dropping one bar shifts everything after it.
    return QByteArray("EN|") + QByteArray::number(id) + "|||" + call + "|" + type + "||" + entity +
           "|" + first + "|" + mi + "|" + last + "||||" + "|" + street + "|" + city + "|" + state + "|" +
           zip + "|" + pobox + "|||||||\r\n";
}

// The class goes in field 5 and the previous call sign in field 15, counted from zero; the run of
// bars between them keeps that distance.
QByteArray am(int id, const char* call, const char* cls, const char* previous = "")
{
    return QByteArray("AM|") + QByteArray::number(id) + "|||" + call + "|" + cls + "||||||||||" +
           previous + "|||\r\n";
}

// The published layout: active, expired, cancelled and reissued call signs,
// a club, a licensee contact record, records with fields missing, a broken line.
void writeFixture(const QString& dir)
{
    QByteArray h, e, a;
    h += hd(1001, "K1ABC", "A", "03/01/2020");
    e += en(1001, "K1ABC", "L", "Public, John Q", "John", "Q", "Public", "12 Main St", "Boston", "MA", "02101");
    // Same licence id and call sign as the line above but type CL, so an importer that let the
    // last EN record win would store the wrong person.
    e += en(1001, "K1ABC", "CL", "Someone Else", "Some", "", "Else", "1 Other Rd", "Nowhere", "NV");
    a += am(1001, "K1ABC", "E");

    h += hd(1002, "W1OLD", "E", "01/15/2000");
    e += en(1002, "W1OLD", "L", "Old, Timer", "Old", "", "Timer", "9 Past Ln", "Salem", "MA");
    a += am(1002, "W1OLD", "G");

    // N2RE expired under its first holder and was reissued.
    h += hd(1003, "N2RE", "E", "05/05/1995");
    e += en(1003, "N2RE", "L", "Holder, Old", "Old", "", "Holder", "5 Elm St", "Albany", "NY");
    a += am(1003, "N2RE", "A");
    h += hd(1004, "N2RE", "A", "07/07/2021");
    // The street is empty and the PO box is 77, which is what leads to the address "PO Box 77"
    // expected later.
    e += en(1004, "N2RE", "L", "Roe, Jane", "Jane", "", "Roe", "", "Buffalo", "NY", "14201", "77");
    a += am(1004, "N2RE", "G", "KD2XYZ");

    // A club: the entity name only, no operator class.
    h += hd(1005, "W1AW", "A", "10/10/2019");
    e += en(1005, "W1AW", "L", "ARRL INC", "", "", "", "225 Main St", "Newington", "CT");
    a += am(1005, "W1AW", "");

    // Missing fields: no city, the EN line cut short after the state; no AM record.
    h += hd(1006, "KX9MIS", "A", "02/02/2022");
    // Written by hand because en() fills in every field. The street is two blanks, the city is
    // empty, and the line ends at the state, so the zip and PO box fields do not exist at all.
    e += "EN|1006|||KX9MIS|L||Short, Record|Short||Record|||||  ||TX\r\n";

    // A state missing, class Technician.
    h += hd(1007, "AB1ST", "A", "04/04/2023");
    e += en(1007, "AB1ST", "L", "Nos, Tate", "Tate", "", "Nos", "3 Pine Rd", "Denver", "");
    a += am(1007, "AB1ST", "T");

    h += hd(1008, "K3CAN", "C", "06/06/2018");
    e += en(1008, "K3CAN", "L", "Can, Celled", "Celled", "", "Can", "", "Dover", "DE");
    // A blank line and a line without the HD tag; neither may add to the header count, which stays
    // at 8.
    h += "\r\nbroken continuation line\r\n";

    // The QFile is local to the lambda, so each file is flushed and closed before the importer
    // reads it.
    auto put = [&](const char* name, const QByteArray& data) {
        QFile f(QDir(dir).filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    };
    put("HD.dat", h);
    put("EN.dat", e);
    put("AM.dat", a);
}

// The members stand in the order of the columns selected by readCallbook, which fills a Row by
// position; change both together.
struct Row {
    QString name, address, city, state, licenceClass, previous;
};

// Reads the file with plain SQL rather than the qrz functions, so import tests do not depend on
// the lookup code. The map sorts by call sign, which gives rows.keys() a fixed order.
QMap<QString, Row> readCallbook(const QString& path)
{
    QMap<QString, Row> rows;
    sql::Connection db(path, SQLITE_OPEN_READONLY);
    sql::Statement st = db.prepare("SELECT callsign, name, address, city, state, class, previous FROM callbook;");
    while (st.step())
        rows[st.text(0)] = {st.text(1), st.text(2), st.text(3), st.text(4), st.text(5), st.text(6)};
    return rows;
}

// A sqlite3 shell holding an exclusive lock on a file until it is stopped.
class LockHolder {
public:
    // The shell runs the -cmd arguments in order and then waits for input on its open stdin, with
    // the transaction still open. "ready" is printed after BEGIN EXCLUSIVE has run, so it marks
    // the moment to go on.
    explicit LockHolder(const QString& path)
    {
        proc.start(QStringLiteral("sqlite3"),
                   {QStringLiteral("-cmd"), QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"),
                    QStringLiteral("-cmd"), QStringLiteral("BEGIN EXCLUSIVE"),
                    QStringLiteral("-cmd"), QStringLiteral(".print ready"), path});
    }
    // Collects the output until "ready" has arrived, as a read may return just part of it. Gives
    // false if the program does not start or a wait for output passes 5 seconds.
    bool waitLocked()
    {
        if (!proc.waitForStarted(5000))
            return false;
        QByteArray out;
        while (!out.contains("ready")) {
            if (!proc.waitForReadyRead(5000))
                return false;
            out += proc.readAllStandardOutput();
        }
        return true;
    }
    // Closing stdin makes the shell reach the end of its input and exit, which releases the lock.
    // It is killed if it has not ended after 5 seconds.
    ~LockHolder()
    {
        proc.closeWriteChannel();
        if (!proc.waitForFinished(5000))
            proc.kill();
    }
    QProcess proc;
};

} // namespace

class TestCallbook : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also after a failure, so an
    // open callbook is not carried into the next temporary folder.
    void cleanup() { qrz::QRZExit(); }

    // Qt Test finds the table by the _data suffix and runs the test of the same name once per row,
    // so the two names must stay in step.
    void importKeepsCurrentLicences_data();
    void importKeepsCurrentLicences();
    void importReplacesAndKeepsOldOnFailure();
    void importReportsProgress();
    void importRefusesOverlongLine_data();
    void importRefusesOverlongLine();
    void importRefusesDamagedZip_data();
    void importRefusesDamagedZip();

    void initWithoutCallbook();
    void searchFillsFixedBuffer();
    void initWhileAnotherProgramHoldsTheFile();
    void openCallbookIsHeldAgainstOthers();

    void lookupShowsEntry_data();
    void lookupShowsEntry();
    void lookupNotFoundKeepsCallbookOpen();
};

void TestCallbook::importKeepsCurrentLicences_data()
{
    QTest::addColumn<bool>("zipped");
    QTest::newRow("folder") << false;
    QTest::newRow("published zip") << true;
}

void TestCallbook::importKeepsCurrentLicences()
{
    QFETCH(bool, zipped);
    QTemporaryDir dir;
    writeFixture(dir.path());
    QString source = dir.path();
    if (zipped) {
        if (QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty())
            QSKIP("zip is not installed");
        QProcess zip;
        zip.setWorkingDirectory(dir.path());
        zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("l_amat.zip"),
                                          QStringLiteral("HD.dat"), QStringLiteral("EN.dat"),
                                          QStringLiteral("AM.dat")});
        QVERIFY(zip.waitForFinished() && zip.exitCode() == 0);
        // With the loose files gone, the import can succeed only by reading the members of the
        // zip.
        for (const char* f : {"HD.dat", "EN.dat", "AM.dat"})
            QFile::remove(dir.filePath(QString::fromLatin1(f)));
        source = dir.filePath(QStringLiteral("l_amat.zip"));
    }
    const QString db = dir.filePath(QStringLiteral("callbook.db"));
    const CallbookImportCounts n = CallbookImporter().run(source, db);
    // Counts are of records read, not of rows kept: eight HD records, nine EN records because
    // K1ABC has two, and five call signs with status A.
    QCOMPARE(n.headers, 8);
    QCOMPARE(n.entities, 9);
    QCOMPARE(n.active, 5);

    const auto rows = readCallbook(db);
    // W1OLD and N2RE's first licence have status E and K3CAN has C, so none of those three
    // licences yields a row.
    QCOMPARE(rows.keys(), (QStringList{"AB1ST", "K1ABC", "KX9MIS", "N2RE", "W1AW"}));
    // The licensee's record, not the contact record of the same licence.
    QCOMPARE(rows["K1ABC"].name, QStringLiteral("John Q Public"));
    QCOMPARE(rows["K1ABC"].address, QStringLiteral("12 Main St"));
    QCOMPARE(rows["K1ABC"].city, QStringLiteral("Boston"));
    QCOMPARE(rows["K1ABC"].licenceClass, QStringLiteral("Extra"));
    // The reissued call sign belongs to its current holder; a PO box stands in for the street.
    QCOMPARE(rows["N2RE"].name, QStringLiteral("Jane Roe"));
    QCOMPARE(rows["N2RE"].address, QStringLiteral("PO Box 77"));
    QCOMPARE(rows["N2RE"].licenceClass, QStringLiteral("General"));
    QCOMPARE(rows["N2RE"].previous, QStringLiteral("KD2XYZ"));
    // The club has no first or last name, so its entity name is used as it stands.
    QCOMPARE(rows["W1AW"].name, QStringLiteral("ARRL INC"));
    QCOMPARE(rows["W1AW"].licenceClass, QString());
    QCOMPARE(rows["KX9MIS"].name, QStringLiteral("Short Record"));
    QCOMPARE(rows["KX9MIS"].city, QString());
    QCOMPARE(rows["KX9MIS"].state, QStringLiteral("TX"));
    QCOMPARE(rows["KX9MIS"].licenceClass, QString());
    QCOMPARE(rows["AB1ST"].state, QString());
}

void TestCallbook::importReplacesAndKeepsOldOnFailure()
{
    QTemporaryDir dir;
    writeFixture(dir.path());
    const QString db = dir.filePath(QStringLiteral("callbook.db"));
    CallbookImporter().run(dir.path(), db);

    // A refresh in which K1ABC has expired replaces the callbook.
    QFile h(dir.filePath(QStringLiteral("HD.dat")));
    QVERIFY(h.open(QIODevice::ReadOnly));
    // hd() writes the status right after the call sign, so this pattern changes the status of that
    // one licence from active to expired and nothing else.
    QByteArray text = h.readAll().replace("|K1ABC|A|", "|K1ABC|E|");
    h.close();
    QVERIFY(h.open(QIODevice::WriteOnly | QIODevice::Truncate));
    h.write(text);
    h.close();
    CallbookImporter().run(dir.path(), db);
    QVERIFY(!readCallbook(db).contains("K1ABC"));
    // One fewer than the five rows of the first import, so the old rows were replaced rather than
    // merged.
    QCOMPARE(readCallbook(db).size(), 4);

    // A run that fails (AM.dat missing) leaves that callbook and no stray file.
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("AM.dat"))));
    QVERIFY_THROWS_EXCEPTION(CallbookImportError, CallbookImporter().run(dir.path(), db));
    QCOMPARE(readCallbook(db).size(), 4);
    // The wildcard also matches any work or journal file named after the callbook, so a leftover
    // of the failed run would show up in this list.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("callbook.db*")}, QDir::Files),
             QStringList{QStringLiteral("callbook.db")});
    // So does a source that does not exist.
    QVERIFY_THROWS_EXCEPTION(CallbookImportError,
                             CallbookImporter().run(dir.filePath(QStringLiteral("nothing.zip")), db));
    QCOMPARE(readCallbook(db).size(), 4);
}

void TestCallbook::importRefusesOverlongLine_data()
{
    QTest::addColumn<bool>("zipped");
    QTest::newRow("folder") << false;
    QTest::newRow("published zip") << true;
}

void TestCallbook::importRefusesOverlongLine()
{
    // One line of HD.dat far longer than any record: refused with its
    // place, read in bounded pieces, the old callbook kept, nothing left over.
    QFETCH(bool, zipped);
    QTemporaryDir dir;
    writeFixture(dir.path());
    const QString db = dir.filePath(QStringLiteral("callbook.db"));
    CallbookImporter().run(dir.path(), db);
    QFile h(dir.filePath(QStringLiteral("HD.dat")));
    QVERIFY(h.open(QIODevice::ReadOnly));
    const QByteArray first = hd(1, "K0AAA", "A", "01/01/2020");
    const QByteArray text = first + "HD|2|" + QByteArray(2 * 1024 * 1024, 'x') + "\r\n" + h.readAll();
    h.close();
    QVERIFY(h.open(QIODevice::WriteOnly | QIODevice::Truncate));
    h.write(text);
    h.close();
    QString source = dir.path();
    // The zip must be made after HD.dat was rewritten, so that it carries the overlong line too.
    if (zipped) {
        QProcess zip;
        zip.setWorkingDirectory(dir.path());
        zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("l_amat.zip"),
                                          QStringLiteral("HD.dat"), QStringLiteral("EN.dat"),
                                          QStringLiteral("AM.dat")});
        QVERIFY(zip.waitForFinished() && zip.exitCode() == 0);
        source = dir.filePath(QStringLiteral("l_amat.zip"));
    }
    // Stays empty if the import does not throw, and then the comparison below fails.
    QString error;
    try {
        CallbookImporter().run(source, db);
    } catch (const CallbookImportError& e) {
        error = e.text;
    }
    QCOMPARE(error, QStringLiteral("HD.dat, line 2 (at byte %1) is longer than 65536 bytes, more than any "
                                   "licence record; the callbook was not changed").arg(first.size()));
    QCOMPARE(readCallbook(db).size(), 5);
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("callbook.db*")}, QDir::Files),
             QStringList{QStringLiteral("callbook.db")});
}

void TestCallbook::importRefusesDamagedZip_data()
{
    QTest::addColumn<QString>("damage");
    // %1 stands for the path of the archive, filled in by the test; the last row has no such mark.
    QTest::addColumn<QString>("message"); // the start of the refusal
    QTest::newRow("cut short") << "cut" << "%1 is not a readable zip: ";
    QTest::newRow("not a zip") << "text" << "%1 is not a readable zip: ";
    QTest::newRow("last member's data changed") << "flip" << "Cannot read AM.dat in the zip (at byte ";
}

void TestCallbook::importRefusesDamagedZip()
{
    // A damaged archive is refused with what is wrong; the callbook is the
    // one before, even when the members before the damaged one were read.
    QFETCH(QString, damage);
    QFETCH(QString, message);
    if (QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty())
        QSKIP("zip is not installed");
    QTemporaryDir dir;
    writeFixture(dir.path());
    const QString db = dir.filePath(QStringLiteral("callbook.db"));
    CallbookImporter().run(dir.path(), db);
    const QString archive = dir.filePath(QStringLiteral("l_amat.zip"));
    QProcess zip;
    zip.setWorkingDirectory(dir.path());
    zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-X"), QStringLiteral("l_amat.zip"),
                                      QStringLiteral("HD.dat"), QStringLiteral("EN.dat"), QStringLiteral("AM.dat")});
    QVERIFY(zip.waitForFinished() && zip.exitCode() == 0);
    // The intact archive must import first, so that the later refusal can be put down to the
    // damage alone.
    QVERIFY(CallbookImporter().run(archive, db).callSigns == 5);

    QFile f(archive);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    if (damage == u"cut") {
        // A zip keeps its central directory at the end, so cutting off the second half removes the
        // list of members.
        bytes.truncate(bytes.size() / 2);
    } else if (damage == u"text") {
        bytes = "HD|1|not a zip at all\r\n";
    } else {
        // Walk the local headers to AM.dat and change a byte in its data.
        auto u16 = [&](qsizetype at) { return uchar(bytes[at]) | uchar(bytes[at + 1]) << 8; };
        auto u32 = [&](qsizetype at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
        qsizetype at = 0;
        // Ends at AM.dat. If that member were not found, the signature check would fail at the
        // first thing after the members that is not a local header, and end the test.
        for (;;) {
            QCOMPARE(u32(at), quint32(0x04034b50));
            // A local header is 30 fixed bytes followed by the name and an extra field, whose
            // lengths are at offsets 26 and 28. The data starts after both, and its compressed
            // size is at offset 18.
            const qsizetype nameLength = u16(at + 26), extraLength = u16(at + 28);
            const qsizetype data = at + 30 + nameLength + extraLength;
            const qsizetype size = u32(at + 18);
            if (bytes.mid(at + 30, nameLength) == "AM.dat") {
                QVERIFY(size > 4);
                // XOR with a value other than zero is certain to change the byte, while the length
                // of the file and all offsets stay as they were. AM.dat was added last, so HD.dat
                // and EN.dat can still be read before the fault is met.
                bytes[data + size / 2] = char(bytes[data + size / 2] ^ 0x5a);
                break;
            }
            at = data + size;
        }
    }
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();

    QString error;
    try {
        CallbookImporter().run(archive, db);
    } catch (const CallbookImportError& e) {
        error = e.text;
    }
    // The path is put in only where the text has a mark for it, as QString::arg warns when there
    // is none.
    const QString start = message.contains(u'%') ? message.arg(archive) : message;
    QVERIFY2(error.startsWith(start), qPrintable(error));
    // More than three characters must follow the fixed start, so a message that stops before
    // giving a reason fails.
    QVERIFY2(error.size() > start.size() + 3, qPrintable(error)); // names the fault
    QCOMPARE(readCallbook(db).size(), 5);
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("callbook.db*")}, QDir::Files),
             QStringList{QStringLiteral("callbook.db")});
}

void TestCallbook::importReportsProgress()
{
    QTemporaryDir dir;
    writeFixture(dir.path());
    QStringList seen;
    CallbookImporter importer([&](const QString& file, qint64 records, int percent) {
        seen << QStringLiteral("%1 %2 %3").arg(file).arg(records).arg(percent);
    });
    // Eight HD records with a report every four give one in the middle of the file; a larger
    // interval could leave just the final one to check.
    importer.progressEvery = 4;
    importer.run(dir.path(), dir.filePath(QStringLiteral("callbook.db")));
    QVERIFY(seen.contains(QStringLiteral("HD.dat 8 100")));
    QVERIFY(seen.contains(QStringLiteral("EN.dat 9 100")));
    QVERIFY(seen.contains(QStringLiteral("AM.dat 6 100")));
    // Partway through HD.dat, with the share of the file read.
    QVERIFY(std::any_of(seen.begin(), seen.end(), [](const QString& s) {
        return s.startsWith(QStringLiteral("HD.dat 4 ")) && !s.endsWith(QStringLiteral(" 100")) &&
               !s.endsWith(QStringLiteral(" -1"));
    }));
}

void TestCallbook::initWithoutCallbook()
{
    test::TempAppFolder app;
    // Zero is the answer when there is no callbook, unlike the -1 given for a file that another
    // program has locked.
    QCOMPARE(qrz::QRZInit("DXSKYVANE"), 0);
    QVERIFY(!QFile::exists(callbookPath()));  // nothing created
    // A file that is not a callbook counts as none.
    QFile junk(callbookPath());
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // The file exists and can be read but has no SQLite header, so opening has to fail on its
    // content and leave the callbook closed.
    junk.write("not a database at all, just some text of sufficient length to be read");
    junk.close();
    QCOMPARE(qrz::QRZInit(""), 0);
    QVERIFY(!qrz::QRZIsOpen());
    // Searching a closed callbook finds nothing; closing again is harmless.
    QByteArray buffer;
    QCOMPARE(qrz::QRZSearch(1, "K1ABC", "", "", buffer, 1), 0);
    QCOMPARE(qrz::QRZGetCount(), 0);
    qrz::QRZExit();
    qrz::QRZExit();
}

void TestCallbook::searchFillsFixedBuffer()
{
    test::TempAppFolder app;
    writeFixture(app.path());
    CallbookImporter().run(app.path(), callbookPath());
    QVERIFY(qrz::QRZInit("") > 0);

    QByteArray buffer(qrz::kResultLength, ' ');
    // The blanks around the call sign and its lower case must not matter: " k1abc " finds K1ABC.
    QCOMPARE(qrz::QRZSearch(1, " k1abc ", "", "", buffer, 1), 1);
    QCOMPARE(qrz::QRZGetCount(), 1);
    QCOMPARE(buffer.size(), qrz::kResultLength);
    // The blanks after the address mark the end of the text within the fixed-length buffer.
    QVERIFY(buffer.startsWith("K1ABC, John Q Public, 12 Main St     "));
    QCOMPARE(buffer.trimmed(), QByteArray("K1ABC, John Q Public, 12 Main St"));

    short length = -1;
    // The buffer keeps its full size, so length is what tells the caller how much of it is the
    // value: 5 for "Extra".
    qrz::QRZField(qrz::kFieldClass, buffer, length);
    QCOMPARE(length, short(5));
    QCOMPARE(buffer.size(), qrz::kResultLength);
    QCOMPARE(buffer.left(length), QByteArray("Extra"));
    QCOMPARE(buffer.mid(length).trimmed(), QByteArray());  // the rest is blank
    qrz::QRZField(qrz::kFieldState, buffer, length);
    QCOMPARE(buffer.left(length), QByteArray("MA"));
    // A field number that is not known gives length 0 rather than an error.
    qrz::QRZField(999, buffer, length);
    QCOMPARE(length, short(0));

    // A miss clears the entry: no field of the previous one survives.
    QCOMPARE(qrz::QRZSearch(1, "W1OLD", "", "", buffer, 1), 0);
    QCOMPARE(qrz::QRZGetCount(), 0);
    qrz::QRZField(qrz::kFieldClass, buffer, length);
    QCOMPARE(length, short(0));

    // The line never holds five blanks of its own, and always ends with them.
    const QByteArray line = qrz::resultLine(QStringLiteral("K1ABC"), QStringLiteral("A     B"),
                                            QString(400, u'x'));
    QVERIFY(!line.contains("     "));
    QCOMPARE(line.size(), qrz::kResultLength - 5);
}

void TestCallbook::initWhileAnotherProgramHoldsTheFile()
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QSKIP("sqlite3 is not installed");
    test::TempAppFolder app;
    writeFixture(app.path());
    CallbookImporter().run(app.path(), callbookPath());
    {
        // The inner block sets how long the lock lasts: the destructor ends the shell at the
        // closing brace, before the next QRZInit.
        LockHolder other(callbookPath());
        QVERIFY(other.waitLocked());
        // -1 tells a callbook in use elsewhere from a missing one, which gives 0, and nothing is
        // left open after it.
        QCOMPARE(qrz::QRZInit(""), -1);
        QVERIFY(!qrz::QRZIsOpen());
    }
    // Once the other program lets go, the callbook opens.
    QVERIFY(qrz::QRZInit("") > 0);
}

void TestCallbook::openCallbookIsHeldAgainstOthers()
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QSKIP("sqlite3 is not installed");
    test::TempAppFolder app;
    writeFixture(app.path());
    CallbookImporter().run(app.path(), callbookPath());
    // True only if a separate sqlite3 process exits with 0 and counts the five rows, so a lock
    // error reads as false.
    auto otherReads = [] {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {callbookPath(), QStringLiteral("SELECT count(*) FROM callbook;")});
        p.waitForFinished(10000);
        return p.exitCode() == 0 && p.readAllStandardOutput().trimmed() == "5";
    };
    // Shows that the file can be read before it is opened here; without this, the failure expected
    // after QRZInit could have another cause.
    QVERIFY(otherReads());
    QVERIFY(qrz::QRZInit("") > 0);
    QVERIFY(!otherReads());
    // A refresh still goes through while the callbook is open: the file is replaced.
    CallbookImporter().run(app.path(), callbookPath());
    QByteArray buffer;
    // The search must still answer after the file was replaced under the open callbook.
    QCOMPARE(qrz::QRZSearch(1, "N2RE", "", "", buffer, 1), 1);
    qrz::QRZExit();
    QVERIFY(otherReads());
}

void TestCallbook::lookupShowsEntry_data()
{
    QTest::addColumn<QString>("call");
    // Each expected text ends in one blank: the window shows the result line with a single blank
    // left after the last part.
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("label4");
    QTest::addColumn<QString>("label5");
    QTest::newRow("full entry") << "K1ABC" << "K1ABC, John Q Public, 12 Main St " << "Extra" << "Boston, MA";
    QTest::newRow("reissued") << "n2re" << "N2RE, Jane Roe, PO Box 77 " << "General" << "Buffalo, NY";
    QTest::newRow("club, no class") << "W1AW" << "W1AW, ARRL INC, 225 Main St " << "" << "Newington, CT";
    QTest::newRow("no state") << "AB1ST" << "AB1ST, Tate Nos, 3 Pine Rd " << "Technician" << "Denver";
    // The fixture has state TX for this call sign, but without a city the place label stays empty.
    // The blank street is dropped from the line as well.
    QTest::newRow("no city, state ignored") << "KX9MIS" << "KX9MIS, Short Record " << "" << "";
}

void TestCallbook::lookupShowsEntry()
{
    QFETCH(QString, call);
    QFETCH(QString, text1);
    QFETCH(QString, label4);
    QFETCH(QString, label5);
    test::TempAppFolder app;
    writeFixture(app.path());
    CallbookImporter().run(app.path(), callbookPath());
    QVERIFY(qrz::QRZInit("") > 0);
    // Created before the main window and so destroyed after it, which keeps it in place for as
    // long as the window lives.
    test::ScriptedUi ui;
    DXMain main;
    // The window keeps the previous entry's values until a lookup overwrites them.
    CallbookLookupWindow* w = qrzWindow(&main);
    // Without these values, the rows that expect an empty label would pass even if the lookup
    // skipped setting it.
    w->Label4->setText(QStringLiteral("Stale"));
    w->Label5->setText(QStringLiteral("Stale, XX"));

    main.cboCallSign->setEditText(call);
    main.cmdQRZCall->click();
    QCOMPARE(ui.modals.size(), 1);
    // The window shown must be the same object that got the stale values, otherwise the label
    // checks would prove nothing.
    QCOMPARE(ui.modals.first().data(), w);
    QCOMPARE(w->windowTitle(), QStringLiteral("QRZ Database"));
    QCOMPARE(w->Text1->text(), text1);
    QCOMPARE(w->Label4->text(), label4);
    QCOMPARE(w->Label5->text(), label5);
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(ui.beeps, 0);
    // A successful lookup must also have ended the busy state by the time the window has been
    // dealt with.
    QVERIFY(!ui.busy);
    w->CSCmdBtn1->click();
    QVERIFY(w->isHidden());
}

void TestCallbook::lookupNotFoundKeepsCallbookOpen()
{
    test::TempAppFolder app;
    writeFixture(app.path());
    CallbookImporter().run(app.path(), callbookPath());
    QVERIFY(qrz::QRZInit("") > 0);
    test::ScriptedUi ui;
    DXMain main;
    main.show();
    main.activateWindow();
    // A widget reports hasFocus only in an active window, so the focus check below depends on this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(&main));
    // Focus starts in the call sign box, so the first miss has to move it to the frequency box for
    // the check to pass.
    main.cboCallSign->setFocus();

    // An expired call sign typed with a trailing blank, and one that is in none of the licence
    // files; both must be reported the same way.
    for (const QString& call : {QStringLiteral("W1OLD "), QStringLiteral("ZZ9ZZZ")}) {
        // Clears what was recorded for the previous call sign, so the counts of one beep and one
        // message hold for each.
        ui.clear();
        main.cboCallSign->setEditText(call);
        main.cmdQRZCall->click();
        QCOMPARE(ui.beeps, 1);
        QCOMPARE(main.lblMessage->text(), QStringLiteral("Callsign Not Found in QRZ"));
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].text, QStringLiteral("Callsign Not Found in QRZ Callbook"));
        QCOMPARE(ui.messages[0].title, QStringLiteral("QRZ No Find"));
        QCOMPARE(ui.messages[0].buttons, MsgButtons::Ok);
        QCOMPARE(ui.messages[0].icon, MsgIcon::Exclamation);
        // The text must stay exactly as typed, including the trailing blank of the first call
        // sign.
        QCOMPARE(main.cboCallSign->currentText(), call);
        // Retries for a while, as the focus change may need the event loop to run first.
        QTRY_VERIFY(main.txtFreq->hasFocus());
        QVERIFY(ui.modals.isEmpty());
        QVERIFY(!ui.busy);
        QVERIFY(qrz::QRZIsOpen());
    }
    // The callbook still answers after the misses.
    ui.clear();
    main.cboCallSign->setEditText(QStringLiteral("K1ABC"));
    main.cmdQRZCall->click();
    QCOMPARE(ui.modals.size(), 1);
    // The same window is reached without naming a parent here, after the lookup has filled it.
    QCOMPARE(qrzWindow()->Label4->text(), QStringLiteral("Extra"));
    // The label shows just "Extra", so its accessible name has to add what the value means and
    // follow the value when it changes.
    QCOMPARE(accessibleNameOf(qrzWindow()->Label4), QStringLiteral("Licence class: Extra"));
}

DX_TEST_MAIN(TestCallbook)
#include "tst_callbook.moc"
