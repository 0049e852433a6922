/*
 * Names and steps go either to the ledger's memo history or to the ledger itself, chosen once at
 * construction from the view kind.
 */
#include "app/UndoHistory.h"

#include "command/NaviTarget.h"
#include "model/CofferDoc.h"

CUndoHistory::CUndoHistory(CCofferDoc* pDoc, int nViewKind) : m_pDoc(pDoc), m_bMemo(nViewKind == VIEW_MEMO)
{
}

QStringList CUndoHistory::Names(bool bUndo) const
{
    if (m_pDoc == nullptr)
        return {};
    return m_bMemo ? m_pDoc->m_memo.GetActionNames(bUndo) : m_pDoc->GetActionNames(bUndo);
}

int CUndoHistory::Run(bool bUndo, int nSteps) const
{
    // A history without a document, or a step count of zero or less, does nothing and reports 0
    // steps done.
    if (m_pDoc == nullptr || nSteps <= 0)
        return 0;
    if (m_bMemo)
        return bUndo ? m_pDoc->m_memo.UndoSteps(nSteps) : m_pDoc->m_memo.RedoSteps(nSteps);
    return bUndo ? m_pDoc->UndoSteps(nSteps) : m_pDoc->RedoSteps(nSteps);
}
