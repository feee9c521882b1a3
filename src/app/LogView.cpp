#include "app/LogView.h"

#include "app/ContactGridModel.h"
#include "store/DbEngine.h"

#include <QStringListModel>

#include <algorithm>

namespace dx {

namespace {

qint64 dataVersionOf(Database& db)
{
    qint64 v = -1;
    db.eachRow(QStringLiteral("PRAGMA data_version"), {},
               [&v](const RowCursor& row) { v = row.integer(0); });
    return v;
}

QString textOf(QStringListModel* m, qsizetype row)
{
    return m->data(m->index(int(row)), Qt::EditRole).toString();
}

void setText(QStringListModel* m, qsizetype row, const QString& text)
{
    const QModelIndex i = m->index(int(row));
    const QString old = m->data(i, Qt::EditRole).toString();
    if (old != text || old.isNull() != text.isNull())
        m->setData(i, text, Qt::EditRole);
}

void insertText(QStringListModel* m, qsizetype row, const QString& text)
{
    m->insertRows(int(row), 1);
    m->setData(m->index(int(row)), text, Qt::EditRole);
}

} // namespace

LogView::LogView(ContactGridModel* grid, QStringListModel* calls, QStringListModel* locations,
                 QObject* parent)
    : QObject(parent), grid_(grid), calls_(calls), locations_(locations)
{
}

LogView::~LogView() = default;

void LogView::setLog(const LogRead& log, std::shared_ptr<Database> source)
{
    grid_->setRows(log, source);
    // The lists get copies of their own (the texts stay shared), so that a
    // change to a list does not copy the grid's million entries first.  A
    // grid that reads its rows as shown holds no list: they are shared with
    // the read (which left room at their end for saves) and it is dropped.
    QStringList calls = log.calls, locations = log.locations;
    if (!grid_->paged()) {
        calls.reserve(calls.size() + 4096);
        locations.reserve(locations.size() + 4096);
    }
    calls_->setStringList(calls);
    locations_->setStringList(locations);
    // Own copies of the keys too, so that the record sets made over the
    // read's keys keep theirs and neither side copies on a change.
    lastRead_ = log.storedKeys; // shared: the read's own keys, as a token
    storedKeys_ = log.storedKeys;
    gridKeys_ = log.gridKeys;
    storedKeys_.reserve(storedKeys_.size() + 4096);
    gridKeys_.reserve(gridKeys_.size() + 4096);
    source_ = std::move(source);
    version_ = log.dataVersion;
    gridKept_ = gridKeys_.size() == storedKeys_.size();
    emit logReloaded();
}

void LogView::setBrowsing(const LogRead& log)
{
    if (!log.storedKeys.isEmpty() && log.storedKeys.constData() == lastRead_.constData())
        return; // the read setLog has just taken
    calls_->setStringList(log.calls);
    locations_->setStringList(log.locations);
    if (log.storedKeys != storedKeys_) {
        // The log changed under the grid: only a full read brings them together.
        storedKeys_ = log.storedKeys;
        gridKept_ = false;
    }
}

void LogView::clear()
{
    grid_->clear();
    calls_->setStringList({});
    locations_->setStringList({});
    storedKeys_.clear();
    gridKeys_.clear();
    lastRead_.clear();
    gridKept_ = source_ != nullptr;
    if (source_)
        noteVersion();
    emit logReloaded();
}

bool LogView::inSync() const
{
    if (!follow_ || !source_ || !gridKept_)
        return false;
    try {
        return dataVersionOf(*source_) == version_;
    } catch (const DbError&) {
        return false;
    }
}

void LogView::noteVersion()
{
    try {
        version_ = dataVersionOf(*source_);
    } catch (const DbError&) {
        gridKept_ = false;
    }
}

void LogView::followChange(std::unique_ptr<RecordSet>& browsing,
                           std::unique_ptr<RecordSet>& companion) const
{
    const Change& c = change_;
    auto follow = [&](std::unique_ptr<RecordSet>& rs, const QVector<qint64>& keys, qsizetype from,
                      qsizetype to) {
        const qsizetype before = keys.size() - (to >= 0 ? 1 : 0) + (from >= 0 ? 1 : 0);
        if (rs && rs->kind() == RecordSetKind::Dynaset && rs->count() == before &&
            (from < 0 || rs->keyAt(from) == c.key))
            rs->moveKey(c.key, from, to);
        else
            rs = source_->openDynaset(QStringLiteral("dx_contact"), QStringLiteral("*"), keys);
    };
    follow(companion, gridKeys_, c.gridFrom, c.gridTo);
    follow(browsing, storedKeys_, c.storedFrom, c.storedTo);
}

ContactValues LogView::readContact(Database& db, qint64 key)
{
    ContactValues values;
    db.eachRow(QStringLiteral("SELECT * FROM dx_contact WHERE rowid = ?"), {key},
               [&](const RowCursor& row) {
                   for (int c = 0, n = row.columns(); c < n; ++c)
                       values.insert(row.name(c), row.value(c));
               });
    return values;
}

qsizetype LogView::storedPosition(qint64 key) const
{
    // Stored order is rowid order.
    const auto at = std::lower_bound(storedKeys_.cbegin(), storedKeys_.cend(), key);
    return at != storedKeys_.cend() && *at == key ? at - storedKeys_.cbegin() : -1;
}

int LogView::gridRow(const QString& call, qint64 key) const
{
    int lo = 0, hi = int(gridKeys_.size());
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (sortsBefore(grid_->sortCall(mid), gridKeys_[mid], call, key))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

int LogView::findGridRow(qint64 key, qsizetype storedAt) const
{
    // The lists hold the same call sign text as the grid, in stored order.
    const int row = gridRow(textOf(calls_, storedAt), key);
    if (row < gridKeys_.size() && gridKeys_[row] == key)
        return row;
    // A grid that reads its rows from the log sees the changed contact as it
    // is now, which a search by its old call sign cannot rely on.
    const auto at = std::find(gridKeys_.cbegin(), gridKeys_.cend(), key);
    return at != gridKeys_.cend() ? int(at - gridKeys_.cbegin()) : -1;
}

bool LogView::inserted(qint64 key)
{
    if (!source_ || !gridKept_ || storedPosition(key) >= 0)
        return false;
    const LogRead one = readLogContact(*source_, key);
    const ContactValues now = readContact(*source_, key);
    if (one.count() != 1 || now.isEmpty())
        return false;
    const qsizetype at =
        std::lower_bound(storedKeys_.cbegin(), storedKeys_.cend(), key) - storedKeys_.cbegin();
    const int row = gridRow(one.calls.first(), key);
    grid_->insertContact(row, one);
    gridKeys_.insert(row, key);
    storedKeys_.insert(at, key);
    change_ = {key, -1, at, -1, row};
    insertText(calls_, at, one.calls.first());
    insertText(locations_, at, one.locations.first());
    noteVersion();
    emit contactInserted(now);
    return true;
}

bool LogView::updated(qint64 key, const ContactValues& before)
{
    if (!source_ || !gridKept_)
        return false;
    const qsizetype at = storedPosition(key);
    if (at < 0)
        return false;
    const int from = findGridRow(key, at);
    const LogRead one = readLogContact(*source_, key);
    const ContactValues now = readContact(*source_, key);
    if (from < 0 || one.count() != 1 || now.isEmpty())
        return false;
    const QString& call = one.calls.first();
    const int last = int(gridKeys_.size()) - 1;
    if ((from == 0 || sortsBefore(grid_->sortCall(from - 1), gridKeys_[from - 1], call, key)) &&
        (from == last || sortsBefore(call, key, grid_->sortCall(from + 1), gridKeys_[from + 1]))) {
        // Still in its place (the call sign sorts as before): the row changes.
        grid_->replaceContact(from, one);
        change_ = {key, at, at, from, from};
    } else {
        grid_->removeContact(from);
        gridKeys_.remove(from);
        const int to = gridRow(call, key);
        grid_->insertContact(to, one);
        gridKeys_.insert(to, key);
        change_ = {key, at, at, from, to};
    }
    setText(calls_, at, one.calls.first());
    setText(locations_, at, one.locations.first());
    noteVersion();
    emit contactUpdated(before, now);
    return true;
}

bool LogView::deleted(qint64 key, const ContactValues& before)
{
    if (!source_ || !gridKept_)
        return false;
    const qsizetype at = storedPosition(key);
    if (at < 0)
        return false;
    const int row = findGridRow(key, at);
    if (row < 0)
        return false;
    grid_->removeContact(row);
    gridKeys_.remove(row);
    storedKeys_.remove(at);
    change_ = {key, at, -1, row, -1};
    calls_->removeRows(int(at), 1);
    locations_->removeRows(int(at), 1);
    noteVersion();
    emit contactDeleted(before);
    return true;
}

} // namespace dx
