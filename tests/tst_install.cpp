// The programs as a desktop installs them: their command lines answered
// without a display, and the files `cmake --install` puts in place.
#include "TestSupport.h"

#include "app/Application.h"
#include "app/ProgramOptions.h"

#include <QApplication>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace dx;

// Lets a QVariant hold the enum, which the test table needs to carry it from passThrough_data to
// QFETCH. The macro specialises a Qt template, so it has to stand outside the namespaces below.
Q_DECLARE_METATYPE(dx::ProgramAction)

namespace {

// Base name of the desktop entry, the metainfo file and the icons. installedFiles also compares it
// with the entry's Icon key and the desktop file name set by the program, so all of these must
// agree on it.
const QString kAppId = QStringLiteral("org.dxskyvane.DXSkyvane");

// What a finished program left behind. The code stays -1 unless the process ended by itself, so a
// hang or a crash can match neither 0 nor 2, the codes the tables expect.
struct Run {
    int code = -1;
    QString out, err;
};

// Runs a program with no display of any kind in its environment.
Run runHeadless(const QString& program, const QStringList& args, const QString& workingDir = {})
{
    // A copy of the test's own environment; removing the names below affects the child alone.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QProcess p;
    p.setProcessEnvironment(env);
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    p.start(program, args);
    Run r;
    // Waits up to 20 seconds. A program that could not be started also comes through here, so "did
    // not end" covers both cases.
    if (!p.waitForFinished(20000)) {
        p.kill();
        // Waits for the killed child to be gone before the QProcess leaves scope.
        p.waitForFinished();
        r.err = QStringLiteral("did not end");
        return r;
    }
    // exitCode() means nothing after a crash, so that case is mapped to -1.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// Path of a program in the build folder, which the environment names. With the variable unset the
// result is a path from the root such as "/dxskyvane", and commandLine skips if no file is there.
QString built(const QString& name) { return qEnvironmentVariable("DX_TEST_BINARY_DIR") + u'/' + name; }

} // namespace

// Checks in three ways: commandLine runs the built programs as child processes, passThrough calls
// the option parser inside the test, and installedFiles installs into a temporary folder and
// examines the result. QTest feeds each function the rows of the one named with _data after it.
class TestInstall : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test function and its table.
    void initTestCase() { qRegisterMetaType<ProgramAction>(); }

    void commandLine_data()
    {
        // Each row must stream its values in the order and with the types of these columns. Plain
        // string literals arrive as QString.
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out"); // begins the standard output; empty: nothing there
        QTest::addColumn<QString>("err"); // held by the standard error; empty: nothing there
        const QString version = QStringLiteral(DXSKYVANE_VERSION);
        QTest::newRow("program --help") << "dxskyvane" << QStringList{"--help"} << 0
                                        << "usage: dxskyvane [OPTION]" << "";
        QTest::newRow("program -h") << "dxskyvane" << QStringList{"-h"} << 0 << "usage: dxskyvane" << "";
        QTest::newRow("program --version") << "dxskyvane" << QStringList{"--version"} << 0
                                           << "dxskyvane " + version + "\n" << "";
        // A wrong command line gives code 2, leaves the standard output empty and names the
        // offending word ahead of the usage text on the standard error.
        QTest::newRow("program, unknown option") << "dxskyvane" << QStringList{"--frobnicate"} << 2 << ""
                                                 << "unknown option --frobnicate\nusage: dxskyvane";
        QTest::newRow("tool --help") << "dxskyvane-tool" << QStringList{"--help"} << 0
                                     << "usage: dxskyvane-tool COMMAND" << "";
        QTest::newRow("tool --version") << "dxskyvane-tool" << QStringList{"--version"} << 0
                                        << "dxskyvane-tool " + version + "\n" << "";
        // Nothing was typed that could be called unknown, so only the usage text is looked for;
        // the code is still 2.
        QTest::newRow("tool without a command") << "dxskyvane-tool" << QStringList{} << 2 << ""
                                                << "usage: dxskyvane-tool COMMAND";
        QTest::newRow("tool, unknown command") << "dxskyvane-tool" << QStringList{"frobnicate"} << 2 << ""
                                               << "unknown command frobnicate\nusage:";
        QTest::newRow("tool, unknown option") << "dxskyvane-tool" << QStringList{"--frobnicate"} << 2 << ""
                                              << "unknown option --frobnicate\nusage:";
        // Each pair becomes one row. The line break appended to the synopsis makes the first
        // output line match in full: "usage: dxskyvane-tool new-log PATH" followed by further
        // words would fail.
        const QList<QPair<QString, QString>> commands{
            {"new-log", "PATH"},           {"demo-log", "COUNT PATH [SEED]"},
            {"countries", "CTY_FILE PATH"}, {"callbook-import", "SOURCE [DB]"},
            {"import-adif", "FILE [LOG]"}, {"export-adif", "[LOG] FILE"},
        };
        for (const auto& [name, synopsis] : commands)
            QTest::addRow("tool %s --help", qPrintable(name))
                << "dxskyvane-tool" << QStringList{name, "--help"} << 0
                << "usage: dxskyvane-tool " + name + " " + synopsis + "\n" << "";
        // Help among a command's arguments only answers; nothing is written.
        QTest::newRow("tool new-log PATH -h") << "dxskyvane-tool" << QStringList{"new-log", "x.mdb", "-h"} << 0
                                              << "usage: dxskyvane-tool new-log PATH" << "";
    }
    void commandLine()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // A build may leave a program out; its rows are then skipped instead of failing.
        if (!QFile::exists(built(program)))
            QSKIP("program not built");
        // An empty folder as working directory catches files written under a relative name, such
        // as the x.mdb of the last row.
        QTemporaryDir cwd;
        const Run r = runHeadless(built(program), args, cwd.path());
        QVERIFY2(r.code == code, qPrintable(QStringLiteral("exit %1, stderr: %2").arg(r.code).arg(r.err)));
        // An empty column demands complete silence on that stream, not merely that nothing is
        // checked. Otherwise the output has to begin with the text, while the error text may stand
        // anywhere in its stream.
        if (out.isEmpty())
            QCOMPARE(r.out, QString());
        else
            QVERIFY2(r.out.startsWith(out), qPrintable(r.out));
        if (err.isEmpty())
            QCOMPARE(r.err, QString());
        else
            QVERIFY2(r.err.contains(err), qPrintable(r.err));
        // The folder must still be empty, for the failing command lines as well as for the help
        // and version ones.
        QCOMPARE(QDir(cwd.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // What the window toolkit and the callbook are given passes through.
    void passThrough_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<ProgramAction>("action");
        QTest::addColumn<QString>("unknown");
        QTest::newRow("nothing") << QStringList{} << ProgramAction::Run << "";
        QTest::newRow("callbook words") << QStringList{"k1abc", "/q"} << ProgramAction::Run << "";
        QTest::newRow("toolkit option and value")
            << QStringList{"-platform", "offscreen", "-reverse"} << ProgramAction::Run << "";
        QTest::newRow("toolkit option, double dash, inline value")
            << QStringList{"--style=fusion"} << ProgramAction::Run << "";
        // -style takes the next word as its value, whatever it looks like. Were the value not
        // consumed, -x would be reported as unknown, as it is in the row with k1abc.
        QTest::newRow("a value is not read as an option")
            << QStringList{"-style", "-x"} << ProgramAction::Run << "";
        // The double dash ends option reading, so --help no longer asks for help and the action
        // stays Run.
        QTest::newRow("after --, all for the callbook") << QStringList{"--", "--help"} << ProgramAction::Run << "";
        QTest::newRow("version after a toolkit option")
            << QStringList{"-platform", "offscreen", "--version"} << ProgramAction::Version << "";
        QTest::newRow("unknown after callbook words")
            << QStringList{"k1abc", "-x"} << ProgramAction::UnknownOption << "-x";
        // -reverse is accepted alone in an earlier row, but takes no value. The word is reported
        // whole, with its "=1".
        QTest::newRow("flag given a value") << QStringList{"-reverse=1"} << ProgramAction::UnknownOption
                                            << "-reverse=1";
    }
    void passThrough()
    {
        QFETCH(QStringList, args);
        QFETCH(ProgramAction, action);
        QFETCH(QString, unknown);
        // The list starts with the first argument; the program's own name is not part of it.
        const ProgramOptions o = parseProgramOptions(args);
        QCOMPARE(o.action, action);
        QCOMPARE(o.unknown, unknown);
    }

    void installedFiles()
    {
        const QString cmake = qEnvironmentVariable("DX_CMAKE_COMMAND");
        if (cmake.isEmpty())
            QSKIP("cmake not known");
        QTemporaryDir dest;
        QProcess install;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // CMake puts DESTDIR in front of the prefix, so /usr/bin/dxskyvane lands in usr/bin below
        // the temporary folder. Without it the install would go to the system's real /usr.
        env.insert(QStringLiteral("DESTDIR"), dest.path());
        install.setProcessEnvironment(env);
        // Joins both streams, so the failure message below shows errors and progress together.
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(cmake, {"--install", qEnvironmentVariable("DX_TEST_BINARY_DIR"), "--prefix", "/usr"});
        // False when cmake cannot be started as well as when it takes longer than a minute.
        QVERIFY(install.waitForFinished(60000));
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());

        const QString usr = dest.filePath(QStringLiteral("usr"));
        const QString desktop = usr + "/share/applications/" + kAppId + ".desktop";
        const QString metainfo = usr + "/share/metainfo/" + kAppId + ".metainfo.xml";
        const QStringList expected{
            usr + "/bin/dxskyvane",
            usr + "/bin/dxskyvane-tool",
            desktop,
            metainfo,
            usr + "/share/icons/hicolor/scalable/apps/" + kAppId + ".svg",
            usr + "/share/man/man1/dxskyvane.1.gz",
            usr + "/share/man/man1/dxskyvane-tool.1.gz",
            // Debian's copyright file and the changelog of a native package.
            usr + "/share/doc/dxskyvane/copyright",
            usr + "/share/doc/dxskyvane/changelog.gz",
        };
        for (const QString& f : expected)
            QVERIFY2(QFile::exists(f), qPrintable(f));
        QVERIFY(QFileInfo(usr + "/bin/dxskyvane").isExecutable());

        // The menu entry starts the installed program and names an installed icon.
        QSettings entry(desktop, QSettings::IniFormat);
        // A desktop entry has the form of an INI file, with its keys under this group.
        entry.beginGroup(QStringLiteral("Desktop Entry"));
        // Only the first word of Exec is the program; "dxskyvane %U" would be cut to "dxskyvane".
        // It is looked up in the installed bin folder, so Exec must hold a bare name, not a path.
        QVERIFY(QFile::exists(usr + "/bin/" + entry.value("Exec").toString().section(u' ', 0, 0)));
        QCOMPARE(entry.value("Icon").toString(), kAppId);
        // Docks pair the program's windows with the entry: under X11 by the
        // window class, which the toolkit takes from the application name,
        // under Wayland by the app id, the desktop file name.
        {
            // The application name belongs to the whole process, so it is kept here and put back
            // before the comparisons. QCOMPARE returns from the function on failure, and a later
            // restore would then be missed.
            const QString name = QCoreApplication::applicationName();
            setProgramIdentity();
            const QString windowClass = QCoreApplication::applicationName();
            const QString appId = QGuiApplication::desktopFileName();
            QCoreApplication::setApplicationName(name);
            QCOMPARE(entry.value("StartupWMClass").toString(), windowClass);
            QCOMPARE(appId, kAppId);
        }
        // Bitmap icons in several sizes, each as large as its folder says.
        int bitmaps = 0;
        QDirIterator it(usr + "/share/icons/hicolor", {kAppId + ".png"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString png = it.next();
            // For .../hicolor/48x48/apps/NAME.png the folder path ends in 48x48/apps, and the
            // second section from the end gives "48x48".
            const QString sizeDir = QFileInfo(png).dir().absolutePath().section(u'/', -2, -2);
            const QImage image(png);
            // An image that cannot be read has size 0x0 and so fails here too.
            QCOMPARE(QStringLiteral("%1x%2").arg(image.width()).arg(image.height()), sizeDir);
            ++bitmaps;
        }
        // Also keeps the loop from passing because it found no icon at all.
        QVERIFY2(bitmaps >= 4, qPrintable(QString::number(bitmaps)));

        // The desktop's own validators find nothing to say.
        const struct {
            const char* tool;
            QStringList args;
        } checks[] = {
            {"desktop-file-validate", {desktop}},
            {"appstreamcli", {"validate", "--pedantic", "--no-net", metainfo}},
            {"appstreamcli", {"validate-tree", "--no-net", dest.path()}},
            {"man", {"--warnings", "-l", usr + "/share/man/man1/dxskyvane.1.gz"}},
            {"man", {"--warnings", "-l", usr + "/share/man/man1/dxskyvane-tool.1.gz"}},
        };
        // Each validator found on the PATH has to end with code 0. A missing one only causes a
        // warning, so the test can pass on a machine without these tools.
        for (const auto& c : checks) {
            const QString tool = QStandardPaths::findExecutable(QString::fromLatin1(c.tool));
            if (tool.isEmpty()) {
                qWarning("%s is not installed: not checked", c.tool);
                continue;
            }
            const Run r = runHeadless(tool, c.args);
            const QString said = r.out + r.err;
            QVERIFY2(r.code == 0, qPrintable(QString::fromLatin1(c.tool) + ": " + said));
            // Silence is required on top of code 0, so a remark printed with a successful exit
            // fails as well.
            if (QLatin1String(c.tool) == QLatin1String("desktop-file-validate"))
                QVERIFY2(said.isEmpty(), qPrintable(said));
            // The multiline option lets ^ match at the start of every line, not just of the whole
            // text. Lines beginning with E: or W: fail the test; other remarks are let through.
            if (QLatin1String(c.tool) == QLatin1String("appstreamcli"))
                QVERIFY2(!said.contains(QRegularExpression("^[EW]:", QRegularExpression::MultilineOption)),
                         qPrintable(said));
            // The formatted page goes to the standard output and the warnings to the standard
            // error, so the two are judged apart. The NAME heading shows that a page was really
            // produced.
            if (QLatin1String(c.tool) == QLatin1String("man")) {
                QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
                QVERIFY(r.out.contains(QStringLiteral("NAME")));
            }
        }
    }
};

DX_TEST_MAIN(TestInstall)
#include "tst_install.moc"
