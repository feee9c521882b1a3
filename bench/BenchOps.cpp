#include "BenchOps.h"

#include "ScriptedUi.h"
#include "TestSupport.h"
#include "app/DXMain.h"
#include "store/DbEngine.h"
#include "shared/AppPaths.h"
#include "store/LogFile.h"
#include "tools/AdifTransfer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace dx::bench {

namespace {

double medianMs(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <typename F>
double timeMs(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

long peakRssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Runs every statement once, reading every column of every row, as the
// operation's bare database work.
void bareSql(const QString& path, const QStringList& statements, const QVariantList& values = {})
{
    auto db = Database::open(path);
    for (const QString& s : statements) {
        QSqlQuery q = db->query(s, s.count(u'?') ? values : QVariantList{});
        const int n = q.record().count();
        while (q.next())
            for (int i = 0; i < n; ++i)
                (void)q.value(i);
    }
}

struct Row {
    QString op;
    double median = 0;
    double bare = 0;
};

} // namespace

QString tableHeader()
{
    return QStringLiteral("| operation | contacts | median ms | bare SQL ms | ratio |\n"
                          "|---|---:|---:|---:|---:|\n");
}

int runChild(const QString& folder, long long contacts, int reps)
{
    qputenv("DXSKYVANE_HOME", folder.toUtf8());
    qputenv("DXSKYVANE_NO_VIEWER", "1");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    test::ScriptedUi seam;
    const QString log = logPath();
    QTextStream out(stdout);
    std::vector<Row> rows;

    // Start-up to the end of the first activation.
    std::unique_ptr<DXMain> main;
    {
        std::vector<double> t, b;
        long rss = -1;
        for (int i = 0; i < reps; ++i) {
            main.reset();
            t.push_back(timeMs([&] {
                main = std::make_unique<DXMain>();
                main->show();
                main->FirstActivation();
            }));
            if (i == 0)
                rss = peakRssKb();
            b.push_back(timeMs([&] {
                bareSql(log, {QStringLiteral("SELECT callsign,location FROM dx_contact"),
                              QStringLiteral("SELECT state FROM states"),
                              QStringLiteral("SELECT location_type FROM LocationType"),
                              QStringLiteral("SELECT mode FROM mode"),
                              QStringLiteral("SELECT rowid FROM dx_contact"),
                              QStringLiteral("SELECT callsign,location,state,frequency,contactdate,mode FROM dx_contact ORDER BY callsign")});
            }));
        }
        rows.push_back({QStringLiteral("start-up"), medianMs(t), medianMs(b)});
        out << "peak RSS after start-up at " << contacts << " contacts: " << (rss / 1024.0) << " MB\n";
    }

    // ADIF export of the whole log, then import of that file into an empty
    // log; the bare work is reading every row, and inserting as many rows in
    // one transaction.
    {
        QTemporaryDir tmp;
        const QString file = tmp.filePath(QStringLiteral("log.adi"));
        std::vector<double> te, ti, be, bi;
        for (int i = 0; i < reps; ++i) {
            te.push_back(timeMs([&] { exportAdif(log, file); }));
            be.push_back(timeMs([&] { bareSql(log, {QStringLiteral("SELECT * FROM dx_contact ORDER BY ID")}); }));
            const QString target = tmp.filePath(QStringLiteral("import%1.mdb").arg(i));
            createLog(target);
            ti.push_back(timeMs([&] { importAdif(file, target); }));
            const QString bareTarget = tmp.filePath(QStringLiteral("bare%1.mdb").arg(i));
            createLog(bareTarget);
            bi.push_back(timeMs([&] {
                auto db = Database::open(bareTarget);
                db->begin();
                QSqlQuery ins(db->connection());
                db->execute(QStringLiteral("ATTACH DATABASE ? AS src"), {log});
                ins.prepare(QStringLiteral("INSERT INTO dx_contact SELECT * FROM src.dx_contact WHERE ID = ?"));
                for (long long id = 1; id <= contacts; ++id) {
                    ins.bindValue(0, id);
                    ins.exec();
                }
                db->commit();
            }));
        }
        rows.push_back({QStringLiteral("ADIF export"), medianMs(te), medianMs(be)});
        rows.push_back({QStringLiteral("ADIF import"), medianMs(ti), medianMs(bi)});
    }

    for (const Row& r : rows)
        out << "| " << r.op << " | " << contacts << " | " << QString::number(r.median, 'f', 1) << " | "
            << QString::number(r.bare, 'f', 1) << " | "
            << (r.bare > 0 ? QString::number(r.median / r.bare, 'f', 1) : QStringLiteral("-")) << " |\n";
    return 0;
}

} // namespace dx::bench
