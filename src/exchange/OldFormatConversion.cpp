#include "exchange/OldFormatConversion.h"

#include "exchange/JetCopy.h"
#include "exchange/JetSnapshot.h"
#include "platform/Ui.h"
#include "store/LogSummary.h"
#include "store/CountryFile.h"
#include "store/DbEngine.h"
#include "store/LogFile.h"
#include "store/LogSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dx {

using jetcopy::Failure;

namespace {

struct KindInfo {
    QStringList tables; // the tables the file must have, the counted one first
    QString fileWords;  // "The log file" / "The country list"
    QString notA;       // what the file is not when a table is missing
    QString one, many;  // what its rows are
};

const KindInfo& info(OldFormatKind kind)
{
    static const KindInfo log{{QStringLiteral("dx_contact"), QStringLiteral("states"),
                               QStringLiteral("LocationType"), QStringLiteral("mode")},
                              QCoreApplication::translate("OldFormatConversion", "The log file"),
                              QCoreApplication::translate("OldFormatConversion", "a DX Skyvane log"),
                              QCoreApplication::translate("OldFormatConversion", "contact"),
                              QCoreApplication::translate("OldFormatConversion", "contacts")};
    static const KindInfo countries{{QStringLiteral("dxcc")},
                                    QCoreApplication::translate("OldFormatConversion", "The country list"),
                                    QCoreApplication::translate("OldFormatConversion", "a DX Skyvane country list"),
                                    QCoreApplication::translate("OldFormatConversion", "country"),
                                    QCoreApplication::translate("OldFormatConversion", "countries")};
    return kind == OldFormatKind::Log ? log : countries;
}

QString count(qint64 n, const KindInfo& k)
{
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? k.one : k.many);
}

// Tests only: DXSKYVANE_TEST_CONVERSION_PAUSE=rows:N stops after N rows have
// been copied, =rename just before the new file takes its name, so that a
// test can kill the conversion there.
void pauseFor(const QByteArray& point)
{
    static const QByteArray wanted = qgetenv("DXSKYVANE_TEST_CONVERSION_PAUSE");
    if (wanted.isEmpty() || wanted != point)
        return;
    std::fprintf(stderr, "conversion paused at %s\n", point.constData());
    std::fflush(stderr);
    QThread::sleep(60);
}

// The file is read in a child process (see JetSnapshot); that reading is
// the first half of the progress, the copying the second.
OldFormatSurvey survey(JetSnapshot& jet, const QString& path, OldFormatKind kind,
                       const OldFormatProgress& progress = {})
{
    OldFormatSurvey s;
    const KindInfo& k = info(kind);
    JetSnapshot::Progress reading;
    if (progress)
        reading = [&](qint64 done, qint64 total) {
            progress(done / 2, total);
            return true;
        };
    if (!jet.open(path, reading)) {
        s.error = jet.error();
        return s;
    }
    QStringList missing;
    for (const QString& t : k.tables)
        if (jet.findTable(t).isEmpty())
            missing << t;
    if (!missing.isEmpty()) {
        s.error = QCoreApplication::translate("OldFormatConversion", "The file is an old-format (Windows) database but not %1: it has no %2 %3.")
                      .arg(k.notA, missing.size() == 1 ? QCoreApplication::translate("OldFormatConversion", "table") : QCoreApplication::translate("OldFormatConversion", "tables"),
                           missing.join(QStringLiteral(", ")));
        return s;
    }
    s.rows = jet.rowCount(k.tables.first());
    if (s.rows < 0)
        s.error = jet.error();
    return s;
}

void syncPath(const QString& path, bool directory)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | (directory ? O_DIRECTORY : 0));
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void removeTemp(const QString& temp)
{
    for (const char* tail : {"", "-journal", "-wal", "-shm"})
        QFile::remove(temp + QLatin1String(tail));
}

// One table as written: its target, the columns in insert order and, per
// row, its rowid and where the byte form of its values lies in one buffer.
struct Written {
    struct Row {
        qint64 rowid;
        qsizetype at;
        qsizetype size;
    };
    QString table;
    QStringList columns;
    QByteArray bytes;
    std::vector<Row> rows;
};

struct Build {
    JetSnapshot& jet;
    OldFormatKind kind;
    const OldFormatProgress& progress;
    qint64 total = 0;
    qint64 done = 0;
    std::vector<Written> written;
};

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

void copyTable(Build& b, sqlite3* h, const QString& jetName, const QString& target, bool known)
{
    QList<JetColumn> jcols;
    if (!b.jet.columns(jetName, jcols))
        throw Failure{b.jet.error()};
    QList<jetcopy::TargetColumn> tcols = jetcopy::targetColumns(h, target);
    if (tcols.isEmpty()) {
        // A table of the operator's own: carried over whole.
        QStringList defs;
        for (const JetColumn& c : jcols)
            defs << jetcopy::quoted(c.name) + u' ' + jetcopy::columnType(c.type);
        jetcopy::exec(h, QStringLiteral("CREATE TABLE %1 (%2)")
                             .arg(jetcopy::quoted(target), defs.join(QStringLiteral(", "))));
        tcols = jetcopy::targetColumns(h, target);
    } else if (known && !sameName(target, QStringLiteral("dx_contact"))) {
        // The lookup lists of a new file give way to the file's own.
        jetcopy::exec(h, QStringLiteral("DELETE FROM %1").arg(jetcopy::quoted(target)));
    }
    const QList<int> map = jetcopy::mapColumns(h, target, jcols, tcols);

    Written w;
    w.table = target;
    QStringList marks;
    std::vector<bool> dateOnly;
    for (int i = 0; i < jcols.size(); ++i) {
        const jetcopy::TargetColumn& t = tcols[map[i]];
        w.columns << jetcopy::quoted(t.name);
        marks << QStringLiteral("?");
        dateOnly.push_back(sameName(target, QStringLiteral("dx_contact")) && sameName(t.name, QStringLiteral("ContactDate")));
    }
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(jetcopy::quoted(target), w.columns.join(u','), marks.join(u','))
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
    if (rc != SQLITE_OK)
        throw Failure{jetcopy::sqliteFailure(h, rc)};
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(st, &sqlite3_finalize);

    const QByteArray pauseRows = qgetenv("DXSKYVANE_TEST_CONVERSION_PAUSE");
    std::vector<jetcopy::Slot> held(jcols.size());
    const bool ok = b.jet.readRows(jetName, [&](const QVariantList& values) {
        // The row's values go into the buffer first and are bound from there.
        const qsizetype at = w.bytes.size();
        for (int i = 0; i < values.size(); ++i)
            jetcopy::appendStored(w.bytes, jetcopy::storedValue(values[i], tcols[map[i]], dateOnly[i]), held[i]);
        for (int i = 0; i < values.size(); ++i)
            jetcopy::bind(h, st, i + 1, w.bytes, held[i]);
        jetcopy::step(h, st);
        w.rows.push_back({sqlite3_last_insert_rowid(h), at, w.bytes.size() - at});
        ++b.done;
        if (b.progress && b.done % 1000 == 0)
            b.progress((b.total + b.done) / 2, b.total);
        if (!pauseRows.isEmpty())
            pauseFor(QByteArray("rows:") + QByteArray::number(b.done));
        return true;
    });
    if (!ok)
        throw Failure{b.jet.error()};
    b.written.push_back(std::move(w));
}

// Reads every written table back from the closed file and compares it,
// row for row and value for value, with what was meant to be stored.
void verify(const QString& file, std::vector<Written>& written)
{
    // Through the program's own connection, which knows whatever the new
    // file's schema needs (its collations, say).
    auto db = Database::open(file);
    sqlite3* h = jetcopy::nativeHandle(db->connection());
    if (!h)
        throw Failure{QCoreApplication::translate("OldFormatConversion", "The new file cannot be opened.")};
    int rc = SQLITE_OK;
    for (Written& w : written) {
        std::sort(w.rows.begin(), w.rows.end(),
                  [](const auto& a, const auto& b) { return a.rowid < b.rowid; });
        const QByteArray sql = QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
                                   .arg(w.columns.join(u','), jetcopy::quoted(w.table))
                                   .toUtf8();
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
        if (rc != SQLITE_OK)
            throw Failure{jetcopy::sqliteFailure(h, rc)};
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> sg(st, &sqlite3_finalize);
        const int n = int(w.columns.size());
        size_t i = 0;
        QByteArray bytes;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            bytes.clear();
            for (int c = 0; c < n; ++c)
                jetcopy::appendCanonical(bytes, st, c + 1);
            if (i >= w.rows.size() || w.rows[i].rowid != sqlite3_column_int64(st, 0)
                || QByteArrayView(w.bytes).sliced(w.rows[i].at, w.rows[i].size) != QByteArrayView(bytes))
                throw Failure{QCoreApplication::translate("OldFormatConversion", "The new file does not read back as the old one (table %1, row %2).")
                                  .arg(w.table)
                                  .arg(i + 1)};
            ++i;
        }
        if (rc != SQLITE_DONE)
            throw Failure{jetcopy::sqliteFailure(h, rc)};
        if (i != w.rows.size())
            throw Failure{QCoreApplication::translate("OldFormatConversion", "The new file does not read back as the old one (table %1 holds %2 "
                                         "rows instead of %3).")
                              .arg(w.table)
                              .arg(i)
                              .arg(w.rows.size())};
    }
}

qint64 buildNew(JetSnapshot& jet, const QString& temp, OldFormatKind kind, const OldFormatProgress& progress)
{
    const KindInfo& k = info(kind);
    if (kind == OldFormatKind::Log)
        createLog(temp);
    else
        createCountryFile(temp);

    Build b{jet, kind, progress};
    // The program's tables first (under the program's spelling), then any
    // table of the operator's own, in the file's order.
    QList<std::pair<QString, QString>> order;
    for (const QString& t : k.tables)
        order.push_back({jet.findTable(t), t});
    for (const QString& t : jet.tables())
        if (!k.tables.contains(t, Qt::CaseInsensitive))
            order.push_back({t, t});
    for (const auto& [jetName, target] : order)
        b.total += std::max<qint64>(jet.rowCount(jetName), 0);
    {
        auto db = Database::open(temp);
        sqlite3* h = jetcopy::nativeHandle(db->connection());
        if (!h)
            throw Failure{QCoreApplication::translate("OldFormatConversion", "The new file cannot be opened.")};
        // The temporary file is thrown away on any failure: no journal, and
        // one sync of the finished file instead of one per page.
        jetcopy::exec(h, QStringLiteral("PRAGMA journal_mode = OFF"));
        jetcopy::exec(h, QStringLiteral("PRAGMA synchronous = OFF"));
        jetcopy::exec(h, QStringLiteral("PRAGMA cache_size = -65536"));
        jetcopy::exec(h, QStringLiteral("BEGIN"));
        // The kept counts are made once after the rows are in, too.
        const qint64 bulk = kind == OldFormatKind::Log ? beginBulkInsert(*db) : -1;
        // Indexes are built once after the rows are in, much faster than
        // row by row: the new file's own index statements, kept and re-run.
        QStringList indexes;
        {
            QSqlQuery q = db->query(QStringLiteral(
                "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
            QStringList names;
            while (q.next()) {
                names << q.value(0).toString();
                indexes << q.value(1).toString();
            }
            q.finish();
            for (const QString& n : names)
                jetcopy::exec(h, QStringLiteral("DROP INDEX %1").arg(jetcopy::quoted(n)));
        }
        for (const auto& [jetName, target] : order)
            copyTable(b, h, jetName, target, k.tables.contains(target));
        // Every converted contact gets its UTC time, as a saved one does,
        // and its entity and kept counts, all before the indexes are built
        // (none of them is changed row by row).
        if (kind == OldFormatKind::Log) {
            fillContactUtc(*db);
            endBulkInsert(*db, bulk);
        }
        for (const QString& sql : indexes)
            jetcopy::exec(h, sql);
        jetcopy::exec(h, QStringLiteral("COMMIT"));
    }
    if (progress)
        progress(b.done, b.total);
    verify(temp, b.written);
    syncPath(temp, false);
    return jet.rowCount(k.tables.first());
}

struct Aside {
    QString path;
    bool created = false;
};

// A second name for the old file, <name>-old-format.<suffix> (then -1, -2
// ...), so that the new file can take the old name in one step.  A name
// that already points at the old file (left by an interrupted run) is reused.
Aside keepAside(const QString& old)
{
    const QFileInfo oi(old);
    const QString suffix = oi.suffix().isEmpty() ? QStringLiteral("mdb") : oi.suffix();
    struct stat so {};
    if (::stat(QFile::encodeName(old).constData(), &so) != 0)
        throw Failure{QCoreApplication::translate("OldFormatConversion", "The old file cannot be found any more.")};
    for (int n = 0; n < 10000; ++n) {
        const QString name = oi.absoluteDir().filePath(
            oi.completeBaseName() + QStringLiteral("-old-format")
            + (n ? QStringLiteral("-%1").arg(n) : QString()) + u'.' + suffix);
        const QByteArray nb = QFile::encodeName(name);
        struct stat sa {};
        if (::lstat(nb.constData(), &sa) == 0) {
            if (sa.st_ino == so.st_ino && sa.st_dev == so.st_dev)
                return {name, false};
            continue;
        }
        if (::link(QFile::encodeName(old).constData(), nb.constData()) == 0)
            return {name, true};
        if (errno == EEXIST)
            continue;
        // No hard links on this disk: keep a copy of the old bytes instead.
        if (!QFile::copy(old, name)) {
            QFile::remove(name);
            throw Failure{QCoreApplication::translate("OldFormatConversion", "The old file cannot be kept as %1.").arg(name)};
        }
        syncPath(name, false);
        return {name, true};
    }
    throw Failure{QCoreApplication::translate("OldFormatConversion", "No free name is left for keeping the old file.")};
}

} // namespace

OldFormatSurvey surveyOldFormat(const QString& path, OldFormatKind kind)
{
    JetSnapshot jet;
    return survey(jet, path, kind);
}

OldFormatResult convertOldFormat(const QString& oldPath, const QString& newPath, OldFormatKind kind,
                                 const OldFormatProgress& progress)
{
    OldFormatResult r;
    JetSnapshot jet;
    const OldFormatSurvey s = survey(jet, oldPath, kind, progress);
    if (!s.ok()) {
        r.error = s.error;
        return r;
    }
    const QFileInfo oi(oldPath);
    const QFileInfo ni(newPath);
    const bool inPlace = ni.exists() && oi.canonicalFilePath() == ni.canonicalFilePath();
    if (ni.exists() && !inPlace) {
        r.error = QCoreApplication::translate("OldFormatConversion", "The file %1 already exists.").arg(newPath);
        return r;
    }
    // In place through a symbolic link, the file it points at is converted
    // where it lives, so that the link keeps leading to the log.
    const QString target = inPlace ? oi.canonicalFilePath() : ni.absoluteFilePath();
    const QString dir = QFileInfo(target).absolutePath();
    const QString temp = QDir(dir).filePath(u'.' + QFileInfo(target).fileName() + QStringLiteral(".converting"));
    removeTemp(temp); // left by an interrupted run
    Aside aside;
    try {
        r.rows = buildNew(jet, temp, kind, progress);
        if (inPlace) {
            aside = keepAside(target);
            pauseFor("rename");
            if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0)
                throw Failure{QCoreApplication::translate("OldFormatConversion", "The new file cannot take the name %1: %2.")
                                  .arg(target, QString::fromLocal8Bit(std::strerror(errno)))};
            r.keptAs = aside.path;
        } else {
            pauseFor("rename");
            // link() never replaces a file that appeared meanwhile.
            const QByteArray tb = QFile::encodeName(temp), nb = QFile::encodeName(target);
            if (::link(tb.constData(), nb.constData()) == 0) {
                ::unlink(tb.constData());
            } else if (errno == EEXIST) {
                throw Failure{QCoreApplication::translate("OldFormatConversion", "The file %1 already exists.").arg(target)};
            } else if (::rename(tb.constData(), nb.constData()) != 0) {
                throw Failure{QCoreApplication::translate("OldFormatConversion", "The new file cannot take the name %1: %2.")
                                  .arg(target, QString::fromLocal8Bit(std::strerror(errno)))};
            }
        }
        syncPath(dir, true);
        r.ok = true;
    } catch (const Failure& f) {
        r.error = f.message;
    } catch (const DbError& e) {
        r.error = e.number == dberr::DiskFull ? QCoreApplication::translate("OldFormatConversion", "There is not enough room on the disk.")
                                              : QCoreApplication::translate("OldFormatConversion", "The new file cannot be written: %1").arg(e.description);
    }
    if (!r.ok) {
        removeTemp(temp);
        if (aside.created)
            QFile::remove(aside.path);
        r.rows = 0;
        r.keptAs.clear();
    }
    return r;
}

OldFormatStart offerOldFormatConversion(const QString& path, OldFormatKind kind)
{
    const KindInfo& k = info(kind);
    OldFormatStart out;
    const OldFormatSurvey s = surveyOldFormat(path, kind);
    if (!s.ok()) {
        out.message = QCoreApplication::translate("OldFormatConversion", "%1 %2 is an old-format (Windows) file that cannot be converted: %3 "
                                     "It has not been changed.")
                          .arg(k.fileWords, path, s.error);
        return out;
    }
    const QString question =
        QCoreApplication::translate("OldFormatConversion", "%1 %2 is an old-format (Windows) file holding %3.\n\n"
                       "Convert it to the new format now? The old file is kept unchanged beside it.")
            .arg(k.fileWords, path, count(s.rows, k));
    if (ui().message(question, kAppTitle, MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return out; // declined: the caller says what it says today
    ui().setBusy(true);
    const OldFormatResult r = convertOldFormat(path, path, kind);
    ui().setBusy(false);
    if (!r.ok) {
        out.message = QCoreApplication::translate("OldFormatConversion", "%1 %2 could not be converted: %3 The old file has not been changed.")
                          .arg(k.fileWords, path, r.error);
        return out;
    }
    out.converted = true;
    out.message = QCoreApplication::translate("OldFormatConversion", "%1 %2 was converted to the new format (%3); the old file is kept as %4.")
                      .arg(k.fileWords, path, count(r.rows, k), r.keptAs);
    return out;
}

} // namespace dx
