#pragma once

#include "model/PackedDate.h"

#include <QDate>
#include <QPoint>

#include <vector>

class CReceipt;

// The register's moves worked out without a window: the steps of the remembered target
// date, the period and row a date goes to, the picker's dates and the next-error scan.
// min and max are the earliest and latest dates of the ledger's dated lines.
class CRegNavigator
{
public:
    enum EStep : int { STEP_NONE = 0, STEP_PREV_YEAR, STEP_NEXT_YEAR, STEP_PREV_MONTH, STEP_NEXT_MONTH };

    // One step of the target date. The day is never changed by a step, even where the month
    // reached is shorter: the next step must land on the same day again.
    static PackedDate Step(PackedDate target, int nStep, PackedDate min, PackedDate max);
    // The period date a move to target shows in a period mode: the target held to the
    // months (PERIOD_MONTH) or years (PERIOD_YEAR) that have lines.
    static PackedDate PeriodDateFor(PackedDate target, int nMode, PackedDate min, PackedDate max);
    // Whether going from one period date to another shows another period.
    static bool PeriodChanges(PackedDate from, PackedDate to, int nMode);
    // The row of a line among the shown rows, held to them (-1 without rows).
    static int RowOf(int nLine, int nFirstLine, int nLineCount);

    // The date a step starts from when none is remembered: the cursor line's date (a line may
    // carry date 0), else today in PERIOD_ALL and the period date in the other modes.
    static PackedDate StartDate(const CReceipt* pCursorLine, int nMode, PackedDate periodDate, PackedDate today);

    // The picker's target: a month or day of 0 becomes 1.
    static PackedDate PickerTarget(PackedDate target);
    // The calendar's date of a target: the day held to the month's length (31 February shows
    // the 29th or 28th), for the calendar only.
    static QDate CalendarDate(PackedDate target);
    // The calendar's range: the first day of min's month to the last day of max's month.
    static QDate RangeFirst(PackedDate min);
    static QDate RangeLast(PackedDate max);
    static PackedDate FromDate(const QDate& date);

    // The next cell with an error mark after (nCol, nRow) in layout order, row after row,
    // wrapping from the last row to row 0; shown row i is lines[nFirstLine + i]. Returns
    // (-1, -1) when the scan comes back to the start cell or meets a row without a line.
    static QPoint NextError(const std::vector<int>& kinds, const std::vector<CReceipt>& lines, int nFirstLine,
                            int nRowCount, int nCol, int nRow);
};
