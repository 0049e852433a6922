/*
 * Extends the grid view with a selection held in m_selection, a cell frame, mouse and keyboard
 * selection, print metrics and drag-and-drop feedback. Selection changes repaint themselves
 * through the callback given to m_selection. The frame cell and the drop range are kept in member
 * state and only invalidated when they change; OnDrawOverlay then paints both by inverting pixels.
 * A left drag sets m_nDragState and m_bCapture, and a 50 ms timer keeps extending the selection
 * while the pointer is past an edge. A drop runs AcceptDrop or RefuseDrop on enter, then
 * dragMoveEvent, then TakeDropTarget and FinishDrop.
 */
#include "grid/GridViewEx.h"

#include "grid/GridFlags.h"
#include "grid/GridKeyMap.h"
#include "grid/GridOleDropTarget.h"
#include "grid/GridSettings.h"
#include "platform/MessageBox.h"

#include <QDragMoveEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <QTimerEvent>

namespace {

// Sentinel coordinate for DrawDropFeedback: when both x and y equal it, no drop range is computed
// and the feedback is cleared.
constexpr int kNoPoint = -32767;

} // namespace

// The selection reads cell positions from m_geo and reports each range it changes through the
// lambda, so a changed selection invalidates its own cells.
CGridViewEx::CGridViewEx(QWidget* pParent)
    : CGridView(pParent),
      m_selection(&m_geo, [this](const CRange& range) { InvalidateRange(range); })
{
    // The drop target is asked first on every drag move, before the view's own drop feedback is
    // drawn; see AnswerDragMove.
    m_pDropTarget = new CGridOleDropTarget(this);
}

CGridViewEx::~CGridViewEx() = default;

// The signal fires only on a real change and carries the indicator text from ModeIndicator: "ADD",
// "EXT" or an empty string.
void CGridViewEx::SetSelectionMode(unsigned nMode)
{
    if (m_nSelMode == nMode)
        return;
    m_nSelMode = nMode;
    Q_EMIT SelectionModeChanged(ModeIndicator());
}

QString CGridViewEx::ModeIndicator() const
{
    if (m_nSelMode == SELMODE_ADD)
        return QStringLiteral("ADD");
    if (m_nSelMode == SELMODE_EXT)
        return QStringLiteral("EXT");
    return QString();
}

// The view scrolls before the selection moves. The frame follows only in an active view, because
// an inactive view hides its frame.
void CGridViewEx::SetCurCell(int nCol, int nRow, unsigned nSelFlags, unsigned nScrollFlags)
{
    EnsureVisible(nCol, nRow, nScrollFlags);
    m_selection.SetCell(nSelFlags, nCol, nRow);
    if (m_bActive)
        UpdateFrame(m_selection.FrameCell());
}

// QPoint(-1, -1) has a negative row, so FrameRect returns an empty rectangle and DrawFrame draws
// nothing; this is how the frame is hidden.
void CGridViewEx::ShowFrame(bool bShow)
{
    UpdateFrame(bShow ? m_selection.FrameCell() : QPoint(-1, -1));
}

// Unlike UpdateFrame, this stores the frame cell without invalidating anything.
void CGridViewEx::SyncFrame()
{
    if (!m_bActive)
        return;
    const QPoint cell = m_selection.FrameCell();
    m_nFrameCol = cell.x();
    m_nFrameRow = cell.y();
}

// The cell is clipped to its own pane, so a frame never spills into a neighbouring pane. A
// negative row gives an empty rectangle.
QRect CGridViewEx::FrameRect(int nCol, int nRow) const
{
    if (nRow < 0)
        return QRect();
    return Geometry().CellToRect(nCol, nRow, false).intersected(Geometry().PaneOf(nCol, nRow));
}

// Both the old and the new rectangles are invalidated: the old one so that the inverted frame is
// erased, the new one so that OnDrawOverlay draws it. An unchanged target repaints nothing.
void CGridViewEx::UpdateFrame(const QPoint& target)
{
    if (target == QPoint(m_nFrameCol, m_nFrameRow))
        return;
    const QRect rcOld = FrameRect(m_nFrameCol, m_nFrameRow);
    m_nFrameCol = target.x();
    m_nFrameRow = target.y();
    const QRect rcNew = FrameRect(m_nFrameCol, m_nFrameRow);
    if (!rcOld.isEmpty())
        viewport()->update(rcOld);
    if (!rcNew.isEmpty())
        viewport()->update(rcNew);
}

// RasterOp_NotDestination inverts the pixels under it, so the frame shows on any cell colour. A
// pen width of 0 gives a one-pixel cosmetic line at any scale.
void CGridViewEx::DrawFrame(QPainter& painter, int nCol, int nRow) const
{
    if (nRow < 0)
        return;
    const QRect rcPane = Geometry().PaneOf(nCol, nRow);
    const QRect rc = Geometry().CellToRect(nCol, nRow, false);
    const int nRight = rc.left() + rc.width();
    const int nBottom = rc.top() + rc.height();
    // Nothing is drawn for a cell lying wholly left of or above the origin, or lying outside its
    // pane.
    if (nRight <= 0 || nBottom <= 0 || !rc.intersects(rcPane))
        return;
    painter.save();
    painter.setClipRect(rcPane, Qt::IntersectClip);
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    // Pixels left .. right - 2 and top .. bottom - 2: inside the grid lines.
    painter.drawRect(QRect(rc.left(), rc.top(), std::max(0, rc.width() - 2), std::max(0, rc.height() - 2)));
    painter.restore();
}

void CGridViewEx::GoToRow(int nCol, int nRow)
{
    // Planned from where a running animation ends.
    FinishSmoothScroll();
    // When the plan asks for a jump, the vertical position (axis 1) is set first, so that
    // SetCurCell then scrolls only by plan.nFlags.
    const CGridGeometry::SGoToRow plan = Geometry().PlanGoToRow(nRow);
    if (plan.bJump)
        ScrollTo(1, plan.nJumpPos, 0, true);
    // A negative column keeps the frame's current column.
    if (nCol < 0)
        nCol = m_selection.FrameCell().x();
    SetCurCell(nCol, nRow, m_nSelMode, plan.nFlags);
}

// With more than one range, no point counts as a border point.
bool CGridViewEx::IsOnSelectionBorder(int x, int y) const
{
    if (m_selection.GetRangeCount() > 1)
        return false;
    return Geometry().IsOnRangeBorder(x, y, m_selection.GetPrimaryRange());
}

// Any selection change drops ADD or EXT mode. SetSelectionMode signals this only when a mode was
// actually on.
void CGridViewEx::OnSelChange()
{
    SetSelectionMode(0);
    Q_EMIT SelectionChanged();
}

void CGridViewEx::SelectAll()
{
    m_selection.SetRange(CRange::WholeRows(0, CellRowCount() - 1));
    if (m_bActive)
        UpdateFrame(m_selection.FrameCell());
    OnSelChange();
}

// The frame is shown or hidden before m_bActive changes. The selection region is invalidated
// because GetSelectionRgn reports nothing while the view is inactive, so the selection appears and
// disappears with activation.
void CGridViewEx::OnActivateView(bool bActive)
{
    ShowFrame(bActive);
    QRegion rgn;
    if (m_selection.GetRgn(rgn))
        viewport()->update(rgn);
    m_bActive = bActive;
}

bool CGridViewEx::GetSelectionRgn(QRegion& rgn) const
{
    return m_bActive && m_selection.GetRgn(rgn);
}

// The frame is drawn first and the drop feedback over it, both by inverting pixels.
void CGridViewEx::OnDrawOverlay(QPainter& painter, const QRect&)
{
    DrawFrame(painter, m_nFrameCol, m_nFrameRow);
    if (!m_dropRange.IsEmpty()) {
        const std::vector<QRect> rects = FeedbackRects(m_dropRange);
        if (!rects.empty()) {
            painter.save();
            painter.setCompositionMode(QPainter::RasterOp_NotDestination);
            const QBrush brush(Qt::black, Qt::Dense4Pattern);
            for (const QRect& rc : rects)
                painter.fillRect(rc, brush);
            painter.restore();
        }
    }
}

// True only when the hit lies before the column count and before the row count.
bool CGridViewEx::HitBeforeEnd(const QPoint& hit) const
{
    return hit.x() < CellColCount() && hit.y() < CellRowCount();
}

void CGridViewEx::mousePressEvent(QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    if (pEvent->button() == Qt::LeftButton) {
        const QPoint hit = HitTest(pt.x(), pt.y());
        m_nLastHitCol = hit.x();
        m_nLastHitRow = hit.y();
        m_ptPointer = pt;
        if (HitBeforeEnd(hit)) {
            if (m_bMultipleSelection) {
                unsigned nFlags = SELF_CLICK | m_nSelMode;
                if (pEvent->modifiers() & Qt::ShiftModifier)
                    nFlags |= SELF_EXTEND;
                if (pEvent->modifiers() & Qt::ControlModifier)
                    nFlags |= SELF_ADD;
                SetCurCell(hit.x(), hit.y(), nFlags, 0);
                m_bCapture = true;
                // Bit 0x100 marks a left drag. 0x10 is set when the press is right of the fixed
                // columns, and 0x20 when it is below the fixed rows; DragOverflow receives these
                // bits. Example: fixed widths 40 and 20, press at (100, 10), gives 0x110.
                m_nDragState = 0x100 | (pt.x() >= Geometry().Cols().FixedSum() ? 0x10 : 0)
                    | (pt.y() >= Geometry().Rows().FixedSum() ? 0x20 : 0);
            } else {
                SetCurCell(hit.x(), hit.y(), SELF_CLICK, 0);
            }
            OnSelChange();
        }
        pEvent->accept();
        return;
    }
    if (pEvent->button() == Qt::RightButton) {
        if (m_bCapture) {
            // A right press during a drag selection only ends the drag.
            CaptureLost();
            pEvent->accept();
            return;
        }
        const QPoint hit = HitTest(pt.x(), pt.y());
        m_nLastHitCol = hit.x();
        m_nLastHitRow = hit.y();
        // A selected cell keeps the selection, so that a context menu acts on it.
        if (!m_selection.IsSelected(hit.x(), hit.y())) {
            if (HitBeforeEnd(hit))
                SetCurCell(hit.x(), hit.y(), SELF_CLICK, 0);
            OnSelChange();
        }
        pEvent->accept();
        return;
    }
    CGridView::mousePressEvent(pEvent);
}

// Moves are handled here only during a left drag that still holds capture; anything else goes to
// the base view.
void CGridViewEx::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (!m_nDragState || !m_bCapture) {
        CGridView::mouseMoveEvent(pEvent);
        return;
    }
    const QPoint pt = pEvent->position().toPoint();
    m_ptPointer = pt;
    // A non-zero overflow means the pointer is past a scrollable edge. The timer then keeps
    // scrolling while the pointer stays still, and it stops once the pointer is back inside.
    const QPoint over = Geometry().DragOverflow(pt.x(), pt.y(), m_nDragState);
    if (over.x() != 0 || over.y() != 0) {
        if (!m_autoScrollTimer.isActive())
            m_autoScrollTimer.start(50, this);
        m_nOverflowX = over.x();
        m_nOverflowY = over.y();
    } else if (m_autoScrollTimer.isActive()) {
        m_autoScrollTimer.stop();
        m_nOverflowX = m_nOverflowY = 0;
    }
    const QPoint hit = HitTest(pt.x(), pt.y(), over.x() != 0, over.y() != 0);
    // The selection is extended only when the hit cell changes, so a move within one cell repaints
    // nothing.
    if (hit != LastHit()) {
        m_nLastHitCol = hit.x();
        m_nLastHitRow = hit.y();
        unsigned nFlags = SELF_EXTEND | m_nSelMode;
        if (pEvent->modifiers() & Qt::ControlModifier)
            nFlags |= SELF_ADD;
        m_selection.SetCell(nFlags, hit.x(), hit.y());
        ShowFrame(true);
        OnSelChange();
    }
    pEvent->accept();
}

// Each tick scrolls both axes by their overflow, then hit-tests the remembered pointer again,
// because the grid has moved under a pointer that has not.
void CGridViewEx::AutoScrollTick()
{
    if (!m_nDragState)
        return;
    AutoScrollStep(0, m_nOverflowX, true);
    AutoScrollStep(1, m_nOverflowY, true);
    const QPoint hit = HitTest(m_ptPointer.x(), m_ptPointer.y(), m_nOverflowX != 0, m_nOverflowY != 0);
    if (hit != LastHit()) {
        m_nLastHitCol = hit.x();
        m_nLastHitRow = hit.y();
        m_selection.SetCell(SELF_EXTEND | m_nSelMode, hit.x(), hit.y());
        ShowFrame(true);
        OnSelChange();
    }
}

void CGridViewEx::timerEvent(QTimerEvent* pEvent)
{
    if (pEvent->timerId() == m_autoScrollTimer.timerId())
        AutoScrollTick();
    else
        CGridView::timerEvent(pEvent);
}

// m_nDragState is cleared before snapping, but the overflow is reset only at the end because it
// chooses the snap direction: negative snaps with SCR_SNAP_B, positive with SCR_SNAP_A.
void CGridViewEx::CaptureLost()
{
    m_bCapture = false;
    m_autoScrollTimer.stop();
    if (m_nDragState) {
        m_nDragState = 0;
        // Leave the position on a cell boundary in the direction the drag scrolled.
        if (m_nOverflowX != 0)
            ScrollTo(0, 0, SCR_RELATIVE | (m_nOverflowX < 0 ? SCR_SNAP_B : SCR_SNAP_A), true);
        if (m_nOverflowY != 0)
            ScrollTo(1, 0, SCR_RELATIVE | (m_nOverflowY < 0 ? SCR_SNAP_B : SCR_SNAP_A), true);
    }
    m_nOverflowX = m_nOverflowY = 0;
}

void CGridViewEx::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton && m_bCapture) {
        CaptureLost();
        pEvent->accept();
        return;
    }
    if (pEvent->button() == Qt::RightButton) {
        // The press was handled here; the context menu comes as its own event.
        pEvent->accept();
        return;
    }
    CGridView::mouseReleaseEvent(pEvent);
}

void CGridViewEx::focusOutEvent(QFocusEvent* pEvent)
{
    // Losing the focus mid-drag (a popup, another window) ends the drag as a release would.
    if (m_bCapture && pEvent->reason() != Qt::PopupFocusReason)
        CaptureLost();
    CGridView::focusOutEvent(pEvent);
}

// Select All is handled before the row check, so it also works on a grid without rows.
void CGridViewEx::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->matches(QKeySequence::SelectAll)) {
        SelectAll();
        pEvent->accept();
        return;
    }
    if (CellRowCount() <= 0) {
        QWidget::keyPressEvent(pEvent);
        return;
    }
    // Page and line moves are measured from where a running animation ends.
    FinishSmoothScroll();
    CGridKeyMap::SInput in;
    in.nKey = pEvent->key();
    in.bShift = pEvent->modifiers() & Qt::ShiftModifier;
    in.bCtrl = pEvent->modifiers() & Qt::ControlModifier;
    // count() can be 0, so nRepeat is at least 1. bFirst is true only for a single press that is
    // not an auto-repeat.
    in.nRepeat = std::max(1, pEvent->count());
    in.bFirst = !pEvent->isAutoRepeat() && in.nRepeat < 2;
    in.nSelMode = m_nSelMode;
    in.bMultipleSelection = m_bMultipleSelection;
    const CGridKeyMap::SResult res = CGridKeyMap::Decide(Geometry(), m_selection, in);
    switch (res.action) {
    case CGridKeyMap::None:
        QWidget::keyPressEvent(pEvent);
        return;
    case CGridKeyMap::ToggleExtend:
        // Extend mode starts only when the decided mode is EXT, or always when multiple selection
        // is off.
        if (res.nSelMode == SELMODE_EXT || !m_bMultipleSelection)
            m_selection.BeginExtendMode();
        break;
    case CGridKeyMap::ToggleAdd:
        if (res.nSelMode == SELMODE_ADD || !m_bMultipleSelection)
            m_selection.BeginAddMode();
        if (m_bActive)
            UpdateFrame(m_selection.FrameCell());
        break;
    default:
        break;
    }
    // The decided mode is stored for every action other than None, before any cursor move.
    SetSelectionMode(res.nSelMode);
    if (res.action == CGridKeyMap::Move) {
        SetCurCell(res.nCol, res.nRow, res.nSelFlags, res.nScrollFlags);
        OnSelChange();
    }
    pEvent->accept();
}

void CGridViewEx::BeginPrinting(QPrinter& printer)
{
    const CGridSettings& settings = CGridSettings::Current();
    // The font and its metrics are created for the printer device, so text heights are in printer
    // pixels.
    m_printFont = QFont(settings.ViewFont(), &printer);
    const QFontMetrics fm(m_printFont, &printer);
    CPrintMetrics::SDevice device;
    device.nPrinterDpiX = printer.logicalDpiX();
    device.nPrinterDpiY = printer.logicalDpiY();
    const QScreen* pScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    // Without any screen, 96 dpi is assumed.
    device.nScreenDpiX = pScreen ? int(pScreen->logicalDotsPerInchX()) : 96;
    const QRect rcPaper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect rcPage = printer.pageRect(QPrinter::DevicePixel).toRect();
    // The offsets are those of the printable area within the paper, in device pixels.
    device.nOffsetLeft = rcPage.left() - rcPaper.left();
    device.nOffsetTop = rcPage.top() - rcPaper.top();
    device.nPaperWidth = rcPaper.width();
    device.nPaperHeight = rcPaper.height();
    device.nPrintableWidth = rcPage.width();
    device.nPrintableHeight = rcPage.height();
    device.nTextHeight = fm.boundingRect(QStringLiteral("00000000")).height();
    device.nCellGap = settings.CellGap();
    m_print = CPrintMetrics::Compute(device);
    // The pen width comes from the computed metrics. EndPrinting resets the font and the pen to
    // their defaults.
    m_printPen = QPen(Qt::black, m_print.m_nPenWidth, Qt::SolidLine);
}

void CGridViewEx::EndPrinting()
{
    m_printFont = QFont();
    m_printPen = QPen();
}

void CGridViewEx::SetDragShape(int nCols, int nRows, int nGrabCol, int nGrabRow)
{
    m_nDragCols = nCols;
    m_nDragRows = nRows;
    m_nGrabCol = nGrabCol;
    m_nGrabRow = nGrabRow;
}

// Uses the shape stored by SetDragShape, so that shape must be set first; AcceptDrop does this.
CRange CGridViewEx::ComputeDropRange(int x, int y) const
{
    return Geometry().ComputeDropRange(x, y, m_nDragCols, m_nDragRows, m_nGrabCol, m_nGrabRow);
}

// A negative left marks a bar between rows: -1 draws it at the row's top, any other negative value
// at its bottom less 4. A negative top does the same for columns. Both negative give no
// rectangles. Otherwise the range gets a border of up to 3 pixels, clipped to its pane. Example: a
// 50 x 2 range gives t = 2, and its side strips are -2 high; the final erase drops such empty
// rectangles.
std::vector<QRect> CGridViewEx::FeedbackRects(const CRange& range) const
{
    std::vector<QRect> rects;
    if (range.left < 0 && range.top < 0)
        return rects;
    if (range.left < 0) {
        // Between rows: a bar 3 pixels high across the whole width.
        const QRect rcRow = Geometry().RangeToRect(CRange::WholeRows(range.top, range.top), false);
        const int y = range.left == -1 ? rcRow.top() : rcRow.top() + rcRow.height() - 4;
        const QRect rcPane = Geometry().PaneOf(0, range.top);
        rects.push_back(QRect(0, y, GRID_COORD_MAX, 3).intersected(QRect(0, rcPane.top(), GRID_COORD_MAX, rcPane.height())));
    } else if (range.top < 0) {
        CRange col(range.left, 0, range.left, 0);
        col.top = -1;
        col.bottom = 0;
        const QRect rcCol = Geometry().RangeToRect(col, false);
        const int x = range.top == -1 ? rcCol.left() : rcCol.left() + rcCol.width() - 4;
        const QRect rcPane = Geometry().PaneOf(range.left, 0);
        rects.push_back(QRect(x, 0, 3, GRID_COORD_MAX).intersected(QRect(rcPane.left(), 0, rcPane.width(), GRID_COORD_MAX)));
    } else {
        const QRect rcPane = Geometry().PaneOf(range.left, range.top);
        const QRect rc = Geometry().RangeToRect(range, false).adjusted(0, 0, -1, -1);
        if (rc.width() <= 0 || rc.height() <= 0)
            return rects;
        const int t = std::min(3, std::min(rc.width(), rc.height()));
        const QRect sides[4] = {
            QRect(rc.left(), rc.top(), rc.width(), t),
            QRect(rc.left(), rc.top() + rc.height() - t, rc.width(), t),
            QRect(rc.left(), rc.top() + t, t, rc.height() - 2 * t),
            QRect(rc.left() + rc.width() - t, rc.top() + t, t, rc.height() - 2 * t),
        };
        for (const QRect& side : sides) {
            const QRect clipped = side.intersected(rcPane);
            if (!clipped.isEmpty())
                rects.push_back(clipped);
        }
    }
    rects.erase(std::remove_if(rects.begin(), rects.end(), [](const QRect& rc) { return rc.isEmpty(); }), rects.end());
    return rects;
}

void CGridViewEx::UpdateRects(const std::vector<QRect>& rects)
{
    for (const QRect& rc : rects)
        viewport()->update(rc);
}

// Only the old and new feedback rectangles are invalidated; OnDrawOverlay draws them. An unchanged
// target does nothing.
void CGridViewEx::DrawDropFeedback(int x, int y)
{
    CRange target;
    if (x != kNoPoint || y != kNoPoint)
        target = ComputeDropRange(x, y);
    if (target == m_dropRange)
        return;
    UpdateRects(FeedbackRects(m_dropRange));
    m_dropRange = target;
    UpdateRects(FeedbackRects(m_dropRange));
}

// The feedback is cleared while a drag scroll runs and drawn again at the point where it ends.
void CGridViewEx::OnDragScrollBegin()
{
    DrawDropFeedback(kNoPoint, kNoPoint);
}

void CGridViewEx::OnDragScrollEnd(const QPoint& pt)
{
    DrawDropFeedback(pt.x(), pt.y());
}

void CGridViewEx::ActivateWindowForDrop()
{
    // What the drop changes is then shown here; a view outside the tabbed area activates its window.
    QMdiSubWindow* pFrame = nullptr;
    for (QWidget* p = parentWidget(); p != nullptr && pFrame == nullptr; p = p->parentWidget())
        pFrame = qobject_cast<QMdiSubWindow*>(p);
    if (pFrame != nullptr && pFrame->mdiArea() != nullptr)
        pFrame->mdiArea()->setActiveSubWindow(pFrame);
    else if (QWidget* pWindow = window())
        pWindow->activateWindow();
}

void CGridViewEx::AnswerDragMove(QDragMoveEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    // A move the drop target takes (a scrolling drag) gets the scroll action and leaves the
    // feedback as it is. Any other move updates the feedback; Ctrl asks for a copy, anything else
    // a move.
    if (m_pDropTarget->DragOver(pt, pEvent->modifiers())) {
        pEvent->setDropAction(CGridOleDropTarget::ScrollAction(pEvent->modifiers()));
        pEvent->accept();
        return;
    }
    DrawDropFeedback(pt.x(), pt.y());
    pEvent->setDropAction(DropActionFor(pEvent->modifiers()));
    pEvent->accept();
}

void CGridViewEx::EndDragFeedback()
{
    m_pDropTarget->DragLeave();
    DrawDropFeedback(kNoPoint, kNoPoint);
}

// Meant for a drag-enter event. The shape is stored before AnswerDragMove, because
// ComputeDropRange reads it.
void CGridViewEx::AcceptDrop(QDragEnterEvent* pEvent, int nCols, int nRows, int nGrabCol, int nGrabRow)
{
    m_bDropAccepted = true;
    SetDragShape(nCols, nRows, nGrabCol, nGrabRow);
    pEvent->accept();
    AnswerDragMove(pEvent);
}

void CGridViewEx::RefuseDrop(QDragEnterEvent* pEvent)
{
    m_bDropAccepted = false;
    pEvent->ignore();
}

void CGridViewEx::dragMoveEvent(QDragMoveEvent* pEvent)
{
    // Moves are refused unless the enter event was accepted.
    if (!m_bDropAccepted) {
        pEvent->ignore();
        return;
    }
    AnswerDragMove(pEvent);
}

void CGridViewEx::dragLeaveEvent(QDragLeaveEvent*)
{
    EndDragFeedback();
    m_bDropAccepted = false;
}

// The range is computed before EndDragFeedback clears the feedback. A drop that was not accepted
// gives an empty CRange. Acceptance is then cleared, so a second call also returns an empty range.
CRange CGridViewEx::TakeDropTarget(const QDropEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    const CRange target = m_bDropAccepted ? ComputeDropRange(pt.x(), pt.y()) : CRange();
    EndDragFeedback();
    m_bDropAccepted = false;
    return target;
}

void CGridViewEx::IgnoreDrop(QDropEvent* pEvent)
{
    pEvent->setDropAction(Qt::IgnoreAction);
    pEvent->ignore();
}

void CGridViewEx::FinishDrop(QDropEvent* pEvent, Qt::DropAction action, int nMessage)
{
    // A non-zero message refuses the drop. The box is shown through a zero-delay single shot, so
    // it opens after the drop event returns, and it is skipped if the view has been destroyed by
    // then.
    if (nMessage != 0) {
        IgnoreDrop(pEvent);
        QTimer::singleShot(0, this, [nMessage]() { AppMessageBox(nMessage); });
        return;
    }
    pEvent->setDropAction(action);
    pEvent->accept();
}

Qt::DropAction CGridViewEx::DropActionFor(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
}
