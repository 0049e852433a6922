/*
 * Implements the register view's editing side: clipboard commands, paste special, the record
 * dialog loop, in-place cell editing, the popup menu, and drag and drop. Each command works on the
 * primary selection range, turns it into ledger lines with ToLineRange, hands the change to
 * CRegEdit or the document, then calls OnSelChange. Copies, cuts and drags all go through
 * CreateMimeData, which writes both a text form and a private form. Paste and drop read that data
 * back through CRegPasteBuffer, and the private form is tried first. A drag is coordinated through
 * one static SDragRecord: BeginDrag marks the source document, a drop into that same document
 * records the target, and EndDrag in the source then moves or deletes the lines.
 */
#include "register/CofferView.h"

#include "command/AppStatus.h"
#include "command/CmdUI.h"
#include "command/CommandIds.h"
#include "command/CommandMenu.h"
#include "dialogs/PasteSelDlg.h"
#include "command/PrintCommand.h"
#include "grid/InplaceEdit.h"
#include "model/CofferDoc.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "register/RegClipboard.h"
#include "register/RegColumns.h"
#include "register/RegEdit.h"
#include "register/RegPrinter.h"
#include "register/RecEditDlg.h"
#include "register/RecEditEntry.h"
#include "register/RecEditLoop.h"
#include "register/RegRefusal.h"
#include "summary/PeriodMode.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusTipEvent>

namespace {

// The drag in progress from a register: its document, and where a move within that
// document landed (the source carries the move out as one action). The target's column
// kinds come back with it: another view of the ledger may lay out its columns otherwise.
struct SDragRecord
{
    // The document a register drag started from; null when no such drag is running. dropEvent
    // compares it with its own document to recognise a move within one ledger.
    CCofferDoc* pDoc = nullptr;
    // Set only by a move drop into the source document; it makes EndDrag move the lines instead of
    // deleting them.
    bool bTargetSet = false;
    int nCol = 0;
    // The target as an absolute ledger line (m_nFirstLine plus the drop row), so it does not
    // depend on the target view's scroll position.
    int nLine = 0;
    std::vector<int> targetKinds;
};

// One function-local static shared by every view, so the source view and the target view read the
// same record; only one drag can be tracked at a time.
SDragRecord& DragRecord()
{
    static SDragRecord record;
    return record;
}

// Null-safe check for the register's own format. Paste and drop test it before plain text.
bool HasPrivate(const QMimeData* pData)
{
    return pData != nullptr && pData->hasFormat(CRegClipboard::PrivateMime());
}

bool HasText(const QMimeData* pData)
{
    return pData != nullptr && pData->hasText();
}

} // namespace

void CCofferView::RegisterCommands()
{
    // Update handler for commands whose enabled state never changes.
    const auto always = [](CCmdUI& ui) { ui.Enable(true); };
    AddCommand(ID_EDIT_CLEAR, [this](int) { OnEditClear(); }, always);
    AddCommand(ID_EDIT_CUT, [this](int) { OnEditCut(); }, always);
    AddCommand(ID_EDIT_COPY, [this](int) { OnEditCopy(); }, always);
    AddCommand(ID_EDIT_PASTE, [this](int) { OnEditPaste(); }, [this](CCmdUI& ui) { ui.Enable(CanPaste()); });
    AddCommand(ID_EDIT_PASTE_SPECIAL, [this](int) { OnEditPasteSpecial(); },
               [this](CCmdUI& ui) { ui.Enable(CanPasteSpecial()); });
    // Enabled always: a refusal (more than one range) says why.
    AddCommand(ID_EDIT_INPUT, ID_EDIT_MODIFY_ROW, [this](int nID) { OnEditRecord(nID); }, always);
    // Printing draws the shown lines through the screen's cell renderer.
    AddCommand(ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, [this](int nID) {
        CRegPrinter printer(*this);
        CPrintCommand::Run(nID, printer, this);
    }, always);
    // The period mode is the command's offset from ID_PERIOD_MONTH. The update handler compares
    // that offset with PERIOD_ALL and with m_nPeriodMode, so the mode values must follow the
    // command order.
    AddCommand(ID_PERIOD_MONTH, ID_PERIOD_ALL, [this](int nID) { SetPeriodMode(nID - ID_PERIOD_MONTH); },
               [this](CCmdUI& ui) {
                   const int nMode = ui.m_nID - ID_PERIOD_MONTH;
                   // When only the whole period is allowed, the month and year commands are
                   // disabled and PERIOD_ALL stays enabled.
                   ui.Enable(nMode == PERIOD_ALL || !IsOnlyWholePeriod());
                   ui.SetCheck(nMode == m_nPeriodMode);
               });
    AddCommand(ID_VIEW_YEN, [this](int) { SetYenDisplay(!m_bYen); }, [this](CCmdUI& ui) {
        ui.Enable(true);
        ui.SetCheck(m_bYen);
    });
    // The total pane has no command handler; its update handler only fills in the text and the
    // enabled state from SelectionTotal.
    AddCommand(ID_INDICATOR_TOTAL, {}, [this](CCmdUI& ui) {
        bool bEnabled = false;
        const QString strText = SelectionTotal(bEnabled);
        ui.Enable(bEnabled);
        ui.SetText(strText);
    });
    RegisterFindCommands();
    RegisterNaviCommands();
}

// No selection or a single range passes. Two or more ranges show IDS_MULTI_RANGE and return false,
// and the caller still ends with OnSelChange.
bool CCofferView::CheckSingleRange() const
{
    if (Selection().GetRangeCount() <= 1)
        return true;
    AppMessageBox(IDS_MULTI_RANGE);
    return false;
}

// The grab offsets are stored only in the private form, so a drop can place the block relative to
// the cell the mouse held; copy and cut pass 0,0. The AppStatus bits shape only the text form
// (header row, currency symbols). The returned object goes to the clipboard or to a QDrag.
QMimeData* CCofferView::CreateMimeData(const CRange& range, int nGrabCol, int nGrabRow) const
{
    const CLineRange lines = ToLineRange(range);
    if (lines.IsEmpty())
        return nullptr;
    const std::uint32_t nStatus = AppStatus();
    auto* pData = new QMimeData;
    pData->setText(CRegClipboard::BuildText(m_doc, m_layout, lines, (nStatus & AS_COPY_HEADER) != 0,
                                            (nStatus & AS_COPY_CURRENCY_SYMBOL) != 0));
    pData->setData(CRegClipboard::PrivateMime(),
                   CRegClipboard::BuildPrivate(m_doc, m_layout, lines, nGrabCol, nGrabRow));
    return pData;
}

// Every editing command ends with OnSelChange, refused or not.

void CCofferView::OnEditCopy()
{
    // A range that maps to no lines yields no data, so the clipboard keeps its old contents.
    if (CheckSingleRange()) {
        if (QMimeData* pData = CreateMimeData(Selection().GetPrimaryRange(), 0, 0))
            QApplication::clipboard()->setMimeData(pData);
    }
    OnSelChange();
}

void CCofferView::OnEditClear()
{
    if (CheckSingleRange())
        CRegEdit::DeleteRange(m_doc, ToLineRange(Selection().GetPrimaryRange()), LayoutKinds(), false);
    OnSelChange();
}

void CCofferView::OnEditCut()
{
    if (CheckSingleRange()) {
        const CRange range = Selection().GetPrimaryRange();
        // Deletion follows only when data was made, so an empty range neither deletes lines nor
        // touches the clipboard.
        if (QMimeData* pData = CreateMimeData(range, 0, 0)) {
            QApplication::clipboard()->setMimeData(pData);
            CRegEdit::DeleteRange(m_doc, ToLineRange(range), LayoutKinds(), true);
        }
    }
    OnSelChange();
}

// Either form enables Paste, whereas Paste Special (CanPasteSpecial) needs the private form.
bool CCofferView::CanPaste() const
{
    const QMimeData* pData = QApplication::clipboard()->mimeData();
    return HasPrivate(pData) || HasText(pData);
}

// Returns 0 on success, IDS_CLIPBOARD_FAILED when neither form can be read, or else
// CRegEdit::Paste's message number.
int CCofferView::PasteMime(const QMimeData* pData, int nCol, int nRow, int nTargetCols, int nTargetRows)
{
    CRegPasteBuffer buffer;
    bool bFound = false;
    if (HasPrivate(pData))
        bFound = buffer.ReadPrivate(m_doc, pData->data(CRegClipboard::PrivateMime()));
    else if (HasText(pData))
        bFound = buffer.ReadText(pData->text());
    if (!bFound)
        return IDS_CLIPBOARD_FAILED;
    // A row of -1 (above the first row, as in an empty register) is clamped to 0, so the paste
    // lands on m_nFirstLine.
    const int nLine = m_nFirstLine + std::max(nRow, 0);
    return CRegEdit::Paste(m_doc, buffer, LayoutKinds(), nCol, nLine, nTargetCols, nTargetRows);
}

namespace {

CCofferView::PasteMethodFn& PasteMethodAsk()
{
    // Empty until a test installs a hook; an empty hook means the real dialog is used.
    static CCofferView::PasteMethodFn fn;
    return fn;
}

// The method is filled only when the dialog is accepted; cancel returns false and leaves it
// untouched.
bool AskPasteMethod(QWidget* pParent, PackedDate date, CRegEdit::SPasteMethod& method)
{
    if (const CCofferView::PasteMethodFn& fn = PasteMethodAsk())
        return fn(date, method);
    CPasteSelDlg dlg(date, pParent);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    method.nMethod = dlg.Method();
    method.bUseDate = dlg.UseDate();
    method.date = dlg.Date();
    method.bDate = dlg.PartDate();
    method.bCurrency = dlg.PartCurrency();
    method.bAmounts = dlg.PartAmounts();
    method.bDesc = dlg.PartDesc();
    return true;
}

} // namespace

void CCofferView::SetPasteMethodAsk(PasteMethodFn fn)
{
    PasteMethodAsk() = std::move(fn);
}

bool CCofferView::CanPasteSpecial() const
{
    return HasPrivate(QApplication::clipboard()->mimeData());
}

void CCofferView::OnEditPasteSpecial()
{
    // The target follows the selection. Whole rows give nTargetCols -1, and whole columns give
    // every shown line from row 0. For example, a block over columns 1..2 and rows 3..5 gives 2
    // columns and 3 rows starting at row 3. Without a range the cursor row is used with size 0,0.
    if (!CheckSingleRange()) {
        OnSelChange();
        return;
    }
    CRange range;
    if (Selection().GetRangeCount() == 1)
        range = Selection().GetPrimaryRange();
    int nTargetCols = 0;
    int nTargetRows = 0;
    int nRow = Selection().CursorRow();
    if (!range.IsEmpty()) {
        const QSize size = range.GetSize();
        nTargetCols = range.IsWholeRows() ? -1 : size.width();
        nTargetRows = range.IsWholeColumns() ? m_nLineCount : size.height();
        nRow = range.IsWholeColumns() ? 0 : range.top;
    }
    const QMimeData* pData = QApplication::clipboard()->mimeData();
    CRegPasteBuffer buffer;
    int nMessage = 0;
    // Only the private form can be pasted this way. CheckPasteSpecial refuses a size mismatch
    // before the method dialog is shown.
    if (!HasPrivate(pData) || !buffer.ReadPrivate(m_doc, pData->data(CRegClipboard::PrivateMime())))
        nMessage = IDS_CLIPBOARD_FAILED;
    else
        nMessage = CRegEdit::CheckPasteSpecial(buffer, nTargetCols, nTargetRows);
    if (nMessage == 0) {
        const int nLine = m_nFirstLine + std::max(nRow, 0);
        const CReceipt* pTarget = m_doc.GetLine(nLine);
        CRegEdit::SPasteMethod method;
        // The dialog is offered the date of the target line, or 0 when no line lies there.
        // Cancelling leaves nMessage at 0, so no message box appears.
        if (AskPasteMethod(this, pTarget != nullptr ? pTarget->m_date : 0, method)) {
            // The plan is built from the target line alone; the selection's column plays no part.
            CRegEdit::SPastePlan plan = CRegEdit::PlanPasteSpecial(m_doc, buffer, nLine, method);
            nMessage = CRegEdit::ExecutePaste(m_doc, plan);
        }
    }
    if (nMessage != 0)
        AppMessageBox(nMessage);
    OnSelChange();
}

void CCofferView::OnEditPaste()
{
    if (CheckSingleRange())
        PasteClipboard();
    OnSelChange();
}

// The same target rules as paste special, plus the column: range.left, or the cursor column when
// there is no range.
void CCofferView::PasteClipboard()
{
    CRange range;
    if (Selection().GetRangeCount() == 1)
        range = Selection().GetPrimaryRange();
    int nTargetCols = 0;
    int nTargetRows = 0;
    int nCol = Selection().CursorCol();
    int nRow = Selection().CursorRow();
    if (!range.IsEmpty()) {
        const QSize size = range.GetSize();
        nTargetCols = range.IsWholeRows() ? -1 : size.width();
        nTargetRows = range.IsWholeColumns() ? m_nLineCount : size.height();
        nCol = range.left;
        nRow = range.IsWholeColumns() ? 0 : range.top;
    }
    const int nMessage = PasteMime(QApplication::clipboard()->mimeData(), nCol, nRow, nTargetCols, nTargetRows);
    if (nMessage != 0)
        AppMessageBox(nMessage);
}

namespace {

CCofferView::RecEditFn& RecEditAsk()
{
    // The record-dialog hook; empty means the real CRecEditDlg runs.
    static CCofferView::RecEditFn fn;
    return fn;
}

} // namespace

void CCofferView::SetRecEditAsk(RecEditFn fn)
{
    RecEditAsk() = std::move(fn);
}

int CCofferView::EditLine(int nCmd, int nLine, bool bFirst)
{
    CRecEditEntry entry;
    // When Begin refuses, no dialog is shown and the loop receives RESULT_NONE.
    if (!entry.Begin(m_doc, nCmd, nLine, bFirst))
        return CRecEditEntry::RESULT_NONE;
    int nResult = CRecEditEntry::RESULT_CANCEL;
    if (const RecEditFn& fn = RecEditAsk()) {
        nResult = fn(entry);
    } else {
        CRecEditDlg dlg(entry, &m_doc.GetRecItems(), (AppStatus() & AS_ASSIST_MANUAL) != 0, this);
        nResult = dlg.exec();
    }
    // Finish receives every result, OK, 1006 or cancel, and runs under a wait cursor that is
    // restored right after. Its return value is what the loop sees.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    nResult = entry.Finish(m_doc, nResult);
    QGuiApplication::restoreOverrideCursor();
    return nResult;
}

void CCofferView::OnEditRecord(int nCmd)
{
    if (!CheckSingleRange()) {
        OnSelChange();
        return;
    }
    const CRange range = Selection().GetPrimaryRange();
    // The modify commands need a selection to act on. Input and add can work from the cursor
    // alone.
    const bool bModify = nCmd == ID_EDIT_MODIFY || nCmd == ID_EDIT_MODIFY_ROW;
    if (bModify && range.IsEmpty()) {
        OnSelChange();
        return;
    }
    // Modify on exactly one plain cell goes to the in-place editor instead of the record dialog.
    // OnEditModify makes its own OnSelChange call.
    if (nCmd == ID_EDIT_MODIFY && !range.IsWholeRows() && !range.IsWholeColumns() && range.left == range.right
        && range.top == range.bottom) {
        OnEditModify();
        return;
    }
    // Row count: an empty range is the cursor's single line, whole columns are all shown lines,
    // and otherwise the block's height.
    int nTop = range.IsEmpty() ? Selection().CursorRow() : range.top;
    const int nRows = range.IsEmpty() ? 1 : range.IsWholeColumns() ? m_nLineCount : range.GetSize().height();
    if (range.IsWholeColumns())
        nTop = bModify ? 0 : -1;
    // Above the first row (an empty register): input goes to the first shown line, add
    // after the line before it.
    int nLine = m_nFirstLine + nTop;
    if (nTop < 0)
        nLine = nCmd == ID_EDIT_ADD ? m_nFirstLine - 1 : m_nFirstLine;
    // Callbacks: edit one line; move the cursor to that line's row, clamped to the shown rows (0
    // when none are shown); and read the document's line count again, since each entry may add
    // lines.
    CRecEditLoop::Run(
        nCmd, nLine, nRows, [this](int nEditCmd, int nAt, bool bFirst) { return EditLine(nEditCmd, nAt, bFirst); },
        [this](int nAt) { GoToRow(0, std::clamp(nAt - m_nFirstLine, 0, std::max(m_nLineCount - 1, 0))); },
        [this] { return m_doc.GetLineCount(); });
    RegainFocus();
    OnSelChange();
}

void CCofferView::RegainFocus()
{
    // Without a window manager nothing gives the activation back after a modal dialog, and
    // the keys (Ctrl+Z right after an entry, F3 after a find) would reach no window.
    if (QWidget* pWindow = window(); pWindow != nullptr && !pWindow->isActiveWindow())
        pWindow->activateWindow();
    setFocus();
}

bool CCofferView::OnEditModify()
{
    // Returns whether the editor started; OnSelChange runs either way.
    const bool bStarted = CheckSingleRange() && StartCellEdit();
    OnSelChange();
    return bStarted;
}

bool CCofferView::StartCellEdit()
{
    const CRange range = Selection().GetPrimaryRange();
    // Only a single ordinary cell can be edited in place.
    if (range.IsEmpty() || range.IsWholeRows() || range.IsWholeColumns() || range.left != range.right
        || range.top != range.bottom)
        return false;
    const QPoint cell = Selection().FrameCell();
    // The frame cell must lie within the layout's columns and the shown lines.
    if (cell.x() < 0 || cell.x() >= int(m_layout.size()) || cell.y() < 0 || cell.y() >= m_nLineCount)
        return false;
    m_nEditCol = cell.x();
    // The absolute ledger line is stored, so the commit applies to the same line even if the view
    // scrolls.
    m_nEditRow = m_nFirstLine + cell.y();
    EnsureVisible(cell.x(), cell.y(), 0);
    QRect rc = CellToRect(cell.x(), cell.y(), false);
    // The editor sits inside the cell's text area. For example, a text inset of 10 moves its left
    // edge in by 8; the top moves in by the vertical margin and the right and bottom by 2.
    rc.setTop(rc.top() + m_nVMargin);
    rc.setRight(rc.right() - 2);
    rc.setBottom(rc.bottom() - 2);
    rc.setLeft(rc.left() + 4 * m_nTextInset / 5);
    const int nKind = CRegColumns::KindOf(m_layout[std::size_t(cell.x())]);
    m_pEdit->Start(m_doc.GetCellText(m_nEditRow, nKind, false, false), rc);
    return true;
}

void CCofferView::OnEditCommitted(const QString& strText)
{
    OnSelChange();
    // -1 means no edit was started. The check also guards against a layout that has shrunk since
    // the edit began.
    if (m_nEditCol < 0 || m_nEditCol >= int(m_layout.size()))
        return;
    const int nKind = CRegColumns::KindOf(m_layout[std::size_t(m_nEditCol)]);
    if (CRegEdit::ApplyCellText(m_doc, m_nEditRow, m_nEditCol, nKind, strText)) {
        // The reason of an earlier refusal no longer applies.
        if (!m_strLastStatus.isEmpty())
            ShowStatusMessage(QString());
        return;
    }
    // A refusal is no message box: the status bar says why the cell kept its value.
    if (const CReceipt* pLine = m_doc.GetLine(m_nEditRow)) {
        const QString strReason = CRegRefusal::Reason(*pLine, nKind, strText, m_doc.Categories());
        if (!strReason.isEmpty())
            ShowStatusMessage(strReason);
    }
}

void CCofferView::ShowStatusMessage(const QString& strText)
{
    // Kept for LastStatusMessage; an empty text clears the pane.
    m_strLastStatus = strText;
    // The frame's message pane takes status tips from any widget inside it.
    QStatusTipEvent event(strText);
    QCoreApplication::sendEvent(window(), &event);
}

// --- mouse -------------------------------------------------------------------------------

void CCofferView::mousePressEvent(QMouseEvent* pEvent)
{
    // The tip is updated for the press point and then hidden, so a press always dismisses the tip.
    UpdateTip(pEvent->position().toPoint());
    HideTip();
    const QPoint pt = pEvent->position().toPoint();
    // A left press on the selection border starts a drag instead of passing the press to the
    // grid's selection handling.
    if (pEvent->button() == Qt::LeftButton && IsOnSelectionBorder(pt.x(), pt.y())) {
        StartDrag(pt);
        OnSelChange();
        pEvent->accept();
        return;
    }
    CGridViewEx::mousePressEvent(pEvent);
    // The press may have changed the selection, and with it the status-bar total.
    Q_EMIT StatusChanged();
}

void CCofferView::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    const QPoint hit = HitTest(pt.x(), pt.y());
    // Goes through command dispatch, so a single cell opens the in-place editor and a larger block
    // opens the record dialog. All other double-clicks are accepted and not passed on to the grid.
    if (pEvent->button() == Qt::LeftButton && Selection().GetPrimaryRange().Contains(hit.x(), hit.y())) {
        ExecuteCommand(ID_EDIT_MODIFY);
        pEvent->accept();
        return;
    }
    pEvent->accept();
}

void CCofferView::contextMenuEvent(QContextMenuEvent* pEvent)
{
    // The tip is hidden so it cannot sit over the menu.
    HideTip();
    QMenu menu(this);
    BuildContextMenu(menu);
    menu.exec(pEvent->globalPos());
}

void CCofferView::BuildContextMenu(QMenu& menu)
{
    // The register's popup ("-Coffer-"); 0 is a separator. Its commands come back to this view.
    const struct {
        int nID;
        const char16_t* pszText;
    } items[] = { { ID_EDIT_CUT, nullptr },
                  { ID_EDIT_COPY, nullptr },
                  { ID_EDIT_PASTE, nullptr },
                  { ID_EDIT_PASTE_SPECIAL, u"指定張り付け(&S)..." },
                  { ID_EDIT_CLEAR, nullptr },
                  { 0, nullptr },
                  { ID_EDIT_INPUT, nullptr },
                  { ID_EDIT_ADD, nullptr },
                  { ID_EDIT_MODIFY, nullptr },
                  { ID_EDIT_MODIFY_ROW, nullptr },
                  { 0, nullptr },
                  { ID_VIEW_YEN, u"円換算表示" } };
    for (const auto& item : items) {
        if (item.nID == 0) {
            menu.addSeparator();
            continue;
        }
        // A null text passes an empty string, leaving the label to CCommandMenu::Add.
        CCommandMenu::Add(menu, *this, this, item.nID,
                          item.pszText != nullptr ? QString::fromUtf16(item.pszText) : QString());
    }
}

// --- drag and drop -----------------------------------------------------------------------

void CCofferView::StartDrag(const QPoint& pt)
{
    CLineRange lines;
    QMimeData* pData = BeginDrag(pt, lines);
    if (pData == nullptr)
        return;
    // The drag's nested loop can outlive the view. In that case the shared record is only reset,
    // since EndDrag cannot run.
    QPointer<CCofferView> self(this);
    auto* pDrag = new QDrag(this);
    pDrag->setMimeData(pData);
    // The drag offers copy and move, with move as the default.
    const Qt::DropAction action = pDrag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    if (self)
        EndDrag(action, lines);
    else
        DragRecord() = SDragRecord();
}

QMimeData* CCofferView::BeginDrag(const QPoint& pt, CLineRange& lines)
{
    const CRange range = Selection().GetPrimaryRange();
    const QPoint hit = HitTest(pt.x(), pt.y(), true, true);
    // The offsets are the block's top-left minus the grabbed cell. For example, a block at column
    // 2, row 5 grabbed at (4,7) gives -2,-2. Whole rows always use column offset 0.
    const int nGrabCol = range.IsWholeRows() ? 0 : range.left - hit.x();
    // Whole columns are copied from the first row on.
    const int nGrabRow = (range.IsWholeColumns() ? 0 : range.top) - hit.y();
    QMimeData* pData = CreateMimeData(range, nGrabCol, nGrabRow);
    if (pData == nullptr)
        return nullptr;
    lines = ToLineRange(range);
    SDragRecord& record = DragRecord();
    // Resetting first drops any target left over from an earlier drag.
    record = SDragRecord();
    record.pDoc = &m_doc;
    return pData;
}

void CCofferView::EndDrag(Qt::DropAction action, const CLineRange& lines)
{
    // The record is copied and then cleared, so a later drag starts clean.
    const SDragRecord done = DragRecord();
    DragRecord() = SDragRecord();
    // A copy, or a cancelled drag, leaves the source lines alone.
    if (action != Qt::MoveAction)
        return;
    // A move into the same ledger becomes one MoveRange, which maps the source layout's kinds to
    // the target's. A move anywhere else deletes the source lines, like the second half of a cut.
    if (done.bTargetSet)
        m_doc.MoveRange(lines, LayoutKinds(), done.targetKinds, done.nCol, done.nLine);
    else
        CRegEdit::DeleteRange(m_doc, lines, LayoutKinds(), true);
}

void CCofferView::dragEnterEvent(QDragEnterEvent* pEvent)
{
    // What the drop inserts is selected in the view's own window.
    ActivateWindowForDrop();
    const QMimeData* pData = pEvent->mimeData();
    bool bAllowed = false;
    // The parsed shape is kept in m_dropProbe so the grid can size the target outline and apply
    // the grab offset while the drag hovers.
    if (HasPrivate(pData))
        bAllowed = m_dropProbe.ReadPrivate(m_doc, pData->data(CRegClipboard::PrivateMime()), true);
    else if (HasText(pData))
        bAllowed = m_dropProbe.ReadText(pData->text());
    if (bAllowed)
        AcceptDrop(pEvent, m_dropProbe.m_nCols, m_dropProbe.m_nRows, m_dropProbe.m_nGrabCol, m_dropProbe.m_nGrabRow);
    else
        RefuseDrop(pEvent);
}

void CCofferView::dropEvent(QDropEvent* pEvent)
{
    // An empty target means the drop does not fit; the drop is ignored.
    const CRange target = TakeDropTarget(pEvent);
    if (target.IsEmpty()) {
        IgnoreDrop(pEvent);
        return;
    }
    const Qt::DropAction action = DropActionFor(pEvent->modifiers());
    // A target above the first row (-1) is placed at row 0.
    const int nRow = target.top < 0 ? 0 : target.top;
    SDragRecord& record = DragRecord();
    // For a move within the ledger, nothing is pasted here. The target is only recorded, and the
    // source's EndDrag carries out the move.
    if (record.pDoc == &m_doc && action == Qt::MoveAction) {
        // A move within the ledger: the source makes it one action.
        record.bTargetSet = true;
        record.nCol = target.left;
        record.nLine = m_nFirstLine + nRow;
        record.targetKinds = LayoutKinds();
        pEvent->setDropAction(Qt::MoveAction);
        pEvent->accept();
        OnSelChange();
        return;
    }
    // Target size 0,0 lets the dropped block keep its own size. FinishDrop reports the action and
    // any message number.
    const int nMessage = PasteMime(pEvent->mimeData(), target.left, nRow, 0, 0);
    OnSelChange();
    FinishDrop(pEvent, action, nMessage);
}
