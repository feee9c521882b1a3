#pragma once
// The main window: one contact in entry fields, the contact grid, the status
// line, the clock and the menus that open every other window.
#include <QMainWindow>
#include <QString>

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

namespace dx {
class Database;
class RecordSet;
class ContactGridModel;
class Callbook;
} // namespace dx

class DXMain : public QMainWindow {
    Q_OBJECT
public:
    explicit DXMain(QWidget* parent = nullptr);
    ~DXMain() override;

    // --- program state (module-level variables of the main window)
    std::shared_ptr<dx::Database> MyDb;
    std::unique_ptr<dx::RecordSet> MyCount;  // browsing set; current record = contact shown
    std::unique_ptr<dx::RecordSet> loRS;     // grid companion set
    std::unique_ptr<dx::RecordSet> ReportRS; // report record set of the listings
    QString lsSql;
    long long liCount = 0;
    bool autoload = false;
    bool IsNew = false;
    bool NoDataInDX = false;
    bool glAutoGrid = true;
    QString Ant;          // antenna of the contact being saved
    QString CallAreaTag;  // call area holder ("0" to "9")

    // --- public methods other windows call
    void Showdata();
    void ClearForm();
    void CountRecords();
    void QueryRebuild();
    void LoadCombos();
    void GetBand(double mhz);
    void GetStateDesig(const QString& callsign);
    void cmdSeekCallSign_Click();
    void GridHighlight();      // select the grid row of the call sign shown
    void RefillContactGrid();
    // Refreshes lists, grid, count and the shown contact after the log was
    // changed from outside the entry fields (an import, say).
    void RefreshAfterChange();
    void setStatus(const QString& text);
    // The first activation's work; runs once (also callable from tests).
    void FirstActivation();

    // --- entry controls
    QLineEdit* txtFreq = nullptr;
    QLabel* lblFreq = nullptr;  // band caption; property "tag" holds the band number
    QComboBox* cboCallSign = nullptr;
    QLineEdit* txtDate = nullptr;
    QSpinBox* CSSpin = nullptr;
    QPushButton* cmdQRZCall = nullptr;
    QPushButton* cmdSeekCallSign = nullptr;
    QLineEdit* txtTime = nullptr;
    QComboBox* cboLocation = nullptr;
    QComboBox* cboState = nullptr;
    QCheckBox* chkQSL = nullptr;
    QLineEdit* txtqsl_mgr = nullptr;
    QComboBox* cboLocType = nullptr;
    QTextEdit* txtComment = nullptr;
    QLineEdit* txtSignal = nullptr;
    QLineEdit* RSTr = nullptr;
    QComboBox* cboMode = nullptr;
    QLineEdit* txtUS = nullptr;
    QLabel* lblID = nullptr;
    QLabel* lblCount = nullptr;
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
    QTableView* SSDBGrid1 = nullptr;
    dx::ContactGridModel* gridModel = nullptr;
    QLabel* lblMessage = nullptr;
    QLabel* pnlToolTip = nullptr;
    QLabel* pnlDate = nullptr;
    QLabel* pnlTime = nullptr;
    QTimer* Timer1 = nullptr;

    // --- menus (names of the menu table)
    QMenu* mnuFile = nullptr;
    QAction* mnuPersonalize = nullptr;
    QAction* mnuBackup = nullptr;
    QAction* mnuToolTipsOn = nullptr;
    QAction* mnuToolTipsOff = nullptr;
    QAction* mnuGridOn = nullptr;
    QAction* mnuGridOff = nullptr;
    QAction* mnuImportAdif = nullptr;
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
    QMenu* mnuQuery = nullptr;
    QAction* mnuLocation = nullptr;
    QAction* mnuDomestic = nullptr;
    QAction* mnuForeign = nullptr;
    QAction* mnuKeyword = nullptr;
    QAction* mnuBearings = nullptr;
    QMenu* mnuMaintenance = nullptr;
    QAction* mnuEditDXCC = nullptr;
    QAction* mnuFlux = nullptr;
    QAction* mnuQuit = nullptr;
    QAction* mnuAck = nullptr;
    QAction* mnuAbout = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void buildLayout();
    void buildMenus();
};
