// Finding lines in the running program: the register's moves, find, extraction with its result
// list and new ledger, and the balance list, each reached as the menu, the toolbar, a key or
// the navigation pane reaches it.
#include "AppStart.h"

#include "app/ChildFrame.h"
#include "app/DatePickerPopup.h"
#include "app/LedgerSession.h"
#include "app/NaviPane.h"
#include "command/CommandIds.h"
#include "command/CommandTable.h"
#include "grid/GridFlags.h"
#include "grid/Range.h"
#include "model/ColumnKind.h"
#include "persist/DocumentFile.h"
#include "platform/RecordingMessageSink.h"
#include "platform/StringTable.h"
#include "register/CofferView.h"
#include "register/PickResult.h"
#include "register/PickupListDlg.h"
#include "register/RecPickDlg.h"
#include "register/RegNavigator.h"
#include "summary/PeriodMode.h"
#include "tests/support/KeyInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <functional>

namespace {

using support::Line;
using support::U;

enum : int { CAT_CARRY = 1, CAT_FOOD = 3, CAT_SAVINGS = 14, CAT_BUDGET = 16 };
// The register's default layout: date, in, out, balance, account, category, description.
enum : int { C_DATE = 0, C_BALANCE = 3, C_DESC = 6 };

constexpr PackedDate D(int y, int m, int d)
{
    return MakeDate(y, m, d);
}

// Lines from 2023/11 to 2024/6 with empty months between; line 5 states a wrong balance and
// line 6 budgets a category that does not exist, which marks both.
std::vector<CReceipt> Ledger()
{
    return {Line(D(2023, 11, 3), 0, CAT_FOOD, -U(100), QStringLiteral("a")),
            Line(D(2023, 11, 20), 0, CAT_FOOD, -U(100), QStringLiteral("b")),
            Line(D(2024, 1, 10), 0, CAT_FOOD, -U(100), QStringLiteral("c；ATM"), CAT_SAVINGS, U(100)),
            Line(D(2024, 3, 1), 0, CAT_FOOD, -U(100), QStringLiteral("牛乳")),
            Line(D(2024, 3, 15), 0, CAT_FOOD, -U(100), QStringLiteral("パン")),
            Line(D(2024, 3, 20), 0, CAT_CARRY, U(99999)),
            Line(D(2024, 5, 0), 0, CAT_BUDGET, -U(3000), QStringLiteral("宇宙")),
            Line(D(2024, 5, 20), 0, CAT_FOOD, -U(100), QStringLiteral("牛乳")),
            Line(D(2024, 5, 25), 1, CAT_FOOD, -U(3), QStringLiteral("e")),
            Line(D(2024, 6, 2), 0, CAT_FOOD, -U(100), QStringLiteral("f"))};
}

CCofferView* ActiveRegister(CCofferApp& app)
{
    CChildFrame* pChild = app.MainFrame()->ActiveChildFrame();
    return pChild ? qobject_cast<CCofferView*>(pChild->View()) : nullptr;
}

// The ledger line and column of the cursor.
QPoint Cursor(const CCofferView& view)
{
    const QPoint frame = view.Selection().FrameCell();
    return QPoint(frame.x(), view.FirstLine() + frame.y());
}

// Runs the frame's action for a command as the menu and the toolbar do; false when disabled.
bool Trigger(CMainFrame* pFrame, int nID)
{
    pFrame->OnIdle();
    QAction* pAction = pFrame->Action(nID);
    if (pAction == nullptr || !pAction->isEnabled())
        return false;
    pAction->trigger();
    return true;
}

CPickCriteria Criteria(int nCat, const QString& strText, bool bWhole = false)
{
    CPickCriteria criteria;
    criteria.m_nCat = nCat;
    criteria.m_strText = strText;
    criteria.m_bWhole = bWhole;
    return criteria;
}

} // namespace

class TestFindCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void commandsAreAvailable();
    void monthStepsKeepTheTarget();
    void yearStepsAndEdges();
    void datePickerKeepsTheTargetsDay();
    void paneDateGoesToDate();
    void nextErrorWraps();
    void findNextAndPreviousWrap();
    void findSwitchesPeriodForWholeLedger();
    void emptyCriteriaStartAtTheCursorLine();
    void extractionMakesANewLedger();
    void extractionWithTheRealDialogs();
    void extractionRefusals();
    void balanceListFromThePane();
    void historyLivesInTheSettingsStore();

private:
    std::unique_ptr<CCofferApp> Start();

    std::unique_ptr<support::CAppTestEnv> m_pEnv;
};

void TestFindCommands::init()
{
    m_pEnv = std::make_unique<support::CAppTestEnv>();
}

void TestFindCommands::cleanup()
{
    CCofferView::SetPickAsk({});
    CCofferView::SetResultListAsk({});
    m_pEnv.reset();
}

std::unique_ptr<CCofferApp> TestFindCommands::Start()
{
    // Opened from a file, as the user opens a ledger.
    const QString strPath = m_pEnv->Dir().filePath(QStringLiteral("ledger.ldr"));
    CCofferDoc doc;
    support::Fill(doc, Ledger(), support::Currencies(2));
    if (!CDocumentFile::Save(doc, strPath))
        return nullptr;
    return support::StartApp({strPath});
}

void TestFindCommands::commandsAreAvailable()
{
    auto pApp = Start();
    QVERIFY(pApp);
    CMainFrame* pFrame = pApp->MainFrame();
    pFrame->OnIdle();
    for (int nID : {ID_EDIT_FIND, ID_EDIT_FIND_NEXT, ID_EDIT_FIND_PREV, ID_EDIT_EXTRACT, ID_EDIT_BALANCE_LIST,
                    ID_MOVE_FIRST, ID_MOVE_LAST, ID_MOVE_PREV_YEAR, ID_MOVE_NEXT_YEAR, ID_MOVE_PREV_MONTH,
                    ID_MOVE_NEXT_MONTH, ID_MOVE_DATE}) {
        QAction* pAction = pFrame->Action(nID);
        QVERIFY2(pAction != nullptr && pAction->isEnabled(), qPrintable(QString::number(nID)));
    }
    QVERIFY(pFrame->Router().Query(ID_MOVE_NEXT_ERROR).m_bEnabled);
    QVERIFY(pFrame->Router().Query(ID_MOVE_DATE_AT).m_bEnabled);
    QVERIFY(pFrame->NaviPane()->ToolBarAction(ID_NAVI_EXTRACT)->isEnabled());
}

void TestFindCommands::monthStepsKeepTheTarget()
{
    auto pApp = Start();
    QVERIFY(pApp);
    CMainFrame* pFrame = pApp->MainFrame();
    CCofferView* pView = ActiveRegister(*pApp);
    QVERIFY(Trigger(pFrame, ID_PERIOD_MONTH));
    // The cursor on the line of 15 March 2024.
    pView->GoToDate(D(2024, 3, 15));
    QCOMPARE(Cursor(*pView), QPoint(0, 4));

    struct SStep
    {
        int nID;
        PackedDate period; // year and month shown
        int nLine;         // the cursor's line, -1 for an empty month
        PackedDate target;
    };
    const SStep steps[] = {
        // April has no line: it is shown empty, and the next step still goes on from the 15th.
        {ID_MOVE_NEXT_MONTH, D(2024, 4, 0), -1, D(2024, 4, 15)},
        {ID_MOVE_NEXT_MONTH, D(2024, 5, 0), 7, D(2024, 5, 15)},
        // No June line on or after the 15th: the last June line.
        {ID_MOVE_NEXT_MONTH, D(2024, 6, 0), 9, D(2024, 6, 15)},
        // Past the last line the target stays, and so does the cursor.
        {ID_MOVE_NEXT_MONTH, D(2024, 6, 0), 9, D(2024, 6, 15)},
        {ID_MOVE_PREV_MONTH, D(2024, 5, 0), 7, D(2024, 5, 15)},
        {ID_MOVE_PREV_MONTH, D(2024, 4, 0), -1, D(2024, 4, 15)},
        {ID_MOVE_PREV_MONTH, D(2024, 3, 0), 4, D(2024, 3, 15)},
    };
    for (const SStep& step : steps) {
        QVERIFY(Trigger(pFrame, step.nID));
        QCOMPARE(pView->PeriodDate() >> 8, step.period >> 8);
        QCOMPARE(pView->TargetDate(), step.target);
        if (step.nLine < 0)
            QCOMPARE(pView->LineCount(), 0);
        else
            QCOMPARE(Cursor(*pView), QPoint(0, step.nLine));
        // The pane shows the month stepped to.
        QCOMPARE(pView->NaviState().date, step.target);
    }
}

void TestFindCommands::yearStepsAndEdges()
{
    auto pApp = Start();
    QVERIFY(pApp);
    CMainFrame* pFrame = pApp->MainFrame();
    CCofferView* pView = ActiveRegister(*pApp);
    QVERIFY(Trigger(pFrame, ID_PERIOD_MONTH));
    pView->GoToDate(D(2024, 6, 15));
    // One year back from past the last line: June 2023, before the first month, shows November
    // 2023; the cursor goes to the first line at or after the target.
    QVERIFY(Trigger(pFrame, ID_MOVE_PREV_YEAR));
    QCOMPARE(pView->TargetDate(), D(2023, 6, 15));
    QCOMPARE(pView->PeriodDate() >> 8, D(2023, 11, 0) >> 8);
    QCOMPARE(Cursor(*pView), QPoint(0, 0));
    // The pane shows the month on screen, not the remembered target before the first line.
    pFrame->OnIdle();
    QCOMPARE(pFrame->NaviPane()->DisplayedDate() >> 8, D(2023, 11, 0) >> 8);
    QVERIFY(Trigger(pFrame, ID_MOVE_NEXT_YEAR));
    QCOMPARE(pView->TargetDate(), D(2024, 6, 15));
    QCOMPARE(Cursor(*pView), QPoint(0, 9));

    // In the year display a step shows the year of the target.
    QVERIFY(Trigger(pFrame, ID_PERIOD_YEAR));
    pView->GoToDate(D(2023, 11, 20));
    QCOMPARE(Cursor(*pView), QPoint(0, 1));
    QVERIFY(Trigger(pFrame, ID_MOVE_NEXT_YEAR));
    QCOMPARE(DateYear(pView->PeriodDate()), 2024);
    QCOMPARE(Cursor(*pView), QPoint(0, 9));

    // First and last keep the cursor's column; a click forgets the target.
    pView->GoToRow(C_DESC, 3);
    QVERIFY(Trigger(pFrame, ID_MOVE_FIRST));
    QCOMPARE(Cursor(*pView), QPoint(C_DESC, 2));
    QCOMPARE(pView->TargetDate(), 0);
    QVERIFY(Trigger(pFrame, ID_MOVE_LAST));
    QCOMPARE(Cursor(*pView), QPoint(C_DESC, 9));
    QVERIFY(Trigger(pFrame, ID_MOVE_PREV_MONTH));
    QVERIFY(pView->TargetDate() != 0);
    const QRect rc = pView->CellToRect(C_DATE, 0, false);
    QTest::mouseClick(pView->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
    QCOMPARE(pView->TargetDate(), 0);
}

void TestFindCommands::datePickerKeepsTheTargetsDay()
{
    auto pApp = Start();
    QVERIFY(pApp);
    CMainFrame* pFrame = pApp->MainFrame();
    CCofferView* pView = ActiveRegister(*pApp);
    CDatePickerPopup* pPicker = pFrame->DatePicker();
    const QDate defaultFirst = pPicker->minimumDate();
    QVERIFY(Trigger(pFrame, ID_PERIOD_MONTH));
    pView->GoToDate(D(2024, 1, 31));
    QVERIFY(Trigger(pFrame, ID_MOVE_NEXT_MONTH));
    QCOMPARE(pView->TargetDate(), D(2024, 2, 31));

    // The toolbar's 日付指定: the calendar shows 29 February within the ledger's months.
    QVERIFY(Trigger(pFrame, ID_MOVE_DATE));
    QVERIFY(pPicker->isVisible());
    QCOMPARE(pPicker->selectedDate(), QDate(2024, 2, 29));
    QCOMPARE(pPicker->minimumDate(), QDate(2023, 11, 1));
    QCOMPARE(pPicker->maximumDate(), QDate(2024, 6, 30));
    // Closed without a choice: the target keeps its 31st for the next step.
    QTest::keyClick(pPicker, Qt::Key_Escape);
    QVERIFY(!pPicker->isVisible());
    QCOMPARE(pPicker->minimumDate(), defaultFirst);
    QCOMPARE(pView->TargetDate(), D(2024, 2, 31));
    QVERIFY(Trigger(pFrame, ID_MOVE_NEXT_MONTH));
    QCOMPARE(pView->TargetDate(), D(2024, 3, 31));
    QCOMPARE(Cursor(*pView), QPoint(0, 5));

    // A day chosen is gone to, and stays the target.
    QVERIFY(Trigger(pFrame, ID_MOVE_DATE));
    Q_EMIT pPicker->clicked(QDate(2024, 5, 25));
    QVERIFY(!pPicker->isVisible());
    QCOMPARE(pView->PeriodDate() >> 8, D(2024, 5, 0) >> 8);
    QCOMPARE(Cursor(*pView), QPoint(0, 8));
    QCOMPARE(pView->TargetDate(), D(2024, 5, 25));

    // 32782 opens it at the view's own corner.
    QVERIFY(pFrame->Execute(ID_MOVE_DATE_AT));
    QVERIFY(pPicker->isVisible());
    QCOMPARE(pPicker->pos(), pView->viewport()->mapToGlobal(QPoint(pView->Geometry().Cols().FixedSum() + 5,
                                                                    pView->Geometry().Rows().FixedSum() + 5)));
    pPicker->hide();
}

void TestFindCommands::paneDateGoesToDate()
{
    auto pApp = Start();
    QVERIFY(pApp);
    CMainFrame* pFrame = pApp->MainFrame();
    CCofferView* pView = ActiveRegister(*pApp);
    QVERIFY(Trigger(pFrame, ID_PERIOD_MONTH));
    // The pane's calendar (0x8003): a date between two lines goes to the later one; a date past
    // the last line to the last line, in the last month.
    Q_EMIT pFrame->NaviPane()->DateChosen(D(2024, 3, 10));
    QTRY_COMPARE(Cursor(*pView), QPoint(0, 4));
    QCOMPARE(pView->TargetDate(), D(2024, 3, 10));
    Q_EMIT pFrame->NaviPane()->DateChosen(D(2025, 1, 1));
    QTRY_COMPARE(Cursor(*pView), QPoint(0, 9));
    QCOMPARE(pView->PeriodDate() >> 8, D(2024, 6, 0) >> 8);
}

void TestFindCommands::nextErrorWraps()
{
    auto pApp = Start();
    QVERIFY(pApp);
    CMainFrame* pFrame = pApp->MainFrame();
    CCofferView* pView = ActiveRegister(*pApp);
    pView->GoToRow(C_DATE, 0);
    const QPoint expected[] = {QPoint(C_BALANCE, 5), QPoint(C_DESC, 6), QPoint(C_BALANCE, 5)};
    for (const QPoint& cell : expected) {
        QVERIFY(pFrame->Execute(ID_MOVE_NEXT_ERROR));
        QCOMPARE(Cursor(*pView), cell);
    }
    // In March alone the one mark is found, then nothing else: the cursor stays.
    QVERIFY(Trigger(pFrame, ID_PERIOD_MONTH));
    pView->GoToDate(D(2024, 3, 1));
    QVERIFY(pFrame->Execute(ID_MOVE_NEXT_ERROR));
    QCOMPARE(Cursor(*pView), QPoint(C_BALANCE, 5));
    QVERIFY(pFrame->Execute(ID_MOVE_NEXT_ERROR));
    QCOMPARE(Cursor(*pView), QPoint(C_BALANCE, 5));
}

void TestFindCommands::findNextAndPreviousWrap()
{
    auto pApp = Start();
    QVERIFY(pApp);
    CMainFrame* pFrame = pApp->MainFrame();
    pFrame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(pFrame));
    CCofferView* pView = ActiveRegister(*pApp);
    pView->setFocus();
    CRecordingMessageSink sink;
    CCofferView::SetPickAsk([](CPickCriteria& criteria, bool bFind) {
        criteria = Criteria(-1, QStringLiteral("牛乳"));
        return bFind;
    });
    pView->GoToRow(C_DATE, 0);
    QVERIFY(Trigger(pFrame, ID_EDIT_FIND));
    QCOMPARE(Cursor(*pView), QPoint(C_DESC, 3));
    QVERIFY(sink.m_boxes.isEmpty());
    // F3 on, wrapping to the first match; Shift+F3 back, wrapping to the last.
    const struct {
        Qt::KeyboardModifiers mods;
        int nLine;
    } keys[] = {{Qt::NoModifier, 7}, {Qt::NoModifier, 3}, {Qt::ShiftModifier, 7}, {Qt::ShiftModifier, 3}};
    for (const auto& key : keys) {
        pFrame->OnIdle();
        QTest::keyClick(pView, Qt::Key_F3, key.mods);
        QCOMPARE(Cursor(*pView), QPoint(C_DESC, key.nLine));
    }

    // Nothing found: the dialog's find says so, find next stays silent.
    CCofferView::SetPickAsk([](CPickCriteria& criteria, bool) {
        criteria = Criteria(-1, QStringLiteral("米"));
        return true;
    });
    QVERIFY(Trigger(pFrame, ID_EDIT_FIND));
    QVERIFY(sink.LastWas(IDS_NOT_FOUND));
    QCOMPARE(Cursor(*pView), QPoint(C_DESC, 3));
    sink.Clear();
    QVERIFY(Trigger(pFrame, ID_EDIT_FIND_NEXT));
    QVERIFY(sink.m_boxes.isEmpty());
}

void TestFindCommands::findSwitchesPeriodForWholeLedger()
{
    auto pApp = Start();
    QVERIFY(pApp);
    CMainFrame* pFrame = pApp->MainFrame();
    CCofferView* pView = ActiveRegister(*pApp);
    QVERIFY(Trigger(pFrame, ID_PERIOD_MONTH));
    pView->GoToDate(D(2024, 3, 1));
    pView->GoToRow(C_DESC, 0);
    // Within March the only match is the cursor's own line, found again after wrapping.
    CCofferView::SetPickAsk([](CPickCriteria& criteria, bool) {
        criteria = Criteria(-1, QStringLiteral("牛乳"));
        return true;
    });
    QVERIFY(Trigger(pFrame, ID_EDIT_FIND));
    QCOMPARE(Cursor(*pView), QPoint(C_DESC, 3));
    // Over the whole ledger the next match lies in May, which is shown.
    CCofferView::SetPickAsk([](CPickCriteria& criteria, bool) {
        criteria = Criteria(-1, QStringLiteral("牛乳"), true);
        return true;
    });
    QVERIFY(Trigger(pFrame, ID_EDIT_FIND));
    QCOMPARE(pView->PeriodDate() >> 8, D(2024, 5, 0) >> 8);
    QCOMPARE(Cursor(*pView), QPoint(C_DESC, 7));
}

void TestFindCommands::emptyCriteriaStartAtTheCursorLine()
{
    auto pApp = Start();
    QVERIFY(pApp);
    CMainFrame* pFrame = pApp->MainFrame();
    CCofferView* pView = ActiveRegister(*pApp);
    // Empty criteria match every line. From a cell left of the description column the search
    // starts at the cursor's own line, so find next stays on it and only moves to its
    // description; from the description column on it moves to the next line.
    QCOMPARE(pView->FindCriteria().HasCriterion(), false);
    pView->GoToRow(C_DATE, 2);
    QVERIFY(Trigger(pFrame, ID_EDIT_FIND_NEXT));
    QCOMPARE(Cursor(*pView), QPoint(C_DESC, 2));
    QVERIFY(Trigger(pFrame, ID_EDIT_FIND_NEXT));
    QCOMPARE(Cursor(*pView), QPoint(C_DESC, 3));
    QVERIFY(Trigger(pFrame, ID_EDIT_FIND_PREV));
    QCOMPARE(Cursor(*pView), QPoint(C_DESC, 2));
}

void TestFindCommands::extractionMakesANewLedger()
{
    auto pApp = Start();
    QVERIFY(pApp);
    CMainFrame* pFrame = pApp->MainFrame();
    CCofferDoc& source = pApp->Sessions().first()->Document();
    bool bWholeOffered = false;
    CCofferView::SetPickAsk([&bWholeOffered](CPickCriteria& criteria, bool bFind) {
        bWholeOffered = criteria.m_bWhole && !bFind;
        criteria = Criteria(CAT_SAVINGS, QString(), true);
        return true;
    });
    QStringList shown;
    CCofferView::SetResultListAsk([&shown](const CPickResult& result, bool bBalanceList) {
        for (int i = 0; i < result.Count(); ++i)
            shown.append(result.CellText(i, COL_CATEGORY) + u' ' + result.CellText(i, COL_ACCOUNT));
        return bBalanceList ? 0 : int(CPickupListDlg::RESULT_NEW_LEDGER);
    });
    QVERIFY(Trigger(pFrame, ID_EDIT_EXTRACT));
    QVERIFY(bWholeOffered);
    // The transfer's counter category became the copy's category, its amount 2 its amount.
    QCOMPARE(shown, QStringList{QStringLiteral("預貯金 \\100")});
    QCOMPARE(pApp->Sessions().size(), 2);
    QVERIFY(source.m_picked.empty());
    CLedgerSession* pNew = pApp->Sessions().last();
    const CCofferDoc& made = pNew->Document();
    QCOMPARE(made.GetLineCount(), 1);
    QCOMPARE(made.GetLine(0)->m_nCat, std::uint8_t(CAT_SAVINGS));
    QCOMPARE(made.GetLine(0)->m_nAmount, U(100));
    QVERIFY(made.Currencies() == source.Currencies());
    QVERIFY(made.Categories() == source.Categories());
    QVERIFY(pNew->IsModified());
    QCOMPARE(pFrame->ActiveChildFrame()->Session(), pNew);

    // Saved and opened again, it holds exactly the result.
    const QString strPath = m_pEnv->Dir().filePath(QStringLiteral("result.ldr"));
    pApp->SetSavePathPrompt([strPath](const QString&) { return strPath; });
    QVERIFY(Trigger(pFrame, ID_FILE_SAVE));
    QVERIFY(!pNew->IsModified());
    CCofferDoc reopened;
    QVERIFY(CDocumentFile::Open(reopened, strPath));
    QCOMPARE(reopened.GetLineCount(), 1);
    QCOMPARE(reopened.GetCellText(0, COL_DESCRIPTION, false, false), QStringLiteral("c；ATM"));
    QCOMPARE(reopened.GetCellText(0, COL_CATEGORY, false, false), QStringLiteral("預貯金"));
    QCOMPARE(reopened.Currencies().size(), std::size_t(2));
}

void TestFindCommands::extractionWithTheRealDialogs()
{
    auto pApp = Start();
    QVERIFY(pApp);
    CMainFrame* pFrame = pApp->MainFrame();
    CCofferView* pView = ActiveRegister(*pApp);
    // Lines 3 .. 7 selected: the search is narrowed to them and the whole ledger is not offered.
    pView->Selection().SetRange(CRange::WholeRows(3, 7));
    QStringList rows;
    bool bWhole = true;
    QTimer::singleShot(0, [&] {
        auto* pDlg = qobject_cast<CRecPickDlg*>(QApplication::activeModalWidget());
        QVERIFY(pDlg != nullptr);
        QCOMPARE(pDlg->windowTitle(), QStringLiteral("データの抽出"));
        bWhole = pDlg->WholeCheck()->isChecked();
        pDlg->CategoryList()->setCurrentIndex(CAT_FOOD);
        QTimer::singleShot(0, [&] {
            auto* pList = qobject_cast<CPickupListDlg*>(QApplication::activeModalWidget());
            QVERIFY(pList != nullptr);
            QCOMPARE(pList->windowTitle(), QStringLiteral("抽出結果"));
            for (int i = 0; i < pList->List()->model()->rowCount(); ++i)
                rows.append(pList->List()->model()->index(i, C_DESC).data().toString());
            pList->Button(CPickupListDlg::IDC_NEW_LEDGER)->click();
        });
        pDlg->Button(IDOK)->click();
    });
    // The navigation pane's extraction button re-sends 32794.
    pFrame->OnIdle();
    QAction* pPaneAction = pFrame->NaviPane()->ToolBarAction(ID_NAVI_EXTRACT);
    QVERIFY(pPaneAction->isEnabled());
    pPaneAction->trigger();
    QVERIFY(!bWhole);
    QCOMPARE(rows, QStringList({"牛乳", "パン", "牛乳"}));
    QCOMPARE(pApp->Sessions().size(), 2);
    QCOMPARE(support::Descriptions(pApp->Sessions().last()->Document()), rows);
    QCOMPARE(CRecPickDlg::History().Entries().first(), QStringLiteral("\t食料\t\t"));
}

void TestFindCommands::extractionRefusals()
{
    auto pApp = Start();
    QVERIFY(pApp);
    CMainFrame* pFrame = pApp->MainFrame();
    CCofferView* pView = ActiveRegister(*pApp);
    CRecordingMessageSink sink;
    bool bAsked = false;
    CCofferView::SetPickAsk([&bAsked](CPickCriteria& criteria, bool) {
        bAsked = true;
        criteria = Criteria(0, QString(), true);
        return true;
    });
    // 備考 is no line's category or counter category here: nothing to show.
    QVERIFY(Trigger(pFrame, ID_EDIT_EXTRACT));
    QVERIFY(sink.LastWas(IDS_NO_DATA_TO_SHOW));
    QCOMPARE(pApp->Sessions().size(), 1);
    // Two ranges: refused before any dialog.
    bAsked = false;
    pView->Selection().SetRange(CRange::WholeRows(0, 0));
    pView->Selection().SetCell(SELF_ADD, C_DATE, 3);
    QVERIFY(pView->Selection().GetRangeCount() > 1);
    QVERIFY(Trigger(pFrame, ID_EDIT_EXTRACT));
    QVERIFY(sink.LastWas(IDS_MULTI_RANGE));
    QVERIFY(!bAsked);
    QVERIFY(Trigger(pFrame, ID_EDIT_BALANCE_LIST));
    QVERIFY(sink.LastWas(IDS_MULTI_RANGE));
}

void TestFindCommands::balanceListFromThePane()
{
    auto pApp = Start();
    QVERIFY(pApp);
    CMainFrame* pFrame = pApp->MainFrame();
    QStringList rows;
    bool bBalance = false;
    CCofferView::SetResultListAsk([&](const CPickResult& result, bool bBalanceList) {
        bBalance = bBalanceList;
        for (int i = 0; i < result.Count(); ++i)
            rows.append(QStringList{result.CellText(i, COL_CATEGORY), result.CellText(i, COL_ACCOUNT),
                                    result.CellText(i, COL_BALANCE), result.CellText(i, COL_DESCRIPTION)}
                            .join(u'|'));
        return int(CPickupListDlg::RESULT_NEW_LEDGER);
    });
    pFrame->OnIdle();
    pFrame->NaviPane()->ToolBarAction(ID_NAVI_BALANCE_LIST)->trigger();
    QVERIFY(bBalance);
    QCOMPARE(rows, QStringList({"繰越||\\99,799|", "預貯金|-\\100|\\99,699|ATM", "繰越||-$3.00|"}));
    // No ledger is made of balances.
    QCOMPARE(pApp->Sessions().size(), 1);
}

void TestFindCommands::historyLivesInTheSettingsStore()
{
    {
        const std::unique_ptr<QSettings> pStore = CSettingsStore::Open();
        pStore->setValue(QStringLiteral("PickList/Count"), 1);
        pStore->setValue(QStringLiteral("PickList/Fmt0"), QStringLiteral("\t\t\tパン"));
    }
    auto pApp = Start();
    QVERIFY(pApp);
    QCOMPARE(CRecPickDlg::History().Entries(), QStringList{QStringLiteral("\t\t\tパン")});
    CCofferView* pView = ActiveRegister(*pApp);
    QTimer::singleShot(0, [] {
        auto* pDlg = qobject_cast<CRecPickDlg*>(QApplication::activeModalWidget());
        QVERIFY(pDlg != nullptr);
        QCOMPARE(pDlg->windowTitle(), QStringLiteral("検索"));
        // The last entry is offered; the user changes the text.
        QCOMPARE(pDlg->TextEdit()->text(), QStringLiteral("パン"));
        pDlg->TextEdit()->setText(QStringLiteral("牛乳"));
        pDlg->move(40, 30);
        pDlg->Button(IDOK)->click();
    });
    QVERIFY(Trigger(pApp->MainFrame(), ID_EDIT_FIND));
    QCOMPARE(pView->FindCriteria().m_strText, QStringLiteral("牛乳"));
    pApp->ExitInstance();
    const std::unique_ptr<QSettings> pStore = CSettingsStore::Open();
    QCOMPARE(pStore->value(QStringLiteral("PickList/Count")).toInt(), 2);
    QCOMPARE(pStore->value(QStringLiteral("PickList/Fmt0")).toString(), QStringLiteral("\t\t\t牛乳"));
    QCOMPARE(pStore->value(QStringLiteral("PickList/Fmt1")).toString(), QStringLiteral("\t\t\tパン"));
    QCOMPARE(pStore->value(QStringLiteral("PickList/dlgPosX")).toInt(), 40);
}

QTEST_MAIN(TestFindCommands)
#include "tst_findcommands.moc"
