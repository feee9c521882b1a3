/*
 * Reads an old-format database in a separate process and serves the result from a temporary SQLite
 * file, so that a crash or endless loop in libmdb cannot take this process with it.
 * writeSnapshot() is the writing side: it runs JetReader over the whole file, stores tables,
 * columns, rows and read errors, and prints progress lines. open() is the reading side: it starts
 * the tool under time and memory limits, follows those lines and loads the table list, after which
 * readRows() streams rows from the still open snapshot. Both sides must agree on the schema, the
 * progress lines, the numbering of JetType and the pairing of bindValue() with decode(). The
 * temporary folder lives until the next open() or the end of the object.
 */
#include "exchange/JetSnapshot.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtGlobal>

#include <sqlite3.h>

#include <sys/prctl.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <vector>

#ifndef DXSKYVANE_INSTALL_BINDIR
// Used by findTool() as the second place to look, unless the build sets another folder.
#define DXSKYVANE_INSTALL_BINDIR "/usr/bin"
#endif

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer reserves a huge range of addresses at startup, so run() must leave out its
// address-space limit in such a build. GCC announces the sanitizer with the macro tested above,
// Clang through __has_feature.
#define DX_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DX_UNDER_ASAN 1
#endif
#endif

namespace dx {

namespace {

// The snapshot file.  meta holds version, open_error and complete (the
// child's last write); per table, its columns or the error reading them,
// its row count or that error, and its rows in table rows_<ord> with the
// error that ended reading them, if any.
const char* const kSchema = R"(
PRAGMA journal_mode = OFF;
PRAGMA synchronous = OFF;
CREATE TABLE meta (key TEXT PRIMARY KEY, value);
CREATE TABLE jet_tables (ord INTEGER PRIMARY KEY, name TEXT, columns_error TEXT,
                         row_count INTEGER, row_count_error TEXT, rows_error TEXT);
CREATE TABLE jet_columns (tab INTEGER, ord INTEGER, name TEXT, type INTEGER, counter INTEGER,
                          PRIMARY KEY (tab, ord));
)";

constexpr qsizetype kStderrKept = 16 * 1024; // the head of the child's warnings
constexpr qsizetype kLineMax = 256;          // a progress line is short

// Copies the text, so the result outlives the next step of the statement. The length is passed
// along, so a zero character inside does not end the string early. SQL NULL gives a null QString.
QString fromText(sqlite3_stmt* st, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                             sqlite3_column_bytes(st, c));
}

// A prepared statement finalized at the end of its scope. When preparing fails, SQLite leaves the
// pointer null, which the bool test reports; finalizing a null statement does nothing.
struct Stmt {
    sqlite3_stmt* st = nullptr;
    Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
    ~Stmt() { sqlite3_finalize(st); }
    explicit operator bool() const { return st != nullptr; }
};

// A null string becomes SQL NULL and an empty one stays empty text. The error columns rely on
// this: NULL means that nothing went wrong.
void bindText(sqlite3_stmt* st, int i, const QString& s)
{
    if (s.isNull()) {
        sqlite3_bind_null(st, i);
        return;
    }
    const QByteArray u = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, because u is gone when this function
    // returns.
    sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// A value as the child stores it; read back by decode() with the column's type.
void bindValue(sqlite3_stmt* st, int i, const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: sqlite3_bind_int(st, i, v.toBool() ? 1 : 0); break;
    case QMetaType::LongLong: sqlite3_bind_int64(st, i, v.toLongLong()); break;
    case QMetaType::Double: sqlite3_bind_double(st, i, v.toDouble()); break;
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        // A date is stored as milliseconds since 1970 in UTC. An invalid one becomes empty text,
        // not NULL, so that decode() can tell a bad date from a missing one.
        if (t.isValid())
            sqlite3_bind_int64(st, i, t.toMSecsSinceEpoch());
        else
            sqlite3_bind_text(st, i, "", 0, SQLITE_STATIC);
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // Binding a null pointer as a blob would store NULL; the explicit zero-length blob keeps
        // empty bytes distinct from no value.
        if (b.isEmpty())
            sqlite3_bind_zeroblob(st, i, 0);
        else
            sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        if (!v.isValid() || v.isNull())
            sqlite3_bind_null(st, i);
        else
            bindText(st, i, v.toString());
    }
}

// The reverse of bindValue(). SQLite's storage class decides first and the Jet type settles what
// is ambiguous: the integer 86400000 is 1970-01-02 00:00 UTC in a DateTime column, true in a
// Boolean one and the plain number elsewhere.
QVariant decode(sqlite3_stmt* st, int c, JetType type)
{
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: {
        const qint64 n = sqlite3_column_int64(st, c);
        if (type == JetType::Boolean)
            return QVariant(n != 0);
        if (type == JetType::DateTime)
            return QVariant(QDateTime::fromMSecsSinceEpoch(n, QTimeZone::utc()));
        return QVariant(n);
    }
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, c));
    case SQLITE_TEXT:
        if (type == JetType::DateTime)
            return QVariant(QDateTime());
        return QVariant(fromText(st, c));
    default:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)),
                                   sqlite3_column_bytes(st, c)));
    }
}

// The program's own folder comes before the install folder, so a tool lying beside this program
// wins. That folder is known only once a QCoreApplication exists. An empty result means that no
// executable was found.
QString findTool()
{
    QStringList dirs;
    if (QCoreApplication::instance())
        dirs << QCoreApplication::applicationDirPath();
    dirs << QStringLiteral(DXSKYVANE_INSTALL_BINDIR);
    for (const QString& dir : dirs) {
        const QFileInfo fi(QDir(dir).filePath(QStringLiteral("dxskyvane-tool")));
        if (fi.isFile() && fi.isExecutable())
            return fi.absoluteFilePath();
    }
    return {};
}

// Seconds the child may take: a minute, and two more per MB of file.
// DXSKYVANE_OLD_FORMAT_TIME_LIMIT (seconds) sets it instead.
int timeLimit(qint64 fileSize)
{
    bool ok = false;
    const int set = qEnvironmentVariableIntValue("DXSKYVANE_OLD_FORMAT_TIME_LIMIT", &ok);
    // An unset or non-numeric variable leaves ok false, and zero or a negative number is ignored
    // too, so the limit is never below one second by this route.
    if (ok && set > 0)
        return set;
    // Whole megabytes only: a file of 10.5 MB gives 60 + 10 * 2 = 80 seconds.
    return 60 + int(fileSize / (1024 * 1024)) * 2;
}

} // namespace

// What open() leaves behind for the other methods: the table list in memory, and the open snapshot
// from which the rows are read on demand.
struct JetSnapshot::Impl {
    struct Table {
        QString name;
        QString columnsError;
        QList<JetColumn> columns;
        qint64 rowCount = -1;
        QString rowCountError;
        QString rowsError;
        // Names the table's row store, rows_<ord>, and links it to its entries in jet_columns.
        int ord = 0;
    };
    std::unique_ptr<QTemporaryDir> dir;
    sqlite3* db = nullptr;
    int version = 4;
    QList<Table> tables;
    qint64 total = 0;
    QString error;
    bool cancelled = false;

    ~Impl() { close(); }
    // The database is closed before its folder is removed. error, cancelled and total are left
    // alone, so open() can clean up after a failure and the caller can still ask what happened.
    void close()
    {
        if (db)
            sqlite3_close(db);
        db = nullptr;
        tables.clear();
        dir.reset();
    }
    const Table* find(const QString& name) const
    {
        for (const Table& t : tables)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                return &t;
        return nullptr;
    }
    // Like find(), but a missing table also sets error; for callers that then return failure.
    const Table* table(const QString& name)
    {
        const Table* t = find(name);
        if (!t)
            error = QCoreApplication::translate("JetSnapshot", "The file has no table %1.").arg(name);
        return t;
    }
    bool run(const QString& tool, const QString& path, const QString& out, const Progress& progress);
    bool load(const QString& file);
};

JetSnapshot::JetSnapshot() : d(std::make_unique<Impl>()) {}
JetSnapshot::~JetSnapshot() = default;

QString JetSnapshot::unreadableMessage()
{
    return QCoreApplication::translate("JetSnapshot", "The file is not a readable old-format file.");
}

bool JetSnapshot::cancelled() const { return d->cancelled; }
qint64 JetSnapshot::totalRows() const { return d->total; }
int JetSnapshot::version() const { return d->version; }
QString JetSnapshot::error() const { return d->error; }

// Runs the tool to its end and returns true only for well-formed output and exit status 0. A
// cancelled run returns false without an error text, so cancelled() has to be asked; every other
// failure is logged in detail and gives the operator the general message.
bool JetSnapshot::Impl::run(const QString& tool, const QString& path, const QString& out,
                            const Progress& progress)
{
    // The size sets both limits: a file of 100 MiB gets 60 + 200 = 260 seconds, and 1 GiB plus 800
    // MiB of address space.
    const qint64 size = QFileInfo(path).size();
    const int seconds = timeLimit(size);
    // Room for libmdb's tables and the program's own libraries, growing with the file.
    const rlim_t memory = (rlim_t(1) << 30) + rlim_t(size) * 8;
    QProcess p;
    p.setProgram(tool);
    p.setArguments({QStringLiteral("read-old-format"), path, out});
    p.setStandardInputFile(QProcess::nullDevice());
    // Set in the child before it starts, so libmdb never runs without them;
    // the child also ends with this process.
    p.setChildProcessModifier([seconds, memory] {
        // This counts processor time. At the first figure the kernel sends SIGXCPU, five seconds
        // later SIGKILL. A child that merely waits uses none, which is why the loop below also
        // watches the clock.
        const rlimit cpu{rlim_t(seconds), rlim_t(seconds) + 5};
        ::setrlimit(RLIMIT_CPU, &cpu);
#ifndef DX_UNDER_ASAN
        const rlimit as{memory, memory};
        ::setrlimit(RLIMIT_AS, &as);
#else
        (void)memory;
#endif
        // A crash on a damaged file leaves no core dump behind.
        const rlimit core{0, 0};
        ::setrlimit(RLIMIT_CORE, &core);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    // Only the head of the child's warnings is kept; the rest is read and dropped.
    QByteArray warnings;
    qint64 dropped = 0;
    QObject::connect(&p, &QProcess::readyReadStandardError, [&] {
        const QByteArray more = p.readAllStandardError();
        // With 16000 bytes already kept, room is 384: of 1000 new bytes 384 are added and 616 are
        // counted as dropped. Reading them all empties the process's buffer, so a flood of
        // warnings does not pile up in memory.
        const qsizetype room = kStderrKept - warnings.size();
        warnings += more.left(std::max<qsizetype>(room, 0));
        dropped += std::max<qsizetype>(more.size() - std::max<qsizetype>(room, 0), 0);
    });
    QString failure;
    p.start();
    if (!p.waitForStarted(10000)) {
        failure = QCoreApplication::translate("JetSnapshot", "cannot start %1: %2").arg(tool, p.errorString());
    } else {
        QElapsedTimer clock;
        clock.start();
        qint64 done = 0;
        bool malformed = false;
        // Handles every complete line waiting in the output. A line is a word and a number, such
        // as "rows 2000"; anything else marks the output as malformed and stops the reading.
        auto takeLines = [&] {
            while (p.canReadLine()) {
                const QByteArray line = p.readLine(kLineMax).trimmed();
                const QList<QByteArray> parts = line.split(' ');
                bool ok = parts.size() == 2;
                const qint64 n = ok ? parts[1].toLongLong(&ok) : 0;
                // "done" is accepted but changes nothing: whether the child succeeded is judged by
                // its exit status and by the mark that load() looks for.
                if (!ok || n < 0 || (parts[0] != "total" && parts[0] != "rows" && parts[0] != "done")) {
                    malformed = true;
                    return;
                }
                if (parts[0] == "total")
                    total = n;
                else if (parts[0] == "rows")
                    done = n;
                // The child may find more rows than the tables claim, so the figure is capped at
                // the total. The callback ends the run by returning false.
                if (progress && parts[0] == "rows" && !progress(std::min(done, total), total)) {
                    cancelled = true;
                    return;
                }
            }
            // What is left here has no line end yet. More than 256 bytes of it cannot be a
            // progress line, and waiting for its end would let the buffer grow.
            if (p.bytesAvailable() > kLineMax)
                malformed = true;
        };
        // Waiting in slices of 100 ms lets progress, cancelling and the time limit be handled
        // while the child runs. The waiting also delivers the error-output signal connected above,
        // so no event loop is needed.
        while (!p.waitForFinished(100)) {
            takeLines();
            if (cancelled || malformed || clock.elapsed() > qint64(seconds) * 1000) {
                if (!cancelled)
                    failure = malformed ? QCoreApplication::translate("JetSnapshot", "malformed progress output")
                                        : QCoreApplication::translate("JetSnapshot", "no result within %1 s").arg(seconds);
                p.kill();
                p.waitForFinished(5000);
                break;
            }
            // waitForFinished() also returns false for a process that has already ended, so
            // without this test the loop would go on until the time limit.
            if (p.state() == QProcess::NotRunning)
                break;
        }
        if (failure.isEmpty() && !cancelled) {
            // The loop ends as soon as the child does, so its last lines may still be unread. They
            // are taken before the exit status is judged, because malformed output fails the run
            // even with status 0.
            takeLines();
            if (malformed)
                failure = QCoreApplication::translate("JetSnapshot", "malformed progress output");
            else if (p.exitStatus() != QProcess::NormalExit)
                failure = QCoreApplication::translate("JetSnapshot", "ended by a signal");
            else if (p.exitCode() != 0)
                failure = QCoreApplication::translate("JetSnapshot", "exit status %1").arg(p.exitCode());
        }
    }
    if (cancelled)
        return false;
    if (!failure.isEmpty()) {
        qWarning("Reading the old-format file %s failed (%s). Its first warnings%s:\n%s",
                 qPrintable(path), qPrintable(failure),
                 dropped ? qPrintable(QStringLiteral(" (%1 bytes more dropped)").arg(dropped)) : "",
                 warnings.left(1024).constData());
        error = unreadableMessage();
        return false;
    }
    return true;
}

// Returns false when the snapshot is unfinished or does not hold what is expected. A file the
// child cleanly reported as unreadable gives true with error set and no tables; open() tells the
// two apart. The database stays open for readRows().
bool JetSnapshot::Impl::load(const QString& file)
{
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return false;
    auto metaValue = [&](const char* key, QVariant& out) {
        Stmt s(db, "SELECT value FROM meta WHERE key = ?");
        if (!s)
            return false;
        sqlite3_bind_text(s.st, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(s.st) != SQLITE_ROW)
            return false;
        out = sqlite3_column_type(s.st, 0) == SQLITE_INTEGER ? QVariant(sqlite3_column_int64(s.st, 0))
                                                             : QVariant(fromText(s.st, 0));
        return true;
    };
    QVariant v;
    // The child writes this mark last, so its absence means that the child stopped before the end
    // and nothing else in the file counts.
    if (!metaValue("complete", v) || v.toLongLong() != 1)
        return false;
    if (metaValue("open_error", v)) {
        error = v.toString();
        return true;
    }
    if (!metaValue("version", v))
        return false;
    version = int(v.toLongLong()) == 3 ? 3 : 4;
    {
        Stmt s(db, "SELECT ord, name, columns_error, row_count, row_count_error, rows_error "
                   "FROM jet_tables ORDER BY ord");
        if (!s)
            return false;
        while (sqlite3_step(s.st) == SQLITE_ROW) {
            Table t;
            t.ord = sqlite3_column_int(s.st, 0);
            t.name = fromText(s.st, 1);
            if (sqlite3_column_type(s.st, 2) != SQLITE_NULL)
                t.columnsError = fromText(s.st, 2);
            t.rowCount = sqlite3_column_int64(s.st, 3);
            if (sqlite3_column_type(s.st, 4) != SQLITE_NULL)
                t.rowCountError = fromText(s.st, 4);
            if (sqlite3_column_type(s.st, 5) != SQLITE_NULL)
                t.rowsError = fromText(s.st, 5);
            tables.push_back(t);
        }
    }
    Stmt s(db, "SELECT name, type, counter FROM jet_columns WHERE tab = ? ORDER BY ord");
    if (!s)
        return false;
    for (Table& t : tables) {
        // SQLite refuses to bind to a statement that has been stepped and not reset, and this one
        // serves all the tables in turn.
        sqlite3_reset(s.st);
        sqlite3_bind_int(s.st, 1, t.ord);
        while (sqlite3_step(s.st) == SQLITE_ROW) {
            const int type = sqlite3_column_int(s.st, 1);
            // The number becomes an enum value below, so it is checked first. The test relies on
            // Boolean being the first and Other the last member of JetType.
            if (type < int(JetType::Boolean) || type > int(JetType::Other))
                return false;
            t.columns.push_back({fromText(s.st, 0), JetType(type), sqlite3_column_int(s.st, 2) != 0});
        }
    }
    return true;
}

// Everything from an earlier file is dropped before the first check, so after a failure no old
// tables can be seen. Then come the header check, the tool, the temporary folder, the run and the
// loading; each failure leaves the object closed, with error() or cancelled() telling why.
bool JetSnapshot::open(const QString& path, const Progress& progress)
{
    d->close();
    d->error.clear();
    d->cancelled = false;
    d->total = 0;
    d->version = 4;
    // What needs no libmdb is told as the reader tells it.
    if (!JetReader::isReadableJetFile(path, d->error))
        return false;
    const QString tool = findTool();
    if (tool.isEmpty()) {
        d->error = QCoreApplication::translate("JetSnapshot", "The file cannot be read: the program dxskyvane-tool, which reads "
                                  "old-format files, is not installed beside this one.");
        return false;
    }
    d->dir = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("dxskyvane-old-format-XXXXXX")));
    if (!d->dir->isValid()) {
        d->error = QCoreApplication::translate("JetSnapshot", "The file cannot be read: no temporary folder can be made (%1).")
                       .arg(d->dir->errorString());
        d->dir.reset();
        return false;
    }
    const QString out = d->dir->filePath(QStringLiteral("read.sqlite"));
    if (!d->run(tool, QFileInfo(path).absoluteFilePath(), out, progress)) {
        d->close();
        return false;
    }
    if (!d->load(out)) {
        qWarning("Reading the old-format file %s failed: the reader's result is incomplete.", qPrintable(path));
        d->close();
        // Set after the loading failed, replacing whatever load() may have left there.
        d->error = unreadableMessage();
        return false;
    }
    if (!d->error.isEmpty()) { // libmdb said cleanly that it cannot read the file
        d->close();
        return false;
    }
    return true;
}

QStringList JetSnapshot::tables() const
{
    QStringList out;
    for (const Impl::Table& t : d->tables)
        out << t.name;
    return out;
}

// Gives the stored spelling or a null string, and unlike table() does not touch error.
QString JetSnapshot::findTable(const QString& name) const
{
    const Impl::Table* t = d->find(name);
    return t ? t->name : QString();
}

bool JetSnapshot::columns(const QString& table, QList<JetColumn>& out)
{
    out.clear();
    const Impl::Table* t = d->table(table);
    if (!t)
        return false;
    if (!t->columnsError.isEmpty()) {
        // The message JetReader gave when the snapshot was written, handed on as if the file were
        // being read now.
        d->error = t->columnsError;
        return false;
    }
    out = t->columns;
    return true;
}

qint64 JetSnapshot::rowCount(const QString& table)
{
    const Impl::Table* t = d->table(table);
    if (!t)
        return -1;
    if (!t->rowCountError.isEmpty()) {
        d->error = t->rowCountError;
        return -1;
    }
    return t->rowCount;
}

// Streams the rows from the snapshot and behaves like JetReader::readRows(): rows before a damaged
// place are handed to f first and false comes only after them. A caller must therefore be ready to
// undo what it did with those rows.
bool JetSnapshot::readRows(const QString& table, const JetReader::RowFn& f)
{
    const Impl::Table* t = d->table(table);
    if (!t)
        return false;
    if (!t->columnsError.isEmpty()) {
        d->error = t->columnsError;
        return false;
    }
    d->error.clear();
    // Rows were inserted one by one in stored order, so the rowid brings that order back. The
    // table is addressed by its number, so no name from the file enters the statement.
    const QByteArray sql = QStringLiteral("SELECT * FROM rows_%1 ORDER BY rowid").arg(t->ord).toUtf8();
    Stmt s(d->db, sql.constData());
    // The loop below uses one index for both the result's columns and the stored types, so their
    // numbers must be equal.
    if (!s || sqlite3_column_count(s.st) != t->columns.size()) {
        d->error = QCoreApplication::translate("JetSnapshot", "The table %1 is damaged and cannot be read.").arg(t->name);
        return false;
    }
    const int n = int(t->columns.size());
    QVariantList values(n);
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c)
            values[c] = decode(s.st, c, t->columns[c].type);
        // An early stop is a success, even when an error is recorded further on in the table.
        if (!f(values))
            return true;
    }
    if (rc != SQLITE_DONE) {
        d->error = QCoreApplication::translate("JetSnapshot", "The table %1 is damaged and cannot be read.").arg(t->name);
        return false;
    }
    if (!t->rowsError.isEmpty()) {
        d->error = t->rowsError;
        return false;
    }
    return true;
}

// Writes the snapshot and returns an exit status. Trouble with the output database gives 1.
// Trouble with the old-format file is recorded in the snapshot and still gives 0, so the reading
// side can show the exact message.
int JetSnapshot::writeSnapshot(const QString& path, const QString& out)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(out).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE, nullptr)
        != SQLITE_OK) {
        std::fprintf(stderr, "read-old-format: %s cannot be created\n", qPrintable(out));
        sqlite3_close(db);
        return 1;
    }
    // Declared before the statements that follow, so it is destroyed after them; sqlite3_close
    // refuses to close a database that still has unfinalized statements.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> guard(db, &sqlite3_close);
    auto exec = [&](const QString& sql) {
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "read-old-format: %s\n", sqlite3_errmsg(db));
            return false;
        }
        return true;
    };
    auto setMeta = [&](const char* key, const QVariant& value) {
        Stmt s(db, "INSERT OR REPLACE INTO meta (key, value) VALUES (?, ?)");
        if (!s)
            return false;
        sqlite3_bind_text(s.st, 1, key, -1, SQLITE_STATIC);
        bindValue(s.st, 2, value);
        return sqlite3_step(s.st) == SQLITE_DONE;
    };
    auto finish = [&] {
        // The mark goes into the same transaction as the data, and the last line is printed only
        // once the commit has succeeded.
        if (!setMeta("complete", qint64(1)) || !exec(QStringLiteral("COMMIT")))
            return 1;
        std::printf("done 0\n");
        std::fflush(stdout);
        return 0;
    };
    if (!exec(QString::fromLatin1(kSchema)) || !exec(QStringLiteral("BEGIN")))
        return 1;

    JetReader jet;
    if (!jet.open(path)) {
        if (!setMeta("open_error", jet.error()))
            return 1;
        return finish();
    }
    if (!setMeta("version", qint64(jet.version())))
        return 1;
    const QStringList names = jet.tables();
    std::vector<qint64> counts;
    qint64 total = 0;
    for (const QString& t : names) {
        counts.push_back(jet.rowCount(t));
        // A table whose count cannot be read gives -1 and adds nothing to the total.
        total += std::max<qint64>(counts.back(), 0);
    }
    std::printf("total %lld\n", static_cast<long long>(total));
    // Output to a pipe is held back until the buffer is full, so each progress line is flushed.
    // The total goes out before any row count because the reader caps its progress at it.
    std::fflush(stdout);

    qint64 done = 0;
    for (int ord = 0; ord < names.size(); ++ord) {
        const QString& name = names[ord];
        QList<JetColumn> cols;
        const bool colsOk = jet.columns(name, cols);
        // Copied at once, since a later call that fails overwrites the reader's error. The flag
        // decides, as a successful call can leave an old message in place.
        const QString colsError = colsOk ? QString() : jet.error();
        const qint64 count = jet.rowCount(name);
        const QString countError = count < 0 ? jet.error() : QString();
        QString rowsError;
        // Without columns no rows table is made; JetSnapshot::readRows() returns the column error
        // before it would look for one.
        if (colsOk) {
            Stmt c(db, "INSERT INTO jet_columns (tab, ord, name, type, counter) VALUES (?, ?, ?, ?, ?)");
            if (!c)
                return 1;
            QStringList defs, marks;
            for (int i = 0; i < cols.size(); ++i) {
                sqlite3_reset(c.st);
                sqlite3_bind_int(c.st, 1, ord);
                sqlite3_bind_int(c.st, 2, i);
                bindText(c.st, 3, cols[i].name);
                sqlite3_bind_int(c.st, 4, int(cols[i].type));
                sqlite3_bind_int(c.st, 5, cols[i].counter ? 1 : 0);
                if (sqlite3_step(c.st) != SQLITE_DONE)
                    return 1;
                // Made-up names without a type: two columns give "rows_0 (c0,c1)" and "VALUES
                // (?,?)". Duplicate or odd names in the file cannot upset the statement, and
                // SQLite keeps each value in the form it was bound, which decode() depends on.
                defs << QStringLiteral("c%1").arg(i);
                marks << QStringLiteral("?");
            }
            if (cols.isEmpty())
                defs << QStringLiteral("none"); // a table needs a column
            if (!exec(QStringLiteral("CREATE TABLE rows_%1 (%2)").arg(ord).arg(defs.join(u','))))
                return 1;
            if (!cols.isEmpty()) {
                const QByteArray sql = QStringLiteral("INSERT INTO rows_%1 VALUES (%2)")
                                           .arg(ord)
                                           .arg(marks.join(u','))
                                           .toUtf8();
                Stmt ins(db, sql.constData());
                if (!ins)
                    return 1;
                // readRows() reports an early stop as success, so a failed insert needs its own
                // flag to be noticed.
                bool written = true;
                const bool ok = jet.readRows(name, [&](const QVariantList& values) {
                    // A reset keeps the old bindings, but each row brings a value for every
                    // column, so none is carried over.
                    sqlite3_reset(ins.st);
                    for (int i = 0; i < values.size(); ++i)
                        bindValue(ins.st, i + 1, values[i]);
                    if (sqlite3_step(ins.st) != SQLITE_DONE) {
                        written = false;
                        return false;
                    }
                    // done runs on across all tables, like the total it is measured against.
                    if (++done % 1000 == 0) {
                        std::printf("rows %lld\n", static_cast<long long>(done));
                        std::fflush(stdout);
                    }
                    return true;
                });
                if (!written) {
                    std::fprintf(stderr, "read-old-format: %s\n", sqlite3_errmsg(db));
                    return 1;
                }
                // Rows read before the damage stay in the snapshot, with the error stored beside
                // them in jet_tables.
                if (!ok)
                    rowsError = jet.error();
            } else if (!jet.readRows(name, [](const QVariantList&) { return true; })) {
                // With no columns there is nothing to store, but the rows are still walked so that
                // damage is recorded.
                rowsError = jet.error();
            }
        }
        Stmt t(db, "INSERT INTO jet_tables (ord, name, columns_error, row_count, row_count_error, rows_error) "
                   "VALUES (?, ?, ?, ?, ?, ?)");
        if (!t)
            return 1;
        sqlite3_bind_int(t.st, 1, ord);
        bindText(t.st, 2, name);
        bindText(t.st, 3, colsError);
        sqlite3_bind_int64(t.st, 4, count);
        bindText(t.st, 5, countError);
        bindText(t.st, 6, rowsError);
        if (sqlite3_step(t.st) != SQLITE_DONE)
            return 1;
    }
    // Brings the count to its exact end: 2345 rows are reported as 1000, 2000 and 2345.
    std::printf("rows %lld\n", static_cast<long long>(done));
    std::fflush(stdout);
    return finish();
}

} // namespace dx
