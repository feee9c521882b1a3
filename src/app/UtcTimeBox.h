#pragma once
// The UTC time a save will store, shown beside the Time box.  In the autumn
// hour that repeats, the local time has two readings: both are offered and
// the operator picks one.  In the spring hour that is skipped the local time
// does not exist, and the box says so.  A stored contact keeps its own UTC
// time for as long as its date and time texts are not changed.
// With UTC entry on, the Date and Time boxes hold the UTC date and 24-hour
// time, and the box shows the local time the save derives from them.
#include "shared/LocalUtc.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include <optional>
#include <utility>

class QComboBox;
class QLabel;

namespace dx {

class UtcTimeBox : public QWidget {
    Q_OBJECT
public:
    explicit UtcTimeBox(QWidget* parent = nullptr);
    UtcTimeBox(const LocalUtc& clock, QWidget* parent);

    // A stored contact is shown: its date and time texts and its stored UTC
    // value (null or unreadable: read from the local time).
    void showStored(const QString& dateText, const QString& timeText, const QVariant& storedUtc);
    // A new entry begins; of two readings the one nearer `hint` is offered first.
    void startNew(const QDateTime& hint);
    // The date or time box changed.
    void setLocal(const QString& dateText, const QString& timeText);
    // Picks the first (0) or second (1) reading of a repeated time.
    void choose(int reading);

    // Whether the Date and Time boxes hold UTC (24-hour) rather than local time.
    void setUtcEntry(bool on);
    bool utcEntry() const { return utcEntry_; }
    // With UTC entry: a stored contact is shown; gives the UTC date and time
    // texts for the boxes (from its stored UTC, else read from its local
    // columns; neither readable: the local texts as they are).
    std::pair<QString, QString> showStoredAsUtc(const QString& localDate, const QString& localTime,
                                                const QVariant& storedUtc);
    // With UTC entry: the local date and time texts a save stores for the
    // boxes' UTC ("12/22/2026", "09:58 AM"), none when they cannot be read.
    std::optional<std::pair<QString, QString>> localTexts() const;
    // "14:58" (or "14:58:07"), the UTC time form of the Time box.
    static QString utcTimeText(const QTime& time, bool withSeconds = false);

    enum class State { Unreadable, Exact, Repeated, Skipped };
    State state() const { return state_; }
    // The value the save writes into the UTC column (null when none).
    QVariant valueToStore() const;
    // What the box shows ("14:05 UTC"), for the messages of the save.
    QString shownText() const;

    QLabel* lblUtc = nullptr;
    QComboBox* cboUtc = nullptr;

private:
    void recompute();
    void recomputeUtc();
    // Empties the readings and reads the Date and Time boxes.
    std::pair<std::optional<QDate>, std::optional<QTime>> startReading();
    void refresh();
    QString textOf(const QDateTime& utc) const;

    LocalUtc clock_;
    QString date_, time_;
    QDate localDate_;
    bool seconds_ = false;
    // The stored contact's texts and UTC value, while they are on show.
    QString storedDate_, storedTime_;
    std::optional<StoredUtc> stored_;
    QString storedText_;
    bool kept_ = false;  // the texts are the stored ones: the stored UTC stands
    int matched_ = -1;   // the reading the stored UTC falls in, -1 none
    QDateTime hint_;
    QVector<QDateTime> readings_;
    int chosen_ = 0;
    State state_ = State::Unreadable;
    bool utcEntry_ = false;
    // With UTC entry, the shown contact's local texts: a save that leaves
    // the boxes as shown writes them back unchanged.
    QString storedLocalDate_, storedLocalTime_;
};

} // namespace dx
