#pragma once
// How the program folds, compares and orders text: letter case ignored for
// every alphabet, accented letters sorted beside their base letter the way the
// operator's language does, and plain ASCII text exactly as the log's NOCASE
// columns have always sorted it (ASCII letters without case, every other
// character by its code point).  The database uses the same rules through the
// collation and the like() function registered on each connection, so rows
// the program sorts itself and rows the database sorts come out alike.
#include <QString>
#include <QStringView>

#include <string>

namespace dx {

// The collation name registered on every connection of the program.
inline constexpr char kTextCollation[] = "UNICASE";

// Typed text in upper case ("são paulo" -> "SÃO PAULO", "straße" -> "STRASSE").
QString upperText(QStringView text);

// The case-folded form two texts are compared by: equal folds mean the texts
// are the same but for letter case ("QUÉBEC" and "québec", "STRASSE" and
// "Straße").  ASCII text is just lower-cased.
QString foldText(QStringView text);

// True when the texts are equal ignoring letter case.
bool sameText(QStringView a, QStringView b);

// Negative, zero or positive as a sorts before, with or after b; zero exactly
// when sameText(a, b).  A strict weak order, safe for std::sort.
int compareNoCase(QStringView a, QStringView b);

// The same on UTF-8 bytes (the form the database hands over).
int compareNoCaseUtf8(const char* a, int aLen, const char* b, int bLen);

// A LIKE pattern read once for many texts: % and _ as wildcards, an optional
// escape character, letter case ignored as foldText does; UTF-8 in.
class LikePattern {
public:
    LikePattern(const char* pattern, int patternLen, char32_t escape = 0);
    bool matches(const char* text, int textLen) const;
    char32_t escape() const { return escape_; }

private:
    bool bytesMatch(const char* text, int textLen) const;
    std::u32string points_; // folded literals and the two wildcard marks
    char32_t escape_ = 0;
    bool ascii_ = false;
    bool hasAnyOne_ = false;
    bool broken_ = false;
};

// LIKE with % and _ as wildcards and an optional escape character, letter case
// ignored as foldText does; pattern and text in UTF-8.
bool likeMatch(const char* pattern, int patternLen, const char* text, int textLen,
               char32_t escape = 0);

} // namespace dx
