/*
 * Writes small files through a temporary neighbour and manages scratch files that follow the same
 * naming. replaceFile clears what dead processes left, then creates, writes, syncs, sets
 * permissions, closes and renames, in that order; a failure on the way is kept in err and ends
 * with the temporary file removed. The process id inside each name is what removeStaleScratchFiles
 * uses to tell abandoned files from live ones. The only shared state is the injected error, which
 * writeAll checks before each write.
 */
#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <limits>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dx {

namespace {

std::atomic<int> injectedWriteError{0};

QString errnoText(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

bool writeAll(int fd, const QByteArray& bytes, int& err)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    // write may take fewer bytes than offered: if 60 of 100 are taken, the next round offers the
    // remaining 40. EINTR means that a signal came first, so the call is repeated. Empty bytes
    // skip the loop, and with it the injected error.
    while (left > 0) {
        if (const int injected = injectedWriteError.load()) {
            err = injected;
            return false;
        }
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

} // namespace

void setReplaceFileWriteFailure(int error) { injectedWriteError.store(error); }

QString createScratchFile(const QString& target, const QString& tag, QString* error)
{
    const QFileInfo info(target);
    // mkstemp needs the six X at the very end and replaces them in place, so afterwards tmpl holds
    // the real name.
    QByteArray tmpl = QFile::encodeName(info.absoluteFilePath() + tag)
                      + QByteArray::number(qint64(::getpid())) + "-XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        if (error)
            *error = QCoreApplication::translate("SafeFile", "Cannot write in %1: %2")
                         .arg(QDir::toNativeSeparators(info.absolutePath()), errnoText(errno));
        return {};
    }
    ::close(fd);
    return QFile::decodeName(tmpl);
}

void removeScratchFile(const QString& path)
{
    if (path.isEmpty())
        return;
    for (const char* side : {"", "-journal", "-wal", "-shm"})
        ::unlink(QFile::encodeName(path + QLatin1String(side)).constData());
}

int removeStaleScratchFiles(const QString& target, const QString& tag)
{
    const QFileInfo info(target);
    const QString prefix = info.fileName() + tag;
    QDir dir(info.absolutePath());
    int removed = 0;
    const QStringList names =
        dir.entryList({prefix + QStringLiteral("*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        // <prefix><pid>-<six characters>, nothing after it (side files go with their file).
        const QString rest = name.mid(prefix.size());
        // In "4711-k3Jq9z" the dash is at 4 and 11 - 4 - 1 = 6 characters follow it.
        // "4711-k3Jq9z-wal" has 10 there and is passed over.
        const qsizetype dash = rest.indexOf(u'-');
        if (dash <= 0 || rest.size() - dash - 1 != 6)
            continue;
        bool ok = false;
        const qint64 pid = rest.left(dash).toLongLong(&ok);
        // kill treats 0 and negative numbers as process groups, and a number too large for pid_t
        // would change in the cast and name another process.
        if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
            continue;
        // Signal 0 delivers nothing and only tests whether the process exists; EPERM means that it
        // does but belongs to another user.
        if (::kill(pid_t(pid), 0) == 0 || errno == EPERM)
            continue; // its process still runs
        removeScratchFile(dir.filePath(name));
        ++removed;
    }
    return removed;
}

bool replaceFile(const QString& path, const QByteArray& bytes, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = QCoreApplication::translate("SafeFile", "%1 was not written (%2).").arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    // Through a symbolic link the file it points to is replaced, not the link.
    const QFileInfo link(path);
    const QFileInfo info(link.isSymLink() ? link.symLinkTarget() : path);
    const QByteArray dir = QFile::encodeName(info.absolutePath());
    removeStaleScratchFiles(info.absoluteFilePath(), QStringLiteral(".part-"));
    QByteArray tmpl = QFile::encodeName(info.absoluteFilePath() + QStringLiteral(".part-"))
                      + QByteArray::number(qint64(::getpid())) + "-XXXXXX";
    // The temporary file must be in the target's folder because rename cannot move a file to
    // another file system.
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return fail(errnoText(errno));
    int err = 0;
    bool ok = writeAll(fd, bytes, err);
    // The data has to reach the disk before the rename; otherwise a power cut could leave the
    // final name on incomplete contents.
    if (ok && ::fsync(fd) != 0) {
        err = errno;
        ok = false;
    }
    if (ok) {
        // The new file keeps the old one's permissions (else the usual ones).
        struct stat st;
        const mode_t mode = ::stat(QFile::encodeName(info.absoluteFilePath()).constData(), &st) == 0
                                ? (st.st_mode & 07777)
                                : mode_t(0644);
        ::fchmod(fd, mode);
    }
    // The descriptor is closed after a failure too, but an error from close counts only if nothing
    // failed before it.
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (ok && ::rename(tmpl.constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(tmpl.constData());
        return fail(errnoText(err));
    }
    // Syncing the folder makes the rename itself last. The new file is already in place, so a
    // failure here does not change the result.
    const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

} // namespace dx
