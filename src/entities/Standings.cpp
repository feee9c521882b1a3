/*
 * Counts log contacts per entity by band, mode class and confirmation, and from these counts tells
 * what a call sign would add, the DXCC table and which unconfirmed contacts are still wanted. The
 * index is filled either by build(), which goes through the whole contact table, or by load(),
 * which takes kept sums and reads only the contacts without an entity key. Both end in
 * countEntity(), as do later add() and remove() calls. An entity number is a position in the
 * resolver's list and in the count arrays, so the resolver stays the same for the index's life.
 */
#include "entities/Standings.h"
#include "shared/BandNumber.h"

#include <algorithm>
#include <limits>

#include "logging/BandPlan.h"
#include "store/DbEngine.h"
#include "store/ModeTable.h"
#include "store/LogSummary.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>

namespace dx {

// A band outside kStandingBands gives -1, which countEntity() files in the last band slot and
// standing() treats as no band given.
int standingBandSlot(int band)
{
    for (size_t i = 0; i < kStandingBands.size(); ++i)
        if (kStandingBands[i] == band)
            return int(i);
    return -1;
}

ModeClass modeClass(const QString& mode)
{
    // Blank text is caught here because what is neither CW, phone nor image ends up as Data below.
    // A contact without a mode still counts overall and for its band, but in no mode column.
    if (mode.trimmed().isEmpty())
        return ModeClass::None;
    // DXCC counts the image modes as phone.
    switch (modeKind(mode)) {
    case ModeKind::CW: return ModeClass::CW;
    case ModeKind::Phone:
    case ModeKind::Image: return ModeClass::Phone;
    case ModeKind::Data: break;
    }
    return ModeClass::Data;
}

QString standingText(StandingKind kind)
{
    switch (kind) {
    case StandingKind::NewOne: return QCoreApplication::translate("Standings", "New one");
    case StandingKind::NewBand: return QCoreApplication::translate("Standings", "New band");
    case StandingKind::NewMode: return QCoreApplication::translate("Standings", "New mode");
    case StandingKind::Worked: return QCoreApplication::translate("Standings", "Worked");
    case StandingKind::Confirmed: return QCoreApplication::translate("Standings", "Confirmed");
    case StandingKind::Unknown: break;
    }
    return {};
}

// The order has to match the column numbers in dxccStandings(): overall first, then the standing
// bands, the other bands and the three mode classes.
QStringList DxccStandings::columnCaptions(const QList<int>& otherBands)
{
    QStringList c{QCoreApplication::translate("Standings", "Overall")};
    for (int b : kStandingBands)
        c << QString::number(b);
    for (int b : otherBands)
        c << BandPlan::shortName(b);
    c << QCoreApplication::translate("Standings", "Phone") << QCoreApplication::translate("Standings", "CW") << QCoreApplication::translate("Standings", "Data");
    return c;
}

StandingsIndex::StandingsIndex(std::shared_ptr<const CallResolver> resolver)
    : resolver_(resolver ? std::move(resolver) : std::make_shared<CallResolver>())
{
    counts_.assign(resolver_->entities().size(), Counts{});
    asked_.assign(resolver_->entities().size(), AskedCounts{});
}

void StandingsIndex::clear()
{
    counts_.assign(resolver_->entities().size(), Counts{});
    asked_.assign(resolver_->entities().size(), AskedCounts{});
    others_.clear();
    callCount_ = {};
    // The entities stay known: a call sign is resolved once per index.
    for (auto& [call, slot] : calls_)
        slot.contacts = 0;
    contacts_ = 0;
}

std::string StandingsIndex::key(const QString& call)
{
    return call.trimmed().toUpper().toStdString();
}

// Works on the raw column bytes to spare a QString per contact; subtracting 32 turns 'a' (97) into
// 'A' (65).
std::string StandingsIndex::key(QByteArrayView utf8)
{
    std::string k;
    k.reserve(size_t(utf8.size()));
    for (char ch : utf8) {
        if (ch & 0x80) // not plain ASCII: the general way
            return key(QString::fromUtf8(utf8));
        k += ch >= 'a' && ch <= 'z' ? char(ch - 32) : ch;
    }
    const auto first = k.find_first_not_of(" \t\r\n");
    // A call sign of blanks only gives an empty key, which read() and count() pass over.
    if (first == std::string::npos)
        return {};
    k.erase(k.find_last_not_of(" \t\r\n") + 1);
    k.erase(0, first);
    return k;
}

StandingsIndex::CallSlot& StandingsIndex::slotOf(const std::string& k)
{
    auto it = calls_.find(k);
    if (it == calls_.end()) {
        CallSlot s;
        s.entity = resolver_->resolve(QString::fromStdString(k)).entity;
        it = calls_.emplace(k, s).first;
    }
    return it->second;
}

namespace {

bool hasLotwColumn(Database& log)
{
    return log.scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('dx_contact') "
                                     "WHERE name = 'LotwRcvd' COLLATE NOCASE")).toInt() > 0;
}

// Whether a confirmation was asked for, as SQL over dx_contact: the card
// sent or the contact uploaded to LoTW.
QString confirmationAsked(Database& log)
{
    // LotwRcvd stands for all the confirmation columns: without it the SQL would name columns the
    // table may lack. The literal 0 keeps the place in the select, so the positions read() relies
    // on do not shift.
    return hasLotwColumn(log)
               ? QStringLiteral("(upper(trim(coalesce(QslSent, ''))) = 'Y' OR upper(trim(coalesce(LotwSent, ''))) = 'Y')")
               : QStringLiteral("0");
}

// Whether LoTW has confirmed a contact, as SQL over dx_contact.
QString lotwReceived(Database& log)
{
    return hasLotwColumn(log) ? QStringLiteral("(upper(trim(coalesce(LotwRcvd, ''))) IN ('Y', 'V'))") : QStringLiteral("0");
}

// What the standings read of a contact: rowid, call sign, band, mode, its
// paper card and its LoTW confirmation (eQSL does not count for DXCC), and
// whether a confirmation was asked for.  A log not yet at the layout with
// the confirmation columns has cards only.
QString standingsSelect(Database& log)
{
    // read() takes these columns by position, and load() appends a WHERE clause, so the text has
    // to end right after the table name.
    return QStringLiteral("SELECT rowid, CallSign, Band, Mode, coalesce(QSL, 0) <> 0, %1, %2 FROM dx_contact")
        .arg(lotwReceived(log), confirmationAsked(log));
}

} // namespace

// The same rule that lotwReceived() writes in SQL, joined with the card. A change to the accepted
// letters has to be made in both, or the answers differ.
bool confirmedForDxcc(bool qsl, const QString& lotwRcvd)
{
    const QString l = lotwRcvd.trimmed().toUpper();
    return qsl || l == QLatin1String("Y") || l == QLatin1String("V");
}

void StandingsIndex::build(Database& log)
{
    clear();
    read(log, standingsSelect(log), {});
}

void StandingsIndex::load(Database& log, std::function<int(const QString& call)> callCount)
{
    clear();
    // Each row carries a sum n for one combination and is added in one step. This bypasses calls_,
    // which is why an index filled here needs callCount to tell the contacts of one call sign.
    eachSummaryRow(log, Summary::Standing, [&](const RowCursor& r) {
        const int n = int(r.integer(6));
        const qint64 entity = r.integer(0);
        if (entity >= 0 && entity < qint64(counts_.size()))
            countEntity(int(entity), bandNumber(r.value(1)), modeClass(r.text(2)),
                        confirmSlot(r.integer(3) != 0, r.integer(4) != 0), r.integer(5) != 0, n);
    });
    // Contacts another program wrote without their entity: counted here
    // (the summaries keep them apart) until a save of this program keys them.
    read(log, standingsSelect(log) + QStringLiteral(" WHERE %1 IS NULL").arg(entityKeyColumn()), {});
    // Set after read(), which has already raised contacts_ for the contacts without an entity; the
    // total kept by the log replaces that partial tally.
    contacts_ = keptContacts(log);
    callCount_ = std::move(callCount);
}

void StandingsIndex::read(Database& log, const QString& sql, const QVariantList& values)
{
    // Modes are few: each distinct stored text is classed once.
    std::unordered_map<std::string, ModeClass, KeyHash, std::equal_to<>> modes;
    log.eachRow(sql, values, [&](const RowCursor& r) {
        const std::string k = key(r.bytes(1));
        if (k.empty())
            return;
        const QByteArrayView m = r.bytes(3);
        const std::string_view mv(m.data(), size_t(m.size()));
        auto mt = modes.find(mv);
        if (mt == modes.end())
            mt = modes.emplace(std::string(mv), modeClass(QString::fromUtf8(m))).first;
        count(k, bandNumber(r.real(2)), mt->second, confirmSlot(r.integer(4) != 0, r.integer(5) != 0),
              r.integer(6) != 0, +1);
    });
}

void StandingsIndex::count(const std::string& k, int band, ModeClass mode, int confirm, bool asked, int delta)
{
    if (k.empty())
        return;
    CallSlot& s = slotOf(k);
    // A read index knows each call sign's contacts; a loaded one asks the log.
    if (delta < 0 && s.contacts <= 0 && !callCount_)
        return; // not in the index
    // In a loaded index this can fall below zero, as a call sign's slot starts at 0 whatever the
    // log holds; standing() asks callCount_ there instead.
    s.contacts += delta;
    contacts_ += delta;
    if (s.entity < 0 || s.entity >= int(counts_.size()))
        return;
    countEntity(s.entity, band, mode, confirm, asked, delta);
}

void StandingsIndex::countEntity(int entity, int band, ModeClass mode, int confirm, bool asked, int delta)
{
    const int b = standingBandSlot(band);
    // Bands outside the standing ones share the last slot, so they still count towards the entity
    // and its mode.
    const int cell = slot(b < 0 ? kBandSlots - 1 : b, int(mode), confirm);
    // The floor at 0 keeps an unmatched removal from hiding a later contact: from -1 the next one
    // added would give 0 and look unworked.
    counts_[entity][cell] = std::max(0, counts_[entity][cell] + delta);
    if (asked && confirm == 0) {
        int& a = asked_[size_t(entity)][size_t((b < 0 ? kBandSlots - 1 : b) * kModeSlots + int(mode))];
        a = std::max(0, a + delta);
    }
    // A band of the plan beyond the ten gets a column of its own.
    if (b < 0 && band != 0 && BandPlan::byNumber(band)) {
        auto& o = others_[{entity, band}];
        int& n = o[size_t(int(mode) * kConfirmSlots + confirm)];
        n = std::max(0, n + delta);
    }
}

void StandingsIndex::add(const LoggedContact& c)
{
    count(key(c.call), c.band, modeClass(c.mode), confirmSlot(c.card, c.lotw), c.asked, +1);
}

// Needs the contact as it was when counted, since band, mode, confirmation and asked choose the
// cells to lower. An edit is remove() with the old values, then add() with the new.
void StandingsIndex::remove(const LoggedContact& c)
{
    count(key(c.call), c.band, modeClass(c.mode), confirmSlot(c.card, c.lotw), c.asked, -1);
}

// Sums the entity's cells in one pass, then tests entity, band and mode in that order; the first
// without a contact names the kind. With two contacts, both in CW on one standing band, a query
// for phone on that band has any 2, onBand 2 and inMode 0, so it is a new mode.
Standing StandingsIndex::standing(const QString& call, int band, const QString& mode) const
{
    Standing s;
    const QString upper = call.trimmed().toUpper();
    if (upper.isEmpty())
        return s;
    s.info = resolver_->resolve(upper);
    if (callCount_) {
        s.contactsWithCall = callCount_(upper);
    } else {
        const auto it = calls_.find(std::string_view(upper.toStdString()));
        s.contactsWithCall = it == calls_.end() ? 0 : it->second.contacts;
    }
    if (!s.info.known() || s.info.entity >= int(counts_.size()))
        return s;
    const Counts& k = counts_[s.info.entity];
    const int b = standingBandSlot(band);
    const ModeClass mc = modeClass(mode);
    const int m = mc == ModeClass::None ? -1 : int(mc);
    int any = 0, onBand = 0, inMode = 0, confirmed = 0;
    for (int bi = 0; bi < kBandSlots; ++bi)
        for (int mi = 0; mi < kModeSlots; ++mi)
            for (int q = 0; q < kConfirmSlots; ++q) {
                const int n = k[slot(bi, mi, q)];
                any += n;
                if (bi == b)
                    onBand += n;
                if (mi == m)
                    inMode += n;
                // A confirmation has to match band and mode together, while onBand and inMode look
                // at each alone. A negative b or m matches everything.
                if (q && (b < 0 || bi == b) && (m < 0 || mi == m))
                    confirmed += n;
            }
    if (any == 0)
        s.kind = StandingKind::NewOne;
    else if (b >= 0 && onBand == 0)
        s.kind = StandingKind::NewBand;
    else if (m >= 0 && inMode == 0)
        s.kind = StandingKind::NewMode;
    else
        s.kind = confirmed > 0 ? StandingKind::Confirmed : StandingKind::Worked;
    // asked_ holds unconfirmed contacts only, and a confirmed one matching the query would have
    // given Confirmed, so awaiting is worked out for Worked alone.
    if (s.kind == StandingKind::Worked) {
        const AskedCounts& a = asked_[size_t(s.info.entity)];
        for (int bi = 0; bi < kBandSlots && !s.awaiting; ++bi)
            for (int mi = 0; mi < kModeSlots; ++mi)
                if ((b < 0 || bi == b) && (m < 0 || mi == m) && a[size_t(bi * kModeSlots + mi)] > 0) {
                    s.awaiting = true;
                    break;
                }
    }
    return s;
}

DxccStandings StandingsIndex::dxccStandings() const
{
    DxccStandings out;
    const auto& entities = resolver_->entities();
    // The other bands the log holds, in the band plan's order.
    std::map<int, int> column; // band number -> column
    // Removals leave entries whose counts are all zero; they are passed over so that no empty band
    // column appears.
    for (const auto& [key, o] : others_)
        if (std::any_of(o.begin(), o.end(), [](int n) { return n > 0; }))
            column[key.second] = 0;
    for (const BandRow& b : BandPlan::rows())
        if (column.count(b.number))
            out.otherBands << b.number;
    // With ten standing bands the first other band gets column 11; with two other bands the modes
    // begin at 13.
    for (int i = 0; i < out.otherBands.size(); ++i)
        column[out.otherBands[i]] = 1 + int(kStandingBands.size()) + i;
    const int columns = out.columns();
    const int modeColumn = 1 + int(kStandingBands.size()) + int(out.otherBands.size());
    for (auto* v : {&out.worked, &out.card, &out.lotw, &out.confirmed})
        v->assign(size_t(columns), 0);
    for (int e = 0; e < int(counts_.size()); ++e) {
        const Counts& k = counts_[e];
        DxccStandingRow row;
        row.cells.assign(size_t(columns), 0);
        bool any = false;
        for (int bi = 0; bi < kBandSlots; ++bi)
            for (int mi = 0; mi < kModeSlots; ++mi)
                for (int q = 0; q < kConfirmSlots; ++q) {
                    if (k[slot(bi, mi, q)] == 0)
                        continue;
                    any = true;
                    // In q the value 1 is a card and 2 is LoTW, so q = 3 sets both marks. The
                    // worked mark is set each time, which makes a nonzero cell mean worked.
                    const quint8 v = kMarkWorked | (q & 1 ? kMarkCard : 0) | (q & 2 ? kMarkLotw : 0);
                    auto mark = [&](int col) { row.cells[col] |= v; };
                    mark(0);
                    // The last band slot mixes several bands, so it has no column here; the loop
                    // over others_ below marks theirs.
                    if (bi < int(kStandingBands.size()))
                        mark(1 + bi);
                    if (mi < 3)
                        mark(modeColumn + mi);
                }
        if (!any)
            continue;
        // Keys sort by entity, then band, so searching from the smallest int finds the entity's
        // first band.
        for (auto it = others_.lower_bound({e, std::numeric_limits<int>::min()}); it != others_.end() && it->first.first == e; ++it)
            for (int q = 0; q < int(it->second.size()); ++q)
                if (it->second[size_t(q)] > 0) {
                    const int c = q % kConfirmSlots;
                    row.cells[size_t(column[it->first.second])] |= kMarkWorked | (c & 1 ? kMarkCard : 0) | (c & 2 ? kMarkLotw : 0);
                }
        row.entity = e;
        row.name = entities[e].name;
        row.prefix = entities[e].prefix;
        row.dxcc = entities[e].dxcc;
        for (size_t c = 0; c < size_t(columns); ++c) {
            out.worked[c] += row.cells[c] != 0;
            out.card[c] += (row.cells[c] & kMarkCard) != 0;
            out.lotw[c] += (row.cells[c] & kMarkLotw) != 0;
            // Totals count entities, not contacts. One with both a card and LoTW adds one to each
            // of those totals but only one here, so confirmed is not their sum.
            out.confirmed[c] += (row.cells[c] & (kMarkCard | kMarkLotw)) != 0;
        }
        out.rows << row;
    }
    return out;
}

// A negative b or m matches every band or mode. q starts at 1 because slot 0 holds the unconfirmed
// contacts.
bool StandingsIndex::confirmedIn(int entity, int b, int m) const
{
    const Counts& k = counts_[entity];
    for (int bi = 0; bi < kBandSlots; ++bi)
        for (int mi = 0; mi < kModeSlots; ++mi)
            for (int q = 1; q < kConfirmSlots; ++q)
                if ((b < 0 || bi == b) && (m < 0 || mi == m) && k[slot(bi, mi, q)] > 0)
                    return true;
    return false;
}

QString NeededContact::addsText() const
{
    QStringList adds;
    if (entityNeeded)
        adds << QCoreApplication::translate("Standings", "entity");
    if (bandNeeded)
        adds << QStringLiteral("%1 m").arg(band);
    if (modeNeeded) {
        static const QStringList names{QCoreApplication::translate("Standings", "Phone"), QCoreApplication::translate("Standings", "CW"), QCoreApplication::translate("Standings", "Data")};
        adds << names.value(int(modeClass(mode)));
    }
    return adds.join(QStringLiteral(", "));
}

// Lists unconfirmed contacts that would bring a first confirmation for their entity, band or mode.
// The counts do not change while listing, so two contacts that fill the same gap both appear.
QList<NeededContact> StandingsIndex::neededContacts(Database& log) const
{
    QList<NeededContact> out;
    const auto& entities = resolver_->entities();
    log.eachRow(QStringLiteral("SELECT rowid, CallSign, ContactUtc, Band, Mode FROM dx_contact "
                               "WHERE coalesce(QSL, 0) = 0 AND NOT %1 ORDER BY ContactUtc, rowid")
                    .arg(lotwReceived(log)),
                {}, [&](const RowCursor& r) {
                    NeededContact c;
                    c.call = r.text(1).trimmed();
                    const auto it = calls_.find(key(c.call));
                    // An index filled by load() need not know the call sign, since the kept sums
                    // bypass calls_; the resolver is asked then.
                    c.entity = it == calls_.end() ? resolver_->resolve(c.call).entity : it->second.entity;
                    if (c.entity < 0 || c.entity >= int(counts_.size()))
                        return;
                    c.id = r.integer(0);
                    c.utc = r.text(2);
                    c.band = bandNumber(r.real(3));
                    c.mode = r.text(4);
                    const int b = standingBandSlot(c.band);
                    const ModeClass mc = modeClass(c.mode);
                    c.entityNeeded = !confirmedIn(c.entity, -1, -1);
                    // A contact outside the standing bands can be needed for its entity or mode,
                    // but not for its band.
                    c.bandNeeded = b >= 0 && !confirmedIn(c.entity, b, -1);
                    c.modeNeeded = mc != ModeClass::None && !confirmedIn(c.entity, -1, int(mc));
                    if (!c.entityNeeded && !c.bandNeeded && !c.modeNeeded)
                        return;
                    c.entityName = entities[c.entity].name;
                    out << c;
                });
    return out;
}

} // namespace dx
