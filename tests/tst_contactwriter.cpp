// The checks a save makes and the rows it writes, without the main window.
#include "TestSupport.h"

#include "logging/ContactWriter.h"
#include "store/DbEngine.h"

#include <QApplication>

using namespace dx;

namespace {

// Checks contact entries and writes them to a throwaway log, then compares the verdicts, the row
// values and the stored columns. The tests take the entry built here and change the fields they
// need; its stray blanks and its unused antennaOther text are there to show what the writer trims
// or drops. ContactWriter::check and rowValues work on the entry alone, while save and remove need
// a log and report refusals by throwing DbError. A save returns the contact's key, and that key,
// put back in the entry as its id with isNew off, turns the next save into an update.
ContactEntry domestic()
{
    ContactEntry e;
    e.isNew = true;
    e.frequency = QStringLiteral("14.2");
    e.callSign = QStringLiteral(" W4ABC ");
    e.date = QStringLiteral("03/14/2026");
    e.time = QStringLiteral("02:30 AM");
    e.state = QStringLiteral("VA");
    e.us = QStringLiteral("Y");
    e.comment = QStringLiteral(" hi ");
    e.rstr = QStringLiteral(" 59 ");
    e.antenna = QStringLiteral("Dipole");
    e.antennaOther = QStringLiteral("loop");
    e.power = QStringLiteral("100");
    return e;
}

} // namespace

// Tests that need a log create their own temporary folder in the test body, so no row sees
// contacts left by another one.
class TestContactWriter : public QObject {
    Q_OBJECT
private slots:
    void check_data()
    {
        QTest::addColumn<QString>("us");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("skipped");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("message");
        // Field travels as int in this file, which needs no metatype declaration; the expected
        // values are converted here once for all rows.
        const int us = int(ContactCheck::Field::US), freq = int(ContactCheck::Field::Frequency),
                  time = int(ContactCheck::Field::Time), none = int(ContactCheck::Field::None);
        QTest::newRow("no US") << "" << "VA" << "14.2" << "02:30 AM" << false << us
                               << "Enter a 'Y' or 'N' in the US text box ...";
        QTest::newRow("state without Y") << "N" << "VA" << "14.2" << "02:30 AM" << false << us
                                         << "Must Enter a 'Y' in the 'US' field for this Contact";
        QTest::newRow("foreign without N") << "Y" << "" << "14.2" << "02:30 AM" << false << us
                                           << "Must Enter a 'N' in the 'US' field for this Foreign Contact";
        // Both the US box and the frequency are wrong, and the US message must come back: the
        // check stops at the first fault.
        QTest::newRow("US before band") << "" << "" << "13" << "02:30 AM" << false << us
                                        << "Enter a 'Y' or 'N' in the US text box ...";
        // The row also sets the skipped-hour flag, yet the frequency is reported, so the band is
        // checked ahead of the time.
        QTest::newRow("outside the bands") << "N" << "" << "13" << "02:30 AM" << true << freq
                                           << "Entered Frequency Value is not in the Ham Bands.";
        // With the four decimals that the stored frequency keeps, 18.06704 becomes 18.0670, and
        // that is expected to be refused.
        QTest::newRow("rounded into a band edge") << "N" << "" << "18.06704" << "02:30 AM" << false << freq
                                                  << "Entered Frequency Value is not in the Ham Bands.";
        // The utcSkipped flag brings this message, not the date or time as such: the "domestic"
        // row has the same values with the flag off and passes.
        QTest::newRow("skipped hour") << "Y" << "VA" << "7.1" << "02:30 AM" << true << time
                                      << "The time 02:30 AM does not exist on 03/14/2026: the clocks were put "
                                         "forward an hour that night. Please correct the time.";
        QTest::newRow("unreadable time") << "Y" << "VA" << "7.1" << "14:58 PM" << false << time
                                         << "The time '14:58 PM' cannot be read: type it as hh:mm AM or hh:mm PM. "
                                            "Please correct the time.";
        QTest::newRow("domestic") << "Y" << "VA" << "7.1" << "02:30 AM" << false << none << "";
        QTest::newRow("foreign") << "N" << "" << "50" << "02:30 AM" << false << none << "";
    }
    void check()
    {
        QFETCH(QString, us);
        QFETCH(QString, state);
        QFETCH(QString, frequency);
        QFETCH(QString, time);
        QFETCH(bool, skipped);
        QFETCH(int, field);
        QFETCH(QString, message);
        ContactEntry e = domestic();
        e.us = us;
        e.state = state;
        e.frequency = frequency;
        e.time = time;
        e.utcSkipped = skipped;
        // The date is the same in all rows, since domestic() sets it and no column replaces it.
        const ContactCheck c = ContactWriter::check(e);
        QCOMPARE(int(c.field), field);
        QCOMPARE(c.message, message);
    }

    // A stored contact known by its band alone keeps that band and an empty
    // frequency while none is typed; anything typed is checked and stored.
    void bandOnly_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<int>("bandOnly");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QVariant>("storedFrequency");
        QTest::addColumn<int>("storedBand");
        QTest::newRow("update, none typed") << false << 20 << "" << true << QVariant() << 20;
        // Blanks count as nothing typed, so the 17 m band is kept and the frequency is stored as
        // null, not as 0.
        QTest::newRow("update, blanks typed") << false << 17 << "  " << true << QVariant() << 17;
        QTest::newRow("update, frequency typed") << false << 20 << "7.025" << true << QVariant(7.025) << 40;
        // A typed "0" is not empty: it loses the band-only exception, is refused as outside the
        // bands and gives band 0 instead of the remembered 20.
        QTest::newRow("update, zero typed") << false << 20 << "0" << false << QVariant(0.0) << 0;
        QTest::newRow("new, none typed") << true << 20 << "" << false << QVariant(0.0) << 0;
        QTest::newRow("update of a contact with a frequency") << false << 0 << "" << false << QVariant(0.0) << 0;
    }
    void bandOnly()
    {
        QFETCH(bool, isNew);
        QFETCH(int, bandOnly);
        QFETCH(QString, frequency);
        QFETCH(bool, accepted);
        QFETCH(QVariant, storedFrequency);
        QFETCH(int, storedBand);
        ContactEntry e = domestic();
        e.isNew = isNew;
        e.id = QStringLiteral("1");
        e.bandOnly = bandOnly;
        e.frequency = frequency;
        const ContactCheck c = ContactWriter::check(e);
        QCOMPARE(c.ok(), accepted);
        if (!accepted)
            QCOMPARE(c.message, QStringLiteral("Entered Frequency Value is not in the Ham Bands."));
        // rowValues is asked even for a refused entry, since it does not depend on the verdict.
        // Position 0 holds the frequency and position 1 the band.
        const QVariantList row = ContactWriter::rowValues(e);
        QCOMPARE(row[0].isNull(), storedFrequency.isNull());
        QCOMPARE(row[0].toDouble(), storedFrequency.toDouble());
        QCOMPARE(row[1].toInt(), storedBand);
    }

    void insertThenUpdate()
    {
        test::TempAppFolder folder;
        const QString path = folder.createLog();
        const ContactWriter writer(path);
        ContactEntry e = domestic();
        const qint64 key = writer.save(e).key;
        QVERIFY(key > 0);
        auto db = Database::open(path);
        // Reads the contact afresh on each call and returns a copy keyed by column name, so r has
        // to be assigned again after the update. If no row has the key, the map is empty.
        auto row = [&] {
            QVariantMap m;
            db->eachRow(QStringLiteral("SELECT * FROM dx_contact WHERE ID = ?"), {key}, [&](const RowCursor& r) {
                for (int c = 0; c < r.columns(); ++c)
                    m.insert(r.name(c), r.value(c));
            });
            return m;
        };
        QVariantMap r = row();
        QCOMPARE(r["CallSign"].toString(), QStringLiteral("W4ABC"));
        // The band is derived from the frequency: 14.2 gives 20.
        QCOMPARE(r["Band"].toInt(), 20);
        QCOMPARE(r["StateDesig"].toString(), QStringLiteral("4"));
        QCOMPARE(r["AntennaOther"].toString(), QString()); // only with "Other"
        QCOMPARE(r["Comment"].toString(), QStringLiteral(" hi "));
        // An insert trims RSTr and keeps the blanks in Comment; the update below is expected to do
        // the reverse. A change to either trim shows up in these paired comparisons.
        QCOMPARE(r["RSTr"].toString(), QStringLiteral("59"));

        // The same entry is saved again as an update. The state is cleared together with the 'N',
        // because a state with 'N' would be refused, and "Other" lets antennaOther through.
        e.isNew = false;
        e.id = QString::number(key);
        e.antenna = QStringLiteral("Other");
        e.us = QStringLiteral("N");
        e.state.clear();
        QVariantMap seen;
        // The callback gets the open database and the contact's key; whatever map it returns comes
        // back in the result's before. The count of 1 checked below is the contact inserted above.
        const SaveResult updated = writer.save(e, [&](Database& d, qint64 k) {
            seen = QVariantMap{{QStringLiteral("key"), k}};
            return QVariantMap{{QStringLiteral("rows"), d.scalar(QStringLiteral("SELECT count(*) FROM dx_contact"))}};
        });
        QCOMPARE(updated.key, key);
        QCOMPARE(seen["key"].toLongLong(), key);
        QCOMPARE(updated.before["rows"].toInt(), 1);
        r = row();
        QCOMPARE(r["AntennaOther"].toString(), QStringLiteral("loop"));
        QCOMPARE(r["StateDesig"].toString(), QString());
        QCOMPARE(r["Comment"].toString(), QStringLiteral("hi"));
        QCOMPARE(r["RSTr"].toString(), QStringLiteral(" 59 "));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("description");
        QTest::newRow("bad date") << "date" << "Type mismatch: '13/45/2026' is not a date; type it as mm/dd/yyyy.";
        // Both date and time can be read as typed, but in a zone behind UTC the last minute of
        // 9999 falls in the year 10000. The message still quotes the local date.
        QTest::newRow("UTC time past the year 9999")
            << "last day" << "Type mismatch: '12/31/9999' is not a date; type it as mm/dd/yyyy.";
        QTest::newRow("update of a gone contact") << "update" << "The contact with ID 99 is no longer in the log.";
        QTest::newRow("delete of a gone contact") << "delete" << "The contact with ID 99 is not in the log.";
    }
    void refusals()
    {
        QFETCH(QString, what);
        QFETCH(QString, description);
        test::TempAppFolder folder;
        const QString path = folder.createLog();
        ContactEntry e = domestic();
        if (what == QLatin1String("date"))
            e.date = QStringLiteral("13/45/2026");
        if (what == QLatin1String("last day")) {
            e.date = QStringLiteral("12/31/9999");
            e.time = QStringLiteral("11:59 PM");
        }
        // The two date rows are inserts; the other two act on a stored contact. The log was just
        // created, so ID 99 cannot be found in it.
        e.isNew = what == QLatin1String("date") || what == QLatin1String("last day");
        e.id = QStringLiteral("99");
        try {
            if (what == QLatin1String("delete")) {
                auto db = Database::open(path);
                ContactWriter::remove(*db, e.id);
            } else {
                ContactWriter(path).save(e);
            }
            // Reached when nothing was thrown; without it, a writer that accepted the entry would
            // pass the message check by skipping it.
            QFAIL("no error");
        } catch (const DbError& err) {
            QCOMPARE(err.description, description);
        }
        // The log is opened again to count the rows, so a refusal that had already written a
        // contact would be noticed.
        QCOMPARE(Database::open(path)->scalar(QStringLiteral("SELECT count(*) FROM dx_contact")).toInt(), 0);
    }
};

DX_TEST_MAIN(TestContactWriter)
#include "tst_contactwriter.moc"
