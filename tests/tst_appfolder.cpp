// Where the program keeps its files: the choice of the application folder,
// its creation on first start, and the About window naming it.
#include "TestSupport.h"

#include "app/StartUp.h"
#include "shared/AppPaths.h"
#include "store/LogFile.h"
#include "tools/AboutWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <unistd.h>

using namespace dx;

// QVariant can carry this enum through the data table only once its metatype is declared. The
// macro specialises a Qt template, so it has to stand outside any namespace and before the first
// addColumn<AppFolderSource>().
Q_DECLARE_METATYPE(dx::AppFolderSource)

namespace {

// Sets an environment variable for one scope; an empty value unsets it.
class EnvScope {
public:
    // The old state is read in the initialiser list, before the body changes the variable. Only
    // the pointer to the name is kept, so the name must outlive the scope, as the string literals
    // used here do.
    EnvScope(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // had_ keeps a variable that was set but empty apart from one that was not set at all. Scopes
    // for the same variable may nest, since they are destroyed in reverse order and each puts back
    // what it found.
    ~EnvScope()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

} // namespace

// choice() feeds made-up facts to chooseAppFolder(), so its paths need not exist. The other tests
// work on temporary folders or on the environment of this process, which EnvScope puts back.
class TestAppFolder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<AppFolderSource>(); }

    void choice_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("exe");
        QTest::addColumn<bool>("exeWritable");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<AppFolderSource>("source");
        // choice() passes this same path as the data folder. The two literals must stay equal, or
        // the rows that fall back to it fail.
        const QString data = QStringLiteral("/home/op/.local/share/dxskyvane");
        QTest::newRow("writable executable folder")
            << "" << "/home/op/dxlog" << true << "/home/op/dxlog" << AppFolderSource::Executable;
        QTest::newRow("read-only executable folder")
            << "" << "/opt/dxskyvane/bin" << false << data << AppFolderSource::DataFolder;
        // The slash at the end of the variable's value must be gone from the chosen folder:
        // "/srv/log/" gives "/srv/log".
        QTest::newRow("DXSKYVANE_HOME over a writable folder")
            << "/srv/log/" << "/home/op/dxlog" << true << "/srv/log" << AppFolderSource::Variable;
        QTest::newRow("DXSKYVANE_HOME over a read-only folder")
            << "/srv/log" << "/usr/bin" << false << "/srv/log" << AppFolderSource::Variable;
        // Root can write /usr/bin, yet the log does not belong among the programs.
        QTest::newRow("system program folder, writable")
            << "" << "/usr/bin" << true << data << AppFolderSource::DataFolder;
        // The trailing slash must not keep the folder from being recognised as a program folder.
        QTest::newRow("local program folder, writable")
            << "" << "/usr/local/bin/" << true << data << AppFolderSource::DataFolder;
    }
    void choice()
    {
        QFETCH(QString, home);
        QFETCH(QString, exe);
        QFETCH(bool, exeWritable);
        QFETCH(QString, expected);
        QFETCH(AppFolderSource, source);
        const AppFolderChoice c = chooseAppFolder(
            {home, exe, exeWritable, QStringLiteral("/home/op/.local/share/dxskyvane")});
        QCOMPARE(c.folder, expected);
        QCOMPARE(c.source, source);
    }

    // The process's own facts: the data folder follows XDG_DATA_HOME.
    void factsOfThisProcess()
    {
        QTemporaryDir tmp;
        // A DXSKYVANE_HOME set by whoever runs the tests would win over the executable folder and
        // break the first appFolder() check.
        EnvScope noHome("DXSKYVANE_HOME", {});
        EnvScope xdg("XDG_DATA_HOME", tmp.filePath("xdg").toUtf8());
        const AppFolderFacts f = currentAppFolderFacts();
        QCOMPARE(f.dataFolder, tmp.filePath("xdg/dxskyvane"));
        QCOMPARE(f.executableFolder, QCoreApplication::applicationDirPath());
        QVERIFY(f.executableFolderWritable); // the build tree
        QCOMPARE(appFolder(), QCoreApplication::applicationDirPath());
        // Set only now, so that one process sees both answers. appFolder() has to look at the
        // environment again on each call; a remembered first result would fail the next check.
        EnvScope home("DXSKYVANE_HOME", tmp.filePath("mine").toUtf8());
        QCOMPARE(appFolder(), tmp.filePath("mine"));
    }

    void prepare_data()
    {
        // "dir" makes the folder, "readonly" makes it and takes away write permission, "file:x"
        // puts an empty file at x, and an empty text leaves the temporary folder bare.
        QTest::addColumn<QString>("setup");    // what is there before
        QTest::addColumn<QString>("folder");   // relative to a fresh temporary folder
        QTest::addColumn<QString>("problem");  // empty: the folder can be used
        QTest::newRow("data folder there") << "dir" << "share/dxskyvane" << "";
        QTest::newRow("data folder missing") << "" << "share/dxskyvane" << "";
        // Here the file blocks the parent "share", while in the next row it sits at the folder's
        // own path. The two cases must give different messages.
        QTest::newRow("parent is a file") << "file:share" << "share/dxskyvane" << "cannot be created";
        QTest::newRow("a file in its place") << "file:share/dxskyvane" << "share/dxskyvane" << "is a file";
        QTest::newRow("data folder unwritable") << "readonly" << "share/dxskyvane" << "cannot write";
    }
    void prepare()
    {
        QFETCH(QString, setup);
        QFETCH(QString, folder);
        QFETCH(QString, problem);
        QTemporaryDir tmp;
        const QString path = tmp.filePath(folder);
        if (setup == "dir" || setup == "readonly")
            QVERIFY(QDir().mkpath(path));
        if (setup == "readonly") {
            // Permission bits do not hold root back, so the expected "cannot write" would not
            // appear.
            if (geteuid() == 0)
                QSKIP("root writes everywhere");
            // The execute bit stays, so the folder can still be entered and only writing is
            // refused.
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner));
        }
        if (setup.startsWith("file:")) {
            // mid(5) drops "file:", so "file:share/dxskyvane" becomes share/dxskyvane below the
            // temporary folder. Its parent is made first because QFile::open() creates no folders.
            const QString f = tmp.filePath(setup.mid(5));
            QVERIFY(QDir().mkpath(QFileInfo(f).path()));
            QFile file(f);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString message = prepareAppFolder(path);
        // Write permission comes back before the checks, because a failing QVERIFY2 returns at
        // once and would skip this step.
        if (setup == "readonly")
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // An empty message means success, and then the folder must exist, also in the row where it
        // was missing before.
        if (problem.isEmpty()) {
            QVERIFY2(message.isEmpty(), qPrintable(message));
            QVERIFY(QFileInfo(path).isDir());
        } else {
            // A failure has to name the problem, the full path and the variable with which the
            // user can choose another folder.
            QVERIFY2(message.contains(problem), qPrintable(message));
            QVERIFY2(message.contains(path), qPrintable(message));
            QVERIFY(message.contains("DXSKYVANE_HOME"));
        }
    }

    // A first start in a folder that does not exist yet makes the folder, the
    // empty log and the country list; a folder that cannot be made stops it.
    void firstStartMakesTheFolder()
    {
        QTemporaryDir tmp;
        {
            // Neither "new" nor the folder below it exists, so both levels have to be made. The
            // inner block ends this setting before the failing start is tried.
            EnvScope home("DXSKYVANE_HOME", tmp.filePath("new/dxskyvane").toUtf8());
            const StartFiles r = prepareStartFiles();
            QVERIFY2(r.ok, qPrintable(r.error));
            QCOMPARE(checkLogFile(tmp.filePath("new/dxskyvane/dx.mdb")).state, LogFileState::Ok);
            // The country list is expected only where the system has this source file; elsewhere
            // the check is left out.
            if (QFile::exists(QStringLiteral("/usr/share/hamradio-files/cty.csv")))
                QVERIFY(QFile::exists(tmp.filePath("new/dxskyvane/dxcc.mdb")));
        }
        // A plain file stands where a parent folder is needed, so the folder below it cannot be
        // made, not even by root.
        QFile blocker(tmp.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        EnvScope home("DXSKYVANE_HOME", tmp.filePath("blocker/dxskyvane").toUtf8());
        const StartFiles r = prepareStartFiles();
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(tmp.filePath("blocker/dxskyvane")), qPrintable(r.error));
        QVERIFY(!QFile::exists(tmp.filePath("blocker/dxskyvane/dx.mdb")));
    }

    void aboutNamesTheFolder()
    {
        test::TempAppFolder home;
        AboutWindow about;
        about.show();
        QCOMPARE(about.lblFolder->text(), "Files: " + home.path());
        // The visible text is compared exactly, but the accessible name only has to contain the
        // path, so its wording may change freely.
        QVERIFY(about.lblFolder->accessibleName().contains(home.path()));
    }
};

DX_TEST_MAIN(TestAppFolder)
#include "tst_appfolder.moc"
