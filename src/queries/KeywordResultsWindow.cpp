/*
 * Lists the call signs a search found and shows the stored details of the current one. The list is
 * a KeywordCallModel, filled either whole or block by block from a ListPager that the model owns.
 * A change of the current entry, or a click on one, leads to ShowDetails, which reads the contact
 * from the log again by its call sign. The window registered in dx::windows().find is given up on
 * Return, on Escape and in the destructor.
 */
#include "queries/KeywordResultsWindow.h"

#include "logging/BandPlan.h"
#include "session/AppWindows.h"
#include "platform/Ui.h"
#include "queries/ContactFields.h"
#include "queries/ContactListWindow.h"
#include "queries/QueryText.h"
#include "shared/LongText.h"
#include "shared/AppPaths.h"
#include "shared/BandNumber.h"
#include "shared/DateText.h"
#include "shared/Routines.h"
#include "shared/TextOrder.h"
#include "store/DbEngine.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextEdit>

#include <algorithm>

KeywordResultsWindow::KeywordResultsWindow(QWidget* parent) : QDialog(parent)
{
    using dx::twips;
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(tr("Comment Keyword Search Results"));
    // The hints leave out a close button, so the window is left by Return or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    const dx::ContactFields fields(this);
    txtCallSign = fields.callSign;
    txtDate = fields.date;
    txtTime = fields.time;
    txtFreq = fields.freq;
    lblBand = fields.band;
    txtLocation = fields.location;
    txtComment = fields.comment;
    chkQSL = new QCheckBox(tr("Confirmed QSL ?"), this);
    chkQSL->setObjectName(QStringLiteral("chkQSL"));
    cmdReturn = new QPushButton(tr("&Return"), this);
    cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
    cmdReturn->setAccessibleName(tr("Return"));
    cmdReturn->setAutoDefault(false);

    listModel = new dx::KeywordCallModel(this);
    lstCallSign = new QListView(this);
    lstCallSign->setObjectName(QStringLiteral("lstCallSign"));
    lstCallSign->setAccessibleName(tr("Call signs found"));
    lstCallSign->setModel(listModel);
    lstCallSign->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstCallSign->setUniformItemSizes(true);
    lstCallSign->setFixedWidth(twips(1600));

    auto* grid = new QGridLayout;
    fields.addTo(grid, 1);
    grid->addWidget(chkQSL, 6, 1);
    grid->addWidget(cmdReturn, 7, 1, Qt::AlignHCenter);
    auto* all = new QHBoxLayout(this);
    all->addLayout(grid, 1);
    all->addWidget(lstCallSign);

    // Connected after setModel, because setModel gives the view a new selection model and a
    // connection to the earlier one would be lost.
    connect(lstCallSign->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    ShowDetails(current.data().toString());
            });
    // Clicking the entry that is already current changes no selection, so the click itself also
    // loads the details.
    connect(lstCallSign, &QListView::clicked, this,
            [this](const QModelIndex& index) { ShowDetails(index.data().toString()); });
    connect(cmdReturn, &QPushButton::clicked, this, &KeywordResultsWindow::cmdReturn_Click);
    resize(twips(6420), twips(4455));
}

KeywordResultsWindow::~KeywordResultsWindow()
{
    // The test for this keeps a late deletion from wiping the entry of a newer window that has
    // been registered in the meantime.
    if (dx::windows().find == this)
        dx::windows().find = nullptr;
}

void KeywordResultsWindow::SetCallSigns(QStringList callSigns)
{
    // Sorted like a sorted list box: letter case ignored, equal entries kept.
    std::stable_sort(callSigns.begin(), callSigns.end(), [](const QString& a, const QString& b) {
        return dx::compareNoCase(a, b) < 0;
    });
    listModel->setStringList(callSigns);
}

bool KeywordResultsWindow::ShowCallSignsFrom(std::unique_ptr<dx::ListPager> pager)
{
    return listModel->setPager(std::move(pager));
}

void KeywordResultsWindow::SelectEntry(int row)
{
    const QModelIndex index = listModel->index(row, 0);
    if (!index.isValid())
        return;
    // Setting the index that is already current emits no currentChanged, so the details are loaded
    // directly in that case. For a different row the signal does it.
    if (lstCallSign->currentIndex() == index)
        ShowDetails(index.data().toString());
    else
        lstCallSign->setCurrentIndex(index);
}

// The fields are cleared only once a row has been found, so a call sign without a match leaves the
// previous details standing. A database error is reported here and does not reach the caller.
void KeywordResultsWindow::ShowDetails(const QString& entry)
{
    dx::ui().setBusy(true);
    try {
        auto db = dx::Database::open(dx::logPath());
        QSqlQuery q = db->query(
            QStringLiteral("SELECT Frequency, Band, Location, ContactDate, ContactTime, Comment, QSL"
                           " FROM dx_contact WHERE %1")
                .arg(dx::textEquals(QStringLiteral("CallSign"), entry.trimmed())),
            {entry.trimmed()});
        if (q.next()) {
            for (QLineEdit* e : {txtCallSign, txtDate, txtTime, txtFreq, txtLocation})
                e->clear();
            txtComment->clear();
            lblBand->clear();
            chkQSL->setChecked(false);
            txtCallSign->setText(entry);
            if (!q.value(0).isNull() && !q.value(0).toString().isEmpty())
                txtFreq->setText(dx::signedDecimalText(q.value(0).toDouble()));
            if (!q.value(1).isNull()) {
                // A band beyond the ten by its ADIF name ("70cm"), the ten by their number.
                const int n = dx::bandNumber(q.value(1));
                const auto row = dx::BandPlan::byNumber(n);
                lblBand->setText(row && !row->classic ? dx::BandPlan::shortName(n) : q.value(1).toString());
            }
            txtLocation->setText(q.value(2).toString());
            txtDate->setText(dx::shortDateFromStored(q.value(3)));
            txtTime->setText(q.value(4).toString());
            dx::showText(txtComment, q.value(5).toString());
            chkQSL->setChecked(q.value(6).toLongLong() != 0);
        }
    } catch (const dx::DbError& e) {
        dx::ShowError(tr("Comment Keyword Search"), e);
    }
    dx::ui().setBusy(false);
}

void KeywordResultsWindow::showEvent(QShowEvent* e)
{
    // Set again at each showing, before the first entry is selected and the focus goes to the
    // list. On an empty list SelectEntry(0) returns without effect.
    for (QLineEdit* b : {txtCallSign, txtDate, txtTime, txtFreq, txtLocation})
        b->setReadOnly(true);
    txtComment->setReadOnly(true);
    lblBand->setEnabled(false);
    SelectEntry(0);
    lstCallSign->setFocus();
    QDialog::showEvent(e);
}

void KeywordResultsWindow::cmdReturn_Click()
{
    // Discard the window: list, fields and tag go with it, and the next
    // search gets a fresh one.
    hide();
    // The pointer is cleared at once because deleteLater() waits for the event loop, and a search
    // started before then must not pick up the dying window. Deleting directly would destroy the
    // button while its clicked signal is still being handled.
    if (dx::windows().find == this)
        dx::windows().find = nullptr;
    Tag.clear();
    deleteLater();
}

// Escape calls reject(), which would otherwise just hide the window and leave it registered.
void KeywordResultsWindow::reject()
{
    cmdReturn_Click();
}

namespace dx {

KeywordCallModel::KeywordCallModel(QObject* parent) : QAbstractListModel(parent) {}

KeywordCallModel::~KeywordCallModel() = default;

int KeywordCallModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is an entry, and entries have no children.
    return parent.isValid() ? 0 : int(calls_.size());
}

QVariant KeywordCallModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= calls_.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole)
        return calls_[index.row()];
    return {};
}

bool KeywordCallModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && pager_ && !pager_->atEnd();
}

void KeywordCallModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid())
        appendBlock();
}

// Adds the next block to the end of the list. An empty block returns before beginInsertRows, which
// needs a range of at least one row.
void KeywordCallModel::appendBlock()
{
    if (!pager_)
        return;
    // Blocks grow as the list scrolls on, as the contact lists' do.
    QVector<ListRow> more = ContactListModel::nextBlock(
        pager_, blocks_, QCoreApplication::translate("KeywordResultsWindow", "Comment Keyword Search"));
    if (more.isEmpty())
        return;
    // The last row number is inclusive: with 100 entries and 50 new ones the range is 100 to 149.
    beginInsertRows({}, int(calls_.size()), int(calls_.size() + more.size() - 1));
    calls_.reserve(calls_.size() + more.size());
    for (ListRow& r : more)
        calls_.push_back(std::move(r[2]));
    endInsertRows();
}

void KeywordCallModel::setStringList(const QStringList& calls)
{
    beginResetModel();
    calls_ = calls;
    // A pager left from an earlier search would go on adding its rows to this list.
    pager_.reset();
    endResetModel();
}

// Takes over the pager, which must not be null. The first block is read before the reset begins,
// so an exception or an empty result leaves the old list and pager as they were.
bool KeywordCallModel::setPager(std::unique_ptr<ListPager> pager)
{
    QVector<ListRow> first = pager->next(ContactListModel::kBlock);
    if (first.isEmpty())
        return false;
    beginResetModel();
    calls_.clear();
    // Column 2 of a pager row holds the call sign, the one value this list keeps.
    for (ListRow& r : first)
        calls_.push_back(std::move(r[2]));
    pager_ = std::move(pager);
    // The first block counts as read, so appendBlock carries on from there when it asks for the
    // next.
    blocks_ = 1;
    if (pager_->atEnd())
        pager_.reset();
    endResetModel();
    return true;
}

QStringList KeywordCallModel::stringList()
{
    // The loop ends when pager_ becomes null. appendBlock does not reset it, so this relies on
    // nextBlock releasing the pager at the end of the rows.
    while (pager_)
        appendBlock();
    return calls_;
}

} // namespace dx
