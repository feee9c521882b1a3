#include "platform/Callbook.h"

namespace dx::qrz {

int QRZInit(const QByteArray&) { return 0; }
int QRZSearch(int, const QByteArray&, const QByteArray&, const QByteArray&, QByteArray&, int) { return 0; }
int QRZGetCount() { return 0; }
int QRZField(int, QByteArray& result, short& length)
{
    result.clear();
    length = 0;
    return 0;
}
void QRZExit() {}

} // namespace dx::qrz
