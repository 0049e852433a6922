/*
 * Checks CHolidayCalendar against a table of dates and the holiday names expected for them. Each
 * table row is run through GetHoliday on a fresh calendar, and an empty QString means the date is
 * not a holiday. The static HolidaysOfYear list is checked for its size, its first and last dates,
 * its strictly ascending order, and agreement with GetHoliday for each entry. Further cases call
 * GetHoliday on one calendar across different years and months, so that a month kept from an
 * earlier call cannot answer for another. They also pass invalid years, months and days, which
 * must all give an empty string.
 */
#include "memo/HolidayCalendar.h"

#include <QTest>

// National holidays across every change of the holiday law.
class TestHolidayCalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each _data slot builds a table, and QTest runs the slot of the same name once per row,
    // reading the row's columns with QFETCH.
    void holiday_data();
    void holiday();
    void yearList_data();
    void yearList();
    void cacheFollowsTheMonthAsked();
    void outOfRange();
};

void TestHolidayCalendar::holiday_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("name");
    // none is the expected result for every date that is not a holiday: GetHoliday must return an
    // empty QString there.
    const QString none;

    // Rows come in pairs around each rule change, a date just before it and one just after. This
    // way a rule applied a year too early or too late fails a row.
    QTest::newRow("1948-07-25 before the law's first month") << QDate(1948, 7, 25) << none;
    QTest::newRow("1948-09-23 autumn equinox") << QDate(1948, 9, 23) << QStringLiteral("秋分の日");
    QTest::newRow("1948-11-03") << QDate(1948, 11, 3) << QStringLiteral("文化の日");
    QTest::newRow("1949-01-15 adults on the 15th") << QDate(1949, 1, 15) << QStringLiteral("成人の日");
    QTest::newRow("1959-04-10 wedding") << QDate(1959, 4, 10) << QStringLiteral("結婚の儀");
    QTest::newRow("1966-02-11 not yet") << QDate(1966, 2, 11) << none;
    QTest::newRow("1967-02-11 foundation") << QDate(1967, 2, 11) << QStringLiteral("建国記念の日");
    QTest::newRow("1966-09-15 aged") << QDate(1966, 9, 15) << QStringLiteral("敬老の日");
    QTest::newRow("1966-10-10 sports") << QDate(1966, 10, 10) << QStringLiteral("体育の日");
    // 1973-02-11 is a Sunday, yet the Monday after it is expected to stay plain, because
    // substitutes start only with the April 1973 row below.
    QTest::newRow("1973-02-12 no substitute before April 1973") << QDate(1973, 2, 12) << none;
    QTest::newRow("1973-04-30 first substitute") << QDate(1973, 4, 30) << QStringLiteral("振替休日");
    QTest::newRow("1985-05-04 before the between-day rule") << QDate(1985, 5, 4) << none;
    // 1987-05-04 lies between two holidays and also follows Sunday 5/3. Its expected name is the
    // substitute, so when both rules apply the substitute name must win.
    QTest::newRow("1988-05-04 between two holidays") << QDate(1988, 5, 4) << QStringLiteral("国民の休日");
    QTest::newRow("1986-05-04 Sunday between stays plain") << QDate(1986, 5, 4) << none;
    QTest::newRow("1987-05-04 Monday after Sunday 5/3") << QDate(1987, 5, 4) << QStringLiteral("振替休日");
    QTest::newRow("1988-04-29 emperor") << QDate(1988, 4, 29) << QStringLiteral("天皇誕生日");
    QTest::newRow("1988-12-23 not yet") << QDate(1988, 12, 23) << none;
    QTest::newRow("1989-02-24 funeral") << QDate(1989, 2, 24) << QStringLiteral("大喪の礼");
    QTest::newRow("1989-04-29 greenery") << QDate(1989, 4, 29) << QStringLiteral("みどりの日");
    QTest::newRow("1989-12-23 emperor") << QDate(1989, 12, 23) << QStringLiteral("天皇誕生日");
    QTest::newRow("1990-11-12 enthronement") << QDate(1990, 11, 12) << QStringLiteral("即位礼正殿の儀");
    QTest::newRow("1993-06-09 wedding") << QDate(1993, 6, 9) << QStringLiteral("結婚の儀");
    QTest::newRow("1995-07-20 not yet") << QDate(1995, 7, 20) << none;
    QTest::newRow("1996-07-20 marine") << QDate(1996, 7, 20) << QStringLiteral("海の日");
    QTest::newRow("1999-01-15 adults") << QDate(1999, 1, 15) << QStringLiteral("成人の日");
    // Before 2000 a Sunday 10/10 moves its holiday to Monday 10/11. From 2000 the fixed-date rows
    // are expected to be empty, and the second-Monday rows take their place.
    QTest::newRow("1999-10-11 substitute for Sunday 10/10") << QDate(1999, 10, 11) << QStringLiteral("振替休日");
    QTest::newRow("2000-01-10 2nd Monday") << QDate(2000, 1, 10) << QStringLiteral("成人の日");
    QTest::newRow("2000-01-15 no longer") << QDate(2000, 1, 15) << none;
    QTest::newRow("2000-10-09 2nd Monday") << QDate(2000, 10, 9) << QStringLiteral("体育の日");
    QTest::newRow("2000-10-10 no longer") << QDate(2000, 10, 10) << none;
    QTest::newRow("2002-09-16 substitute for Sunday 9/15") << QDate(2002, 9, 16) << QStringLiteral("振替休日");
    QTest::newRow("2003-07-21 3rd Monday") << QDate(2003, 7, 21) << QStringLiteral("海の日");
    QTest::newRow("2003-09-15 3rd Monday") << QDate(2003, 9, 15) << QStringLiteral("敬老の日");
    QTest::newRow("2006-04-29 greenery") << QDate(2006, 4, 29) << QStringLiteral("みどりの日");
    QTest::newRow("2006-05-04 between") << QDate(2006, 5, 4) << QStringLiteral("国民の休日");
    QTest::newRow("2007-04-29 showa") << QDate(2007, 4, 29) << QStringLiteral("昭和の日");
    QTest::newRow("2007-04-30 substitute") << QDate(2007, 4, 30) << QStringLiteral("振替休日");
    QTest::newRow("2007-05-04 greenery") << QDate(2007, 5, 4) << QStringLiteral("みどりの日");
    // 2008-05-04 is a Sunday and the next day is also a holiday, so the substitute must skip ahead
    // to the first day that is not a holiday, Tuesday 5/6.
    QTest::newRow("2008-05-06 substitute past two holidays") << QDate(2008, 5, 6) << QStringLiteral("振替休日");
    QTest::newRow("2009-09-22 between") << QDate(2009, 9, 22) << QStringLiteral("国民の休日");
    QTest::newRow("2015-09-22 between") << QDate(2015, 9, 22) << QStringLiteral("国民の休日");
    QTest::newRow("2015-08-11 not yet") << QDate(2015, 8, 11) << none;
    QTest::newRow("2016-08-11 mountain") << QDate(2016, 8, 11) << QStringLiteral("山の日");
    QTest::newRow("2018-12-23 emperor") << QDate(2018, 12, 23) << QStringLiteral("天皇誕生日");
    QTest::newRow("2018-12-24 substitute") << QDate(2018, 12, 24) << QStringLiteral("振替休日");
    QTest::newRow("2019-02-23 no emperor's day") << QDate(2019, 2, 23) << none;
    // 4/30 sits between 4/29 and 5/1, so the between-day check has to look across the month
    // boundary into May.
    QTest::newRow("2019-04-30 between across the month") << QDate(2019, 4, 30) << QStringLiteral("国民の休日");
    QTest::newRow("2019-05-01 accession") << QDate(2019, 5, 1) << QStringLiteral("即位の日");
    QTest::newRow("2019-05-02 between") << QDate(2019, 5, 2) << QStringLiteral("国民の休日");
    QTest::newRow("2019-05-06 substitute") << QDate(2019, 5, 6) << QStringLiteral("振替休日");
    QTest::newRow("2019-10-14 last 体育の日") << QDate(2019, 10, 14) << QStringLiteral("体育の日");
    QTest::newRow("2019-10-22 enthronement") << QDate(2019, 10, 22) << QStringLiteral("即位礼正殿の儀");
    QTest::newRow("2019-12-23 no emperor's day") << QDate(2019, 12, 23) << none;
    QTest::newRow("2020-02-23 emperor") << QDate(2020, 2, 23) << QStringLiteral("天皇誕生日");
    QTest::newRow("2020-02-24 substitute") << QDate(2020, 2, 24) << QStringLiteral("振替休日");
    // In 2020 and 2021 the usual Monday or fixed dates of the moved holidays must give no name,
    // while the moved dates carry it.
    QTest::newRow("2020-07-20 3rd Monday moved away") << QDate(2020, 7, 20) << none;
    QTest::newRow("2020-07-23 marine") << QDate(2020, 7, 23) << QStringLiteral("海の日");
    QTest::newRow("2020-07-24 sports") << QDate(2020, 7, 24) << QStringLiteral("スポーツの日");
    QTest::newRow("2020-08-10 mountain") << QDate(2020, 8, 10) << QStringLiteral("山の日");
    QTest::newRow("2020-08-11 moved away") << QDate(2020, 8, 11) << none;
    QTest::newRow("2020-10-12 moved away") << QDate(2020, 10, 12) << none;
    QTest::newRow("2021-07-22 marine") << QDate(2021, 7, 22) << QStringLiteral("海の日");
    QTest::newRow("2021-07-23 sports") << QDate(2021, 7, 23) << QStringLiteral("スポーツの日");
    QTest::newRow("2021-08-08 mountain") << QDate(2021, 8, 8) << QStringLiteral("山の日");
    QTest::newRow("2021-08-09 substitute") << QDate(2021, 8, 9) << QStringLiteral("振替休日");
    QTest::newRow("2021-10-11 moved away") << QDate(2021, 10, 11) << none;
    QTest::newRow("2022-10-10 sports") << QDate(2022, 10, 10) << QStringLiteral("スポーツの日");
    QTest::newRow("2024-09-16 aged") << QDate(2024, 9, 16) << QStringLiteral("敬老の日");
    QTest::newRow("2024-09-22 Sunday equinox") << QDate(2024, 9, 22) << QStringLiteral("秋分の日");
    QTest::newRow("2024-09-23 substitute") << QDate(2024, 9, 23) << QStringLiteral("振替休日");
    QTest::newRow("2026-09-21 aged") << QDate(2026, 9, 21) << QStringLiteral("敬老の日");
    QTest::newRow("2026-09-22 between") << QDate(2026, 9, 22) << QStringLiteral("国民の休日");
    QTest::newRow("2026-09-23 autumn equinox") << QDate(2026, 9, 23) << QStringLiteral("秋分の日");
    QTest::newRow("2026-03-20 spring equinox") << QDate(2026, 3, 20) << QStringLiteral("春分の日");
    // From 2100 the equinox constants carry the leap day that the Gregorian calendar drops in
    // 2100, so the days are Gregorian dates, and so are the weekdays of the substitute rule.
    QTest::newRow("2099-03-20 spring equinox") << QDate(2099, 3, 20) << QStringLiteral("春分の日");
    // 2100 is not a Gregorian leap year, so from then on 3/21 must no longer be the equinox, as
    // the next row checks.
    QTest::newRow("2100-03-20 spring equinox of 2100") << QDate(2100, 3, 20) << QStringLiteral("春分の日");
    QTest::newRow("2100-03-21 no longer the equinox") << QDate(2100, 3, 21) << none;
    QTest::newRow("2100-09-23 autumn equinox of 2100") << QDate(2100, 9, 23) << QStringLiteral("秋分の日");
    QTest::newRow("2106-03-22 substitute for a Gregorian Sunday") << QDate(2106, 3, 22) << QStringLiteral("振替休日");
    // The equinox is known only through 2150: the next row expects no equinox in 2151 at all.
    QTest::newRow("2150-09-23 last autumn equinox known") << QDate(2150, 9, 23) << QStringLiteral("秋分の日");
    QTest::newRow("2151-03-21 no equinox after 2150") << QDate(2151, 3, 21) << none;
    // 2026-12-06 is a Sunday with no holiday, so a weekday alone must never produce a name.
    QTest::newRow("ordinary Sunday") << QDate(2026, 12, 6) << none;
}

void TestHolidayCalendar::holiday()
{
    QFETCH(QDate, date);
    QFETCH(QString, name);
    // A new calendar per row means no month kept from an earlier row can affect the answer.
    CHolidayCalendar calendar;
    QCOMPARE(calendar.GetHoliday(date.year(), date.month(), date.day()), name);
}

void TestHolidayCalendar::yearList_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("count");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    // 1948 holds only three holidays, running from 9/23 to 11/23, because nothing before the law's
    // first month counts.
    QTest::newRow("1948 from the law's start") << 1948 << 3 << QDate(1948, 9, 23) << QDate(1948, 11, 23);
    QTest::newRow("2019 with the accession days") << 2019 << 22 << QDate(2019, 1, 1) << QDate(2019, 11, 23);
    QTest::newRow("2026") << 2026 << 18 << QDate(2026, 1, 1) << QDate(2026, 11, 23);
    // For a year with no holidays the QDate() columns are never read, since the test returns once
    // the count of 0 matches.
    QTest::newRow("1947 none") << 1947 << 0 << QDate() << QDate();
}

void TestHolidayCalendar::yearList()
{
    QFETCH(int, year);
    QFETCH(int, count);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    const auto list = CHolidayCalendar::HolidaysOfYear(year);
    // size() is cast to int so that both QCOMPARE arguments share a type.
    QCOMPARE(int(list.size()), count);
    if (count == 0)
        return;
    QCOMPARE(list.front().first, first);
    QCOMPARE(list.back().first, last);
    CHolidayCalendar calendar;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Strictly ascending dates also rule out duplicate entries in the list.
        if (i > 0)
            QVERIFY(list[i - 1].first < list[i].first);
        const QDate& d = list[i].first;
        // Each listed name must equal what the per-day lookup gives, so the two code paths cannot
        // drift apart.
        QCOMPARE(calendar.GetHoliday(d.year(), d.month(), d.day()), list[i].second);
    }
}

void TestHolidayCalendar::cacheFollowsTheMonthAsked()
{
    // Alternating months must not answer from the month kept before.
    CHolidayCalendar calendar;
    // Same month and day in two years with different answers: a cache keyed on the month alone
    // would repeat the 2026 result for 2025.
    QCOMPARE(calendar.GetHoliday(2026, 9, 22), QStringLiteral("国民の休日"));
    QCOMPARE(calendar.GetHoliday(2025, 9, 22), QString());
    // Going to May and then back to September in the same year must recompute September rather
    // than keep May's.
    QCOMPARE(calendar.GetHoliday(2026, 5, 6), QStringLiteral("振替休日"));
    QCOMPARE(calendar.GetHoliday(2026, 9, 22), QStringLiteral("国民の休日"));
}

void TestHolidayCalendar::outOfRange()
{
    CHolidayCalendar calendar;
    // Months 0 and 13, day 0, a day past the month's end (2/31) and a negative year must all give
    // an empty string rather than a name.
    QCOMPARE(calendar.GetHoliday(2026, 0, 1), QString());
    QCOMPARE(calendar.GetHoliday(2026, 13, 1), QString());
    QCOMPARE(calendar.GetHoliday(2026, 1, 0), QString());
    QCOMPARE(calendar.GetHoliday(2026, 2, 31), QString());
    QCOMPARE(calendar.GetHoliday(-5, 1, 1), QString());
    // A valid date asked right after the invalid ones must still give its name.
    QCOMPARE(calendar.GetHoliday(2026, 1, 1), QStringLiteral("元日"));
}

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestHolidayCalendar)
#include "tst_holidaycalendar.moc"
