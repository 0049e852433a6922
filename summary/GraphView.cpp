/*
 * A scrollable view that draws the summary graph for a document. It holds the user's mode,
 * currency, period, column and scale, and Recompute passes them to CGraphSeries::Compute and reads
 * back the values the series corrected. DrawGraph lays out and paints into a given rectangle: for
 * the screen the layout is kept in m_layout for tooltips, while printing uses a throwaway one.
 * Commands, document hints and the navigation pane all change a choice and then call Recompute.
 * m_bHitTest keeps tooltips off until a paint has placed the bars again.
 */
#include "summary/GraphView.h"

#include "command/CmdUI.h"
#include "command/CommandIds.h"
#include "command/PrintCommand.h"
#include "grid/GridSettings.h"
#include "model/Calendar.h"
#include "model/CofferDoc.h"
#include "register/CofferView.h"
#include "summary/GraphPrinter.h"
#include "summary/GraphPropSheet.h"
#include "summary/PeriodMode.h"
#include "summary/SumCalc.h"
#include "summary/SumCellLayout.h"
#include "summary/SumSource.h"
#include "summary/SumTable.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace {

std::function<int()>& BarGapProvider()
{
    // Shared by every graph view. While it is empty, DrawGraph uses a bar gap of 50.
    static std::function<int()> provider;
    return provider;
}

QColor Rgb(std::uint32_t n)
{
    // Unpacks a 0xRRGGBB value; RgbOf below packs it back, dropping alpha.
    return QColor(int((n >> 16) & 0xff), int((n >> 8) & 0xff), int(n & 0xff));
}

std::uint32_t RgbOf(const QColor& c)
{
    return (std::uint32_t(c.red()) << 16) | (std::uint32_t(c.green()) << 8) | std::uint32_t(c.blue());
}

// Bright on the left, a third on the right, one column at a time; then a black outline.
void FillBar(QPainter& painter, const QRect& rc, std::uint32_t nRgb, int nPen)
{
    // An empty rectangle draws neither fill nor outline.
    if (rc.isEmpty())
        return;
    const int x0 = rc.left();
    const int x1 = rc.left() + rc.width();
    // The first and last pixel columns are skipped because the outline covers them. Each column's
    // shade is computed from its place between x0 and x1.
    for (int x = x0 + 1; x <= x1 - 2; ++x)
        painter.fillRect(QRect(x, rc.top(), 1, rc.height()), Rgb(CGraphLayout::Shade(nRgb, x, x0, x1)));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, nPen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // One is taken off width and height because an outlined rectangle reaches one pixel past them.
    painter.drawRect(QRect(x0, rc.top(), std::max(0, rc.width() - 1), std::max(0, rc.height() - 1)));
}

void DrawText(QPainter& painter, const QFontMetrics& fm, const CGraphLayout::SText& text)
{
    if (text.m_str.isEmpty())
        return;
    // Elided text is cut to the box width, and a negative width counts as 0.
    const QString str = text.m_bElide ? fm.elidedText(text.m_str, Qt::ElideRight, std::max(0, text.m_rc.width()))
                                      : text.m_str;
    // A text wider than its box still shows whole unless it is elided.
    painter.drawText(text.m_rc, int(text.m_align) | Qt::TextSingleLine | Qt::TextDontClip, str);
}

void DrawMark(QPainter& painter, const std::array<QPoint, 3>& points, int nPen)
{
    QPolygon polygon;
    for (const QPoint& pt : points)
        polygon << pt;
    // The red fill is reset afterwards so later shapes are not filled.
    painter.setPen(QPen(Qt::black, nPen));
    painter.setBrush(QColor(255, 0, 0));
    painter.drawPolygon(polygon);
    painter.setBrush(Qt::NoBrush);
}

CGraphView::SheetFn& SheetHook()
{
    // When set, the format command calls this instead of opening the property sheet. It is shared
    // by all graph views.
    static CGraphView::SheetFn fn;
    return fn;
}

} // namespace

CGraphView::CGraphView(CCofferDoc& doc, QWidget* pParent, CGraphView* pSource)
    : QAbstractScrollArea(pParent)
    , m_doc(doc)
{
    // Tracking is needed on both widgets so moves arrive without a button held, which the tooltips
    // rely on.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // The drawing covers the whole area.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The tip appears once the pointer has rested TIP_DELAY_MS on a new text. The 32767 is the
    // tooltip's display time in milliseconds.
    m_tipTimer.setSingleShot(true);
    m_tipTimer.setInterval(TIP_DELAY_MS);
    connect(&m_tipTimer, &QTimer::timeout, this, [this] {
        // The text is checked again because the pointer may have left during the delay.
        if (!m_strTip.isEmpty())
            QToolTip::showText(viewport()->mapToGlobal(m_tipPos), m_strTip, viewport(), QRect(), 32767);
    });
    // Commands are registered and the view joins the document's views before the first
    // computation.
    RegisterCommands();
    m_doc.AddView(this);
    InitialUpdate(pSource);
}

CGraphView::~CGraphView()
{
    m_doc.RemoveView(this);
}

void CGraphView::SetBarGapProvider(std::function<int()> provider)
{
    BarGapProvider() = std::move(provider);
}

void CGraphView::InitialUpdate(CGraphView* pSource)
{
    // Guards a mode outside the known range before anything reads it.
    if (m_nMode < PERIOD_MONTH || m_nMode > PERIOD_QUARTER)
        m_nMode = PERIOD_MONTH;
    m_nCur = 0;
    m_period = CCalendar::Today();
    // Today is capped at the document's last month when it has one, and the day field is then set
    // to 0.
    if (m_doc.GetLastMonth() != 0 && m_period > m_doc.GetLastMonth())
        m_period = m_doc.GetLastMonth();
    m_period = MakeDate(DateYear(m_period), DateMonth(m_period), 0);
    // A view opened from another one takes over its mode, currency and period. Column and scale
    // are copied after the default column, so they override it.
    if (pSource != nullptr) {
        m_nMode = pSource->m_nMode;
        m_nCur = pSource->m_nCur;
        m_period = pSource->m_period;
    }
    m_nColumn = CGraphSeries::DefaultColumn(CGraphSeries::ColumnKeys(m_doc.Categories()));
    if (pSource != nullptr) {
        m_nColumn = pSource->m_nColumn;
        m_bSpecified = pSource->m_bSpecified;
        m_userScale = pSource->m_userScale;
    }
    UpdateScrollBars();
    Recompute();
}

void CGraphView::RegisterCommands()
{
    // nID - ID_PERIOD_MONTH is taken as the mode, so these IDs must follow the PERIOD_ values in
    // order. The current mode is shown checked.
    AddCommand(ID_PERIOD_MONTH, ID_PERIOD_SERIAL, [this](int nID) { SetPeriodMode(nID - ID_PERIOD_MONTH); },
               [this](CCmdUI& ui) {
                   ui.Enable(true);
                   ui.SetCheck(ui.m_nID - ID_PERIOD_MONTH == m_nMode);
               });
    // The step IDs map in order onto the steps that begin at STEP_PREV_YEAR.
    AddCommand(ID_MOVE_PREV_YEAR, ID_MOVE_NEXT_MONTH,
               [this](int nID) { StepPeriod(nID - ID_MOVE_PREV_YEAR + CSumCellLayout::STEP_PREV_YEAR); },
               [this](CCmdUI& ui) {
                   ui.Enable(CSumCellLayout::IsStepEnabled(m_nMode, ui.m_nID - ID_MOVE_PREV_YEAR));
               });
    // Next moves one column forward and previous one back. Both are enabled only while the series
    // has columns.
    AddCommand(ID_MOVE_PREV_CATEGORY, ID_MOVE_NEXT_CATEGORY,
               [this](int nID) { StepColumn(nID == ID_MOVE_NEXT_CATEGORY ? 1 : -1); },
               [this](CCmdUI& ui) { ui.Enable(!m_series.GetColumnKeys().empty()); });
    AddCommand(ID_MOVE_NEXT_CURRENCY, [this](int) { NextCurrency(); }, [](CCmdUI& ui) { ui.Enable(true); });
    AddCommand(ID_VIEW_FORMAT, [this](int) { OnFormat(); }, [](CCmdUI& ui) { ui.Enable(true); });
    AddCommand(ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, [this](int nID) {
        // The printer exists only while the command runs and refers back to this view.
        CGraphPrinter printer(*this);
        CPrintCommand::Run(nID, printer, this);
    }, [](CCmdUI& ui) { ui.Enable(true); });
}

// --- updates -----------------------------------------------------------------------------------

void CGraphView::OnUpdate(IDocView*, const UpdateHint& hint)
{
    // Memo changes skip the recomputation. Every other hint, including unlisted ones, recomputes
    // with the choices as they are left here.
    bool bIgnore = false;
    std::visit(Overloaded{
                   [&](const SRefresh&) {
                       m_nColumn = CGraphSeries::DefaultColumn(CGraphSeries::ColumnKeys(m_doc.Categories()));
                   },
                   [&](const SCategoriesRemapped& h) {
                       // The graph keeps showing the same category at its new place.
                       m_nColumn = CGraphSeries::ColumnAfterRemap(m_series.GetKey(), h.table,
                                                                  CGraphSeries::ColumnKeys(m_doc.Categories()));
                   },
                   [&](const SCurrenciesRemapped& h) {
                       // An index outside the table keeps the old currency. Compute later brings
                       // any unknown currency back to 0.
                       if (m_nCur >= 0 && std::size_t(m_nCur) < h.table.size())
                           m_nCur = h.table[std::size_t(m_nCur)];
                   },
                   // Memo steps do not touch the sums.
                   [&](const SMemoChanged&) { bIgnore = true; },
                   [](const auto&) {},
               },
               hint);
    if (!bIgnore)
        Recompute();
}

void CGraphView::Recompute()
{
    m_series.Compute(m_doc, m_nColumn, m_nCur, m_nMode, m_period, m_bSpecified, m_userScale);
    // The series brings an unknown column or currency back to 0 and the date within the ledger.
    m_nColumn = m_series.GetColumn();
    m_nCur = m_series.GetCurrency();
    m_period = m_series.GetPeriodDate();
    // No tooltip until the next drawing has placed the bars.
    m_bHitTest = false;
    UpdateTip(QPoint(-1, -1));
    viewport()->update();
}

void CGraphView::SetScale(bool bSpecified, const CGraphScale& scale)
{
    m_bSpecified = bSpecified;
    m_userScale = scale;
    Recompute();
}

// --- drawing -----------------------------------------------------------------------------------

QSize CGraphView::AreaSize() const
{
    // The drawing area is never smaller than MIN_WIDTH by MIN_HEIGHT. A smaller viewport scrolls
    // over it.
    return QSize(std::max(viewport()->width(), MIN_WIDTH), std::max(viewport()->height(), MIN_HEIGHT));
}

void CGraphView::UpdateScrollBars()
{
    const QSize area = AreaSize();
    // Ranges fall to 0 when the viewport covers the whole area, which leaves nothing to scroll.
    horizontalScrollBar()->setRange(0, area.width() - viewport()->width());
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(64);
    verticalScrollBar()->setRange(0, area.height() - viewport()->height());
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(40);
}

void CGraphView::DrawGraph(QPainter& painter, const QRect& rc, bool bScreen)
{
    // Measures against the painter's device, so printer output is laid out at the printer's
    // resolution.
    const QFontMetrics fm(painter.font(), painter.device());
    CGraphLayout::SMetrics metrics;
    metrics.m_nTextHeight = fm.height();
    metrics.m_textWidth = [&fm](const QString& str) { return fm.horizontalAdvance(str); };
    metrics.m_nCellGap = CGridSettings::Current().CellGap();
    metrics.m_nBarGap = BarGapProvider() ? BarGapProvider()() : 50;
    CGraphLayout printLayout;
    // Only the screen layout is kept; a print pass leaves the tooltip hit-testing untouched.
    CGraphLayout& layout = bScreen ? m_layout : printLayout;
    layout.Lay(m_series, rc.width(), rc.height(), metrics);
    if (bScreen)
        m_bHitTest = !layout.IsEmpty();

    // save and restore keep the clip and translation from leaking to the caller, including on the
    // early return below.
    painter.save();
    painter.setClipRect(rc, Qt::IntersectClip);
    painter.translate(rc.topLeft());
    const QRect rcArea(0, 0, rc.width(), rc.height());
    painter.fillRect(rcArea, CCofferView::AppColor(CGraphLayout::SLOT_BACKGROUND));
    if (layout.IsEmpty()) {
        painter.restore();
        return;
    }
    // Lines thicken with resolution: 1 pixel at 96 dpi, 6 at 600 dpi.
    const int nPen = std::max(1, painter.device()->logicalDpiX() / 96);
    const QColor textColor = CCofferView::AppColor(CGraphLayout::SLOT_TEXT);
    const QPen gridPen(CCofferView::AppColor(CGraphLayout::SLOT_GRID), nPen);
    const QPen averagePen(CCofferView::AppColor(CGraphLayout::SLOT_AVERAGE), nPen);
    const QPen budgetPen(CCofferView::AppColor(CGraphLayout::SLOT_BUDGET), nPen);
    const QRect& rcPlot = layout.Plot();
    painter.fillRect(rcPlot, CCofferView::AppColor(CGraphLayout::SLOT_PLOT));

    painter.setPen(textColor);
    DrawText(painter, fm, layout.Title());

    // Legend.
    for (const CGraphLayout::SLegendEntry& entry : layout.Legend()) {
        const QRect& rcSample = entry.m_rcSample;
        if (entry.m_nKind == CGraphLayout::SAMPLE_BAR) {
            // A palette index of 0 or above picks a palette colour; otherwise the entry's
            // application colour slot is used.
            const QColor color = entry.m_nPalette >= 0 ? Rgb(CGraphSeries::PaletteColor(entry.m_nPalette))
                                                       : CCofferView::AppColor(entry.m_nSlot);
            FillBar(painter, rcSample, RgbOf(color), nPen);
        } else {
            painter.setPen(entry.m_nKind == CGraphLayout::SAMPLE_LINE_BUDGET ? budgetPen : averagePen);
            // Line samples run horizontally through the middle of their box.
            const int y = rcSample.top() + rcSample.height() / 2;
            painter.drawLine(rcSample.left(), y, rcSample.left() + rcSample.width(), y);
        }
        painter.setPen(textColor);
        DrawText(painter, fm, entry.m_text);
    }

    painter.setPen(gridPen);
    // Grid lines come before the bars, so the bars cover them.
    painter.drawLines(layout.GridLines().data(), int(layout.GridLines().size()));
    painter.setPen(textColor);
    for (const CGraphLayout::SText& label : layout.Labels())
        DrawText(painter, fm, label);

    for (const CGraphLayout::SBar& bar : layout.Bars()) {
        const QColor color = bar.m_nPalette >= 0 ? Rgb(CGraphSeries::PaletteColor(bar.m_nPalette))
                                                 : CCofferView::AppColor(bar.m_nSlot);
        FillBar(painter, bar.m_rc, RgbOf(color), nPen);
    }
    // Marks are drawn only where the layout reports clipping at that edge.
    if (layout.ClippedAtTop())
        DrawMark(painter, layout.TopMark(), nPen);
    if (layout.ClippedAtBottom())
        DrawMark(painter, layout.BottomMark(), nPen);

    painter.setPen(averagePen);
    painter.drawLines(layout.AverageLine().data(), int(layout.AverageLine().size()));
    // The budget line is drawn only when the series found a budget.
    if (m_series.HasBudget()) {
        painter.setPen(budgetPen);
        painter.drawLines(layout.BudgetLine().data(), int(layout.BudgetLine().size()));
    }

    painter.setPen(textColor);
    DrawText(painter, fm, layout.Total());
    painter.restore();
}

void CGraphView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(CGridSettings::Current().ViewFont());
    const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // Translating by the negative scroll offset shows the part of the area the scroll bars point
    // to.
    painter.translate(-offset);
    DrawGraph(painter, QRect(QPoint(0, 0), AreaSize()), true);
}

void CGraphView::resizeEvent(QResizeEvent* pEvent)
{
    QAbstractScrollArea::resizeEvent(pEvent);
    UpdateScrollBars();
    // The old bar positions no longer match, so tooltips wait for the next paint.
    m_bHitTest = false;
    viewport()->update();
}

void CGraphView::scrollContentsBy(int, int)
{
    // Nothing is scrolled pixel by pixel; paintEvent redraws at the new offset.
    viewport()->update();
}

// --- tooltip -----------------------------------------------------------------------------------

void CGraphView::mouseMoveEvent(QMouseEvent* pEvent)
{
    // The position is in viewport coordinates; UpdateTip adds the scroll offset.
    UpdateTip(pEvent->position().toPoint());
    QAbstractScrollArea::mouseMoveEvent(pEvent);
}

void CGraphView::leaveEvent(QEvent* pEvent)
{
    // A point of (-1, -1) means no point, which hides any tip.
    UpdateTip(QPoint(-1, -1));
    QAbstractScrollArea::leaveEvent(pEvent);
}

void CGraphView::UpdateTip(const QPoint& pos)
{
    QString strText;
    if (m_bHitTest && pos.x() >= 0 && pos.y() >= 0) {
        // Converts to area coordinates, matching the translation paintEvent applies.
        const QPoint at = pos + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
        strText = m_layout.TipText(m_series, at.x(), at.y());
    }
    if (strText.isEmpty()) {
        // The tooltip is hidden and the timer stopped only if a tip was pending or shown.
        if (!m_strTip.isEmpty()) {
            m_strTip.clear();
            m_tipTimer.stop();
            QToolTip::hideText();
        }
        return;
    }
    // Remembered for the timer, which shows the tip where the pointer last rested.
    m_tipPos = pos;
    if (strText != m_strTip) {
        m_strTip = strText;
        // While a tip is showing, new text replaces it at once; otherwise the delay starts over.
        // Unchanged text leaves a running timer alone.
        if (QToolTip::isVisible())
            QToolTip::showText(viewport()->mapToGlobal(pos), m_strTip, viewport(), QRect(), 32767);
        else
            m_tipTimer.start();
    }
}

// --- commands ----------------------------------------------------------------------------------

void CGraphView::SetPeriodMode(int nMode)
{
    // Modes outside the known range are ignored.
    if (nMode < PERIOD_MONTH || nMode > PERIOD_QUARTER)
        return;
    m_nMode = nMode;
    Recompute();
}

void CGraphView::StepPeriod(int nStep)
{
    if (!CSumCellLayout::IsStepEnabled(m_nMode, nStep))
        return;
    const CSumSource src(m_doc);
    // Steps stop at the ledger's first and last dates.
    m_period = CSumCellLayout::Step(m_period, nStep, src.FirstDate(), src.LastDate());
    Recompute();
}

void CGraphView::StepColumn(int nDelta)
{
    const int nCount = int(m_series.GetColumnKeys().size());
    if (nCount == 0)
        return;
    // Wraps both ways: column 0, delta -1 and 5 columns give ((-1 % 5) + 5) % 5 = 4.
    m_nColumn = ((m_nColumn + nDelta) % nCount + nCount) % nCount;
    Recompute();
}

void CGraphView::NextCurrency()
{
    const int nCount = int(m_doc.Currencies().size());
    // After the last currency it wraps to 0; with no currencies it stays at 0.
    m_nCur = m_nCur + 1 < nCount ? m_nCur + 1 : 0;
    Recompute();
}

void CGraphView::SetSheetHook(SheetFn fn)
{
    SheetHook() = std::move(fn);
}

void CGraphView::OnFormat()
{
    // A set hook replaces the dialog entirely.
    if (SheetHook()) {
        SheetHook()(*this);
        return;
    }
    CGraphPropSheet sheet(*this, this);
    sheet.exec();
}

// --- navigation pane ---------------------------------------------------------------------------

SNaviState CGraphView::NaviState() const
{
    SNaviState state;
    state.nKind = VIEW_GRAPH;
    // Modes above PERIOD_ALL are reported to the pane as PERIOD_ALL.
    state.nMode = std::min(m_nMode, int(PERIOD_ALL));
    // Where every period is shown the pane names the ledger's start.
    state.date = m_nMode >= PERIOD_ALL ? m_series.GetFirstDate() : m_period;
    state.nCurrency = m_nCur;
    state.nCategory = m_nColumn;
    state.syncDate = m_period;
    return state;
}

int CGraphView::NaviCurrencyStamp() const
{
    return int(m_doc.GetCurrencyStamp());
}

QStringList CGraphView::NaviCurrencyNames() const
{
    QStringList names;
    for (const CCurFmt& cur : m_doc.Currencies())
        names << (cur.m_strName.isEmpty() ? cur.m_strSymbol : cur.m_strName);
    return names;
}

int CGraphView::NaviCategoryStamp() const
{
    return int(m_doc.GetCategoryStamp());
}

QStringList CGraphView::NaviCategoryTitles() const
{
    QStringList titles;
    // Titles follow the column keys, so a list index equals m_nColumn.
    for (std::uint32_t nKey : m_series.GetColumnKeys())
        titles << CSumCalc::GetSummaryTitle(m_doc.Categories(), int(nKey));
    return titles;
}

void CGraphView::OnNaviDate(PackedDate date)
{
    const CSumSource src(m_doc);
    // A date from the pane is clamped into the ledger's range.
    m_period = CSumTable::ClampPeriod(date, src.FirstDate(), src.LastDate());
    Recompute();
}

void CGraphView::OnNaviCurrency(int nValue)
{
    // An unknown currency index is ignored.
    if (nValue < 0 || nValue >= int(m_doc.Currencies().size()))
        return;
    m_nCur = nValue;
    Recompute();
}

void CGraphView::OnNaviCategory(int nValue)
{
    // Only negative values are refused here; Compute brings an index that is too large back to
    // column 0.
    if (nValue < 0)
        return;
    m_nColumn = nValue;
    Recompute();
}
