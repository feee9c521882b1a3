#include "entities/CallResolver.h"

#include "shared/AppPaths.h"
#include "store/DbEngine.h"

#include <QDateTime>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace dx {

namespace {

int zone(const QString& t, int none)
{
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : none;
}

double number(const QString& t)
{
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    return ok ? v : qQNaN();
}

bool hasTable(Database& db, const QString& name)
{
    return !db.scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"),
                      {name})
                .isNull();
}

// K1ABC with area 4 -> K4ABC: the last digit before the letters of the
// suffix is the call area.  A call without one is left as it is.
QString withCallArea(const QString& call, QChar area)
{
    int i = call.size() - 1;
    while (i >= 0 && call[i].isLetter())
        --i;
    if (i <= 0 || i == call.size() - 1 || !call[i].isDigit())
        return call;
    QString out = call;
    out[i] = area;
    return out;
}

// A call of the United States' blocks: K, N, W and AA to AL, territories
// included (KP4ABC, KH6ABC, KL7ABC), with a call-area digit.
bool isUsCall(const QString& call)
{
    if (call.size() < 3 || !std::any_of(call.cbegin(), call.cend(), [](QChar ch) { return ch.isDigit(); }))
        return false;
    const QChar c = call[0];
    if (c == u'K' || c == u'N' || c == u'W')
        return true;
    return c == u'A' && call[1] >= u'A' && call[1] <= u'L';
}

// Operating marks that say nothing about where the station is.
const QSet<QString>& silentMarks()
{
    static const QSet<QString> marks{QStringLiteral("P"),   QStringLiteral("M"),
                                     QStringLiteral("A"),   QStringLiteral("QRP"),
                                     QStringLiteral("QRPP"), QStringLiteral("LH"),
                                     QStringLiteral("LGT")};
    return marks;
}

} // namespace

CallResolver CallResolver::fromDatabase(Database& db)
{
    CallResolver r;
    QHash<qint64, int> byRow;
    db.eachRow(QStringLiteral("SELECT rowid, Prefix, Country, Continent, ITU, CQ, GMT, Latitude,"
                              " Longitude FROM dxcc ORDER BY rowid"),
               {}, [&](const RowCursor& c) {
                   Entity e;
                   e.prefix = c.text(1).trimmed();
                   e.contestOnly = e.prefix.startsWith(u'*');
                   if (e.contestOnly)
                       e.prefix.remove(0, 1);
                   e.name = c.text(2).trimmed();
                   e.continent = c.text(3).trimmed().toUpper();
                   e.itu = zone(c.text(4), 0);
                   e.cq = zone(c.text(5), 0);
                   const double off = number(c.text(6));
                   e.utcOffset = qIsNaN(off) ? 0 : off;
                   const double lat = number(c.text(7)), lon = number(c.text(8));
                   e.position = {qIsNaN(lat) ? 0 : lat, qIsNaN(lon) ? 0 : lon};
                   byRow.insert(c.integer(0), int(r.entities_.size()));
                   r.entities_ << e;
               });
    if (hasTable(db, QStringLiteral("dxcc_entity"))) {
        db.eachRow(QStringLiteral("SELECT Entity, DXCC FROM dxcc_entity"), {}, [&](const RowCursor& c) {
            const auto it = byRow.constFind(c.integer(0));
            if (it != byRow.cend())
                r.entities_[*it].dxcc = int(c.integer(1));
        });
    }
    if (hasTable(db, QStringLiteral("dxcc_alias"))) {
        db.eachRow(QStringLiteral("SELECT Entity, Alias, Exact, CQ, ITU, Continent, Latitude, Longitude,"
                                  " GMT FROM dxcc_alias ORDER BY rowid"),
                   {}, [&](const RowCursor& c) {
                       const auto it = byRow.constFind(c.integer(0));
                       if (it == byRow.cend())
                           return;
                       Alias a;
                       a.entity = *it;
                       a.cq = zone(c.text(3), -1);
                       a.itu = zone(c.text(4), -1);
                       a.continent = c.text(5).trimmed().toUpper();
                       a.lat = number(c.text(6));
                       a.lon = number(c.text(7));
                       a.utcOffset = number(c.text(8));
                       r.addAlias(c.text(1), c.integer(2) != 0, a);
                   });
    } else {
        // An older list: the plain prefixes of each row.
        db.eachRow(QStringLiteral("SELECT rowid, ITU_Prefixes FROM dxcc ORDER BY rowid"), {},
                   [&](const RowCursor& c) {
                       const auto it = byRow.constFind(c.integer(0));
                       if (it == byRow.cend())
                           return;
                       Alias a;
                       a.entity = *it;
                       for (const QString& p : c.text(1).split(u',', Qt::SkipEmptyParts))
                           r.addAlias(p, false, a);
                   });
    }
    r.finish();
    return r;
}

void CallResolver::addAlias(const QString& text, bool exact, const Alias& a)
{
    fingerprint_.clear();
    const QString key = text.trimmed().toUpper();
    if (key.isEmpty() || a.entity < 0 || a.entity >= entities_.size())
        return;
    auto& map = exact ? exact_ : prefixes_;
    // The first country to list an alias keeps it.
    if (!map.contains(key))
        map.insert(key, a);
    if (!exact)
        longest_ = std::max(longest_, int(key.size()));
}

void CallResolver::finish()
{
    fingerprint_.clear();
    QHash<int, int> dxccEntity; // ADIF number -> its DXCC (not contest-only) entity
    for (int i = 0; i < entities_.size(); ++i)
        if (!entities_[i].contestOnly && entities_[i].dxcc > 0 && !dxccEntity.contains(entities_[i].dxcc))
            dxccEntity.insert(entities_[i].dxcc, i);
    for (Entity& e : entities_)
        if (e.contestOnly)
            e.parent = e.dxcc > 0 ? dxccEntity.value(e.dxcc, -1) : -1;
    // A contest-only entity without a DXCC entity behind it resolves to
    // nothing of its own: its calls fall through to the next prefix.
    auto drop = [this](QHash<QString, Alias>& map) {
        for (auto it = map.begin(); it != map.end();) {
            const Entity& e = entities_[it->entity];
            it = e.contestOnly && e.parent < 0 ? map.erase(it) : std::next(it);
        }
    };
    drop(exact_);
    drop(prefixes_);
}

CallInfo CallResolver::fromAlias(const Alias& a, bool exact) const
{
    const Entity& own = entities_[a.entity];
    const int shown = own.contestOnly && own.parent >= 0 ? own.parent : a.entity;
    const Entity& e = entities_[shown];
    CallInfo r;
    r.entity = shown;
    r.name = e.name;
    r.prefix = e.prefix;
    r.dxcc = e.dxcc;
    // Zones, continent, position and offset are those of the place itself.
    r.continent = a.continent.isEmpty() ? own.continent : a.continent;
    r.cq = a.cq >= 0 ? a.cq : own.cq;
    r.itu = a.itu >= 0 ? a.itu : own.itu;
    r.position = own.position;
    if (!qIsNaN(a.lat) && !qIsNaN(a.lon))
        r.position = {a.lat, a.lon};
    r.utcOffset = qIsNaN(a.utcOffset) ? own.utcOffset : a.utcOffset;
    r.exactCall = exact;
    return r;
}

const CallResolver::Alias* CallResolver::longestPrefix(const QString& text, bool wholeCall) const
{
    for (int len = std::min(int(text.size()), longest_); len > 0; --len) {
        const auto it = prefixes_.constFind(text.left(len));
        if (it == prefixes_.cend())
            continue;
        // KG4 with a two-letter suffix is Guantanamo Bay; every other KG4
        // call is an ordinary US call (the list names the US exceptions).
        if (wholeCall && len == 3 && it.key() == QLatin1String("KG4")) {
            const QString suffix = text.mid(3);
            if (!(suffix.size() == 2 && suffix[0].isLetter() && suffix[1].isLetter()))
                continue;
        }
        return &*it;
    }
    return nullptr;
}

CallInfo CallResolver::resolvePrefix(const QString& prefix) const
{
    const Alias* a = longestPrefix(prefix.trimmed().toUpper(), false);
    return a ? fromAlias(*a, false) : CallInfo{};
}

QByteArray CallResolver::fingerprint() const
{
    if (!fingerprint_.isEmpty())
        return fingerprint_;
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const Entity& e : entities_)
        h.addData(QStringLiteral("%1|%2|%3|%4|%5\n").arg(e.prefix, e.name).arg(e.dxcc).arg(e.contestOnly).arg(e.parent).toUtf8());
    for (const auto* map : {&exact_, &prefixes_}) {
        QStringList keys = map->keys();
        keys.sort();
        for (const QString& k : keys)
            h.addData(QStringLiteral("%1=%2\n").arg(k).arg(map->value(k).entity).toUtf8());
        h.addData("--\n");
    }
    fingerprint_ = h.result().toHex();
    return fingerprint_;
}

CallInfo CallResolver::resolve(const QString& call) const
{
    const QString c = call.trimmed().toUpper();
    if (c.isEmpty() || entities_.isEmpty())
        return {};
    return resolveParts(c);
}

CallInfo CallResolver::resolveParts(const QString& c) const
{
    if (const auto it = exact_.constFind(c); it != exact_.cend())
        return fromAlias(*it, true);
    QStringList parts = c.split(u'/', Qt::SkipEmptyParts);
    // A single letter behind the call (/B beacon, /R rover, a club's mark)
    // says nothing about the place either, even where it is a prefix (R, F).
    auto silent = [](const QString& p) { return silentMarks().contains(p) || (p.size() == 1 && p[0].isLetter()); };
    while (parts.size() > 1 && silent(parts.last())) {
        parts.removeLast();
        if (const auto it = exact_.constFind(parts.join(u'/')); it != exact_.cend())
            return fromAlias(*it, true);
    }
    if (parts.isEmpty())
        return {};
    if (parts.size() > 1 && (parts.last() == QLatin1String("MM") || parts.last() == QLatin1String("AM")))
        return {};
    if (parts.size() == 1) {
        const Alias* a = longestPrefix(parts[0], true);
        return a ? fromAlias(*a, false) : CallInfo{};
    }
    const QString& first = parts[0];
    const QString& second = parts[1];
    if (second.size() == 1 && second[0].isDigit()) {
        // A US call with a call-area digit is in that area of the mainland,
        // whatever territory its own prefix names (KP4ABC/2, KH6ABC/4).
        if (isUsCall(first)) {
            const QString area = (first[0] == u'A' ? QStringLiteral("AA") : QString(first[0])) + second;
            return resolvePrefix(area);
        }
        const Alias* a = longestPrefix(withCallArea(first, second[0]), true);
        return a ? fromAlias(*a, false) : CallInfo{};
    }
    // A part that is itself a listed prefix names the place, on either side,
    // when the other one is not (AA7V/VP2V, VP2V/AA7V).
    const bool firstListed = prefixes_.contains(first), secondListed = prefixes_.contains(second);
    if (firstListed != secondListed)
        return resolvePrefix(firstListed ? first : second);
    // A trailing part of three or more letters and no digit is an operating
    // mark (/YOTA, /JOTA), never a place: prefixes used this way have a
    // digit or at most two letters (/KH6, /VE).
    const bool hasDigit = std::any_of(second.cbegin(), second.cend(), [](QChar ch) { return ch.isDigit(); });
    if (!hasDigit && second.size() > 2) {
        const Alias* a = longestPrefix(first, true);
        return a ? fromAlias(*a, false) : CallInfo{};
    }
    // The shorter part names the place; on a tie the one in front does.
    const QString& place = second.size() < first.size() ? second : first;
    return resolvePrefix(place);
}

std::shared_ptr<const CallResolver> countryResolver()
{
    static std::shared_ptr<const CallResolver> cached;
    static QString cachedPath;
    static QDateTime cachedTime;
    static qint64 cachedSize = -1;
    const QString path = countryPath();
    const QFileInfo info(path);
    const QDateTime time = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    if (cached && path == cachedPath && time == cachedTime && size == cachedSize)
        return cached;
    auto fresh = std::make_shared<CallResolver>();
    if (info.isFile()) {
        try {
            auto db = Database::open(path);
            *fresh = CallResolver::fromDatabase(*db);
        } catch (const DbError&) {
            // No usable list: every call is unknown.
        }
    }
    cached = fresh;
    cachedPath = path;
    cachedTime = time;
    cachedSize = size;
    return cached;
}

} // namespace dx
