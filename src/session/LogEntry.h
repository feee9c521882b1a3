#pragma once
// The contact being entered, as the features that fill it see it (the rig
// follower, the callbook button): its call sign, frequency, band caption and
// mode, and whether a new contact is being entered.  The main window
// implements it over its entry boxes; a feature never touches those boxes.
#include <QObject>
#include <QString>
#include <QStringList>

namespace dx {

class LogEntry : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A new contact is being entered (not a stored one browsed).
    virtual bool isNew() const = 0;
    virtual QString callSign() const = 0;
    virtual void setCallSign(const QString& text) = 0;
    virtual QString frequency() const = 0;
    virtual void setFrequency(const QString& text) = 0;
    // The band caption and its band number ("" for none).
    virtual void setBand(const QString& caption, const QString& number) = 0;
    // Moves the keyboard focus to the frequency box.
    virtual void focusFrequency() = 0;
    // The mode list's names, in order, and the one chosen.
    virtual QStringList modes() const = 0;
    virtual QString mode() const = 0;
    // Chooses the mode spelled exactly so (nothing when the list lacks it).
    virtual void setMode(const QString& name) = 0;

signals:
    // The operator typed into the frequency box.
    void frequencyTyped();
    // The operator picked a mode.
    void modePicked();
    // A new entry began with New, after the window cleared the boxes.
    void started();
};

} // namespace dx
