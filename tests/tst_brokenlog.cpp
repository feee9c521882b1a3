// A log that is not what the program needs (a column missing, a view where
// the contact table belongs, a dangling symbolic link): the start-up names
// what is wrong and stops with the file untouched, and no command run over
// such a log ends the program.
#include "MainWindowFixture.h"

#include "app/Application.h"
#include "app/StartUp.h"
#include "shared/AppPaths.h"
#include "store/DbEngine.h"
#include "store/LogFile.h"

#include <QSqlQuery>
#include <QAbstractButton>
#include <QPointer>
#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMenu>

using namespace dx;

namespace {

enum Damage { DropBand, DropLookupColumn, ViewInPlace, DanglingLink };

void damage(const QString& log, Damage d)
{
    auto db = Database::open(log);
    switch (d) {
    case DropBand: {
        // The triggers that keep the counts read Band: a program dropping
        // the column drops them first.
        QStringList triggers;
        QSqlQuery q = db->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'"));
        while (q.next())
            triggers << q.value(0).toString();
        for (const QString& t : triggers)
            db->query(QStringLiteral("DROP TRIGGER %1").arg(t));
        db->query(QStringLiteral("ALTER TABLE dx_contact DROP COLUMN Band"));
        break;
    }
    case DropLookupColumn:
        db->query(QStringLiteral("ALTER TABLE mode RENAME COLUMN mode TO name"));
        break;
    case ViewInPlace:
        db->query(QStringLiteral("ALTER TABLE dx_contact RENAME TO dx_contact_rows"));
        db->query(QStringLiteral("CREATE VIEW dx_contact AS SELECT * FROM dx_contact_rows"));
        break;
    case DanglingLink:
        break;
    }
}

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class TestBrokenLog : public QObject {
    Q_OBJECT
private slots:
    void startUpRefuses_data();
    void startUpRefuses();
    void everyCommandOverMissingColumn();
};

void TestBrokenLog::startUpRefuses_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("error"); // %1: the log, %2: the link's target
    auto lacks = [](const char* what) {
        return QStringLiteral("The log file %1 lacks the column(s) WHAT. It has not been changed.")
            .replace("WHAT", QLatin1String(what));
    };
    QTest::newRow("a column missing") << int(DropBand) << lacks("dx_contact.Band");
    QTest::newRow("a lookup column missing") << int(DropLookupColumn) << lacks("mode.mode");
    QTest::newRow("a view in the contact table's place")
        << int(ViewInPlace) << lacks("dx_contact (a view, not a table)");
    QTest::newRow("a dangling symbolic link")
        << int(DanglingLink)
        << QStringLiteral("The log file %1 is a symbolic link to %2, which does not exist. No new log was made there.");
}

void TestBrokenLog::startUpRefuses()
{
    QFETCH(int, kind);
    QFETCH(QString, error);
    test::TempAppFolder folder;
    QDir(folder.path()).mkdir("elsewhere");
    const QString target = folder.file("elsewhere/log.mdb");
    const QString log = logPath();
    if (kind == DanglingLink) {
        QVERIFY(QFile::link(target, log));
    } else {
        folder.createLog();
        test::addContact(log, {});
        damage(log, Damage(kind));
    }
    const QByteArray before = fileHash(log);
    const QStringList filesBefore = QDir(folder.path()).entryList(QDir::Files | QDir::System);

    const StartFiles files = prepareStartFiles();
    QVERIFY(!files.ok);
    QCOMPARE(files.error, kind == DanglingLink ? error.arg(log, target) : error.arg(log));
    QCOMPARE(fileHash(log), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::System), filesBefore);
    QVERIFY(!QFileInfo::exists(target));
    if (kind == DanglingLink)
        QVERIFY_THROWS_EXCEPTION(DbError, createLog(log));
}

void TestBrokenLog::everyCommandOverMissingColumn()
{
    // A log that lost a column after the start-up check (another program
    // changed the file): every button and menu command is driven through the
    // event loop, as a click would; errors are reported and the program goes on.
    test::MainWindowFixture f;
    for (int i = 0; i < 3; ++i)
        f.add({{"CallSign", QStringLiteral("K%1AB").arg(i)}});
    damage(f.log, DropBand);
    DXMain& w = f.construct();
    w.show();
    QMetaObject::invokeMethod(&w, [&w] { w.FirstActivation(); }, Qt::QueuedConnection);
    QCoreApplication::processEvents();

    QList<QPointer<QObject>> commands;
    for (QAction* a : w.findChildren<QAction*>())
        if (!a->isSeparator() && !a->menu() && !a->text().isEmpty())
            commands << a;
    // The program's own buttons (Qt's inner ones, such as the menu bar's
    // overflow button, carry no name or a "qt_" one).
    auto own = [](QAbstractButton* b) {
        return !b->objectName().isEmpty() && !b->objectName().startsWith("qt_");
    };
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (own(b))
            commands << b;
    QVERIFY(commands.size() > 20);
    auto drive = [](QObject* o) {
        QMetaObject::invokeMethod(o, qobject_cast<QAction*>(o) ? "trigger" : "click", Qt::QueuedConnection);
        QCoreApplication::processEvents();
    };
    for (const QPointer<QObject>& o : std::as_const(commands)) {
        if (!o)
            continue;
        drive(o);
        // The buttons of whatever window the command opened, too.  A click
        // may close and delete another window or button: each is looked at
        // only while it still exists.
        QList<QPointer<QWidget>> tops;
        for (QWidget* top : QApplication::topLevelWidgets())
            tops << top;
        for (const QPointer<QWidget>& top : std::as_const(tops)) {
            if (!top || top == &w || !top->isVisible())
                continue;
            QList<QPointer<QAbstractButton>> buttons;
            for (QAbstractButton* b : top->findChildren<QAbstractButton*>())
                buttons << b;
            for (const QPointer<QAbstractButton>& b : std::as_const(buttons))
                if (b && own(b))
                    drive(b);
        }
    }
    bool bandNamed = false;
    for (const test::ShownMessage& m : f.ui.messages)
        bandNamed = bandNamed || (m.title == "Error" && m.text.contains("Band"));
    QVERIFY(bandNamed);
}

int main(int argc, char** argv)
{
    dx::test::initTestEnvironment();
    dx::Application app(argc, argv);
    TestBrokenLog tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_brokenlog.moc"
