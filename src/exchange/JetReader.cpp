// libmdb comes before any Qt header; glib and iconv first, outside the
// extern "C" block libmdb's header would put them in.
#include <glib.h>
#include <iconv.h>
#include <mdbtools.h>

#include "exchange/JetReader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTimeZone>
#include <QtEndian>

#include <charconv>
#include <cstring>
#include <cmath>
#include <memory>
#include <vector>

namespace dx {

namespace {

// Largest row libmdb hands over: a Jet page.
constexpr int kMaxFields = MDB_MAX_COLS;

// Gives the type that columns() reports. JetSnapshot stores it as a number and decodes stored
// values by it, so a change here also changes how values read back. A libmdb type without a case
// falls to Other.
JetType typeOf(int mdbType)
{
    switch (mdbType) {
    case MDB_BOOL: return JetType::Boolean;
    case MDB_BYTE: return JetType::Byte;
    case MDB_INT: return JetType::Integer;
    case MDB_LONGINT: return JetType::LongInteger;
    case MDB_MONEY: return JetType::Currency;
    case MDB_FLOAT: return JetType::Single;
    case MDB_DOUBLE: return JetType::Double;
    case MDB_DATETIME: return JetType::DateTime;
    case MDB_BINARY: return JetType::Binary;
    case MDB_TEXT: return JetType::Text;
    case MDB_OLE: return JetType::OleObject;
    case MDB_MEMO: return JetType::Memo;
    case MDB_REPID: return JetType::ReplicationId;
    case MDB_NUMERIC: return JetType::Numeric;
    default: return JetType::Other;
    }
}

// The float as the shortest decimal that reads back as the same float, then
// as a double: 14.2251f gives 14.2251, not 14.225099563598633.
double singleAsDouble(float f)
{
    // The shortest form of a float needs far fewer than 64 characters, so the result of to_chars
    // is used without checking for a full buffer.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    // from_chars leaves its target alone when it cannot parse, so the plainly widened float stays
    // as the fallback.
    double d = f;
    std::from_chars(buf, r.ptr, d);
    return d;
}

// Takes ownership of a string allocated by glib: it is copied and then released with g_free, so
// the caller must not use s again. A null pointer gives a null QString.
QString takeGString(char* s)
{
    const QString out = s ? QString::fromUtf8(s) : QString();
    g_free(s);
    return out;
}

} // namespace

// The libmdb handle and what goes with it. The handle's page buffer is shared state: value() reads
// the current row straight out of it, so a row must be converted before the next one is fetched.
struct JetReader::Impl {
    MdbHandle* mdb = nullptr;
    QString path;
    QString error;
    // Kept between values so that its memory is reused; value() sets the size it needs before each
    // conversion.
    std::vector<char> text; // conversion buffer for text values

    ~Impl() { close(); }
    // Clearing the pointer makes a second call harmless, which matters because open() closes first
    // and the destructor closes again.
    void close()
    {
        if (mdb)
            mdb_close(mdb);
        mdb = nullptr;
    }
    // Goes through the catalog in order and returns the first user table whose name matches in any
    // letter case. The entry belongs to the catalog, so it is valid only until close().
    MdbCatalogEntry* entry(const QString& name) const
    {
        if (!mdb)
            return nullptr;
        for (unsigned i = 0; i < mdb->num_catalog; ++i) {
            auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (e->object_type == MDB_TABLE && mdb_is_user_table(e)
                && QString::fromUtf8(e->object_name).compare(name, Qt::CaseInsensitive) == 0)
                return e;
        }
        return nullptr;
    }
    // Opens a table with its columns; null (with error) when it cannot be read.
    MdbTableDef* table(const QString& name)
    {
        // With no file open, entry() finds nothing, so a closed reader also ends in this error
        // instead of reaching libmdb.
        MdbCatalogEntry* e = entry(name);
        if (!e) {
            error = QCoreApplication::translate("JetReader", "The file has no table %1.").arg(name);
            return nullptr;
        }
        MdbTableDef* t = mdb_read_table(e);
        if (!t || !mdb_read_columns(t)) {
            if (t)
                mdb_free_tabledef(t);
            error = QCoreApplication::translate("JetReader", "The table %1 is damaged and cannot be read.").arg(name);
            return nullptr;
        }
        // The caller owns the definition now and must release it with mdb_free_tabledef; on the
        // failure path above it has already been released.
        return t;
    }
    QVariant value(MdbTableDef* t, MdbColumn* col, const MdbField& f);
};

JetReader::JetReader() : d(std::make_unique<Impl>()) {}
JetReader::~JetReader() = default;

bool JetReader::isJetFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The engine's name is 15 bytes long and starts at offset 4, so 20 bytes cover it. A shorter
    // file gives a shorter piece, which equals neither name.
    const QByteArray head = f.read(20);
    return head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB";
}

QDateTime JetReader::dateTimeFromDays(double days)
{
    // The whole part counts days from 1899-12-30 (back for a negative value);
    // the fraction, whatever the sign, is the time of day.
    const double whole = std::trunc(days);
    // Taking the distance from the whole part keeps the time running forward for negative values:
    // -1.25 has whole part -1 and fraction 0.25, which is 21600000 ms, so it means 1899-12-29
    // 06:00. In the same way 2.5 means 1900-01-01 12:00.
    qint64 ms = qint64(std::llround(std::fabs(days - whole) * 86400000.0));
    qint64 day = qint64(whole);
    if (ms >= 86400000) { // rounding reached midnight
        ms -= 86400000;
        day += days < 0 ? -1 : 1;
    }
    const QDate date = QDate(1899, 12, 30).addDays(day);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)), QTimeZone::utc());
}

// The checks run in the order existence, permission, content, so the message names the first thing
// that fails. On success error is left as it was. Both JetReader::open() and JetSnapshot::open()
// start with this call.
bool JetReader::isReadableJetFile(const QString& path, QString& error)
{
    QFile probe(path);
    if (!probe.exists()) {
        error = QCoreApplication::translate("JetReader", "The file does not exist.");
        return false;
    }
    if (!probe.open(QIODevice::ReadOnly)) {
        error = QCoreApplication::translate("JetReader", "The file cannot be read: %1.").arg(probe.errorString());
        return false;
    }
    probe.close();
    if (!isJetFile(path)) {
        error = QCoreApplication::translate("JetReader", "The file is not an old-format (Windows) database.");
        return false;
    }
    return true;
}

// Any file opened before is closed first, so after a failure the reader is closed and does not
// fall back to the earlier file. The steps depend on each other: the header check, the handle, the
// text converter, then the catalog, whose names already go through that converter.
bool JetReader::open(const QString& path)
{
    d->close();
    d->path = path;
    d->error.clear();
    if (!isReadableJetFile(path, d->error))
        return false;
    d->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!d->mdb) {
        d->error = QCoreApplication::translate("JetReader", "The file is damaged: it cannot be opened.");
        return false;
    }
    // Text comes out as UTF-8: Jet 4 stores UCS-2, Jet 3 the Windows-1252 code page.
    if (d->mdb->iconv_in != (iconv_t)-1)
        iconv_close(d->mdb->iconv_in);
    d->mdb->iconv_in = iconv_open("UTF-8", IS_JET3(d->mdb) ? "WINDOWS-1252" : "UCS-2LE");
    if (!mdb_read_catalog(d->mdb, MDB_TABLE)) {
        d->close();
        d->error = QCoreApplication::translate("JetReader", "The file is damaged: its list of tables cannot be read.");
        return false;
    }
    return true;
}

bool JetReader::isOpen() const { return d->mdb != nullptr; }
QString JetReader::path() const { return d->path; }
// Also 4 when no file is open.
int JetReader::version() const { return d->mdb && IS_JET3(d->mdb) ? 3 : 4; }
QString JetReader::error() const { return d->error; }

QStringList JetReader::tables() const
{
    QStringList out;
    if (!d->mdb)
        return out;
    // The same test as in entry(), so each name listed here can be looked up again.
    for (unsigned i = 0; i < d->mdb->num_catalog; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(d->mdb->catalog, i));
        if (e->object_type == MDB_TABLE && mdb_is_user_table(e))
            out << QString::fromUtf8(e->object_name);
    }
    return out;
}

QString JetReader::findTable(const QString& name) const
{
    MdbCatalogEntry* e = d->entry(name);
    return e ? QString::fromUtf8(e->object_name) : QString();
}

// The list is emptied before the table is looked up, so a failed call never leaves columns of an
// earlier table in it.
bool JetReader::columns(const QString& table, QList<JetColumn>& out)
{
    out.clear();
    MdbTableDef* t = d->table(table);
    if (!t)
        return false;
    for (unsigned i = 0; i < t->num_cols; ++i) {
        auto* c = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
        out.push_back({QString::fromUtf8(c->name), typeOf(c->col_type), bool(c->is_long_auto)});
    }
    mdb_free_tabledef(t);
    return true;
}

// Takes the count from the table's definition without reading any row; readRows() later holds the
// rows it really found against the same number. Returns -1, with error() set, when the definition
// cannot be read.
qint64 JetReader::rowCount(const QString& table)
{
    MdbTableDef* t = d->table(table);
    if (!t)
        return -1;
    const qint64 n = t->num_rows;
    mdb_free_tabledef(t);
    return n;
}

// Converts one field of the current row. There are three kinds of result: a QVariant with a value,
// an invalid QVariant for a database null, and one of type Nullptr when the stored bytes do not
// fit the type, with error set. A case that breaks out of the switch ends in that failure.
QVariant JetReader::Impl::value(MdbTableDef* t, MdbColumn* col, const MdbField& f)
{
    // A yes/no value lives in the row's null mask: set means yes.
    if (col->col_type == MDB_BOOL)
        return QVariant(!f.is_null);
    if (f.is_null)
        return {};
    const unsigned char* p = mdb->pg_buf + f.start;
    // A field must hold at least the n bytes its type needs and they must end within the page
    // buffer; otherwise a damaged length or offset would lead to reading past it.
    const auto fits = [&](int n) { return f.siz >= n && f.start + n <= int(sizeof mdb->pg_buf); };
    switch (col->col_type) {
    case MDB_BYTE:
        if (fits(1))
            return QVariant(qint64(p[0]));
        break;
    case MDB_INT:
        // qFromLittleEndian accepts an address of any alignment, which is needed because a field
        // can start at any byte of the page.
        if (fits(2))
            return QVariant(qint64(qFromLittleEndian<qint16>(p)));
        break;
    case MDB_LONGINT:
    case MDB_COMPLEX:
        if (fits(4))
            return QVariant(qint64(qFromLittleEndian<qint32>(p)));
        break;
    case MDB_MONEY:
        // The stored integer counts ten-thousandths: 125000 becomes 12.5.
        if (fits(8))
            return QVariant(double(qFromLittleEndian<qint64>(p)) / 10000.0);
        break;
    case MDB_FLOAT:
        if (fits(4)) {
            // The bytes are put in order as an integer first and then copied bit for bit into the
            // float; reading the page through a float pointer would break the alignment and
            // aliasing rules.
            const quint32 bits = qFromLittleEndian<quint32>(p);
            float v;
            std::memcpy(&v, &bits, sizeof v);
            return QVariant(singleAsDouble(v));
        }
        break;
    case MDB_DOUBLE:
    case MDB_DATETIME:
        if (fits(8)) {
            const quint64 bits = qFromLittleEndian<quint64>(p);
            double v;
            std::memcpy(&v, &bits, sizeof v);
            if (col->col_type == MDB_DOUBLE)
                return QVariant(v);
            return QVariant(JetReader::dateTimeFromDays(v));
        }
        break;
    case MDB_TEXT: {
        // An empty text is a non-null empty string, so it stays distinct from a database null,
        // which has already returned above.
        if (f.siz <= 0)
            return QVariant(QStringLiteral(""));
        // Each stored byte gives at most three bytes of UTF-8.
        text.resize(size_t(f.siz) * 3 + 8);
        // The returned length limits what is read from the buffer, which may still hold the tail
        // of an earlier, longer value.
        const int n = mdb_unicode2ascii(mdb, reinterpret_cast<const char*>(p), size_t(f.siz),
                                        text.data(), text.size());
        return QVariant(QString::fromUtf8(text.data(), n));
    }
    case MDB_MEMO: {
        if (f.siz < MDB_MEMO_OVERHEAD)
            return QVariant(QStringLiteral(""));
        // libmdb writes the converted memo into a buffer of its bind size:
        // make room for the whole memo so that nothing is cut off.
        const quint32 stored = qFromLittleEndian<quint32>(p) & 0x3fffffffu;
        // The mask above drops the top two bits of the stored length: 0x80000064 gives 100, and
        // need becomes 364 bytes.
        const size_t need = size_t(stored) * 3 + 64;
        // The bind size only grows here, so after one long memo the shorter ones that follow fit
        // without another change.
        if (need > mdb->bind_size)
            mdb_set_bind_size(mdb, need);
        return QVariant(takeGString(mdb_col_to_string(mdb, mdb->pg_buf, f.start, MDB_MEMO, f.siz)));
    }
    case MDB_BINARY:
        return QVariant(QByteArray(reinterpret_cast<const char*>(p), f.siz));
    case MDB_OLE: {
        // libmdb reads a long value through the column's bound buffer, which
        // must start with the value's 12-byte header.
        std::vector<char> bound(std::max<size_t>(MDB_BIND_SIZE, mdb->bind_size));
        // Copies no more than the field holds; the vector starts zeroed, so the rest of a header
        // that is cut short reads as zeros.
        std::memcpy(bound.data(), p, std::min<size_t>(f.siz, MDB_MEMO_OVERHEAD));
        col->bind_ptr = bound.data();
        col->cur_value_start = f.start;
        col->cur_value_len = f.siz;
        size_t size = 0;
        void* data = mdb_ole_read_full(mdb, col, &size);
        // The buffer dies with this block, so the column must not keep pointing into it.
        col->bind_ptr = nullptr;
        // The bytes are copied before libmdb's block is released on the next line.
        const QByteArray out(static_cast<const char*>(data), data ? qsizetype(size) : 0);
        g_free(data);
        return QVariant(out);
    }
    case MDB_REPID:
        if (fits(16))
            return QVariant(takeGString(mdb_uuid_to_string(mdb->pg_buf, f.start)));
        break;
    case MDB_NUMERIC:
        // Kept as decimal text, because a double could not hold all the digits such a column can
        // carry. Scale and precision come from the column, not from the value.
        if (fits(17))
            return QVariant(takeGString(mdb_numeric_to_string(mdb, f.start, col->col_scale, col->col_prec)));
        break;
    default:
        return QVariant(QByteArray(reinterpret_cast<const char*>(p), f.siz));
    }
    (void)t;
    error = QCoreApplication::translate("JetReader", "The column %1 is damaged: a value cannot be read.")
                .arg(QString::fromUtf8(col->name));
    return QVariant(QMetaType(QMetaType::Nullptr)); // marks the failure
}

// Walks the table once, converting the whole row before f sees it, so f never gets a partly
// converted row. Stopping at f's request counts as success; only damage or a wrong row count gives
// false.
bool JetReader::readRows(const QString& table, const RowFn& f)
{
    MdbTableDef* t = d->table(table);
    if (!t)
        return false;
    // Freed however the reading ends (f may throw).
    const std::unique_ptr<MdbTableDef, void (*)(MdbTableDef*)> owner(t, &mdb_free_tabledef);
    MdbHandle* mdb = d->mdb;
    const unsigned ncols = t->num_cols;
    // Looked up once, so that the row loop can go straight from a field's colnum to its column.
    std::vector<MdbColumn*> cols(ncols);
    for (unsigned i = 0; i < ncols; ++i)
        cols[i] = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
    mdb_rewind_table(t);

    QVariantList values(ncols);
    MdbField fields[kMaxFields];
    qint64 read = 0;
    bool ok = true;
    bool stopped = false;
    d->error.clear();
    while (mdb_fetch_row(t)) {
        // The row just fetched is the one before the table's cursor, on the
        // page now in the handle's buffer.
        int start = 0;
        size_t size = 0;
        // The test for 0 comes first because the index passed on would otherwise be -1.
        if (t->cur_row == 0 || mdb_find_row(mdb, int(t->cur_row) - 1, &start, &size) != 0) {
            d->error = QCoreApplication::translate("JetReader", "The table %1 is damaged: a row cannot be read.").arg(table);
            ok = false;
            break;
        }
        const int n = mdb_crack_row(t, start, size, fields);
        if (n != int(ncols)) {
            d->error = QCoreApplication::translate("JetReader", "The table %1 is damaged: a row cannot be read.").arg(table);
            ok = false;
            break;
        }
        // Every column comes once per row (n == ncols), so each value is replaced.
        for (int i = 0; i < n && ok; ++i) {
            const int c = fields[i].colnum;
            // Checked before colnum is used as an index. No message is set here; the general one
            // below fills in.
            if (c < 0 || c >= int(ncols)) {
                ok = false;
                break;
            }
            QVariant v = d->value(t, cols[c], fields[i]);
            // The marker from value() for unreadable bytes. A database null is an invalid QVariant
            // of another type id and is stored like any other value.
            if (v.typeId() == QMetaType::Nullptr)
                ok = false;
            else
                values[c] = std::move(v);
        }
        if (!ok) {
            // value() has already named the damaged column when it failed, and that closer message
            // is kept.
            if (d->error.isEmpty())
                d->error = QCoreApplication::translate("JetReader", "The table %1 is damaged: a row cannot be read.").arg(table);
            break;
        }
        ++read;
        // f gets a reference to the one list that every row is written into, so it must copy what
        // it wants to keep beyond the call.
        if (!f(values)) {
            stopped = true;
            break;
        }
    }
    // Catches rows that vanished without any error from libmdb: with 100 rows in the definition
    // and 97 read, the table is reported as damaged. After an early stop the numbers say nothing,
    // so the check is skipped.
    if (ok && !stopped && read != qint64(t->num_rows)) {
        d->error = QCoreApplication::translate("JetReader", "The table %1 is damaged: %2 of its %3 rows can be read.")
                       .arg(table)
                       .arg(read)
                       .arg(t->num_rows);
        ok = false;
    }
    return ok;
}

} // namespace dx
