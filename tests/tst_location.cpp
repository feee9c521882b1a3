// The location query window and the contact detail window.
#include "CountryFixture.h"
#include "ScriptedUi.h"
#include "TestSupport.h"

#include "session/AppWindows.h"
#include "queries/ContactDetailWindow.h"

#include <QTableWidget>
#include "queries/LocationQueryWindow.h"
#include "queries/QueryText.h"
#include "store/DbEngine.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>

using namespace dx;

namespace {

// A log with Japanese, US and odd contacts, the country fixture beside it,
// and the two windows registered as the program loads them.
struct Fixture {
    // Members are destroyed in reverse order, so being first keeps the folder in place until both
    // windows are gone.
    test::TempAppFolder home;
    // Collects messages and modal windows for the tests to inspect, so that no test waits for a
    // user.
    test::ScriptedUi ui;
    QString log;
    // The fixture owns both windows; windows() holds plain pointers to them, which the destructor
    // has to take back.
    std::unique_ptr<ContactDetailWindow> detail;
    std::unique_ptr<LocationQueryWindow> loc;

    // Passing false leaves the country data out, as missingCountryFile() needs.
    explicit Fixture(bool countries = true)
    {
        log = home.createLog();
        // Has to happen before the location window is built: most tests never show that window, so
        // the country chooser must be filled at construction.
        if (countries)
            test::installCountryFixture(home);
        // JA1ABC and JA2XYZ are what a non-US search for JA should find. JE1AAA is outside the US
        // too but starts differently, so it must not appear.
        add("JA1ABC", 14.225, "N", "", "Tokyo");
        add("JA2XYZ", 7.1, "N", "", "Nagoya");
        add("JE1AAA", 21.2, "N", "", "Osaka");
        add("JA9US", 14.2, "Y", "MA", "Boston"); // US contact with a JA-looking call
        add("W1AW", 14.2, "Y", "MA", "Newington");
        add("VE1XX", 3.8, "N", "MA", "Halifax"); // a state without the US flag
        // The one contact for the country whose name contains an apostrophe, used by
        // countryPick().
        add("TU2AB", 28.4, "N", "", "Abidjan");
        detail = std::make_unique<ContactDetailWindow>();
        // The location window is given no pointer to the detail window, so it depends on this
        // entry to open it.
        windows().detail = detail.get();
        loc = std::make_unique<LocationQueryWindow>();
        windows().loc = loc.get();
    }
    // The body of a destructor runs before the members are destroyed, so the shared pointers are
    // cleared while both windows still exist and never point at freed ones.
    ~Fixture()
    {
        windows().loc = nullptr;
        windows().detail = nullptr;
    }
    // Names only the cells that the queries filter on or show; the rest, such as the date, come
    // from the defaults of addContact().
    void add(const char* call, double mhz, const char* us, const char* state, const char* location)
    {
        test::addContact(log, {{"CallSign", call}, {"Frequency", mhz}, {"US", us},
                               {"State", state}, {"Location", location}});
    }
    // Column 0 holds the call sign. The order is that of the grid, so a compare checks the order
    // as well as the selection.
    QStringList calls() const
    {
        QStringList out;
        for (int r = 0; r < loc->gridModel->rowCount(); ++r)
            out << loc->gridModel->cell(r, 0);
        return out;
    }
    // The order here is the contract with kJapan and kCleared: country, prefix, continent, ITU,
    // CQ, GMT, ITU prefixes, latitude, longitude. A change here needs the same change in both
    // lists.
    QStringList countryFields() const
    {
        return {loc->cboCountry->currentText(), loc->txtPrefix->text(),    loc->txtContinent->text(),
                loc->txtITU->text(),            loc->txtCQ->text(),        loc->txtGMT->text(),
                loc->txtITUPrefixes->text(),    loc->txtLatitude->text(),  loc->txtLongitude->text()};
    }
    // Sends key events instead of setting the text, so the folding to upper case takes part as it
    // does for a user.
    void typePrefix(const QString& text)
    {
        loc->txtPrefix->clear();
        QTest::keyClicks(loc->txtPrefix, text);
    }
    // A pick from the state chooser: typed, then Enter on a matching entry.
    void pickState(const QString& text)
    {
        // Text left from an earlier pick would otherwise be joined with the new one, and
        // emptyResultsKeepTheCount() picks twice.
        loc->cboState->lineEdit()->clear();
        QTest::keyClicks(loc->cboState->lineEdit(), text);
        // Enter is what turns typed text into a pick; the letters alone start no query.
        QTest::keyClick(loc->cboState->lineEdit(), Qt::Key_Return);
    }
    void pickCountry(const QString& name)
    {
        const int i = loc->cboCountry->findText(name);
        // A failed QVERIFY2 returns from this helper only. The test is marked as failed but goes
        // on in the caller, so later failures there may just follow from this one.
        QVERIFY2(i >= 0, qPrintable(name));
        // Setting the index from code does not emit activated(), so the signal is sent by hand.
        // The index is set first, so that a slot reading the current text sees the new country.
        loc->cboCountry->setCurrentIndex(i);
        emit loc->cboCountry->activated(i);
    }
};

// The Japan row of the country fixture in the order of countryFields(), numbers included as text.
const QStringList kJapan{"Japan", "JA", "AS", "45", "25", "+9.0", "JA", "36.40", "138.38"};
// Nine empty texts, one for each box that countryFields() reads.
const QStringList kCleared{"", "", "", "", "", "", "", "", ""};

} // namespace

// Exercises the location query window in its US and non-US modes and the detail window opened from
// it. Each test builds its own Fixture as a local, so the tests share no log, window or recorded
// message and need no init(). A test chooses a mode, types or picks, presses a button, then reads
// the grid, boxes, count label and prompts. Two rules recur: a pick in a chooser queries at once,
// while typing or setting text does not, and the count label changes only when something was
// found.
class TestLocation : public QObject {
    Q_OBJECT
private slots:
    void nonUsQuery_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("fields");
        // JA9US also starts with JA but carries the US flag, so it is left out.
        QTest::newRow("JA lower case") << "ja" << QStringList{"JA1ABC", "JA2XYZ"} << kJapan;
        // A contact matches JA1, but no country has that prefix. All nine boxes end up empty,
        // including the prefix box that was just typed into.
        QTest::newRow("JA1: no country row") << "JA1" << QStringList{"JA1ABC"} << kCleared;
        // The outer blanks are dropped for the search, and the box afterwards shows "JA" from the
        // country row.
        QTest::newRow("blanks around") << " JA " << QStringList{"JA1ABC", "JA2XYZ"} << kJapan;
        // In SQL LIKE an underscore stands for any one character, so unescaped it would find
        // JA1ABC, JA2XYZ and JE1AAA. It has to match itself only.
        QTest::newRow("underscore literal") << "J_" << QStringList{} << kCleared;
        // Unescaped, a percent sign would match every non-US contact.
        QTest::newRow("percent literal") << "%" << QStringList{} << kCleared;
    }
    void nonUsQuery()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, fields);
        Fixture f;
        f.loc->optNonUS->click();
        QVERIFY(f.loc->txtPrefix->isEnabled());
        f.typePrefix(typed);
        // Read before the query, while the box still holds the typed text: upper case already,
        // blanks still there.
        QCOMPARE(f.loc->txtPrefix->text(), typed.toUpper());
        f.loc->cmdQuery->click();
        QCOMPARE(f.calls(), calls);
        QCOMPARE(f.countryFields(), fields);
        // View Detail needs a row to work on, so it follows whether the query found something.
        QCOMPARE(f.loc->cmdViewDetail->isEnabled(), !calls.isEmpty());
        // In a new window the label has no number yet, and a query that finds nothing leaves it
        // that way; it does not show 0.
        QCOMPARE(f.loc->lblCount->text(),
                 calls.isEmpty() ? QStringLiteral("Count = ") : QStringLiteral("Count = %1").arg(calls.size()));
        // Finding nothing in non-US mode is silent; only the empty grid shows it.
        QVERIFY(f.ui.messages.isEmpty());
        QVERIFY(!f.ui.busy);
    }

    void gridRowFormat()
    {
        Fixture f;
        f.loc->optNonUS->click();
        f.typePrefix(QStringLiteral("JA2"));
        f.loc->cmdQuery->click();
        QCOMPARE(f.loc->gridModel->rowCount(), 1);
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << f.loc->gridModel->cell(0, c);
        // The number has a leading blank as in the contact list, and the date is turned from
        // 2026-12-01 into 12/1/2026.
        QCOMPARE(cells, (QStringList{"JA2XYZ", " 7.1", "Nagoya", "12/1/2026"}));
        // Every column whole and in view: the Date column is not behind the scroll bar.
        f.loc->show();
        // Column widths and the scroll bar range are settled by the layout, which runs when these
        // events are handled.
        QApplication::processEvents();
        QTableView* grid = f.loc->grdLoc;
        for (int c = 0; c < 4; ++c) {
            // QTableView makes sizeHintForColumn() protected, while the base class has it public,
            // hence the cast.
            QVERIFY(grid->columnWidth(c) >= static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(c));
            // The heading can be wider than the cells, so it is measured separately.
            QVERIFY(grid->columnWidth(c) >= grid->horizontalHeader()->sectionSizeHint(c));
        }
        // A maximum of 0 means there is nothing to scroll to, so the four columns fit the view
        // together.
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    }

    void usQueryAndStatePick()
    {
        Fixture f;
        // Typing alone starts nothing.
        QTest::keyClicks(f.loc->cboState->lineEdit(), QStringLiteral("ma"));
        // The chooser folds to upper case while typing, before any pick.
        QCOMPARE(f.loc->cboState->currentText(), QStringLiteral("MA"));
        // Keys typed at the chooser itself (it holds the focus) fold as well.
        f.loc->cboState->lineEdit()->clear();
        QTest::keyClicks(f.loc->cboState, QStringLiteral("m"));
        // The accented letter is sent with its own key code and text, to show that folding reaches
        // beyond A to Z.
        QTest::sendKeyEvent(QTest::Click, f.loc->cboState, Qt::Key_Eacute, QStringLiteral("\u00e9"), {});
        QCOMPARE(f.loc->cboState->currentText(), QStringLiteral("M\u00c9"));
        f.loc->cboState->lineEdit()->clear();
        QTest::keyClicks(f.loc->cboState, QStringLiteral("ma"));
        // After all this typing the grid is still empty, so no keystroke has started a query.
        QCOMPARE(f.loc->gridModel->rowCount(), 0);
        // A pick lists every contact of the state, whatever its US field.
        f.pickState(QStringLiteral("ma"));
        // VE1XX has the state MA but the US flag N. The pick goes by state alone and includes it.
        QCOMPARE(f.calls(), (QStringList{"JA9US", "W1AW", "VE1XX"}));
        QCOMPARE(f.loc->lblCount->text(), QStringLiteral("Count = 3"));
        // Query lists only the US contacts.
        f.loc->cmdQuery->click();
        // The button adds the US flag to the condition, so VE1XX drops out and the count goes from
        // 3 to 2.
        QCOMPARE(f.calls(), (QStringList{"JA9US", "W1AW"}));
        QCOMPARE(f.loc->lblCount->text(), QStringLiteral("Count = 2"));
        QVERIFY(f.ui.messages.isEmpty());
    }

    void emptyResultsKeepTheCount()
    {
        Fixture f;
        f.pickState(QStringLiteral("MA"));
        QCOMPARE(f.loc->lblCount->text(), QStringLiteral("Count = 3"));
        // A state without contacts: silent, list cleared, count kept.
        f.pickState(QStringLiteral("AK"));
        // The old rows must go even though the count stays, or the grid would show MA contacts
        // under AK.
        QCOMPARE(f.loc->gridModel->rowCount(), 0);
        QVERIFY(!f.loc->cmdViewDetail->isEnabled());
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.loc->lblCount->text(), QStringLiteral("Count = 3"));
        // Query for it says so, and still keeps the count.
        f.loc->cmdQuery->click();
        // The first message of the test: the same state was silent as a pick and speaks up only
        // through the button.
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(f.ui.messages[0].text, QStringLiteral("No Contacts Found"));
        QCOMPARE(f.ui.messages[0].title, QStringLiteral("DX"));
        QCOMPARE(f.ui.messages[0].icon, MsgIcon::None);
        QCOMPARE(f.loc->lblCount->text(), QStringLiteral("Count = 3"));
        // Non-US: none found is silent too.
        f.loc->optNonUS->click();
        f.typePrefix(QStringLiteral("ZZ"));
        f.loc->cmdQuery->click();
        // Still the one message from before, so this query added none.
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(f.loc->lblCount->text(), QStringLiteral("Count = 3"));
    }

    void modeSwitchEnablesTheRightBoxes()
    {
        Fixture f;
        // Fills the grid and enables View Detail first, so that the switch below has something to
        // clear.
        f.pickState(QStringLiteral("MA"));
        f.loc->optNonUS->click();
        QCOMPARE(f.loc->gridModel->rowCount(), 0);
        QVERIFY(!f.loc->cmdViewDetail->isEnabled());
        QVERIFY(!f.loc->cboState->isEnabled());
        QVERIFY(f.loc->cboCountry->isEnabled());
        // In non-US mode these five boxes are off, while prefix, continent and GMT stay on
        // together with the country chooser.
        for (QLineEdit* e : {f.loc->txtITU, f.loc->txtCQ, f.loc->txtITUPrefixes, f.loc->txtLatitude,
                             f.loc->txtLongitude})
            QVERIFY(!e->isEnabled());
        QVERIFY(f.loc->txtPrefix->isEnabled());
        QVERIFY(f.loc->txtContinent->isEnabled());
        QVERIFY(f.loc->txtGMT->isEnabled());
        f.loc->optUS->click();
        QVERIFY(f.loc->cboState->isEnabled());
        QVERIFY(!f.loc->cboCountry->isEnabled());
        QVERIFY(!f.loc->txtPrefix->isEnabled());
        // Back in US mode the five come on again; the country chooser and the prefix box are the
        // ones switched off.
        for (QLineEdit* e : {f.loc->txtContinent, f.loc->txtITU, f.loc->txtCQ, f.loc->txtITUPrefixes,
                             f.loc->txtLatitude, f.loc->txtLongitude, f.loc->txtGMT})
            QVERIFY(e->isEnabled());
    }

    void countryPick_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("Japan") << "Japan" << "JA" << QStringList{"JA1ABC", "JA2XYZ"};
        // The quote in the name must not end a string early in the country lookup.
        QTest::newRow("apostrophe") << "Cote d'Ivoire" << "TU" << QStringList{"TU2AB"};
    }
    void countryPick()
    {
        QFETCH(QString, country);
        QFETCH(QString, prefix);
        QFETCH(QStringList, calls);
        Fixture f;
        f.loc->optNonUS->click();
        // Setting the text from the program starts nothing.
        f.loc->cboCountry->setEditText(country);
        // Only activated() counts as a pick, so text set by code must leave the grid empty.
        QCOMPARE(f.loc->gridModel->rowCount(), 0);
        QVERIFY(!f.loc->cmdQuery->isDefault());
        f.pickCountry(country);
        // The pick alone lists the contacts; Query is not pressed here.
        QCOMPARE(f.calls(), calls);
        QCOMPARE(f.loc->cboCountry->currentText(), country);
        QCOMPARE(f.loc->txtPrefix->text(), prefix);
        QCOMPARE(f.loc->txtITUPrefixes->text(), prefix);
        // After a pick Query is the default button, so Enter in the dialog presses it.
        QVERIFY(f.loc->cmdQuery->isDefault());
        if (country == QLatin1String("Japan"))
            QCOMPARE(f.countryFields(), kJapan);
    }

    void detailWindowFields()
    {
        Fixture f;
        // A second JA1ABC, at 7.0012345 instead of 14.225. The seven decimals check that the
        // frequency is neither rounded for display nor lost when it serves to find the contact.
        test::addContact(f.log, {{"CallSign", "JA1ABC"}, {"Frequency", 7.0012345}, {"Band", 40},
                                 {"US", "N"}, {"State", ""}, {"Location", "Kyoto"},
                                 {"ContactDate", "2026-03-04"}, {"ContactTime", "09:05 AM"},
                                 {"Comment", "line one\nline two"}, {"Name", "Taro"}, {"Grid", "PM95"}});
        f.loc->show();
        // The mouse positions below come from the grid's layout, so the window has to be on screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(f.loc.get()));
        f.loc->optNonUS->click();
        f.typePrefix(QStringLiteral("JA1"));
        f.loc->cmdQuery->click();
        QCOMPARE(f.calls(), (QStringList{"JA1ABC", "JA1ABC"}));
        // The second JA1ABC row: same call, told apart by its frequency as a number.
        const QModelIndex second = f.loc->gridModel->index(1, 0);
        f.loc->grdLoc->setCurrentIndex(second);
        // visualRect() is in viewport coordinates, which is why the clicks go to the viewport and
        // not to the grid itself.
        const QPoint at = f.loc->grdLoc->visualRect(second).center();
        QTest::mouseClick(f.loc->grdLoc->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(f.loc->cmdViewDetail->isEnabled());
        QTest::mouseDClick(f.loc->grdLoc->viewport(), Qt::LeftButton, {}, at);
        // The window notes call sign and frequency of the chosen row. The call sign alone would
        // fit both rows; the frequency singles out the second.
        QCOMPARE(f.loc->psCallSign, QStringLiteral("JA1ABC"));
        QCOMPARE(f.loc->psFrequency, QStringLiteral("7.0012345"));
        QCOMPARE(f.ui.modals.size(), 1);
        QCOMPARE(f.ui.modals[0].data(), static_cast<QDialog*>(f.detail.get()));
        // The date loses its leading zeros, 2026-03-04 to 3/4/2026. The band has a blank in front,
        // but the frequency box, unlike the grid cell, has none.
        QCOMPARE((QStringList{f.detail->txtCallSign->text(), f.detail->txtDate->text(),
                              f.detail->txtTime->text(), f.detail->txtFreq->text(),
                              f.detail->txtLocation->text(), f.detail->txtState->text(),
                              f.detail->lblBand->text(), f.detail->txtComment->toPlainText()}),
                 (QStringList{"JA1ABC", "3/4/2026", "09:05 AM", "7.0012345", "Kyoto", "", " 40",
                              "line one\nline two"}));
        // The other ADIF fields the contact holds, by their ADIF names.
        QCOMPARE(f.detail->tblFields->rowCount(), 2);
        QCOMPARE(f.detail->tblFields->item(0, 0)->text(), QStringLiteral("NAME"));
        QCOMPARE(f.detail->tblFields->item(0, 1)->text(), QStringLiteral("Taro"));
        QCOMPARE(f.detail->tblFields->item(1, 0)->text(), QStringLiteral("GRIDSQUARE"));
        QCOMPARE(f.detail->tblFields->item(1, 1)->text(), QStringLiteral("PM95"));
        // Its Return hides it and enables "View Detail".
        f.loc->cmdViewDetail->setEnabled(false);
        f.detail->cmdReturn->click();
        QVERIFY(!f.detail->isVisible());
        QVERIFY(f.loc->cmdViewDetail->isEnabled());
    }

    // A contact known by its band alone: an empty frequency cell, and its
    // detail shows the band with an empty frequency.
    void detailOfABandOnlyContact_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<QString>("shown");
        // The label depends on the stored band number: 17 is shown bare, whereas 2 gets its unit
        // and -7000 appears as 70cm, each after one blank.
        QTest::newRow("17 m") << 17 << " 17";
        QTest::newRow("70 cm by its name") << -7000 << " 70cm";
        QTest::newRow("2 m") << 2 << " 2m";
    }
    void detailOfABandOnlyContact()
    {
        QFETCH(int, band);
        QFETCH(QString, shown);
        Fixture f;
        // The frequency is a real null in the log, not 0, so the lookup for the detail cannot rely
        // on comparing numbers.
        test::addContact(f.log, {{"CallSign", "JA3BND"}, {"Frequency", QVariant()}, {"Band", band},
                                 {"US", "N"}, {"State", ""}, {"Location", "Kobe"}});
        f.loc->optNonUS->click();
        f.typePrefix(QStringLiteral("JA3"));
        f.loc->cmdQuery->click();
        QCOMPARE(f.calls(), QStringList{"JA3BND"});
        // An empty cell, where a null turned into a number would show a 0.
        QCOMPARE(f.loc->gridModel->cell(0, 1), QString());
        // No row is selected first: after a query that found something, View Detail works straight
        // away.
        f.loc->cmdViewDetail->click();
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.lastText()));
        QCOMPARE(f.ui.modals.size(), 1);
        // The empty text stands for "no frequency" and must still lead to the contact; the Kobe
        // check below proves the right one was loaded.
        QCOMPARE(f.loc->psFrequency, QString());
        QCOMPARE(f.detail->txtFreq->text(), QString());
        QCOMPARE(f.detail->lblBand->text(), shown);
        QCOMPARE(f.detail->txtLocation->text(), QStringLiteral("Kobe"));
    }

    void detailOfAVanishedContact()
    {
        Fixture f;
        f.loc->optNonUS->click();
        f.typePrefix(QStringLiteral("TU"));
        f.loc->cmdQuery->click();
        QCOMPARE(f.calls(), (QStringList{"TU2AB"}));
        // The database object lasts only for this statement, so the test holds no connection when
        // the window reads the log again. The grid still shows the deleted contact.
        Database::open(f.log)->execute(QStringLiteral("DELETE FROM dx_contact WHERE CallSign = 'TU2AB'"));
        f.loc->cmdViewDetail->click();
        QCOMPARE(f.ui.lastText(), QStringLiteral("Empty Database - No Contacts Entered"));
        // The lookup comes before the window opens, so a missing contact gives a message and no
        // empty detail window.
        QVERIFY(f.ui.modals.isEmpty());
    }

    void missingCountryFile()
    {
        Fixture f(false);
        QCOMPARE(f.loc->cboCountry->count(), 0);
        // The US mode works without it.
        f.loc->cboState->setEditText(QStringLiteral("MA"));
        f.loc->cmdQuery->click();
        QCOMPARE(f.calls(), (QStringList{"JA9US", "W1AW"}));
        QVERIFY(f.ui.messages.isEmpty());
        // The non-US query lists, then reports the missing file.
        f.loc->optNonUS->click();
        f.typePrefix(QStringLiteral("JA"));
        f.loc->cmdQuery->click();
        // The contacts come from the log and are listed although the country lookup then fails.
        QCOMPARE(f.calls(), (QStringList{"JA1ABC", "JA2XYZ"}));
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(f.ui.messages[0].title, QStringLiteral("Error"));
        QVERIFY2(f.ui.lastText().contains(QStringLiteral("dxcc.mdb")), qPrintable(f.ui.lastText()));
        // The busy state must end on the failing path too.
        QVERIFY(!f.ui.busy);
        // Once the file is there, the chooser fills when the window is shown again.
        test::installCountryFixture(f.home);
        // The chooser is filled on showing, so the window is hidden to make the next show() a real
        // one.
        f.loc->hide();
        f.loc->show();
        QVERIFY(f.loc->cboCountry->findText(QStringLiteral("Japan")) >= 0);
    }

    void returnKeepsEverything()
    {
        Fixture f;
        f.loc->show();
        f.loc->optNonUS->click();
        f.typePrefix(QStringLiteral("JA"));
        f.loc->cmdQuery->click();
        f.loc->cmdReturn->click();
        QVERIFY(!f.loc->isVisible());
        // Showing again must not reset the mode, the rows or the boxes.
        f.loc->show();
        QVERIFY(f.loc->optNonUS->isChecked());
        QCOMPARE(f.calls(), (QStringList{"JA1ABC", "JA2XYZ"}));
        // Showing can fill the country chooser, as missingCountryFile() relies on, so this also
        // checks that the country already chosen survives it.
        QCOMPARE(f.countryFields(), kJapan);
    }
};

DX_TEST_MAIN(TestLocation)
#include "tst_location.moc"
