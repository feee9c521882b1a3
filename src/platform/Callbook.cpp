/*
 * Looks up call signs in a local SQLite callbook and returns text in blank-padded buffers of fixed
 * length. QRZInit must succeed first; QRZSearch then stores the matching record in one shared
 * state, from which QRZGetCount and QRZField answer until the next search or QRZExit. The file
 * stays locked between calls.
 */
#include "platform/Callbook.h"

#include "platform/Sqlite.h"
#include "shared/AppPaths.h"

#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

#include <optional>

namespace dx::qrz {

namespace {

struct Entry {
    QString callSign, name, address, city, state, zip, licenceClass, previous;
};

// found and count change together: count is 1 only while a record is held.
struct State {
    sql::Connection db;
    std::optional<Entry> found;
    int count = 0;
};

State& state()
{
    static State s;
    return s;
}

// Line breaks and runs of blanks become single spaces, so a multi-line address fits on one line.
QString folded(const QString& text) { return text.simplified(); }

// Writes `text` left-aligned into a blank-padded buffer of the fixed length.
void fill(QByteArray& buffer, const QByteArray& text)
{
    buffer = text.left(kResultLength);
    if (buffer.size() < kResultLength)
        buffer.append(QByteArray(kResultLength - buffer.size(), ' '));
}

} // namespace

// Empty parts leave no stray comma. The cut comes after the conversion to Latin-1, so it counts
// bytes.
QByteArray resultLine(const QString& callSign, const QString& name, const QString& address)
{
    QStringList parts;
    for (const QString& p : {callSign, name, address}) {
        const QString f = folded(p);
        if (!f.isEmpty())
            parts << f;
    }
    return parts.join(QStringLiteral(", ")).toLatin1().left(kResultLength - 5);
}

// Returns 1 when the callbook is open, 0 when there is no usable one and -1 when another
// connection holds it locked. Failures after opening close the connection, so a later call starts
// afresh; a call while it is open changes nothing.
int QRZInit(const QByteArray&)
{
    State& s = state();
    if (s.db.isOpen())
        return 1;
    const QString path = dx::callbookPath();
    if (!QFileInfo(path).isFile())
        return 0;
    const bool writable = QFileInfo(path).isWritable();
    try {
        s.db = sql::Connection(path, writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
        // No waiting: a locked file is reported at once.
        sqlite3_busy_timeout(s.db.handle(), 0);
        s.db.exec("PRAGMA locking_mode=EXCLUSIVE;");
        int rc;
        if (writable) {
            // An exclusive transaction takes the write lock; in exclusive
            // locking mode it is kept after the commit until the file closes.
            rc = s.db.tryExec("BEGIN EXCLUSIVE;");
            if (rc == SQLITE_OK)
                rc = s.db.tryExec("COMMIT;");
        } else {
            // A read-only file: the first read takes a shared lock and keeps it.
            rc = s.db.tryExec("SELECT count(*) FROM sqlite_master;");
        }
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            s.db.close();
            return -1;
        }
        if (rc != SQLITE_OK) {
            s.db.close();
            return 0;
        }
        // Not a callbook (no table of ours): as good as none.
        if (s.db.tryExec("SELECT callsign, name, address, city, state, zip, class, previous"
                         " FROM callbook LIMIT 0;") != SQLITE_OK) {
            s.db.close();
            return 0;
        }
    } catch (const sql::Error& e) {
        s.db.close();
        return (e.code == SQLITE_BUSY || e.code == SQLITE_LOCKED) ? -1 : 0;
    }
    s.found.reset();
    s.count = 0;
    return 1;
}

// The old record and the buffer are cleared first, so an early return leaves a count of 0 and a
// blank result. The call sign is trimmed of padding before the query.
int QRZSearch(int, const QByteArray& callSign, const QByteArray&, const QByteArray&,
              QByteArray& result, int)
{
    State& s = state();
    s.found.reset();
    s.count = 0;
    fill(result, {});
    if (!s.db.isOpen())
        return 0;
    const QString call = QString::fromLatin1(callSign).trimmed();
    if (call.isEmpty())
        return 0;
    try {
        sql::Statement st = s.db.prepare(
            "SELECT callsign, name, address, city, state, zip, class, previous"
            " FROM callbook WHERE callsign = ?;");
        st.bind(1, call);
        if (!st.step())
            return 0;
        s.found = Entry{st.text(0), st.text(1), st.text(2), st.text(3),
                        st.text(4), st.text(5), st.text(6), st.text(7)};
    } catch (const sql::Error&) {
        return 0;
    }
    s.count = 1;
    fill(result, resultLine(s.found->callSign, s.found->name, s.found->address));
    return 1;
}

int QRZGetCount() { return state().count; }

// The buffer is padded, so length tells where the value ends: "Bonn" gives 4. With no record or an
// unknown number the buffer is blank and length 0; the return value is 0 in either case.
int QRZField(int number, QByteArray& result, short& length)
{
    const State& s = state();
    QString value;
    if (s.found) {
        const Entry& e = *s.found;
        switch (number) {
        case kFieldCallSign: value = e.callSign; break;
        case kFieldName: value = e.name; break;
        case kFieldAddress: value = e.address; break;
        case kFieldCity: value = e.city; break;
        case kFieldZip: value = e.zip; break;
        case kFieldClass: value = e.licenceClass; break;
        case kFieldPreviousCall: value = e.previous; break;
        case kFieldState: value = e.state; break;
        default: break;
        }
    }
    const QByteArray bytes = value.toLatin1().left(kResultLength);
    fill(result, bytes);
    length = short(bytes.size());
    return 0;
}

// Closing the connection also gives up the file lock.
void QRZExit()
{
    State& s = state();
    s.found.reset();
    s.count = 0;
    s.db.close();
}

bool QRZIsOpen() { return state().db.isOpen(); }

} // namespace dx::qrz
