/*
 * Defines what a log file contains, creates new ones and decides whether an existing file can be
 * used as one. The column list is shared by the code that inserts contacts and the code that
 * verifies the table, so both follow one definition. Creation writes the tables and their default
 * rows in one transaction and then runs the schema upgrade. Checking goes from cheap file tests to
 * the file header and then to the tables and columns, and returns a state with a message for the
 * first problem found.
 */
#include "store/LogFile.h"

#include "store/DbEngine.h"
#include "store/LogSchema.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

namespace dx {

// The order is a contract: makeDemoLog binds its values by position against this list, so a column
// added or moved here must be matched there. ID is left out because SQLite assigns it, and the UTC
// column is appended by makeDemoLog itself.
const QStringList& contactInsertColumns()
{
    static const QStringList cols{
        QStringLiteral("Frequency"), QStringLiteral("Band"),       QStringLiteral("CallSign"),
        QStringLiteral("ContactDate"), QStringLiteral("Location"), QStringLiteral("ContactTime"),
        QStringLiteral("Comment"),   QStringLiteral("Signal"),     QStringLiteral("Antenna"),
        QStringLiteral("Rig"),       QStringLiteral("RSTr"),       QStringLiteral("Mode"),
        QStringLiteral("Power"),     QStringLiteral("US"),         QStringLiteral("StateDesig"),
        QStringLiteral("LocType"),   QStringLiteral("State"),      QStringLiteral("AntennaOther"),
        QStringLiteral("QSL"),       QStringLiteral("QSL_Mgr")};
    return cols;
}

const QStringList& defaultStates()
{
    // The fifty states and DC, in order of their codes. The two literals are joined before the
    // split, so the space after NE at the end of the first is needed to keep NE and NH apart.
    static const QStringList s = QStringLiteral(
        "AK AL AR AZ CA CO CT DC DE FL GA HI IA ID IL IN KS KY LA MA MD ME MI MN MO MS MT NC ND NE "
        "NH NJ NM NV NY OH OK OR PA RI SC SD TN TX UT VA VT WA WI WV WY").split(u' ');
    return s;
}

const QStringList& defaultLocationTypes()
{
    // The second entry is the one a new entry starts with.
    static const QStringList s{QStringLiteral("Portable"), QStringLiteral("Fixed"),
                               QStringLiteral("Mobile"), QStringLiteral("Maritime Mobile"),
                               QStringLiteral("Aeronautical Mobile"), QStringLiteral("DXpedition")};
    return s;
}

const QStringList& defaultModes()
{
    // The sixth entry (SSB) is the one a new entry starts with.
    static const QStringList s{QStringLiteral("AM"),     QStringLiteral("Amtor"), QStringLiteral("CW"),
                               QStringLiteral("FM"),     QStringLiteral("LSB"),   QStringLiteral("SSB"),
                               QStringLiteral("USB"),    QStringLiteral("Packet"), QStringLiteral("Wetor"),
                               QStringLiteral("RTTY"),   QStringLiteral("PSK31"), QStringLiteral("FT8"),
                               QStringLiteral("FT4"),    QStringLiteral("SSTV")};
    return s;
}

// Throws DbError if the path is taken or the upgrade reports a failure. The path must be free even
// of an empty file, which is why makeDemoLog removes its reserved file before calling.
void createLog(const QString& path)
{
    // A new log is made only at a plain path that does not exist: never
    // through a symbolic link, dangling or not, to wherever it points.
    const QFileInfo fi(path);
    // Tested before exists(), which follows the link: it would be false for a dangling link and
    // let the creation go ahead.
    if (fi.isSymLink())
        throw DbError(dberr::Other, QStringLiteral("DXSkyvane.Database"),
                      QCoreApplication::translate("LogFile", "The file '%1' is a symbolic link to '%2'; no new log is made there.")
                          .arg(path, fi.symLinkTarget()));
    if (fi.exists())
        throw DbError(dberr::Other, QStringLiteral("DXSkyvane.Database"),
                      QCoreApplication::translate("LogFile", "The file '%1' already exists.").arg(path));
    auto db = Database::create(path);
    // Tables, indexes and default rows are committed together, as SQLite also covers CREATE
    // statements by a transaction.
    db->begin();
    // COLLATE NOCASE makes comparisons ignore the case of ASCII letters, so "w1aw" finds "W1AW";
    // the indexes take over the collation of their columns. AUTOINCREMENT keeps the ID of a
    // deleted contact from being given out again.
    const char* ddl[] = {
        "CREATE TABLE dx_contact ("
        " ID INTEGER PRIMARY KEY AUTOINCREMENT,"
        " Frequency REAL, Band INTEGER,"
        " CallSign TEXT COLLATE NOCASE, ContactDate TEXT COLLATE NOCASE,"
        " ContactTime TEXT COLLATE NOCASE, Location TEXT COLLATE NOCASE,"
        " State TEXT COLLATE NOCASE, StateDesig TEXT COLLATE NOCASE, US TEXT COLLATE NOCASE,"
        " LocType TEXT COLLATE NOCASE, Mode TEXT COLLATE NOCASE, Signal TEXT COLLATE NOCASE,"
        " RSTr TEXT COLLATE NOCASE, Comment TEXT COLLATE NOCASE, QSL INTEGER NOT NULL DEFAULT 0,"
        " QSL_Mgr TEXT COLLATE NOCASE, Antenna TEXT COLLATE NOCASE,"
        " AntennaOther TEXT COLLATE NOCASE, Rig TEXT COLLATE NOCASE, Power REAL)",
        "CREATE INDEX dx_contact_callsign ON dx_contact (CallSign)",
        "CREATE INDEX dx_contact_location ON dx_contact (Location)",
        "CREATE INDEX dx_contact_state ON dx_contact (State)",
        "CREATE INDEX dx_contact_date ON dx_contact (ContactDate)",
        "CREATE TABLE states (State TEXT COLLATE NOCASE)",
        "CREATE TABLE LocationType (location_type TEXT COLLATE NOCASE)",
        "CREATE TABLE mode (mode TEXT COLLATE NOCASE)",
    };
    for (const char* s : ddl)
        db->execute(QString::fromLatin1(s));
    // The default rows go in by list order, which matters for the lists whose starting entry is
    // known by its position.
    for (const QString& s : defaultStates())
        db->execute(QStringLiteral("INSERT INTO states (State) VALUES (?)"), {s});
    for (const QString& s : defaultLocationTypes())
        db->execute(QStringLiteral("INSERT INTO LocationType (location_type) VALUES (?)"), {s});
    for (const QString& s : defaultModes())
        db->execute(QStringLiteral("INSERT INTO mode (mode) VALUES (?)"), {s});
    db->commit();
    // A new log takes the same steps as an old one opened for the first time.
    const SchemaUpgrade up = upgradeLog(*db);
    // upgradeLog reports failure in its result, which is turned into an exception here so that
    // callers have one kind of error to handle.
    if (!up.ok)
        throw DbError(dberr::Other, QStringLiteral("DXSkyvane.Database"), up.message);
}

// Returns one "table.column" entry for each column not found, such as "dx_contact.QSL_Mgr", or an
// empty list when all are there. Only reads the schema.
QStringList missingLogColumns(Database& db)
{
    struct Need {
        const char* table;
        QStringList columns;
    };
    const Need needs[] = {
        {"dx_contact", QStringList{QStringLiteral("ID")} + contactInsertColumns()},
        {"states", {QStringLiteral("State")}},
        {"LocationType", {QStringLiteral("location_type")}},
        {"mode", {QStringLiteral("mode")}},
    };
    QStringList missing;
    for (const Need& n : needs) {
        const QString table = QString::fromLatin1(n.table);
        const QString type = db.scalar(QStringLiteral("SELECT type FROM sqlite_master WHERE "
                                                      "type IN ('table','view') AND name = ? COLLATE NOCASE"),
                                       {table})
                                 .toString();
        // An absent table is not reported here; checkLogFile has already dealt with those before
        // it calls this.
        if (type.isEmpty())
            continue;
        // A view gets a single entry and its columns are not looked at, since SQLite cannot insert
        // into a plain view.
        if (type != QLatin1String("table")) {
            missing << QCoreApplication::translate("LogFile", "%1 (a view, not a table)").arg(table);
            continue;
        }
        // SQLite column names ignore case, so both sides are compared in lower case while the
        // message keeps the usual spelling.
        QSet<QString> have;
        QSqlQuery q = db.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
        while (q.next())
            have.insert(q.value(0).toString().toLower());
        for (const QString& c : n.columns)
            if (!have.contains(c.toLower()))
                missing << table + u'.' + c;
    }
    return missing;
}

// The caller may pass null for opened. When it is given, it receives the open database only if
// every check passes, and is left as it was otherwise.
LogCheck checkLogFile(const QString& path, std::shared_ptr<Database>* opened)
{
    QFileInfo fi(path);
    // exists() looks at the link's target, so this pair of tests is true only for a dangling link,
    // which gets a message naming the target.
    if (fi.isSymLink() && !fi.exists())
        return {LogFileState::Missing,
                QCoreApplication::translate("LogFile", "The log file %1 is a symbolic link to %2, which does not exist.")
                    .arg(path, fi.symLinkTarget())};
    if (!fi.exists())
        return {LogFileState::Missing, QCoreApplication::translate("LogFile", "The log file %1 does not exist.").arg(path)};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {LogFileState::Unreadable,
                QCoreApplication::translate("LogFile", "The log file %1 cannot be read: %2.").arg(path, f.errorString())};
    // The old-format signature takes bytes 4 to 18, so 32 bytes are enough. A shorter file just
    // yields a shorter array and matches none of the signatures.
    const QByteArray head = f.read(32);
    f.close();
    if (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB")
        return {LogFileState::OldFormat,
                QCoreApplication::translate("LogFile", "The log file %1 is an old-format (Windows) log. It cannot be opened "
                               "directly; it has not been changed.").arg(path)};
    // SQLite accepts an empty file as a new, empty database; this test turns it down before the
    // open.
    if (!head.startsWith("SQLite format 3"))
        return {LogFileState::NotADatabase,
                QCoreApplication::translate("LogFile", "The log file %1 is not a DX Skyvane log database.").arg(path)};
    try {
        auto db = Database::open(path);
        // Names are lowered in the query, so the names compared below must be in lower case too.
        // Views are let through here, so that missingLogColumns can report them as views instead
        // of as absent tables.
        QSqlQuery q = db->query(QStringLiteral(
            "SELECT lower(name) FROM sqlite_master WHERE type IN ('table','view')"));
        QStringList tables;
        while (q.next())
            tables << q.value(0).toString();
        QStringList missing;
        for (const char* t : {"dx_contact", "states", "locationtype", "mode"})
            if (!tables.contains(QLatin1String(t)))
                missing << QString::fromLatin1(t);
        if (!missing.isEmpty())
            return {LogFileState::MissingTables,
                    QCoreApplication::translate("LogFile", "The log file %1 lacks the table(s) %2.")
                        .arg(path, missing.join(QStringLiteral(", ")))};
        // Comes after the table check, because missingLogColumns passes over tables it does not
        // find.
        const QStringList columns = missingLogColumns(*db);
        if (!columns.isEmpty())
            return {LogFileState::MissingColumns,
                    QCoreApplication::translate("LogFile", "The log file %1 lacks the column(s) %2. It has not been changed.")
                        .arg(path, columns.join(QStringLiteral(", ")))};
        if (opened)
            *opened = db;
    } catch (const DbError& e) {
        return {LogFileState::NotADatabase,
                QCoreApplication::translate("LogFile", "The log file %1 cannot be opened: %2").arg(path, e.description)};
    }
    // The default LogCheck stands for a log that passed every test.
    return {};
}

} // namespace dx
