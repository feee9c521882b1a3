#include "tools/DxClusterWindow.h"

#include "cluster/SpotStanding.h"
#include "entities/LogStandings.h"
#include "logging/BandPlan.h"
#include "platform/Profile.h"
#include "platform/Ui.h"
#include "session/LogEntry.h"
#include "session/LogSession.h"
#include "shared/AppPaths.h"
#include "shared/NumText.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace dx {

namespace {
constexpr int kSortRole = Qt::UserRole + 1;
constexpr int kNeededRole = Qt::UserRole + 2;
constexpr int kSpotRole = Qt::UserRole + 3;
constexpr int kMaxNodeLines = 1000;
} // namespace

// Sorts by each column's own key and hides spots not needed when asked.
class NeededFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    bool neededOnly = false;
    void setNeededOnly(bool on)
    {
        neededOnly = on;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        return !neededOnly || sourceModel()->index(row, 0, parent).data(kNeededRole).toBool();
    }
};

DxClusterWindow::DxClusterWindow(const QString& iniFile, QWidget* parent)
    : QWidget(parent, Qt::Window), ini_(iniFile)
{
    setObjectName(QStringLiteral("DXCluster"));
    setWindowTitle(tr("DX Cluster"));
    setAccessibleName(tr("DX Cluster"));

    const ClusterSettings s = ClusterSettings::load(ini_);
    auto named = [](QWidget* w, const char* object, const QString& name) {
        w->setObjectName(QString::fromLatin1(object));
        w->setAccessibleName(name);
    };
    txtHost = new QLineEdit(s.host);
    named(txtHost, "txtHost", tr("Cluster node host"));
    spnPort = new QSpinBox;
    spnPort->setRange(1, 65535);
    spnPort->setValue(s.port);
    named(spnPort, "spnPort", tr("Cluster node port"));
    txtLoginCommand = new QLineEdit(s.loginCommand);
    named(txtLoginCommand, "txtLoginCommand", tr("Command sent after login"));
    cmdConnect = new QPushButton(tr("&Connect"));
    named(cmdConnect, "cmdConnect", tr("Connect"));
    cmdDisconnect = new QPushButton(tr("&Disconnect"));
    named(cmdDisconnect, "cmdDisconnect", tr("Disconnect"));
    lblStatus = new QLabel(tr("Not connected"));
    named(lblStatus, "lblStatus", tr("Cluster status"));
    chkNeeded = new QCheckBox(tr("&Needed only"));
    named(chkNeeded, "chkNeeded", tr("Show needed spots only"));

    model = new QStandardItemModel(0, ColumnCount, this);
    model->setHorizontalHeaderLabels({tr("Time"), tr("Frequency"), tr("Band"),
                                      tr("Call"), tr("Entity"), tr("Standing"),
                                      tr("Spotter"), tr("Comment")});
    auto* needed = new NeededFilter(this);
    filter = needed;
    filter->setSourceModel(model);
    filter->setSortRole(kSortRole);
    grdSpots = new QTableView;
    named(grdSpots, "grdSpots", tr("Spots"));
    grdSpots->setModel(filter);
    grdSpots->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSpots->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSpots->verticalHeader()->hide();
    grdSpots->horizontalHeader()->setStretchLastSection(true);
    grdSpots->setSortingEnabled(true);
    grdSpots->sortByColumn(Time, Qt::DescendingOrder); // newest first

    txtNode = new QPlainTextEdit;
    txtNode->setReadOnly(true);
    txtNode->setMaximumBlockCount(kMaxNodeLines);
    named(txtNode, "txtNode", tr("What the node said"));
    txtCommand = new QLineEdit;
    named(txtCommand, "txtCommand", tr("Cluster command"));
    cmdSend = new QPushButton(tr("&Send"));
    named(cmdSend, "cmdSend", tr("Send command"));

    auto* node = new QHBoxLayout;
    auto* hostLabel = new QLabel(tr("&Host:"));
    hostLabel->setBuddy(txtHost);
    auto* portLabel = new QLabel(tr("&Port:"));
    portLabel->setBuddy(spnPort);
    auto* loginLabel = new QLabel(tr("&After login:"));
    loginLabel->setBuddy(txtLoginCommand);
    for (QWidget* w : {static_cast<QWidget*>(hostLabel), static_cast<QWidget*>(txtHost),
                       static_cast<QWidget*>(portLabel), static_cast<QWidget*>(spnPort),
                       static_cast<QWidget*>(loginLabel), static_cast<QWidget*>(txtLoginCommand),
                       static_cast<QWidget*>(cmdConnect), static_cast<QWidget*>(cmdDisconnect)})
        node->addWidget(w);
    auto* line = new QHBoxLayout;
    line->addWidget(txtCommand, 1);
    line->addWidget(cmdSend);
    auto* top = new QVBoxLayout(this);
    top->addLayout(node);
    auto* state = new QHBoxLayout;
    state->addWidget(lblStatus, 1);
    state->addWidget(chkNeeded);
    top->addLayout(state);
    top->addWidget(grdSpots, 3);
    top->addWidget(txtNode, 1);
    top->addLayout(line);

    connect(cmdConnect, &QPushButton::clicked, this, &DxClusterWindow::connectClicked);
    connect(cmdDisconnect, &QPushButton::clicked, &client, &ClusterClient::disconnectFromNode);
    connect(cmdSend, &QPushButton::clicked, this, &DxClusterWindow::sendClicked);
    connect(txtCommand, &QLineEdit::returnPressed, this, &DxClusterWindow::sendClicked);
    connect(chkNeeded, &QCheckBox::toggled, needed, &NeededFilter::setNeededOnly);
    connect(&client, &ClusterClient::statusChanged, lblStatus, &QLabel::setText);
    connect(&client, &ClusterClient::spotReceived, this, &DxClusterWindow::addSpot);
    connect(&client, &ClusterClient::textReceived, txtNode, &QPlainTextEdit::appendPlainText);
    connect(grdSpots, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { useSpot(i.row()); });
    connect(&LogStandings::instance(), &LogStandings::changed, this, [this] {
        if (LogStandings::instance().isCurrent())
            refreshStandings();
    });

    resize(900, 500);
    const int w = profile::getString(kClusterSection, QStringLiteral("Width"), QString(), ini_).toInt();
    const int h = profile::getString(kClusterSection, QStringLiteral("Height"), QString(), ini_).toInt();
    if (w > 100 && h > 100) {
        move(profile::getString(kClusterSection, QStringLiteral("Left"), QString(), ini_).toInt(),
             profile::getString(kClusterSection, QStringLiteral("Top"), QString(), ini_).toInt());
        resize(w, h);
    }
}

DxClusterWindow::~DxClusterWindow() = default;

void DxClusterWindow::connectClicked()
{
    const QString call = personalCallSign(ini_);
    if (txtHost->text().trimmed().isEmpty()) {
        ui().message(tr("Enter the host name of the cluster node."));
        return;
    }
    if (call.isEmpty()) {
        ui().message(tr("Enter your call sign in File > Personalize first: the node asks for it."));
        return;
    }
    ClusterSettings s;
    s.host = txtHost->text().trimmed();
    s.port = spnPort->value();
    s.loginCommand = txtLoginCommand->text().trimmed();
    s.save(ini_);
    client.connectTo(s.host, quint16(s.port), call, s.loginCommand);
}

void DxClusterWindow::sendClicked()
{
    const QString command = txtCommand->text().trimmed();
    if (command.isEmpty())
        return;
    if (!client.send(command)) {
        ui().message(tr("Not connected to a cluster node."));
        return;
    }
    txtNode->appendPlainText(QStringLiteral("> ") + command);
    txtCommand->clear();
}

void DxClusterWindow::addSpot(const DxSpot& spot)
{
    const int band = spotBand(spot.kHz);
    auto cell = [](const QString& text, const QVariant& key) {
        auto* item = new QStandardItem(text);
        item->setData(key, kSortRole);
        return item;
    };
    QList<QStandardItem*> row;
    row << cell(spot.timeText(), ++arrivals_)
        << cell(QLocale().toString(spot.kHz, 'f', spot.frequencyText.contains(u'.')
                                                      ? int(spot.frequencyText.size() - spot.frequencyText.indexOf(u'.') - 1)
                                                      : 0),
                spot.kHz)
        << cell(band ? QString::number(band) : QString(), band) << cell(spot.call, spot.call) << cell({}, {})
        << cell({}, {}) << cell(spot.spotter, spot.spotter) << cell(spot.comment, spot.comment);
    row[0]->setData(QVariant::fromValue(spot), kSpotRole);
    model->insertRow(0, row);
    setStanding(0);
    while (model->rowCount() > kMaxSpots)
        model->removeRow(model->rowCount() - 1);
}

void DxClusterWindow::setStanding(int r)
{
    const DxSpot spot = model->item(r, 0)->data(kSpotRole).value<DxSpot>();
    const Standing s = spotStanding(spot, LogStandings::instance().index());
    const QString entity = s.info.known() ? s.info.name : QString();
    model->item(r, Entity)->setText(entity);
    model->item(r, Entity)->setData(entity, kSortRole);
    const QString text = standingText(s.kind);
    model->item(r, StandingCol)->setText(text);
    model->item(r, StandingCol)->setData(int(s.kind), kSortRole);
    model->item(r, 0)->setData(isNeeded(s.kind), kNeededRole);
}

void DxClusterWindow::refreshStandings()
{
    for (int r = 0; r < model->rowCount(); ++r)
        setStanding(r);
}

DxSpot DxClusterWindow::spotAt(int viewRow) const
{
    const QModelIndex source = filter->mapToSource(filter->index(viewRow, 0));
    return model->item(source.row(), 0)->data(kSpotRole).value<DxSpot>();
}

void DxClusterWindow::useSpot(int viewRow)
{
    if (!entry_ || viewRow < 0 || viewRow >= filter->rowCount())
        return;
    if (!entry_->isNew()) {
        ui().message(tr("Press New to start a contact, then double-click the spot."));
        return;
    }
    const DxSpot spot = spotAt(viewRow);
    const QString mhz = formatFrequency(spot.kHz / 1000.0);
    entry_->setCallSign(spot.call);
    entry_->setFrequency(mhz);
    if (auto row = BandPlan::find(spot.kHz / 1000.0))
        entry_->setBand(row->label, QString::number(row->number));
    const QString mode = spotMode(spot.comment);
    if (!mode.isEmpty())
        entry_->setMode(mode);
}

void DxClusterWindow::hideEvent(QHideEvent* e)
{
    savePlace();
    QWidget::hideEvent(e);
}

void DxClusterWindow::savePlace()
{
    const QRect g = geometry();
    profile::writeString(kClusterSection, QStringLiteral("Left"), QString::number(g.x()), ini_);
    profile::writeString(kClusterSection, QStringLiteral("Top"), QString::number(g.y()), ini_);
    profile::writeString(kClusterSection, QStringLiteral("Width"), QString::number(g.width()), ini_);
    profile::writeString(kClusterSection, QStringLiteral("Height"), QString::number(g.height()), ini_);
}

DxClusterWindow* dxClusterWindow(LogSession& session, LogEntry* entry)
{
    static QPointer<DxClusterWindow> window;
    if (!window)
        window = new DxClusterWindow(iniPath(), session.window());
    if (entry)
        window->setEntry(entry);
    return window;
}

void dxClusterCommand(LogSession& session, LogEntry& entry)
{
    DxClusterWindow* w = dxClusterWindow(session, &entry);
    w->show();
    w->raise();
    w->activateWindow();
}

} // namespace dx
