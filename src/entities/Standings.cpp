#include "entities/Standings.h"

#include "store/DbEngine.h"

#include <QSet>
#include <QStringList>

namespace dx {

int standingBandSlot(int band)
{
    for (size_t i = 0; i < kStandingBands.size(); ++i)
        if (kStandingBands[i] == band)
            return int(i);
    return -1;
}

ModeClass modeClass(const QString& mode)
{
    const QString m = mode.trimmed().toUpper();
    if (m.isEmpty())
        return ModeClass::None;
    if (m == QLatin1String("CW"))
        return ModeClass::CW;
    static const QSet<QString> phone{QStringLiteral("SSB"),   QStringLiteral("USB"),
                                     QStringLiteral("LSB"),   QStringLiteral("AM"),
                                     QStringLiteral("FM"),    QStringLiteral("PHONE"),
                                     QStringLiteral("DV"),    QStringLiteral("DIGITALVOICE"),
                                     QStringLiteral("SSTV"),  QStringLiteral("FAX"),
                                     QStringLiteral("ATV")};
    return phone.contains(m) ? ModeClass::Phone : ModeClass::Data;
}

QString standingText(StandingKind kind)
{
    switch (kind) {
    case StandingKind::NewOne: return QStringLiteral("New one");
    case StandingKind::NewBand: return QStringLiteral("New band");
    case StandingKind::NewMode: return QStringLiteral("New mode");
    case StandingKind::Worked: return QStringLiteral("Worked");
    case StandingKind::Confirmed: return QStringLiteral("Confirmed");
    case StandingKind::Unknown: break;
    }
    return {};
}

QStringList DxccStandings::columnCaptions()
{
    QStringList c{QStringLiteral("Overall")};
    for (int b : kStandingBands)
        c << QString::number(b);
    c << QStringLiteral("Phone") << QStringLiteral("CW") << QStringLiteral("Data");
    return c;
}

StandingsIndex::StandingsIndex(std::shared_ptr<const CallResolver> resolver)
    : resolver_(resolver ? std::move(resolver) : std::make_shared<CallResolver>())
{
    counts_.assign(resolver_->entities().size(), Counts{});
}

void StandingsIndex::clear()
{
    counts_.assign(resolver_->entities().size(), Counts{});
    callCounts_.clear();
    contacts_ = 0;
}

void StandingsIndex::build(Database& log)
{
    clear();
    log.eachRow(QStringLiteral("SELECT CallSign, Band, Mode, QSL FROM dx_contact"), {},
                [&](const RowCursor& r) {
                    LoggedContact c;
                    c.call = r.text(0);
                    c.band = int(r.real(1));
                    c.mode = r.text(2);
                    c.confirmed = r.integer(3) != 0;
                    count(c, +1);
                });
}

int StandingsIndex::entityOf(const QString& upperCall) const
{
    const auto it = entityCache_.constFind(upperCall);
    if (it != entityCache_.cend())
        return *it;
    const int e = resolver_->resolve(upperCall).entity;
    entityCache_.insert(upperCall, e);
    return e;
}

void StandingsIndex::count(const LoggedContact& c, int delta)
{
    const QString call = c.call.trimmed().toUpper();
    if (call.isEmpty())
        return;
    contacts_ += delta;
    int& n = callCounts_[call];
    n += delta;
    if (n <= 0)
        callCounts_.remove(call);
    const int e = entityOf(call);
    if (e < 0 || e >= int(counts_.size()))
        return;
    const int b = standingBandSlot(c.band);
    const int cell = slot(b < 0 ? kBandSlots - 1 : b, int(modeClass(c.mode)), c.confirmed);
    counts_[e][cell] = std::max(0, counts_[e][cell] + delta);
}

void StandingsIndex::add(const LoggedContact& c) { count(c, +1); }
void StandingsIndex::remove(const LoggedContact& c) { count(c, -1); }

Standing StandingsIndex::standing(const QString& call, int band, const QString& mode) const
{
    Standing s;
    const QString upper = call.trimmed().toUpper();
    if (upper.isEmpty())
        return s;
    s.info = resolver_->resolve(upper);
    s.contactsWithCall = callCounts_.value(upper);
    if (!s.info.known() || s.info.entity >= int(counts_.size()))
        return s;
    const Counts& k = counts_[s.info.entity];
    const int b = standingBandSlot(band);
    const ModeClass mc = modeClass(mode);
    const int m = mc == ModeClass::None ? -1 : int(mc);
    int any = 0, onBand = 0, inMode = 0, confirmed = 0;
    for (int bi = 0; bi < kBandSlots; ++bi)
        for (int mi = 0; mi < kModeSlots; ++mi)
            for (int q = 0; q < 2; ++q) {
                const int n = k[slot(bi, mi, q)];
                any += n;
                if (bi == b)
                    onBand += n;
                if (mi == m)
                    inMode += n;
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
    return s;
}

DxccStandings StandingsIndex::dxccStandings() const
{
    DxccStandings out;
    const auto& entities = resolver_->entities();
    for (int e = 0; e < int(counts_.size()); ++e) {
        const Counts& k = counts_[e];
        DxccStandingRow row;
        bool any = false;
        for (int bi = 0; bi < kBandSlots; ++bi)
            for (int mi = 0; mi < kModeSlots; ++mi)
                for (int q = 0; q < 2; ++q) {
                    if (k[slot(bi, mi, q)] == 0)
                        continue;
                    any = true;
                    const quint8 v = q ? 2 : 1;
                    auto mark = [&](int col) { row.cells[col] = std::max(row.cells[col], v); };
                    mark(0);
                    if (bi < int(kStandingBands.size()))
                        mark(1 + bi);
                    if (mi < 3)
                        mark(1 + int(kStandingBands.size()) + mi);
                }
        if (!any)
            continue;
        row.entity = e;
        row.name = entities[e].name;
        row.prefix = entities[e].prefix;
        row.dxcc = entities[e].dxcc;
        for (int c = 0; c < kStandingColumns; ++c) {
            out.worked[c] += row.cells[c] > 0;
            out.confirmed[c] += row.cells[c] == 2;
        }
        out.rows << row;
    }
    return out;
}

} // namespace dx
