/*
 * Sets only the object name; no controls or connections are made.
 */
#include "logging/frmEquipment.h"

frmEquipment::frmEquipment(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEquipment"));
}
