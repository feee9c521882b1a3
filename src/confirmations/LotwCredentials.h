#pragma once
// The LoTW password in the desktop's keyring (Secret Service, through
// QtKeychain), stored under the service "DX Skyvane LoTW" and the LoTW user
// name.  It is never written to dx.ini or any other file: without a keyring
// the calls report NoKeyring and the caller asks for the password each time
// (askLotwPassword).  The jobs run in the event loop; each call answers
// through its callback exactly once.
#include <QString>

#include <functional>

namespace dx {

inline const QString kLotwKeyringService = QStringLiteral("DX Skyvane LoTW");

struct KeyringAnswer {
    enum class Outcome {
        Done,      // read: password holds it; write/remove: done
        NotFound,  // no password kept for this user name
        NoKeyring, // no keyring on this desktop (or it refused access)
        Failed,    // the keyring failed otherwise; message says how
    };
    Outcome outcome = Outcome::Failed;
    QString password;
    QString message;

    bool ok() const { return outcome == Outcome::Done; }
};

using KeyringCallback = std::function<void(const KeyringAnswer&)>;

void readLotwPassword(const QString& login, KeyringCallback done);
void writeLotwPassword(const QString& login, const QString& password, KeyringCallback done);
// Removing a password that is not there answers NotFound.
void removeLotwPassword(const QString& login, KeyringCallback done);

// Asks the operator for the LoTW password of login through dx::ui(); false
// when cancelled.  keyringMissing adds that the keyring could not keep it.
bool askLotwPassword(const QString& login, bool keyringMissing, QString& password);

} // namespace dx
