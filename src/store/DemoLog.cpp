/*
 * Builds a synthetic log of random but plausible contacts. A call sign list is matched against the
 * prefixes of a country file to give a pool of stations, and each contact draws one of them plus a
 * band, mode, date and other fields from small tables. The random choices share one generator
 * seeded from the options, so adding, dropping or moving a draw changes what follows it. The
 * database is filled in a scratch file beside the target, in one transaction, and has to be closed
 * before it is renamed to the requested path.
 */
#include "store/LogSummary.h"
#include "store/DemoLog.h"

#include "platform/SafeFile.h"
#include "store/CountryFile.h"
#include "store/DbEngine.h"
#include "store/LogFile.h"
#include "shared/NumText.h"
#include "shared/LocalUtc.h"
#include "store/LogSchema.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QTime>
#include <QLocale>
#include <QRegularExpression>

#include <random>

namespace dx {

namespace {

const QString kSource = QStringLiteral("DXSkyvane.DemoLog");

struct Entity {
    QString name;
};

// Longest-prefix table of the country file: prefix -> entity name.
QHash<QString, QString> loadPrefixes(const QString& ctyFile)
{
    // An unreadable country file gives an empty map rather than an error; no call sign then
    // matches, and makeDemoLog stops with "No usable call signs".
    QHash<QString, QString> map;
    QFile f(ctyFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return map;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QStringList parts = line.split(u',');
        if (parts.size() < 10)
            continue;
        const QString name = parts[1];
        // The aliases start at the tenth field. Joining the rest with commas puts back an alias
        // field that the split cut apart.
        QString aliases = parts.mid(9).join(u',');
        aliases.remove(u';');
        // Only the part before a slash is the key, so "3D2/c" is stored as "3D2". A key met again
        // takes the later line's name.
        map.insert(parts[0].section(u'/', 0, 0).toUpper(), name);
        for (QString tok : aliases.split(u' ', Qt::SkipEmptyParts)) {
            // A leading '=' marks one exact call sign, not a prefix, so it has no place in a
            // prefix table.
            if (tok.startsWith(u'='))
                continue;
            // Zone and position overrides follow the prefix in brackets: "AB(4)[7]" is cut to
            // "AB".
            const qsizetype cut = tok.indexOf(QRegularExpression(QStringLiteral("[(\\[<{~]")));
            if (cut >= 0)
                tok.truncate(cut);
            if (!tok.isEmpty())
                map.insert(tok.toUpper(), name);
        }
    }
    return map;
}

// Tries the longest start of the call first, so a specific prefix beats a general one: "W1AW" is
// looked up as W1AW, W1A, W1, then W. Starts longer than six characters are not tried. Returns an
// empty string when nothing matches.
QString entityOf(const QHash<QString, QString>& prefixes, const QString& call)
{
    for (qsizetype n = std::min<qsizetype>(call.size(), 6); n > 0; --n) {
        auto it = prefixes.constFind(call.left(n));
        if (it != prefixes.constEnd())
            return *it;
    }
    return {};
}

// The first digit of the call, as text: "W1AW" gives "1". A call without a digit gives an empty
// string, which areaStates has no entry for.
QString callArea(const QString& call)
{
    for (QChar c : call)
        if (c.isDigit())
            return QString(c);
    return {};
}

// Frequencies are in MHz. The weight is relative to the sum of all weights, which makeDemoLog
// works out itself.
struct Band {
    int number;
    double low, high;
    int weight;
};

// The weights add up to 100, so each reads as a percentage: a quarter of the contacts fall on 20
// metres on average.
const Band kBands[] = {{160, 1.800, 2.000, 3}, {80, 3.500, 4.000, 8},  {40, 7.000, 7.300, 14},
                       {30, 10.100, 10.150, 5}, {20, 14.000, 14.350, 25}, {17, 18.068, 18.168, 9},
                       {15, 21.000, 21.450, 14}, {12, 24.890, 24.990, 6}, {10, 28.000, 29.700, 12},
                       {6, 50.000, 54.000, 4}};

// pick gives each slot the same chance, so repeating an entry makes it more common: CW fills 3 of
// the 14 slots here. The tables below use the same trick.
const char* const kModes[] = {"SSB", "USB", "LSB", "CW", "CW", "CW", "FM", "AM", "Packet", "RTTY", "FT8", "FT8", "Amtor", "Wetor"};
// "Other" is also tested by name in makeDemoLog, where it causes AntennaOther to be filled; rename
// both together.
const char* const kAntennas[] = {"G5RV", "Beam/Quad", "Beam/Quad", "LongWire", "Dipole", "Dipole", "Vertical", "Other", ""};
const char* const kOtherAntennas[] = {"HEXBEAM", "MOXON", "LOOP", "YAGI 3EL", "DELTA LOOP"};
const char* const kRigs[] = {"IC-7300", "FT-991A", "TS-590SG", "K3", "FT-DX10", "IC-7610", "FLEX-6600", "TS-2000"};
const char* const kComments[] = {"", "", "", "Nice signal", "Big pileup", "Worked through QRM",
                                 "First contact with this station", "Contest QSO", "DXpedition",
                                 "Weak but readable", "Long path", "Grey line opening",
                                 "Sked with a friend", "Mobile station", "QSB deep"};
const int kPowers[] = {5, 10, 50, 100, 100, 100, 100, 200, 400, 500, 1000, 1500};
const char* const kLocTypes[] = {"Fixed", "Fixed", "Fixed", "Portable", "Mobile", "DXpedition"};

// Keyed by the digit callArea returns. Alaska and Hawaii are not here because makeDemoLog
// recognises them by country name.
const QHash<QString, QStringList>& areaStates()
{
    static const QHash<QString, QStringList> m{
        {"0", {"CO", "IA", "KS", "MN", "MO", "NE", "ND", "SD"}},
        {"1", {"CT", "ME", "MA", "NH", "RI", "VT"}},
        {"2", {"NJ", "NY"}},
        {"3", {"DE", "DC", "MD", "PA"}},
        {"4", {"AL", "FL", "GA", "KY", "NC", "SC", "TN", "VA"}},
        {"5", {"AR", "LA", "MS", "NM", "OK", "TX"}},
        {"6", {"CA"}},
        {"7", {"AZ", "ID", "MT", "NV", "OR", "UT", "WA", "WY"}},
        {"8", {"MI", "OH", "WV"}},
        {"9", {"IL", "IN", "WI"}}};
    return m;
}

QString cityOf(const QString& state, std::mt19937& rng)
{
    static const QHash<QString, QStringList> cities{
        {"CO", {"Denver", "Boulder"}}, {"IA", {"Des Moines"}}, {"KS", {"Wichita"}},
        {"MN", {"Minneapolis", "Duluth"}}, {"MO", {"St. Louis", "Kansas City"}}, {"NE", {"Omaha"}},
        {"ND", {"Fargo"}}, {"SD", {"Sioux Falls"}}, {"CT", {"Newington", "Hartford"}},
        {"ME", {"Portland", "Bangor"}}, {"MA", {"Boston", "Worcester"}}, {"NH", {"Nashua"}},
        {"RI", {"Providence"}}, {"VT", {"Burlington"}}, {"NJ", {"Newark", "Trenton"}},
        {"NY", {"New York", "Buffalo", "Albany"}}, {"DE", {"Dover"}}, {"DC", {"Washington"}},
        {"MD", {"Baltimore"}}, {"PA", {"Philadelphia", "Pittsburgh"}}, {"AL", {"Huntsville"}},
        {"FL", {"Miami", "Orlando", "Tampa"}}, {"GA", {"Atlanta"}}, {"KY", {"Louisville"}},
        {"NC", {"Raleigh", "Charlotte"}}, {"SC", {"Columbia"}}, {"TN", {"Nashville", "Memphis"}},
        {"VA", {"Richmond", "Norfolk"}}, {"AR", {"Little Rock"}}, {"LA", {"New Orleans"}},
        {"MS", {"Jackson"}}, {"NM", {"Albuquerque"}}, {"OK", {"Tulsa"}},
        {"TX", {"Dallas", "Houston", "Austin", "San Antonio"}},
        {"CA", {"Los Angeles", "San Diego", "San Jose", "Sacramento"}}, {"AZ", {"Phoenix", "Tucson"}},
        {"ID", {"Boise"}}, {"MT", {"Billings"}}, {"NV", {"Las Vegas", "Reno"}}, {"OR", {"Portland", "Salem"}},
        {"UT", {"Salt Lake City"}}, {"WA", {"Seattle", "Spokane"}}, {"WY", {"Cheyenne"}},
        {"MI", {"Detroit", "Lansing"}}, {"OH", {"Columbus", "Cleveland", "Dayton"}},
        {"WV", {"Charleston"}}, {"IL", {"Chicago", "Springfield"}}, {"IN", {"Indianapolis"}},
        {"WI", {"Milwaukee", "Madison"}}, {"AK", {"Anchorage", "Fairbanks"}}, {"HI", {"Honolulu", "Hilo"}}};
    // The fallback keeps the list from being empty, which the index range below relies on.
    const QStringList list = cities.value(state, {QStringLiteral("Springfield")});
    return list[std::uniform_int_distribution<int>(0, int(list.size()) - 1)(rng)];
}

// N is deduced from the array, so a table can grow or shrink without touching the callers; each
// element is equally likely.
template <typename T, size_t N>
const T& pick(const T (&arr)[N], std::mt19937& rng)
{
    return arr[std::uniform_int_distribution<size_t>(0, N - 1)(rng)];
}

} // namespace

void makeDemoLog(const QString& path, const DemoLogOptions& opt)
{
    const QString callFile = opt.callFile.isEmpty()
                                 ? QStringLiteral("/usr/share/hamradio-files/MASTER.SCP")
                                 : opt.callFile;
    const QString ctyFile = opt.ctyFile.isEmpty() ? kSystemCtyCsv : opt.ctyFile;
    const QHash<QString, QString> prefixes = loadPrefixes(ctyFile);

    struct Station {
        QString call, country;
        bool us;
        QString state;
    };
    QVector<Station> stations;
    QFile f(callFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw DbError(dberr::FileNotFound, kSource,
                      QStringLiteral("Cannot read the call sign list %1.").arg(callFile));
    std::mt19937 rng(opt.seed);
    while (!f.atEnd()) {
        const QString call = QString::fromLatin1(f.readLine()).trimmed().toUpper();
        // Calls with a slash are passed over, as the prefix that counts may stand on either side
        // of it.
        if (call.isEmpty() || call.startsWith(u'#') || call.contains(u'/'))
            continue;
        QString country = entityOf(prefixes, call);
        if (country.isEmpty())
            continue;
        Station s{call, country, false, {}};
        // These names must match the country file's spelling exactly. A United States call whose
        // area has no states, such as one without a digit, is dropped.
        if (country == QLatin1String("United States")) {
            const QStringList states = areaStates().value(callArea(call));
            if (states.isEmpty())
                continue;
            s.us = true;
            // The state is drawn once per station, so repeated contacts with a call agree on it;
            // the city is drawn anew for each contact.
            s.state = states[std::uniform_int_distribution<int>(0, int(states.size()) - 1)(rng)];
        } else if (country == QLatin1String("Alaska")) {
            s.us = true;
            s.state = QStringLiteral("AK");
        } else if (country == QLatin1String("Hawaii")) {
            s.us = true;
            s.state = QStringLiteral("HI");
        }
        stations.push_back(s);
    }
    // Also guards the station draw below, whose upper bound is the list size minus one.
    if (stations.isEmpty())
        throw DbError(dberr::Other, kSource, QStringLiteral("No usable call signs in %1.").arg(callFile));

    // Built beside the target and moved into place only when complete: a
    // failure (a full disk) or a kill never leaves a half log.
    {
        const QFileInfo fi(path);
        // exists() follows links and is false for a dangling one, hence the separate link test.
        // Checking now avoids building a log that could not be put in place.
        if (fi.exists() || fi.isSymLink())
            throw DbError(dberr::Other, kSource, QStringLiteral("The file '%1' already exists.").arg(path));
    }
    removeStaleScratchFiles(path, QStringLiteral(".building-"));
    QString scratchError;
    const QString temp = createScratchFile(path, QStringLiteral(".building-"), &scratchError);
    if (temp.isEmpty())
        throw DbError(dberr::CannotOpen, kSource, scratchError);
    // Removes the scratch file on every exit by exception. It is declared before db and ins, so it
    // is destroyed after them, when the database is no longer held here.
    struct Discard {
        QString path;
        bool keep = false;
        ~Discard()
        {
            if (!keep)
                removeScratchFile(path);
        }
    } discard{temp};
    // createLog refuses a path that exists, so the reserved file has to go first.
    QFile::remove(temp); // the log is made by createLog, under the reserved name
    createLog(temp);
    auto db = Database::open(temp);
    // One transaction for all rows spares SQLite a commit per insert.
    db->begin();
    QSqlQuery ins(db->connection());
    // The values list in the loop is bound by position and must keep this order, with the UTC text
    // last.
    const QStringList cols = contactInsertColumns() + QStringList{contactUtcColumn()};
    const LocalUtc zone;
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    if (!ins.prepare(QStringLiteral("INSERT INTO dx_contact (%1) VALUES (%2)")
                         .arg(cols.join(u','), marks.join(u','))))
        throw Database::errorFrom(ins.lastError(), kSource);

    int totalWeight = 0;
    for (const Band& b : kBands)
        totalWeight += b.weight;
    const QDate first(2006, 1, 1);
    // Both ends of the day range can be drawn, so the last possible date is 1 December 2026.
    const int days = int(first.daysTo(QDate(2026, 12, 1)));
    // Every third contact is a station worked before: logs repeat calls.
    std::uniform_int_distribution<qsizetype> anyStation(0, stations.size() - 1);
    for (long long n = 0; n < opt.count; ++n) {
        // Drawn with replacement: how often a call repeats depends on the count compared with the
        // number of stations.
        const Station& st = stations[anyStation(rng)];
        int w = std::uniform_int_distribution<int>(0, totalWeight - 1)(rng);
        const Band* band = &kBands[0];
        // Walks the table, taking off each weight until w falls inside one. With w = 30, the first
        // four bands take off 3, 8, 14 and 5, leaving 0, which is below 25, so 20 metres is
        // chosen; 30 to 54 all land there.
        for (const Band& b : kBands) {
            if (w < b.weight) {
                band = &b;
                break;
            }
            w -= b.weight;
        }
        // Stays 2% of the width away from both band edges and rounds to whole kHz: halfway up 20
        // metres is 14.000 + 0.175 = 14.175.
        const double mhz = std::round((band->low + (band->high - band->low) *
                                       std::uniform_real_distribution<double>(0.02, 0.98)(rng)) * 1000.0) / 1000.0;
        const QString mode = QString::fromLatin1(pick(kModes, rng));
        const QString antenna = QString::fromLatin1(pick(kAntennas, rng));
        const QDate date = first.addDays(std::uniform_int_distribution<int>(0, days)(rng));
        const QTime time(std::uniform_int_distribution<int>(0, 23)(rng), std::uniform_int_distribution<int>(0, 59)(rng));
        const bool cw = mode == QLatin1String("CW");
        const QString rst = cw ? QStringLiteral("599") : QStringLiteral("59");
        // CW reports have three digits, here 379, 479 or 579; every other mode, digital ones
        // included, gets two, from 35 to 59.
        const QString rstr = cw ? QString::number(std::uniform_int_distribution<int>(3, 5)(rng)) + QStringLiteral("79")
                                : QString::number(std::uniform_int_distribution<int>(3, 5)(rng)) +
                                      QString::number(std::uniform_int_distribution<int>(5, 9)(rng));
        // A braced list is evaluated left to right, so the draws inside it happen in column order.
        // The C locale keeps AM and PM in English whatever the system language: 13:05 becomes
        // "01:05 PM".
        const QVariantList values{
            formatFrequency(mhz).toDouble(),
            band->number,
            st.call,
            date.toString(Qt::ISODate),
            st.us ? cityOf(st.state, rng) : st.country,
            QLocale::c().toString(time, QStringLiteral("hh:mm AP")),
            QString::fromLatin1(pick(kComments, rng)),
            rst,
            antenna,
            QString::fromLatin1(pick(kRigs, rng)),
            rstr,
            mode,
            double(pick(kPowers, rng)),
            st.us ? QStringLiteral("Y") : QStringLiteral("N"),
            st.us ? callArea(st.call) : QString(),
            QString::fromLatin1(pick(kLocTypes, rng)),
            st.us ? st.state : QString(),
            antenna == QLatin1String("Other") ? QString::fromLatin1(pick(kOtherAntennas, rng)) : QString(),
            std::uniform_int_distribution<int>(0, 9)(rng) < 4 ? 1 : 0,
            std::uniform_int_distribution<int>(0, 9)(rng) == 0 ? QStringLiteral("W3HNK") : QString(),
            utcText(*zone.guess(date, time), false),
        };
        for (int i = 0; i < values.size(); ++i)
            ins.bindValue(i, values[i]);
        if (!ins.exec())
            throw Database::errorFrom(ins.lastError(), kSource);
    }
    // Runs before the commit so that the contacts and their entities are stored together.
    resolvePendingEntities(*db); // each contact's entity, as a saved one has
    db->commit();
    // The query has to let go of the connection before the database is released, and the file
    // should be closed before it is renamed.
    ins = QSqlQuery();
    db.reset();
    const QFileInfo fi(path);
    // Checked again because something may have appeared at the path during the build.
    // QFile::rename does not overwrite an existing file either.
    if (fi.exists() || fi.isSymLink() || !QFile::rename(temp, path))
        throw DbError(dberr::CannotOpen, kSource, QStringLiteral("Cannot write '%1'.").arg(path));
    // Set only after the rename; any earlier exit still removes the scratch file.
    discard.keep = true;
}

} // namespace dx
