#include "store/LogSummary.h"

#include "store/DbEngine.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <vector>

namespace dx {

namespace {

// One key column of a summary: its name, its declared type and how it is
// found from a contact row (R stands for NEW, OLD or dx_contact).
struct Key {
    const char* name;
    const char* type; // "" keeps the stored value's own type (Band: 20 and "20m" differ)
    const char* expr;
};

struct Table {
    Summary summary;
    const char* name;
    std::vector<Key> keys;
    const char* where; // the contacts counted, "" for all
    const char* reads; // the dx_contact columns the keys and `where` read
};

int keyPending(Database& db, const EntityKeys& keys, qint64 after, bool counted);

// Card and LoTW as the standings and the map count a confirmation.
#define DX_CARD "(coalesce(R.QSL, 0) <> 0)"
#define DX_LOTW "(upper(trim(coalesce(R.LotwRcvd, ''))) IN ('Y', 'V'))"
// A confirmation asked for: the card sent or the contact uploaded to LoTW.
#define DX_ASKED "(upper(trim(coalesce(R.QslSent, ''))) = 'Y' OR upper(trim(coalesce(R.LotwSent, ''))) = 'Y')"
// Text keys compare exactly, though dx_contact's columns ignore letter case.
#define DX_TEXT(col) "coalesce(R." col ", '') COLLATE BINARY"

const std::vector<Table>& tables()
{
    static const std::vector<Table> t{
        {Summary::Standing, "dx_sum_standing",
         {{"EntityKey", "INTEGER", "coalesce(R.EntityKey, -2)"},
          {"Band", "", "coalesce(R.Band, '')"},
          {"Mode", "TEXT", DX_TEXT("Mode")},
          {"Card", "INTEGER", DX_CARD},
          {"Lotw", "INTEGER", DX_LOTW},
          {"Asked", "INTEGER", DX_ASKED}},
         "", "EntityKey, Band, Mode, QSL, LotwRcvd, QslSent, LotwSent"},
        {Summary::Bands, "dx_sum_bands",
         {{"Band", "", "coalesce(R.Band, '')"}, {"US", "TEXT", DX_TEXT("US")}, {"Mode", "TEXT", DX_TEXT("Mode")}},
         "", "Band, US, Mode"},
        // "US = 'Y'" as the log compares it (letter case ignored).
        {Summary::Stats, "dx_sum_stats",
         {{"IsUs", "INTEGER", "coalesce(R.US = 'Y', 0)"},
          {"StateDesig", "TEXT", "CASE WHEN coalesce(R.US = 'Y', 0) THEN coalesce(R.StateDesig, '') ELSE '' END COLLATE BINARY"},
          {"Mode", "TEXT", DX_TEXT("Mode")},
          {"Antenna", "TEXT", DX_TEXT("Antenna")}},
         "", "US, StateDesig, Mode, Antenna"},
        {Summary::States, "dx_sum_states",
         {{"State", "TEXT", DX_TEXT("State")}, {"Card", "INTEGER", DX_CARD}, {"Lotw", "INTEGER", DX_LOTW}},
         "R.US = 'Y'", "State, QSL, LotwRcvd, US"},
    };
    return t;
}

const Table& tableOf(Summary s)
{
    for (const Table& t : tables())
        if (t.summary == s)
            return t;
    return tables().front();
}

const char* const kState = "dx_summary_state";
// An import of at most this many rows keeps the triggers.
constexpr qint64 kFewInserts = 100;
// More contacts to key than this (and than a quarter of the log) are keyed
// with the triggers off and the log counted once.
constexpr qint64 kManyContacts = 5000;
// The triggers: one per kind of write, and per summary one for an update
// of the columns it reads (so that an update elsewhere costs nothing).
QStringList triggerNames()
{
    QStringList n{QStringLiteral("dx_sum_insert"), QStringLiteral("dx_sum_delete"), QStringLiteral("dx_sum_callsign")};
    for (const Table& t : tables())
        n << QLatin1String(t.name) + QStringLiteral("_update");
    return n;
}

void dropTriggers(Database& db)
{
    for (const QString& name : triggerNames())
        db.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name));
}

QString over(const char* expr, const QString& row)
{
    return QString::fromLatin1(expr).replace(QStringLiteral("R."), row + u'.');
}

QStringList exprs(const Table& t, const QString& row)
{
    QStringList e;
    for (const Key& k : t.keys)
        e << over(k.expr, row);
    return e;
}

QStringList names(const Table& t)
{
    QStringList n;
    for (const Key& k : t.keys)
        n << QString::fromLatin1(k.name);
    return n;
}

// The statements a trigger runs to count the row `row` (NEW or OLD) `delta`
// times, in every summary or in `only`.  A group whose count falls to 0
// keeps its row (the readers skip them, a recount drops them): the
// triggers stay short, and short to parse for every connection opened.
QString countStatements(const QString& row, int delta, const Table* only = nullptr)
{
    QString sql;
    for (const Table& t : tables()) {
        if (only && only != &t)
            continue;
        const QString where = *t.where ? over(t.where, row) : QStringLiteral("1");
        sql += QStringLiteral("INSERT INTO %1 (%2, N) SELECT %3, %4 WHERE %5 "
                              "ON CONFLICT DO UPDATE SET N = N + excluded.N;\n")
                   .arg(QLatin1String(t.name), names(t).join(u','), exprs(t, row).join(u','))
                   .arg(delta)
                   .arg(where);
    }
    return sql;
}

// The dx_contact columns a summary reads.
QStringList readColumns(const Table& t)
{
    return QString::fromLatin1(t.reads).split(QStringLiteral(", "));
}

void createTables(Database& db)
{
    const QStringList cols = [&] {
        QStringList c;
        QSqlQuery q = db.query(QStringLiteral("PRAGMA table_info(dx_contact)"));
        while (q.next())
            c << q.value(1).toString().toLower();
        return c;
    }();
    if (!cols.contains(entityKeyColumn().toLower()))
        db.execute(QStringLiteral("ALTER TABLE dx_contact ADD COLUMN %1 INTEGER").arg(entityKeyColumn()));
    // The contacts whose entity is still to be found, found without a scan.
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS dx_contact_entity_pending ON dx_contact (%1) "
                              "WHERE %1 IS NULL").arg(entityKeyColumn()));
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Name TEXT PRIMARY KEY, Value) WITHOUT ROWID")
                   .arg(QLatin1String(kState)));
    for (const Table& t : tables()) {
        QStringList decl;
        for (const Key& k : t.keys)
            decl << QStringLiteral("%1 %2 NOT NULL").arg(QLatin1String(k.name), QLatin1String(k.type));
        db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2, N INTEGER NOT NULL, PRIMARY KEY (%3)) WITHOUT ROWID")
                       .arg(QLatin1String(t.name), decl.join(u','), names(t).join(u',')));
    }
    dropTriggers(db);
}

// The trigger of one summary for an update of the columns it reads.
void createUpdateTrigger(Database& db, const Table& t)
{
    // Only when a column it reads holds another value (compared exactly, as
    // the counts keep letter case): the row may move to another count.
    QStringList changed;
    for (const QString& c : readColumns(t))
        changed << QStringLiteral("OLD.%1 IS NOT NEW.%1 COLLATE BINARY").arg(c);
    db.execute(QStringLiteral("CREATE TRIGGER %1_update AFTER UPDATE OF %2 ON dx_contact WHEN %3 BEGIN\n%4%5END")
                   .arg(QLatin1String(t.name), QLatin1String(t.reads), changed.join(QStringLiteral(" OR ")),
                        countStatements(QStringLiteral("OLD"), -1, &t), countStatements(QStringLiteral("NEW"), +1, &t)));
}

void createTriggers(Database& db)
{
    dropTriggers(db);
    const QString rows = QStringLiteral("UPDATE %1 SET Value = Value + (%2) WHERE Name = 'rows';\n").arg(QLatin1String(kState));
    const QString top = QStringLiteral("UPDATE %1 SET Value = max(Value, NEW.rowid) WHERE Name = 'top';\n").arg(QLatin1String(kState));
    db.execute(QStringLiteral("CREATE TRIGGER dx_sum_insert AFTER INSERT ON dx_contact BEGIN\n%1%2%3END")
                   .arg(countStatements(QStringLiteral("NEW"), +1), rows.arg(1), top));
    db.execute(QStringLiteral("CREATE TRIGGER dx_sum_delete AFTER DELETE ON dx_contact BEGIN\n%1%2END")
                   .arg(countStatements(QStringLiteral("OLD"), -1), rows.arg(-1)));
    for (const Table& t : tables())
        createUpdateTrigger(db, t);
    // A call sign changed without its entity (by another program): the
    // entity is found again.
    db.execute(QStringLiteral("CREATE TRIGGER dx_sum_callsign AFTER UPDATE OF CallSign ON dx_contact "
                              "WHEN NEW.CallSign IS NOT OLD.CallSign AND NEW.%1 IS OLD.%1 AND NEW.%1 IS NOT NULL BEGIN\n"
                              "UPDATE dx_contact SET %1 = NULL WHERE rowid = NEW.rowid;\nEND")
                   .arg(entityKeyColumn()));
}

qint64 topRowid(Database& db)
{
    // The highest rowid ever given (AUTOINCREMENT keeps it in sqlite_sequence).
    const QVariant seq = db.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'dx_contact'"));
    return std::max(seq.toLongLong(), db.scalar(QStringLiteral("SELECT max(rowid) FROM dx_contact")).toLongLong());
}

EntityKeys& processKeys()
{
    static EntityKeys k;
    return k;
}

} // namespace

QString entityKeyColumn() { return QStringLiteral("EntityKey"); }

namespace {

// The rows after rowid `after` added to the summaries, in one read of
// them: per distinct set of the stored values a summary reads (their types
// kept apart: 20 and "20" differ), how many rows and one of them, whose
// stored values give the group's key as the triggers find it.  With `keys`
// the rows without an entity get theirs first (as keyPending does).
// Returns the rows counted.
qint64 countRows(Database& db, qint64 after, const EntityKeys* keys)
{
    std::function<int(const QString&)> of;
    QByteArray countries, logCountries;
    if (keys && keys->of && keys->countries) {
        countries = keys->countries();
        logCountries = entityKeyCountries(db);
        if (logCountries.isEmpty() || logCountries == countries)
            of = keys->forMany();
    }
    struct Group {
        qint64 n = 0;
        qint64 rowid = 0;
    };
    QHash<QByteArray, Group> groups[4];
    QHash<QString, int> seen;
    std::vector<std::pair<qint64, int>> found;
    qint64 rows = 0;
    QByteArray k, entity;
    // The columns each summary reads, as placed in the query below.
    static const std::vector<int> reads[4] = {{2, 3, 4, 5, 6, 7, 8}, {3, 9, 4}, {9, 10, 4, 11}, {12, 5, 6, 9}};
    db.eachRow(QStringLiteral("SELECT rowid, CallSign, %1, Band, Mode, QSL, LotwRcvd, QslSent, LotwSent, US, "
                              "StateDesig, Antenna, State FROM dx_contact WHERE rowid > ?").arg(entityKeyColumn()),
               {after}, [&](const RowCursor& r) {
                   ++rows;
                   const qint64 rowid = r.integer(0);
                   RowCursor::Type entityType = r.type(2);
                   entity = r.bytes(2).toByteArray();
                   if (entityType == RowCursor::Null && of) {
                       const QString call = r.text(1);
                       auto it = seen.find(call);
                       if (it == seen.end())
                           it = seen.insert(call, of(call));
                       found.emplace_back(rowid, *it);
                       entityType = RowCursor::Integer;
                       entity = QByteArray::number(*it);
                   }
                   for (int t = 0; t < 4; ++t) {
                       k.clear();
                       for (int c : reads[t]) {
                           const RowCursor::Type type = c == 2 ? entityType : r.type(c);
                           // A real number by its bits: its text may round.
                           const double real = type == RowCursor::Float ? r.real(c) : 0.0;
                           const QByteArrayView v = c == 2 ? QByteArrayView(entity)
                                                  : type == RowCursor::Float
                                                      ? QByteArrayView(reinterpret_cast<const char*>(&real), sizeof real)
                                                      : r.bytes(c);
                           k += char(type);
                           const qint64 n = v.size();
                           k.append(reinterpret_cast<const char*>(&n), sizeof n);
                           k.append(v.data(), v.size());
                       }
                       Group& g = groups[t][k];
                       if (g.n++ == 0)
                           g.rowid = rowid;
                   }
               });
    if (!found.empty()) {
        if (logCountries.isEmpty())
            db.execute(QStringLiteral("UPDATE %1 SET Value = ? WHERE Name = 'countries'").arg(QLatin1String(kState)),
                       {QString::fromLatin1(countries)});
        auto st = db.prepare(QStringLiteral("UPDATE dx_contact SET %1 = ? WHERE rowid = ?").arg(entityKeyColumn()));
        for (const auto& [id, key] : found) {
            st->bind(0, key);
            st->bind(1, id);
            st->execute();
        }
    }
    for (const Table& t : tables()) {
        const QString where = *t.where ? QStringLiteral(" AND ") + over(t.where, QStringLiteral("dx_contact")) : QString();
        const auto st = db.prepare(QStringLiteral("INSERT INTO %1 (%2, N) SELECT %3, ? FROM dx_contact WHERE rowid = ?%4 "
                                                  "ON CONFLICT DO UPDATE SET N = N + excluded.N")
                                       .arg(QLatin1String(t.name), names(t).join(u','),
                                            exprs(t, QStringLiteral("dx_contact")).join(u','), where));
        for (const Group& g : std::as_const(groups[int(t.summary)])) {
            st->bind(0, g.n);
            st->bind(1, g.rowid);
            st->execute();
        }
    }
    return rows;
}

// Counts every contact afresh and puts the triggers back (createTables took
// them away, so that the rows written before were not counted one by one);
// with `keys` the contacts without an entity get theirs in the same read.
void countAll(Database& db, const EntityKeys* keys = nullptr)
{
    for (const Table& t : tables())
        db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t.name)));
    const qint64 rows = countRows(db, std::numeric_limits<qint64>::min(), keys);
    const QString set = QStringLiteral("INSERT INTO %1 (Name, Value) VALUES (?, ?) "
                                       "ON CONFLICT DO UPDATE SET Value = excluded.Value").arg(QLatin1String(kState));
    db.execute(set, {QStringLiteral("rows"), rows});
    db.execute(set, {QStringLiteral("top"), topRowid(db)});
    createTriggers(db);
}

} // namespace

void buildSummaries(Database& db)
{
    createTables(db);
    db.execute(QStringLiteral("INSERT OR IGNORE INTO %1 (Name, Value) VALUES ('countries', '')").arg(QLatin1String(kState)));
    countAll(db, &entityKeys());
}

void remakeSummaryTriggers(Database& db)
{
    if (db.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?"), {QLatin1String(kState)}).isValid())
        createTriggers(db);
}

bool summariesIntact(Database& db)
{
    // The triggers keep every count with each write in the writer's own
    // transaction, whichever program writes through SQLite; what they
    // cannot see is a log from before them or a dx_contact rebuilt by
    // another program (its triggers go with the old table).  The stored
    // count and highest rowid catch a table replaced under the same name.
    QStringList objects{QLatin1String(kState)};
    for (const Table& t : tables())
        objects << QLatin1String(t.name);
    objects << triggerNames();
    const QStringList marks(objects.size(), QStringLiteral("?"));
    QVariantList values;
    for (const QString& o : objects)
        values << o;
    const int have = db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN (%1)").arg(marks.join(u',')),
                               values).toInt();
    if (have != objects.size())
        return false;
    const QVariant rows = db.scalar(QStringLiteral("SELECT Value FROM %1 WHERE Name = 'rows'").arg(QLatin1String(kState)));
    const QVariant top = db.scalar(QStringLiteral("SELECT Value FROM %1 WHERE Name = 'top'").arg(QLatin1String(kState)));
    if (rows.isNull() || top.isNull() || top.toLongLong() != topRowid(db))
        return false;
    if (rows.toLongLong() != db.scalar(QStringLiteral("SELECT count(*) FROM dx_contact")).toLongLong())
        return false;
    for (const Table& t : tables())
        if (db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE N < 0").arg(QLatin1String(t.name))).toInt() > 0)
            return false;
    return true;
}

bool repairSummaries(Database& db)
{
    if (summariesIntact(db))
        return false;
    db.execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        // Another program may have repaired them meanwhile.
        const bool count = !summariesIntact(db);
        if (count)
            buildSummaries(db);
        db.execute(QStringLiteral("COMMIT"));
        return count;
    } catch (...) {
        db.rollback();
        throw;
    }
}

qint64 keptContacts(Database& db)
{
    return db.scalar(QStringLiteral("SELECT Value FROM %1 WHERE Name = 'rows'").arg(QLatin1String(kState))).toLongLong();
}

std::optional<qint64> keptListCount(Database& db, KeptList list)
{
    if (!summariesIntact(db))
        return std::nullopt;
    switch (list) {
    case KeptList::All: return keptContacts(db);
    case KeptList::Foreign:
    case KeptList::Domestic:
        // The band matrix keeps the US field exactly; the log ignores its case.
        return db.scalar(QStringLiteral("SELECT total(N) FROM %1 WHERE US = ? COLLATE NOCASE")
                             .arg(QLatin1String(tableOf(Summary::Bands).name)),
                         {list == KeptList::Foreign ? QStringLiteral("N") : QStringLiteral("Y")})
            .toLongLong();
    case KeptList::Unconfirmed:
        // The standings count a missing QSL as no card, "QSL = 0" does not
        // count it (the log's own column never holds one).
        return db.scalar(QStringLiteral("SELECT total(N) FROM %1 WHERE Card = 0")
                             .arg(QLatin1String(tableOf(Summary::Standing).name)))
                   .toLongLong()
               - db.scalar(QStringLiteral("SELECT count(*) FROM dx_contact WHERE QSL IS NULL")).toLongLong();
    }
    return std::nullopt;
}

void eachSummaryRow(Database& db, Summary s, const std::function<void(const RowCursor&)>& f)
{
    const Table& t = tableOf(s);
    db.eachRow(QStringLiteral("SELECT %1, N FROM %2 WHERE N <> 0").arg(names(t).join(u','), QLatin1String(t.name)), {}, f);
}

QStringList summaryLines(Database& db, Summary s, bool fresh)
{
    const Table& t = tableOf(s);
    QString sql;
    if (fresh) {
        const QStringList e = exprs(t, QStringLiteral("dx_contact"));
        sql = QStringLiteral("SELECT %1, count(*) FROM dx_contact %2 GROUP BY %1")
                  .arg(e.join(u','), *t.where ? QStringLiteral("WHERE ") + over(t.where, QStringLiteral("dx_contact")) : QString());
    } else {
        sql = QStringLiteral("SELECT %1, N FROM %2 WHERE N <> 0").arg(names(t).join(u','), QLatin1String(t.name));
    }
    QStringList out;
    db.eachRow(sql, {}, [&](const RowCursor& r) {
        QStringList parts;
        for (int c = 0; c + 1 < r.columns(); ++c)
            parts << QStringLiteral("%1:%2").arg(int(r.type(c))).arg(r.text(c));
        out << parts.join(u'|') + u'=' + r.text(r.columns() - 1);
    });
    out.sort();
    return out;
}

namespace {

// Whether the triggers stayed through a bulk insert (an import of a few rows).
bool triggersKept(Database& db)
{
    return db.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = 'dx_sum_insert'")).isValid();
}

} // namespace

qint64 beginBulkInsert(Database& db, qint64 incomingRows)
{
    if (!db.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?"), {QLatin1String(kState)}).isValid())
        return -1;
    // A few rows (a contact another program sent) are counted by the
    // triggers as they go in: the log's schema stays as it is, so no
    // connection has to read it again.
    if (incomingRows < 0 || incomingRows > kFewInserts)
        dropTriggers(db);
    return topRowid(db);
}

void endBulkInsert(Database& db, qint64 start)
{
    if (start < 0) {
        resolvePendingEntities(db);
        return;
    }
    if (triggersKept(db)) {
        // The triggers stayed and counted each row; a row left without its
        // entity is keyed and moved by them too.
        keyPending(db, entityKeys(), start, true);
        return;
    }
    const qint64 added = countRows(db, start, &entityKeys());
    db.execute(QStringLiteral("UPDATE %1 SET Value = Value + ? WHERE Name = 'rows'").arg(QLatin1String(kState)), {added});
    db.execute(QStringLiteral("UPDATE %1 SET Value = ? WHERE Name = 'top'").arg(QLatin1String(kState)), {topRowid(db)});
    createTriggers(db);
}

SummaryBatch::SummaryBatch(Database& db, const QStringList& columns, const QList<qint64>& rowids) : db_(db)
{
    if (rowids.isEmpty() || !db.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?"),
                                       {QLatin1String(kState)}).isValid())
        return;
    for (int i = 0; i < int(tables().size()); ++i) {
        const QStringList reads = readColumns(tables()[size_t(i)]);
        if (std::any_of(columns.begin(), columns.end(),
                        [&](const QString& c) { return reads.contains(c, Qt::CaseInsensitive); }))
            tables_ << i;
    }
    if (tables_.isEmpty())
        return;
    QStringList ids;
    ids.reserve(rowids.size());
    for (qint64 id : rowids)
        ids << QString::number(id);
    rowids_ = u'[' + ids.join(u',') + u']';
    moves_.resize(size_t(tables_.size()));
    read(-1);
    // Its summaries' update triggers stand aside (a rollback brings them back).
    for (int i : std::as_const(tables_))
        db_.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1_update").arg(QLatin1String(tables()[size_t(i)].name)));
    open_ = true;
}

void SummaryBatch::finish()
{
    if (!open_)
        return;
    read(+1);
    for (qsizetype m = 0; m < tables_.size(); ++m) {
        const Table& t = tables()[size_t(tables_[m])];
        const QStringList marks(qsizetype(t.keys.size()) + 1, QStringLiteral("?"));
        const std::unique_ptr<Statement> add = db_.prepare(
            QStringLiteral("INSERT INTO %1 (%2, N) VALUES (%3) ON CONFLICT DO UPDATE SET N = N + excluded.N")
                .arg(QLatin1String(t.name), names(t).join(u','), marks.join(u',')));
        for (const auto& [key, n] : std::as_const(moves_[size_t(m)])) {
            if (n == 0)
                continue;
            for (qsizetype c = 0; c < key.size(); ++c)
                add->bind(int(c), key[c]);
            add->bind(int(key.size()), n);
            add->execute();
        }
        createUpdateTrigger(db_, t);
    }
    open_ = false;
}

void SummaryBatch::read(int delta)
{
    // The groups of the rows as they stand, read through the rowid and
    // summed here (a GROUP BY would sort them).
    QStringList cols;
    for (int i : std::as_const(tables_)) {
        const Table& t = tables()[size_t(i)];
        cols << exprs(t, QStringLiteral("dx_contact"))
             << (*t.where ? over(t.where, QStringLiteral("dx_contact")) : QStringLiteral("1"));
    }
    QByteArray key;
    db_.eachRow(QStringLiteral("SELECT %1 FROM dx_contact WHERE rowid IN (SELECT value FROM json_each(?))")
                    .arg(cols.join(u',')),
                {rowids_}, [&](const RowCursor& r) {
                    int c = 0;
                    for (qsizetype m = 0; m < tables_.size(); ++m) {
                        const int n = int(tables()[size_t(tables_[m])].keys.size());
                        const int first = c;
                        c += n + 1;
                        if (r.integer(c - 1) == 0)
                            continue; // not counted in this summary
                        // The key: each value's storage class and its bytes.
                        key.truncate(0);
                        for (int k = first; k < first + n; ++k) {
                            const RowCursor::Type type = r.type(k);
                            key += char('0' + type);
                            if (type == RowCursor::Integer) {
                                const qint64 v = r.integer(k);
                                key.append(reinterpret_cast<const char*>(&v), sizeof v);
                            } else if (type == RowCursor::Float) {
                                const double v = r.real(k);
                                key.append(reinterpret_cast<const char*>(&v), sizeof v);
                            } else {
                                const QByteArrayView b = r.bytes(k);
                                const qint64 size = b.size();
                                key.append(reinterpret_cast<const char*>(&size), sizeof size);
                                key.append(b);
                            }
                        }
                        auto& moved = moves_[size_t(m)];
                        auto it = moved.find(key);
                        if (it == moved.end()) {
                            QVariantList values;
                            for (int k = first; k < first + n; ++k)
                                values << r.value(k);
                            it = moved.insert(key, {values, 0});
                        }
                        it->second += delta;
                    }
                });
}

namespace {

// Group keys: each value written at a fixed width or with its length, so
// that two different sets of values never give one key.
void putKey(QString& k, qint64 v)
{
    for (int shift = 48; shift >= 0; shift -= 16)
        k += QChar(char16_t((quint64(v) >> shift) & 0xFFFF));
}

void putKey(QString& k, const QString& text)
{
    putKey(k, text.isNull() ? qint64(-1) : qint64(text.size()));
    k += text;
}

void putKey(QString& k, const QVariant& entity)
{
    k += entity.isValid() ? u'e' : u'-';
    if (entity.isValid())
        putKey(k, entity.toLongLong());
}

} // namespace

void BulkCounts::add(qint64 rowid, const CountedContact& c)
{
    if (!active_)
        return;
    ++rows_;
    QString k;
    k.reserve(64);
    auto group = [&](Summary s) {
        Group& g = groups_[int(s)][k];
        if (g.n++ == 0)
            g.rowid = rowid;
        k.clear();
    };
    // The columns each summary reads (see tables()).
    putKey(k, c.entity);
    putKey(k, c.band);
    putKey(k, c.mode);
    putKey(k, qint64(c.qsl));
    putKey(k, c.lotwRcvd);
    putKey(k, c.qslSent);
    putKey(k, c.lotwSent);
    group(Summary::Standing);
    putKey(k, c.band);
    putKey(k, c.us);
    putKey(k, c.mode);
    group(Summary::Bands);
    putKey(k, c.us);
    putKey(k, c.stateDesig);
    putKey(k, c.mode);
    putKey(k, c.antenna);
    group(Summary::Stats);
    putKey(k, c.state);
    putKey(k, qint64(c.qsl));
    putKey(k, c.lotwRcvd);
    putKey(k, c.us);
    group(Summary::States);
}

void endBulkInsert(Database& db, qint64 start, const BulkCounts& counts)
{
    // Rows keyed here (none when the import gave each its entity) would
    // have moved from the counts gathered: the new rows are counted afresh.
    // The triggers counted the rows of a few (triggersKept): nothing to add.
    if (start < 0 || !counts.active_ || triggersKept(db) || keyPending(db, entityKeys(), start, false) > 0) {
        endBulkInsert(db, start);
        return;
    }
    for (const Table& t : tables()) {
        const QString where = *t.where ? QStringLiteral(" AND ") + over(t.where, QStringLiteral("dx_contact")) : QString();
        const auto st = db.prepare(QStringLiteral("INSERT INTO %1 (%2, N) SELECT %3, ? FROM dx_contact WHERE rowid = ?%4 "
                                                  "ON CONFLICT DO UPDATE SET N = N + excluded.N")
                                       .arg(QLatin1String(t.name), names(t).join(u','),
                                            exprs(t, QStringLiteral("dx_contact")).join(u','), where));
        for (const BulkCounts::Group& g : counts.groups_[int(t.summary)]) {
            st->bind(0, g.n);
            st->bind(1, g.rowid);
            st->execute();
        }
    }
    db.execute(QStringLiteral("UPDATE %1 SET Value = Value + ? WHERE Name = 'rows'").arg(QLatin1String(kState)), {counts.rows_});
    db.execute(QStringLiteral("UPDATE %1 SET Value = ? WHERE Name = 'top'").arg(QLatin1String(kState)), {topRowid(db)});
    createTriggers(db);
}

namespace {

// Whether contacts may be keyed with the list `countries`: the log was
// keyed with it, or with none yet (no contact has an entity), and is then
// stamped with it.  A log keyed with another list is keyed again for the
// new one by the standings first.
bool keyedWith(Database& db, const QByteArray& countries)
{
    const QByteArray stamp = entityKeyCountries(db);
    if (stamp.isEmpty())
        db.execute(QStringLiteral("UPDATE %1 SET Value = ? WHERE Name = 'countries'").arg(QLatin1String(kState)),
                   {QString::fromLatin1(countries)});
    return stamp.isEmpty() || stamp == countries;
}

} // namespace

BulkEntityKeys::BulkEntityKeys(Database& db, qint64 bulkStart)
{
    const EntityKeys& keys = entityKeys();
    if (bulkStart < 0 || !keys.of || !keys.countries || !keyedWith(db, keys.countries()))
        return;
    of_ = keys.forMany();
}

QVariant BulkEntityKeys::of(const QString& call)
{
    if (!of_)
        return QVariant();
    auto it = seen_.find(call);
    if (it == seen_.end())
        it = seen_.insert(call, of_(call));
    return *it;
}

void setEntityKeys(EntityKeys keys) { processKeys() = std::move(keys); }
const EntityKeys& entityKeys() { return processKeys(); }

QByteArray entityKeyCountries(Database& db)
{
    return db.scalar(QStringLiteral("SELECT Value FROM %1 WHERE Name = 'countries'").arg(QLatin1String(kState)))
        .toByteArray();
}

int resolvePendingEntities(Database& db) { return resolvePendingEntities(db, entityKeys()); }

void resolvePendingEntity(Database& db, qint64 rowid)
{
    const EntityKeys& keys = entityKeys();
    if (!keys.of || !keys.countries || !db.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?"),
                                                  {QLatin1String(kState)}).isValid())
        return;
    if (!keyedWith(db, keys.countries()))
        return;
    // Contacts another program left without their entity go with it while they are few.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM dx_contact WHERE %1 IS NULL").arg(entityKeyColumn())).toLongLong()
        <= kManyContacts) {
        keyPending(db, keys, -1, true);
        return;
    }
    db.execute(QStringLiteral("UPDATE dx_contact SET %1 = ? WHERE rowid = ? AND %1 IS NULL").arg(entityKeyColumn()),
               {keys.of(db.scalar(QStringLiteral("SELECT CallSign FROM dx_contact WHERE rowid = ?"), {rowid}).toString()),
                rowid});
}

QVariant newContactEntity(Database& db, const QString& call)
{
    const EntityKeys& keys = entityKeys();
    if (!keys.of || !keys.countries || !db.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?"),
                                                  {QLatin1String(kState)}).isValid())
        return {};
    if (!keyedWith(db, keys.countries()))
        return {};
    return keys.of(call);
}

namespace {

// Keys the contacts without an entity after rowid `after`; with `counted`
// the triggers count the change (or, for many, the log is counted again).
int keyPending(Database& db, const EntityKeys& keys, qint64 after, bool counted)
{
    if (!keys.of || !keys.countries)
        return 0;
    const QByteArray countries = keys.countries();
    const QByteArray logCountries = entityKeyCountries(db);
    if (!logCountries.isEmpty() && logCountries != countries)
        return 0;
    std::vector<std::pair<qint64, int>> found;
    QHash<QString, int> seen;
    const auto of = keys.forMany();
    db.eachRow(QStringLiteral("SELECT rowid, CallSign FROM dx_contact WHERE %1 IS NULL AND rowid > ?").arg(entityKeyColumn()),
               {after},
               [&](const RowCursor& r) {
                   const QString call = r.text(1);
                   auto it = seen.find(call);
                   if (it == seen.end())
                       it = seen.insert(call, of(call));
                   found.emplace_back(r.integer(0), *it);
               });
    if (found.empty())
        return 0;
    if (logCountries.isEmpty())
        db.execute(QStringLiteral("UPDATE %1 SET Value = ? WHERE Name = 'countries'").arg(QLatin1String(kState)),
                   {QString::fromLatin1(countries)});
    // Many contacts (a large import, a new demo log) are keyed without the
    // triggers and the log counted once after; a few are counted as they go.
    const bool many = counted && qint64(found.size()) > std::max<qint64>(kManyContacts, keptContacts(db) / 4);
    if (many)
        createTables(db);
    auto st = db.prepare(QStringLiteral("UPDATE dx_contact SET %1 = ? WHERE rowid = ?").arg(entityKeyColumn()));
    for (const auto& [id, key] : found) {
        st->bind(0, key);
        st->bind(1, id);
        st->execute();
    }
    if (many)
        countAll(db);
    return int(found.size());
}

} // namespace

int resolvePendingEntities(Database& db, const EntityKeys& keys) { return keyPending(db, keys, -1, true); }

int rekeyEntities(Database& db, const EntityKeys& keys)
{
    if (!keys.of || !keys.countries)
        return 0;
    db.execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        // Each call sign is placed once and only the contacts whose entity
        // moved are written; the counts are made again once at the end.
        createTables(db);
        // Call signs that differ in letter case alone are one (the column
        // and its index ignore case, and so does the country list).
        std::vector<std::pair<QVariant, int>> calls;
        const auto of = keys.forMany();
        db.eachRow(QStringLiteral("SELECT DISTINCT CallSign FROM dx_contact"), {},
                   [&](const RowCursor& r) { calls.emplace_back(r.value(0), of(r.text(0))); });
        auto st = db.prepare(QStringLiteral("UPDATE dx_contact SET %1 = ? WHERE CallSign IS ? AND %1 IS NOT ?")
                                 .arg(entityKeyColumn()));
        int changed = 0;
        for (const auto& [call, key] : calls) {
            st->bind(0, key);
            st->bind(1, call);
            st->bind(2, key);
            changed += st->execute();
        }
        db.execute(QStringLiteral("INSERT INTO %1 (Name, Value) VALUES ('countries', ?) "
                                  "ON CONFLICT DO UPDATE SET Value = excluded.Value").arg(QLatin1String(kState)),
                   {QString::fromLatin1(keys.countries())});
        countAll(db);
        db.execute(QStringLiteral("COMMIT"));
        return changed;
    } catch (...) {
        db.rollback();
        throw;
    }
}

} // namespace dx
