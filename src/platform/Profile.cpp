/*
 * Looks up and replaces single values in an INI file while keeping the untouched lines as they
 * were read. Both public calls load the whole file through readIni into an IniFile, whose lines
 * pair decoded text for matching with raw bytes for writing back. A lookup scans that list and
 * stops at the first match. A write swaps or inserts a Line with empty raw, then encodeIni emits
 * raw bytes where there are some and encodes the rest, and replaceFile stores the result whole.
 * Nothing is kept between calls, so each one reads the file again.
 */
#include "platform/Profile.h"

#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

namespace dx::profile {

namespace {

// Windows-1252 where it differs from Latin-1 (0x80 to 0x9F); the five
// unassigned bytes keep their control-character meaning.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Maps each byte to exactly one UTF-16 unit, so the result is as long as the input and no byte can
// fail. Byte 0x80 takes table entry 0 and becomes U+20AC, while 0xE9 lies outside the table's
// range and becomes U+00E9 directly.
QString fromCp1252(const QByteArray& b)
{
    QString s(b.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < b.size(); ++i) {
        const uchar c = uchar(b[i]);
        s[i] = (c >= 0x80 && c < 0xA0) ? QChar(kCp1252High[c - 0x80]) : QChar(c);
    }
    return s;
}

// The Windows-1252 bytes of a text, or null when a character has none.
QByteArray toCp1252(const QString& s)
{
    QByteArray b;
    b.reserve(s.size());
    for (QChar ch : s) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            b += char(u);
            continue;
        }
        // Reverse lookup by scanning the table: U+20AC is found at index 0 and becomes byte 0x80,
        // U+0178 at index 31 becomes 0x9F.
        int found = -1;
        for (int i = 0; i < 32 && found < 0; ++i)
            if (kCp1252High[i] == u)
                found = i;
        if (found < 0)
            return {};
        b += char(0x80 + found);
    }
    return b;
}

// Uses a decoder object because its error flag is what sends readIni to the Windows-1252 reading.
// out is assigned even when the result is false, so the caller must then overwrite it.
bool decodeUtf8(const QByteArray& b, QString& out)
{
    QStringDecoder dec(QStringDecoder::Utf8);
    out = dec(b);
    return !dec.hasError();
}

// One line of the file: its text, its line end, and the bytes it was read
// from (empty once the line is changed or new), so that lines the program
// does not touch are written back exactly as they were.
struct Line {
    QString text;
    QByteArray raw;
};

// What encodeIni needs to write the file back. The defaults describe a new file: no byte-order
// mark, UTF-8 text and CR LF line ends.
struct IniFile {
    enum Encoding { Bytes, Utf8Bom, Utf16LE, Utf16BE } encoding = Bytes;
    bool legacy = false; // some line is not UTF-8: new lines go in Windows-1252
    QList<Line> lines;
    QByteArray lastEol = "\r\n"; // the end of the file's last line, when it has one
    bool endsOpen = false;       // the last line has no line end
};

// Splits at CR LF, LF or a lone CR; each piece keeps its line end.
template <typename Str>
QList<Str> splitKeepingEnds(const Str& s)
{
    QList<Str> out;
    // start is the first character of the current piece. For "a\r\nb" the CR at 1 moves i on to
    // the LF, so the pieces are "a\r\n" and "b" and the pair is not taken for two line ends.
    // Joined, the pieces give the input again; empty input gives an empty list.
    qsizetype start = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == '\n' || s[i] == '\r') {
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
            out << s.mid(start, i + 1 - start);
            start = i + 1;
        }
    }
    if (start < s.size())
        out << s.mid(start);
    return out;
}

template <typename Str>
Str withoutEnd(const Str& s)
{
    qsizetype n = s.size();
    while (n > 0 && (s[n - 1] == '\n' || s[n - 1] == '\r'))
        --n;
    return s.left(n);
}

// Expects a freshly made ini, because lines are appended to it. False means that the file exists
// but was refused or could not be opened.
bool readIni(const QString& path, IniFile& ini, QString* error)
{
    const QFileInfo info(path);
    if (!info.exists())
        return true; // reads as empty; the first write creates it
    auto fail = [&](const QString& why) {
        if (error)
            *error = QCoreApplication::translate("Profile", "The settings file %1 %2.").arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    if (info.size() > kMaxFileBytes)
        return fail(QCoreApplication::translate("Profile", "is larger than %1 KB and was not read").arg(kMaxFileBytes / 1024));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(QCoreApplication::translate("Profile", "cannot be read: %1").arg(f.errorString()));
    // Asks for one byte more than the limit, so that a file that grew after the size check is
    // refused too instead of being cut short.
    QByteArray bytes = f.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes)
        return fail(QCoreApplication::translate("Profile", "is larger than %1 KB and was not read").arg(kMaxFileBytes / 1024));

    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool le = bytes.startsWith("\xFF\xFE");
        ini.encoding = le ? IniFile::Utf16LE : IniFile::Utf16BE;
        QStringDecoder dec(le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        const QString text = dec(bytes.mid(2));
        // The pieces are cut after decoding, so raw holds UTF-8 here, line end included, and not
        // the bytes of the file. encodeIni relies on this when it turns the lines back into
        // UTF-16.
        for (const QString& piece : splitKeepingEnds(text))
            ini.lines.push_back({withoutEnd(piece), piece.toUtf8()});
        if (!text.isEmpty())
            ini.endsOpen = !(text.endsWith(u'\n') || text.endsWith(u'\r'));
        return true;
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        ini.encoding = IniFile::Utf8Bom;
        bytes.remove(0, 3);
    }
    // The encoding is judged line by line, so one Windows-1252 line does not change how the UTF-8
    // lines around it are read. The legacy flag then matters only for lines that are added or
    // changed.
    for (const QByteArray& piece : splitKeepingEnds(bytes)) {
        const QByteArray body = withoutEnd(piece);
        QString text;
        if (!decodeUtf8(body, text)) {
            text = fromCp1252(body);
            ini.legacy = true;
        }
        ini.lines.push_back({text, piece});
    }
    // Records how the file ends so that added lines match it. "a=1\n" sets lastEol to a lone LF;
    // "a=1" sets endsOpen and leaves CR LF. An empty file keeps both defaults.
    if (!bytes.isEmpty()) {
        ini.endsOpen = !(bytes.endsWith('\n') || bytes.endsWith('\r'));
        if (!ini.endsOpen)
            ini.lastEol = bytes.endsWith("\r\n") ? QByteArray("\r\n") : bytes.right(1);
    }
    return true;
}

QByteArray encodeIni(const IniFile& ini)
{
    if (ini.encoding == IniFile::Utf16LE || ini.encoding == IniFile::Utf16BE) {
        // The whole text is put together first and converted in one go. The byte-order mark is
        // added by hand, since readIni removed it and the encoder writes none by default.
        QString text;
        for (const Line& l : ini.lines)
            text += l.raw.isEmpty() ? l.text + QStringLiteral("\r\n") : QString::fromUtf8(l.raw);
        QStringEncoder enc(ini.encoding == IniFile::Utf16LE ? QStringEncoder::Utf16LE
                                                            : QStringEncoder::Utf16BE);
        return (ini.encoding == IniFile::Utf16LE ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF"))
               + QByteArray(enc(text));
    }
    QByteArray out = ini.encoding == IniFile::Utf8Bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (const Line& l : ini.lines) {
        if (!l.raw.isEmpty()) {
            out += l.raw;
            continue;
        }
        // In a legacy file a new line is tried in Windows-1252 first. A character missing there,
        // such as a Greek letter, makes the result null, and this one line goes out as UTF-8.
        // Outside legacy files the null array leads straight to UTF-8.
        QByteArray b = ini.legacy ? toCp1252(l.text) : QByteArray();
        if (b.isNull())
            b = l.text.toUtf8();
        out += b + ini.lastEol;
    }
    return out;
}

// "[name]" -> name, else null.
QString sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (t.startsWith(u'[')) {
        // A bracket that is never closed makes no header, and text after the closing one is
        // ignored: "[Entry] x" gives "Entry".
        const int end = t.indexOf(u']');
        if (end > 0)
            return t.mid(1, end - 1).trimmed();
    }
    return {};
}

// Cuts at the first equals sign, so "a = b=c" gives key "a" and value "b=c". Blank lines, lines
// starting with a semicolon and lines without an equals sign are no entries and leave key and
// value unset.
bool splitEntry(const QString& line, QString& key, QString& value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';'))
        return false;
    const int eq = t.indexOf(u'=');
    if (eq < 0)
        return false;
    key = t.left(eq).trimmed();
    value = t.mid(eq + 1).trimmed();
    return true;
}

} // namespace

QString getString(const QString& section, const QString& key, const QString& defaultValue,
                  const QString& path, QString* error)
{
    QString result = defaultValue;
    IniFile ini;
    if (!readIni(path, ini, error))
        return result;
    // The first match in file order wins, so later duplicates of a key are ignored. A section
    // whose header appears again further down is searched there as well.
    bool inSection = false;
    for (const Line& line : std::as_const(ini.lines)) {
        const QString name = sectionName(line.text);
        if (!name.isNull()) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString k, v;
        if (inSection && splitEntry(line.text, k, v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            // A value in matching quotes comes back without them.
            if (v.size() >= 2 && ((v.startsWith(u'"') && v.endsWith(u'"')) ||
                                  (v.startsWith(u'\'') && v.endsWith(u'\''))))
                v = v.mid(1, v.size() - 2);
            result = v;
            break;
        }
    }
    const int nul = result.indexOf(QChar(0));
    if (nul >= 0)
        result.truncate(nul);
    // A value of 100 characters is cut to 79. A default used because the key is missing passes
    // through the same cuts, while one returned after a failed read does not.
    if (result.size() > kReadBuffer - 1)
        result.truncate(kReadBuffer - 1);
    return result;
}

bool writeString(const QString& section, const QString& key, const QString& value,
                 const QString& path, QString* error)
{
    IniFile ini;
    // Giving up here matters: going on with an empty ini would replace an unreadable file by one
    // that holds only the new entry.
    if (!readIni(path, ini, error)) {
        if (error)
            *error += QCoreApplication::translate("Profile", " The settings were not written.");
        return false;
    }
    QList<Line>& lines = ini.lines;
    // The empty raw marks the line as new, which makes encodeIni encode its text and add a line
    // end.
    const Line entry{key + u'=' + value, {}};
    int sectionStart = -1; // index of the section's header line
    int insertAt = -1;     // after the section's last entry
    bool done = false;
    // Only the first block of the section is searched. If the key is missing there, the entry is
    // added to that block, where getString meets it before any later one. With the lines "[A]",
    // "x=1", an empty line and "[B]", a new key of A gets insertAt 2 and so lands before the empty
    // line.
    for (int i = 0; i < lines.size() && !done; ++i) {
        const QString name = sectionName(lines[i].text);
        if (!name.isNull()) {
            if (sectionStart >= 0)
                break; // left our section without finding the key
            if (name.compare(section, Qt::CaseInsensitive) == 0) {
                sectionStart = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionStart < 0)
            continue;
        QString k, v;
        if (splitEntry(lines[i].text, k, v)) {
            if (k.compare(key, Qt::CaseInsensitive) == 0) {
                lines[i] = entry;
                done = true;
            } else {
                insertAt = i + 1;
            }
        }
    }
    if (!done) {
        // A last line without its line end gets one before anything follows it.
        if (ini.endsOpen && !lines.isEmpty()) {
            // raw cannot be empty here, since each piece from the file holds at least one
            // character. Appending to it therefore keeps the line's own bytes and only closes it.
            Line& last = lines.last();
            if (ini.encoding == IniFile::Utf16LE || ini.encoding == IniFile::Utf16BE)
                last.raw += "\r\n";
            else
                last.raw += ini.lastEol;
            ini.endsOpen = false;
        }
        if (sectionStart >= 0)
            lines.insert(insertAt, entry);
        else
            lines << Line{u'[' + section + u']', {}} << entry;
    }
    return replaceFile(path, encodeIni(ini), error);
}

} // namespace dx::profile
