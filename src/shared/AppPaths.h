#pragma once
// Where the program finds its files.  The application folder is, in order:
// the folder DXSKYVANE_HOME names; the folder of the executable when the
// operator can write there (a build tree, a copied folder) and it is not one
// of the system's program folders; otherwise the user's data folder,
// $XDG_DATA_HOME/dxskyvane (~/.local/share/dxskyvane).
#include <QString>

namespace dx {

enum class AppFolderSource { Variable, Executable, DataFolder };

// What the choice of the application folder depends on.
struct AppFolderFacts {
    QString homeVariable;      // DXSKYVANE_HOME, empty when unset
    QString executableFolder;  // folder of the running program
    bool executableFolderWritable = false;
    QString dataFolder;        // the user's data folder for this program
};

struct AppFolderChoice {
    QString folder;
    AppFolderSource source = AppFolderSource::Executable;
};

AppFolderChoice chooseAppFolder(const AppFolderFacts& facts);
// The facts of this process, read afresh on every call.
AppFolderFacts currentAppFolderFacts();
// /usr/bin and its kind, and the folder the build installs the programs to:
// installed programs keep their files in the user's data folder.
bool isSystemProgramFolder(const QString& folder);
// $XDG_DATA_HOME/dxskyvane, through QStandardPaths.
QString userDataFolder();
// Creates the folder when it is missing and checks that it can be written.
// Returns an empty text when it can be used, else a message naming it.
QString prepareAppFolder(const QString& folder);

QString appFolder();
// Joins the application folder and a file name: a drive root ("C:\", three
// characters, already ending in a separator) takes the name directly, any
// other folder gets a separator first.
QString joinAppPath(const QString& folder, const QString& fileName);
// Full paths of the program's files, built afresh on every call.
QString logPath();        // dx.mdb
QString countryPath();    // dxcc.mdb
QString iniPath();        // dx.ini
QString callbookPath();   // callbook.db
QString appFile(const QString& fileName);

} // namespace dx
