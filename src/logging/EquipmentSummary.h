#pragma once
// Beside the Equip button: the equipment the next save will write for the
// contact on screen ("Vertical · K3 · 100 W"), kept up to date as the
// equipment dialog or the shown contact changes.  It takes one line: a
// summary wider than the label is shown elided in the middle, whole in its
// tooltip and its accessible name.
#include <QLabel>

#include <functional>

class EquipmentDialog;

namespace dx {

class EquipmentSummary : public QLabel {
    Q_OBJECT
public:
    // equipment gives the equipment dialog once it exists (nullptr before);
    // storedAntenna the antenna the save keeps when no option is chosen.
    EquipmentSummary(std::function<EquipmentDialog*()> equipment, std::function<QString()> storedAntenna,
                     QWidget* parent = nullptr);

    // The summary of what a save would write now.
    static QString describe(const QString& antenna, const QString& otherAntenna, const QString& rig,
                            const QString& power);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The summary as drawn in the current width.
    QString shownText() const;

public slots:
    void refresh();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void showSummary(const QString& summary);
    void follow(EquipmentDialog* eq);
    std::function<EquipmentDialog*()> equipment_;
    std::function<QString()> storedAntenna_;
    EquipmentDialog* followed_ = nullptr;
};

} // namespace dx
