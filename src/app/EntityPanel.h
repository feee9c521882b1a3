#pragma once
// The panel beside the entry fields: where the call sign being typed or
// shown is (entity and prefix, continent, zones, local time there), the
// bearings and distances from home, and what the log says about it.
#include "entities/Standings.h"

#include <QFrame>
#include <QPointer>
#include <QTimer>

class QComboBox;
class QLabel;

namespace dx {

class LogView;

class EntityPanel : public QFrame {
    Q_OBJECT
public:
    explicit EntityPanel(QWidget* parent = nullptr);

    // Follows these entry controls: the call sign, the band caption whose
    // "tag" property holds the band number, and the mode.
    void watch(QComboBox* callSign, QLabel* band, QComboBox* mode);
    // Keeps the log's standings in step with the contacts this view reports
    // as inserted, updated or deleted, and reads them again when it reloads.
    void followLog(LogView* view);
    // Makes the answer for the current entry now (it is otherwise made as
    // soon as the program is idle after a change).
    void refresh();

    // The call sign the panel answers for, and its standing.
    QString call() const { return call_; }
    const Standing& standing() const { return standing_; }

    QLabel* lblEntity = nullptr;
    QLabel* lblContinent = nullptr;
    QLabel* lblZones = nullptr;
    QLabel* lblLocalTime = nullptr;
    QLabel* lblShortPath = nullptr;
    QLabel* lblLongPath = nullptr;
    QLabel* lblDistance = nullptr;
    QLabel* lblStanding = nullptr;
    QLabel* lblCallContacts = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void schedule();
    void setValue(QLabel* label, const QString& caption, const QString& value);
    void showLocalTime();

    QPointer<QComboBox> callSign_;
    QPointer<QLabel> band_;
    QPointer<QComboBox> mode_;
    QTimer pending_;
    QTimer clock_;
    QString call_;
    Standing standing_;
};

} // namespace dx
