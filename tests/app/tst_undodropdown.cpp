/*
 * Checks the undo and redo drop-down lists on the toolbar, working on a ledger with rows a, b and
 * c plus four recorded actions. init starts the program and pushes those actions before every
 * test, so each test begins with four undo steps and nothing to redo. DropDown clicks a button's
 * arrow. A zero-interval timer then polls for the active popup and runs the test's checks while
 * the list is open. PointAt and ClickRow work inside that list. CUndoHistory picks the ledger
 * history or the memo history from the window kind, and the memo tests confirm that the ledger's
 * own history is left alone.
 */
#include "AppStart.h"

#include "app/ChildFrame.h"
#include "app/Customization.h"
#include "app/UndoBar.h"
#include "app/UndoButton.h"
#include "app/UndoHistory.h"
#include "app/UndoListBox.h"
#include "app/UndoMenu.h"
#include "command/CommandIds.h"
#include "command/NaviTarget.h"
#include "memo/DailyAction.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>

using support::Line;
using support::U;

namespace {

// The category number used for every row that Base and PushFour build.
enum : int { CAT_FOOD = 3 };

// a b c, then four actions: x entered, y added, p pasted, b deleted.
std::vector<CReceipt> Base()
{
    // Three rows dated 2024/5/1, described a, b and c, at positions 0 to 2.
    return support::Named({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 2024, 5, 1, CAT_FOOD);
}

void PushFour(CCofferDoc& doc)
{
    // Builds a one-line row dated 2024/5/9 with an amount of one unit out and the given
    // description.
    const auto line = [](const char* pszDesc) {
        return Line(MakeDate(2024, 5, 9), 0, CAT_FOOD, U(-1), QString::fromLatin1(pszDesc));
    };
    // x, y and p are inserted at positions 3, 4 and 5, so each one lands after the last row. The
    // removal then takes the row at index 1, which is b. The ledger ends as a c x y p, and undoing
    // the steps newest first gives b back before anything else.
    QVERIFY(doc.PushAction(CAction::InsertRows(CAction::ACT_ENTER_ROW, 3, {line("x")})));
    QVERIFY(doc.PushAction(CAction::InsertRows(CAction::ACT_ADD_ROW, 4, {line("y")})));
    QVERIFY(doc.PushAction(CAction::InsertRows(CAction::ACT_PASTE_ROWS, 5, {line("p")})));
    QVERIFY(doc.PushAction(CAction::RemoveRows(CAction::ACT_DELETE_ROWS, 1, 1)));
}

// The names of the four actions newest first, in the order the undo list shows them: delete,
// paste, add, enter.
const QStringList kUndoNames = {"行の削除", "行の貼り付け", "行の追加", "行の入力"};

// Four memo edits of March 1 to 4, the last one a move.
void PushMemos(CDailyStore& store)
{
    // Each day's memo comment is set to the day's number, so MemoDays can count how many edits are
    // still in place.
    for (int nDay = 1; nDay <= 4; ++nDay) {
        CDailyAction action(nDay == 4 ? MA_MOVE : MA_EDIT, {nDay, 0, 0, 0}, {0, 0, 0, 0});
        CDailyRec rec = store.CopyMemo(MakeDate(2024, 3, nDay));
        rec.SetFieldText(MF_COMMENT0, QString::number(nDay));
        action.m_records.push_back(rec);
        store.DoMemoAction(action);
    }
}

// Counts the days from 2024/3/1 to 3/4 whose memo has a non-empty comment. After PushMemos this is
// 4, and memoHistorySteps expects 1 after undoing three steps.
int MemoDays(const CDailyStore& store)
{
    int nDays = 0;
    for (int nDay = 1; nDay <= 4; ++nDay) {
        const CDailyRec* pRec = store.FindMemo(MakeDate(2024, 3, nDay));
        nDays += pRec != nullptr && !pRec->GetFieldText(MF_COMMENT0).isEmpty() ? 1 : 0;
    }
    return nDays;
}

// Null when the bar has no widget for the action or the widget is not a QToolButton.
QToolButton* ToolButton(QToolBar* pBar, QAction* pAction)
{
    return qobject_cast<QToolButton*>(pBar->widgetForAction(pAction));
}

// Presses the button's arrow as the user does and runs fn on the list once it is open; a
// list fn leaves open is closed. Returns whether the list opened.
bool DropDown(QToolButton* pButton, const std::function<void(CUndoBar&)>& fn)
{
    // A button that is not an undo drop-down is never pressed, and the call reports that nothing
    // opened.
    CUndoButton* pUndo = CUndoButton::Of(pButton);
    if (pUndo == nullptr)
        return false;
    bool bOpened = false;
    int nTries = 0;
    QTimer timer;
    timer.setInterval(0);
    // Each timer tick looks for an open CUndoMenu. After 20 ticks with no popup the timer stops,
    // which lets the wait loop below end early.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* pMenu = qobject_cast<CUndoMenu*>(QApplication::activePopupWidget());
        if (pMenu == nullptr) {
            if (++nTries > 20)
                timer.stop();
            return;
        }
        timer.stop();
        bOpened = true;
        // fn runs while the list is still open, so pointing and clicking go to live widgets. A
        // click that runs steps may close the list itself.
        fn(*pMenu->Bar());
        // A list left open would still be the active popup when the next test starts.
        if (pMenu->isVisible())
            pMenu->close();
    });
    timer.start();
    // Clicks at the centre of ArrowRect so that the list opens rather than the button's one-step
    // action.
    QTest::mouseClick(pButton, Qt::LeftButton, Qt::NoModifier, pUndo->ArrowRect().center());
    // A list that did not open leaves the timer to give up.
    for (int n = 0; n < 100 && timer.isActive(); ++n)
        QTest::qWait(10);
    return bOpened;
}

// Moving the mouse onto a row highlights every row from the top down to it. The status line counts
// them.
void PointAt(CUndoBar& bar, int nRow)
{
    CUndoListBox* pList = bar.List();
    QTest::mouseMove(pList->viewport(), pList->RowRect(nRow).center());
}

// Clicks the row's centre, which runs as many steps as there are rows up to and including it.
void ClickRow(CUndoBar& bar, int nRow)
{
    CUndoListBox* pList = bar.List();
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, pList->RowRect(nRow).center());
}

} // namespace

// The undo and redo buttons' lists as a user drops them down from the toolbar: what they
// list, what pointing at a row shows, and the steps a click does, on the ledger's history
// and on the memo history.
class TestUndoDropDown : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void undoSteps_data();
    void undoSteps();
    void redoSteps();
    void barLayout();
    void historyOfTheWindowKind_data();
    void historyOfTheWindowKind();
    void memoHistorySteps();
    void disabledButtonsOpenNothing();
    void notWhileCustomizing();
    void resetToolBarKeepsTheDropDowns();

private:
    // The document of the first session, which is the ledger init started.
    CCofferDoc& Doc() const { return m_pApp->Sessions().first()->Document(); }
    // Null once the action has been taken off the standard toolbar, as in
    // resetToolBarKeepsTheDropDowns.
    QToolButton* Button(int nID) const { return ToolButton(m_pFrame->StandardToolBar(), m_pFrame->Action(nID)); }

    std::unique_ptr<support::CAppTestEnv> m_pEnv;
    std::unique_ptr<CCofferApp> m_pApp;
    // Set in init and cleared in cleanup after the frame is closed.
    CMainFrame* m_pFrame = nullptr;
};

void TestUndoDropDown::init()
{
    m_pEnv = std::make_unique<support::CAppTestEnv>();
    m_pApp = support::StartAppWith(Base(), support::Currencies(1));
    QVERIFY(m_pApp);
    m_pFrame = m_pApp->MainFrame();
    PushFour(Doc());
    // The idle update refreshes the undo and redo enable states after the pushes, before any test
    // reads them.
    m_pFrame->OnIdle();
}

void TestUndoDropDown::cleanup()
{
    // Modified flags are cleared on every session before the frame closes.
    for (CLedgerSession* pSession : m_pApp->Sessions())
        pSession->SetModified(false);
    m_pFrame->close();
    m_pFrame = nullptr;
    m_pApp.reset();
    m_pEnv.reset();
}

// how is point, click or keys. row is the 0-based row acted on, steps is the number of undos
// expected, and after is the row descriptions left in the ledger.
void TestUndoDropDown::undoSteps_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QStringList>("after");

    // Three undos reverse the delete, the paste and the add, giving a b c x.
    QTest::newRow("point at the third, click it") << "point" << 2 << 3 << QStringList{"a", "b", "c", "x"};
    // A touch or a quick click without a move first: the rows up to the clicked one.
    QTest::newRow("click the second without pointing") << "click" << 1 << 2 << QStringList{"a", "b", "c", "x", "y"};
    // All four undone leaves only the base rows.
    QTest::newRow("point at the last, click it") << "point" << 3 << 4 << QStringList{"a", "b", "c"};
    // Row 1 takes two Down presses, because the loop presses row + 1 times and each press extends
    // the highlight by one.
    QTest::newRow("down twice and enter") << "keys" << 1 << 2 << QStringList{"a", "b", "c", "x", "y"};
}

void TestUndoDropDown::undoSteps()
{
    QFETCH(QString, how);
    QFETCH(int, row);
    QFETCH(int, steps);
    QFETCH(QStringList, after);

    QToolButton* pButton = Button(ID_EDIT_UNDO);
    QVERIFY(pButton && pButton->isEnabled());
    QVERIFY(DropDown(pButton, [&](CUndoBar& bar) {
        // A freshly opened list holds all four actions, with no highlight and an empty status.
        QCOMPARE(bar.List()->Count(), 4);
        QCOMPARE(bar.Status(), QString());
        QCOMPARE(bar.HighlightedCount(), 0);
        if (how == u"point") {
            PointAt(bar, row);
            // Pointing at row 2, for example, reads 3 operations.
            QCOMPARE(bar.Status(), QStringLiteral("元に戻す: %1 操作").arg(row + 1));
            QCOMPARE(bar.HighlightedCount(), row + 1);
            ClickRow(bar, row);
        } else if (how == u"click") {
            ClickRow(bar, row);
        } else {
            bar.List()->setFocus();
            for (int n = 0; n <= row; ++n)
                QTest::keyClick(bar.List(), Qt::Key_Down);
            QCOMPARE(bar.HighlightedCount(), row + 1);
            QTest::keyClick(bar.List(), Qt::Key_Return);
        }
    }));
    CUndoButton* pUndo = CUndoButton::Of(pButton);
    // Names still lists all four after the run. It is the list as it stood when it opened.
    QCOMPARE(pUndo->Names(), kUndoNames);
    QCOMPARE(pUndo->LastSteps(), steps);
    QVERIFY(!pUndo->Menu()->isVisible());
    QCOMPARE(support::Descriptions(Doc()), after);
    // Every undone step becomes one redo entry.
    QCOMPARE(Doc().GetActionNames(false).size(), steps);
    m_pFrame->OnIdle();
    QCOMPARE(m_pFrame->Action(ID_EDIT_REDO)->isEnabled(), true);
    // Undo stays enabled only while steps are left, so it turns off when all four are undone.
    QCOMPARE(m_pFrame->Action(ID_EDIT_UNDO)->isEnabled(), steps < 4);
}

void TestUndoDropDown::redoSteps()
{
    // Nothing undone yet: the redo button is disabled and opens nothing.
    QToolButton* pRedo = Button(ID_EDIT_REDO);
    QVERIFY(!pRedo->isEnabled());
    QVERIFY(m_pFrame->Action(ID_EDIT_UNDO)->isEnabled());
    // The plain action runs one undo per trigger, so four triggers empty the undo history.
    for (int n = 0; n < 4; ++n)
        m_pFrame->Action(ID_EDIT_UNDO)->trigger();
    m_pFrame->OnIdle();
    QCOMPARE(support::Descriptions(Doc()), (QStringList{"a", "b", "c"}));
    QVERIFY(pRedo->isEnabled());

    // Row 1 redoes the entry and the add, which brings x and y back.
    QVERIFY(DropDown(pRedo, [&](CUndoBar& bar) {
        QCOMPARE(bar.List()->Count(), 4);
        PointAt(bar, 1);
        QCOMPARE(bar.Status(), QStringLiteral("やり直し: 2 操作"));
        ClickRow(bar, 1);
    }));
    // The redo list runs oldest action first, the reverse of kUndoNames.
    QCOMPARE(CUndoButton::Of(pRedo)->Names(), (QStringList{"行の入力", "行の追加", "行の貼り付け", "行の削除"}));
    QCOMPARE(support::Descriptions(Doc()), (QStringList{"a", "b", "c", "x", "y"}));
    // The one-step click on the button itself still redoes one.
    m_pFrame->OnIdle();
    // The press goes at x = 4, near the left edge, not at ArrowRect's centre.
    QTest::mouseClick(pRedo, Qt::LeftButton, Qt::NoModifier, QPoint(4, pRedo->height() / 2));
    QCOMPARE(support::Descriptions(Doc()), (QStringList{"a", "b", "c", "x", "y", "p"}));
}

// The bar is 160 by 115 with a 5-pixel margin. The list's right edge is 160 - 5 - 1 = 154, and the
// status line's bottom is 115 - 5 - 1 = 109.
void TestUndoDropDown::barLayout()
{
    QVERIFY(DropDown(Button(ID_EDIT_UNDO), [&](CUndoBar& bar) {
        QCOMPARE(bar.size(), QSize(160, 115));
        const QRect list = bar.List()->geometry();
        QCOMPARE(list.topLeft(), QPoint(5, 5));
        QCOMPARE(list.right(), 160 - 5 - 1);
        // The status line below the list, one line of text high within its frame.
        const CUndoBar::SLayout layout = CUndoBar::Layout(bar.size(), bar.fontMetrics().height());
        QCOMPARE(layout.status.height(), bar.fontMetrics().height() + 4);
        QCOMPARE(layout.status.bottom(), 115 - 5 - 1);
        QVERIFY(list.bottom() < layout.status.top());
    }));
}

// Only the memo window kind selects the memo history.
void TestUndoDropDown::historyOfTheWindowKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("memo");
    QTest::newRow("register") << int(VIEW_REGISTER) << false;
    QTest::newRow("summary") << int(VIEW_SUMMARY) << false;
    QTest::newRow("graph") << int(VIEW_GRAPH) << false;
    QTest::newRow("memo") << int(VIEW_MEMO) << true;
}

void TestUndoDropDown::historyOfTheWindowKind()
{
    QFETCH(int, kind);
    QFETCH(bool, memo);
    // Memo edits are pushed on top of the ledger's four actions, so both histories hold entries
    // and the history must choose between them.
    PushMemos(Doc().m_memo);
    const CUndoHistory history(&Doc(), kind);
    QCOMPARE(history.IsMemo(), memo);
    const QStringList memoNames = {"移動", "編集", "編集", "編集"};
    QCOMPARE(history.Names(true), memo ? memoNames : kUndoNames);
    QVERIFY(history.Names(false).isEmpty());
    // Without a ledger window there is nothing to list or do.
    QVERIFY(CUndoHistory().Names(true).isEmpty());
    // An empty history runs no steps and reports 0, even when 3 are asked for.
    QCOMPARE(CUndoHistory().Run(true, 3), 0);
}

void TestUndoDropDown::memoHistorySteps()
{
    // The memo view in front: the toolbar's lists are those of the memo history.
    CCofferDoc& doc = Doc();
    PushMemos(doc.m_memo);
    QVERIFY(m_pFrame->Action(ID_VIEW_MEMO)->isEnabled());
    // Bringing the memo view to the front switches the toolbar lists to the memo history.
    m_pFrame->Action(ID_VIEW_MEMO)->trigger();
    QVERIFY(m_pFrame->ActiveChildFrame() && m_pFrame->ActiveChildFrame()->Kind() == VIEW_MEMO);
    m_pFrame->OnIdle();
    int nNotices = 0;
    // The store's notifier is wrapped to count its calls. The original is still forwarded so the
    // views keep getting their updates.
    const CDailyStore::Notify tell = doc.m_memo.m_notify;
    doc.m_memo.m_notify = [&](const CDailyAction::Range& range) {
        ++nNotices;
        tell(range);
    };

    QVERIFY(DropDown(Button(ID_EDIT_UNDO), [&](CUndoBar& list) {
        QCOMPARE(list.List()->Count(), 4);
        PointAt(list, 2);
        QCOMPARE(list.Status(), QStringLiteral("元に戻す: 3 操作"));
        ClickRow(list, 2);
    }));
    QCOMPARE(CUndoButton::Of(Button(ID_EDIT_UNDO))->Names(), (QStringList{"移動", "編集", "編集", "編集"}));
    QCOMPARE(MemoDays(doc.m_memo), 1);
    // Undoing three steps from the list produces one notice, not three.
    QCOMPARE(nNotices, 1);
    m_pFrame->OnIdle();
    QVERIFY(DropDown(Button(ID_EDIT_REDO), [&](CUndoBar& list) {
        // After three undos the redo list holds three entries. Clicking row 1 redoes two of them,
        // so three days carry comments again.
        QCOMPARE(list.List()->Count(), 3);
        ClickRow(list, 1);
    }));
    QCOMPARE(MemoDays(doc.m_memo), 3);
    QCOMPARE(nNotices, 2);
    // The ledger's own history is untouched.
    QCOMPARE(doc.GetActionNames(true), kUndoNames);
    QVERIFY(doc.GetActionNames(false).isEmpty());
}

void TestUndoDropDown::disabledButtonsOpenNothing()
{
    // The ledger closed: no window, both commands disabled.
    Doc().SetModifiedFlag(false);
    // With the only ledger closed there is no child window, and both commands lose their enable
    // state.
    QVERIFY(m_pFrame->Execute(ID_FILE_CLOSE));
    m_pFrame->OnIdle();
    QVERIFY(m_pFrame->ActiveChildFrame() == nullptr);
    for (int nID : {ID_EDIT_UNDO, ID_EDIT_REDO}) {
        QToolButton* pButton = Button(nID);
        QVERIFY(pButton != nullptr);
        QVERIFY(!pButton->isEnabled());
        // No popup appears within the timer's 20 tries, so DropDown reports that nothing opened.
        QVERIFY(!DropDown(pButton, [](CUndoBar&) {}));
    }
}

void TestUndoDropDown::notWhileCustomizing()
{
    QToolButton* pButton = Button(ID_EDIT_UNDO);
    CUndoButton* pUndo = CUndoButton::Of(pButton);
    const QStringList before = support::Descriptions(Doc());
    bool bCustomizing = false;
    bool bOpened = false;
    // Execute opens the modal customize dialog and returns only when that dialog ends. The checks
    // are therefore queued to run inside its event loop.
    QTimer::singleShot(0, m_pFrame, [&] {
        bCustomizing = m_pFrame->IsCustomizing();
        // A press on the arrow that reaches the button all the same (the dialog is modal).
        QTimer::singleShot(0, m_pFrame, [&] {
            if (QWidget* pPopup = QApplication::activePopupWidget()) {
                bOpened = true;
                pPopup->close();
            }
        });
        const QPoint pt = pUndo->ArrowRect().center();
        QMouseEvent press(QEvent::MouseButtonPress, pt, pButton->mapToGlobal(pt), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // The events are sent straight to the button, which gets past the dialog's modality.
        QApplication::sendEvent(pButton, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, pt, pButton->mapToGlobal(pt), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(pButton, &release);
        QCoreApplication::processEvents();
        // Rejecting the dialog ends the Execute call below.
        if (auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            pDialog->reject();
    });
    QVERIFY(m_pFrame->Execute(ID_VIEW_CUSTOMIZE));
    QVERIFY(bCustomizing);
    QVERIFY(!bOpened);
    QVERIFY(!m_pFrame->IsCustomizing());
    QCOMPARE(support::Descriptions(Doc()), before);
    // Afterwards it opens again.
    QVERIFY(DropDown(pButton, [](CUndoBar&) {}));
}

void TestUndoDropDown::resetToolBarKeepsTheDropDowns()
{
    // A bar of the user's with the undo button, and the standard bar reset: every undo and
    // redo button is a drop-down button again.
    CCustomization custom = m_pFrame->Customization();
    const int nBar = custom.AddUserToolBar(QStringLiteral("履歴"));
    QVERIFY(nBar != 0);
    QVERIFY(custom.InsertButton(nBar, -1, ID_EDIT_UNDO));
    for (int nID : {ID_EDIT_UNDO, ID_EDIT_REDO}) {
        // The undo and redo buttons are removed from the standard bar by their current positions.
        const int nIndex = int(custom.Buttons(CCustomization::STANDARD_TOOLBAR).indexOf(nID));
        QVERIFY(custom.RemoveButton(CCustomization::STANDARD_TOOLBAR, nIndex));
    }
    m_pFrame->ApplyCustomization(custom);
    // With both buttons removed, the standard bar has no widget for undo.
    QVERIFY(Button(ID_EDIT_UNDO) == nullptr);
    QToolBar* pUser = m_pFrame->UserToolBar(nBar);
    QVERIFY(pUser);
    QVERIFY(CUndoButton::Of(ToolButton(pUser, m_pFrame->Action(ID_EDIT_UNDO))));

    // The reset puts both buttons back. Each must again be a drop-down for its own command, undo
    // or redo.
    custom.ResetStandardToolBar();
    m_pFrame->ApplyCustomization(custom);
    for (int nID : {ID_EDIT_UNDO, ID_EDIT_REDO}) {
        CUndoButton* pUndo = CUndoButton::Of(Button(nID));
        QVERIFY(pUndo);
        QCOMPARE(pUndo->IsUndo(), nID == ID_EDIT_UNDO);
    }
    QVERIFY(DropDown(Button(ID_EDIT_UNDO), [](CUndoBar& bar) { QCOMPARE(bar.List()->Count(), 4); }));
}

QTEST_MAIN(TestUndoDropDown)
#include "tst_undodropdown.moc"
