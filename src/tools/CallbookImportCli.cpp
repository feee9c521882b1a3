/*
 * Writes a notice to stderr and returns 1, whatever the arguments.
 */
#include "tools/ToolCli.h"

#include <QTextStream>

namespace dx::cli {

int callbookImport(const QStringList&)
{
    QTextStream(stderr) << "not available yet\n";
    return 1;
}

} // namespace dx::cli
