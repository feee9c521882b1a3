/*
 * Gives test programs a fixed environment and small logs to work on. initTestEnvironment runs
 * before the QApplication exists, because the platform is chosen when that is constructed. A
 * TempAppFolder redirects DXSKYVANE_HOME for its lifetime, and the log helpers create files inside
 * it that addContact then fills directly through SQL.
 */
#include "TestSupport.h"

#include "platform/DesktopNotifier.h"
#include "shared/DateText.h"
#include "store/DbEngine.h"
#include "store/LogFile.h"

#include <QApplication>
#include <QFile>

namespace dx::test {

void initTestEnvironment()
{
    // No test raises a notice on the desktop it runs on.
    struct Silent : dx::Notifier {
        void notify(const QString&, const QString&) override {}
    };
    // Static, so the pointer given to setNotifier stays valid until the program ends.
    static Silent silent;
    dx::setNotifier(&silent);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Expected local times rest on this zone: five hours behind UTC in winter, four in summer.
    qputenv("TZ", "America/New_York");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TempAppFolder::TempAppFolder()
{
    // Tells an unset variable from an empty one, so that the destructor can restore either. Nested
    // folders must therefore end in reverse order, as local objects do.
    hadPrevious_ = qEnvironmentVariableIsSet("DXSKYVANE_HOME");
    previous_ = qgetenv("DXSKYVANE_HOME");
    qputenv("DXSKYVANE_HOME", dir_.path().toUtf8());
}

TempAppFolder::~TempAppFolder()
{
    if (hadPrevious_)
        qputenv("DXSKYVANE_HOME", previous_);
    else
        qunsetenv("DXSKYVANE_HOME");
}

QString TempAppFolder::createLog() const
{
    const QString p = file(QStringLiteral("dx.mdb"));
    dx::createLog(p);
    return p;
}

QString TempAppFolder::createOldLog() const
{
    const QString p = createLog();
    auto db = Database::open(p);
    // A log of before the versions: none of their indexes either.
    for (const char* index : {"dx_contact_us", "dx_contact_qsl", "dx_contact_listdate", "dx_contact_location_wide",
                              "dx_contact_callsign_wide", "dx_contact_date_wide", "dx_contact_listdate_wide"})
        db->execute(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(index)));
    // SQLite refuses to drop a column that an index still uses, so the indexes go first.
    db->execute(QStringLiteral("ALTER TABLE dx_contact DROP COLUMN ContactUtc"));
    db->execute(QStringLiteral("PRAGMA user_version = 0"));
    return p;
}

bool TempAppFolder::installCountryList() const
{
    const QString built = qEnvironmentVariable("DX_TEST_BINARY_DIR") + QStringLiteral("/dxcc.mdb");
    // QFile::copy does not overwrite, so this also returns false when the folder already has a
    // dxcc.mdb.
    return QFile::exists(built) && QFile::copy(built, file(QStringLiteral("dxcc.mdb")));
}

qint64 addContact(const QString& logPath, const QVariantMap& values)
{
    // A complete contact, so a caller names only what matters to it. An empty map gives K1ABC on
    // 20 m SSB at 03:45 PM on 2026-12-01.
    QVariantMap v{{QStringLiteral("Frequency"), 14.225},
                  {QStringLiteral("Band"), 20},
                  {QStringLiteral("CallSign"), QStringLiteral("K1ABC")},
                  {QStringLiteral("ContactDate"), QStringLiteral("2026-12-01")},
                  {QStringLiteral("ContactTime"), QStringLiteral("03:45 PM")},
                  {QStringLiteral("Location"), QStringLiteral("Boston")},
                  {QStringLiteral("State"), QStringLiteral("MA")},
                  {QStringLiteral("StateDesig"), QStringLiteral("1")},
                  {QStringLiteral("US"), QStringLiteral("Y")},
                  {QStringLiteral("LocType"), QStringLiteral("Fixed")},
                  {QStringLiteral("Mode"), QStringLiteral("SSB")},
                  {QStringLiteral("Signal"), QStringLiteral("59")},
                  {QStringLiteral("RSTr"), QStringLiteral("57")},
                  {QStringLiteral("Comment"), QString()},
                  {QStringLiteral("QSL"), 0},
                  {QStringLiteral("QSL_Mgr"), QString()},
                  {QStringLiteral("Antenna"), QStringLiteral("Dipole")},
                  {QStringLiteral("AntennaOther"), QString()},
                  {QStringLiteral("Rig"), QStringLiteral("IC-7300")},
                  {QStringLiteral("Power"), 100}};
    for (auto it = values.begin(); it != values.end(); ++it) {
        // Accept any letter case for the column names.
        QString key = it.key();
        // "callsign" is turned into "CallSign" and replaces the default. A key that matches none
        // is added as a further column, which lets a caller set columns beyond these twenty.
        for (auto jt = v.begin(); jt != v.end(); ++jt)
            if (jt.key().compare(key, Qt::CaseInsensitive) == 0)
                key = jt.key();
        v[key] = it.value();
    }
    auto db = Database::open(logPath);
    QStringList cols = v.keys();
    QStringList marks;
    QVariantList vals;
    for (const QString& c : cols) {
        marks << QStringLiteral("?");
        vals << v.value(c);
    }
    // The names come from the map's keys and the values are bound in the same order, so quotes in
    // a value need no escaping.
    db->execute(QStringLiteral("INSERT INTO dx_contact (%1) VALUES (%2)")
                    .arg(cols.join(u','), marks.join(u',')),
                vals);
    return db->lastInsertId();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // A failed check returns from this function only: the test is marked as failed, but its caller
    // runs on.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

} // namespace dx::test
