#include "shared/TextOrder.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace dx {

namespace {

bool isAscii(QStringView s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

bool isAscii(const char* s, int n)
{
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return false;
    return true;
}

char16_t lowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// UTF-16 units ranked in code point order (the order of the stored UTF-8):
// surrogates stand for characters above U+FFFF and go after U+E000..U+FFFF.
unsigned rank(char16_t c)
{
    if (c < 0xD800)
        return c;
    return c >= 0xE000 ? c - 0x800u : c + 0x2000u;
}

// ASCII letters without case, everything else by code point.
int compareAsciiNoCase(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = lowerAscii(a[i].unicode());
        const char16_t y = lowerAscii(b[i].unicode());
        if (x != y)
            return rank(x) < rank(y) ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int compareRanked(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return rank(a[i].unicode()) < rank(b[i].unicode()) ? -1 : 1;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// The letters of the Latin blocks and where the operator's language puts
// them: beside their base letter (é with e), or as letters of their own right
// after some ASCII letter (Swedish å after z, Spanish ñ after n, ø after o).
// Built once per locale from its collation.
struct LetterTable {
    QString localeName;
    QCollator collator;
    QHash<char16_t, QString> letters; // folded letter -> its place among ASCII letters
};

constexpr char16_t kFirstLatin = 0x00C0;
constexpr char16_t kLastLatin = 0x024F;

void buildTable(LetterTable& t, const QLocale& loc)
{
    // The C locale knows no language; English order stands in for it.
    const QLocale use = loc.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : loc;
    t.collator = QCollator(use);
    t.collator.setCaseSensitivity(Qt::CaseInsensitive);
    t.letters.clear();
    std::vector<std::pair<QChar, QChar>> own; // letter, the ASCII letter it follows
    for (char16_t u = kFirstLatin; u <= kLastLatin; ++u) {
        const QChar c(u);
        if (!c.isLetter() || QString(c).toCaseFolded() != QString(c))
            continue;
        const QString one(c);
        const QChar base = one.normalized(QString::NormalizationForm_D).at(0);
        if (base.unicode() < 0x80 && base.isLetter() && base != c &&
            t.collator.compare(one + u'a', QString(base) + u'b') < 0) {
            t.letters.insert(u, QString(base.toLower()));
            continue;
        }
        QChar after;
        for (char16_t x = u'z'; x >= u'a'; --x)
            if (t.collator.compare(QString(QChar(x)), one) < 0) {
                after = QChar(x);
                break;
            }
        if (!after.isNull())
            own.emplace_back(c, after);
    }
    std::stable_sort(own.begin(), own.end(), [&](const auto& x, const auto& y) {
        return t.collator.compare(QString(x.first), QString(y.first)) < 0;
    });
    // A private-use mark after the ASCII letter sorts the letter after every
    // word continuing with an ASCII letter, in the language's order.
    for (std::size_t i = 0; i < own.size(); ++i)
        t.letters.insert(own[i].first.unicode(), QString(own[i].second) + QChar(char16_t(0xF000 + i)));
    t.localeName = loc.bcp47Name();
}

LetterTable& table()
{
    thread_local LetterTable t;
    const QLocale loc;
    if (t.localeName.isEmpty() || t.localeName != loc.bcp47Name())
        buildTable(t, loc);
    return t;
}

// The folded text with every letter put where it sorts among ASCII letters
// and combining marks left out: the first key of the order.
QString skeleton(QStringView folded, const LetterTable& t)
{
    QString out;
    out.reserve(folded.size());
    for (QChar c : folded) {
        if (c.unicode() < 0x80) {
            out += c;
        } else if (c.category() == QChar::Mark_NonSpacing) {
            continue;
        } else if (auto it = t.letters.constFind(c.unicode()); it != t.letters.cend()) {
            out += *it;
        } else {
            out += c;
        }
    }
    return out;
}

int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

} // namespace

QString upperText(QStringView text)
{
    if (isAscii(text)) {
        QString out = text.toString();
        for (QChar& c : out)
            if (c >= u'a' && c <= u'z')
                c = QChar(char16_t(c.unicode() - 32));
        return out;
    }
    return text.toString().toUpper();
}

QString foldText(QStringView text)
{
    if (isAscii(text)) {
        QString out = text.toString();
        for (QChar& c : out)
            c = QChar(lowerAscii(c.unicode()));
        return out;
    }
    // Composed form first (é typed or é as e + accent fold alike), leaving
    // alone the three characters whose composed form is ASCII; then Unicode
    // case folding, one character at a time.  Nothing but ASCII folds to
    // ASCII: the Kelvin sign and the long s keep their own letters, so an
    // ASCII text equals exactly the ASCII texts NOCASE calls equal.
    QString composed;
    composed.reserve(text.size());
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == 0x212A || u == 0x037E || u == 0x1FEF) {
            composed += text.mid(from, i - from).toString().normalized(QString::NormalizationForm_C);
            composed += text[i];
            from = i + 1;
        }
    }
    composed += text.mid(from).toString().normalized(QString::NormalizationForm_C);
    const QList<uint> points = composed.toUcs4();
    std::u32string folded;
    folded.reserve(points.size());
    for (uint cp : points) {
        if (cp < 0x80) {
            folded += char32_t(cp >= 'A' && cp <= 'Z' ? cp + 32 : cp);
        } else if (cp == 0x0130) {
            folded += U"i\u0307"; // capital I with dot: i with a combining dot
        } else {
            const char32_t f = QChar::toCaseFolded(char32_t(cp));
            folded += f < 0x80 ? char32_t(cp) : f;
        }
    }
    return QString::fromUcs4(folded.data(), qsizetype(folded.size()));
}

bool sameText(QStringView a, QStringView b)
{
    if (isAscii(a) && isAscii(b))
        return a.size() == b.size() && compareAsciiNoCase(a, b) == 0;
    return foldText(a) == foldText(b);
}

int compareNoCase(QStringView a, QStringView b)
{
    if (isAscii(a) && isAscii(b))
        return compareAsciiNoCase(a, b);
    const QString fa = foldText(a);
    const QString fb = foldText(b);
    if (fa == fb)
        return 0;
    const LetterTable& t = table();
    if (const int c = compareRanked(skeleton(fa, t), skeleton(fb, t)))
        return c;
    if (const int c = sign(t.collator.compare(fa, fb)))
        return c;
    return compareRanked(fa, fb);
}

int compareNoCaseUtf8(const char* a, int aLen, const char* b, int bLen)
{
    // ASCII up to the first difference decides as NOCASE does; anything
    // else takes the full comparison.
    const int n = std::min(aLen, bLen);
    int i = 0;
    for (; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x >= 0x80 || y >= 0x80)
            break;
        const char16_t lx = lowerAscii(x);
        const char16_t ly = lowerAscii(y);
        if (lx != ly)
            return lx < ly ? -1 : 1;
    }
    if (i == n) {
        const char* rest = aLen > bLen ? a + n : b + n;
        if (isAscii(rest, std::abs(aLen - bLen)))
            return aLen < bLen ? -1 : (aLen > bLen ? 1 : 0);
    }
    return compareNoCase(QString::fromUtf8(a, aLen), QString::fromUtf8(b, bLen));
}

namespace {

constexpr char32_t kAnyOne = 0xFFFFFFFE;
constexpr char32_t kAnyRun = 0xFFFFFFFF;

void appendFolded(std::u32string& out, const QString& s)
{
    const QList<uint> ucs = foldText(s).toUcs4();
    out.append(ucs.cbegin(), ucs.cend());
}

// The code points of UTF-8 text, ASCII letters in lower case; a broken
// sequence gives U+FFFD.
void asciiLowered(std::u32string& out, const char* s, int n)
{
    out.clear();
    for (int i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += char32_t(lowerAscii(c));
            ++i;
            continue;
        }
        const int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        char32_t cp = len == 4 ? c & 0x07 : len == 3 ? c & 0x0F : c & 0x1F;
        bool ok = len > 1 && i + len <= n;
        for (int k = 1; ok && k < len; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            ok = (d & 0xC0) == 0x80;
            cp = (cp << 6) | (d & 0x3F);
        }
        out += ok ? cp : char32_t(0xFFFD);
        i += ok ? len : 1;
    }
}

// The LIKE match of a pattern of code points and wildcards against n
// characters, the i-th of them given by at(i): backtracking to the last "%".
template <class At>
bool wildcardRun(const std::u32string& pat, std::size_t n, At at)
{
    std::size_t i = 0, p = 0, mark = 0;
    std::size_t star = std::u32string::npos;
    while (i < n) {
        if (p < pat.size() && (pat[p] == kAnyOne || pat[p] == at(i))) {
            ++i;
            ++p;
        } else if (p < pat.size() && pat[p] == kAnyRun) {
            star = p++;
            mark = i;
        } else if (star != std::u32string::npos) {
            p = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p] == kAnyRun)
        ++p;
    return p == pat.size();
}

bool wildcardMatch(const std::u32string& pat, const std::u32string& text)
{
    return wildcardRun(pat, text.size(), [&](std::size_t i) { return text[i]; });
}

} // namespace

LikePattern::LikePattern(const char* pattern, int patternLen, char32_t escape) : escape_(escape)
{
    // Wildcards and literal runs; the runs are folded as a whole, the way
    // the text is.
    const QString text = QString::fromUtf8(pattern, patternLen);
    ascii_ = isAscii(text);
    const QList<uint> raw = text.toUcs4();
    QString run;
    auto flush = [&] {
        if (!run.isEmpty()) {
            appendFolded(points_, run);
            run.clear();
        }
    };
    for (qsizetype k = 0; k < raw.size(); ++k) {
        const char32_t c = raw[k];
        if (escape && c == escape) {
            if (++k >= raw.size()) {
                broken_ = true; // an escape with nothing after it matches nothing
                return;
            }
            const char32_t next = raw[k];
            run += QString::fromUcs4(&next, 1);
        } else if (c == U'%') {
            flush();
            points_ += kAnyRun;
        } else if (c == U'_') {
            flush();
            points_ += kAnyOne;
            hasAnyOne_ = true;
        } else {
            run += QString::fromUcs4(&c, 1);
        }
    }
    flush();
}

bool LikePattern::matches(const char* text, int textLen) const
{
    if (broken_)
        return false;
    if (ascii_ && !hasAnyOne_)
        return bytesMatch(text, textLen);
    thread_local std::u32string points;
    if (ascii_ || isAscii(text, textLen)) {
        // Only ASCII folds to ASCII, so against an ASCII pattern the other
        // characters need no folding (and ASCII text needs no more).
        asciiLowered(points, text, textLen);
    } else {
        points.clear();
        appendFolded(points, QString::fromUtf8(text, textLen));
    }
    return wildcardMatch(points_, points);
}

bool LikePattern::bytesMatch(const char* text, int textLen) const
{
    // An ASCII pattern without "_" on the UTF-8 bytes themselves: no byte of
    // a character beyond ASCII equals an ASCII byte, so the bytes match
    // exactly when the characters do.
    return wildcardRun(points_, std::size_t(textLen), [text](std::size_t i) {
        return lowerAscii(static_cast<unsigned char>(text[i]));
    });
}

bool likeMatch(const char* pattern, int patternLen, const char* text, int textLen, char32_t escape)
{
    return LikePattern(pattern, patternLen, escape).matches(text, textLen);
}

} // namespace dx
