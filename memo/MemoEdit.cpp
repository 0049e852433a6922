/*
 * Turns memo edits into undo actions while only reading the store. Each operation gathers working
 * copies of the affected records in a Records map through Slot and changes them with the record's
 * field setters. Take then moves into the action only those copies that differ from the store.
 * List operations address cells by column and by grid row counted from a start date, which
 * CMemoLayout maps to dates and fields. Day operations address all comments of one date. Pasted or
 * moved data arrive as an SBuffer from ReadBuffer.
 */
#include "memo/MemoEdit.h"

#include "memo/DailyStore.h"
#include "memo/MemoClipBlock.h"
#include "memo/MemoLayout.h"

#include <algorithm>

namespace {

// CR LF joins copied lines and the comments of a day, and marks the break inside a comment pair.
const QString& LineEnd()
{
    static const QString str = QStringLiteral("\r\n");
    return str;
}

// The block fits a grid of nGridRows rows: its rows and its grab offset lie within it.
bool FitsGrid(const CMemoClipBlock& block, int nGridRows)
{
    // With 10 grid rows, an m_nDragRow of -9 passes and -10 fails. A row count of -1 (whole rows)
    // passes the first test whatever the grid size.
    return (block.m_nRows == -1 || block.m_nRows <= nGridRows) && -block.m_nDragRow < nGridRows
        && -block.m_nDragCol < CMemoLayout::ListCols;
}

} // namespace

CMemoEdit::SBuffer CMemoEdit::ReadBuffer(const QString& strText, QByteArrayView block, int nLayout, int nGridRows)
{
    SBuffer buffer;
    const int nMaxRows = std::max(1, nGridRows);
    CMemoClipBlock shape;
    const bool bBlock = shape.Read(block) && FitsGrid(shape, nMaxRows);
    buffer.bBlock = bBlock;
    buffer.bWholeRows = bBlock && shape.m_nCols == -1;
    // The month layout pastes into one day's comments, so the whole text stays a single line with
    // its breaks.
    if (nLayout == ML_MONTH) {
        buffer.lines = QStringList{strText};
        return buffer;
    }
    int nTextCols = 1;
    int nTextRows = 1;
    CMemoClipBlock::ReadPasteBuffer(strText, QByteArrayView(), buffer.lines, nTextCols, nTextRows);
    buffer.nCols = std::min(nTextCols, CMemoLayout::ListCols);
    buffer.nRows = std::min(nTextRows, nMaxRows);
    if (bBlock) {
        // The block's shape wins when it is larger. Text of 2 x 3 with a block of 4 x 3 gives 4 x
        // 3, while a block's -1 never lowers the text's count.
        buffer.nCols = std::max(buffer.nCols, int(shape.m_nCols));
        buffer.nRows = std::max(buffer.nRows, int(shape.m_nRows));
        buffer.nDragCol = shape.m_nDragCol;
        buffer.nDragRow = shape.m_nDragRow;
    }
    return buffer;
}

QString CMemoEdit::ListCopyText(const CDailyStore& store, PackedDate start, const SCells& cells)
{
    QStringList rows;
    // One line per grid row. A row whose date has no record becomes an empty line, so line numbers
    // keep matching rows.
    for (int r = cells.nTop; r <= cells.nBottom; ++r) {
        const CDailyRec* pRec = store.FindMemo(CMemoLayout::RowDate(start, r));
        if (pRec == nullptr) {
            rows << QString();
            continue;
        }
        QStringList texts;
        for (int c = cells.nLeft; c <= cells.nRight; ++c)
            texts << pRec->GetFieldText(CMemoLayout::CellField(c, r));
        rows << texts.join(u'\t');
    }
    return rows.join(LineEnd());
}

QString CMemoEdit::DayCopyText(const CDailyStore& store, PackedDate date)
{
    const CDailyRec* pRec = store.FindMemo(date);
    return pRec ? pRec->GetCommentText(LineEnd()) : QString();
}

std::int32_t CMemoEdit::RowKey(PackedDate start, int nRow)
{
    // Keys are counted from the start's serial: Serial(start) 100 and row 3 give 203.
    return std::int32_t(2 * CMemoLayout::Serial(start) + nRow);
}

CDailyAction::Range CMemoEdit::ListRange(PackedDate start, int nCol, int nRow, int nWidth, int nHeight)
{
    const std::int32_t nKey = RowKey(start, std::max(0, nRow));
    // Rows below 0 count as 0, and width and height count as at least 1. Column 2, row 3, width 2,
    // height 1 from serial 100 give {2, 203, 3, 203}.
    return CDailyAction::Range{nCol, nKey, nCol + std::max(1, nWidth) - 1, nKey + std::max(1, nHeight) - 1};
}

CDailyRec& CMemoEdit::Slot(Records& records, const CDailyStore& store, PackedDate date)
{
    // The first touch of a date copies its stored record, or a new empty record of that date.
    // Later changes to the same date within one operation then build on that copy.
    auto it = records.find(date);
    if (it == records.end())
        it = records.emplace(date, store.CopyMemo(date)).first;
    return it->second;
}

bool CMemoEdit::Take(Records& records, const CDailyStore& store, CDailyAction& action)
{
    action.m_records.clear();
    for (auto& [date, rec] : records) {
        const CDailyRec* pStored = store.FindMemo(date);
        // For a date with no stored record, an empty copy counts as unchanged, so clearing cells
        // that have no record adds nothing.
        const bool bSame = pStored != nullptr ? *pStored == rec : rec.IsEmpty();
        if (!bSame)
            action.m_records.push_back(std::move(rec));
    }
    records.clear();
    // False means nothing changed and the action needs no recording.
    return !action.m_records.empty();
}

void CMemoEdit::ClearCells(Records& records, const CDailyStore& store, PackedDate start, const SCells& cells)
{
    // The date and weekday column is the list's own.
    const int nLeft = std::max(1, cells.nLeft);
    const int nRight = std::min(cells.nRight, CMemoLayout::ListCols - 1);
    for (int r = std::max(0, cells.nTop); r <= cells.nBottom; ++r) {
        const PackedDate date = CMemoLayout::RowDate(start, r);
        // Rows with neither a stored record nor a working copy are skipped, so clearing never
        // creates empty records.
        if (store.FindMemo(date) == nullptr && records.find(date) == records.end())
            continue;
        CDailyRec& rec = Slot(records, store, date);
        for (int c = nLeft; c <= nRight; ++c)
            rec.SetFieldText(CMemoLayout::CellField(c, r), QStringView());
    }
}

bool CMemoEdit::ListClear(const CDailyStore& store, PackedDate start, const SCells& cells, int nKind,
                          CDailyAction& action)
{
    Records records;
    ClearCells(records, store, start, cells);
    action = CDailyAction(nKind, ListRange(start, cells.nLeft, cells.nTop, cells.Width(), cells.Height()));
    return Take(records, store, action);
}

bool CMemoEdit::DayClear(const CDailyStore& store, PackedDate date, int nKind, CDailyAction& action)
{
    action = CDailyAction(nKind, DayRange(date));
    Records records;
    // Without a stored record there are no comments to clear, and Take reports no change.
    if (store.FindMemo(date) != nullptr)
        Slot(records, store, date).m_astrComments.clear();
    return Take(records, store, action);
}

CMemoEdit::EResult CMemoEdit::WriteCells(Records& records, const CDailyStore& store, PackedDate start, int nGridRows,
                                         const SBuffer& buffer, int nCol, int nRow, int nWidth, int nHeight)
{
    const int nBufCols = std::max(1, buffer.nCols);
    const int nBufRows = std::max(1, buffer.nRows);
    const int nFirstRow = std::max(0, nRow);
    const int nEndRow = std::min(nRow + nHeight, nGridRows);
    const int nEndCol = std::min(nCol + nWidth, int(CMemoLayout::ListCols));
    for (int r = nFirstRow; r < nEndRow; ++r) {
        // The buffer tiles the target, with row and column offsets wrapping at the buffer's size.
        // One line a<TAB>b written from column 1 with width 4 gives a, b, a, b. Lines or tab parts
        // that the buffer lacks give an empty text.
        const int nLine = (r - nRow) % nBufRows;
        const QStringList texts = nLine < buffer.lines.size() ? buffer.lines[nLine].split(u'\t') : QStringList();
        const PackedDate date = CMemoLayout::RowDate(start, r);
        // Column 0 is never written. When nRow is below 0, offsets still count from nRow, so
        // skipping off-grid rows keeps the tiling in step.
        for (int c = std::max(1, nCol); c < nEndCol; ++c) {
            const int k = (c - nCol) % nBufCols;
            const QString strText = k < texts.size() ? texts[k] : QString();
            // The first field that does not take its whole text ends the write with FAIL_KIND. The
            // partly changed copies stay in the caller's local map and go nowhere.
            if (!Slot(records, store, date).SetFieldText(CMemoLayout::CellField(c, r), strText))
                return FAIL_KIND;
        }
    }
    return OK;
}

CMemoEdit::EResult CMemoEdit::ListPaste(const CDailyStore& store, PackedDate start, int nGridRows,
                                        const SBuffer& buffer, int nCol, int nRow, int nWidth, int nHeight,
                                        CDailyAction& action)
{
    // A single-cell target takes the buffer's shape. A larger target must hold whole copies: a
    // 2-row buffer fills a 6-row selection three times, but a 5-row selection fails with
    // FAIL_SHAPE.
    if (nWidth <= 1)
        nWidth = buffer.nCols;
    if (nHeight <= 1)
        nHeight = buffer.nRows;
    if (buffer.nCols < 1 || buffer.nRows < 1 || nWidth % buffer.nCols != 0 || nHeight % buffer.nRows != 0)
        return FAIL_SHAPE;
    // What lies beyond the grid is not there to write.
    nCol = std::max(0, nCol);
    nWidth = std::min(nWidth, CMemoLayout::ListCols - nCol);
    nHeight = std::min(nHeight, nGridRows - std::max(0, nRow));
    Records records;
    const EResult result = WriteCells(records, store, start, nGridRows, buffer, nCol, nRow, nWidth, nHeight);
    if (result != OK)
        return result;
    action = CDailyAction(MA_PASTE, ListRange(start, nCol, nRow, nWidth, nHeight));
    Take(records, store, action);
    return OK;
}

bool CMemoEdit::DayPaste(const CDailyStore& store, PackedDate date, const SBuffer& buffer, CDailyAction& action)
{
    action = CDailyAction(MA_PASTE, DayRange(date));
    Records records;
    // value(0) gives an empty text when the buffer has no line; SetCommentText splits the first
    // line at CR LF into the comments.
    Slot(records, store, date).SetCommentText(buffer.lines.value(0), LineEnd());
    return Take(records, store, action);
}

CMemoEdit::EResult CMemoEdit::Move(const CDailyStore& store, const SPlace& from, const SPlace& to,
                                   const SBuffer& buffer, CDailyAction& action)
{
    const int nCol = std::max(0, to.cells.nLeft);
    const int nRow = to.cells.nTop;
    // A calendar source has no cells, so the size comes from the buffer; a list source keeps its
    // own cell size, which is then clamped to the target grid.
    int nWidth = from.bCalendar ? buffer.nCols : from.cells.Width();
    int nHeight = from.bCalendar ? buffer.nRows : from.cells.Height();
    nWidth = std::min(nWidth, CMemoLayout::ListCols - nCol);
    nHeight = std::min(nHeight, to.nGridRows - std::max(0, nRow));
    const CDailyAction::Range range =
        to.bCalendar ? DayRange(to.date) : ListRange(to.date, nCol, nRow, nWidth, nHeight);
    const CDailyAction::Range rangeSrc =
        from.bCalendar ? DayRange(from.date)
                       : ListRange(from.date, from.cells.nLeft, from.cells.nTop, from.cells.Width(), from.cells.Height());
    action = CDailyAction(MA_MOVE, range, rangeSrc);
    // A move onto its own place, in the same kind of view, becomes an action with no records.
    if (from.bCalendar == to.bCalendar && range.nLeft == rangeSrc.nLeft && range.nTop == rangeSrc.nTop)
        return OK;
    Records records;
    // The source is emptied before the target is written, so cells where the two overlap end up
    // holding the moved data.
    if (from.bCalendar) {
        if (store.FindMemo(from.date) != nullptr)
            Slot(records, store, from.date).m_astrComments.clear();
    } else {
        ClearCells(records, store, from.date, from.cells);
    }
    if (to.bCalendar) {
        Slot(records, store, to.date).SetCommentText(buffer.lines.value(0), LineEnd());
    } else {
        const EResult result = WriteCells(records, store, to.date, to.nGridRows, buffer, nCol, nRow, nWidth, nHeight);
        if (result != OK)
            return result;
    }
    Take(records, store, action);
    return OK;
}

bool CMemoEdit::EditValues(const CDailyStore& store, PackedDate date, int nField, std::int32_t nValue1,
                           std::int32_t nValue2, bool bPair, const CDailyAction::Range& range,
                           CDailyAction& action)
{
    action = CDailyAction(MA_EDIT, range);
    Records records;
    CDailyRec& rec = Slot(records, store, date);
    rec.SetFieldValue(nField, nValue1);
    if (bPair)
        rec.SetFieldValue(nField + 1, nValue2);
    return Take(records, store, action);
}

QString CMemoEdit::CommentPairText(const CDailyStore& store, PackedDate date, int nFirst)
{
    const CDailyRec rec = store.CopyMemo(date);
    const QString strFirst = rec.GetFieldText(MF_COMMENT0 + nFirst);
    const QString strSecond = rec.GetFieldText(MF_COMMENT0 + nFirst + 1);
    // CopyMemo reads a missing record as empty. An empty second comment leaves no trailing break.
    return strSecond.isEmpty() ? strFirst : strFirst + LineEnd() + strSecond;
}

bool CMemoEdit::EditCommentPair(const CDailyStore& store, PackedDate date, int nFirst, const QString& strText,
                                const CDailyAction::Range& range, CDailyAction& action)
{
    action = CDailyAction(MA_EDIT, range);
    // mid(nBreak + 2) skips both characters of the break, so the text a, CR LF, b, CR LF, c leaves
    // b  c (two spaces) for the second comment.
    const qsizetype nBreak = strText.indexOf(LineEnd());
    Records records;
    CDailyRec& rec = Slot(records, store, date);
    // The second line takes everything after the first break: its own breaks become spaces.
    rec.SetFieldText(MF_COMMENT0 + nFirst + 1,
                     nBreak < 0 ? QString() : QString(strText.mid(nBreak + 2)).replace(LineEnd(), QStringLiteral("  ")));
    // The first comment receives the whole text, break included.
    rec.SetFieldText(MF_COMMENT0 + nFirst, strText);
    return Take(records, store, action);
}

bool CMemoEdit::EditComment(const CDailyStore& store, PackedDate date, int nField, const QString& strText,
                            const CDailyAction::Range& range, CDailyAction& action)
{
    action = CDailyAction(MA_EDIT, range);
    Records records;
    Slot(records, store, date).SetFieldText(nField, strText);
    return Take(records, store, action);
}

bool CMemoEdit::EditDayComments(const CDailyStore& store, PackedDate date, const QString& strText,
                                CDailyAction& action)
{
    action = CDailyAction(MA_EDIT, DayRange(date));
    Records records;
    Slot(records, store, date).SetCommentText(strText, LineEnd());
    return Take(records, store, action);
}
