#pragma once
// A list request as text, so that QCOMPARE names both sides when they differ.
#include "store/ListRequest.h"

#include <QTest>

namespace dx {

inline char* toString(const ListRequest& r)
{
    static const char* const kinds[] = {"None", "Foreign", "Domestic", "Unconfirmed"};
    const QByteArray text = QByteArray(kinds[int(r.kind)]) + " \"" + r.state.toUtf8() + '"';
    return qstrdup(text.constData());
}

} // namespace dx
