/*
 * Finds contacts in the log by US state, or outside the US by call sign prefix, and lists them
 * beside the data of the matching country. The state chooser, the country chooser and Query each
 * build an SQL condition and hand it to listContacts. That creates a LocationRows source, shows
 * its first block and lets the grid model draw further blocks from it. View Detail takes call sign
 * and frequency back from the grid's text and reads the contact again. The two option buttons
 * switch between the modes, and each switch empties the grid.
 */
#include "queries/LocationQueryWindow.h"

#include "session/AppWindows.h"
#include "logging/BandPlan.h"
#include "platform/Accessible.h"
#include "platform/Ui.h"
#include "queries/ContactDetailWindow.h"
#include "queries/ContactFields.h"
#include "queries/QueryText.h"
#include "shared/ColumnFit.h"
#include "shared/AppPaths.h"
#include "shared/BandNumber.h"
#include "shared/DateText.h"
#include "shared/NumText.h"
#include "shared/Routines.h"
#include "store/CountryStore.h"
#include "store/DbEngine.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <memory>

using dx::twips;

namespace {
// The detail's band: the number as stored for the ten (" 17"), the ADIF
// name for a band beyond them (" 70cm").
QString bandText(int number)
{
    // Both forms begin with a space, so the name gets one added to match the number. A number that
    // BandPlan does not know is shown as a number.
    const auto row = dx::BandPlan::byNumber(number);
    return row && !row->classic ? u' ' + dx::BandPlan::shortName(number) : dx::signText(number);
}
} // namespace

namespace {

// The order matters: read() puts ID in front, so these become columns 1 to 4 there, and they fill
// the grid's columns from left to right.
const QString kRowColumns = QStringLiteral("CallSign, Frequency, Location, ContactDate");
// A contact whose US field is empty is not a US contact either.
const QString kNotUS = QStringLiteral("IFNULL(US, '') <> 'Y'");

// The contacts of one query read a block at a time, each block from where
// the one before ended (all values bound), in the order the log's indexes
// give them: stored order, or for a call sign range by call sign as its
// NOCASE index sorts it, equal call signs in stored order.
class LocationRows {
public:
    LocationRows(QString where, QVariantList values, bool byCallSign)
        : db_(dx::Database::open(dx::logPath())), where_(std::move(where)), values_(std::move(values)),
          byCallSign_(byCallSign)
    {
    }

    // Counts every match with a query of its own, whatever has been paged so far.
    qint64 count()
    {
        return db_->scalar(QStringLiteral("SELECT count(*) FROM dx_contact WHERE ") + where_, values_).toLongLong();
    }

    // Returns up to n further rows, and fewer or none once the rows run out. Example by call sign
    // with n = 2, for AA with IDs 4, 7 and 9 and AB with ID 3: the first call gives AA/4 and AA/7.
    // The second reads AA/9 as the rest of AA, then AB/3 as the next call sign. The third finds
    // nothing in either step and sets done_.
    QVector<QStringList> next(int n)
    {
        QVector<QStringList> out;
        static const QString kCall = QStringLiteral("CallSign COLLATE NOCASE");
        while (out.size() < n && !done_) {
            // One block can take several reads, so each asks just for what is still lacking.
            const int want = n - int(out.size());
            int got = 0;
            if (!byCallSign_) {
                got = read(QStringLiteral(" AND ID > ?"), {lastId_}, QStringLiteral("ID"), want, out);
                // A read that comes back short of its limit has reached the last row.
                done_ = got < want;
            } else if (!haveKey_) {
                got = read(QString(), {}, kCall + QStringLiteral(", ID"), want, out);
                done_ = got < want;
                // A full block may have been cut in the middle of a run of equal call signs. The
                // next read must finish that run first, since going straight to greater call signs
                // would skip its remaining rows.
                sameKey_ = !done_;
            } else if (sameKey_) {
                // The rest of the call sign the last block ended in.
                got = read(QStringLiteral(" AND ") + kCall + QStringLiteral(" = ? AND ID > ?"), {lastKey_, lastId_},
                           QStringLiteral("ID"), want, out);
                // A full read may again have left rows of this call sign behind. A short one ends
                // the run, and the loop goes on to the next call sign.
                sameKey_ = got == want;
            } else {
                got = read(QStringLiteral(" AND ") + kCall + QStringLiteral(" > ?"), {lastKey_},
                           kCall + QStringLiteral(", ID"), want, out);
                done_ = got < want;
                sameKey_ = !done_;
            }
        }
        return out;
    }

private:
    // Runs one SELECT and moves the position on with each row. The parentheses around where_ keep
    // an OR inside it from escaping the condition that is added after it. All four texts go in
    // through a single arg() call, which replaces in one pass, so a percent sign in a condition is
    // not taken for a placeholder.
    int read(const QString& after, QVariantList values, const QString& order, int n, QVector<QStringList>& out)
    {
        // The values follow the order of the question marks in the statement: the query's own
        // condition, then the position, then the limit.
        QVariantList all = values_;
        all += values;
        all << n;
        int got = 0;
        db_->eachRow(QStringLiteral("SELECT ID, %1 FROM dx_contact WHERE (%2)%3 ORDER BY %4 LIMIT ?")
                         .arg(kRowColumns, where_, after, order),
                     all, [&](const dx::RowCursor& r) {
                         // A missing frequency becomes an empty cell and not 0, and
                         // cmdViewDetail_Click relies on that to search for a null frequency.
                         const QVariant frequency = r.value(2);
                         out.push_back({r.text(1),
                                        frequency.isNull() ? QString() : dx::signedDecimalText(frequency.toDouble()),
                                        r.text(3), dx::shortDateFromStored(r.value(4))});
                         // The last row seen is the position from which the next read continues.
                         lastId_ = r.integer(0);
                         lastKey_ = r.text(1);
                         haveKey_ = true;
                         ++got;
                     });
        return got;
    }

    // Held for as long as the source lives, since later blocks are read while the user scrolls.
    std::shared_ptr<dx::Database> db_;
    QString where_;
    QVariantList values_;
    bool byCallSign_;
    // Set with the first row read; until then there is no call sign to continue from.
    bool haveKey_ = false;
    // Rows with the call sign in lastKey_ may still be outstanding.
    bool sameKey_ = false;
    bool done_ = false;
    QString lastKey_;
    // Starts at the smallest 64-bit value, so that the first "ID > ?" also admits zero and
    // negative IDs.
    qint64 lastId_ = std::numeric_limits<qint64>::min();
};

// Whether textBeginsWith bounds the call sign's range for this prefix, so
// that its index gives the rows in call sign order.
bool callSignRange(const QString& prefix)
{
    // The test for an empty prefix is needed because all_of is true for an empty range. "VE" gives
    // true; an empty prefix or one with a letter such as "Ä" gives false, and the rows then come
    // in ID order.
    return !prefix.isEmpty()
           && std::all_of(prefix.cbegin(), prefix.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

LocationQueryWindow::LocationQueryWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DXLoc"));
    setWindowTitle(tr("Location Query"));
    // No control box: "Return" hides the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    optUS = new QRadioButton(tr("US Contacts"), this);
    optUS->setObjectName(QStringLiteral("optUS"));
    optNonUS = new QRadioButton(tr("non-US Contacts"), this);
    optNonUS->setObjectName(QStringLiteral("optNonUS"));

    cboState = new QComboBox(this);
    cboState->setObjectName(QStringLiteral("cboState"));
    cboState->setAccessibleName(tr("State"));
    cboState->setEditable(true);
    // Text typed into the field is searched for but does not become an entry of the list.
    cboState->setInsertPolicy(QComboBox::NoInsert);
    cboState->setFixedWidth(twips(795) + twips(300));
    // Keys reach the combo box first, which hands them to its edit field.
    dx::typeCapitals(cboState);
    dx::typeCapitals(cboState->lineEdit());

    // The country chooser drops down a Prefix / Country table and shows the name.
    cboCountry = new QComboBox(this);
    cboCountry->setObjectName(QStringLiteral("cboCountry"));
    cboCountry->setAccessibleName(tr("Country"));
    cboCountry->setEditable(true);
    cboCountry->setInsertPolicy(QComboBox::NoInsert);
    countryModel = new QStandardItemModel(0, 2, this);
    countryModel->setHorizontalHeaderLabels({tr("Prefix"), tr("Country")});
    auto* countryView = new QTableView(cboCountry);
    countryView->setSelectionBehavior(QAbstractItemView::SelectRows);
    countryView->verticalHeader()->hide();
    countryView->setShowGrid(false);
    cboCountry->setModel(countryModel);
    cboCountry->setView(countryView);
    // Puts the country name, not the prefix, into the edit field when a row is picked.
    cboCountry->setModelColumn(1);
    countryView->setColumnWidth(0, twips(720));
    countryView->setColumnWidth(1, twips(2130));
    // Room for both columns plus 300 twips: 720 + 2130 + 300 = 3150.
    countryView->setMinimumWidth(twips(720) + twips(2130) + twips(300));

    lblCount = new QLabel(tr("Count = "), this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    dx::exposeValue(lblCount, tr("Count"));

    gridModel = new dx::TextRowsModel({tr("CallSign"), tr("Freq (Mhz)"),
                                       tr("Location"), tr("Date")},
                                      this);
    grdLoc = new QTableView(this);
    grdLoc->setObjectName(QStringLiteral("grdLoc"));
    grdLoc->setAccessibleName(tr("Contacts"));
    grdLoc->setModel(gridModel);
    grdLoc->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLoc->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLoc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLoc->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // Columns as wide as heading and widest value, and all of them in view.
    auto* fit = new dx::ColumnFitter(grdLoc, {twips(860), twips(1000), twips(2000), twips(1000)});
    fit->setShowAll(true);

    auto box = [this](const char* name, const QString& label) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setAccessibleName(label);
        return e;
    };
    txtContinent = box("txtContinent", tr("Continent"));
    txtITU = box("txtITU", tr("ITU"));
    txtCQ = box("txtCQ", tr("CQ"));
    txtITUPrefixes = box("txtITUPrefixes", tr("ITU Prefixes"));
    txtPrefix = box("txtPrefix", tr("Prefix"));
    dx::typeCapitals(txtPrefix);
    txtLatitude = box("txtLatitude", tr("Latitude"));
    txtGMT = box("txtGMT", tr("GMT"));
    txtLongitude = box("txtLongitude", tr("Longitude"));

    auto button = [this](const char* name, const QString& caption, const QString& label) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(label);
        // No button answers to Enter merely by having the focus or standing first. cmdQuery
        // becomes the default later, once a country has been picked.
        b->setAutoDefault(false);
        return b;
    };
    cmdViewDetail = button("cmdViewDetail", tr("View Detail"), tr("View Detail"));
    cmdQuery = button("cmdQuery", tr("&Query"), tr("Query"));
    cmdReturn = button("cmdReturn", tr("&Return"), tr("Return"));

    // Layout: mode options and choosers on top, grid left, details right.
    auto* top = new QGridLayout;
    top->addWidget(optUS, 0, 0);
    top->addWidget(optNonUS, 0, 1);
    top->addWidget(cboState, 1, 0, Qt::AlignLeft);
    top->addWidget(cboCountry, 1, 1);
    top->addWidget(lblCount, 1, 2);

    auto* left = new QVBoxLayout;
    left->addWidget(grdLoc);
    left->addWidget(cmdViewDetail, 0, Qt::AlignHCenter);

    auto* details = new QGridLayout;
    const std::pair<QString, QLineEdit*> fields[] = {
        {QStringLiteral("Continent"), txtContinent}, {QStringLiteral("ITU"), txtITU},
        {QStringLiteral("CQ"), txtCQ},               {QStringLiteral("ITU Prefixes"), txtITUPrefixes},
        {QStringLiteral("Prefix"), txtPrefix},       {QStringLiteral("Latitude"), txtLatitude},
        {QStringLiteral("GMT"), txtGMT},             {QStringLiteral("Longitude"), txtLongitude}};
    int r = 0;
    for (const auto& [caption, edit] : fields) {
        auto* l = new QLabel(caption, this);
        l->setBuddy(edit);
        details->addWidget(l, r, 0);
        details->addWidget(edit, r, 1);
        ++r;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdQuery);
    buttons->addWidget(cmdReturn);
    // After the loop r is one past the last field, 8 for the eight fields, so the buttons go below
    // them across both columns.
    details->addLayout(buttons, r, 0, 1, 2);

    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 3);
    middle->addLayout(details, 2);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(middle);

    // A change of mode makes both buttons emit toggled, one with true and one with false. The test
    // lets just the newly chosen mode run its handler.
    connect(optUS, &QRadioButton::toggled, this, [this](bool on) { if (on) optUS_Click(); });
    connect(optNonUS, &QRadioButton::toggled, this, [this](bool on) { if (on) optNonUS_Click(); });
    // Only a pick from a chooser's list starts a lookup; typing or setting
    // the text from the program does not.
    connect(cboState, &QComboBox::activated, this, [this] { cboState_Click(); });
    connect(cboCountry, &QComboBox::activated, this, [this] { cboCountry_Click(); });
    connect(cmdQuery, &QPushButton::clicked, this, &LocationQueryWindow::cmdQuery_Click);
    connect(cmdViewDetail, &QPushButton::clicked, this, &LocationQueryWindow::cmdViewDetail_Click);
    connect(cmdReturn, &QPushButton::clicked, this, &LocationQueryWindow::cmdReturn_Click);
    connect(grdLoc, &QTableView::clicked, this, [this] { cmdViewDetail->setEnabled(true); });
    connect(grdLoc, &QTableView::doubleClicked, this, [this] { cmdViewDetail_Click(); });

    // Load: US mode, choosers filled, grid set up and empty.
    resize(twips(6690), twips(3750));
    dx::CenterForm(this);
    // Comes after the connections because the toggled signal is what runs optUS_Click and sets up
    // the enabled fields. That handler also clears the grid, so gridModel must exist by now.
    optUS->setChecked(true);
    LoadChoosers();
    setGridColumns();
    cmdViewDetail->setEnabled(false);
    clearGrid();
}

// Each chooser has its own flag, so that one failing does not hold up the other and a loaded one
// is not read twice.
void LocationQueryWindow::LoadChoosers()
{
    // A missing file leaves its chooser empty here; the US mode still works
    // without dxcc.mdb, and the country commands report the missing file.
    if (!statesLoaded_) {
        try {
            auto db = dx::Database::open(dx::logPath());
            QSqlQuery q = db->query(QStringLiteral("SELECT State FROM states"));
            QStringList states;
            while (q.next())
                states << q.value(0).toString();
            // Filling an empty combo box makes its first item current. Saving the text and putting
            // it back keeps the first state from looking chosen and preserves what the user had
            // typed.
            const QString text = cboState->currentText();
            cboState->clear();
            cboState->addItems(states);
            cboState->setEditText(text);
            // Set last, so an error anywhere above leaves the flag false and the next showing
            // tries again.
            statesLoaded_ = true;
        } catch (const dx::DbError&) {
        }
    }
    if (!countriesLoaded_) {
        try {
            const auto rows = dx::CountryStore::open().list();
            const QString text = cboCountry->currentText();
            // Going through zero drops the old items and the selection before the table gets its
            // new size.
            countryModel->setRowCount(0);
            countryModel->setRowCount(int(rows.size()));
            for (int i = 0; i < rows.size(); ++i) {
                countryModel->setItem(i, 0, new QStandardItem(rows[i].prefix));
                countryModel->setItem(i, 1, new QStandardItem(rows[i].country));
            }
            // Gives back the earlier text, as for the states, since new rows can make the first
            // country current.
            cboCountry->setEditText(text);
            countriesLoaded_ = true;
        } catch (const dx::DbError&) {
        }
    }
}

void LocationQueryWindow::showEvent(QShowEvent* e)
{
    // Tries again for a list that could not be read before, for example because its file was
    // absent when the window was created.
    if (!statesLoaded_ || !countriesLoaded_)
        LoadChoosers();
    QDialog::showEvent(e);
}

// Empties txtPrefix as well, so a caller must copy the prefix beforehand if it still needs it and
// set the box again afterwards.
void LocationQueryWindow::ClearForeignLoc()
{
    cboCountry->setEditText(QString());
    for (QLineEdit* e : {txtContinent, txtITU, txtCQ, txtITUPrefixes, txtPrefix, txtLatitude,
                         txtGMT, txtLongitude})
        e->clear();
}

void LocationQueryWindow::clearGrid()
{
    gridModel->clear();
}

void LocationQueryWindow::setGridColumns()
{
    // The same widths that were given to the ColumnFitter, in the order of the model's columns.
    grdLoc->setColumnWidth(0, twips(860));
    grdLoc->setColumnWidth(1, twips(1000));
    grdLoc->setColumnWidth(2, twips(2000));
    grdLoc->setColumnWidth(3, twips(1000));
}

// A result belongs to the mode it was found in, so the grid is emptied and View Detail switched
// off. The state chooser takes over from the country chooser and the prefix box.
void LocationQueryWindow::optUS_Click()
{
    clearGrid();
    cmdViewDetail->setEnabled(false);
    cboState->setEnabled(true);
    cboCountry->setEnabled(false);
    for (QLineEdit* e : {txtContinent, txtITU, txtCQ, txtITUPrefixes, txtLatitude, txtLongitude})
        e->setEnabled(true);
    txtPrefix->setEnabled(false);
}

// The counterpart of optUS_Click: country chooser and prefix box are open for input, the state
// chooser is not.
void LocationQueryWindow::optNonUS_Click()
{
    clearGrid();
    cmdViewDetail->setEnabled(false);
    cboState->setEnabled(false);
    cboCountry->setEnabled(true);
    for (QLineEdit* e : {txtITU, txtCQ, txtITUPrefixes, txtLatitude, txtLongitude})
        e->setEnabled(false);
    // Enabled before setFocus, because a disabled widget does not accept the focus.
    txtPrefix->setEnabled(true);
    txtPrefix->setFocus();
}

// Shows the contacts that meet the condition and returns whether there were any. When there are
// none the grid and its count stay untouched, and clearing them is left to the caller. A DbError
// passes through to the caller, which reports it. byCallSign may be true just for a condition that
// bounds the call sign, as callSignRange checks.
bool LocationQueryWindow::listContacts(const QString& where, const QVariantList& values, bool byCallSign)
{
    // The first block now, the rest as the grid scrolls.
    auto source = std::make_shared<LocationRows>(where, values, byCallSign);
    QVector<QStringList> rows = source->next(dx::TextRowsModel::kBlock);
    if (rows.isEmpty())
        return false;
    // The label gives the total number of matches, which can be larger than the rows loaded so
    // far.
    const qint64 n = source->count();
    clearGrid();
    cmdViewDetail->setEnabled(true);
    setGridColumns();
    // The function holds a share of the source, which keeps it and its read position alive after
    // this method returns. It stays empty when the first block came up short, as nothing is left
    // to fetch. A block of exactly kBlock rows may be the last, and the next call then returns
    // none.
    dx::TextRowsModel::RowSource more;
    if (rows.size() == dx::TextRowsModel::kBlock)
        more = [source](int count) { return source->next(count); };
    gridModel->setRows(std::move(rows), std::move(more));
    lblCount->setText(tr("Count = ") + QString::number(n));
    return true;
}

void LocationQueryWindow::cboState_Click()
{
    const QString state = cboState->currentText().trimmed();
    if (cboState->currentText().isEmpty())
        return;
    dx::ui().setBusy(true);
    try {
        // The condition is the state alone; the query in cmdQuery_Click also asks for US = 'Y'.
        if (!listContacts(dx::textEquals(QStringLiteral("State"), state), {state}, false)) {
            cmdViewDetail->setEnabled(false);
            clearGrid();
            txtPrefix->setEnabled(true);
            txtPrefix->setFocus();
        }
    } catch (const dx::DbError& e) {
        dx::ShowError(tr("Location Query"), e);
    }
    dx::ui().setBusy(false);
}

// Empty values are skipped, so a box keeps its old content unless it is cleared first. Both
// callers run ClearForeignLoc before this for that reason.
void LocationQueryWindow::showCountry(const dx::CountryRow& row)
{
    auto put = [](QLineEdit* e, const QString& v) {
        if (!v.isEmpty())
            e->setText(v);
    };
    put(txtContinent, row.continent);
    put(txtITU, row.itu);
    put(txtCQ, row.cq);
    put(txtGMT, row.gmt);
    // The "ITU Prefixes" box shows the country's principal prefix.
    put(txtITUPrefixes, row.prefix);
    put(txtLatitude, row.latitude);
    put(txtLongitude, row.longitude);
    if (!row.country.isEmpty())
        cboCountry->setEditText(row.country);
}

// Looks up the picked country, shows its data and lists the non-US contacts whose call signs begin
// with its prefix. If the name is not found, the fields and the grid stay as they are.
void LocationQueryWindow::cboCountry_Click()
{
    const QString name = cboCountry->currentText().trimmed();
    if (cboCountry->currentText().isEmpty())
        return;
    dx::ui().setBusy(true);
    try {
        std::optional<dx::CountryRow> row = dx::CountryStore::open().findByCountry(name);
        if (row) {
            // The order counts: clearing also empties the country text and the prefix box, which
            // the next two lines fill again.
            ClearForeignLoc();
            showCountry(*row);
            txtPrefix->setText(row->prefix);
            const QString prefix = txtPrefix->text().trimmed();
            const dx::TextCondition begins = dx::textBeginsWith(QStringLiteral("CallSign"), prefix);
            // kNotUS holds no question mark, so the values of the prefix condition are the
            // complete list to bind.
            if (!listContacts(kNotUS + QStringLiteral(" AND ") + begins.sql, begins.values, callSignRange(prefix))) {
                cmdViewDetail->setEnabled(false);
                clearGrid();
            }
            txtPrefix->setEnabled(true);
            txtPrefix->setFocus();
        }
    } catch (const dx::DbError& e) {
        dx::ShowError(tr("Location Query"), e);
    }
    // From now on Enter repeats the search with whatever the prefix box then holds.
    cmdQuery->setDefault(true);
    dx::ui().setBusy(false);
}

// Searches by state in US mode and by prefix otherwise. The empty state result brings up a
// message, while an empty prefix result just clears the grid and goes on to the country data.
void LocationQueryWindow::cmdQuery_Click()
{
    dx::ui().setBusy(true);
    try {
        if (optUS->isChecked()) {
            const QString state = cboState->currentText().trimmed();
            if (!listContacts(QStringLiteral("US = 'Y' AND ") + dx::textEquals(QStringLiteral("State"), state),
                              {state}, false)) {
                clearGrid();
                cmdViewDetail->setEnabled(false);
                // The busy state ends before the message appears. The call at the end of the
                // method then repeats it without harm to the order.
                dx::ui().setBusy(false);
                dx::ui().message(tr("No Contacts Found"));
            }
        } else {
            const QString prefix = txtPrefix->text().trimmed();
            const dx::TextCondition begins = dx::textBeginsWith(QStringLiteral("CallSign"), prefix);
            if (!listContacts(kNotUS + QStringLiteral(" AND ") + begins.sql, begins.values, callSignRange(prefix))) {
                cmdViewDetail->setEnabled(false);
                clearGrid();
            }
            // Done after the listing, so an error in opening the country file still leaves the
            // contacts found on view. The lookup uses the copy of the prefix because the box is
            // cleared next.
            std::optional<dx::CountryRow> row = dx::CountryStore::open().findByPrefix(prefix);
            ClearForeignLoc();
            if (row) {
                if (!row->country.isEmpty())
                    cboCountry->setEditText(row->country);
                // Replaces what was typed with the prefix stored for the country that was found.
                if (!row->prefix.isEmpty())
                    txtPrefix->setText(row->prefix);
                showCountry(*row);
            }
        }
    } catch (const dx::DbError& e) {
        dx::ShowError(tr("Location Query"), e);
    }
    dx::ui().setBusy(false);
}

void LocationQueryWindow::cmdViewDetail_Click()
{
    if (gridModel->rowCount() == 0)
        return;
    // listContacts enables the button without selecting a row, so with no current row the first
    // one is taken.
    int row = grdLoc->currentIndex().isValid() ? grdLoc->currentIndex().row() : 0;
    psCallSign = gridModel->cell(row, 0);
    // An empty cell is a contact known by its band alone: no frequency.
    const bool noFrequency = gridModel->cell(row, 1).trimmed().isEmpty();
    // The number comes from the cell's text and is later compared for equality, so the row is
    // found only if that text reproduces the stored value.
    const double mhz = dx::numericValue(gridModel->cell(row, 1));
    psFrequency = noFrequency ? QString() : dx::decimalText(mhz);
    try {
        auto db = dx::Database::open(dx::logPath());
        // The frequency is compared as a number.
        QVariantList values{psCallSign};
        // The number of values must match the question marks. A cell of 14.025 binds the call sign
        // and 14.025; an empty one uses "Frequency IS NULL" and binds the call sign alone.
        if (!noFrequency)
            values << mhz;
        QSqlQuery q = db->query(
            QStringLiteral("SELECT ContactDate, ContactTime, Frequency, Location, State, Band, Comment, ID"
                           " FROM dx_contact WHERE %1 AND %2")
                .arg(dx::textEquals(QStringLiteral("CallSign"), psCallSign),
                     noFrequency ? QStringLiteral("Frequency IS NULL") : QStringLiteral("Frequency = ?")),
            values);
        if (!q.next()) {
            dx::ui().message(tr("Empty Database - No Contacts Entered"));
            return;
        }
        // One detail window serves all calls: it is created at first need, registered, and
        // refilled each time after that.
        auto* detail = dx::windows().detail;
        if (!detail) {
            detail = new ContactDetailWindow(this);
            dx::windows().detail = detail;
        }
        const QVariant freq = q.value(2);
        const QVariant band = q.value(5);
        detail->Fill(psCallSign, dx::shortDateFromStored(q.value(0)), q.value(1).toString(),
                     freq.isNull() ? QString() : dx::decimalText(freq.toDouble()),
                     q.value(3).toString(), q.value(4).toString(),
                     band.isNull() || band.toString().isEmpty()
                         ? QString()
                         : bandText(dx::bandNumber(band)),
                     q.value(6).toString());
        // Column 7 is the ID of the row just read, so the extra fields belong to the same contact
        // as the values above.
        detail->FillFields(dx::otherAdifFields(*db, q.value(7).toLongLong()));
        dx::ui().showModal(detail);
    } catch (const dx::DbError& e) {
        dx::ShowError(QStringLiteral("Location Query"), e);
    }
}

// Hiding keeps the object with its lists and last result, so a later showing does not run the
// constructor again.
void LocationQueryWindow::cmdReturn_Click()
{
    hide();
}

LocationQueryWindow::~LocationQueryWindow()
{
    // Clears the shared pointer only if it still refers to this window, so another one registered
    // there keeps its place.
    if (dx::windows().loc == this)
        dx::windows().loc = nullptr;
}
