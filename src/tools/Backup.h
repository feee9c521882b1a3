#pragma once
// File > Backup Data: a consistent copy of the log in the backup folder,
// written to a temporary file and renamed over the previous copy only when
// complete, so a failed backup never spoils a good one.
#include <QString>
#include <QStringList>

#include <optional>


namespace dx {

class LogSession;

// The backup folder: `configured` (DXSKYVANE_BACKUP_DIR) when set, else the
// one removable medium when exactly one is mounted, else the
// "DX Skyvane Backup" folder in the home folder.
QString chooseBackupFolder(const QString& configured, const QStringList& removableMounts,
                           const QString& home);
// Mount points of removable media: mounted volumes under /media or /run/media.
QStringList removableMediaMounts();
// chooseBackupFolder for this system.
QString backupFolder();
// Whether `folder` names a place for removable media (under /media or
// /run/media) while the file system it is on, mounted at `mountRoot`, is not
// such a medium: the folder of a drive with no medium in it.
bool isEmptyMediaFolder(const QString& folder, const QString& mountRoot);

// Whether `folder` is the home fallback, which the backup may create.
bool isHomeBackupFolder(const QString& folder);

// A failure, with the error numbers of the copy command (53 file not found,
// 61 disk full, 70 permission denied, 71 disk not ready, 76 path not found, ...).
struct BackupFailure {
    long number = 0;
    QString source;
    QString description;
};

// Copies the SQLite file `logPath` into `folder`/dx.mdb with SQLite's online
// backup (consistent even while the log is open elsewhere).  `createFolder`
// lets a missing folder be made first.
std::optional<BackupFailure> backupLog(const QString& logPath, const QString& folder,
                                       bool createFolder = false);

// The message box for a failure: its text and title.
struct BackupMessage {
    QString text;
    QString title;
};
BackupMessage backupFailureMessage(const BackupFailure& failure);

// The menu command (the caller skips it on an empty log).
void BackupData(LogSession& session);

} // namespace dx
