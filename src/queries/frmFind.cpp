/*
 * Builds a bare dialog and sets only its object name.
 */
#include "queries/frmFind.h"

frmFind::frmFind(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFind"));
}
