// The settings file under hard conditions: a failed write keeps dx.ini as it
// was, files written by Windows programs keep every other line byte for
// byte, and a huge file is refused.
#include "ScriptedUi.h"
#include "TestSupport.h"

#include "app/PersonalizeDialog.h"
#include "platform/Profile.h"
#include "platform/SafeFile.h"
#include "shared/AppPaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>

using namespace dx;
using dx::test::readFile;
using dx::test::writeFile;

namespace {

// The encoder writes no byte-order mark by default, so the mark is put in front by hand: FF FE for
// little-endian, FE FF for big-endian.
QByteArray utf16(const QString& text, bool littleEndian)
{
    QStringEncoder enc(littleEndian ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
    return (littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF")) + QByteArray(enc(text));
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and _data. Every test
// builds its own TempAppFolder, so no dx.ini carries over from one row to the next.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void failedWriteKeepsFile_data();
    void failedWriteKeepsFile();
    void windowsFilesKeepTheirLines_data();
    void windowsFilesKeepTheirLines();
    void hugeFileRefused();
};

void TestSettings::failedWriteKeepsFile_data()
{
    // The errno value serves twice: it is the failure forced on the write and the source of the
    // reason expected in the message.
    QTest::addColumn<int>("error");
    QTest::newRow("disk full") << ENOSPC;
    QTest::newRow("I/O error") << EIO;
}

void TestSettings::failedWriteKeepsFile()
{
    QFETCH(int, error);
    test::TempAppFolder folder;
    const QString ini = iniPath();
    QVERIFY(profile::writeString("CallSign", "Call", "N0CALL", ini));
    QVERIFY(profile::writeString("Location", "Loc", "Denver", ini));
    // Taken after both setup writes, since the failed save is measured against these exact bytes.
    const QByteArray before = readFile(ini);

    test::ScriptedUi ui;
    PersonalizeDialog dialog;
    dialog.txtCallSign->setText("K9NEW");
    dialog.txtQth->setText("Chicago");
    // Switched on only now, because the setup writes above have to succeed.
    setReplaceFileWriteFailure(error);
    dialog.cmdSave_Click();
    // Switched off before the checks: a failing QCOMPARE returns at once and would leave the
    // failure set for later tests.
    setReplaceFileWriteFailure(0);

    QCOMPARE(readFile(ini), before);
    QCOMPARE(ui.lastText(), QStringLiteral("%1 was not written (%2).")
                                .arg(QDir::toNativeSeparators(ini), QString::fromLocal8Bit(std::strerror(error))));
    // No temporary file is left beside it.
    QCOMPARE(QDir(folder.path()).entryList({"dx.ini*"}, QDir::Files | QDir::Hidden), QStringList{"dx.ini"});
    // The title still shows the old call and place, so the file can be read as well as being
    // unchanged.
    QCOMPARE(startupTitle(ini), QStringLiteral("VO Verirudi Skyvane  of N0CALL, Denver"));
}

void TestSettings::windowsFilesKeepTheirLines_data()
{
    QTest::addColumn<QByteArray>("file");
    // A null call marks a row whose file has no Call key; it compares equal to the empty default
    // passed to getString.
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("loc");
    QTest::addColumn<QByteArray>("after"); // the file once Call is set to K9NEW

    // The byte FC followed by a plain letter is not valid UTF-8, so this file cannot pass for
    // UTF-8.
    QTest::newRow("Windows-1252 with comments")
        << QByteArray("; M\xfcller's log \x80 2024\r\n[CallSign]\r\nCall=DL1ABC\r\n[Location]\r\nLoc=M\xfcnchen\r\n")
        << "DL1ABC" << QStringLiteral("München")
        << QByteArray("; M\xfcller's log \x80 2024\r\n[CallSign]\r\nCall=K9NEW\r\n[Location]\r\nLoc=M\xfcnchen\r\n");
    QTest::newRow("Windows-1252, key added, new line in the file's code page")
        << QByteArray("[Location]\nLoc=K\xf6ln\n") << QString() << QStringLiteral("Köln")
        << QByteArray("[Location]\nLoc=K\xf6ln\n[CallSign]\nCall=K9NEW\n");
    // Only the changed line gets a new end: Call had CR LF and comes back with LF, like the first
    // line, while the [Location] line keeps its CR LF.
    QTest::newRow("UTF-8 with byte-order mark, mixed line ends")
        << QByteArray("\xEF\xBB\xBF[CallSign]\nCall=DL1ABC\r\n[Location]\r\nLoc=Z\xc3\xbcrich\n")
        << "DL1ABC" << QStringLiteral("Zürich")
        << QByteArray("\xEF\xBB\xBF[CallSign]\nCall=K9NEW\n[Location]\r\nLoc=Z\xc3\xbcrich\n");
    // Loc=Oslo must first be given its CR LF, or the new section header would run on in the same
    // line.
    QTest::newRow("last line without its end")
        << QByteArray("[Location]\r\nLoc=Oslo") << QString() << "Oslo"
        << QByteArray("[Location]\r\nLoc=Oslo\r\n[CallSign]\r\nCall=K9NEW\r\n");
    const QString text = QStringLiteral("[CallSign]\r\nCall=JA1ABC\r\n[Location]\r\nLoc=東京\r\n");
    const QString changed = QStringLiteral("[CallSign]\r\nCall=K9NEW\r\n[Location]\r\nLoc=東京\r\n");
    QTest::newRow("UTF-16 little-endian") << utf16(text, true) << "JA1ABC" << QStringLiteral("東京")
                                          << utf16(changed, true);
    QTest::newRow("UTF-16 big-endian") << utf16(text, false) << "JA1ABC" << QStringLiteral("東京")
                                       << utf16(changed, false);
}

void TestSettings::windowsFilesKeepTheirLines()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, call);
    QFETCH(QString, loc);
    QFETCH(QByteArray, after);
    test::TempAppFolder folder;
    const QString ini = folder.file("dx.ini");
    writeFile(ini, file);
    QCOMPARE(profile::getString("CallSign", "Call", "", ini), call);
    QCOMPARE(profile::getString("Location", "Loc", "", ini), loc);
    QVERIFY(profile::writeString("CallSign", "Call", "K9NEW", ini));
    QCOMPARE(readFile(ini), after);
    QCOMPARE(profile::getString("CallSign", "Call", "", ini), QStringLiteral("K9NEW"));
    QCOMPARE(profile::getString("Location", "Loc", "", ini), loc);

    // Through a symbolic link, the file it points to is written and the link stays.
    const QString link = folder.file("linked.ini");
    // Replacing the link itself with a new file would leave the old call in dx.ini, so both the
    // link and its target are checked.
    QVERIFY(QFile::link(ini, link));
    QVERIFY(profile::writeString("CallSign", "Call", "K9LNK", link));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(profile::getString("CallSign", "Call", "", ini), QStringLiteral("K9LNK"));
}

void TestSettings::hugeFileRefused()
{
    test::TempAppFolder folder;
    const QString ini = iniPath();
    QByteArray huge = "[CallSign]\r\nCall=N0CALL\r\n";
    // Each pass adds 82 bytes (2 + 78 + 2), so the file ends at most 82 bytes over the limit. The
    // Call key stands at the top, so an empty answer means refusal and not a missing key.
    while (huge.size() <= profile::kMaxFileBytes)
        huge += "; " + QByteArray(78, 'x') + "\r\n";
    writeFile(ini, huge);
    const QString refused = QStringLiteral("The settings file %1 is larger than 1024 KB and was not read.")
                                .arg(QDir::toNativeSeparators(ini));
    QString error;
    QCOMPARE(profile::getString("CallSign", "Call", "", ini, &error), QString());
    QCOMPARE(error, refused);
    // Writing without the old contents would lose them, so the write has to fail too. Its longer
    // message cannot be mistaken for the one left in error by the read.
    QVERIFY(!profile::writeString("CallSign", "Call", "K9NEW", ini, &error));
    QCOMPARE(error, refused + " The settings were not written.");
    QCOMPARE(readFile(ini), huge);

    test::ScriptedUi ui;
    // startupTitle is given no error string, so the refusal is looked for in the user interface,
    // and the title stays without call or place.
    QCOMPARE(startupTitle(ini), kTitleBase);
    QCOMPARE(ui.lastText(), refused);
}

DX_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
