// dxskyvane-tool lookup: the country list's answer for call signs, one
// "name: value" line each, for scripts.
//   lookup CALL [LOCATOR]                  one call, as it always was
//   lookup [--from LOCATOR] CALL...        several calls, one block each
//   lookup [--from LOCATOR] -              call signs from standard input
// The country list is read once, so a script pays one start-up for many calls.
#include "entities/CallResolver.h"
#include "entities/GreatCircle.h"
#include "entities/Maidenhead.h"
#include "cli/ToolCli.h"

#include <QTextStream>

#include <cstdio>

namespace dx::cli {

namespace {

constexpr const char* kUsage =
    "usage: dxskyvane-tool lookup CALL [LOCATOR]\n"
    "       dxskyvane-tool lookup [--from LOCATOR] CALL...\n"
    "       dxskyvane-tool lookup [--from LOCATOR] -   (call signs from standard input, one a line)\n";

void printCall(QTextStream& out, const CallResolver& resolver, const QString& call,
               const std::optional<GeoPoint>& home)
{
    const CallInfo info = resolver.resolve(call);
    if (!info.known()) {
        out << "entity: unknown\n";
        return;
    }
    out << "entity: " << info.name << "\n"
        << "dxcc: " << (info.dxcc > 0 ? QString::number(info.dxcc) : QString()) << "\n"
        << "prefix: " << info.prefix << "\n"
        << "continent: " << info.continent << "\n"
        << "cq: " << info.cq << "\n"
        << "itu: " << info.itu << "\n";
    if (home) {
        const PathInfo p = greatCircle(*home, info.position);
        out << "short-path: " << bearingText(p.shortPath) << "\n"
            << "long-path: " << bearingText(p.longPath) << "\n"
            << "distance-km: " << qRound64(p.shortKm) << "\n";
    }
}

bool readLocator(const QString& text, std::optional<GeoPoint>& home, QTextStream& err)
{
    home = locatorCentre(text);
    if (!home)
        err << "'" << text << "' is not a locator of 4, 6, 8 or 10 characters (such as FN31, FN31pr or FN31pr45).\n";
    return home.has_value();
}

} // namespace

int lookup(const QStringList& args)
{
    QTextStream err(stderr);
    std::optional<GeoPoint> home;
    QStringList calls;
    bool from = false;
    bool fromInput = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--from")) {
            if (from || i + 1 == args.size()) {
                err << kUsage;
                return 2;
            }
            from = true;
            if (!readLocator(args[++i], home, err))
                return 2;
        } else if (a == QLatin1String("-")) {
            fromInput = true;
        } else if (a.startsWith(u'-')) {
            err << "dxskyvane-tool lookup: unknown option " << a << "\n" << kUsage;
            return 2;
        } else {
            calls << a;
        }
    }
    if ((calls.isEmpty() && !fromInput) || (fromInput && !calls.isEmpty())) {
        err << kUsage;
        return 2;
    }
    // The one-call form, "lookup CALL [LOCATOR]", prints one block as it
    // always did; every other form prints each block under its call sign,
    // with an empty line after it.
    const bool single = !from && !fromInput && calls.size() <= 2;
    if (single && calls.size() == 2) {
        if (!readLocator(calls.takeLast(), home, err))
            return 2;
    }

    QTextStream out(stdout);
    const auto resolver = countryResolver();
    if (single) {
        printCall(out, *resolver, calls.first(), home);
        return 0;
    }
    auto block = [&](const QString& call) {
        out << "call: " << call << "\n";
        printCall(out, *resolver, call, home);
        out << "\n";
        // A script reading the answers as it writes the calls gets each at once.
        out.flush();
    };
    if (!fromInput) {
        for (const QString& call : calls)
            block(call);
        return 0;
    }
    QTextStream in(stdin);
    QString line;
    while (in.readLineInto(&line)) {
        const QString call = line.trimmed();
        if (!call.isEmpty())
            block(call);
    }
    return 0;
}

} // namespace dx::cli
