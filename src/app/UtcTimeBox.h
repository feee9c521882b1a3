#pragma once
// The UTC time a save will store, shown beside the Time box.  In the autumn
// hour that repeats, the local time has two readings: both are offered and
// the operator picks one.  In the spring hour that is skipped the local time
// does not exist, and the box says so.  A stored contact keeps its own UTC
// time for as long as its date and time texts are not changed.
#include "shared/LocalUtc.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include <optional>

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
};

} // namespace dx
