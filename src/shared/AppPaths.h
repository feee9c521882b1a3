#pragma once
// Where the program finds its files: the application folder is the folder of
// the executable, unless DXSKYVANE_HOME names another one.
#include <QString>

namespace dx {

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
