/*
 * Keeps the memo records sorted by date, with a linear undo history. Each edit becomes a
 * heap-owned CDailyAction that is executed on m_daily and stored at m_nDailyPos. Undo moves the
 * position back and executes the action there; redo executes the action at the position and moves
 * it forward. The modified state compares the position with m_nDailySaved, and each batch of steps
 * ends with one notice through m_notify.
 */
#include "memo/DailyStore.h"

#include <algorithm>

// A binary search, so daily must be sorted by m_date; Load makes sure of that. With dates 10, 20
// and 30, date 20 gives (true, 1), 25 gives (false, 2) and 40 gives (false, 3), the place where it
// would be inserted.
std::pair<bool, qsizetype> CDailyStore::FindMemoIndex(const std::vector<CDailyRec>& daily, std::int32_t date)
{
    const auto it = std::lower_bound(daily.begin(), daily.end(), date,
                                     [](const CDailyRec& rec, std::int32_t d) { return rec.m_date < d; });
    const bool bFound = it != daily.end() && it->m_date == date;
    return {bFound, qsizetype(it - daily.begin())};
}

const CDailyRec* CDailyStore::FindMemo(std::int32_t date) const
{
    const auto [bFound, nPos] = FindMemoIndex(date);
    // The pointer points into m_daily and stays good only until that vector next changes.
    return bFound ? &m_daily[size_t(nPos)] : nullptr;
}

CDailyRec CDailyStore::CopyMemo(std::int32_t date) const
{
    const CDailyRec* pRec = FindMemo(date);
    return pRec ? *pRec : CDailyRec(date);
}

void CDailyStore::Tell(const CDailyAction::Range& range) const
{
    if (m_notify)
        m_notify(range);
}

bool CDailyStore::DoMemoAction(CDailyAction& action)
{
    // The caller's action keeps its kind and ranges but gives up its records, which now belong to
    // the history.
    auto pAction = std::make_unique<CDailyAction>(action.m_nKind, action.m_range, action.m_rangeSrc);
    pAction->m_records = std::move(action.m_records);
    action.m_records.clear();

    // Cutting the redo part beyond the saved position makes that state unreachable.
    if (m_nDailySaved > m_nDailyPos)
        m_nDailySaved = -1;
    // Example: five actions, position 2, saved at 4. Actions 2 to 4 are erased, the new one lands
    // at 2 and the position becomes 3. Without the -1, one more action would bring the position to
    // 4 and the store would wrongly read as saved.
    m_dailyActions.erase(m_dailyActions.begin() + m_nDailyPos, m_dailyActions.end());
    m_dailyActions.push_back(std::move(pAction));
    CDailyAction& added = *m_dailyActions.back();
    ++m_nDailyPos;
    added.Execute(m_daily);
    Tell(added.m_range);
    return true;
}

bool CDailyStore::RedoMemoAction()
{
    return RedoSteps(1) > 0;
}

bool CDailyStore::UndoMemoAction()
{
    return UndoSteps(1) > 0;
}

int CDailyStore::RedoSteps(int nSteps)
{
    int nDone = 0;
    const CDailyAction* pLast = nullptr;
    for (; nDone < nSteps && CanRedo(); ++nDone) {
        CDailyAction& action = *m_dailyActions[size_t(m_nDailyPos)];
        ++m_nDailyPos;
        action.Execute(m_daily);
        pLast = &action;
    }
    if (pLast)
        Tell(pLast->m_range);
    return nDone;
}

int CDailyStore::UndoSteps(int nSteps)
{
    int nDone = 0;
    const CDailyAction* pLast = nullptr;
    for (; nDone < nSteps && CanUndo(); ++nDone) {
        // The position goes down before the lookup, so undo runs Execute on the action just below
        // it, the same action redo would execute next.
        --m_nDailyPos;
        CDailyAction& action = *m_dailyActions[size_t(m_nDailyPos)];
        action.Execute(m_daily);
        pLast = &action;
    }
    // A move undone selects the cells it came from.
    if (pLast)
        Tell(pLast->m_nKind == MA_MOVE ? pLast->m_rangeSrc : pLast->m_range);
    return nDone;
}

QStringList CDailyStore::GetActionNames(bool bUndo) const
{
    QStringList names;
    if (bUndo) {
        // Undo names run from the latest action down to the first; redo names run from the
        // position upward.
        names.reserve(m_nDailyPos);
        for (qsizetype i = m_nDailyPos - 1; i >= 0; --i)
            names.append(m_dailyActions[size_t(i)]->GetName());
    } else {
        names.reserve(qsizetype(m_dailyActions.size()) - m_nDailyPos);
        for (qsizetype i = m_nDailyPos; i < qsizetype(m_dailyActions.size()); ++i)
            names.append(m_dailyActions[size_t(i)]->GetName());
    }
    return names;
}

void CDailyStore::Load(std::vector<CDailyRec> records, QStringList titles)
{
    std::stable_sort(records.begin(), records.end(),
                     [](const CDailyRec& a, const CDailyRec& b) { return a.m_date < b.m_date; });
    m_daily = std::move(records);
    m_memoTitles = std::move(titles);
    m_dailyActions.clear();
    m_nDailyPos = 0;
    m_nDailySaved = 0;
}

void CDailyStore::Replace(std::vector<CDailyRec> records)
{
    QStringList titles = m_memoTitles;
    Load(std::move(records), std::move(titles));
    // No position is -1, so IsModified stays true until SetSaved.
    m_nDailySaved = -1;
}

void CDailyStore::Clear()
{
    m_daily.clear();
    m_memoTitles.clear();
    m_dailyActions.clear();
    m_nDailyPos = 0;
    m_nDailySaved = 0;
}
