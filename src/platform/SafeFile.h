#pragma once
// Replacing a small file whole: the new bytes go to a temporary file in the
// same folder, which is flushed and synced, then renamed over the old file,
// and the folder is synced after the rename.  Any failure leaves the old
// file as it was and removes the temporary file.
#include <QByteArray>
#include <QString>

namespace dx {

// Returns false with a reason (naming the file) when the file was not written.
bool replaceFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Scratch files: a file being built beside its target is named
// "<target><tag><pid>-<random>" (e.g. "dx.mdb.building-4711-k3Jq9z"), so that
// the one left by a process that was killed can be told from one in use.
//
// Creates such a file (empty, mode 0600) and returns its path; empty with
// the reason in error when it cannot be made.
QString createScratchFile(const QString& target, const QString& tag, QString* error = nullptr);
// Removes a scratch file with the files SQLite keeps beside a database.
void removeScratchFile(const QString& path);
// Removes the scratch files of that naming beside target (and their SQLite
// side files) whose process no longer runs.  Returns how many were removed.
int removeStaleScratchFiles(const QString& target, const QString& tag);

// For tests: while set to an errno value (ENOSPC, EIO), every write of
// replaceFile fails with it, as on a full disk or a failing drive; 0 ends it.
void setReplaceFileWriteFailure(int error);

} // namespace dx
