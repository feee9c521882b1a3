#pragma once
// The offline callbook: US amateur licences in callbook.db in the
// application folder (built by "dxskyvane-tool callbook-import"), reached
// through the routines the main window calls, in this order: QRZInit once
// at start-up, QRZSearch + QRZGetCount + QRZField per lookup, QRZExit at
// shutdown.  Texts are 8-bit (Latin-1) buffers.
//
// While open, the callbook holds an exclusive SQLite lock on its file for
// the whole run, so a second program (another copy of DX Skyvane, the
// sqlite3 shell) cannot use it at the same time; the lock goes with the
// process.  A refresh by the import is still possible: it builds a new
// file and renames it into place, and the running program keeps the old one.
#include <QByteArray>
#include <QString>

namespace dx::qrz {

// Length of the result buffer: holds an entry's line with its closing run
// of blanks, and any single field.
constexpr int kResultLength = 256;

// Field numbers of QRZField.
constexpr int kFieldCallSign = 1;
constexpr int kFieldName = 2;
constexpr int kFieldAddress = 3;
constexpr int kFieldCity = 8;
constexpr int kFieldZip = 9;
constexpr int kFieldClass = 12;
constexpr int kFieldPreviousCall = 16;
constexpr int kFieldState = 101;

// -1: the callbook file is held by another program; 0: no callbook
// available (no file, or not a callbook); >0: open.  The command line is
// accepted for the caller's convention and not interpreted.
int QRZInit(const QByteArray& commandLine);
// Searches one call sign (blanks around it ignored, letter case ignored).
// A positive result means `result` holds the entry's line: call sign, name
// and street address, then blanks to kResultLength (at least five).  0 when
// nothing was found or the callbook is not open; `result` is then blank.
int QRZSearch(int mode, const QByteArray& callSign, const QByteArray& a, const QByteArray& b,
              QByteArray& result, int flag);
// Number of entries found by the last search; below 1 means not found.
int QRZGetCount();
// Copies field `number` of the entry found last into the start of `result`
// (blank-padded to kResultLength) and sets `length` to its number of
// characters; 0 for an empty or unknown field or when nothing was found.
int QRZField(int number, QByteArray& result, short& length);
// Closes the callbook and releases its lock.  Safe to call at any time and
// any number of times.
void QRZExit();

// Whether the callbook is open (for tests and the shutdown path).
bool QRZIsOpen();

// The callbook file's table, shared by the import and the lookup.
inline constexpr const char* kCallbookSchema =
    "CREATE TABLE callbook ("
    " callsign TEXT PRIMARY KEY COLLATE NOCASE,"
    " name TEXT NOT NULL DEFAULT '',"
    " address TEXT NOT NULL DEFAULT '',"
    " city TEXT NOT NULL DEFAULT '',"
    " state TEXT NOT NULL DEFAULT '',"
    " zip TEXT NOT NULL DEFAULT '',"
    " class TEXT NOT NULL DEFAULT '',"
    " previous TEXT NOT NULL DEFAULT '',"
    " granted TEXT NOT NULL DEFAULT '',"
    " expires TEXT NOT NULL DEFAULT ''"
    ") WITHOUT ROWID;";

// The result line of an entry: the non-empty parts joined by ", ", runs of
// blanks inside a part folded to one (so the line itself never holds the
// five-blank end mark), cut so that at least five blanks follow it.
QByteArray resultLine(const QString& callSign, const QString& name, const QString& address);

} // namespace dx::qrz
