#include "exchange/AdifFile.h"

#include <QCoreApplication>
#include <QIODevice>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace dx {

namespace {

constexpr qsizetype kChunk = 1 << 20;
constexpr qsizetype kMaxTag = 200;          // longer "tags" are text, not tags
constexpr qsizetype kMaxLength = 64 << 20;  // a field longer than this is a broken length

// Length of the valid UTF-8 sequence at p (1 to 4), or 0 when p starts none.
int utf8SeqLen(const uchar* p, qsizetype avail)
{
    const uchar c = p[0];
    if (c < 0x80)
        return 1;
    int n;
    uint min;
    uint cp;
    if ((c & 0xE0) == 0xC0) { n = 2; cp = c & 0x1F; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { n = 3; cp = c & 0x0F; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { n = 4; cp = c & 0x07; min = 0x10000; }
    else return 0;
    if (avail < n)
        return 0;
    for (int i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

bool validUtf8(const uchar* p, qsizetype len)
{
    for (qsizetype i = 0; i < len;) {
        const int n = utf8SeqLen(p + i, len - i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

bool validName(const QByteArray& name)
{
    if (name.isEmpty())
        return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

} // namespace

QString AdifRecord::value(const char* name) const
{
    for (const AdifField& f : fields)
        if (f.name == name)
            return f.value;
    return {};
}

bool AdifRecord::has(const char* name) const
{
    return std::any_of(fields.begin(), fields.end(), [&](const AdifField& f) { return f.name == name; });
}

AdifReader::AdifReader(QIODevice* device) : dev_(device) {}

qsizetype AdifReader::fill(qsizetype n)
{
    qsizetype avail = buf_.size() - pos_;
    if (avail >= n || eof_)
        return avail;
    if (pos_ > 0) {
        buf_.remove(0, pos_);
        base_ += pos_;
        pos_ = 0;
    }
    while (avail < n && !eof_) {
        const qsizetype want = std::max(kChunk, n - avail);
        const qsizetype old = buf_.size();
        buf_.resize(old + want);
        const qint64 got = dev_->read(buf_.data() + old, want);
        if (got < 0) {
            deviceError_ = dev_->errorString();
            buf_.resize(old);
            eof_ = true;
        } else {
            buf_.resize(old + got);
            if (got == 0)
                eof_ = true;
        }
        avail = buf_.size() - pos_;
    }
    return avail;
}

qsizetype AdifReader::indexOf(char c, qsizetype from, qsizetype limit)
{
    // Offsets are relative to pos_; limit < 0 searches to the end of the file.
    qsizetype at = from;
    for (;;) {
        const qsizetype avail = buf_.size() - pos_;
        const qsizetype stop = limit < 0 ? avail : std::min(avail, limit);
        if (at < stop) {
            const void* hit = std::memchr(buf_.constData() + pos_ + at, c, size_t(stop - at));
            if (hit)
                return static_cast<const char*>(hit) - (buf_.constData() + pos_);
            at = stop;
        }
        if ((limit >= 0 && at >= limit) || eof_)
            return -1;
        fill(avail + kChunk);
        if (buf_.size() - pos_ == avail)
            return -1;
    }
}

void AdifReader::advanceTo(qsizetype p)
{
    line_ += int(std::count(buf_.constData() + pos_, buf_.constData() + p, '\n'));
    pos_ = p;
}

QString AdifReader::decode(qsizetype start, qsizetype length, qsizetype& end) const
{
    const auto* p = reinterpret_cast<const uchar*>(buf_.constData() + start);
    bool ascii = true;
    for (qsizetype i = 0; i < length; ++i)
        if (p[i] >= 0x80) {
            ascii = false;
            break;
        }
    end = start + length;
    if (ascii)
        return QString::fromLatin1(buf_.constData() + start, length);

    // Only blanks may stand between a field's data and the next tag.
    auto cleanAfter = [this](qsizetype e) {
        for (qsizetype q = e; q < buf_.size(); ++q) {
            const char c = buf_.at(q);
            if (c == '<')
                return true;
            if (!isBlank(c))
                return false;
        }
        return true;
    };
    const bool utf8 = validUtf8(p, length);
    if (utf8 && cleanAfter(end))
        return QString::fromUtf8(buf_.constData() + start, length);

    // The writer counted characters rather than bytes.
    qsizetype q = start;
    qsizetype chars = 0;
    const qsizetype size = buf_.size();
    while (chars < length && q < size) {
        const int n = utf8SeqLen(reinterpret_cast<const uchar*>(buf_.constData() + q), size - q);
        if (n == 0)
            break;
        q += n;
        ++chars;
    }
    if (chars == length && cleanAfter(q)) {
        end = q;
        return QString::fromUtf8(buf_.constData() + start, q - start);
    }
    // Neither count fits: take the bytes, as UTF-8 when they are, else as Latin-1.
    return utf8 ? QString::fromUtf8(buf_.constData() + start, length)
                : QString::fromLatin1(buf_.constData() + start, length);
}

qsizetype AdifReader::findEor(qsizetype from, qsizetype to) const
{
    for (qsizetype q = from; q < to; ++q) {
        const void* hit = std::memchr(buf_.constData() + q, '<', size_t(to - q));
        if (!hit)
            break;
        q = static_cast<const char*>(hit) - buf_.constData();
        if (q + 5 <= buf_.size() && qstrnicmp(buf_.constData() + q, "<EOR>", 5) == 0)
            return q;
    }
    return -1;
}

bool AdifReader::lengthFits(qsizetype eor, qsizetype end) const
{
    // A length that ends just before a tag (or the end of the file) is right,
    // whatever the data holds: a comment may quote whole fields and records.
    const char* b = buf_.constData();
    qsizetype q = end;
    while (q < buf_.size() && isBlank(b[q]))
        ++q;
    if (q >= buf_.size())
        return eof_;
    if (b[q] != '<')
        return false;
    qsizetype k = q + 1;
    while (k < buf_.size() && k - q < kMaxTag && (std::isalnum(uchar(b[k])) || b[k] == '_'))
        ++k;
    if (!(k > q + 1 && k < buf_.size() && (b[k] == ':' || b[k] == '>')))
        return false;
    // A value ending in "<EOR>" is data only when the record's own <EOR>
    // follows; otherwise it swallowed the end of its record.
    qsizetype last = end;
    while (last > eor && isBlank(b[last - 1]))
        --last;
    if (last - 5 >= eor && qstrnicmp(b + last - 5, "<EOR>", 5) == 0)
        return k - q == 4 && qstrnicmp(b + q, "<EOR>", 5) == 0;
    return true;
}

QByteArray AdifReader::internName(const char* p, qsizetype n, qsizetype slot)
{
    // Field names repeat in every record, mostly in the same order: the name
    // seen at the same place of the last record is tried first.
    char up[kMaxTag];
    for (qsizetype i = 0; i < n; ++i)
        up[i] = (p[i] >= 'a' && p[i] <= 'z') ? char(p[i] - 32) : p[i];
    if (slot >= lastNames_.size())
        lastNames_.resize(slot + 1);
    QByteArray& last = lastNames_[slot];
    if (last.size() == n && std::memcmp(last.constData(), up, size_t(n)) == 0)
        return last;
    // Else one shared copy of each name.
    const QByteArray key = QByteArray::fromRawData(up, n);
    const auto it = names_.constFind(key);
    if (it != names_.constEnd())
        return last = it.value();
    QByteArray name(up, n);
    if (names_.size() < 1024)
        names_.insert(name, name);
    return last = name;
}

bool AdifReader::next(AdifRecord& rec)
{
    rec.fields.clear(); // keeps its room for the next record
    rec.number = rec.line = 0;
    rec.offset = 0;
    rec.error.clear();
    bool started = false;
    auto begin = [&] {
        foundAdif_ = true;
        if (!started) {
            started = true;
            rec.offset = base_ + pos_;
            rec.line = line_;
        }
    };
    auto truncated = [&](const QString& why) {
        advanceTo(buf_.size());
        rec.error = why;
        rec.number = ++count_;
        headerDone_ = true;
        return true;
    };

    for (;;) {
        const qsizetype lt = indexOf('<', 0, -1);
        if (lt < 0) {
            advanceTo(buf_.size());
            if (started)
                return truncated(QCoreApplication::translate("AdifFile", "the file ends before the record's <EOR>"));
            return false;
        }
        advanceTo(pos_ + lt);
        const qsizetype gt = indexOf('>', 1, kMaxTag);
        if (gt < 0) {
            if (eof_ && buf_.size() - pos_ < kMaxTag) {
                if (started)
                    return truncated(QCoreApplication::translate("AdifFile", "the file ends inside a tag"));
                advanceTo(buf_.size());
                return false;
            }
            advanceTo(pos_ + 1); // a lone '<' in free text
            continue;
        }
        // The tag's text: NAME, or NAME:LENGTH, or NAME:LENGTH:TYPE.
        const char* t = buf_.constData() + pos_ + 1;
        const qsizetype n = gt - 1;
        if (std::memchr(t, '<', size_t(n))) {
            advanceTo(pos_ + 1);
            continue;
        }
        qsizetype colons[2] = {n, n};
        int colonCount = 0;
        for (qsizetype i = 0; i < n; ++i)
            if (t[i] == ':') {
                if (colonCount < 2)
                    colons[colonCount] = i;
                ++colonCount;
            }
        qsizetype ns = 0, ne = colons[0];
        while (ns < ne && isBlank(t[ns]))
            ++ns;
        while (ne > ns && isBlank(t[ne - 1]))
            --ne;
        const QByteArray name = internName(t + ns, ne - ns, std::min<qsizetype>(rec.fields.size(), 255));
        if (!validName(name) || colonCount > 2) {
            advanceTo(pos_ + 1);
            continue;
        }
        if (colonCount == 0) {
            advanceTo(pos_ + gt + 1);
            if (name == "EOH" || name == "EOR")
                foundAdif_ = true;
            if (name == "EOH") {
                if (!headerDone_) {
                    header_ = rec.fields;
                    headerDone_ = true;
                    // This program's own files count every length right, so a
                    // value holding "<EOR>" is then data, not a broken length.
                    for (const AdifField& f : header_)
                        if (f.name == "PROGRAMID" && f.value == QLatin1String(kAdifProgramId))
                            trustLengths_ = true;
                }
                rec.fields.clear();
                rec.error.clear();
                started = false;
            } else if (name == "EOR") {
                if (!started)
                    continue; // an empty record
                headerDone_ = true;
                rec.number = ++count_;
                return true;
            }
            continue; // other bare tags carry nothing
        }

        begin();
        // LENGTH: decimal digits, blanks around them allowed.
        bool ok = true;
        qsizetype length = 0;
        {
            qsizetype i = colons[0] + 1, e = colons[1];
            while (i < e && isBlank(t[i]))
                ++i;
            while (e > i && isBlank(t[e - 1]))
                --e;
            ok = i < e;
            for (; ok && i < e; ++i) {
                ok = t[i] >= '0' && t[i] <= '9' && length <= kMaxLength;
                length = length * 10 + (t[i] - '0');
            }
        }
        if (!ok || length > kMaxLength) {
            if (rec.error.isEmpty())
                rec.error = QCoreApplication::translate("AdifFile", "field %1 has an unreadable length")
                                .arg(QString::fromLatin1(name));
            advanceTo(pos_ + gt + 1);
            continue;
        }
        advanceTo(pos_ + gt + 1);
        // Room to read the data counted in characters (up to 4 bytes each).
        const qsizetype avail = fill(length + std::min<qsizetype>(3 * length, 1 << 16) + kMaxTag + 16);
        if (avail < length) {
            // A length running past the end of the file breaks only its own
            // record when an <EOR> follows: reading goes on from there.
            const qsizetype eor = findEor(pos_, buf_.size());
            if (eor < 0)
                return truncated(QCoreApplication::translate("AdifFile", "the file ends inside field %1")
                                     .arg(QString::fromLatin1(name)));
            if (rec.error.isEmpty())
                rec.error = QCoreApplication::translate("AdifFile", "the length of field %1 runs past the end of the file")
                                .arg(QString::fromLatin1(name));
            advanceTo(eor);
            continue;
        }
        qsizetype end = 0;
        QString value = decode(pos_, length, end);

        // A length that swallows the record's <EOR>: the record is broken, but
        // the next one starts cleanly after that <EOR>.  A value that merely
        // holds the text "<EOR>" (a comment quoting a file) keeps its length
        // when the data ends cleanly before a tag.
        const qsizetype eor = trustLengths_ ? -1 : findEor(pos_, end);
        if (eor >= 0 && !lengthFits(eor, end)) {
            if (rec.error.isEmpty())
                rec.error = QCoreApplication::translate("AdifFile", "the length of field %1 runs past the end of the record")
                                .arg(QString::fromLatin1(name));
            advanceTo(eor);
            continue;
        }
        rec.fields.push_back({name, std::move(value)});
        advanceTo(end);
    }
}

AdifWriter::AdifWriter(QIODevice* device) : dev_(device) { buf_.reserve(kChunk + 4096); }

AdifWriter::~AdifWriter() { flush(); }

void AdifWriter::put(const char* name, const QString& value)
{
    // Written straight into the buffer: an export writes some twenty fields
    // for each of its records, nearly all of them plain ASCII.
    const qsizetype nameLen = qsizetype(std::strlen(name));
    const qsizetype n = value.size();
    const char16_t* v = reinterpret_cast<const char16_t*>(value.constData());
    bool ascii = true;
    for (qsizetype i = 0; i < n && ascii; ++i)
        ascii = v[i] < 0x80;
    QByteArray utf8;
    if (!ascii)
        utf8 = value.toUtf8();
    const qsizetype dataLen = ascii ? n : utf8.size();

    const qsizetype at = buf_.size();
    buf_.resize(at + nameLen + dataLen + 24);
    char* p = buf_.data() + at;
    *p++ = '<';
    std::memcpy(p, name, size_t(nameLen));
    p += nameLen;
    *p++ = ':';
    char digits[24];
    int d = 0;
    qsizetype len = dataLen;
    do {
        digits[d++] = char('0' + len % 10);
        len /= 10;
    } while (len > 0);
    while (d > 0)
        *p++ = digits[--d];
    *p++ = '>';
    if (ascii) {
        for (qsizetype i = 0; i < n; ++i)
            p[i] = char(v[i]);
    } else {
        std::memcpy(p, utf8.constData(), size_t(dataLen));
    }
    p += dataLen;
    buf_.resize(p - buf_.constData());
}

void AdifWriter::header(const QString& text, const QVector<AdifField>& fields)
{
    // Header text must not start with '<', or readers would take it for a field.
    buf_ += text.toUtf8();
    buf_ += '\n';
    for (const AdifField& f : fields) {
        put(f.name.constData(), f.value);
        buf_ += '\n';
    }
    buf_ += "<EOH>\n\n";
}

void AdifWriter::field(const char* name, const QString& value)
{
    if (fieldsInRecord_)
        buf_ += ' ';
    put(name, value);
    fieldsInRecord_ = true;
}

void AdifWriter::endRecord()
{
    buf_ += fieldsInRecord_ ? " <EOR>\n" : "<EOR>\n";
    fieldsInRecord_ = false;
    if (buf_.size() >= kChunk)
        flush();
}

bool AdifWriter::flush()
{
    if (!buf_.isEmpty() && ok_) {
        if (dev_->write(buf_) != buf_.size())
            ok_ = false;
    }
    buf_.resize(0); // keeps its room
    return ok_;
}

} // namespace dx
