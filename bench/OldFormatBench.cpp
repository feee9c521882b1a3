/*
 * Finds an old-format log, unpacking it when needed, and times its conversion against a plain read
 * of the same file. oldFormatLog gives the path that runOldFormatChild then takes, and an empty
 * path means there is nothing to time. Messages go to standard error and the one table row to
 * standard output, so a parent collecting the row never gets a message mixed into it.
 */
#include "OldFormatBench.h"
#include "BenchOps.h"

#include "exchange/JetReader.h"
#include "exchange/OldFormatConversion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace dx::bench {

QString oldFormatLog(const QString& folder)
{
    QTextStream err(stderr);
    QString file = qEnvironmentVariable("DXSKYVANE_BENCH_OLD_LOG");
#ifdef DXSKYVANE_SOURCE_DIR
    if (file.isEmpty())
        file = QStringLiteral(DXSKYVANE_SOURCE_DIR "/tests/data/old-format/dx-100k.mdb.xz");
#endif
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        err << "old-format log not found (" << file << "): conversion row left out\n";
        return {};
    }
    if (!file.endsWith(QLatin1String(".xz")))
        return file;
    // completeBaseName drops only the last suffix, so dx-100k.mdb.xz unpacks to dx-100k.mdb inside
    // folder.
    const QString out = QDir(folder).filePath(QFileInfo(file).completeBaseName());
    QProcess xz;
    xz.setStandardOutputFile(out);
    xz.start(QStringLiteral("xz"), {QStringLiteral("-dc"), file});
    // -1 waits without a time limit. waitForFinished also returns false when xz could not be
    // started, so a missing xz program ends here as well.
    if (!xz.waitForFinished(-1) || xz.exitStatus() != QProcess::NormalExit || xz.exitCode() != 0) {
        err << "xz could not unpack " << file << ": conversion row left out\n";
        return {};
    }
    return out;
}

int runOldFormatChild(const QString& file, int reps)
{
    QTemporaryDir work;
    std::vector<double> t, b;
    qint64 contacts = 0;
    // A count of 0 or less still makes one round, so both medians have a timing to work on.
    for (int i = 0; i < std::max(reps, 1); ++i) {
        const QString out = work.filePath(QStringLiteral("dx-%1.mdb").arg(i));
        QElapsedTimer timer;
        timer.start();
        const OldFormatResult r = convertOldFormat(file, out, OldFormatKind::Log);
        t.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!r.ok) {
            QTextStream(stderr) << "conversion failed: " << r.error << "\n";
            return 1;
        }
        contacts = r.rows;
        // Removed after its time is taken, so the deletion is not counted and only one converted
        // copy is on disk at a time.
        QFile::remove(out);
        // The bare work: reading every row of every table of the old file.
        timer.restart();
        JetReader jet;
        if (!jet.open(file))
            return 1;
        for (const QString& table : jet.tables())
            jet.readRows(table, [](const QVariantList&) { return true; });
        b.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const double m = medianMs(t), bare = medianMs(b);
    // The last figure is conversion over bare read: 300 ms against 100 ms prints 3.0, and a bare
    // time of 0 prints a dash instead of dividing.
    QTextStream(stdout) << "| old-format log conversion | " << contacts << " | " << QString::number(m, 'f', 1)
                        << " | " << QString::number(bare, 'f', 1) << " | "
                        << (bare > 0 ? QString::number(m / bare, 'f', 1) : QStringLiteral("-")) << " |\n";
    return 0;
}

} // namespace dx::bench
