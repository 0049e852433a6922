/*
 * Computes the holiday of each day one month at a time, as a table of indexes into kNames.
 * NamedDays fills in the fixed days, the Monday-based days and the equinox days of a month by the
 * year's rules. ComputeMonth adds substitute days and days between two holidays on top of that
 * table, reading the named days of the neighbouring months when a gap touches the month's edge.
 * GetHoliday keeps the last month it computed; HolidaysOfYear computes all twelve months afresh.
 */
#include "memo/HolidayCalendar.h"

#include <cmath>

namespace {

// H_NONE is 0, so a zero-filled MonthTable means no holiday on any day.
enum : unsigned char {
    H_NONE = 0,
    H_SUBSTITUTE = 1,
    H_BETWEEN = 2,
    H_NEWYEAR = 3,
    H_ADULTS = 4,
    H_FOUNDATION = 5,
    H_SPRING = 6,
    H_SHOWA = 7,
    H_CONSTITUTION = 8,
    H_GREENERY = 9,
    H_CHILDREN = 10,
    H_MARINE = 11,
    H_AGED = 12,
    H_AUTUMN = 13,
    H_SPORTS_OLD = 14,
    H_CULTURE = 15,
    H_LABOUR = 16,
    H_EMPEROR = 17,
    H_FUNERAL = 18,
    H_ENTHRONEMENT = 19,
    H_WEDDING = 20,
    H_MOUNTAIN = 21,
    H_ACCESSION = 22,
    H_SPORTS = 23,
    H_COUNT
};

const char16_t* const kNames[H_COUNT] = {
    u"",
    u"振替休日",
    u"国民の休日",
    u"元日",
    u"成人の日",
    u"建国記念の日",
    u"春分の日",
    u"昭和の日",
    u"憲法記念日",
    u"みどりの日",
    u"こどもの日",
    u"海の日",
    u"敬老の日",
    u"秋分の日",
    u"体育の日",
    u"文化の日",
    u"勤労感謝の日",
    u"天皇誕生日",
    u"大喪の礼",
    u"即位礼正殿の儀",
    u"結婚の儀",
    u"山の日",
    u"即位の日",
    u"スポーツの日",
};

// The holiday law took effect on this day; earlier months have no holidays.
const QDate kLawStart(1948, 7, 20);
// The substitute holiday applies to the months from April 1973.
const QDate kSubstituteStart(1973, 4, 1);
// The day between two holidays became one by the revision of 27 December 1985.
const QDate kBetweenStart(1985, 12, 27);

// Integer division rounded toward minus infinity, where C++ truncates toward zero. FloorDiv(-1, 4)
// starts at q 0, has remainder -1 and operands of differing sign, so it gives -1; FloorDiv(7, 4)
// stays 1.
int FloorDiv(int a, int b)
{
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Picks one of three constants by the year's span and returns 0 past the last span or for a result
// outside 1..31. Spring of 2024 uses t2099 = 20.8431 and n = 44: 0.242194 × 44 + 20.8431 =
// 31.4996, minus FloorDiv(44, 4) = 11 gives 20.4996, so day 20.
int Equinox(int nYear, double t1979, double t2099, double t2150)
{
    double t = 0.0;
    if (nYear <= 1979)
        t = t1979;
    else if (nYear <= 2099)
        t = t2099;
    else if (nYear <= 2150)
        t = t2150;
    else
        return 0;
    const int n = nYear - 1980;
    const int nDay = int(std::floor(0.242194 * n + t - FloorDiv(n, 4)));
    return nDay >= 1 && nDay <= 31 ? nDay : 0;
}

// The day of the n-th Monday of a month.
int NthMonday(int nYear, int nMonth, int n)
{
    const int nFirst = QDate(nYear, nMonth, 1).dayOfWeek(); // 1 Monday .. 7 Sunday
    // Days up to the first Monday, then whole weeks. A month that starts on a Wednesday (3) gives
    // (8 − 3) % 7 = 5, so its first Monday is day 6 and the second is day 13. A month that starts
    // on a Monday gives 0, so day 1.
    return 1 + (8 - nFirst) % 7 + 7 * (n - 1);
}

} // namespace

int CHolidayCalendar::SpringEquinox(int nYear)
{
    return Equinox(nYear, 20.8357, 20.8431, 21.851);
}

int CHolidayCalendar::AutumnEquinox(int nYear)
{
    return Equinox(nYear, 23.2588, 23.2488, 24.2488);
}

CHolidayCalendar::MonthTable CHolidayCalendar::NamedDays(int nYear, int nMonth)
{
    MonthTable days{};
    if (nMonth < 1 || nMonth > 12 || nYear < 1 || nYear > 9999)
        return days;
    const QDate first(nYear, nMonth, 1);
    // A month whose first day lies before kLawStart gets an all-zero table.
    if (first < kLawStart)
        return days;
    const int Y = nYear;
    // Days outside 1..31 are dropped, which also discards an Equinox result of 0.
    auto set = [&days](int nDay, unsigned char nName) {
        if (nDay >= 1 && nDay <= 31)
            days[nDay] = nName;
    };

    switch (nMonth) {
    case 1:
        set(1, H_NEWYEAR);
        set(Y < 2000 ? 15 : NthMonday(Y, 1, 2), H_ADULTS);
        break;
    case 2:
        if (Y >= 1967)
            set(11, H_FOUNDATION);
        if (Y >= 2020)
            set(23, H_EMPEROR);
        if (Y == 1989)
            set(24, H_FUNERAL);
        break;
    case 3:
        set(SpringEquinox(Y), H_SPRING);
        break;
    case 4:
        set(29, Y < 1989 ? H_EMPEROR : Y < 2007 ? H_GREENERY : H_SHOWA);
        if (Y == 1959)
            set(10, H_WEDDING);
        break;
    case 5:
        set(3, H_CONSTITUTION);
        if (Y >= 2007)
            set(4, H_GREENERY);
        set(5, H_CHILDREN);
        if (Y == 2019)
            set(1, H_ACCESSION);
        break;
    case 6:
        if (Y == 1993)
            set(9, H_WEDDING);
        break;
    case 7:
        if (Y == 2020) {
            set(23, H_MARINE);
            set(24, H_SPORTS);
        } else if (Y == 2021) {
            set(22, H_MARINE);
            set(23, H_SPORTS);
        } else if (Y >= 2003) {
            set(NthMonday(Y, 7, 3), H_MARINE);
        } else if (Y >= 1996) {
            set(20, H_MARINE);
        }
        break;
    case 8:
        if (Y == 2020)
            set(10, H_MOUNTAIN);
        else if (Y == 2021)
            set(8, H_MOUNTAIN);
        else if (Y >= 2016)
            set(11, H_MOUNTAIN);
        break;
    case 9:
        if (Y >= 2003)
            set(NthMonday(Y, 9, 3), H_AGED);
        else if (Y >= 1966)
            set(15, H_AGED);
        set(AutumnEquinox(Y), H_AUTUMN);
        break;
    case 10:
        if (Y >= 1966 && Y <= 1999)
            set(10, H_SPORTS_OLD);
        else if (Y >= 2000 && Y <= 2019)
            set(NthMonday(Y, 10, 2), H_SPORTS_OLD);
        else if (Y >= 2022)
            set(NthMonday(Y, 10, 2), H_SPORTS);
        if (Y == 2019)
            set(22, H_ENTHRONEMENT);
        break;
    case 11:
        set(3, H_CULTURE);
        set(23, H_LABOUR);
        if (Y == 1990)
            set(12, H_ENTHRONEMENT);
        break;
    case 12:
        if (Y >= 1989 && Y <= 2018)
            set(23, H_EMPEROR);
        break;
    }
    return days;
}

CHolidayCalendar::MonthTable CHolidayCalendar::ComputeMonth(int nYear, int nMonth)
{
    const MonthTable named = NamedDays(nYear, nMonth);
    // days starts as a copy of named, and substitutes and between days are added to it. The checks
    // below keep reading named, so an added day never counts as a holiday for another rule.
    MonthTable days = named;
    if (nMonth < 1 || nMonth > 12 || nYear < 1 || nYear > 9999)
        return days;
    const QDate first(nYear, nMonth, 1);
    const int nLength = first.daysInMonth();
    auto isSunday = [&](int nDay) { return QDate(nYear, nMonth, nDay).dayOfWeek() == 7; };

    // A holiday on a Sunday moves to the next day; from 2007 to the next day
    // that is no holiday (a Sunday 5/3 gives 5/6 over みどりの日 and こどもの日).
    if (first >= kSubstituteStart) {
        for (int nDay = 1; nDay <= nLength; ++nDay) {
            if (named[nDay] == H_NONE || !isSunday(nDay))
                continue;
            int nNext = nDay + 1;
            // Before 2007 the substitute is the next day. From 2007 the search first skips named
            // days. Either way, the day is set only when it lies inside the month and is still
            // free.
            if (nYear >= 2007) {
                while (nNext <= nLength && named[nNext] != H_NONE)
                    ++nNext;
            }
            if (nNext <= nLength && days[nNext] == H_NONE)
                days[nNext] = H_SUBSTITUTE;
        }
    }

    // A weekday between two named holidays is a holiday too; the neighbours
    // may lie in the next or the previous month (2019-04-30).
    const QDate prevMonth = first.addMonths(-1);
    const QDate nextMonth = first.addMonths(1);
    MonthTable before{};
    MonthTable after{};
    bool bBefore = false;
    bool bAfter = false;
    // Looks up a neighbour day. A day inside the month is read from named, the day before day 1
    // from the previous month's last day, and the day after the last from the next month's day 1.
    // Each neighbouring month is computed at most once per call, and only when an edge gap needs
    // it.
    auto namedAt = [&](int nDay) -> bool {
        if (nDay >= 1 && nDay <= nLength)
            return named[nDay] != H_NONE;
        if (nDay < 1) {
            if (!bBefore) {
                before = NamedDays(prevMonth.year(), prevMonth.month());
                bBefore = true;
            }
            return before[prevMonth.daysInMonth()] != H_NONE;
        }
        if (!bAfter) {
            after = NamedDays(nextMonth.year(), nextMonth.month());
            bAfter = true;
        }
        return after[1] != H_NONE;
    };
    for (int nDay = 1; nDay <= nLength; ++nDay) {
        // Only free days that are not Sundays and not before kBetweenStart can qualify. Both
        // neighbours must be named days; substitute days do not count.
        if (days[nDay] != H_NONE || isSunday(nDay) || QDate(nYear, nMonth, nDay) < kBetweenStart)
            continue;
        if (namedAt(nDay - 1) && namedAt(nDay + 1))
            days[nDay] = H_BETWEEN;
    }
    return days;
}

QString CHolidayCalendar::GetHoliday(int nYear, int nMonth, int nDay)
{
    if (nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nYear < 1 || nYear > 9999)
        return QString();
    // m_nYear starts at 0, which no accepted year matches, so the first call always computes a
    // month.
    if (nYear != m_nYear || nMonth != m_nMonth) {
        m_days = ComputeMonth(nYear, nMonth);
        m_nYear = nYear;
        m_nMonth = nMonth;
    }
    const unsigned char n = m_days[nDay];
    return n == H_NONE ? QString() : QString::fromUtf16(kNames[n]);
}

std::vector<std::pair<QDate, QString>> CHolidayCalendar::HolidaysOfYear(int nYear)
{
    std::vector<std::pair<QDate, QString>> result;
    if (nYear < 1 || nYear > 9999)
        return result;
    for (int nMonth = 1; nMonth <= 12; ++nMonth) {
        const MonthTable days = ComputeMonth(nYear, nMonth);
        // Months and days ascend, so the result comes out in date order; entries left at 0 are
        // skipped.
        for (int nDay = 1; nDay <= 31; ++nDay) {
            if (days[nDay] != H_NONE)
                result.emplace_back(QDate(nYear, nMonth, nDay), QString::fromUtf16(kNames[days[nDay]]));
        }
    }
    return result;
}
