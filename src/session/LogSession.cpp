/*
 * Opens the log from the application folder; each open() replaces db, so its reference lasts only
 * while that handle is held.
 */
#include "session/LogSession.h"

#include "shared/AppPaths.h"
#include "store/DbEngine.h"

namespace dx {

LogSession::LogSession(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("logSession")); }

LogSession::~LogSession() = default;

QString LogSession::path() const { return logPath(); }

Database& LogSession::open()
{
    db = Database::open(logPath());
    return *db;
}

} // namespace dx
