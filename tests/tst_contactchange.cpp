// What the main window does around a save or a delete, decided without the
// window: where Save stops and whether it shows the band first, the antenna
// it stores, what Delete does first, and how the log is shown afterwards.
#include "TestSupport.h"

#include "logging/ContactChange.h"

#include <QApplication>

using namespace dx;
using Field = ContactCheck::Field;

// Runs tables of contact entries and log states through the functions of ContactChange, called
// without any window object, and compares the decisions that come back. The save and delete tests
// start from foreign() and overwrite the fields their row names, so a refusal traces back to those
// fields. The after-change test chains two decisions: whether a single change can be followed,
// then what the log does next. The metatype declarations let the enums travel through Qt Test's
// data columns; they must stand at global scope, ahead of the first addColumn or QFETCH that uses
// the type.
Q_DECLARE_METATYPE(dx::ContactCheck::Field)
Q_DECLARE_METATYPE(dx::AfterChange)
Q_DECLARE_METATYPE(dx::DeleteStart)

namespace {

// A foreign contact on 20 m that passes every check.
ContactEntry foreign()
{
    // The state stays empty, which goes with the 'N' in the US box. A row that sets us to 'Y'
    // without a state therefore gets an entry that is refused on that box.
    ContactEntry e;
    e.isNew = true;
    e.frequency = QStringLiteral("14.2");
    e.callSign = QStringLiteral("DL1ABC");
    e.date = QStringLiteral("03/14/2026");
    e.time = QStringLiteral("02:30 AM");
    e.us = QStringLiteral("N");
    return e;
}

} // namespace

// Qt Test calls a test slot once per row of the slot with the same name plus _data. QFETCH finds a
// column by its name and checks its type, so a change to either has to be made in both slots.
class TestContactChange : public QObject {
    Q_OBJECT
private slots:
    void saveStart_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<int>("bandOnly");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("us");
        QTest::addColumn<QString>("time");
        QTest::addColumn<Field>("stop");
        QTest::addColumn<bool>("showsBand");
        QTest::addColumn<double>("shownFrequency");
        QTest::newRow("saved") << true << 0 << "14.2" << "N" << "02:30 AM" << Field::None << true << 14.2;
        // The value shown is the one rounded to four decimals: 14.22549 comes back as 14.2255.
        QTest::newRow("band of the stored value")
            << true << 0 << "14.22549" << "N" << "02:30 AM" << Field::None << true << 14.2255;
        // The US box is checked before anything is shown of the band.
        QTest::newRow("US wrong, outside the bands")
            << true << 0 << "13" << "Y" << "02:30 AM" << Field::US << false << 0.0;
        QTest::newRow("outside the bands") << true << 0 << "13" << "N" << "02:30 AM" << Field::Frequency << true << 13.0;
        // The 20 in bandOnly does not count while isNew is true. The empty frequency then reads as
        // 0.0, which stops the save although the band is still shown.
        QTest::newRow("new, no frequency") << true << 20 << "" << "N" << "02:30 AM" << Field::Frequency << true << 0.0;
        QTest::newRow("band-only update keeps its band")
            << false << 20 << "" << "N" << "02:30 AM" << Field::None << false << 0.0;
        // A typed frequency wins over the remembered 20 m: it goes through the normal path and
        // 7.025 is shown.
        QTest::newRow("band-only update, frequency typed")
            << false << 20 << "7.025" << "N" << "02:30 AM" << Field::None << true << 7.025;
        // The band is shown before the time is found wrong.
        QTest::newRow("unreadable time") << true << 0 << "14.2" << "N" << "14:58 PM" << Field::Time << true << 14.2;
    }
    void saveStart()
    {
        QFETCH(bool, isNew);
        QFETCH(int, bandOnly);
        QFETCH(QString, frequency);
        QFETCH(QString, us);
        QFETCH(QString, time);
        QFETCH(Field, stop);
        QFETCH(bool, showsBand);
        QFETCH(double, shownFrequency);
        ContactEntry e = foreign();
        e.isNew = isNew;
        e.bandOnly = bandOnly;
        e.frequency = frequency;
        e.us = us;
        e.time = time;
        const ContactChange::SaveStart s = ContactChange::startSave(e);
        QCOMPARE(s.check.field, stop);
        QCOMPARE(s.check.ok(), stop == Field::None);
        QCOMPARE(s.showsBand, showsBand);
        // QCOMPARE allows doubles a relative tolerance, which shrinks to nothing at zero, so the
        // rows expecting 0.0 accept exactly zero.
        QCOMPARE(s.frequency, shownFrequency);
    }

    void antenna_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        // Options count from 0, so 1 picks the second caption, "Vertical", over the stored "Yagi".
        QTest::newRow("option chosen") << 1 << "Yagi" << "Vertical";
        QTest::newRow("none chosen: the contact's own") << -1 << "Yagi" << "Yagi";
        QTest::newRow("none chosen, new contact") << -1 << "" << "";
        // With three captions the last valid index is 2, so 3 is the first one past the end and
        // must fall back instead of reading outside the list.
        QTest::newRow("no such option: the contact's own") << 3 << "Yagi" << "Yagi";
    }
    void antenna()
    {
        QFETCH(int, chosen);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        const QStringList captions{QStringLiteral("Dipole"), QStringLiteral("Vertical"), QStringLiteral("Beam")};
        QCOMPARE(ContactChange::antenna(chosen, captions, stored), expected);
    }

    // How the log is shown after a save or a delete: `viewTakes` is whether
    // the log view would take the one change when it is asked to.
    void afterChange_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<bool>("logEmpty");
        QTest::addColumn<int>("contactsBefore");
        QTest::addColumn<bool>("inSync");
        QTest::addColumn<bool>("viewTakes");
        QTest::addColumn<bool>("followsOne");
        QTest::addColumn<AfterChange>("expected");
        // An empty log rules out following a single contact even when inSync is true, and the
        // first save then asks for ShowLog.
        QTest::newRow("save, first contact") << false << true << 0 << true << true << false << AfterChange::ShowLog;
        QTest::newRow("save, followed") << false << false << 5 << true << true << true << AfterChange::FollowContact;
        QTest::newRow("save, the view cannot take it")
            << false << false << 5 << true << false << true << AfterChange::ReadLog;
        QTest::newRow("save, written behind the window's back")
            << false << false << 5 << false << true << false << AfterChange::ReadLog;
        QTest::newRow("delete, followed") << true << false << 2 << true << true << true << AfterChange::FollowContact;
        QTest::newRow("delete, written behind the window's back")
            << true << false << 2 << false << true << false << AfterChange::ReadLog;
        QTest::newRow("delete, the view cannot take it")
            << true << false << 2 << true << false << true << AfterChange::ReadLog;
        // One contact before the delete means none after it, so EmptyLog wins although the view
        // could have followed the change.
        QTest::newRow("delete of the last contact") << true << false << 1 << true << true << true << AfterChange::EmptyLog;
        QTest::newRow("delete, nothing counted") << true << false << 0 << false << false << false << AfterChange::EmptyLog;
    }
    void afterChange()
    {
        QFETCH(bool, deleting);
        QFETCH(bool, logEmpty);
        QFETCH(int, contactsBefore);
        QFETCH(bool, inSync);
        QFETCH(bool, viewTakes);
        QFETCH(bool, followsOne);
        QFETCH(AfterChange, expected);
        // Mirrors the order of the decisions: viewTakes matters once followsOne has agreed, and
        // either one being false leaves followed false.
        const bool live = ContactChange::followsOne(logEmpty, inSync);
        QCOMPARE(live, followsOne);
        const bool followed = live && viewTakes;
        // The two branches look at different facts: a delete goes by the count before it, a save
        // by whether the log was empty. The row's other value is ignored.
        const AfterChange next = deleting ? ContactChange::afterDelete(contactsBefore, followed)
                                          : ContactChange::afterSave(logEmpty, followed);
        QCOMPARE(int(next), int(expected));
    }

    void deleteStart_data()
    {
        QTest::addColumn<bool>("logEmpty");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<int>("bandOnly");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<DeleteStart>("expected");
        QTest::newRow("shown contact") << false << false << 0 << "14.2000" << DeleteStart::Confirm;
        QTest::newRow("frequency cleared") << false << false << 0 << "" << DeleteStart::NeedsFrequency;
        QTest::newRow("band-only contact") << false << false << 20 << "" << DeleteStart::Confirm;
        // The leftover 20 from the contact shown before must not let a new entry through; it
        // counts for a stored contact, as in the row above.
        QTest::newRow("new entry after a band-only contact") << false << true << 20 << "" << DeleteStart::NeedsFrequency;
        QTest::newRow("empty log") << true << false << 0 << "14.2000" << DeleteStart::Nothing;
        // The empty log is decided first: the same entry in a log with contacts would give
        // NeedsFrequency.
        QTest::newRow("empty log, nothing typed") << true << true << 0 << "" << DeleteStart::Nothing;
    }
    void deleteStart()
    {
        QFETCH(bool, logEmpty);
        QFETCH(bool, isNew);
        QFETCH(int, bandOnly);
        QFETCH(QString, frequency);
        QFETCH(DeleteStart, expected);
        ContactEntry e = foreign();
        e.isNew = isNew;
        e.bandOnly = bandOnly;
        e.frequency = frequency;
        // Both sides are cast to int so that a failure prints the two values.
        QCOMPARE(int(ContactChange::startDelete(e, logEmpty)), int(expected));
    }
};

// The .moc include has to follow the class: Q_OBJECT stands in a .cpp file here, so its generated
// meta-object code is compiled as part of this same file.
DX_TEST_MAIN(TestContactChange)
#include "tst_contactchange.moc"
