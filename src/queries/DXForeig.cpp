#include "queries/DXForeig.h"

DXForeig::DXForeig(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DXForeig"));
}
