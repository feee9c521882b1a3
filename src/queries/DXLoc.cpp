/*
 * Builds a bare dialog, setting nothing on it but its object name.
 */
#include "queries/DXLoc.h"

DXLoc::DXLoc(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DXLoc"));
}
