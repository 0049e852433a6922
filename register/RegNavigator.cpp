/*
 * Computes the register's date and cell moves as functions of their arguments alone. Step moves a
 * remembered target date by a year or a month relative to the ledger's range [min, max].
 * PeriodDateFor and PeriodChanges map a date to the period shown, and the picker helpers convert
 * between packed dates and the calendar's QDate values. NextError scans the shown rows for the
 * next cell whose column's error flags appear in the line's flags.
 */
#include "register/RegNavigator.h"

#include "model/Receipt.h"
#include "register/RegColumns.h"
#include "summary/PeriodMode.h"

#include <algorithm>

namespace {

PackedDate WithYear(PackedDate date, int nYear)
{
    return MakeDate(nYear, DateMonth(date), DateDay(date));
}

PackedDate MonthBack(PackedDate date)
{
    const int nMonth = DateMonth(date);
    return nMonth <= 1 ? MakeDate(DateYear(date) - 1, 12, DateDay(date))
                       : MakeDate(DateYear(date), nMonth - 1, DateDay(date));
}

PackedDate MonthForward(PackedDate date)
{
    const int nMonth = DateMonth(date);
    return nMonth >= 12 ? MakeDate(DateYear(date) + 1, 1, DateDay(date))
                        : MakeDate(DateYear(date), nMonth + 1, DateDay(date));
}

// The year and month of one date with the day of another.
PackedDate MonthOf(PackedDate monthDate, PackedDate dayDate)
{
    return MakeDate(DateYear(monthDate), DateMonth(monthDate), DateDay(dayDate));
}

} // namespace

// Dates compare with < and >, so a target is taken before or after the range as a whole. Example
// with max 2023-06-10 and target 2025-08-20: STEP_PREV_MONTH first gives 2023-06-20, which is
// still >= max, so the result is 2023-05-20. STEP_PREV_YEAR gives 2022-06-20 the same way. A
// target at or before min is left unchanged by the previous-steps, and one at or after max is left
// unchanged by the next-steps only once it is past max.
PackedDate CRegNavigator::Step(PackedDate target, int nStep, PackedDate min, PackedDate max)
{
    switch (nStep) {
    case STEP_PREV_YEAR:
        if (target > max) {
            target = MonthOf(max, target);
            if (target >= max)
                target = WithYear(target, DateYear(target) - 1);
        } else if (target > min) {
            target = WithYear(target, DateYear(target) - 1);
        }
        break;
    case STEP_NEXT_YEAR:
        // From before min, the next year keeps the target's month and day but takes min's year,
        // and moves one year further when that is still not after min.
        if (target < min) {
            target = WithYear(target, DateYear(min));
            if (min >= target)
                target = WithYear(target, DateYear(target) + 1);
        } else if (target <= max) {
            target = WithYear(target, DateYear(target) + 1);
        }
        break;
    case STEP_PREV_MONTH:
        if (target > max) {
            target = MonthOf(max, target);
            if (target >= max)
                target = MonthBack(target);
        } else if (target > min) {
            target = MonthBack(target);
        }
        break;
    case STEP_NEXT_MONTH:
        if (target < min) {
            target = MonthOf(min, target);
            if (target <= min)
                target = MonthForward(target);
        } else if (target <= max) {
            target = MonthForward(target);
        }
        break;
    default:
        break;
    }
    return target;
}

// Only a date whose year (or month, in month mode) lies outside the range is replaced, and then by
// min or max itself, day included. In any other mode the target is returned unchanged.
PackedDate CRegNavigator::PeriodDateFor(PackedDate target, int nMode, PackedDate min, PackedDate max)
{
    if (nMode == PERIOD_YEAR) {
        if (DateYear(target) < DateYear(min))
            return min;
        if (DateYear(target) > DateYear(max))
            return max;
    } else if (nMode == PERIOD_MONTH) {
        // In month mode the dates are compared with their low 8 bits shifted out, the same key
        // that PeriodChanges uses in month mode.
        if ((target >> 8) < (min >> 8))
            return min;
        if ((target >> 8) > (max >> 8))
            return max;
    }
    return target;
}

bool CRegNavigator::PeriodChanges(PackedDate from, PackedDate to, int nMode)
{
    if (nMode == PERIOD_MONTH)
        return (from >> 8) != (to >> 8);
    if (nMode == PERIOD_YEAR)
        return DateYear(from) != DateYear(to);
    // Modes other than month and year never report a change.
    return false;
}

int CRegNavigator::RowOf(int nLine, int nFirstLine, int nLineCount)
{
    if (nLineCount <= 0)
        return -1;
    // Lines before or after the shown rows map to the first or last row: nLine 3 with nFirstLine
    // 10 and 5 rows gives row 0.
    return std::clamp(nLine - nFirstLine, 0, nLineCount - 1);
}

PackedDate CRegNavigator::StartDate(const CReceipt* pCursorLine, int nMode, PackedDate periodDate, PackedDate today)
{
    // A cursor line wins even when its date is 0.
    if (pCursorLine != nullptr)
        return pCursorLine->m_date;
    return nMode == PERIOD_ALL ? today : periodDate;
}

PackedDate CRegNavigator::PickerTarget(PackedDate target)
{
    const int nMonth = DateMonth(target);
    const int nDay = DateDay(target);
    return MakeDate(DateYear(target), nMonth == 0 ? 1 : nMonth, nDay == 0 ? 1 : nDay);
}

QDate CRegNavigator::CalendarDate(PackedDate target)
{
    const int nYear = DateYear(target);
    // A month outside 1..12 is held to that range, and a year QDate rejects gives a null QDate.
    // Example: 2023-02-31 gives 2023-02-28.
    const int nMonth = std::clamp(DateMonth(target), 1, 12);
    const QDate first(nYear, nMonth, 1);
    if (!first.isValid())
        return QDate();
    return QDate(nYear, nMonth, std::clamp(DateDay(target), 1, first.daysInMonth()));
}

QDate CRegNavigator::RangeFirst(PackedDate min)
{
    // The day is always 1; a year QDate rejects gives a null QDate.
    return QDate(DateYear(min), std::clamp(DateMonth(min), 1, 12), 1);
}

QDate CRegNavigator::RangeLast(PackedDate max)
{
    const QDate first(DateYear(max), std::clamp(DateMonth(max), 1, 12), 1);
    // Adding one day less than the month's length reaches its last day, so 2024-02 gives
    // 2024-02-29.
    return first.isValid() ? first.addDays(first.daysInMonth() - 1) : QDate();
}

PackedDate CRegNavigator::FromDate(const QDate& date)
{
    // A null or invalid QDate maps to 0.
    return date.isValid() ? MakeDate(date.year(), date.month(), date.day()) : 0;
}

QPoint CRegNavigator::NextError(const std::vector<int>& kinds, const std::vector<CReceipt>& lines, int nFirstLine,
                                int nRowCount, int nCol, int nRow)
{
    // Each kind in kinds is one column's kind; its error flags are ORed into nRowMask so that a
    // row can be skipped with one test.
    const int nCols = int(kinds.size());
    if (nCols == 0 || nRowCount <= 0)
        return QPoint(-1, -1);
    std::vector<std::int32_t> masks(std::size_t(nCols), 0);
    std::int32_t nRowMask = 0;
    for (int k = 0; k < nCols; ++k) {
        masks[std::size_t(k)] = CRegColumns::ErrorFlags(kinds[std::size_t(k)]);
        nRowMask |= masks[std::size_t(k)];
    }
    // When no column has error flags, no cell can be found.
    if (nRowMask == 0)
        return QPoint(-1, -1);
    const auto nextRow = [nRowCount](int r) { return r + 1 >= nRowCount ? 0 : r + 1; };
    // A row outside the shown rows, or one whose line lies past the vector, gives nullptr and ends
    // the scan.
    const auto lineOf = [&](int r) -> const CReceipt* {
        const std::int64_t nLine = std::int64_t(nFirstLine) + r;
        return r >= 0 && r < nRowCount && nLine >= 0 && nLine < std::int64_t(lines.size())
                   ? &lines[std::size_t(nLine)]
                   : nullptr;
    };

    // The scan starts in the cell right of the start, or at column 0 of the next row (wrapping to
    // row 0) when the start is in the last column.
    int c = nCol + 1;
    int r = nRow;
    if (nCol >= nCols - 1) {
        c = 0;
        r = nextRow(nRow);
    }
    // Every cell once, and the start row's cells left of the start a second time at most.
    for (std::int64_t nSteps = 0; nSteps <= std::int64_t(nRowCount) + 1; ++nSteps) {
        const CReceipt* pLine = lineOf(r);
        if (pLine == nullptr)
            return QPoint(-1, -1);
        // Most rows have no mark at all: one test passes them.
        if ((pLine->m_nFlags & nRowMask) != 0) {
            for (int k = c; k < nCols; ++k) {
                // Reaching the start cell again means no other cell is marked; the start cell
                // itself is never returned.
                if (r == nRow && k == nCol)
                    return QPoint(-1, -1);
                if ((pLine->m_nFlags & masks[std::size_t(k)]) != 0)
                    return QPoint(k, r);
            }
        } else if (r == nRow && c <= nCol) {
            return QPoint(-1, -1);
        }
        c = 0;
        r = nextRow(r);
    }
    return QPoint(-1, -1);
}
