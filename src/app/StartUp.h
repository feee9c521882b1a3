#pragma once
// The program's files at start: a missing application folder is created, a
// missing log is created empty, a missing country list is built from the
// system's country file, an old-format log or country list is converted when
// the operator agrees, and a folder or log that is not fit to use stops the
// start with a message naming it.
#include <QString>
#include <QStringList>

#include <memory>

namespace dx {

class Database;

struct StartFiles {
    bool ok = true;    // false: the program must not open the log
    QString error;     // what is wrong, naming the file
    QStringList notes; // status-line notes for the operator
    // The log, opened once for the checks and handed on to the window.
    std::shared_ptr<Database> log;
};

StartFiles prepareStartFiles();

} // namespace dx
