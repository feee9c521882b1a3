#pragma once
// Reading and writing values of a profile (INI) file the way the Windows
// profile routines do: sections and keys match without regard to case, a
// missing file, section or key reads as the default, a value read back holds
// at most 79 characters and ends at its first NUL, and the first write
// creates the file.  Lines are written with CR LF so Windows tools read it.
#include <QString>

namespace dx::profile {

constexpr int kReadBuffer = 80; // characters, the NUL included

QString getString(const QString& section, const QString& key, const QString& defaultValue,
                  const QString& path);
// Writes section/key = value, keeping every other line of the file.
// Returns false when the file cannot be written.
bool writeString(const QString& section, const QString& key, const QString& value,
                 const QString& path);

} // namespace dx::profile
