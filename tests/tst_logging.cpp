// Logging a contact through the main window: frequency entry, New and
// Cancel, equipment, save and delete with their checks and failures.
#include "LocaleScope.h"
#include "MainWindowFixture.h"

#include "logging/EquipmentDialog.h"
#include "shared/DateText.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTextEdit>
#include <QTimer>

using namespace dx;
using test::MainWindowFixture;

namespace {
// Sends a real mouse press and release, so focus moves to the clicked widget and the box left
// behind runs its leave handling. Tests that must not move the focus call click() on the button
// instead. The check box test goes by class name and aims 6 pixels from the left at half height,
// because the middle of a wide check box can lie beyond its caption, where a click toggles
// nothing.
void clickOn(QWidget* w)
{
    // A check box takes clicks on its box and caption, at its left end.
    if (w->inherits("QCheckBox"))
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    else
        QTest::mouseClick(w, Qt::LeftButton);
}
// A foreign contact typed after New, ready to save.
void typeForeign(DXMain& w, const QString& call, const QString& freq = "14.2")
{
    // New has to come first: it blanks the call sign and the other entry boxes, so text typed
    // before it would be lost.
    clickOn(w.cmdNew);
    MainWindowFixture::retype(w.txtFreq, freq);
    MainWindowFixture::retype(w.cboCallSign, call);
    MainWindowFixture::retype(w.cboLocation, "Paris");
    // The state stays empty on purpose. A contact without a state must carry N in the US box, and
    // leaving the state box with the focus call below is what fills that in; without that step the
    // save would be refused.
    MainWindowFixture::retype(w.cboState, "");
    MainWindowFixture::focus(w.txtqsl_mgr); // leaving the state box sets US
}
} // namespace

// Drives the real main window through mouse and key events and then compares three things: what
// the widgets show, which messages were raised, and which row reached the log. Each test builds
// its own fixture, so no log or window is carried from one to the next. Qt Test finds the private
// slots by name and pairs a function with its rows through the _data suffix, wherever the two
// stand in the class. The test functions depend on exact message texts and box formats, so a
// change of wording in the window shows up here.
class TestLogging : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and again before each data row. The hook is
    // static, so it is set before a window exists; the replacement ignores its argument and
    // returns 0.
    void init() { DXMain::qrzInit = [](const QByteArray&) { return 0; }; }

    // Follows one US contact from New to the stored row and checks the normalising on the way: the
    // call sign is trimmed and upper-cased (" k1abc " becomes K1ABC), the location and state are
    // upper-cased, and the date typed as 12/22/2026 is stored as 2026-12-22.
    void typedContactLandsInLog()
    {
        MainWindowFixture f;
        // A stored contact makes the window start by showing it; over an empty log it would start
        // ready for a first entry, which is another path.
        f.add({{"CallSign", "W9XYZ"}});
        DXMain& w = f.start();
        // The handler plays the operator inside the modal dialog and must be queued before Equip
        // is clicked, because control does not come back to the test while the dialog is open. The
        // cast holds because the equipment dialog is the one this test opens.
        f.ui.modalHandlers.push_back([](QDialog* d) {
            auto* eq = static_cast<EquipmentDialog*>(d);
            clickOn(eq->optAntenna[EquipmentDialog::kOther]);
            QTest::keyClicks(eq->txtAntOther, "HEXBEAM");
            QTest::keyClicks(eq->txtPower, "100");
            QTest::keyClicks(eq->txtRig, "ic 7300");
            clickOn(eq->cmdReturn);
            return int(QDialog::Accepted);
        });
        clickOn(w.cmdNew);
        QVERIFY(w.IsNew);
        // The box shows four decimals once it is left, so 14.2 becomes 14.2000, while the row
        // further down still holds the plain number 14.2.
        MainWindowFixture::type(w.txtFreq, "14.2");
        MainWindowFixture::type(w.cboCallSign, " k1abc ");
        QCOMPARE(w.txtFreq->text(), QStringLiteral("14.2000"));
        QCOMPARE(w.lblFreq->text(), QStringLiteral("20 Meters"));
        MainWindowFixture::retype(w.txtDate, "12/22/2026");
        // The time was filled in by New, so it is read from the box here and compared with the
        // stored row later rather than being written out as a constant.
        const QString time = w.txtTime->text();
        MainWindowFixture::type(w.cboLocation, "boston");
        MainWindowFixture::type(w.cboState, "ma");
        clickOn(w.chkQSL); // leaving the state box: US becomes Y
        QCOMPARE(w.txtUS->text(), QStringLiteral("Y"));
        MainWindowFixture::type(w.txtqsl_mgr, "W1QSL");
        // The entry is looked up by its text, so the test does not depend on the order of the
        // list. A text that is missing gives -1, which would clear the selection and fail the
        // comparison with the row.
        w.cboLocType->setCurrentIndex(w.cboLocType->findText("Mobile"));
        MainWindowFixture::type(w.txtComment, "Nice QSO");
        MainWindowFixture::type(w.txtSignal, "59");
        MainWindowFixture::type(w.RSTr, " 57 ");
        w.cboMode->setCurrentIndex(w.cboMode->findText("CW"));
        clickOn(w.cmdEquip);
        QVERIFY(w.cmdSave->isEnabled());
        clickOn(w.cmdSave);

        QCOMPARE(w.lblMessage->text(), QStringLiteral("Data Saved."));
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.count(), 2);
        // The window has already gone back to the first contact by now, so the new row is fetched
        // by the last id and not through what is on screen.
        const QVariantMap r = f.row(f.lastId());
        QCOMPARE(r["Frequency"].toDouble(), 14.2);
        QCOMPARE(r["Band"].toInt(), 20);
        QCOMPARE(r["CallSign"].toString(), QStringLiteral("K1ABC"));
        QCOMPARE(r["ContactDate"].toString(), QStringLiteral("2026-12-22"));
        QCOMPARE(r["Location"].toString(), QStringLiteral("BOSTON"));
        QCOMPARE(r["ContactTime"].toString(), time);
        QCOMPARE(r["Comment"].toString(), QStringLiteral("Nice QSO"));
        QCOMPARE(r["Signal"].toString(), QStringLiteral("59"));
        QCOMPARE(r["Antenna"].toString(), QStringLiteral("Other"));
        QCOMPARE(r["Rig"].toString(), QStringLiteral("IC 7300"));
        QCOMPARE(r["RSTr"].toString(), QStringLiteral("57"));
        QCOMPARE(r["Mode"].toString(), QStringLiteral("CW"));
        QCOMPARE(r["Power"].toDouble(), 100.0);
        QCOMPARE(r["US"].toString(), QStringLiteral("Y"));
        // The call area comes from the first digit of the call sign: K1ABC gives 1. It is filled
        // for a US contact and left empty for a foreign one.
        QCOMPARE(r["StateDesig"].toString(), QStringLiteral("1"));
        QCOMPARE(r["LocType"].toString(), QStringLiteral("Mobile"));
        QCOMPARE(r["State"].toString(), QStringLiteral("MA"));
        QCOMPARE(r["AntennaOther"].toString(), QStringLiteral("HEXBEAM"));
        QCOMPARE(r["QSL"].toInt(), 1);
        QCOMPARE(r["QSL_Mgr"].toString(), QStringLiteral("W1QSL"));
        // The window shows the first contact again, with lists and grid rebuilt.
        QVERIFY(!w.IsNew);
        // After an insert the first contact of the log is on show, not the one just saved. A
        // further Save would therefore update W9XYZ and not add K1ABC a second time.
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("W9XYZ"));
        QCOMPARE(w.callSignList->stringList(), (QStringList{"W9XYZ", "K1ABC"}));
        QCOMPARE(w.gridModel->rowCount(), 2);
        QCOMPARE(w.lblCount->text(), QStringLiteral(" 2"));
    }

    // The name and grid square beside the call sign: shown, saved with a new
    // contact and an update; a mode changed by hand drops the submode kept
    // with the old one, an unchanged mode keeps it.
    void nameAndGridSavedAndShown()
    {
        MainWindowFixture f;
        // The stored submode belongs to the stored mode. Saving with the mode untouched has to
        // keep MFSK99, although the window is not asked to show it here.
        const qint64 id = f.add({{"CallSign", "W9XYZ"}, {"Name", "Ann"}, {"Grid", "EN52"}, {"Mode", "MFSK"},
                                 {"Submode", "MFSK99"}});
        DXMain& w = f.start();
        QCOMPARE(w.txtName->text(), QStringLiteral("Ann"));
        QCOMPARE(w.txtGrid->text(), QStringLiteral("EN52"));
        QCOMPARE(w.txtName->accessibleName(), QStringLiteral("Name"));
        QCOMPARE(w.txtGrid->accessibleName(), QStringLiteral("Grid Square"));
        MainWindowFixture::retype(w.txtName, "Anne");
        clickOn(w.cmdSave);
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.messages().join(u'|')));
        QCOMPARE(f.row(id)["Name"].toString(), QStringLiteral("Anne"));
        QCOMPARE(f.row(id)["Grid"].toString(), QStringLiteral("EN52"));
        QCOMPARE(f.row(id)["Submode"].toString(), QStringLiteral("MFSK99"));
        // Changing the mode to CW makes the old submode meaningless, so the save has to write null
        // and not leave MFSK99 beside CW. The same row is still on show after the first save,
        // which is why the id can be reused.
        w.cboMode->setCurrentIndex(w.cboMode->findText("CW"));
        clickOn(w.cmdSave);
        QCOMPARE(f.row(id)["Mode"].toString(), QStringLiteral("CW"));
        QVERIFY(f.row(id)["Submode"].isNull());

        typeForeign(w, "DL1ABC");
        // New must blank the name of the contact shown before, or Anne would be saved with DL1ABC.
        QCOMPARE(w.txtName->text(), QString());
        MainWindowFixture::type(w.txtName, "Hans");
        MainWindowFixture::type(w.txtGrid, "JO62");
        clickOn(w.cmdSave);
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.messages().join(u'|')));
        QCOMPARE(f.row(f.lastId())["Name"].toString(), QStringLiteral("Hans"));
        QCOMPARE(f.row(f.lastId())["Grid"].toString(), QStringLiteral("JO62"));
    }

    // Takes the frequency box through its ways of being left: a valid value, a value outside the
    // bands, empty with a call sign, and empty without one. The steps share one window and build
    // on each other, so messages are cleared between them and their order matters.
    void frequencyBoxLeave()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}, {"Frequency", 7.05}, {"Band", 40}});
        DXMain& w = f.start();
        clickOn(w.cmdNew);
        // A letter never reaches the box; the next accepted key clears the note.
        MainWindowFixture::type(w.txtFreq, "14a");
        // The refused letter leaves the digits before it in place, so typing .2 afterwards
        // completes 14.2. The equipment dialog's power box behaves differently and is emptied by a
        // bad character.
        QCOMPARE(w.txtFreq->text(), QStringLiteral("14"));
        QCOMPARE(w.lblMessage->text(), QStringLiteral("Frequency Values Must Be Numeric"));
        QTest::keyClicks(w.txtFreq, ".2");
        QCOMPARE(w.lblMessage->text(), QString());
        MainWindowFixture::focus(w.txtDate);
        QCOMPARE(w.txtFreq->text(), QStringLiteral("14.2000"));
        QCOMPARE(w.lblFreq->text(), QStringLiteral("20 Meters"));
        // The label carries the band number in its tag property beside the readable text: 20 for
        // 20 Meters, and an empty string when no band matches.
        QCOMPARE(w.lblFreq->property("tag").toString(), QStringLiteral("20"));
        QVERIFY(w.cmdCancel->isEnabled());
        QVERIFY(f.ui.messages.isEmpty());

        // Outside every band: the message, the focus back, the box normalised.
        MainWindowFixture::retype(w.txtFreq, "0.5");
        MainWindowFixture::focus(w.txtDate);
        QCOMPARE(f.messages(), QStringList{"Entered Frequency Value is not in the Ham Bands."});
        // Normalising writes no leading zero: 0.5 comes back as .5000. The value is reformatted
        // even though it was refused.
        QCOMPARE(w.txtFreq->text(), QStringLiteral(".5000"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtFreq));
        QCOMPARE(w.lblFreq->text(), QString()); // followed the typing: no band
        QCOMPARE(w.lblFreq->property("tag").toString(), QString());

        // Empty with a call sign typed while adding.
        f.ui.clear();
        w.txtFreq->clear();
        w.cboCallSign->setEditText("ZZ9ZZ");
        // The check runs when the box loses the focus, so the focus is put into the box first and
        // then moved on to the date. Setting the text alone would not trigger it.
        MainWindowFixture::focus(w.txtFreq);
        MainWindowFixture::focus(w.txtDate);
        QCOMPARE(f.messages(), QStringList{"Error in Frequency Value."});
        QCOMPARE(w.txtFreq->text(), QString());

        // Both empty: the first contact of the log comes back, silently.
        f.ui.clear();
        w.cboCallSign->setEditText(QString());
        MainWindowFixture::focus(w.txtFreq);
        MainWindowFixture::focus(w.txtDate);
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("W9XYZ"));
        // A stored frequency is shown as it is, 7.05; the four-decimal form appears only once the
        // operator has been in the box and left it.
        QCOMPARE(w.txtFreq->text(), QStringLiteral("7.05"));
        QVERIFY(f.ui.messages.isEmpty());
    }

    // The band label follows each edit of the frequency box, without the
    // out-of-band message (that waits for leaving the box or saving).
    void bandLabelFollowsTyping_data()
    {
        QTest::addColumn<bool>("bandOnly"); // a contact stored with its band alone is shown
        QTest::addColumn<QString>("typed"); // "" types a digit and deletes it
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tag");
        QTest::newRow("14.07") << false << "14.07" << "20 Meters" << "20";
        QTest::newRow("3.5") << false << "3.5" << "80 Meters" << "80";
        // 13.98 lies just under the 20 metre band, so a lookup that rounded to the nearest band
        // would wrongly give 20 Meters here.
        QTest::newRow("just below a band edge") << false << "13.98" << "" << "";
        QTest::newRow("empty") << false << "" << "" << "";
        QTest::newRow("out of band") << false << "0.5" << "" << "";
        QTest::newRow("band-only contact, typed over") << true << "7.02" << "40 Meters" << "40";
        QTest::newRow("band-only contact, emptied again") << true << "" << "20 Meters" << "20";
        QTest::newRow("60 m") << false << "5.357" << "60 Meters" << "60";
        QTest::newRow("2 m") << false << "144.36" << "2 Meters" << "2";
        // The metre bands in these rows use their metres as the number; 70 Centimeters is held as
        // -7000, so code that handles band numbers must accept negative values.
        QTest::newRow("70 cm") << false << "435.8" << "70 Centimeters" << "-7000";
        QTest::newRow("between 2 m and 1.25 m") << false << "150" << "" << "";
    }

    // A band beyond the ten is saved with its number and shown by its label,
    // also when the contact is known by its band alone.
    void otherBandSavedAndShown()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "JA1SAT"}, {"Band", -7000}, {"Frequency", QVariant()}});
        DXMain& w = f.start();
        QCOMPARE(w.txtFreq->text(), QString());
        QCOMPARE(w.lblFreq->text(), QStringLiteral("70 Centimeters"));
        clickOn(w.cmdSave);
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.messages().join(u'|')));
        // Row 1 is the contact added above, the first of this log. Its band must survive a save
        // with an empty frequency box, since there is no frequency to work it out from.
        QCOMPARE(f.row(1)["Band"].toInt(), -7000);
        // The missing frequency has to stay null. A 0 in its place would turn an unknown value
        // into a wrong one.
        QVERIFY(f.row(1)["Frequency"].isNull());
        typeForeign(w, "DL1ABC", "144.36");
        QCOMPARE(w.lblFreq->text(), QStringLiteral("2 Meters"));
        clickOn(w.cmdSave);
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.messages().join(u'|')));
        QCOMPARE(f.row(f.lastId())["Band"].toInt(), 2);
        QCOMPARE(f.row(f.lastId())["Frequency"].toDouble(), 144.36);
    }
    void bandLabelFollowsTyping()
    {
        QFETCH(bool, bandOnly);
        QFETCH(QString, typed);
        QFETCH(QString, label);
        QFETCH(QString, tag);
        MainWindowFixture f;
        if (bandOnly)
            f.add({{"CallSign", "W1AW"}, {"Band", 20}, {"Frequency", QVariant()}});
        else
            f.add({{"CallSign", "W9XYZ"}, {"Frequency", 7.05}, {"Band", 40}});
        DXMain& w = f.start();
        if (bandOnly) {
            // Shown as stored: the band with an empty box.
            QCOMPARE(w.txtFreq->text(), QString());
            QCOMPARE(w.lblFreq->text(), QStringLiteral("20 Meters"));
        } else {
            clickOn(w.cmdNew);
        }
        MainWindowFixture::focus(w.txtFreq);
        // With the text selected, the first key replaces whatever the box holds instead of adding
        // to it.
        w.txtFreq->selectAll();
        // An empty row needs a real edit: clearing a box that is already empty changes nothing, so
        // no change would be signalled. Typing 7 and deleting it passes through a non-empty value
        // and ends on the empty one.
        if (typed.isEmpty()) {
            QTest::keyClicks(w.txtFreq, "7");
            QTest::keyClick(w.txtFreq, Qt::Key_Backspace);
            QCOMPARE(w.txtFreq->text(), QString());
        } else {
            QTest::keyClicks(w.txtFreq, typed);
        }
        QCOMPARE(w.lblFreq->text(), label);
        QCOMPARE(w.lblFreq->property("tag").toString(), tag);
        // No message may come while typing, not even for 0.5 or 150, since half-typed numbers are
        // often outside every band. The focus check below confirms that the box was not left.
        QCOMPARE(f.messages(), QStringList());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtFreq));
    }

    // Under the operator's language the frequency and power boxes take its
    // decimal separator as well as the point; the frequency box shows the
    // value back with a point, and the save stores what was typed.
    void numbersTypedInOperatorsLanguage_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("freq");
        QTest::addColumn<QString>("power");
        QTest::addColumn<QString>("box"); // the frequency box once left
        QTest::addColumn<bool>("saved");  // as 14.074 MHz and 12.5 W
        QTest::newRow("German point") << QByteArray("de_DE.UTF-8") << "14.074" << "12,5" << "14.0740" << true;
        QTest::newRow("German comma") << QByteArray("de_DE.UTF-8") << "14,074" << "12.5" << "14.0740" << true;
        QTest::newRow("French comma") << QByteArray("fr_FR.UTF-8") << "14,074" << "12,5" << "14.0740" << true;
        QTest::newRow("US point") << QByteArray("en_US.UTF-8") << "14.074" << "12.5" << "14.0740" << true;
        // The US comma is no decimal separator: both boxes refuse it as typed.
        QTest::newRow("US comma") << QByteArray("en_US.UTF-8") << "14,074" << "12,5" << "14074.0000" << false;
    }
    void numbersTypedInOperatorsLanguage()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QString, freq);
        QFETCH(QString, power);
        QFETCH(QString, box);
        QFETCH(bool, saved);
        // The scope is created before the fixture so that the locale is in place while the window
        // is built. Locals are destroyed in reverse order, so the window is also gone before the
        // scope ends.
        test::LocaleScope scope(locale);
        QVERIFY2(scope.ok(), locale.constData());
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}});
        DXMain& w = f.start();
        // The handler keeps a reference to the local power string and is stored in the fixture.
        // That holds because the string is declared earlier and so outlives the fixture.
        f.ui.modalHandlers.push_back([&](QDialog* d) {
            auto* eq = static_cast<EquipmentDialog*>(d);
            QTest::keyClicks(eq->txtPower, power);
            clickOn(eq->cmdReturn);
            return int(QDialog::Accepted);
        });
        typeForeign(w, "DL1ABC", freq);
        QCOMPARE(w.txtFreq->text(), box);
        clickOn(w.cmdEquip);
        if (!saved) {
            // The frequency message comes first because the box is left before the dialog opens.
            // Reading it with value(0) gives an empty string when the list is empty, so a missing
            // message fails the comparison instead of stopping the program.
            QCOMPARE(f.messages().value(0), QStringLiteral("Entered Frequency Value is not in the Ham Bands."));
            QVERIFY(f.messages().contains(QStringLiteral("Only Numbers May Be Entered")));
            clickOn(w.cmdSave);
            QCOMPARE(f.count(), 1);
            return;
        }
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.messages().join(u'|')));
        QCOMPARE(w.lblFreq->text(), QStringLiteral("20 Meters"));
        clickOn(w.cmdSave);
        QCOMPARE(w.lblMessage->text(), QStringLiteral("Data Saved."));
        const QVariantMap r = f.row(f.lastId());
        QCOMPARE(r["CallSign"].toString(), QStringLiteral("DL1ABC"));
        // The row must hold 14.074 and 12.5 whichever separator was used, so the language affects
        // only the typing and not what is stored.
        QCOMPARE(r["Frequency"].toDouble(), 14.074);
        QCOMPARE(r["Band"].toInt(), 20);
        QCOMPARE(r["Power"].toDouble(), 12.5);
    }

    // A stored contact shown and its frequency box left: the value shown is
    // read back as stored, whatever the language, so no band message comes
    // and a save keeps the frequency.
    void shownFrequencyLeftUnderLanguages_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("German") << QByteArray("de_DE.UTF-8");
        QTest::newRow("French") << QByteArray("fr_FR.UTF-8");
        QTest::newRow("US") << QByteArray("en_US.UTF-8");
    }
    // Guards the round trip from number to text and back. If the value were shown with one
    // separator and read with another, 24.955 could turn into 24955, and leaving the box would
    // raise the band message on a contact nobody had edited.
    void shownFrequencyLeftUnderLanguages()
    {
        QFETCH(QByteArray, locale);
        test::LocaleScope scope(locale);
        QVERIFY2(scope.ok(), locale.constData());
        MainWindowFixture f;
        f.add({{"CallSign", "VK2ABC"}, {"Frequency", 24.955}, {"Band", 12}, {"Power", 7.5}});
        DXMain& w = f.start();
        QCOMPARE(w.txtFreq->text(), QStringLiteral("24.955"));
        // Going in and out without typing is enough to have the box read back and reformatted:
        // 24.955 becomes 24.9550 and the band stays 12.
        MainWindowFixture::focus(w.txtFreq);
        MainWindowFixture::focus(w.txtDate);
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.messages().join(u'|')));
        QCOMPARE(w.txtFreq->text(), QStringLiteral("24.9550"));
        QCOMPARE(w.lblFreq->text(), QStringLiteral("12 Meters"));
        clickOn(w.cmdSave);
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.messages().join(u'|')));
        const QVariantMap r = f.row(1);
        QCOMPARE(r["Frequency"].toDouble(), 24.955);
        QCOMPARE(r["Band"].toInt(), 12);
        QCOMPARE(r["Power"].toDouble(), 7.5);
    }

    // Shows what New blanks, what it keeps and which buttons it switches, and then that Cancel
    // restores the stored contact and leaves the band check relaxed.
    void newThenCancel()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}, {"ContactTime", "01:02 AM"}, {"ContactDate", "2025-01-31"},
               {"Mode", "CW"}, {"QSL", 1}, {"Band", 160}});
        DXMain& w = f.start();
        QVERIFY(w.chkQSL->isChecked());
        QCOMPARE(w.lblFreq->text(), QStringLiteral("160 Meters"));
        clickOn(w.cmdNew);
        QCOMPARE(w.cboCallSign->currentText(), QString());
        // The expected date comes from the fixture's clock, so the comparison does not depend on
        // the day the test is run.
        QCOMPARE(w.txtDate->text(), shortDate(f.clock.date()));
        QVERIFY(!w.txtTime->text().isEmpty());
        QCOMPARE(w.cboMode->currentText(), QStringLiteral("CW")); // kept
        QVERIFY(w.chkQSL->isChecked());                          // kept
        // While a new contact is being entered there is no stored row to delete, so Delete is off
        // until Cancel or a save brings one back.
        QVERIFY(!w.cmdDelete->isEnabled());
        QVERIFY(w.cmdSave->isEnabled() && w.cmdEquip->isEnabled() && w.cmdCancel->isEnabled());
        clickOn(w.cmdCancel);
        QVERIFY(!w.IsNew);
        // This flag is what lets the next out-of-band value leave the box without a message. The
        // save makes its own check, so the flag must not be relied on to keep bad values out or to
        // let them in.
        QVERIFY(w.SkipBandCheck);
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("W9XYZ"));
        QCOMPARE(w.txtTime->text(), QStringLiteral("01:02 AM"));
        // The date is stored as 2025-01-31 and shown without padding as 1/31/2025.
        QCOMPARE(w.txtDate->text(), QStringLiteral("1/31/2025"));
        // After Cancel a frequency outside every band passes the box silently...
        MainWindowFixture::retype(w.txtFreq, "100");
        MainWindowFixture::focus(w.txtDate);
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(w.txtFreq->text(), QStringLiteral("100.0000"));
        QCOMPARE(w.lblFreq->text(), QString()); // no band for what was typed
        // ...but never into the log.
        const QVariantMap before = f.row(1);
        clickOn(w.cmdSave);
        QCOMPARE(f.messages(), QStringList{"Entered Frequency Value is not in the Ham Bands."});
        QCOMPARE(f.row(1), before);
    }

    // No way through the window adds a contact the operator did not type:
    // once a stored contact is back on screen the entry is browsing, and a
    // click on Cancel is never swallowed by the frequency box's check.
    void noContactSavedTwice_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("New, click Cancel, Save") << "cancel";
        QTest::newRow("New, Tab out of the empty frequency, Save") << "tab";
        QTest::newRow("New, out-of-band frequency, click Cancel, Save") << "outOfBand";
    }
    // Three ways lead back from New to a stored contact, and each ends with a click on Save. If
    // IsNew were still set at that point, the save would insert a copy of the contact on screen.
    void noContactSavedTwice()
    {
        QFETCH(QString, path);
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}, {"Frequency", 7.05}, {"Band", 40}, {"US", "N"}, {"Location", "Paris"}});
        f.add({{"CallSign", "K1ABC"}, {"Frequency", 14.2}, {"Band", 20}, {"US", "N"}, {"Location", "Rome"}});
        DXMain& w = f.start();
        const QVariantMap first = f.row(1);
        clickOn(w.cmdNew);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtFreq));
        if (path == QLatin1String("tab")) {
            // Leaving the untouched box with no call sign entered gives up the new entry and shows
            // the first contact again, without a message.
            QTest::keyClick(w.txtFreq, Qt::Key_Tab);
            QVERIFY(f.ui.messages.isEmpty());
        } else {
            if (path == QLatin1String("outOfBand")) {
                QTest::keyClicks(w.txtFreq, "100");
                // Tab brings the message and sends the focus back into the box. The click on
                // Cancel below then leaves the same bad value once more, and this time the check
                // must not hold it back.
                QTest::keyClick(w.txtFreq, Qt::Key_Tab);
                QCOMPARE(f.messages(), QStringList{"Entered Frequency Value is not in the Ham Bands."});
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtFreq));
                f.ui.clear();
            }
            clickOn(w.cmdCancel);
            QVERIFY(f.ui.messages.isEmpty()); // the box's check stayed quiet
        }
        QVERIFY(!w.IsNew);
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("W9XYZ"));
        clickOn(w.cmdSave);
        QCOMPARE(f.count(), 2LL);
        // Save on the shown contact is an update, and with nothing edited it must write back the
        // values that were there. Comparing the full row catches any field that changes on its way
        // through the window.
        QCOMPARE(f.row(1), first);
        QCOMPARE(w.gridModel->rowCount(), 2);
    }

    // Quit from a frequency outside every band ends the program at once: the
    // box's check does not hold the click back.
    void quitFromAnOutOfBandFrequency()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}});
        DXMain& w = f.start();
        clickOn(w.cmdNew);
        QTest::keyClicks(w.txtFreq, "100");
        clickOn(w.cmdQuit);
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.ends, 1);
        QCOMPARE(f.count(), 1LL);
    }

    // The rows pair a state with the US box. A state requires exactly Y and no state requires
    // exactly N; YES is refused in both cases, so only the single letter counts.
    void saveRefusals_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("us");
        QTest::addColumn<QString>("freq");
        QTest::addColumn<QString>("message");
        const QString needY = "Must Enter a 'Y' in the 'US' field for this Contact";
        const QString needN = "Must Enter a 'N' in the 'US' field for this Foreign Contact";
        QTest::newRow("no US") << "MA" << "" << "14.2" << "Enter a 'Y' or 'N' in the US text box ...";
        QTest::newRow("state with N") << "MA" << "N" << "14.2" << needY;
        QTest::newRow("no state with Y") << "" << "Y" << "14.2" << needN;
        QTest::newRow("state with YES") << "MA" << "YES" << "14.2" << needY;
        QTest::newRow("no state with YES") << "" << "YES" << "14.2" << needN;
        QTest::newRow("out of band") << "" << "N" << "0.5" << "Entered Frequency Value is not in the Ham Bands.";
    }
    // A save or delete the window follows by itself lets no work queued
    // meanwhile run inside it (a slice of the standings' reading in the
    // background): every save of a session costs the same.
    void followedChangeRunsNoQueuedWork_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<qint64>("count");
        // The log starts with two contacts, so a new one gives 3, an edit leaves 2 and a deletion
        // gives 1. The grid must show the same number straight after the click.
        QTest::newRow("new contact") << "new" << qint64(3);
        QTest::newRow("edited contact") << "edit" << qint64(2);
        QTest::newRow("deleted contact") << "delete" << qint64(1);
    }
    void followedChangeRunsNoQueuedWork()
    {
        QFETCH(QString, change);
        QFETCH(qint64, count);
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}, {"Frequency", 7.05}, {"Band", 40}, {"US", "N"}, {"Location", "Paris"}});
        f.add({{"CallSign", "K1ABC"}, {"Frequency", 14.2}, {"Band", 20}, {"US", "N"}, {"Location", "Rome"}});
        DXMain& w = f.start();
        // The typing is done before the timer is set. Anything that processed events during the
        // entry could otherwise fire the timer early and spoil the result.
        if (change == QLatin1String("new"))
            typeForeign(w, "DL1ABC");
        else if (change == QLatin1String("edit"))
            MainWindowFixture::retype(w.txtComment, "edited");
        f.ui.clear();
        bool ran = false;
        // A zero timer fires as soon as events are processed. It is therefore a probe: if the save
        // or delete ran the event loop inside itself, ran would already be true when the click
        // returns.
        QTimer::singleShot(0, &w, [&ran] { ran = true; });
        if (change == QLatin1String("delete")) {
            f.ui.answers.push_back(MsgResult::Yes);
            // click() runs the connected slots directly and returns when they are done, so the
            // test itself gives queued work no chance to run.
            w.cmdDelete->click();
        } else {
            w.cmdSave->click();
        }
        QCOMPARE(f.count(), count);
        QCOMPARE(w.gridModel->rowCount(), int(count));
        QVERIFY(!ran);
        // Letting events through now must fire the timer. This proves that it was pending all
        // along and that the check before it was not passed by a timer that never worked.
        QCoreApplication::processEvents();
        QVERIFY(ran);
    }

    void saveRefusals()
    {
        QFETCH(QString, state);
        QFETCH(QString, us);
        QFETCH(QString, freq);
        QFETCH(QString, message);
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}});
        DXMain& w = f.start();
        clickOn(w.cmdNew);
        MainWindowFixture::retype(w.txtFreq, freq);
        MainWindowFixture::retype(w.cboCallSign, "K1ABC");
        // State and US are set without moving the focus through the state box, whose leave
        // handling would fill in the US box and hide the mismatch this row is about.
        w.cboState->setEditText(state);
        w.txtUS->setText(us);
        // An out-of-band row may already have raised its message when the frequency box was left.
        // Clearing it makes sure that the message compared below comes from the save.
        f.ui.clear();
        w.cmdSave->click();
        QCOMPARE(f.messages(), QStringList{message});
        QCOMPARE(f.count(), 1);
        // A refusal leaves the entry open: IsNew stays set and the call sign stays in place, so
        // the operator can correct it and save again.
        QVERIFY(w.IsNew);
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("K1ABC"));
    }

    // The two ways of saving trim different fields. An insert stores " 59 " as "59" and keeps the
    // spaces around the comment; an update keeps " 59 " and stores the comment as "hello". The
    // test pins both, so code shared between them must keep the difference.
    void insertAndUpdateTrimDifferently()
    {
        MainWindowFixture f;
        DXMain& w = f.start(); // empty log: the first contact is entered here
        QVERIFY(w.NoDataInDX);
        typeForeign(w, "F5ABC");
        MainWindowFixture::retype(w.RSTr, " 59 ");
        MainWindowFixture::retype(w.txtComment, " hello ");
        clickOn(w.cmdSave);
        QCOMPARE(w.lblMessage->text(), QStringLiteral("Data Saved."));
        QVariantMap r = f.row(f.lastId());
        QCOMPARE(r["RSTr"].toString(), QStringLiteral("59"));
        QCOMPARE(r["Comment"].toString(), QStringLiteral(" hello "));
        QCOMPARE(r["StateDesig"].toString(), QString()); // non-US: no call area
        // The first contact of the log is on show now: saving updates it.
        QVERIFY(!w.NoDataInDX);
        // The label holds the id of the contact on show. It matches the row just inserted, so the
        // next save goes to that row and the count stays at 1.
        QCOMPARE(w.lblID->text(), QString::number(f.lastId()));
        MainWindowFixture::retype(w.RSTr, " 59 ");
        MainWindowFixture::retype(w.txtComment, " hello ");
        clickOn(w.cmdSave);
        QCOMPARE(f.count(), 1);
        r = f.row(f.lastId());
        QCOMPARE(r["RSTr"].toString(), QStringLiteral(" 59 "));
        QCOMPARE(r["Comment"].toString(), QStringLiteral("hello"));
    }

    // Opens the equipment dialog before any contact exists and then saves the first one. The
    // antenna is never chosen by hand, so the LongWire in the row comes from the dialog's default.
    void firstContactOfEmptyLog()
    {
        MainWindowFixture f;
        DXMain& w = f.start();
        f.ui.modalHandlers.push_back([](QDialog* d) {
            clickOn(static_cast<EquipmentDialog*>(d)->cmdReturn);
            return int(QDialog::Accepted);
        });
        clickOn(w.cmdEquip); // works on the empty log too
        QCOMPARE(w.equipment()->chosenAntenna(), EquipmentDialog::kLongWire);
        f.activate(); // the window manager's part once the dialog is gone
        typeForeign(w, "DL1AAA");
        clickOn(w.cmdSave);
        QCOMPARE(f.count(), 1);
        // The window is what a start over a one-contact log gives.
        QVERIFY(!w.NoDataInDX);
        QVERIFY(!w.IsNew);
        QCOMPARE(w.callSignList->stringList(), QStringList{"DL1AAA"});
        QCOMPARE(w.gridModel->rowCount(), 1);
        QCOMPARE(w.lblCount->text(), QStringLiteral(" 1"));
        QCOMPARE(w.windowTitle(), QStringLiteral("VO Verirudi Skyvane "));
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("DL1AAA"));
        QCOMPARE(w.lblMessage->text(), QStringLiteral("Data Saved."));
        QCOMPARE(f.row(f.lastId())["Antenna"].toString(), QStringLiteral("LongWire"));
    }

    void failedSaveKeepsTheEntry_data()
    {
        QTest::addColumn<bool>("lockLog");
        QTest::newRow("unreadable date") << false;
        QTest::newRow("locked log") << true;
    }
    // Both failures must report one error, add no row and leave the entry as typed, so that the
    // same entry can be saved once the cause is gone.
    void failedSaveKeepsTheEntry()
    {
        QFETCH(bool, lockLog);
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}});
        DXMain& w = f.start();
        typeForeign(w, "F5ABC");
        if (!lockLog)
            MainWindowFixture::retype(w.txtDate, "13/45/2026");
        MainWindowFixture::retype(w.txtComment, "keep me");
        // This is a second connection to the same log. Its exclusive transaction locks out the
        // window's write, which is how a log held by another program is imitated.
        auto locker = Database::open(f.log);
        if (lockLog)
            locker->execute("BEGIN EXCLUSIVE");
        clickOn(w.cmdSave);
        // The lock has to be released before the count is read and before the second save, both of
        // which need the log again.
        if (lockLog)
            locker->execute("ROLLBACK");
        QCOMPARE(f.ui.messages.size(), 1);
        QVERIFY(f.ui.messages[0].text.startsWith("Save Error\r\nError # "));
        if (!lockLog) // the box says the form a date is typed in
            QVERIFY2(f.ui.messages[0].text.endsWith("Type mismatch: '13/45/2026' is not a date; type it as mm/dd/yyyy."),
                     qPrintable(f.ui.messages[0].text));
        QCOMPARE(f.ui.messages[0].title, QStringLiteral("Error"));
        QCOMPARE(w.lblMessage->text(), QStringLiteral("Error on Save ..."));
        QCOMPARE(f.count(), 1);
        QVERIFY(w.IsNew);
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("F5ABC"));
        QCOMPARE(w.txtComment->toPlainText(), QStringLiteral("keep me"));
        // Corrected, the same entry saves.
        MainWindowFixture::retype(w.txtDate, "12/22/2026");
        clickOn(w.cmdSave);
        QCOMPARE(f.count(), 2);
        QCOMPARE(f.row(f.lastId())["Comment"].toString(), QStringLiteral("keep me"));
    }

    // Follows the equipment dialog while the contact on show changes, from an antenna with free
    // text to a listed one and on to one that is not in the list.
    void antennaOfTheShownContact()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "AA1A"}, {"Antenna", "Other"}, {"AntennaOther", "HEXBEAM"}});
        f.add({{"CallSign", "BB2B"}, {"Antenna", "Dipole"}});
        f.add({{"CallSign", "CC3C"}, {"Antenna", "Loop"}}); // matches no option
        DXMain& w = f.start();
        EquipmentDialog* eq = w.equipment();
        QCOMPARE(eq->chosenAntenna(), EquipmentDialog::kOther);
        // The dialog is not open at this point, so isVisible() would be false for everything in
        // it. isVisibleTo(eq) tells whether the box would show if the dialog did.
        QVERIFY(eq->txtAntOther->isVisibleTo(eq));
        QCOMPARE(eq->txtAntOther->text(), QStringLiteral("HEXBEAM"));
        clickOn(w.cmdNext);
        QCOMPARE(eq->chosenAntenna(), 3);
        QVERIFY(!eq->txtAntOther->isVisibleTo(eq));
        // Dipole after Other: the other-antenna text is not written.
        clickOn(w.cmdSave);
        // HEXBEAM came from the contact shown before. Saving the Dipole contact must not carry
        // that text into its row.
        QCOMPARE(f.row(2)["AntennaOther"].toString(), QString());
        QCOMPARE(f.row(2)["Antenna"].toString(), QStringLiteral("Dipole"));
        // A stored antenna no option matches shows no option and is kept.
        clickOn(w.cmdLast);
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("CC3C"));
        // -1 means that no option is chosen. A save in this state must leave Loop in the row and
        // not replace it with a default or an empty text.
        QCOMPARE(eq->chosenAntenna(), -1);
        clickOn(w.cmdSave);
        QCOMPARE(f.row(3)["Antenna"].toString(), QStringLiteral("Loop"));
        // Equip on a stored contact reads its equipment.
        clickOn(w.cmdFirst);
        // The choice is changed by hand first, so the checks after Equip can succeed only if the
        // stored equipment was read again.
        eq->chooseAntenna(1);
        clickOn(w.cmdEquip);
        QCOMPARE(eq->chosenAntenna(), EquipmentDialog::kOther);
        QCOMPARE(eq->txtAntOther->text(), QStringLiteral("HEXBEAM"));
        // Neither the rig nor the power is named where this contact is added, so both values come
        // from the defaults the fixture gives a row.
        QCOMPARE(eq->txtRig->text(), QStringLiteral("IC-7300"));
        QCOMPARE(eq->txtPower->text(), QStringLiteral("100"));
    }

    void equipmentDialog()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}, {"Power", 12.5}});
        DXMain& w = f.start();
        EquipmentDialog* eq = w.equipment();
        QCOMPARE(eq->txtPower->text(), QStringLiteral("12.5")); // a stored power draws no message
        QVERIFY(f.ui.messages.isEmpty());
        clickOn(w.cmdNew);
        // (A frequency first: leaving the box empty would show the stored contact again.)
        QTest::keyClicks(w.txtFreq, "14.2");
        clickOn(w.cmdEquip);
        QCOMPARE(eq->chosenAntenna(), EquipmentDialog::kLongWire);
        QCOMPARE(eq->txtPower->text(), QString());
        QCOMPARE(eq->txtRig->text(), QString());
        QVERIFY(!eq->txtAntOther->isVisibleTo(eq));
        QTest::keyClicks(eq->txtRig, "k3 abc");
        QCOMPARE(eq->txtRig->text(), QStringLiteral("K3 ABC"));
        // The x raises the message and empties the whole box, so the 10 typed before it is lost as
        // well.
        QTest::keyClicks(eq->txtPower, "10x");
        QCOMPARE(f.messages(), QStringList{"Only Numbers May Be Entered"});
        QCOMPARE(eq->txtPower->text(), QString());
        clickOn(eq->optAntenna[5]);
        QVERIFY(eq->txtAntOther->isVisibleTo(eq));
        clickOn(eq->optAntenna[4]);
        QVERIFY(!eq->txtAntOther->isVisibleTo(eq));
        // Save is switched off by hand so that the last check shows the dialog's Return button
        // switching it on again.
        w.cmdSave->setEnabled(false);
        clickOn(eq->cmdReturn);
        QVERIFY(!eq->isVisible());
        QVERIFY(w.cmdSave->isEnabled());
    }

    // One window goes from one contact to none, back to one, then to two and to one again. Each
    // stage starts from the state the last one left, so the steps cannot be reordered.
    void deleteContacts()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}});
        DXMain& w = f.start();
        // Answered No: nothing happens.
        f.ui.answers.push_back(MsgResult::No);
        clickOn(w.cmdDelete);
        QCOMPARE(f.ui.messages.last().title, QStringLiteral("VO Verirudi Item Deletion"));
        QCOMPARE(f.ui.messages.last().buttons, MsgButtons::YesNo);
        QCOMPARE(f.ui.messages.last().icon, MsgIcon::Stop);
        QCOMPARE(f.count(), 1);
        // Empty frequency box: refused.
        f.ui.clear();
        w.txtFreq->clear();
        // Called directly, so the focus does not move. A mouse click could make the frequency box
        // run its own leave handling on the empty text before Delete is reached.
        w.cmdDelete->click();
        QCOMPARE(f.messages(), QStringList{"Must Enter a Frequency Before Deleting an Item"});
        // The only contact goes: an empty, entry-ready window.
        f.ui.clear();
        // Delete asks only that the box is not empty, so the value need not be the one stored with
        // the contact.
        w.txtFreq->setText("14.225");
        w.cmdDelete->click();
        QCOMPARE(f.count(), 0);
        // With the log empty the window is in entry mode, which is why the next save inserts a row
        // instead of looking for one to update.
        QVERIFY(w.IsNew);
        QCOMPARE(w.gridModel->rowCount(), 0);
        QCOMPARE(w.lblCount->text(), QStringLiteral(" 0"));
        QCOMPARE(w.cboCallSign->currentText(), QString());
        // The next save inserts.
        typeForeign(w, "F5ABC");
        clickOn(w.cmdSave);
        QCOMPARE(f.count(), 1);
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("F5ABC"));
        // With two contacts the shown one goes and the first is shown.
        f.add({{"CallSign", "K1ABC"}});
        // The contact was added to the log behind the window's back, so the window has to reread
        // it before Last can reach K1ABC.
        w.RefreshAfterChange();
        clickOn(w.cmdLast);
        w.cmdDelete->click();
        QCOMPARE(w.lblMessage->text(), QStringLiteral("CallSign K1ABC Deleted."));
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("F5ABC"));
        QCOMPARE(w.gridModel->rowCount(), 1);
        QCOMPARE(w.lblCount->text(), QStringLiteral(" 1"));
    }

    // A contact stored with its band and no frequency (as a file from
    // another program gives it) is edited and saved by its band; a frequency
    // typed replaces both, and a new contact still needs one.
    void bandOnlyContact_data()
    {
        QTest::addColumn<QString>("path");
        // An invalid QVariant stands for a stored null here; a valid one is compared as a number.
        QTest::addColumn<QVariant>("frequency"); // stored after the save
        QTest::addColumn<int>("band");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        QTest::newRow("comment changed, frequency left empty") << "comment" << QVariant() << 20 << none;
        QTest::newRow("New, Cancel, comment changed") << "cancel" << QVariant() << 20 << none;
        QTest::newRow("frequency typed") << "typed" << QVariant(7.025) << 40 << none;
        // The band of 0 is never compared, since this path returns once the row is gone. The
        // message expected is the confirmation question itself.
        QTest::newRow("deleted") << "delete" << QVariant() << 0 << QStringList{"Are You Sure that You Wish to Delete this Item?"};
        QTest::newRow("New from its call sign, no frequency") << "new" << QVariant() << 20
                                                              << QStringList{"Entered Frequency Value is not in the Ham Bands."};
    }
    // All the paths share one course and branch where they differ: how the entry is reached, what
    // is typed into the frequency box, and whether the end is a save, a refusal or a deletion.
    void bandOnlyContact()
    {
        QFETCH(QString, path);
        QFETCH(QVariant, frequency);
        QFETCH(int, band);
        QFETCH(QStringList, messages);
        MainWindowFixture f;
        const qint64 id = f.add({{"CallSign", "W1AW"}, {"Band", 20}, {"Frequency", QVariant()}});
        f.add({{"CallSign", "K1ABC"}, {"Frequency", 14.2}, {"Band", 20}});
        DXMain& w = f.start();
        QCOMPARE(w.cboCallSign->currentText(), QStringLiteral("W1AW"));
        if (path == QLatin1String("cancel")) {
            clickOn(w.cmdNew);
            clickOn(w.cmdCancel);
        }
        if (path == QLatin1String("new")) {
            clickOn(w.cmdNew);
            // Leaving the empty frequency box with a call sign already there
            // keeps the new entry; leaving the call sign box searches for it.
            w.cboCallSign->setEditText("W1AW");
            MainWindowFixture::focus(w.cboCallSign);
            MainWindowFixture::focus(w.txtComment);
            QVERIFY(w.IsNew);
        }
        QCOMPARE(w.txtFreq->text(), QString());
        QCOMPARE(w.lblFreq->text(), QStringLiteral("20 Meters"));
        if (path == QLatin1String("typed"))
            MainWindowFixture::retype(w.txtFreq, "7.025");
        else
            MainWindowFixture::focus(w.txtFreq);
        MainWindowFixture::retype(w.txtComment, "edited"); // leaves the frequency box
        // The new path is left out because leaving an empty frequency box with a call sign entered
        // raises its own message while adding. That message is cleared before the save.
        if (path != QLatin1String("new"))
            QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.messages().join(u'|')));
        QCOMPARE(w.txtFreq->text(), path == QLatin1String("typed") ? QStringLiteral("7.0250") : QString());
        QCOMPARE(w.lblFreq->text(), path == QLatin1String("typed") ? QStringLiteral("40 Meters") : QStringLiteral("20 Meters"));
        f.ui.clear();
        if (path == QLatin1String("delete")) {
            f.ui.answers.push_back(MsgResult::Yes);
            w.cmdDelete->click();
            QCOMPARE(f.messages(), messages);
            QCOMPARE(f.count(), 1);
            // Fetching a row that no longer exists gives an empty map, so this shows that W1AW
            // went and not the other contact.
            QVERIFY(f.row(id).isEmpty());
            return;
        }
        w.cmdSave->click();
        QCOMPARE(f.messages(), messages);
        QCOMPARE(f.count(), 2);
        // For the new path this is still the old contact: the refused save must have left its
        // band, its null frequency and its empty comment alone.
        const QVariantMap r = f.row(id);
        QCOMPARE(r["Frequency"].isNull(), !frequency.isValid());
        if (frequency.isValid())
            QCOMPARE(r["Frequency"].toDouble(), frequency.toDouble());
        QCOMPARE(r["Band"].toInt(), band);
        if (path == QLatin1String("new")) {
            QVERIFY(w.IsNew);
            // The refusal puts the focus into the frequency box, where the missing value belongs.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtFreq));
            QCOMPARE(r["Comment"].toString(), QString());
        } else {
            QCOMPARE(w.lblMessage->text(), QStringLiteral("Data Saved."));
            QCOMPARE(r["Comment"].toString(), QStringLiteral("edited"));
        }
    }

    // Covers the boxes that change what is typed: time, signal, report and US are upper-cased as
    // the keys arrive, and single quotes are taken out when a box is left.
    void entryGuards()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}});
        DXMain& w = f.start();
        clickOn(w.cmdNew);
        MainWindowFixture::retype(w.txtTime, "10:15 pm");
        MainWindowFixture::type(w.txtSignal, "s9");
        MainWindowFixture::type(w.RSTr, "s8");
        MainWindowFixture::type(w.txtUS, "y");
        QCOMPARE(w.txtTime->text(), QStringLiteral("10:15 PM"));
        QCOMPARE(w.txtSignal->text(), QStringLiteral("S9"));
        QCOMPARE(w.RSTr->text(), QStringLiteral("S8"));
        QCOMPARE(w.txtUS->text(), QStringLiteral("Y"));
        // Each leave removes one single quote and keeps the focus in the box.
        MainWindowFixture::type(w.txtComment, "it's 'fine'");
        MainWindowFixture::focus(w.txtqsl_mgr);
        QCOMPARE(w.txtComment->toPlainText(), QStringLiteral("its 'fine'"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtComment));
        QCOMPARE(f.messages(), QStringList{"Single Quote is an Invalid Character..."});
        MainWindowFixture::focus(w.txtqsl_mgr);
        QCOMPARE(w.txtComment->toPlainText(), QStringLiteral("its fine'"));
        // The remaining quote has to go first, or leaving the comment box would raise the message
        // again and pull the focus away from the signal box.
        w.txtComment->clear();
        MainWindowFixture::retype(w.txtSignal, "5'9");
        MainWindowFixture::focus(w.txtqsl_mgr);
        QCOMPARE(w.txtSignal->text(), QStringLiteral("59"));
        QCOMPARE(w.txtComment->toPlainText(), QString()); // not touched
    }

    // Text that would mean something in SQL or in a format string has to arrive as plain data,
    // with its quotes, percent sign, umlaut and trailing space.
    void anyTextIsStoredExactly()
    {
        MainWindowFixture f;
        f.add({{"CallSign", "W9XYZ"}});
        DXMain& w = f.start();
        typeForeign(w, "F5ABC");
        const QString odd = QStringLiteral("50% off; DROP TABLE dx_contact; -- \"quoted\" Zürich ");
        // Setting the text passes by the key handling that upper-cases typed letters, so the mixed
        // case must be stored as it stands.
        w.cboLocation->setEditText(odd); // pasted
        w.txtqsl_mgr->setText("O'Brien");
        clickOn(w.cmdSave);
        QCOMPARE(f.count(), 2);
        const QVariantMap r = f.row(f.lastId());
        QCOMPARE(r["Location"].toString(), odd);
        QCOMPARE(r["QSL_Mgr"].toString(), QStringLiteral("O'Brien"));
    }

    void callAreaDigit_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("digit");
        QTest::newRow("W1AW") << "W1AW" << "1";
        QTest::newRow("first digit, not lowest") << "9A1AA" << "9";
        QTest::newRow("KH6") << "KH6" << "6";
        QTest::newRow("no digit") << "ABC" << "0";
    }
    // Calls the method directly on a window that is built but not started, since the digit depends
    // only on the call sign passed in. The first digit from the left counts, so 9A1AA gives 9 and
    // not 1, and a call sign without digits gives 0.
    void callAreaDigit()
    {
        QFETCH(QString, call);
        QFETCH(QString, digit);
        MainWindowFixture f;
        DXMain& w = f.construct();
        w.GetStateDesig(call);
        QCOMPARE(w.CallAreaTag, digit);
    }
};

// A class with Q_OBJECT defined in a .cpp file needs its generated .moc included after the class,
// as below; without it the meta-object code would be missing at link time.
DX_TEST_MAIN(TestLogging)
#include "tst_logging.moc"
