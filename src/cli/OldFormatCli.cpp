/*
 * Converts old-format logs and country lists, and offers the reader that dumps such a file. The
 * two conversions share convert and differ only in the kind, the command name and the word for
 * rows; the reader hands its arguments straight to JetSnapshot.
 */
#include "cli/ToolCli.h"

#include "exchange/JetSnapshot.h"
#include "exchange/OldFormatConversion.h"

#include <QTextStream>

namespace dx::cli {

namespace {

int convert(const QStringList& args, OldFormatKind kind, const char* usage, const char* rowsWord)
{
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: dxskyvane-tool " << usage << " OLD.mdb NEW.mdb\n";
        return 2;
    }
    // A progress line on long files, rewritten in place on a terminal.
    qint64 lastShown = 0;
    const OldFormatResult r = convertOldFormat(args[0], args[1], kind, [&](qint64 done, qint64 total) {
        // Files under 10000 rows stay silent. With 40000 rows a line appears after at least 2000
        // more rows since the last one, and again when done reaches total.
        if (total < 10000 || (done - lastShown < total / 20 && done < total))
            return;
        lastShown = done;
        err << "Converting " << args[0] << ": " << done << " of " << total << " rows\n";
        err.flush();
    });
    if (!r.ok) {
        err << args[0] << " could not be converted: " << r.error << " The old file has not been changed.\n";
        return 1;
    }
    QTextStream out(stdout);
    out << "Converted " << r.rows << ' ' << rowsWord << " from " << args[0] << " to " << args[1];
    if (!r.keptAs.isEmpty())
        out << "; the old file is kept as " << r.keptAs;
    out << "\n";
    return 0;
}

} // namespace

int convertOldLog(const QStringList& args)
{
    return convert(args, OldFormatKind::Log, "convert-old-log", "contacts");
}

int convertOldCountries(const QStringList& args)
{
    return convert(args, OldFormatKind::Countries, "convert-old-countries", "countries");
}

int readOldFormat(const QStringList& args)
{
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: dxskyvane-tool read-old-format OLD.mdb OUT\n";
        return 2;
    }
    // The result of writeSnapshot becomes the exit status of the process unchanged.
    return JetSnapshot::writeSnapshot(args[0], args[1]);
}

} // namespace dx::cli
