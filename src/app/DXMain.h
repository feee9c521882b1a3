#pragma once
// The main window: one contact in entry fields, the contact grid, the status
// line, the clock and the menus that open every other window.
#include <QDateTime>
#include <QMainWindow>
#include <QHash>
#include <QString>
#include <QStringList>

#include "session/LogSession.h"

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableView;
class QTextEdit;
class QTimer;
class QFrame;
class QStringListModel;
class QModelIndex;
class EquipmentDialog;

namespace dx {
enum class CallMatch;
enum class BrowseStep;
class Database;
class RecordSet;
class ContactGridModel;
class ConfirmationFields;
class EquipmentSummary;
class UtcTimeBox;
class LogView;
struct LogRead;
class Callbook;
class EntityPanel;
class LogEntry;
} // namespace dx

class DXMain : public QMainWindow {
    Q_OBJECT
public:
    explicit DXMain(QWidget* parent = nullptr);
    // A window whose clock (see `now`) is `clock` from the start.
    explicit DXMain(std::function<QDateTime()> clock, QWidget* parent = nullptr);
    ~DXMain() override;

    // The open log the features share; the window answers its status and
    // refresh requests.  The four names below are its parts.
    dx::LogSession session;
    std::shared_ptr<dx::Database>& MyDb = session.db;
    std::unique_ptr<dx::RecordSet>& ReportRS = session.reportSet; // report record set of the listings
    long long& liCount = session.count;
    bool& NoDataInDX = session.empty;
    bool& autoload = session.shown;

    // --- program state (module-level variables of the main window)
    std::unique_ptr<dx::RecordSet> MyCount;  // browsing set; current record = contact shown
    std::unique_ptr<dx::RecordSet> loRS;     // grid companion set
    QString lsSql;
    bool IsNew = false;
    bool glAutoGrid = true;
    // Cancel sets it so that leaving the frequency box raises no band message
    // while an entry is abandoned; the first activation and the call sign
    // search on a blank entry clear it.  Starting a new contact keeps it.
    bool SkipBandCheck = false;
    QString Ant;          // antenna of the contact being saved
    QString CallAreaTag;  // call area holder ("0" to "9")

    // --- public methods other windows call
    // letEventsRun false: shows the contact without letting pending events
    // run first (after a save or delete the window followed by itself).
    void Showdata(bool letEventsRun = true);
    void ClearForm();
    void CountRecords();
    void QueryRebuild();
    void LoadCombos();
    // Shows the band of a frequency in MHz; false (with the message) when it
    // is outside every band, unless SkipBandCheck is set.
    bool GetBand(double liFreq);
    // The same with the skip given: true accepts a frequency outside every
    // band silently.
    bool GetBand(double liFreq, bool skipBandCheck);
    void GetStateDesig(const QString& callsign);
    // The call sign search of the button: finds the typed text anywhere in
    // a call sign, or the call sign itself when an exact search (asked for
    // by leaving or picking the call sign) ended before it reached the log.
    void cmdSeekCallSign_Click();
    // The call sign search with the match asked for.
    void seekCallSign(dx::CallMatch callMatch);
    void GridHighlight();      // select the grid row of the call sign shown
    // Finds key in rs (column callsign or location), then marks the first
    // grid row whose keyColumn (0 call sign, 1 location) equals it.
    void GridLookup(const QString& key, int keyColumn, dx::RecordSet* rs);
    void RefillContactGrid();
    // Refreshes lists, grid, count and the shown contact after the log was
    // changed from outside the entry fields (an import, say).
    void RefreshAfterChange();
    // Refreshes lists, grid, count and the shown contact after this program
    // added the one contact `id` from outside the entry fields (a contact
    // from another program), as a save does, without reading the log again;
    // a contact being typed stays in the entry fields.
    void RefreshAfterInsert(qint64 id);
    void setStatus(const QString& text);
    // The first activation's work; runs once (also callable from tests).
    void FirstActivation();

    // --- command handlers
    void cmdNew_Click();
    void cmdCancel_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdEquip_Click();
    void cmdFirst_Click();
    void cmdPrev_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void SSDBGrid1_Click();
    void CSSpin_Change();
    void txtFreq_LostFocus();
    void mnuToolTipsOn_Click();
    void mnuToolTipsOff_Click();
    void mnuPersonalize_Click();
    // Takes up dx.ini's choice of UTC or local time entry; the shown contact
    // or the new entry's boxes change to the chosen form.
    void applyTimeEntry();
    // A later start asked this instance to come to the front: raise the
    // window and open its Report menu.
    void bringToFront();

    // Callbook routines used at load and shutdown (tests put their own here).
    static int (*qrzInit)(const QByteArray& commandLine);
    static void (*qrzExit)();
    // Ends the program (the event loop); tests replace it.
    std::function<void()> endProgram;
    // The local date and time now: what New, the date box and the status
    // line clock show.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // Notes from the start-up file checks, shown after the first activation.
    QStringList startupNotes;
    // The log as the start-up checks opened it; the first activation reads
    // it without opening the file again.
    std::shared_ptr<dx::Database> startupLog;
    // The stored antenna text of the contact shown ("" for a new one); the
    // save writes it when no antenna option is chosen.
    QString shownAntenna;
    // The band of the contact shown when it is stored with a band and no
    // frequency, else 0; a save with the frequency box left empty keeps it.
    int shownBandOnly = 0;
    // The equipment window, loaded on first use when the preload was skipped.
    EquipmentDialog* equipment();

    // --- entry controls
    QLineEdit* txtFreq = nullptr;
    QLabel* lblFreq = nullptr;  // band caption; property "tag" holds the band number
    QComboBox* cboCallSign = nullptr;
    QLineEdit* txtName = nullptr; // the other operator's name and grid square, beside the call sign
    QLineEdit* txtGrid = nullptr;
    QLineEdit* txtDate = nullptr;
    QSpinBox* CSSpin = nullptr;
    QPushButton* cmdQRZCall = nullptr;
    QPushButton* cmdSeekCallSign = nullptr;
    QLineEdit* txtTime = nullptr;
    dx::UtcTimeBox* utcTime = nullptr; // the UTC time the save will store
    QComboBox* cboLocation = nullptr;
    QComboBox* cboState = nullptr;
    QCheckBox* chkQSL = nullptr;
    dx::ConfirmationFields* confirmations = nullptr; // card sent, and what each service has confirmed
    QLineEdit* txtqsl_mgr = nullptr;
    QComboBox* cboLocType = nullptr;
    QTextEdit* txtComment = nullptr;
    QLineEdit* txtSignal = nullptr;
    QLineEdit* RSTr = nullptr;
    QComboBox* cboMode = nullptr;
    QLineEdit* txtUS = nullptr;
    QLabel* lblID = nullptr;
    QLabel* lblCount = nullptr;
    dx::EquipmentSummary* lblEquipment = nullptr; // what the save writes, beside Equip
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdEquip = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdQuit = nullptr;
    QPushButton* cmdFirst = nullptr;
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdLast = nullptr;
    QFrame* pnlBrowse = nullptr;
    QStringListModel* callSignList = nullptr; // cboCallSign's entries
    QStringListModel* locationList = nullptr; // cboLocation's entries
    QTableView* SSDBGrid1 = nullptr;
    dx::ContactGridModel* gridModel = nullptr;
    // The grid, the lists and the keys, kept up to date from each saved or
    // deleted contact; its signals tell which contact changed.
    dx::LogView* logView = nullptr;
    QLabel* lblMessage = nullptr;
    QLabel* pnlRig = nullptr; // the rig's state ("Rig: 14.074 USB"), hidden without a rig
    QLabel* pnlToolTip = nullptr;
    QLabel* pnlDate = nullptr;
    QLabel* pnlTime = nullptr;
    QTimer* Timer1 = nullptr;
    dx::EntityPanel* entityPanel = nullptr; // where the call sign is, and its standing
    // The entry as the features fill it (the rig follower, the callbook button).
    dx::LogEntry* entry = nullptr;

    // --- menus (names of the menu table)
    QMenu* mnuFile = nullptr;
    QAction* mnuPersonalize = nullptr;
    QAction* mnuBackup = nullptr;
    QAction* mnuToolTipsOn = nullptr;
    QAction* mnuToolTipsOff = nullptr;
    QAction* mnuGridOn = nullptr;
    QAction* mnuGridOff = nullptr;
    QAction* mnuRigSetup = nullptr; // added by installCommands
    QAction* mnuImportAdif = nullptr;
    QAction* mnuImportOldLog = nullptr;
    QAction* mnuImportConfirmations = nullptr; // added by installCommands
    QAction* mnuExportAdif = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuReport = nullptr;
    QAction* mnuBand = nullptr;
    QAction* mnuDateScreen = nullptr;
    QAction* mnuDatePrinter = nullptr;
    QAction* mnuCallSignScreen = nullptr;
    QAction* mnuCallSignPrinter = nullptr;
    QAction* mnuUS = nullptr;
    QAction* mnuUSSpec = nullptr;
    QAction* mnuNonUS = nullptr;
    QAction* mnuStats = nullptr;
    QAction* mnuUnScreen = nullptr;
    QAction* mnuUnPrinter = nullptr;
    QAction* mnuWAS = nullptr;
    QAction* mnuDxccStandings = nullptr; // added by installCommands
    QMenu* mnuQuery = nullptr;
    QAction* mnuLocation = nullptr;
    QAction* mnuDomestic = nullptr;
    QAction* mnuForeign = nullptr;
    QAction* mnuKeyword = nullptr;
    QAction* mnuBearings = nullptr;
    QMenu* mnuMaintenance = nullptr;
    QAction* mnuEditDXCC = nullptr;
    QAction* mnuFlux = nullptr;
    QMenu* mnuConfirmations = nullptr; // added by installCommands, with its items
    QAction* mnuLotwDownload = nullptr;
    QAction* mnuLotwUpload = nullptr;
    QAction* mnuLotwSettings = nullptr;
    QAction* mnuDxCluster = nullptr;
    QAction* mnuQuit = nullptr;
    QAction* mnuAck = nullptr;
    QAction* mnuAbout = nullptr;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static const QString kBrowseSql; // the browsing set: every contact in stored order
    QDateTime clearedAt_; // when ClearForm last dated and timed the entry
    void buildLayout(); // MainWindowLayout.cpp: the widgets and their layout
    void buildMenus();  // MainWindowLayout.cpp: the menu bar
    void connectControls();
    // MainWindowInput.cpp: the key, focus and mouse filters and the hints.
    void installEntryFilters();
    // The band label after each edit of the frequency box: the band of the
    // frequency typed so far, empty for none (the message waits for leaving
    // the box or saving).
    void showTypedBand();
    // F6 and Ctrl+G: the keyboard focus to the contact grid.
    void focusGrid();
    // Up, Down, Home, End, Page Up and Page Down in the grid browse to the
    // row reached as a click on it does, the focus staying in the grid.
    bool gridKey(int key);
    void load();
    void loadWindows();
    EquipmentDialog* newEquipment(); // the equipment window, its Return enabling Save
    // First activation from step 5 on (also after the first contact of an
    // empty log is saved, and after an import).
    void showLog(const dx::LogRead* read = nullptr);
    void fillLookupLists(bool selectDefaults);
    void setEntryLists(const dx::LogRead& log);
    void resetEntryLists(); // no entry chosen, empty edit texts
    // After the log view followed one saved or deleted contact: the record
    // sets, the count and the lists' state as a full read leaves them.
    void followLogView();
    void showCount(qsizetype contacts);
    void rebuildBrowsing(const dx::LogRead& log);
    // Clears the grid for a refill and opens the log to read it.
    std::shared_ptr<dx::Database> startGridRefill();
    void fillGrid(dx::Database& db, const dx::LogRead& log);
    qsizetype refillAndRebuild(); // returns the number of contacts read
    void fillFromRecord(const std::function<QVariant(const QString&)>& field, bool fromSearch);
    void saveContact();
    void deleteContact();
    void callSignLostFocus();
    void callSignPicked(int index);
    void locationPicked(int index);
    void browse(dx::BrowseStep to);
    bool hasCurrent() const;

    QHash<QObject*, QString> statusHints_;
    QList<QObject*> upperCaseBoxes_;
    QWidget* background_ = nullptr;
    int callSignPicked_ = -1;  // the list entry picked last, -1 once typed over
    // The match of a call sign search that has not reached the log yet.
    dx::CallMatch unspentCallMatch_{}; // Contains
    int locationPicked_ = -1;
    bool popupPick_ = false;     // the next "activated" comes from the drop-down
    bool bouncingFocus_ = false; // the frequency check is pulling the focus back
    class PersonalizeDialog* custom_ = nullptr;
};
