#pragma once
// The DXCC standing of a call sign from the log: whether its entity is a
// new one, new on this band or in this mode class, or already worked or
// confirmed there, and how many contacts the log holds with the call.
// The index counts every contact once per entity, band and mode class, so
// it answers per keystroke and can follow the log one contact at a time.
#include "entities/CallResolver.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>
#include <QVariant>
#include <vector>

namespace dx {

class Database;

// The ten bands of the band plan, low to high.
inline constexpr std::array<int, 10> kStandingBands{160, 80, 40, 30, 20, 17, 15, 12, 10, 6};
// Index of a band number in kStandingBands, or -1.
int standingBandSlot(int band);

enum class ModeClass { Phone, CW, Data, None };
// CW; phone (SSB, USB, LSB, AM, FM, digital voice and the image modes, as
// DXCC counts them); every other mode is data.  Empty: None.
ModeClass modeClass(const QString& mode);

enum class StandingKind { Unknown, NewOne, NewBand, NewMode, Worked, Confirmed };
QString standingText(StandingKind kind); // "New one" ... ; "" for Unknown

// Whether a contact counts as confirmed for DXCC: its paper card (the QSL
// box) or LoTW (LotwRcvd Y or V).  eQSL confirmations do not count.
bool confirmedForDxcc(bool qsl, const QString& lotwRcvd);

struct LoggedContact {
    QString call;
    int band = 0;
    QString mode;
    bool card = false; // the paper card received (the QSL box)
    bool lotw = false; // LoTW received (LotwRcvd Y or V)
    bool asked = false; // a confirmation asked for: the card sent or the contact uploaded to LoTW
    qint64 id = -1;    // its rowid in the log, -1 when not known
    bool confirmed() const { return card || lotw; }
};

struct Standing {
    CallInfo info;
    StandingKind kind = StandingKind::Unknown;
    int contactsWithCall = 0; // contacts of the log with exactly this call sign
    // Worked: a confirmation of a contact on this band and mode class was
    // asked for (card sent, uploaded to LoTW) and has not come yet.
    bool awaiting = false;
};

// One worked entity of the DXCC standings: per column the marks below
// (0: not worked).  Columns: overall, the ten bands, a column for each other
// band of the band plan the log holds (none for a log of the ten), phone,
// CW, data.  kStandingColumns: the columns of a log of the ten.
inline constexpr int kStandingColumns = 1 + int(kStandingBands.size()) + 3;
enum StandingMark : quint8 { kMarkWorked = 1, kMarkCard = 2, kMarkLotw = 4 };
struct DxccStandingRow {
    int entity = -1;
    QString name;
    QString prefix;
    int dxcc = 0;
    std::vector<quint8> cells;
};
struct DxccStandings {
    QList<DxccStandingRow> rows; // in the country list's order
    // The band numbers of the columns after the ten, in the band plan's order.
    QList<int> otherBands;
    std::vector<int> worked = std::vector<int>(kStandingColumns);
    std::vector<int> card = std::vector<int>(kStandingColumns);      // confirmed by a paper card
    std::vector<int> lotw = std::vector<int>(kStandingColumns);      // confirmed by LoTW
    std::vector<int> confirmed = std::vector<int>(kStandingColumns); // by either
    int columns() const { return kStandingColumns + int(otherBands.size()); }
    // Column captions: "Overall", "160" ... "6", then the other bands by
    // their ADIF names ("2m", "70cm"), "Phone", "CW", "Data".
    static QStringList columnCaptions(const QList<int>& otherBands = {});
    QStringList captions() const { return columnCaptions(otherBands); }
};

// A contact not confirmed whose confirmation would confirm its entity, its
// band or its mode class for the first time.
struct NeededContact {
    qint64 id = -1;
    QString call;
    QString utc; // ContactUtc as stored
    int band = 0;
    QString mode;
    int entity = -1;
    QString entityName;
    bool entityNeeded = false; // the entity has no confirmation yet
    bool bandNeeded = false;   // nor on this band (one of the ten)
    bool modeNeeded = false;   // nor in this mode class
    // "entity, 20 m, CW": what a confirmation of it would add.
    QString addsText() const;
};

class StandingsIndex {
public:
    explicit StandingsIndex(std::shared_ptr<const CallResolver> resolver);

    // Reads every contact of the log (call sign, band, mode, QSL) and places
    // each call sign with the resolver: the full count. Throws DbError.
    void build(Database& log);
    // Reads the counts the log keeps per entity (store/LogSummary.h), which
    // must have been keyed with this index's country list, and the contacts
    // not yet keyed; the contacts with a call sign are then counted by
    // `callCount`.  Throws DbError.
    void load(Database& log, std::function<int(const QString& call)> callCount);
    void clear();
    void add(const LoggedContact& c);
    void remove(const LoggedContact& c);

    Standing standing(const QString& call, int band, const QString& mode) const;
    DxccStandings dxccStandings() const;
    // The contacts of the log not confirmed for DXCC whose confirmation
    // would add a slot the index has none confirmed in, in the order of
    // their time.  Throws DbError.
    QList<NeededContact> neededContacts(Database& log) const;

    const CallResolver& resolver() const { return *resolver_; }
    qsizetype contacts() const { return contacts_; }

private:
    static constexpr int kBandSlots = int(kStandingBands.size()) + 1; // + any other band
    static constexpr int kModeSlots = 4;                              // + no mode
    // Per band and mode slot, the contacts by how they are confirmed:
    // none, card only, LoTW only, both.
    static constexpr int kConfirmSlots = 4;
    using Counts = std::array<int, kBandSlots * kModeSlots * kConfirmSlots>;
    // Per band and mode slot, the contacts not confirmed whose confirmation was asked for.
    using AskedCounts = std::array<int, kBandSlots * kModeSlots>;
    static int confirmSlot(bool card, bool lotw) { return (card ? 1 : 0) + (lotw ? 2 : 0); }
    static int slot(int band, int mode, int confirm) { return (band * kModeSlots + mode) * kConfirmSlots + confirm; }
    struct CallSlot {
        int entity = -1;
        int contacts = 0;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // A call sign as the key of calls_: blanks at both ends removed, letters in capitals.
    static std::string key(const QString& call);
    static std::string key(QByteArrayView utf8);
    CallSlot& slotOf(const std::string& key);
    // Counts the rows of a read of rowid, CallSign, Band, Mode, card, LoTW, asked.
    void read(Database& log, const QString& sql, const QVariantList& values);
    void count(const std::string& key, int band, ModeClass mode, int confirm, bool asked, int delta);
    void countEntity(int entity, int band, ModeClass mode, int confirm, bool asked, int delta);
    // Whether the entity has a contact confirmed (by either) in the band
    // slot b (-1: any) and mode slot m (-1: any).
    bool confirmedIn(int entity, int b, int m) const;

    std::shared_ptr<const CallResolver> resolver_;
    std::vector<Counts> counts_; // per entity
    std::vector<AskedCounts> asked_; // per entity
    // The contacts on bands beyond the ten, per entity and band number: per
    // mode and confirmation slot as in Counts.
    std::map<std::pair<int, int>, std::array<int, kModeSlots * kConfirmSlots>> others_;
    std::function<int(const QString&)> callCount_; // set by load()
    // Every call sign seen, with its entity (resolved once) and its contacts.
    std::unordered_map<std::string, CallSlot, KeyHash, std::equal_to<>> calls_;
    qsizetype contacts_ = 0;
};

} // namespace dx
