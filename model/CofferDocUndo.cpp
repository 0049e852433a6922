/*
 * Keeps the ledger's undo history: each edit is a CAction in m_actions, and m_nActPos divides the
 * done actions from those that can be redone. PushGroup checks a group of steps against the line
 * count, stamps each step with the group size, drops the redo part and applies the group through
 * RedoSteps. Undo and redo run steps through ApplyRedo and ApplyUndo, which call the line
 * primitives. The primitives keep m_nReversals, the count of lines dated before their predecessor,
 * current by recounting only the boundaries they touch. CChangedSpan merges the steps of one call
 * into a single view notice, and NotifyGroup sends it.
 */
#include "model/CofferDoc.h"

#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <iterator>
#include <set>

// --- step primitives -------------------------------------------------------------------

int CCofferDoc::CountReversals(int nFirst, int nLast) const
{
    // Clamping lets callers pass boundaries one past either end, such as nPos + nCount after the
    // last line, without indexing out of range.
    nFirst = std::max(nFirst, 0);
    nLast = std::min(nLast, int(m_lines.size()) - 1);
    int nCount = 0;
    for (int i = nFirst; i <= nLast; ++i) {
        const PackedDate prev = i == 0 ? 0 : m_lines[std::size_t(i - 1)].m_date;
        if (m_lines[std::size_t(i)].m_date < prev)
            ++nCount;
    }
    return nCount;
}

void CCofferDoc::InsertLines(int nPos, std::vector<CReceipt>& lines)
{
    const int nCount = int(lines.size());
    // Only the boundary at nPos is split by the insertion, so its old reversal is taken out first.
    // Afterwards boundaries nPos to nPos + nCount are new: one before each inserted line and one
    // after the last. Example: 2 lines inserted at 5 recount boundaries 5, 6 and 7.
    m_nReversals -= CountReversals(nPos, nPos);
    // Lines held by the history carry exchange references of an older table.
    for (CReceipt& line : lines) {
        // With both references at -1, GetAmount shows the line's own amount rather than a
        // converted one.
        line.m_nExchg = -1;
        line.m_nExchg2 = -1;
    }
    m_lines.insert(m_lines.begin() + nPos, std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    // The held vector is left empty; a later RemoveLines refills it through assign.
    lines.clear();
    m_nReversals += CountReversals(nPos, nPos + nCount);
}

void CCofferDoc::RemoveLines(int nPos, int nCount, std::vector<CReceipt>& into)
{
    // Boundaries nPos to nPos + nCount vanish with the block; after erasing, the only new boundary
    // joins line nPos - 1 to the line that followed the block.
    m_nReversals -= CountReversals(nPos, nPos + nCount);
    // The removed lines move into the caller's vector, which for a step is its held vector, where
    // undo takes them back from.
    into.assign(std::make_move_iterator(m_lines.begin() + nPos),
                std::make_move_iterator(m_lines.begin() + nPos + nCount));
    m_lines.erase(m_lines.begin() + nPos, m_lines.begin() + nPos + nCount);
    m_nReversals += CountReversals(nPos, nPos);
}

void CCofferDoc::ExchangeLines(int nPos, std::vector<CReceipt>& held)
{
    const int nCount = int(held.size());
    // Each swap writes a held line into the ledger and leaves the replaced line in held, so a
    // second call with the same vector restores the ledger; ApplyUndo relies on that for
    // exchanges.
    m_nReversals -= CountReversals(nPos, nPos + nCount);
    for (int i = 0; i < nCount; ++i) {
        CReceipt& line = held[std::size_t(i)];
        line.m_nExchg = -1;
        line.m_nExchg2 = -1;
        std::swap(m_lines[std::size_t(nPos + i)], line);
    }
    m_nReversals += CountReversals(nPos, nPos + nCount);
}

void CCofferDoc::RotateLines(int nFirst, int nMiddle, int nLast)
{
    // [nFirst, nMiddle) and [nMiddle, nLast) change places.
    if (nFirst == nMiddle || nMiddle == nLast)
        return;
    // A rotation changes only three boundaries: before the range, at the seam and at its end.
    // Example: nFirst 2, nMiddle 5, nLast 7 recounts 2, 5 and 7 before, and 2, 4 and 7 after,
    // because the two-line part now ends at 4.
    m_nReversals -= CountReversals(nFirst, nFirst) + CountReversals(nMiddle, nMiddle) + CountReversals(nLast, nLast);
    std::rotate(m_lines.begin() + nFirst, m_lines.begin() + nMiddle, m_lines.begin() + nLast);
    const int nNewMiddle = nFirst + (nLast - nMiddle);
    m_nReversals += CountReversals(nFirst, nFirst) + CountReversals(nNewMiddle, nNewMiddle) + CountReversals(nLast, nLast);
}

// --- checking and applying ---------------------------------------------------------------

bool CCofferDoc::CheckGroup(std::vector<CAction>& actions) const
{
    // Walks the line count through the group so that every step, done or undone later,
    // works inside the ledger.
    std::int64_t nLines = std::int64_t(m_lines.size());
    for (CAction& action : actions) {
        const std::int64_t nRow = action.m_nRow;
        const std::int64_t nHeld = std::int64_t(action.m_held.size());
        if (CAction::IsRemoveKind(action.m_nKind)) {
            // A remove step must arrive without held lines, since RemoveLines fills them. The
            // 64-bit sums keep nRow + count from overflowing int.
            if (!action.m_held.empty() || action.m_nRowCount < 1 || nRow < 0 || nRow + action.m_nRowCount > nLines)
                return false;
            nLines -= action.m_nRowCount;
        } else if (CAction::IsInsertKind(action.m_nKind)) {
            // INSERT_AFTER in m_nCol places the lines after m_nRow; a position equal to the line
            // count appends.
            const std::int64_t nPos = std::int64_t(action.m_nRow) + (action.m_nCol == CAction::INSERT_AFTER ? 1 : 0);
            if (nHeld < 1 || nPos < 0 || nPos > nLines)
                return false;
            // The held size becomes the row count, the number of lines ApplyUndo later removes.
            action.m_nRowCount = int(nHeld);
            nLines += nHeld;
        } else if (action.m_nKind == CAction::ACT_MOVE_ROWS) {
            const std::int64_t nCount = action.m_nRowCount;
            const std::int64_t nTarget = std::int64_t(action.m_nRow2) + (action.m_nCol2 == CAction::INSERT_AFTER ? 1 : 0);
            // The target may not lie strictly inside the block; its start or the row just past its
            // end are accepted. A move leaves the line count unchanged.
            if (!action.m_held.empty() || nCount < 1 || nRow < 0 || nRow + nCount > nLines || nTarget < 0
                || nTarget > nLines || (nTarget > nRow && nTarget < nRow + nCount))
                return false;
        } else if (CAction::IsExchangeKind(action.m_nKind)) {
            if (nHeld < 1 || nRow < 0 || nRow + nHeld > nLines)
                return false;
            // Recorded for the SLinesReplaced notice; an exchange adds no lines.
            action.m_nRowCount = int(nHeld);
        } else if (CAction::IsCellMoveKind(action.m_nKind)) {
            const std::int64_t nCount = action.m_nRowCount;
            const std::int64_t nRow2 = action.m_nRow2;
            if (nCount < 1 || nRow < 0 || nRow2 < nRow)
                return false;
            // Twice the row count of held lines means two separate blocks, the upper at m_nRow and
            // the lower at m_nRow2, which must not overlap. Any other size is one contiguous run
            // from m_nRow, the layout MoveRange builds for overlapping blocks.
            if (nHeld == 2 * nCount) {
                if (nRow + nCount > nRow2 || nRow2 + nCount > nLines)
                    return false;
            } else if (nHeld < 1 || nRow + nHeld > nLines) {
                return false;
            }
        } else {
            // An unknown kind rejects the whole group, so none of its steps is stored.
            return false;
        }
    }
    return true;
}

UpdateHint CCofferDoc::ApplyRedo(CAction& action)
{
    const int nKind = action.m_nKind;
    if (CAction::IsRemoveKind(nKind)) {
        RemoveLines(action.m_nRow, action.m_nRowCount, action.m_held);
        // After RemoveLines the held vector keeps the removed lines for undo.
        return SLinesRemoved{action.m_nRow, action.m_nRowCount};
    }
    if (CAction::IsInsertKind(nKind)) {
        // Counted before InsertLines empties held.
        const int nCount = int(action.m_held.size());
        InsertLines(action.InsertPos(), action.m_held);
        return SLinesInserted{action.InsertPos(), nCount};
    }
    if (nKind == CAction::ACT_MOVE_ROWS) {
        const int nRow = action.m_nRow;
        const int nCount = action.m_nRowCount;
        const int nTarget = action.MoveTarget();
        // After the block: it ends just before the row that was at the target.
        if (nTarget > nRow)
            RotateLines(nRow, nRow + nCount, nTarget);
        else
            RotateLines(nTarget, nRow, nRow + nCount);
        return SLinesMoved{nRow, nCount, nTarget};
    }
    if (CAction::IsExchangeKind(nKind)) {
        ExchangeLines(action.m_nRow, action.m_held);
        return SLinesReplaced{action.m_nRow, action.m_nRowCount, action.m_nCol, action.m_nColCount};
    }
    if (CAction::IsCellMoveKind(nKind)) {
        const int nCount = action.m_nRowCount;
        // Two-block layout: each block is swapped on its own, then held is rebuilt upper block
        // first from the replaced lines, so it keeps its layout and a second call swaps back.
        if (int(action.m_held.size()) == 2 * nCount) {
            std::vector<CReceipt> upper(std::make_move_iterator(action.m_held.begin()),
                                        std::make_move_iterator(action.m_held.begin() + nCount));
            std::vector<CReceipt> lower(std::make_move_iterator(action.m_held.begin() + nCount),
                                        std::make_move_iterator(action.m_held.end()));
            ExchangeLines(action.m_nRow, upper);
            ExchangeLines(action.m_nRow2, lower);
            action.m_held = std::move(upper);
            action.m_held.insert(action.m_held.end(), std::make_move_iterator(lower.begin()),
                                 std::make_move_iterator(lower.end()));
        } else {
            // Overlapping blocks were held as one run covering both, which is swapped in one
            // piece.
            ExchangeLines(action.m_nRow, action.m_held);
        }
        // The cells now lie in the lower block for a downward move, in the upper one upward.
        const bool bDown = nKind == CAction::ACT_MOVE_CELLS_DOWN;
        SCellsMoved moved;
        moved.first = bDown ? action.m_nRow2 : action.m_nRow;
        moved.firstColumn = bDown ? action.m_nCol2 : action.m_nCol;
        moved.sourceFirst = bDown ? action.m_nRow : action.m_nRow2;
        moved.sourceColumn = bDown ? action.m_nCol : action.m_nCol2;
        moved.count = nCount;
        moved.columnCount = action.m_nColCount;
        return moved;
    }
    return SRefresh{};
}

UpdateHint CCofferDoc::ApplyUndo(CAction& action)
{
    const int nKind = action.m_nKind;
    if (CAction::IsRemoveKind(nKind)) {
        const int nCount = int(action.m_held.size());
        // The removed lines go back where they were taken, leaving held empty for the next redo.
        InsertLines(action.m_nRow, action.m_held);
        return SLinesInserted{action.m_nRow, nCount};
    }
    if (CAction::IsInsertKind(nKind)) {
        // m_nRowCount was set by CheckGroup from the number of lines inserted.
        RemoveLines(action.InsertPos(), action.m_nRowCount, action.m_held);
        return SLinesRemoved{action.InsertPos(), action.m_nRowCount};
    }
    if (nKind == CAction::ACT_MOVE_ROWS) {
        const int nRow = action.m_nRow;
        const int nCount = action.m_nRowCount;
        const int nTarget = action.MoveTarget();
        // nNow is where the block starts after the redo: a forward move leaves it ending just
        // before nTarget, so it starts nCount earlier. Example: nRow 2, nCount 2, nTarget 6 gives
        // nNow 4, and rotating (2, 4, 6) returns the block to row 2; the notice reads a move from
        // 4 to 2.
        const int nNow = nTarget > nRow ? nTarget - nCount : nTarget;
        // Back the same way: to end before the row now at nRow + nCount, or to start at nRow.
        int nBack = nRow;
        // Example: nRow 5, nCount 2, nTarget 1 gives nNow 1; nBack becomes 7 and rotating [1,3)
        // with [3,7) returns the block to row 5, so the notice names 7 as the target, as ApplyRedo
        // does for moves past the block.
        if (nRow > nNow) {
            nBack = nRow + nCount;
            RotateLines(nNow, nNow + nCount, nBack);
        } else {
            RotateLines(nRow, nNow, nNow + nCount);
        }
        return SLinesMoved{nNow, nCount, nBack};
    }
    // Exchanges undo themselves; moved cells go back to where they came from.
    UpdateHint hint = ApplyRedo(action);
    if (auto* pMoved = std::get_if<SCellsMoved>(&hint)) {
        // The SCellsMoved hint was built for redo; swapping the fields points it from where the
        // cells now are back to their source.
        std::swap(pMoved->first, pMoved->sourceFirst);
        std::swap(pMoved->firstColumn, pMoved->sourceColumn);
    }
    return hint;
}

namespace {

// The span of lines a group of steps changed, followed through the steps in the
// coordinates of the ledger after each step.
class CChangedSpan
{
public:
    // Takes one step's hint. Positions already in the span are first shifted by inserts or
    // removals so they stay in the ledger's current coordinates, then the step's own lines are
    // covered and m_nGrowth keeps the net lines added. Hint kinds not listed here set m_bRefresh.
    void Add(const UpdateHint& step)
    {
        std::visit(Overloaded{
                       [this](const SLinesInserted& h) {
                           if (m_bEmpty) {
                               Cover(h.first, h.first);
                           } else if (h.first <= m_nFirst) {
                               m_nFirst += h.count;
                               m_nEnd += h.count;
                           } else if (h.first < m_nEnd) {
                               m_nEnd += h.count;
                           }
                           Cover(h.first, h.first + h.count);
                           m_nGrowth += h.count;
                       },
                       [this](const SLinesRemoved& h) {
                           // Positions after the removed run move up by its count and positions
                           // inside it collapse onto h.first. Example: removing 3 lines at 10 maps
                           // 11 to 10 and 20 to 17.
                           const auto mapped = [&h](int n) { return n <= h.first ? n : std::max(h.first, n - h.count); };
                           if (!m_bEmpty) {
                               m_nFirst = mapped(m_nFirst);
                               m_nEnd = mapped(m_nEnd);
                           }
                           // An empty range still marks where lines vanished, so a removal alone
                           // yields a notice at that row.
                           Cover(h.first, h.first);
                           m_nGrowth -= h.count;
                       },
                       [this](const SLinesMoved& h) {
                           // A move covers where the block was, where it went and the lines
                           // shifted between them.
                           Cover(std::min(h.source, h.target), std::max(h.source + h.count, h.target));
                       },
                       [this](const SLinesReplaced& h) { Cover(h.first, h.first + h.count); },
                       [this](const SCellsMoved& h) {
                           Cover(std::min(h.first, h.sourceFirst), std::max(h.first, h.sourceFirst) + h.count);
                       },
                       [this](const auto&) { m_bRefresh = true; },
                   },
                   step);
    }

    // The span's current size minus the net growth gives its size before the steps. Example: 3
    // lines inserted at 10 and then one of them removed at 11 leave first 10, end 12 and growth 2,
    // so the notice reads 0 old lines replaced by 2 from row 10.
    UpdateHint Notice() const
    {
        // An unplaceable hint, or no steps at all, ends in a full refresh.
        if (m_bRefresh || m_bEmpty)
            return SRefresh{};
        return SLinesChanged{m_nFirst, m_nEnd - m_nFirst - m_nGrowth, m_nEnd - m_nFirst};
    }

private:
    // The first call sets the span; later calls only widen it.
    void Cover(int nFirst, int nEnd)
    {
        if (m_bEmpty) {
            m_nFirst = nFirst;
            m_nEnd = nEnd;
            m_bEmpty = false;
            return;
        }
        m_nFirst = std::min(m_nFirst, nFirst);
        m_nEnd = std::max(m_nEnd, nEnd);
    }

    bool m_bEmpty = true;
    bool m_bRefresh = false;
    int m_nFirst = 0;
    // One past the last changed line.
    int m_nEnd = 0;
    // Net lines added by all steps so far; negative when more were removed.
    int m_nGrowth = 0;
};

} // namespace

void CCofferDoc::NotifyGroup(UpdateHint hint, bool bHadReversal)
{
    // The whole ledger is recomputed once per group, before its one notice, so that a long
    // paste costs one recomputation and no view reads computed fields of a half-done group.
    Recompute();
    // dateReversed is set only when this call brought the first reversal, and only on hint kinds
    // that have that member; other hints pass unchanged.
    if (m_nReversals > 0 && !bHadReversal) {
        std::visit(
            [](auto& h) {
                if constexpr (requires { h.dateReversed; })
                    h.dateReversed = true;
            },
            hint);
    }
    UpdateAllViews(nullptr, hint);
}

// --- the history -------------------------------------------------------------------------

bool CCofferDoc::PushAction(CAction&& action)
{
    std::vector<CAction> group;
    group.push_back(std::move(action));
    // The caller's object is reset to a default CAction after being moved from.
    action = CAction();
    return PushGroup(std::move(group));
}

bool CCofferDoc::PushGroup(std::vector<CAction>&& actions)
{
    // A group that fails CheckGroup is dropped whole, leaving history and ledger as they were.
    if (actions.empty() || !CheckGroup(actions))
        return false;
    const int nGroup = int(actions.size());
    for (CAction& action : actions) {
        // Every step stores the group size, so a group can be stepped over from its first step for
        // redo or from its last for undo.
        action.m_nGroup = nGroup;
        action.m_pLines = &m_lines;
    }
    if (m_nActPos < int(m_actions.size())) {
        // The redo part is lost; a save made in it can no longer be reached.
        if (m_nActSaved > m_nActPos)
            m_nActSaved = -1;
        m_actions.erase(m_actions.begin() + m_nActPos, m_actions.end());
    }
    m_actions.insert(m_actions.end(), std::make_move_iterator(actions.begin()), std::make_move_iterator(actions.end()));
    actions.clear();
    // The position sits at the end of the history here, so Redo applies exactly the group just
    // appended.
    Redo();
    return true;
}

void CCofferDoc::Redo()
{
    RedoSteps(1);
}

void CCofferDoc::Undo()
{
    UndoSteps(1);
}

int CCofferDoc::RedoSteps(int nGroups)
{
    const int nSize = int(m_actions.size());
    // Returns the number of whole groups applied, 0 when none are waiting.
    if (nGroups <= 0 || m_nActPos >= nSize)
        return 0;
    EnsureIndex();
    // Read before any step so NotifyGroup can tell whether this call brought the first reversal.
    const bool bHadReversal = m_nReversals > 0;
    UpdateHint single;
    CChangedSpan span;
    int nSteps = 0;
    int nDone = 0;
    // The groups are applied one after another and told to the views once at the end, so
    // that a long jump through the history costs one recomputation and one repaint.
    for (; nDone < nGroups && m_nActPos < nSize; ++nDone) {
        // A stored group size below 1 counts as 1, so the loop always advances.
        const int nGroup = std::max(m_actions[std::size_t(m_nActPos)].m_nGroup, 1);
        for (int i = 0; i < nGroup && m_nActPos < nSize; ++i, ++nSteps) {
            CAction& action = m_actions[std::size_t(m_nActPos)];
            ++m_nActPos;
            single = ApplyRedo(action);
            span.Add(single);
        }
    }
    // A single step keeps its precise hint; several steps are merged into one span notice.
    NotifyGroup(nSteps == 1 ? single : span.Notice(), bHadReversal);
    UpdateFrameTitles();
    return nDone;
}

int CCofferDoc::UndoSteps(int nGroups)
{
    if (nGroups <= 0 || m_nActPos <= 0)
        return 0;
    EnsureIndex();
    const bool bHadReversal = m_nReversals > 0;
    UpdateHint single;
    CChangedSpan span;
    int nSteps = 0;
    int nDone = 0;
    for (; nDone < nGroups && m_nActPos > 0; ++nDone) {
        // The size is read from the last done step, which carries it like every step of its group;
        // steps are then undone from last to first.
        const int nGroup = std::max(m_actions[std::size_t(m_nActPos - 1)].m_nGroup, 1);
        for (int i = 0; i < nGroup && m_nActPos > 0; ++i, ++nSteps) {
            --m_nActPos;
            CAction& action = m_actions[std::size_t(m_nActPos)];
            single = ApplyUndo(action);
            span.Add(single);
        }
    }
    NotifyGroup(nSteps == 1 ? single : span.Notice(), bHadReversal);
    UpdateFrameTitles();
    return nDone;
}

QStringList CCofferDoc::GetActionNames(bool bUndo) const
{
    QStringList names;
    const int nSize = int(m_actions.size());
    if (bUndo) {
        // The last action of each done group, from the position backwards.
        for (int i = m_nActPos - 1; i >= 0;) {
            names.append(m_actions[std::size_t(i)].GetName());
            i -= std::max(m_actions[std::size_t(i)].m_nGroup, 1);
        }
    } else {
        // The first action of each undone group, forward from the position; one name stands for
        // each group, as undo and redo move whole groups.
        for (int i = m_nActPos; i < nSize;) {
            names.append(m_actions[std::size_t(i)].GetName());
            i += std::max(m_actions[std::size_t(i)].m_nGroup, 1);
        }
    }
    return names;
}

// --- moving by dragging --------------------------------------------------------------------

bool CCofferDoc::MoveRange(const CLineRange& range, const std::vector<int>& sourceKinds,
                           const std::vector<int>& targetKinds, int nTargetCol, int nTargetRow)
{
    const int nLines = GetLineCount();
    if (range.IsEmpty() || range.top < 0 || range.bottom >= nLines || range.top > range.bottom)
        return false;
    const int nTop = range.top;
    // range.bottom and range.right are inclusive, hence the + 1 in the sizes.
    const int nRows = range.bottom - range.top + 1;

    if (range.IsWholeRows()) {
        // Nothing to do when the block would stay where it is.
        if (nTargetRow >= nTop && nTargetRow <= range.bottom)
            return false;
        // Inserting after the row just above the block, or at the row just below it, also leaves
        // the block in place; any column other than INSERT_AFTER is treated as INSERT_AT.
        if (nTargetCol == CAction::INSERT_AFTER && nTargetRow == nTop - 1)
            return false;
        if (nTargetCol != CAction::INSERT_AFTER && nTargetRow == range.bottom + 1)
            return false;
        const int nCol2 = nTargetCol == CAction::INSERT_AFTER ? CAction::INSERT_AFTER : CAction::INSERT_AT;
        return PushAction(CAction::MoveRows(nTop, nRows, nCol2, nTargetRow));
    }

    const int nLeft = range.left;
    const int nCols = range.right - range.left + 1;
    // Columns are read through sourceKinds and targetKinds, so both blocks must lie within those
    // and within the ledger's lines.
    if (nLeft < 0 || range.right >= int(sourceKinds.size()) || nTargetCol < 0
        || nTargetCol + nCols > int(targetKinds.size()) || nTargetRow < 0 || nTargetRow + nRows > nLines)
        return false;
    // A block dropped back onto the same cells changes nothing and must not mark the ledger modified.
    if (nTargetRow == nTop
        && std::equal(sourceKinds.begin() + nLeft, sourceKinds.begin() + nLeft + nCols,
                      targetKinds.begin() + nTargetCol))
        return false;

    // A drop on the same row into other column kinds counts as downward. The upper block always
    // goes into m_nRow and m_nCol, the lower into m_nRow2 and m_nCol2, the layout CheckGroup and
    // ApplyRedo expect.
    const bool bDown = nTargetRow >= nTop;
    CAction action(bDown ? CAction::ACT_MOVE_CELLS_DOWN : CAction::ACT_MOVE_CELLS_UP, bDown ? nLeft : nTargetCol,
                   bDown ? nTop : nTargetRow, nCols, nRows);
    action.m_nCol2 = bDown ? nTargetCol : nLeft;
    action.m_nRow2 = bDown ? nTargetRow : nTop;

    // Copies of the upper block's rows, then of the lower block's rows not already held.
    const int nUpper = action.m_nRow;
    const int nLower = action.m_nRow2;
    // Separate blocks take 2 * nRows copies; overlapping ones take one run from the upper block's
    // first row to the lower block's last. Example: nRows 3 with blocks at 10 and 12 holds rows 10
    // to 14, five copies; at 10 and 20, six. The run is always shorter than 2 * nRows, which is
    // how ApplyRedo tells the layouts apart.
    const int nHeldRows = nLower >= nUpper + nRows ? 2 * nRows : nLower + nRows - nUpper;
    std::vector<CReceipt>& held = action.m_held;
    held.reserve(std::size_t(nHeldRows));
    for (int i = 0; i < nRows; ++i)
        held.push_back(m_lines[std::size_t(nUpper + i)]);
    if (nHeldRows == 2 * nRows) {
        for (int i = 0; i < nRows; ++i)
            held.push_back(m_lines[std::size_t(nLower + i)]);
    } else {
        for (int nRow = nUpper + nRows; nRow < nLower + nRows; ++nRow)
            held.push_back(m_lines[std::size_t(nRow)]);
    }
    // Maps a ledger row inside either block to its copy in held.
    const auto heldLine = [&](int nRow) -> CReceipt& {
        if (nHeldRows == 2 * nRows)
            return nRow >= nUpper && nRow < nUpper + nRows ? held[std::size_t(nRow - nUpper)]
                                                           : held[std::size_t(nRows + nRow - nLower)];
        return held[std::size_t(nRow - nUpper)];
    };

    // Source cells are cleared in the copies first and target cells written after, so where the
    // blocks overlap a target cell ends with the moved value instead of being cleared. Values are
    // read from m_lines, which is still unchanged.
    for (int r = 0; r < nRows; ++r) {
        for (int c = 0; c < nCols; ++c)
            heldLine(nTop + r).ClearColumn(sourceKinds[std::size_t(nLeft + c)], m_cats);
    }
    for (int r = 0; r < nRows; ++r) {
        const CReceipt& source = m_lines[std::size_t(nTop + r)];
        for (int c = 0; c < nCols; ++c) {
            const int nSrcKind = sourceKinds[std::size_t(nLeft + c)];
            const int nDstKind = targetKinds[std::size_t(nTargetCol + c)];
            if (!heldLine(nTargetRow + r).SetColumnFromLine(nDstKind, nSrcKind, source, m_curs, m_cats)) {
                // Only the copies have changed so far, so returning here leaves the ledger and
                // history untouched.
                AppMessageBox(IDS_PASTE_KIND_MISMATCH);
                return false;
            }
        }
    }
    // Pushing applies the move: ApplyRedo swaps the edited copies into the ledger and keeps the
    // old lines for undo.
    return PushAction(std::move(action));
}
