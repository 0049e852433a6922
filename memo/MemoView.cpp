/*
 * Builds and drives the memo view's grid, switching between the month calendar and the day lists
 * and sizing their cells from the view font. It keeps m_cursor, m_start and m_target in step as
 * commands, wheel turns, the date picker and the navigation pane move it. LayOut is the central
 * step: it puts m_cursor on a real day, then rebuilds the list or the calendar and places the
 * current cell from m_cursor. Memo changes made in this window move the cursor to the changed key
 * and select the changed range. Changes from other windows only lay out again a whole-period list
 * whose shape changed.
 */
#include "memo/MemoView.h"

#include "command/AppStatus.h"
#include "command/CommandIds.h"
#include "command/DatePickerHost.h"
#include "grid/GridFlags.h"
#include "grid/GridSettings.h"
#include "grid/InplaceEdit.h"
#include "grid/ScrollHeader.h"
#include "memo/MemoTextEdit.h"
#include "model/Calendar.h"
#include "model/CofferDoc.h"
#include "register/CofferView.h"

#include <QFontMetrics>
#include <QPointer>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>

namespace {

PackedDate MonthStart(PackedDate date)
{
    return MakeDate(DateYear(date), DateMonth(date), 1);
}

} // namespace

CMemoView::CMemoView(CCofferDoc& doc, QWidget* pParent, CMemoView* pSource) : CGridViewEx(pParent), m_doc(doc)
{
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setMouseTracking(true);
    RegisterCommands();
    // Registered here and removed in the destructor, so document notices reach the view only while
    // it exists.
    m_doc.AddView(this);
    InitialUpdate(pSource);
}

CMemoView::~CMemoView()
{
    m_doc.RemoveView(this);
}

QFont CMemoView::ViewFont()
{
    return CGridSettings::Current().ViewFont();
}

QFont CMemoView::SmallFont()
{
    // Three quarters of the view font, never below 9 points.
    QFont font = ViewFont();
    // A font sized in pixels has no point size, so the pixel size is scaled instead, with a floor
    // of 12 pixels: a 20-pixel font gives 15, a 14-pixel one gives 12.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(9.0, font.pointSizeF() * 3 / 4));
    else
        font.setPixelSize(std::max(12, font.pixelSize() * 3 / 4));
    return font;
}

bool CMemoView::IsExtended() const
{
    return (CCofferView::AppStatus() & AS_EXTENDED) != 0;
}

void CMemoView::InitialUpdate(CMemoView* pSource)
{
    // m_nLayout starts at -1, so a new view gets ML_YEAR here; without AS_EXTENDED it is always
    // the month calendar.
    if (m_nLayout < ML_MONTH || m_nLayout > ML_ALL)
        m_nLayout = ML_YEAR;
    if (!IsExtended())
        m_nLayout = ML_MONTH;
    m_start = m_cursor = CCalendar::Today();

    m_pLineEdit = new CInplaceEdit(viewport());
    m_pLineEdit->setFont(ViewFont());
    connect(m_pLineEdit, &CInplaceEdit::Committed, this, &CMemoView::OnInplaceCommitted);
    m_pTextEdit = new CMemoTextEdit(viewport());
    m_pTextEdit->setFont(SmallFont());
    connect(m_pTextEdit, &CMemoTextEdit::Committed, this, &CMemoView::OnInplaceCommitted);
    CreateColumnHeader(SHS_HORZ | SHS_COVER);
    ColumnHeader()->setFont(ViewFont());
    // A provisional grid: both layout paths set their own size in LayOut.
    SetGridSize(10, 16, 10, 24, false);

    if (pSource == nullptr) {
        LayOut();
        return;
    }
    // Layout and cursor come first so that LayOut builds the same kind of grid. m_start is copied
    // after it because LayOut derives m_start again, and this keeps a month the source reached by
    // wheel turns.
    m_nLayout = pSource->m_nLayout;
    m_cursor = pSource->m_cursor;
    LayOut();
    m_start = pSource->m_start;
    // Only rows both grids have are copied, and only those the source keeps in its row list.
    const int nRows = std::min(Geometry().Rows().Count(), pSource->Geometry().Rows().Count());
    for (int r = 0; r < nRows && r < pSource->Geometry().Rows().ListSize(); ++r)
        SetRowHeight(r, pSource->GetRowHeight(r));
    const int nCols = std::min(Geometry().Cols().Count(), pSource->Geometry().Cols().Count());
    for (int c = 0; c < nCols; ++c)
        SetColWidth(c, pSource->GetColWidth(c));
    RecalcLayout();
    const QPoint frame = pSource->Selection().FrameCell();
    // A negative frame cell (no current cell) becomes column or row 0.
    SetCurCell(std::max(0, frame.x()), std::max(0, frame.y()), 0, 0);
    ScrollTo(0, pSource->ScrollPos(0), 0, true);
    ScrollTo(1, pSource->ScrollPos(1), 0, true);
}

void CMemoView::RegisterCommands()
{
    const auto always = [](CCmdUI& ui) { ui.Enable(true); };
    // The ID's offset from ID_PERIOD_MONTH is the ML_* value; the check mark is on the layout
    // shown.
    AddCommand(ID_PERIOD_MONTH, ID_PERIOD_ALL, [this](int nID) { SetLayout(nID - ID_PERIOD_MONTH); },
               [this](CCmdUI& ui) {
                   ui.Enable(true);
                   ui.SetCheck(ui.m_nID - ID_PERIOD_MONTH == m_nLayout);
               });
    // Navigate turns the ID's offset from ID_MOVE_PREV_YEAR into a StepTarget step.
    AddCommand(ID_MOVE_PREV_YEAR, ID_MOVE_NEXT_MONTH, [this](int nID) { Navigate(nID); }, always);
    AddCommand(ID_MOVE_DATE, ID_MOVE_DATE_AT, [this](int nID) { DropDownDatePicker(nID); }, always);
    AddCommand(ID_MOVE_FIRST, ID_MOVE_LAST, [this](int nID) { MoveToEdgeRow(nID == ID_MOVE_LAST); }, always);
    AddCommand(ID_EDIT_INPUT, [this](int) { OnEditInput(); }, always);
    AddCommand(ID_EDIT_MODIFY, [this](int) { OnEditModify(); }, always);
    // Enabled always: a refusal (more than one range) says why.
    AddCommand(ID_EDIT_CLEAR, [this](int) { OnEditClear(MA_DELETE); }, always);
    AddCommand(ID_EDIT_CUT, [this](int) { OnEditCut(); }, always);
    AddCommand(ID_EDIT_COPY, [this](int) { OnEditCopy(); }, always);
    AddCommand(ID_EDIT_PASTE, [this](int) { OnEditPaste(); }, [this](CCmdUI& ui) { ui.Enable(CanPaste()); });
    // The memo history, not the ledger's, while this view is in front.
    AddCommand(ID_EDIT_UNDO, [this](int) { m_doc.m_memo.UndoMemoAction(); },
               [this](CCmdUI& ui) { ui.Enable(m_doc.m_memo.CanUndo()); });
    AddCommand(ID_EDIT_REDO, [this](int) { m_doc.m_memo.RedoMemoAction(); },
               [this](CCmdUI& ui) { ui.Enable(m_doc.m_memo.CanRedo()); });
    AddCommand(ID_MEMO_EXPORT, [this](int) { OnMemoExport(); }, always);
    AddCommand(ID_MEMO_IMPORT, [this](int) { OnMemoImport(); }, always);
}

// --- layout ------------------------------------------------------------------------------------

void CMemoView::LayOut()
{
    // A cursor that is not a real day is brought within the fixed limits first, so both layout
    // paths start from a real date.
    if (!CDailyRec::IsRealDay(m_cursor))
        m_cursor = CMemoLayout::CursorOf(m_cursor, CMemoLayout::LowerLimit(), CMemoLayout::UpperLimit());
    if (IsList())
        LayOutList();
    else
        LayOutCalendar();
    viewport()->update();
}

void CMemoView::LayOutList()
{
    // The shape may differ from the layout asked for: ML_ALL falls back to ML_YEAR, and the view
    // follows it.
    const CMemoLayout::SListShape shape = CMemoLayout::ListShape(m_nLayout, m_doc.m_memo.m_daily, m_cursor);
    m_nLayout = shape.nLayout;
    m_start = shape.start;
    m_nRows = shape.nRows;
    SetMultipleSelection(true);

    const QFontMetrics fm(ViewFont());
    const int h = fm.height();
    // Row height: the font height plus an inset of CellGap/200 of it on each side, plus 1. With a
    // 16-pixel font and a gap of 50 the inset is 4 and f is 25.
    const int f = 2 * (CGridSettings::Current().CellGap() * h / 200) + h + 1;
    if (CScrollHeader* pHeader = ColumnHeader())
        pHeader->show();
    // The calendar's sizes go: only the header row keeps a size of its own.
    SetGridSize(1, CMemoLayout::ListCols, 1, f, false);
    SetGridSize(m_nRows + 1, CMemoLayout::ListCols, 1, f, false);
    SetHeaderCount(0, 1, false);
    SetFixedCount(1, 1, false);
    SetRowHeight(0, f + 2);
    for (int c = 0; c < CMemoLayout::ListCols; ++c) {
        // GetFitColWidth measures titles' samples and, for comment columns, the memo texts shown.
        SetColumnTitle(c, CMemoLayout::ColumnTitle(c, m_doc.m_memo.m_memoTitles), SHF_SPREAD);
        SetColWidth(c, GetFitColWidth(c));
    }
    RecalcLayout();
    // A cursor beyond the memos of the whole period goes to the nearest day's upper row.
    int nRow = std::clamp(CMemoLayout::RowOf(m_start, m_cursor), 0, std::max(0, m_nRows - 1));
    // Each day has two rows, so an odd row goes up to its day's first: 7 becomes 6.
    nRow -= nRow % 2;
    SetCurCell(0, nRow, 0, 0);
}

void CMemoView::LayOutCalendar()
{
    // The calendar has no list rows; m_start is the first of the cursor's month.
    m_start = MonthStart(m_cursor);
    m_nRows = 0;
    const int nGap = CGridSettings::Current().CellGap();
    const QFontMetrics fm(ViewFont());
    const int h00 = fm.height();
    // Cells are at least one and a half "00" wide and as high as a font line grown by the gap
    // percentage: a 16-pixel font with a gap of 50 gives 25.
    m_nMinWidth = fm.horizontalAdvance(QStringLiteral("00")) * 3 / 2 + 1;
    m_nMinHeight = (nGap + 100) * h00 / 100 + 1;
    const int nDayNames = (nGap + 100) * QFontMetrics(SmallFont()).height() / 100 + 1;

    SetMultipleSelection(false);
    // Two header rows (title and day names) above the six week rows.
    SetGridSize(2 + CMemoLayout::CalendarRows, CMemoLayout::CalendarCols, m_nMinWidth, m_nMinHeight, true);
    SetFixedCount(0, 2, false);
    SetHeaderCount(0, 2, false);
    if (CScrollHeader* pHeader = ColumnHeader())
        pHeader->hide();
    SetRowHeight(0, m_nMinHeight);
    SetRowHeight(1, nDayNames);
    // Stretched before RecalcLayout, so the layout is computed from the final sizes.
    FillWindow();
    RecalcLayout();
    int nCol = 0;
    int nRow = 0;
    CMemoLayout::CellOf(m_start, m_cursor, nCol, nRow);
    SetCurCell(nCol, nRow, 0, 0);
}

void CMemoView::FillWindow()
{
    // Only the calendar fills the window; list widths come from GetFitColWidth.
    if (m_nLayout != ML_MONTH)
        return;
    const int nCols = CMemoLayout::CalendarCols;
    const int nRows = CMemoLayout::CalendarRows;
    // The window is shared out with the remainder going to the first columns: 703 pixels over 7
    // columns gives three columns of 101 and four of 100. Below the minimum the cells keep their
    // minimum size.
    const int nWidth = std::max(viewport()->width(), nCols * m_nMinWidth);
    for (int c = 0; c < nCols; ++c)
        SetColWidth(c, nWidth / nCols + (c < nWidth % nCols ? 1 : 0));
    const int nHeader = GetRowHeight(0) + GetRowHeight(1);
    // The week rows share what the two header rows leave, with the same remainder rule.
    const int nHeight = std::max(viewport()->height() - nHeader, nRows * m_nMinHeight);
    for (int r = 0; r < nRows; ++r)
        SetRowHeight(2 + r, nHeight / nRows + (r < nHeight % nRows ? 1 : 0));
}

void CMemoView::resizeEvent(QResizeEvent* pEvent)
{
    FillWindow();
    CGridViewEx::resizeEvent(pEvent);
}

// --- updates -----------------------------------------------------------------------------------

void CMemoView::OnUpdate(IDocView*, const UpdateHint& hint)
{
    std::visit(Overloaded{
                   [&](const SRefresh&) {
                       // The edit is ended and the day under the cursor saved before LayOut
                       // replaces the grid, so the cursor stays on the same day.
                       EndInplaceEdit();
                       m_cursor = DateUnderCursor();
                       LayOut();
                   },
                   [&](const SViewFont&) {
                       m_pLineEdit->setFont(ViewFont());
                       m_pTextEdit->setFont(SmallFont());
                       ColumnHeader()->setFont(ViewFont());
                       // New font sizes change every cell size, so the grid is laid out again
                       // around the same day.
                       m_cursor = DateUnderCursor();
                       LayOut();
                   },
                   [&](const SMemoChanged& h) { OnMemoChanged(h); },
                   // The ledger's own notices leave the memos as they are.
                   [](const auto&) {},
               },
               hint);
}

void CMemoView::OnMemoChanged(const SMemoChanged& range)
{
    const bool bHasMemos = [this] {
        PackedDate first = 0;
        PackedDate last = 0;
        return CMemoLayout::MemoBounds(m_doc.m_memo.m_daily, first, last);
    }();
    if (!IsActive()) {
        // Another window made the change: only the whole-period list may have grown.
        if (m_nLayout == ML_ALL) {
            const CMemoLayout::SListShape shape = CMemoLayout::ListShape(ML_ALL, m_doc.m_memo.m_daily, m_cursor);
            // The list is rebuilt only when its first day or row count changed; otherwise a
            // repaint is enough.
            if (shape.start != m_start || shape.nRows != m_nRows) {
                m_cursor = DateUnderCursor();
                LayOut();
            }
        }
        viewport()->update();
        return;
    }
    // range.top carries the changed key. Keys whose DateYear is at least 1792 are taken as dates
    // of a calendar change. Others are list row keys, two per day, so half of the key is a day
    // serial.
    const std::int32_t nKey = range.top;
    const int nWidth = std::max(1, range.right - range.left + 1);
    const int nHeight = std::max(1, range.bottom - range.top + 1);
    int nWanted = ML_MONTH;
    if (DateYear(nKey) >= 1792) {
        m_cursor = nKey;
    } else {
        m_cursor = CMemoLayout::FromSerial(nKey / 2);
        // A list change stays in the list shown when there are memos to bound it; otherwise it
        // goes to the year list.
        nWanted = IsList() && bHasMemos ? m_nLayout : ML_YEAR;
    }
    // A change of layout places the current cell through LayOut alone; no range is selected.
    if (nWanted != m_nLayout) {
        m_nLayout = nWanted;
        LayOut();
        return;
    }
    if (!IsList()) {
        int nCol = 0;
        int nRow = 0;
        // m_start may have been moved by the wheel: a cursor outside the shown 42 cells brings its
        // own month back.
        if (CMemoLayout::CellOf(m_start, m_cursor, nCol, nRow))
            SetCurCell(nCol, nRow, 0, 0);
        else
            LayOut();
        viewport()->update();
        return;
    }
    // The change may have added days to a whole-period list, so its shape is checked before rows
    // are counted.
    const CMemoLayout::SListShape shape = CMemoLayout::ListShape(m_nLayout, m_doc.m_memo.m_daily, m_cursor);
    if (shape.nLayout != m_nLayout || shape.start != m_start || shape.nRows != m_nRows)
        LayOut();
    // The row is the key's distance from row 0's key: a key 3 above it is the second row of the
    // second day.
    const int nRow = nKey - CMemoEdit::RowKey(m_start, 0);
    if (nRow >= 0 && nRow < m_nRows) {
        const int nCol = std::clamp(int(range.left), 0, CMemoLayout::ListCols - 1);
        SetCurCell(nCol, nRow, 0, 0);
        if (nWidth > 1 || nHeight > 1) {
            // The range is cut at the grid's edges: starting at column 14 with a width of 4 it
            // ends at 15, not 17.
            Selection().SetRange(CRange(nCol, nRow, std::min(nCol + nWidth, int(CMemoLayout::ListCols)) - 1,
                                        std::min(nRow + nHeight, m_nRows) - 1));
            SyncFrame();
        }
    }
    viewport()->update();
}

// --- navigation --------------------------------------------------------------------------------

PackedDate CMemoView::DateUnderCursor() const
{
    const QPoint cell = Selection().FrameCell();
    if (m_nLayout == ML_MONTH)
        return cell.y() >= 0 ? CMemoLayout::CellDate(m_start, std::max(0, cell.x()), cell.y()) : m_cursor;
    if (m_nRows > 0 && cell.y() >= 0)
        return CMemoLayout::RowDate(m_start, cell.y());
    // A list without rows or without a current cell falls back to today.
    return CCalendar::Today();
}

void CMemoView::Limits(PackedDate& lower, PackedDate& upper) const
{
    CMemoLayout::Limits(m_nLayout, m_doc.m_memo.m_daily, lower, upper);
}

void CMemoView::SetLayout(int nLayout)
{
    if (!IsExtended())
        nLayout = ML_MONTH;
    // Requests for the layout already shown, or for one outside ML_MONTH..ML_ALL, change nothing.
    if (nLayout < ML_MONTH || nLayout > ML_ALL || nLayout == m_nLayout)
        return;
    EndInplaceEdit();
    // The override drops any pending target before the layout changes.
    OnSelChange();
    m_cursor = DateUnderCursor();
    m_nLayout = nLayout;
    LayOut();
}

void CMemoView::Navigate(int nID)
{
    EndInplaceEdit();
    // m_target is 0 only when no step is pending; otherwise steps continue from it and keep its
    // day. January 31 goes to February with the cursor on the last day of February, then on to
    // March 31.
    if (m_target == 0)
        m_target = DateUnderCursor();
    PackedDate lower = 0;
    PackedDate upper = 0;
    Limits(lower, upper);
    // Called with ID_MOVE_DATE after m_target has been set, from the picker and the navigation
    // pane.
    GoTo(CMemoLayout::StepTarget(m_target, nID - ID_MOVE_PREV_YEAR, lower, upper));
}

void CMemoView::GoTo(PackedDate target)
{
    PackedDate lower = 0;
    PackedDate upper = 0;
    Limits(lower, upper);
    // The cursor is clamped and set on a real day, while m_target keeps the day asked for.
    m_cursor = CMemoLayout::CursorOf(target, lower, upper);
    LayOut();
    // Laying out moves the cursor without a selection change: the target stays for the next step.
    m_target = target;
}

bool CMemoView::DropDownDatePicker(int nID)
{
    IDatePickerHost* pHost = IDatePickerHost::Of(this);
    if (pHost == nullptr)
        return false;
    EndInplaceEdit();
    IDatePickerHost::SRequest request;
    request.nID = nID;
    if (nID == ID_MOVE_DATE_AT) {
        // The popup is anchored 5 pixels inside the corner where the fixed rows and columns meet.
        const QPoint corner(Geometry().Cols().FixedSum() + 5, Geometry().Rows().FixedSum() + 5);
        request.ptGlobal = viewport()->mapToGlobal(corner);
    }
    PackedDate lower = CMemoLayout::LowerLimit();
    PackedDate upper = CMemoLayout::UpperLimit();
    if (m_nLayout == ML_ALL && CMemoLayout::MemoBounds(m_doc.m_memo.m_daily, lower, upper)) {
        lower = MonthStart(lower);
        // In ML_ALL with memos the picker spans whole months around them: memos from the 17th of
        // one month to the 2nd of another allow the 1st through the last day of those months.
        upper = MakeDate(DateYear(upper), DateMonth(upper), CCalendar::DaysInMonth(DateYear(upper), DateMonth(upper)));
    }
    request.minimum = QDate(DateYear(lower), DateMonth(lower), DateDay(lower));
    request.maximum = QDate(DateYear(upper), DateMonth(upper), DateDay(upper));
    const PackedDate shown = m_target != 0 ? m_target : DateUnderCursor();
    // Month and day are raised to 1 so that a zero part still builds a QDate. A target kept on the
    // 31st of a 30-day month is still invalid and falls back to the month's first.
    request.date = QDate(DateYear(shown), std::max(1, DateMonth(shown)), std::max(1, DateDay(shown)));
    if (!request.date.isValid())
        request.date = QDate(DateYear(shown), std::max(1, DateMonth(shown)), 1);
    // The picker may close after the view is gone; the guard then turns the callback into nothing.
    QPointer<CMemoView> self(this);
    request.fnClosedUp = [self](const QDate& chosen) {
        if (!self || !chosen.isValid())
            return;
        self->m_target = MakeDate(chosen.year(), chosen.month(), chosen.day());
        self->Navigate(ID_MOVE_DATE);
    };
    return pHost->DropDownDatePicker(request);
}

void CMemoView::MoveToEdgeRow(bool bLast)
{
    EndInplaceEdit();
    const CSelection& sel = Selection();
    // The column comes from the anchor when there is one; the row is the first or the last grid
    // row.
    const int nCol = sel.HasAnchor() ? sel.AnchorCol() : sel.CursorCol();
    GoToRow(std::max(0, nCol), bLast ? std::max(0, GridRows() - 1) : 0);
    OnSelChange();
}

void CMemoView::OnSelChange()
{
    // A selection change drops the pending target, so the next step starts from the cell now under
    // the cursor.
    m_target = 0;
    CGridViewEx::OnSelChange();
}

void CMemoView::wheelEvent(QWheelEvent* pEvent)
{
    EndInplaceEdit();
    // The lists scroll as a grid; the calendar turns months instead.
    if (IsList()) {
        CGridViewEx::wheelEvent(pEvent);
        return;
    }
    pEvent->accept();
    // A notch is 120; what is left over waits for the next turn.
    m_nWheel += pEvent->angleDelta().y();
    // Division truncates towards zero and the remainder keeps its sign: a delta of -150 turns one
    // month on and leaves -30 waiting.
    const int nMonths = -(m_nWheel / 120);
    m_nWheel %= 120;
    if (nMonths == 0)
        return;
    // Towards the user the next month; the cursor cell stays where it is.
    const PackedDate start = CCalendar::AddMonths(m_start, nMonths);
    // The shown month stays between January 1960 and December 2059.
    m_start = std::clamp(start, MonthStart(CMemoLayout::LowerLimit()), MonthStart(CMemoLayout::UpperLimit()));
    viewport()->update();
}

// --- navigation pane ---------------------------------------------------------------------------

SNaviState CMemoView::NaviState() const
{
    SNaviState state;
    state.nKind = VIEW_MEMO;
    state.nMode = m_nLayout;
    state.date = m_start;
    // date is the first day shown; syncDate is the day under the cursor.
    state.syncDate = DateUnderCursor();
    return state;
}

void CMemoView::OnNaviDate(PackedDate date)
{
    m_target = date;
    Navigate(ID_MOVE_DATE);
}

// --- grid --------------------------------------------------------------------------------------

QColor CMemoView::GetGridColor(int nRole) const
{
    switch (nRole) {
    case GRID_COLOR_WINDOW: return CCofferView::AppColor(0);
    case GRID_COLOR_WINDOWTEXT: return CCofferView::AppColor(1);
    case GRID_COLOR_HIGHLIGHT: return CCofferView::AppColor(2);
    default: return CGridViewEx::GetGridColor(nRole);
    }
}

int CMemoView::GetFitColWidth(int nCol)
{
    // Calendar columns share the window and are not fitted to their text.
    if (!IsList())
        return GetColWidth(nCol);
    if (nCol < 0 || nCol >= CMemoLayout::ListCols)
        return 0;
    // Samples sized to the widest content of the first eight list columns.
    static const char16_t* const samples[8] = {u"99/99/99", u"○／◎／○", u"仕事 PM4 仕事", u"超勤9",
                                               u"23:59",    u"23:59",      u"23:59",           u"23:59"};
    const QFontMetrics fm(ViewFont());
    int nWidth = 0;
    if (nCol < 8) {
        nWidth = fm.horizontalAdvance(QString::fromUtf16(samples[nCol]));
    } else {
        // The comment columns start from a sample text width, twice as long for column 8.
        nWidth = fm.horizontalAdvance(nCol == 8 ? QStringLiteral("コメント文字列コメント文字列")
                                                : QStringLiteral("コメント文字列"));
        // The comments of the column among the days shown. Only a text whose characters'
        // advances add up to more than the widest so far is measured as a whole: on a
        // century of memos that is a handful of texts.
        const std::vector<CDailyRec>& daily = m_doc.m_memo.m_daily;
        // In ML_YEAR the scan stops after the last day shown (two rows per day). In ML_ALL it
        // stops at 2060-01-01, past the upper limit.
        const PackedDate end = m_nLayout == ML_YEAR ? CMemoLayout::FromSerial(CMemoLayout::Serial(m_start) + m_nRows / 2)
                                                    : MakeDate(2060, 1, 1);
        // One advance per UTF-16 code unit, -1 until measured; a surrogate half is counted at the
        // font's widest advance.
        std::vector<std::int16_t> advances(0x10000, -1);
        const auto bound = [&](const QString& str) {
            int nSum = 0;
            for (const QChar c : str) {
                std::int16_t& nAdvance = advances[c.unicode()];
                if (nAdvance < 0)
                    nAdvance = std::int16_t(c.isSurrogate() ? fm.maxWidth() : fm.horizontalAdvance(c));
                nSum += nAdvance;
            }
            return nSum;
        };
        // Comment column k draws the comments 2k and 2k+1, one per row of a day: column 9 draws
        // comments 2 and 3.
        const int k = nCol - 8;
        auto it = daily.begin() + m_doc.m_memo.FindMemoIndex(m_nLayout == ML_YEAR ? m_start : 0).second;
        for (; it != daily.end() && it->m_date < end; ++it) {
            for (int i = 2 * k; i <= 2 * k + 1 && i < it->m_astrComments.size(); ++i) {
                const QString& str = it->m_astrComments.at(i);
                // The summed advances are only a cheap bound. The exact width is measured only
                // when the bound beats the widest so far.
                if (bound(str) > nWidth)
                    nWidth = std::max(nWidth, fm.horizontalAdvance(str));
            }
        }
    }
    // Each side gets the larger of half a digit and the cell inset, plus 1: with an 8-pixel digit
    // and an inset of 4, 9 pixels are added.
    const int nInset = CGridSettings::Current().CellGap() * fm.height() / 200;
    const int nDigit = fm.horizontalAdvance(QStringLiteral("00000000")) / 8;
    return nWidth + 2 * std::max(nDigit / 2, nInset) + 1;
}
