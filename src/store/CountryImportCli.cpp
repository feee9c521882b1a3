/*
 * Writes a notice to the error stream and returns 0.
 */
#include "tools/ToolCli.h"

#include <QTextStream>

namespace dx::cli {

int countries(const QStringList&)
{
    QTextStream(stderr) << "not available yet\n";
    return 0;
}

} // namespace dx::cli
