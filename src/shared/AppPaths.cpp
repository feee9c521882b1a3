/*
 * Decides which folder holds the program's files and builds their full paths from it.
 * currentAppFolderFacts gathers what the process can see, chooseAppFolder decides from those facts
 * alone, and appFolder joins the two. Nothing is cached, so each path call repeats the lookup.
 * Creating and checking the folder is a separate step, prepareAppFolder, which the path functions
 * do not call.
 */
#include "shared/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef DXSKYVANE_INSTALL_BINDIR
#define DXSKYVANE_INSTALL_BINDIR "/usr/local/bin"
#endif

namespace dx {

AppFolderChoice chooseAppFolder(const AppFolderFacts& facts)
{
    if (!facts.homeVariable.isEmpty())
        return {QDir::cleanPath(facts.homeVariable), AppFolderSource::Variable};
    // Being writable is not enough: an administrator can write to /usr/bin, and the log must still
    // not land there.
    if (!facts.executableFolder.isEmpty() && facts.executableFolderWritable
        && !isSystemProgramFolder(facts.executableFolder))
        return {facts.executableFolder, AppFolderSource::Executable};
    return {facts.dataFolder, AppFolderSource::DataFolder};
}

bool isSystemProgramFolder(const QString& folder)
{
    static const QStringList system{
        QStringLiteral("/bin"),       QStringLiteral("/sbin"),
        QStringLiteral("/usr/bin"),   QStringLiteral("/usr/sbin"),
        QStringLiteral("/usr/games"), QStringLiteral("/usr/local/bin"),
        QStringLiteral("/usr/local/sbin"), QStringLiteral("/usr/local/games"),
        QDir::cleanPath(QStringLiteral(DXSKYVANE_INSTALL_BINDIR)),
    };
    // Cleaning the path lets "/usr/bin/" match "/usr/bin". Whole paths are compared, so a folder
    // below one of these, such as "/usr/bin/tools", does not match.
    return system.contains(QDir::cleanPath(folder));
}

QString userDataFolder()
{
    // The generic location carries no application name, so the program's own folder is added
    // below.
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/dxskyvane"));
}

AppFolderFacts currentAppFolderFacts()
{
    AppFolderFacts f;
    f.homeVariable = qEnvironmentVariable("DXSKYVANE_HOME");
    if (!f.homeVariable.isEmpty())
        return f; // it wins: nothing else needs to be looked at
    // applicationDirPath needs an application object; before one exists the current folder stands
    // in.
    f.executableFolder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                      : QDir::currentPath();
    const QFileInfo exe(f.executableFolder);
    f.executableFolderWritable = exe.isDir() && exe.isWritable();
    f.dataFolder = userDataFolder();
    return f;
}

// The tests run in order and the first failure gives the reason. mkpath does its work inside the
// condition, so a missing folder is created on the way to the last test.
QString prepareAppFolder(const QString& folder)
{
    const QFileInfo info(folder);
    QString why;
    if (info.exists() && !info.isDir())
        why = QCoreApplication::translate("AppPaths", "it is a file, not a folder");
    else if (!info.exists() && !QDir().mkpath(folder))
        why = QCoreApplication::translate("AppPaths", "it does not exist and cannot be created");
    else if (!QFileInfo(folder).isWritable())
        why = QCoreApplication::translate("AppPaths", "you cannot write there");
    // The writable test above uses a new QFileInfo because info may still hold what it read before
    // mkpath created the folder.
    if (why.isEmpty())
        return {};
    // Both values go into one arg call, which replaces them in a single pass, so a "%2" inside a
    // folder name is left alone.
    return QCoreApplication::translate("AppPaths", "The folder %1 cannot hold the log and the country list: %2. "
                          "Set DXSKYVANE_HOME to a folder you can write.")
        .arg(QDir::toNativeSeparators(folder), why);
}

QString appFolder() { return chooseAppFolder(currentAppFolderFacts()).folder; }

// Examples: "C:\" gives "C:\dx.mdb", "D:\log" gives "D:\log\dx.mdb", and "/home/op" gives
// "/home/op/dx.mdb".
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
