/*
 * Works out where a find starts in a block of ledger lines, scans the block for the next or
 * previous line the pick criteria match, and builds the copies an extraction keeps. StartLine
 * gives the line that Find then takes as nStart, and Find wraps within the block so that each line
 * is tested at most once. Extract runs Match over the whole block and passes each non-MATCH_NONE
 * result to Reshape. No state is kept between calls; Find and Extract hold the block to the
 * vector's size.
 */
#include "register/RegFinder.h"

#include "model/Receipt.h"

#include <algorithm>
#include <cstdint>

int CRegFinder::StartLine(int nFrameLine, int nFrameCol, int nFindCol, int nFirst, int nCount, bool bForward)
{
    if (nCount <= 0)
        return -1;
    const int nLast = nFirst + nCount - 1;
    if (nFrameLine < nFirst || nFrameLine > nLast)
        return bForward ? nFirst : nLast;
    if (bForward)
        return nFrameCol >= nFindCol ? (nFrameLine == nLast ? nFirst : nFrameLine + 1) : nFrameLine;
    return nFrameCol <= nFindCol ? (nFrameLine == nFirst ? nLast : nFrameLine - 1) : nFrameLine;
}

int CRegFinder::Find(const std::vector<CReceipt>& lines, const CPickCriteria& criteria, int nFirst, int nCount,
                     int nStart, bool bForward)
{
    // The block is held to the ledger: a stale count finds nothing rather than reading past it.
    const int nBegin = std::clamp(nFirst, 0, int(lines.size()));
    // The sum is taken in 64 bits, so a huge nCount cannot overflow, and the lower bound nBegin
    // keeps nEnd from falling below nBegin. With 100 lines, nFirst 90 and nCount 20, the block
    // becomes 90..99.
    const int nEnd = int(std::clamp<std::int64_t>(std::int64_t(nFirst) + nCount, nBegin, std::int64_t(lines.size())));
    // An nStart outside the clamped block gives -1 even when matching lines exist.
    if (nBegin >= nEnd || nStart < nBegin || nStart >= nEnd)
        return -1;
    // Two plain runs instead of a wrapping index: from the start to the block's end, then from
    // its other end back to the start.
    if (bForward) {
        for (int i = nStart; i < nEnd; ++i) {
            if (criteria.Match(lines[std::size_t(i)]) != CReceipt::MATCH_NONE)
                return i;
        }
        for (int i = nBegin; i < nStart; ++i) {
            if (criteria.Match(lines[std::size_t(i)]) != CReceipt::MATCH_NONE)
                return i;
        }
    } else {
        // Backwards, the first run goes from nStart down to nBegin and the second from the last
        // line down to nStart + 1, so nStart is tested first and not twice.
        for (int i = nStart; i >= nBegin; --i) {
            if (criteria.Match(lines[std::size_t(i)]) != CReceipt::MATCH_NONE)
                return i;
        }
        for (int i = nEnd - 1; i > nStart; --i) {
            if (criteria.Match(lines[std::size_t(i)]) != CReceipt::MATCH_NONE)
                return i;
        }
    }
    return -1;
}

// MATCH_COUNTER moves the second category and amount into the main fields. Both MATCH_MAIN and
// MATCH_COUNTER then zero the second part; any other result returns the line unchanged.
CReceipt CRegFinder::Reshape(const CReceipt& line, int nResult)
{
    CReceipt copy = line;
    if (nResult == CReceipt::MATCH_MAIN || nResult == CReceipt::MATCH_COUNTER) {
        if (nResult == CReceipt::MATCH_COUNTER) {
            copy.m_nCat = line.m_nCat2;
            copy.m_nAmount = line.m_nAmount2;
        }
        copy.m_nCat2 = 0;
        copy.m_nAmount2 = 0;
        // The typed amount text no longer says what the line holds.
        copy.m_strInput.clear();
    }
    return copy;
}

std::vector<CReceipt> CRegFinder::Extract(const std::vector<CReceipt>& lines, const CPickCriteria& criteria,
                                          int nFirst, int nCount, const ProgressFn& fnProgress, bool* pStopped)
{
    // The progress function is called when i - nBegin is 0, 16384, 32768 and so on, so the first
    // call comes before any line is tested.
    constexpr int kProgressStep = 16384;
    if (pStopped != nullptr)
        *pStopped = false;
    std::vector<CReceipt> picked;
    const int nBegin = std::clamp(nFirst, 0, int(lines.size()));
    const int nEnd = int(std::clamp<std::int64_t>(std::int64_t(nFirst) + nCount, nBegin, std::int64_t(lines.size())));
    for (int i = nBegin; i < nEnd; ++i) {
        // Stopping drops the matches collected so far instead of returning a partial list.
        if (fnProgress && (i - nBegin) % kProgressStep == 0 && !fnProgress(i - nBegin)) {
            if (pStopped != nullptr)
                *pStopped = true;
            return {};
        }
        const CReceipt& line = lines[std::size_t(i)];
        if (const int nResult = criteria.Match(line); nResult != CReceipt::MATCH_NONE)
            picked.push_back(Reshape(line, nResult));
    }
    return picked;
}
