#include "app/DXMain.h"

#include "app/AppWindows.h"
#include "app/Commands.h"
#include "store/DbEngine.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

DXMain::DXMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("DXMain"));
    buildLayout();
    buildMenus();
    dx::windows().main = this;
    dx::installCommands(*this);
}

DXMain::~DXMain()
{
    if (dx::windows().main == this)
        dx::windows().main = nullptr;
}

void DXMain::buildLayout()
{
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    auto named = [](auto* w, const char* name, const QString& accessible) {
        w->setObjectName(QString::fromLatin1(name));
        w->setAccessibleName(accessible);
        return w;
    };
    txtFreq = named(new QLineEdit, "txtFreq", QStringLiteral("Frequency (Mhz)"));
    lblFreq = named(new QLabel(QStringLiteral("Band")), "lblFreq", QStringLiteral("Band"));
    cboCallSign = named(new QComboBox, "cboCallSign", QStringLiteral("CallSign"));
    cboCallSign->setEditable(true);
    txtDate = named(new QLineEdit, "txtDate", QStringLiteral("Date"));
    CSSpin = named(new QSpinBox, "CSSpin", QStringLiteral("Step the date"));
    cmdQRZCall = named(new QPushButton(QStringLiteral("Q&RZ")), "cmdQRZCall", QStringLiteral("QRZ"));
    cmdSeekCallSign = named(new QPushButton(QStringLiteral("Search &CallSign")), "cmdSeekCallSign",
                            QStringLiteral("Search CallSign"));
    txtTime = named(new QLineEdit, "txtTime", QStringLiteral("Time"));
    cboLocation = named(new QComboBox, "cboLocation", QStringLiteral("Location"));
    cboLocation->setEditable(true);
    cboState = named(new QComboBox, "cboState", QStringLiteral("State"));
    cboState->setEditable(true);
    chkQSL = named(new QCheckBox(QStringLiteral("QSL Confirmed")), "chkQSL", QStringLiteral("QSL Confirmed"));
    txtqsl_mgr = named(new QLineEdit, "txtqsl_mgr", QStringLiteral("QSL Mgr"));
    cboLocType = named(new QComboBox, "cboLocType", QStringLiteral("Location Type"));
    txtComment = named(new QTextEdit, "txtComment", QStringLiteral("Comment"));
    txtSignal = named(new QLineEdit, "txtSignal", QStringLiteral("RSTs"));
    RSTr = named(new QLineEdit, "RSTr", QStringLiteral("RSTr"));
    cboMode = named(new QComboBox, "cboMode", QStringLiteral("Mode"));
    txtUS = named(new QLineEdit, "txtUS", QStringLiteral("US"));
    lblID = named(new QLabel, "lblID", QStringLiteral("ID"));
    lblCount = named(new QLabel, "lblCount", QStringLiteral("Contacts"));
    cmdNew = named(new QPushButton(QStringLiteral("&New")), "cmdNew", QStringLiteral("New"));
    cmdSave = named(new QPushButton(QStringLiteral("&Save")), "cmdSave", QStringLiteral("Save"));
    cmdDelete = named(new QPushButton(QStringLiteral("&Delete")), "cmdDelete", QStringLiteral("Delete"));
    cmdEquip = named(new QPushButton(QStringLiteral("&Equip")), "cmdEquip", QStringLiteral("Equip"));
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel")), "cmdCancel", QStringLiteral("Cancel"));
    cmdQuit = named(new QPushButton(QStringLiteral("&Quit")), "cmdQuit", QStringLiteral("Quit"));
    pnlBrowse = named(new QFrame, "pnlBrowse", QStringLiteral("Move through VO Verirudi"));
    cmdFirst = named(new QPushButton, "cmdFirst", QStringLiteral("First contact"));
    cmdPrev = named(new QPushButton, "cmdPrev", QStringLiteral("Previous contact"));
    cmdNext = named(new QPushButton, "cmdNext", QStringLiteral("Next contact"));
    cmdLast = named(new QPushButton, "cmdLast", QStringLiteral("Last contact"));
    SSDBGrid1 = named(new QTableView, "SSDBGrid1", QStringLiteral("Display VO Verirudi"));
    lblMessage = named(new QLabel, "lblMessage", QStringLiteral("Status"));
    pnlToolTip = named(new QLabel, "pnlToolTip", QStringLiteral("ToolTips"));
    pnlDate = named(new QLabel, "pnlDate", QStringLiteral("Today's date"));
    pnlTime = named(new QLabel, "pnlTime", QStringLiteral("Clock"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    int r = 0;
    grid->addWidget(txtFreq, r, 0);
    grid->addWidget(lblFreq, r, 1);
    grid->addWidget(cboCallSign, ++r, 0);
    grid->addWidget(cmdSeekCallSign, r, 1);
    grid->addWidget(cmdQRZCall, r, 2);
    grid->addWidget(txtDate, ++r, 0);
    grid->addWidget(CSSpin, r, 1);
    grid->addWidget(txtTime, r, 2);
    grid->addWidget(cboLocation, ++r, 0);
    grid->addWidget(cboState, r, 1);
    grid->addWidget(chkQSL, ++r, 0);
    grid->addWidget(txtqsl_mgr, r, 1);
    grid->addWidget(cboLocType, r, 2);
    grid->addWidget(txtComment, ++r, 0);
    grid->addWidget(txtSignal, ++r, 0);
    grid->addWidget(RSTr, r, 1);
    grid->addWidget(cboMode, r, 2);
    grid->addWidget(txtUS, ++r, 0);
    grid->addWidget(lblID, r, 1);
    grid->addWidget(lblCount, r, 2);
    int c = 0;
    for (auto* b : {cmdNew, cmdSave, cmdDelete, cmdEquip, cmdCancel, cmdQuit})
        grid->addWidget(b, c++, 3);
    auto* browse = new QHBoxLayout(pnlBrowse);
    for (auto* b : {cmdFirst, cmdPrev, cmdNext, cmdLast})
        browse->addWidget(b);
    grid->addWidget(pnlBrowse, ++r, 0, 1, 4);
    grid->addWidget(SSDBGrid1, ++r, 0, 1, 4);
    grid->addWidget(lblMessage, ++r, 0, 1, 2);
    grid->addWidget(pnlToolTip, r, 2);
    grid->addWidget(pnlDate, r, 3);
    grid->addWidget(pnlTime, ++r, 3);
    setCentralWidget(central);
}

void DXMain::buildMenus()
{
    auto act = [this](QMenu* menu, const QString& caption, const char* name) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    QMenuBar* bar = menuBar();
    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuPersonalize = act(mnuFile, QStringLiteral("&Personalize"), "mnuPersonalize");
    mnuBackup = act(mnuFile, QStringLiteral("&Backup Data"), "mnuBackup");
    QMenu* tips = mnuFile->addMenu(QStringLiteral("&ToolTips (On/Off)"));
    mnuToolTipsOn = act(tips, QStringLiteral("&On"), "mnuToolTipsOn");
    mnuToolTipsOff = act(tips, QStringLiteral("O&ff"), "mnuToolTipsOff");
    QMenu* gridMenu = mnuFile->addMenu(QStringLiteral("&Grid AutoLookup"));
    mnuGridOn = act(gridMenu, QStringLiteral("&On"), "mnuGridOn");
    mnuGridOff = act(gridMenu, QStringLiteral("&Off"), "mnuGridOff");
    mnuFile->addSeparator();
    mnuImportAdif = act(mnuFile, QStringLiteral("&Import ADIF..."), "mnuImportAdif");
    mnuExportAdif = act(mnuFile, QStringLiteral("E&xport ADIF..."), "mnuExportAdif");
    mnuFile->addSeparator();
    mnuExit = act(mnuFile, QStringLiteral("&Exit"), "mnuExit");

    mnuReport = bar->addMenu(QStringLiteral("&Report"));
    mnuBand = act(mnuReport, QStringLiteral("&Band"), "mnuBand");
    QMenu* date = mnuReport->addMenu(QStringLiteral("&Date"));
    mnuDateScreen = act(date, QStringLiteral("&Screen"), "mnuDateScreen");
    mnuDatePrinter = act(date, QStringLiteral("&Printer"), "mnuDatePrinter");
    QMenu* call = mnuReport->addMenu(QStringLiteral("&CallSign"));
    mnuCallSignScreen = act(call, QStringLiteral("&Screen"), "mnuCallSignScreen");
    mnuCallSignPrinter = act(call, QStringLiteral("&Printer"), "mnuCallSignPrinter");
    QMenu* contacts = mnuReport->addMenu(QStringLiteral("C&ontacts"));
    mnuUS = act(contacts, QStringLiteral("&US Contacts (All)"), "mnuUS");
    mnuUSSpec = act(contacts, QStringLiteral("U&S Contacts (Specific)"), "mnuUSSpec");
    mnuNonUS = act(contacts, QStringLiteral("&Non-US Contacts"), "mnuNonUS");
    mnuStats = act(mnuReport, QStringLiteral("&Statistics"), "mnuStats");
    QMenu* un = mnuReport->addMenu(QStringLiteral("&Unconfirmed Contacts"));
    mnuUnScreen = act(un, QStringLiteral("&Screen"), "mnuUnScreen");
    mnuUnPrinter = act(un, QStringLiteral("&Printer"), "mnuUnPrinter");
    mnuWAS = act(mnuReport, QStringLiteral("&Worked All States"), "mnuWAS");

    mnuQuery = bar->addMenu(QStringLiteral("Q&uery"));
    mnuLocation = act(mnuQuery, QStringLiteral("&Location"), "mnuLocation");
    mnuDomestic = act(mnuQuery, QStringLiteral("&Domestic Contacts List (USA)"), "mnuDomestic");
    mnuForeign = act(mnuQuery, QStringLiteral("&Foreign Contacts List"), "mnuForeign");
    mnuKeyword = act(mnuQuery, QStringLiteral("&Keyword Comment Search"), "mnuKeyword");

    mnuBearings = bar->addAction(QStringLiteral("&Bearings"));
    mnuBearings->setObjectName(QStringLiteral("mnuBearings"));
    mnuMaintenance = bar->addMenu(QStringLiteral("&Maintenance"));
    mnuEditDXCC = act(mnuMaintenance, QStringLiteral("&Edit DXCC Country Data"), "mnuEditDXCC");
    mnuFlux = act(mnuMaintenance, QStringLiteral("&Sunspot / Solar Flux Conversions"), "mnuFlux");
    mnuQuit = bar->addAction(QStringLiteral("&Quit"));
    mnuQuit->setObjectName(QStringLiteral("mnuQuit"));
    mnuAck = bar->addAction(QStringLiteral("A&cknowledgments"));
    mnuAck->setObjectName(QStringLiteral("mnuAck"));
    mnuAbout = bar->addAction(QStringLiteral("&About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
}

void DXMain::Showdata() {}
void DXMain::ClearForm() {}
void DXMain::CountRecords() {}
void DXMain::QueryRebuild() {}
void DXMain::LoadCombos() {}
void DXMain::GetBand(double) {}
void DXMain::GetStateDesig(const QString&) {}
void DXMain::cmdSeekCallSign_Click() {}
void DXMain::GridHighlight() {}
void DXMain::RefillContactGrid() {}
void DXMain::RefreshAfterChange() {}
void DXMain::setStatus(const QString& text) { lblMessage->setText(text); }
void DXMain::FirstActivation() { autoload = true; }

void DXMain::showEvent(QShowEvent* e) { QMainWindow::showEvent(e); }
void DXMain::closeEvent(QCloseEvent* e) { QMainWindow::closeEvent(e); }
void DXMain::mouseMoveEvent(QMouseEvent* e) { QMainWindow::mouseMoveEvent(e); }
