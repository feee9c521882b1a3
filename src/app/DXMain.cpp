// The main window's behaviour: start-up and the first activation, the entry
// flow (new, cancel, save, delete, the frequency and call sign checks), the
// browse buttons and the grid, the searches from the entry fields, and the
// wiring of its controls.  MainWindowLayout.cpp builds the widgets.
#include "app/DXMain.h"

#include "session/AppWindows.h"
#include "app/MenuCommands.h"
#include "app/BrowsePosition.h"
#include "app/ConfirmationFields.h"
#include "app/ContactGridModel.h"
#include "store/ModeTable.h"
#include "app/PersonalizeDialog.h"
#include "app/EntityPanel.h"
#include "app/EntryFields.h"
#include "app/LogView.h"
#include "app/UtcTimeBox.h"
#include "entities/LogStandings.h"
#include "logging/BandPlan.h"
#include "logging/ContactChange.h"
#include "logging/ContactWriter.h"
#include "logging/EquipmentSummary.h"
#include "logging/EquipmentDialog.h"
#include "platform/Callbook.h"
#include "platform/TimeEntry.h"
#include "platform/Ui.h"
#include "queries/ContactDetailWindow.h"
#include "queries/ContactListWindow.h"
#include "queries/LocationQueryWindow.h"
#include "queries/KeywordResultsWindow.h"
#include "reports/BandMatrixWindow.h"
#include "reports/CallAreaChooser.h"
#include "reports/StatisticsWindow.h"
#include "shared/AppPaths.h"
#include "shared/DateText.h"
#include "shared/LocalUtc.h"
#include "shared/NumText.h"
#include "shared/Routines.h"
#include "store/DbEngine.h"
#include "store/LogFile.h"
#include "store/LogSchema.h"
#include "tools/SplashWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStringListModel>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

#include <utility>

using dx::ui;

namespace {

// The browsing set and the grid companion set ("... ORDER BY callsign") are
// dynasets over every column of the contact table.
const QString kContactTable = QStringLiteral("dx_contact");
const QString kAllColumns = QStringLiteral("*");

} // namespace

const QString DXMain::kBrowseSql = QStringLiteral("SELECT * FROM dx_contact");

int (*DXMain::qrzInit)(const QByteArray&) = &dx::qrz::QRZInit;
void (*DXMain::qrzExit)() = &dx::qrz::QRZExit;

DXMain::DXMain(QWidget* parent) : DXMain({}, parent) {}

DXMain::DXMain(std::function<QDateTime()> clock, QWidget* parent) : QMainWindow(parent)
{
    if (clock)
        now = std::move(clock);
    setObjectName(QStringLiteral("DXMain"));
    endProgram = [] { QCoreApplication::quit(); };
    buildLayout();
    buildMenus();
    connectControls();
    utcTime->setUtcEntry(dx::utcEntryOn());
    session.setWindow(this);
    connect(&session, &dx::LogSession::statusShown, this, &DXMain::setStatus);
    connect(&session, &dx::LogSession::refreshRequested, this, &DXMain::RefreshAfterChange);
    connect(&session, &dx::LogSession::insertRefreshRequested, this, &DXMain::RefreshAfterInsert);
    connect(logView, &dx::LogView::contactInserted, &session, &dx::LogSession::contactInserted);
    connect(logView, &dx::LogView::contactUpdated, &session, &dx::LogSession::contactUpdated);
    connect(logView, &dx::LogView::contactDeleted, &session, &dx::LogSession::contactDeleted);
    connect(logView, &dx::LogView::logReloaded, &session, &dx::LogSession::logReloaded);
    dx::windows().session = &session;
    load();
    dx::installCommands(*this);
}

DXMain::~DXMain()
{
    Timer1->stop();
    // The controls outlive this object's members while the base class tears
    // them down: no handler may run from their last focus and signal events.
    for (QObject* o : findChildren<QObject*>()) {
        o->removeEventFilter(this);
        QObject::disconnect(o, nullptr, this, nullptr);
    }
    auto& w = dx::windows();
    if (w.session == &session)
        w = dx::AppWindows{};
}

// ---------------------------------------------------------------- wiring

void DXMain::connectControls()
{
    connect(cmdNew, &QPushButton::clicked, this, &DXMain::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &DXMain::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &DXMain::cmdDelete_Click);
    connect(cmdEquip, &QPushButton::clicked, this, &DXMain::cmdEquip_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &DXMain::cmdCancel_Click);
    connect(cmdQuit, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdFirst, &QPushButton::clicked, this, &DXMain::cmdFirst_Click);
    connect(cmdPrev, &QPushButton::clicked, this, &DXMain::cmdPrev_Click);
    connect(cmdNext, &QPushButton::clicked, this, &DXMain::cmdNext_Click);
    connect(cmdLast, &QPushButton::clicked, this, &DXMain::cmdLast_Click);
    connect(cmdSeekCallSign, &QPushButton::clicked, this, &DXMain::cmdSeekCallSign_Click);
    connect(SSDBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) {
        SSDBGrid1->setCurrentIndex(i);
        SSDBGrid1_Click();
    });
    connect(CSSpin, &QSpinBox::valueChanged, this, &DXMain::CSSpin_Change);
    // A list reacts to picks from its drop-down only; an edit box whose text
    // matches an entry also reports "activated" when it is left.
    for (QComboBox* box : {cboCallSign, cboLocation}) {
        box->view()->installEventFilter(this);
        box->view()->viewport()->installEventFilter(this);
    }
    connect(cboCallSign, &QComboBox::activated, this, [this](int i) {
        if (std::exchange(popupPick_, false))
            callSignPicked(i);
    });
    connect(cboLocation, &QComboBox::activated, this, [this](int i) {
        if (std::exchange(popupPick_, false))
            locationPicked(i);
    });
    connect(cboCallSign->lineEdit(), &QLineEdit::textEdited, this, [this] { callSignPicked_ = -1; });
    connect(cboLocation->lineEdit(), &QLineEdit::textEdited, this, [this] { locationPicked_ = -1; });
    connect(Timer1, &QTimer::timeout, this,
            [this] { pnlTime->setText(dx::clockWithUtc(now())); });
    for (QLineEdit* box : {txtDate, txtTime})
        connect(box, &QLineEdit::textChanged, this,
                [this] { utcTime->setLocal(txtDate->text(), txtTime->text()); });

    connect(mnuPersonalize, &QAction::triggered, this, &DXMain::mnuPersonalize_Click);
    connect(mnuToolTipsOn, &QAction::triggered, this, &DXMain::mnuToolTipsOn_Click);
    connect(mnuToolTipsOff, &QAction::triggered, this, &DXMain::mnuToolTipsOff_Click);
    connect(mnuGridOn, &QAction::triggered, this, [this] { glAutoGrid = true; });
    connect(mnuGridOff, &QAction::triggered, this, [this] { glAutoGrid = false; });
    connect(mnuExit, &QAction::triggered, this, [this] {
        // Ends at once, closing the callbook first so it is not left in use.
        qrzExit();
        endProgram();
    });
    connect(mnuQuit, &QAction::triggered, this, &QWidget::close);
    installEntryFilters();
}

// ---------------------------------------------------------------- load

EquipmentDialog* DXMain::equipment()
{
    auto& w = dx::windows();
    if (!w.equipment)
        w.equipment = newEquipment();
    return w.equipment;
}

void DXMain::loadWindows()
{
    auto& w = dx::windows();
    w.globe = new SplashWindow(this);
    if (!w.globe->isVisible())
        w.globe->show();
    w.stats = new StatisticsWindow(this);
    w.detail = new ContactDetailWindow(this);
    w.callNumber = new CallAreaChooser(this);
    w.find = new KeywordResultsWindow(this);
    w.band = new BandMatrixWindow(this);
    w.loc = new LocationQueryWindow(this);
    w.foreig = new ContactListWindow(this);
    w.equipment = newEquipment();
}

EquipmentDialog* DXMain::newEquipment()
{
    auto* e = new EquipmentDialog(this);
    connect(e, &EquipmentDialog::returned, cmdSave, [this] { cmdSave->setEnabled(true); });
    return e;
}

void DXMain::load()
{
    glAutoGrid = true;
    QStringList args = QCoreApplication::arguments().mid(1);
    const int qrz = qrzInit(args.join(u' ').toUpper().toLocal8Bit());
    if (qrz == -1) {
        ui().message(tr("QRZ already in use.  Close it and restart DX Skyvane."));
        cmdQRZCall->setVisible(false);
        Timer1->start();
        return;
    }
    cmdQRZCall->setVisible(qrz != 0);
    ui().setBusy(true);
    loadWindows();
    EquipmentDialog* eq = equipment();
    eq->clearChoices(0, 3);
    eq->showOther(false);
    txtDate->setText(dx::shortDate(utcTime->utcEntry() ? now().toUTC().date() : now().date()));
    pnlTime->setText(dx::clockWithUtc(now()));
    Timer1->start();
}

bool DXMain::event(QEvent* e)
{
    const bool r = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate)
        FirstActivation();
    return r;
}

void DXMain::showEvent(QShowEvent* e) { QMainWindow::showEvent(e); }

void DXMain::FirstActivation()
{
    if (autoload) {
        ui().setBusy(false);
        return;
    }
    autoload = true;
    SkipBandCheck = false;
    ui().setBusy(true);
    try {
        // The log's kept counts and its contacts' entities are checked once,
        // before the first read (and counted once if they cannot be trusted).
        dx::LogStandings::instance().index();
        MyDb = startupLog ? std::exchange(startupLog, nullptr) : dx::Database::open(dx::logPath());
        dx::LogRead log = dx::readLogKeys(*MyDb);
        if (log.count() == 0) {
            // An empty log: ready for the first contact (its lists read on
            // the connection just opened).
            fillLookupLists(true);
            NoDataInDX = true;
            IsNew = true;
            lblCount->setText(dx::signText(0));
            MyCount = MyDb->openRecordset(kBrowseSql);
            dx::CenterForm(this);
            if (auto* g = dx::windows().globe)
                g->hide();
            loRS = MyDb->openDynaset(kContactTable, kAllColumns, {});
            setWindowTitle(dx::startupTitle(dx::iniPath()));
            pnlToolTip->hide();
            pnlToolTip->clear();
            pnlDate->setText(dx::shortDate(now().date()));
            ClearForm();
            cmdCancel->setEnabled(false);
            cmdDelete->setEnabled(false);
        } else {
            NoDataInDX = false;
            showLog(&log);
        }
    } catch (const dx::DbError& e) {
        dx::ShowError(tr("Error reading the log"), e);
    }
    if (!startupNotes.isEmpty())
        setStatus(startupNotes.join(u' '));
    ui().setBusy(false);
}

void DXMain::showLog(const dx::LogRead* read)
{
    if (!MyDb)
        MyDb = dx::Database::open(dx::logPath());
    dx::LogRead own;
    if (!read) {
        own = dx::readLogKeys(*MyDb);
        read = &own;
    }
    const dx::LogRead& log = *read;
    setEntryLists(log);
    fillLookupLists(false);
    MyCount = MyDb->openDynaset(kContactTable, kAllColumns, log.storedKeys);
    MyCount->moveLast();
    MyCount->moveFirst();
    Showdata();
    showCount(log.count());
    MyCount->moveFirst();

    if (auto* g = dx::windows().globe)
        g->hide();
    dx::CenterForm(this);
    cmdCancel->setEnabled(false);
    setStatus(tr("Loading Data Grid"));
    ui().setBusy(true);
    ui().processEvents();

    fillGrid(*MyDb, log);

    setWindowTitle(dx::startupTitle(dx::iniPath()));
    pnlToolTip->hide();
    pnlToolTip->clear();
    pnlDate->setText(dx::shortDate(now().date()));
    GridLookup(cboCallSign->currentText(), 0, loRS.get());
    setStatus(QString()); // start-up is over: "Loading Data Grid" no longer holds
}

void DXMain::fillLookupLists(bool selectDefaults)
{
    struct Lookup {
        const char* sql;
        QComboBox* box;
    };
    const Lookup lookups[] = {{"SELECT state FROM states", cboState},
                              {"SELECT location_type FROM LocationType", cboLocType},
                              {"SELECT mode FROM mode", cboMode}};
    for (const Lookup& l : lookups) {
        lsSql = QString::fromLatin1(l.sql);
        QSqlQuery q = MyDb->query(lsSql);
        QStringList values;
        while (q.next())
            values << q.value(0).toString();
        // The log's modes, then the common ADIF ones, then the rest (a
        // fixed list finds them by typing).
        if (l.box == cboMode)
            values = dx::entryModeList(values);
        l.box->clear();
        l.box->addItems(values);
        l.box->setCurrentIndex(-1);
    }
    if (selectDefaults) {
        if (cboLocType->count() > 1)
            cboLocType->setCurrentIndex(1);
        if (cboMode->count() > 5)
            cboMode->setCurrentIndex(5);
    }
}

void DXMain::setEntryLists(const dx::LogRead& log)
{
    logView->setBrowsing(log);
    resetEntryLists();
}

void DXMain::resetEntryLists()
{
    cboCallSign->setCurrentIndex(-1);
    cboLocation->setCurrentIndex(-1);
    cboCallSign->setEditText(QString());
    cboLocation->setEditText(QString());
    callSignPicked_ = locationPicked_ = -1;
}

void DXMain::LoadCombos()
{
    MyDb = dx::Database::open(dx::logPath());
    fillLookupLists(true);
}

void DXMain::CountRecords()
{
    // Counted afresh when the changes were not followed one contact at a time.
    dx::LogStandings::instance().logChanged();
    if (!MyCount || MyCount->eof()) {
        liCount = 0;
        if (!MyCount || MyCount->isEmpty())
            lblCount->setText(dx::signText(0)); // an empty log shows 0, not a blank
        return;
    }
    MyDb = dx::Database::open(dx::logPath());
    liCount = MyDb->scalar(QStringLiteral("SELECT count(*) FROM dx_contact")).toLongLong();
    lblCount->setText(dx::signText(liCount));
}

void DXMain::showCount(qsizetype contacts)
{
    // CountRecords with the count of a log read just made.
    if (!MyCount || MyCount->eof()) {
        liCount = 0;
        if (!MyCount || MyCount->isEmpty())
            lblCount->setText(dx::signText(0));
        return;
    }
    liCount = contacts;
    lblCount->setText(dx::signText(liCount));
}

void DXMain::QueryRebuild()
{
    MyCount.reset();
    MyDb = dx::Database::open(dx::logPath());
    lsSql = kBrowseSql;
    rebuildBrowsing(dx::readLog(*MyDb, false));
}

void DXMain::rebuildBrowsing(const dx::LogRead& log)
{
    MyCount = MyDb->openDynaset(kContactTable, kAllColumns, log.storedKeys);
    if (MyCount->isEmpty()) {
        MyDb.reset();
        return;
    }
    setEntryLists(log);
    liCount = MyCount->recordCount();
    MyCount->moveFirst();
}

qsizetype DXMain::refillAndRebuild()
{
    // RefillContactGrid and QueryRebuild from one read of the log.
    std::shared_ptr<dx::Database> db = startGridRefill();
    const dx::LogRead log = dx::readLogKeys(*db);
    fillGrid(*db, log);
    MyCount.reset();
    MyDb = std::move(db);
    lsSql = kBrowseSql;
    rebuildBrowsing(log);
    return log.count();
}

// ---------------------------------------------------------------- display

bool DXMain::hasCurrent() const { return MyCount && !MyCount->eof() && !MyCount->bof(); }

void DXMain::fillFromRecord(const std::function<QVariant(const QString&)>& field, bool fromSearch)
{
    dx::EntryFields::show(*this, field, fromSearch);
    callSignPicked_ = locationPicked_ = -1;
}

void DXMain::Showdata(bool letEventsRun)
{
    if (letEventsRun)
        ui().processEvents();
    if (!hasCurrent())
        return;
    fillFromRecord([this](const QString& name) { return MyCount->field(name); }, false);
    txtFreq->setFocus();
    setStatus(QString());
}

void DXMain::ClearForm()
{
    clearedAt_ = dx::EntryFields::clear(*this);
    callSignPicked_ = locationPicked_ = -1;
}

void DXMain::cmdNew_Click()
{
    // Works on an empty log too: that is how its first contact is entered.
    ClearForm();
    // ClearForm's time again, with the locale's own markers.
    if (!utcTime->utcEntry())
        txtTime->setText(dx::timeWithMarker(clearedAt_.time()));
    IsNew = true;
    shownAntenna.clear();
    lblEquipment->refresh();
    cmdSave->setEnabled(true);
    cmdEquip->setEnabled(true);
    cmdCancel->setEnabled(true);
    cmdDelete->setEnabled(false);
}

void DXMain::cmdCancel_Click()
{
    SkipBandCheck = true;
    if (hasCurrent()) {
        IsNew = false;
        Showdata();
    } else {
        // Nothing stored to go back to: stay ready for a new entry.
        ClearForm();
        IsNew = true;
    }
}

// ---------------------------------------------------------------- band plan

bool DXMain::GetBand(double liFreq) { return GetBand(liFreq, SkipBandCheck); }

bool DXMain::GetBand(double liFreq, bool skipBandCheck)
{
    if (auto row = dx::BandPlan::find(liFreq)) {
        lblFreq->setText(row->label);
        lblFreq->setProperty("tag", QString::number(row->number));
        cmdCancel->setEnabled(true);
        return true;
    }
    if (skipBandCheck)
        return true;
    ui().message(tr("Entered Frequency Value is not in the Ham Bands."));
    ui().setBusy(false);
    bouncingFocus_ = true;
    txtFreq->setFocus();
    bouncingFocus_ = false;
    return false;
}

void DXMain::txtFreq_LostFocus()
{
    if (auto* f = dx::windows().find; f && f->Tag == QLatin1String("Comment Find"))
        return;
    // On an empty log the check still runs, so the first contact gets its band.
    if (txtFreq->text().isEmpty() && cboCallSign->currentText().isEmpty()) {
        ui().setBusy(true);
        try {
            QueryRebuild();
            Showdata();
            // A stored contact is shown again: the entry is browsing, so a
            // save updates that contact instead of adding a copy of it.
            if (hasCurrent())
                IsNew = false;
        } catch (const dx::DbError& e) {
            dx::ShowError(tr("Error reading the log"), e);
        }
        bouncingFocus_ = true;
        txtFreq->setFocus();
        bouncingFocus_ = false;
        ui().setBusy(false);
        return;
    }
    // A band-only contact with its frequency still empty: nothing to check,
    // the band shown stays.
    if (!IsNew && shownBandOnly != 0 && txtFreq->text().trimmed().isEmpty())
        return;
    // The operator's own decimal separator is read as well as the point; the
    // box shows the frequency back with a point, as the log and the grid do.
    const double f = dx::numericValue(dx::formatFrequency(dx::typedNumericValue(txtFreq->text())));
    if (IsNew && !SkipBandCheck) {
        if (txtFreq->text().isEmpty()) {
            ui().message(tr("Error in Frequency Value."));
            return;
        }
        GetBand(f);
    } else {
        GetBand(f);
    }
    txtFreq->setText(dx::formatFrequency(dx::typedNumericValue(txtFreq->text())));
}

// ---------------------------------------------------------------- save and delete

void DXMain::GetStateDesig(const QString& callsign)
{
    CallAreaTag = dx::callAreaDigit(callsign);
}

void DXMain::cmdSave_Click()
{
    // Not blocked on an empty log: the first contact is saved here.
    const dx::ContactChange::SaveStart start = dx::ContactChange::startSave(dx::EntryFields::read(*this));
    const dx::ContactCheck& check = start.check;
    using Field = dx::ContactCheck::Field;
    if (check.field == Field::US) {
        ui().message(check.message);
        txtUS->setFocus();
        return;
    }
    // The band check holds for every save, whatever Cancel set for the
    // frequency box: the band is shown, or the message when there is none.
    // A band-only contact saved with no frequency typed keeps its band.
    if (start.showsBand)
        GetBand(start.frequency, false);
    if (check.field == Field::Frequency)
        return;
    if (check.field == Field::Time) {
        ui().message(check.message);
        txtTime->setFocus();
        return;
    }
    if (check.field == Field::CardSentDate) {
        ui().message(check.message);
        confirmations->txtQslSentDate->setFocus();
        return;
    }
    ui().setBusy(true);
    saveContact();
    ui().setBusy(false);
}

void DXMain::saveContact()
{
    EquipmentDialog* eq = equipment();
    const int chosen = eq->chosenAntenna();
    // No option chosen: the shown contact keeps its own antenna.
    Ant = dx::ContactChange::antenna(chosen, EquipmentDialog::antennaCaptions(), shownAntenna);
    dx::ContactEntry entry = dx::EntryFields::read(*this);
    entry.antenna = Ant;
    entry.antennaOther = eq->txtAntOther->text();
    entry.rig = eq->txtRig->text();
    entry.power = eq->txtPower->text();
    if (entry.us == QLatin1String("Y"))
        GetStateDesig(entry.callSign.trimmed());
    const bool wasEmptyLog = NoDataInDX;
    // Unless something else wrote to the log, the window follows the one
    // contact saved instead of reading the log again.
    const bool live = dx::ContactChange::followsOne(wasEmptyLog, logView->inSync());
    const bool inserting = IsNew;
    dx::SaveResult saved;
    try {
        saved = dx::ContactWriter(dx::logPath()).save(entry, live ? &dx::LogView::readContact : nullptr);
        if (inserting)
            IsNew = false;
        if (!live)
            CountRecords();
        if (inserting)
            cmdNew->setEnabled(true);
    } catch (const dx::DbError& e) {
        // Nothing was written: the entry stays as typed for another try.
        dx::ShowError(tr("Save Error"), e);
        setStatus(tr("Error on Save ..."));
        return;
    }
    const qint64 key = saved.key;
    try {
        const bool followed =
            live && key >= 0 && (inserting ? logView->inserted(key) : logView->updated(key, saved.before));
        if (followed)
            showCount(logView->count()); // CountRecords, from the count the view keeps
        else if (live)
            CountRecords();
        if (!followed)
            MyCount.reset(); // followed, the browsing set takes the one change
        const dx::AfterChange next = dx::ContactChange::afterSave(wasEmptyLog, followed);
        if (next == dx::AfterChange::ShowLog) {
            NoDataInDX = false;
            MyDb = dx::Database::open(dx::logPath());
            showLog();
        } else {
            if (next == dx::AfterChange::FollowContact)
                followLogView();
            else
                refillAndRebuild();
            // A save the window followed returns to the events at once: letting
            // them run here would make it wait for background work (a slice
            // of the standings' reading) queued meanwhile.
            Showdata(next != dx::AfterChange::FollowContact);
        }
    } catch (const dx::DbError& e) {
        dx::ShowError(tr("Save Error"), e);
        setStatus(tr("Error on Save ..."));
        return;
    }
    setStatus(tr("Data Saved."));
}

void DXMain::cmdDelete_Click()
{
    const dx::DeleteStart start = dx::ContactChange::startDelete(dx::EntryFields::read(*this), NoDataInDX);
    if (start == dx::DeleteStart::Nothing)
        return;
    if (start == dx::DeleteStart::NeedsFrequency) {
        ui().message(tr("Must Enter a Frequency Before Deleting an Item"));
        txtFreq->setFocus();
        return;
    }
    if (ui().message(tr("Are You Sure that You Wish to Delete this Item?"),
                     tr("VO Verirudi Item Deletion"), dx::MsgButtons::YesNo,
                     dx::MsgIcon::Stop) != dx::MsgResult::Yes) {
        txtFreq->setFocus();
        return;
    }
    deleteContact();
    ui().setBusy(false);
    txtFreq->setFocus();
}

void DXMain::deleteContact()
{
    try {
        MyDb = dx::Database::open(dx::logPath());
        const bool counts = MyCount && !MyCount->eof();
        const bool live = dx::ContactChange::followsOne(false, logView->inSync());
        long long before = 0;
        if (live) {
            before = logView->count();
            showCount(before); // CountRecords, from the count the view keeps
        } else {
            CountRecords();
            // CountRecords has just counted the log unless nothing was shown.
            before = counts ? liCount
                            : MyDb->scalar(QStringLiteral("SELECT count(*) FROM dx_contact")).toLongLong();
        }
        const QString call = cboCallSign->currentText().trimmed();
        const qint64 key = lblID->text().trimmed().toLongLong();
        const dx::ContactValues gone = live ? dx::LogView::readContact(*MyDb, key) : dx::ContactValues();
        dx::ContactWriter::remove(*MyDb, lblID->text());
        const bool followed = live && logView->deleted(key, gone);
        const dx::AfterChange next = dx::ContactChange::afterDelete(before, followed);
        if (next != dx::AfterChange::EmptyLog) {
            if (next == dx::AfterChange::ReadLog) {
                MyCount.reset();
                MyDb.reset();
            }
            qsizetype left = 0;
            if (next == dx::AfterChange::FollowContact) {
                followLogView();
                left = logView->count();
            } else {
                left = refillAndRebuild();
            }
            Showdata(next != dx::AfterChange::FollowContact);
            setStatus(tr("CallSign ") + call + tr(" Deleted."));
            showCount(left);
            MyCount->moveFirst();
        } else {
            ClearForm();
            logView->clear();
            QueryRebuild(); // an empty browsing set
            loRS.reset();
            liCount = 0;
            lblCount->setText(dx::signText(0));
            IsNew = true;
        }
    } catch (const dx::DbError& e) {
        dx::ShowError(tr("Delete Error"), e);
        setStatus(tr("Error on Delete ..."));
    }
}

void DXMain::RefillContactGrid()
{
    std::shared_ptr<dx::Database> db = startGridRefill();
    fillGrid(*db, dx::readLogKeys(*db));
}

std::shared_ptr<dx::Database> DXMain::startGridRefill()
{
    gridModel->clear();
    setStatus(tr("Updating Data Grid"));
    ui().setBusy(true);
    ui().processEvents();
    return dx::Database::open(dx::logPath());
}

void DXMain::fillGrid(dx::Database& db, const dx::LogRead& log)
{
    logView->setLog(log, db.shared_from_this());
    // The grid companion set follows the grid, so every row can be highlighted.
    loRS = db.openDynaset(kContactTable, kAllColumns, log.gridKeys);
    if (!loRS->isEmpty())
        loRS->moveFirst();
}

void DXMain::followLogView()
{
    // What refillAndRebuild leaves, from the view brought up to date.
    gridModel->clearColorStyles();
    SSDBGrid1->selectionModel()->clear();
    logView->followChange(MyCount, loRS);
    if (!loRS->isEmpty())
        loRS->moveFirst();
    MyDb = logView->connection();
    lsSql = kBrowseSql;
    resetEntryLists();
    liCount = MyCount->recordCount();
    MyCount->moveFirst();
}

void DXMain::RefreshAfterInsert(qint64 id)
{
    try {
        if (NoDataInDX || !logView->connection() || !logView->inserted(id)) {
            RefreshAfterChange();
            return;
        }
        liCount = logView->count();
        lblCount->setText(dx::signText(liCount));
        const QString call = cboCallSign->currentText(), location = cboLocation->currentText();
        followLogView();
        if (IsNew) {
            cboCallSign->setEditText(call);
            cboLocation->setEditText(location);
        } else {
            Showdata(false);
        }
    } catch (const dx::DbError& e) {
        dx::ShowError(tr("Error reading the log"), e);
    }
    ui().setBusy(false);
}

void DXMain::RefreshAfterChange()
{
    try {
        MyDb = dx::Database::open(dx::logPath());
        const long long n = MyDb->scalar(QStringLiteral("SELECT count(*) FROM dx_contact")).toLongLong();
        if (n == 0) {
            logView->clear();
            QueryRebuild();
            loRS.reset();
            liCount = 0;
            lblCount->setText(dx::signText(0));
            ClearForm();
            IsNew = true;
            return;
        }
        NoDataInDX = false;
        IsNew = false;
        MyDb = dx::Database::open(dx::logPath());
        showLog();
        setStatus(QString());
    } catch (const dx::DbError& e) {
        dx::ShowError(tr("Error reading the log"), e);
    }
    ui().setBusy(false);
}

// ---------------------------------------------------------------- equipment

void DXMain::cmdEquip_Click()
{
    EquipmentDialog* eq = equipment();
    eq->fillFor(IsNew, lblID->text().trimmed().toLongLong());
    ui().showModal(eq);
}

// ---------------------------------------------------------------- browsing

void DXMain::browse(dx::BrowseStep to)
{
    if (NoDataInDX || !glAutoGrid || !MyCount || MyCount->isEmpty())
        return;
    if (to == dx::BrowseStep::Next || to == dx::BrowseStep::Previous)
        ui().setBusy(true);
    if (!dx::BrowsePosition::move(*MyCount, to)) {
        ui().beep();
        Showdata();
        ui().setBusy(false);
        return;
    }
    Showdata();
    GridHighlight();
}

void DXMain::cmdFirst_Click() { browse(dx::BrowseStep::First); }
void DXMain::cmdLast_Click() { browse(dx::BrowseStep::Last); }
void DXMain::cmdNext_Click() { browse(dx::BrowseStep::Next); }
void DXMain::cmdPrev_Click() { browse(dx::BrowseStep::Previous); }

void DXMain::SSDBGrid1_Click()
{
    if (!glAutoGrid || !hasCurrent())
        return;
    const int row = SSDBGrid1->currentIndex().row();
    const QString call = gridModel->cellText(row, 0);
    if (dx::BrowsePosition::find(*MyCount, QStringLiteral("callsign"), call)) {
        Showdata();
        dx::markGridRow(SSDBGrid1, gridModel, row);
    }
}

void DXMain::CSSpin_Change()
{
    txtDate->setText(now().date().addDays(CSSpin->value()).toString(QStringLiteral("MM/dd/yyyy")));
}

// ---------------------------------------------------------------- hints and menus

void DXMain::setStatus(const QString& text) { lblMessage->setText(text); }

void DXMain::mnuPersonalize_Click()
{
    if (!custom_)
        custom_ = new PersonalizeDialog(this);
    ui().showModal(custom_);
    applyTimeEntry();
}

void DXMain::applyTimeEntry()
{
    const bool on = dx::utcEntryOn();
    if (on == utcTime->utcEntry())
        return;
    if (MyDb && !NoDataInDX)
        gridModel->fill(*MyDb); // the Date column in the chosen form
    if (!IsNew && hasCurrent()) {
        utcTime->setUtcEntry(on);
        Showdata();
        return;
    }
    // A new entry keeps its moment: the boxes are rewritten in the other form.
    const auto date = dx::parseUserDate(txtDate->text());
    const auto time = dx::readTimeText(txtTime->text());
    std::optional<QDateTime> utc;
    if (date && time)
        utc = on ? dx::LocalUtc().guess(*date, *time) : std::optional(QDateTime(*date, *time, QTimeZone::utc()));
    utcTime->setUtcEntry(on);
    if (!utc || !utc->isValid()) {
        utcTime->setLocal(txtDate->text(), txtTime->text());
        return;
    }
    const QDateTime shown = on ? utc->toUTC() : dx::LocalUtc().toLocal(*utc);
    txtDate->setText(dx::shortDate(shown.date()));
    txtTime->setText(on ? dx::UtcTimeBox::utcTimeText(shown.time()) : dx::timeAmPm(shown.time()));
    utcTime->startNew(*utc);
}

void DXMain::bringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    // What Alt+R does: open the Report menu.
    QTimer::singleShot(0, this, [this] { menuBar()->setActiveAction(mnuReport->menuAction()); });
}

// ---------------------------------------------------------------- events

void DXMain::closeEvent(QCloseEvent* e)
{
    qrzExit();
    e->accept();
    QMainWindow::closeEvent(e);
    endProgram();
}
