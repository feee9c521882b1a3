#pragma once
// The main window's entry boxes behind the LogEntry interface the features
// fill the contact through.
#include "session/LogEntry.h"

class DXMain;

namespace dx {

class MainEntry : public LogEntry {
    Q_OBJECT
public:
    // Connects to the window's boxes; create it after the window's own
    // handlers, so that `started` comes after New cleared the entry.
    explicit MainEntry(DXMain& main);

    bool isNew() const override;
    QString callSign() const override;
    void setCallSign(const QString& text) override;
    QString frequency() const override;
    void setFrequency(const QString& text) override;
    void setBand(const QString& caption, const QString& number) override;
    void focusFrequency() override;
    QStringList modes() const override;
    QString mode() const override;
    void setMode(const QString& name) override;

private:
    DXMain& main_;
};

} // namespace dx
