/*
 * Decides, without touching window or log, how a save or delete begins and how the log is shown
 * afterwards.
 */
#include "logging/ContactChange.h"

namespace dx {

ContactChange::SaveStart ContactChange::startSave(const ContactEntry& e)
{
    SaveStart s;
    s.check = ContactWriter::check(e);
    // A frequency outside the bands still sets showsBand, so the window can say so before the
    // failed check stops the save.
    s.showsBand = s.check.field != ContactCheck::Field::US && !e.keepsBand();
    if (s.showsBand)
        s.frequency = e.storedFrequency();
    return s;
}

QString ContactChange::antenna(int chosen, const QStringList& captions, const QString& stored)
{
    // Both -1 and an index past the list keep the stored antenna.
    return chosen >= 0 && chosen < captions.size() ? captions.at(chosen) : stored;
}

AfterChange ContactChange::afterSave(bool logWasEmpty, bool followed)
{
    if (logWasEmpty)
        return AfterChange::ShowLog;
    return followed ? AfterChange::FollowContact : AfterChange::ReadLog;
}

DeleteStart ContactChange::startDelete(const ContactEntry& e, bool logEmpty)
{
    if (logEmpty)
        return DeleteStart::Nothing;
    // A band-only contact is deleted without a frequency.
    if (e.frequency.isEmpty() && (e.isNew || e.bandOnly == 0))
        return DeleteStart::NeedsFrequency;
    return DeleteStart::Confirm;
}

AfterChange ContactChange::afterDelete(long long contactsBefore, bool followed)
{
    // The count was taken before the delete, so 1 means the log is now empty.
    if (contactsBefore <= 1)
        return AfterChange::EmptyLog;
    return followed ? AfterChange::FollowContact : AfterChange::ReadLog;
}

} // namespace dx
