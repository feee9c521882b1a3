#pragma once
// What the LoTW download and the TQSL upload remember between runs, kept in
// dx.ini, section "LoTW": the report's address, the account's user name, the
// own call the report is asked for, the newest confirmation time of the last
// download (APP_LoTW_LASTQSL, sent as qso_qslsince next time), and TQSL's
// program, station location and call sign.  The password is never here: it
// lives in the desktop's keyring (LotwCredentials) or is asked each time.
#include <QString>

namespace dx {

inline const QString kLotwSection = QStringLiteral("LoTW");
inline const QString kLotwDefaultAddress = QStringLiteral("https://lotw.arrl.org/lotwuser/lotwreport.adi");

struct LotwSettings {
    QString address = kLotwDefaultAddress;
    QString login;           // the LoTW user name
    QString ownCall;         // qso_owncall; empty asks for every call of the account
    QString lastQsl;         // APP_LoTW_LASTQSL of the last imported report
    QString tqslProgram;     // empty: tqsl found on PATH
    QString stationLocation; // TQSL's station location used for signing
    QString certificateCall; // TQSL's -c; empty: the station location's call

    bool operator==(const LotwSettings&) const = default;

    // Missing values give the defaults above.
    static LotwSettings load(const QString& iniFile);
    // False when the file cannot be written.
    bool save(const QString& iniFile) const;
    // Writes only the last confirmation time (after a report was imported).
    static bool saveLastQsl(const QString& iniFile, const QString& lastQsl);
};

} // namespace dx
