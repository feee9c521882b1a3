/*
 * Carries values read from a Jet database into SQLite tables and gives both sides one common byte
 * form. mapColumns pairs the source columns with those of the table and adds the ones it lacks;
 * storedValue then turns each value into what the column's affinity would make of it. appendStored
 * writes a value to a byte buffer and notes in a Slot how to bind it from there, after which bind
 * and step store the row. appendCanonical gives the same bytes for a value or for a row read back.
 * SQLite errors leave as a thrown Failure with a readable message.
 */
#include "exchange/JetCopy.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringEncoder>
#include <QtEndian>

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace dx::jetcopy {

namespace {

// Follows SQLite's own order of tests, which matters when a type holds several of the words:
// "FLOATING POINT" contains INT and so is 'I', not 'R'. A type that fits none, such as BOOLEAN, is
// 'N'.
char affinityOf(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.contains(u"INT"))
        return 'I';
    if (t.contains(u"CHAR") || t.contains(u"CLOB") || t.contains(u"TEXT"))
        return 'T';
    if (t.isEmpty() || t.contains(u"BLOB"))
        return 'B';
    if (t.contains(u"REAL") || t.contains(u"FLOA") || t.contains(u"DOUB"))
        return 'R';
    return 'N';
}

// The shortest decimal that reads back as the same double.
QString shortest(double d)
{
    // The shortest form of any double fits well within 64 characters, so no error is checked.
    // to_chars writes no closing zero; the length comes from r.ptr.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

// A double that is a whole number SQLite keeps as an integer.
bool wholeNumber(double d, qint64& out)
{
    // The limit lies just under 2^63 (about 9.22e18), so the cast cannot overflow. NaN and the
    // infinities are turned away first.
    if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) >= 9.2e18)
        return false;
    out = qint64(d);
    return true;
}

void appendInt(QByteArray& out, qint64 v)
{
    // The tag and eight bytes in little-endian order, nine in all.
    out += 'I';
    char b[8];
    qToLittleEndian(v, b);
    out.append(b, 8);
}

void appendReal(QByteArray& out, double d)
{
    // A whole number is written as an integer: 20.0 read from a REAL column and 20 from an INTEGER
    // one give the same bytes, while 14.2 keeps its own tag.
    qint64 whole = 0;
    if (wholeNumber(d, whole)) {
        appendInt(out, whole);
        return;
    }
    out += 'R';
    char b[8];
    std::memcpy(b, &d, 8);
    out.append(b, 8);
}

// The length in front keeps neighbours apart: "ab" then "c" differs from "a" then "bc". A text of
// three bytes takes eight here. data may be null when n is 0.
void appendBytes(QByteArray& out, char tag, const char* data, qsizetype n)
{
    out += tag;
    char b[4];
    qToLittleEndian(quint32(n), b);
    out.append(b, 4);
    if (n > 0)
        out.append(data, n);
}

} // namespace

sqlite3* nativeHandle(QSqlDatabase& db)
{
    // The driver's handle is a pointer only when the type name says so; another driver gives
    // nullptr. The connection still belongs to Qt, so the caller must not close it.
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.data());
}

QString quoted(const QString& name)
{
    // A quote inside the name is doubled, as SQL asks: a"b becomes "a""b".
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

QString columnType(JetType type)
{
    // Dates share the text type with the text columns because storedValue writes them as ISO text.
    // With NOCASE, SQLite compares ASCII letters without regard to case.
    switch (type) {
    case JetType::Boolean:
    case JetType::Byte:
    case JetType::Integer:
    case JetType::LongInteger:
        return QStringLiteral("INTEGER");
    case JetType::Currency:
    case JetType::Single:
    case JetType::Double:
    case JetType::Numeric:
        return QStringLiteral("REAL");
    case JetType::Binary:
    case JetType::OleObject:
    case JetType::Other:
        return QStringLiteral("BLOB");
    case JetType::DateTime:
    case JetType::Text:
    case JetType::Memo:
    case JetType::ReplicationId:
        break;
    }
    return QStringLiteral("TEXT COLLATE NOCASE");
}

void exec(sqlite3* db, const QString& sql)
{
    char* msg = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &msg);
    // The message is freed before the throw can leave the function; sqliteFailure takes its text
    // from the connection instead.
    sqlite3_free(msg);
    if (rc != SQLITE_OK)
        throw Failure{sqliteFailure(db, rc)};
}

QList<TargetColumn> targetColumns(sqlite3* db, const QString& table)
{
    QList<TargetColumn> out;
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)).toUtf8();
    int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    if (rc != SQLITE_OK)
        throw Failure{sqliteFailure(db, rc)};
    // Columns 1 and 2 of table_info are the name and the declared type. A table that does not
    // exist gives no rows, hence an empty list and no Failure.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        out.push_back({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))),
                       affinityOf(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))))});
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw Failure{sqliteFailure(db, rc)};
    return out;
}

QList<int> mapColumns(sqlite3* db, const QString& table, const QList<JetColumn>& jet,
                      QList<TargetColumn>& target, const QStringList& skip)
{
    // One entry per Jet column: the index of its partner in target, or -1 for a skipped one. With
    // target ID, Call and Jet columns call, Note, Temp, of which Temp is skipped, the result is 1,
    // 2, -1 and Note has been added.
    QList<int> map;
    for (const JetColumn& c : jet) {
        if (skip.contains(c.name, Qt::CaseInsensitive)) {
            map.push_back(-1);
            continue;
        }
        int found = -1;
        for (int i = 0; i < target.size(); ++i)
            if (target[i].name.compare(c.name, Qt::CaseInsensitive) == 0)
                found = i;
        if (found < 0) {
            exec(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                         .arg(quoted(table), quoted(c.name), columnType(c.type)));
            // target must grow along with the table, as the indexes returned refer to it; the
            // affinity is worked out from the same type the ALTER used.
            target.push_back({c.name, affinityOf(columnType(c.type))});
            found = int(target.size()) - 1;
        }
        map.push_back(found);
    }
    return map;
}

QVariant storedValue(const QVariant& jet, const TargetColumn& column, bool dateOnly)
{
    // A Jet null stays an invalid QVariant, which the later functions treat as NULL, distinct from
    // an empty text.
    if (!jet.isValid())
        return {};
    const char a = column.affinity;
    switch (jet.typeId()) {
    case QMetaType::Bool:
        return a == 'T' ? QVariant(jet.toBool() ? QStringLiteral("1") : QStringLiteral("0")) : QVariant(qint64(jet.toBool()));
    case QMetaType::LongLong:
        return a == 'T' ? QVariant(QString::number(jet.toLongLong())) : jet;
    case QMetaType::Double: {
        const double d = jet.toDouble();
        if (a == 'T')
            return QVariant(shortest(d));
        // 'I' and 'N' columns keep 20.0 as the integer 20, so the value is changed before binding;
        // an 'R' column keeps the double.
        qint64 whole = 0;
        if ((a == 'I' || a == 'N') && wholeNumber(d, whole))
            return QVariant(whole);
        return jet;
    }
    case QMetaType::QDateTime: {
        const QDateTime t = jet.toDateTime();
        // Midnight is written as a bare date even when dateOnly is false; otherwise the time
        // follows, with milliseconds only if there are any.
        if (dateOnly || t.time() == QTime(0, 0))
            return QVariant(t.date().toString(Qt::ISODate));
        return QVariant(t.toString(t.time().msec() ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")
                                                   : QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    }
    case QMetaType::QString: {
        if (a == 'I' || a == 'R' || a == 'N') {
            // A number written as text goes into a numeric column as the
            // number, as SQLite itself would store it.
            static const QRegularExpression number(
                QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
            const QString s = jet.toString();
            if (number.match(s).hasMatch()) {
                bool ok = false;
                const qint64 i = s.trimmed().toLongLong(&ok);
                if (ok)
                    return a == 'R' ? QVariant(double(i)) : QVariant(i);
                const double d = s.toDouble(&ok);
                if (ok)
                    return storedValue(QVariant(d), column, dateOnly);
            }
        }
        return jet;
    }
    default:
        return jet;
    }
}

void bind(sqlite3* db, sqlite3_stmt* st, int index, const QVariant& v)
{
    int rc = SQLITE_OK;
    if (!v.isValid()) {
        rc = sqlite3_bind_null(st, index);
    } else {
        // Only LongLong and Double are bound as numbers. An int in the QVariant would fall to the
        // default and go in as text, so whole numbers must arrive as qint64, as storedValue makes
        // them.
        switch (v.typeId()) {
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(st, index, v.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(st, index, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            // SQLite binds NULL for a null pointer, so an empty value passes "" instead.
            // SQLITE_TRANSIENT makes it copy the bytes, since b is gone before the statement runs.
            rc = sqlite3_bind_blob64(st, index, b.isEmpty() ? "" : b.constData(), sqlite3_uint64(b.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray b = v.toString().toUtf8();
            rc = sqlite3_bind_text64(st, index, b.isEmpty() ? "" : b.constData(), sqlite3_uint64(b.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        }
    }
    if (rc != SQLITE_OK)
        throw Failure{sqliteFailure(db, rc)};
}

void appendStored(QByteArray& out, const QVariant& v, Slot& slot)
{
    switch (v.isValid() ? v.typeId() : QMetaType::UnknownType) {
    case QMetaType::UnknownType:
        slot.kind = 'N';
        out += 'N';
        return;
    case QMetaType::LongLong:
        slot.kind = 'I';
        slot.integer = v.toLongLong();
        appendInt(out, slot.integer);
        return;
    case QMetaType::Double:
        // The slot keeps the double even when appendReal writes a whole one with the integer tag:
        // the bytes are the common form, the slot is what gets bound.
        slot.kind = 'R';
        slot.real = v.toDouble();
        appendReal(out, slot.real);
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        slot.kind = 'B';
        appendBytes(out, 'B', b.constData(), b.size());
        // An offset and not a pointer, because out may move in memory as further values are
        // appended.
        slot.at = out.size() - b.size();
        slot.size = b.size();
        return;
    }
    default: {
        // UTF-8 written straight into the buffer after a length placeholder.
        const QString s = v.toString();
        appendBytes(out, 'T', nullptr, 0);
        const qsizetype at = out.size();
        // One UTF-16 unit takes at most three bytes in UTF-8, so this is room enough. For "é7" six
        // bytes are reserved, three are used, and the second resize drops the rest.
        out.resize(at + s.size() * 3);
        static thread_local QStringEncoder utf8(QStringEncoder::Utf8);
        char* end = utf8.appendToBuffer(out.data() + at, s);
        const qsizetype n = end - (out.data() + at);
        out.resize(at + n);
        // The four bytes before at are the length placeholder that appendBytes wrote as 0.
        qToLittleEndian(quint32(n), out.data() + at - 4);
        slot.kind = 'T';
        slot.at = at;
        slot.size = n;
    }
    }
}

void bind(sqlite3* db, sqlite3_stmt* st, int index, const QByteArray& out, const Slot& slot)
{
    // With SQLITE_STATIC nothing is copied: SQLite reads text and blobs straight from out while
    // the statement runs. Append all the values of the row before binding the first, and leave out
    // alone until step has returned.
    int rc = SQLITE_OK;
    switch (slot.kind) {
    case 'N': rc = sqlite3_bind_null(st, index); break;
    case 'I': rc = sqlite3_bind_int64(st, index, slot.integer); break;
    case 'R': rc = sqlite3_bind_double(st, index, slot.real); break;
    case 'B':
        rc = sqlite3_bind_blob64(st, index, slot.size ? out.constData() + slot.at : "",
                                 sqlite3_uint64(slot.size), SQLITE_STATIC);
        break;
    default:
        rc = sqlite3_bind_text64(st, index, slot.size ? out.constData() + slot.at : "",
                                 sqlite3_uint64(slot.size), SQLITE_STATIC, SQLITE_UTF8);
    }
    if (rc != SQLITE_OK)
        throw Failure{sqliteFailure(db, rc)};
}

void step(sqlite3* db, sqlite3_stmt* st)
{
    // The reset makes the statement ready for the next row but keeps its bindings, so each
    // parameter must be bound again once the buffer has changed. A statement that returns a row
    // counts as a failure here.
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        throw Failure{sqliteFailure(db, rc)};
}

void appendCanonical(QByteArray& out, const QVariant& v)
{
    // Must give the same bytes as appendStored for the same value; a change to one form has to be
    // made in both, and in the overload for statements.
    if (!v.isValid()) {
        out += 'N';
        return;
    }
    switch (v.typeId()) {
    case QMetaType::LongLong:
        appendInt(out, v.toLongLong());
        return;
    case QMetaType::Double:
        appendReal(out, v.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        appendBytes(out, 'B', b.constData(), b.size());
        return;
    }
    default: {
        const QByteArray b = v.toString().toUtf8();
        appendBytes(out, 'T', b.constData(), b.size());
    }
    }
}

void appendCanonical(QByteArray& out, sqlite3_stmt* st, int c)
{
    // The statement must stand on a row. The type is asked before the value is fetched, since
    // fetching as another type may convert it.
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_NULL:
        out += 'N';
        return;
    case SQLITE_INTEGER:
        appendInt(out, sqlite3_column_int64(st, c));
        return;
    case SQLITE_FLOAT:
        appendReal(out, sqlite3_column_double(st, c));
        return;
    case SQLITE_BLOB: {
        const char* p = static_cast<const char*>(sqlite3_column_blob(st, c));
        appendBytes(out, 'B', p, sqlite3_column_bytes(st, c));
        return;
    }
    default: {
        // The text is fetched first, so that the byte count asked for next is that of its UTF-8
        // form.
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        appendBytes(out, 'T', p, sqlite3_column_bytes(st, c));
    }
    }
}

QString sqliteFailure(sqlite3* db, int rc)
{
    // The detail is the last error on the connection, so call this before any other SQLite call
    // replaces it. Without a connection the general text for rc is used.
    const QString detail = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // The low byte is the primary code, so extended codes fall into the same case: 778, a failed
    // write, gives 10, SQLITE_IOERR.
    switch (rc & 0xff) {
    case SQLITE_FULL:
        return QCoreApplication::translate("JetCopy", "There is not enough room on the disk.");
    case SQLITE_IOERR:
        return QCoreApplication::translate("JetCopy", "The disk could not be written (%1).").arg(detail);
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return QCoreApplication::translate("JetCopy", "The folder cannot be written (%1).").arg(detail);
    default:
        return QCoreApplication::translate("JetCopy", "The new file could not be written (%1).").arg(detail);
    }
}

} // namespace dx::jetcopy
