/*
 * Copies the open log to a backup folder and tells the user how it went. BackupData() asks for
 * confirmation, picks the folder with backupFolder() and runs backupLog(), which copies into a
 * temporary file, flushes it and renames it to dx.mdb. Errors from the system and from SQLite are
 * both turned into a BackupFailure with a copy-command number, and backupFailureMessage() chooses
 * the message box from that number. No step after a failure touches the previous copy.
 */
#include "tools/Backup.h"

#include "platform/SafeFile.h"
#include "platform/Ui.h"
#include "session/LogSession.h"
#include "shared/AppPaths.h"
#include "shared/NumText.h"
#include "shared/Routines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dx {

namespace {

const QString kSource = QStringLiteral("DXSkyvane.Backup");
// Shared by chooseBackupFolder() and isHomeBackupFolder(), which must agree, or the home folder
// would no longer be created when missing.
const QString kHomeFolderName = QStringLiteral("DX Skyvane Backup");

// Folds many errno values into the few numbers that backupFailureMessage() tells apart; a full
// disk and an exceeded quota both become 61. The description keeps the system's own text.
BackupFailure fromErrno(int err)
{
    long number;
    switch (err) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG: number = 76; break;  // path not found
    case EACCES:
    case EPERM:
    case EROFS: number = 70; break;         // permission denied
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
    case ENXIO:
    case ENODEV:
    case EIO: number = 71; break;           // disk not ready
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        number = 61; break;                 // disk full
    default: number = 57; break;            // device I/O error
    }
    return {number, kSource, QString::fromLocal8Bit(std::strerror(err))};
}

// A failure of the SQLite copy: the system's errno when there was one.
BackupFailure fromSqlite(sqlite3* db, int rc)
{
    // Asks the connection for the operating system error first, as it says more than the SQLite
    // code. A null handle skips this.
    const int err = db ? sqlite3_system_errno(db) : 0;
    if (err != 0)
        return fromErrno(err);
    // The low byte is the primary result code. An extended code such as 526 (14 + 2 * 256) is
    // reduced to 14, SQLITE_CANTOPEN, and so still finds its case.
    switch (rc & 0xff) {
    case SQLITE_FULL: return {61, kSource, QCoreApplication::translate("Backup", "Disk full")};
    case SQLITE_READONLY:
    case SQLITE_PERM: return {70, kSource, QCoreApplication::translate("Backup", "Permission denied")};
    case SQLITE_CANTOPEN: return {75, kSource, QCoreApplication::translate("Backup", "Path/File access error")};
    default:
        return {57, kSource, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc))};
    }
}

} // namespace

QString chooseBackupFolder(const QString& configured, const QStringList& removableMounts,
                           const QString& home)
{
    if (!configured.isEmpty())
        return configured;
    // With two or more media mounted none is picked, and the home folder is used instead.
    if (removableMounts.size() == 1)
        return removableMounts.first();
    return QDir(home).filePath(kHomeFolderName);
}

QStringList removableMediaMounts()
{
    QStringList mounts;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString root = v.rootPath();
        if (v.isValid() && v.isReady() &&
            (root.startsWith(QStringLiteral("/media/")) || root.startsWith(QStringLiteral("/run/media/"))))
            mounts << root;
    }
    return mounts;
}

QString backupFolder()
{
    // An unset variable reads as empty, which makes chooseBackupFolder() go on to the media.
    return chooseBackupFolder(qEnvironmentVariable("DXSKYVANE_BACKUP_DIR"), removableMediaMounts(),
                              QDir::homePath());
}

namespace {
bool underMedia(const QString& path)
{
    // The added slash lets "/media" itself match while "/mediafiles" does not.
    const QString p = QDir::cleanPath(path) + u'/';
    return p.startsWith(QStringLiteral("/media/")) || p.startsWith(QStringLiteral("/run/media/"));
}
} // namespace

bool isEmptyMediaFolder(const QString& folder, const QString& mountRoot)
{
    // With "/media/usb" as the folder, a mount root of "/" means no medium is there and gives
    // true; a mount root of "/media/usb" gives false. "/media" itself is left out and treated as
    // an ordinary folder.
    return underMedia(folder) && QDir::cleanPath(folder) != QStringLiteral("/media") &&
           !underMedia(mountRoot);
}

bool isHomeBackupFolder(const QString& folder)
{
    // Cleaning both paths makes a trailing slash or a doubled separator irrelevant.
    return QDir::cleanPath(folder) == QDir::cleanPath(QDir(QDir::homePath()).filePath(kHomeFolderName));
}

// Returns nothing on success. The folder is checked before a file is made, and from the scratch
// file onward every failure is collected in one variable, so that the connections are closed and
// the scratch file is removed at the end.
std::optional<BackupFailure> backupLog(const QString& logPath, const QString& folder, bool createFolder)
{
    if (!QFileInfo(logPath).isFile())
        return BackupFailure{53, kSource, QCoreApplication::translate("Backup", "File not found")};
    const QByteArray dir = QFile::encodeName(QDir::cleanPath(folder));
    struct stat st {};
    if (::stat(dir.constData(), &st) != 0) {
        const int err = errno;
        // Only a folder that is plainly missing may be created, and only if the caller allows it;
        // other errors are reported as they are.
        if (err != ENOENT || !createFolder)
            return fromErrno(err);
        if (!QDir().mkpath(folder))
            return fromErrno(errno ? errno : EACCES);
    } else if (!S_ISDIR(st.st_mode)) {
        return fromErrno(ENOTDIR);
    } else if (isEmptyMediaFolder(folder, QStorageInfo(folder).rootPath())) {
        // Writing there would put the copy on the system disk, not on a medium.
        return BackupFailure{71, kSource, QCoreApplication::translate("Backup", "No medium found")};
    }

    // A unique temporary file in the target folder, so the rename cannot
    // cross file systems.
    // What a backup killed earlier left there goes first.
    const QString target = QFile::decodeName(dir + "/dx.mdb");
    removeStaleScratchFiles(target, QStringLiteral(".part-"));
    const QString tempPath = createScratchFile(target, QStringLiteral(".part-"));
    if (tempPath.isEmpty())
        return fromErrno(errno ? errno : EACCES);
    const QByteArray temp = QFile::encodeName(tempPath);
    // Needed only after a failure, since a successful rename has already taken the temporary name
    // away.
    auto discard = [&tempPath] { removeScratchFile(tempPath); };

    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    std::optional<BackupFailure> failure;
    int rc = sqlite3_open_v2(QFile::encodeName(logPath).constData(), &src, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite normally hands back a handle even when opening fails. The error is read from it,
        // and it still has to be closed below.
        failure = fromSqlite(src, rc);
    } else {
        // Without the create flag SQLite opens only an existing file, so the scratch file must be
        // there already.
        rc = sqlite3_open_v2(temp.constData(), &dst, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK)
            failure = fromSqlite(dst, rc);
    }
    if (!failure) {
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
        if (!b) {
            // SQLite stores an error of the backup's start in the destination connection, hence
            // dst and not src.
            failure = fromSqlite(dst, sqlite3_errcode(dst));
        } else {
            // The whole file in one step, under one read lock on the log;
            // a writer busy in it at that moment is waited for a little.
            for (int attempt = 0; attempt < 50; ++attempt) {
                // -1 asks for all remaining pages. Only a busy or locked result is retried, with
                // 100 ms between tries, so 50 tries wait about 5 seconds in all.
                rc = sqlite3_backup_step(b, -1);
                if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
                    break;
                sqlite3_sleep(100);
            }
            // Must come before dst is closed, because a connection with an unfinished backup
            // refuses to close. It leaves rc alone, so the test below still sees the result of the
            // last step.
            sqlite3_backup_finish(b);
            if (rc != SQLITE_DONE)
                failure = fromSqlite(dst, rc == SQLITE_OK ? SQLITE_ERROR : rc);
        }
    }
    sqlite3_close_v2(src);
    // The close stands before the test of failure so that it runs in either case, yet an earlier
    // error is not overwritten. The handle may be gone by then, so fromSqlite() gets null and
    // takes its text from the code.
    if (dst && sqlite3_close(dst) != SQLITE_OK && !failure)
        failure = fromSqlite(nullptr, SQLITE_IOERR);

    if (!failure) {
        // Flushes the data to the medium before the rename, so that dx.mdb does not come to name a
        // file whose content is still unwritten.
        const int f = ::open(temp.constData(), O_RDONLY);
        if (f < 0 || ::fsync(f) != 0)
            failure = fromErrno(errno);
        if (f >= 0)
            ::close(f);
    }
    if (!failure) {
        ::chmod(temp.constData(), 0644);
        // The rename replaces an older dx.mdb in one step; until then the older copy stays as it
        // was.
        if (std::rename(temp.constData(), (dir + "/dx.mdb").constData()) != 0)
            failure = fromErrno(errno);
    }
    if (failure)
        discard();
    return failure;
}

// Only number 70 shows the details of the failure. A full disk (61) and general device errors (57)
// share the default text.
BackupMessage backupFailureMessage(const BackupFailure& f)
{
    switch (f.number) {
    case 52: case 53: case 75: case 76:
        return {QCoreApplication::translate("Backup", "File Not Found"), kAppTitle};
    case 70:
        return {QCoreApplication::translate("Backup", "Error # ") + signText(f.number) + QCoreApplication::translate("Backup", " was generated by ") +
                    f.source + u'\r' + f.description,
                QCoreApplication::translate("Backup", "Error")};
    case 71:
        return {QCoreApplication::translate("Backup", "Cannot Read from Disk Drive\r\nMake sure disk is in the drive and drive door is closed."),
                kAppTitle};
    default:
        return {QCoreApplication::translate("Backup", "An unanticipated error occurred.  Cannot backup database."), kAppTitle};
    }
}

void BackupData(LogSession& session)
{
    if (session.empty)
        return;
    if (ui().message(QCoreApplication::translate("Backup", "Place a formatted floppy diskette into the 'A' disk drive."),
                     QCoreApplication::translate("Backup", "DX Skyvane Database Backup (DX.MDB)"), MsgButtons::OkCancel,
                     MsgIcon::Information) != MsgResult::Ok)
        return;
    ui().setBusy(true);
    session.setStatus(QCoreApplication::translate("Backup", "Backing Up DX.MDB to 'A' Drive"));
    // Lets the status text and busy state appear before the copy blocks the user interface.
    ui().processEvents();
    const QString folder = backupFolder();
    // Creation is allowed for the home folder alone, so a missing configured folder is reported
    // instead of made.
    const auto failure = backupLog(session.path(), folder, isHomeBackupFolder(folder));
    // Status and busy state are reset before either message box opens, on success and on failure
    // alike.
    session.setStatus(QString());
    ui().setBusy(false);
    if (failure) {
        const BackupMessage m = backupFailureMessage(*failure);
        ui().message(m.text, m.title, MsgButtons::Ok, MsgIcon::None);
        return;
    }
    ui().message(QCoreApplication::translate("Backup", "Your DX Data has been successfully backed up to diskette."));
}

} // namespace dx
