/*
 * Copies a rig's readings into the contact being entered, field by field, as long as the operator
 * has not filled that field. A change reported by the rig, a newly set rig and a newly started
 * entry all end in follow(), which does the writing. The flags freqTyped_ and modePicked_ are
 * raised by the entry's signals and dropped when another new entry begins, so they hold for one
 * contact. Rig mode names pass through logModeForRig() first, which answers only with names from
 * the log's own list.
 */
#include "radio/RigFollower.h"

#include "logging/BandPlan.h"
#include "store/ModeTable.h"
#include "radio/Rig.h"
#include "session/LogEntry.h"
#include "shared/NumText.h"


namespace dx {

namespace {

// Gives back the list's spelling rather than the caller's, so that the result can be compared with
// the entry's mode exactly.
QString inList(const QStringList& list, const QString& name)
{
    for (const QString& l : list)
        if (l.compare(name, Qt::CaseInsensitive) == 0)
            return l;
    return {};
}

// A data or image mode of the mode table (RTTY, Packet, FT8, PSK31, SSTV ...).
bool isLogDataMode(const QString& mode)
{
    // A blank mode is not a data mode, whatever kind the table gives for it.
    const ModeKind k = modeKind(mode);
    return !mode.trimmed().isEmpty() && (k == ModeKind::Data || k == ModeKind::Image);
}

} // namespace

QString logModeForRig(const QString& rigModeIn, const QStringList& logModes, const QString& current)
{
    const QString m = rigModeIn.trimmed().toUpper();
    if (m.isEmpty())
        return {};
    QString name;
    if (m == QLatin1String("USB") || m == QLatin1String("LSB") || m == QLatin1String("AM") ||
        m == QLatin1String("FM") || m == QLatin1String("CW") || m == QLatin1String("RTTY"))
        name = m;
    else if (m == QLatin1String("CWR"))
        name = QStringLiteral("CW");
    else if (m == QLatin1String("RTTYR"))
        name = QStringLiteral("RTTY");
    else if (m == QLatin1String("SAM") || m == QLatin1String("AMS") || m == QLatin1String("DSB") ||
             m == QLatin1String("SAL") || m == QLatin1String("SAH") || m == QLatin1String("AMN"))
        name = QStringLiteral("AM");
    else if (m == QLatin1String("WFM") || m == QLatin1String("FMN"))
        name = QStringLiteral("FM");
    else if (m.startsWith(QLatin1String("PKT"))) {
        // The rig says "data", not which data mode: keep the operator's.
        if (isLogDataMode(current) && !inList(logModes, current).isEmpty())
            return inList(logModes, current);
        // Reached when the entry holds no data mode of the list: PKTUSB over a current "USB" gives
        // FT8.
        name = QStringLiteral("FT8");
    } else
        return {};
    // A name the log's list lacks comes back empty, and follow() then leaves the mode alone.
    return inList(logModes, name);
}

RigFollower::RigFollower(LogEntry& entry, QObject* parent) : QObject(parent), entry_(entry)
{
    connect(&entry_, &LogEntry::frequencyTyped, this, [this] {
        if (entry_.isNew())
            freqTyped_ = true;
    });
    connect(&entry_, &LogEntry::modePicked, this, [this] {
        if (entry_.isNew())
            modePicked_ = true;
    });
    // The entry tells after the window's own handler cleared it.
    connect(&entry_, &LogEntry::started, this, &RigFollower::entryStarted);
}

void RigFollower::setRig(Rig* rig)
{
    // Without this the old rig's changes would go on calling follow(), and setting the same rig
    // twice would connect it twice.
    if (rig_)
        disconnect(rig_, nullptr, this, nullptr);
    rig_ = rig;
    if (rig_) {
        connect(rig_, &Rig::changed, this, &RigFollower::follow);
        follow();
    }
}

void RigFollower::entryStarted()
{
    freqTyped_ = false;
    modePicked_ = false;
    wasNew_ = entry_.isNew();
    follow();
}

void RigFollower::follow()
{
    if (!entry_.isNew()) {
        // Marks that the new entry ended, so that the next one starts with both flags cleared even
        // if no started signal announces it.
        wasNew_ = false;
        return;
    }
    if (!wasNew_) {
        // An entry began some other way (the first contact of an empty log).
        wasNew_ = true;
        freqTyped_ = false;
        modePicked_ = false;
    }
    // Without a frequency the mode is not taken over either.
    if (!rig_ || !rig_->isOpen() || rig_->frequency() <= 0)
        return;
    if (!freqTyped_) {
        const QString text = formatFrequency(rig_->frequency() / 1e6);
        if (entry_.frequency() != text)
            entry_.setFrequency(text);
        // The band is looked up from the rounded text, not the raw reading, so that label and box
        // agree at a band edge.
        if (auto row = BandPlan::find(numericValue(text)))
            entry_.setBand(row->label, QString::number(row->number));
        else
            // Shown as such; the save's band check refuses it with its message.
            entry_.setBand(kOutOfBand, QString());
    }
    if (!modePicked_) {
        const QString current = entry_.mode();
        const QString name = logModeForRig(rig_->mode(), entry_.modes(), current);
        if (!name.isEmpty() && name != current)
            entry_.setMode(name);
    }
}

} // namespace dx
