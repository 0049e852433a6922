/*
 * Drives the running program, holding a five-line ledger written to a per-test temporary
 * directory, through the main frame's actions, keys, the inplace editor, simulated drag events and
 * the record dialog. It checks the document's descriptions, the undo and redo states, the modified
 * mark, recorded message boxes and the message pane. init creates the directory and then a scoped
 * settings file inside it; cleanup clears the record-dialog hook and removes both in reverse
 * order. Tests that swap process-wide hooks, such as the password prompt, the URL opener or PATH,
 * set them back at their end. The remaining tests check the open filter, theme icons, the help
 * page and Qt's translations without opening a ledger.
 */
#include "../register/RegFixture.h"
#include "AppStart.h"
#include "tests/support/KeyInput.h"

#include "app/AppIcon.h"
#include "app/ChildFrame.h"
#include "app/CofferApp.h"
#include "command/CommandIds.h"
#include "command/CommandTable.h"
#include "app/LedgerSession.h"
#include "app/MainFrame.h"
#include "app/QtTranslation.h"
#include "grid/InplaceEdit.h"
#include "grid/Range.h"
#include "persist/DocumentFile.h"
#include "platform/PasswordPrompt.h"
#include "platform/RecordingMessageSink.h"
#include "platform/SettingsStore.h"
#include "platform/StringTable.h"
#include "register/CofferView.h"
#include "register/RecEditDlg.h"
#include "register/RecEditEntry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace regfix;
using support::StartApp;
using support::TypeText;

namespace {

// The register's default layout: date, in, out, balance, account, category, description.
enum : int { C_DATE = 0, C_IN = 1, C_OUT = 2, C_CATEGORY = 5, C_DESC = 6 };

// What the platform's drag loop delivers to the view under the pointer.
Qt::DropAction DragOnto(CCofferView& view, const QMimeData& data, const QPoint& pt)
{
    // Sends the enter event first and returns IgnoreAction when the view declines it, since no
    // drop follows a refused enter. Otherwise the drop event offers both copy and move, and the
    // action the view accepted is returned: MoveAction for a reorder within the register.
    QDragEnterEvent enter(pt, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDropEvent drop(QPointF(pt), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

QString MessagePaneText(CMainFrame* pFrame)
{
    // The label is found by object name. An empty string when it is absent makes later comparisons
    // fail instead of dereferencing nullptr.
    auto* pPane = pFrame->findChild<QLabel*>(QStringLiteral("MessagePane"));
    return pPane ? pPane->text() : QString();
}

} // namespace

// The ledger's commands as the menus, the toolbar and the keys reach them in the running
// program: undo and redo, opening from the recent list, refusals, help, Qt's own texts.
class TestLedgerCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void undoRedoThroughCommands_data();
    void undoRedoThroughCommands();
    void redoAnswersBothKeys();
    void recordDialogFromInsertKey();
    void wrongPasswordIsOneMessageAndStaysRecent();
    void refusedEditSaysWhyInStatusBar_data();
    void refusedEditSaysWhyInStatusBar();
    void openDialogOffersEveryReadableType();
    void toolbarIconsComeFromTheTheme();
    void helpWithoutBrowserSaysSo();
    void helpPageHoldsEachSectionOnce();
    void desktopOpenerFailureIsTold_data();
    void desktopOpenerFailureIsTold();
    void qtTextsChooseLocale_data();
    void qtTextsChooseLocale();
    void qtTextsAreJapanese();

private:
    // The settings file sits in each test's own temporary directory, so every test starts from a
    // new store.
    QString Store() const { return m_pDir->filePath(QStringLiteral("store.ini")); }
    // A native ledger with food lines named a .. e.
    QString MakeLedger(const QString& strName, const QString& strPassword = QString()) const;
    // Gives nullptr when no child frame is active or when the view in front is not a CCofferView,
    // since qobject_cast yields nullptr on a mismatch.
    static CCofferView* ActiveRegister(CCofferApp& app);

    std::unique_ptr<QTemporaryDir> m_pDir;
    // Declared after m_pDir. cleanup resets it first, so the settings file is released before its
    // directory is removed.
    std::unique_ptr<CScopedSettingsFile> m_pStore;
};

void TestLedgerCommands::init()
{
    // The directory is made first, because Store reads m_pDir.
    m_pDir = std::make_unique<QTemporaryDir>();
    m_pStore = std::make_unique<CScopedSettingsFile>(Store());
}

void TestLedgerCommands::cleanup()
{
    // Clears the record-dialog hook that undoRedoThroughCommands installs, so it cannot answer a
    // dialog in a later test.
    CCofferView::SetRecEditAsk({});
    m_pStore.reset();
    m_pDir.reset();
}

QString TestLedgerCommands::MakeLedger(const QString& strName, const QString& strPassword) const
{
    // A failed save only warns. The path is still returned, so a failed write shows up later in
    // the calling test.
    const QString strPath = m_pDir->filePath(strName);
    CCofferDoc doc;
    Fill(doc, Named({ "a", "b", "c", "d", "e" }), false);
    // The given password is stored in the document before it is written.
    doc.m_strPassword = strPassword;
    if (!CDocumentFile::Save(doc, strPath))
        qWarning("could not write %s", qPrintable(strPath));
    return strPath;
}


CCofferView* TestLedgerCommands::ActiveRegister(CCofferApp& app)
{
    CChildFrame* pChild = app.MainFrame()->ActiveChildFrame();
    return pChild ? qobject_cast<CCofferView*>(pChild->View()) : nullptr;
}

// Each row names one change made through the program and the descriptions expected after it.
// Starting from a, b, c, d, e: edit turns row 1 into zz, paste copies row 0 in before row 3,
// delete drops rows 1 and 2, drag moves a before d, input adds zz before row 1, and row modify
// replaces row 2.
void TestLedgerCommands::undoRedoThroughCommands_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("edit") << "edit" << QStringList{ "a", "zz", "c", "d", "e" };
    QTest::newRow("paste") << "paste" << QStringList{ "a", "b", "c", "a", "d", "e" };
    QTest::newRow("delete") << "delete" << QStringList{ "a", "d", "e" };
    QTest::newRow("drag") << "drag" << QStringList{ "b", "c", "a", "d", "e" };
    QTest::newRow("input") << "input" << QStringList{ "a", "zz", "b", "c", "d", "e" };
    QTest::newRow("row modify") << "row modify" << QStringList{ "a", "b", "zz", "d", "e" };
}

void TestLedgerCommands::undoRedoThroughCommands()
{
    QFETCH(QString, change);
    QFETCH(QStringList, after);
    auto pApp = StartApp({ MakeLedger(QStringLiteral("book.ldr")) });
    QVERIFY(pApp);
    CMainFrame* pFrame = pApp->MainFrame();
    CCofferView* pView = ActiveRegister(*pApp);
    QVERIFY(pView);
    QVERIFY(QTest::qWaitForWindowExposed(pFrame));
    CLedgerSession* pSession = pApp->Sessions().first();
    CCofferDoc& doc = pSession->Document();
    // The original descriptions, kept for comparison after undo. A freshly opened ledger has no
    // history, so both actions start disabled.
    const QStringList before = Descriptions(doc);
    QAction* pUndo = pFrame->Action(ID_EDIT_UNDO);
    QAction* pRedo = pFrame->Action(ID_EDIT_REDO);
    QVERIFY(pUndo && pRedo);
    QVERIFY(!pUndo->isEnabled());
    QVERIFY(!pRedo->isEnabled());

    if (change == QLatin1String("edit")) {
        // Selects row 1's description cell. selectAll makes the typed zz replace b, and Return
        // commits the edit.
        pView->SetCurCell(C_DESC, 1, 0, 0);
        QVERIFY(pFrame->Execute(ID_EDIT_MODIFY));
        CInplaceEdit* pEdit = pView->Editor();
        QVERIFY(pEdit && pEdit->IsActive());
        pEdit->selectAll();
        QTest::keyClicks(pEdit, QStringLiteral("zz"));
        QTest::keyClick(pEdit, Qt::Key_Return);
    } else if (change == QLatin1String("paste")) {
        // Whole row 0 is copied and the cursor moves to row 3. OnIdle then refreshes the paste
        // action before its enabled check.
        pView->Selection().SetRange(CRange::WholeRows(0, 0));
        QVERIFY(pFrame->Execute(ID_EDIT_COPY));
        pView->SetCurCell(C_DESC, 3, 0, 0);
        pFrame->OnIdle();
        QVERIFY(pFrame->Action(ID_EDIT_PASTE)->isEnabled());
        QVERIFY(pFrame->Execute(ID_EDIT_PASTE));
    } else if (change == QLatin1String("delete")) {
        pView->Selection().SetRange(CRange::WholeRows(1, 2));
        QVERIFY(pFrame->Execute(ID_EDIT_CLEAR));
    } else if (change == QLatin1String("input") || change == QLatin1String("row modify")) {
        const bool bInput = change == QLatin1String("input");
        // Input works from the current cell; row modify works from the selected whole row 2.
        if (bInput)
            pView->SetCurCell(C_DESC, 1, 0, 0);
        else
            pView->Selection().SetRange(CRange::WholeRows(2, 2));
        const int nID = bInput ? ID_EDIT_INPUT : ID_EDIT_MODIFY_ROW;
        pFrame->OnIdle();
        QVERIFY(pFrame->Action(nID)->isEnabled());
        // Answers the record dialog without showing it: the food category, an amount of U(-5), the
        // description zz, and RESULT_OK as if the user confirmed.
        CCofferView::SetRecEditAsk([](CRecEditEntry& entry) {
            entry.m_nCat = CAT_FOOD;
            entry.m_nAmount = U(-5);
            entry.m_strDesc = QStringLiteral("zz");
            return int(CRecEditEntry::RESULT_OK);
        });
        QVERIFY(pFrame->Execute(nID));
    } else {
        pView->Selection().SetRange(CRange::WholeRows(0, 0));
        CLineRange lines;
        // BeginDrag starts at the centre of row 0's description cell, fills lines with the dragged
        // rows and returns the mime data, which the unique_ptr owns here.
        std::unique_ptr<QMimeData> pData(pView->BeginDrag(pView->CellToRect(C_DESC, 0, false).center(), lines));
        QVERIFY(pData);
        const QRect rc = pView->CellToRect(C_DESC, 3, false);
        // The drop point is 2 pixels below the top of row 3's cell. Per the expected row, a lands
        // just before d.
        const Qt::DropAction action = DragOnto(*pView, *pData, QPoint(rc.center().x(), rc.top() + 2));
        QCOMPARE(action, Qt::MoveAction);
        // EndDrag receives the action the view accepted and the dragged lines, which completes the
        // move.
        pView->EndDrag(action, lines);
    }
    QCOMPARE(Descriptions(doc), after);

    // The toolbar's button and the menu item share the action; its state follows the history.
    pFrame->OnIdle();
    QVERIFY(pUndo->isEnabled());
    QVERIFY(!pRedo->isEnabled());
    QVERIFY(pSession->IsModified());
    // An unsaved change shows as a trailing " *" on the child frame's title.
    QVERIFY(pFrame->ActiveChildFrame()->windowTitle().endsWith(QStringLiteral(" *")));
    // Triggering the shared action does what both the toolbar button and the menu item do.
    pUndo->trigger();
    QCOMPARE(Descriptions(doc), before);
    pFrame->OnIdle();
    QVERIFY(!pUndo->isEnabled());
    QVERIFY(pRedo->isEnabled());
    // Back at the saved state: no modified mark, no question at close.
    QVERIFY(!pSession->IsModified());
    QVERIFY(!pFrame->ActiveChildFrame()->windowTitle().endsWith(QStringLiteral(" *")));
    // Redo brings back the row's expected state and marks the session modified again.
    pRedo->trigger();
    QCOMPARE(Descriptions(doc), after);
    pFrame->OnIdle();
    QVERIFY(pUndo->isEnabled());
    QVERIFY(!pRedo->isEnabled());
    QVERIFY(pSession->IsModified());
}

void TestLedgerCommands::redoAnswersBothKeys()
{
    auto pApp = StartApp({ MakeLedger(QStringLiteral("keys.ldr")) });
    QVERIFY(pApp);
    CMainFrame* pFrame = pApp->MainFrame();
    pFrame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(pFrame));
    CCofferView* pView = ActiveRegister(*pApp);
    CCofferDoc& doc = pApp->Sessions().first()->Document();
    pView->setFocus();
    // Deletes row 4, e, leaving a to d, the state each redo must reach.
    pView->Selection().SetRange(CRange::WholeRows(4, 4));
    QVERIFY(pFrame->Execute(ID_EDIT_CLEAR));
    const QStringList deleted{ "a", "b", "c", "d" };
    const QStringList whole{ "a", "b", "c", "d", "e" };
    QCOMPARE(Descriptions(doc), deleted);

    struct SKey
    {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QStringList expected;
    };
    // Each key acts on the state the previous one left. Ctrl+Z undoes, Ctrl+Y redoes, Ctrl+Z
    // undoes again and Ctrl+Shift+Z redoes, so both redo shortcuts are covered.
    const SKey keys[] = {
        { Qt::Key_Z, Qt::ControlModifier, whole },
        { Qt::Key_Y, Qt::ControlModifier, deleted },
        { Qt::Key_Z, Qt::ControlModifier, whole },
        { Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, deleted },
    };
    for (const SKey& k : keys) {
        // OnIdle runs before each key, so the undo and redo actions are refreshed when the
        // shortcut arrives.
        pFrame->OnIdle();
        QTest::keyClick(pView, k.key, k.mods);
        QCOMPARE(Descriptions(doc), k.expected);
    }
}

void TestLedgerCommands::recordDialogFromInsertKey()
{
    auto pApp = StartApp({ MakeLedger(QStringLiteral("insert.ldr")) });
    QVERIFY(pApp);
    CMainFrame* pFrame = pApp->MainFrame();
    pFrame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(pFrame));
    CCofferView* pView = ActiveRegister(*pApp);
    CCofferDoc& doc = pApp->Sessions().first()->Document();
    pView->setFocus();
    pView->SetCurCell(C_DESC, 2, 0, 0);
    pFrame->OnIdle();
    QVERIFY(pFrame->Action(ID_EDIT_INPUT)->isEnabled());
    QString strTitle;
    // The timer is queued before the key click, and the modal dialog's own event loop fires it.
    // The lambda then finds the dialog as the active modal widget, fills category, amount and
    // description, and clicks OK.
    QTimer::singleShot(0, [&strTitle] {
        auto* pDlg = qobject_cast<CRecEditDlg*>(QApplication::activeModalWidget());
        // Any other modal widget leaves strTitle empty, so the title check below fails.
        if (pDlg == nullptr)
            return;
        strTitle = pDlg->windowTitle();
        pDlg->CategoryList()->setCurrentIndex(CAT_FOOD);
        pDlg->AmountEdit()->setText(QStringLiteral("-320"));
        pDlg->DescEdit()->setText(QStringLiteral("パン"));
        pDlg->Button(CRecEditEntry::RESULT_OK)->click();
    });
    QTest::keyClick(pView, Qt::Key_Insert);
    QCOMPARE(strTitle, QStringLiteral("データの入力"));
    // The new line lands at row 2, the cursor row, before c, and the typed -320 is stored as
    // U(-320).
    QCOMPARE(Descriptions(doc), (QStringList{ "a", "b", "パン", "c", "d", "e" }));
    QCOMPARE(doc.Lines()[2].m_nAmount, U(-320));
    pFrame->OnIdle();
    // The keys reach the register right after the dialog closed.
    QVERIFY(QTest::qWaitForWindowActive(pFrame));
    // Focus must be back on the view, so that Ctrl+Z reaches the register and undoes the insert.
    QCOMPARE(QApplication::focusWidget(), pView);
    QTest::keyClick(pView, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Descriptions(doc), (QStringList{ "a", "b", "c", "d", "e" }));
}

void TestLedgerCommands::wrongPasswordIsOneMessageAndStaysRecent()
{
    // The ledger is written with a password, and the program starts with no file open. The file
    // exists only in the recent list, and OnIdle enables the first recent-file action.
    const QString strPath = MakeLedger(QStringLiteral("locked.ldr"), QStringLiteral("secret"));
    auto pApp = StartApp();
    QVERIFY(pApp);
    pApp->AddToRecentFiles(strPath);
    pApp->MainFrame()->OnIdle();
    QCOMPARE(pApp->Settings().m_recentFiles.Size(), 1);
    const int nSessions = int(pApp->Sessions().size());

    // The prompt gives its stored answer and counts how often it is asked. The scoped object
    // installs it for the rest of the test.
    CFixedPasswordPrompt wrong(QStringLiteral("guess"));
    CScopedPasswordPrompt scoped(&wrong);
    // The sink collects the message boxes the program raises, and the checks read them back.
    CRecordingMessageSink sink;
    QVERIFY(pApp->MainFrame()->Action(ID_FILE_MRU_FILE1)->isEnabled());
    pApp->MainFrame()->Action(ID_FILE_MRU_FILE1)->trigger();
    // A wrong password asks once, shows one mismatch box, opens no session and keeps the recent
    // entry.
    QCOMPARE(wrong.m_nAsked, 1);
    QCOMPARE(sink.m_boxes.size(), 1);
    QVERIFY(sink.LastWas(IDS_PASSWORD_MISMATCH));
    QCOMPARE(int(pApp->Sessions().size()), nSessions);
    QCOMPARE(pApp->Settings().m_recentFiles.Size(), 1);

    // The right password opens it from the same entry.
    wrong.m_strAnswer = QStringLiteral("secret");
    pApp->MainFrame()->Action(ID_FILE_MRU_FILE1)->trigger();
    QCOMPARE(int(pApp->Sessions().size()), nSessions + 1);
    QVERIFY(pApp->MainFrame()->Execute(ID_FILE_CLOSE));

    // Only a file that is gone leaves the list.
    QVERIFY(QFile::remove(strPath));
    // Earlier boxes are dropped before the missing-file case.
    sink.Clear();
    pApp->MainFrame()->OnIdle();
    pApp->MainFrame()->Action(ID_FILE_MRU_FILE1)->trigger();
    // Triggering the entry for a removed file drops it from the list, so the size goes from 1 to
    // 0.
    QCOMPARE(pApp->Settings().m_recentFiles.Size(), 0);
}

void TestLedgerCommands::refusedEditSaysWhyInStatusBar_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reasonPart");
    // Each row types text into one cell of row 1 and names a part the refusal message must
    // contain. The date 2024/2/31 does not exist, and abc is not an amount.
    QTest::newRow("unknown category") << int(C_CATEGORY) << 1 << QStringLiteral("給与") << QStringLiteral("給与");
    QTest::newRow("unknown counter category")
        << int(C_CATEGORY) << 1 << QStringLiteral("食料；給与") << QStringLiteral("給与");
    QTest::newRow("impossible date") << int(C_DATE) << 1 << QStringLiteral("2024/2/31") << QStringLiteral("日付");
    QTest::newRow("not an amount") << int(C_OUT) << 1 << QStringLiteral("abc") << QStringLiteral("金額");
}

void TestLedgerCommands::refusedEditSaysWhyInStatusBar()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, reasonPart);
    auto pApp = StartApp({ MakeLedger(QStringLiteral("refuse.ldr")) });
    QVERIFY(pApp);
    CMainFrame* pFrame = pApp->MainFrame();
    CCofferView* pView = ActiveRegister(*pApp);
    QVERIFY(QTest::qWaitForWindowExposed(pFrame));
    CCofferDoc& doc = pApp->Sessions().first()->Document();
    // A copy of the lines before the edit, used to show that the refused edit changed nothing.
    const auto lines = doc.Lines();

    CRecordingMessageSink sink;
    pView->SetCurCell(col, row, 0, 0);
    QVERIFY(pFrame->Execute(ID_EDIT_MODIFY));
    CInplaceEdit* pEdit = pView->Editor();
    QVERIFY(pEdit && pEdit->IsActive());
    pEdit->selectAll();
    TypeText(pEdit, text);
    QTest::keyClick(pEdit, Qt::Key_Return);

    // A refused edit leaves the lines as they were and adds no undo step.
    QCOMPARE(doc.Lines(), lines);
    QVERIFY(!doc.CanUndo());
    // No box: the message pane says why.
    QVERIFY(sink.m_boxes.isEmpty());
    QVERIFY(pView->LastStatusMessage().contains(reasonPart));
    // The message pane shows the same text as the view's last status message.
    QCOMPARE(MessagePaneText(pFrame), pView->LastStatusMessage());

    // The next edit that is taken clears the reason: it no longer applies.
    const QString strIdle = QStringLiteral("ヘルプを表示するには F1 キーを押してください。");
    pView->SetCurCell(C_DESC, row, 0, 0);
    QVERIFY(pFrame->Execute(ID_EDIT_MODIFY));
    QVERIFY(pEdit->IsActive());
    pEdit->selectAll();
    TypeText(pEdit, QStringLiteral("ok"));
    QTest::keyClick(pEdit, Qt::Key_Return);
    // The accepted edit adds an undo step, and the pane returns to the idle text.
    QVERIFY(doc.CanUndo());
    QVERIFY(pView->LastStatusMessage().isEmpty());
    QCOMPARE(MessagePaneText(pFrame), strIdle);
}

void TestLedgerCommands::openDialogOffersEveryReadableType()
{
    const QString strFilter = CCofferApp::OpenFilter();
    // The filter is a Qt file-dialog filter string. Each pattern must appear in it, uppercase OFX
    // and CSV as well as lowercase.
    for (const char* szPattern : { "*.ldr", "*.ccr", "*.ofx", "*.qfx", "*.csv", "*.csd", "*.txt", "*.OFX", "*.CSV" })
        QVERIFY2(strFilter.contains(QLatin1String(szPattern)), szPattern);
    // The first entry shows every readable type at once.
    const QString strFirst = strFilter.section(QStringLiteral(";;"), 0, 0);
    QVERIFY(strFirst.contains(QLatin1String("*.ldr")) && strFirst.contains(QLatin1String("*.ofx"))
            && strFirst.contains(QLatin1String("*.csv")));
}

void TestLedgerCommands::toolbarIconsComeFromTheTheme()
{
    // The desktop theme is chosen before the check and before the program builds its actions.
    // QVERIFY2 points at the setup when the theme lacks edit-undo.
    CAppIcon::UseDesktopTheme();
    QVERIFY2(QIcon::hasThemeIcon(QStringLiteral("edit-undo")), "the setup script installs an icon theme");
    auto pApp = StartApp();
    QVERIFY(pApp);
    CMainFrame* pFrame = pApp->MainFrame();
    // For each of these five commands, the action's icon name must equal the icon name in the
    // command table.
    for (int nID : { int(ID_FILE_NEW), int(ID_FILE_SAVE), int(ID_EDIT_UNDO), int(ID_EDIT_REDO), int(ID_EDIT_PASTE) })
        QCOMPARE(pFrame->Action(nID)->icon().name(), CCommandTable::Info(nID).strIconName);
    // Where the theme has nothing that fits, the drawn glyph stays.
    QVERIFY(CCommandTable::Info(ID_EDIT_BALANCE).strIconName.isEmpty());
    QVERIFY(!pFrame->Action(ID_EDIT_BALANCE)->icon().isNull());
}

void TestLedgerCommands::helpWithoutBrowserSaysSo()
{
    QTemporaryDir dir;
    // A minimal page in a temporary directory gives ShowHelp an existing file.
    const QString strPage = dir.filePath(QStringLiteral("index.html"));
    {
        QFile page(strPage);
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html></html>");
    }
    // UrlOpener returns an assignable reference. The earlier opener is kept here and put back at
    // the end.
    auto previous = CCofferApp::UrlOpener();
    QList<QUrl> opened;
    CRecordingMessageSink sink;

    // Records each URL and reports success, so no browser is started.
    CCofferApp::UrlOpener() = [&opened](const QUrl& url) {
        opened.append(url);
        return true;
    };
    QVERIFY(CCofferApp::ShowHelp(strPage));
    QCOMPARE(opened.size(), 1);
    // The opened URL is a local-file URL for the page's absolute path.
    QCOMPARE(opened.first().toLocalFile(), QFileInfo(strPage).absoluteFilePath());
    QVERIFY(sink.m_boxes.isEmpty());
    // The section on the view in front is the page's anchor.
    QVERIFY(CCofferApp::ShowHelp(strPage, QStringLiteral("graph")));
    QCOMPARE(opened.last().fragment(), QStringLiteral("graph"));
    QCOMPARE(opened.last().toLocalFile(), QFileInfo(strPage).absoluteFilePath());

    // No browser: the user is told that, not that a file is missing.
    CCofferApp::UrlOpener() = [](const QUrl&) { return false; };
    // With an opener that fails, ShowHelp returns false and shows exactly one box with the
    // no-browser message.
    QVERIFY(!CCofferApp::ShowHelp(strPage));
    QCOMPARE(sink.m_boxes.size(), 1);
    QCOMPARE(sink.m_boxes.last().strText, CCofferApp::NoBrowserMessage());

    // A missing page is a missing file.
    QVERIFY(!CCofferApp::ShowHelp(dir.filePath(QStringLiteral("none.html"))));
    QVERIFY(sink.LastWas(IDS_FILE_NOT_FOUND));
    CCofferApp::UrlOpener() = previous;
}

void TestLedgerCommands::helpPageHoldsEachSectionOnce()
{
    // Reads the help page from the source tree, relative to the test-data path macro. The regex
    // then takes the value of each id attribute.
    QFile page(QStringLiteral(PENNYFOLD_TEST_DATA "/../../app/help/index.html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString strPage = QString::fromUtf8(page.readAll());
    QStringList ids;
    const QRegularExpression id(QStringLiteral("\\bid=\"([^\"]+)\""));
    for (auto it = id.globalMatch(strPage); it.hasNext();)
        ids.append(it.next().captured(1));
    // F1 opens the page at the section of the view in front; an anchor given twice is ambiguous.
    QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size());
    // Each of the view kinds 0 to 3 must have its help section among the ids.
    for (int nKind = 0; nKind < 4; ++nKind)
        QVERIFY2(ids.contains(CChildFrame::HelpSection(nKind)), qPrintable(CChildFrame::HelpSection(nKind)));
}

void TestLedgerCommands::desktopOpenerFailureIsTold_data()
{
    // exitCode is what the fake opener script returns; boxes is how many messages must follow.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("boxes");
    // xdg-open ends at once with 3 when nothing on the desktop can show the page.
    QTest::newRow("no browser for the page") << 3 << 1;
    QTest::newRow("browser shows the page") << 0 << 0;
}

void TestLedgerCommands::desktopOpenerFailureIsTold()
{
    QFETCH(int, exitCode);
    QFETCH(int, boxes);
    QTemporaryDir dir;
    const QString strPage = dir.filePath(QStringLiteral("index.html"));
    const QString strMark = dir.filePath(QStringLiteral("opened"));
    {
        QFile page(strPage);
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html></html>");
        // The fake xdg-open writes its first argument to the mark file and exits with the row's
        // code. Owner execute permission lets the shell run it.
        QFile opener(dir.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write(QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\nexit %2\n").arg(strMark).arg(exitCode).toUtf8());
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    // The temporary directory goes first on PATH, so this script is found before any installed
    // xdg-open.
    qputenv("PATH", dir.path().toLocal8Bit() + ':' + path);
    auto previous = CCofferApp::UrlOpener();
    // OpenWithDesktop is the real opener, which here runs the fake script.
    CCofferApp::UrlOpener() = CCofferApp::OpenWithDesktop;
    CRecordingMessageSink sink;

    // ShowHelp returns true even when the script will exit with 3, so any message can only come
    // afterwards. The QTRY checks wait for the mark file and then for the box count.
    QVERIFY(CCofferApp::ShowHelp(strPage, QStringLiteral("register")));
    QTRY_VERIFY(QFile::exists(strMark));
    QTRY_COMPARE(sink.m_boxes.size(), boxes);
    // After 200 ms the count is checked again, so a late second box would be caught.
    QTest::qWait(200);
    QCOMPARE(sink.m_boxes.size(), boxes);
    if (boxes > 0)
        QCOMPARE(sink.m_boxes.last().strText, CCofferApp::NoBrowserMessage());
    QFile mark(strMark);
    QVERIFY(mark.open(QIODevice::ReadOnly));
    // The anchor reaches the opener as index.html#register.
    QVERIFY(mark.readAll().trimmed().endsWith("index.html#register"));

    CCofferApp::UrlOpener() = previous;
    // The opener and PATH are both restored.
    qputenv("PATH", path);
}

void TestLedgerCommands::qtTextsChooseLocale_data()
{
    QTest::addColumn<QLocale>("user");
    QTest::addColumn<QLocale::Language>("language");
    // An unset user locale, the C locale, picks Japanese; a set locale keeps its own language.
    QTest::newRow("unset") << QLocale::c() << QLocale::Japanese;
    QTest::newRow("japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << QLocale::Japanese;
    QTest::newRow("german") << QLocale(QLocale::German, QLocale::Germany) << QLocale::German;
    QTest::newRow("english") << QLocale(QLocale::English, QLocale::UnitedStates) << QLocale::English;
}

void TestLedgerCommands::qtTextsChooseLocale()
{
    QFETCH(QLocale, user);
    QFETCH(QLocale::Language, language);
    QCOMPARE(CQtTranslation::ChooseLocale(user).language(), language);
}

void TestLedgerCommands::qtTextsAreJapanese()
{
    // The setup script installs the translations; without them the buttons would be English.
    QVERIFY2(CQtTranslation::Install(*QCoreApplication::instance(), QLocale::c()),
             qPrintable(CQtTranslation::TranslationsPath()));
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The standard buttons' texts must carry the Japanese words, showing that Qt's own strings
    // were translated.
    QVERIFY(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("はい")));
    QVERIFY(box.button(QMessageBox::No)->text().contains(QStringLiteral("いいえ")));
    QVERIFY(box.button(QMessageBox::Cancel)->text().contains(QStringLiteral("キャンセル")));
}

// main runs each private slot of TestLedgerCommands as a test.
QTEST_MAIN(TestLedgerCommands)
#include "tst_ledgercommands.moc"
