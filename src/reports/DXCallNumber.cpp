/*
 * Builds a bare QDialog named DXCallNumber, as CallAreaChooser is too.
 */
#include "reports/DXCallNumber.h"

DXCallNumber::DXCallNumber(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DXCallNumber"));
}
