#include "BenchOps.h"

#include "ScriptedUi.h"
#include "TestSupport.h"
#include "app/DXMain.h"
#include "store/DbEngine.h"
#include "queries/CallSignSearch.h"
#include "shared/AppPaths.h"
#include "store/LogFile.h"
#include "store/LogSchema.h"
#include "exchange/AdifTransfer.h"
#include "exchange/ConfirmationImport.h"
#include "exchange/AdifMapping.h"
#include "exchange/WsjtxMessage.h"
#include "radio/RadioServices.h"
#include "radio/RigSettings.h"
#include "queries/ContactListWindow.h"
#include "queries/LocationQueryWindow.h"
#include "reports/ReportWindows.h"
#include "queries/KeywordEntryDialog.h"
#include "session/AppWindows.h"
#include "app/EntityPanel.h"
#include "entities/LogStandings.h"
#include "shared/LongText.h"
#include "platform/DesktopNotifier.h"
#include "platform/Profile.h"
#include "tools/DxClusterWindow.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QAbstractItemView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>
#include <QWidget>

#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <QDataStream>
#include <QLabel>
#include <QUdpSocket>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace dx::bench {

namespace {

template <typename F>
double timeMs(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

long peakRssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// What the main window reads of the log after a change: the table in stored
// order, the call sign index order, and the contact then shown.
QStringList logRead()
{
    return {QStringLiteral("SELECT rowid, CallSign, Location, State, Frequency, ContactDate, Mode "
                           "FROM dx_contact ORDER BY rowid"),
            QStringLiteral("SELECT rowid FROM dx_contact ORDER BY callsign"),
            QStringLiteral("SELECT * FROM dx_contact WHERE rowid = (SELECT min(rowid) FROM dx_contact)")};
}

// Runs every statement once, reading every column of every row, as the
// operation's bare database work.
void bareSql(const QString& path, const QStringList& statements, const QVariantList& values = {})
{
    auto db = Database::open(path);
    for (const QString& s : statements) {
        db->eachRow(s, s.count(u'?') ? values : QVariantList{}, [](const RowCursor& r) {
            for (int i = 0, n = r.columns(); i < n; ++i)
                (void)r.text(i);
        });
    }
}

struct Row {
    QString op;
    double median = 0;
    double bare = 0;
};

} // namespace

QString tableHeader()
{
    return QStringLiteral("| operation | contacts | median ms | bare SQL ms | ratio |\n"
                          "|---|---:|---:|---:|---:|\n");
}

int runChild(const QString& folder, long long contacts, int reps)
{
    qputenv("DXSKYVANE_HOME", folder.toUtf8());
    qputenv("DXSKYVANE_NO_VIEWER", "1");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    test::ScriptedUi seam;
    const QString log = logPath();
    QTextStream out(stdout);
    std::vector<Row> rows;

    // Start-up to the end of the first activation.
    std::unique_ptr<DXMain> main;
    {
        std::vector<double> t, b, pauses, idle;
        long rss = -1;
        for (int i = 0; i < reps; ++i) {
            main.reset();
            QElapsedTimer toIdle;
            toIdle.start();
            t.push_back(timeMs([&] {
                main = std::make_unique<DXMain>();
                main->show();
                main->FirstActivation();
            }));
            // Idle: the standings current and an event loop pass that finds
            // nothing to do (timers due later do not count).
            {
                QAbstractEventDispatcher* dispatcher = QCoreApplication::eventDispatcher();
                while (toIdle.elapsed() < 60000
                       && (!LogStandings::instance().isCurrent()
                           || (dispatcher && dispatcher->processEvents(QEventLoop::AllEvents)))) {
                    if (!dispatcher)
                        QCoreApplication::processEvents(QEventLoop::AllEvents);
                }
                idle.push_back(toIdle.nsecsElapsed() / 1e6);
            }
            // The work the window leaves for after the start-up (the
            // standings' read of the log, in slices between events) runs
            // here; the longest the window waits for one slice has a row.
            QTest::qWait(LogStandings::kRereadDelayMs);
            {
                double longest = 0;
                QElapsedTimer total;
                total.start();
                while (!LogStandings::instance().isCurrent() && total.elapsed() < 60000) {
                    longest = std::max(longest, timeMs([] {
                        QCoreApplication::processEvents(QEventLoop::AllEvents);
                    }));
                }
                pauses.push_back(longest);
            }
            if (i == 0)
                rss = peakRssKb();
            b.push_back(timeMs([&] {
                bareSql(log, QStringList{QStringLiteral("SELECT state FROM states"),
                                         QStringLiteral("SELECT location_type FROM LocationType"),
                                         QStringLiteral("SELECT mode FROM mode")}
                                 << logRead());
            }));
        }
        rows.push_back({QStringLiteral("start-up"), medianMs(t), medianMs(b)});
        rows.push_back({QStringLiteral("start-up, to idle"), medianMs(idle), medianMs(b)});
        rows.push_back({QStringLiteral("standings read after start-up, longest pause"), medianMs(pauses), 0});
        out << "peak RSS after start-up at " << contacts << " contacts: " << (rss / 1024.0) << " MB\n";
    }


    // DXSKYVANE_BENCH_ONLY (comma-separated parts of operation names) limits
    // the run to those operations; start-up always runs.
    const QStringList only = QString::fromLocal8Bit(qgetenv("DXSKYVANE_BENCH_ONLY"))
                                 .split(u',', Qt::SkipEmptyParts);
    auto wanted = [&](const QString& name) {
        return only.isEmpty() || std::any_of(only.begin(), only.end(), [&](const QString& part) {
                   return name.contains(part, Qt::CaseInsensitive);
               });
    };
    // Times `run` (after an untimed `setup`) and the bare statements, reps times each.
    auto measure = [&](const QString& name, int n, const std::function<void()>& setup,
                       const std::function<void()>& run, const std::function<void()>& bare) {
        if (!wanted(name))
            return;
        std::vector<double> t, b;
        for (int i = 0; i < n; ++i) {
            if (setup)
                setup();
            t.push_back(timeMs(run));
            // Modal windows stay shown under the scripted seam: put them away.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != main.get() && w->isVisible())
                    w->hide();
            seam.clear();
            if (bare)
                b.push_back(timeMs(bare));
        }
        rows.push_back({name, medianMs(t), medianMs(b)});
    };
    auto typeContact = [&] {
        main->cmdNew->click();
        main->txtFreq->setText(QStringLiteral("14.2250"));
        main->GetBand(14.225);
        main->cboCallSign->setEditText(QStringLiteral("K1BENCH"));
        main->cboLocation->setEditText(QStringLiteral("Boston"));
        main->cboState->setEditText(QStringLiteral("MA"));
        main->txtUS->setText(QStringLiteral("Y"));
        main->txtSignal->setText(QStringLiteral("59"));
        main->RSTr->setText(QStringLiteral("57"));
    };
    const QVariantList insertValues{14.225, 20, QStringLiteral("K1BENCH"), QStringLiteral("2026-12-22"),
                                    QStringLiteral("Boston"), QStringLiteral("03:45 PM"), QString(),
                                    QStringLiteral("59"), QString(), QString(), QStringLiteral("57"),
                                    QStringLiteral("SSB"), 0, QStringLiteral("Y"), QStringLiteral("1"),
                                    QStringLiteral("Fixed"), QStringLiteral("MA"), QString(), 0, QString()};
    const QString insertSql = QStringLiteral(
        "INSERT INTO dx_contact (Frequency,Band,CallSign,ContactDate,Location,ContactTime,Comment,Signal,"
        "Antenna,Rig,RSTr,Mode,Power,US,StateDesig,LocType,State,AntennaOther,QSL,QSL_Mgr) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // A save or a delete changes one row and commits; the window follows
    // that one contact, so the bare work is the statement with its commit.
    auto bareWrite = [&](const QString& sql, const QVariantList& values) {
        auto db = Database::open(log);
        db->execute(sql, values);
    };

    // The standings beside the entry: the country list read once, the log read
    // after the start-up and after a reload of the log, each keystroke of a
    // call sign, and the DXCC Standings report from the same index.
    const QString standingsSql = QStringLiteral("SELECT CallSign, Band, Mode, QSL FROM dx_contact");
    measure(QStringLiteral("standings, country list read"), reps, nullptr,
            [&] { CallResolver::fromDatabase(*Database::open(countryPath())); },
            [&] {
                bareSql(countryPath(), {QStringLiteral("SELECT * FROM dxcc"), QStringLiteral("SELECT * FROM dxcc_alias")});
            });
    // Another connection's write (one that changes no count) makes the next
    // use load the standings again from the counts the log keeps.
    measure(QStringLiteral("standings, log read after start-up or reload"), reps,
            [&] {
                // (A write that stores the same value commits nothing.)
                bareWrite(QStringLiteral("UPDATE dx_contact SET Comment = CASE WHEN Comment IS NULL THEN '' ELSE NULL END "
                                         "WHERE ID = (SELECT min(ID) FROM dx_contact)"),
                          {});
                LogStandings::instance().logChanged();
            },
            [&] { LogStandings::instance().index(); }, [&] { bareSql(log, {standingsSql}); });
    const QString typed = QStringLiteral("JA1XYZ");
    int keystroke = 0;
    measure(QStringLiteral("call sign panel, one keystroke"), std::max(reps, 2) * 3,
            [&] {
                if (keystroke % typed.size() == 0) {
                    main->cmdNew->click();
                    main->GetBand(14.025);
                    main->cboMode->setCurrentText(QStringLiteral("CW"));
                    main->cboCallSign->setFocus();
                    main->cboCallSign->setEditText(QString());
                    main->entityPanel->refresh();
                }
            },
            [&] {
                QTest::keyClick(main->cboCallSign->lineEdit(), typed[keystroke++ % typed.size()].toLatin1());
                main->entityPanel->refresh();
            },
            [&] {
                bareSql(log, {QStringLiteral("SELECT count(*) FROM dx_contact WHERE callsign = ?")},
                        {main->cboCallSign->currentText()});
            });
    if (QAction* dxcc = main->findChild<QAction*>(QStringLiteral("mnuDxccStandings")))
        measure(QStringLiteral("DXCC standings report"), reps, nullptr, [dxcc] { dxcc->trigger(); },
                [&] { bareSql(log, {standingsSql}); });

    // The bare writes come from another connection, as another program's
    // would: before each timed save the window reads the log again (untimed)
    // so that it follows its own saves as it does when it is the only writer.
    // Then the window gets its idle time, as it does before the operator's
    // next click.
    auto resync = [&] {
        main->RefreshAfterChange();
        const double idle = timeMs([] { QCoreApplication::processEvents(); });
        if (qEnvironmentVariableIsSet("DXSKYVANE_BENCH_TRACE"))
            QTextStream(stderr) << "idle after a full read " << idle << " ms\n";
    };
    measure(QStringLiteral("save new contact"), reps,
            [&] {
                resync();
                typeContact();
            },
            [&] { main->cmdSave->click(); },
            [&] { bareWrite(insertSql, insertValues); });
    measure(QStringLiteral("save over shown contact"), reps, resync, [&] { main->cmdSave->click(); },
            [&] {
                bareWrite(QStringLiteral("UPDATE dx_contact SET Comment = ? WHERE ID = (SELECT min(ID) FROM dx_contact)"),
                          {QString()});
            });
    measure(QStringLiteral("delete contact"), reps,
            [&] {
                resync();
                typeContact();
                main->cmdSave->click();
                // Show the contact just saved so that Delete removes it.
                main->cboCallSign->setEditText(QStringLiteral("K1BENCH"));
                main->seekCallSign(dx::CallMatch::Exact);
                seam.answers.push_back(MsgResult::Yes);
            },
            [&] { main->cmdDelete->click(); },
            [&] {
                bareWrite(QStringLiteral("DELETE FROM dx_contact WHERE ID = (SELECT max(ID) FROM dx_contact "
                                         "WHERE CallSign = 'K1BENCH')"),
                          {});
            });
    // A hundred new contacts saved one after another: the mean per save, to
    // show any cost that grows with the session.
    if (wanted(QStringLiteral("save, 100 in a row"))) {
        constexpr int kSaves = 100;
        double window = 0, bare = 0;
        resync();
        const bool trace = qEnvironmentVariableIsSet("DXSKYVANE_BENCH_TRACE");
        for (int i = 0; i < kSaves; ++i) {
            typeContact();
            const double one = timeMs([&] { main->cmdSave->click(); });
            window += one;
            if (trace)
                QTextStream(stderr) << "save " << i + 1 << " in a row " << one << " ms\n";
        }
        for (int i = 0; i < kSaves; ++i)
            bare += timeMs([&] { bareWrite(insertSql, insertValues); });
        resync();
        rows.push_back({QStringLiteral("save, 100 in a row (mean per save)"), window / kSaves, bare / kSaves});
    }

    // The contact whose call sign sorts last in the grid, and the one stored before it.
    qsizetype beforeLast = 0;
    {
        auto db = Database::open(log);
        const qint64 lastId = db->scalar(QStringLiteral("SELECT id FROM dx_contact ORDER BY callsign DESC, id LIMIT 1")).toLongLong();
        beforeLast = db->scalar(QStringLiteral("SELECT count(*) FROM dx_contact WHERE id < ?"), {lastId}).toLongLong() - 1;
    }
    measure(QStringLiteral("next, highlight on the last grid row"), reps,
            [&] {
                main->MyCount->setPosition(std::max<qsizetype>(beforeLast, 0));
                main->Showdata();
            },
            [&] { main->cmdNext->click(); },
            [&] {
                // The contact shown, then the grid set's find of its call sign.
                bareSql(log, {QStringLiteral("SELECT * FROM dx_contact WHERE rowid = (SELECT max(rowid) FROM dx_contact)"),
                              QStringLiteral("SELECT rowid FROM dx_contact WHERE callsign = ?")},
                        {main->cboCallSign->currentText()});
            });
    measure(QStringLiteral("call sign search, button (contains)"), reps,
            [&] { main->cboCallSign->setEditText(QStringLiteral("K1")); },
            [&] { main->cmdSeekCallSign->click(); },
            [&] {
                bareSql(log, {QStringLiteral("SELECT * FROM dx_contact WHERE callsign LIKE ? ESCAPE '\\'")},
                        {likeContains(QStringLiteral("K1"))});
            });
    measure(QStringLiteral("call sign search, list (exact)"), reps, nullptr,
            [&] {
                const int i = main->cboCallSign->count() / 2;
                // A pick comes from the drop-down: its release comes first.
                QWidget* viewport = main->cboCallSign->view()->viewport();
                QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1),
                                    viewport->mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
                                    Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(viewport, &release);
                main->cboCallSign->setCurrentIndex(i);
                emit main->cboCallSign->activated(i);
            },
            [&] {
                // The search, then the grid set's find (twice: after the search
                // and after the pick).
                const QVariantList call{main->cboCallSign->itemText(main->cboCallSign->count() / 2)};
                bareSql(log, {QStringLiteral("SELECT * FROM dx_contact WHERE callsign = ? ORDER BY ID")}, call);
                bareSql(log, {QStringLiteral("SELECT rowid FROM dx_contact WHERE callsign = ?"),
                              QStringLiteral("SELECT rowid FROM dx_contact WHERE callsign = ?")},
                        call);
            });
    auto trigger = [&](QAction* a) { return [a] { a->trigger(); }; };
    // The lists read their rows in one pass and sort them in the program.
    const QString listSql = QStringLiteral(
        "SELECT ID, QSL, Location, State, CallSign, Frequency, ContactDate FROM dx_contact");
    measure(QStringLiteral("band matrix"), reps, nullptr, trigger(main->mnuBand),
            [&] { bareSql(log, {QStringLiteral("SELECT Band, US, Mode FROM dx_contact")}); });
    measure(QStringLiteral("statistics"), reps, nullptr, trigger(main->mnuStats),
            [&] {
                bareSql(log, {QStringLiteral("SELECT COALESCE(US = 'Y', 0), StateDesig, Mode, Antenna FROM dx_contact")});
            });
    measure(QStringLiteral("worked all states"), reps, nullptr, trigger(main->mnuWAS),
            [&] { bareSql(log, {QStringLiteral("SELECT state FROM dx_contact WHERE us = 'Y'")}); });
    measure(QStringLiteral("foreign contacts list"), reps, nullptr, trigger(main->mnuForeign),
            [&] {
                bareSql(log, {listSql + QStringLiteral(" WHERE US = 'N'")});
            });
    measure(QStringLiteral("domestic contacts list"), reps, nullptr, trigger(main->mnuDomestic),
            [&] {
                bareSql(log, {listSql + QStringLiteral(" WHERE US = 'Y'")});
            });
    measure(QStringLiteral("listing by date, screen"), reps, nullptr, trigger(main->mnuDateScreen),
            [&] {
                bareSql(log, {listSql});
            });
    // The lists show their first block; these rows time the other lists'
    // first screens and a grid scrolled to its end, a block at a time as the
    // grid asks.  The bare work of a first screen is the count and one block
    // through the sort key's index.
    const QString firstBlock = QStringLiteral(" ORDER BY %1 COLLATE NOCASE, ID LIMIT 256");
    auto scrollToEnd = [&] {
        ContactListWindow& w = listWindow();
        QScrollBar* bar = w.grdList->verticalScrollBar();
        while (w.listModel->canFetchMore({})) {
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
        }
    };
    measure(QStringLiteral("listing by call sign, screen"), reps, nullptr, trigger(main->mnuCallSignScreen),
            [&] {
                bareSql(log, {QStringLiteral("SELECT count(*) FROM dx_contact"),
                              listSql + firstBlock.arg(QStringLiteral("CallSign"))});
            });
    measure(QStringLiteral("unconfirmed listing, screen"), reps, nullptr, trigger(main->mnuUnScreen),
            [&] {
                bareSql(log, {QStringLiteral("SELECT count(*) FROM dx_contact WHERE QSL = 0"),
                              listSql + QStringLiteral(" WHERE QSL = 0") + firstBlock.arg(QStringLiteral("ContactDate"))});
            });
    measure(QStringLiteral("foreign contacts list, Call Sort"), reps, trigger(main->mnuForeign),
            [&] { listWindow().cmdCallSort->click(); },
            [&] { bareSql(log, {listSql + QStringLiteral(" WHERE US = 'N'") + firstBlock.arg(QStringLiteral("CallSign"))}); });
    measure(QStringLiteral("foreign contacts list, scrolled to the end"), reps, trigger(main->mnuForeign), scrollToEnd,
            [&] { bareSql(log, {listSql + QStringLiteral(" WHERE US = 'N'")}); });
    measure(QStringLiteral("listing by date, screen, scrolled to the end"), reps, trigger(main->mnuDateScreen),
            scrollToEnd, [&] { bareSql(log, {listSql}); });
    qputenv("DXSKYVANE_PRINT_PDF", "1");
    measure(QStringLiteral("listing by date, PDF"), 1, nullptr, trigger(main->mnuDatePrinter),
            [&] { bareSql(log, {QStringLiteral("SELECT * FROM dx_contact ORDER BY contactdate")}); });
    measure(QStringLiteral("keyword search"), reps,
            [&] {
                seam.modalHandlers.push_back([](QDialog* d) {
                    auto* k = qobject_cast<KeywordEntryDialog*>(d);
                    if (k) {
                        k->txtKeyword->setText(QStringLiteral("pileup"));
                        k->cmdSearch->click();
                    }
                    return int(QDialog::Accepted);
                });
            },
            trigger(main->mnuKeyword),
            [&] {
                bareSql(log, {QStringLiteral("SELECT ID, CallSign FROM dx_contact WHERE Comment LIKE ? ESCAPE '\\'")},
                        {likeContains(QStringLiteral("pileup"))});
            });
    auto* loc = dx::windows().loc;
    if (loc) {
        measure(QStringLiteral("location query, state"), reps,
                [&] {
                    main->mnuLocation->trigger();
                    loc->optUS->click();
                    loc->cboState->setCurrentText(QStringLiteral("TX"));
                },
                [&] { loc->cboState_Click(); },
                [&] {
                    bareSql(log, {QStringLiteral("SELECT * FROM dx_contact WHERE state = ? ORDER BY callsign")}, {QStringLiteral("TX")});
                });
        measure(QStringLiteral("location query, prefix"), reps,
                [&] {
                    main->mnuLocation->trigger();
                    loc->optNonUS->click();
                    loc->txtPrefix->setText(QStringLiteral("JA"));
                },
                [&] { loc->cmdQuery_Click(); },
                [&] {
                    bareSql(log, {QStringLiteral("SELECT * FROM dx_contact WHERE us <> 'Y' AND callsign LIKE ? ESCAPE '\\' ORDER BY callsign")},
                            {likeBeginsWith(QStringLiteral("JA"))});
                });
    }

    // ADIF export of the whole log, then import of that file into an empty
    // log; the bare work is reading every row, and copying as many rows one
    // insert at a time in one transaction.
    QTemporaryDir adifDir;
    const QString adifFile = adifDir.filePath(QStringLiteral("log.adi"));
    int adifRun = 0;
    QString importTarget, bareTarget;
    measure(QStringLiteral("ADIF export"), reps, nullptr, [&] { exportAdif(log, adifFile); },
            [&] { bareSql(log, {QStringLiteral("SELECT * FROM dx_contact ORDER BY ID")}); });
    measure(QStringLiteral("ADIF import"), reps,
            [&] {
                ++adifRun;
                importTarget = adifDir.filePath(QStringLiteral("import%1.mdb").arg(adifRun));
                bareTarget = adifDir.filePath(QStringLiteral("bare%1.mdb").arg(adifRun));
                createLog(importTarget);
                createLog(bareTarget);
            },
            [&] { importAdif(adifFile, importTarget); },
            [&] {
                auto db = Database::open(bareTarget);
                db->execute(QStringLiteral("ATTACH DATABASE ? AS src"), {log});
                db->begin();
                QSqlQuery ins(db->connection());
                ins.prepare(QStringLiteral("INSERT INTO dx_contact SELECT * FROM src.dx_contact WHERE ID = ?"));
                for (long long id = 1; id <= contacts; ++id) {
                    ins.bindValue(0, id);
                    ins.exec();
                }
                db->commit();
            });

    // The first opening of a log written before contacts kept their UTC
    // time: the column is added and filled in one transaction.  The bare work
    // adds a column and writes one text into every row.
    int oldRun = 0;
    QString oldLog, bareOld;
    auto makeOld = [&](const QString& path) {
        QFile::remove(path);
        QFile::copy(log, path);
        auto db = Database::open(path);
        // The list date's indexes name the column: they go with it.
        db->execute(QStringLiteral("DROP INDEX IF EXISTS dx_contact_listdate"));
        db->execute(QStringLiteral("DROP INDEX IF EXISTS dx_contact_listdate_wide"));
        db->execute(QStringLiteral("ALTER TABLE dx_contact DROP COLUMN ContactUtc"));
        db->execute(QStringLiteral("PRAGMA user_version = 0"));
    };
    measure(QStringLiteral("old log, UTC column added"), reps,
            [&] {
                ++oldRun;
                oldLog = adifDir.filePath(QStringLiteral("old%1.mdb").arg(oldRun));
                bareOld = adifDir.filePath(QStringLiteral("bareold%1.mdb").arg(oldRun));
                makeOld(oldLog);
                makeOld(bareOld);
            },
            [&] { upgradeLog(oldLog); },
            [&] {
                auto db = Database::open(bareOld);
                db->begin();
                db->execute(QStringLiteral("ALTER TABLE dx_contact ADD COLUMN ContactUtc TEXT"));
                db->execute(QStringLiteral("UPDATE dx_contact SET ContactUtc = ContactDate || 'T12:00Z'"));
                db->commit();
            });

    // A LoTW report confirming half the log (at most 50,000 records) marks
    // its contacts received in one transaction.  The bare work writes as
    // many rows by rowid.
    if (wanted(QStringLiteral("LoTW report import"))) {
        QByteArray report = "ARRL Logbook of the World Status Report\n<PROGRAMID:4>LoTW\n"
                            "<APP_LoTW_LASTQSL:19>2026-03-18 21:14:03\n<eoh>\n";
        QList<qint64> ids;
        {
            auto db = Database::open(log);
            db->eachRow(QStringLiteral("SELECT rowid, CallSign, Band, Mode, ContactUtc FROM dx_contact "
                                       "WHERE ContactUtc IS NOT NULL ORDER BY rowid LIMIT 50000"),
                        {}, [&](const RowCursor& r) {
                            const QByteArray call = r.text(1).trimmed().toUtf8(), utc = r.text(4).toLatin1();
                            const QByteArray band = adifBandName(int(r.real(2))).toUpper().toLatin1();
                            const QByteArray mode = r.text(3).toUtf8();
                            auto f = [&](const char* n, const QByteArray& v) {
                                report += "<" + QByteArray(n) + ":" + QByteArray::number(v.size()) + ">" + v + " ";
                            };
                            f("CALL", call);
                            f("BAND", band);
                            f("MODE", mode);
                            f("QSO_DATE", utc.left(10).replace("-", ""));
                            f("TIME_ON", utc.mid(11, 5).replace(":", ""));
                            f("QSL_RCVD", "Y");
                            f("QSLRDATE", "20260318");
                            report += "<eor>\n";
                            ids << r.integer(0);
                        });
        }
        int lotwRun = 0, lotwMatched = 0;
        QString lotwLog, bareLotw;
        measure(QStringLiteral("LoTW report import (%1 records)").arg(ids.size()), reps,
                [&] {
                    ++lotwRun;
                    lotwLog = adifDir.filePath(QStringLiteral("lotw%1.mdb").arg(lotwRun));
                    bareLotw = adifDir.filePath(QStringLiteral("barelotw%1.mdb").arg(lotwRun));
                    QFile::copy(log, lotwLog);
                    QFile::copy(log, bareLotw);
                },
                [&] { lotwMatched = int(importConfirmations(lotwLog, report, ConfirmationService::Lotw).matched.size()); },
                [&] {
                    auto db = Database::open(bareLotw);
                    db->begin();
                    const std::unique_ptr<Statement> st = db->prepare(
                        QStringLiteral("UPDATE dx_contact SET LotwRcvd = 'Y', LotwRcvdDate = ? WHERE rowid = ?"));
                    for (qint64 id : ids) {
                        st->bind(0, QStringLiteral("2026-03-18"));
                        st->bind(1, id);
                        st->execute();
                    }
                    db->commit();
                });
        out << "LoTW report import: " << lotwMatched << " of " << ids.size() << " records matched\n";
    }

    // A contact logged in WSJT-X: from the datagram sent on loopback to the
    // contact stored and the window refreshed (its status-line note).  The
    // bare work is the import's duplicate check (the contacts with the call
    // sign) and one insert.
    if (wanted(QStringLiteral("WSJT-X contact"))) {
        auto* services = main->findChild<RadioServices*>();
        QUdpSocket probe;
        probe.bind(QHostAddress::LocalHost, 0);
        RigSettings listen;
        listen.wsjtxListen = true;
        listen.wsjtxPort = probe.localPort();
        probe.close();
        services->apply(listen);
        QUdpSocket sender;
        int wsjtxRun = 0;
        QByteArray datagram;
        QString note;
        measure(QStringLiteral("WSJT-X contact, datagram to log"), reps,
                [&] {
                    ++wsjtxRun;
                    const QString call = QStringLiteral("K%1W").arg(wsjtxRun);
                    note = QStringLiteral("WSJT-X contact %1 logged.").arg(call);
                    datagram.clear();
                    QDataStream d(&datagram, QIODevice::WriteOnly);
                    auto utf8 = [&](const QString& t) {
                        const QByteArray b = t.toUtf8();
                        d << quint32(b.size());
                        d.writeRawData(b.constData(), int(b.size()));
                    };
                    const QDateTime t = QDateTime::currentDateTimeUtc();
                    d << WsjtxMessage::kMagic << quint32(3) << quint32(WsjtxMessage::QsoLogged);
                    utf8(QStringLiteral("WSJT-X"));
                    d << qint64(t.date().toJulianDay()) << quint32(t.time().msecsSinceStartOfDay()) << quint8(1);
                    utf8(call);
                    utf8(QStringLiteral("FN42"));
                    d << quint64(14'075'500);
                    for (const char* f : {"FT8", "-10", "-12", "50", "", ""})
                        utf8(QString::fromLatin1(f));
                },
                [&] {
                    sender.writeDatagram(datagram, QHostAddress::LocalHost, quint16(listen.wsjtxPort));
                    QElapsedTimer guard;
                    guard.start();
                    while (main->lblMessage->text() != note && guard.elapsed() < 10000)
                        QCoreApplication::processEvents();
                },
                [&] {
                    bareSql(log, {QStringLiteral("SELECT CallSign, ContactDate, ContactTime, Band, Mode, ContactUtc "
                                                 "FROM dx_contact WHERE CallSign < '!' OR (CallSign >= ? AND CallSign < ?)")},
                            {QStringLiteral("K%1W").arg(wsjtxRun), QStringLiteral("K%1W~").arg(wsjtxRun)});
                    auto db = Database::open(log);
                    db->execute(insertSql, insertValues);
                });
        services->apply(RigSettings());
    }

    // A burst of 1,000 spot lines from a DX cluster node of the bench's own
    // on loopback: read, parsed, given their standing and shown in the DX
    // Cluster window (opened from its menu item); the longest the window
    // waits for one turn of its event loop meanwhile has a row of its own.
    if (wanted(QStringLiteral("DX cluster burst"))) {
        struct Quiet : Notifier {
            void notify(const QString&, const QString&) override {}
        } quiet;
        setNotifier(&quiet);
        profile::writeString(QStringLiteral("CallSign"), QStringLiteral("Call"), QStringLiteral("W1BENCH"), iniPath());
        QTcpServer node;
        node.listen(QHostAddress::LocalHost);
        QTcpSocket* peer = nullptr;
        QObject::connect(&node, &QTcpServer::newConnection, [&] {
            peer = node.nextPendingConnection();
            peer->write("login: ");
        });
        main->findChild<QAction*>(QStringLiteral("mnuDxCluster"))->trigger();
        auto* cluster = main->findChild<DxClusterWindow*>();
        cluster->txtHost->setText(QStringLiteral("127.0.0.1"));
        cluster->spnPort->setValue(node.serverPort());
        cluster->cmdConnect->click();
        QElapsedTimer guard;
        guard.start();
        while (!cluster->client.isLoggedIn() && guard.elapsed() < 10000)
            QCoreApplication::processEvents();
        qint64 arrived = 0;
        QObject::connect(&cluster->client, &ClusterClient::spotReceived, [&] { ++arrived; });
        static const char* const prefixes[] = {"JA1", "DL2", "K3",  "VK2", "G4",  "F5",  "EA3", "I2",  "PY2",
                                               "ZS6", "VE3", "UA9", "OH2", "SM5", "LU1", "ZL2", "9A2", "YB1"};
        static const double bands[] = {1825.0, 3525.0, 7025.0, 10105.0, 14025.0, 18075.0, 21025.0, 24895.0, 28025.0};
        int burst = 0;
        QByteArray lines;
        qint64 wanted = 0;
        std::vector<double> pauses;
        measure(QStringLiteral("DX cluster burst, 1,000 spots shown"), reps,
                [&] {
                    ++burst;
                    lines.clear();
                    for (int i = 0; i < 1000; ++i) {
                        const QString call = QStringLiteral("%1%2%3").arg(QLatin1String(prefixes[i % 18]))
                                                 .arg(QChar(u'A' + (i / 18) % 26)).arg(QChar(u'A' + burst % 26));
                        const double kHz = bands[i % 9] + (i % 50) * 0.1;
                        lines += QStringLiteral("DX de W3LPL:  %1  %2  %3 %4 dB  %5Z\a\r\n")
                                     .arg(kHz, 0, 'f', 1)
                                     .arg(call)
                                     .arg(i % 3 ? QStringLiteral("CW") : QStringLiteral("FT8"))
                                     .arg(i % 30)
                                     .arg(1200 + i % 60)
                                     .toLatin1();
                    }
                    wanted = arrived + 1000;
                },
                [&] {
                    peer->write(lines);
                    peer->flush();
                    double longest = 0;
                    QElapsedTimer limit;
                    limit.start();
                    while (arrived < wanted && limit.elapsed() < 30000)
                        longest = std::max(longest, timeMs([] { QCoreApplication::processEvents(); }));
                    // The table painted with the last of them.
                    longest = std::max(longest, timeMs([] { QCoreApplication::processEvents(); }));
                    pauses.push_back(longest);
                },
                nullptr);
        if (!pauses.empty())
            rows.push_back({QStringLiteral("DX cluster burst, longest pause"), medianMs(pauses), 0});
        cluster->client.disconnectFromNode();
        cluster->hide();
        setNotifier(nullptr);
    }

    // A stored comment of 10 MB (one word, the worst case for line breaking)
    // shown in the main window's comment box.
    {
        const QString huge(10 * 1024 * 1024, u'x');
        measure(QStringLiteral("show a 10 MB comment"), reps, [&] { main->txtComment->clear(); },
                [&] {
                    dx::showText(main->txtComment, huge);
                    QCoreApplication::processEvents();
                },
                nullptr);
    }

    for (const Row& r : rows)
        out << "| " << r.op << " | " << contacts << " | " << QString::number(r.median, 'f', 1) << " | "
            << QString::number(r.bare, 'f', 1) << " | "
            << (r.bare > 0 ? QString::number(r.median / r.bare, 'f', 1) : QStringLiteral("-")) << " |\n";
    return 0;
}

double medianMs(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace dx::bench
