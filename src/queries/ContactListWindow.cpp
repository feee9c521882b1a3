#include "queries/ContactListWindow.h"

#include "shared/NumText.h"

#include "platform/AccentColours.h"
#include "platform/Accessible.h"
#include "platform/TimeEntry.h"
#include "platform/Ui.h"
#include "shared/AppPaths.h"
#include "shared/DateText.h"
#include "shared/Routines.h"
#include "shared/TextOrder.h"
#include "store/DbEngine.h"
#include "store/LogSchema.h"
#include "store/LogSummary.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace dx {

namespace {

// A number in general format with one blank in the place of the sign.
QString generalNumber(const QVariant& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return v.isNull() || !ok ? v.toString() : signedDecimalText(d);
}

bool isTrue(const QVariant& v)
{
    if (v.isNull())
        return false;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d != 0.0 : false;
}

const char* const kHeadings[5] = {
    QT_TRANSLATE_NOOP("ContactListWindow", "U/C"), QT_TRANSLATE_NOOP("ContactListWindow", "Location"),
    QT_TRANSLATE_NOOP("ContactListWindow", "Callsign"), QT_TRANSLATE_NOOP("ContactListWindow", "Frequency"),
    QT_TRANSLATE_NOOP("ContactListWindow", "Date")};
constexpr int kWidths[5] = {420, 2205, 1200, 1260, 1095};

} // namespace

namespace {

// The distinct texts of one column, each converted from its stored UTF-8
// once: a log repeats its locations, states, dates and call signs many times.
// Lookups use the cursor's bytes in place, so a repeated text costs no copy.
class TextPool {
public:
    int slot(QByteArrayView bytes)
    {
        const auto it = index_.constFind(QByteArray::fromRawData(bytes.data(), bytes.size()));
        if (it != index_.constEnd())
            return *it;
        const int s = int(texts_.size());
        index_.insert(QByteArray(bytes.data(), bytes.size()), s);
        texts_.push_back(QString::fromUtf8(bytes));
        return s;
    }
    const QString& text(int slot) const { return texts_[slot]; }
    int size() const { return int(texts_.size()); }

private:
    QHash<QByteArray, int> index_;
    QVector<QString> texts_;
};

// One row read, as indices of its cells' texts in the builder.
struct RowCells {
    int location;
    int callSign;
    int frequency;
    int date;
    bool confirmed;
};

// Builds list rows from result rows, formatting each distinct location, date
// and frequency once.  Rows are kept as cell indices until they are put in
// order; their cells then share the builder's texts.
class ListRowBuilder {
public:
    // poolCallSigns: keep one text per distinct call sign (needed to sort by
    // it); otherwise each row keeps its own, as most call signs differ.
    explicit ListRowBuilder(LocationStyle style, bool poolCallSigns = false)
        : style_(style), poolCalls_(poolCallSigns), datePattern_(shortDatePattern())
    {
    }

    RowCells read(const RowCursor& r, int iQsl, int iLoc, int iState, int iCall, int iFreq,
                  int iDate)
    {
        RowCells c;
        c.confirmed = confirmed(r, iQsl);
        locationNull_ = r.type(iLoc) == RowCursor::Type::Null;
        locationSlot_ = locations_.slot(r.bytes(iLoc));
        if (style_ == LocationStyle::Plain) {
            c.location = locationSlot_;
        } else {
            const int state = iState >= 0 ? states_.slot(r.bytes(iState)) : -1;
            const quint64 key = (quint64(quint32(locationSlot_)) << 32) | quint32(state);
            auto it = withState_.constFind(key);
            if (it == withState_.constEnd()) {
                it = withState_.insert(key, int(withStateTexts_.size()));
                withStateTexts_.push_back(
                    locations_.text(locationSlot_).trimmed() + kStateSeparator
                    + (state >= 0 ? states_.text(state).trimmed() : QString()));
            }
            c.location = *it;
        }
        callNull_ = r.type(iCall) == RowCursor::Type::Null;
        if (poolCalls_) {
            c.callSign = calls_.slot(r.bytes(iCall));
        } else {
            // Kept as its stored bytes until the row is taken.
            const QByteArrayView call = r.bytes(iCall);
            c.callSign = int(callEnds_.size());
            callBytes_.append(call.data(), call.size());
            callEnds_.push_back(callBytes_.size());
        }
        c.frequency = frequency(r, iFreq);
        dateNull_ = r.type(iDate) == RowCursor::Type::Null;
        dateSlot_ = dates_.slot(r.bytes(iDate));
        if (dateSlot_ == dateTexts_.size()) {
            // The short date form, with the locale and its pattern looked up once.
            const QDate d = dateFromStored(QVariant(dates_.text(dateSlot_)));
            dateTexts_.push_back(d.isValid() ? locale_.toString(d, datePattern_) : QString());
        }
        c.date = dateSlot_;
        return c;
    }

    // The row's cells; a call sign kept for this row alone is made from its
    // stored bytes (a text per row costs far more memory than its bytes).
    ListRow takeRow(const RowCells& c)
    {
        ListRow r = row(c);
        if (!poolCalls_) {
            const qsizetype from = c.callSign > 0 ? callEnds_[c.callSign - 1] : 0;
            r[2] = QString::fromUtf8(callBytes_.constData() + from, callEnds_[c.callSign] - from);
        }
        return r;
    }

    ListRow row(const RowCells& c) const
    {
        return {c.confirmed ? kConfirmed : kUnconfirmed,
                style_ == LocationStyle::Plain ? locations_.text(c.location)
                                               : withStateTexts_[c.location],
                poolCalls_ ? calls_.text(c.callSign) : QString(),
                frequencyTexts_[c.frequency], dateTexts_[c.date]};
    }

    // Forgets the call signs of rows already taken (takeRow), so that a
    // builder kept for many reads holds only its distinct texts.
    void forgetTaken()
    {
        if (!poolCalls_) {
            callBytes_.clear();
            callEnds_.clear();
        }
    }

    // The raw key of the row read last in one column: its slot among that
    // column's distinct texts, -1 for null.
    int locationKey() const { return locationNull_ ? -1 : locationSlot_; }
    int callSignKey(const RowCells& c) const { return callNull_ ? -1 : c.callSign; }
    int dateKey() const { return dateNull_ ? -1 : dateSlot_; }
    const TextPool& locations() const { return locations_; }
    const TextPool& callSigns() const { return calls_; }
    const TextPool& dates() const { return dates_; }

private:
    static bool confirmed(const RowCursor& r, int c)
    {
        switch (r.type(c)) {
        case RowCursor::Type::Null: return false;
        case RowCursor::Type::Integer: return r.integer(c) != 0;
        case RowCursor::Type::Float: return r.real(c) != 0.0;
        default: return isTrue(r.value(c));
        }
    }
    int frequency(const RowCursor& r, int c)
    {
        if (r.type(c) != RowCursor::Type::Float) {
            frequencyTexts_.push_back(generalNumber(r.value(c)));
            return int(frequencyTexts_.size() - 1);
        }
        const double d = r.real(c);
        quint64 bits;
        std::memcpy(&bits, &d, sizeof bits);
        auto it = frequencies_.constFind(bits);
        if (it == frequencies_.constEnd()) {
            it = frequencies_.insert(bits, int(frequencyTexts_.size()));
            frequencyTexts_.push_back(generalNumber(QVariant(d)));
        }
        return *it;
    }

    LocationStyle style_;
    bool poolCalls_;
    QLocale locale_;
    QString datePattern_;
    TextPool locations_, states_, calls_, dates_;
    QByteArray callBytes_;      // the call signs not pooled, one after another
    QVector<qsizetype> callEnds_; // where each ends in callBytes_
    QHash<quint64, int> withState_;
    QVector<QString> withStateTexts_;
    QHash<quint64, int> frequencies_;
    QVector<QString> frequencyTexts_;
    QVector<QString> dateTexts_;
    int locationSlot_ = 0, dateSlot_ = 0;
    bool locationNull_ = false, callNull_ = false, dateNull_ = false;
    const QString kConfirmed = QStringLiteral("C");
    const QString kUnconfirmed = QStringLiteral("U");
    const QString kStateSeparator = QStringLiteral(", ");
};

// With UTC entry on, the date listed (and ordered by) is the UTC one where a
// contact has it.
bool listsUtcDate(Database& db)
{
    return utcEntryOn()
           && db.scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('dx_contact') WHERE name = ?"),
                        {contactUtcColumn()}).toInt() > 0;
}

} // namespace

ListRow makeListRow(const QVariant& qsl, const QVariant& location, const QVariant& state,
                    const QVariant& callSign, const QVariant& frequency,
                    const QVariant& contactDate, LocationStyle style)
{
    ListRow r;
    r[0] = isTrue(qsl) ? QStringLiteral("C") : QStringLiteral("U");
    if (style == LocationStyle::Plain)
        r[1] = location.toString();
    else
        r[1] = location.toString().trimmed() + QStringLiteral(", ") + state.toString().trimmed();
    r[2] = callSign.toString();
    r[3] = generalNumber(frequency);
    r[4] = shortDateFromStored(contactDate);
    return r;
}

QString listRowText(const ListRow& row)
{
    return QStringList(row.begin(), row.end()).join(u'\t');
}

QVector<ListRow> readListRows(Database& db, const QString& sql, const QVariantList& values,
                              LocationStyle style)
{
    auto lacksColumn = [] {
        return DbError(dberr::Other + 265, QStringLiteral("DXSkyvane.ContactList"),
                       QCoreApplication::translate("ContactListWindow", "The list query lacks one of its columns."));
    };
    QVector<ListRow> rows;
    ListRowBuilder builder(style);
    int iQsl = -1, iLoc = -1, iState = -1, iCall = -1, iFreq = -1, iDate = -1;
    bool first = true;
    db.eachRow(sql, values, [&](const RowCursor& r) {
        if (first) {
            first = false;
            // The first of equal names counts, as with a record's indexOf.
            for (int c = r.columns() - 1; c >= 0; --c) {
                const QString n = r.name(c);
                auto is = [&](const char* name) { return n.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
                if (is("QSL")) iQsl = c;
                else if (is("Location")) iLoc = c;
                else if (is("State")) iState = c;
                else if (is("CallSign")) iCall = c;
                else if (is("Frequency")) iFreq = c;
                else if (is("ContactDate")) iDate = c;
            }
            if (iQsl < 0 || iLoc < 0 || iCall < 0 || iFreq < 0 || iDate < 0
                || (style == LocationStyle::WithState && iState < 0))
                throw lacksColumn();
        }
        rows.push_back(builder.takeRow(builder.read(r, iQsl, iLoc, iState, iCall, iFreq, iDate)));
    });
    if (first) {
        // No rows: the columns are still checked, from the statement's record.
        const QSqlRecord rec = db.query(sql, values).record();
        if (rec.indexOf(QStringLiteral("QSL")) < 0 || rec.indexOf(QStringLiteral("Location")) < 0
            || rec.indexOf(QStringLiteral("CallSign")) < 0
            || rec.indexOf(QStringLiteral("Frequency")) < 0
            || rec.indexOf(QStringLiteral("ContactDate")) < 0
            || (style == LocationStyle::WithState && rec.indexOf(QStringLiteral("State")) < 0))
            throw lacksColumn();
    }
    return rows;
}

namespace {

// The rows of a list in the order the log sorts its key: nulls first, then
// the text without letter case, equal texts in stored order.  Read in one
// plain pass over the table and sorted here: walking a whole log in the
// order of an index reads its pages at random, which is far slower.  Rows
// are kept as cell indices until they are taken.
class OrderedRows {
public:
    OrderedRows(ListOrder order, LocationStyle style)
        : builder_(style, order == ListOrder::CallSign), order_(order)
    {
    }

    // sql selects ID, QSL, Location, State, CallSign, Frequency and the date
    // listed, in that order.
    void read(Database& db, const QString& sql, const QVariantList& values)
    {
        bool idsAscending = true;
        db.eachRow(sql, values, [&](const RowCursor& r) {
            const qint64 id = r.integer(0);
            if (!ids_.isEmpty() && id <= ids_.constLast())
                idsAscending = false;
            ids_.push_back(id);
            const RowCells c = builder_.read(r, 1, 2, 3, 4, 5, 6);
            cells_.push_back(c);
            keySlot_.push_back(order_ == ListOrder::Location   ? builder_.locationKey()
                               : order_ == ListOrder::CallSign ? builder_.callSignKey(c)
                                                               : builder_.dateKey());
        });
        const TextPool& distinct = keys();
        // The distinct texts are ranked once, the rows then sorted by rank
        // and stored order.
        QVector<int> byText(distinct.size());
        for (int i = 0; i < byText.size(); ++i)
            byText[i] = i;
        std::sort(byText.begin(), byText.end(), [&](int x, int y) {
            return compareNoCase(distinct.text(x), distinct.text(y)) < 0;
        });
        QVector<int> rank(distinct.size() + 1);
        int ranks = 1;
        for (int i = 0, r = 0; i < byText.size(); ++i) {
            if (i > 0 && compareNoCase(distinct.text(byText[i - 1]), distinct.text(byText[i])) != 0)
                ++r;
            rank[byText[i] + 1] = r + 1;
            ranks = r + 2;
        }
        rank[0] = 0; // null
        at_.resize(cells_.size());
        if (idsAscending) {
            // Rows came in stored order: a stable counting sort by rank.
            QVector<qsizetype> start(ranks + 1, 0);
            for (int k : keySlot_)
                ++start[rank[k + 1] + 1];
            for (int i = 1; i <= ranks; ++i)
                start[i] += start[i - 1];
            for (qsizetype i = 0; i < keySlot_.size(); ++i)
                at_[start[rank[keySlot_[i] + 1]]++] = i;
        } else {
            for (qsizetype i = 0; i < at_.size(); ++i)
                at_[i] = i;
            std::sort(at_.begin(), at_.end(), [&](qsizetype x, qsizetype y) {
                const int a = rank[keySlot_[x] + 1];
                const int b = rank[keySlot_[y] + 1];
                return a != b ? a < b : ids_[x] < ids_[y];
            });
        }
    }

    qsizetype size() const { return at_.size(); }
    // The row at place i of the order.
    ListRow take(qsizetype i) { return builder_.takeRow(cells_[at_[i]]); }
    bool isNull(qsizetype i) const { return keySlot_[at_[i]] < 0; }
    QString key(qsizetype i) const { return isNull(i) ? QString() : keys().text(keySlot_[at_[i]]); }
    qint64 id(qsizetype i) const { return ids_[at_[i]]; }

    // The first place whose row comes after the row (null, key, id).
    qsizetype after(bool null, const QString& key, qint64 id) const
    {
        qsizetype lo = 0, hi = size();
        while (lo < hi) {
            const qsizetype mid = lo + (hi - lo) / 2;
            int c = int(isNull(mid)) - int(null);
            c = c != 0 ? -c : null ? 0 : compareNoCase(keys().text(keySlot_[at_[mid]]), key);
            if (c < 0 || (c == 0 && this->id(mid) <= id))
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }

private:
    const TextPool& keys() const
    {
        return order_ == ListOrder::Location   ? builder_.locations()
               : order_ == ListOrder::CallSign ? builder_.callSigns()
                                               : builder_.dates();
    }

    ListRowBuilder builder_;
    ListOrder order_;
    QVector<RowCells> cells_;
    QVector<qint64> ids_;
    QVector<int> keySlot_; // the key's slot among the distinct texts, -1 for null
    QVector<qsizetype> at_; // rows in the list's order
};

} // namespace

QVector<ListRow> readOrderedListRows(Database& db, const QString& where,
                                     const QVariantList& values, ListOrder order,
                                     LocationStyle style)
{
    // With UTC entry on, the date listed (and ordered by) is the UTC one
    // where a contact has it.
    const bool utc = listsUtcDate(db);
    QString sql = QStringLiteral("SELECT ID, QSL, Location, State, CallSign, Frequency, %1 FROM dx_contact")
                      .arg(utc ? listDateExpression() : QStringLiteral("ContactDate"));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    OrderedRows rows(order, style);
    rows.read(db, sql, values);
    QVector<ListRow> sorted;
    sorted.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        sorted.push_back(rows.take(i));
    return sorted;
}

struct ListPager::Cells {
    explicit Cells(LocationStyle style) : builder(style) {}
    ListRowBuilder builder;
};

// The rest of the list after the rows handed out, read in one pass.
struct ListPager::Rest {
    Rest(ListOrder order, LocationStyle style) : rows(order, style) {}
    OrderedRows rows;
    qsizetype at = 0;
};

ListPager::~ListPager() = default;

ListPager::ListPager(std::shared_ptr<Database> db, ListSource source)
    : db_(std::move(db)), source_(std::move(source))
{
    // Walking an index reads the table's pages out of order: the pages read
    // stay in memory for the blocks after.
    db_->query(QStringLiteral("PRAGMA cache_size = -32768"));
    const bool utc = !source_.storedDate && listsUtcDate(*db_);
    const QString date = utc ? listDateExpression() : QStringLiteral("ContactDate");
    key_ = source_.order == ListOrder::Location   ? QStringLiteral("Location")
           : source_.order == ListOrder::CallSign ? QStringLiteral("CallSign")
                                                  : date;
    select_ = QStringLiteral("SELECT ID, QSL, Location, State, CallSign, Frequency, %1, %2 FROM dx_contact")
                  .arg(date, key_);
    readWide();
}

void ListPager::readWide()
{
    // The rows whose key the NOCASE index does not order as the program
    // does, put in order here; those at or before the last row handed out
    // are behind the reader.
    dataVersion_ = db_->scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
    std::deque<Item> wide;
    readInto(wideTextTest(key_), {}, QString(), -1, wide);
    wide_.clear();
    wideAt_ = 0;
    for (Item& i : wide)
        if (!handedOut_ || before(last_, i))
            wide_.push_back(std::move(i));
    std::sort(wide_.begin(), wide_.end(), &ListPager::before);
}

bool ListPager::before(const Item& a, const Item& b)
{
    if (a.null != b.null)
        return a.null;
    const int c = a.null ? 0 : compareNoCase(a.key, b.key);
    return c != 0 ? c < 0 : a.id < b.id;
}

int ListPager::readInto(const QString& condition, QVariantList values, const QString& order, int n,
                        std::deque<Item>& out)
{
    // The list's own condition is kept from choosing the index (unary +):
    // the blocks must walk the sort key's index, not sort what another finds.
    QString sql = select_ + QStringLiteral(" WHERE ") + condition;
    if (!source_.where.isEmpty()) {
        sql += QStringLiteral(" AND +(") + source_.where + u')';
        values += source_.values;
    }
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    if (n >= 0) {
        sql += QStringLiteral(" LIMIT ?");
        values << n;
    }
    int got = 0;
    // One builder for every block: each distinct location, date and
    // frequency is formatted once.
    if (!cells_)
        cells_ = std::make_unique<Cells>(source_.style);
    ListRowBuilder& builder = cells_->builder;
    db_->eachRow(sql, values, [&](const RowCursor& r) {
        Item i;
        i.id = r.integer(0);
        i.row = builder.takeRow(builder.read(r, 1, 2, 3, 4, 5, 6));
        builder.forgetTaken();
        i.null = r.isNull(7);
        i.key = r.text(7);
        out.push_back(std::move(i));
        ++got;
    });
    return got;
}

void ListPager::readPlain(int n)
{
    const QString keyNoCase = key_ + QStringLiteral(" COLLATE NOCASE");
    const QString byKey = keyNoCase + QStringLiteral(", ID");
    const QString plain = QStringLiteral(" AND NOT ") + wideTextTest(key_);
    while (n > 0 && step_ != Step::Done) {
        const qsizetype had = qsizetype(plain_.size());
        int got = 0;
        switch (step_) {
        case Step::Nulls:
            // Null keys first, in stored order.
            got = readInto(key_ + QStringLiteral(" IS NULL AND ID > ?"), {lastId_}, QStringLiteral("ID"), n, plain_);
            if (got < n) {
                step_ = Step::NextKeys;
                haveKey_ = false;
            }
            break;
        case Step::SameKey:
            // The rest of the key the last block ended in.
            got = readInto(keyNoCase + QStringLiteral(" = ? AND ID > ?"), {lastKey_, lastId_},
                           QStringLiteral("ID"), n, plain_);
            if (got < n)
                step_ = Step::NextKeys;
            break;
        case Step::NextKeys:
            got = haveKey_ ? readInto(keyNoCase + QStringLiteral(" > ?") + plain, {lastKey_}, byKey, n, plain_)
                           : readInto(key_ + QStringLiteral(" IS NOT NULL") + plain, {}, byKey, n, plain_);
            step_ = got < n ? Step::Done : Step::SameKey;
            break;
        case Step::Done: break;
        }
        if (qsizetype(plain_.size()) > had) {
            const Item& last = plain_.back();
            if (!last.null) {
                haveKey_ = true;
                lastKey_ = last.key;
            }
            lastId_ = last.id;
        }
        n -= got;
    }
}

void ListPager::readRest()
{
    // The list's condition alone: a plain pass over the table for a list of
    // a good part of the log (its index would only add a seek per row),
    // else as the planner finds best.
    QString sql = select_;
    if (!source_.where.isEmpty()) {
        const qint64 top = db_->scalar(QStringLiteral("SELECT max(rowid) FROM dx_contact")).toLongLong();
        const bool large = listSize() * 4 > top;
        sql += (large ? QStringLiteral(" WHERE +(") : QStringLiteral(" WHERE (")) + source_.where + u')';
    }
    dataVersion_ = db_->scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
    auto rest = std::make_unique<Rest>(source_.order, source_.style);
    rest->rows.read(*db_, sql, source_.values);
    if (handedOut_)
        rest->at = rest->rows.after(last_.null, last_.key, last_.id);
    rest_ = std::move(rest);
    plain_.clear();
    wide_.clear();
    wideAt_ = 0;
    step_ = Step::Done;
}

qint64 ListPager::listSize()
{
    if (listSize_ < 0)
        listSize_ = count();
    return listSize_;
}

qint64 ListPager::walkLimit()
{
    return walkRows_ >= 0 ? walkRows_ : std::max<qint64>(listSize() / 64, 256);
}

QVector<ListRow> ListPager::next(int n)
{
    QVector<ListRow> out;
    if (rest_ || walkRows_ == 0 || (handed_ > 0 && handed_ + n > walkLimit())) {
        // The operator scrolls on: the rest of the list is read in one pass
        // (again after another connection wrote, from the last row handed out).
        if (!rest_ || db_->scalar(QStringLiteral("PRAGMA data_version")).toLongLong() != dataVersion_)
            readRest();
        Rest& r = *rest_;
        const qsizetype end = std::min(r.rows.size(), r.at + n);
        out.reserve(end - r.at);
        for (; r.at < end; ++r.at)
            out.push_back(r.rows.take(r.at));
        if (!out.isEmpty()) {
            const qsizetype i = end - 1;
            last_ = {r.rows.isNull(i), r.rows.key(i), r.rows.id(i), {}};
            handedOut_ = true;
            handed_ += out.size();
        }
        return out;
    }
    // Another connection wrote since the wide rows were read: read them
    // again, and the index walk again from the last row it handed out (the
    // rows read ahead, or its end, may have changed).
    if (db_->scalar(QStringLiteral("PRAGMA data_version")).toLongLong() != dataVersion_) {
        readWide();
        plain_.clear();
        if (!lastPlain_) {
            step_ = Step::Nulls;
            lastId_ = std::numeric_limits<qint64>::min();
        } else {
            step_ = lastPlain_->null ? Step::Nulls : Step::SameKey;
            haveKey_ = !lastPlain_->null;
            lastKey_ = lastPlain_->key;
            lastId_ = lastPlain_->id;
        }
    }
    auto handOut = [&](Item& i, bool plain) {
        out.push_back(std::move(i.row));
        last_ = {i.null, std::move(i.key), i.id, {}};
        handedOut_ = true;
        if (plain)
            lastPlain_ = last_;
    };
    while (out.size() < n) {
        if (plain_.empty() && step_ != Step::Done)
            readPlain(std::max(int(n - out.size()), 64));
        const bool plain = !plain_.empty();
        const bool wide = wideAt_ < wide_.size();
        if (!plain && !wide)
            break;
        if (plain && (!wide || before(plain_.front(), wide_[wideAt_]))) {
            handOut(plain_.front(), true);
            plain_.pop_front();
        } else {
            handOut(wide_[wideAt_++], false);
        }
    }
    handed_ += out.size();
    return out;
}

bool ListPager::atEnd() const
{
    if (rest_)
        return rest_->at >= rest_->rows.size();
    return plain_.empty() && step_ == Step::Done && wideAt_ >= wide_.size();
}

void ListPager::setWalkRows(qint64 rows) { walkRows_ = rows; }

qint64 ListPager::count()
{
    // The lists the log keeps counts of, by their conditions as the list
    // commands give them.
    static const std::pair<const char*, KeptList> kept[] = {{"", KeptList::All},
                                                            {"US = 'N'", KeptList::Foreign},
                                                            {"US = 'Y'", KeptList::Domestic},
                                                            {"QSL = 0", KeptList::Unconfirmed}};
    for (const auto& [where, list] : kept) {
        if (source_.values.isEmpty() && source_.where == QLatin1String(where)) {
            if (const std::optional<qint64> n = keptListCount(*db_, list))
                return *n;
            break;
        }
    }
    QString sql = QStringLiteral("SELECT count(*) FROM dx_contact");
    if (!source_.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + source_.where;
    return db_->scalar(sql, source_.values).toLongLong();
}

ContactListModel::ContactListModel(QObject* parent) : QAbstractTableModel(parent) {}

bool ContactListModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && pager_ && !pager_->atEnd();
}

void ContactListModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid())
        appendBlock();
}

void ContactListModel::appendBlock()
{
    if (!pager_)
        return;
    QVector<ListRow> more = nextBlock(pager_, blocks_, QString());
    if (more.isEmpty())
        return;
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + more.size() - 1));
    rows_.append(std::move(more));
    endInsertRows();
}

QVector<ListRow> ContactListModel::nextBlock(std::unique_ptr<ListPager>& pager, int& blocks, const QString& title)
{
    QVector<ListRow> more;
    try {
        // Each block twice the one before, up to a limit: a grid scrolled on
        // and on reads its rows in fewer, larger steps.
        more = pager->next(kBlock << std::min(blocks, kGrowth));
        ++blocks;
    } catch (const DbError& e) {
        // The log could not be read on: the list keeps what it has.
        pager.reset();
        ShowError(title, e);
        return {};
    }
    if (pager->atEnd())
        pager.reset();
    return more;
}

bool ContactListModel::setPager(std::unique_ptr<ListPager> pager)
{
    QVector<ListRow> first = pager->next(kBlock);
    if (first.isEmpty())
        return false;
    beginResetModel();
    rows_ = std::move(first);
    pager_ = std::move(pager);
    blocks_ = 1;
    if (pager_->atEnd())
        pager_.reset();
    endResetModel();
    return true;
}

bool ContactListModel::fetchUpTo(int i)
{
    while (pager_ && (i < 0 || i >= rows_.size()))
        appendBlock();
    return i < 0 || i < rows_.size();
}

int ContactListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int ContactListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant ContactListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return rows_[index.row()][index.column()];
    return {};
}

QVariant ContactListModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 5)
        return tr(kHeadings[section]);
    return QAbstractTableModel::headerData(section, o, role);
}

void ContactListModel::clear()
{
    beginResetModel();
    rows_.clear();
    pager_.reset();
    endResetModel();
}

void ContactListModel::append(const ListRow& row)
{
    beginInsertRows({}, int(rows_.size()), int(rows_.size()));
    rows_.push_back(row);
    endInsertRows();
}

void ContactListModel::append(QVector<ListRow>&& rows)
{
    if (rows.isEmpty())
        return;
    if (rows_.isEmpty()) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + rows.size() - 1));
    rows_ += rows;
    endInsertRows();
}

} // namespace dx

using namespace dx;

ContactListWindow::ContactListWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DXForeig"));
    // No control box: "Return" is the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(twips(6870), twips(5025));

    lblCaption = new QLabel(QStringLiteral("VO Verirudi Skyvane"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setAlignment(Qt::AlignCenter);
    lblCaption->setAutoFillBackground(true);

    listModel = new ContactListModel(this);
    grdList = new QTableView(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setAccessibleName(QStringLiteral("VO Verirudi Skyvane"));
    grdList->setModel(listModel);
    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdList->verticalHeader()->setVisible(false);
    grdList->verticalHeader()->setDefaultSectionSize(twips(255));
    // Rows of one height: a refill of many rows needs no per-row sizing.
    grdList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdList->horizontalHeader()->setStretchLastSection(true);
    for (int c = 0; c < 5; ++c)
        grdList->setColumnWidth(c, twips(kWidths[c]));

    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    exposeValue(lblCount, tr("Count"));
    lblCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAccent(lblCount, Accent::Maroon);
    lblCount->setMinimumWidth(twips(700));

    lblKind = new QLabel(tr("Foreign Contacts"), this);
    lblKind->setObjectName(QStringLiteral("lblKind"));
    exposeValue(lblKind, tr("List kind"));
    setAccent(lblKind, Accent::Navy);

    auto button = [this](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(QString(caption).remove(u'&'));
        b->setAutoDefault(false);
        return b;
    };
    cmdLocSort = button(tr("Loc Sort"), "cmdLocSort");
    cmdCallSort = button(tr("Call Sort"), "cmdCallSort");
    cmdReturn = button(tr("&Return"), "cmdReturn");

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(twips(90));
    bottom->addWidget(lblCount);
    // A blank's width keeps the right-aligned count clear of the kind label.
    bottom->addSpacing(fontMetrics().horizontalAdvance(u' '));
    bottom->addWidget(lblKind, 1);
    bottom->addWidget(cmdLocSort);
    bottom->addWidget(cmdCallSort);
    bottom->addWidget(cmdReturn);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(lblCaption);
    layout->addWidget(grdList, 1);
    layout->addSpacing(twips(90));
    layout->addLayout(bottom);

    connect(cmdLocSort, &QPushButton::clicked, this, &ContactListWindow::cmdLocSort_Click);
    connect(cmdCallSort, &QPushButton::clicked, this, &ContactListWindow::cmdCallSort_Click);
    connect(cmdReturn, &QPushButton::clicked, this, &ContactListWindow::cmdReturn_Click);
}

void ContactListWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!centred_) {
        centred_ = true;
        CenterForm(this);
    }
}

void ContactListWindow::clearRows() { listModel->clear(); }

void ContactListWindow::addRow(const QString& tabbedRow)
{
    const QStringList cells = tabbedRow.split(u'\t');
    ListRow r;
    for (int i = 0; i < 5 && i < cells.size(); ++i)
        r[i] = cells[i];
    listModel->append(r);
}

void ContactListWindow::addRow(const ListRow& row) { listModel->append(row); }

qint64 ContactListWindow::addRowsFromQuery(Database& db, const QString& sql, const QVariantList& values,
                                  LocationStyle style)
{
    QVector<ListRow> rows = readListRows(db, sql, values, style);
    const qint64 n = rows.size();
    listModel->append(std::move(rows));
    return n;
}

void ContactListWindow::addRows(QVector<ListRow>&& rows) { listModel->append(std::move(rows)); }

bool ContactListWindow::showRowsFrom(std::unique_ptr<ListPager> pager)
{
    return listModel->setPager(std::move(pager));
}

void ContactListWindow::setKindLabel(const QString& text) { lblKind->setText(text); }

void ContactListWindow::setListCaption(const QString& text) { setWindowTitle(text); }

void ContactListWindow::setCountLabel(qint64 count) { lblCount->setText(QString::number(count)); }

void ContactListWindow::setSortButtonsVisible(bool visible)
{
    cmdLocSort->setVisible(visible);
    cmdCallSort->setVisible(visible);
}

int ContactListWindow::showList() { return ui().showModal(this); }

void ContactListWindow::setListRequest(const ListRequest& request) { request_ = request; }

const ListRequest& ContactListWindow::listRequest() const { return request_; }

int ContactListWindow::rowCount() const
{
    listModel->fetchUpTo(-1);
    return listModel->rowCount();
}

QString ContactListWindow::rowText(int row) const
{
    listModel->fetchUpTo(row);
    return listRowText(listModel->row(row));
}

const ListRow& ContactListWindow::row(int row) const
{
    listModel->fetchUpTo(row);
    return listModel->row(row);
}

QString ContactListWindow::kindLabelText() const { return lblKind->text(); }

QString ContactListWindow::countLabelText() const { return lblCount->text(); }

void ContactListWindow::cmdLocSort_Click() { resort(true); }

void ContactListWindow::cmdCallSort_Click() { resort(false); }

void ContactListWindow::cmdReturn_Click()
{
    hide();
    done(QDialog::Accepted);
}

void ContactListWindow::resort(bool byLocation)
{
    // The query of the current list kind, in the order asked for.
    QString where;
    QVariantList values;
    QString empty;
    LocationStyle style = LocationStyle::WithState;
    switch (request_.kind) {
    case ListKind::Foreign:
        where = QStringLiteral("US = 'N'");
        empty = tr("No Foreign Contacts Found");
        if (!byLocation) {
            style = LocationStyle::Plain;
        }
        break;
    case ListKind::Domestic:
        where = QStringLiteral("US = 'Y'");
        if (!request_.state.isEmpty()) {
            where += QStringLiteral(" AND ") + textEquals(QStringLiteral("State"), request_.state);
            values << request_.state;
        }
        empty = tr("No Domestic Contacts Found");
        break;
    case ListKind::Unconfirmed:
        where = QStringLiteral("QSL = 0");
        empty = tr("No Unconfirmed QSL Contacts Found");
        break;
    case ListKind::None:
        return;
    }
    ui().setBusy(true);
    try {
        auto pager = std::make_unique<ListPager>(
            Database::open(logPath()),
            ListSource{where, values, byLocation ? ListOrder::Location : ListOrder::CallSign, style});
        if (!showRowsFrom(std::move(pager))) {
            ui().message(empty);
            ui().setBusy(false);
            return;
        }
    } catch (const DbError& e) {
        // A failure of the log ends the sort; it must not leave the event loop.
        ShowError(QString(), e);
    }
    ui().setBusy(false);
}
