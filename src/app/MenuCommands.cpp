/*
 * Joins the main window's menu items and its callbook button to the commands that do the work. A
 * constant table pairs each action with a small function; installCommands creates the extra menu
 * items, then the entry object and the station links, and only then walks the table to connect the
 * clicks. On each click the command is handed references to the window's session, the radio object
 * and the entry. The order counts, since a row whose action is still null when the walk reaches it
 * is left unconnected.
 */
#include "app/MenuCommands.h"

#include "app/DXMain.h"
#include "app/MainEntry.h"
#include "exchange/AdifCommands.h"
#include "exchange/ConfirmationCommands.h"
#include "exchange/OldFormatCommands.h"
#include "platform/Callbook.h"
#include "platform/Ui.h"
#include "queries/ContactLists.h"
#include "queries/QueryCommands.h"
#include "radio/RadioServices.h"
#include "reports/CountReports.h"
#include "reports/DxccStandingsWindow.h"
#include "reports/WorkedStatesMapWindow.h"
#include "reports/Listings.h"
#include "session/LogSession.h"
#include "shared/AppPaths.h"
#include "shared/Routines.h"
#include "tools/Backup.h"
#include "tools/Bearings.h"
#include "tools/AboutWindow.h"
#include "tools/AcknowledgmentsWindow.h"
#include "tools/SolarFluxCalculator.h"
#include "tools/CallbookLookupWindow.h"
#include "tools/DxClusterWindow.h"
#include "tools/LotwCommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace dx {

namespace {

// What a command is given: the open log and the station links.
struct Context {
    // References only: a Context owns nothing and must not outlive the call it is passed to. It is
    // built afresh for each click.
    LogSession& session;
    RadioServices& radio;
    LogEntry& entry;
};

// The action is a pointer to a DXMain member, so the table can be constant data with no window in
// existence; installCommands resolves it against the window it is given. As run is a plain
// function pointer, a row's lambda cannot capture and must take what it needs from the Context.
struct MenuCommand {
    QAction* DXMain::*action;
    void (*run)(const Context& c);
};

// Each menu item and the command it runs.  The commands check for an empty
// log themselves where they have nothing to show on one.
const MenuCommand kMenuCommands[] = {
    // File
    {&DXMain::mnuImportAdif, [](const Context& c) { importAdifCommand(c.session); }},
    {&DXMain::mnuExportAdif, [](const Context& c) { exportAdifCommand(c.session); }},
    {&DXMain::mnuImportOldLog, [](const Context& c) { importOldLogCommand(c.session); }},
    {&DXMain::mnuImportConfirmations, [](const Context& c) { importConfirmationsCommand(c.session); }},
    {&DXMain::mnuBackup,
     [](const Context& c) {
         // Choosing Backup on an empty log does nothing and shows no message; the states map below
         // has the same test. For these two the check is made in the table, before the command is
         // entered.
         if (!c.session.empty)
             BackupData(c.session);
     }},
    // Report
    {&DXMain::mnuDateScreen,
     [](const Context& c) { runContactListing(c.session, ContactListing::ByDate, ReportOutput::Screen); }},
    {&DXMain::mnuDatePrinter,
     [](const Context& c) { runContactListing(c.session, ContactListing::ByDate, ReportOutput::Printer); }},
    {&DXMain::mnuCallSignScreen,
     [](const Context& c) { runContactListing(c.session, ContactListing::ByCallSign, ReportOutput::Screen); }},
    {&DXMain::mnuCallSignPrinter,
     [](const Context& c) { runContactListing(c.session, ContactListing::ByCallSign, ReportOutput::Printer); }},
    {&DXMain::mnuUnScreen,
     [](const Context& c) { runContactListing(c.session, ContactListing::Unconfirmed, ReportOutput::Screen); }},
    {&DXMain::mnuUnPrinter,
     [](const Context& c) { runContactListing(c.session, ContactListing::Unconfirmed, ReportOutput::Printer); }},
    {&DXMain::mnuUS, [](const Context& c) { runRegionListing(c.session, RegionListing::AllUS); }},
    {&DXMain::mnuUSSpec, [](const Context& c) { runRegionListing(c.session, RegionListing::SpecificUS); }},
    {&DXMain::mnuNonUS, [](const Context& c) { runRegionListing(c.session, RegionListing::NonUS); }},
    {&DXMain::mnuBand, [](const Context& c) { BandReport(c.session); }},
    {&DXMain::mnuStats, [](const Context& c) { StatsReport(c.session); }},
    {&DXMain::mnuWAS,
     [](const Context& c) {
         if (!c.session.empty)
             WorkedStatesMapWindow::instance(c.session)->mnuWAS_Click();
     }},
    {&DXMain::mnuDxccStandings, [](const Context& c) { DxccStandingsReport(c.session); }},
    // Query
    {&DXMain::mnuDomestic, [](const Context& c) { DomesticList(c.session); }},
    {&DXMain::mnuForeign, [](const Context& c) { ForeignList(c.session); }},
    {&DXMain::mnuLocation, [](const Context& c) { locationQueryCommand(c.session); }},
    {&DXMain::mnuKeyword, [](const Context& c) { keywordSearchCommand(c.session); }},
    {&DXMain::mnuBearings, [](const Context& c) { StartBearings(c.session.window()); }},
    // Maintenance
    {&DXMain::mnuEditDXCC, [](const Context& c) { countryEditorCommand(c.session); }},
    {&DXMain::mnuFlux,
     [](const Context& c) {
         SolarFluxCalculator* w = fluxWindow(c.session.window());
         CenterForm(w);
         ui().showModal(w);
     }},
    {&DXMain::mnuAbout, [](const Context& c) { ui().showModal(aboutWindow(c.session.window())); }},
    {&DXMain::mnuAck, [](const Context& c) { ui().showModal(ackWindow(c.session.window())); }},
    {&DXMain::mnuRigSetup, [](const Context& c) { c.radio.mnuRigSetup_Click(); }},
    // Confirmations
    {&DXMain::mnuLotwDownload, [](const Context& c) { downloadFromLotwCommand(c.session); }},
    {&DXMain::mnuLotwUpload, [](const Context& c) { uploadToLotwCommand(c.session); }},
    {&DXMain::mnuLotwSettings, [](const Context& c) { lotwSettingsCommand(c.session); }},
    {&DXMain::mnuDxCluster, [](const Context& c) { dxClusterCommand(c.session, c.entry, &c.radio); }},
};

} // namespace

// Call it once per window, after the window has built its menus and buttons: mnuFile and
// cmdQRZCall are used without a null test, and a second call would add the items and connections
// again. mnuReport and mnuMaintenance may be null, in which case their extra items are not made.
void installCommands(DXMain& main)
{
    // The items features add to the menus the window builds.
    if (main.mnuReport) {
        main.mnuDxccStandings = main.mnuReport->addAction(QCoreApplication::translate("DXMain", "D&XCC Standings"));
        main.mnuDxccStandings->setObjectName(QStringLiteral("mnuDxccStandings"));
    }
    // Maintenance menu (the bar has no Tools menu).
    if (main.mnuMaintenance) {
        main.mnuDxCluster = main.mnuMaintenance->addAction(QCoreApplication::translate("DXMain", "DX &Cluster..."));
        main.mnuDxCluster->setObjectName(QStringLiteral("mnuDxCluster"));
    }
    // File menu, after "&Personalize".
    main.mnuRigSetup = new QAction(QCoreApplication::translate("DXMain", "Rig &Setup..."), main.mnuFile);
    main.mnuRigSetup->setObjectName(QStringLiteral("mnuRigSetup"));
    // insertAction puts the item in front of the one given, so Rig Setup lands directly above
    // Backup. It does not take ownership, which is why the action was created with the menu as its
    // parent.
    main.mnuFile->insertAction(main.mnuBackup, main.mnuRigSetup);
    // File menu, after the old-format import.
    main.mnuImportConfirmations = new QAction(QCoreApplication::translate("DXMain", "Import &Confirmations..."), main.mnuFile);
    main.mnuImportConfirmations->setObjectName(QStringLiteral("mnuImportConfirmations"));
    main.mnuFile->insertAction(main.mnuExportAdif, main.mnuImportConfirmations);
    // Its own menu after Maintenance, before the bar's Quit, Acknowledgments
    // and About (Alt+O: Alt+C is Acknowledgments').
    main.mnuConfirmations = new QMenu(QCoreApplication::translate("DXMain", "C&onfirmations"), &main);
    main.mnuConfirmations->setObjectName(QStringLiteral("mnuConfirmations"));
    main.menuBar()->insertMenu(main.mnuQuit, main.mnuConfirmations);
    auto item = [&](const QString& caption, const char* name) {
        QAction* a = main.mnuConfirmations->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    main.mnuLotwDownload = item(QCoreApplication::translate("DXMain", "&Download from LoTW"), "mnuLotwDownload");
    main.mnuLotwUpload = item(QCoreApplication::translate("DXMain", "&Upload to LoTW"), "mnuLotwUpload");
    main.mnuConfirmations->addSeparator();
    main.mnuLotwSettings = item(QCoreApplication::translate("DXMain", "LoTW &Settings..."), "mnuLotwSettings");

    // Made after the window's own handlers: the entry tells of a New once
    // the window cleared it.
    main.entry = new MainEntry(main);
    // The radio object is given the entry by reference, so the entry has to exist first.
    auto* radio = new RadioServices(main.session, *main.entry);

    DXMain* m = &main;
    for (const MenuCommand& command : kMenuCommands) {
        QAction* action = main.*command.action;
        if (!action)
            continue;
        const auto run = command.run;
        // The session and the entry are reached through the window at the moment of the click,
        // while the radio object is the one made above. Passing m as the context object ends the
        // connection when the window is destroyed, so the lambda cannot run on a window that is
        // gone.
        QObject::connect(action, &QAction::triggered, m, [m, radio, run] { run({m->session, *radio, *m->entry}); });
    }
    QObject::connect(main.cmdQRZCall, &QPushButton::clicked, m, [m] { QRZLookup(m->session, *m->entry); });

    // Connected before apply is called below, so that a status sent while the settings are being
    // applied already reaches the panel.
    QObject::connect(radio, &RadioServices::rigStatusChanged, m, [m](const QString& text) {
        m->pnlRig->setText(text);
        // Heard as shown: "Rig: 14.074 USB".
        m->pnlRig->setAccessibleName(text.isEmpty() ? QCoreApplication::translate("DXMain", "Rig") : text);
        // An empty status takes the panel off the window until the next text arrives; its
        // accessible name falls back to a plain word meanwhile.
        m->pnlRig->setVisible(!text.isEmpty());
    });
    // A problem with the rig settings does not stop the start: its text joins the start-up notes
    // and the commands stay connected.
    const QString problem = radio->apply(RigSettings::load(iniPath()));
    if (!problem.isEmpty())
        main.startupNotes << problem;

    // Whatever way the program ends, the callbook is closed and its lock
    // released; closing twice is harmless, so the main window's own call stays.
    if (QCoreApplication::instance())
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, m,
                         [] { qrz::QRZExit(); });
}

} // namespace dx
