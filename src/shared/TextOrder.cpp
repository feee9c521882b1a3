#include "shared/TextOrder.h"

#include <algorithm>

namespace dx {

namespace {

// ASCII upper case to lower case, nothing else: the NOCASE folding.
char16_t fold(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// UTF-16 units ranked in code point order (the order of the stored UTF-8):
// surrogates stand for characters above U+FFFF and go after U+E000..U+FFFF.
unsigned rank(char16_t c)
{
    if (c < 0xD800)
        return c;
    return c >= 0xE000 ? c - 0x800u : c + 0x2000u;
}

} // namespace

int compareNoCase(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = fold(a[i].unicode());
        const char16_t y = fold(b[i].unicode());
        if (x != y)
            return rank(x) < rank(y) ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace dx
