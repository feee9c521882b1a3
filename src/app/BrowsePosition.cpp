/*
 * Moves through a RecordSet or searches it, putting the current record back when a step or search
 * comes to nothing.
 */
#include "app/BrowsePosition.h"

#include "store/DbEngine.h"

namespace dx {

bool BrowsePosition::move(RecordSet& rs, BrowseStep step)
{
    switch (step) {
    case BrowseStep::First: rs.moveFirst(); return true;
    case BrowseStep::Last: rs.moveLast(); return true;
    case BrowseStep::Next: rs.moveNext(); break;
    case BrowseStep::Previous: rs.movePrevious(); break;
    }
    if (!rs.eof() && !rs.bof())
        return true;
    // Past the last record, one step back lands on it; before the first, one step forward does.
    step == BrowseStep::Next ? rs.movePrevious() : rs.moveNext();
    return false;
}

bool BrowsePosition::find(RecordSet& rs, const QString& column, const QVariant& key)
{
    // Without a current record there is no place to mark or return to.
    const bool had = !rs.eof() && !rs.bof();
    const QVariant mark = had ? rs.bookmark() : QVariant();
    if (rs.findFirst(column, key))
        return true;
    if (had)
        rs.setBookmark(mark);
    return false;
}

} // namespace dx
