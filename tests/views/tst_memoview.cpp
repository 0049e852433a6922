// The memo view driven as the menus, the keys, the mouse and the navigation pane drive it:
// its calendar and lists, navigation, in-place editing, clipboard, drag and drop, clear,
// undo and redo in the memo history, and what it draws.
#include "command/AppStatus.h"
#include "command/CmdUI.h"
#include "command/CommandIds.h"
#include "grid/GridFlags.h"
#include "grid/InplaceEdit.h"
#include "memo/MemoClipBlock.h"
#include "memo/MemoTextEdit.h"
#include "memo/MemoView.h"
#include "model/CofferDoc.h"
#include "platform/Clock.h"
#include "platform/RecordingMessageSink.h"
#include "platform/StringTable.h"
#include "register/CofferView.h"
#include "tests/support/KeyInput.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtTest>

#include <memory>

namespace {

// Shorthand for packed dates, so data rows and comparisons read as calendar days; every PackedDate
// in these tests is built through it.
constexpr PackedDate D(int y, int m, int d)
{
    return MakeDate(y, m, d);
}

// Builds one day's record; the comments are joined with CRLF and split again by SetCommentText on
// the same separator, so entry i of the list ends up as comment i (MF_COMMENT0 + i). An empty list
// joins to an empty text.
CDailyRec Memo(PackedDate date, const QString& strWeather, const QString& strWork, const QStringList& comments)
{
    CDailyRec rec(date);
    rec.SetFieldText(MF_WEATHER, strWeather);
    rec.SetFieldText(MF_WORK, strWork);
    rec.SetCommentText(comments.join(QStringLiteral("\r\n")), u"\r\n");
    return rec;
}

void LoadMemos(CCofferDoc& doc, std::vector<CDailyRec> records)
{
    // Replaces the document's daily memos with these records; the vector is taken by value and
    // moved in, and the second argument is left empty.
    doc.m_memo.Load(std::move(records), {});
}

QString Comment(const CCofferDoc& doc, PackedDate date, int i = 0)
{
    const CDailyRec* pRec = doc.m_memo.FindMemo(date);
    return pRec ? pRec->GetFieldText(MF_COMMENT0 + i) : QStringLiteral("<none>");
}

QString Field(const CCofferDoc& doc, PackedDate date, int nField)
{
    // Same lookup as Comment, but for any field index, so weather, work and overtime can be
    // compared directly.
    const CDailyRec* pRec = doc.m_memo.FindMemo(date);
    return pRec ? pRec->GetFieldText(nField) : QStringLiteral("<none>");
}

// Asks the view to fill in a command's UI state. The result is true only when the view both
// answers for the command and enables it; the tick goes out through pChecked.
bool Enabled(CMemoView& view, int nID, bool* pChecked = nullptr)
{
    CCmdUI ui(nID);
    const bool bAnswered = view.UpdateCommand(ui);
    if (pChecked != nullptr)
        *pChecked = ui.m_bChecked;
    return bAnswered && ui.m_bEnabled;
}

// Column widths, row heights and cell rectangles depend on a real viewport, so the view is shown
// and the call waits until the window is exposed; callers QVERIFY the result because a timeout
// returns false.
bool Show(CMemoView& view, int nWidth = 760, int nHeight = 520)
{
    view.resize(nWidth, nHeight);
    view.show();
    return QTest::qWaitForWindowExposed(&view);
}

// The list row of a day's upper sub-row.
int RowOf(const CMemoView& view, PackedDate date)
{
    // Computed from the view's current start date, so it must be taken after the period command
    // that sets the list's first day.
    return CMemoLayout::RowOf(view.StartDate(), date);
}

void Select(CMemoView& view, int nLeft, int nTop, int nRight, int nBottom)
{
    // The first call without flags sets the anchor, and the second, with SELF_EXTEND, stretches it
    // to the far corner, giving one rectangular range.
    view.SetCurCell(nLeft, nTop, 0, 0);
    view.SetCurCell(nRight, nBottom, SELF_EXTEND, 0);
}

// Colours that tell the slots apart in a drawing.
QColor SlotColor(int nSlot)
{
    // Installed as the view's colour provider in init; the colours are far apart so CountColor can
    // tell them apart, and any slot not listed falls back to grey.
    switch (nSlot) {
    case 0: return QColor(255, 255, 255);
    case 1: return QColor(0, 0, 0);
    case 2: return QColor(0, 0, 128);
    case 3: return QColor(255, 255, 0);
    case 4: return QColor(0, 200, 0);
    case 6: return QColor(255, 0, 0);
    case 7: return QColor(255, 0, 255);
    default: return QColor(128, 128, 128);
    }
}

// How many pixels of about the colour lie in the rectangle of the image (text is smoothed,
// so thin strokes rarely carry the exact colour).
int CountColor(const QImage& image, const QRect& rc, const QColor& color)
{
    // Each channel may differ by up to 80. Example: a smoothed pixel (200, 40, 40) counts as red
    // (255, 0, 0), since the differences 55, 40 and 40 all stay within it. The loops run from
    // top() to bottom() inclusive, matching QRect's inclusive right and bottom.
    int n = 0;
    for (int y = rc.top(); y <= rc.bottom(); ++y) {
        for (int x = rc.left(); x <= rc.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - color.red()) <= 80 && std::abs(pixel.green() - color.green()) <= 80
                && std::abs(pixel.blue() - color.blue()) <= 80)
                ++n;
        }
    }
    return n;
}

// A drag from one memo view onto another (or the same) view as the platform's drag loop
// delivers it: enter and drop at the target, then the result back to the source.
Qt::DropAction Drag(CMemoView& source, const QPoint& grab, CMemoView& target, const QPoint& drop,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // BeginDrag may return nothing when the grab point starts no drag; the drag then ends as
    // ignored and EndDrag is not called. The unique_ptr keeps the data alive for both events.
    std::unique_ptr<QMimeData> pData(source.BeginDrag(grab));
    if (!pData)
        return Qt::IgnoreAction;
    // Both copy and move are offered; the view's own handler decides which one happens, and that
    // choice comes back through dropAction.
    QDragEnterEvent enter(drop, Qt::CopyAction | Qt::MoveAction, pData.get(), Qt::LeftButton, modifiers);
    QApplication::sendEvent(target.viewport(), &enter);
    Qt::DropAction action = Qt::IgnoreAction;
    // A refused enter means no drop event at all, as in a real drag loop.
    if (enter.isAccepted()) {
        QDropEvent event(QPointF(drop), Qt::CopyAction | Qt::MoveAction, pData.get(), Qt::LeftButton, modifiers);
        QApplication::sendEvent(target.viewport(), &event);
        if (event.isAccepted())
            action = event.dropAction();
    }
    // The source always hears the outcome, including IgnoreAction, so it can clear its cells only
    // after a move.
    source.EndDrag(action);
    return action;
}

} // namespace

// Each private slot is a Qt Test case; init and cleanup run around every one of them.
class TestMemoView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void calendarFillsTheWindow();
    void navigation_data();
    void navigation();
    void paneDateAndWheel();
    void layouts_data();
    void layouts();
    void commentColumnsFitTheirLongestComment();
    void calendarCommentInPlace();
    void listCommentInPlace();
    void clipboard_data();
    void clipboard();
    void pasteRefusals();
    void dragMovesARange();
    void refusedDropKeepsTheSource();
    void clearUndoRedo();
    void undoOfCalendarEditShowsTheCalendar();
    void contextMenu_data();
    void contextMenu();
    void drawsHolidaysAndNeighbours();

private:
    void SetExtended(bool bExtended);
    // Read by the status provider each time it is called, so SetExtended has to come before the
    // view is built whenever the starting layout depends on it.
    bool m_bExtended = false;
};

void TestMemoView::init()
{
    // A fixed noon on 10 June 2024 keeps "today", and so the starting month and cursor, the same
    // on every run.
    CClock::SetNow(QDateTime(QDate(2024, 6, 10), QTime(12, 0)));
    m_bExtended = false;
    // The lambda captures this; cleanup removes it again so no later test calls into a finished
    // test object.
    CCofferView::SetAppStatusProvider([this] { return m_bExtended ? std::uint32_t(AS_EXTENDED) : 0u; });
    CCofferView::SetColorProvider([](int nSlot) { return SlotColor(nSlot); });
    // An empty clipboard at the start keeps paste disabled unless a test fills it.
    QApplication::clipboard()->clear();
}

void TestMemoView::cleanup()
{
    // Providers and clock go back to their defaults so each test starts from init's state alone.
    CCofferView::SetAppStatusProvider(nullptr);
    CCofferView::SetColorProvider(nullptr);
    CClock::Reset();
}

void TestMemoView::SetExtended(bool bExtended)
{
    m_bExtended = bExtended;
}

void TestMemoView::calendarFillsTheWindow()
{
    // September 2024 begins on a Sunday: the top row is the whole week before.
    CClock::SetNow(QDateTime(QDate(2024, 9, 10), QTime(12, 0)));
    CCofferDoc doc;
    CMemoView view(doc);
    QVERIFY(Show(view));
    QCOMPARE(view.Layout(), int(ML_MONTH));
    QCOMPARE(view.StartDate(), D(2024, 9, 1));
    QCOMPARE(view.CellColCount(), 7);
    QCOMPARE(view.CellRowCount(), 6);
    QCOMPARE(view.Selection().FrameCell(), QPoint(2, 2));
    QCOMPARE(view.DateUnderCursor(), D(2024, 9, 10));
    // Two sizes check that the shares are worked out again on resize; processEvents lets the
    // resize reach the view first.
    for (QSize size : {QSize(760, 520), QSize(903, 611)}) {
        view.resize(size);
        QApplication::processEvents();
        int nWidth = 0;
        for (int c = 0; c < 7; ++c)
            nWidth += view.GetColWidth(c);
        QCOMPARE(nWidth, view.viewport()->width());
        // Rows 0 to 7 together must fill the viewport's height exactly, so rounding leftovers are
        // spread out and no scroll bar appears.
        int nHeight = view.GetRowHeight(0) + view.GetRowHeight(1);
        for (int r = 2; r < 8; ++r)
            nHeight += view.GetRowHeight(r);
        QCOMPARE(nHeight, view.viewport()->height());
        // Shares differ by a pixel at most.
        QVERIFY(view.GetColWidth(0) - view.GetColWidth(6) <= 1);
    }
    QVERIFY(!view.horizontalScrollBar()->isVisible());
    QVERIFY(!view.verticalScrollBar()->isVisible());
}

void TestMemoView::navigation_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QList<int>>("commands");
    QTest::addColumn<PackedDate>("cursor");
    QTest::addColumn<PackedDate>("start");
    // 31 January steps to 29 February, 31 March, 30 April and 31 May: the remembered day returns
    // after the short months.
    QTest::newRow("month steps come back to the 31st")
        << QDate(2024, 1, 31) << QList<int>{ID_MOVE_NEXT_MONTH, ID_MOVE_NEXT_MONTH, ID_MOVE_NEXT_MONTH, ID_MOVE_NEXT_MONTH}
        << D(2024, 5, 31) << D(2024, 5, 1);
    QTest::newRow("a short month holds the cursor on its last day")
        << QDate(2024, 1, 31) << QList<int>{ID_MOVE_NEXT_MONTH} << D(2024, 2, 29) << D(2024, 2, 1);
    QTest::newRow("previous month over the new year")
        << QDate(2024, 1, 15) << QList<int>{ID_MOVE_PREV_MONTH} << D(2023, 12, 15) << D(2023, 12, 1);
    // 29 February 2024 a year back lands on 28 February 2023, the last day that month has.
    QTest::newRow("years from a leap day") << QDate(2024, 2, 29) << QList<int>{ID_MOVE_PREV_YEAR} << D(2023, 2, 28)
                                           << D(2023, 2, 1);
    // At the lower bound the command stays enabled, but only moves the cursor to 1 January 1960.
    QTest::newRow("no year before 1960") << QDate(1960, 3, 10) << QList<int>{ID_MOVE_PREV_YEAR} << D(1960, 1, 1)
                                         << D(1960, 1, 1);
    // At the upper bound both steps stay enabled, yet the month holds and the cursor ends on the
    // 31st.
    QTest::newRow("no month after 2059") << QDate(2059, 12, 20) << QList<int>{ID_MOVE_NEXT_MONTH, ID_MOVE_NEXT_YEAR}
                                         << D(2059, 12, 31) << D(2059, 12, 1);
    // June 2024 starts on a Saturday, so the last week row runs 30 June to 6 July; keeping
    // Monday's column from the 10th puts the cursor on 1 July while the month stays June.
    QTest::newRow("first and last week row") << QDate(2024, 6, 10) << QList<int>{ID_MOVE_LAST} << D(2024, 7, 1)
                                             << D(2024, 6, 1);
}

void TestMemoView::navigation()
{
    QFETCH(QDate, today);
    QFETCH(QList<int>, commands);
    QFETCH(PackedDate, cursor);
    QFETCH(PackedDate, start);
    CClock::SetNow(QDateTime(today, QTime(12, 0)));
    CCofferDoc doc;
    CMemoView view(doc);
    QVERIFY(Show(view));
    // Each command must be enabled as well as handled, even at the 1960 and 2059 bounds.
    for (int nID : commands) {
        QVERIFY(Enabled(view, nID));
        QVERIFY(view.ExecuteCommand(nID));
    }
    QCOMPARE(view.DateUnderCursor(), cursor);
    QCOMPARE(view.StartDate(), start);
    // A cursor move forgets the target: the next step starts from the day under the cursor.
    view.SetCurCell(3, 2, 0, 0);
    // OnSelChange is called explicitly because it is what drops the target; a TargetDate of 0
    // means none is kept.
    view.OnSelChange();
    QCOMPARE(view.TargetDate(), 0);
}

void TestMemoView::paneDateAndWheel()
{
    CCofferDoc doc;
    CMemoView view(doc);
    QVERIFY(Show(view));
    // The navigation pane's date opens that day's month and puts the cursor on the day.
    view.OnNaviDate(D(2019, 5, 15));
    QCOMPARE(view.StartDate(), D(2019, 5, 1));
    QCOMPARE(view.DateUnderCursor(), D(2019, 5, 15));
    // The pane reads back the view kind, the layout, the first day shown and the day to sync with.
    const SNaviState state = view.NaviState();
    QCOMPARE(state.nKind, int(VIEW_MEMO));
    QCOMPARE(state.nMode, int(ML_MONTH));
    QCOMPARE(state.date, D(2019, 5, 1));
    QCOMPARE(state.syncDate, D(2019, 5, 15));

    // Towards the user the next month; the cursor stays on its cell.
    const QPoint cell = view.Selection().FrameCell();
    const QPoint pt = view.viewport()->rect().center();
    // A delta of -120 is one notch towards the user and moves one month forward; the frame cell
    // keeps its place in the grid.
    QWheelEvent towards(pt, view.viewport()->mapToGlobal(pt), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &towards);
    QCOMPARE(view.StartDate(), D(2019, 6, 1));
    QCOMPARE(view.Selection().FrameCell(), cell);
    // +240 is two notches away, two months back: June to April.
    QWheelEvent away(pt, view.viewport()->mapToGlobal(pt), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &away);
    QCOMPARE(view.StartDate(), D(2019, 4, 1));
}

void TestMemoView::layouts_data()
{
    // rows and cursorRow only matter for the list layouts; the month case returns before they are
    // read.
    QTest::addColumn<bool>("extended");
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("memos");
    QTest::addColumn<int>("layout");
    QTest::addColumn<PackedDate>("start");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cursorRow");
    // Without the extended status the command is still handled but leaves the calendar on June.
    QTest::newRow("one year needs the extended flag")
        << false << int(ID_PERIOD_YEAR) << true << int(ML_MONTH) << D(2024, 6, 1) << 0 << 1;
    // 366 days × 2 sub-rows = 732 rows; 10 June is day 162 of 2024 (31+29+31+30+31+10), so its
    // zero-based index 161 gives upper sub-row 322.
    QTest::newRow("one year of a leap year") << true << int(ID_PERIOD_YEAR) << false << int(ML_YEAR)
                                             << D(2024, 1, 1) << 732 << 2 * 161;
    // With no memos to span, "all days" falls back to the current year's list.
    QTest::newRow("all days without memos is the year")
        << true << int(ID_PERIOD_ALL) << false << int(ML_YEAR) << D(2024, 1, 1) << 732 << 2 * 161;
    // From 30 December 2023 to 10 June 2024 is 164 days, hence 328 rows, and 10 June is index 163,
    // row 326.
    QTest::newRow("all days from the first to the last memo")
        << true << int(ID_PERIOD_ALL) << true << int(ML_ALL) << D(2023, 12, 30) << 2 * 163 + 2 << 2 * 163;
}

void TestMemoView::layouts()
{
    QFETCH(bool, extended);
    QFETCH(int, command);
    QFETCH(bool, memos);
    QFETCH(int, layout);
    QFETCH(PackedDate, start);
    QFETCH(int, rows);
    QFETCH(int, cursorRow);
    SetExtended(extended);
    CCofferDoc doc;
    if (memos)
        LoadMemos(doc, {Memo(D(2023, 12, 30), QStringLiteral("○"), {}, {}), Memo(D(2024, 6, 10), {}, {}, {QStringLiteral("今日")})});
    CMemoView view(doc);
    QVERIFY(Show(view));
    QVERIFY(view.ExecuteCommand(command));
    QCOMPARE(view.Layout(), layout);
    QCOMPARE(view.StartDate(), start);
    bool bChecked = false;
    // Relies on the three period commands following ID_PERIOD_MONTH in layout order, so (layout +
    // 1) % 3 picks another period, which must be shown unticked.
    QVERIFY(Enabled(view, ID_PERIOD_MONTH + layout, &bChecked));
    QVERIFY(bChecked);
    QVERIFY(Enabled(view, ID_PERIOD_MONTH + (layout + 1) % 3, &bChecked));
    QVERIFY(!bChecked);
    if (layout == ML_MONTH)
        return;
    QCOMPARE(view.ListRowCount(), rows);
    // Both list layouts have sixteen columns, and the cursor sits in the date column on today's
    // upper sub-row.
    QCOMPARE(view.CellColCount(), 16);
    QCOMPARE(view.Selection().FrameCell(), QPoint(0, cursorRow));
    QCOMPARE(view.DateUnderCursor(), D(2024, 6, 10));
    // Back to the calendar on the cursor's day.
    QVERIFY(view.ExecuteCommand(ID_PERIOD_MONTH));
    QCOMPARE(view.Layout(), int(ML_MONTH));
    QCOMPARE(view.DateUnderCursor(), D(2024, 6, 10));
}

void TestMemoView::commentColumnsFitTheirLongestComment()
{
    SetExtended(true);
    const QString strLong = QStringLiteral("とても長いコメントがここに書かれていて列の幅を決める");
    CCofferDoc doc;
    LoadMemos(doc, {Memo(D(2023, 1, 5), {}, {}, {QStringLiteral("短い"), strLong}),
                    Memo(D(2024, 2, 5), {}, {}, {QStringLiteral("短い")})});
    CMemoView view(doc);
    QVERIFY(Show(view));
    const QFontMetrics fm(CMemoView::ViewFont());
    // The width column 9 has before the switch, taken as its reference; a column with no long
    // comment must keep it.
    const int nSample = view.GetFitColWidth(9);
    QVERIFY(view.ExecuteCommand(ID_PERIOD_ALL));
    // Comment 1 is column 8's lower row: its width decides; column 9 keeps its sample.
    QVERIFY(view.GetColWidth(8) > fm.horizontalAdvance(strLong));
    // Two digit widths on each side bound the padding allowed beyond the text.
    QVERIFY(view.GetColWidth(8) < fm.horizontalAdvance(strLong) + fm.horizontalAdvance(QStringLiteral("00")) * 2);
    QCOMPARE(view.GetColWidth(9), nSample);
    // The year's list of 2024 does not hold the long comment.
    QVERIFY(view.ExecuteCommand(ID_PERIOD_YEAR));
    // The year list only holds 2024, so the 2023 comment no longer widens column 8.
    QVERIFY(view.GetColWidth(8) < fm.horizontalAdvance(strLong));
}

void TestMemoView::calendarCommentInPlace()
{
    CCofferDoc doc;
    LoadMemos(doc, {Memo(D(2024, 6, 10), QStringLiteral("●"), QStringLiteral("年休"), {QStringLiteral("朝")})});
    CMemoView view(doc);
    QVERIFY(Show(view));
    QVERIFY(Enabled(view, ID_EDIT_INPUT));
    // ID_EDIT_INPUT opens the multi-line editor on the cursor's day, filled with its comments one
    // per line.
    QVERIFY(view.ExecuteCommand(ID_EDIT_INPUT));
    CMemoTextEdit* pEdit = view.TextEditor();
    QVERIFY(pEdit->IsActive());
    QVERIFY(pEdit->isVisible());
    QCOMPARE(pEdit->toPlainText(), QStringLiteral("朝"));
    // The editor lies in the day's cell, below the day number.
    const QRect rcCell = view.CellToRect(1, 2, false);
    QVERIFY(rcCell.contains(pEdit->geometry()));
    QVERIFY(pEdit->geometry().top() > rcCell.top() + 10);
    // Enter starts a new line instead of ending the edit.
    pEdit->moveCursor(QTextCursor::End);
    QTest::keyClick(pEdit, Qt::Key_Return);
    QVERIFY(pEdit->IsActive());
    support::TypeText(pEdit, QStringLiteral("夜"));
    // End(true) commits the text: each line becomes one comment, and the other fields of the day
    // stay as they were.
    pEdit->End(true);
    QCOMPARE(doc.m_memo.FindMemo(D(2024, 6, 10))->m_astrComments, (QStringList{QStringLiteral("朝"), QStringLiteral("夜")}));
    QCOMPARE(Field(doc, D(2024, 6, 10), MF_WORK), QStringLiteral("年休"));
    // The edit is recorded as one MA_EDIT action in the memo history.
    QCOMPARE(doc.m_memo.m_dailyActions.back()->m_nKind, int(MA_EDIT));

    // Esc leaves the day as it was, and an unchanged text records nothing.
    QVERIFY(view.ExecuteCommand(ID_EDIT_MODIFY));
    support::TypeText(pEdit, QStringLiteral("x"));
    QTest::keyClick(pEdit, Qt::Key_Escape);
    QVERIFY(!pEdit->IsActive());
    QVERIFY(view.ExecuteCommand(ID_EDIT_MODIFY));
    pEdit->End(true);
    // Neither the Esc-ended edit nor the unchanged commit added an action; the count is still one.
    QCOMPARE(doc.m_memo.m_dailyActions.size(), std::size_t(1));
    QCOMPARE(Comment(doc, D(2024, 6, 10), 1), QStringLiteral("夜"));

    QVERIFY(Enabled(view, ID_EDIT_UNDO));
    QVERIFY(view.ExecuteCommand(ID_EDIT_UNDO));
    QCOMPARE(doc.m_memo.FindMemo(D(2024, 6, 10))->m_astrComments, QStringList{QStringLiteral("朝")});
    // With only the one action undone, nothing is left to undo.
    QVERIFY(!Enabled(view, ID_EDIT_UNDO));
    QVERIFY(view.ExecuteCommand(ID_EDIT_REDO));
    QCOMPARE(Comment(doc, D(2024, 6, 10), 1), QStringLiteral("夜"));
}

void TestMemoView::listCommentInPlace()
{
    SetExtended(true);
    CCofferDoc doc;
    CMemoView view(doc);
    QVERIFY(Show(view));
    QVERIFY(view.ExecuteCommand(ID_PERIOD_YEAR));
    // Comment column 9, lower sub-row: comment 3 of the day.
    const int nRow = RowOf(view, D(2024, 6, 10)) + 1;
    view.SetCurCell(9, nRow, 0, 0);
    QVERIFY(view.ExecuteCommand(ID_EDIT_MODIFY));
    CInplaceEdit* pEdit = view.LineEditor();
    QVERIFY(pEdit->IsActive());
    support::TypeText(pEdit, QStringLiteral("買い物"));
    // In the single-line editor Return ends the edit, unlike the calendar's multi-line editor.
    QTest::keyClick(pEdit, Qt::Key_Return);
    QVERIFY(!pEdit->IsActive());
    // Writing comment 3 of a day that had no record fills comments 0–2 with empty strings.
    QCOMPARE(doc.m_memo.FindMemo(D(2024, 6, 10))->m_astrComments,
             (QStringList{QString(), QString(), QString(), QStringLiteral("買い物")}));
    // The cursor stays on the cell the edit was made in.
    QCOMPARE(view.Selection().FrameCell(), QPoint(9, nRow));
    QCOMPARE(view.Layout(), int(ML_YEAR));
}

void TestMemoView::clipboard_data()
{
    QTest::addColumn<bool>("withBlock");
    QTest::addColumn<QByteArray>("block");
    // The copy's own block, no block (text from another program), and a block no view
    // writes (more rows than any grid): the text alone gives the shape then.
    QTest::newRow("memo block and text") << true << QByteArray();
    QTest::newRow("text alone") << false << QByteArray();
    // Built with a layout and two columns like a real copy, but with a row count no grid has, so
    // the paste must fall back to the text for its shape.
    CMemoClipBlock hostile;
    hostile.m_nLayout = ML_YEAR;
    hostile.m_nCols = 2;
    hostile.m_nRows = 1000000;
    QTest::newRow("block of a million rows") << true << hostile.Build();
}

void TestMemoView::clipboard()
{
    QFETCH(bool, withBlock);
    QFETCH(QByteArray, block);
    SetExtended(true);
    CCofferDoc doc;
    LoadMemos(doc, {Memo(D(2024, 6, 3), QStringLiteral("○"), QStringLiteral("出張"), {QStringLiteral("大阪")}),
                    Memo(D(2024, 6, 4), QStringLiteral("●"), QStringLiteral("年休"), {QStringLiteral("雨")})});
    CMemoView view(doc);
    QVERIFY(Show(view));
    QVERIFY(view.ExecuteCommand(ID_PERIOD_YEAR));
    // Weather and work of the 3rd and the 4th (the rows between hold marks and figures).
    const int nTop = RowOf(view, D(2024, 6, 3));
    // Three rows: upper and lower sub-rows of the 3rd and the upper of the 4th, across the weather
    // and work columns.
    Select(view, 1, nTop, 2, nTop + 2);
    QVERIFY(view.ExecuteCommand(ID_EDIT_COPY));
    const QMimeData* pCopied = QApplication::clipboard()->mimeData();
    QVERIFY(pCopied->hasFormat(CMemoClipBlock::MimeType()));
    // Cells are separated by tabs and rows by CRLF; the lower sub-row's two empty cells give the
    // lone tab in the middle.
    QCOMPARE(pCopied->text(), QStringLiteral("○\t出張\r\n\t\r\n●\t年休"));
    CMemoClipBlock copied;
    QVERIFY(copied.Read(pCopied->data(CMemoClipBlock::MimeType())));
    QCOMPARE(copied.m_nCols, 2);
    QCOMPARE(copied.m_nRows, 3);

    // A fresh QMimeData rebuilt from the copied text, with the copied block, no block or the
    // oversized one; the clipboard takes ownership of it.
    auto* pData = new QMimeData;
    pData->setText(pCopied->text());
    if (withBlock)
        pData->setData(CMemoClipBlock::MimeType(), block.isEmpty() ? pCopied->data(CMemoClipBlock::MimeType()) : block);
    QApplication::clipboard()->setMimeData(pData);
    QVERIFY(Enabled(view, ID_EDIT_PASTE));
    const int nTarget = RowOf(view, D(2024, 6, 20));
    // The paste starts at the cursor, the weather cell of 20 June's upper row.
    view.SetCurCell(1, nTarget, 0, 0);
    view.OnSelChange();
    QVERIFY(view.ExecuteCommand(ID_EDIT_PASTE));
    QCOMPARE(Field(doc, D(2024, 6, 20), MF_WEATHER), QStringLiteral("○"));
    QCOMPARE(Field(doc, D(2024, 6, 20), MF_WORK), QStringLiteral("出張"));
    QCOMPARE(Field(doc, D(2024, 6, 21), MF_WEATHER), QStringLiteral("●"));
    QCOMPARE(Field(doc, D(2024, 6, 21), MF_WORK), QStringLiteral("年休"));
    QCOMPARE(doc.m_memo.m_dailyActions.back()->m_nKind, int(MA_PASTE));
    // The pasted block is selected.
    QCOMPARE(view.Selection().GetPrimaryRange(), CRange(1, nTarget, 2, nTarget + 2));

    // In the calendar the whole text is one day's comments.
    QVERIFY(view.ExecuteCommand(ID_PERIOD_MONTH));
    // In the calendar the cursor is still on 20 June; each line becomes a comment with tabs turned
    // to spaces: "○\t出張" becomes "○ 出張", and the lone tab becomes " ".
    QVERIFY(view.ExecuteCommand(ID_EDIT_PASTE));
    QCOMPARE(doc.m_memo.FindMemo(D(2024, 6, 20))->m_astrComments,
             (QStringList{QStringLiteral("○ 出張"), QStringLiteral(" "), QStringLiteral("● 年休")}));
}

void TestMemoView::pasteRefusals()
{
    SetExtended(true);
    CCofferDoc doc;
    CMemoView view(doc);
    QVERIFY(Show(view));
    QVERIFY(view.ExecuteCommand(ID_PERIOD_YEAR));
    // Records the messages the view reports, so a refusal can be checked without a dialog.
    CRecordingMessageSink sink;
    // Nothing to paste: disabled, and refused if run all the same.
    QVERIFY(!Enabled(view, ID_EDIT_PASTE));
    // The command is still handled even while disabled; it reports the clipboard failure instead
    // of pasting.
    QVERIFY(view.ExecuteCommand(ID_EDIT_PASTE));
    QVERIFY(sink.LastWas(IDS_CLIPBOARD_FAILED));
    // One column of two rows into three rows does not fit; into four it repeats.
    QApplication::clipboard()->setText(QStringLiteral("a\r\nb"));
    const int nRow = RowOf(view, D(2024, 6, 1));
    Select(view, 8, nRow, 8, nRow + 2);
    // Two lines cannot fill three rows evenly, so nothing is written and no action is recorded.
    QVERIFY(view.ExecuteCommand(ID_EDIT_PASTE));
    QVERIFY(sink.LastWas(IDS_PASTE_SHAPE_MISMATCH));
    QVERIFY(doc.m_memo.m_dailyActions.empty());
    Select(view, 8, nRow, 8, nRow + 3);
    // Four rows take the two lines twice: 1 and 2 June each get comments "a" and "b", as one paste
    // action.
    QVERIFY(view.ExecuteCommand(ID_EDIT_PASTE));
    QCOMPARE(doc.m_memo.FindMemo(D(2024, 6, 2))->m_astrComments, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // A text that is no time of day, and several ranges.
    QApplication::clipboard()->setText(QStringLiteral("later"));
    // Column 4 takes a time of day, which "later" is not.
    view.SetCurCell(4, nRow, 0, 0);
    QVERIFY(view.ExecuteCommand(ID_EDIT_PASTE));
    QVERIFY(sink.LastWas(IDS_PASTE_KIND_MISMATCH));
    view.SetCurCell(1, nRow, 0, 0);
    // SELF_ADD with SELF_CLICK adds a second range instead of extending the first.
    view.SetCurCell(2, nRow + 4, SELF_ADD | SELF_CLICK, 0);
    for (int nID : {ID_EDIT_PASTE, ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_CLEAR}) {
        sink.Clear();
        QVERIFY(view.ExecuteCommand(nID));
        QVERIFY(sink.LastWas(IDS_MULTI_RANGE));
    }
    // Only the one successful paste was recorded; every refusal left the history alone.
    QCOMPARE(doc.m_memo.m_dailyActions.size(), std::size_t(1));
}

void TestMemoView::dragMovesARange()
{
    SetExtended(true);
    CCofferDoc doc;
    LoadMemos(doc, {Memo(D(2024, 6, 3), QStringLiteral("○"), QStringLiteral("出張"), {QStringLiteral("大阪")}),
                    Memo(D(2024, 6, 4), QStringLiteral("●"), QStringLiteral("年休"), {QStringLiteral("雨")})});
    CMemoView view(doc);
    QVERIFY(Show(view, 1200, 600));
    QVERIFY(view.ExecuteCommand(ID_PERIOD_YEAR));
    const int nTop = RowOf(view, D(2024, 6, 3));
    // Scrolls so that both the grab row and the drop row, four rows further, are on screen.
    view.EnsureVisible(2, nTop + 8, 0);
    Select(view, 1, nTop, 2, nTop + 2);
    // Grabbed at the work cell of the 4th, dropped on the work cell of the 6th: the block
    // lands on the 5th and the 6th.
    const QPoint grab = view.CellToRect(2, nTop + 2, false).center();
    const QPoint drop = view.CellToRect(2, nTop + 6, false).center();
    QCOMPARE(Drag(view, grab, view, drop), Qt::MoveAction);
    QCOMPARE(Field(doc, D(2024, 6, 3), MF_WORK), QString());
    // A move clears only the selected columns; the 3rd's comment in column 8 stays.
    QCOMPARE(Field(doc, D(2024, 6, 3), MF_COMMENT0), QStringLiteral("大阪"));
    QCOMPARE(Field(doc, D(2024, 6, 4), MF_WEATHER), QString());
    QCOMPARE(Field(doc, D(2024, 6, 5), MF_WORK), QStringLiteral("出張"));
    QCOMPARE(Field(doc, D(2024, 6, 6), MF_WEATHER), QStringLiteral("●"));
    // The move is one MA_MOVE action, not a cut plus a paste.
    QCOMPARE(doc.m_memo.m_dailyActions.size(), std::size_t(1));
    QCOMPARE(doc.m_memo.m_dailyActions.back()->m_nKind, int(MA_MOVE));
    QCOMPARE(view.Selection().GetPrimaryRange(), CRange(1, nTop + 4, 2, nTop + 6));
    // Undone, the block is back and selected where it came from.
    QVERIFY(view.ExecuteCommand(ID_EDIT_UNDO));
    QCOMPARE(Field(doc, D(2024, 6, 3), MF_WORK), QStringLiteral("出張"));
    QCOMPARE(Field(doc, D(2024, 6, 6), MF_WEATHER), QString());
    QCOMPARE(view.Selection().GetPrimaryRange(), CRange(1, nTop, 2, nTop + 2));

    // With Ctrl the block is copied, and the source keeps it.
    QCOMPARE(Drag(view, grab, view, drop, Qt::ControlModifier), Qt::CopyAction);
    QCOMPARE(Field(doc, D(2024, 6, 3), MF_WORK), QStringLiteral("出張"));
    QCOMPARE(Field(doc, D(2024, 6, 5), MF_WORK), QStringLiteral("出張"));
    QCOMPARE(doc.m_memo.m_dailyActions.back()->m_nKind, int(MA_PASTE));
}

void TestMemoView::refusedDropKeepsTheSource()
{
    SetExtended(true);
    CCofferDoc source;
    LoadMemos(source, {Memo(D(2024, 6, 3), {}, {}, {QStringLiteral("正午")})});
    CCofferDoc other;
    CMemoView from(source);
    CMemoView to(other);
    QVERIFY(Show(from));
    QVERIFY(Show(to));
    // Both ledgers need the year list so the same row number means 3 June in each.
    for (CMemoView* pView : {&from, &to})
        QVERIFY(pView->ExecuteCommand(ID_PERIOD_YEAR));
    const int nRow = RowOf(from, D(2024, 6, 3));
    from.SetCurCell(8, nRow, 0, 0);
    // A comment dropped on another ledger's time cell does not read as a time: refused.
    CRecordingMessageSink sink;
    from.EnsureVisible(8, nRow, 0);
    to.EnsureVisible(4, nRow, 0);
    // A point just inside the cell's corner is used as the grab; the drop aims at the other view's
    // time column 4.
    QCOMPARE(Drag(from, from.CellToRect(8, nRow, false).topLeft() + QPoint(1, 1), to,
                  to.CellToRect(4, nRow, false).center()),
             Qt::IgnoreAction);
    QCOMPARE(Comment(source, D(2024, 6, 3)), QStringLiteral("正午"));
    QVERIFY(other.m_memo.m_daily.empty());
    // QTRY_VERIFY keeps the event loop running until the message appears or time runs out, so the
    // report need not arrive during the drop itself.
    QTRY_VERIFY(sink.LastWas(IDS_PASTE_KIND_MISMATCH));
    // Onto a comment cell it is a move between ledgers: pasted there, cleared here.
    to.EnsureVisible(9, nRow, 0);
    QCOMPARE(Drag(from, from.CellToRect(8, nRow, false).topLeft() + QPoint(1, 1), to,
                  to.CellToRect(9, nRow, false).center()),
             Qt::MoveAction);
    // Column 9's upper sub-row is comment 2 in the target ledger.
    QCOMPARE(Comment(other, D(2024, 6, 3), 2), QStringLiteral("正午"));
    QCOMPARE(Comment(source, D(2024, 6, 3)), QString());
    // The source ledger records its side of the move as a delete in its own history.
    QCOMPARE(source.m_memo.m_dailyActions.back()->m_nKind, int(MA_DELETE));
}

void TestMemoView::clearUndoRedo()
{
    SetExtended(true);
    CCofferDoc doc;
    CDailyRec rec = Memo(D(2024, 6, 3), QStringLiteral("○"), QStringLiteral("出張"), {QStringLiteral("大阪")});
    rec.SetFieldText(MF_OVERTIME, u"超勤2");
    LoadMemos(doc, {rec});
    CMemoView view(doc);
    QVERIFY(Show(view));
    QVERIFY(view.ExecuteCommand(ID_PERIOD_YEAR));
    const int nRow = RowOf(view, D(2024, 6, 3));
    // Date, weather and work columns: the date stays, the overtime too.
    Select(view, 0, nRow, 2, nRow + 1);
    QVERIFY(view.ExecuteCommand(ID_EDIT_CLEAR));
    QCOMPARE(Field(doc, D(2024, 6, 3), MF_WEATHER), QString());
    QCOMPARE(Field(doc, D(2024, 6, 3), MF_WORK), QString());
    QCOMPARE(Field(doc, D(2024, 6, 3), MF_OVERTIME), QStringLiteral("超勤2"));
    QCOMPARE(doc.m_memo.m_dailyActions.back()->m_nKind, int(MA_DELETE));
    QVERIFY(doc.IsModified());
    QVERIFY(view.ExecuteCommand(ID_EDIT_UNDO));
    QCOMPARE(Field(doc, D(2024, 6, 3), MF_WORK), QStringLiteral("出張"));
    // Undoing the only change returns the document to its unmodified state.
    QVERIFY(!doc.IsModified());
    QVERIFY(Enabled(view, ID_EDIT_REDO));
    QVERIFY(view.ExecuteCommand(ID_EDIT_REDO));
    QCOMPARE(Field(doc, D(2024, 6, 3), MF_WEATHER), QString());
    // Clearing empty cells records nothing; a cut copies first.
    QVERIFY(view.ExecuteCommand(ID_EDIT_CLEAR));
    // After undo and redo the history still holds one action, and clearing cells that are already
    // empty adds none.
    QCOMPARE(doc.m_memo.m_dailyActions.size(), std::size_t(1));
    view.SetCurCell(8, nRow, 0, 0);
    QVERIFY(view.ExecuteCommand(ID_EDIT_CUT));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("大阪"));
    QCOMPARE(Comment(doc, D(2024, 6, 3)), QString());
    QCOMPARE(doc.m_memo.m_dailyActions.back()->m_nKind, int(MA_CUT));
}

void TestMemoView::undoOfCalendarEditShowsTheCalendar()
{
    SetExtended(true);
    CCofferDoc doc;
    CMemoView view(doc);
    QVERIFY(Show(view));
    // The extended view starts with the year's list.
    QCOMPARE(view.Layout(), int(ML_YEAR));
    QVERIFY(view.ExecuteCommand(ID_PERIOD_MONTH));
    view.OnNaviDate(D(2024, 3, 5));
    QVERIFY(view.ExecuteCommand(ID_EDIT_INPUT));
    support::TypeText(view.TextEditor(), QStringLiteral("歯医者"));
    view.TextEditor()->End(true);
    QVERIFY(view.ExecuteCommand(ID_PERIOD_ALL));
    QCOMPARE(view.Layout(), int(ML_ALL));
    view.OnNaviDate(D(2024, 3, 5));
    // Undo of an edit made in the calendar switches back to the calendar on the edited day, even
    // from another layout.
    QVERIFY(view.ExecuteCommand(ID_EDIT_UNDO));
    QCOMPARE(view.Layout(), int(ML_MONTH));
    QCOMPARE(view.DateUnderCursor(), D(2024, 3, 5));
    QCOMPARE(view.StartDate(), D(2024, 3, 1));
    // The empty record the edit made stays; the list of all days would show nothing.
    QVERIFY(doc.m_memo.FindMemo(D(2024, 3, 5))->IsEmpty());
}

void TestMemoView::contextMenu_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QList<int>>("items");
    // A 0 in the list marks a separator; the extended menu adds import and export after one.
    QTest::newRow("popup 319") << false
                               << QList<int>{ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR, ID_EDIT_MODIFY};
    QTest::newRow("popup 369") << true
                               << QList<int>{ID_EDIT_CUT,    ID_EDIT_COPY, ID_EDIT_PASTE,  ID_EDIT_CLEAR,
                                             ID_EDIT_MODIFY, 0,            ID_MEMO_IMPORT, ID_MEMO_EXPORT};
}

void TestMemoView::contextMenu()
{
    QFETCH(bool, extended);
    QFETCH(QList<int>, items);
    SetExtended(extended);
    CCofferDoc doc;
    CMemoView view(doc);
    QMenu menu;
    // The menu is only built, never shown; each action carries its command id in data().
    view.BuildContextMenu(menu);
    QList<int> ids;
    for (QAction* pAction : menu.actions())
        ids << (pAction->isSeparator() ? 0 : pAction->data().toInt());
    QCOMPARE(ids, items);
    QCOMPARE(menu.actions().at(3)->text(), QStringLiteral("削除(&D)"));
    // Paste, at index 2, is disabled because init emptied the clipboard.
    QVERIFY(!menu.actions().at(2)->isEnabled());
}

void TestMemoView::drawsHolidaysAndNeighbours()
{
    CCofferDoc doc;
    LoadMemos(doc, {Memo(D(2019, 5, 2), QStringLiteral("○"), QStringLiteral("出張"), {QStringLiteral("大阪")})});
    CMemoView view(doc);
    QVERIFY(Show(view, 980, 700));
    view.OnNaviDate(D(2019, 5, 20));
    const QImage image = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Setting MEMOVIEW_SHOT saves the drawing to that path for inspection.
    if (qEnvironmentVariableIsSet("MEMOVIEW_SHOT"))
        image.save(qEnvironmentVariable("MEMOVIEW_SHOT"));
    // The day number's corner of a cell: red (slot 6) for a holiday or a Sunday, the text
    // colour (slot 1) otherwise, pale (4, or 7 for red days) in the neighbouring months.
    const auto corner = [&](int nCol, int nRow) {
        const QRect rc = view.CellToRect(nCol, nRow, false);
        // The top-left fifth of the width and quarter of the height, where the day number is
        // drawn.
        return QRect(rc.left(), rc.top(), rc.width() / 5, rc.height() / 4);
    };
    // 28 April 2019 is a Sunday of April (top-left), 3 May 憲法記念日, 8 May a Wednesday.
    QVERIFY(CountColor(image, corner(0, 0), SlotColor(7)) > 0);
    // May 2019 starts on a Wednesday, so row 0 runs 28 April to 4 May and column 5 is Friday 3
    // May.
    QVERIFY(CountColor(image, corner(5, 0), SlotColor(6)) > 0);
    QCOMPARE(CountColor(image, corner(3, 1), SlotColor(6)), 0);
    QVERIFY(CountColor(image, corner(3, 1), SlotColor(1)) > 0);
    // Row 5 runs 2–8 June, so column 4 is Thursday 6 June, drawn in the pale colour of the next
    // month.
    QVERIFY(CountColor(image, corner(4, 5), SlotColor(4)) > 0);
    // 2 May, 国民の休日 with a memo: the holiday's name at the bottom of the cell.
    const QRect rc2 = view.CellToRect(4, 0, false);
    QVERIFY(CountColor(image, QRect(rc2.left(), rc2.bottom() - rc2.height() / 4, rc2.width(), rc2.height() / 4),
                       SlotColor(6))
            > 0);
    // The cursor's day (20 May) on the selection colour.
    const QRect rcSel = view.CellToRect(1, 3, false);
    // Row 3 runs 19–25 May and column 1 is Monday the 20th; inset by two pixels, more than half
    // the cell's area must carry the selection colour.
    QVERIFY(CountColor(image, rcSel.adjusted(2, 2, -2, -2), SlotColor(2)) > rcSel.width() * rcSel.height() / 2);
    QCOMPARE(view.GetHoliday(D(2019, 5, 1)), QStringLiteral("即位の日"));
}

QTEST_MAIN(TestMemoView)
#include "tst_memoview.moc"
