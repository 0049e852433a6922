#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <utility>
#include <vector>

// Japanese national holidays by the law in force in each year, from the
// holiday law of 20 July 1948 on, with the one-off days of the imperial
// ceremonies, the substitute holiday from April 1973, the day between two
// holidays from the end of 1985, the Monday holidays of 2000 and 2003, the
// 2007 revision, 山の日 from 2016 and the changes of 2019 to 2021. The equinox
// days follow the astronomical approximation up to 2150; later years have
// none. Sundays are not holidays by themselves: the views colour them apart.
//
// Days and weekdays are those of the Gregorian calendar, which the law uses:
// up to 2099 it agrees with the ledger's every-fourth-year leap rule, and the
// equinox constants from 2100 on already count 2100 as a common year.
class CHolidayCalendar
{
public:
    // The holiday name of a day, or an empty text. The month asked last is
    // kept, so that drawing a calendar computes each month once.
    QString GetHoliday(int nYear, int nMonth, int nDay);

    // The years the rules are known for: the law took effect in 1948, and the
    // equinox approximation ends with 2150.
    static constexpr int FIRST_YEAR = 1948;
    static constexpr int LAST_YEAR = 2150;

    // Every holiday of a year in date order.
    static std::vector<std::pair<QDate, QString>> HolidaysOfYear(int nYear);

private:
    // The equinox days of March and September (0 when the year has none).
    static int SpringEquinox(int nYear);
    static int AutumnEquinox(int nYear);

    // Name indexes by day of month (0 none), day 0 unused.
    using MonthTable = std::array<unsigned char, 32>;
    static MonthTable ComputeMonth(int nYear, int nMonth);
    static MonthTable NamedDays(int nYear, int nMonth);

    int m_nYear = 0;
    int m_nMonth = 0;
    MonthTable m_days{};
};
