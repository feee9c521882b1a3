#pragma once
// The call-sign search of the entry: the contacts whose call sign equals
// (letter case ignored) or contains the typed one, in stored order.
#include <QSqlRecord>
#include <QString>

namespace dx {

class Database;

// How the typed call sign is matched: the stored call sign holds it
// anywhere (the default), or equals it.
enum class CallMatch { Contains = 0, Exact };

struct CallSignMatch {
    bool found = false;
    QSqlRecord first;        // the first contact found, with its values
    bool holdsEntry = false; // one of them has the call sign `entry`
};

// `entry` is the list entry picked last ("" when none); the search goes on
// past the first contact only to look for it. Throws DbError.
CallSignMatch findCallSign(Database& db, const QString& call, CallMatch match, const QString& entry);

} // namespace dx
