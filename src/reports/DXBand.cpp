/*
 * Builds a bare QDialog named DXBand, a name BandMatrixWindow also takes.
 */
#include "reports/DXBand.h"

DXBand::DXBand(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DXBand"));
}
