/*
 * Works out the UTC time of a contact from the date and time boxes, shows it beside them and gives
 * the value to store. Calls such as showStored, startNew and setLocal change the inputs and run
 * recompute, which fills readings_ with no, one or two possible UTC times, picks one in chosen_
 * and has refresh show it; valueToStore reads the same state. In UTC entry the boxes hold UTC and
 * the local time is shown instead. While the box texts still match a stored record, its stored UTC
 * is kept.
 */
#include "app/UtcTimeBox.h"

#include "shared/DateText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace dx {

namespace {
QDateTime toMinute(const QDateTime& utc) { return utc.addSecs(-utc.time().second()); }
} // namespace

UtcTimeBox::UtcTimeBox(QWidget* parent) : UtcTimeBox(LocalUtc(), parent) {}

UtcTimeBox::UtcTimeBox(const LocalUtc& clock, QWidget* parent) : QWidget(parent), clock_(clock)
{
    setObjectName(QStringLiteral("utcTime"));
    lblUtc = new QLabel(this);
    lblUtc->setObjectName(QStringLiteral("lblUtc"));
    lblUtc->setAccessibleName(tr("UTC time"));
    cboUtc = new QComboBox(this);
    cboUtc->setObjectName(QStringLiteral("cboUtc"));
    cboUtc->setAccessibleName(tr("UTC time of the repeated hour"));
    cboUtc->setToolTip(tr("The clocks went back this night: this local time came twice. "
                                      "Pick the UTC time of the contact."));
    cboUtc->hide();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(lblUtc);
    row->addWidget(cboUtc);
    row->addStretch();
    // activated comes from the operator's pick alone, so the index that refresh sets does not lead
    // back into choose.
    connect(cboUtc, &QComboBox::activated, this, &UtcTimeBox::choose);
}

// The texts are remembered beside the current ones; comparing the two later tells whether the
// operator has edited the record. A stored value that cannot be read counts as none.
void UtcTimeBox::showStored(const QString& dateText, const QString& timeText, const QVariant& storedUtc)
{
    date_ = storedDate_ = dateText;
    time_ = storedTime_ = timeText;
    stored_ = readUtcText(storedUtc);
    storedText_ = stored_ ? storedUtc.toString() : QString();
    hint_ = stored_ ? stored_->utc : QDateTime();
    recompute();
}

void UtcTimeBox::startNew(const QDateTime& hint)
{
    stored_.reset();
    storedText_.clear();
    hint_ = hint;
    recompute();
}

void UtcTimeBox::setLocal(const QString& dateText, const QString& timeText)
{
    date_ = dateText;
    time_ = timeText;
    recompute();
}

// The pick becomes the hint as well, so that after an edit recompute leans to the reading near it.
// A call while no hour is repeated is ignored.
void UtcTimeBox::choose(int reading)
{
    if (readings_.size() != 2 || reading < 0 || reading > 1)
        return;
    chosen_ = reading;
    hint_ = readings_[reading];
    refresh();
}

void UtcTimeBox::setUtcEntry(bool on)
{
    utcEntry_ = on;
    lblUtc->setAccessibleName(on ? tr("Local time") : tr("UTC time"));
    // Forgetting the stored value makes kept_ false, so what is saved next comes from the boxes
    // under their new meaning.
    stored_.reset();
    recompute();
}

QString UtcTimeBox::utcTimeText(const QTime& time, bool withSeconds)
{
    return time.toString(withSeconds ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

// Turns a record's local date and time into UTC texts for the boxes and returns them. The stored
// UTC is used when it can be read, else clock_ guesses from the local texts; if neither gives a
// time, the local texts are returned as they are.
std::pair<QString, QString> UtcTimeBox::showStoredAsUtc(const QString& localDate, const QString& localTime,
                                                         const QVariant& storedUtc)
{
    storedLocalDate_ = localDate;
    storedLocalTime_ = localTime;
    stored_ = readUtcText(storedUtc);
    storedText_ = stored_ ? storedUtc.toString() : QString();
    std::optional<QDateTime> utc;
    if (stored_) {
        utc = stored_->utc.toUTC();
    } else {
        const auto d = parseUserDate(localDate);
        const auto t = readTimeText(localTime);
        if (d && t)
            utc = clock_.guess(*d, *t);
    }
    if (utc && utc->isValid()) {
        date_ = shortDate(utc->toUTC().date());
        time_ = utcTimeText(utc->toUTC().time(), stored_ && stored_->withSeconds);
    } else {
        date_ = localDate;
        time_ = localTime;
    }
    storedDate_ = date_;
    storedTime_ = time_;
    hint_ = QDateTime();
    // Without a stored UTC the boxes' UTC is what a save stores.
    if (!stored_) {
        const auto d = parseUserDate(date_);
        const auto t = readTimeText(time_);
        if (d && t)
            stored_ = StoredUtc{QDateTime(*d, *t, QTimeZone::utc()), t->second() != 0};
        storedText_ = stored_ ? utcText(stored_->utc, stored_->withSeconds) : QString();
    }
    recompute();
    return {date_, time_};
}

std::optional<std::pair<QString, QString>> UtcTimeBox::localTexts() const
{
    if (!utcEntry_ || readings_.isEmpty())
        return std::nullopt;
    // An untouched record gets its own local texts back word for word, rather than a conversion
    // that might format them differently.
    if (kept_ && !storedLocalDate_.isEmpty() && readTimeText(storedLocalTime_))
        return std::make_pair(storedLocalDate_, storedLocalTime_);
    const QDateTime local = clock_.toLocal(readings_[0]);
    return std::make_pair(shortDate(local.date()), timeAmPm(local.time()));
}

std::pair<std::optional<QDate>, std::optional<QTime>> UtcTimeBox::startReading()
{
    readings_.clear();
    state_ = State::Unreadable;
    matched_ = -1;
    chosen_ = 0;
    localDate_ = QDate();
    return {parseUserDate(date_), readTimeText(time_)};
}

void UtcTimeBox::recomputeUtc()
{
    const auto [date, time] = startReading();
    if (date && time) {
        // UTC to local has one answer: no repeated or skipped hour here.
        const QDateTime utc(*date, *time, QTimeZone::utc());
        seconds_ = time->second() != 0;
        if (!utcText(utc, false).isEmpty()) {
            readings_ = {utc};
            state_ = State::Exact;
        }
    }
    kept_ = stored_ && date_ == storedDate_ && time_ == storedTime_;
    refresh();
}

void UtcTimeBox::recompute()
{
    if (utcEntry_) {
        recomputeUtc();
        return;
    }
    const auto [date, time] = startReading();
    if (date && time) {
        localDate_ = *date;
        seconds_ = time->second() != 0;
        // A local time stands for one UTC time, for two in the hour repeated when clocks go back,
        // or for none in the hour skipped when they go forward.
        const LocalReading r = clock_.read(*date, *time);
        if (r.kind == LocalReading::Exact) {
            readings_ = {r.utc};
            state_ = State::Exact;
        } else if (r.kind == LocalReading::Ambiguous) {
            readings_ = {r.utc, r.later};
            state_ = State::Repeated;
        } else if (r.kind == LocalReading::Skipped) {
            state_ = State::Skipped;
        }
        // A UTC time past the year 9999 cannot be stored: none is offered.
        if (std::any_of(readings_.cbegin(), readings_.cend(),
                        [](const QDateTime& u) { return utcText(u, false).isEmpty(); })) {
            readings_.clear();
            state_ = State::Unreadable;
        }
    }
    kept_ = stored_ && date_ == storedDate_ && time_ == storedTime_;
    if (kept_) {
        // Compared to the minute, so a box text of 14:58 still matches a stored 14:58:37.
        for (int i = 0; i < readings_.size(); ++i)
            if (toMinute(readings_[i]) == toMinute(stored_->utc))
                matched_ = i;
        if (matched_ < 0) {
            // Logged elsewhere, or read differently once: the stored time stands.
            readings_ = {stored_->utc};
            state_ = State::Exact;
            matched_ = 0;
        }
        chosen_ = matched_;
    } else if (readings_.size() == 2 && hint_.isValid()) {
        // A contact logged as it happens, or the other reading picked before:
        // the reading near that moment.  Else the first one.
        const qint64 first = qAbs(hint_.secsTo(readings_[0]));
        const qint64 second = qAbs(hint_.secsTo(readings_[1]));
        // With readings 05:30 and 06:30 UTC and a hint of 06:32, the distances are 3720 and 120
        // seconds, so the second is chosen. A hint from a day later is more than three hours from
        // both, and the first stands.
        chosen_ = second < first && second < 3 * 3600 ? 1 : 0;
    }
    refresh();
}

QString UtcTimeBox::textOf(const QDateTime& utc) const
{
    const QDateTime u = utc.toUTC();
    QString s = utcClockText(u);
    // The date is added only when UTC falls on another day than the local date: 21:00 at four
    // hours behind UTC is 01:00 the next day.
    if (u.date() != localDate_)
        s += u' ' + shortDate(u.date());
    return s;
}

QString UtcTimeBox::shownText() const
{
    if (state_ == State::Skipped)
        return tr("no such time");
    if (utcEntry_) {
        if (readings_.isEmpty())
            return QString();
        const QDateTime local = clock_.toLocal(readings_[0]);
        QString s = timeAmPm(local.time()) + u' ' + clock_.abbreviation(readings_[0]);
        if (local.date() != readings_[0].toUTC().date())
            s += u' ' + shortDate(local.date());
        return s;
    }
    return readings_.isEmpty() ? QString() : textOf(readings_[chosen_]);
}

void UtcTimeBox::refresh()
{
    const bool two = readings_.size() == 2;
    if (two) {
        // Refilling the list is not the operator's doing, so the box's signals are held back
        // meanwhile.
        const QSignalBlocker block(cboUtc);
        cboUtc->clear();
        for (const QDateTime& r : readings_)
            cboUtc->addItem(textOf(r) + QStringLiteral(" (") + clock_.abbreviation(r) + u')');
        cboUtc->setCurrentIndex(chosen_);
    }
    cboUtc->setVisible(two);
    lblUtc->setVisible(!two);
    lblUtc->setText(two ? QString() : shownText());
    lblUtc->setAccessibleDescription(shownText());
}

QVariant UtcTimeBox::valueToStore() const
{
    // With no stored time kept, unreadable boxes and a skipped hour both end here and give a null
    // value.
    if (readings_.isEmpty())
        return QVariant();
    if (utcEntry_)
        return kept_ ? QVariant(storedText_) : QVariant(utcText(readings_[0], seconds_));
    // An untouched record returns its stored text exactly. If the other reading was picked, the
    // gap between the two is added to the stored time: 05:30:37, with 06:30 picked over 05:30,
    // moves 3600 seconds to 06:30:37.
    if (kept_) {
        if (chosen_ == matched_)
            return storedText_;
        // The other reading of the repeated hour, seconds and all.
        return utcText(stored_->utc.addSecs(readings_[matched_].secsTo(readings_[chosen_])),
                       stored_->withSeconds);
    }
    return utcText(readings_[chosen_], seconds_);
}

} // namespace dx
