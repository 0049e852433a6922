/*
 * Carries out the memo view's editing commands, clipboard transfer, file import and export,
 * context menu, mouse handling and drag and drop, in both the list and the calendar layout. Each
 * command first ends any in-place edit and turns the selection into clamped cells with CellsOf. It
 * then lets CMemoEdit build a CDailyAction and hands it to Record, which applies it to the
 * document's memo store. Copy and drag share CreateMimeData, while paste and drop share ReadBuffer
 * and PasteBuffer. A drag keeps its state in one static record: BeginDrag fills the source,
 * dropEvent fills the target, and EndDrag on the source carries out a move inside one document as
 * a single action.
 */
#include "memo/MemoView.h"

#include "command/AppStatus.h"
#include "command/CommandIds.h"
#include "command/CommandMenu.h"
#include "dialogs/InputDlg.h"
#include "grid/GridSettings.h"
#include "grid/InplaceEdit.h"
#include "memo/MemoClipBlock.h"
#include "memo/MemoTextEdit.h"
#include "model/CofferDoc.h"
#include "persist/DocumentFile.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "register/CofferView.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

namespace {

// The drag in progress from a memo view: its ledger, the cells it came from, and where a
// move within that ledger landed (the source carries the move out as one action).
struct SMemoDrag
{
    // The ledger the drag started from; dropEvent compares it with its own document to detect a
    // move within that ledger, and EndDrag does nothing when it is another document.
    CCofferDoc* pDoc = nullptr;
    // The source cells as CellsOf gave them, with the layout kind, grid row count and date needed
    // to find them again when the move is carried out.
    CMemoEdit::SPlace from;
    // Set only by a dropEvent of the same document on a move; while false at the end of a move,
    // the source is just cleared.
    bool bDropped = false;
    CMemoEdit::SPlace to;
    // The buffer the target read at drag enter, kept so the source can replay it at the target.
    CMemoEdit::SBuffer buffer;
};

// One record for the whole application, since a drag blocks in QDrag::exec; it is reset at each
// BeginDrag and at each end of a drag.
SMemoDrag& DragRecord()
{
    static SMemoDrag record;
    return record;
}

// The guided input's fields, as (column, sub-row) of the list.
constexpr struct {
    int nCol;
    int nSub;
} kGuidedFields[] = {{1, 0}, {2, 0}, {1, 1}, {3, 1}, {4, 0}, {6, 0}, {8, 0}};

// An optional replacement for the file dialog, set through SetFilePrompt; while it is empty,
// AskFile shows a QFileDialog.
CMemoView::FilePromptFn& FilePrompt()
{
    static CMemoView::FilePromptFn fn;
    return fn;
}

// Shows the input dialog for one field with the given values. On acceptance the three values are
// overwritten with the dialog's; on cancel they are left as they were and false is returned.
bool AskFieldEdit(int nField, std::int32_t& nValue1, std::int32_t& nValue2, QString& strComment, QWidget* pParent)
{
    CInputDlg dlg(nField, nValue1, nValue2, strComment, pParent);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    nValue1 = dlg.Value1();
    nValue2 = dlg.Value2();
    strComment = dlg.Comment();
    return true;
}

// Returns the chosen path, or an empty string on cancel or when nothing was selected, which
// callers treat as no action. Saving allows a new file name and adds a csv suffix when none is
// typed; opening requires an existing file.
QString AskFile(bool bSave, const QString& strTitle, const QString& strFilter, QWidget* pParent)
{
    if (FilePrompt())
        return FilePrompt()(bSave, strTitle, strFilter, pParent);
    QFileDialog dlg(pParent, strTitle, QString(), strFilter);
    dlg.setAcceptMode(bSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(bSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (bSave)
        dlg.setDefaultSuffix(QStringLiteral("csv"));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().first();
}

// The field pairs the input dialog edits together: work with its overtime, and a time of
// day with the one after it.
bool IsPairField(int nField)
{
    // MF_TIME0, MF_TIME2, MF_TIME4 and MF_TIME6 pass, so each one is edited together with the next
    // field; MF_TIME1 has offset 1 and is edited alone.
    return nField == MF_WORK || (nField >= MF_TIME0 && nField <= MF_TIME7 && (nField - MF_TIME0) % 2 == 0);
}

} // namespace

void CMemoView::SetFilePrompt(FilePromptFn fn)
{
    FilePrompt() = std::move(fn);
}

// Clamps a selection range to real cells: whole-row ranges take every column and whole-column
// ranges take every row. For example, in a list of 10 rows, top 12 and bottom 15 both become 9,
// and a right edge left of the left edge is raised to it. With no rows, the last row is still 0.
CMemoEdit::SCells CMemoView::CellsOf(const CRange& range) const
{
    CMemoEdit::SCells cells;
    const int nLastRow = std::max(0, GridRows() - 1);
    const int nLastCol = IsList() ? CMemoLayout::ListCols - 1 : CMemoLayout::CalendarCols - 1;
    cells.nLeft = range.IsWholeRows() ? 0 : std::clamp(range.left, 0, nLastCol);
    cells.nRight = range.IsWholeRows() ? nLastCol : std::clamp(range.right, cells.nLeft, nLastCol);
    cells.nTop = range.IsWholeColumns() ? 0 : std::clamp(range.top, 0, nLastRow);
    cells.nBottom = range.IsWholeColumns() ? nLastRow : std::clamp(range.bottom, cells.nTop, nLastRow);
    return cells;
}

// Commands work on the primary range only; with more than one range the user is told so and false
// is returned.
bool CMemoView::CheckSingleRange() const
{
    if (Selection().GetRangeCount() <= 1)
        return true;
    AppMessageBox(IDS_MULTI_RANGE);
    return false;
}

// Empty actions never reach the store, so commands may call this after an edit that changed
// nothing.
bool CMemoView::Record(CDailyAction& action)
{
    if (action.m_records.empty())
        return false;
    return m_doc.m_memo.DoMemoAction(action);
}

// --- input and edit ----------------------------------------------------------------------------

void CMemoView::OnEditInput()
{
    // Finishes an open in-place edit before the dialogs change the same data.
    EndInplaceEdit();
    OnSelChange();
    // The calendar has no guided input; it opens the day's text editor instead.
    if (!IsList()) {
        StartInplaceEdit();
        return;
    }
    const PackedDate date = DateUnderCursor();
    // Walks the fields in kGuidedFields order for the cursor's day, each in its own dialog; a row
    // outside the list or a cancelled dialog stops the walk.
    for (const auto& field : kGuidedFields) {
        // Each step may lay the list out again; the day's rows are looked up anew.
        const int nRow = CMemoLayout::RowOf(m_start, date) + field.nSub;
        if (nRow < 0 || nRow >= m_nRows)
            return;
        // Moves the cursor onto the field so that the user sees which one is being asked for.
        SetCurCell(field.nCol, nRow, 0, 0);
        if (!EditField(field.nCol, nRow))
            return;
    }
}

void CMemoView::OnEditModify()
{
    EndInplaceEdit();
    OnSelChange();
    const QPoint cell = Selection().FrameCell();
    // Every calendar cell and every list column from 8 on is edited in place; column 0 and rows
    // above the grid open nothing.
    if (!IsList() || cell.x() >= 8) {
        StartInplaceEdit();
        return;
    }
    if (cell.x() > 0 && cell.y() >= 0)
        EditField(cell.x(), cell.y());
}

// Edits one list field in a dialog and records the change. Returns false only when the dialog is
// cancelled, which ends the guided input; cells without a field, or beyond the rows, count as
// done.
bool CMemoView::EditField(int nCol, int nRow)
{
    const int nField = CMemoLayout::CellField(nCol, nRow);
    if (nField <= 0 || nRow >= m_nRows)
        return true;
    const PackedDate date = CMemoLayout::RowDate(m_start, nRow);
    const CDailyStore& store = m_doc.m_memo;
    CDailyAction action;
    if (nField >= MF_COMMENT0) {
        // Comment columns hold two comments each: column 8 starts at comment 0 and column 9 at
        // comment 2.
        const int nFirst = 2 * (nCol - 8);
        QString strText = CMemoEdit::CommentPairText(store, date, nFirst);
        std::int32_t nValue1 = 0;
        std::int32_t nValue2 = 0;
        if (!AskFieldEdit(MF_COMMENT0 + nFirst, nValue1, nValue2, strText, this))
            return false;
        // The pair spans both sub-rows of a day; for example, row 7 gives an upper row of 6, and
        // the range covers rows 6 and 7 of the one column.
        const int nUpper = nRow - nRow % 2;
        if (CMemoEdit::EditCommentPair(store, date, nFirst, strText, CMemoEdit::ListRange(m_start, nCol, nUpper, 1, 2),
                                       action))
            Record(action);
        return true;
    }
    // The values come from a copy of the day's record. A pair field also loads the next field, so
    // both are shown and the range is two columns wide.
    const CDailyRec rec = store.CopyMemo(date);
    const bool bPair = IsPairField(nField);
    std::int32_t nValue1 = rec.GetFieldValue(nField);
    std::int32_t nValue2 = bPair ? rec.GetFieldValue(nField + 1) : 0;
    QString strComment;
    if (!AskFieldEdit(nField, nValue1, nValue2, strComment, this))
        return false;
    if (CMemoEdit::EditValues(store, date, nField, nValue1, nValue2, bPair,
                              CMemoEdit::ListRange(m_start, nCol, nRow, bPair ? 2 : 1, 1), action))
        Record(action);
    return true;
}

// Opens an in-place editor on the frame cell and returns whether one was opened. The date and
// column are stored because OnInplaceCommitted applies the text later, when the cursor may have
// moved.
bool CMemoView::StartInplaceEdit()
{
    const QPoint cell = Selection().FrameCell();
    if (cell.y() < 0 || cell.x() < 0)
        return false;
    const QRect rcCell = CellToRect(cell.x(), cell.y(), false);
    if (!IsList()) {
        // Skips the day-number band at the cell's top, which is the line height enlarged by the
        // gap percentage; for example, gap 20 and height 15 give 18 pixels.
        const int nTop = (CGridSettings::Current().CellGap() + 100) * QFontMetrics(ViewFont()).height() / 100;
        const QRect rc(rcCell.left() + 2, rcCell.top() + nTop, rcCell.width() - 4, rcCell.height() - nTop - 2);
        // Only where a line of the small font fits.
        if (rc.height() < QFontMetrics(SmallFont()).height() || rc.width() <= 0)
            return false;
        m_editDate = CMemoLayout::CellDate(m_start, cell.x(), cell.y());
        // A column of -1 marks the calendar case for OnInplaceCommitted.
        m_nEditCol = -1;
        m_pTextEdit->setFont(SmallFont());
        m_pTextEdit->Start(CMemoEdit::DayCopyText(m_doc.m_memo, m_editDate), rc);
        return true;
    }
    const int nField = CMemoLayout::CellField(cell.x(), cell.y());
    // In the list, only comment fields are edited in place; the others go through EditField's
    // dialogs.
    if (nField < MF_COMMENT0)
        return false;
    EnsureVisible(cell.x(), cell.y(), 0);
    m_editDate = CMemoLayout::RowDate(m_start, cell.y());
    m_nEditCol = cell.x();
    m_nEditKey = CMemoEdit::RowKey(m_start, cell.y());
    // A day without a record starts with an empty text.
    const CDailyRec* pRec = m_doc.m_memo.FindMemo(m_editDate);
    m_pLineEdit->setFont(ViewFont());
    m_pLineEdit->Start(pRec ? pRec->GetFieldText(nField) : QString(),
                       CellToRect(cell.x(), cell.y(), false).adjusted(2, 2, -3, -3));
    return true;
}

// Each command calls this first, so that a pending in-place text is settled before the selection
// or the data changes.
void CMemoView::EndInplaceEdit()
{
    m_pLineEdit->End(true);
    m_pTextEdit->End(true);
}

void CMemoView::OnInplaceCommitted(const QString& strText)
{
    OnSelChange();
    CDailyAction action;
    bool bChanged = false;
    // Calendar edits replace the day's whole comment text; list edits change the single comment
    // that the stored column and key point to.
    if (m_nEditCol < 0) {
        bChanged = CMemoEdit::EditDayComments(m_doc.m_memo, m_editDate, strText, action);
    } else {
        // The key's lowest bit is the sub-row.
        const CDailyAction::Range range{m_nEditCol, m_nEditKey, m_nEditCol, m_nEditKey};
        bChanged = CMemoEdit::EditComment(m_doc.m_memo, m_editDate, CMemoLayout::CellField(m_nEditCol, m_nEditKey % 2),
                                          strText, range, action);
    }
    if (bChanged)
        Record(action);
}

// --- clear, cut, copy, paste -------------------------------------------------------------------

void CMemoView::OnEditClear(int nKind)
{
    EndInplaceEdit();
    if (!CheckSingleRange()) {
        OnSelChange();
        return;
    }
    const CRange range = Selection().GetPrimaryRange();
    CDailyAction action;
    // An empty range changes nothing, but the selection state is still refreshed.
    if (!range.IsEmpty()) {
        const CMemoEdit::SCells cells = CellsOf(range);
        // The calendar clears only the day at the range's top-left cell.
        if (IsList())
            CMemoEdit::ListClear(m_doc.m_memo, m_start, cells, nKind, action);
        else
            CMemoEdit::DayClear(m_doc.m_memo, CMemoLayout::CellDate(m_start, cells.nLeft, cells.nTop), nKind, action);
        Record(action);
    }
    OnSelChange();
}

void CMemoView::OnEditCut()
{
    EndInplaceEdit();
    if (!CheckSingleRange()) {
        OnSelChange();
        return;
    }
    // Copies first, so the clipboard holds the data before the cells are cleared with the cut
    // kind.
    OnEditCopy();
    OnEditClear(MA_CUT);
}

void CMemoView::OnEditCopy()
{
    EndInplaceEdit();
    if (!CheckSingleRange()) {
        OnSelChange();
        return;
    }
    // The clipboard takes over the mime data; nothing is placed on it when the range is empty.
    if (QMimeData* pData = CreateMimeData(Selection().GetPrimaryRange(), 0, 0))
        QApplication::clipboard()->setMimeData(pData);
    OnSelChange();
}

// Builds mime data that holds the cells as text plus a CMemoClipBlock with the layout and, for the
// list, the block's size and the grab offset inside it. Returns null for an empty range; otherwise
// the caller owns the new object until the clipboard or a drag takes it.
QMimeData* CMemoView::CreateMimeData(const CRange& range, int nGrabCol, int nGrabRow) const
{
    if (range.IsEmpty())
        return nullptr;
    const CMemoEdit::SCells cells = CellsOf(range);
    CMemoClipBlock block;
    block.m_nLayout = m_nLayout;
    QString strText;
    if (IsList()) {
        strText = CMemoEdit::ListCopyText(m_doc.m_memo, m_start, cells);
        // -1 stands for a dimension that covers whole rows or whole columns instead of a count.
        block.m_nCols = range.IsWholeRows() ? -1 : cells.Width();
        block.m_nRows = range.IsWholeColumns() ? -1 : cells.Height();
        block.m_nDragCol = nGrabCol;
        block.m_nDragRow = nGrabRow;
    } else {
        strText = CMemoEdit::DayCopyText(m_doc.m_memo, CMemoLayout::CellDate(m_start, cells.nLeft, cells.nTop));
    }
    auto* pData = new QMimeData;
    pData->setText(strText);
    pData->setData(CMemoClipBlock::MimeType(), block.Build());
    return pData;
}

// Paste is offered whenever the clipboard holds text; the block is optional.
bool CMemoView::CanPaste() const
{
    const QMimeData* pData = QApplication::clipboard()->mimeData();
    return pData != nullptr && pData->hasText();
}

void CMemoView::OnEditPaste()
{
    EndInplaceEdit();
    if (!CheckSingleRange()) {
        OnSelChange();
        return;
    }
    const QMimeData* pData = QApplication::clipboard()->mimeData();
    if (pData == nullptr || !pData->hasText()) {
        AppMessageBox(IDS_CLIPBOARD_FAILED);
        OnSelChange();
        return;
    }
    // Reads the text together with the block, if there is one, against this view's layout and row
    // count.
    const CMemoEdit::SBuffer buffer =
        CMemoEdit::ReadBuffer(pData->text(), pData->data(CMemoClipBlock::MimeType()), m_nLayout, GridRows());
    const int nMessage = PasteBuffer(buffer, Selection().GetPrimaryRange());
    if (nMessage != 0)
        AppMessageBox(nMessage);
    OnSelChange();
}

// Writes the buffer at the target and returns 0 or the number of a message to show; an empty
// target does nothing.
int CMemoView::PasteBuffer(const CMemoEdit::SBuffer& buffer, const CRange& target)
{
    if (target.IsEmpty())
        return 0;
    const CMemoEdit::SCells cells = CellsOf(target);
    CDailyAction action;
    // The calendar pastes into the day of the target's top-left cell, whatever the target's size.
    if (!IsList()) {
        CMemoEdit::DayPaste(m_doc.m_memo, CMemoLayout::CellDate(m_start, cells.nLeft, cells.nTop), buffer, action);
        Record(action);
        return 0;
    }
    const QSize size = target.GetSize();
    const CMemoEdit::EResult result = CMemoEdit::ListPaste(m_doc.m_memo, m_start, m_nRows, buffer, cells.nLeft,
                                                           cells.nTop, size.width(), size.height(), action);
    // A failed list paste records nothing, and its result doubles as the message number.
    if (result != CMemoEdit::OK)
        return int(result);
    Record(action);
    return 0;
}

// --- import and export -------------------------------------------------------------------------

void CMemoView::OnMemoExport()
{
    EndInplaceEdit();
    const QString strPath =
        AskFile(true, QStringLiteral("メモデータのエクスポート"),
                QStringLiteral("テキスト（カンマ区切り） (*.csv);;すべてのファイル (*.*)"), this);
    // An empty path means the dialog was cancelled.
    if (!strPath.isEmpty())
        CDocumentFile::ExportMemo(m_doc, strPath);
}

void CMemoView::OnMemoImport()
{
    EndInplaceEdit();
    const QString strPath = AskFile(false, QStringLiteral("メモデータのインポート"),
                                    QStringLiteral("ペニーフォールド ファイル (*.ldr);;CommonCoffer Files (*.ccr);;"
                                                   "テキストファイル (*.csv);;すべてのファイル (*.*)"),
                                    this);
    if (!strPath.isEmpty())
        CDocumentFile::ImportMemo(m_doc, strPath);
}

// --- menu and mouse ----------------------------------------------------------------------------

void CMemoView::BuildContextMenu(QMenu& menu)
{
    // "-Memo-" (369) with import and export, the same without them (319); 0 is a separator.
    const bool bExtended = IsExtended();
    const struct {
        int nID;
        const char16_t* pszText;
    } items[] = {{ID_EDIT_CUT, nullptr},
                 {ID_EDIT_COPY, nullptr},
                 {ID_EDIT_PASTE, nullptr},
                 {ID_EDIT_CLEAR, u"削除(&D)"},
                 {ID_EDIT_MODIFY, u"修正(&E)..."},
                 {0, nullptr},
                 {ID_MEMO_IMPORT, u"インポート(&I)..."},
                 {ID_MEMO_EXPORT, u"エクスポート(&E)..."}};
    // The separator entry ends the menu unless the view is extended, so the import and export
    // entries follow only then.
    for (const auto& item : items) {
        if (item.nID == 0) {
            if (!bExtended)
                break;
            menu.addSeparator();
            continue;
        }
        // Entries without their own text pass an empty string.
        CCommandMenu::Add(menu, *this, this, item.nID,
                          item.pszText != nullptr ? QString::fromUtf16(item.pszText) : QString());
    }
}

void CMemoView::contextMenuEvent(QContextMenuEvent* pEvent)
{
    // The menu blocks until closed; an open editor is ended first.
    EndInplaceEdit();
    QMenu menu(this);
    BuildContextMenu(menu);
    menu.exec(pEvent->globalPos());
}

void CMemoView::mousePressEvent(QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    // A left press on the selection's border starts a drag instead of a new selection.
    if (pEvent->button() == Qt::LeftButton && IsOnSelectionBorder(pt.x(), pt.y())) {
        StartDrag(pt);
        OnSelChange();
        pEvent->accept();
        return;
    }
    // The calendar's title and day-name rows are no cells to select.
    if (!IsList() && pEvent->button() != Qt::MiddleButton && HitTest(pt.x(), pt.y()).y() < 0) {
        pEvent->accept();
        return;
    }
    CGridViewEx::mousePressEvent(pEvent);
}

void CMemoView::mouseMoveEvent(QMouseEvent* pEvent)
{
    // The move cursor is shown only while no button is held.
    if (pEvent->buttons() == Qt::NoButton) {
        const QPoint pt = pEvent->position().toPoint();
        if (IsOnSelectionBorder(pt.x(), pt.y()))
            viewport()->setCursor(Qt::SizeAllCursor);
        else
            viewport()->unsetCursor();
    }
    CGridViewEx::mouseMoveEvent(pEvent);
}

void CMemoView::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    const QPoint hit = HitTest(pt.x(), pt.y());
    // A left double click inside the selection works like the modify command.
    if (pEvent->button() == Qt::LeftButton && hit.y() >= 0 && Selection().GetPrimaryRange().Contains(hit.x(), hit.y())) {
        ExecuteCommand(ID_EDIT_MODIFY);
        pEvent->accept();
        return;
    }
    CGridViewEx::mouseDoubleClickEvent(pEvent);
}

// --- drag and drop -----------------------------------------------------------------------------

void CMemoView::StartDrag(const QPoint& pt)
{
    EndInplaceEdit();
    QMimeData* pData = BeginDrag(pt);
    if (pData == nullptr)
        return;
    // QDrag::exec runs the drag to its end, and the view may be destroyed meanwhile; the QPointer
    // is checked, and if the view is gone the static record is reset directly.
    QPointer<CMemoView> self(this);
    auto* pDrag = new QDrag(this);
    pDrag->setMimeData(pData);
    const Qt::DropAction action = pDrag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    if (self)
        self->EndDrag(action);
    else
        DragRecord() = SMemoDrag();
}

QMimeData* CMemoView::BeginDrag(const QPoint& pt)
{
    const CRange range = Selection().GetPrimaryRange();
    int nGrabCol = 0;
    int nGrabRow = 0;
    if (IsList()) {
        const QPoint hit = HitTest(pt.x(), pt.y(), true, true);
        const CMemoEdit::SCells cells = CellsOf(range);
        // The grab offset is the block's top-left relative to the grabbed cell, from 0 down to 1
        // minus the block size. For example, left 2, width 3 and a grab at column 4 give -2, and a
        // grab at column 6 is held at -2.
        nGrabCol = range.IsWholeRows() ? 0 : std::min(0, cells.nLeft - hit.x());
        nGrabRow = range.IsWholeColumns() ? 0 : std::min(0, cells.nTop - hit.y());
        nGrabCol = std::max(nGrabCol, 1 - cells.Width());
        nGrabRow = std::max(nGrabRow, 1 - cells.Height());
    }
    QMimeData* pData = CreateMimeData(range, nGrabCol, nGrabRow);
    if (pData == nullptr)
        return nullptr;
    SMemoDrag& record = DragRecord();
    // Each drag starts from a fresh record, so state from an earlier drag cannot leak in.
    record = SMemoDrag();
    record.pDoc = &m_doc;
    record.from.bCalendar = !IsList();
    record.from.nGridRows = GridRows();
    record.from.cells = CellsOf(range);
    // The list keeps its first date with cell coordinates; the calendar keeps the date of the
    // top-left cell.
    record.from.date = IsList() ? m_start : CMemoLayout::CellDate(m_start, record.from.cells.nLeft, record.from.cells.nTop);
    return pData;
}

void CMemoView::EndDrag(Qt::DropAction action)
{
    // The record is copied and reset before any action or message box, so a later drag cannot see
    // it.
    const SMemoDrag done = DragRecord();
    DragRecord() = SMemoDrag();
    // Copies, and drags into other documents, leave the source as it is.
    if (action != Qt::MoveAction || done.pDoc != &m_doc)
        return;
    CDailyAction memo;
    if (!done.bDropped) {
        // Moved out of the ledger's memo views: the source is cleared.
        if (done.from.bCalendar)
            CMemoEdit::DayClear(m_doc.m_memo, done.from.date, MA_DELETE, memo);
        else
            CMemoEdit::ListClear(m_doc.m_memo, done.from.date, done.from.cells, MA_DELETE, memo);
        Record(memo);
    } else if (CMemoEdit::Move(m_doc.m_memo, done.from, done.to, done.buffer, memo) != CMemoEdit::OK) {
        AppMessageBox(IDS_PASTE_KIND_MISMATCH);
    } else {
        Record(memo);
    }
    OnSelChange();
}

void CMemoView::dragEnterEvent(QDragEnterEvent* pEvent)
{
    // What the drop changes is shown in the view's own window.
    ActivateWindowForDrop();
    const QMimeData* pData = pEvent->mimeData();
    if (pData == nullptr || !pData->hasText()) {
        RefuseDrop(pEvent);
        return;
    }
    // The buffer is read once here and kept for dropEvent, which gets the same data.
    m_dropBuffer = CMemoEdit::ReadBuffer(pData->text(), pData->data(CMemoClipBlock::MimeType()), m_nLayout, GridRows());
    // In the list, the drop outline takes the buffer's size and grab offset, with the full width
    // for whole rows; the calendar always shows one cell.
    if (IsList())
        AcceptDrop(pEvent, m_dropBuffer.bWholeRows ? int(CMemoLayout::ListCols) : m_dropBuffer.nCols,
                   m_dropBuffer.nRows, m_dropBuffer.nDragCol, m_dropBuffer.nDragRow);
    else
        AcceptDrop(pEvent, 1, 1, 0, 0);
}

void CMemoView::dropEvent(QDropEvent* pEvent)
{
    // A drop outside the cells, or with a negative corner, is refused.
    const CRange target = TakeDropTarget(pEvent);
    if (target.IsEmpty() || target.left < 0 || target.top < 0) {
        IgnoreDrop(pEvent);
        return;
    }
    // The action follows the modifier keys held at the drop.
    const Qt::DropAction action = DropActionFor(pEvent->modifiers());
    SMemoDrag& record = DragRecord();
    if (record.pDoc == &m_doc && action == Qt::MoveAction) {
        // A move within the ledger: the source makes it one action.
        record.bDropped = true;
        record.to.bCalendar = !IsList();
        record.to.nGridRows = GridRows();
        record.to.cells = CellsOf(target);
        record.to.date =
            IsList() ? m_start : CMemoLayout::CellDate(m_start, record.to.cells.nLeft, record.to.cells.nTop);
        record.buffer = m_dropBuffer;
        pEvent->setDropAction(Qt::MoveAction);
        pEvent->accept();
        OnSelChange();
        return;
    }
    // Copies, and drops from other documents, are pasted at once; FinishDrop reports the message,
    // if any.
    const int nMessage = PasteBuffer(m_dropBuffer, target);
    OnSelChange();
    FinishDrop(pEvent, action, nMessage);
}
