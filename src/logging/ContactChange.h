#pragma once
// The decisions around one save or delete of the entry's contact that need
// no window: what Save shows and where it stops before it writes, the
// antenna it stores, what Delete does first, and how the window shows the
// log afterwards (following the one contact or reading the log again).
#include "logging/ContactWriter.h"

#include <QString>
#include <QStringList>

namespace dx {

// How the window shows the log after a save or a delete.
enum class AfterChange {
    ShowLog,       // the log was empty before the save: show it as at start-up
    FollowContact, // the log view followed the one contact: take what it holds
    ReadLog,       // read the whole log again
    EmptyLog,      // the last contact is gone: an empty log, ready for a new entry
};

// What Delete does before it deletes.
enum class DeleteStart {
    Nothing,        // the log is empty
    NeedsFrequency, // no frequency typed, and the contact is not known by its band
    Confirm,        // ask the operator, then delete
};

class ContactChange {
public:
    // What Save does before it writes, in the window's order: a failed US
    // check stops it at once; otherwise the band of `frequency` is shown (or
    // the message that it is in none) unless the contact keeps its band;
    // then a failed frequency or time check stops it.
    struct SaveStart {
        ContactCheck check;     // the first check failed; None writes the contact
        bool showsBand = false;
        double frequency = 0;   // the frequency as it will be stored
    };
    static SaveStart startSave(const ContactEntry& e);

    // The antenna a save stores: the caption of the option chosen in the
    // equipment window (-1: none chosen), else the contact's own antenna.
    static QString antenna(int chosen, const QStringList& captions, const QString& stored);

    // A save or delete follows the one contact instead of reading the whole
    // log again when the log had contacts and the log view is in sync.
    static bool followsOne(bool logEmpty, bool viewInSync) { return !logEmpty && viewInSync; }
    // After the contact was written; `followed`: the log view took it.
    static AfterChange afterSave(bool logWasEmpty, bool followed);

    static DeleteStart startDelete(const ContactEntry& e, bool logEmpty);
    // After the contact was deleted from a log of `contactsBefore` contacts.
    static AfterChange afterDelete(long long contactsBefore, bool followed);
};

} // namespace dx
