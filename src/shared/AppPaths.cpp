#include "shared/AppPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace dx {

QString appFolder()
{
    const QString home = qEnvironmentVariable("DXSKYVANE_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString joinAppPath(const QString& folder, const QString& fileName)
{
    if (folder.size() == 3 && folder.at(1) == u':')
        return folder + fileName;
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder + fileName;
    // A Windows-style folder keeps its own separator.
    const QChar sep = (folder.size() >= 2 && folder.at(1) == u':') ? u'\\' : u'/';
    return folder + sep + fileName;
}

QString appFile(const QString& fileName) { return joinAppPath(appFolder(), fileName); }
QString logPath() { return appFile(QStringLiteral("dx.mdb")); }
QString countryPath() { return appFile(QStringLiteral("dxcc.mdb")); }
QString iniPath() { return appFile(QStringLiteral("dx.ini")); }
QString callbookPath() { return appFile(QStringLiteral("callbook.db")); }

} // namespace dx
