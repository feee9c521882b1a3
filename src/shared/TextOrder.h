#pragma once
// Text order as the log's NOCASE columns sort: ASCII letters compare without
// case, every other character by its code point.  Used where the program puts
// rows in order itself instead of asking the database to sort them.
#include <QStringView>

namespace dx {

// Negative, zero or positive as a sorts before, with or after b.
int compareNoCase(QStringView a, QStringView b);

} // namespace dx
