// The flux calculator, the backup, the bearings command and the
// information windows.
#include "LocaleScope.h"
#include "TestSupport.h"
#include "CountryFixture.h"
#include "ScriptedUi.h"

#include "app/DXMain.h"
#include "shared/AppPaths.h"
#include "shared/Routines.h"
#include "store/DbEngine.h"
#include "tools/Backup.h"
#include "entities/GreatCircle.h"
#include "entities/HomeLocation.h"
#include "platform/Accessible.h"
#include "platform/Profile.h"
#include "tools/Bearings.h"
#include "tools/BearingWindow.h"
#include "tools/AboutWindow.h"
#include "tools/AcknowledgmentsWindow.h"
#include "tools/SolarFluxCalculator.h"
#include "tools/SolarFlux.h"
#include "tools/SplashWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <cmath>
#include <optional>
#include <unistd.h>

using namespace dx;

namespace {

// A file that cannot be opened gives an empty array, the same as a file with no bytes. Callers
// that need real content check for it: failedBackupKeepsEarlierCopy verifies that the first copy
// is not empty before it compares against it.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opens the database by path for the one query, so it serves for the log and for a backup copy
// alike.
qint64 contactsIn(const QString& path)
{
    return Database::open(path)->scalar(QStringLiteral("SELECT count(*) FROM dx_contact")).toLongLong();
}

// Sets an environment variable for the lifetime of the object.
struct EnvVar {
    // Only the pointer is kept for the destructor, so the name must outlive the object; the
    // callers pass string literals.
    EnvVar(const char* name, const QString& value) : name_(name) { qputenv(name, value.toUtf8()); }
    ~EnvVar() { qunsetenv(name_); }
    const char* name_;
};

} // namespace

// Qt Test runs the private slots as tests in the order of their declaration. A slot whose name
// ends in _data fills the table for the slot of the same name without that ending, which then runs
// once per row and reads the row with QFETCH. The names given to addColumn and QFETCH must
// therefore agree, and so must the types.
class TestTools : public QObject {
    Q_OBJECT

private slots:
    void conversions_data();
    void conversions();
    void formats_data();
    void formats();
    void calculator_data();
    void calculator();
    void calculatorMarksSurviveHiding();
    void clickSelectsWholeText();

    void backupFolderChoice_data();
    void backupFolderChoice();
    void emptyMediaFolder_data();
    void emptyMediaFolder();
    void backupCopiesOpenLog();
    void backupFailures_data();
    void backupFailures();
    void failedBackupKeepsEarlierCopy();
    void backupMessages_data();
    void backupMessages();
    void backupCommand();

    void bearings();
    void informationWindows();
    void splashShowsItselfCentred();
};

// Each row goes one way only: fromSunspot chooses between sunspot to flux and flux to sunspot. The
// expected value is the displayed text, so the rows also depend on the two formatters.
void TestTools::conversions_data()
{
    QTest::addColumn<bool>("fromSunspot");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("R 100") << true << 100.0 << "145.45";
    QTest::newRow("R 0") << true << 0.0 << "63.75";
    QTest::newRow("F 150") << false << 150.0 << "105.0";
    QTest::newRow("F 100") << false << 100.0 << "47.1";
    // The two last rows stand on either side of the limit: at -85.12 there is still a number, a
    // hundredth lower the text is the dash that formatSunspot also gives for a value that is not a
    // number.
    QTest::newRow("F -85.12, the lowest") << false << -85.12 << "-409.0";
    QTest::newRow("F below -85.12") << false << -85.13 << "—";
}

void TestTools::conversions()
{
    QFETCH(bool, fromSunspot);
    QFETCH(double, value);
    QFETCH(QString, expected);
    const QString got = fromSunspot ? flux::formatFlux(flux::fluxFromSunspot(value))
                                    : flux::formatSunspot(flux::sunspotFromFlux(value));
    QCOMPARE(got, expected);
    // The two formulas undo each other up to the rounding of their constants.
    if (fromSunspot)
        QVERIFY(std::fabs(flux::sunspotFromFlux(flux::fluxFromSunspot(value)) - value) < 0.05);
}

// The two formats differ on purpose. Flux has up to two decimals, drops trailing zeros but keeps
// the point, and groups thousands with commas; sunspot numbers have exactly one decimal and no
// grouping. Neither writes a zero before the point.
void TestTools::formats_data()
{
    QTest::addColumn<bool>("fluxFormat");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("flux two decimals") << true << 145.45 << "145.45";
    QTest::newRow("flux point kept") << true << 100.0 << "100.";
    QTest::newRow("flux no leading zero") << true << 0.5 << ".5";
    // Both rules meet here: no digit before the point and no trailing zeros after it leave the
    // point alone.
    QTest::newRow("flux zero") << true << 0.0 << ".";
    QTest::newRow("flux thousands, rounded") << true << 1234.567 << "1,234.57";
    QTest::newRow("flux millions") << true << 1234567.891 << "1,234,567.89";
    QTest::newRow("flux no trailing zero") << true << 63.7 << "63.7";
    // Rounding has to come before the split into whole and fraction: 99.999 becomes 100.00, and
    // dropping the zeros gives "100.".
    QTest::newRow("flux rounds up into the whole") << true << 99.999 << "100.";
    QTest::newRow("flux negative") << true << -1234.5 << "-1,234.5";
    QTest::newRow("sunspot rounded") << false << 47.079 << "47.1";
    QTest::newRow("sunspot one decimal") << false << 105.0 << "105.0";
    // 0.04 rounds to 0.0; the decimal stays even when it is zero, the zero before the point does
    // not.
    QTest::newRow("sunspot no leading zero") << false << 0.04 << ".0";
    QTest::newRow("sunspot no thousands comma") << false << 1234.56 << "1234.6";
    QTest::newRow("sunspot not a number") << false << std::nan("") << "—";
}

void TestTools::formats()
{
    QFETCH(bool, fluxFormat);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(fluxFormat ? flux::formatFlux(value) : flux::formatSunspot(value), expected);
}

// The first two columns are the keys typed into each box, empty for a box left alone; the next two
// are the texts after Calculate. A box that was typed in alone keeps its text as typed, so "100"
// stays "100" and is not reformatted.
void TestTools::calculator_data()
{
    QTest::addColumn<QString>("fluxKeys");
    QTest::addColumn<QString>("sunspotKeys");
    QTest::addColumn<QString>("flux");
    QTest::addColumn<QString>("sunspot");
    QTest::addColumn<QByteArray>("locale"); // empty: the tests' US one
    QTest::newRow("nothing typed") << "" << "" << "0" << "0" << QByteArray();
    QTest::newRow("sunspot typed") << "" << "100" << "145.45" << "100" << QByteArray();
    QTest::newRow("flux typed") << "150" << "" << "150" << "105.0" << QByteArray();
    // With both boxes typed in, the sunspot number wins: 100 gives the flux 145.45, replacing 999,
    // and that flux is converted back. The sunspot box then holds a formatted result, "100.0",
    // where the row with the sunspot alone keeps "100".
    QTest::newRow("both: sunspot to flux, that flux back") << "999" << "100" << "145.45" << "100.0" << QByteArray();
    // The flux is read as 1, not 1234.57, which is why the sunspot result is -97.9 while the box
    // still shows the text in full.
    QTest::newRow("reading stops at the comma") << "1,234.57" << "" << "1,234.57" << "-97.9" << QByteArray();
    QTest::newRow("no number reads as 0") << "abc" << "" << "abc" << "-99.7" << QByteArray();
    QTest::newRow("flux below -85.12") << "-100" << "" << "-100" << "—" << QByteArray();
    // The operator's decimal separator, or the point; results shown with a point.
    QTest::newRow("German comma") << "" << "12,5" << "72.99" << "12,5" << QByteArray("de_DE.UTF-8");
    QTest::newRow("German point") << "150.0" << "" << "150.0" << "105.0" << QByteArray("de_DE.UTF-8");
    QTest::newRow("French comma") << "150,0" << "" << "150,0" << "105.0" << QByteArray("fr_FR.UTF-8");
}

// Opens the calculator through the menu, types the keys of the row, presses Calculate and compares
// both boxes. It then presses again to show that only typing makes a box count as input.
void TestTools::calculator()
{
    QFETCH(QString, fluxKeys);
    QFETCH(QString, sunspotKeys);
    QFETCH(QString, flux);
    QFETCH(QString, sunspot);
    QFETCH(QByteArray, locale);
    // Declared before the window so that it is destroyed after it: the row's locale holds for the
    // whole life of the calculator. Rows with no locale leave the optional empty.
    std::optional<test::LocaleScope> scope;
    if (!locale.isEmpty()) {
        scope.emplace(locale);
        QVERIFY2(scope->ok(), locale.constData());
    }
    test::ScriptedUi ui;
    DXMain main;
    main.mnuFlux->trigger();
    QCOMPARE(ui.modals.size(), 1);
    auto* w = qobject_cast<SolarFluxCalculator*>(ui.modals.first().data());
    QVERIFY(w);
    QVERIFY(w->windowTitle().isEmpty());
    QCOMPARE(w->txtFlux->text(), QStringLiteral("0"));
    QCOMPARE(w->txtSunspot->text(), QStringLiteral("0"));
    auto type = [](QLineEdit* box, const QString& keys) {
        // Returning early matters: a box without keys must stay unmarked, since the calculation
        // depends on which boxes were typed in.
        if (keys.isEmpty())
            return;
        // The box starts at "0"; selecting it first makes the keys replace that text instead of
        // joining it.
        box->selectAll();
        QTest::keyClicks(box, keys);
    };
    type(w->txtFlux, fluxKeys);
    type(w->txtSunspot, sunspotKeys);
    QTest::mouseClick(w->cmdCalculate, Qt::LeftButton);
    QCOMPARE(w->txtFlux->text(), flux);
    QCOMPARE(w->txtSunspot->text(), sunspot);
    // The marks are cleared: a second press with nothing typed changes nothing.
    w->txtFlux->setText(QStringLiteral("77"));
    // The 77 was put in by setText, not by keys, so it does not mark the box. Had it counted as
    // input, the sunspot text would have changed.
    QTest::mouseClick(w->cmdCalculate, Qt::LeftButton);
    QCOMPARE(w->txtFlux->text(), QStringLiteral("77"));
    QCOMPARE(w->txtSunspot->text(), sunspot);
    w->cmdReturn->click();
    QVERIFY(w->isHidden());
}

// Hiding the calculator resets the texts but not the marks. The typed 50 is gone when the window
// returns, yet the sunspot box still counts as typed in, so Calculate converts its 0 into the flux
// 63.75. Without the surviving mark the flux box would stay at "0".
void TestTools::calculatorMarksSurviveHiding()
{
    test::ScriptedUi ui;
    DXMain main;
    main.mnuFlux->trigger();
    auto* w = qobject_cast<SolarFluxCalculator*>(ui.modals.last().data());
    QVERIFY(w);
    w->txtSunspot->selectAll();
    QTest::keyClicks(w->txtSunspot, QStringLiteral("50"));
    w->cmdReturn->click();
    // Shown again: the boxes are back at 0, the sunspot mark still counts.
    main.mnuFlux->trigger();
    QCOMPARE(ui.modals.last().data(), w);
    QCOMPARE(w->txtSunspot->text(), QStringLiteral("0"));
    // Focus arrives through the event loop, so this waits for it instead of checking once.
    QTRY_VERIFY(w->txtFlux->hasFocus());
    QTest::mouseClick(w->cmdCalculate, Qt::LeftButton);
    QCOMPARE(w->txtFlux->text(), QStringLiteral("63.75"));
}

void TestTools::clickSelectsWholeText()
{
    SolarFluxCalculator w;
    w.show();
    for (QLineEdit* box : {w.txtFlux, w.txtSunspot}) {
        box->setText(QStringLiteral("145.45"));
        // Starts without a selection, so that the one found below can only come from the click.
        box->deselect();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        QTRY_COMPARE(box->selectedText(), QStringLiteral("145.45"));
        // Typing then replaces the whole text.
        QTest::keyClicks(box, QStringLiteral("7"));
        QCOMPARE(box->text(), QStringLiteral("7"));
    }
    QLineEdit plain(QStringLiteral("abc"));
    // The helper is also called directly on a line edit outside the calculator, to show that it
    // needs nothing from that window.
    SelectAllText(&plain);
    QCOMPARE(plain.selectionStart(), 0);
    QCOMPARE(plain.selectedText(), QStringLiteral("abc"));
}

// A configured folder comes first, even with a medium mounted. Otherwise a medium is used only
// when there is exactly one: with two the choice would be ambiguous, so the folder under the home
// directory is taken, as it is with none.
void TestTools::backupFolderChoice_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QStringList>("mounts");
    QTest::addColumn<QString>("expected");
    QTest::newRow("configured wins") << "/srv/backup" << QStringList{"/media/u/STICK"} << "/srv/backup";
    QTest::newRow("one medium") << "" << QStringList{"/run/media/u/STICK"} << "/run/media/u/STICK";
    QTest::newRow("two media") << "" << QStringList{"/media/u/A", "/media/u/B"} << "/home/u/DX Skyvane Backup";
    QTest::newRow("no medium") << "" << QStringList{} << "/home/u/DX Skyvane Backup";
}

void TestTools::backupFolderChoice()
{
    QFETCH(QString, configured);
    QFETCH(QStringList, mounts);
    QFETCH(QString, expected);
    QCOMPARE(chooseBackupFolder(configured, mounts, QStringLiteral("/home/u")), expected);
}

// mountRoot is the root of the file system the folder lies on. A folder in a media location whose
// file system is mounted further up, as /media/usb0 on "/", has no medium behind it, and a backup
// there would land on the system's own disk.
void TestTools::emptyMediaFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("mountRoot");
    QTest::addColumn<bool>("empty");
    QTest::newRow("medium mounted") << "/media/u/STICK" << "/media/u/STICK" << false;
    QTest::newRow("folder on a medium") << "/run/media/u/STICK/backups" << "/run/media/u/STICK" << false;
    QTest::newRow("mount point, no medium") << "/media/usb0" << "/" << true;
    // The enclosing file system need not be "/": here it is /run, so a test for "/" alone would
    // miss this case.
    QTest::newRow("run/media, no medium") << "/run/media/u/STICK" << "/run" << true;
    QTest::newRow("an ordinary folder") << "/home/u/backup" << "/" << false;
    // The comparison must respect path separators: "/mediafiles" starts with the letters of
    // "/media" but does not lie inside it.
    QTest::newRow("a name that only begins alike") << "/mediafiles/x" << "/" << false;
}

void TestTools::emptyMediaFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, mountRoot);
    QFETCH(bool, empty);
    QCOMPARE(isEmptyMediaFolder(folder, mountRoot), empty);
}

// Backs up a log while a connection to it is open, then examines the copy as a database of its
// own: number of contacts, latest text and integrity.
void TestTools::backupCopiesOpenLog()
{
    test::TempAppFolder app;
    const QString log = app.createLog();
    test::addContact(log, {{"CallSign", "K1ABC"}});
    QTemporaryDir target;
    // An earlier copy is replaced without a question.
    QFile old(target.filePath(QStringLiteral("dx.mdb")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an old backup");
    old.close();

    // The log is open and has just been written through that connection.
    auto db = Database::open(log);
    // The update has no condition, but K1ABC is the only contact at this point. W1AW is added
    // after it, so both changes must reach the copy.
    db->execute(QStringLiteral("UPDATE dx_contact SET Comment = ?"), {QStringLiteral("just written")});
    test::addContact(log, {{"CallSign", "W1AW"}});
    // backupLog returns an optional failure: no value means success.
    QVERIFY(!backupLog(log, target.path()).has_value());

    const QString copy = target.filePath(QStringLiteral("dx.mdb"));
    QCOMPARE(contactsIn(copy), 2);
    QCOMPARE(Database::open(copy)->scalar(QStringLiteral("SELECT Comment FROM dx_contact WHERE CallSign = 'K1ABC'")).toString(),
             QStringLiteral("just written"));
    QCOMPARE(Database::open(copy)->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // The folder must hold the copy alone, with no temporary or side file left beside it.
    QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList{QStringLiteral("dx.mdb")});
    // The log itself is untouched and still usable.
    QCOMPARE(contactsIn(log), 2);
}

// Each kind names a situation that backupFailures builds. The numbers carry the L suffix because
// the column is declared as long, and Qt Test requires the streamed type to match.
void TestTools::backupFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<long>("number");
    QTest::newRow("missing folder") << "missing" << 76L;
    QTest::newRow("read-only folder") << "read-only" << 70L;
    QTest::newRow("no log") << "no log" << 53L;
}

// Builds the failing situation for the row, runs the backup and checks the error number, and that
// no copy appeared where that can be told.
void TestTools::backupFailures()
{
    QFETCH(QString, kind);
    QFETCH(long, number);
    test::TempAppFolder app;
    QString log = app.createLog();
    QTemporaryDir target;
    QString folder = target.path();
    if (kind == u"missing") {
        folder = target.filePath(QStringLiteral("not/there"));
    } else if (kind == u"no log") {
        // The file is only named, not created, so the path leads to no log.
        log = app.file(QStringLiteral("none.mdb"));
    } else if (kind == u"read-only") {
        if (::geteuid() == 0) {
            // Permissions do not stop root: use a folder no one may create files in.
            folder = QStringLiteral("/sys");
        } else {
            // The owner may still list and enter the folder but not create files in it.
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        // Tries the refusal out before relying on it. If the probe can be created, the row could
        // not fail as expected and is skipped instead of reported as an error.
        QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("no folder here refuses writing");
        }
    }
    const auto failure = backupLog(log, folder);
    // Write permission is returned before the checks, because a failing check leaves the function
    // at once and QTemporaryDir must be able to remove the folder.
    QFile::setPermissions(target.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(failure.has_value());
    QCOMPARE(failure->number, number);
    QVERIFY(!failure->description.isEmpty());
    QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("dx.mdb"))) || kind == u"read-only");
    if (kind != u"read-only")
        QVERIFY(QDir(target.path()).entryList(QDir::Files).isEmpty());
    // A missing folder is made only when asked (the home fallback).
    if (kind == u"missing") {
        // The third argument allows the folder to be created. The path "not/there" lacks both of
        // its levels, so the parent has to be made as well.
        QVERIFY(!backupLog(log, folder, true).has_value());
        QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("dx.mdb"))));
    }
}

// A good backup is made first and its bytes remembered; a second one, from an unreadable database,
// must then fail without touching it.
void TestTools::failedBackupKeepsEarlierCopy()
{
    test::TempAppFolder app;
    const QString log = app.createLog();
    test::addContact(log, {{"CallSign", "K1ABC"}});
    QTemporaryDir target;
    QVERIFY(!backupLog(log, target.path()).has_value());
    const QString copy = target.filePath(QStringLiteral("dx.mdb"));
    const QByteArray good = fileBytes(copy);
    QVERIFY(!good.isEmpty());

    // The log is damaged: the copy fails part way and the earlier copy stays.
    QFile damaged(app.file(QStringLiteral("damaged.mdb")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // The file exists and has a size, but its content is no database, so the failure differs from
    // that of a missing log.
    damaged.write(QByteArray(8192, 'x'));
    damaged.close();
    const auto failure = backupLog(damaged.fileName(), target.path());
    QVERIFY(failure.has_value());
    // The failure falls under the general message, not under "File Not Found".
    QCOMPARE(backupFailureMessage(*failure).text,
             QStringLiteral("An unanticipated error occurred.  Cannot backup database."));
    // Compared byte for byte: a copy that was rewritten or cut short would show here. The folder
    // listing after it makes sure that no partial file remains either.
    QCOMPARE(fileBytes(copy), good);
    QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList{QStringLiteral("dx.mdb")});
}

// Maps error numbers to message texts. Four numbers share one text, 70 and 71 have their own, and
// 61 stands for the numbers that get the general message.
void TestTools::backupMessages_data()
{
    QTest::addColumn<long>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    const QString notFound = QStringLiteral("File Not Found");
    QTest::newRow("52") << 52L << notFound << "DX";
    QTest::newRow("53") << 53L << notFound << "DX";
    QTest::newRow("75") << 75L << notFound << "DX";
    QTest::newRow("76") << 76L << notFound << "DX";
    // The only row that shows the number, source and description passed in, and the only one
    // titled "Error". The double space after "#" and the lone \r are part of the expected text.
    QTest::newRow("70") << 70L << "Error #  70 was generated by DXSkyvane.Backup\rPermission denied" << "Error";
    QTest::newRow("71") << 71L
                        << "Cannot Read from Disk Drive\r\nMake sure disk is in the drive and drive door is closed."
                        << "DX";
    QTest::newRow("61 disk full") << 61L << "An unanticipated error occurred.  Cannot backup database." << "DX";
}

// The same source and description go in for each row, so the rows other than 70 also show that
// these do not leak into the fixed messages.
void TestTools::backupMessages()
{
    QFETCH(long, number);
    QFETCH(QString, text);
    QFETCH(QString, title);
    const BackupMessage m =
        backupFailureMessage({number, QStringLiteral("DXSkyvane.Backup"), QStringLiteral("Permission denied")});
    QCOMPARE(m.text, text);
    QCOMPARE(m.title, title);
}

// Runs the menu command through its outcomes in turn with one window: nothing to back up,
// cancelled, successful, folder missing. The recorded messages are cleared between stages, since
// the checks count them from zero.
void TestTools::backupCommand()
{
    test::TempAppFolder app;
    const QString log = app.createLog();
    test::addContact(log, {{"CallSign", "K1ABC"}});
    QTemporaryDir target;
    EnvVar env("DXSKYVANE_BACKUP_DIR", target.path());
    const QString copy = target.filePath(QStringLiteral("dx.mdb"));
    test::ScriptedUi ui;
    DXMain main;
    // The window's load leaves the hourglass for its first activation.
    ui.setBusy(false);
    ui.clear();

    // An empty log: nothing at all.
    main.NoDataInDX = true;
    main.mnuBackup->trigger();
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(ui.busyChanges, 0);
    main.NoDataInDX = false;

    // Cancel: status line and pointer untouched, nothing copied.
    main.setStatus(QStringLiteral("before"));
    ui.answers.push_back(MsgResult::Cancel);
    main.mnuBackup->trigger();
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].text, QStringLiteral("Place a formatted floppy diskette into the 'A' disk drive."));
    QCOMPARE(ui.messages[0].title, QStringLiteral("DX Skyvane Database Backup (DX.MDB)"));
    QCOMPARE(ui.messages[0].buttons, MsgButtons::OkCancel);
    QCOMPARE(ui.messages[0].icon, MsgIcon::Information);
    QCOMPARE(main.lblMessage->text(), QStringLiteral("before"));
    QCOMPARE(ui.busyChanges, 0);
    QVERIFY(!QFile::exists(copy));

    // OK: the copy, the success message, the status line emptied.
    ui.clear();
    // No answer is queued this time; the scripted default lets the backup go ahead. Message 0 is
    // the prompt again and message 1 the outcome.
    main.mnuBackup->trigger();
    QCOMPARE(ui.messages.size(), 2);
    QCOMPARE(ui.messages[1].text, QStringLiteral("Your DX Data has been successfully backed up to diskette."));
    QCOMPARE(ui.messages[1].title, QStringLiteral("DX"));
    QCOMPARE(ui.messages[1].icon, MsgIcon::None);
    QCOMPARE(contactsIn(copy), 1);
    QVERIFY(main.lblMessage->text().isEmpty());
    QVERIFY(!ui.busy);
    QCOMPARE(ui.beeps, 0);

    // A missing folder: "File Not Found" alone, status line empty.
    EnvVar missing("DXSKYVANE_BACKUP_DIR", target.filePath(QStringLiteral("gone")));
    ui.clear();
    main.mnuBackup->trigger();
    QCOMPARE(ui.messages.size(), 2);
    QCOMPARE(ui.messages[1].text, QStringLiteral("File Not Found"));
    QCOMPARE(ui.messages[1].title, QStringLiteral("DX"));
    QCOMPARE(ui.messages[1].icon, MsgIcon::None);
    QVERIFY(main.lblMessage->text().isEmpty());
    QVERIFY(!ui.busy);
}

// Covers the command in three states of WINHDG.EXE: absent, present without execute permission,
// and runnable. The home locator and the country data are put in place before the main window is
// built.
void TestTools::bearings()
{
    test::TempAppFolder app;
    const QString log = app.createLog();
    test::addContact(log, {{"CallSign", "K1ABC"}});
    // Taken before the window exists, to be compared once the bearing window has been used.
    const QByteArray logBefore = fileBytes(log);
    test::installCountryFixture(app);
    QVERIFY(profile::writeString(kHomeSection, kHomeLocatorKey, QStringLiteral("JJ00"), iniPath()));
    test::ScriptedUi ui;
    DXMain main;

    // Missing: the program's own bearing window, no message, the log unaffected.
    main.mnuBearings->trigger();
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(ui.beeps, 0);
    auto* own = main.findChild<BearingWindow*>();
    QVERIFY(own && own->isVisible());
    QCOMPARE(own->lblHome->text(), QStringLiteral("JJ00"));
    // The picture before a target is entered, kept to show later that the path changes it.
    const QPixmap bare = own->picPath->pixmap();
    QTest::keyClicks(own->txtTarget, QStringLiteral("ja1abc"));
    QCOMPARE(own->lblEntity->text(), QStringLiteral("Japan (JA), AS, CQ 25, ITU 45"));
    // The first point is the centre of the home square: JJ00 spans 0 to 1 degree of latitude and 0
    // to 2 of longitude, giving 0.5 and 1.0. The second is the position used for Japan.
    const PathInfo p = greatCircle({0.5, 1.0}, {36.40, 138.38});
    QCOMPARE(own->lblShortPath->text(),
             QStringLiteral("%1°, %2 km / %3 mi")
                 .arg(bearingText(p.shortPath))
                 .arg(qRound64(p.shortKm))
                 .arg(qRound64(p.shortKm / kKmPerMile)));
    QVERIFY(own->lblLongPath->text().startsWith(bearingText(p.longPath) + QStringLiteral("°, ")));
    QCOMPARE(accessibleNameOf(own->lblShortPath), QStringLiteral("Short path: ") + own->lblShortPath->text());
    // The path is drawn over the globe.
    QVERIFY(own->picPath->pixmap().toImage() != bare.toImage());
    // A locator and a prefix are places too; an unknown text is said to be unknown.
    own->txtTarget->setText(QStringLiteral("JJ00aa"));
    QCOMPARE(own->lblEntity->text(), QStringLiteral("locator JJ00aa"));
    // Letter case is normalised by position: the first pair becomes upper case, the later letters
    // lower case, whatever was typed.
    own->txtTarget->setText(QStringLiteral("jj00AA45ab"));
    QCOMPARE(own->lblEntity->text(), QStringLiteral("locator JJ00aa45ab"));
    QVERIFY(!own->lblShortPath->text().isEmpty());
    own->txtTarget->setText(QStringLiteral("VK9"));
    QVERIFY(own->lblEntity->text().startsWith(QStringLiteral("Norfolk Island")));
    own->txtTarget->setText(QStringLiteral("QQ"));
    QCOMPARE(own->lblEntity->text(), QStringLiteral("unknown"));
    // The previous target's path must disappear as well, or it would seem to belong to the unknown
    // text.
    QVERIFY(own->lblShortPath->text().isEmpty());
    own->cmdClose->click();
    QVERIFY(!own->isVisible());
    main.mnuBearings->trigger();
    // Opening the command again reuses the window instead of adding a second one.
    QCOMPARE(main.findChildren<BearingWindow*>().size(), 1);
    own->hide();
    QCOMPARE(fileBytes(log), logBefore);

    // Present but not executable: refused the same way.
    QFile program(app.file(QStringLiteral("WINHDG.EXE")));
    // A file created this way has no execute permission, which is exactly the state wanted here.
    QVERIFY(program.open(QIODevice::WriteOnly));
    const QString marker = app.file(QStringLiteral("started"));
    // The script writes its working directory to a relative path. The marker therefore appears in
    // the application folder only if the program was started there.
    program.write("#!/bin/sh\necho \"$PWD\" > started\n");
    program.close();
    ui.clear();
    main.mnuBearings->trigger();
    QCOMPARE(ui.messages.size(), 1);
    QVERIFY(ui.messages[0].text.startsWith(QStringLiteral("WinHdg Calling Error\r\nError # 70")));

    // Runnable: started on its own, in the application folder, no message.
    QVERIFY(program.setPermissions(program.permissions() | QFileDevice::ExeOwner));
    ui.clear();
    main.mnuBearings->trigger();
    QVERIFY(ui.messages.isEmpty());
    // The shell creates the file before echo fills it, so existence is not enough: the wait also
    // asks for content.
    QTRY_VERIFY(QFile::exists(marker) && fileBytes(marker).size() > 1);
    // The canonical path is compared because the temporary folder may be reached through a
    // symbolic link; trimming removes the newline from echo.
    QCOMPARE(QString::fromLocal8Bit(fileBytes(marker)).trimmed(), QDir(app.path()).canonicalPath());
}

void TestTools::informationWindows()
{
    test::ScriptedUi ui;
    DXMain main;
    main.move(40, 30);
    // Remembered so that the end of the test can show that opening the windows did not move the
    // main one.
    const QPoint where = main.pos();

    main.mnuAbout->trigger();
    QCOMPARE(ui.modals.size(), 1);
    // QPointer turns null when the window is deleted, which the check after close() relies on; a
    // plain pointer would dangle there.
    QPointer<AboutWindow> about = qobject_cast<AboutWindow*>(ui.modals[0].data());
    QVERIFY(about);
    QCOMPARE(about->lblVersion->text(), QStringLiteral("Version 1.0.0"));
    QCOMPARE(about->lblTitle->text(), QStringLiteral("VO Verirudi Skyvane"));
    about->cmdClose->click();
    QVERIFY(about->isHidden());
    main.mnuAbout->trigger();
    QCOMPARE(ui.modals.last().data(), about.data());  // hidden, not discarded
    // Closed through the window system: discarded, made again next time.
    about->close();
    QTRY_VERIFY(about.isNull());
    main.mnuAbout->trigger();
    QVERIFY(qobject_cast<AboutWindow*>(ui.modals.last().data()));
    // A version with two parts is filled up to three.
    QCOMPARE(versionLine(QStringLiteral("2.3")), QStringLiteral("Version 2.3.0"));

    main.mnuAck->trigger();
    auto* ack = qobject_cast<AcknowledgmentsWindow*>(ui.modals.last().data());
    QVERIFY(ack);
    QCOMPARE(ack->lblHeading->text(), QStringLiteral("Acknowledgments"));
    ack->cmdClose->click();
    QVERIFY(ack->isHidden());
    QCOMPARE(main.pos(), where);
}

// There is no call to show(): the constructor alone must make the window visible.
void TestTools::splashShowsItselfCentred()
{
    test::ScriptedUi ui;
    SplashWindow splash;
    QVERIFY(splash.isVisible());
    QCOMPARE(splash.lblTitle->text(), QStringLiteral("VO Verirudi Skyvane"));
    QVERIFY(!splash.picGlobe->pixmap().isNull());
    const QRect screen = splash.screen()->geometry();
    const QPoint centre = splash.frameGeometry().center();
    // Two pixels are allowed because whole-number centres of odd and even sizes do not fall on the
    // same point.
    QVERIFY(std::abs(centre.x() - screen.center().x()) <= 2);
    QVERIFY(std::abs(centre.y() - screen.center().y()) <= 2);
    // The globe is drawn: the middle is painted, the corner is not.
    const QImage globe = globePixmap(100).toImage();
    // In a picture of 100 by 100 the pixel (50, 50) lies inside the disc and must be opaque; (1,
    // 1) lies outside it and must be fully transparent.
    QVERIFY(qAlpha(globe.pixel(50, 50)) == 255);
    QCOMPARE(qAlpha(globe.pixel(1, 1)), 0);
}

// The class with Q_OBJECT is defined in a source file, so the generated moc code has to be
// included after it, as the next line does.
DX_TEST_MAIN(TestTools)
#include "tst_tools.moc"
