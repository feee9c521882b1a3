// dxskyvane-tool: maintenance commands for DX Skyvane's files.
#include "tools/ToolCli.h"

#include <QCoreApplication>
#include <QTextStream>

#include <functional>
#include <map>

// Looks the first argument up in a table of commands and runs the match, whose return value
// becomes the exit code. A missing or unknown command prints the usage to stderr and returns 2.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dxskyvane-tool"));
    // Names match exactly, including case. A new command needs an entry here and a line in the
    // usage text below, which is written by hand.
    const std::map<QString, std::function<int(const QStringList&)>> commands{
        {QStringLiteral("new-log"), dx::cli::newLog},
        {QStringLiteral("demo-log"), dx::cli::demoLog},
        {QStringLiteral("countries"), dx::cli::countries},
        {QStringLiteral("callbook-import"), dx::cli::callbookImport},
        {QStringLiteral("import-adif"), dx::cli::importAdif},
        {QStringLiteral("export-adif"), dx::cli::exportAdif},
        {QStringLiteral("convert-old-log"), dx::cli::convertOldLog},
        {QStringLiteral("convert-old-countries"), dx::cli::convertOldCountries},
    };
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    // The empty test must come first, as first() needs a non-empty list. Past this check the name
    // is known to be in the table, so at() below cannot throw.
    if (args.isEmpty() || !commands.count(args.first())) {
        err << "usage: dxskyvane-tool COMMAND [ARGS]\n"
               "  new-log PATH                 create an empty log\n"
               "  demo-log COUNT PATH [SEED]   create a demo log of COUNT contacts\n"
               "  countries CTY_FILE PATH      build the country list from cty.csv\n"
               "  callbook-import SOURCE [DB]  build callbook.db from the FCC amateur files\n"
               "  import-adif FILE [LOG]       add the contacts of an ADIF file to a log\n"
               "  export-adif [LOG] FILE       write a log as an ADIF file\n"
               "  convert-old-log OLD NEW      convert an old-format (.mdb) log\n"
               "  convert-old-countries OLD NEW  convert an old-format country list\n";
        return 2;
    }
    // Taking the name off leaves the command only its own arguments: "demo-log 500 PATH" passes on
    // 500 and PATH.
    const QString name = args.takeFirst();
    return commands.at(name)(args);
}
