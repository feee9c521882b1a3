/*
 * Builds an otherwise empty dialog whose object name is DXStats.
 */
#include "reports/DXStats.h"

DXStats::DXStats(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DXStats"));
}
