#pragma once

#include <QStringList>

class CCofferDoc;

// The history that the undo and redo drop-downs list and step through: the memo history of a
// ledger while its memo view is in front, else the ledger's own. An empty one without a
// ledger window.
class CUndoHistory
{
public:
    CUndoHistory() = default;
    // The history for a window of that view kind on pDoc (none for a null pDoc).
    CUndoHistory(CCofferDoc* pDoc, int nViewKind);

    bool IsMemo() const { return m_bMemo; }
    // The undo (bUndo) or redo list, nearest first.
    QStringList Names(bool bUndo) const;
    // Up to nSteps steps at once, told to the views once; returns the steps done, fewer when
    // the history ends first.
    int Run(bool bUndo, int nSteps) const;

private:
    CCofferDoc* m_pDoc = nullptr;
    bool m_bMemo = false;
};
