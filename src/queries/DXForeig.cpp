#include "queries/DXForeig.h"

#include "platform/Ui.h"
#include "shared/AppPaths.h"
#include "shared/DateText.h"
#include "shared/Globals.h"
#include "shared/Routines.h"
#include "store/DbEngine.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace dx {

namespace {

// A number in general format with one blank in the place of the sign.
QString generalNumber(const QVariant& v)
{
    if (v.isNull())
        return QString();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return v.toString();
    const QString digits = QString::number(d, 'g', 15);
    return d < 0 ? digits : QStringLiteral(" ") + digits;
}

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
constexpr int kWidths[5] = {420, 2205, 1200, 1260, 1095};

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
    QSqlQuery q = db.query(sql, values);
    const QSqlRecord rec = q.record();
    const int iQsl = rec.indexOf(QStringLiteral("QSL"));
    const int iLoc = rec.indexOf(QStringLiteral("Location"));
    const int iState = rec.indexOf(QStringLiteral("State"));
    const int iCall = rec.indexOf(QStringLiteral("CallSign"));
    const int iFreq = rec.indexOf(QStringLiteral("Frequency"));
    const int iDate = rec.indexOf(QStringLiteral("ContactDate"));
    if (iQsl < 0 || iLoc < 0 || iCall < 0 || iFreq < 0 || iDate < 0
        || (style == LocationStyle::WithState && iState < 0))
        throw DbError(dberr::Other + 265, QStringLiteral("DXSkyvane.ContactList"),
                      QStringLiteral("The list query lacks one of its columns."));
    QVector<ListRow> rows;
    const QVariant none;
    while (q.next())
        rows.push_back(makeListRow(q.value(iQsl), q.value(iLoc),
                                   iState >= 0 ? q.value(iState) : none, q.value(iCall),
                                   q.value(iFreq), q.value(iDate), style));
    return rows;
}

ContactListModel::ContactListModel(QObject* parent) : QAbstractTableModel(parent) {}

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
    for (int i = 0; i < 5 && i < cells.size(); ++i)
        r[i] = cells[i];
    listModel->append(r);
}

void DXForeig::addRow(const ListRow& row) { listModel->append(row); }

qint64 DXForeig::addRowsFromQuery(Database& db, const QString& sql, const QVariantList& values,
                                  LocationStyle style)
{
    QVector<ListRow> rows = readListRows(db, sql, values, style);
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
    done(QDialog::Accepted);
}

void DXForeig::resort(bool byLocation)
{
    // The query of the current list kind, in the order asked for.
    QString where;
    QVariantList values;
    QString empty;
    LocationStyle style = LocationStyle::WithState;
    bool withState = true;
    if (gsListType == QLatin1String("FOREIGN")) {
        where = QStringLiteral("US = 'N'");
        empty = QStringLiteral("No Foreign Contacts Found");
        if (!byLocation) {
            style = LocationStyle::Plain;
            withState = false;
        }
    } else if (gsListType == QLatin1String("DOMESTIC")) {
        where = QStringLiteral("US = 'Y'");
        if (!gsListState.isEmpty()) {
            where += QStringLiteral(" AND State = ?");
            values << gsListState;
        }
        empty = QStringLiteral("No Domestic Contacts Found");
    } else if (gsListType == QLatin1String("QSL")) {
        where = QStringLiteral("QSL = 0");
        empty = QStringLiteral("No Unconfirmed QSL Contacts Found");
    } else {
        return;
    }
    const QString sql =
        QStringLiteral("SELECT %1Location, CallSign, Frequency, ContactDate, QSL FROM dx_contact "
                       "WHERE %2 ORDER BY %3")
            .arg(withState ? QStringLiteral("State, ") : QString(), where,
                 byLocation ? QStringLiteral("Location") : QStringLiteral("CallSign"));

    ui().setBusy(true);
    try {
        auto db = Database::open(logPath());
        QVector<ListRow> rows = readListRows(*db, sql, values, style);
        db.reset();
        if (rows.isEmpty()) {
            ui().message(empty);
            ui().setBusy(false);
            return;
        }
        clearRows();
        addRows(std::move(rows));
    } catch (const DbError& e) {
        // A failure of the log ends the sort; it must not leave the event loop.
        ShowError(QString(), e);
    }
    ui().setBusy(false);
}
