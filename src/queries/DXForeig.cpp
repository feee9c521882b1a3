/*
 * Turns contacts from the log into rows of five display texts and shows them in a grid dialog.
 * Rows come from readListRows, which runs the caller's SQL, or from readOrderedListRows, which
 * builds its own query and sorts the result in memory; both format through ListRowBuilder. The
 * finished vector moves into ContactListModel, which feeds the grid. The two sort buttons end in
 * resort, which picks its filter from the globals gsListType and gsListState, reads the log again
 * and replaces the rows only when the new read found some.
 */
#include "queries/DXForeig.h"

#include "platform/Ui.h"
#include "shared/AppPaths.h"
#include "shared/DateText.h"
#include "shared/Globals.h"
#include "shared/Routines.h"
#include "shared/TextOrder.h"
#include "store/DbEngine.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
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
    // A null gives an empty cell, not a zero.
    if (v.isNull())
        return QString();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return v.toString();
    // Fifteen significant digits hide the binary rounding of a double, and the g format drops
    // trailing zeros: 14.250 gives 14.25, and 7.1 stays 7.1.
    const QString digits = QString::number(d, 'g', 15);
    // The blank keeps positive and negative numbers in step: 14.25 becomes " 14.25" while -3 stays
    // "-3".
    return d < 0 ? digits : QStringLiteral(" ") + digits;
}

// Any nonzero number counts as true, so 1 and -1 both do. Null and text that is not a number count
// as false.
bool isTrue(const QVariant& v)
{
    if (v.isNull())
        return false;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d != 0.0 : false;
}

const QStringList kHeadings{QStringLiteral("U/C"), QStringLiteral("Location"),
                            QStringLiteral("Callsign"), QStringLiteral("Frequency"),
                            QStringLiteral("Date")};
// Widths in twips, in the order of kHeadings. The last one gives way to the stretched last section
// of the grid.
constexpr int kWidths[5] = {420, 2205, 1200, 1260, 1095};

} // namespace

namespace {

// Builds list rows from result rows, formatting each distinct date and
// frequency once: a log repeats them many times and the locale's date
// formatting is slow.
class ListRowBuilder {
public:
    explicit ListRowBuilder(LocationStyle style) : style_(style) {}

    // Formats the current result row; the arguments are column positions in it. iState may be -1
    // when the query has no state column, which leaves the state blank. With state, Canada and ON
    // give "Canada, ON", both parts trimmed; in the plain style the location stays exactly as
    // stored, which readOrderedListRows relies on when it takes that cell as a sort key.
    ListRow build(const RowCursor& r, int iQsl, int iLoc, int iState, int iCall, int iFreq,
                  int iDate)
    {
        ListRow row;
        row[0] = isTrue(r.value(iQsl)) ? kConfirmed : kUnconfirmed;
        if (style_ == LocationStyle::Plain)
            row[1] = r.text(iLoc);
        else
            row[1] = r.text(iLoc).trimmed() + kStateSeparator
                     + (iState >= 0 ? r.text(iState).trimmed() : QString());
        row[2] = r.text(iCall);
        row[3] = frequencyText(r.value(iFreq));
        row[4] = dateText(r.text(iDate));
        return row;
    }
    // The same with the stored date already read (and given back as text).
    ListRow build(const RowCursor& r, int iQsl, int iLoc, int iState, int iCall, int iFreq,
                  const QString& storedDate)
    {
        ListRow row;
        row[0] = isTrue(r.value(iQsl)) ? kConfirmed : kUnconfirmed;
        if (style_ == LocationStyle::Plain)
            row[1] = r.text(iLoc);
        else
            row[1] = r.text(iLoc).trimmed() + kStateSeparator
                     + (iState >= 0 ? r.text(iState).trimmed() : QString());
        row[2] = r.text(iCall);
        row[3] = frequencyText(r.value(iFreq));
        row[4] = dateText(storedDate);
        return row;
    }

private:
    QString frequencyText(const QVariant& v)
    {
        // Only doubles go through the cache, as the key is made from their bits. Nulls, integers
        // and text are formatted directly.
        if (v.typeId() != QMetaType::Double)
            return generalNumber(v);
        const double d = v.toDouble();
        quint64 bits;
        // The bit pattern serves as an exact integer key, so two values share a text only if they
        // are identical. memcpy is the defined way to read the bits of a double.
        std::memcpy(&bits, &d, sizeof bits);
        auto it = frequencies_.constFind(bits);
        if (it == frequencies_.constEnd())
            it = frequencies_.insert(bits, generalNumber(v));
        return *it;
    }
    QString dateText(const QString& stored)
    {
        auto it = dates_.constFind(stored);
        // Each distinct stored text is converted once; a thousand contacts on one day cost one
        // conversion and a thousand lookups.
        if (it == dates_.constEnd())
            it = dates_.insert(stored, shortDateFromStored(QVariant(stored)));
        return *it;
    }

    LocationStyle style_;
    // Both readers create a builder for each call, so these caches grow with the distinct values
    // of one read and are then dropped.
    QHash<quint64, QString> frequencies_;
    QHash<QString, QString> dates_;
    const QString kConfirmed = QStringLiteral("C");
    const QString kUnconfirmed = QStringLiteral("U");
    const QString kStateSeparator = QStringLiteral(", ");
};

} // namespace

// Makes one row from loose values, without a cache. Its cells must keep the order and format of
// ListRowBuilder::build, or rows from the two would look different in the same grid.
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

// The counterpart of addRow for tabbed text, which splits at the same character; a tab inside a
// cell would shift the cells after it.
QString listRowText(const ListRow& row)
{
    return QStringList(row.begin(), row.end()).join(u'\t');
}

// Runs the caller's SQL and formats its rows in the order they arrive. The columns may stand in
// any order, since they are found by name on the first row; a missing one throws DbError, even
// when the query finds no rows.
QVector<ListRow> readListRows(Database& db, const QString& sql, const QVariantList& values,
                              LocationStyle style)
{
    auto lacksColumn = [] {
        return DbError(dberr::Other + 265, QStringLiteral("DXSkyvane.ContactList"),
                       QStringLiteral("The list query lacks one of its columns."));
    };
    QVector<ListRow> rows;
    ListRowBuilder builder(style);
    // Stays at -1 for a column that the query does not have.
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
            // State is demanded only by the style that shows it. Checking on the first row stops
            // the read before a row is built from a missing column.
            if (iQsl < 0 || iLoc < 0 || iCall < 0 || iFreq < 0 || iDate < 0
                || (style == LocationStyle::WithState && iState < 0))
                throw lacksColumn();
        }
        rows.push_back(builder.build(r, iQsl, iLoc, iState, iCall, iFreq, iDate));
    });
    // Still true only if eachRow delivered nothing, so the second run of the query is paid for
    // only by an empty result.
    if (first) {
        // No rows: the columns are still checked, from the statement's record.
        const QSqlRecord rec = db.query(sql, values).record();
        // QSqlRecord::indexOf ignores letter case, as the comparison in the loop above does.
        if (rec.indexOf(QStringLiteral("QSL")) < 0 || rec.indexOf(QStringLiteral("Location")) < 0
            || rec.indexOf(QStringLiteral("CallSign")) < 0
            || rec.indexOf(QStringLiteral("Frequency")) < 0
            || rec.indexOf(QStringLiteral("ContactDate")) < 0
            || (style == LocationStyle::WithState && rec.indexOf(QStringLiteral("State")) < 0))
            throw lacksColumn();
    }
    return rows;
}

// Reads the contacts that match where and returns them sorted by the chosen column. The condition
// goes into the SQL as it stands, without the word WHERE, and its question marks are filled from
// values in order. An empty condition reads the whole table.
QVector<ListRow> readOrderedListRows(Database& db, const QString& where,
                                     const QVariantList& values, ListOrder order,
                                     LocationStyle style)
{
    // One plain pass over the table, sorted here: walking a whole log in the
    // order of an index reads its pages at random, which is far slower.
    QString sql = QStringLiteral(
        "SELECT ID, QSL, Location, State, CallSign, Frequency, ContactDate FROM dx_contact");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // Positions in the SELECT list above: 2 is Location, 4 CallSign, 6 ContactDate. The positions
    // 1 to 5 passed to build and the 0 and 6 read directly depend on the same list, so a change to
    // it must reach them all.
    const int keyColumn = order == ListOrder::Location ? 2 : (order == ListOrder::CallSign ? 4 : 6);
    // Rows and, per row, its key's slot among the distinct key texts (-1 for null).
    QVector<ListRow> rows;
    // Filled in step with rows and keySlot, one entry for each contact, so that one index serves
    // all three.
    QVector<qint64> ids;
    QVector<int> keySlot;
    QHash<QString, int> slotOf;
    QStringList distinct;
    ListRowBuilder builder(style);
    db.eachRow(sql, values, [&](const RowCursor& r) {
        ids.push_back(r.integer(0));
        // Read once here because it is needed both for the cell and, when sorting by date, as the
        // key.
        const QString date = r.text(6);
        rows.push_back(builder.build(r, 1, 2, 3, 4, 5, date));
        // A null key gets no slot, which keeps it apart from an empty text; the row has already
        // been added, so only the slot is left to record.
        if (r.isNull(keyColumn)) {
            keySlot.push_back(-1);
            return;
        }
        // The key's text is the row's own cell where it is shown as stored.
        const ListRow& row = rows.constLast();
        const QString key = keyColumn == 6 ? date
                            : keyColumn == 4 ? row[2]
                            : style == LocationStyle::Plain ? row[1]
                                                            : r.text(keyColumn);
        // Slots number the distinct texts in order of first appearance: keys Japan, Peru, Japan
        // get slots 0, 1, 0.
        auto it = slotOf.constFind(key);
        if (it == slotOf.constEnd()) {
            it = slotOf.insert(key, int(distinct.size()));
            distinct << key;
        }
        keySlot.push_back(*it);
    });
    // The order of the log's NOCASE index: nulls first, then the text without
    // letter case, equal texts in stored order.  The distinct texts are ranked
    // once, the rows then sorted by rank and stored order.
    QVector<int> byText(distinct.size());
    for (int i = 0; i < byText.size(); ++i)
        byText[i] = i;
    // Sorts slot numbers, not rows, so the costly text comparison runs on the distinct keys only.
    std::sort(byText.begin(), byText.end(),
              [&](int x, int y) { return compareNoCase(distinct[x], distinct[y]) < 0; });
    // One entry more than there are slots: slot s is found at s + 1, so the -1 of a null key lands
    // on entry 0.
    QVector<int> rank(distinct.size() + 1);
    for (int i = 0, r = 0; i < byText.size(); ++i) {
        // The rank rises only where the text really changes, so spellings that differ in case
        // share one. Slots Japan, france, FRANCE sort with both spellings of France first and give
        // rank 0, 2, 1, 1, the leading 0 being the null entry.
        if (i > 0 && compareNoCase(distinct[byText[i - 1]], distinct[byText[i]]) != 0)
            ++r;
        rank[byText[i] + 1] = r + 1;
    }
    rank[0] = 0; // null
    QVector<qsizetype> at(rows.size());
    for (qsizetype i = 0; i < at.size(); ++i)
        at[i] = i;
    // std::sort is not stable, so rows of equal rank need the ID to bring them into stored order.
    // Comparing two integers here replaces a text comparison for each pair of rows.
    std::sort(at.begin(), at.end(), [&](qsizetype x, qsizetype y) {
        const int a = rank[keySlot[x] + 1];
        const int b = rank[keySlot[y] + 1];
        return a != b ? a < b : ids[x] < ids[y];
    });
    QVector<ListRow> sorted;
    sorted.reserve(rows.size());
    // Each index occurs once in at, so no row is moved from twice.
    for (qsizetype i : at)
        sorted.push_back(std::move(rows[i]));
    return sorted;
}

ContactListModel::ContactListModel(QObject* parent) : QAbstractTableModel(parent) {}

int ContactListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int ContactListModel::columnCount(const QModelIndex& parent) const
{
    // Five matches the cells of a ListRow, kHeadings and kWidths.
    return parent.isValid() ? 0 : 5;
}

QVariant ContactListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    // Screen readers get the same text as the cell shows.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return rows_[index.row()][index.column()];
    return {};
}

QVariant ContactListModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 5)
        return kHeadings[section];
    return QAbstractTableModel::headerData(section, o, role);
}

void ContactListModel::clear()
{
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void ContactListModel::append(const ListRow& row)
{
    // The view must be told of the new position before the vector grows: with 10 rows, the row to
    // come is number 10, both first and last.
    beginInsertRows({}, int(rows_.size()), int(rows_.size()));
    rows_.push_back(row);
    endInsertRows();
}

void ContactListModel::append(QVector<ListRow>&& rows)
{
    // An empty batch would announce a last row below the first, which beginInsertRows does not
    // allow.
    if (rows.isEmpty())
        return;
    // An empty model takes over the whole vector without copying rows, and a reset tells the view
    // to start again.
    if (rows_.isEmpty()) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    // Last is inclusive: 5 rows added to 10 are announced as 10 to 14.
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + rows.size() - 1));
    rows_ += rows;
    endInsertRows();
}

} // namespace dx

using namespace dx;

DXForeig::DXForeig(QWidget* parent) : QDialog(parent)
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
    // The date column fills whatever width the others leave.
    grdList->horizontalHeader()->setStretchLastSection(true);
    for (int c = 0; c < 5; ++c)
        grdList->setColumnWidth(c, twips(kWidths[c]));

    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblCount->setAccessibleName(QStringLiteral("Count"));
    lblCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCount->setStyleSheet(QStringLiteral("color: #800000;"));
    lblCount->setMinimumWidth(twips(700));

    lblKind = new QLabel(QStringLiteral("Foreign Contacts"), this);
    lblKind->setObjectName(QStringLiteral("lblKind"));
    lblKind->setAccessibleName(QStringLiteral("List kind"));
    lblKind->setStyleSheet(QStringLiteral("color: #000080;"));

    auto button = [this](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // The accessible name drops the shortcut mark, so "&Return" is read as "Return".
        b->setAccessibleName(QString(caption).remove(u'&'));
        b->setAutoDefault(false);
        return b;
    };
    cmdLocSort = button(QStringLiteral("Loc Sort"), "cmdLocSort");
    cmdCallSort = button(QStringLiteral("Call Sort"), "cmdCallSort");
    cmdReturn = button(QStringLiteral("&Return"), "cmdReturn");

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblCount);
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

    connect(cmdLocSort, &QPushButton::clicked, this, &DXForeig::cmdLocSort_Click);
    connect(cmdCallSort, &QPushButton::clicked, this, &DXForeig::cmdCallSort_Click);
    connect(cmdReturn, &QPushButton::clicked, this, &DXForeig::cmdReturn_Click);
}

void DXForeig::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Centres on the first showing only; later showings keep the place to which the user has moved
    // the window.
    if (!centred_) {
        centred_ = true;
        CenterForm(this);
    }
}

void DXForeig::clearRows() { listModel->clear(); }

void DXForeig::addRow(const QString& tabbedRow)
{
    const QStringList cells = tabbedRow.split(u'\t');
    ListRow r;
    // Cells beyond the fifth are dropped, and missing ones stay blank.
    for (int i = 0; i < 5 && i < cells.size(); ++i)
        r[i] = cells[i];
    listModel->append(r);
}

void DXForeig::addRow(const ListRow& row) { listModel->append(row); }

qint64 DXForeig::addRowsFromQuery(Database& db, const QString& sql, const QVariantList& values,
                                  LocationStyle style)
{
    // Read in full before the model is touched, so an error in the query leaves the shown rows as
    // they were.
    QVector<ListRow> rows = readListRows(db, sql, values, style);
    // Taken before the move empties rows. It counts only the rows of this query, not those already
    // in the list.
    const qint64 n = rows.size();
    listModel->append(std::move(rows));
    return n;
}

void DXForeig::addRows(QVector<ListRow>&& rows) { listModel->append(std::move(rows)); }

void DXForeig::setKindLabel(const QString& text) { lblKind->setText(text); }

void DXForeig::setListCaption(const QString& text) { setWindowTitle(text); }

void DXForeig::setCountLabel(qint64 count) { lblCount->setText(QString::number(count)); }

void DXForeig::setSortButtonsVisible(bool visible)
{
    cmdLocSort->setVisible(visible);
    cmdCallSort->setVisible(visible);
}

int DXForeig::showList() { return ui().showModal(this); }

int DXForeig::rowCount() const { return listModel->rowCount(); }

QString DXForeig::rowText(int row) const { return listRowText(listModel->row(row)); }

const ListRow& DXForeig::row(int row) const { return listModel->row(row); }

QString DXForeig::kindLabelText() const { return lblKind->text(); }

QString DXForeig::countLabelText() const { return lblCount->text(); }

void DXForeig::cmdLocSort_Click() { resort(true); }

void DXForeig::cmdCallSort_Click() { resort(false); }

void DXForeig::cmdReturn_Click()
{
    hide();
    // Gives the dialog the result Accepted, which a modal run returns to its caller.
    done(QDialog::Accepted);
}

// Reads the current list again in the other order. The kind of list comes from the globals, so
// they must still describe what the window shows when a sort button is pressed.
void DXForeig::resort(bool byLocation)
{
    // The query of the current list kind, in the order asked for.
    QString where;
    QVariantList values;
    QString empty;
    LocationStyle style = LocationStyle::WithState;
    if (gsListType == QLatin1String("FOREIGN")) {
        where = QStringLiteral("US = 'N'");
        empty = QStringLiteral("No Foreign Contacts Found");
        if (!byLocation) {
            style = LocationStyle::Plain;
        }
    } else if (gsListType == QLatin1String("DOMESTIC")) {
        where = QStringLiteral("US = 'Y'");
        // A state narrows the domestic list and is bound as a value: with OH chosen, the condition
        // ends in "AND State = ?" and values holds OH.
        if (!gsListState.isEmpty()) {
            where += QStringLiteral(" AND State = ?");
            values << gsListState;
        }
        empty = QStringLiteral("No Domestic Contacts Found");
    } else if (gsListType == QLatin1String("QSL")) {
        where = QStringLiteral("QSL = 0");
        empty = QStringLiteral("No Unconfirmed QSL Contacts Found");
    } else {
        // An unknown kind leaves the rows as they are. The busy state has not been set yet, so
        // there is nothing to undo.
        return;
    }
    ui().setBusy(true);
    try {
        // Each sort opens a connection of its own and does not depend on one held elsewhere.
        auto db = Database::open(logPath());
        QVector<ListRow> rows = readOrderedListRows(
            *db, where, values, byLocation ? ListOrder::Location : ListOrder::CallSign, style);
        // Closed as soon as the rows are in memory, so the log is not held open while a message
        // waits for an answer.
        db.reset();
        // The old rows stay in the grid when nothing matches; only the message tells of it.
        if (rows.isEmpty()) {
            ui().message(empty);
            ui().setBusy(false);
            return;
        }
        // addRows appends, so the old rows must go first. By now the read has succeeded, and an
        // emptied model can take over the new vector whole.
        clearRows();
        addRows(std::move(rows));
    } catch (const DbError& e) {
        // A failure of the log ends the sort; it must not leave the event loop.
        ShowError(QString(), e);
    }
    // Reached after a finished sort and after a reported error alike; the branch for an empty
    // result clears the busy state itself.
    ui().setBusy(false);
}
