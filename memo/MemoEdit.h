#pragma once

#include "memo/DailyAction.h"
#include "model/PackedDate.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>

class CDailyStore;

// The memo view's edits as plain code: the paste buffer read from the clipboard, and clear,
// paste, move and the field edits turned into memo actions on the store's records. The view
// only collects the selection and hands the action to the store.
//
// List cells are given as explicit bounds within the grid (whole rows and columns already
// resolved by the view). An action's range is (column, key, column + width - 1, key + height
// - 1), the key being the packed date in the calendar and 2 x day serial + sub-row in the
// lists. Every function leaves out the records it would not change, so an action without
// records is an edit that changes nothing and is not recorded.
class CMemoEdit
{
public:
    enum EResult : int { OK = 0, FAIL_KIND = 4102, FAIL_SHAPE = 4103 };

    struct SBuffer
    {
        QStringList lines;
        int nCols = 1;
        int nRows = 1;
        int nDragCol = 0;
        int nDragRow = 0;
        // The block came with the text and was usable; it may say whole rows were copied.
        bool bBlock = false;
        bool bWholeRows = false;
    };

    struct SCells
    {
        int nLeft = 0;
        int nTop = 0;
        int nRight = 0;
        int nBottom = 0;
        int Width() const { return nRight - nLeft + 1; }
        int Height() const { return nBottom - nTop + 1; }
    };

    // Reads a clipboard text and block. The block is used only when it fits this grid
    // (rows within nGridRows, the offset inside); otherwise the text alone gives the shape,
    // and every count stays within the grid, so no loop ever runs over a clipboard number.
    // The calendar takes the whole text as one day's comments.
    static SBuffer ReadBuffer(const QString& strText, QByteArrayView block, int nLayout, int nGridRows);

    // The list text of cells: per row the field texts of its columns joined by tabs
    // (nothing for a day without memo), rows joined by CR LF.
    static QString ListCopyText(const CDailyStore& store, PackedDate start, const SCells& cells);
    // The calendar text of a day: its comments joined by CR LF.
    static QString DayCopyText(const CDailyStore& store, PackedDate date);

    static std::int32_t RowKey(PackedDate start, int nRow);
    static CDailyAction::Range ListRange(PackedDate start, int nCol, int nRow, int nWidth, int nHeight);
    static CDailyAction::Range DayRange(PackedDate date) { return CDailyAction::Range{0, date, 0, date}; }

    // Clear: the list cells set from empty texts (date and weekday cells kept), days without
    // memo left alone; the calendar day's comments removed. False when nothing changes.
    static bool ListClear(const CDailyStore& store, PackedDate start, const SCells& cells, int nKind,
                          CDailyAction& action);
    static bool DayClear(const CDailyStore& store, PackedDate date, int nKind, CDailyAction& action);

    // Paste of the buffer at a target (a size of 1 or less takes the buffer's): FAIL_SHAPE
    // when the target is no multiple of the block, FAIL_KIND when a text does not fit its
    // cell. Cells beyond column 15 or the grid's rows, and the date and weekday cells, are
    // skipped.
    static EResult ListPaste(const CDailyStore& store, PackedDate start, int nGridRows, const SBuffer& buffer,
                             int nCol, int nRow, int nWidth, int nHeight, CDailyAction& action);
    static bool DayPaste(const CDailyStore& store, PackedDate date, const SBuffer& buffer, CDailyAction& action);

    // One side of a move: a calendar day, or list cells counted from the list's start date.
    // A target's cells give its top-left cell; a list source gives the target its size.
    struct SPlace
    {
        bool bCalendar = false;
        PackedDate date = 0;  // the day, or the date of the list's row 0
        int nGridRows = 0;    // a list's rows
        SCells cells;
    };

    // A move between memo views of one ledger (a view onto itself included): the source
    // cleared as clear does and the buffer written at the target as paste does, in one action,
    // a day in both stored once. The source's layout decides the clear, the target's the
    // write. An action without records when nothing moves (the same place, or nothing there).
    static EResult Move(const CDailyStore& store, const SPlace& from, const SPlace& to, const SBuffer& buffer,
                        CDailyAction& action);

    // The field edit of a list cell: value 1 of field nField and, with bPair, value 2 of
    // the next field (the work field compares its codes only, not the overtime it carries).
    static bool EditValues(const CDailyStore& store, PackedDate date, int nField, std::int32_t nValue1,
                           std::int32_t nValue2, bool bPair, const CDailyAction::Range& range,
                           CDailyAction& action);
    // Comments nFirst and nFirst + 1 from a text of two lines (the list's comment column).
    static QString CommentPairText(const CDailyStore& store, PackedDate date, int nFirst);
    static bool EditCommentPair(const CDailyStore& store, PackedDate date, int nFirst, const QString& strText,
                                const CDailyAction::Range& range, CDailyAction& action);
    // One comment field from a list cell's in-place editor.
    static bool EditComment(const CDailyStore& store, PackedDate date, int nField, const QString& strText,
                            const CDailyAction::Range& range, CDailyAction& action);
    // All comments of a calendar day from its editor's lines.
    static bool EditDayComments(const CDailyStore& store, PackedDate date, const QString& strText,
                                CDailyAction& action);

private:
    using Records = std::map<PackedDate, CDailyRec>;
    static CDailyRec& Slot(Records& records, const CDailyStore& store, PackedDate date);
    static void ClearCells(Records& records, const CDailyStore& store, PackedDate start, const SCells& cells);
    static EResult WriteCells(Records& records, const CDailyStore& store, PackedDate start, int nGridRows,
                              const SBuffer& buffer, int nCol, int nRow, int nWidth, int nHeight);
    // Moves the records that differ from the store into the action; true when there is one.
    static bool Take(Records& records, const CDailyStore& store, CDailyAction& action);
};
