// dxskyvane-tool lookup CALL [LOCATOR]: the country list's answer for a call
// sign, one "name: value" line each, for scripts.
#include "entities/CallResolver.h"
#include "entities/GreatCircle.h"
#include "entities/Maidenhead.h"
#include "cli/ToolCli.h"

#include <QTextStream>

namespace dx::cli {

int lookup(const QStringList& args)
{
    QTextStream err(stderr);
    if (args.isEmpty() || args.size() > 2) {
        err << "usage: dxskyvane-tool lookup CALL [LOCATOR]\n";
        return 2;
    }
    std::optional<GeoPoint> home;
    if (args.size() == 2) {
        home = locatorCentre(args[1]);
        if (!home) {
            err << "'" << args[1] << "' is not a locator of 4, 6, 8 or 10 characters (such as FN31, FN31pr or FN31pr45).\n";
            return 2;
        }
    }
    QTextStream out(stdout);
    const auto resolver = countryResolver();
    const CallInfo info = resolver->resolve(args[0]);
    if (!info.known()) {
        out << "entity: unknown\n";
        return 0;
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
    return 0;
}

} // namespace dx::cli
