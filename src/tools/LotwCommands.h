#pragma once
// The Confirmations menu: the LoTW report downloaded and imported (only what
// is new since the last download), the contacts not yet sent signed and
// uploaded through TQSL and then marked sent, and the LoTW settings.
#include <QList>
#include <QSslCertificate>

namespace dx {

class LogSession;

// Confirmations > Download from LoTW: the password from the keyring (or
// asked), the report with a progress window that can cancel, then imported
// in one transaction; a failure shows why and changes nothing.
void downloadFromLotwCommand(LogSession& session);
// Confirmations > Upload to LoTW: the unsent contacts written to a file for
// TQSL; marked sent only when TQSL reports success.
void uploadToLotwCommand(LogSession& session);
// Confirmations > LoTW Settings...
void lotwSettingsCommand(LogSession& session);

// For tests: certificates the download trusts beside the system's, and its
// stall timeout (0: the default).
void setLotwDownloadTrust(const QList<QSslCertificate>& certificates, int timeoutMs = 0);

} // namespace dx
