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

// For tests: while set to an errno value (ENOSPC, EIO), every write of
// replaceFile fails with it, as on a full disk or a failing drive; 0 ends it.
void setReplaceFileWriteFailure(int error);

} // namespace dx
