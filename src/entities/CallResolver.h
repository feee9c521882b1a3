#pragma once
// Where a call sign is: its DXCC entity, zones, continent, position and time
// offset, from the country list.  Full calls listed in the list (exact
// entries) win over prefixes, and bring their own zone, position and offset
// where the list gives them; otherwise the longest listed prefix decides.
// Portable forms follow the country file conventions:
//   DL/K1ABC, K1ABC/KH6   a part that is a listed prefix is the place of
//                         operation (AA7V/VP2V); otherwise the shorter part;
//   K1ABC/4               only the call area changes (K4ABC); a US call,
//                         territories too, is then on the mainland (KP4ABC/2);
//   /P /M /A /QRP /QRPP /LH /LGT, any single letter (/B, /R), and any
//   trailing part of three or more letters without a digit that is not a
//   listed prefix (/YOTA)   say nothing about the place;
//   /MM /AM               at sea or in the air: no entity.
#include "entities/Maidenhead.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace dx {

class Database;

struct Entity {
    QString prefix;     // principal prefix, as the country list keeps it
    QString name;
    int dxcc = 0;       // ADIF entity number; 0 when the list does not say
    QString continent;
    int cq = 0;
    int itu = 0;
    GeoPoint position;
    double utcOffset = 0; // hours, local time minus UTC
    // Entities the list keeps only for one contest (marked "*"): counted as
    // the DXCC entity of the same number (`parent`), or ignored when there is none.
    bool contestOnly = false;
    int parent = -1;
};

struct CallInfo {
    int entity = -1;    // index into CallResolver::entities(); -1 unknown
    QString name;
    QString prefix;
    int dxcc = 0;
    QString continent;
    int cq = 0;
    int itu = 0;
    GeoPoint position;
    double utcOffset = 0;
    bool exactCall = false; // found as a full call of the list
    bool known() const { return entity >= 0; }
};

class CallResolver {
public:
    CallResolver() = default;
    // Reads the country list of an open dxcc.mdb.  Files made before the
    // alias tables existed resolve by the ITU_Prefixes column, without
    // exact calls or entity numbers.  Throws DbError.
    static CallResolver fromDatabase(Database& db);

    CallInfo resolve(const QString& call) const;
    // A bare prefix ("KH6", "3D2"): the entity of its longest listed prefix.
    CallInfo resolvePrefix(const QString& prefix) const;

    const QList<Entity>& entities() const { return entities_; }
    // A digest of everything that places a call sign (entities, prefixes,
    // exact calls): two lists with the same digest place every call alike.
    QByteArray fingerprint() const;
    bool isEmpty() const { return entities_.isEmpty(); }

    struct Alias {
        int entity = -1;
        // Overrides; a negative zone, empty continent or NaN means none.
        int cq = -1, itu = -1;
        QString continent;
        double lat = qQNaN(), lon = qQNaN(), utcOffset = qQNaN();
    };
    // For building a resolver without a file (the list's own parts).
    void addEntity(const Entity& e) { entities_ << e; fingerprint_.clear(); }
    void addAlias(const QString& text, bool exact, const Alias& a);
    // Links contest-only entities to their DXCC entity; after the last add.
    void finish();

private:
    CallInfo fromAlias(const Alias& a, bool exact) const;
    const Alias* longestPrefix(const QString& text, bool wholeCall) const;
    CallInfo resolveParts(const QString& call) const;

    QList<Entity> entities_;
    QHash<QString, Alias> exact_;
    QHash<QString, Alias> prefixes_;
    int longest_ = 0;
    mutable QByteArray fingerprint_;
};

// The country list of the application folder's dxcc.mdb, read once and read
// again when the file changes; an empty resolver when there is no list.
std::shared_ptr<const CallResolver> countryResolver();

} // namespace dx
