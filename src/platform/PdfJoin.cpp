/*
 * Builds one PDF from several by copying each part's objects under shifted numbers, then writing a
 * new catalog, page tree root and cross-reference table. Each add() maps a part and hands it to
 * PartCopy, which finds the objects through the part's own table and rewrites their references
 * with the help of Lexer's tokens. State carries the output file, the offsets by target number and
 * the page tree roots from one add() to the next, and finish() turns them into the closing
 * structures. The first error stays in error_ and makes later add() and finish() calls return
 * false.
 */
#include "platform/PdfJoin.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace dx {

namespace {

// Object 1 of the target is its catalog, object 2 the root of its page tree;
// the parts' objects follow.
constexpr qint64 kCatalog = 1;
// finish() spells both numbers out in its text ("1 0 obj", "/Pages 2 0 R"), and State starts
// offsets with entries for 0, 1 and 2, so these constants cannot change alone.
constexpr qint64 kPagesRoot = 2;

bool isWhite(char c)
{
    return c == 0 || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

bool isDelimiter(char c)
{
    // strchr also finds the NUL that closes its list, so without the first test a zero byte, which
    // is white space here, would count as a delimiter.
    return c != 0 && std::strchr("()<>[]{}/%", c) != nullptr;
}

// start and end are offsets into the part, end just past the token, which lets copyObject() cut
// the source around a reference. Kind End also stands for a failed read.
struct Token {
    enum Kind { End, Integer, Word, Name, String, DictOpen, DictClose, ArrayOpen, ArrayClose, Other } kind = End;
    qint64 start = 0;
    qint64 end = 0;
    qint64 value = 0; // of an Integer
};

// Reads the tokens of a part's bytes (mapped whole); strings, hex strings
// and comments are single tokens, so that nothing inside them is taken for
// a reference.
class Lexer {
public:
    Lexer(const char* data, qint64 size) : d_(data), n_(size) {}

    // Tells an End caused by an unterminated string from the plain end of the bytes.
    bool failed() const { return failed_; }
    qint64 pos() const { return pos_; }
    void seek(qint64 pos) { pos_ = pos; }

    Token next()
    {
        for (;;) {
            while (pos_ < n_ && isWhite(d_[pos_]))
                ++pos_;
            if (pos_ < n_ && d_[pos_] == '%') {
                while (pos_ < n_ && d_[pos_] != '\n' && d_[pos_] != '\r')
                    ++pos_;
                continue;
            }
            break;
        }
        Token t;
        t.start = pos_;
        if (pos_ >= n_)
            return t;
        const char c = d_[pos_];
        if (c == '(') {
            t.kind = Token::String;
            int depth = 0;
            // Parentheses nest inside a string, and a backslash takes the next character with it.
            // For (a(b)\)c) the depth goes 1, 2, 1, the escaped parenthesis is passed over, and
            // the last one brings it to 0.
            for (; pos_ < n_; ++pos_) {
                if (d_[pos_] == '\\')
                    ++pos_;
                else if (d_[pos_] == '(')
                    ++depth;
                else if (d_[pos_] == ')' && --depth == 0)
                    break;
            }
            if (pos_ >= n_)
                return fail();
            ++pos_;
        } else if (c == '<' && pos_ + 1 < n_ && d_[pos_ + 1] == '<') {
            t.kind = Token::DictOpen;
            pos_ += 2;
        } else if (c == '>' && pos_ + 1 < n_ && d_[pos_ + 1] == '>') {
            t.kind = Token::DictClose;
            pos_ += 2;
        } else if (c == '<') {
            t.kind = Token::String;
            while (pos_ < n_ && d_[pos_] != '>')
                ++pos_;
            if (pos_ >= n_)
                return fail();
            ++pos_;
        } else if (c == '[' || c == ']') {
            t.kind = c == '[' ? Token::ArrayOpen : Token::ArrayClose;
            ++pos_;
        } else if (c == '/') {
            t.kind = Token::Name;
            ++pos_;
            while (pos_ < n_ && !isWhite(d_[pos_]) && !isDelimiter(d_[pos_]))
                ++pos_;
        } else if (isDelimiter(c)) {
            t.kind = Token::Other;
            ++pos_;
        } else {
            bool digits = true;
            while (pos_ < n_ && !isWhite(d_[pos_]) && !isDelimiter(d_[pos_])) {
                digits = digits && d_[pos_] >= '0' && d_[pos_] <= '9';
                ++pos_;
            }
            t.kind = Token::Word;
            // Fifteen digits fit a qint64 with room to spare, so the sum cannot overflow. Longer
            // runs stay words, as do signed numbers and reals such as -1 or 0.5.
            if (digits && pos_ - t.start <= 15) {
                t.kind = Token::Integer;
                for (qint64 i = t.start; i < pos_; ++i)
                    t.value = t.value * 10 + (d_[i] - '0');
            }
        }
        t.end = pos_;
        return t;
    }

    // Compares the whole token, so /Length does not match /Length1; names are given with their
    // slash.
    bool is(const Token& t, const char* word) const
    {
        const qint64 len = qint64(std::strlen(word));
        return (t.kind == Token::Word || t.kind == Token::Name) && t.end - t.start == len
               && std::memcmp(d_ + t.start, word, size_t(len)) == 0;
    }

private:
    Token fail()
    {
        failed_ = true;
        pos_ = n_;
        return Token{};
    }

    const char* d_;
    qint64 n_;
    qint64 pos_ = 0;
    bool failed_ = false;
};

// The reasons name the part; they are for the caller and the tests (the
// listing shows its own message when a join fails), so not translated.
QString shapeError(const QString& part, const char* what)
{
    return QStringLiteral("%1: %2").arg(part, QString::fromLatin1(what));
}

} // namespace

// What one part leaves for the next and for finish(). An offset of 0 can stand for a free number
// because the header fills the start of the file and no object begins there.
struct PdfJoin::State {
    QSaveFile out;
    bool started = false;
    QByteArray version;      // of the header, "1.4"
    QByteArray maxVersion;   // the highest of the parts
    std::vector<qint64> offsets{0, 0, 0}; // by target object number; 0 = free
    std::vector<qint64> kids; // each part's page tree root, in the target
    qint64 pageCount = 0;
    qint64 info = 0;          // the first part's information, in the target
};

PdfJoin::PdfJoin(const QString& target) : state_(std::make_unique<State>())
{
    state_->out.setFileName(target);
}

// Destroying the QSaveFile without a commit removes the file being written.
PdfJoin::~PdfJoin() = default;

namespace {

// One part, mapped whole while it is copied.
class PartCopy {
public:
    // out and offsets belong to the join and are held by reference, so new offsets go straight
    // into the shared table. The data must stay mapped while copy() runs.
    PartCopy(const QString& name, const char* data, qint64 size, QSaveFile& out, std::vector<qint64>& offsets)
        : name_(name), d_(data), n_(size), lex_(data, size), out_(out), offsets_(offsets)
    {
    }

    QString error;
    QByteArray version;
    qint64 pagesRoot = 0; // in the target
    // Stays -1 until copyObject() meets /Count in the page tree root.
    qint64 pageCount = -1;
    qint64 info = 0;      // in the target, 0 when none

    // The order matters: the table comes first because references are checked against it, then the
    // catalog names the page tree root, and the target numbers are reserved before any object is
    // copied, since a reference may point to an object that comes later.
    bool copy(bool keepInfo)
    {
        if (n_ < 8 || std::memcmp(d_, "%PDF-", 5) != 0)
            return fail("not a PDF file");
        for (qint64 i = 5; i < n_ && (std::isdigit(uchar(d_[i])) || d_[i] == '.'); ++i)
            version += d_[i];
        if (version.isEmpty())
            return fail("not a PDF file");
        if (!readXref())
            return false;
        // The part's catalog gives its page tree, whose root is hung under
        // the target's; the catalog itself is left out.
        qint64 partPages = 0;
        if (!readCatalog(partPages))
            return false;
        // Entry 0 of the part is not carried over, hence both subtractions. With the three
        // starting entries base_ is 2, and a part whose table has 10 entries takes the numbers 3
        // to 11; the next part gets base_ 11, and its object 1 becomes 12.
        base_ = qint64(offsets_.size()) - 1;
        offsets_.resize(offsets_.size() + xref_.size() - 1, 0);
        pagesRoot = base_ + partPages;
        if (keepInfo && info_ > 0)
            info = base_ + info_;
        for (qint64 num = 1; num < qint64(xref_.size()); ++num) {
            // Numbers passed over keep offset 0 in the target, and finish() lists them as free.
            if (xref_[num] < 0 || num == root_ || (!keepInfo && num == info_))
                continue;
            if (!copyObject(num, num == partPages))
                return false;
        }
        return true;
    }

private:
    // The first reason stays: when openObject() fails inside readCatalog(), its message is not
    // replaced by the broader one. The result is false so that callers can return it directly.
    bool fail(const char* what)
    {
        if (error.isEmpty())
            error = shapeError(name_, what);
        return false;
    }

    // The classic cross-reference table and the trailer that the last
    // "startxref" points to.
    bool readXref()
    {
        // A file shorter than 1024 bytes is searched from its start. Beginning 9 bytes before the
        // end keeps the comparison inside the mapping.
        const qint64 tail = std::max<qint64>(0, n_ - 1024);
        qint64 at = -1;
        for (qint64 i = n_ - 9; i >= tail; --i)
            if (std::memcmp(d_ + i, "startxref", 9) == 0) {
                at = i + 9;
                break;
            }
        if (at < 0)
            return fail("no cross-reference table (the file is cut short)");
        lex_.seek(at);
        const Token where = lex_.next();
        if (where.kind != Token::Integer || where.value >= n_)
            return fail("no cross-reference table (the file is cut short)");
        lex_.seek(where.value);
        if (!lex_.is(lex_.next(), "xref"))
            return fail("not a classic cross-reference table");
        Token t = lex_.next();
        // Each subsection opens with its first object number and its count, so "0 3" is followed
        // by the entries of objects 0, 1 and 2. The loop ends at the first token that is not an
        // integer, which has to be the trailer.
        while (t.kind == Token::Integer) {
            const Token count = lex_.next();
            if (count.kind != Token::Integer || count.value > n_)
                return fail("a damaged cross-reference table");
            // New places start at -1, so numbers lying between two subsections count as free, like
            // those marked f.
            if (qint64(xref_.size()) < t.value + count.value)
                xref_.resize(size_t(t.value + count.value), -1);
            for (qint64 i = 0; i < count.value; ++i) {
                const Token offset = lex_.next();
                const Token gen = lex_.next();
                const Token use = lex_.next();
                if (offset.kind != Token::Integer || gen.kind != Token::Integer)
                    return fail("a damaged cross-reference table");
                if (lex_.is(use, "n")) {
                    if (gen.value != 0 || offset.value >= n_)
                        return fail("an object of a later generation or out of the file");
                    xref_[size_t(t.value + i)] = offset.value;
                } else if (!lex_.is(use, "f")) {
                    return fail("a damaged cross-reference table");
                }
            }
            t = lex_.next();
        }
        if (!lex_.is(t, "trailer") || lex_.next().kind != Token::DictOpen)
            return fail("a damaged trailer");
        int depth = 1;
        // Keys count only at depth 1, in the trailer's own dictionary. The table is complete by
        // now, which readReference() needs for its check.
        while (depth > 0) {
            t = lex_.next();
            if (t.kind == Token::End)
                return fail("a damaged trailer");
            if (t.kind == Token::DictOpen || t.kind == Token::ArrayOpen)
                ++depth;
            else if (t.kind == Token::DictClose || t.kind == Token::ArrayClose)
                --depth;
            else if (depth == 1 && (lex_.is(t, "/Prev") || lex_.is(t, "/XRefStm")))
                return fail("incremental updates or cross-reference streams");
            else if (depth == 1 && lex_.is(t, "/Encrypt"))
                return fail("an encrypted file");
            else if (depth == 1 && lex_.is(t, "/Root"))
                root_ = readReference();
            else if (depth == 1 && lex_.is(t, "/Info"))
                info_ = readReference();
        }
        // root_ is still 0 when its key is absent and -1 when the reference is bad. info_ may stay
        // 0, as the information is optional, but a bad reference to it fails the part too.
        if (root_ <= 0 || info_ < 0)
            return fail("no catalog");
        return true;
    }

    // "N 0 R" after a key, N when it names an object of the part; -1 when not.
    qint64 readReference()
    {
        // A number whose entry is free is refused as well, so a positive result can be passed on
        // to openObject().
        const Token num = lex_.next();
        const Token gen = lex_.next();
        const Token r = lex_.next();
        if (num.kind != Token::Integer || gen.kind != Token::Integer || gen.value != 0 || !lex_.is(r, "R")
            || num.value <= 0 || num.value >= qint64(xref_.size()) || xref_[size_t(num.value)] < 0)
            return -1;
        return num.value;
    }

    // Places the lexer after "N 0 obj" of object num.
    bool openObject(qint64 num)
    {
        // Callers make sure beforehand that xref_ has an offset for num, not -1.
        lex_.seek(xref_[size_t(num)]);
        const Token n = lex_.next();
        const Token g = lex_.next();
        if (n.kind != Token::Integer || n.value != num || g.kind != Token::Integer || !lex_.is(lex_.next(), "obj"))
            return fail("an object not where the cross-reference table has it");
        return true;
    }

    // Gives the page tree root in the part's own numbering; copy() adds base_ for the target.
    bool readCatalog(qint64& pages)
    {
        if (!openObject(root_) || lex_.next().kind != Token::DictOpen)
            return fail("a damaged catalog");
        int depth = 1;
        pages = -1;
        while (depth > 0) {
            const Token t = lex_.next();
            if (t.kind == Token::End)
                return fail("a damaged catalog");
            if (t.kind == Token::DictOpen || t.kind == Token::ArrayOpen)
                ++depth;
            else if (t.kind == Token::DictClose || t.kind == Token::ArrayClose)
                --depth;
            else if (depth == 1 && lex_.is(t, "/Pages"))
                pages = readReference();
        }
        if (pages <= 0)
            return fail("a catalog without pages");
        return true;
    }

    // The value of a stream's /Length held in an object of its own.
    qint64 lengthObject(qint64 num)
    {
        // num is in the part's own numbering. An object that is not a lone integer gives -1, which
        // copyObject() turns into a failure.
        const qint64 back = lex_.pos();
        qint64 value = -1;
        if (num > 0 && num < qint64(xref_.size()) && xref_[size_t(num)] >= 0 && openObject(num)) {
            const Token t = lex_.next();
            if (t.kind == Token::Integer && lex_.is(lex_.next(), "endobj"))
                value = t.value;
        }
        lex_.seek(back);
        return value;
    }

    // A short write counts as a failure; the reason then names the target, not the part.
    bool write(const char* data, qint64 size)
    {
        if (out_.write(data, size) != size) {
            error = QStringLiteral("%1: %2").arg(out_.fileName(), out_.errorString());
            return false;
        }
        return true;
    }

    // Copies object num under its new number, the numbers of the objects it
    // refers to shifted alike; the root of the part's page tree gets the
    // target's root as its parent.
    bool copyObject(qint64 num, bool isPagesRoot)
    {
        if (!openObject(num))
            return false;
        // text gathers the new form of the object while copied marks how far the source has been
        // taken over. Only the changed places are written anew; the bytes between them are
        // appended as they stand, spacing included.
        QByteArray text = QByteArray::number(base_ + num) + " 0 obj";
        qint64 copied = lex_.pos();
        // The two tokens before t, kept because a reference is recognised only at its closing R.
        Token prev[2];
        int depth = 0;
        bool first = true;
        bool dict = false;
        int afterLength = -1; // tokens seen since /Length in the object's dictionary
        Token length[3];
        Token t;
        for (;;) {
            t = lex_.next();
            if (t.kind == Token::End)
                return fail(lex_.failed() ? "an unterminated string" : "an object without its end");
            if (depth == 0 && (lex_.is(t, "endobj") || lex_.is(t, "stream")))
                break;
            if (first && t.kind == Token::DictOpen)
                dict = true;
            if (first && isPagesRoot) {
                if (t.kind != Token::DictOpen)
                    return fail("a page tree root that is not a dictionary");
                // The opening << is copied first and the new key put right behind it. A root that
                // already has a /Parent is refused below, as its dictionary would hold the key
                // twice.
                text.append(d_ + copied, t.end - copied);
                text.append("\n/Parent " + QByteArray::number(kPagesRoot) + " 0 R");
                copied = t.end;
            }
            first = false;
            if (t.kind == Token::DictOpen || t.kind == Token::ArrayOpen)
                ++depth;
            else if (t.kind == Token::DictClose || t.kind == Token::ArrayClose)
                --depth;
            // This stands before the test for /Length so that the key itself is not stored. After
            // "/Length 12 0 R" the three tokens are 12, 0 and R; after "/Length 120 >>" only 120
            // and >> are stored, since the loop stops at the word stream.
            if (afterLength >= 0 && afterLength < 3)
                length[afterLength++] = t;
            if (dict && depth == 1 && t.kind == Token::Name) {
                if (lex_.is(t, "/Length"))
                    afterLength = 0;
                if (isPagesRoot && lex_.is(t, "/Parent"))
                    return fail("a page tree root with a parent");
                if (isPagesRoot && lex_.is(t, "/Count")) {
                    // The count is only looked at; going back lets the loop meet the token again
                    // and keep prev in step.
                    const qint64 back = lex_.pos();
                    const Token count = lex_.next();
                    if (count.kind != Token::Integer)
                        return fail("a page count that is not a number");
                    pageCount = count.value;
                    lex_.seek(back);
                }
            }
            if (lex_.is(t, "R") && prev[0].kind == Token::Integer && prev[1].kind == Token::Integer) {
                const qint64 ref = prev[0].value;
                // The catalog is not copied, so a reference to it would lead nowhere in the target
                // and is refused like one to a free number.
                if (ref <= 0 || ref >= qint64(xref_.size()) || xref_[size_t(ref)] < 0 || ref == root_)
                    return fail("a reference to an object not in the part");
                // With base_ 2, "12 0 R" becomes "14 0 R": the source up to 12 is appended, then
                // 14, and copied moves past the 12 so that " 0 R" follows with the next stretch.
                text.append(d_ + copied, prev[0].start - copied);
                text.append(QByteArray::number(base_ + ref));
                copied = prev[0].end;
            }
            prev[0] = prev[1];
            prev[1] = t;
        }
        if (isPagesRoot && pageCount < 0)
            return fail("a page tree root without a page count");
        // Taken before the write, while the position is still where the object's "N 0 obj" will
        // begin.
        offsets_[size_t(base_ + num)] = out_.pos();
        if (lex_.is(t, "endobj")) {
            text.append(d_ + copied, t.start - copied);
            text.append("endobj\n");
            return write(text.constData(), text.size());
        }
        // A stream: its bytes are copied as they are, by its /Length.
        qint64 size = -1;
        // A number followed by another number and R refers to an object holding the length;
        // otherwise the number is the length itself.
        if (afterLength >= 1 && length[0].kind == Token::Integer) {
            if (afterLength >= 3 && length[1].kind == Token::Integer && lex_.is(length[2], "R"))
                size = lengthObject(length[0].value);
            else
                size = length[0].value;
        }
        if (size < 0)
            return fail("a stream without a length");
        // The line end after the word stream is not counted in /Length, so data has to move past
        // it before size is added.
        qint64 data = t.end;
        if (data < n_ && d_[data] == '\r')
            ++data;
        if (data < n_ && d_[data] == '\n')
            ++data;
        if (data + size > n_)
            return fail("a stream cut short");
        // Reading goes on behind the data and not through it, since stream bytes can look like any
        // token. Both words must follow, which shows that the length fits.
        lex_.seek(data + size);
        if (!lex_.is(lex_.next(), "endstream") || !lex_.is(lex_.next(), "endobj"))
            return fail("a stream longer than its length");
        // The stretch up to data takes in the word stream and its line end. The closing text is 18
        // bytes long, and that number has to change with it.
        text.append(d_ + copied, data - copied);
        return write(text.constData(), text.size()) && write(d_ + data, size)
               && write("\nendstream\nendobj\n", 18);
    }

    const QString name_;
    const char* d_;
    qint64 n_;
    Lexer lex_;
    QSaveFile& out_;
    std::vector<qint64>& offsets_;
    std::vector<qint64> xref_; // the part's offsets by object number; -1 = free
    qint64 root_ = 0;
    qint64 info_ = 0;
    qint64 base_ = 0; // added to the part's object numbers
};

} // namespace

bool PdfJoin::add(const QString& part)
{
    if (!error_.isEmpty())
        return false;
    State& s = *state_;
    QFile file(part);
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("%1: %2").arg(part, file.errorString());
        return false;
    }
    const qint64 size = file.size();
    // An empty file cannot be mapped, so it ends in the same error as a failed mapping. On the
    // early returns below, the mapping goes when file is destroyed.
    const uchar* data = size > 0 ? file.map(0, size) : nullptr;
    if (!data) {
        error_ = shapeError(part, "not a PDF file");
        return false;
    }
    if (!s.started) {
        // Without the fallback, open() fails where no temporary file can be made beside the
        // target, instead of writing over the target directly.
        s.out.setDirectWriteFallback(false);
        if (!s.out.open(QIODevice::WriteOnly)) {
            error_ = QStringLiteral("%1: %2").arg(s.out.fileName(), s.out.errorString());
            return false;
        }
        s.started = true;
    }
    PartCopy copy(part, reinterpret_cast<const char*>(data), size, s.out, s.offsets);
    if (s.out.pos() == 0) {
        // The header takes the version of the first part; a later part of a
        // higher version raises it in the catalog.
        QByteArray header = "%PDF-1.4\n";
        if (size > 8 && std::memcmp(data, "%PDF-", 5) == 0) {
            // The line end is looked for in the first 16 bytes only; without one there the default
            // header stays. trimmed() takes off the CR of a CR LF line.
            const char* end = static_cast<const char*>(std::memchr(data, '\n', size_t(std::min<qint64>(size, 16))));
            if (end)
                header = QByteArray(reinterpret_cast<const char*>(data), end - reinterpret_cast<const char*>(data)).trimmed() + '\n';
        }
        // Four bytes above 127 in a comment are the customary sign to other programs that the file
        // holds binary data.
        header += "%\xE2\xE3\xCF\xD3\n";
        if (s.out.write(header) != header.size()) {
            error_ = QStringLiteral("%1: %2").arg(s.out.fileName(), s.out.errorString());
            return false;
        }
        s.version = header.mid(5, header.indexOf('\n') - 5);
    }
    // kids grows only after a successful copy, so it is empty for the first part alone, and only
    // that part's information object is kept.
    if (!copy.copy(s.kids.empty())) {
        error_ = copy.error;
        s.out.cancelWriting();
        return false;
    }
    file.unmap(const_cast<uchar*>(data));
    if (s.kids.empty())
        s.info = copy.info;
    // Compared as numbers: with a first part of 1.4 and a later one of 1.7, the header keeps 1.4
    // and finish() writes /Version /1.7 in the catalog.
    if (s.maxVersion.isEmpty() || copy.version.toDouble() > s.maxVersion.toDouble())
        s.maxVersion = copy.version;
    s.kids.push_back(copy.pagesRoot);
    s.pageCount += copy.pageCount;
    return true;
}

bool PdfJoin::finish()
{
    if (!error_.isEmpty())
        return false;
    State& s = *state_;
    // The reason is read first, because cancelWriting() sets an error of its own.
    const auto failed = [&] {
        error_ = QStringLiteral("%1: %2").arg(s.out.fileName(), s.out.errorString());
        s.out.cancelWriting();
        return false;
    };
    // A join without parts still gives a file, with an empty /Kids and a /Count of 0.
    if (!s.started) {
        s.out.setDirectWriteFallback(false);
        if (!s.out.open(QIODevice::WriteOnly) || s.out.write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n") < 0)
            return failed();
        s.started = true;
        s.version = s.maxVersion = "1.4";
    }
    QByteArray text;
    // Objects 1 and 2 are written last, as their contents are known only after all parts; the
    // table lets objects stand in any order in the file.
    s.offsets[kCatalog] = s.out.pos();
    text = "1 0 obj\n<<\n/Type /Catalog\n/Pages 2 0 R\n";
    if (s.maxVersion.toDouble() > s.version.toDouble())
        text += "/Version /" + s.maxVersion + '\n';
    text += ">>\nendobj\n";
    if (s.out.write(text) != text.size())
        return failed();
    s.offsets[kPagesRoot] = s.out.pos();
    text = "2 0 obj\n<<\n/Type /Pages\n/Kids [";
    for (const qint64 kid : s.kids)
        text += QByteArray::number(kid) + " 0 R\n";
    text += "]\n/Count " + QByteArray::number(s.pageCount) + "\n>>\nendobj\n";
    if (s.out.write(text) != text.size())
        return failed();
    // The table: the free entries (the parts' catalogs and the information
    // of all but the first) are linked from entry 0, as a reader expects.
    const qint64 xref = s.out.pos();
    // Entry 0 is included, so this is also the trailer's /Size, one more than the highest object
    // number.
    const qint64 count = qint64(s.offsets.size());
    text = "xref\n0 " + QByteArray::number(count) + '\n';
    if (s.out.write(text) != text.size())
        return failed();
    std::vector<qint64> nextFree(size_t(count), 0);
    qint64 later = 0;
    // Going down from the highest number lets each free entry store the next higher free one. With
    // 0, 5 and 9 free, 9 gets 0, 5 gets 9 and 0 gets 5.
    for (qint64 i = count - 1; i >= 0; --i)
        if (i == 0 || s.offsets[size_t(i)] == 0) {
            nextFree[size_t(i)] = later;
            later = i;
        }
    // Readers find an entry by its position, so each must be exactly 20 bytes: 10 digits, a blank,
    // 5 digits, a blank, a letter, CR and LF. The last place is for the NUL that snprintf adds.
    char line[21];
    for (qint64 i = 0; i < count; ++i) {
        if (i == 0)
            std::snprintf(line, sizeof line, "%010lld 65535 f\r\n", static_cast<long long>(nextFree[0]));
        else if (s.offsets[size_t(i)] == 0)
            std::snprintf(line, sizeof line, "%010lld 00001 f\r\n", static_cast<long long>(nextFree[size_t(i)]));
        else
            std::snprintf(line, sizeof line, "%010lld 00000 n\r\n", static_cast<long long>(s.offsets[size_t(i)]));
        if (s.out.write(line, 20) != 20)
            return failed();
    }
    text = "trailer\n<<\n/Size " + QByteArray::number(count) + "\n/Root 1 0 R\n";
    if (s.info > 0)
        text += "/Info " + QByteArray::number(s.info) + " 0 R\n";
    text += ">>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    // Until commit() has renamed the finished file, a target that already exists keeps its old
    // contents.
    if (s.out.write(text) != text.size() || !s.out.commit()) {
        error_ = QStringLiteral("%1: %2").arg(s.out.fileName(), s.out.errorString());
        return false;
    }
    return true;
}

bool joinPdfFiles(const QStringList& parts, const QString& target, QString* error)
{
    PdfJoin join(target);
    bool ok = true;
    // After the first failure ok keeps the remaining parts from being opened.
    for (const QString& part : parts)
        ok = ok && join.add(part);
    ok = ok && join.finish();
    // On success the caller's string is left as it was.
    if (!ok && error)
        *error = join.error();
    return ok;
}

} // namespace dx
