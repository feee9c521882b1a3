#pragma once
// A main window over a temporary log, driven through its widgets.
#include "ScriptedUi.h"
#include "TestSupport.h"

#include "session/AppWindows.h"
#include "app/ContactGridModel.h"
#include "app/DXMain.h"
#include "store/DbEngine.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

namespace dx::test {

struct MainWindowFixture {
    TempAppFolder home;
    ScriptedUi ui;
    QString log;
    std::unique_ptr<DXMain> w;
    int ends = 0;
    // The window's clock: a winter afternoon in the test zone, unless a
    // test sets another time.
    QDateTime clock{QDate(2026, 12, 22), QTime(14, 58, 7)};

    explicit MainWindowFixture(bool withLog = true)
    {
        log = withLog ? home.createLog() : home.file(QStringLiteral("dx.mdb"));
    }
    ~MainWindowFixture() { w.reset(); }

    qint64 add(const QVariantMap& values) { return addContact(log, values); }

    DXMain& construct()
    {
        w = std::make_unique<DXMain>([this] { return clock; });
        w->endProgram = [this] { ++ends; };
        return *w;
    }
    // Constructs, shows and activates the window (the first activation runs).
    DXMain& start()
    {
        if (!w)
            construct();
        w->show();
        QApplication::setActiveWindow(w.get());
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w.get(), 2000);
        w->FirstActivation();
        return *w;
    }
    void activate()
    {
        QApplication::setActiveWindow(w.get());
        w->activateWindow();
    }
    // Moves the keyboard focus, as a Tab or a click on another field would.
    static void focus(QWidget* target) { target->setFocus(Qt::TabFocusReason); }
    static void type(QWidget* target, const QString& text)
    {
        focus(target);
        QTest::keyClicks(target, text);
    }
    // Replaces what a box holds by typing, as the operator would: the text is
    // selected and typed over; an empty text deletes it.
    static void retype(QWidget* box, const QString& text)
    {
        focus(box);
        if (auto* l = qobject_cast<QLineEdit*>(box))
            l->selectAll();
        else if (auto* c = qobject_cast<QComboBox*>(box))
            c->lineEdit()->selectAll();
        else if (auto* t = qobject_cast<QTextEdit*>(box))
            t->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
    }
    QStringList messages() const
    {
        QStringList out;
        for (const auto& m : ui.messages)
            out << m.text;
        return out;
    }
    // One row of dx_contact as column -> value.
    QVariantMap row(qint64 id) const
    {
        auto db = Database::open(log);
        QSqlQuery q = db->query(QStringLiteral("SELECT * FROM dx_contact WHERE ID = ?"), {id});
        QVariantMap m;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m[q.record().fieldName(i)] = q.value(i);
        return m;
    }
    long long count() const
    {
        return Database::open(log)->scalar(QStringLiteral("SELECT count(*) FROM dx_contact")).toLongLong();
    }
    qint64 lastId() const
    {
        return Database::open(log)->scalar(QStringLiteral("SELECT max(ID) FROM dx_contact")).toLongLong();
    }
};

} // namespace dx::test
