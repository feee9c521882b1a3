/*
 * Gets the log and the country list ready before the window opens, and reports the outcome as one
 * StartFiles value. The steps run in a fixed order: the folder, leftover scratch files, the log's
 * existence, its format, its schema, then the country list. Trouble with the folder or the log
 * returns at once with ok false and an error text, while milder events are gathered as notes and
 * the start goes on.
 */
#include "app/StartUp.h"

#include "exchange/JetReader.h"
#include "exchange/OldFormatConversion.h"
#include "platform/SafeFile.h"
#include "shared/AppPaths.h"
#include "store/CountryFile.h"
#include "store/DbEngine.h"
#include "store/LogFile.h"
#include "store/LogSchema.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace dx {

StartFiles prepareStartFiles()
{
    StartFiles r;
    // The user's data folder is made on first start; a folder that cannot
    // hold the files stops the start with a message naming it.
    const QString folderProblem = prepareAppFolder(appFolder());
    if (!folderProblem.isEmpty()) {
        r.ok = false;
        r.error = folderProblem;
        return r;
    }
    const QString log = logPath();
    // Files a killed earlier run was building beside the program's own.
    removeStaleScratchFiles(log, QStringLiteral(".building-"));
    removeStaleScratchFiles(countryPath(), QStringLiteral(".building-"));
    removeStaleScratchFiles(iniPath(), QStringLiteral(".part-"));
    const QFileInfo logInfo(log);
    // exists() follows the link, so a dangling one looks like a missing file; it is caught here
    // before createLog is tried on that path.
    if (logInfo.isSymLink() && !logInfo.exists()) {
        r.ok = false;
        r.error = QCoreApplication::translate("StartUp", "The log file %1 is a symbolic link to %2, which does not exist. "
                                 "No new log was made there.")
                      .arg(log, logInfo.symLinkTarget());
        return r;
    }
    if (!logInfo.exists()) {
        try {
            createLog(log);
            r.notes << QCoreApplication::translate("StartUp", "No log found: a new empty log was created (%1).").arg(log);
        } catch (const DbError& e) {
            r.ok = false;
            r.error = QCoreApplication::translate("StartUp", "The log file %1 does not exist and cannot be created: %2")
                          .arg(log, e.description);
            return r;
        }
    }
    LogCheck check = checkLogFile(log, &r.log);
    if (check.state == LogFileState::OldFormat) {
        const OldFormatStart c = offerOldFormatConversion(log, OldFormatKind::Log);
        if (c.converted) {
            r.notes << c.message;
            // The first result described the old file, so the converted one has to be checked in
            // its own right.
            check = checkLogFile(log, &r.log);
        } else if (!c.message.isEmpty()) {
            // The state stays OldFormat, so the test below still stops the start, now with the
            // reason the conversion gave.
            check.message = c.message;
        }
    }
    if (check.state != LogFileState::Ok || !r.log) {
        r.ok = false;
        r.error = check.message;
        r.log.reset();
        return r;
    }
    const SchemaUpgrade up = upgradeLog(*r.log);
    if (!up.ok) {
        r.ok = false;
        r.error = up.message;
        r.log.reset();
        return r;
    }
    // Going from schema 0 to 1 or later brings this note; an upgrade that starts at 1 does not.
    if (up.from < 1 && up.to >= 1)
        r.notes << QCoreApplication::translate("StartUp", "The log now keeps the UTC time of every contact.");
    // An upgrade set its connection up for its own work (a large page
    // cache): the window then opens the log afresh.
    if (up.from != up.to)
        r.log.reset();
    const QString countries = countryPath();
    if (JetReader::isJetFile(countries)) {
        const OldFormatStart c = offerOldFormatConversion(countries, OldFormatKind::Countries);
        // An old-format country list left unconverted stops the start, unlike a missing one, which
        // only earns a note when it cannot be built.
        if (!c.converted) {
            r.ok = false;
            r.error = !c.message.isEmpty()
                          ? c.message
                          : QCoreApplication::translate("StartUp", "The country list %1 is an old-format (Windows) file. It cannot be "
                                           "opened directly; it has not been changed.").arg(countries);
            return r;
        }
        r.notes << c.message;
    }
    if (!QFileInfo::exists(countries)) {
        try {
            const int n = buildCountryFile(kSystemCtyCsv, countries);
            r.notes << QCoreApplication::translate("StartUp", "Country list built from %1 (%2 countries).")
                           .arg(kSystemCtyCsv)
                           .arg(n);
        } catch (const DbError& e) {
            r.notes << QCoreApplication::translate("StartUp", "Country list %1 is missing and could not be built: %2")
                           .arg(countries, e.description);
        }
    }
    // Success does not promise an open log: r.log is null after an upgrade, so test it before use.
    return r;
}

} // namespace dx
