#pragma once
// The maintenance commands of dxskyvane-tool.  Each takes the arguments after
// its name and returns the process exit status (0 success, 2 usage error).
#include <QStringList>

namespace dx::cli {

// The log named on the command line, or the application folder's dx.mdb,
// brought up to date; empty (with the reason printed) when it is not a
// usable log.
QString usableLog(const QString& given);

int newLog(const QStringList& args);          // new-log PATH
int demoLog(const QStringList& args);         // demo-log COUNT PATH [SEED]
int countries(const QStringList& args);       // countries CTY_FILE PATH
int callbookImport(const QStringList& args);  // callbook-import SOURCE [DB]
int importAdif(const QStringList& args);      // import-adif FILE [LOG]
int exportAdif(const QStringList& args);      // export-adif [LOG] FILE
int importConfirmations(const QStringList& args); // import-confirmations [--service S] FILE [LOG]
int exportUnsent(const QStringList& args);    // export-unsent lotw|eqsl|card FILE [LOG]
int lookup(const QStringList& args);          // lookup CALL [LOCATOR] | [--from LOCATOR] (CALL... | -)
int convertOldLog(const QStringList& args);   // convert-old-log OLD NEW
int convertOldCountries(const QStringList& args); // convert-old-countries OLD NEW
// Not listed: the program's own reader of old-format files, run as a child
// process with limits (see exchange/JetSnapshot.h).
int readOldFormat(const QStringList& args);   // read-old-format OLD OUT

} // namespace dx::cli
