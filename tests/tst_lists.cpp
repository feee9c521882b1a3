// The contact list window: row format, the domestic and foreign lists and the
// sort buttons.
#include "ScriptedUi.h"
#include "platform/Accessible.h"
#include "WindowTestBed.h"
#include "TestSupport.h"

#include "session/AppWindows.h"
#include "app/DXMain.h"
#include "queries/ContactListWindow.h"
#include "reports/ReportWindows.h"
#include "ListRequestText.h"
#include "shared/Routines.h"
#include "store/DbEngine.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace dx;
using dx::test::addContact;

// Drives the contact list window through its menu commands, sort buttons and row functions, then
// checks rows, captions and messages. setUp() and tearDown() of the bed run around each test; a
// test adds contacts to the log, triggers a command, and reads the result back through
// listWindow() and the prompts recorded in ui. Rows are compared as one tab-joined text: confirmed
// mark, location, call sign, frequency, date. Cells a test does not name come from the defaults of
// addContact(), such as 14.225 for the frequency. QObject has to stay the first base, because moc
// requires it.
class TestLists : public QObject, public test::WindowTestBed {
    Q_OBJECT


    QStringList rows()
    {
        // The whole list becomes text from top to bottom, so one compare covers count, order and
        // cell format together.
        QStringList r;
        for (int i = 0; i < listWindow().rowCount(); ++i)
            r << listWindow().rowText(i);
        return r;
    }

private slots:
    // Qt Test calls this before each data row too, not just once per function. The exact message
    // and row counts below rely on that fresh start.
    void init()
    {
        setUp();
    }
    // Runs after a failed test as well, since a failing QCOMPARE merely returns from the test
    // function.
    void cleanup() { tearDown(); }

    void rowFormat_data()
    {
        // The cells are QVariant columns so that a data row can hand over a null, QVariant(), as
        // something distinct from an empty text or a zero.
        QTest::addColumn<QVariant>("qsl");
        QTest::addColumn<QVariant>("location");
        QTest::addColumn<QVariant>("state");
        QTest::addColumn<QVariant>("frequency");
        QTest::addColumn<bool>("withState");
        QTest::addColumn<QString>("row");
        // Plain style takes the location as stored, so " Rome " keeps both blanks. A QSL of 1
        // gives C, and the frequency is written with one blank in front.
        QTest::newRow("confirmed, plain keeps blanks")
            << QVariant(1) << QVariant(" Rome ") << QVariant("") << QVariant(14.195) << false
            << "C\t Rome \tW1AW\t 14.195\t12/1/2026";
        // With the state, each part loses its outer blanks before the two are joined: "Springfield
        // " and " IL" give "Springfield, IL". A QSL of 0 gives U.
        QTest::newRow("Springfield / IL trimmed")
            << QVariant(0) << QVariant("Springfield ") << QVariant(" IL") << QVariant(7.2)
            << true << "U\tSpringfield, IL\tW1AW\t 7.2\t12/1/2026";
        // A null state still leaves the comma and blank after the location. 21.0 is shown as 21,
        // without decimals.
        QTest::newRow("no state ends in comma blank")
            << QVariant(0) << QVariant("Tokyo") << QVariant() << QVariant(21.0) << true
            << "U\tTokyo, \tW1AW\t 21\t12/1/2026";
        // A null QSL counts like 0, so the mark is U and not an empty cell.
        QTest::newRow("empty QSL is unconfirmed")
            << QVariant() << QVariant("Oslo") << QVariant() << QVariant(3.5) << false
            << "U\tOslo\tW1AW\t 3.5\t12/1/2026";
    }
    // Builds the row straight from the cells, without the log, so a failure here points at the
    // formatting and not at a query.
    void rowFormat()
    {
        QFETCH(QVariant, qsl);
        QFETCH(QVariant, location);
        QFETCH(QVariant, state);
        QFETCH(QVariant, frequency);
        QFETCH(bool, withState);
        QFETCH(QString, row);
        // The date goes in as year-month-day and must come out month first without leading zeros:
        // 2026-12-01 becomes 12/1/2026.
        const ListRow r = makeListRow(qsl, location, state, QStringLiteral("W1AW"), frequency,
                                      QStringLiteral("2026-12-01"),
                                      withState ? LocationStyle::WithState : LocationStyle::Plain);
        QCOMPARE(listRowText(r), row);
        // A row handed over as text lands in the same cells.
        ContactListWindow& w = listWindow();
        // The list has to be empty first, because the checks below read row 0 and addRow() puts
        // the new row after those already there.
        w.clearRows();
        w.addRow(row);
        // Comparing the whole row shows that splitting at the tabs undoes listRowText(), outer
        // blanks included.
        QCOMPARE(w.row(0), r);
        // Reads the location again through the model that feeds the grid, so the stored row and
        // the displayed one are both covered.
        QCOMPARE(w.listModel->index(0, 1).data().toString(), r[1]);
    }

    // The US flag belongs to the only contact in the log, and each data row asks for the list
    // which that contact cannot be in.
    void emptyResults_data()
    {
        QTest::addColumn<QString>("us");
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<QString>("message");
        QTest::newRow("only US, foreign list") << "Y" << true << "No Foreign Contacts Found";
        QTest::newRow("only foreign, domestic list") << "N" << false << "No Domestic Contacts Found";
    }
    void emptyResults()
    {
        QFETCH(QString, us);
        QFETCH(bool, foreign);
        QFETCH(QString, message);
        // One contact of the other kind keeps the log from being empty, so it is the filter that
        // leaves nothing to list.
        addContact(log, {{"US", us}});
        ContactListWindow& w = listWindow();
        // Stands for an earlier list. It survives only if the command finds its rows before it
        // clears the window.
        w.addRow(QStringLiteral("C\tkept\tK1K\t 1\t1/1/2026"));
        (foreign ? main->mnuForeign : main->mnuDomestic)->trigger();
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(ui->lastText(), message);
        QCOMPARE(ui->messages[0].title, kAppTitle);
        QCOMPARE(int(ui->messages[0].icon), int(MsgIcon::None));
        // With nothing found, the list window is not opened; the message is the whole reaction.
        QVERIFY(ui->modals.isEmpty());
        QCOMPARE(w.rowCount(), 1); // the earlier rows stay
        // After an empty result the log is closed again, while a list that found rows leaves it
        // open, as foreignListStyles() checks.
        QVERIFY(!main->MyDb);
        QVERIFY(!ui->busy);
    }

    void foreignListStyles()
    {
        // Stored before Berlin, so the expected order has to come from a sort. Location and call
        // sign give the same order here; the two buttons are told apart by the location style
        // alone.
        addContact(log, {{"CallSign", "JA1ZZ"}, {"Location", "Tokyo"}, {"State", ""},
                         {"US", "N"}, {"QSL", 1}, {"Frequency", 21.3}});
        // A null state here and an empty one for Tokyo: both must end in ", " once the state is
        // shown.
        addContact(log, {{"CallSign", "DL1AB"}, {"Location", "Berlin"}, {"State", QVariant()},
                         {"US", "N"}, {"Frequency", 14.195}});
        // A US contact that must stay out of the rows and out of the count of 2.
        addContact(log, {{"CallSign", "W1AW"}, {"US", "Y"}});
        main->mnuForeign->trigger();
        ContactListWindow& w = listWindow();
        QCOMPARE(ui->modals.size(), 1);
        // The request is what the sort buttons read later; the empty second part means no single
        // state was asked for.
        QCOMPARE(w.listRequest(), (ListRequest{ListKind::Foreign, {}}));
        QCOMPARE(rows(), (QStringList{"U\tBerlin\tDL1AB\t 14.195\t12/1/2026",
                                      "C\tTokyo\tJA1ZZ\t 21.3\t12/1/2026"}));
        QCOMPARE(w.kindLabelText(), QStringLiteral("Foreign Contacts"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Foreign Contacts List"));
        QCOMPARE(w.countLabelText(), QStringLiteral("2"));
        QVERIFY(main->MyDb); // the list command leaves the log open

        // Loc Sort: location and state; Call Sort: plain again, by call sign.
        QTest::mouseClick(w.cmdLocSort, Qt::LeftButton);
        QCOMPARE(rows(), (QStringList{"U\tBerlin, \tDL1AB\t 14.195\t12/1/2026",
                                      "C\tTokyo, \tJA1ZZ\t 21.3\t12/1/2026"}));
        QTest::mouseClick(w.cmdCallSort, Qt::LeftButton);
        QCOMPARE(rows(), (QStringList{"U\tBerlin\tDL1AB\t 14.195\t12/1/2026",
                                      "C\tTokyo\tJA1ZZ\t 21.3\t12/1/2026"}));
        // A sort changes neither the count nor the captions.
        QCOMPARE(w.countLabelText(), QStringLiteral("2"));
        QCOMPARE(w.kindLabelText(), QStringLiteral("Foreign Contacts"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Foreign Contacts List"));
        QVERIFY(ui->messages.isEmpty());

        QTest::mouseClick(w.cmdReturn, Qt::LeftButton);
        // Return hides the window without emptying it, so both rows are still there.
        QVERIFY(!w.isVisible());
        QCOMPARE(w.rowCount(), 2);
    }

    void domesticList()
    {
        addContact(log, {{"CallSign", "W9XYZ"}, {"Location", "Springfield "}, {"State", " IL"}});
        addContact(log, {{"CallSign", "K1ABC"}, {"Location", "Albany"}, {"State", "NY"}});
        // Aachen would sort ahead of Albany, so a contact wrongly let in would show up as the
        // first row.
        addContact(log, {{"CallSign", "G4ABC"}, {"Location", "Aachen"}, {"US", "N"}});
        main->mnuDomestic->trigger();
        ContactListWindow& w = listWindow();
        QCOMPARE(w.listRequest(), (ListRequest{ListKind::Domestic, {}}));
        // The domestic menu command uses the style with the state from the start, and orders by
        // location: Albany before Springfield, though stored the other way round.
        QCOMPARE(rows(), (QStringList{"U\tAlbany, NY\tK1ABC\t 14.225\t12/1/2026",
                                      "U\tSpringfield, IL\tW9XYZ\t 14.225\t12/1/2026"}));
        QCOMPARE(w.kindLabelText(), QStringLiteral("Domestic Contacts"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Domestic Contacts List"));
        // Call Sort keeps the state in a domestic list, whereas in a foreign list it goes back to
        // the plain location.
        QTest::mouseClick(w.cmdCallSort, Qt::LeftButton);
        QCOMPARE(w.row(0)[2], QStringLiteral("K1ABC"));
        QCOMPARE(w.row(1)[1], QStringLiteral("Springfield, IL"));
    }

    // A list of one state (as the map fills it) stays with that state when re-sorted.
    void sortKeepsListState_data()
    {
        QTest::addColumn<bool>("byLocation");
        QTest::newRow("Loc Sort") << true;
        QTest::newRow("Call Sort") << false;
    }
    void sortKeepsListState()
    {
        QFETCH(bool, byLocation);
        // Stored as Peoria/W9B, then Chicago/W9A. Both orders turn the pair round, so the same
        // checks serve both buttons.
        addContact(log, {{"CallSign", "W9B"}, {"Location", "Peoria"}, {"State", "IL"}});
        // The lower-case "il" must match a request for "IL", and is still shown as it was stored.
        addContact(log, {{"CallSign", "W9A"}, {"Location", "Chicago"}, {"State", "il"}});
        addContact(log, {{"CallSign", "W1A"}, {"Location", "Boston"}, {"State", "MA"}});
        ContactListWindow& w = listWindow();
        // No rows have been loaded at this point; the click makes the window read them from the
        // log by this request.
        w.setListRequest({ListKind::Domestic, QStringLiteral("IL")});
        QTest::mouseClick(byLocation ? w.cmdLocSort : w.cmdCallSort, Qt::LeftButton);
        QCOMPARE(w.rowCount(), 2);
        QCOMPARE(w.row(0)[1], QStringLiteral("Chicago, il"));
        QCOMPARE(w.row(1)[2], QStringLiteral("W9B"));
    }

    void sortWithoutMatchKeepsRows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("QSL") << int(ListKind::Unconfirmed) << "No Unconfirmed QSL Contacts Found";
        QTest::newRow("FOREIGN") << int(ListKind::Foreign) << "No Foreign Contacts Found";
        QTest::newRow("DOMESTIC state") << int(ListKind::Domestic) << "No Domestic Contacts Found";
        // Without a kind there is nothing to look up, so the click gives no message and the rows
        // stay.
        QTest::newRow("no kind") << int(ListKind::None) << "";
    }
    void sortWithoutMatchKeepsRows()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        // Misses every request in the table: it is confirmed, it is a US contact by default, and
        // its state is MA and not TX.
        addContact(log, {{"QSL", 1}, {"State", "MA"}});
        ContactListWindow& w = listWindow();
        w.setListRequest({ListKind(kind), QStringLiteral("TX")});
        w.addRow(QStringLiteral("C\tkept\tK1K\t 1\t1/1/2026"));
        QTest::mouseClick(w.cmdLocSort, Qt::LeftButton);
        QCOMPARE(ui->lastText(), message);
        // As with the menu commands, a sort that finds nothing must leave the rows on show
        // untouched.
        QCOMPARE(w.rowText(0), QStringLiteral("C\tkept\tK1K\t 1\t1/1/2026"));
        QVERIFY(!ui->busy);
    }

    // The lists sort in the program; the order must be the one the log's own
    // ORDER BY gives: nulls first, letters without case, accented letters
    // beside their base letter, equal values in stored order.
    void orderMatchesTheLog_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("column");
        QTest::newRow("location") << int(ListOrder::Location) << "Location";
        QTest::newRow("call sign") << int(ListOrder::CallSign) << "CallSign";
        QTest::newRow("date") << int(ListOrder::ContactDate) << "ContactDate";
    }
    void orderMatchesTheLog()
    {
        QFETCH(int, order);
        QFETCH(QString, column);
        // Chosen where simple comparisons disagree: three spellings of Berlin, an accented and a
        // full-width letter, a character outside the 16-bit range, punctuation, digits, a null, an
        // empty text, and Zurich twice.
        const QStringList texts{QStringLiteral("berlin"), QStringLiteral("Berlin"),
                                QStringLiteral("[x]"), QStringLiteral("Zurich"),
                                QStringLiteral("\u00e9vora"), QStringLiteral("\U0001F600"),
                                QStringLiteral("\uFF21"), QStringLiteral("BERLIN"),
                                QStringLiteral("2026-01-02"), QStringLiteral("2025-12-31"),
                                QString(), QStringLiteral("_a"), QStringLiteral("ab"),
                                QStringLiteral("a"), QStringLiteral(""),
                                QStringLiteral("Zurich")};
        // The index goes into the filler cells, which makes ties visible: Zurich at 3 and at 15
        // must come out with 3 first.
        for (int i = 0; i < texts.size(); ++i) {
            // Index 10 is a null QString and is stored as a null cell; index 14 is empty but not
            // null and is stored as text. The tested column comes last in the list below, after
            // the filler for the same name.
            const QString t = texts[i];
            // Every contact differs in its other cells, so the rows show the order
        // (an empty text is not a null; a repeated text keeps stored order).
            addContact(log, {{QStringLiteral("CallSign"), QStringLiteral("K%1X").arg(i)},
                             {QStringLiteral("Location"), QStringLiteral("L%1").arg(i)},
                             {QStringLiteral("ContactDate"), QStringLiteral("2026-12-%1").arg(i + 1, 2, 10, QLatin1Char('0'))},
                             {column, t.isNull() ? QVariant() : QVariant(t)}});
        }
        auto db = Database::open(log);
        // Ordered by the program itself; the empty condition selects every contact.
        const QVector<ListRow> ours = readOrderedListRows(*db, QString(), {}, ListOrder(order),
                                                          LocationStyle::WithState);
        // The reference order comes from the database. ID as second key fixes the order of equal
        // values, which SQL otherwise leaves open. The column name is put into the text because a
        // name cannot be bound as a parameter.
        const QVector<ListRow> theirs = readListRows(
            *db, QStringLiteral("SELECT * FROM dx_contact ORDER BY %1 COLLATE UNICASE, ID").arg(column), {},
            LocationStyle::WithState);
        // Checked first, so that two lists that are both empty or both short cannot pass as equal.
        QCOMPARE(ours.size(), texts.size());
        QStringList a, b;
        for (const ListRow& r : ours)
            a << listRowText(r);
        for (const ListRow& r : theirs)
            b << listRowText(r);
        // Compared as string lists, because QCOMPARE then reports the first index that differs.
        QCOMPARE(a, b);
    }

    void windowLayout()
    {
        ContactListWindow& w = listWindow();
        QCOMPARE(w.lblCaption->text(), QStringLiteral("VO Verirudi Skyvane"));
        const QStringList heads{"U/C", "Location", "Callsign", "Frequency", "Date"};
        for (int c = 0; c < 5; ++c)
            QCOMPARE(w.listModel->headerData(c, Qt::Horizontal).toString(), heads[c]);
        // The expected width goes through twips(), so the check holds for whatever pixel size that
        // conversion gives.
        QCOMPARE(w.grdList->columnWidth(1), twips(2205));
        // The title bar offers no close button; Return is the button that hides the window.
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(w.cmdReturn->text(), QStringLiteral("&Return"));
        // A large count stays clear of the kind label, and is heard with its caption.
        w.setCountLabel(123456);
        w.setKindLabel(QStringLiteral("Foreign Contacts"));
        // Label positions are settled only once the window is shown and its pending events have
        // run, so the geometry is read after both.
        w.show();
        QApplication::processEvents();
        // QRect::right() is left + width - 1, the last pixel inside the label. Two touching labels
        // would therefore give a difference of 1, not 0.
        const int countEnd = w.lblCount->geometry().right();
        // The label must be wide enough for all six digits, or the number would be cut off.
        QVERIFY(w.lblCount->width() >= w.lblCount->fontMetrics().horizontalAdvance(w.lblCount->text()));
        QVERIFY(w.lblKind->geometry().left() - countEnd >= w.fontMetrics().horizontalAdvance(u' '));
        // A screen reader gets the caption and the number together, not a bare 123456.
        QCOMPARE(accessibleNameOf(w.lblCount), QStringLiteral("Count: 123456"));
        w.hide();
    }
};

// The moc include below is needed because the Q_OBJECT class lives in a .cpp file; without it the
// meta-object code would be missing at link time.
DX_TEST_MAIN(TestLists)
#include "tst_lists.moc"
