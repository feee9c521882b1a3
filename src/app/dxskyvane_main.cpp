// dxskyvane: the DX Skyvane logbook.
#include "app/DXMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DX"));
    QApplication::setApplicationDisplayName(QStringLiteral("DX"));
    QApplication::setApplicationVersion(QStringLiteral(DXSKYVANE_VERSION));
    DXMain w;
    w.show();
    return app.exec();
}
