/*
 * Maps dates to the cells of the memo calendar and list grids, and gives the limits the views step
 * within. Dates become day serials counted from a fixed base, so cell positions reduce to
 * arithmetic. The calendar has seven columns per row and starts before the month's first day. The
 * list has two rows per day. Limits and ListShape cover either the span of the usable memo records
 * (ML_ALL) or the fixed limits and the cursor's year.
 */
#include "memo/MemoLayout.h"

#include "memo/DailyRec.h"
#include "model/Calendar.h"

#include <algorithm>

namespace {

constexpr std::int64_t kSerialBase = 715837;

// A real day of the year's month, the day held to the month's length (at least 1).
PackedDate ClampDay(int nYear, int nMonth, int nDay)
{
    const int nDays = CCalendar::DaysInMonth(nYear, nMonth);
    // max(1, nDays) keeps the clamp bounds ordered even when the month length comes back as zero
    // or less.
    return MakeDate(nYear, nMonth, std::clamp(nDay, 1, std::max(1, nDays)));
}

} // namespace

std::int64_t CMemoLayout::Serial(PackedDate date)
{
    // Only differences and round trips of serials are used here, so the base cancels out.
    return CCalendar::DayNumber(date) - kSerialBase;
}

PackedDate CMemoLayout::FromSerial(std::int64_t nSerial)
{
    return CCalendar::FromDayNumber(nSerial + kSerialBase);
}

PackedDate CMemoLayout::FirstCellDate(PackedDate month)
{
    const PackedDate first = MakeDate(DateYear(month), DateMonth(month), 1);
    int w = CDailyRec::DayOfWeek(DateYear(first), DateMonth(first), 1);
    // Replacing 0 with 7 guarantees at least one leading day; e.g. with w = 3 the grid starts
    // three days before the 1st, which lands in column 3.
    if (w <= 0)
        w = 7;
    return FromSerial(Serial(first) - w);
}

PackedDate CMemoLayout::CellDate(PackedDate month, int nCol, int nRow)
{
    return FromSerial(Serial(FirstCellDate(month)) + 7 * nRow + nCol);
}

bool CMemoLayout::CellOf(PackedDate month, PackedDate date, int& nCol, int& nRow)
{
    const std::int64_t k = Serial(date) - Serial(FirstCellDate(month));
    // Dates outside the grid return false and leave nCol and nRow untouched.
    if (k < 0 || k >= CalendarCols * CalendarRows)
        return false;
    nCol = int(k % 7);
    nRow = int(k / 7);
    return true;
}

bool CMemoLayout::IsOtherMonth(PackedDate month, PackedDate date)
{
    return DateYear(month) != DateYear(date) || DateMonth(month) != DateMonth(date);
}

PackedDate CMemoLayout::RowDate(PackedDate start, int nRow)
{
    // Two rows per day, with negative rows held to row 0; e.g. rows 4 and 5 both give start + 2.
    return FromSerial(Serial(start) + std::max(0, nRow) / 2);
}

int CMemoLayout::RowOf(PackedDate start, PackedDate date)
{
    return int(2 * (Serial(date) - Serial(start)));
}

int CMemoLayout::CellField(int nCol, int nRow)
{
    if (nCol < 0 || nCol >= ListCols || nRow < 0)
        return -2;
    const int nSub = nRow % 2;
    switch (nCol) {
    case 0: return nSub == 0 ? MF_DATE : MF_DAYNAME;
    case 1: return nSub == 0 ? MF_WEATHER : MF_MARKS;
    case 2: return nSub == 0 ? MF_WORK : MF_FIGURES;
    case 3: return nSub == 0 ? MF_OVERTIME : MF_FLAGS;
    default: break;
    }
    // E.g. column 5, row 3 gives MF_TIME0 + 5, and column 9, row 1 gives MF_COMMENT0 + 3.
    if (nCol < 8)
        return MF_TIME0 + (nCol - 4) + 4 * nSub;
    return MF_COMMENT0 + 2 * (nCol - 8) + nSub;
}

bool CMemoLayout::MemoBounds(const std::vector<CDailyRec>& daily, PackedDate& first, PackedDate& last)
{
    first = last = 0;
    const auto usable = [](const CDailyRec& rec) {
        return CDailyRec::IsRealDay(rec.m_date) && rec.m_date >= LowerLimit() && rec.m_date <= UpperLimit();
    };
    // First and last are taken by position in the vector, not by comparing dates; when this
    // returns false, both stay 0.
    const auto itFirst = std::find_if(daily.begin(), daily.end(), usable);
    if (itFirst == daily.end())
        return false;
    first = itFirst->m_date;
    last = std::find_if(daily.rbegin(), daily.rend(), usable)->m_date;
    return true;
}

void CMemoLayout::Limits(int nLayout, const std::vector<CDailyRec>& daily, PackedDate& lower, PackedDate& upper)
{
    // Falls back to the fixed limits for any other layout, or when ML_ALL finds no usable record.
    if (nLayout == ML_ALL && MemoBounds(daily, lower, upper))
        return;
    lower = LowerLimit();
    upper = UpperLimit();
}

CMemoLayout::SListShape CMemoLayout::ListShape(int nLayout, const std::vector<CDailyRec>& daily, PackedDate cursor)
{
    SListShape shape;
    PackedDate first = 0;
    PackedDate last = 0;
    if (nLayout == ML_ALL && MemoBounds(daily, first, last)) {
        shape.nLayout = ML_ALL;
        shape.start = first;
        // Both end days are included, so a single day gives 2 rows.
        shape.nRows = int(2 * (Serial(last) - Serial(first)) + 2);
        return shape;
    }
    shape.nLayout = ML_YEAR;
    const int nYear = DateYear(cursor);
    shape.start = MakeDate(nYear, 1, 1);
    shape.nRows = CCalendar::IsLeapYear(nYear) ? 732 : 730;
    return shape;
}

PackedDate CMemoLayout::StepTarget(PackedDate target, int nStep, PackedDate lower, PackedDate upper)
{
    int nYear = DateYear(target);
    // Steps 0 and 1 change the year and steps 2 and 3 the month, only while the target is inside
    // the limits. A target past a limit jumps to that limit's month instead. The day is kept here
    // for CursorOf to clamp.
    int nMonth = std::clamp(DateMonth(target), 1, 12);
    const int nDay = std::max(1, DateDay(target));
    switch (nStep) {
    case 0:
        if (target > lower)
            --nYear;
        break;
    case 1:
        if (target < upper)
            ++nYear;
        break;
    case 2:
        if (target > upper) {
            nYear = DateYear(upper);
            nMonth = DateMonth(upper);
        } else if (target > lower) {
            if (--nMonth < 1) {
                nMonth = 12;
                --nYear;
            }
        }
        break;
    case 3:
        if (target < lower) {
            nYear = DateYear(lower);
            nMonth = DateMonth(lower);
        } else if (target < upper) {
            if (++nMonth > 12) {
                nMonth = 1;
                ++nYear;
            }
        }
        break;
    default:
        break;
    }
    return MakeDate(nYear, nMonth, nDay);
}

PackedDate CMemoLayout::CursorOf(PackedDate target, PackedDate lower, PackedDate upper)
{
    // E.g. day 31 in a 30-day month becomes 30, and the result is then clamped into the limits.
    const PackedDate date = ClampDay(DateYear(target), std::clamp(DateMonth(target), 1, 12), DateDay(target));
    return std::clamp(date, lower, upper);
}

QString CMemoLayout::ColumnTitle(int nCol, const QStringList& memoTitles)
{
    static const char16_t* const titles[8] = {u"日付", u"天気", u"仕事", u"超勤", u"起床", u"時刻", u"就寝", u"時刻"};
    if (nCol < 0 || nCol >= ListCols)
        return QString();
    if (nCol < 8)
        return QString::fromUtf16(titles[nCol]);
    const int k = nCol - 8;
    // Comment columns use the given titles first; otherwise a default title numbered by comment
    // index, with no number for the first.
    if (k < memoTitles.size())
        return memoTitles[k];
    return k == 0 ? QStringLiteral("コメント") : QStringLiteral("コメント%1").arg(k);
}
