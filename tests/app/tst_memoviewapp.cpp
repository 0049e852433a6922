// The memo view in the program: opened from the menu and the navigation pane, reporting to
// the pane, entering a memo through the input dialog's key pad, undoing and redoing in the
// memo history through the frame's actions, going to a date with the frame's picker, and
// exporting and importing the memo text.
#include "AppStart.h"

#include "app/ChildFrame.h"
#include "app/DatePickerPopup.h"
#include "app/LedgerSession.h"
#include "app/NaviPane.h"
#include "command/AppStatus.h"
#include "command/CommandIds.h"
#include "command/CommandTable.h"
#include "dialogs/InputDlg.h"
#include "dialogs/InputKeyDlg.h"
#include "memo/MemoTextEdit.h"
#include "memo/MemoView.h"
#include "model/CofferDoc.h"
#include "persist/DocumentFile.h"
#include "platform/RecordingMessageSink.h"
#include "platform/StringTable.h"
#include "register/CofferView.h"
#include "tests/support/KeyInput.h"
#include "tests/support/LedgerBuilder.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

constexpr PackedDate D(int y, int m, int d)
{
    return MakeDate(y, m, d);
}

CMemoView* MemoViewOf(CChildFrame* pFrame)
{
    return pFrame != nullptr ? dynamic_cast<CMemoView*>(pFrame->View()) : nullptr;
}

CDailyRec Memo(PackedDate date, const QString& strWork, const QString& strComment)
{
    CDailyRec rec(date);
    rec.SetFieldText(MF_WORK, strWork);
    rec.SetFieldText(MF_COMMENT0, strComment);
    return rec;
}

// Answers the input dialogs that a command opens, one step per dialog, as a user would:
// each step gets the dialog and says whether it goes on (false: the dialog is cancelled).
class CDialogAnswers : public QObject
{
public:
    using Step = std::function<bool(CInputDlg& dlg)>;

    explicit CDialogAnswers(QList<Step> steps) : m_steps(std::move(steps)) { Poll(); }
    int Answered() const { return m_nAnswered; }
    QList<int> Fields() const { return m_fields; }

private:
    void Poll()
    {
        QTimer::singleShot(5, this, [this] {
            auto* pDlg = qobject_cast<CInputDlg*>(QApplication::activeModalWidget());
            if (pDlg == nullptr || !pDlg->isVisible()) {
                Poll();
                return;
            }
            m_fields << pDlg->Field();
            if (m_nAnswered < m_steps.size() && m_steps[m_nAnswered++](*pDlg)) {
                pDlg->OkButton()->click();
                Poll();
                return;
            }
            pDlg->reject();
        });
    }

    QList<Step> m_steps;
    int m_nAnswered = 0;
    QList<int> m_fields;
};

void Click(CInputDlg& dlg, QList<int> keys)
{
    QVERIFY(dlg.KeyPad() != nullptr);
    for (int nKey : keys)
        dlg.KeyPad()->KeyButton(nKey)->click();
}

} // namespace

class TestMemoViewApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensFromTheMenuAndThePane();
    void guidedInputThroughTheKeyPad();
    void undoAndRedoFollowTheViewInFront();
    void datePickerAndPane();
    void exportAndImport();

private:
    // The started program with a ledger of three lines, the memo view in front.
    std::unique_ptr<CCofferApp> Start(bool bExtended = false);
    CMemoView* View(CCofferApp& app) { return MemoViewOf(app.MainFrame()->ActiveChildFrame()); }

    std::unique_ptr<support::CAppTestEnv> m_pEnv;
};

void TestMemoViewApp::init()
{
    m_pEnv = std::make_unique<support::CAppTestEnv>();
}

void TestMemoViewApp::cleanup()
{
    CMemoView::SetFilePrompt(nullptr);
    m_pEnv.reset();
}

std::unique_ptr<CCofferApp> TestMemoViewApp::Start(bool bExtended)
{
    auto pApp = support::StartAppWith({support::Line(D(2024, 5, 3), 0, 3, -support::U(500)),
                                       support::Line(D(2024, 5, 4), 0, 3, -support::U(700)),
                                       support::Line(D(2024, 5, 5), 0, 3, -support::U(900))},
                                      support::Currencies(1));
    if (pApp == nullptr)
        return nullptr;
    if (bExtended)
        pApp->Settings().m_nAppStatus |= AS_EXTENDED;
    if (!pApp->MainFrame()->Execute(ID_VIEW_MEMO))
        return nullptr;
    pApp->MainFrame()->OnIdle();
    return pApp;
}

void TestMemoViewApp::opensFromTheMenuAndThePane()
{
    auto pApp = support::StartApp();
    QVERIFY(pApp != nullptr);
    CMainFrame* pFrame = pApp->MainFrame();
    QVERIFY(pFrame->Action(ID_FILE_PRINT)->isEnabled());
    QPushButton* pButton = support::CommandButton(pFrame->NaviPane()->ViewButtons(), ID_VIEW_MEMO);
    QVERIFY(pButton != nullptr && pButton->isEnabled());
    pButton->click();
    pFrame->OnIdle();
    CChildFrame* pMemo = pFrame->ActiveChildFrame();
    CMemoView* pView = MemoViewOf(pMemo);
    QVERIFY(pView != nullptr);
    QCOMPARE(pMemo->windowTitle(), QStringLiteral("Pennyfold1:2"));
    QVERIFY(pFrame->Router().Query(ID_VIEW_MEMO).m_bChecked);
    QVERIFY(pButton->isChecked());
    // The memo view does not print.
    for (int nID : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW})
        QVERIFY(!pFrame->Router().Query(nID).m_bEnabled);
    QVERIFY(!pFrame->Action(ID_FILE_PRINT)->isEnabled());
    // The pane shows the calendar's month and its one-month button.
    QCOMPARE(pFrame->NaviPane()->DisplayedMode(), 0);
    QCOMPARE(pFrame->NaviPane()->DisplayedDate(), D(2024, 6, 1));
    QVERIFY(support::CommandButton(pFrame->NaviPane()->PeriodButtons(), ID_PERIOD_MONTH)->isChecked());
    QVERIFY(pFrame->Action(ID_MOVE_DATE)->isEnabled());

    // The menu command brings the same window back.
    QVERIFY(pFrame->Execute(ID_VIEW_REGISTER));
    QVERIFY(pFrame->Execute(ID_VIEW_MEMO));
    QCOMPARE(pFrame->ActiveChildFrame(), pMemo);
    QCOMPARE(pFrame->ChildFrames().size(), 2);
    // A new window on it is one more memo view, on the same month.
    QVERIFY(pFrame->Execute(ID_MOVE_NEXT_MONTH));
    QVERIFY(pFrame->Execute(ID_WINDOW_NEW));
    CMemoView* pSecond = View(*pApp);
    QVERIFY(pSecond != nullptr && pSecond != pView);
    QCOMPARE(pSecond->StartDate(), D(2024, 7, 1));
    QCOMPARE(pFrame->ActiveChildFrame()->windowTitle(), QStringLiteral("Pennyfold1:3"));
}

void TestMemoViewApp::guidedInputThroughTheKeyPad()
{
    auto pApp = Start(true);
    QVERIFY(pApp != nullptr);
    CMainFrame* pFrame = pApp->MainFrame();
    CMemoView* pView = View(*pApp);
    QVERIFY(pView != nullptr);
    QVERIFY(pFrame->Execute(ID_PERIOD_YEAR));
    QCOMPARE(pView->Layout(), int(ML_YEAR));
    const CCofferDoc& doc = pApp->Sessions().first()->Document();

    // Weather ○／● from the weather keys, work 年休 from the work keys, then a cancel.
    CDialogAnswers answers({[](CInputDlg& dlg) {
                                Click(dlg, {6, 9, 3});
                                return true;
                            },
                            [](CInputDlg& dlg) {
                                Click(dlg, {0});
                                return true;
                            },
                            [](CInputDlg&) { return false; }});
    pFrame->OnIdle();
    QVERIFY(pFrame->Action(ID_EDIT_INPUT)->isEnabled());
    pFrame->Action(ID_EDIT_INPUT)->trigger();
    QCOMPARE(answers.Fields(), (QList<int>{MF_WEATHER, MF_WORK, MF_MARKS}));
    const CDailyRec* pRec = doc.m_memo.FindMemo(D(2024, 6, 1));
    QVERIFY(pRec != nullptr);
    QCOMPARE(pRec->GetFieldText(MF_WEATHER), QStringLiteral("○／●"));
    QCOMPARE(pRec->GetFieldText(MF_WORK), QStringLiteral("年休"));
    QCOMPARE(doc.m_memo.m_dailyActions.size(), std::size_t(2));
    // The cursor stopped on the marks cell of the day.
    QCOMPARE(pView->Selection().FrameCell(), QPoint(1, CMemoLayout::RowOf(pView->StartDate(), D(2024, 6, 1)) + 1));
    QVERIFY(pApp->Sessions().first()->IsModified());
}

void TestMemoViewApp::undoAndRedoFollowTheViewInFront()
{
    auto pApp = Start();
    QVERIFY(pApp != nullptr);
    CMainFrame* pFrame = pApp->MainFrame();
    CLedgerSession* pSession = pApp->Sessions().first();
    CCofferDoc& doc = pSession->Document();
    QAction* pUndo = pFrame->Action(ID_EDIT_UNDO);
    QAction* pRedo = pFrame->Action(ID_EDIT_REDO);

    // A ledger change in the register first.
    QVERIFY(pFrame->Execute(ID_VIEW_REGISTER));
    auto* pRegister = dynamic_cast<CCofferView*>(pFrame->ActiveChildFrame()->View());
    QVERIFY(pRegister != nullptr);
    pRegister->Selection().SetRange(CRange::WholeRows(0, 0));
    QVERIFY(pFrame->Execute(ID_EDIT_CLEAR));
    const int nLines = doc.GetLineCount();
    QVERIFY(doc.CanUndo());

    // In front, the memo view answers undo and redo from the memo history alone.
    QVERIFY(pFrame->Execute(ID_VIEW_MEMO));
    pFrame->OnIdle();
    QVERIFY(!pUndo->isEnabled());
    QVERIFY(!pRedo->isEnabled());
    CMemoView* pView = View(*pApp);
    QVERIFY(pFrame->Execute(ID_EDIT_INPUT));
    support::TypeText(pView->TextEditor(), QStringLiteral("通院"));
    pView->TextEditor()->End(true);
    QCOMPARE(doc.m_memo.FindMemo(D(2024, 6, 1))->GetFieldText(MF_COMMENT0), QStringLiteral("通院"));
    pFrame->OnIdle();
    QVERIFY(pUndo->isEnabled());
    QCOMPARE(pFrame->ActiveChildFrame()->windowTitle(), QStringLiteral("Pennyfold1 *:2"));
    pUndo->trigger();
    QCOMPARE(doc.m_memo.FindMemo(D(2024, 6, 1))->GetFieldText(MF_COMMENT0), QString());
    QCOMPARE(doc.GetLineCount(), nLines);
    pFrame->OnIdle();
    QVERIFY(!pUndo->isEnabled());
    QVERIFY(pRedo->isEnabled());
    pRedo->trigger();
    QCOMPARE(doc.m_memo.FindMemo(D(2024, 6, 1))->GetFieldText(MF_COMMENT0), QStringLiteral("通院"));

    // Back in the register, undo is the ledger's again.
    QVERIFY(pFrame->Execute(ID_VIEW_REGISTER));
    pFrame->OnIdle();
    QVERIFY(pUndo->isEnabled());
    pUndo->trigger();
    QCOMPARE(doc.GetLineCount(), nLines + 1);
    QCOMPARE(doc.m_memo.FindMemo(D(2024, 6, 1))->GetFieldText(MF_COMMENT0), QStringLiteral("通院"));
}

void TestMemoViewApp::datePickerAndPane()
{
    auto pApp = Start();
    QVERIFY(pApp != nullptr);
    CMainFrame* pFrame = pApp->MainFrame();
    CMemoView* pView = View(*pApp);
    QVERIFY(pView != nullptr);

    // 日付指定: the frame's picker opens on the cursor's day; the day picked is shown.
    QVERIFY(pFrame->Execute(ID_MOVE_DATE));
    CDatePickerPopup* pPicker = pFrame->DatePicker();
    QVERIFY(pPicker->isVisible());
    QCOMPARE(pPicker->selectedDate(), QDate(2024, 6, 1));
    QCOMPARE(pPicker->maximumDate(), QDate(2059, 12, 31));
    Q_EMIT pPicker->clicked(QDate(2019, 5, 3));
    QVERIFY(!pPicker->isVisible());
    QCOMPARE(pView->StartDate(), D(2019, 5, 1));
    QCOMPARE(pView->DateUnderCursor(), D(2019, 5, 3));
    pFrame->OnIdle();
    QCOMPARE(pFrame->NaviPane()->DisplayedDate(), D(2019, 5, 1));
    // Esc picks nothing and leaves the view where it is.
    QVERIFY(pFrame->Execute(ID_MOVE_DATE));
    QTest::keyClick(pPicker, Qt::Key_Escape);
    QCOMPARE(pView->DateUnderCursor(), D(2019, 5, 3));

    // The pane's calendar and spin (0x8003) reach the view after their own event.
    Q_EMIT pFrame->NaviPane()->DateChosen(D(2026, 9, 22));
    QTRY_COMPARE(pView->DateUnderCursor(), D(2026, 9, 22));
    pFrame->OnIdle();
    QCOMPARE(pFrame->NaviPane()->DisplayedDate(), D(2026, 9, 1));
    pFrame->NaviPane()->StepPeriod(-1);
    QTRY_COMPARE(pView->StartDate(), D(2026, 10, 1));
}

void TestMemoViewApp::exportAndImport()
{
    auto pApp = Start(true);
    QVERIFY(pApp != nullptr);
    CMainFrame* pFrame = pApp->MainFrame();
    CLedgerSession* pSession = pApp->Sessions().first();
    CCofferDoc& doc = pSession->Document();
    doc.m_memo.Load({Memo(D(2024, 3, 5), QStringLiteral("年休"), QStringLiteral("会議,昼食")),
                     Memo(D(2024, 3, 6), QString(), QStringLiteral("雨"))},
                    {});
    doc.UpdateAllViews(nullptr, SRefresh{});
    const QString strPath = m_pEnv->Dir().filePath(QStringLiteral("memo.csv"));
    QStringList titles;
    QString strAnswer = strPath;
    CMemoView::SetFilePrompt([&](bool, const QString& strTitle, const QString&, QWidget*) {
        titles << strTitle;
        return strAnswer;
    });

    QVERIFY(pFrame->Execute(ID_MEMO_EXPORT));
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xFF\xFE"));
    const QString strText = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                               (bytes.size() - 2) / 2);
    QCOMPARE(strText, QStringLiteral("日付 曜日\r\n2024/03/05 火\t\t年休\t\t\t\t\t   \t\t\"会議,昼食\"\r\n"
                                     "2024/03/06 水\t\t\t\t\t\t\t   \t\t雨\r\n"));

    // Changed, then imported back: the file's memos replace the ledger's, the history goes.
    CMemoView* pView = View(*pApp);
    QVERIFY(pFrame->Execute(ID_PERIOD_ALL));
    pView->SetCurCell(8, 0, 0, 0);
    QVERIFY(pFrame->Execute(ID_EDIT_CLEAR));
    QCOMPARE(doc.m_memo.FindMemo(D(2024, 3, 5))->GetFieldText(MF_COMMENT0), QString());
    QVERIFY(pFrame->Execute(ID_MEMO_IMPORT));
    QCOMPARE(titles, (QStringList{QStringLiteral("メモデータのエクスポート"), QStringLiteral("メモデータのインポート")}));
    QCOMPARE(doc.m_memo.FindMemo(D(2024, 3, 5))->GetFieldText(MF_COMMENT0), QStringLiteral("会議,昼食"));
    QVERIFY(doc.m_memo.m_dailyActions.empty());
    pFrame->OnIdle();
    QVERIFY(!pFrame->Action(ID_EDIT_UNDO)->isEnabled());
    QVERIFY(pSession->IsModified());
    QCOMPARE(pView->Layout(), int(ML_ALL));
    QCOMPARE(pView->ListRowCount(), 4);

    // A ledger file cut short says so and changes nothing; a missing file is left alone.
    QFile bad(m_pEnv->Dir().filePath(QStringLiteral("bad.ldr")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write(CDocumentFile::NativeBytes(doc).first(90));
    bad.close();
    strAnswer = bad.fileName();
    CRecordingMessageSink sink;
    QVERIFY(pFrame->Execute(ID_MEMO_IMPORT));
    QVERIFY(sink.LastWas(IDS_IMPORT_FAILED));
    QCOMPARE(doc.m_memo.m_daily.size(), std::size_t(2));
    sink.Clear();
    strAnswer = m_pEnv->Dir().filePath(QStringLiteral("gone.csv"));
    QVERIFY(pFrame->Execute(ID_MEMO_IMPORT));
    QVERIFY(sink.m_boxes.isEmpty());
}

QTEST_MAIN(TestMemoViewApp)
#include "tst_memoviewapp.moc"
