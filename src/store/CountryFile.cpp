/*
 * Turns a comma-separated country list into a new SQLite file, or creates one that holds just an
 * empty country table. A build reads and parses the whole list in memory first, so a malformed
 * line stops it before the target's folder is touched. The rows then go into a scratch database in
 * one transaction, and that file is renamed to the target once its connection is closed. Signs of
 * longitude and GMT offset are turned during parsing, for a country and its aliases alike, so the
 * writing step stores the values as they are.
 */
#include "store/CountryFile.h"

#include "platform/SafeFile.h"
#include "store/DbEngine.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUuid>

namespace dx {

namespace {

const QString kSource = QStringLiteral("DXSkyvane.Countries");

// One alias of a country: a prefix, or a full call sign ("=" in the file),
// with the values it overrides (empty when it keeps the country's own).
struct CtyAlias {
    // The prefix or call itself, without the equals sign and the marks that follow it.
    QString text;
    bool exact = false;
    QString cq, itu, continent, latitude, longitude, gmt;
};

// One line of the list after conversion: longitude and gmt already have their signs turned, and
// aliases keeps the exact calls that ituPrefixes leaves out.
struct CtyRow {
    QString prefix, country, continent, itu, cq, gmt, latitude, longitude, ituPrefixes;
    QString dxcc; // the ADIF entity number
    QList<CtyAlias> aliases;
};

// A number text with its sign reversed, written as the source writes it:
// "-138.38" -> "138.38", "91.87" -> "-91.87", "0.0" stays.  With plusSign a
// positive result keeps an explicit "+" ("-9.0" -> "+9.0").
QString flipSign(QString t, bool plusSign)
{
    t = t.trimmed();
    if (t.isEmpty())
        return t;
    bool ok = false;
    // The number is parsed just to recognise zero. The sign is edited as text, so the digits stay
    // as spelled: "-75.50" gives "75.50", not "75.5".
    const double v = t.toDouble(&ok);
    // Zero carries no sign in the result: "-0.0" and "+0.0" both give "0.0", even with plusSign
    // set.
    if (ok && v == 0.0)
        return t.startsWith(u'-') || t.startsWith(u'+') ? t.mid(1) : t;
    if (t.startsWith(u'-'))
        return (plusSign ? QStringLiteral("+") : QString()) + t.mid(1);
    if (t.startsWith(u'+'))
        return u'-' + t.mid(1);
    return u'-' + t;
}

// The plain prefixes of the alias field: exact calls ("=...") dropped, the
// zone, position, continent and offset marks removed, each prefix once.
QString plainPrefixes(const QString& aliases)
{
    QStringList out;
    const QStringList tokens = aliases.split(u' ', Qt::SkipEmptyParts);
    for (const QString& token : tokens) {
        if (token.startsWith(u'='))
            continue;
        QString p;
        // The prefix ends at the first mark, so "K1(4)[7]" gives "K1" whatever follows.
        for (QChar c : token) {
            if (c == u'(' || c == u'[' || c == u'<' || c == u'{' || c == u'~')
                break;
            p += c;
        }
        // A token that begins with a mark has no prefix and is skipped. The first appearance
        // decides a prefix's place in the list.
        if (!p.isEmpty() && !out.contains(p))
            out << p;
    }
    return out.join(u',');
}

// "=K1ABC(4)[7]<40.1/75.2>{NA}~5.0~" -> the call and its overrides.  The
// position and offset marks use the file's conventions (west and GMT minus
// local positive) and are turned round as the country's own columns are.
CtyAlias parseAlias(const QString& token)
{
    CtyAlias a;
    QString t = token;
    if (t.startsWith(u'=')) {
        a.exact = true;
        t.remove(0, 1);
    }
    int i = 0;
    while (i < t.size() && !QStringLiteral("([<{~").contains(t[i]))
        a.text += t[i++];
    // Called with i on an opening mark; leaves i just behind the closing one. Stepping over the
    // opening mark first lets "~" serve as both. When the closing mark is missing, the value runs
    // to the end of the token and i passes the end, which stops the loop below.
    auto until = [&](QChar close) {
        QString v;
        ++i;
        while (i < t.size() && t[i] != close)
            v += t[i++];
        ++i;
        return v.trimmed();
    };
    // The marks may come in any order, and a repeated one replaces the earlier value. A character
    // that opens no mark is stepped over, so each pass advances.
    while (i < t.size()) {
        const QChar c = t[i];
        if (c == u'(')
            a.cq = until(u')');
        else if (c == u'[')
            a.itu = until(u']');
        else if (c == u'{')
            a.continent = until(u'}');
        else if (c == u'~')
            a.gmt = flipSign(until(u'~'), true);
        else if (c == u'<') {
            // "40.1/75.2" gives latitude "40.1" and longitude "-75.2". Without a slash the
            // longitude section is empty, and flipSign leaves it so.
            const QString pos = until(u'>');
            a.latitude = pos.section(u'/', 0, 0).trimmed();
            a.longitude = flipSign(pos.section(u'/', 1, 1), false);
        } else
            ++i;
    }
    return a;
}

CtyRow parseLine(const QString& raw, int lineNo, const QString& path)
{
    QString line = raw.trimmed();
    // The semicolon ends the record; left in place it would become part of the last field, the
    // aliases.
    if (line.endsWith(u';'))
        line.chop(1);
    const QStringList f = line.split(u',');
    // Fields are split at every comma with no quoting, so a comma inside a country name makes an
    // eleventh field and the line is refused.
    if (f.size() != 10)
        throw DbError(dberr::Other, kSource,
                      QCoreApplication::translate("CountryFile", "%1, line %2: expected 10 comma-separated fields, found %3.")
                          .arg(path).arg(lineNo).arg(f.size()));
    CtyRow r;
    r.prefix = f[0].trimmed();
    r.country = f[1].trimmed();
    r.continent = f[3].trimmed();
    r.cq = f[4].trimmed();
    r.itu = f[5].trimmed();
    r.latitude = f[6].trimmed();
    // "75.2" is stored as "-75.2", while an offset of "-9.0" becomes "+9.0" with its plus sign
    // written out.
    r.longitude = flipSign(f[7], false);
    r.gmt = flipSign(f[8], true);
    r.ituPrefixes = plainPrefixes(f[9]);
    r.dxcc = f[2].trimmed();
    for (const QString& token : f[9].split(u' ', Qt::SkipEmptyParts)) {
        CtyAlias a = parseAlias(token);
        // A token made of marks alone names no prefix or call, so it is not kept.
        if (!a.text.isEmpty())
            r.aliases << a;
    }
    if (r.prefix.isEmpty() || r.country.isEmpty())
        throw DbError(dberr::Other, kSource,
                      QCoreApplication::translate("CountryFile", "%1, line %2: the prefix or the country name is missing.")
                          .arg(path).arg(lineNo));
    return r;
}

QList<CtyRow> readCtyCsv(const QString& path)
{
    QFile f(path);
    // Tested apart from opening so that a missing file gets its own error number.
    if (!f.exists())
        throw DbError(dberr::FileNotFound, kSource, QCoreApplication::translate("CountryFile", "Could not find file '%1'.").arg(path));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw DbError(dberr::CannotOpen, kSource,
                      QCoreApplication::translate("CountryFile", "Cannot read '%1': %2.").arg(path, f.errorString()));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    QList<CtyRow> rows;
    for (int i = 0; i < lines.size(); ++i) {
        // Blank lines are skipped but still counted, so the line number in an error matches the
        // one a text editor shows.
        if (lines[i].trimmed().isEmpty())
            continue;
        rows << parseLine(lines[i], i + 1, path);
    }
    // An empty list is an error; otherwise a build would succeed with a country file that has no
    // countries.
    if (rows.isEmpty())
        throw DbError(dberr::Other, kSource, QCoreApplication::translate("CountryFile", "'%1' holds no countries.").arg(path));
    return rows;
}

// Both creators use this statement, so an empty file and a built one have the same country table.
// The columns are text because a numeric column would turn "+9.0" into 9.
QString countryTableDdl()
{
    return QStringLiteral(
        "CREATE TABLE dxcc ("
        " Prefix TEXT COLLATE NOCASE, Country TEXT COLLATE NOCASE,"
        " Continent TEXT COLLATE NOCASE, ITU TEXT COLLATE NOCASE, CQ TEXT COLLATE NOCASE,"
        " GMT TEXT COLLATE NOCASE, Latitude TEXT COLLATE NOCASE,"
        " Longitude TEXT COLLATE NOCASE, ITU_Prefixes TEXT COLLATE NOCASE)");
}

} // namespace

void createCountryFile(const QString& path)
{
    // Opening a database accepts a file that is already there, so the refusal has to come first.
    if (QFileInfo::exists(path))
        throw DbError(dberr::Other, kSource,
                      QCoreApplication::translate("CountryFile", "The file '%1' already exists; it has not been changed.").arg(path));
    Database::create(path)->execute(countryTableDdl());
}

int buildCountryFile(const QString& ctyCsvPath, const QString& outPath)
{
    if (QFileInfo::exists(outPath))
        throw DbError(dberr::Other, kSource,
                      QCoreApplication::translate("CountryFile", "The file '%1' already exists; it has not been changed.").arg(outPath));
    const QList<CtyRow> rows = readCtyCsv(ctyCsvPath);

    // Build beside the target and move into place only when complete, so a
    // failure never leaves a half-written country file.
    // What a build killed earlier left there goes first.
    removeStaleScratchFiles(outPath, QStringLiteral(".building-"));
    QString scratchError;
    const QString temp = createScratchFile(outPath, QStringLiteral(".building-"), &scratchError);
    if (temp.isEmpty())
        throw DbError(dberr::CannotOpen, kSource, scratchError);
    try {
        {
            // The inner block ends the connection before the rename below, so the file is moved
            // when nothing here holds it open.
            auto db = Database::create(temp);
            db->begin();
            db->execute(countryTableDdl());
            // Beside the country table: every alias with its overrides, the
            // exact calls among them, and each country's ADIF entity number,
            // both keyed by the country row.
            db->execute(QStringLiteral(
                "CREATE TABLE dxcc_alias (Entity INTEGER NOT NULL, Alias TEXT COLLATE NOCASE,"
                " Exact INTEGER NOT NULL, CQ TEXT, ITU TEXT, Continent TEXT, Latitude TEXT,"
                " Longitude TEXT, GMT TEXT)"));
            db->execute(QStringLiteral(
                "CREATE TABLE dxcc_entity (Entity INTEGER PRIMARY KEY, DXCC INTEGER)"));
            for (const CtyRow& r : rows) {
                db->execute(QStringLiteral("INSERT INTO dxcc (Prefix, Country, Continent, ITU, CQ, GMT,"
                                           " Latitude, Longitude, ITU_Prefixes)"
                                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {r.prefix, r.country, r.continent, r.itu, r.cq, r.gmt, r.latitude,
                             r.longitude, r.ituPrefixes});
                // Read straight after the country's insert, because the next execute replaces the
                // stored id.
                const qint64 entity = db->lastInsertId();
                bool numberOk = false;
                const int number = r.dxcc.toInt(&numberOk);
                // An entity number that is not a whole number is stored as null, and the country
                // is kept.
                db->execute(QStringLiteral("INSERT INTO dxcc_entity (Entity, DXCC) VALUES (?, ?)"),
                            {entity, numberOk ? QVariant(number) : QVariant()});
                for (const CtyAlias& a : r.aliases)
                    db->execute(QStringLiteral("INSERT INTO dxcc_alias (Entity, Alias, Exact, CQ, ITU,"
                                               " Continent, Latitude, Longitude, GMT)"
                                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                {entity, a.text, a.exact ? 1 : 0, a.cq, a.itu, a.continent,
                                 a.latitude, a.longitude, a.gmt});
            }
            db->commit();
        }
        // QFile::rename refuses an existing target, so a file that appeared at outPath during the
        // build is not overwritten.
        if (!QFile::rename(temp, outPath))
            throw DbError(dberr::CannotOpen, kSource,
                          QCoreApplication::translate("CountryFile", "Cannot write '%1'.").arg(outPath));
    } catch (...) {
        // The connection is already closed here, since leaving the inner block destroyed it, and
        // an uncommitted transaction went with it.
        removeScratchFile(temp);
        throw;
    }
    return int(rows.size());
}

} // namespace dx
