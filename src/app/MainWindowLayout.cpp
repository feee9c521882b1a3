// The main window's widgets: the entry fields, the command buttons, the
// browse bar, the contact grid, the status line and the menus, created,
// named for screen readers and laid out.  DXMain.cpp wires them.
#include "app/DXMain.h"

#include "app/ConfirmationFields.h"
#include "app/ContactGridModel.h"
#include "app/EntityPanel.h"
#include "app/LogView.h"
#include "app/StatusLine.h"
#include "app/UtcTimeBox.h"
#include "logging/EquipmentSummary.h"
#include "platform/AccentColours.h"
#include "platform/Accessible.h"
#include "session/AppWindows.h"
#include "shared/ColumnFit.h"
#include "shared/LongText.h"
#include "shared/Routines.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStringListModel>
#include <QStyle>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

// Creates each control without a place on screen, then fills nested layouts and hangs them all on
// one central widget. Most controls start without a parent and get one only when their layout
// reaches the central widget, which then owns them. The members keep plain pointers for the rest
// of the class. It is meant to run once: a second call would overwrite those pointers, and
// setCentralWidget would delete the earlier controls.
void DXMain::buildLayout()
{
    using dx::twips;
    auto* central = new QWidget(this);
    // The style sheet selector at the end of this method finds the widget by this object name, so
    // the two must change together.
    central->setObjectName(QStringLiteral("background"));
    background_ = central;
    // Hands back the pointer in its own type, so a control can be created, named and stored in one
    // statement.
    auto named = [](auto* w, const char* name, const QString& accessible) {
        w->setObjectName(QString::fromLatin1(name));
        w->setAccessibleName(accessible);
        return w;
    };
    // A caption label that names its control for screen readers as well.
    auto caption = [](const QString& text, QWidget* buddy) {
        // The buddy must already exist, which is why captions are made only in the layout part
        // below.
        auto* l = new QLabel(text);
        l->setBuddy(buddy);
        return l;
    };
    // Shared set-up for the combo boxes that accept free text. The widths passed in are twips.
    auto list = [](QComboBox* c, int widthTw) {
        c->setEditable(true);
        // Pressing Enter on unknown text must not add it to the list, which would then hold
        // entries that the log does not.
        c->setInsertPolicy(QComboBox::NoInsert);
        // This has to follow setEditable, because the line edit and its default completer exist
        // only from then on.
        c->setCompleter(nullptr); // typed text stays as typed
        // Keeps the size hint from depending on every entry, so a long list is not measured just
        // to size a box whose width is fixed anyway.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setFixedWidth(twips(widthTw));
        // The popup then measures one row and uses that height for the rest, which keeps a long
        // list quick to open. The cast covers a view that is not a QListView.
        if (auto* v = qobject_cast<QListView*>(c->view()))
            v->setUniformItemSizes(true);
    };

    txtFreq = named(new QLineEdit, "txtFreq", tr("Frequency (Mhz)"));
    // Sizes are written in twips, 1440 to the inch, and converted to the pixels Qt expects; 1215
    // is about 0.84 inch.
    txtFreq->setFixedWidth(twips(1215));
    lblFreq = named(new QLabel(tr("Band")), "lblFreq", tr("Band"));
    dx::exposeValue(lblFreq, tr("Band"));
    dx::setAccent(lblFreq, dx::Accent::Blue);
    QFont bandFont = lblFreq->font();
    bandFont.setBold(true);
    lblFreq->setFont(bandFont);
    // A minimum and not a fixed width, so the label can grow with longer text.
    lblFreq->setMinimumWidth(twips(1300));
    lblFreq->setProperty("tag", QString());
    cboCallSign = named(new QComboBox, "cboCallSign", tr("CallSign"));
    list(cboCallSign, 1455);
    // The entries live in a separate model because the LogView created further down is given the
    // same one.
    callSignList = new QStringListModel(this);
    cboCallSign->setModel(callSignList);
    txtName = named(new QLineEdit, "txtName", tr("Name"));
    txtName->setFixedWidth(twips(1455));
    txtGrid = named(new QLineEdit, "txtGrid", tr("Grid Square"));
    // Qt cuts longer text to ten characters, whether it is typed or set by code.
    txtGrid->setMaxLength(10);
    txtGrid->setFixedWidth(twips(1095));
    txtDate = named(new QLineEdit, "txtDate", tr("Date"));
    txtDate->setFixedWidth(twips(1215));
    CSSpin = named(new QSpinBox, "CSSpin", tr("Step the date"));
    // A spin box runs from 0 to 99 by default and would stop at 0; the negative half lets it step
    // downwards from there.
    CSSpin->setRange(-36500, 36500);
    // The 24 is added after the conversion, so it is plain pixels and does not scale with the
    // twips.
    CSSpin->setFixedWidth(twips(255) + 24);
    cmdQRZCall = named(new QPushButton(tr("Q&RZ")), "cmdQRZCall", tr("QRZ"));
    cmdSeekCallSign = named(new QPushButton(tr("Search &CallSign")), "cmdSeekCallSign",
                            tr("Search CallSign"));
    txtTime = named(new QLineEdit, "txtTime", tr("Time"));
    txtTime->setFixedWidth(twips(1095));
    utcTime = new dx::UtcTimeBox(this);
    cboLocation = named(new QComboBox, "cboLocation", tr("Location"));
    list(cboLocation, 2175);
    locationList = new QStringListModel(this);
    cboLocation->setModel(locationList);
    cboState = named(new QComboBox, "cboState", tr("State"));
    list(cboState, 855);
    chkQSL = named(new QCheckBox(tr("QSL Confirmed")), "chkQSL", tr("QSL Confirmed"));
    txtqsl_mgr = named(new QLineEdit, "txtqsl_mgr", tr("QSL Mgr"));
    // It is given a function and not a time, so the clock is read when the fields ask for it and
    // not when the window is built.
    confirmations = new dx::ConfirmationFields([this] { return now(); });
    txtqsl_mgr->setFixedWidth(twips(1095));
    // This box and cboMode do not go through the list helper, so they stay read-only: the user can
    // choose an entry but not type one.
    cboLocType = named(new QComboBox, "cboLocType", tr("Location Type"));
    cboLocType->setFixedWidth(twips(1455));
    txtComment = named(new dx::CappedTextEdit, "txtComment", tr("Comment"));
    // Without this, Tab would insert a tab character and the keyboard user could not move on from
    // the comment.
    txtComment->setTabChangesFocus(true);
    // With the bar permanently visible, the text width stays the same and lines do not rewrap when
    // the comment outgrows the box.
    txtComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtComment->setFixedHeight(twips(675));
    txtSignal = named(new QLineEdit, "txtSignal", tr("RSTs"));
    txtSignal->setFixedWidth(twips(615));
    RSTr = named(new QLineEdit, "RSTr", tr("RSTr"));
    RSTr->setFixedWidth(twips(615));
    cboMode = named(new QComboBox, "cboMode", tr("Mode"));
    cboMode->setFixedWidth(twips(1095));
    txtUS = named(new QLineEdit, "txtUS", tr("US"));
    txtUS->setAlignment(Qt::AlignCenter);
    txtUS->setFixedWidth(twips(375));
    lblID = named(new QLabel, "lblID", tr("ID"));
    dx::exposeValue(lblID, tr("ID"));
    lblID->setFrameShape(QFrame::Box);
    lblID->setFixedWidth(twips(855));
    lblCount = named(new QLabel, "lblCount", tr("Contacts"));
    dx::exposeValue(lblCount, tr("Contacts"));
    dx::setAccent(lblCount, dx::Accent::Blue);
    lblCount->setMinimumWidth(twips(855));
    cmdNew = named(new QPushButton(tr("&New")), "cmdNew", tr("New"));
    cmdSave = named(new QPushButton(tr("&Save")), "cmdSave", tr("Save"));
    cmdDelete = named(new QPushButton(tr("&Delete")), "cmdDelete", tr("Delete"));
    cmdEquip = named(new QPushButton(tr("&Equip")), "cmdEquip", tr("Equip"));
    cmdCancel = named(new QPushButton(tr("&Cancel")), "cmdCancel", tr("Cancel"));
    cmdQuit = named(new QPushButton(tr("&Quit")), "cmdQuit", tr("Quit"));
    pnlBrowse = named(new QFrame, "pnlBrowse", tr("Move through VO Verirudi"));
    pnlBrowse->setFrameShape(QFrame::StyledPanel);
    // The four browse buttons carry icons and no text, so the accessible name is all that a screen
    // reader has to announce.
    cmdFirst = named(new QPushButton, "cmdFirst", tr("Move to First DX Contact"));
    cmdPrev = named(new QPushButton, "cmdPrev", tr("Move to Previous DX Contact"));
    cmdNext = named(new QPushButton, "cmdNext", tr("Move to Next DX Contact"));
    cmdLast = named(new QPushButton, "cmdLast", tr("Move to Last DX Contact"));
    cmdFirst->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    cmdPrev->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    cmdNext->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    cmdLast->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    SSDBGrid1 = named(new QTableView, "SSDBGrid1", tr("Display VO Verirudi"));
    gridModel = new dx::ContactGridModel(this);
    // The grid model and both string list models must exist by now, as their pointers are passed
    // on here.
    logView = new dx::LogView(gridModel, callSignList, locationList, this);
    SSDBGrid1->setModel(gridModel);
    SSDBGrid1->setSelectionMode(QAbstractItemView::NoSelection); // rows are marked by the program
    SSDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid is for display; changes to a contact go through the entry fields and not through
    // its cells.
    SSDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Fixed rows are never measured from their contents, so a large log costs no extra layout time
    // and each row keeps the height set on the next line.
    SSDBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SSDBGrid1->verticalHeader()->setDefaultSectionSize(twips(255));
    // Interactive leaves column widths to the user and to code. The stretch and fit-to-contents
    // modes would override the widths that the ColumnFitter created at the end is there to set.
    SSDBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    lblMessage = named(new dx::StatusLine, "lblMessage", tr("Status"));
    dx::exposeValue(lblMessage, tr("Status"));
    lblMessage->setFrameShape(QFrame::Panel);
    lblMessage->setFrameShadow(QFrame::Sunken);
    // The rig's state, kept apart from the messages; hidden without a rig.
    pnlRig = named(new QLabel, "pnlRig", tr("Rig"));
    pnlRig->setFrameShape(QFrame::Panel);
    pnlRig->setFrameShadow(QFrame::Sunken);
    // An explicit hide outlasts the showing of the main window, so the panel stays away until code
    // shows it. While hidden it takes no room in the status row.
    pnlRig->hide();
    pnlToolTip = named(new QLabel, "pnlToolTip", tr("ToolTips"));
    pnlDate = named(new QLabel, "pnlDate", tr("Today's date"));
    pnlTime = named(new QLabel, "pnlTime", tr("Clock"));
    dx::exposeValue(pnlDate, tr("Today's date"));
    dx::exposeValue(pnlTime, tr("Clock"));
    // The rig panel is left out because its text is not centred like that of these three.
    for (QLabel* p : {pnlToolTip, pnlDate, pnlTime}) {
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        p->setAlignment(Qt::AlignCenter);
    }
    pnlToolTip->setFixedWidth(twips(555));
    pnlDate->setFixedWidth(twips(1215));
    pnlTime->setMinimumWidth(twips(1335)); // local time and UTC

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Only the interval of one second is set here; the timer does not tick until it is started.
    Timer1->setInterval(1000);

    // Entry fields: label and control pairs in rows.
    auto* entry = new QGridLayout;
    entry->setHorizontalSpacing(twips(90));
    entry->setVerticalSpacing(twips(60));
    // The grid has five columns, 0 to 4. Raising r after each row lets a row be added or moved
    // without renumbering the rest; it runs from 0 for the frequency to 9 for the US, ID and
    // Contacts line.
    int r = 0;
    entry->addWidget(caption(tr("Frequency (Mhz)"), txtFreq), r, 0);
    entry->addWidget(txtFreq, r, 1);
    // Starts in column 2 and spans three, so it reaches the right edge of the grid.
    entry->addWidget(lblFreq, r, 2, 1, 3);
    ++r;
    entry->addWidget(caption(tr("CallSign"), cboCallSign), r, 0);
    entry->addWidget(cboCallSign, r, 1);
    auto* seek = new QHBoxLayout;
    seek->addWidget(cmdSeekCallSign);
    seek->addWidget(cmdQRZCall);
    // The stretch takes up the spare width, so the buttons stay at the left and keep their natural
    // size. The other rows of this kind end the same way.
    seek->addStretch();
    entry->addLayout(seek, r, 2, 1, 3);
    ++r;
    entry->addWidget(caption(tr("Name"), txtName), r, 0);
    entry->addWidget(txtName, r, 1);
    entry->addWidget(caption(tr("Grid"), txtGrid), r, 2);
    entry->addWidget(txtGrid, r, 3);
    ++r;
    entry->addWidget(caption(tr("Date"), txtDate), r, 0);
    auto* date = new QHBoxLayout;
    // No gap, so that the spin box sits against the date it steps.
    date->setSpacing(0);
    date->addWidget(txtDate);
    date->addWidget(CSSpin);
    date->addStretch();
    entry->addLayout(date, r, 1);
    entry->addWidget(caption(tr("Time"), txtTime), r, 2);
    entry->addWidget(txtTime, r, 3);
    entry->addWidget(utcTime, r, 4);
    ++r;
    entry->addWidget(caption(tr("Location"), cboLocation), r, 0);
    // This box is wider than the others in column 1, so it spans two columns and does not push
    // that whole column out. The state box beside it has no caption of its own.
    entry->addWidget(cboLocation, r, 1, 1, 2);
    entry->addWidget(cboState, r, 3, 1, 2);
    ++r;
    entry->addWidget(chkQSL, r, 0, 1, 2);
    entry->addWidget(caption(tr("QSL Mgr"), txtqsl_mgr), r, 2);
    entry->addWidget(txtqsl_mgr, r, 3);
    entry->addWidget(cboLocType, r, 4);
    ++r;
    entry->addWidget(confirmations, r, 0, 1, 5);
    ++r;
    // Top alignment puts the caption beside the first line of the tall comment box; by default it
    // would sit halfway down.
    entry->addWidget(caption(tr("Comment"), txtComment), r, 0, Qt::AlignTop);
    entry->addWidget(txtComment, r, 1, 1, 4);
    ++r;
    auto* reports = new QHBoxLayout;
    reports->addWidget(caption(tr("RSTs"), txtSignal));
    reports->addWidget(txtSignal);
    reports->addWidget(caption(tr("RSTr"), RSTr));
    reports->addWidget(RSTr);
    reports->addWidget(caption(tr("Mode"), cboMode));
    reports->addWidget(cboMode);
    reports->addStretch();
    entry->addLayout(reports, r, 0, 1, 5);
    ++r;
    auto* ids = new QHBoxLayout;
    ids->addWidget(caption(tr("US"), txtUS));
    ids->addWidget(txtUS);
    ids->addWidget(caption(tr("ID"), lblID));
    ids->addWidget(lblID);
    ids->addWidget(caption(tr("Contacts"), lblCount));
    ids->addWidget(lblCount);
    ids->addStretch();
    entry->addLayout(ids, r, 0, 1, 5);

    // Command buttons in a column on the right.
    auto* commands = new QVBoxLayout;
    // Both arguments are functions, so the equipment window and the shown antenna are looked up at
    // the time of asking. Either may change after this method has ended.
    lblEquipment = new dx::EquipmentSummary([] { return dx::windows().equipment; },
                                            [this] { return shownAntenna; });
    lblEquipment->setFixedWidth(twips(1095));
    for (QPushButton* b : {cmdNew, cmdSave, cmdDelete, cmdEquip, cmdCancel, cmdQuit}) {
        b->setFixedSize(twips(1095), twips(375));
        b->setAutoDefault(false);
        commands->addWidget(b);
        // Puts the summary directly under its button, giving the order Equip, summary, Cancel. The
        // label must therefore be created before the loop.
        if (b == cmdEquip)
            commands->addWidget(lblEquipment);
    }
    commands->addStretch();

    entityPanel = new dx::EntityPanel(central);
    // The panel takes pointers to the controls and then to the log view, so it can be set up only
    // after they exist.
    entityPanel->watch(cboCallSign, lblFreq, cboMode);
    entityPanel->followLog(logView);
    auto* top = new QHBoxLayout;
    // The stretch factor sends spare width to the entry fields, ahead of the entity panel and the
    // command column.
    top->addLayout(entry, 1);
    top->addWidget(entityPanel);
    top->addLayout(commands);

    // Giving the layout to pnlBrowse makes the four buttons its children, so hiding or disabling
    // the frame acts on all of them.
    auto* browse = new QHBoxLayout(pnlBrowse);
    browse->setContentsMargins(twips(60), twips(30), twips(60), twips(30));
    for (QPushButton* b : {cmdFirst, cmdPrev, cmdNext, cmdLast}) {
        b->setFixedSize(twips(495), twips(330));
        b->setAutoDefault(false);
        browse->addWidget(b);
    }
    auto* browseRow = new QHBoxLayout;
    // Equal stretches on both sides keep the browse bar centred at any window width.
    browseRow->addStretch();
    browseRow->addWidget(pnlBrowse);
    browseRow->addStretch();

    auto* status = new QHBoxLayout;
    status->setSpacing(twips(30));
    // The message gets the spare width; the panels after it keep to their own sizes.
    status->addWidget(lblMessage, 1);
    status->addWidget(pnlRig);
    status->addWidget(pnlToolTip);
    status->addWidget(pnlDate);
    status->addWidget(pnlTime);

    // This layout belongs to the central widget, so adding the prepared layouts to it also gives
    // their controls a parent.
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(twips(120), twips(90), twips(120), twips(60));
    v->addLayout(top);
    v->addLayout(browseRow);
    // Extra window height goes to the contact grid.
    v->addWidget(SSDBGrid1, 1);
    v->addLayout(status);
    setCentralWidget(central);

    // The confirmation fields come after the entry fields in the Tab order,
    // which stays as it always was up to the US box.
    QWidget::setTabOrder(txtUS, confirmations->cboQslSent);
    // Each call moves its second widget to just after its first, so the calls must run in chain
    // order. They also need both widgets in the same window, hence their place after
    // setCentralWidget.
    QWidget::setTabOrder(confirmations->cboQslSent, confirmations->txtQslSentDate);
    QWidget::setTabOrder(confirmations->txtQslSentDate, confirmations->lblConfirmations);

    dx::setFormBackground(this, QStringLiteral("DXMain, QWidget#background"));
    // The program's own icon when the program set one, else the toolkit's.
    setWindowIcon(QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon)
                                                      : QApplication::windowIcon());
    // Sets only the opening size; the user can still resize the window.
    resize(twips(6735), twips(7725));
    // Every column at least as wide as its heading and its widest value.
    new dx::ColumnFitter(SSDBGrid1, dx::ContactGridModel::minimumWidths(),
                         [this](int c, int first, int last) { return gridModel->longestTexts(c, first, last); });
}

// Builds the menu bar from left to right, in the order of the calls. Only the actions and top
// menus needed later are kept in members; the submenus are local pointers owned by their parent
// menus. Nothing is connected here.
void DXMain::buildMenus()
{
    // Adds an entry, names it and returns it for its member. The object name tells apart entries
    // that share a caption, such as the Screen items of the Date and CallSign reports.
    auto act = [this](QMenu* menu, const QString& caption, const char* name) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    QMenuBar* bar = menuBar();
    mnuFile = bar->addMenu(tr("&File"));
    mnuPersonalize = act(mnuFile, tr("&Personalize"), "mnuPersonalize");
    mnuBackup = act(mnuFile, tr("&Backup Data"), "mnuBackup");
    // On and Off are two plain actions, not checkable ones, so the menu itself does not show which
    // is in force.
    QMenu* tips = mnuFile->addMenu(tr("&ToolTips (On/Off)"));
    mnuToolTipsOn = act(tips, tr("&On"), "mnuToolTipsOn");
    mnuToolTipsOff = act(tips, tr("O&ff"), "mnuToolTipsOff");
    QMenu* gridMenu = mnuFile->addMenu(tr("&Grid AutoLookup"));
    mnuGridOn = act(gridMenu, tr("&On"), "mnuGridOn");
    mnuGridOff = act(gridMenu, tr("&Off"), "mnuGridOff");
    mnuFile->addSeparator();
    mnuImportAdif = act(mnuFile, tr("&Import ADIF..."), "mnuImportAdif");
    mnuImportOldLog = act(mnuFile, tr("Import &Old-Format Log..."), "mnuImportOldLog");
    // The access key is x because E is used by Exit in the same menu.
    mnuExportAdif = act(mnuFile, tr("E&xport ADIF..."), "mnuExportAdif");
    mnuFile->addSeparator();
    mnuExit = act(mnuFile, tr("&Exit"), "mnuExit");

    mnuReport = bar->addMenu(tr("&Report"));
    mnuBand = act(mnuReport, tr("&Band"), "mnuBand");
    QMenu* date = mnuReport->addMenu(tr("&Date"));
    mnuDateScreen = act(date, tr("&Screen"), "mnuDateScreen");
    mnuDatePrinter = act(date, tr("&Printer"), "mnuDatePrinter");
    QMenu* call = mnuReport->addMenu(tr("&CallSign"));
    mnuCallSignScreen = act(call, tr("&Screen"), "mnuCallSignScreen");
    mnuCallSignPrinter = act(call, tr("&Printer"), "mnuCallSignPrinter");
    // The access key is o because C already belongs to the CallSign submenu.
    QMenu* contacts = mnuReport->addMenu(tr("C&ontacts"));
    mnuUS = act(contacts, tr("&US Contacts (All)"), "mnuUS");
    mnuUSSpec = act(contacts, tr("U&S Contacts (Specific)"), "mnuUSSpec");
    mnuNonUS = act(contacts, tr("&Non-US Contacts"), "mnuNonUS");
    mnuStats = act(mnuReport, tr("&Statistics"), "mnuStats");
    QMenu* un = mnuReport->addMenu(tr("&Unconfirmed Contacts"));
    mnuUnScreen = act(un, tr("&Screen"), "mnuUnScreen");
    mnuUnPrinter = act(un, tr("&Printer"), "mnuUnPrinter");
    mnuWAS = act(mnuReport, tr("&Worked All States"), "mnuWAS");

    mnuQuery = bar->addMenu(tr("Q&uery"));
    mnuLocation = act(mnuQuery, tr("&Location"), "mnuLocation");
    mnuDomestic = act(mnuQuery, tr("&Domestic Contacts List (USA)"), "mnuDomestic");
    mnuForeign = act(mnuQuery, tr("&Foreign Contacts List"), "mnuForeign");
    mnuKeyword = act(mnuQuery, tr("&Keyword Comment Search"), "mnuKeyword");

    // This entry sits directly on the bar and has no menu to pass to the helper, so its object
    // name is set by hand. Quit, Acknowledgments and About are made the same way.
    mnuBearings = bar->addAction(tr("&Bearings"));
    mnuBearings->setObjectName(QStringLiteral("mnuBearings"));
    mnuMaintenance = bar->addMenu(tr("&Maintenance"));
    mnuEditDXCC = act(mnuMaintenance, tr("&Edit DXCC Country Data"), "mnuEditDXCC");
    mnuFlux = act(mnuMaintenance, tr("&Sunspot / Solar Flux Conversions"), "mnuFlux");
    mnuQuit = bar->addAction(tr("&Quit"));
    mnuQuit->setObjectName(QStringLiteral("mnuQuit"));
    mnuAck = bar->addAction(tr("A&cknowledgments"));
    mnuAck->setObjectName(QStringLiteral("mnuAck"));
    mnuAbout = bar->addAction(tr("&About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
}
