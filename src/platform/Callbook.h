#pragma once
// The callbook library's routines, in the call order and with the result
// conventions the main window relies on.  Texts are 8-bit buffers.
#include <QByteArray>

namespace dx::qrz {

// -1: the callbook is already in use; 0: no callbook available; >0: open.
int QRZInit(const QByteArray& commandLine);
// Searches one call sign; a positive result means `result` holds the entry's
// line (fixed length, blank padded).
int QRZSearch(int mode, const QByteArray& callSign, const QByteArray& a, const QByteArray& b,
              QByteArray& result, int flag);
// Number of entries found by the last search; below 1 means not found.
int QRZGetCount();
// Copies field `number` of the current entry into `result` and sets `length`.
int QRZField(int number, QByteArray& result, short& length);
void QRZExit();

} // namespace dx::qrz
