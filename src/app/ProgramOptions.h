#pragma once
// The command line of dxskyvane, read before any window exists so that
// --help and --version work without a display.
#include <QString>
#include <QStringList>

namespace dx {

enum class ProgramAction { Run, Help, Version, UnknownOption };

struct ProgramOptions {
    ProgramAction action = ProgramAction::Run;
    QString unknown; // the option not understood
};

// `args` without the program name.  Arguments that are not options are left
// for the callbook; the window toolkit's own options (-platform, -style, ...)
// are let through.
ProgramOptions parseProgramOptions(const QStringList& args);
QString programUsage();
QString programVersionText();

} // namespace dx
