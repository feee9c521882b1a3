#pragma once
// Beside the Equip button: the equipment the next save will write for the
// contact on screen ("Vertical · K3 · 100 W"), kept up to date as the
// equipment dialog or the shown contact changes.
#include <QLabel>

#include <functional>

class frmEquipment;

namespace dx {

class EquipmentSummary : public QLabel {
    Q_OBJECT
public:
    // equipment gives the equipment dialog once it exists (nullptr before);
    // storedAntenna the antenna the save keeps when no option is chosen.
    EquipmentSummary(std::function<frmEquipment*()> equipment, std::function<QString()> storedAntenna,
                     QWidget* parent = nullptr);

    // The summary of what a save would write now.
    static QString describe(const QString& antenna, const QString& otherAntenna, const QString& rig,
                            const QString& power);

public slots:
    void refresh();

private:
    void follow(frmEquipment* eq);
    std::function<frmEquipment*()> equipment_;
    std::function<QString()> storedAntenna_;
    frmEquipment* followed_ = nullptr;
};

} // namespace dx
