// The register's find, extraction and balance list: the criteria dialog, the wrapping scans
// and the result lists.
#include "register/CofferView.h"

#include "command/AppStatus.h"
#include "command/CmdUI.h"
#include "command/CommandIds.h"
#include "model/CofferDoc.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "register/BalanceList.h"
#include "register/PickResult.h"
#include "register/PickupListDlg.h"
#include "register/RecPickDlg.h"
#include "register/RegColumns.h"
#include "register/RegFinder.h"
#include "summary/PeriodMode.h"

#include <QGuiApplication>
#include <QProgressDialog>

#include <algorithm>

namespace {

// Function-local static that holds the replacement for the criteria dialog. It is shared by every
// CCofferView and is empty until SetPickAsk fills it, so AskCriteria falls back to CRecPickDlg.
CCofferView::PickAskFn& PickAsk()
{
    static CCofferView::PickAskFn fn;
    return fn;
}

// Shared replacement for the result list dialog in ShowResults. While it is empty, CPickupListDlg
// is shown instead.
CCofferView::ResultListFn& ResultListAsk()
{
    static CCofferView::ResultListFn fn;
    return fn;
}

// Shared handler that ShowResults calls with the document when an extraction list ends with
// RESULT_NEW_LEDGER. While it is empty, that result does nothing.
CCofferView::NewLedgerFn& NewLedgerHandler()
{
    static CCofferView::NewLedgerFn fn;
    return fn;
}

// A wait of more than half a second shows its progress and can be cancelled.
constexpr int kProgressDelayMs = 500;

// The lines of a selected range as a block (none for an empty range).
void BlockOf(const CLineRange& range, int& nFirst, int& nCount)
{
    // The range's rows are inclusive: top 3 and bottom 7 give nFirst 3 and nCount 5.
    nFirst = range.IsEmpty() ? 0 : range.top;
    nCount = range.IsEmpty() ? 0 : range.bottom - range.top + 1;
}

} // namespace

// Replaces the dialog for all views at once. Passing an empty function brings the dialog back.
void CCofferView::SetPickAsk(PickAskFn fn)
{
    PickAsk() = std::move(fn);
}

void CCofferView::SetResultListAsk(ResultListFn fn)
{
    ResultListAsk() = std::move(fn);
}

void CCofferView::SetNewLedgerHandler(NewLedgerFn fn)
{
    NewLedgerHandler() = std::move(fn);
}

void CCofferView::RegisterFindCommands()
{
    // Enabled always: a search that finds nothing, or a refusal, says so.
    const auto always = [](CCmdUI& ui) { ui.Enable(true); };
    AddCommand(ID_EDIT_FIND, [this](int) { OnEditFind(); }, always);
    AddCommand(ID_EDIT_FIND_NEXT, [this](int) { OnFindNext(true); }, always);
    AddCommand(ID_EDIT_FIND_PREV, [this](int) { OnFindNext(false); }, always);
    AddCommand(ID_EDIT_EXTRACT, [this](int) { OnEditExtract(); }, always);
    AddCommand(ID_EDIT_BALANCE_LIST, [this](int) { OnEditBalanceList(); }, always);
}

// Edits criteria in place and returns true only if the user accepts. An installed PickAsk takes
// precedence and skips both the dialog and the RegainFocus call.
bool CCofferView::AskCriteria(CPickCriteria& criteria, bool bFind)
{
    if (const PickAskFn& fn = PickAsk())
        return fn(criteria, bFind);
    CRecPickDlg dlg(criteria, m_doc.Currencies(), m_doc.Categories(), &m_doc.GetRecItems(), bFind,
                    (AppStatus() & AS_ASSIST_MANUAL) != 0, this);
    const bool bAccepted = dlg.exec() == QDialog::Accepted;
    RegainFocus();
    return bAccepted;
}

// Works on a copy, so a cancelled dialog leaves m_find unchanged. Accepted criteria are kept even
// when nothing matches, so Find Next and Find Prev reuse them later. A cancel returns false with
// no message; a search that finds nothing returns false after IDS_NOT_FOUND.
bool CCofferView::OnEditFind()
{
    CPickCriteria criteria = m_find;
    if (!AskCriteria(criteria, true))
        return false;
    m_find = criteria;
    if (OnFindNext(true))
        return true;
    AppMessageBox(IDS_NOT_FOUND);
    return false;
}

// Searches only when the layout has a description column; without one it returns false with no
// message. The range is every ledger line when m_bWhole is set, otherwise the shown block. The
// scan starts from the frame cell's line and column, and a hit selects the description cell of the
// found line.
bool CCofferView::OnFindNext(bool bForward)
{
    OnSelChange();
    const std::vector<int> kinds = LayoutKinds();
    const auto findCol = std::find(kinds.begin(), kinds.end(), COL_DESCRIPTION);
    if (findCol == kinds.end())
        return false;
    const int nFindCol = int(findCol - kinds.begin());
    const int nFirst = m_find.m_bWhole ? 0 : m_nFirstLine;
    const int nCount = m_find.m_bWhole ? m_doc.GetLineCount() : m_nLineCount;
    const QPoint frame = Selection().FrameCell();
    // frame.y() counts rows within the shown block, so it becomes a ledger line by adding
    // m_nFirstLine. A frame outside the shown rows passes -1.
    const int nFrameLine = frame.y() >= 0 && frame.y() < m_nLineCount ? m_nFirstLine + frame.y() : -1;
    const int nStart = CRegFinder::StartLine(nFrameLine, frame.x(), nFindCol, nFirst, nCount, bForward);
    const int nLine = CRegFinder::Find(m_doc.Lines(), m_find, nFirst, nCount, nStart, bForward);
    if (nLine < 0)
        return false;
    ShowLine(nLine, nFindCol);
    OnSelChange();
    return true;
}

// A line outside the shown block moves the period to that line's date and refreshes, unless every
// line is already shown. The bounds are then checked again, and the row is selected only if the
// line now falls within the shown block.
void CCofferView::ShowLine(int nLine, int nCol)
{
    const CReceipt* pLine = m_doc.GetLine(nLine);
    if (pLine == nullptr)
        return;
    if ((nLine < m_nFirstLine || nLine >= m_nFirstLine + m_nLineCount) && m_nPeriodMode != PERIOD_ALL) {
        m_periodDate = pLine->m_date;
        OnUpdate(nullptr, SRefresh{});
    }
    if (nLine >= m_nFirstLine && nLine < m_nFirstLine + m_nLineCount)
        GoToRow(nCol, nLine - m_nFirstLine);
}

// Refuses several selected ranges. The criteria start empty each time instead of from m_find.
// Whole-ledger is the default only when nothing is selected. If the user turns it on, the
// selection's block is replaced by every ledger line.
void CCofferView::OnEditExtract()
{
    if (!CheckSingleRange()) {
        OnSelChange();
        return;
    }
    // A selection narrows the search to its rows; without one it runs over the shown lines,
    // and the whole ledger is offered.
    const bool bSelection = Selection().GetRangeCount() > 0;
    int nFirst = m_nFirstLine;
    int nCount = m_nLineCount;
    if (bSelection)
        BlockOf(ToLineRange(Selection().GetPrimaryRange()), nFirst, nCount);
    CPickCriteria criteria;
    criteria.m_bWhole = !bSelection;
    if (!AskCriteria(criteria, false))
        return;
    if (criteria.m_bWhole) {
        nFirst = 0;
        nCount = m_doc.GetLineCount();
    }

    // The progress runs over the lines matched, then the two steps of making the list.
    QProgressDialog progress(QStringLiteral("データを抽出しています..."), QStringLiteral("ｷｬﾝｾﾙ"), 0,
                             std::max(nCount, 0) + 2, this);
    progress.setWindowTitle(QStringLiteral("データ抽出"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressDelayMs);
    bool bStopped = false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<CReceipt> picked = CRegFinder::Extract(
        m_doc.Lines(), criteria, nFirst, nCount,
        [&progress](int nDone) {
            progress.setValue(nDone);
            return !progress.wasCanceled();
        },
        &bStopped);
    // Moves the bar to the end of the matching part, even if Extract did not report the last line.
    if (!bStopped)
        progress.setValue(std::max(nCount, 0));
    QGuiApplication::restoreOverrideCursor();
    // wasCanceled is checked too, so a cancel that arrives after the last callback still drops the
    // result.
    if (bStopped || progress.wasCanceled())
        return;
    if (picked.empty()) {
        // Closes the progress before the message box appears.
        progress.reset();
        AppMessageBox(IDS_NO_DATA_TO_SHOW);
        return;
    }
    // The progress is passed on so ShowResults can advance it and close it before the list opens.
    ShowResults(std::move(picked), false, &progress);
}

// Has no criteria dialog and no progress bar. It covers the whole ledger unless a selection
// narrows it to its block. Results are shown with the balance-list flag set.
void CCofferView::OnEditBalanceList()
{
    if (!CheckSingleRange()) {
        OnSelChange();
        return;
    }
    int nFirst = 0;
    int nCount = m_doc.GetLineCount();
    if (Selection().GetRangeCount() > 0)
        BlockOf(ToLineRange(Selection().GetPrimaryRange()), nFirst, nCount);
    std::vector<CReceipt> list = CBalanceList::Build(m_doc, nFirst, nCount);
    if (list.empty()) {
        AppMessageBox(IDS_NO_DATA_TO_SHOW);
        return;
    }
    ShowResults(std::move(list), true);
}

// Builds the result as a ledger of its own under a wait cursor. The cursor is restored and the
// progress closed before the modal list or the installed ResultListFn runs. A new ledger is made
// only from an extraction and only when a handler is installed.
void CCofferView::ShowResults(std::vector<CReceipt> lines, bool bBalanceList, QProgressDialog* pProgress)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const CPickResult result(m_doc, std::move(lines));
    if (pProgress != nullptr)
        pProgress->setValue(pProgress->value() + 1);
    int nResult = QDialog::Rejected;
    if (const ResultListFn& fn = ResultListAsk()) {
        QGuiApplication::restoreOverrideCursor();
        if (pProgress != nullptr)
            pProgress->reset();
        nResult = fn(result, bBalanceList);
    } else {
        CPickupListDlg dlg(result, LayoutKinds(), bBalanceList, this);
        QGuiApplication::restoreOverrideCursor();
        if (pProgress != nullptr)
            pProgress->reset();
        nResult = dlg.exec();
        RegainFocus();
    }
    if (nResult == CPickupListDlg::RESULT_NEW_LEDGER && !bBalanceList && NewLedgerHandler()) {
        // m_doc.m_picked carries the result lines to the handler. It is cleared on every path, so
        // it holds lines only during that call.
        m_doc.m_picked = result.Document().Lines();
        NewLedgerHandler()(m_doc);
    }
    m_doc.m_picked.clear();
}
