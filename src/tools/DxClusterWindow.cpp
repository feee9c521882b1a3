/*
 * Shows cluster spots and WSJT-X decodes in one table, and turns a chosen row into a log entry
 * with a tuned rig or into a reply to WSJT-X. Both sources end in insertSpot, which puts the row
 * on top of the model; setStanding then judges it against the log and alert may raise a notice, in
 * that order because alert reads what setStanding wrote. While the log is being read, rows are
 * marked pending and refreshStandings catches up later. The table shows a sorting and filtering
 * proxy, so rows from the view must be mapped to the source before the model is touched.
 */
#include "tools/DxClusterWindow.h"

#include "cluster/SpotStanding.h"
#include "entities/LogStandings.h"
#include "exchange/WsjtxListener.h"
#include "logging/BandPlan.h"
#include "platform/DesktopNotifier.h"
#include "platform/Profile.h"
#include "platform/Ui.h"
#include "radio/RadioServices.h"
#include "radio/RigTuning.h"
#include "session/LogEntry.h"
#include "session/LogSession.h"
#include "shared/AppPaths.h"
#include "shared/NumText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

namespace dx {

namespace {
// Set on every cell, so that sorting compares numbers where the shown text would sort wrongly. The
// other roles sit on the cell of column 0 alone, which stands for its whole row.
constexpr int kSortRole = Qt::UserRole + 1;
constexpr int kNeededRole = Qt::UserRole + 2;
constexpr int kSpotRole = Qt::UserRole + 3;
// Present only on rows that came from a decode. Its mere presence makes useSpot answer through
// WSJT-X rather than fill the entry.
constexpr int kDecodeRole = Qt::UserRole + 4;
constexpr int kPendingRole = Qt::UserRole + 5; // standing not read yet; true when it may alert
constexpr int kBandRole = Qt::UserRole + 6;      // the spot's band number, 0 outside the band plan
constexpr int kModeClassRole = Qt::UserRole + 7; // int(ModeClass) of the spot's mode
constexpr int kMaxNodeLines = 1000;
const QString kAlertsKey = QStringLiteral("Alerts");

// A needed row: dark text on a light amber, readable in any palette.
const QColor kNeededBackground(255, 226, 140);

// The band column: the number for the ten bands ("20"), the ADIF name for
// the others ("70cm"), empty outside the band plan.
QString bandText(int band)
{
    const auto row = BandPlan::byNumber(band);
    if (!row)
        return QString();
    return row->classic ? QString::number(band) : QString::fromLatin1(row->adif);
}
// Sorting by band goes by frequency, whatever the stored numbers are.
double bandOrder(int band)
{
    // The lower edge of the band is the key, so 70cm sorts above 20 however the two are numbered.
    // Outside the band plan the key is 0.0, which groups such spots at one end.
    const auto row = BandPlan::byNumber(band);
    return row ? row->low : 0.0;
}
} // namespace

// Sorts by each column's own key and hides spots not needed, not on the
// chosen band or not of the chosen mode class when asked.
class NeededFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // The three conditions are independent and a row must pass each one that is set. Change them
    // through the setters, which also have the rows tested again.
    bool neededOnly = false;
    std::optional<int> band;       // none: every band
    std::optional<int> modeClass;  // none: every mode
    void setNeededOnly(bool on)
    {
        neededOnly = on;
        // The proxy keeps its present choice of rows until told otherwise; without this call the
        // table would not follow the switch.
        invalidateFilter();
    }
    void setBand(std::optional<int> b)
    {
        band = b;
        invalidateFilter();
    }
    void setModeClass(std::optional<int> c)
    {
        modeClass = c;
        invalidateFilter();
    }

protected:
    // Reads column 0 only. With band 20 chosen and no mode class, a row whose band role is 20
    // passes and one outside the band plan, holding 0, is hidden. A row not judged yet has no
    // needed flag, which reads as false, so "needed only" hides it until setStanding writes the
    // flag.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const QModelIndex first = sourceModel()->index(row, 0, parent);
        if (neededOnly && !first.data(kNeededRole).toBool())
            return false;
        if (band && first.data(kBandRole).toInt() != *band)
            return false;
        return !modeClass || first.data(kModeClassRole).toInt() == *modeClass;
    }
};

// Widgets get their stored values before the signals are connected, so filling the window does not
// write the alert switch back to the profile.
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
    cboBand = new QComboBox;
    named(cboBand, "cboBand", tr("Show spots on band"));
    // Added without data on purpose: the chosen lambda below takes an entry without data to mean
    // no restriction.
    cboBand->addItem(tr("All bands"));
    for (const BandRow& b : BandPlan::rows())
        cboBand->addItem(BandPlan::shortName(b.number), b.number);
    cboModeClass = new QComboBox;
    named(cboModeClass, "cboModeClass", tr("Show spots in mode"));
    cboModeClass->addItem(tr("All modes"));
    // The stored number is the same int(ModeClass) that insertSpot puts in kModeClassRole, which
    // is what the filter compares.
    cboModeClass->addItem(tr("Phone"), int(ModeClass::Phone));
    cboModeClass->addItem(tr("CW"), int(ModeClass::CW));
    cboModeClass->addItem(tr("Data"), int(ModeClass::Data));
    chkAlerts = new QCheckBox(tr("&Alerts"));
    named(chkAlerts, "chkAlerts", tr("Desktop notice for needed spots and decodes"));
    // A missing key reads as "1", so notices are on until the user switches them off; just a
    // stored "0" clears the box.
    chkAlerts->setChecked(profile::getString(kClusterSection, kAlertsKey, QStringLiteral("1"), ini_) != u'0');
    lblWsjtx = new QLabel;
    named(lblWsjtx, "lblWsjtx", tr("WSJT-X status"));

    model = new QStandardItemModel(0, ColumnCount, this);
    model->setHorizontalHeaderLabels({tr("Time"), tr("Frequency"), tr("Band"),
                                      tr("Call"), tr("Entity"), tr("Standing"),
                                      tr("Spotter"), tr("Comment")});
    // The local pointer keeps the concrete type for the connections below, since the member filter
    // is declared as a plain QSortFilterProxyModel.
    auto* needed = new NeededFilter(this);
    filter = needed;
    filter->setSourceModel(model);
    filter->setSortRole(kSortRole);
    grdSpots = new QTableView;
    named(grdSpots, "grdSpots", tr("Spots"));
    // The view sees the proxy and not the model, so any index it hands out counts rows as sorted
    // and filtered.
    grdSpots->setModel(filter);
    grdSpots->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSpots->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSpots->verticalHeader()->hide();
    grdSpots->horizontalHeader()->setStretchLastSection(true);
    grdSpots->setSortingEnabled(true);
    // The key of the Time column is the arrival counter and not the clock, so a spot of 00:01
    // stays above one of 23:59 that came before it.
    grdSpots->sortByColumn(Time, Qt::DescendingOrder); // newest first

    txtNode = new QPlainTextEdit;
    txtNode->setReadOnly(true);
    // Past this many lines the oldest text is dropped, so a session left open for days does not
    // grow without bound.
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
    // The casts give the braced list one element type; without them it would mix pointer types and
    // not compile.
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
    state->addWidget(lblWsjtx);
    top->addLayout(state);
    auto* shown = new QHBoxLayout;
    shown->addWidget(cboBand);
    shown->addWidget(cboModeClass);
    shown->addWidget(chkNeeded);
    shown->addWidget(chkAlerts);
    shown->addStretch();
    top->addLayout(shown);
    top->addWidget(grdSpots, 3);
    top->addWidget(txtNode, 1);
    top->addLayout(line);

    connect(cmdConnect, &QPushButton::clicked, this, &DxClusterWindow::connectClicked);
    connect(cmdDisconnect, &QPushButton::clicked, &client, &ClusterClient::disconnectFromNode);
    connect(cmdSend, &QPushButton::clicked, this, &DxClusterWindow::sendClicked);
    connect(txtCommand, &QLineEdit::returnPressed, this, &DxClusterWindow::sendClicked);
    connect(chkNeeded, &QCheckBox::toggled, needed, &NeededFilter::setNeededOnly);
    // Turns the current entry into a filter value: an entry with data gives its number, the "All"
    // entry gives none.
    auto chosen = [](QComboBox* box) {
        const QVariant v = box->currentData();
        return v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt;
    };
    // The filter is the context object, so the connection ends with it. The lambda copies needed
    // and chosen because both are locals of this constructor.
    connect(cboBand, &QComboBox::currentIndexChanged, needed, [=, this] { needed->setBand(chosen(cboBand)); });
    connect(cboModeClass, &QComboBox::currentIndexChanged, needed,
            [=, this] { needed->setModeClass(chosen(cboModeClass)); });
    connect(&client, &ClusterClient::statusChanged, lblStatus, &QLabel::setText);
    connect(&client, &ClusterClient::spotReceived, this, &DxClusterWindow::addSpot);
    connect(&client, &ClusterClient::textReceived, txtNode, &QPlainTextEdit::appendPlainText);
    connect(grdSpots, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { useSpot(i.row()); });
    // Lets eventFilter see the table's key presses before the table handles them.
    grdSpots->installEventFilter(this);
    connect(chkAlerts, &QCheckBox::toggled, this, [this](bool on) {
        profile::writeString(kClusterSection, kAlertsKey, on ? QStringLiteral("1") : QStringLiteral("0"), ini_);
    });
    // Rows are judged again only when the index says it is current. Pending rows keep waiting
    // through any other change signal.
    connect(&LogStandings::instance(), &LogStandings::changed, this, [this] {
        if (LogStandings::instance().isCurrent())
            refreshStandings();
    });

    showWsjtxState();
    resize(900, 500);
    const int w = profile::getString(kClusterSection, QStringLiteral("Width"), QString(), ini_).toInt();
    const int h = profile::getString(kClusterSection, QStringLiteral("Height"), QString(), ini_).toInt();
    // Missing keys read as 0, so on first use the test fails and the default 900 by 500 stands.
    // The stored position is used only together with a usable size.
    if (w > 100 && h > 100) {
        move(profile::getString(kClusterSection, QStringLiteral("Left"), QString(), ini_).toInt(),
             profile::getString(kClusterSection, QStringLiteral("Top"), QString(), ini_).toInt());
        resize(w, h);
    }
}

DxClusterWindow::~DxClusterWindow() = default;

void DxClusterWindow::connectClicked()
{
    // Read at each click, so a call sign entered in the meantime counts without making the window
    // anew.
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
    // Saved before connecting, so the node is remembered even when the connection fails.
    s.save(ini_);
    // The cast loses nothing, because the spin box keeps the port between 1 and 65535.
    client.connectTo(s.host, quint16(s.port), call, s.loginCommand);
}

void DxClusterWindow::sendClicked()
{
    const QString command = txtCommand->text().trimmed();
    if (command.isEmpty())
        return;
    // On failure the command stays in its box, so it can be sent again after connecting; it is
    // cleared only once it has gone out.
    if (!client.send(command)) {
        ui().message(tr("Not connected to a cluster node."));
        return;
    }
    // The prefix tells the operator's own commands from the node's text in the same pane.
    txtNode->appendPlainText(QStringLiteral("> ") + command);
    txtCommand->clear();
}

void DxClusterWindow::setRadio(RadioServices* radio)
{
    // dxClusterWindow calls this at each opening. Without the early return the same listener would
    // be connected again and each decode handled twice.
    if (radio == radio_)
        return;
    // The null signal and slot stand for all of them, so nothing from the former listener reaches
    // this window any more.
    if (radio_)
        disconnect(radio_->listener(), nullptr, this, nullptr);
    radio_ = radio;
    if (radio_) {
        connect(radio_->listener(), &WsjtxListener::decodeReceived, this, &DxClusterWindow::addDecode);
        connect(radio_->listener(), &WsjtxListener::statusReceived, this, &DxClusterWindow::setWsjtxStatus);
        connect(radio_->listener(), &WsjtxListener::decodesCleared, this, &DxClusterWindow::clearDecodes);
    }
    showWsjtxState();
}

void DxClusterWindow::setWsjtxStatus(const WsjtxStatus& status)
{
    // One status per program id, the newest replacing the last. addDecode looks up the dial
    // frequency and mode here by the id of the decode.
    statuses_.insert(status.id, status);
    lastStatusId_ = status.id;
    showWsjtxState();
}

void DxClusterWindow::clearDecodes(const QString& id, bool closed)
{
    // Runs from the bottom up, since removing a row shifts those below it and a forward loop would
    // skip one.
    for (int r = model->rowCount() - 1; r >= 0; --r) {
        const QVariant origin = model->item(r, 0)->data(kDecodeRole);
        // Rows of cluster spots carry no origin and stay, as do decodes from other programs.
        if (origin.isValid() && origin.value<DecodeOrigin>().decode.id == id)
            model->removeRow(r);
    }
    // A program that just erased its decodes is still running, so its status must stay for the
    // decodes to come.
    if (!closed)
        return;
    statuses_.remove(id);
    // If the label showed the closed program, it falls back to another one still known, in no
    // particular order, or to none.
    if (lastStatusId_ == id)
        lastStatusId_ = statuses_.isEmpty() ? QString() : statuses_.constBegin().key();
    showWsjtxState();
}

void DxClusterWindow::showWsjtxState()
{
    // An unknown or empty id yields a default status rather than an error, and the texts further
    // down then apply. A dial of 14074000 Hz is passed on as 14.074 MHz.
    const WsjtxStatus last = statuses_.value(lastStatusId_);
    if (last.dialHz > 0)
        lblWsjtx->setText(tr("%1: %2 MHz %3")
                              .arg(last.id, formatFrequency(double(last.dialHz) / 1e6), last.mode.trimmed().toUpper()));
    else if (radio_ && radio_->listener()->isListening())
        lblWsjtx->setText(tr("WSJT-X: no status yet"));
    else
        lblWsjtx->setText(tr("WSJT-X: not listened to (File > Rig Setup)"));
}

void DxClusterWindow::addDecode(const WsjtxDecode& decode, const QHostAddress& sender, quint16 port)
{
    QString me = personalCallSign(ini_);
    // Without a personal call sign, the call the sending program reported in its status stands in,
    // so that calls to the operator are still recognised.
    if (me.isEmpty())
        me = statuses_.value(decode.id).deCall;
    const auto caller = wsjtxCaller(decode.message, me);
    // Messages that are neither a CQ nor a call to the operator end here and leave the table as it
    // was.
    if (!caller)
        return;
    DxSpot spot;
    spot.decoded = true;
    spot.call = caller->call;
    spot.spotter = decode.id.isEmpty() ? QStringLiteral("WSJT-X") : decode.id;
    spot.time = decode.time;
    spot.locator = caller->grid;
    const WsjtxStatus status = statuses_.value(decode.id);
    const QString mode = status.mode.trimmed().toUpper();
    // The mode named in the status goes first; the symbol carried by the decode serves until a
    // status has come.
    spot.mode = mode.isEmpty() ? wsjtxModeOfSymbol(decode.mode) : mode;
    // The signal lies above the dial by its audio offset: dial 14074000 Hz and offset 1500 Hz give
    // 14075.5 kHz, written "14075.500". The three decimals of the text also set how many
    // insertSpot shows. Without a dial frequency both fields are left as they were.
    if (status.dialHz > 0) {
        spot.kHz = double(status.dialHz + decode.deltaHz) / 1000.0;
        spot.frequencyText = QString::number(spot.kHz, 'f', 3);
    }
    spot.comment = tr("%1 %2 dB %3 Hz: %4")
                       .arg(spot.mode)
                       .arg(decode.snr)
                       .arg(decode.deltaHz)
                       .arg(decode.message.trimmed());
    // One row per station heard: its newest decode.
    for (int r = model->rowCount() - 1; r >= 0; --r) {
        const DxSpot old = model->item(r, 0)->data(kSpotRole).value<DxSpot>();
        // The frequency is not compared, so a station heard again on another band still replaces
        // its old row. Cluster spots of the same call stay, and two programs hearing one station
        // keep a row each, since their ids differ.
        if (old.decoded && old.call == spot.call && old.spotter == spot.spotter)
            model->removeRow(r);
    }
    const DecodeOrigin origin{decode, sender, port};
    // A pointer to a local is enough, because insertSpot copies the origin into the row.
    insertSpot(spot, &origin);
}

void DxClusterWindow::addSpot(const DxSpot& spot) { insertSpot(spot, nullptr); }

// A null origin marks a cluster spot. The row is complete except for entity and standing, which
// stay blank until setStanding fills them.
void DxClusterWindow::insertSpot(const DxSpot& spot, const DecodeOrigin* origin)
{
    const int band = spotBand(spot.kHz);
    auto cell = [](const QString& text, const QVariant& key) {
        auto* item = new QStandardItem(text);
        item->setData(key, kSortRole);
        return item;
    };
    const QString spotter = spot.decoded ? tr("%1 decode").arg(spot.spotter) : spot.spotter;
    QList<QStandardItem*> row;
    // The frequency keeps the decimals of the original text: "14025.10" has 8 characters with the
    // point at 5, so 8 - 5 - 1 = 2 decimals, and "14025" has none. A frequency of zero or less
    // shows as blank.
    row << cell(spot.timeText(), ++arrivals_)
        << cell(spot.kHz <= 0 ? QString()
                              : QLocale().toString(spot.kHz, 'f', spot.frequencyText.contains(u'.')
                                                      ? int(spot.frequencyText.size() - spot.frequencyText.indexOf(u'.') - 1)
                                                      : 0),
                spot.kHz)
        << cell(bandText(band), bandOrder(band)) << cell(spot.call, spot.call) << cell({}, {})
        << cell({}, {}) << cell(spotter, spotter) << cell(spot.comment, spot.comment);
    row[0]->setData(QVariant::fromValue(spot), kSpotRole);
    row[0]->setData(band, kBandRole);
    row[0]->setData(int(modeClass(spotMode(spot))), kModeClassRole);
    if (origin)
        row[0]->setData(QVariant::fromValue(*origin), kDecodeRole);
    // setStanding later changes only the bold flag of the same font, so the italics of a decode
    // survive each new judgement.
    if (spot.decoded) {
        for (QStandardItem* item : row) {
            QFont f = item->font();
            f.setItalic(true);
            item->setFont(f);
        }
    }
    // The model takes ownership of the items. Sorting happens in the proxy, so the model itself
    // stays in order of arrival with the newest at row 0.
    model->insertRow(0, row);
    // Replayed band activity and decodes of a recording are old news.
    const bool alertable = !origin || (origin->decode.isNew && !origin->decode.offAir);
    if (LogStandings::instance().isReading()) {
        // The log is being read again in slices: the standing and its alert
        // follow when that is done, rather than reading the whole log now.
        row[0]->setData(alertable, kPendingRole);
    } else {
        // Must come before alert, which reads the needed flag, the entity and the standing text
        // from the row.
        setStanding(0);
        if (alertable)
            alert(spot, 0);
    }
    // The last row of the model is the oldest arrival, however the view is sorted, so the cap
    // drops old spots first.
    while (model->rowCount() > kMaxSpots)
        model->removeRow(model->rowCount() - 1);
}

// Expects a model row that setStanding has already judged.
void DxClusterWindow::alert(const DxSpot& spot, int r)
{
    if (!chkAlerts->isChecked() || !model->item(r, 0)->data(kNeededRole).toBool())
        return;
    // Asked last, so spots that are not needed, or come while notices are off, never reach the
    // gate that limits repeats.
    if (!alerts.admit(spot.call, spotBand(spot.kHz)))
        return;
    const QString standing = model->item(r, StandingCol)->text();
    const QString entity = model->item(r, Entity)->text();
    const QString where = spot.kHz > 0 ? tr("%1 MHz").arg(formatFrequency(spot.kHz / 1000.0)) : QString();
    // Parts without a visible character are dropped before joining, so a decode without a known
    // frequency leaves no empty place between two dots.
    notifier().notify(tr("%1: %2").arg(standing, spot.call),
                      QStringList{entity, where, spotMode(spot), spot.decoded ? tr("WSJT-X decode") : spot.spotter}
                          .filter(QRegularExpression(QStringLiteral("\\S")))
                          .join(QStringLiteral(" \u00b7 ")));
}

// Can be run on a row any number of times: each value is written for both outcomes, so a row that
// is no longer needed loses its highlight too.
void DxClusterWindow::setStanding(int r)
{
    const DxSpot spot = model->item(r, 0)->data(kSpotRole).value<DxSpot>();
    const Standing s = spotStanding(spot, LogStandings::instance().index());
    const QString entity = s.info.known() ? s.info.name : QString();
    model->item(r, Entity)->setText(entity);
    model->item(r, Entity)->setData(entity, kSortRole);
    // Worked with a confirmation on its way: the chaser waits for it.
    const QString text = s.kind == StandingKind::Worked && s.awaiting ? tr("Not confirmed yet") : standingText(s.kind);
    model->item(r, StandingCol)->setText(text);
    // Sorts by the kind and not the words, so "Not confirmed yet" stays among the other worked
    // spots.
    model->item(r, StandingCol)->setData(int(s.kind), kSortRole);
    // Changing this data makes the proxy test the row again, so with "needed only" on, a spot
    // leaves the view once it is worked.
    model->item(r, 0)->setData(isNeeded(s.kind), kNeededRole);
    // Needed rows stand out, and stop standing out once worked.
    for (int c = 0; c < ColumnCount; ++c) {
        QStandardItem* item = model->item(r, c);
        QFont f = item->font();
        f.setBold(isNeeded(s.kind));
        item->setFont(f);
        // An empty value removes the override and gives the row back the colours of the palette.
        item->setData(isNeeded(s.kind) ? QVariant(kNeededBackground) : QVariant(), Qt::BackgroundRole);
        item->setData(isNeeded(s.kind) ? QVariant(QColor(Qt::black)) : QVariant(), Qt::ForegroundRole);
    }
}

void DxClusterWindow::refreshStandings()
{
    for (int r = 0; r < model->rowCount(); ++r) {
        setStanding(r);
        QStandardItem* first = model->item(r, 0);
        // Three states: no value means not pending, false means pending without a notice, true
        // means a notice may follow.
        if (first->data(kPendingRole).isValid()) {
            const bool alertable = first->data(kPendingRole).toBool();
            // Cleared so that the next change of the log does not raise the notice again.
            first->setData(QVariant(), kPendingRole);
            if (alertable)
                alert(first->data(kSpotRole).value<DxSpot>(), r);
        }
    }
}

// The row must exist; useSpot checks the range before it calls this.
DxSpot DxClusterWindow::spotAt(int viewRow) const
{
    const QModelIndex source = filter->mapToSource(filter->index(viewRow, 0));
    return model->item(source.row(), 0)->data(kSpotRole).value<DxSpot>();
}

// A decode goes to reply; a cluster spot fills the entry and then tunes the rig. Without an entry
// a cluster spot does nothing, not even tune.
void DxClusterWindow::useSpot(int viewRow)
{
    if (viewRow < 0 || viewRow >= filter->rowCount())
        return;
    const int source = filter->mapToSource(filter->index(viewRow, 0)).row();
    if (model->item(source, 0)->data(kDecodeRole).isValid()) {
        // WSJT-X works the station itself, rig and log included.
        reply(source);
        return;
    }
    if (!entry_)
        return;
    // A contact already in the log must not be overwritten by the spot, so the operator has to
    // start a new one.
    if (!entry_->isNew()) {
        ui().message(tr("Press New to start a contact, then double-click the spot."));
        return;
    }
    const DxSpot spot = spotAt(viewRow);
    const QString mhz = formatFrequency(spot.kHz / 1000.0);
    entry_->setCallSign(spot.call);
    entry_->setFrequency(mhz);
    // Takes MHz, so 14025 kHz is looked up as 14.025. Outside the band plan the entry's band is
    // left alone.
    if (auto row = BandPlan::find(spot.kHz / 1000.0))
        entry_->setBand(row->label, QString::number(row->number));
    const QString mode = spotMode(spot);
    if (!mode.isEmpty())
        entry_->setMode(mode);
    // The rig is tuned in Hz: 14025 kHz becomes 14025000.
    if (radio_ && radio_->rig())
        tuneRig(*radio_->rig(), spot.kHz * 1000.0, mode);
}

void DxClusterWindow::reply(int r)
{
    const auto origin = model->item(r, 0)->data(kDecodeRole).value<DecodeOrigin>();
    const QString call = model->item(r, Call)->text();
    WsjtxListener* listener = radio_ ? radio_->listener() : nullptr;
    // Sent to the very address and port the decode came from, so with several programs running the
    // right one answers. No listener and a failed send get the same message.
    if (!listener || !listener->sendTo(wsjtxReply(origin.decode), origin.sender, origin.port)) {
        ui().message(tr("The reply to %1 for %2 could not be sent.").arg(origin.decode.id, call));
        return;
    }
    // Stays until showWsjtxState next writes the label, for example when a status arrives.
    lblWsjtx->setText(tr("%1 asked to call %2").arg(origin.decode.id, call));
}

bool DxClusterWindow::eventFilter(QObject* watched, QEvent* e)
{
    // Enter on a spot does what a double-click does.
    if (watched == grdSpots && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // The current index belongs to the view, which is the kind of row useSpot expects.
        // Returning true keeps the table from handling the key as well.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && grdSpots->currentIndex().isValid()) {
            useSpot(grdSpots->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void DxClusterWindow::hideEvent(QHideEvent* e)
{
    // Closing a window hides it too, so the place is stored either way.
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

DxClusterWindow* dxClusterWindow(LogSession& session, LogEntry* entry, RadioServices* radio)
{
    // Clears itself when the parent window deletes the dialog, so the next call makes a new one
    // instead of using a dead pointer.
    static QPointer<DxClusterWindow> window;
    if (!window)
        window = new DxClusterWindow(iniPath(), session.window());
    // A null entry or radio means no change, so a caller without them does not take away those set
    // earlier.
    if (entry)
        window->setEntry(entry);
    if (radio)
        window->setRadio(radio);
    return window;
}

void dxClusterCommand(LogSession& session, LogEntry& entry, RadioServices* radio)
{
    DxClusterWindow* w = dxClusterWindow(session, &entry, radio);
    w->show();
    // The window may already be open behind others, where show alone would change nothing.
    w->raise();
    w->activateWindow();
}

} // namespace dx
