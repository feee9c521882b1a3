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
    bool confirmed = false;
    qint64 id = -1; // its rowid in the log, -1 when not known
};

struct Standing {
    CallInfo info;
    StandingKind kind = StandingKind::Unknown;
    int contactsWithCall = 0; // contacts of the log with exactly this call sign
};

// One worked entity of the DXCC standings: per column 0 not worked,
// 1 worked, 2 confirmed.  Columns: overall, the ten bands, phone, CW, data.
inline constexpr int kStandingColumns = 1 + int(kStandingBands.size()) + 3;
struct DxccStandingRow {
    int entity = -1;
    QString name;
    QString prefix;
    int dxcc = 0;
    std::array<quint8, kStandingColumns> cells{};
};
struct DxccStandings {
    QList<DxccStandingRow> rows; // in the country list's order
    std::array<int, kStandingColumns> worked{};
    std::array<int, kStandingColumns> confirmed{};
    // Column captions: "Overall", "160" ... "6", "Phone", "CW", "Data".
    static QStringList columnCaptions();
};

class StandingsIndex {
public:
    explicit StandingsIndex(std::shared_ptr<const CallResolver> resolver);

    // Reads every contact of the log (call sign, band, mode, QSL). Throws DbError.
    void build(Database& log);
    // The same read in slices of `rows` contacts by rowid, so that a long
    // log is read between other work: the first slice starts after
    // kFirstSlice (and clears the index); each returns where the next
    // starts, or kLastSlice when the log is read.  Throws DbError.
    static constexpr qint64 kFirstSlice = -1, kLastSlice = -2;
    qint64 buildSlice(Database& log, qint64 after, int rows);
    void clear();
    void add(const LoggedContact& c);
    void remove(const LoggedContact& c);

    Standing standing(const QString& call, int band, const QString& mode) const;
    DxccStandings dxccStandings() const;

    const CallResolver& resolver() const { return *resolver_; }
    qsizetype contacts() const { return contacts_; }

private:
    static constexpr int kBandSlots = int(kStandingBands.size()) + 1; // + any other band
    static constexpr int kModeSlots = 4;                              // + no mode
    using Counts = std::array<int, kBandSlots * kModeSlots * 2>;
    static int slot(int band, int mode, bool confirmed)
    {
        return (band * kModeSlots + mode) * 2 + (confirmed ? 1 : 0);
    }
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
    // Counts the rows of a read of rowid, CallSign, Band, Mode, QSL: the
    // last rowid and how many rows were read.
    std::pair<qint64, int> read(Database& log, const QString& sql, const QVariantList& values);
    void count(const std::string& key, int band, ModeClass mode, bool confirmed, int delta);

    std::shared_ptr<const CallResolver> resolver_;
    std::vector<Counts> counts_; // per entity
    // Every call sign seen, with its entity (resolved once) and its contacts.
    std::unordered_map<std::string, CallSlot, KeyHash, std::equal_to<>> calls_;
    qsizetype contacts_ = 0;
};

} // namespace dx
