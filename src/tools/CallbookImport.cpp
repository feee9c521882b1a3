/*
 * Turns three "|"-separated licence files into a fresh SQLite callbook and swaps it in for the old
 * one. run() locates the files with findSources() and streams each through a LineSource, which
 * hides whether the bytes come from a folder or a zip member; split() and field() then pick the
 * values out of a line. The HD pass must come first, because the EN and AM passes store only ids
 * already in the temporary table hd. A last statement joins the three tables into main.callbook,
 * and the scratch file is synced and renamed over the target.
 */
#include "tools/CallbookImport.h"

#include "platform/Callbook.h"
#include "platform/SafeFile.h"
#include "platform/Sqlite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QVarLengthArray>

#include <sqlite3.h>
#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace dx {

// The match is exact and case-sensitive, so "e" or " E" gives an empty text. The AM pass hands in
// a field that is already trimmed.
QString licenceClassName(const QString& code)
{
    if (code == u"E") return QStringLiteral("Extra");
    if (code == u"A") return QStringLiteral("Advanced");
    if (code == u"G") return QStringLiteral("General");
    if (code == u"T") return QStringLiteral("Technician");
    if (code == u"P") return QStringLiteral("Technician Plus");
    if (code == u"N") return QStringLiteral("Novice");
    return {};
}

namespace {

// No licence record comes near this; a longer line is no record, and
// reading it whole would cost memory without bound.
constexpr qint64 kMaxLineBytes = 64 * 1024;

// One record file read line by line, from disk or from a zip member.
class LineSource {
public:
    // run() destroys its sources through a LineSource pointer, so this must be virtual for
    // ZipSource to close its member.
    virtual ~LineSource() = default;
    // The next line without its line end; false at the end.  Throws on a
    // line longer than kMaxLineBytes, naming the file and the line.
    virtual bool next(QByteArray& line) = 0;
    // Bytes read so far and the total (-1 when unknown).
    qint64 consumed = 0;
    qint64 total = -1;

protected:
    [[noreturn]] void tooLong() const
    {
        throw CallbookImportError(QCoreApplication::translate("CallbookImport", "%1, line %2 (at byte %3) is longer than %4 bytes, "
                                                 "more than any licence record; the callbook was not changed")
                                      .arg(name_).arg(lines_ + 1).arg(consumed).arg(kMaxLineBytes));
    }
    QString name_;
    qint64 lines_ = 0; // lines read so far
    // Removes LF, CR LF and repeated line ends. Callers add the line's size to consumed before
    // this, so that the line ends count towards the progress share.
    static void chop(QByteArray& line)
    {
        while (!line.isEmpty() && (line.endsWith('\n') || line.endsWith('\r')))
            line.chop(1);
    }
};

class FileSource : public LineSource {
public:
    explicit FileSource(const QString& path) : file_(path)
    {
        if (!file_.open(QIODevice::ReadOnly))
            throw CallbookImportError(QCoreApplication::translate("CallbookImport", "Cannot read %1: %2").arg(path, file_.errorString()));
        total = file_.size();
        name_ = QFileInfo(path).fileName();
    }
    // Reading one byte past the limit tells a full line from one that is too long: 65536 bytes
    // plus a line feed pass, while 65537 bytes without a line feed throw. The last line of a file
    // may lack its line end.
    bool next(QByteArray& line) override
    {
        if (file_.atEnd())
            return false;
        line = file_.readLine(kMaxLineBytes + 2) /* at most kMaxLineBytes + 1 bytes */;
        if (line.size() > kMaxLineBytes && !line.endsWith('\n'))
            tooLong();
        consumed += line.size();
        ++lines_;
        chop(line);
        return true;
    }

private:
    QFile file_;
};

// An open zip archive, read through libzip.  ZIP_CHECKCONS makes the open
// refuse an archive whose directory and entries disagree.
struct ZipArchive {
    zip_t* zip = nullptr;
    explicit ZipArchive(const QString& path)
    {
        int code = 0;
        zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
        if (!zip) {
            // A failed open leaves no archive to ask for the reason, so the text is made from the
            // bare error code in a temporary error object, which has to be released after use.
            zip_error_t e;
            zip_error_init_with_code(&e, code);
            const QString why = QString::fromLocal8Bit(zip_error_strerror(&e));
            zip_error_fini(&e);
            throw CallbookImportError(QCoreApplication::translate("CallbookImport", "%1 is not a readable zip: %2; the callbook was not changed")
                                          .arg(path, why));
        }
    }
    // Discarding closes the archive without writing anything back. The constructor throws when the
    // open fails, so zip is not null here.
    ~ZipArchive() { zip_discard(zip); }
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
};

// A zip member streamed in pieces; libzip checks each member's CRC when it
// has been read to its end, so a damaged member stops the import.
class ZipSource : public LineSource {
public:
    ZipSource(const std::shared_ptr<ZipArchive>& archive, zip_uint64_t index, const QString& member, qint64 size)
        : archive_(archive)
    {
        total = size;
        // Set before the member is opened, because damaged() puts this name into its message.
        name_ = QFileInfo(member).fileName();
        file_ = zip_fopen_index(archive_->zip, index, 0);
        if (!file_)
            damaged(QString::fromLocal8Bit(zip_strerror(archive_->zip)));
    }
    ~ZipSource() override
    {
        if (file_)
            zip_fclose(file_);
    }
    // Hands out lines from buf_ and refills it when no complete line is left. Text left over at
    // the end of the member is returned as a last line, and the call after that returns false.
    bool next(QByteArray& line) override
    {
        for (;;) {
            const qsizetype end = buf_.indexOf('\n', pos_);
            if (end >= 0) {
                // The same limit as in FileSource: 65536 bytes and a line feed are allowed.
                if (end - pos_ + 1 > kMaxLineBytes + 1)
                    tooLong();
                take(line, end + 1);
                return true;
            }
            // Checked before each refill, so an endless line cannot grow the buffer. At most 65536
            // unread bytes remain when fill() adds 262144 more, which bounds buf_ at 327680 bytes.
            if (buf_.size() - pos_ > kMaxLineBytes)
                tooLong();
            if (eof_) {
                if (pos_ == buf_.size())
                    return false;
                take(line, buf_.size()); // the last line has no line end
                return true;
            }
            fill();
        }
    }

private:
    [[noreturn]] void damaged(const QString& why) const
    {
        throw CallbookImportError(QCoreApplication::translate("CallbookImport", "Cannot read %1 in the zip (at byte %2): %3; "
                                                 "the callbook was not changed")
                                      .arg(name_).arg(consumed).arg(why));
    }
    void fill()
    {
        // Drops the lines already handed out, so only the unfinished one moves to the front. pos_
        // must go back to 0 with it.
        buf_.remove(0, pos_);
        pos_ = 0;
        constexpr qsizetype kChunk = 256 * 1024;
        const qsizetype had = buf_.size();
        buf_.resize(had + kChunk);
        const zip_int64_t n = zip_fread(file_, buf_.data() + had, kChunk);
        if (n < 0) {
            buf_.resize(had);
            damaged(QString::fromLocal8Bit(zip_file_strerror(file_)));
        }
        // A read may bring less than a full chunk; cutting the buffer to what arrived keeps unset
        // bytes out of the lines.
        buf_.resize(had + qsizetype(n));
        // Only a read of 0 bytes marks the end, not a short one. Reading on to that point also
        // lets libzip reach its CRC check.
        if (n == 0)
            eof_ = true;
    }
    // Here end is the position just past the line, including its line feed if it has one, and
    // becomes the start of the next line.
    void take(QByteArray& line, qsizetype end)
    {
        line = buf_.mid(pos_, end - pos_);
        pos_ = end;
        consumed += line.size();
        ++lines_;
        chop(line);
    }
    // Shared with Sources, so the archive stays open for as long as a member of it is being read.
    std::shared_ptr<ZipArchive> archive_;
    zip_file_t* file_ = nullptr;
    QByteArray buf_;
    qsizetype pos_ = 0;
    bool eof_ = false;
};

// Where the three record files are.
struct Sources {
    std::shared_ptr<ZipArchive> zip; // the archive, or null for a folder
    QString hd, en, am;              // paths or member names
    qint64 hdSize = -1, enSize = -1, amSize = -1;
    QHash<QString, zip_uint64_t> index; // member name -> its index in the archive

    // For a folder, member is a file path and size goes unused, since FileSource asks the file
    // itself. For a zip, member must be a name that findSources() put into index.
    std::unique_ptr<LineSource> open(const QString& member, qint64 size) const
    {
        if (!zip)
            return std::make_unique<FileSource>(member);
        return std::make_unique<ZipSource>(zip, index.value(member), member, size);
    }
};

// Compares the last path part only, so "data/hd.DAT" inside a zip matches "HD.dat".
bool isRecordFile(const QString& name, const char* wanted)
{
    return QFileInfo(name).fileName().compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0;
}

// Accepts a folder or a zip and throws unless all three files are found, naming those that are
// missing. Subfolders of a folder are not searched, while zip members match at any depth. If
// several names match, the last one listed is used.
Sources findSources(const QString& source)
{
    Sources s;
    const QFileInfo info(source);
    if (info.isDir()) {
        const QDir dir(source);
        for (const QFileInfo& f : dir.entryInfoList(QDir::Files)) {
            if (isRecordFile(f.fileName(), "HD.dat")) { s.hd = f.filePath(); s.hdSize = f.size(); }
            if (isRecordFile(f.fileName(), "EN.dat")) { s.en = f.filePath(); s.enSize = f.size(); }
            if (isRecordFile(f.fileName(), "AM.dat")) { s.am = f.filePath(); s.amSize = f.size(); }
        }
    } else if (info.isFile()) {
        s.zip = std::make_shared<ZipArchive>(info.absoluteFilePath());
        const zip_int64_t entries = zip_get_num_entries(s.zip->zip, 0);
        for (zip_int64_t i = 0; i < entries; ++i) {
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_stat_index(s.zip->zip, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
                continue;
            const QString name = QString::fromUtf8(st.name);
            // A size the archive does not state stays -1, and the progress callback then gets -1
            // as the percentage.
            const qint64 size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : -1;
            s.index.insert(name, zip_uint64_t(i));
            if (isRecordFile(name, "HD.dat")) { s.hd = name; s.hdSize = size; }
            if (isRecordFile(name, "EN.dat")) { s.en = name; s.enSize = size; }
            if (isRecordFile(name, "AM.dat")) { s.am = name; s.amSize = size; }
        }
    } else {
        throw CallbookImportError(QCoreApplication::translate("CallbookImport", "%1 does not exist").arg(source));
    }
    QStringList missing;
    if (s.hd.isEmpty()) missing << QStringLiteral("HD.dat");
    if (s.en.isEmpty()) missing << QStringLiteral("EN.dat");
    if (s.am.isEmpty()) missing << QStringLiteral("AM.dat");
    if (!missing.isEmpty())
        throw CallbookImportError(QCoreApplication::translate("CallbookImport", "%1 lacks %2").arg(source, missing.join(QStringLiteral(", "))));
    return s;
}

using Fields = QVarLengthArray<QByteArrayView, 32>;

// Splits a record on "|"; fields past the end read as empty.
void split(const QByteArray& line, Fields& out)
{
    out.clear();
    qsizetype start = 0;
    for (;;) {
        const qsizetype bar = line.indexOf('|', start);
        if (bar < 0) {
            out.append(QByteArrayView(line).sliced(start));
            return;
        }
        out.append(QByteArrayView(line).sliced(start, bar - start));
        start = bar + 1;
    }
}

// 1-based field, trimmed; empty when the record is shorter.
QByteArrayView field(const Fields& f, int number)
{
    return number <= f.size() ? f[number - 1].trimmed() : QByteArrayView();
}

// The files are ASCII in practice; other bytes are taken as Latin-1.
QByteArray utf8(QByteArrayView bytes)
{
    // Pure ASCII is copied as it is. The first high byte sends the whole text through the
    // conversion, so byte E9 becomes C3 A9.
    for (char c : bytes)
        if (uchar(c) >= 0x80)
            return QString::fromLatin1(bytes).toUtf8();
    return bytes.toByteArray();
}

// mm/dd/yyyy -> yyyy-mm-dd, so that dates order as texts; "" otherwise.
QByteArray isoDate(QByteArrayView d)
{
    // Only the length and the slashes are checked, not the digits. "03/07/2019" becomes
    // "2019-03-07".
    if (d.size() != 10 || d[2] != '/' || d[5] != '/')
        return {};
    return d.sliced(6, 4).toByteArray() + '-' + d.sliced(0, 2).toByteArray() + '-' +
           d.sliced(3, 2).toByteArray();
}

// Empty parts add no blank: "A", "", "B", "" gives "A B".
QByteArray joined(std::initializer_list<QByteArrayView> parts)
{
    QByteArray out;
    for (QByteArrayView p : parts) {
        if (p.isEmpty())
            continue;
        if (!out.isEmpty())
            out += ' ';
        out += p.toByteArray();
    }
    return out;
}

} // namespace

CallbookImportCounts CallbookImporter::run(const QString& source, const QString& dbPath)
{
    // The source and the target folder are checked before the scratch file is made, so a wrong
    // path leaves nothing behind.
    const Sources src = findSources(source);
    CallbookImportCounts counts;

    const QFileInfo target(dbPath);
    if (!target.absoluteDir().exists())
        throw CallbookImportError(QCoreApplication::translate("CallbookImport", "The folder %1 does not exist").arg(target.absolutePath()));

    // The new callbook goes into a unique file next to the old one.
    // What an import killed earlier left there goes first.
    removeStaleScratchFiles(target.absoluteFilePath(), QStringLiteral(".part-"));
    QString scratchError;
    const QString tempPath = createScratchFile(target.absoluteFilePath(), QStringLiteral(".part-"), &scratchError);
    if (tempPath.isEmpty())
        throw CallbookImportError(scratchError);
    // Removes the scratch file on every way out until keep is set. It stands outside the try
    // block, so the connection opened inside is gone before the file is deleted.
    struct RemoveOnFailure {
        QString path;
        bool keep = false;
        ~RemoveOnFailure()
        {
            if (!keep)
                removeScratchFile(path);
        }
    } guard{tempPath};

    try {
        // Opened without the create flag, since createScratchFile() has already made the file.
        sql::Connection db(tempPath, SQLITE_OPEN_READWRITE);
        // A scratch file until it is renamed: no journal needed.  The staging
        // tables live in SQLite's temporary file, with a bounded page cache.
        db.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA temp_store=FILE;"
                "PRAGMA cache_size=-32768; PRAGMA temp.cache_size=-65536;");
        db.exec(qrz::kCallbookSchema);
        db.exec("CREATE TEMP TABLE hd (id INTEGER PRIMARY KEY, callsign TEXT, granted TEXT, expires TEXT);"
                "CREATE TEMP TABLE en (id INTEGER PRIMARY KEY, name TEXT, address TEXT, city TEXT,"
                " state TEXT, zip TEXT);"
                "CREATE TEMP TABLE am (id INTEGER PRIMARY KEY, class TEXT, previous TEXT);");
        db.exec("BEGIN;");

        Fields f;
        QByteArray line;
        // Reads one file and calls take() for each record of the given type. The fields reach
        // take() through the shared f, whose views point into line, so take() must finish with
        // them before the next line is read. Records that take() turns down still count in read.
        auto each = [&](const QString& member, qint64 size, const char* type, qint64& read,
                        const std::function<void()>& take) {
            auto in = src.open(member, size);
            const QString name = QFileInfo(member).fileName();
            qint64 n = 0;
            while (in->next(line)) {
                split(line, f);
                // Lines of another type (or broken continuation lines) are skipped.
                if (f.isEmpty() || f[0] != QByteArrayView(type))
                    continue;
                ++n;
                take();
                // With 50 of 200 million bytes consumed the callback gets 25. An interval of 0 or
                // less turns off these calls, but not the one at the end of the file.
                if (progress_ && progressEvery > 0 && n % progressEvery == 0)
                    progress_(name, n, in->total > 0 ? int(in->consumed * 100 / in->total) : -1);
            }
            read = n;
            if (progress_)
                progress_(name, n, 100);
        };
        // A missing, empty or non-numeric id sets ok to false, and the record is then left out.
        auto idOf = [&](bool* ok) { return field(f, 2).toLongLong(ok); };

        {
            sql::Statement put = db.prepare(
                "INSERT OR REPLACE INTO hd (id, callsign, granted, expires) VALUES (?, ?, ?, ?);");
            each(src.hd, src.hdSize, "HD", counts.headers, [&] {
                bool ok = false;
                const qint64 id = idOf(&ok);
                const QByteArrayView call = field(f, 5);
                // Filtering here is what limits the whole callbook to active licences, as the
                // later passes look their ids up in hd.
                if (!ok || call.isEmpty() || field(f, 6) != QByteArrayView("A"))
                    return;
                put.bind(1, id);
                put.bindView(2, utf8(call).toUpper());
                put.bindView(3, isoDate(field(f, 8)));
                put.bindView(4, isoDate(field(f, 9)));
                put.run();
                // Counts accepted records, not distinct ids: a repeated id replaces its row but is
                // counted again.
                ++counts.active;
            });
        }
        {
            // The licensee's own record wins over one without an entity type.
            const char* tail =
                " INTO en (id, name, address, city, state, zip)"
                " SELECT ?1, ?2, ?3, ?4, ?5, ?6 WHERE EXISTS (SELECT 1 FROM hd WHERE id = ?1);";
            // REPLACE for type "L" and IGNORE for an empty type make the outcome independent of
            // their order. An untyped record fills only an empty place, and a later "L" record
            // overwrites it. Among several "L" records for one id the last wins, among untyped
            // ones the first.
            sql::Statement licensee = db.prepare((QByteArray("INSERT OR REPLACE") + tail).constData());
            sql::Statement untyped = db.prepare((QByteArray("INSERT OR IGNORE") + tail).constData());
            each(src.en, src.enSize, "EN", counts.entities, [&] {
                bool ok = false;
                const qint64 id = idOf(&ok);
                const QByteArrayView type = field(f, 6);
                // Any other entity type is skipped, so it can't displace the licensee.
                if (!ok || (type != QByteArrayView("L") && !type.isEmpty()))
                    return;
                sql::Statement& put = type.isEmpty() ? untyped : licensee;
                QByteArray name = joined({field(f, 9), field(f, 10), field(f, 11), field(f, 12)});
                // Field 8 serves as the name only when fields 9 to 12 are all empty.
                if (name.isEmpty())
                    name = field(f, 8).toByteArray();
                QByteArray address = field(f, 16).toByteArray();
                // The box number is used only without a street address: an empty field 16 and
                // "123" in field 20 give "PO Box 123".
                if (address.isEmpty() && !field(f, 20).isEmpty())
                    address = "PO Box " + field(f, 20).toByteArray();
                put.bind(1, id);
                put.bindView(2, utf8(name));
                put.bindView(3, utf8(address));
                put.bindView(4, utf8(field(f, 17)));
                put.bindView(5, utf8(field(f, 18)));
                put.bindView(6, utf8(field(f, 19)));
                put.run();
            });
        }
        {
            // The last AM record for an id wins, and ids without an active licence are dropped.
            sql::Statement put = db.prepare(
                "INSERT OR REPLACE INTO am (id, class, previous)"
                " SELECT ?1, ?2, ?3 WHERE EXISTS (SELECT 1 FROM hd WHERE id = ?1);");
            each(src.am, src.amSize, "AM", counts.amateurs, [&] {
                bool ok = false;
                const qint64 id = idOf(&ok);
                if (!ok)
                    return;
                put.bind(1, id);
                put.bind(2, licenceClassName(QString::fromLatin1(field(f, 6))));
                put.bindView(3, utf8(field(f, 16)).toUpper());
                put.run();
            });
        }
        // One entry per call sign: should a call sign hold two active
        // licences, the latest grant is its current holder.
        db.exec("INSERT OR IGNORE INTO main.callbook"
                " (callsign, name, address, city, state, zip, class, previous, granted, expires)"
                " SELECT hd.callsign, coalesce(en.name, ''), coalesce(en.address, ''),"
                " coalesce(en.city, ''), coalesce(en.state, ''), coalesce(en.zip, ''),"
                " coalesce(am.class, ''), coalesce(am.previous, ''), hd.granted, hd.expires"
                " FROM hd LEFT JOIN en ON en.id = hd.id LEFT JOIN am ON am.id = hd.id"
                " ORDER BY hd.granted DESC, hd.id DESC;");
        {
            // Counted from the table, because rows passed over by the INSERT must not be included.
            sql::Statement n = db.prepare("SELECT count(*) FROM main.callbook;");
            n.step();
            counts.callSigns = n.integer(0);
        }
        db.exec("COMMIT; DROP TABLE temp.hd; DROP TABLE temp.en; DROP TABLE temp.am;");
        // Closed before the file is synced and renamed, so that SQLite has finished with it by
        // then.
        db.close();
    } catch (const sql::Error& e) {
        throw CallbookImportError(QCoreApplication::translate("CallbookImport", "Cannot build the callbook: %1").arg(QString::fromUtf8(e.what())));
    }

    // Make the new file durable before it replaces the old one.
    {
        // SQLite was told not to sync, so this is the one place where the data is forced to disk.
        // ReadWrite opens the file without emptying it.
        QFile done(tempPath);
        if (!done.open(QIODevice::ReadWrite) || ::fsync(done.handle()) != 0)
            throw CallbookImportError(QCoreApplication::translate("CallbookImport", "Cannot write %1").arg(tempPath));
    }
    // Set before the rename, so the callbook appears under its final name with its permissions
    // already in place.
    QFile::setPermissions(tempPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Within one folder the rename replaces the old file in a single step, so a reader finds
    // either the old callbook or the new one.
    if (std::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw CallbookImportError(QCoreApplication::translate("CallbookImport", "Cannot replace %1: %2")
                                      .arg(target.absoluteFilePath(), QString::fromLocal8Bit(std::strerror(errno))));
    // Only now has the scratch name gone; a failed rename above still leaves its removal to the
    // guard.
    guard.keep = true;
    return counts;
}

} // namespace dx
