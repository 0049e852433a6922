#pragma once

#include "model/PackedDate.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class CDailyRec;

// Memo layouts: the month calendar and the two day lists.
enum : int { ML_MONTH = 0, ML_YEAR = 1, ML_ALL = 2 };

// The arithmetic of the memo view that needs no window: calendar cells and list rows to days
// and fields, the navigation steps and their limits, and the bounds of the all-days list.
class CMemoLayout
{
public:
    static constexpr int ListCols = 16;
    static constexpr int CalendarCols = 7;
    static constexpr int CalendarRows = 6;

    // Days counted so that the list's row keys stay small: the ledger's day number less a
    // fixed base.
    static std::int64_t Serial(PackedDate date);
    static PackedDate FromSerial(std::int64_t nSerial);

    // The calendar's top-left date: the first of the month less its weekday, a whole week
    // when the first is a Sunday, so that the top row always shows the month before.
    static PackedDate FirstCellDate(PackedDate month);
    static PackedDate CellDate(PackedDate month, int nCol, int nRow);
    // The cell (column, row) of a date in the month's calendar; false when not among the 42.
    static bool CellOf(PackedDate month, PackedDate date, int& nCol, int& nRow);
    static bool IsOtherMonth(PackedDate month, PackedDate date);

    // List cells: the day of a cell row and the field of a cell (MF_*); -2 outside the grid.
    static PackedDate RowDate(PackedDate start, int nRow);
    static int RowOf(PackedDate start, PackedDate date);
    static int CellField(int nCol, int nRow);
    // The list's grid rows for a layout: the layout actually shown (ML_ALL without real
    // dates falls back to ML_YEAR), the date of row 0 and the row count.
    struct SListShape
    {
        int nLayout = ML_YEAR;
        PackedDate start = 0;
        int nRows = 0;
    };
    static SListShape ListShape(int nLayout, const std::vector<CDailyRec>& daily, PackedDate cursor);

    // The first and last memo dates that are real days within the navigation limits; false
    // when there is none. Records with other dates stay in the store but never bound a date
    // routine.
    static bool MemoBounds(const std::vector<CDailyRec>& daily, PackedDate& first, PackedDate& last);
    // The navigation limits: the memo bounds in ML_ALL with memos, else 1960-01-01 .. 2059-12-31.
    static void Limits(int nLayout, const std::vector<CDailyRec>& daily, PackedDate& lower, PackedDate& upper);
    static PackedDate LowerLimit() { return MakeDate(1960, 1, 1); }
    static PackedDate UpperLimit() { return MakeDate(2059, 12, 31); }

    // Navigation steps (0 previous year, 1 next year, 2 previous month, 3 next month,
    // 4 unchanged) on the target, which keeps its day so that repeated steps come back
    // to the 31st.
    static PackedDate StepTarget(PackedDate target, int nStep, PackedDate lower, PackedDate upper);
    // The cursor date of a target: within the limits and on a real day of its month.
    static PackedDate CursorOf(PackedDate target, PackedDate lower, PackedDate upper);

    // The list column titles: 日付, 天気, 仕事, 超勤, 起床, 時刻, 就寝, 時刻, then the comment titles.
    static QString ColumnTitle(int nCol, const QStringList& memoTitles);
};
