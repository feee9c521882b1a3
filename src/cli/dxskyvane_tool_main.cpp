// dxskyvane-tool: maintenance commands for DX Skyvane's files.
#include "cli/ToolCli.h"
#include "entities/LogStandings.h"
#include "platform/ProcessLocale.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

#ifndef DXSKYVANE_VERSION
// Used only when the build defines no version. It must stay a string literal, because the
// --version output joins it to its neighbours at compile time.
#define DXSKYVANE_VERSION "1.0.0"
#endif

namespace {

// One row of the command table: it feeds the command list, the help for a single command and the
// dispatch in main.
struct Command {
    const char* name;
    const char* arguments;
    const char* summary;
    std::function<int(const QStringList&)> run;
};

// The table is built on the first call and shared afterwards, so pointers to its rows stay valid
// until the program ends. Its order is the order of the usage text.
const std::vector<Command>& commands()
{
    static const std::vector<Command> list{
        {"new-log", "PATH", "create an empty log", dx::cli::newLog},
        {"demo-log", "COUNT PATH [SEED]", "create a demo log of COUNT contacts", dx::cli::demoLog},
        {"countries", "CTY_FILE PATH", "build the country list from cty.csv", dx::cli::countries},
        {"callbook-import", "SOURCE [DB]", "build callbook.db from the FCC amateur files",
         dx::cli::callbookImport},
        {"import-adif", "FILE [LOG]", "add the contacts of an ADIF file to a log", dx::cli::importAdif},
        {"export-adif", "[LOG] FILE", "write a log as an ADIF file", dx::cli::exportAdif},
        {"import-confirmations", "[--service lotw|eqsl] FILE [LOG]",
         "mark the contacts a LoTW report or eQSL inbox file confirms", dx::cli::importConfirmations},
        {"export-unsent", "lotw|eqsl|card FILE [LOG]", "write the contacts not yet sent to a service as ADIF",
         dx::cli::exportUnsent},
        {"lookup", "CALL [LOCATOR] | [--from LOCATOR] (CALL... | -)",
         "where call signs are, and bearings from LOCATOR (\"-\": one a line from standard input)",
         dx::cli::lookup},
        {"convert-old-log", "OLD NEW", "convert an old-format (.mdb) log", dx::cli::convertOldLog},
        {"convert-old-countries", "OLD NEW", "convert an old-format country list",
         dx::cli::convertOldCountries},
    };
    return list;
}

QString usage()
{
    QString text = QStringLiteral("usage: dxskyvane-tool COMMAND [ARGS]\n"
                                  "       dxskyvane-tool COMMAND --help\n"
                                  "       dxskyvane-tool --help | --version\n");
    for (const Command& c : commands()) {
        const QString call = QStringLiteral("%1 %2").arg(QLatin1String(c.name), QLatin1String(c.arguments));
        // The negative width pads on the right: "new-log PATH" has 12 characters and gets 16
        // spaces. A longer call is not cut; its summary just starts further right.
        text += QStringLiteral("  %1 %2\n").arg(call, -28).arg(QLatin1String(c.summary));
    }
    text += QStringLiteral("A LOG left out is dx.mdb in the application folder (see dxskyvane --help).\n");
    return text;
}

bool isHelp(const QString& a) { return a == QLatin1String("--help") || a == QLatin1String("-h"); }

} // namespace

int main(int argc, char** argv)
{
    // The arguments are read before anything else, so help works anywhere.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!args.isEmpty() && isHelp(args.first())) {
        out << usage();
        return 0;
    }
    if (!args.isEmpty() && args.first() == QLatin1String("--version")) {
        out << "dxskyvane-tool " DXSKYVANE_VERSION "\n";
        return 0;
    }
    // Without arguments the name is empty: no command matches, and the usage text is printed with
    // status 2 but no "unknown" line.
    const QString name = args.value(0);
    // Handled ahead of the table, so it appears in no usage text and runs without the locale and
    // entity set-up below.
    if (name == QLatin1String("read-old-format")) {
        QCoreApplication app(argc, argv);
        return dx::cli::readOldFormat(args.mid(1));
    }
    const Command* command = nullptr;
    for (const Command& c : commands())
        if (name == QLatin1String(c.name))
            command = &c;
    if (!command) {
        if (!name.isEmpty())
            err << "dxskyvane-tool: unknown " << (name.startsWith(u'-') ? "option " : "command ") << name
                << "\n";
        err << usage();
        return 2;
    }
    // The commands count their arguments from the first one after the name, so the name has to go
    // before run is called.
    args.removeFirst();
    // Help is recognised at any position, so "new-log PATH --help" prints the help and creates
    // nothing.
    if (std::any_of(args.begin(), args.end(), isHelp)) {
        out << "usage: dxskyvane-tool " << command->name << " " << command->arguments << "\n"
            << command->summary << "\n";
        return 0;
    }
    // The application object comes before the locale call because on Unix its constructor applies
    // the locale of the environment, which would undo a numeric setting made earlier.
    QCoreApplication app(argc, argv);
    dx::useCNumericLocale();
    QCoreApplication::setApplicationName(QStringLiteral("dxskyvane-tool"));
    // Contacts written by a command keep their entity, as the window's do.
    dx::installEntityKeys();
    return command->run(args);
}
