#include "app/Application.h"

#include "platform/ProcessLocale.h"
#include "platform/Ui.h"
#include "store/DbEngine.h"

#include <exception>

namespace dx {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // Before any thread starts: see useCNumericLocale().
    useCNumericLocale();
}

void setProgramIdentity()
{
    QApplication::setApplicationName(QStringLiteral("DX"));
    QApplication::setApplicationDisplayName(QStringLiteral("DX"));
    QApplication::setApplicationVersion(QStringLiteral(DXSKYVANE_VERSION));
    QGuiApplication::setDesktopFileName(kDesktopId);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    return notifyGuarded(receiver, event, [&] { return QApplication::notify(receiver, event); });
}

bool notifyGuarded(QObject*, QEvent*, const std::function<bool()>& deliver)
{
    const QString source = QStringLiteral("DXSkyvane");
    try {
        return deliver();
    } catch (const DbError& e) {
        ShowError(QString(), e);
    } catch (const std::exception& e) {
        ShowError(QString(), dberr::Other, source, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowError(QString(), dberr::Other, source, QStringLiteral("Unexpected error."));
    }
    return false;
}

} // namespace dx
