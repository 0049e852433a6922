// The register's navigation: first and last line, steps by year and month from the sticky
// target date, going to a date (the navigation pane, the frame's date picker) and the next
// cell with an error mark.
#include "register/CofferView.h"

#include "command/CmdUI.h"
#include "command/CommandIds.h"
#include "command/DatePickerHost.h"
#include "model/Calendar.h"
#include "model/CofferDoc.h"
#include "register/RegNavigator.h"
#include "summary/PeriodMode.h"

void CCofferView::RegisterNaviCommands()
{
    // The moves need lines: the edges and errors shown ones, the date moves any in the ledger.
    const auto shownLines = [this](CCmdUI& ui) { ui.Enable(m_nLineCount > 0); };
    const auto anyLines = [this](CCmdUI& ui) { ui.Enable(m_doc.GetLineCount() > 0); };
    AddCommand(ID_MOVE_FIRST, ID_MOVE_LAST, [this](int nID) { MoveToEdge(nID == ID_MOVE_LAST); }, shownLines);
    AddCommand(ID_MOVE_PREV_YEAR, [this](int) { MoveByDate(CRegNavigator::STEP_PREV_YEAR); }, anyLines);
    AddCommand(ID_MOVE_NEXT_YEAR, [this](int) { MoveByDate(CRegNavigator::STEP_NEXT_YEAR); }, anyLines);
    AddCommand(ID_MOVE_PREV_MONTH, [this](int) { MoveByDate(CRegNavigator::STEP_PREV_MONTH); }, anyLines);
    AddCommand(ID_MOVE_NEXT_MONTH, [this](int) { MoveByDate(CRegNavigator::STEP_NEXT_MONTH); }, anyLines);
    AddCommand(ID_MOVE_DATE, ID_MOVE_DATE_AT, [this](int nID) { OpenDatePicker(nID); }, anyLines);
    AddCommand(ID_MOVE_NEXT_ERROR, [this](int) { OnNextError(); }, shownLines);
}

const CReceipt* CCofferView::FrameLine() const
{
    const int nRow = Selection().FrameCell().y();
    return nRow >= 0 && nRow < m_nLineCount ? m_doc.GetLine(m_nFirstLine + nRow) : nullptr;
}

PackedDate CCofferView::GetCurrentDate() const
{
    if (m_targetDate != 0)
        return m_targetDate;
    return CRegNavigator::StartDate(FrameLine(), m_nPeriodMode, m_periodDate, CCalendar::Today());
}

void CCofferView::MoveToEdge(bool bLast)
{
    if (m_nLineCount > 0)
        GoToRow(-1, bLast ? m_nLineCount - 1 : 0);
    OnSelChange();
}

void CCofferView::MoveByDate(int nStep)
{
    if (m_doc.GetLineCount() == 0)
        return;
    GoToTarget(CRegNavigator::Step(GetCurrentDate(), nStep, m_doc.GetFirstMonth(), m_doc.GetLastMonth()));
}

void CCofferView::GoToDate(PackedDate date)
{
    if (m_doc.GetLineCount() == 0)
        return;
    GoToTarget(date);
}

void CCofferView::GoToTarget(PackedDate target)
{
    const PackedDate period =
        CRegNavigator::PeriodDateFor(target, m_nPeriodMode, m_doc.GetFirstMonth(), m_doc.GetLastMonth());
    if (m_nPeriodMode != PERIOD_ALL && CRegNavigator::PeriodChanges(m_periodDate, period, m_nPeriodMode)) {
        m_periodDate = period;
        OnUpdate(nullptr, SRefresh{});
    }
    const int nRow = CRegNavigator::RowOf(m_doc.LowerBound(target), m_nFirstLine, m_nLineCount);
    if (nRow >= 0)
        GoToRow(0, nRow);
    // Set after the rows were rebuilt, which forgets it: the next step goes on from here.
    m_targetDate = target;
    Q_EMIT StatusChanged();
}

void CCofferView::OnNextError()
{
    m_targetDate = 0;
    if (m_nLineCount <= 0)
        return;
    const QPoint frame = Selection().FrameCell();
    const QPoint found =
        CRegNavigator::NextError(LayoutKinds(), m_doc.Lines(), m_nFirstLine, m_nLineCount, frame.x(), frame.y());
    if (found.x() >= 0)
        GoToRow(found.x(), found.y());
    Q_EMIT StatusChanged();
}

void CCofferView::OpenDatePicker(int nID)
{
    IDatePickerHost* pHost = IDatePickerHost::Of(this);
    if (m_doc.GetLineCount() == 0 || pHost == nullptr)
        return;
    // The calendar cannot show a day 0 or a 31 February: the target takes day 1 for a whole
    // month, and only the calendar holds a day past the month's end to its last day.
    m_targetDate = CRegNavigator::PickerTarget(GetCurrentDate());
    IDatePickerHost::SRequest request;
    request.nID = nID;
    request.date = CRegNavigator::CalendarDate(m_targetDate);
    request.minimum = CRegNavigator::RangeFirst(m_doc.GetFirstMonth());
    request.maximum = CRegNavigator::RangeLast(m_doc.GetLastMonth());
    if (nID == ID_MOVE_DATE_AT) {
        const CGridGeometry& geo = Geometry();
        request.ptGlobal = viewport()->mapToGlobal(QPoint(geo.Cols().FixedSum() + 5, geo.Rows().FixedSum() + 5));
    }
    QPointer<CCofferView> self(this);
    request.fnClosedUp = [self](const QDate& date) {
        if (self && date.isValid())
            self->GoToDate(CRegNavigator::FromDate(date));
    };
    pHost->DropDownDatePicker(request);
}
