// dxskyvane-bench: times the program's operations on demo logs of several
// sizes, headless, against the bare SQL each operation needs.
//
//   dxskyvane-bench [--sizes 10000,100000,1000000] [--reps N] [--help]
//
// DXSKYVANE_BENCH_ONLY=save,next (parts of operation names) runs only those
// operations after the start-up.
//
// Each size runs in a child process of its own so that its peak memory is
// its own.  The table goes to standard output.
#include "BenchOps.h"
#include "OldFormatBench.h"
#include "platform/ProcessLocale.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

const char kHelp[] =
    "Usage: dxskyvane-bench [--sizes N,N,...] [--reps N]\n"
    "\n"
    "Times the program's operations on demo logs (dxskyvane-tool demo-log) of each\n"
    "size, driving the real windows headless, against the bare SQL each operation\n"
    "needs, measured in the same run.  Prints a Markdown table: operation, contacts,\n"
    "median ms, bare SQL ms and their ratio, and the peak memory after start-up.\n"
    "\n"
    "  --sizes N,N,...  log sizes in contacts (default 10000,100000,1000000)\n"
    "  --reps N         repetitions of each operation (default 5)\n"
    "  --help           this text\n"
    "\n"
    "DXSKYVANE_BENCH_ONLY=save,delete (parts of operation names, comma-separated)\n"
    "runs only those operations after the start-up.\n"
    "\n"
    "A last row converts an old-format (Jet .mdb) log: DXSKYVANE_BENCH_OLD_LOG names\n"
    "it (.mdb, or .mdb.xz unpacked with xz), else the 100,000-contact file of the\n"
    "tests; without one the row is left out.\n";

} // namespace

// One executable plays three parts, chosen by its arguments. With --old-format-child or --child it
// measures one log and prints rows; with neither it is the parent, which makes the logs, starts
// itself again once per log and passes on what each child prints. The child checks come first and
// return, so a child never starts children of its own.
int main(int argc, char** argv)
{
    // Answered before any application object exists, so the help needs neither a platform plugin
    // nor a log.
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--help") == 0 || qstrcmp(argv[i], "-h") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
    }
    // Must be set before a QApplication is built, since Qt picks its platform plugin in that
    // constructor. The processes started below inherit the setting.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // indexOf gives -1 when the option is absent, so 0 is a valid find: args leaves out the
    // program name.
    const int oldAt = int(args.indexOf(QStringLiteral("--old-format-child")));
    if (oldAt >= 0) {
        QCoreApplication app(argc, argv);
        // Comes after the application object because on Unix its constructor takes up the locale
        // of the environment, which would undo a numeric locale set earlier.
        dx::useCNumericLocale();
        // value() gives an empty string past the end instead of failing. Without --reps, indexOf
        // gives -1 and the lookup lands on args[0], an option name when the child option comes
        // first; toInt makes that 0, and runOldFormatChild then does one round.
        return dx::bench::runOldFormatChild(args.value(oldAt + 1),
                                            args.value(args.indexOf(QStringLiteral("--reps")) + 1).toInt());
    }
    const int childAt = int(args.indexOf(QStringLiteral("--child")));
    if (childAt >= 0) {
        // A full QApplication, unlike the conversion child, because this child drives the
        // program's windows.
        QApplication app(argc, argv);
        dx::useCNumericLocale();
        // Reads the arguments in the order the parent writes them: --child FOLDER SIZE --reps N.
        return dx::bench::runChild(args.value(childAt + 1), args.value(childAt + 2).toLongLong(),
                                   args.value(args.indexOf(QStringLiteral("--reps")) + 1).toInt());
    }

    QCoreApplication app(argc, argv);
    QStringList sizes{QStringLiteral("10000"), QStringLiteral("100000"), QStringLiteral("1000000")};
    int reps = 5;
    // A repeated option overrides the earlier one. Empty parts of the size list are dropped, so
    // 10000,,100000 gives two sizes.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--sizes"))
            sizes = args.value(i + 1).split(u',', Qt::SkipEmptyParts);
        if (args[i] == QLatin1String("--reps"))
            reps = args.value(i + 1).toInt();
    }
    const QString bin = QCoreApplication::applicationDirPath();
    // Holds every demo log and the unpacked old-format log; its destructor removes them all when
    // main returns.
    QTemporaryDir work;
    QTextStream out(stdout);
    out << dx::bench::tableHeader();
    // Flushed here and after each child so that finished rows show at once during a long run.
    out.flush();
    int status = 0;
    for (const QString& size : sizes) {
        const QString folder = work.filePath(QStringLiteral("log-") + size);
        QDir().mkpath(folder);
        QProcess demo;
        demo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        demo.start(bin + QStringLiteral("/dxskyvane-tool"),
                   {QStringLiteral("demo-log"), size, folder + QStringLiteral("/dx.mdb"), QStringLiteral("7")});
        // A log that cannot be made ends the whole run, while a failed measurement further down
        // only sets status and lets the next size go on.
        if (!demo.waitForFinished(-1) || demo.exitCode() != 0) {
            QTextStream(stderr) << "demo-log " << size << " failed\n";
            return 1;
        }
        QFile::copy(bin + QStringLiteral("/dxcc.mdb"), folder + QStringLiteral("/dxcc.mdb"));
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Starts this same executable in its child part. Its standard error is forwarded straight
        // through, so only the table rows are left to collect.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), folder, size, QStringLiteral("--reps"), QString::number(reps)});
        child.waitForFinished(-1);
        // Printed before the exit code is looked at, so rows a child finished before failing still
        // reach the table.
        out << QString::fromUtf8(child.readAllStandardOutput());
        out.flush();
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            QTextStream(stderr) << "benchmark at " << size << " contacts failed\n";
            status = 1;
        }
    }
    // The conversion of the 100,000-contact old-format log, in a child of its own.
    const QStringList only = QString::fromLocal8Bit(qgetenv("DXSKYVANE_BENCH_ONLY")).split(u',', Qt::SkipEmptyParts);
    // Each part is looked for inside the row's name in any letter case: "Format" or "conversion"
    // selects it, "save" alone does not. No parts at all selects everything.
    const bool wanted = only.isEmpty() || std::any_of(only.begin(), only.end(), [](const QString& part) {
        return QStringLiteral("old-format log conversion").contains(part, Qt::CaseInsensitive);
    });
    // An empty path, whether unwanted or not found, skips the row and leaves status as it is, so a
    // missing old log does not make the run fail.
    const QString oldLog = wanted ? dx::bench::oldFormatLog(work.path()) : QString();
    if (!oldLog.isEmpty()) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--old-format-child"), oldLog, QStringLiteral("--reps"), QString::number(reps)});
        child.waitForFinished(-1);
        out << QString::fromUtf8(child.readAllStandardOutput());
        out.flush();
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            QTextStream(stderr) << "old-format log conversion failed\n";
            status = 1;
        }
    }
    return status;
}
