// Number, date and text rules shared by every window and the database.
#include "LocaleScope.h"
#include "TestSupport.h"

#include "shared/DateText.h"
#include "shared/LocalUtc.h"
#include "shared/NumText.h"
#include "shared/Routines.h"
#include "shared/TextOrder.h"
#include "store/DbEngine.h"

#include <QLocale>
#include <QScopeGuard>
#include <QSqlQuery>

#include <algorithm>

#include <QApplication>

using namespace dx;

// Checks the rules that turn numbers, dates, times and letters into shown or stored text and back.
// A method ending in _data fills a table, and Qt Test then runs the method of the same name
// without that ending once per row, which fetches the columns by name. Language cases change the
// default QLocale or the C locale, which belong to the whole process, so these have to be put back
// before a later test runs. The search and sort tests ask the program's own functions and a fresh
// SQLite file the same question and expect the same answer. The time zone tests compare
// conversions in both directions with fixed instants and with Qt's own zone offsets.
class TestShared : public QObject {
    Q_OBJECT
private slots:
    void numericValue_data()
    {
        // The reading skips blanks, tabs and line feeds even between digits, and ends at the first
        // character that cannot continue the number. What was read up to there counts; with
        // nothing read the result is 0, not an error.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("plain") << "14.225" << 14.225;
        QTest::newRow("blank inside") << "1 4.2" << 14.2;
        QTest::newRow("blank thousands") << "7 050" << 7050.0;
        QTest::newRow("second point stops") << "14.2.1" << 14.2;
        // A point is never taken as a thousands mark: "7.050.1" ends at the second point and gives
        // 7.05, not 7050.1.
        QTest::newRow("dotted triple") << "7.050.1" << 7.05;
        QTest::newRow("letter stops") << "21.3abc" << 21.3;
        QTest::newRow("comma stops") << "1,234.57" << 1.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("sign") << "-85.12" << -85.12;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("exponent E") << "1.5E3" << 1500.0;
        // D introduces an exponent just as E does, so "2D2" is 2 x 10^2 = 200.
        QTest::newRow("exponent D") << "2D2" << 200.0;
        // An exponent letter with no digits after it is dropped, and the 3 before it stays valid.
        QTest::newRow("exponent without digits") << "3E" << 3.0;
        QTest::newRow("tabs and line feeds") << "\t1\n4" << 14.0;
        QTest::newRow("non-ascii stops") << "14\u00e9" << 14.0;
    }
    void numericValue()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        // QCOMPARE on doubles allows a tiny relative difference, so decimal fractions need not
        // match to the last bit.
        QCOMPARE(dx::numericValue(text), value);
    }

    // Stored texts read with a point whatever the desktop's language; typed
    // texts also take the operator's decimal separator, and the point keeps
    // its meaning.  Each row sets the C library's locale as the toolkit does
    // from the desktop, so a reading through it shows here.
    void numbersUnderLanguages_data()
    {
        // Stored and typed hold the two readings of the same text; they differ where the language
        // has a separator that the stored form does not know.
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("typed");
        QTest::addColumn<QString>("shown"); // formatFrequency of the typed value
        QTest::newRow("US point") << QByteArray("en_US.UTF-8") << "14.074" << 14.074 << 14.074 << "14.0740";
        QTest::newRow("US comma stops") << QByteArray("en_US.UTF-8") << "14,074" << 14.0 << 14.0 << "14.0000";
        QTest::newRow("German point") << QByteArray("de_DE.UTF-8") << "14.074" << 14.074 << 14.074 << "14.0740";
        QTest::newRow("German comma") << QByteArray("de_DE.UTF-8") << "14,074" << 14.0 << 14.074 << "14.0740";
        // The point already serves as the decimal separator here, so the German comma after it
        // ends the number: 14.074, with the 5 left unread.
        QTest::newRow("German second separator stops")
            << QByteArray("de_DE.UTF-8") << "14.074,5" << 14.074 << 14.074 << "14.0740";
        // The stored reading ends at the comma and gives -1. The typed reading takes the comma as
        // a decimal point and goes on into the exponent: -1.5 x 1000 = -1500.
        QTest::newRow("German sign and exponent")
            << QByteArray("de_DE.UTF-8") << "-1,5E3" << -1.0 << -1500.0 << "-1500.0000";
        QTest::newRow("German stored exponent") << QByteArray("de_DE.UTF-8") << "2.5D-1" << 0.25 << 0.25 << ".2500";
        QTest::newRow("French comma") << QByteArray("fr_FR.UTF-8") << "24,955" << 24.0 << 24.955 << "24.9550";
        // U+202F is the narrow blank French uses between groups of thousands. The typed reading
        // passes over it and gives 1296.1, while the stored reading ends there with 1.
        QTest::newRow("French grouping blank")
            << QByteArray("fr_FR.UTF-8") << "1\u202f296,1" << 1.0 << 1296.1 << "1296.1000";
        QTest::newRow("Japanese point") << QByteArray("ja_JP.UTF-8") << "7.0745" << 7.0745 << 7.0745 << "7.0745";
    }
    void numbersUnderLanguages()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QString, text);
        QFETCH(double, stored);
        QFETCH(double, typed);
        QFETCH(QString, shown);
        // The locale has to be in force before the first reading and stay so to the end of the
        // row, which is why the scope object lives as long as the method.
        test::LocaleScope scope(locale);
        // Without the requested locale the comma rows would be compared under the wrong rules, so
        // the row fails here and names the locale.
        QVERIFY2(scope.ok(), locale.constData());
        QCOMPARE(dx::numericValue(text), stored);
        QCOMPARE(dx::typedNumericValue(text), typed);
        QCOMPARE(dx::formatFrequency(dx::typedNumericValue(text)), shown);
        // A stored value shown in a box reads back as itself, typed or stored.
        QCOMPARE(dx::numericValue(dx::decimalText(typed)), typed);
        // The text from decimalText has to be readable by both functions, because a box filled
        // from a stored value is later read as if it had been typed. For 14.074 under German this
        // needs the point to keep its meaning.
        QCOMPARE(dx::typedNumericValue(dx::decimalText(typed)), typed);
        // The comma passes the frequency box's key filter only where it is
        // the decimal separator; the point passes everywhere.
        QVERIFY(dx::isTypedDecimalPoint(u'.'));
        // Worked out from the language prefix of the row. A row for another language with a
        // decimal comma needs its prefix added here, or the next comparison expects the wrong
        // answer.
        const bool commaLanguage = locale.startsWith("de_") || locale.startsWith("fr_");
        QCOMPARE(dx::isTypedDecimalPoint(u','), commaLanguage);
    }

    void cLocaleNumber_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("value");
        // How many bytes of the text belong to the number, which tells a caller where to go on
        // reading.
        QTest::addColumn<int>("used");
        QTest::newRow("point") << QByteArray("14.074") << 14.074 << 6;
        QTest::newRow("comma ends") << QByteArray("14,074") << 14.0 << 2;
        // Sign, digits, point and exponent count as used: "+7.5e1" is 6 bytes, and the x is left
        // over.
        QTest::newRow("plus sign") << QByteArray("+7.5e1x") << 75.0 << 6;
        // With no number at the start the value is 0 and so is the count; the count is what tells
        // this from a real zero.
        QTest::newRow("none") << QByteArray("abc") << 0.0 << 0;
    }
    void cLocaleNumber()
    {
        QFETCH(QByteArray, text);
        QFETCH(double, value);
        QFETCH(int, used);
        // German has a decimal comma, so this locale would expose a reading that follows the C
        // library's setting: "14,074" must still give 14 with 2 bytes used.
        test::LocaleScope scope("de_DE.UTF-8");
        QVERIFY(scope.ok());
        // Starts at a count no row expects, so a call that left it unset would fail, also in the
        // row that expects 0.
        size_t n = 99;
        QCOMPARE(dx::cLocaleNumber(std::string_view(text.constData(), size_t(text.size())), &n), value);
        QCOMPARE(int(n), used);
    }

    void formatFrequency_data()
    {
        // The form has four decimals and no zero before the point, so 0.5 becomes ".5000" and zero
        // itself ".0000".
        QTest::addColumn<double>("mhz");
        QTest::addColumn<QString>("text");
        QTest::newRow("four decimals") << 14.2 << "14.2000";
        QTest::newRow("below one") << 0.5 << ".5000";
        QTest::newRow("zero") << 0.0 << ".0000";
        // In decimal, 7.05005 lies halfway between 7.0500 and 7.0501 and has to go up. A double
        // holds it only approximately, so a change to the rounding method can tip this row.
        QTest::newRow("rounds half up") << 7.05005 << "7.0501";
        QTest::newRow("rounds down") << 18.06849 << "18.0685";
        QTest::newRow("big") << 1296.1 << "1296.1000";
        QTest::newRow("negative") << -3.5 << "-3.5000";
    }
    void formatFrequency()
    {
        QFETCH(double, mhz);
        QFETCH(QString, text);
        QCOMPARE(dx::formatFrequency(mhz), text);
    }

    void decimalText_data()
    {
        // The values are QVariant because database fields may arrive as a number, as text or as
        // null, and decimalText has to take each of them.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("withSign");
        QTest::newRow("frequency") << QVariant(14.195) << "14.195" << " 14.195";
        QTest::newRow("whole") << QVariant(7.0) << "7" << " 7";
        // Unlike formatFrequency, this form keeps the zero before the point: "0.5", not ".5000".
        QTest::newRow("below one") << QVariant(0.5) << "0.5" << " 0.5";
        QTest::newRow("negative") << QVariant(-3.5) << "-3.5" << "-3.5";
        // Text that reads as a number is put into the same form as a number, so "14.2250" loses
        // its trailing zero.
        QTest::newRow("stored as text") << QVariant(QStringLiteral("14.2250")) << "14.225" << " 14.225";
        // Text that is no number comes back unchanged. The signed column is not compared in this
        // row, because the conversion to double fails.
        QTest::newRow("not a number") << QVariant(QStringLiteral("n/a")) << "n/a" << "";
        QTest::newRow("null") << QVariant() << "" << "";
    }
    void decimalText()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, plain);
        QFETCH(QString, withSign);
        QCOMPARE(dx::decimalText(value), plain);
        bool ok = false;
        // signedDecimalText takes a double, so it is checked only where the value converts. Null
        // and "n/a" leave ok false and skip it.
        const double d = value.toDouble(&ok);
        if (ok)
            QCOMPARE(dx::signedDecimalText(d), withSign);
    }

    void signText()
    {
        // Zero and positive numbers get a blank where the minus would stand, so a positive and a
        // negative number with the same digits are equally long.
        QCOMPARE(dx::signText(5), QStringLiteral(" 5"));
        QCOMPARE(dx::signText(0), QStringLiteral(" 0"));
        QCOMPARE(dx::signText(-5), QStringLiteral("-5"));
        // Six digits show that neither grouping marks nor an exponent form come in with larger
        // numbers.
        QCOMPARE(dx::signText(100000), QStringLiteral(" 100000"));
    }

    void shortDateUsesFourDigitYear()
    {
        // The order is month, day, year, and the day and month carry no leading zeros: 5 January
        // is "1/5/2026".
        QCOMPARE(shortDate(QDate(2026, 12, 22)), QStringLiteral("12/22/2026"));
        QCOMPARE(shortDate(QDate(2026, 1, 5)), QStringLiteral("1/5/2026"));
        // An invalid date gives empty text, so a missing date shows as an empty box.
        QCOMPARE(shortDate(QDate()), QString());
    }

    void shortDateHint_data()
    {
        // The hint follows the default locale: the order of the parts and the mark between them
        // change with it, while day and month always show two letters and the year four in these
        // rows.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("hint");
        QTest::newRow("US") << "en_US" << "mm/dd/yyyy";
        QTest::newRow("Germany") << "de_DE" << "dd.mm.yyyy";
        QTest::newRow("Britain") << "en_GB" << "dd/mm/yyyy";
    }
    void shortDateHint()
    {
        QFETCH(QString, locale);
        QFETCH(QString, hint);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const QString got = dx::shortDateHint();
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave the row's language set for the tests that follow.
        QLocale::setDefault(before);
        QCOMPARE(got, hint);
    }

    void parseUserDate_data()
    {
        // An invalid QDate in this column means that the text has to be refused.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("short form") << "12/22/2026" << QDate(2026, 12, 22);
        QTest::newRow("leading zeros") << "01/05/2026" << QDate(2026, 1, 5);
        QTest::newRow("no zeros") << "1/5/2026" << QDate(2026, 1, 5);
        // Two-digit years are placed in a century: 26 becomes 2026, and 98 in the next row becomes
        // 1998. The turning point lies somewhere between the two, and these rows do not fix it
        // further.
        QTest::newRow("two-digit year") << "1/5/26" << QDate(2026, 1, 5);
        QTest::newRow("old two-digit year") << "3/4/98" << QDate(1998, 3, 4);
        QTest::newRow("iso") << "2026-12-22" << QDate(2026, 12, 22);
        QTest::newRow("blanks around") << " 12/22/2026 " << QDate(2026, 12, 22);
        QTest::newRow("not a date") << "yesterday" << QDate();
        // 30 February is refused, not carried over into March.
        QTest::newRow("impossible day") << "2/30/2026" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void parseUserDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        const auto d = dx::parseUserDate(text);
        // Compares "was read" with "should be readable" first. The value is then looked at only if
        // there is one, since an empty optional must not be dereferenced.
        QCOMPARE(d.has_value(), date.isValid());
        if (d)
            QCOMPARE(*d, date);
    }

    void storedDateRoundTrip()
    {
        const QDate d(2009, 7, 4);
        // The stored form is year-month-day with leading zeros, so sorting the stored texts also
        // sorts the dates.
        QCOMPARE(storedDate(d), QStringLiteral("2009-07-04"));
        QCOMPARE(dateFromStored(storedDate(d)), d);
        // A null field gives empty text, as an invalid date does in shortDate.
        QCOMPARE(shortDateFromStored(QVariant()), QString());
        QCOMPARE(shortDateFromStored(QStringLiteral("2009-07-04")), QStringLiteral("7/4/2009"));
    }

    void timeTexts()
    {
        QCOMPARE(timeAmPm(QTime(15, 5)), QStringLiteral("03:05 PM"));
        // The hour after midnight is written as 12 with AM, never as 00; readTimeText refuses
        // "00:30 AM" for the same reason.
        QCOMPARE(timeAmPm(QTime(0, 30)), QStringLiteral("12:30 AM"));
        // Only parts of the clock text are checked, so its exact layout around the time and the
        // marker stays open.
        QVERIFY(clockText(QTime(15, 5, 9)).contains(QStringLiteral("3:05:09")));
        QVERIFY(clockText(QTime(15, 5, 9)).contains(QStringLiteral("PM")));
        // The expected local part holds only while the local zone is five hours behind UTC in
        // December: 20:05:09 less 5 hours is 15:05:09.
        const QString clock = clockWithUtc(QDateTime(QDate(2026, 12, 22), QTime(20, 5, 9), Qt::UTC));
        QVERIFY2(clock.startsWith(clockText(QTime(15, 5, 9))), qPrintable(clock));
        QVERIFY2(clock.endsWith(QStringLiteral("  20:05:09 UTC")), qPrintable(clock));
    }

    // Times as the operator types them and as the log holds them, in the
    // locale of the row.
    void readTimeText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time"); // invalid: not a time
        QTest::newRow("log form") << "C" << "03:45 PM" << QTime(15, 45);
        QTest::newRow("midnight hour") << "C" << "12:30 AM" << QTime(0, 30);
        QTest::newRow("noon hour") << "C" << "12:30 PM" << QTime(12, 30);
        // The marker may follow without a blank, in small letters, and in the next row with points
        // and blanks around.
        QTest::newRow("short lower case") << "C" << "3:45pm" << QTime(15, 45);
        QTest::newRow("dotted marker") << "C" << " 9:05 a.m. " << QTime(9, 5);
        QTest::newRow("24-hour") << "C" << "15:45" << QTime(15, 45);
        QTest::newRow("24-hour with seconds") << "C" << "15:45:30" << QTime(15, 45, 30);
        // Four digits without a colon are read as hours and minutes: 1545 is 15:45.
        QTest::newRow("digits only") << "C" << "1545" << QTime(15, 45);
        // With a marker the hour has to be from 1 to 12. 14 with PM and 00 with AM are refused,
        // although the same hours are fine in 24-hour form.
        QTest::newRow("24-hour with a marker") << "C" << "14:58 PM" << QTime();
        QTest::newRow("hour 0 with a marker") << "C" << "00:30 AM" << QTime();
        QTest::newRow("hour 25") << "C" << "25:00" << QTime();
        QTest::newRow("minute 60") << "C" << "10:60 AM" << QTime();
        QTest::newRow("empty") << "C" << "" << QTime();
        QTest::newRow("marker only") << "C" << "PM" << QTime();
        QTest::newRow("words") << "C" << "noon" << QTime();
        QTest::newRow("ja_JP afternoon") << "ja_JP" << QStringLiteral("02:58 午後") << QTime(14, 58);
        // The marker may stand before the time. It is the morning marker, so 12:05 is five minutes
        // past midnight, 00:05.
        QTest::newRow("ja_JP marker first") << "ja_JP" << QStringLiteral("午前12:05") << QTime(0, 5);
        // The English markers are read under any of the locales tried here, so a log written under
        // one language stays readable under another.
        QTest::newRow("ja_JP reads the log form too") << "ja_JP" << "02:58 PM" << QTime(14, 58);
        QTest::newRow("ja_JP 24-hour with a marker") << "ja_JP" << QStringLiteral("14:58 午後") << QTime();
        QTest::newRow("de_DE afternoon") << "de_DE" << "02:58 PM" << QTime(14, 58);
    }
    void readTimeText()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QTime, time);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const auto t = dx::readTimeText(text);
        // The row's language is needed only for the reading above; it goes back before any
        // comparison can end the method.
        QLocale::setDefault(before);
        QCOMPARE(t.has_value(), time.isValid());
        if (t)
            QCOMPARE(*t, time);
    }

    // Every minute of the day as New writes it reads back as that minute, in
    // each locale the operators use.
    void timeWithMarkerReadsBack_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("afternoon"); // 14:58
        QTest::newRow("en_US") << "en_US" << "02:58 PM";
        // The German and French markers come from Qt's own locale data, so the expected text
        // follows the Qt in use and is not fixed here.
        QTest::newRow("de_DE") << "de_DE" << "02:58 " + QLocale(QLocale::German).pmText().toUpper();
        QTest::newRow("fr_FR") << "fr_FR" << "02:58 " + QLocale(QLocale::French).pmText().toUpper();
        QTest::newRow("ja_JP") << "ja_JP" << QStringLiteral("02:58 午後");
    }
    void timeWithMarkerReadsBack()
    {
        QFETCH(QString, locale);
        QFETCH(QString, afternoon);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        // A guard is used because the comparisons in the loop can leave the method at any minute
        // of the day, and the default locale has to be restored on each of those ways out.
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        // The 7 seconds are dropped: the text holds hours and minutes only.
        QCOMPARE(timeWithMarker(QTime(14, 58, 7)), afternoon);
        for (int m = 0; m < 24 * 60; ++m) {
            const QTime t(m / 60, m % 60);
            const QString text = timeWithMarker(t);
            // Turns the 24-hour clock into the 12-hour one: hour 0 gives 11 % 12 + 1 = 12, hour 13
            // gives 24 % 12 + 1 = 1. It also requires the hour to be the first two characters,
            // ahead of the marker.
            QCOMPARE(text.left(2).toInt(), (t.hour() + 11) % 12 + 1);
            const auto back = dx::readTimeText(text);
            // The empty result is tested before it is dereferenced, and the message names the text
            // that failed.
            QVERIFY2(back && *back == t, qPrintable(text));
        }
    }

    // The year of a stored UTC time has four digits: past them there is no
    // text, never a wrapped year.
    void utcTextYearBounds()
    {
        QCOMPARE(utcText(QDate(9999, 12, 31), QTime(23, 59), false), QStringLiteral("9999-12-31T23:59Z"));
        QCOMPARE(utcText(QDate(1, 1, 1), QTime(0, 0), false), QStringLiteral("0001-01-01T00:00Z"));
        // One minute before year 10000, so adding 60 seconds crosses the upper limit.
        const QDateTime last(QDate(9999, 12, 31), QTime(23, 59), Qt::UTC);
        QCOMPARE(utcText(last.addSecs(60), false), QString());
        // QDate has no year 0, so this date is invalid. Year -1 in the next check is a valid
        // QDate, yet it has no four-digit form; both give empty text.
        QCOMPARE(utcText(QDate(0, 1, 1), QTime(0, 0), false), QString());
        QCOMPARE(utcText(QDate(-1, 12, 31), QTime(23, 59), true), QString());
    }

    void errorBoxText()
    {
        // The line ends are part of the expected text: a carriage return with line feed after the
        // title, and a carriage return alone before the description.
        QCOMPARE(dx::errorBoxText(QStringLiteral("Save Error"), 3027, QStringLiteral("DB"), QStringLiteral("Read-only.")),
                 QStringLiteral("Save Error\r\nError # 3027 was generated by DB\rRead-only."));
    }


    // Typed letters in capitals, every alphabet; ASCII exactly as before.
    void upperText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("upper");
        QTest::newRow("ascii") << "k1abc/p 5_9" << "K1ABC/P 5_9";
        // The small i becomes a plain I, not the dotted capital of Turkish, so call signs do not
        // depend on the language.
        QTest::newRow("ascii i stays I") << "izmir" << "IZMIR";
        QTest::newRow("accents") << "s\u00e3o paulo, qu\u00e9bec" << "S\u00c3O PAULO, QU\u00c9BEC";
        // The sharp s becomes two letters, so the result can be longer than what was typed: 6
        // characters turn into 7.
        QTest::newRow("sharp s") << "stra\u00dfe" << "STRASSE";
        QTest::newRow("enye and ring") << "espa\u00f1a \u00e5land" << "ESPA\u00d1A \u00c5LAND";
    }
    void upperText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, upper);
        QCOMPARE(dx::upperText(typed), upper);
    }

    // Finds through a real SQLite file: equality by the program's collation,
    // "contains" by the escaped LIKE, both ignoring letter case in any alphabet.
    void textFinds_data()
    {
        // Stored is what the table holds and typed what is searched for. The three flags tell
        // whether the search by equality, by contents and by beginning has to find the row.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("equal");
        QTest::addColumn<bool>("contains");
        QTest::addColumn<bool>("begins");
        QTest::newRow("\u00e9/\u00c9") << "QU\u00c9BEC" << "qu\u00e9bec" << true << true << true;
        QTest::newRow("\u00e9 is not e") << "QU\u00c9BEC" << "quebec" << false << false << false;
        QTest::newRow("\u00df and capital \u1e9e") << "STRA\u1e9eE" << "stra\u00dfe" << true << true << true;
        // Comparing folds letter by letter and does not widen the sharp s to SS, unlike upperText.
        // The two therefore cannot stand in for each other.
        QTest::newRow("\u00df is not ss") << "STRASSE" << "Stra\u00dfe" << false << false << false;
        // Unicode case folding maps the Kelvin sign to k, but here it has to stay apart, so a
        // plain Unicode folding would break this row.
        QTest::newRow("Kelvin sign is not k") << "\u212a1ABC" << "k1abc" << false << false << false;
        QTest::newRow("\u00f1 inside") << "ESPA\u00d1A" << "\u00f1" << false << true << false;
        QTest::newRow("\u00c5 begins") << "\u00c5LAND ISLANDS" << "\u00e5land" << false << true << true;
        QTest::newRow("\u0130 and i with dot") << "\u0130ZM\u0130R" << "i\u0307zmi\u0307r" << true << true << true;
        QTest::newRow("composed and decomposed") << "P\u00c9RIGUEUX" << "pe\u0301rigueux" << true << true << true;
        QTest::newRow("ascii case") << "W1AW/4" << "w1aw/4" << true << true << true;
        QTest::newRow("ascii differs") << "W1AW" << "W1AX" << false << false << false;
        // In a LIKE pattern % stands for any text and _ for any one character. Both have to be
        // escaped, or "%" would find "50 W" and "k_a" would find "K1AB".
        QTest::newRow("percent is literal") << "50 W" << "%" << false << false << false;
        QTest::newRow("underscore is literal") << "K1AB" << "k_a" << false << false << false;
        QTest::newRow("underscore found") << "K_AB" << "k_a" << false << true << true;
    }
    void textFinds()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, equal);
        QFETCH(bool, contains);
        QFETCH(bool, begins);
        // Declared before the database, so it is destroyed after it: the folder object outlives
        // the database object that works inside it.
        test::TempAppFolder home;
        auto db = Database::create(home.file(QStringLiteral("t.db")));
        // The column carries NOCASE, which folds ASCII letters only. The equality query names
        // UNICASE itself, and that overrides the column's collation.
        db->execute(QStringLiteral("CREATE TABLE t (x TEXT COLLATE NOCASE)"));
        db->execute(QStringLiteral("INSERT INTO t VALUES (?)"), {stored});
        // The in-memory comparison has to agree with the query that follows, or a record found by
        // the one would be missed by the other.
        QCOMPARE(dx::sameText(stored, typed), equal);
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM t WHERE x = ? COLLATE UNICASE"), {typed}).toInt(),
                 equal ? 1 : 0);
        // The index-friendly form for ASCII values finds the same.
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM t WHERE ") + textEquals(QStringLiteral("x"), typed),
                            {typed}).toInt(),
                 equal ? 1 : 0);
        // The C++ literal holds two backslashes for the single one SQL sees. It has to be the same
        // character that likeContains puts before % and _.
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM t WHERE x LIKE ? ESCAPE '\\'"),
                            {likeContains(typed)}).toInt(),
                 contains ? 1 : 0);
        // The condition comes as SQL together with its values, and both are passed on as a pair so
        // that the placeholders match.
        const TextCondition prefix = textBeginsWith(QStringLiteral("x"), typed);
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM t WHERE ") + prefix.sql, prefix.values).toInt(),
                 begins ? 1 : 0);
    }

    // One order for the program's own sorting and the database's ORDER BY:
    // accented letters beside their base letter (or after z where the
    // language says so), letter case ignored, ASCII text as NOCASE sorts it.
    void textOrder_data()
    {
        // The locale matters because the same letters have different places in different
        // languages. Each list is already in the order expected.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("accents beside their letter") << "en_US"
            << QStringList{"avila", "\u00c1vila", "Eclair", "\u00e9clair", "Espa\u00f1a", "Esparta", "Qu\u00e9bec",
                           "Zurich", "Z\u00fcrich"};
        QTest::newRow("no language: English order") << "C"
            << QStringList{"\u00c5land", "Bergen", "\u0130zmir", "Izmit", "\u00d1u", "Nz", "Oz", "\u00d8ya", "Pa"};
        QTest::newRow("Swedish letters after z") << "sv_SE"
            << QStringList{"Alv", "Zebra", "\u00c5land", "\u00c4rta", "\u00d6gon"};
        // Spanish treats Ñ as a letter after N, so "Nz" comes before "Ñandú", the other way round
        // than with "Ñu" in English order.
        QTest::newRow("Spanish \u00f1 after n") << "es_ES"
            << QStringList{"Nube", "Nz", "\u00d1and\u00fa", "Oca"};
        // NOCASE compares as if letters were small: '[' (91) and '_' (95) come before 'a' (97),
        // and '~' (126) after 'b' (98). Folding to capitals would move the bracket and the
        // underscore behind the letters.
        QTest::newRow("ascii as before") << "en_US"
            << QStringList{"[x]", "K 1", "K/1", "K1", "K_A", "kab", "KAB", "KA~"};
    }
    void textOrder()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, sorted);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        QStringList shuffled = sorted;
        std::reverse(shuffled.begin(), shuffled.end());
        // Reversed and then turned by half, so the sort starts from neither the sorted nor the
        // plainly reversed order: A B C D E becomes C B A E D.
        std::rotate(shuffled.begin(), shuffled.begin() + shuffled.size() / 2, shuffled.end());
        QStringList ours = shuffled;
        // The sort has to be stable, because texts that differ only in letter case compare as
        // equal and the check on "kab" below relies on their order of arrival.
        std::stable_sort(ours.begin(), ours.end(),
                         [](const QString& a, const QString& b) { return compareNoCase(a, b) < 0; });
        test::TempAppFolder home;
        auto db = Database::create(home.file(QStringLiteral("t.db")));
        db->execute(QStringLiteral("CREATE TABLE t (x TEXT COLLATE NOCASE)"));
        for (const QString& t : sorted)
            db->execute(QStringLiteral("INSERT INTO t VALUES (?)"), {t});
        // The rowid settles ties in the order of insertion. The rows went in already sorted, so
        // "kab" comes out before "KAB" as the list has it.
        QSqlQuery q = db->query(QStringLiteral("SELECT x FROM t ORDER BY x COLLATE UNICASE, rowid"));
        QStringList theirs;
        while (q.next())
            theirs << q.value(0).toString();
        // The default locale has to last through both the sort and the reading of the query, and
        // is put back before the first comparison can return.
        QLocale::setDefault(before);
        // "kab" and "KAB" are equal: they keep the order they came in.
        if (sorted.contains(QStringLiteral("kab"))) {
            // The shuffle put "KAB" ahead of "kab", and a stable sort keeps it directly ahead,
            // hence the difference of -1.
            QCOMPARE(ours.indexOf(QStringLiteral("KAB")) - ours.indexOf(QStringLiteral("kab")), -1);
            // Swapped into the order of the list once that is proved, so the comparison with
            // sorted can cover the whole list.
            ours.swapItemsAt(ours.indexOf(QStringLiteral("KAB")), ours.indexOf(QStringLiteral("kab")));
        }
        QCOMPARE(ours, sorted);
        QCOMPARE(theirs, sorted);
    }

    void upperAsciiLetters()
    {
        // Only a to z are raised; the é stays small, where upperText would turn it into a capital.
        QCOMPARE(dx::upperAsciiLetters(QStringLiteral("k1abc/p \u00e9")), QStringLiteral("K1ABC/P \u00e9"));
    }
    // Local date and time against UTC, around the clock changes of three
    // zones and in a year past the zone file's own table of changes.
    void localToUtc_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("local");
        // Kept as int, a type the test table knows without registering the enum.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("utc");   // first reading
        QTest::addColumn<QString>("later"); // second reading of a repeated time
        // The single instant to use when one is needed anyway: the exact one, the first of two, or
        // for a skipped time the one worked out with the offset before the change.
        QTest::addColumn<QString>("guess");
        const QString ny = QStringLiteral("America/New_York");
        QTest::newRow("winter") << ny << "2026-12-22 15:45" << int(LocalReading::Exact)
                                << "2026-12-22T20:45Z" << "" << "2026-12-22T20:45Z";
        QTest::newRow("summer") << ny << "2026-07-04 12:00" << int(LocalReading::Exact)
                                << "2026-07-04T16:00Z" << "" << "2026-07-04T16:00Z";
        // The clock change came earlier that day, so the offset is already five hours: 21:30 +
        // 5:00 is 02:30 on the next UTC day.
        QTest::newRow("evening, next UTC day") << ny << "2026-11-01 21:30" << int(LocalReading::Exact)
                                               << "2026-11-02T02:30Z" << "" << "2026-11-02T02:30Z";
        QTest::newRow("before the repeated hour") << ny << "2026-11-01 00:59" << int(LocalReading::Exact)
                                                  << "2026-11-01T04:59Z" << "" << "2026-11-01T04:59Z";
        // Between 01:00 and 02:00 the clock runs twice, first four and then five hours behind UTC,
        // so 01:00 means 05:00Z or 06:00Z. The minute before and the time 02:00 have one reading
        // each.
        QTest::newRow("repeated hour starts") << ny << "2026-11-01 01:00" << int(LocalReading::Ambiguous)
                                              << "2026-11-01T05:00Z" << "2026-11-01T06:00Z"
                                              << "2026-11-01T05:00Z";
        QTest::newRow("repeated hour") << ny << "2026-11-01 01:30" << int(LocalReading::Ambiguous)
                                       << "2026-11-01T05:30Z" << "2026-11-01T06:30Z" << "2026-11-01T05:30Z";
        QTest::newRow("after the repeated hour") << ny << "2026-11-01 02:00" << int(LocalReading::Exact)
                                                 << "2026-11-01T07:00Z" << "" << "2026-11-01T07:00Z";
        QTest::newRow("before the skipped hour") << ny << "2026-03-08 01:59" << int(LocalReading::Exact)
                                                 << "2026-03-08T06:59Z" << "" << "2026-03-08T06:59Z";
        QTest::newRow("skipped hour starts") << ny << "2026-03-08 02:00" << int(LocalReading::Skipped)
                                             << "" << "" << "2026-03-08T07:00Z";
        // This local time does not exist, so both readings are empty. The guess uses the winter
        // offset, 02:30 + 5:00 = 07:30Z, which the clock shows as 03:30.
        QTest::newRow("skipped hour") << ny << "2026-03-08 02:30" << int(LocalReading::Skipped)
                                      << "" << "" << "2026-03-08T07:30Z";
        QTest::newRow("after the skipped hour") << ny << "2026-03-08 03:00" << int(LocalReading::Exact)
                                                << "2026-03-08T07:00Z" << "" << "2026-03-08T07:00Z";
        QTest::newRow("rule past the table") << ny << "2040-11-04 01:30" << int(LocalReading::Ambiguous)
                                             << "2040-11-04T05:30Z" << "2040-11-04T06:30Z"
                                             << "2040-11-04T05:30Z";
        QTest::newRow("London repeated") << "Europe/London" << "2026-10-25 01:30" << int(LocalReading::Ambiguous)
                                         << "2026-10-25T00:30Z" << "2026-10-25T01:30Z" << "2026-10-25T00:30Z";
        QTest::newRow("London skipped") << "Europe/London" << "2026-03-29 01:30" << int(LocalReading::Skipped)
                                        << "" << "" << "2026-03-29T01:30Z";
        // The change is half an hour, from 11:00 to 10:30 ahead of UTC: 01:45 less 11:00 is 14:45Z
        // the day before, less 10:30 is 15:15Z. Code that assumed a full hour would fail here.
        QTest::newRow("half-hour change") << "Australia/Lord_Howe" << "2026-04-05 01:45"
                                          << int(LocalReading::Ambiguous) << "2026-04-04T14:45Z"
                                          << "2026-04-04T15:15Z" << "2026-04-04T14:45Z";
        QTest::newRow("zone without changes") << "UTC" << "2026-11-01 01:30" << int(LocalReading::Exact)
                                              << "2026-11-01T01:30Z" << "" << "2026-11-01T01:30Z";
    }
    void localToUtc()
    {
        QFETCH(QString, zone);
        QFETCH(QString, local);
        QFETCH(int, kind);
        QFETCH(QString, utc);
        QFETCH(QString, later);
        QFETCH(QString, guess);
        const LocalUtc z{QTimeZone(zone.toLatin1())};
        QVERIFY(z.zone().isValid());
        // Serves only as a carrier of date and time; the zone that counts is the one in z.
        const QDateTime l = QDateTime::fromString(local, QStringLiteral("yyyy-MM-dd HH:mm"));
        // Twice: the second read comes from what the first learnt of the day.
        for (int pass = 0; pass < 2; ++pass) {
            const LocalReading r = z.read(l.date(), l.time());
            QCOMPARE(int(r.kind), kind);
            // An invalid instant is turned into empty text, which is how the table writes "no such
            // reading".
            QCOMPARE(r.utc.isValid() ? utcText(r.utc, false) : QString(), utc);
            QCOMPARE(r.later.isValid() ? utcText(r.later, false) : QString(), later);
        }
        // The result is dereferenced unchecked, so a row may only hold a time for which guess has
        // an answer.
        QCOMPARE(utcText(*z.guess(l.date(), l.time()), false), guess);
        // Every reading gives back the local time typed.
        for (const QString& u : {utc, later})
            if (!u.isEmpty()) {
                // Runs for one reading when exact, for two when ambiguous and not at all when
                // skipped, as the empty texts are passed over.
                const QDateTime back = z.toLocal(readUtcText(u)->utc);
                // Rebuilt from date and time alone, so that it is compared in the same form as l,
                // without the zone of z.
                QCOMPARE(QDateTime(back.date(), back.time()), l);
            }
    }

    // The local time of an instant matches the zone's own offset at every
    // hour of two years and at every quarter hour around each clock change,
    // also before 1970 and in a zone with half-hour changes.
    void localOfUtcFollowsZone_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<int>("year");
        QTest::newRow("New York") << "America/New_York" << 2025;
        QTest::newRow("New York before 1970") << "America/New_York" << 1968;
        QTest::newRow("London") << "Europe/London" << 2026;
        QTest::newRow("Lord Howe") << "Australia/Lord_Howe" << 2026;
        QTest::newRow("UTC") << "UTC" << 2026;
    }
    void localOfUtcFollowsZone()
    {
        QFETCH(QString, zone);
        QFETCH(int, year);
        const QTimeZone tz(zone.toLatin1());
        const LocalUtc z{tz};
        // QFAIL leaves just this lambda, so the loops go on after a failure; the row still counts
        // as failed.
        auto check = [&](qint64 secs) {
            const QDateTime u = QDateTime::fromSecsSinceEpoch(secs, Qt::UTC);
            const QDateTime l = z.toLocal(u);
            // Adding the offset gives a value that still says UTC but shows the local date and
            // time.
            const QDateTime want = u.addSecs(tz.offsetFromUtc(u));
            // Both sides are rebuilt as UTC so that the machine's own clock changes cannot alter
            // them. The offset is compared too, since in a repeated hour two instants show the
            // same local time and differ only in it.
            if (QDateTime(l.date(), l.time(), Qt::UTC) != QDateTime(want.date(), want.time(), Qt::UTC)
                || l.offsetFromUtc() != tz.offsetFromUtc(u))
                QFAIL(qPrintable(u.toString(Qt::ISODate)));
        };
        const QDateTime from(QDate(year, 1, 1), QTime(0, 0), Qt::UTC);
        const QDateTime to(QDate(year + 2, 1, 1), QTime(0, 0), Qt::UTC);
        for (qint64 s = from.toSecsSinceEpoch(); s < to.toSecsSinceEpoch(); s += 3600)
            check(s);
        // A zone without changes has no transitions, so for UTC the hourly check above is all that
        // runs.
        for (const auto& t : tz.transitions(from, to)) {
            const qint64 at = t.atUtc.toSecsSinceEpoch();
            // A day to each side in steps of 900 seconds, 193 instants for each change, which also
            // meets half-hour shifts.
            for (qint64 s = at - 86400; s <= at + 86400; s += 900)
                check(s);
            // The last second before the change still has the old offset, and the change itself
            // already has the new one.
            check(at - 1);
            check(at);
        }
    }

    void utcTexts_data()
    {
        // A readable text has a full date, a time to the minute or second, and a closing Z. Other
        // forms are refused, not guessed at.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("withSeconds");
        QTest::newRow("minute") << QVariant("2026-11-01T05:30Z") << true << false;
        QTest::newRow("second") << QVariant("2026-11-01T05:30:15Z") << true << true;
        QTest::newRow("null") << QVariant() << false << false;
        QTest::newRow("empty") << QVariant("") << false << false;
        QTest::newRow("no zone") << QVariant("2026-11-01T05:30:15") << false << false;
        QTest::newRow("offset") << QVariant("2026-11-01T05:30+01") << false << false;
        QTest::newRow("no such day") << QVariant("2026-02-30T05:30Z") << false << false;
        QTest::newRow("hour 24") << QVariant("2026-11-01T24:00Z") << false << false;
        // U+0665 is a digit by Unicode's classes, so a test for digits in general would let it
        // through; only 0 to 9 may pass.
        QTest::newRow("non-ASCII digit") << QVariant(QStringLiteral("2026-11-01T0\u0665:30Z")) << false << false;
    }
    void utcTexts()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, readable);
        QFETCH(bool, withSeconds);
        const auto u = readUtcText(stored);
        QCOMPARE(u.has_value(), readable);
        // Refused rows end here, because there is no value to dereference below.
        if (!u)
            return;
        QCOMPARE(u->withSeconds, withSeconds);
        // Writing with the same precision has to give back the very text that was read, so a
        // stored time does not change by being loaded and saved.
        QCOMPARE(utcText(u->utc, u->withSeconds), stored.toString());
        // The clock text drops the seconds, so 05:30:15 also shows as 05:30. A new readable row
        // has to hold this time of day.
        QCOMPARE(utcClockText(u->utc), QStringLiteral("05:30 UTC"));
    }
};

// The .moc file is included below because a class with Q_OBJECT defined in a .cpp file needs its
// generated code in the same file.
DX_TEST_MAIN(TestShared)
#include "tst_shared.moc"
