#pragma once
// Reading and writing values of a profile (INI) file the way the Windows
// profile routines do: sections and keys match without regard to case, a
// missing file, section or key reads as the default, a value read back holds
// at most 79 characters and ends at its first NUL, and the first write
// creates the file.  Lines are written with CR LF so Windows tools read it.
// Files written by Windows programs read right: a line that is not UTF-8 is
// Windows-1252, a file with a UTF-16 byte-order mark is UTF-16, and lines the
// program does not change are written back byte for byte.
#include <QString>

namespace dx::profile {

constexpr int kReadBuffer = 80; // characters, the NUL included
// A settings file above this size is refused rather than read.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

// A file that cannot be read (or is too large) reads as the default, with
// the reason in error.
QString getString(const QString& section, const QString& key, const QString& defaultValue,
                  const QString& path, QString* error = nullptr);
// Writes section/key = value, keeping every other line of the file.
// Returns false, with the reason and the file left as it was, when the file
// cannot be read or written.
bool writeString(const QString& section, const QString& key, const QString& value,
                 const QString& path, QString* error = nullptr);

} // namespace dx::profile
