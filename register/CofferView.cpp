/*
 * The register view is a grid of one period's ledger lines, with one column per layout entry after
 * a row-header column. Construction registers the view with the document, then InitialUpdate
 * builds the editor, header and rows, copying the state of a clone source when there is one.
 * Document changes arrive in OnUpdate. Most are turned into a CRegWindowPlan from the Window()
 * snapshot and applied by ApplyPlan (row count, scroll, selection edits, focus). The frame,
 * first-column title and status are then brought up to date. Colours, app status and the format
 * sheet come from hooks shared by every view.
 */
#include "register/CofferView.h"

#include "command/CommandIds.h"
#include "grid/GridFlags.h"
#include "grid/GridSettings.h"
#include "grid/InplaceEdit.h"
#include "grid/ScrollHeader.h"
#include "model/CofferDoc.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "register/RegColumns.h"
#include "register/RegNavigator.h"
#include "register/RegPeriod.h"
#include "summary/PeriodMode.h"

#include <QFontMetrics>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// Function-local statics shared by every view; each stays empty until its static setter installs a
// function.
CCofferView::ColorFn& ColorProvider()
{
    static CCofferView::ColorFn fn;
    return fn;
}

CCofferView::StatusFn& StatusProvider()
{
    static CCofferView::StatusFn fn;
    return fn;
}

CCofferView::FormatSheetFn& FormatSheet()
{
    static CCofferView::FormatSheetFn fn;
    return fn;
}

// An advance no character of a text can exceed: the font's widest glyph, and the
// full-width forms, which may come from a fallback font wider than the view font.
int MaxAdvance(const QFontMetrics& fm)
{
    // The font's widest glyph is widened by sampled full-width and wide characters, and the result
    // is at least 1. It can then serve as a per-character upper bound and as a nonzero multiplier.
    int nMax = fm.maxWidth();
    for (const char16_t ch : { u'\u3000', u'\uFF37', u'\u5E73', u'W', u'M' })
        nMax = std::max(nMax, fm.horizontalAdvance(QChar(ch)));
    return std::max(nMax, 1);
}

} // namespace

CCofferView::CCofferView(CCofferDoc& doc, QWidget* pParent, CCofferView* pCloneSource)
    : CGridViewEx(pParent), m_doc(doc), m_layout(CRegColumns::DefaultLayout())
{
    // Drops are accepted on both the widget and its viewport, and the viewport tracks the mouse
    // even with no button held.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setMouseTracking(true);
    InitTip();
    RegisterCommands();
    // The format command runs whatever sheet is installed, and is enabled only while one is.
    AddCommand(ID_VIEW_FORMAT, [this](int) { FormatSheet()(*this); },
               [](CCmdUI& ui) { ui.Enable(bool(FormatSheet())); });
    // The view joins the document before InitialUpdate reads it; the destructor removes it again.
    m_doc.AddView(this);
    // Scrolling can bring a line of another period to the top, so the first column's title is
    // rechecked.
    connect(this, &CGridView::Scrolled, this, &CCofferView::UpdateFirstTitle);
    InitialUpdate(pCloneSource);
    // Connected only after InitialUpdate, so selection changes made while the view is set up are
    // not forwarded through this connection.
    connect(this, &CGridViewEx::SelectionChanged, this, &CCofferView::StatusChanged);
}

CCofferView::~CCofferView()
{
    m_doc.RemoveView(this);
}

void CCofferView::SetColorProvider(ColorFn fn)
{
    ColorProvider() = std::move(fn);
}

void CCofferView::SetAppStatusProvider(StatusFn fn)
{
    StatusProvider() = std::move(fn);
}

void CCofferView::SetFormatSheet(FormatSheetFn fn)
{
    FormatSheet() = std::move(fn);
}

QColor CCofferView::AppColor(int nSlot)
{
    // An installed provider answers every slot. Otherwise slots 0-2 and 8 map to grid roles, 3 is
    // white, 4 is pure red, and any other number is passed on as a role.
    if (ColorProvider())
        return ColorProvider()(nSlot);
    const CGridSettings& settings = CGridSettings::Current();
    switch (nSlot) {
    case 0: return settings.GridColor(GRID_COLOR_WINDOW);
    case 1: return settings.GridColor(GRID_COLOR_WINDOWTEXT);
    case 2: return settings.GridColor(GRID_COLOR_HIGHLIGHT);
    case 3: return QColor(Qt::white);
    case 4: return QColor(0xFF, 0x00, 0x00);
    case 8: return settings.GridColor(GRID_COLOR_GRIDLINE);
    default: return settings.GridColor(nSlot);
    }
}

std::uint32_t CCofferView::AppStatus()
{
    return StatusProvider() ? StatusProvider()() : 0x10u;
}

std::vector<int> CCofferView::LayoutKinds() const
{
    return CRegColumns::Kinds(m_layout);
}

bool CCofferView::IsOnlyWholePeriod() const
{
    // A date reversal anywhere in the document limits the register to the whole-ledger period.
    return m_doc.HasDateReversal();
}

void CCofferView::InitialUpdate(CCofferView* pSource)
{
    // An out-of-range mode, or a document with a date reversal, falls back to the whole ledger. A
    // clone source's mode overrides this further down.
    if (m_nPeriodMode < PERIOD_MONTH || m_nPeriodMode > PERIOD_ALL || IsOnlyWholePeriod())
        m_nPeriodMode = PERIOD_ALL;
    m_periodDate = m_doc.GetLastMonth();

    // The in-place editor is a hidden child of the viewport and uses the view font; finished edits
    // arrive in OnEditCommitted.
    m_pEdit = new CInplaceEdit(viewport());
    m_pEdit->setFont(CGridSettings::Current().ViewFont());
    m_pEdit->hide();
    connect(m_pEdit, &CInplaceEdit::Committed, this, &CCofferView::OnEditCommitted);

    CreateColumnHeader(SHS_HORZ | SHS_COVER);
    if (CScrollHeader* pHeader = ColumnHeader())
        pHeader->setFont(CGridSettings::Current().ViewFont());
    // A provisional grid. ComputeMetrics later sets the row and column counts and their sizes from
    // the font.
    SetGridSize(1, 2, 16, 16, false);
    SetFixedCount(2, 1, true);
    SetHeaderCount(1, 1);

    // A clone copies the layout, the period and the line window before the rows are built, so both
    // views show the same lines.
    if (pSource != nullptr) {
        m_layout = pSource->m_layout;
        m_nShownTitle = pSource->m_nShownTitle;
        m_nPeriodMode = pSource->m_nPeriodMode;
        m_periodDate = pSource->m_periodDate;
        m_nFirstLine = pSource->m_nFirstLine;
        m_nLineCount = pSource->m_nLineCount;
        m_bYen = pSource->m_bYen;
    }
    ApplyTitles();
    OnUpdate(nullptr, SRefresh{});

    if (pSource != nullptr) {
        // A clone keeps the source's widths column by column from column 1 on; column 0 keeps the
        // width ComputeMetrics gives it. The cursor and both scroll positions are copied too.
        ComputeMetrics(false);
        for (int c = 1; c < Geometry().Cols().Count(); ++c)
            SetColWidth(c, pSource->GetColWidth(c));
        const QPoint frame = pSource->Selection().FrameCell();
        SetCurCell(frame.x(), frame.y(), 0, 0);
        ScrollTo(0, pSource->ScrollPos(0), 0, true);
        ScrollTo(1, pSource->ScrollPos(1), 0, true);
    } else {
        ComputeMetrics(true);
        // Row m_nLineCount clamped to the last cell row, or to 0 on an empty grid. Example:
        // m_nLineCount 120 with 100 cell rows puts the cursor on row 99.
        SetCurCell(0, std::max(0, std::min(m_nLineCount, CellRowCount() - 1)), 0, SCR_SNAP_A);
    }
}

void CCofferView::ApplyTitles()
{
    for (std::size_t k = 0; k < m_layout.size(); ++k)
        SetColumnTitle(int(k) + 1, CRegColumns::Title(CRegColumns::KindOf(m_layout[k])), SHF_SPREAD);
    // Clears the remembered key, so UpdateFirstTitle compares against -1 rather than the old key
    // and can replace the generic title the loop put in column 1.
    m_nShownTitle = -1;
    UpdateFirstTitle();
}

void CCofferView::UpdateFirstTitle()
{
    if (m_layout.empty())
        return;
    const CGridGeometry& geo = Geometry();
    // The hit test at the top-left corner of the scrolling area finds the top visible row. Adding
    // m_nFirstLine makes it a ledger line, and -1 means none. Within one period the key stays the
    // same, so scrolling there leaves the title alone.
    const int nTop = HitTest(geo.Cols().FixedSum(), geo.Rows().FixedSum()).y();
    const int nTopLine = nTop >= 0 && nTop < m_nLineCount ? m_nFirstLine + nTop : -1;
    const PackedDate key = CRegPeriod::TitleKey(m_doc, nTopLine, m_nPeriodMode, m_periodDate);
    if (key == m_nShownTitle)
        return;
    m_nShownTitle = key;
    unsigned nFormat = 0;
    const QString strTitle = CRegPeriod::TitleText(key, nFormat);
    SetColumnTitle(1, strTitle, nFormat);
}

void CCofferView::ComputeMetrics(bool bAutoWidths)
{
    const QFontMetrics fm(CGridSettings::Current().ViewFont());
    const int w8 = fm.horizontalAdvance(QStringLiteral("00000000"));
    const int h = fm.height();
    // Example: a font height of 20 with a CellGap of 40 gives a margin of 4, rows 29 high (20 + 8
    // + 1), and a header row of 31.
    m_nVMargin = h * CGridSettings::Current().CellGap() / 200;
    // The side inset is half of one digit's width, or the vertical margin when that is larger.
    m_nTextInset = std::max(w8 / 16, m_nVMargin);
    const int nRowHeight = h + 2 * m_nVMargin + 1;
    SetGridSize(m_nLineCount + 1, int(m_layout.size()) + 1, 0, nRowHeight, false);
    SetRowHeight(0, nRowHeight + 2);
    // The row-header column is one digit wide.
    SetColWidth(0, w8 / 8);
    if (bAutoWidths) {
        for (std::size_t k = 0; k < m_layout.size(); ++k) {
            const int nKind = CRegColumns::KindOf(m_layout[k]);
            int nWidth = CRegColumns::WidthOf(m_layout[k]);
            // A width of 0 in the layout means automatic: the sample text plus insets. Every
            // column but the date column is then widened to fit its cells.
            if (nWidth == 0) {
                nWidth = 2 * m_nTextInset + fm.horizontalAdvance(CRegColumns::ScreenText(CRegColumns::WidthSample(nKind))) + 1;
                if (nKind != COL_DATE)
                    nWidth = std::max(nWidth, GetFitColWidth(int(k) + 1));
            }
            SetColWidth(int(k) + 1, nWidth);
        }
    }
    RecalcLayout();
    viewport()->update();
}

int CCofferView::GetFitColWidth(int nCol)
{
    // Returns 0 for the row-header column or a column past the layout, so callers can tell the
    // case apart.
    const int k = nCol - 1;
    if (k < 0 || k >= int(m_layout.size()))
        return 0;
    const QFontMetrics fm(CGridSettings::Current().ViewFont());
    const int nKind = CRegColumns::KindOf(m_layout[std::size_t(k)]);
    int nWidth = fm.horizontalAdvance(CRegColumns::ScreenText(CRegColumns::WidthSample(nKind)));
    // The date column is sized by its sample alone, since its text has a fixed shape.
    if (nKind == COL_DATE)
        return nWidth + 2 * m_nTextInset + 1;
    const auto measure = [&](int nLine) {
        nWidth = std::max(nWidth, fm.horizontalAdvance(CRegColumns::ScreenText(m_doc.GetCellText(nLine, nKind, true, m_bYen))));
    };
    // Capped by the document's count, so a stale window never indexes past the lines.
    const int nEnd = std::min(m_nFirstLine + m_nLineCount, m_doc.GetLineCount());
    if (IsAmountColumn(nKind) && !m_bYen) {
        // An amount's text grows with its size: per currency only the largest and the
        // smallest value need measuring, which keeps long ledgers quick to open.
        std::vector<int> maxLine(m_doc.Currencies().size(), -1);
        std::vector<int> minLine(m_doc.Currencies().size(), -1);
        std::vector<Amount> maxValue(m_doc.Currencies().size(), 0);
        std::vector<Amount> minValue(m_doc.Currencies().size(), 0);
        for (int nLine = m_nFirstLine; nLine < nEnd; ++nLine) {
            const CReceipt& line = m_doc.Lines()[std::size_t(nLine)];
            Amount nValue = 0;
            // Lines whose currency is past the list, or that have no amount for this column, are
            // skipped.
            if (line.m_nCur >= maxLine.size() || line.GetAmount(nKind, m_doc.Categories(), nValue) == CReceipt::AMOUNT_ABSENT)
                continue;
            if (maxLine[line.m_nCur] < 0 || nValue > maxValue[line.m_nCur]) {
                maxLine[line.m_nCur] = nLine;
                maxValue[line.m_nCur] = nValue;
            }
            if (minLine[line.m_nCur] < 0 || nValue < minValue[line.m_nCur]) {
                minLine[line.m_nCur] = nLine;
                minValue[line.m_nCur] = nValue;
            }
        }
        // For each currency, both extremes are measured; a negative minimum can have the longer
        // text.
        for (std::size_t i = 0; i < maxLine.size(); ++i) {
            if (maxLine[i] >= 0)
                measure(maxLine[i]);
            if (minLine[i] >= 0)
                measure(minLine[i]);
        }
    } else if (nKind == COL_CATEGORY) {
        // One text per pair of category and counter-category.
        std::vector<bool> seen(256 * 256, false);
        // 65536 flags, one per pair of category and counter-category; only the first line of each
        // pair is measured.
        for (int nLine = m_nFirstLine; nLine < nEnd; ++nLine) {
            const CReceipt& line = m_doc.Lines()[std::size_t(nLine)];
            const std::size_t nKey = std::size_t(line.m_nCat) * 256 + line.m_nCat2;
            if (!seen[nKey]) {
                seen[nKey] = true;
                measure(nLine);
            }
        }
    } else {
        // Shaping a text is what costs, and a long ledger has hundreds of thousands of
        // distinct descriptions. The sum of a text's character advances comes within a
        // pixel or so of its shaped width (kerning and positioning move it either way), so
        // the sum with a margin bounds it; texts are shaped in the order of their bounds,
        // widest first, while a bound exceeds the widest width so far. Where thousands of
        // distinct texts lie within that margin of the widest (all as wide as it, give or
        // take a pixel), the first kMaxShaped of them decide.
        const QFontMetricsF fmf(CGridSettings::Current().ViewFont());
        const int nMaxAdvance = MaxAdvance(fm);
        // An advance cache indexed by UTF-16 code unit, where -1 means not measured yet.
        std::vector<double> advance(0x10000, -1.0);
        const auto bound = [&](const QString& strText) {
            double dSum = 0;
            for (const QChar ch : strText) {
                const char16_t c = ch.unicode();
                double& d = advance[c];
                if (d < 0) {
                    // Surrogate halves and control characters get the largest advance, so the
                    // bound still holds when they combine or draw wider.
                    if (ch.isSurrogate() || ch.category() == QChar::Other_Control)
                        d = nMaxAdvance;
                    else
                        // The yen sign is what the screen shows for U+005C.
                        d = std::max(fmf.horizontalAdvance(ch), c == u'\\' ? fmf.horizontalAdvance(QChar(0xA5)) : 0.0);
                }
                dSum += d;
            }
            // Example: an advance sum of 300.4 gives ceil(303.404) + 2 = 306.
            return std::int64_t(std::ceil(dSum * 1.01)) + 2;
        };
        std::vector<std::pair<std::int64_t, int>> candidates;
        for (int nLine = m_nFirstLine; nLine < nEnd; ++nLine) {
            const QString strText = m_doc.GetCellText(nLine, nKind, true, m_bYen);
            // A text whose length times the largest advance does not exceed the current width can
            // never be wider, so it is skipped without summing.
            if (std::int64_t(strText.size()) * nMaxAdvance <= nWidth)
                continue;
            const std::int64_t nBound = bound(strText);
            if (nBound > nWidth)
                candidates.emplace_back(nBound, nLine);
        }
        const auto wider = [](const auto& a, const auto& b) { return a.first > b.first; };
        // wider(b, a) orders by smaller bound, which makes this a max-heap: front() holds the
        // largest remaining bound.
        std::make_heap(candidates.begin(), candidates.end(), [&](const auto& a, const auto& b) { return wider(b, a); });
        constexpr qsizetype kMaxShaped = 4096;
        QSet<QString> measured;
        // Stops once the largest remaining bound is no more than the width found so far, or once
        // kMaxShaped distinct texts have been shaped.
        while (!candidates.empty() && candidates.front().first > nWidth && measured.size() < kMaxShaped) {
            std::pop_heap(candidates.begin(), candidates.end(), [&](const auto& a, const auto& b) { return wider(b, a); });
            const QString strText = m_doc.GetCellText(candidates.back().second, nKind, true, m_bYen);
            candidates.pop_back();
            const qsizetype nSeen = measured.size();
            // Repeated texts are shaped only once; only a new entry grows the set.
            measured.insert(strText);
            if (measured.size() != nSeen)
                nWidth = std::max(nWidth, fm.horizontalAdvance(CRegColumns::ScreenText(strText)));
        }
    }
    // The same padding the automatic width uses in ComputeMetrics.
    return nWidth + 2 * m_nTextInset + 1;
}

QColor CCofferView::GetGridColor(int nRole) const
{
    // Grid roles map back to the slots AppColor's fallback turns into those same roles, so an
    // installed provider decides every colour.
    switch (nRole) {
    case GRID_COLOR_WINDOW: return AppColor(0);
    case GRID_COLOR_WINDOWTEXT: return AppColor(1);
    case GRID_COLOR_HIGHLIGHT: return AppColor(2);
    case GRID_COLOR_GRIDLINE: return AppColor(8);
    default: return AppColor(nRole);
    }
}

void CCofferView::OnSelChange()
{
    // Any selection change forgets the navigation target date.
    m_targetDate = 0;
    CGridViewEx::OnSelChange();
}

// --- period ----------------------------------------------------------------------------------

void CCofferView::SetRowCount(int nCount)
{
    SetScrollingCount(nCount, -1);
}

int CCofferView::TopRow() const
{
    const int nHeight = GetRowHeight(1);
    // Row 1's height turns the vertical scroll position into a row index; a zero height gives row
    // 0.
    return nHeight > 0 ? ScrollPos(1) / nHeight : 0;
}

CRegWindowPlan::SWindow CCofferView::Window() const
{
    CRegWindowPlan::SWindow window;
    window.nFirstLine = m_nFirstLine;
    window.nLineCount = m_nLineCount;
    window.bWholeLedger = m_nPeriodMode == PERIOD_ALL;
    window.bActive = IsActive();
    window.nTopRow = TopRow();
    return window;
}

void CCofferView::ApplyPlan(const CRegWindowPlan::SResult& plan)
{
    // The scroll position is read before the row count changes, because relative scrolls start
    // from it.
    const int nPos = ScrollPos(1);
    if (plan.bSwitchToAll)
        m_nPeriodMode = PERIOD_ALL;
    m_nFirstLine = plan.nFirstLine;
    m_nLineCount = plan.nLineCount;
    if (m_nLineCount != CellRowCount())
        SetRowCount(m_nLineCount);
    // Scrolled once the rows are there, so that no intermediate count limits the position.
    if (!plan.scroll.IsNone()) {
        const int nHeight = GetRowHeight(1);
        // Example: bToRow with row 10, a delta of -2 and a height of 29 scrolls to 232; without
        // bToRow, the delta is added to the old position.
        const int nFrom = plan.scroll.bToRow ? plan.scroll.nRow * nHeight : nPos;
        ScrollTo(1, nFrom + plan.scroll.nDelta * nHeight, 0, true);
    }

    CSelection& sel = Selection();
    // The edits are applied in the plan's order, since each one works on the selection the
    // previous one left.
    for (const CRegWindowPlan::SSelEdit& edit : plan.edits) {
        switch (edit.kind) {
        case CRegWindowPlan::SSelEdit::Clear:
            sel.Clear();
            break;
        case CRegWindowPlan::SSelEdit::Shift:
            sel.ShiftRows(edit.nRow, edit.nRowCount);
            break;
        case CRegWindowPlan::SSelEdit::Deleted:
            sel.AdjustForDeletedRows(edit.nRow, edit.nCount, edit.nRowCount);
            break;
        case CRegWindowPlan::SSelEdit::Clip:
            // No cursor, range or frame may address a row that is gone.
            sel.ShiftRows(0, edit.nRowCount);
            // The cursor is clamped to the last row, or to row 0 when there are none.
            if (sel.CursorRow() >= edit.nRowCount)
                sel.SetCursor(sel.CursorCol(), std::max(0, edit.nRowCount - 1));
            break;
        case CRegWindowPlan::SSelEdit::CursorDown:
            if (sel.CursorRow() >= edit.nRow)
                sel.SetCursor(sel.CursorCol(), std::min(sel.CursorRow() + edit.nCount, edit.nRowCount - 1));
            break;
        }
    }

    const CRegWindowPlan::SFocus& focus = plan.focus;
    switch (focus.kind) {
    case CRegWindowPlan::SFocus::None:
        break;
    case CRegWindowPlan::SFocus::Row:
        // Every kind of focus first moves the cursor to its row. Rows then selects nRows whole
        // rows from there, and Cells selects nCols by nRows cells.
        GoToRow(focus.nCol, focus.nRow);
        break;
    case CRegWindowPlan::SFocus::Rows:
        GoToRow(focus.nCol, focus.nRow);
        sel.SetRange(CRange::WholeRows(focus.nRow, focus.nRow + focus.nRows - 1));
        break;
    case CRegWindowPlan::SFocus::Cells:
        GoToRow(focus.nCol, focus.nRow);
        sel.SetRange(CRange(focus.nCol, focus.nRow, focus.nCol + focus.nCols - 1, focus.nRow + focus.nRows - 1));
        break;
    }
}

void CCofferView::RebuildRows(bool bClear)
{
    // Rebuilds from the period's rows; bClear is handed on to the plan.
    const CRegPeriod::SRows rows = CRegPeriod::Rows(m_doc, m_nPeriodMode, m_periodDate);
    ApplyPlan(CRegWindowPlan::Rebuild(Window(), rows.nFirst, rows.nCount, bClear));
}

bool CCofferView::SetPeriodMode(int nMode)
{
    // No change, an out-of-range mode, or a partial period in a document with a date reversal each
    // return false with nothing changed.
    if (nMode == m_nPeriodMode || nMode < PERIOD_MONTH || nMode > PERIOD_ALL)
        return false;
    if (nMode != PERIOD_ALL && IsOnlyWholePeriod())
        return false;
    OnSelChange();
    // The date of the frame's line becomes the period date, so the new period contains that line.
    const int nRow = Selection().FrameCell().y();
    if (const CReceipt* pLine = nRow >= 0 && nRow < m_nLineCount ? m_doc.GetLine(m_nFirstLine + nRow) : nullptr)
        m_periodDate = pLine->m_date;
    m_nPeriodMode = nMode;
    OnUpdate(nullptr, SPeriodShown{});
    return true;
}

bool CCofferView::SetYenDisplay(bool bOn)
{
    // The document is asked only when switching on from off; a refusal leaves the display as it
    // was. Switching off always succeeds.
    if (bOn && !m_bYen && !m_doc.RequestYenView())
        return false;
    m_bYen = bOn;
    viewport()->update();
    Q_EMIT StatusChanged();
    return true;
}

// --- notices ---------------------------------------------------------------------------------

void CCofferView::OnUpdate(IDocView*, const UpdateHint& hint)
{
    // Memo steps do not concern the register.
    if (std::holds_alternative<SMemoChanged>(hint))
        return;
    // Any notice (memo changes returned earlier) forgets the target date before the rows change.
    OnSelChange();
    // The line count is read once and given to every plan.
    const int nLines = m_doc.GetLineCount();
    std::visit(Overloaded{
                   [&](const SRefresh&) { RebuildRows(true); },
                   [&](const SPeriodShown&) { RebuildRows(false); },
                   [&](const SLinesRemoved& h) { ApplyPlan(CRegWindowPlan::Removed(Window(), h, nLines)); },
                   [&](const SLinesInserted& h) { ApplyPlan(CRegWindowPlan::Inserted(Window(), h, nLines)); },
                   [&](const SLinesMoved& h) { ApplyPlan(CRegWindowPlan::Moved(Window(), h, nLines)); },
                   [&](const SLinesReplaced& h) {
                       ApplyPlan(CRegWindowPlan::Replaced(Window(), h.first, h.count, h.firstColumn, h.columnCount,
                                                          h.dateReversed, nLines));
                   },
                   [&](const SCellsMoved& h) {
                       // Moved cells are planned exactly like replaced lines.
                       ApplyPlan(CRegWindowPlan::Replaced(Window(), h.first, h.count, h.firstColumn, h.columnCount,
                                                          h.dateReversed, nLines));
                   },
                   [&](const SLinesChanged& h) { ApplyPlan(CRegWindowPlan::Changed(Window(), h, nLines)); },
                   [&](const SColumnLayout& layout) {
                       // The layout keeps only the column kinds; the entries' widths are set after
                       // the titles.
                       m_layout.clear();
                       for (const std::uint32_t nEntry : layout.entries)
                           m_layout.push_back(std::uint32_t(CRegColumns::KindOf(nEntry)));
                       SetGridSize(m_nLineCount + 1, int(m_layout.size()) + 1, -1, -1, false);
                       ApplyTitles();
                       for (std::size_t i = 0; i < layout.entries.size(); ++i)
                           SetColWidth(int(i) + 1, CRegColumns::WidthOf(layout.entries[i]));
                       RecalcLayout();
                   },
                   [&](const SViewFont&) {
                       const QFont font = CGridSettings::Current().ViewFont();
                       m_pEdit->setFont(font);
                       if (CScrollHeader* pHeader = ColumnHeader())
                           pHeader->setFont(font);
                       // The old height is at least 1 so the scaling below never divides by zero.
                       // Example: rows going from 20 to 30 scale a 100-pixel column to 150, but
                       // never below its new automatic width.
                       const int nOldHeight = std::max(1, GetRowHeight(1));
                       std::vector<int> oldWidths;
                       for (int c = 1; c <= int(m_layout.size()); ++c)
                           oldWidths.push_back(GetColWidth(c));
                       const int nOldPos = ScrollPos(1);
                       ComputeMetrics(true);
                       const int nNewHeight = GetRowHeight(1);
                       ScrollTo(1, int(std::int64_t(nOldPos) * nNewHeight / nOldHeight), 0, true);
                       for (std::size_t i = 0; i < oldWidths.size(); ++i) {
                           const int nScaled = int(std::lround(double(oldWidths[i]) * nNewHeight / nOldHeight));
                           SetColWidth(int(i) + 1, std::max(GetColWidth(int(i) + 1), nScaled));
                       }
                   },
                   // Remapped lists: only the texts change, and they are looked up when drawn.
                   [](const SCategoriesRemapped&) {},
                   [](const SCurrenciesRemapped&) {},
                   [](const SMemoChanged&) {},
               },
               hint);
    // Rows renumbered above may have moved the cursor away from the drawn frame.
    SyncFrame();
    // The top line may now belong to another period, so the title is checked after every notice.
    UpdateFirstTitle();
    viewport()->update();
    Q_EMIT StatusChanged();
}

// --- navigation pane -------------------------------------------------------------------------

SNaviState CCofferView::NaviState() const
{
    SNaviState state;
    state.nKind = VIEW_REGISTER;
    // The whole-ledger mode, and any higher value, is reported to the pane as mode 0.
    state.nMode = m_nPeriodMode >= PERIOD_ALL ? 0 : m_nPeriodMode;
    state.date = GetCurrentDate();
    // A target stepped beyond the first or last line's month is remembered for the next step,
    // but the register shows that month; so does the pane, whose spin steps from what it shows.
    if (m_doc.GetFirstMonth() != 0)
        state.date = CRegNavigator::PeriodDateFor(state.date, state.nMode == PERIOD_YEAR ? PERIOD_YEAR : PERIOD_MONTH,
                                                  m_doc.GetFirstMonth(), m_doc.GetLastMonth());
    // Pane and register start from the same clamped date.
    state.syncDate = state.date;
    // The yen display is reported to the pane as currency 1, anything else as 0.
    state.nCurrency = m_bYen ? 1 : 0;
    return state;
}

void CCofferView::OnNaviDate(PackedDate date)
{
    GoToDate(date);
}

void CCofferView::OnNaviCurrency(int nValue)
{
    // Any nonzero value asks to turn the yen display on, which the document may refuse.
    SetYenDisplay(nValue != 0);
}
