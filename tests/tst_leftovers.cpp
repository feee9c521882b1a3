// Scratch files beside the program's files: a failure removes its own, and
// the next run of a command (or the next start) removes those a killed run
// left, never one a running process still builds.
#include "ScriptedUi.h"
#include "TestSupport.h"

#include "app/StartUp.h"
#include "platform/Profile.h"
#include "platform/SafeFile.h"
#include "shared/AppPaths.h"
#include "store/CountryFile.h"
#include "store/DemoLog.h"
#include "store/LogFile.h"
#include "tools/Backup.h"
#include "tools/CallbookImport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/resource.h>
#include <csignal>
#include <unistd.h>

using namespace dx;
using dx::test::readFile;
using dx::test::writeFile;

namespace {

// The pid of a process that has ended.
qint64 deadPid()
{
    // The process is waited for before its number is read, so nothing with that number is still
    // running by the time a scratch file is named after it.
    QProcess p;
    p.start(QStringLiteral("true"));
    p.waitForFinished();
    // QProcess gives 0 for a process that is no longer running, and then the fixed number is
    // returned instead.
    return p.processId() > 0 ? p.processId() : 4194303;
}

// Picks the branch of the switch in staleScratchRemoved. The data rows carry it as int, hence the
// casts on both sides.
enum Command { DemoLogCmd, CountryBuild, CallbookCmd, BackupCmd, SettingsWrite, StartUpCmd };

QString tool() { return qEnvironmentVariable("DX_TEST_BINARY_DIR") + QStringLiteral("/dxskyvane-tool"); }

// Returns bare file names, so a caller has to join them to the folder again. The pattern for
// .building- also catches a companion such as demo.mdb.building-12-abc-journal.
QStringList scratchIn(const QString& dir)
{
    return QDir(dir).entryList({QStringLiteral("*.building-*"), QStringLiteral("*.part-*")},
                               QDir::Files | QDir::Hidden);
}

} // namespace

class TestLeftovers : public QObject {
    Q_OBJECT
private slots:
    void staleScratchRemoved_data();
    void staleScratchRemoved();
    void demoLogOnFullDisk();
    void demoLogKilled();
};

void TestLeftovers::staleScratchRemoved_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("target"); // beside which the scratch files lie
    QTest::addColumn<QString>("tag");
    QTest::newRow("demo log") << int(DemoLogCmd) << "demo.mdb" << ".building-";
    QTest::newRow("country list build") << int(CountryBuild) << "new-dxcc.mdb" << ".building-";
    QTest::newRow("callbook import") << int(CallbookCmd) << "callbook.db" << ".part-";
    QTest::newRow("backup") << int(BackupCmd) << "backup/dx.mdb" << ".part-";
    QTest::newRow("settings write") << int(SettingsWrite) << "dx.ini" << ".part-";
    // Start-up has three rows because a single call of prepareStartFiles has to clear the scratch
    // files beside three different targets.
    QTest::newRow("start-up, log") << int(StartUpCmd) << "dx.mdb" << ".building-";
    QTest::newRow("start-up, country list") << int(StartUpCmd) << "dxcc.mdb" << ".building-";
    QTest::newRow("start-up, settings") << int(StartUpCmd) << "dx.ini" << ".part-";
}

void TestLeftovers::staleScratchRemoved()
{
    QFETCH(int, command);
    QFETCH(QString, target);
    QFETCH(QString, tag);
    test::TempAppFolder folder;
    QDir(folder.path()).mkpath("backup");
    const QString path = folder.file(target);
    // A scratch name is the target, the tag, the builder's pid and a random tail, as in
    // demo.mdb.building-4194303-a1B2c3. The pid decides whether the file is stale.
    const QString stale = path + tag + QString::number(deadPid()) + "-a1B2c3";
    // The test's own pid stands for a builder still at work, since this process runs throughout
    // the case.
    const QString live = path + tag + QString::number(::getpid()) + "-zZ9yY8";
    writeFile(stale, "half");
    writeFile(stale + "-journal", "half");
    writeFile(live, "in use");

    switch (Command(command)) {
    case DemoLogCmd: {
        DemoLogOptions opt;
        opt.count = 5;
        makeDemoLog(path, opt);
        break;
    }
    case CountryBuild:
        buildCountryFile(kSystemCtyCsv, path);
        break;
    case CallbookCmd: {
        const QString src = folder.file("fcc");
        QDir().mkpath(src);
        // One licence spread over three files, joined by the id 1 and the call K1ABC, is enough
        // for the import to write its target.
        writeFile(src + "/HD.dat", "HD|1|0000||K1ABC|A|HA|03/01/2020|01/01/2034|||\r\n");
        writeFile(src + "/EN.dat", "EN|1|||K1ABC|L||Public, John|John||Public||||||Boston|MA|02101||\r\n");
        writeFile(src + "/AM.dat", "AM|1|||K1ABC|E||||||||||||\r\n");
        CallbookImporter().run(src, path);
        break;
    }
    case BackupCmd:
        // backupLog returns a value on failure, so an empty result means the copy was made.
        QVERIFY(!backupLog(folder.createLog(), folder.file("backup")).has_value());
        break;
    case SettingsWrite:
        QVERIFY(profile::writeString("CallSign", "Call", "N0CALL", path));
        break;
    case StartUpCmd:
        folder.createLog();
        folder.installCountryList();
        QVERIFY(prepareStartFiles().ok);
        break;
    }
    // The start-up rows check the clearing alone; the other commands must also have produced their
    // target.
    if (command != StartUpCmd)
        QVERIFY(QFileInfo::exists(path));
    QVERIFY(!QFileInfo::exists(stale));
    QVERIFY(!QFileInfo::exists(stale + "-journal"));
    QVERIFY(QFileInfo::exists(live));
}

void TestLeftovers::demoLogOnFullDisk()
{
    // A file size limit stands in for a full disk: writes past it fail.
    test::TempAppFolder folder;
    const QString log = folder.file("demo.mdb");
    QProcess p;
    // The modifier runs in the child before the tool starts, so the limit does not touch the test
    // itself. Ignoring SIGXFSZ turns an oversized write into an error the tool can handle; by
    // default the signal would kill it.
    p.setChildProcessModifier([] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{256 * 1024, 256 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &small);
    });
    p.start(tool(), {"demo-log", "20000", log});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 1);
    // The pattern covers the log, its scratch file and any journal, so none of them may remain.
    QCOMPARE(QDir(folder.path()).entryList({"demo.mdb*"}, QDir::Files | QDir::Hidden), QStringList());
}

void TestLeftovers::demoLogKilled()
{
    // Killed while it writes, demo-log leaves its scratch file and no log;
    // the next run removes the scratch file and makes the log.
    test::TempAppFolder folder;
    const QString log = folder.file("demo.mdb");
    QProcess p;
    p.start(tool(), {"demo-log", "2000000", log});
    QVERIFY(p.waitForStarted());
    // Waiting for a size above zero makes sure the kill lands during writing. The emptiness test
    // comes first because first() needs an entry.
    QTRY_VERIFY_WITH_TIMEOUT(!scratchIn(folder.path()).isEmpty()
                                 && QFileInfo(folder.file(scratchIn(folder.path()).first())).size() > 0,
                             20000);
    p.kill();
    QVERIFY(p.waitForFinished());
    QVERIFY(!QFileInfo::exists(log));
    QVERIFY(!scratchIn(folder.path()).isEmpty());

    QProcess again;
    again.start(tool(), {"demo-log", "10", log});
    QVERIFY(again.waitForFinished(60000));
    QCOMPARE(again.exitCode(), 0);
    QVERIFY(QFileInfo::exists(log));
    QCOMPARE(scratchIn(folder.path()), QStringList());
}

DX_TEST_MAIN(TestLeftovers)
#include "tst_leftovers.moc"
