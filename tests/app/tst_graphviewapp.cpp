// The graph in the program: opened from the menu command and the navigation pane, titled
// among the ledger's windows, a second window starting as the first, driven by the pane.
#include "AppStart.h"

#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/LedgerSession.h"
#include "app/NaviPane.h"
#include "command/CommandIds.h"
#include "grid/PrintJob.h"
#include "model/CofferDoc.h"
#include "persist/DocumentFile.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "summary/GraphView.h"
#include "summary/PeriodMode.h"
#include "tests/register/PdfPages.h"
#include "tests/support/LedgerBuilder.h"

#include <QAction>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Gives the frame's view as a graph, or nullptr when the frame is null or its view is of another
// kind, because dynamic_cast yields nullptr on a mismatch. The null result also tells the tests
// that the register, not the graph, is in front.
CGraphView* GraphViewOf(CChildFrame* pFrame)
{
    return pFrame != nullptr ? dynamic_cast<CGraphView*>(pFrame->View()) : nullptr;
}

} // namespace

// Each test starts its own program through Start or support::StartApp, and the returned unique_ptr
// ends that program when the test returns.
class TestGraphViewApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensFromTheMenuAndThePane();
    void windowsAreNumbered();
    void commandsReachTheView();
    void paneDrivesTheView();
    void printsFromTheMenu();
    void categoryPageOfAnOpenedLedger();

private:
    // The started program with a two-currency ledger from 2023/11 to 2024/3 in front.
    std::unique_ptr<CCofferApp> Start();

    // Owned environment. categoryPageOfAnOpenedLedger writes its ledger file into this
    // environment's directory.
    std::unique_ptr<support::CAppTestEnv> m_pEnv;
};

void TestGraphViewApp::init()
{
    // QtTest calls init before every test function, so each test gets an environment of its own.
    m_pEnv = std::make_unique<support::CAppTestEnv>();
}

void TestGraphViewApp::cleanup()
{
    // Destroys the environment after every test function, before the next init builds a new one.
    m_pEnv.reset();
}

std::unique_ptr<CCofferApp> TestGraphViewApp::Start()
{
    // Three lines dated 2023/11/3, 2024/3/2 and 2024/3/5, each with a negative amount, with two
    // currencies from support::Currencies(2). Callers check the result for nullptr before using
    // it.
    return support::StartAppWith({support::Line(MakeDate(2023, 11, 3), 0, 3, -support::U(500)),
                                  support::Line(MakeDate(2024, 3, 2), 0, 3, -support::U(1200)),
                                  support::Line(MakeDate(2024, 3, 5), 1, 3, -support::U(10))},
                                 support::Currencies(2));
}

void TestGraphViewApp::opensFromTheMenuAndThePane()
{
    auto pApp = Start();
    QVERIFY(pApp != nullptr);
    CMainFrame* pFrame = pApp->MainFrame();
    // Finds the pane's button bound to ID_VIEW_GRAPH. Both the button and the router's query must
    // report the command enabled before the button is clicked.
    QPushButton* pButton = support::CommandButton(pFrame->NaviPane()->ViewButtons(), ID_VIEW_GRAPH);
    QVERIFY(pButton != nullptr);
    QVERIFY(pButton->isEnabled());
    QVERIFY(pFrame->Router().Query(ID_VIEW_GRAPH).m_bEnabled);

    // The pane's グラフ button.
    pButton->click();
    // OnIdle runs before any checked state is read, as in the other tests here, so the router and
    // the pane button reflect the window now in front.
    pFrame->OnIdle();
    CChildFrame* pGraph = pFrame->ActiveChildFrame();
    QVERIFY(GraphViewOf(pGraph) != nullptr);
    // Kind returns an int, so the enum is cast for QCOMPARE.
    QCOMPARE(pGraph->Kind(), int(VIEW_GRAPH));
    // The graph command is checked and the register command is not, and the pane's button mirrors
    // the graph's checked state.
    QVERIFY(pFrame->Router().Query(ID_VIEW_GRAPH).m_bChecked);
    QVERIFY(!pFrame->Router().Query(ID_VIEW_REGISTER).m_bChecked);
    QVERIFY(pButton->isChecked());

    // The menu command brings the same window back to the front.
    QVERIFY(pFrame->Execute(ID_VIEW_REGISTER));
    // The register's view is not a graph, so GraphViewOf gives nullptr here.
    QVERIFY(GraphViewOf(pFrame->ActiveChildFrame()) == nullptr);
    QVERIFY(pFrame->Execute(ID_VIEW_GRAPH));
    // Executing ID_VIEW_GRAPH again activates the existing graph frame instead of building
    // another. So the pointer matches, and the count stays at two: register plus graph.
    QCOMPARE(pFrame->ActiveChildFrame(), pGraph);
    QCOMPARE(pFrame->ChildFrames().size(), 2);
}

void TestGraphViewApp::windowsAreNumbered()
{
    auto pApp = Start();
    QVERIFY(pApp != nullptr);
    CMainFrame* pFrame = pApp->MainFrame();
    CChildFrame* pRegister = pFrame->ActiveChildFrame();
    QVERIFY(pFrame->Execute(ID_VIEW_GRAPH));
    CChildFrame* pGraph = pFrame->ActiveChildFrame();
    // The two titles match up to the colon and differ in the window number: 1 for the register
    // opened at start, 2 for the graph.
    QCOMPARE(pRegister->windowTitle(), QStringLiteral("Pennyfold1:1"));
    QCOMPARE(pGraph->windowTitle(), QStringLiteral("Pennyfold1:2"));

    // A new window on the graph is one more graph, starting where the first one stands.
    QVERIFY(pFrame->Execute(ID_PERIOD_YEAR));
    QVERIFY(pFrame->Execute(ID_MOVE_NEXT_CATEGORY));
    QVERIFY(pFrame->Execute(ID_MOVE_NEXT_CURRENCY));
    // Read after the category step, because the new window must start at this same column.
    const int nColumn = GraphViewOf(pGraph)->Column();
    QVERIFY(pFrame->Execute(ID_WINDOW_NEW));
    CChildFrame* pThird = pFrame->ActiveChildFrame();
    CGraphView* pView = GraphViewOf(pThird);
    // The new frame must hold a graph and must be a different frame from the one it copies.
    QVERIFY(pView != nullptr && pThird != pGraph);
    QCOMPARE(pView->PeriodMode(), int(PERIOD_YEAR));
    // 1 is the currency the first graph holds after its single ID_MOVE_NEXT_CURRENCY step.
    QCOMPARE(pView->Currency(), 1);
    QCOMPARE(pView->Column(), nColumn);
    // Numbering goes on with 3 for the third window.
    QCOMPARE(pThird->windowTitle(), QStringLiteral("Pennyfold1:3"));
}

void TestGraphViewApp::commandsReachTheView()
{
    auto pApp = Start();
    QVERIFY(pApp != nullptr);
    CMainFrame* pFrame = pApp->MainFrame();
    // With the register in front the category commands are dark.
    QVERIFY(!pFrame->Router().Query(ID_MOVE_NEXT_CATEGORY).m_bEnabled);
    QVERIFY(pFrame->Execute(ID_VIEW_GRAPH));
    pFrame->OnIdle();
    CGraphView* pView = GraphViewOf(pFrame->ActiveChildFrame());
    QVERIFY(pView != nullptr);
    // Expected enabled state of each command while the graph is in front. Period, month, category
    // and currency moves are on; paste, input and ID_VIEW_YEN are off.
    const struct {
        int nID;
        bool bEnabled;
    } expected[] = {{ID_PERIOD_SERIAL, true},      {ID_MOVE_PREV_MONTH, true}, {ID_MOVE_NEXT_CATEGORY, true},
                    {ID_MOVE_PREV_CATEGORY, true}, {ID_MOVE_NEXT_CURRENCY, true}, {ID_EDIT_PASTE, false},
                    {ID_EDIT_INPUT, false},        {ID_VIEW_YEN, false}};
    for (const auto& e : expected)
        QVERIFY2(pFrame->Router().Query(e.nID).m_bEnabled == e.bEnabled, qPrintable(QString::number(e.nID)));
    // In year mode, stepping by month turns off and stepping by year turns on.
    QVERIFY(pFrame->Execute(ID_PERIOD_YEAR));
    QVERIFY(!pFrame->Router().Query(ID_MOVE_PREV_MONTH).m_bEnabled);
    QVERIFY(pFrame->Router().Query(ID_MOVE_PREV_YEAR).m_bEnabled);
    const int nColumn = pView->Column();
    QVERIFY(pFrame->Execute(ID_MOVE_NEXT_CATEGORY));
    // One ID_MOVE_NEXT_CATEGORY advances the column by exactly one, for example from n to n+1.
    QCOMPARE(pView->Column(), nColumn + 1);
}

void TestGraphViewApp::paneDrivesTheView()
{
    auto pApp = Start();
    QVERIFY(pApp != nullptr);
    CMainFrame* pFrame = pApp->MainFrame();
    QVERIFY(pFrame->Execute(ID_VIEW_GRAPH));
    pFrame->OnIdle();
    CGraphView* pView = GraphViewOf(pFrame->ActiveChildFrame());
    QVERIFY(pView != nullptr);
    CNaviPane* pPane = pFrame->NaviPane();

    // The pane's all-period button. Clicking it sets PERIOD_ALL on the view, and after OnIdle the
    // button shows as checked.
    QPushButton* pAll = support::CommandButton(pPane->PeriodButtons(), ID_PERIOD_ALL);
    QVERIFY(pAll != nullptr);
    pAll->click();
    pFrame->OnIdle();
    QCOMPARE(pView->PeriodMode(), int(PERIOD_ALL));
    QVERIFY(pAll->isChecked());

    // A calendar day, a currency and a category arrive after the pane's own event.
    Q_EMIT pPane->DateChosen(MakeDate(2023, 11, 20));
    // QTRY_COMPARE keeps processing events until the value matches or its timeout runs out. A
    // plain QCOMPARE right after the emit could still read the old value.
    QTRY_COMPARE(pView->PeriodDate(), MakeDate(2023, 11, 20));
    Q_EMIT pPane->CurrencyChosen(1);
    QTRY_COMPARE(pView->Currency(), 1);
    Q_EMIT pPane->CategoryChosen(4);
    QTRY_COMPARE(pView->Column(), 4);
    // After OnIdle, the navigation state's category must equal 4, the column the pane just set.
    pFrame->OnIdle();
    QCOMPARE(pView->NaviState().nCategory, 4);
}

void TestGraphViewApp::printsFromTheMenu()
{
    auto pApp = Start();
    QVERIFY(pApp != nullptr);
    CMainFrame* pFrame = pApp->MainFrame();
    QVERIFY(pFrame->Execute(ID_VIEW_GRAPH));
    pFrame->OnIdle();
    QVERIFY(GraphViewOf(pFrame->ActiveChildFrame()) != nullptr);
    // With the graph in front, both the print and the print preview actions must be enabled.
    // QVERIFY2 names the failing id.
    for (const int nID : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW}) {
        QAction* pAction = pFrame->Action(nID);
        QVERIFY(pAction != nullptr);
        QVERIFY2(pAction->isEnabled(), qPrintable(QString::number(nID)));
    }

    // 印刷 from the menu and the toolbar: the print dialog, answered with a PDF file, gets one
    // page of graph.
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("graph.pdf"));
    int nAsked = 0;
    // Replaces the print dialog with a lambda that counts each call, points the printer at a PDF
    // file in the temporary directory and returns true as if the user confirmed.
    CPrintJob::SetPrintDialogAsk([&](QPrinter& printer, QWidget*) {
        ++nAsked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(strPath);
        return true;
    });
    pFrame->Action(ID_FILE_PRINT)->trigger();
    // The hook is cleared right after the trigger, so later code gets the normal dialog again.
    CPrintJob::SetPrintDialogAsk({});
    QCOMPARE(nAsked, 1);
    // One question and one PDF page show that the print ran once and produced a single page of
    // graph.
    QCOMPARE(PdfPageCount(strPath), 1);
}

// The 費目指定 page lists the graph's columns with its own selected, also for a ledger opened
// in the program's first tick (whose list stamps must not look like "nothing built yet").
void TestGraphViewApp::categoryPageOfAnOpenedLedger()
{
    const QString strPath = m_pEnv->Dir().filePath(QStringLiteral("kakei.ldr"));
    {
        // The document exists only inside this block. It is saved with one line in one currency
        // before the program starts.
        CCofferDoc doc;
        support::Fill(doc, {support::Line(MakeDate(2024, 3, 2), 0, 3, -support::U(1200))}, support::Currencies(1));
        QVERIFY(CDocumentFile::Save(doc, strPath));
    }
    // A tick count of 0 makes the program open the file in its first tick, the case named above.
    CClock::SetTickCount(0);
    // StartApp is given the saved path, so this program opens that ledger.
    auto pApp = support::StartApp({strPath});
    QVERIFY(pApp != nullptr);
    CMainFrame* pFrame = pApp->MainFrame();
    CNaviPane* pPane = pFrame->NaviPane();
    // The category tab is chosen before the graph opens, so its tree is the one filled for the
    // graph.
    pPane->Tabs()->setCurrentIndex(CNaviPane::TAB_CATEGORY);
    QVERIFY(pFrame->Execute(ID_VIEW_GRAPH));
    pFrame->OnIdle();
    CGraphView* pView = GraphViewOf(pFrame->ActiveChildFrame());
    QVERIFY(pView != nullptr);
    QTreeWidget* pTree = pPane->CategoryTree();
    // More than one item rules out an empty or single-entry list.
    QVERIFY(pTree->topLevelItemCount() > 1);
    // The tree has one top-level item for each of the view's category titles.
    QCOMPARE(pTree->topLevelItemCount(), pView->NaviCategoryTitles().size());
    QVERIFY(pTree->currentItem() != nullptr);
    // The current item's text equals the title at the view's column, so the pane selects the
    // graph's own column.
    QCOMPARE(pTree->currentItem()->text(0), pView->NaviCategoryTitles().at(pView->Column()));
}

// QTEST_MAIN supplies main, which creates the application object and runs each private slot as a
// test.
QTEST_MAIN(TestGraphViewApp)
#include "tst_graphviewapp.moc"
