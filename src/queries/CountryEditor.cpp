/*
 * Edits the DXCC countries in a grid and saves each changed row by itself. ShowCountryEditor
 * builds the window on first use, and Load opens the store and fills CountryGridModel with one Row
 * per country. An edit reaches setData, which marks the row dirty; when the current cell changes,
 * WriteBack sends the row left behind to the store. Return hides the window without destroying it,
 * so later openings reuse the loaded rows and the open store. WriteBack does nothing until Load
 * has succeeded, since it needs store_.
 */
#include "queries/CountryEditor.h"

#include "platform/Accessible.h"
#include "platform/Ui.h"
#include "queries/QueryText.h"
#include "session/LogSession.h"
#include "shared/ColumnFit.h"
#include "shared/Routines.h"
#include "store/CountryStore.h"
#include "store/DbEngine.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using dx::twips;

namespace dx {

namespace {

constexpr int kFirstCapitalColumn = 2; // "ITU" and every column to its right


// Cell editors turn typed letters into capitals from the "ITU" column on.
class CapitalsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The base class may give no editor. Columns 0 and 1, prefix and country name, keep the
        // case as typed.
        if (editor && index.column() >= kFirstCapitalColumn)
            typeCapitals(editor);
        return editor;
    }
};

QPointer<CountryEditor>& editorHolder()
{
    // A QPointer turns null by itself when the window is destroyed, for instance along with its
    // parent, so ShowCountryEditor then builds a new one instead of using a dead pointer.
    static QPointer<CountryEditor> editor;
    return editor;
}

} // namespace

const QStringList& CountryGridModel::captions()
{
    // The order is that of Row::cells, which Load fills and WriteBack reads by position; all three
    // must change together.
    static const QStringList c{tr("Prefix"),   tr("   Country Name"),
                               tr("ITU"),      tr("CQ"),
                               tr("GMT"),      tr("Latitude"),
                               tr("Longitude"), tr("ITU Prefixes")};
    return c;
}

int CountryGridModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat, so a valid parent cell must report no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int CountryGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(captions().size());
}

QVariant CountryGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return rows_[index.row()].cells.value(index.column());
}

// Keeps the text in memory and marks the row dirty; the file is not touched until WriteBack runs
// for that row.
bool CountryGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    Row& r = rows_[index.row()];
    const QString text = value.toString();
    if (r.cells[index.column()] == text)
        return true; // leaving a cell unchanged is no edit
    r.cells[index.column()] = text;
    r.dirty = true;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags CountryGridModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant CountryGridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal)
        return captions().value(section);
    return {};
}

void CountryGridModel::setRows(QVector<Row> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

CountryEditor* countryEditor()
{
    return editorHolder().data();
}

void ShowCountryEditor(QWidget* parent, LogSession* session)
{
    if (session)
        session->setStatus(QCoreApplication::translate("CountryEditor", "Loading DXCC Countries List"));
    ui().setBusy(true);
    CountryEditor* editor = editorHolder();
    if (!editor) {
        editor = new CountryEditor(parent);
        // Set before Load, which reports its progress through the session.
        editor->session = session;
        try {
            editor->Load();
        } catch (const DbError& e) {
            // The holder is still null here, so a failed load leaves no editor behind and the next
            // call starts afresh.
            delete editor;
            if (session)
                session->setStatus(QString());
            ShowError(QCoreApplication::translate("CountryEditor", "The country list cannot be opened."), e);
            return;
        }
        editorHolder() = editor;
    }
    // show alone does not bring forward a window that is already open behind others.
    editor->show();
    editor->raise();
    editor->activateWindow();
    ui().setBusy(false);
}

} // namespace dx

CountryEditor::CountryEditor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDXCC"));
    setWindowTitle(tr("Edit DXCC Countries List"));
    // No minimise, maximise or close box: "Return" hides it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);

    model = new dx::CountryGridModel(this);
    grdDXCC = new QTableView(this);
    grdDXCC->setObjectName(QStringLiteral("grdDXCC"));
    grdDXCC->setAccessibleName(tr("DXCC Countries"));
    grdDXCC->setModel(model);
    grdDXCC->setItemDelegate(new dx::CapitalsDelegate(grdDXCC));
    grdDXCC->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    grdDXCC->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    {
        // GMT offsets and country names whole: every column as wide as its
        // heading and widest value.
        QVector<int> minimum;
        // The same widths as in Load, which uses them as starting widths; here they are the
        // minimum handed to the fitter.
        for (int w : {750, 2000, 600, 500, 500, 1000, 1000, 1000})
            minimum << dx::twips(w);
        new dx::ColumnFitter(grdDXCC, minimum);
    }
    // Connected after the view's own handler, so an open cell editor has
    // already handed its text to the model when the row is written.
    connect(grdDXCC->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex&, const QModelIndex& previous) {
                // previous is invalid when no cell was current before. A move sideways within a
                // row also writes that row, if it is dirty.
                if (previous.isValid())
                    WriteBack(previous.row());
            });

    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    dx::exposeValue(lblCount, tr("Count"));
    lblCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* caption = new QLabel(tr("DXCC Countries"), this);
    cmdReturn = new QPushButton(tr("&Return"), this);
    cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
    cmdReturn->setAccessibleName(tr("Return"));
    // An auto-default button would take the Enter key in a dialog and hide the window.
    cmdReturn->setAutoDefault(false);
    connect(cmdReturn, &QPushButton::clicked, this, &CountryEditor::cmdReturn_Click);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblCount);
    bottom->addWidget(caption);
    bottom->addStretch();
    bottom->addWidget(cmdReturn);
    auto* all = new QVBoxLayout(this);
    all->addWidget(grdDXCC);
    all->addLayout(bottom);
    resize(twips(6690), twips(4200));
}

// Defined here, where CountryStore is complete: the header only declares it, and the unique_ptr
// needs the full type to delete it.
CountryEditor::~CountryEditor() = default;

void CountryEditor::setStatus(const QString& text)
{
    if (session)
        session->setStatus(text);
}

void CountryEditor::Load()
{
    setStatus(tr("Loading DXCC Countries List"));
    dx::ui().setBusy(true);
    // Lets the status text appear before the reading holds up the event loop.
    dx::ui().processEvents();
    dx::CenterForm(this);
    const int widths[] = {750, 2000, 600, 500, 500, 1000, 1000, 1000};
    for (int c = 0; c < 8; ++c)
        grdDXCC->setColumnWidth(c, twips(widths[c]));

    // Kept local until the rows are in the model: if list throws, store_ stays null and no row can
    // be written.
    auto store = std::make_unique<dx::CountryStore>(dx::CountryStore::open());
    const auto countries = store->list();
    QVector<dx::CountryGridModel::Row> rows;
    rows.reserve(countries.size());
    for (const auto& c : countries)
        rows.push_back({{c.prefix, c.country, c.itu, c.cq, c.gmt, c.latitude, c.longitude, c.ituPrefixes},
                        c.prefix, c.rowId, false});
    model->setRows(std::move(rows));
    store_ = std::move(store);
    lblCount->setText(QString::number(countries.size()));
    setStatus(QString());
    dx::ui().setBusy(false);
}

void CountryEditor::WriteBack(int row)
{
    if (!store_ || row < 0 || row >= model->rowCount())
        return;
    auto& r = model->row(row);
    if (!r.dirty)
        return;
    // Written once: a failed write is reported and not repeated on every move.
    r.dirty = false;
    dx::CountryRow v;
    v.prefix = r.cells[0];
    v.country = r.cells[1];
    v.itu = r.cells[2];
    v.cq = r.cells[3];
    v.gmt = r.cells[4];
    v.latitude = r.cells[5];
    v.longitude = r.cells[6];
    v.ituPrefixes = r.cells[7];
    try {
        // The key is the prefix as last stored, not as edited. Changing K to W passes key K with
        // v.prefix W, and only a successful write makes W the key, so after a failure the next
        // write still passes K.
        store_->updateRow(r.rowId, r.key, v);
        r.key = v.prefix;
    } catch (const dx::DbError& e) {
        dx::ShowError(tr("The country could not be saved."), e);
    }
    grdDXCC->viewport()->update();
}

void CountryEditor::cmdReturn_Click()
{
    // Hiding keeps the rows and the open store for the next showing.
    hide();
    setStatus(QString());
}

void CountryEditor::reject()
{
    // Esc reaches a dialog as reject; passing it on gives it the same effect as the button,
    // clearing the status line too.
    cmdReturn_Click();
}
