#pragma once
// Which contacts of the log the contact list window shows, given by the
// command that fills it, so that the window's sort buttons can read the same
// contacts again in another order.
#include <QString>

namespace dx {

enum class ListKind {
    None,        // no list the sort buttons can read again: they do nothing
    Foreign,     // the contacts whose US field is "N"
    Domestic,    // the contacts whose US field is "Y" (of one state when given)
    Unconfirmed, // the contacts whose QSL flag is false
};

struct ListRequest {
    ListKind kind = ListKind::None;
    // A two-letter state code that narrows a domestic list, or empty.
    QString state;

    bool operator==(const ListRequest&) const = default;
};

} // namespace dx
