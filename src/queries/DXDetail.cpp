#include "queries/DXDetail.h"

DXDetail::DXDetail(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DXDetail"));
}
