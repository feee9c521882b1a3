/*
 * Looks up contacts by call sign in one query ordered by ID, keeps the first record, and reads
 * further rows only to learn whether one carries the given entry.
 */
#include "queries/CallSignSearch.h"

#include "shared/TextOrder.h"
#include "store/DbEngine.h"

#include <QSqlQuery>

namespace dx {

CallSignMatch findCallSign(Database& db, const QString& call, CallMatch match, const QString& entry)
{
    QSqlQuery q = match == CallMatch::Exact
        ? db.query(QStringLiteral("SELECT * FROM dx_contact WHERE %1 ORDER BY ID")
                       .arg(textEquals(QStringLiteral("CallSign"), call)),
                   {call})
        : db.query(QStringLiteral("SELECT * FROM dx_contact WHERE CallSign LIKE ? ESCAPE '\\' ORDER BY ID"),
                   {likeContains(call)});
    CallSignMatch m;
    if (!q.next())
        return m;
    m.found = true;
    m.first = q.record();
    const int column = m.first.indexOf(QStringLiteral("CallSign"));
    if (!entry.isEmpty()) {
        // The first row is tested before the query advances, and a match ends the loop, so no
        // later row can reset holdsEntry.
        do
            m.holdsEntry = sameText(q.value(column).toString(), entry);
        while (!m.holdsEntry && q.next());
    }
    return m;
}

} // namespace dx
