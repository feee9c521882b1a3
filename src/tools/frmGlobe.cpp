/*
 * Gives an otherwise empty dialog the object name that SplashWindow also uses.
 */
#include "tools/frmGlobe.h"

frmGlobe::frmGlobe(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGlobe"));
}
