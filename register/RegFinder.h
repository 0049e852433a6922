#pragma once

#include "register/PickCriteria.h"

#include <functional>
#include <vector>

class CReceipt;

// Find and extraction over a block of ledger lines, without a window: where a search
// starts, the wrapping scan for the next or previous match, and the extraction's copies.
class CRegFinder
{
public:
    // Told the number of lines done every few thousand lines; false stops the work.
    using ProgressFn = std::function<bool(int nDone)>;

    // The first line a search tests. The search runs over [nFirst, nFirst + nCount) and starts
    // at the frame cell's line, or at the line after it (before it, backwards) when the frame
    // cell lies at or past the find column in the search's direction; a frame line outside the
    // block starts at the block's start (its end, backwards). -1 without lines.
    static int StartLine(int nFrameLine, int nFrameCol, int nFindCol, int nFirst, int nCount, bool bForward);
    // The first matching line tested from nStart on, wrapping within the block, each line once;
    // -1 when none matches.
    static int Find(const std::vector<CReceipt>& lines, const CPickCriteria& criteria, int nFirst, int nCount,
                    int nStart, bool bForward);

    // The copy of a line that an extraction keeps for a match result: the main part alone
    // (MATCH_MAIN), the counter part as the line's only part (MATCH_COUNTER), or the whole line.
    static CReceipt Reshape(const CReceipt& line, int nResult);
    // The reshaped copies of the matching lines of the block, in order. Empty when none
    // matches or the progress function stopped the work (bStopped then tells which).
    static std::vector<CReceipt> Extract(const std::vector<CReceipt>& lines, const CPickCriteria& criteria, int nFirst,
                                         int nCount, const ProgressFn& fnProgress = {}, bool* pStopped = nullptr);
};
