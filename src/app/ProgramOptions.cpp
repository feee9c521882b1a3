/*
 * Sorts the command line into run, help, version or unknown option, and supplies the texts for
 * help and version. parseProgramOptions walks the arguments from the left and stops at the first
 * one that decides the outcome; two sets of names let it step over options meant for Qt. It prints
 * nothing itself, so acting on the result is left to the caller.
 */
#include "app/ProgramOptions.h"

#include <QSet>

#ifndef DXSKYVANE_VERSION
// The build may define its own value, which must be a string literal because programVersionText
// joins it to the literals beside it.
#define DXSKYVANE_VERSION "1.0.0"
#endif

namespace dx {
namespace {

// Options QApplication itself reads; those in the first set take a value.
const QSet<QString>& toolkitOptionsWithValue()
{
    static const QSet<QString> s{
        QStringLiteral("platform"),   QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"), QStringLiteral("plugin"),
        QStringLiteral("qmljsdebugger"), QStringLiteral("style"),
        QStringLiteral("stylesheet"), QStringLiteral("session"),
        QStringLiteral("display"),    QStringLiteral("geometry"),
        QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"), QStringLiteral("title"),
        QStringLiteral("name"),       QStringLiteral("visual"),
    };
    return s;
}

const QSet<QString>& toolkitFlags()
{
    static const QSet<QString> s{
        QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
        QStringLiteral("dograb"),  QStringLiteral("sync"),        QStringLiteral("testability"),
    };
    return s;
}

} // namespace

ProgramOptions parseProgramOptions(const QStringList& args)
{
    ProgramOptions r;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--"))
            break; // the rest is for the callbook
        // Plain words and a lone dash are not options and are passed over.
        if (a.size() < 2 || !a.startsWith(u'-'))
            continue;
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            r.action = ProgramAction::Help;
            return r;
        }
        if (a == QLatin1String("-v") || a == QLatin1String("--version")) {
            r.action = ProgramAction::Version;
            return r;
        }
        // One or two dashes are accepted alike: --style=fusion gives the name style with its value
        // inline, so no further argument is skipped.
        QString name = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
        const bool inlineValue = name.contains(u'=');
        name = name.section(u'=', 0, 0);
        if (toolkitOptionsWithValue().contains(name)) {
            // In "-style fusion" the value is the next argument; stepping over it keeps a value
            // that begins with a dash from being read as an option.
            if (!inlineValue)
                ++i;
            continue;
        }
        // A flag takes no value, so -sync=1 falls through and is reported as unknown.
        if (toolkitFlags().contains(name) && !inlineValue)
            continue;
        r.action = ProgramAction::UnknownOption;
        r.unknown = a;
        return r;
    }
    return r;
}

QString programUsage()
{
    return QStringLiteral(
        "usage: dxskyvane [OPTION]... [CALLBOOK-ARGUMENT]...\n"
        "DX Skyvane, a logbook for amateur radio operators who chase DX.\n"
        "\n"
        "  -h, --help     show this help and exit\n"
        "  -v, --version  show the version and exit\n"
        "\n"
        "Other arguments are handed to the callbook. The window toolkit's own options\n"
        "(-platform NAME, -style NAME, ...) are accepted.\n"
        "\n"
        "The log (dx.mdb), the country list (dxcc.mdb) and the settings (dx.ini) live in\n"
        "the application folder: the folder DXSKYVANE_HOME names when it is set, else the\n"
        "program's own folder when you can write there, else $XDG_DATA_HOME/dxskyvane\n"
        "(~/.local/share/dxskyvane), created on first start.\n");
}

QString programVersionText()
{
    return QStringLiteral("dxskyvane " DXSKYVANE_VERSION "\n");
}

} // namespace dx
