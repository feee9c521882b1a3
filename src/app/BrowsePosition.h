#pragma once
// The main window's place in the log's record sets: the First, Last, Next
// and Previous buttons (Next and Previous stop at the ends), and finding a
// contact by one column, where a search that finds nothing leaves the
// place as it was.
#include <QString>
#include <QVariant>

namespace dx {

class RecordSet;

enum class BrowseStep { First, Last, Next, Previous };

class BrowsePosition {
public:
    // Moves the current record of a set that is not empty; false when Next
    // or Previous ran past an end, the current record then being the last
    // or the first again.
    static bool move(RecordSet& rs, BrowseStep step);
    // Makes the first record whose column equals key (in any letter case)
    // current; false when there is none, and the current record stays.
    static bool find(RecordSet& rs, const QString& column, const QVariant& key);
};

} // namespace dx
