/*
 * Drives the whole application from a fresh settings store inside a temporary folder and checks
 * the main frame's start-up choices, toolbar, status panes, child-window titles, navigation pane,
 * in-place editor, drag and drop, date picker, close prompts, saved settings and colour slots.
 * Each test seeds the store with QSettings before calling Start(), which builds a CCofferApp,
 * initialises it and runs one idle pass. Message boxes are captured by a CRecordingMessageSink on
 * the stack, which can also queue answers. The temporary folder and the scoped store are rebuilt
 * for each test function, so no test sees another's settings or files.
 */
#include "app/ChildFrame.h"
#include "tests/support/LedgerBuilder.h"
#include "app/CofferApp.h"
#include "command/CommandIds.h"
#include "command/CommandTable.h"
#include "app/DatePickerPopup.h"
#include "app/LedgerSession.h"
#include "app/MainFrame.h"
#include "app/NaviPane.h"
#include "grid/InplaceEdit.h"
#include "model/Action.h"
#include "model/CofferDoc.h"
#include "persist/DocumentFile.h"
#include "platform/RecordingMessageSink.h"
#include "command/AppStatus.h"
#include "dialogs/InputDlg.h"
#include "register/RecEditDlg.h"
#include "register/RecPickDlg.h"
#include "platform/SettingsStore.h"
#include "platform/StringTable.h"
#include "register/CofferView.h"
#include "register/RegClipboard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScreen>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>

#include <QTest>
#include <QToolBar>

// Test fixture: each slot is one Qt Test function, and the `_data` slots feed table rows to the
// slot of the same name without the suffix.
class TestMainFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void firstRunOpensNewLedger();
    void startChoosesWhatToOpen_data();
    void startChoosesWhatToOpen();
    void toolbarInOrder();
    void statusPanes();
    void windowsOfOneLedgerAreNumbered();
    void noDocumentState();
    void periodButtonsNeedAView();
    void everyViewOpensFromItsCommand_data();
    void everyViewOpensFromItsCommand();
    void externalPrograms_data();
    void externalPrograms();
    void openingAnOpenLedgerActivatesIt();
    void exitWritesSettingsAndLayout();
    void editorIsDismissed_data();
    void editorIsDismissed();
    void dropActivatesItsWindow();
    void datePickerOpensAtTheToolbarButton();
    void modifiedLedgerAsksBeforeClosing_data();
    void modifiedLedgerAsksBeforeClosing();
    void cancelKeepsEveryWindow_data();
    void cancelKeepsEveryWindow();
    void appColors_data();
    void appColors();
    void dialogPositionsOffScreenAreIgnored();

private:
    // The ini file lives inside the per-test temporary folder, so it vanishes with the folder and
    // every test starts from an empty store.
    QString Store() const { return m_pDir->filePath(QStringLiteral("store.ini")); }
    QString MakeFile(const QString& strName) const;
    // Writes a single key straight into the ini store. It must run before Start() so that the
    // application reads it during InitInstance.
    void Seed(const QString& strKey, const QVariant& value) const
    {
        // A temporary QSettings is used so the value is flushed when it is destroyed at the end of
        // the statement, before the application opens the same file.
        QSettings(Store(), QSettings::IniFormat).setValue(strKey, value);
    }
    // Starts an application on the test store; the caller owns it.
    std::unique_ptr<CCofferApp> Start(const QStringList& arguments = {}, bool* pOk = nullptr);

    // Temporary folder holding the store and every ledger file a test creates. It is recreated in
    // init() for each test function.
    std::unique_ptr<QTemporaryDir> m_pDir;
    // Keeps the application's settings pointed at Store() while it is alive. It is reset before
    // the folder, so it is destroyed while the ini file's folder still exists.
    std::unique_ptr<CScopedSettingsFile> m_pStore;
};

// Runs before every test function, and before every data row of a data-driven test.
void TestMainFrame::init()
{
    m_pDir = std::make_unique<QTemporaryDir>();
    // Depends on m_pDir, so the folder must be created first.
    m_pStore = std::make_unique<CScopedSettingsFile>(Store());
}

// Tears down in reverse order of init(): the store first, then the folder that contains it.
void TestMainFrame::cleanup()
{
    m_pStore.reset();
    m_pDir.reset();
}

// Returns the path even when saving fails, after only a warning. A test that needs the file then
// fails on its own later checks rather than here.
QString TestMainFrame::MakeFile(const QString& strName) const
{
    // A real ledger in the form its name asks for: the default set.
    const QString strPath = m_pDir->filePath(strName);
    CCofferDoc doc;
    // Fills the new document with its default contents before it is written out.
    doc.OnNewDocument();
    if (!CDocumentFile::Save(doc, strPath))
        qWarning("could not write %s", qPrintable(strPath));
    return strPath;
}

// Starts the application on the test store. On failure the main frame is neither shown nor idled,
// but the application object is still returned so the caller controls its lifetime.
std::unique_ptr<CCofferApp> TestMainFrame::Start(const QStringList& arguments, bool* pOk)
{
    auto pApp = std::make_unique<CCofferApp>();
    // Whether InitInstance succeeded is reported through pOk when the caller passes one.
    // startChoosesWhatToOpen uses this for the row where start-up must end.
    const bool bOk = pApp->InitInstance(arguments, false);
    if (pOk)
        *pOk = bOk;
    if (bOk) {
        pApp->MainFrame()->show();
        // One idle pass so that enabled states and other idle-time updates are in place before the
        // test inspects them.
        pApp->MainFrame()->OnIdle();
    }
    return pApp;
}

// With an empty store, start-up opens one untitled ledger in a register view and writes the
// release string into the store.
void TestMainFrame::firstRunOpensNewLedger()
{
    auto pApp = Start();
    QCOMPARE(pApp->Sessions().size(), 1);
    QCOMPARE(pApp->Sessions().first()->Title(), QStringLiteral("Pennyfold1"));
    CChildFrame* pFrame = pApp->MainFrame()->ActiveChildFrame();
    QVERIFY(pFrame);
    QCOMPARE(pFrame->windowTitle(), QStringLiteral("Pennyfold1"));
    // A ledger opens in its register.
    QVERIFY(qobject_cast<CCofferView*>(pFrame->View()));
    QSettings store(Store(), QSettings::IniFormat);
    // Start-up records the application version in the store even on a first run.
    QCOMPARE(store.value(QStringLiteral("Settings/AppVersion")).toString(), QStringLiteral("3.00.471"));
    // After a first run the status word holds the open-last-file flag, so the next start reopens
    // the most recent ledger.
    QCOMPARE(pApp->AppStatus(), std::uint32_t(AS_OPEN_LAST_FILE));
    // A second new ledger takes the next number.
    QVERIFY(pApp->MainFrame()->Execute(ID_FILE_NEW));
    // Untitled names end in a counter, so the second untitled ledger gets the next number.
    QCOMPARE(pApp->Sessions().last()->Title(), QStringLiteral("Pennyfold2"));
}

// Each row seeds a status word and a recent-file list, optionally passes a file on the command
// line, and states whether start-up succeeds, which single ledger ends up open and which message,
// if any, was shown.
void TestMainFrame::startChoosesWhatToOpen_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("recent");   // names in the test folder, most recent first
    QTest::addColumn<QString>("commandLine");  // a name in the test folder, or empty
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("opened");       // the one ledger open afterwards ("" none, "*" untitled)
    QTest::addColumn<int>("message");
    // Worked case: the list is a.csv then b.ldr and the flag is set. The start opens b.ldr, so the
    // most recent entry is passed over in favour of the first .ldr entry in the list.
    QTest::newRow("last native ledger") << 0x10 << QStringList{"a.csv", "b.ldr"} << QString() << true
                                        << QStringLiteral("b.ldr") << 0;
    // With the flag clear, a non-empty recent list means start-up opens nothing at all.
    QTest::newRow("flag clear with a list: nothing") << 0 << QStringList{"b.ldr"} << QString() << true << QString() << 0;
    // With the flag clear and no recent files, start-up still creates one untitled ledger; "*"
    // marks an empty path.
    QTest::newRow("flag clear, empty list: new") << 0 << QStringList() << QString() << true << QStringLiteral("*") << 0;
    // A command-line file is opened instead of the recent list, even with the flag set.
    QTest::newRow("command line wins") << 0x10 << QStringList{"b.ldr"} << QStringLiteral("c.ccr") << true
                                       << QStringLiteral("c.ccr") << 0;
    // A recent file that no longer exists is reported with the failed-to-open message, but the
    // application keeps running with nothing open.
    QTest::newRow("last ledger gone: reported, stays up")
        << 0x10 << QStringList{"gone.ldr"} << QString() << true << QString() << int(AFX_IDP_FAILED_TO_OPEN_DOC);
    // A missing command-line file is reported with the same message and makes InitInstance fail.
    QTest::newRow("command-line file gone: ends")
        << 0x10 << QStringList() << QStringLiteral("gone.ldr") << false << QString() << int(AFX_IDP_FAILED_TO_OPEN_DOC);
}

// Only the three files named in the table are created, so "gone.ldr" never exists and exercises
// the failure rows.
void TestMainFrame::startChoosesWhatToOpen()
{
    QFETCH(int, status);
    QFETCH(QStringList, recent);
    QFETCH(QString, commandLine);
    QFETCH(bool, started);
    QFETCH(QString, opened);
    QFETCH(int, message);
    // The same three files exist in every row, so only the status, the list and the command line
    // change the outcome.
    for (const char* sz : {"a.csv", "b.ldr", "c.ccr"})
        MakeFile(QString::fromLatin1(sz));
    Seed(QStringLiteral("Settings/AppStatus"), status);
    // Recent entries are written as File1, File2, … in list order, so index 0 becomes File1, the
    // most recent.
    for (int i = 0; i < recent.size(); ++i)
        Seed(QStringLiteral("Recent File List/File%1").arg(i + 1), m_pDir->filePath(recent.at(i)));

    // Created before Start() so that any message box shown during start-up is recorded.
    CRecordingMessageSink sink;
    bool bOk = false;
    QStringList arguments;
    if (!commandLine.isEmpty())
        arguments.append(m_pDir->filePath(commandLine));
    auto pApp = Start(arguments, &bOk);
    QCOMPARE(bOk, started);
    // A zero message column means no box at all may have been shown.
    if (message)
        QVERIFY(sink.LastWas(message));
    else
        QVERIFY(sink.m_boxes.isEmpty());
    // When start-up fails there are no sessions to inspect.
    if (!started)
        return;
    const QList<CLedgerSession*> sessions = pApp->Sessions();
    if (opened.isEmpty()) {
        QVERIFY(sessions.isEmpty());
    } else {
        QCOMPARE(sessions.size(), 1);
        if (opened == QLatin1String("*"))
            QVERIFY(sessions.first()->Path().isEmpty());
        else
            QCOMPARE(sessions.first()->Path(), m_pDir->filePath(opened));
    }
}

// Checks the standard toolbar's title, the order of its buttons and separators by command id, and
// that every button has an icon and a tooltip.
void TestMainFrame::toolbarInOrder()
{
    auto pApp = Start();
    QToolBar* pBar = pApp->MainFrame()->StandardToolBar();
    QCOMPARE(pBar->windowTitle(), QStringLiteral("標準"));
    QList<int> ids;
    // Separators are recorded as 0 and buttons by the command id held in their action data, so one
    // list captures both order and grouping.
    for (QAction* pAction : pBar->actions())
        ids.append(pAction->isSeparator() ? 0 : pAction->data().toInt());
    // The customise button closes the bar.
    QVERIFY(!ids.isEmpty());
    // Removing the customise entry here leaves `ids` to compare against the fixed sequence below.
    QCOMPARE(ids.takeLast(), int(ID_VIEW_CUSTOMIZE));
    // The expected sequence of command ids, with 0 wherever a separator sits between groups.
    const QList<int> expected = {57600, 57601, 57603, 57607, 0, 57635, 57634, 57637, 0, 57643, 57644, 0,
                                 32827, 32828, 32830, 32772, 0, 57636, 32773, 32774, 0, 32794, 32795, 0,
                                 32775, 32776, 32777, 32778, 32779, 32780, 32781, 0, 32791, 32792, 32793, 0,
                                 32796, 32797, 0, 57664, 57669};
    QCOMPARE(ids, expected);
    // Every button has a tip and an icon.
    for (QAction* pAction : pBar->actions()) {
        if (!pAction->isSeparator()) {
            QVERIFY2(!pAction->icon().isNull(), qPrintable(pAction->text()));
            QVERIFY2(!pAction->toolTip().isEmpty(), qPrintable(pAction->text()));
        }
    }
}

// Checks the status bar: the idle message, the order and text of the indicator panes, the total
// pane's width and the enabled state of each pane.
void TestMainFrame::statusPanes()
{
    auto pApp = Start();
    CMainFrame* pFrame = pApp->MainFrame();
    QCOMPARE(pFrame->MessagePane()->text(), QStringLiteral("ヘルプを表示するには F1 キーを押してください。"));
    const QList<int> order = {ID_INDICATOR_TOTAL, ID_INDICATOR_ERROR, ID_INDICATOR_EXT, ID_INDICATOR_CAPS,
                              ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    const QStringList texts = {QString(), "ERR", "EXT", "CAP", "NUM", "SCRL"};
    // Pane geometry is only valid once the bar is shown, so this polls until it is visible.
    QTRY_VERIFY(pFrame->statusBar()->isVisible());
    // Each pane must start strictly to the right of the previous one, beginning from the message
    // pane's right edge, so this proves the left-to-right order of `order`.
    int nLeft = pFrame->MessagePane()->geometry().right();
    for (int i = 0; i < order.size(); ++i) {
        QLabel* pPane = pFrame->StatusPane(order[i]);
        QVERIFY(pPane);
        QCOMPARE(pPane->text(), texts[i]);
        QVERIFY(pPane->geometry().left() > nLeft);
        nLeft = pPane->geometry().left();
    }
    QLabel* pTotal = pFrame->StatusPane(ID_INDICATOR_TOTAL);
    // The total pane must be wide enough to show the frame's sample text in the pane's own font.
    QVERIFY(pTotal->width() >= pTotal->fontMetrics().horizontalAdvance(CMainFrame::TotalPaneSample()));
    // The frame's defaults: total, error and extended-selection panes disabled.
    QVERIFY(!pTotal->isEnabled());
    QVERIFY(!pFrame->StatusPane(ID_INDICATOR_ERROR)->isEnabled());
    QVERIFY(!pFrame->StatusPane(ID_INDICATOR_EXT)->isEnabled());
    // The lock panes follow the modifier mask of key events (Lock 0x02, Mod2 0x10).
    QVERIFY(!pFrame->StatusPane(ID_INDICATOR_CAPS)->isEnabled());
    // Each entry pairs a native modifier mask with the expected Caps and Num pane states. For
    // example 0x12 has both the 0x02 and 0x10 bits set, so both panes are enabled, while 0x00
    // clears both.
    const struct {
        quint32 nMask;
        bool bCaps;
        bool bNum;
    } masks[] = { { 0x02, true, false }, { 0x12, true, true }, { 0x10, false, true }, { 0x00, false, false } };
    for (const auto& m : masks) {
        // The mask is passed as the event's native modifiers; the key itself is irrelevant.
        QKeyEvent key(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, 0, 0, m.nMask);
        QApplication::sendEvent(pFrame, &key);
        // The panes are updated on idle, so an idle pass follows each event.
        pFrame->OnIdle();
        QCOMPARE(pFrame->StatusPane(ID_INDICATOR_CAPS)->isEnabled(), m.bCaps);
        QCOMPARE(pFrame->StatusPane(ID_INDICATOR_NUM)->isEnabled(), m.bNum);
    }
    // No mask here sets scroll lock, so its pane stays disabled throughout.
    QVERIFY(!pFrame->StatusPane(ID_INDICATOR_SCRL)->isEnabled());
}

// Two windows on one ledger get ":1" and ":2" suffixes; closing one drops the suffix, and the
// modified mark is appended as " *".
void TestMainFrame::windowsOfOneLedgerAreNumbered()
{
    auto pApp = Start();
    CMainFrame* pFrame = pApp->MainFrame();
    CChildFrame* pFirst = pFrame->ActiveChildFrame();
    QVERIFY(pFrame->Execute(ID_WINDOW_NEW));
    CChildFrame* pSecond = pFrame->ActiveChildFrame();
    QVERIFY(pSecond != pFirst);
    QCOMPARE(pFirst->windowTitle(), QStringLiteral("Pennyfold1:1"));
    QCOMPARE(pSecond->windowTitle(), QStringLiteral("Pennyfold1:2"));
    // Only the active tab can be closed from the tab bar.
    QTabBar* pTabs = pFrame->MdiArea()->findChild<QTabBar*>();
    QVERIFY(pTabs != nullptr);
    // Collects the indices of tabs whose close button is not hidden. Both sides are checked
    // because the style decides on which side the close button sits.
    auto closeButtons = [pTabs] {
        QList<int> shown;
        for (int i = 0; i < pTabs->count(); ++i) {
            QWidget* pButton = pTabs->tabButton(i, QTabBar::RightSide);
            if (pButton == nullptr)
                pButton = pTabs->tabButton(i, QTabBar::LeftSide);
            if (pButton != nullptr && !pButton->isHidden())
                shown.append(i);
        }
        return shown;
    };
    QCOMPARE(closeButtons(), QList<int>{ pTabs->currentIndex() });
    // After switching the active window, the close button must follow the new current tab.
    pFrame->ActivateChildFrame(pFirst);
    QCOMPARE(closeButtons(), QList<int>{ pTabs->currentIndex() });
    pSecond->close();
    // With one window left, the title loses its ":n" suffix.
    QCOMPARE(pFirst->windowTitle(), QStringLiteral("Pennyfold1"));
    // Closing one of two windows keeps the ledger's session open.
    QCOMPARE(pApp->Sessions().size(), 1);
    pApp->Sessions().first()->SetModified(true);
    QCOMPARE(pFirst->windowTitle(), QStringLiteral("Pennyfold1 *"));
    // Tabbed windows are maximised: the main title is the program's alone.
    QVERIFY(pFirst->isMaximized());
    QCOMPARE(pFrame->windowTitle(), QStringLiteral("ペニーフォールド"));
}

// With every window closed, the view buttons stay enabled but unchecked, the period buttons and
// date sync are disabled, and only the reduced menu set is shown.
void TestMainFrame::noDocumentState()
{
    auto pApp = Start();
    CMainFrame* pFrame = pApp->MainFrame();
    // Closing every subwindow should remove the only session, and QTRY_VERIFY keeps processing
    // events until it does or times out.
    pFrame->MdiArea()->closeAllSubWindows();
    QTRY_VERIFY(pApp->Sessions().isEmpty());
    // Button and action states are refreshed on idle, so the checks follow an idle pass.
    pFrame->OnIdle();
    for (QPushButton* pButton : pFrame->NaviPane()->ViewButtons()) {
        QVERIFY2(pButton->isEnabled(), qPrintable(pButton->text()));
        QVERIFY(!pButton->isChecked());
    }
    for (QPushButton* pButton : pFrame->NaviPane()->PeriodButtons())
        QVERIFY(!pButton->isEnabled());
    QVERIFY(!pFrame->NaviPane()->ToolBarAction(ID_NAVI_SYNC_DATE)->isEnabled());
    // A click on a view button without a document does nothing.
    pFrame->NaviPane()->ViewButtons().first()->click();
    QVERIFY(pApp->Sessions().isEmpty());
    QStringList menus;
    for (QMenu* pMenu : pFrame->VisibleMenus())
        menus.append(pMenu->title());
    QCOMPARE(menus, (QStringList{"ファイル(&F)", "表示(&V)", "ツール(&T)", "ヘルプ(&H)"}));
    QVERIFY(!pFrame->Action(ID_FILE_SAVE)->isEnabled());
    QVERIFY(pFrame->Action(ID_FILE_NEW)->isEnabled());
    QCOMPARE(pFrame->windowTitle(), QStringLiteral("ペニーフォールド"));

    // With a document the full menus return and the register button is checked.
    QVERIFY(pFrame->Execute(ID_FILE_NEW));
    pFrame->OnIdle();
    // With a document open, the full set of seven menus is visible again.
    QCOMPARE(pFrame->VisibleMenus().size(), 7);
    QVERIFY(pFrame->NaviPane()->ViewButtons().first()->isChecked());
}

// Period buttons are enabled only while a view that handles the period commands is active.
void TestMainFrame::periodButtonsNeedAView()
{
    // The register answers the period commands, so the pane's buttons reach it.
    auto pApp = Start();
    // Running a period command once while the register is active; it must be handled for Execute
    // to return true.
    QVERIFY(pApp->MainFrame()->Execute(ID_PERIOD_MONTH));
    pApp->MainFrame()->OnIdle();
    QVERIFY(pApp->MainFrame()->NaviPane()->PeriodButtons().first()->isEnabled());
    // Closing the only window leaves no view to route the commands to, so every period button
    // becomes disabled.
    pApp->MainFrame()->ActiveChildFrame()->close();
    pApp->MainFrame()->OnIdle();
    for (QPushButton* pButton : pApp->MainFrame()->NaviPane()->PeriodButtons())
        QVERIFY(!pButton->isEnabled());
}

// The three non-register view commands; each is expected to open its own kind of window.
void TestMainFrame::everyViewOpensFromItsCommand_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("summary") << int(ID_VIEW_SUMMARY);
    QTest::newRow("graph") << int(ID_VIEW_GRAPH);
    QTest::newRow("memo") << int(ID_VIEW_MEMO);
}

// View command ids are consecutive from ID_VIEW_REGISTER, so `id - ID_VIEW_REGISTER` is both the
// navigation button's index and the window's Kind(). For the summary view that is its offset from
// the register's id.
void TestMainFrame::everyViewOpensFromItsCommand()
{
    QFETCH(int, id);
    auto pApp = Start();
    CMainFrame* pFrame = pApp->MainFrame();
    QAction* pAction = pFrame->Action(id);
    QVERIFY(pAction->isEnabled());
    QVERIFY(pFrame->NaviPane()->ViewButtons().at(id - ID_VIEW_REGISTER)->isEnabled());
    // The action's status tip must be the prompt from the command table entry for the same id.
    QCOMPARE(pAction->statusTip(), CCommandTable::Prompt(CCommandTable::Info(id)));
    QVERIFY(pFrame->Execute(id));
    // The start-up register plus the newly opened view gives two windows.
    QCOMPARE(pFrame->ChildFrames().size(), 2);
    QCOMPARE(pFrame->ActiveChildFrame()->Kind(), id - ID_VIEW_REGISTER);
    // A second time the window of that kind comes to the front, and so does the register's.
    QVERIFY(pFrame->Execute(ID_VIEW_REGISTER));
    QCOMPARE(pFrame->ActiveChildFrame()->Kind(), int(VIEW_REGISTER));
    QVERIFY(pFrame->Execute(id));
    // Running the command again reuses the existing window: still two windows, with that kind
    // active.
    QCOMPARE(pFrame->ChildFrames().size(), 2);
    QCOMPARE(pFrame->ActiveChildFrame()->Kind(), id - ID_VIEW_REGISTER);
}

// Only an existing regular file makes the calculator command available. A directory, an empty path
// or a missing file disables it.
void TestMainFrame::externalPrograms_data()
{
    QTest::addColumn<QString>("calc");     // "file", "dir", "" or "missing"
    QTest::addColumn<bool>("calcEnabled");
    QTest::newRow("existing file") << QStringLiteral("file") << true;
    QTest::newRow("directory") << QStringLiteral("dir") << false;
    QTest::newRow("empty path") << QString() << false;
    QTest::newRow("missing file") << QStringLiteral("missing") << false;
}

void TestMainFrame::externalPrograms()
{
    QFETCH(QString, calc);
    QFETCH(bool, calcEnabled);
    QString strPath;
    // With an empty `calc` no branch matches, so strPath stays empty and the "empty path" row is
    // stored as is.
    if (calc == QLatin1String("file"))
        strPath = MakeFile(QStringLiteral("calc"));
    else if (calc == QLatin1String("dir"))
        strPath = m_pDir->path();
    else if (calc == QLatin1String("missing"))
        strPath = m_pDir->filePath(QStringLiteral("nothing"));
    Seed(QStringLiteral("Settings/CalcAppPath"), strPath);
    // An empty calendar path, yet the calendar command stays enabled while a ledger is open.
    Seed(QStringLiteral("Settings/CalenderAppPath"), QString());
    auto pApp = Start();
    CMainFrame* pFrame = pApp->MainFrame();
    QCOMPARE(pFrame->Action(ID_TOOL_CALCULATOR)->isEnabled(), calcEnabled);
    // With a ledger and no calendar program the memo view stands in.
    QVERIFY(pFrame->Action(ID_TOOL_CALENDAR)->isEnabled());

    // The launch failure is checked once, in the row where an ordinary file exists.
    if (calc == QLatin1String("file")) {
        // Not a program: the desktop cannot start it; beep and 4131 with the stop icon.
        QFile::setPermissions(strPath, QFile::ReadOwner | QFile::WriteOwner);
        CRecordingMessageSink sink;
        // A failed launch returns false and reports the file-not-found message with an OK button
        // and the stop icon.
        QVERIFY(!CCofferApp::LaunchProgram(m_pDir->filePath(QStringLiteral("nothing"))));
        QVERIFY(sink.LastWas(IDS_FILE_NOT_FOUND));
        QCOMPARE(sink.m_boxes.last().nType, unsigned(MB_OK | MB_ICONSTOP));
    }
}

// Opening a path that is already open adds no session, brings that ledger's window to the front
// and moves the path to the head of the recent list.
void TestMainFrame::openingAnOpenLedgerActivatesIt()
{
    // A non-ASCII file name checks that paths and titles keep their characters unchanged.
    const QString strPath = MakeFile(QStringLiteral("家計.ldr"));
    auto pApp = Start({strPath});
    CMainFrame* pFrame = pApp->MainFrame();
    // A second, untitled ledger becomes active, so the later activation is observable.
    QVERIFY(pFrame->Execute(ID_FILE_NEW));
    QCOMPARE(pApp->Sessions().size(), 2);
    QVERIFY(pApp->OpenDocument(strPath));
    QCOMPARE(pApp->Sessions().size(), 2);
    QCOMPARE(pFrame->ActiveChildFrame()->Session()->Path(), strPath);
    QCOMPARE(pFrame->ActiveChildFrame()->windowTitle(), QStringLiteral("家計.ldr"));
    // Reopening still puts the path first in the recent-file list.
    QCOMPARE(pApp->Settings().m_recentFiles.At(0), strPath);
    // A folder is no ledger.
    CRecordingMessageSink sink;
    // A folder path fails to open and shows the failed-to-open message.
    QVERIFY(!pApp->OpenDocument(m_pDir->path()));
    QVERIFY(sink.LastWas(AFX_IDP_FAILED_TO_OPEN_DOC));
}

// Settings changed during a run must be written on exit and read back by the next start.
void TestMainFrame::exitWritesSettingsAndLayout()
{
    // Passed on the command line, so it is the ledger open at exit and becomes File1 of the recent
    // list.
    const QString strPath = MakeFile(QStringLiteral("b.ldr"));
    {
        // The inner scope destroys the first application before the store is read, so everything
        // it writes on exit is on disk first.
        auto pApp = Start({strPath});
        // Where the record dialog was left in this run.
        CRecEditDlg::SetLastPosition(QPoint(12, 34));
        // And the memo input dialog's.
        CInputDlg::SetLastPosition(QPoint(56, 78));
        // One entry in the pick history, which must appear as PickList/Fmt0 with Count 1.
        CRecPickDlg::History() = CPickHistory({QStringLiteral("円\t\t")});
        pApp->Settings().m_nPreviewPages = 2;
        pApp->MainFrame()->close();
        // Either the close removed every session or it at least hid the frame; the test accepts
        // both outcomes.
        QVERIFY(pApp->Sessions().isEmpty() || !pApp->MainFrame()->isVisible());
        // Exit is what writes the settings and the workspace layout.
        pApp->ExitInstance();
    }
    QSettings store(Store(), QSettings::IniFormat);
    QCOMPARE(store.value(QStringLiteral("Settings/dlgPosX")).toInt(), 12);
    QCOMPARE(store.value(QStringLiteral("Settings/dlgPosY")).toInt(), 34);
    QCOMPARE(store.value(QStringLiteral("Settings/dlgInputPosX")).toInt(), 56);
    QCOMPARE(store.value(QStringLiteral("PickList/Count")).toInt(), 1);
    QCOMPARE(store.value(QStringLiteral("PickList/Fmt0")).toString(), QStringLiteral("円\t\t"));
    QCOMPARE(store.value(QStringLiteral("Settings/PreviewPages")).toInt(), 2);
    QCOMPARE(store.value(QStringLiteral("Recent File List/File1")).toString(), strPath);
    // The window layout is stored as a non-empty byte array.
    QVERIFY(!store.value(QStringLiteral("Workspace/State")).toByteArray().isEmpty());

    // The next start reads them back and finds the layout of this release.
    CRecEditDlg::SetLastPosition(QPoint(NO_POSITION, NO_POSITION));
    CInputDlg::SetLastPosition(QPoint(NO_POSITION, NO_POSITION));
    // No command line this time; the stored recent list and status reopen the same ledger.
    auto pApp = Start();
    QCOMPARE(pApp->Settings().m_ptRecEditDlg, QPoint(12, 34));
    QCOMPARE(CRecEditDlg::LastPosition(), QPoint(12, 34));
    QCOMPARE(CInputDlg::LastPosition(), QPoint(56, 78));
    QCOMPARE(pApp->Settings().m_pickList, QStringList{QStringLiteral("円\t\t")});
    QCOMPARE(pApp->Sessions().size(), 1);
    QCOMPARE(pApp->Sessions().first()->Path(), strPath);
    // The layout entry is still present after the second start has read it.
    QVERIFY(!QSettings(Store(), QSettings::IniFormat).value(QStringLiteral("Workspace/State")).isNull());
}

// Each gesture happens while the in-place editor holds typed text. Rows say whether the editor
// should be hidden, which also commits the text.
void TestMainFrame::editorIsDismissed_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("click on the copy button") << QStringLiteral("toolbar") << true;
    QTest::newRow("wheel over the editor") << QStringLiteral("wheel") << true;
    QTest::newRow("wheel over the grid") << QStringLiteral("grid wheel") << true;
    QTest::newRow("right click on the pane") << QStringLiteral("pane") << true;
    QTest::newRow("click inside the editor") << QStringLiteral("inside") << false;
    QTest::newRow("click in the editor's own menu") << QStringLiteral("menu") << false;
}

void TestMainFrame::editorIsDismissed()
{
    QFETCH(QString, gesture);
    QFETCH(bool, hidden);
    auto pApp = Start();
    CMainFrame* pFrame = pApp->MainFrame();
    QVERIFY(QTest::qWaitForWindowExposed(pFrame));
    auto* pView = qobject_cast<CCofferView*>(pFrame->ActiveChildFrame()->View());
    QVERIFY(pView);
    // More lines than the window shows, so that a wheel turn has something to scroll.
    std::vector<CReceipt> lines(60);
    for (int i = 0; i < int(lines.size()); ++i) {
        lines[std::size_t(i)].m_date = MakeDate(2024, 1 + i / 28, 1 + i % 28);
        lines[std::size_t(i)].m_strDesc = QStringLiteral("line %1").arg(i);
    }
    CCofferDoc& doc = pView->Document();
    // Inserting through an undoable action, as a paste would, so the document stores the 60 lines.
    QVERIFY(doc.PushAction(CAction::InsertRows(CAction::ACT_PASTE_ROWS, 0, std::move(lines))));
    // The last column of the layout is taken as the description column that the edit later
    // changes.
    const int nDescCol = int(pView->Layout().size()) - 1;
    // Row 1 is the line whose description is checked after the gesture.
    pView->SetCurCell(nDescCol, 1, 0, 0);
    pFrame->OnIdle();

    // The register's own edit, started as the command does it.
    QVERIFY(pFrame->Execute(ID_EDIT_MODIFY));
    CInplaceEdit* pEdit = pView->Editor();
    QVERIFY(pEdit->IsActive());
    QCOMPARE(pFrame->InplaceEditor(), pEdit);
    // The frame's keys are set aside while the editor is up.
    QVERIFY(pFrame->Action(ID_EDIT_COPY)->shortcuts().isEmpty());
    pEdit->selectAll();
    QTest::keyClicks(pEdit, QStringLiteral("edited"));
    // Cleared so that, in the toolbar row, copied text can only come from the copy command run
    // after the gesture.
    QApplication::clipboard()->clear();
    pFrame->OnIdle();

    if (gesture == QLatin1String("toolbar")) {
        QWidget* pButton = pFrame->StandardToolBar()->widgetForAction(pFrame->Action(ID_EDIT_COPY));
        QVERIFY(pButton && pButton->isEnabled());
        QTest::mouseClick(pButton, Qt::LeftButton);
    } else if (gesture == QLatin1String("pane")) {
        // A right click on a navigation-pane button, away from the editor.
        QTest::mouseClick(pFrame->NaviPane()->PeriodButtons().first(), Qt::RightButton);
    } else if (gesture == QLatin1String("inside")) {
        QTest::mouseClick(pEdit, Qt::LeftButton);
    } else if (gesture == QLatin1String("menu")) {
        // The editor's standard context menu, owned here and deleted at the end of the branch.
        std::unique_ptr<QMenu> pMenu(pEdit->createStandardContextMenu());
        pMenu->popup(pEdit->mapToGlobal(QPoint(5, 5)));
        QVERIFY(QTest::qWaitForWindowExposed(pMenu.get()));
        // Select all ends the editor's menu.
        QAction* pSelectAll = pMenu->actions().last();
        // Clicking the menu's last action inside the popup must not count as a click outside the
        // editor.
        QTest::mouseClick(pMenu.get(), Qt::LeftButton, {}, pMenu->actionGeometry(pSelectAll).center());
        // The menu's command worked on the text being edited.
        QCOMPARE(pEdit->selectedText(), QStringLiteral("edited"));
    } else {
        // "wheel" targets the editor itself and "grid wheel" the register's viewport; both rows
        // expect the editor to close.
        QWidget* pTarget = gesture == QLatin1String("wheel") ? static_cast<QWidget*>(pEdit) : pView->viewport();
        // An angle delta of -120 is one wheel notch downwards, with no pixel delta.
        QWheelEvent wheel(QPointF(5, 5), pTarget->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pTarget, &wheel);
    }
    QCOMPARE(pEdit->IsActive(), !hidden);
    QCOMPARE(pEdit->isVisible(), !hidden);
    // Hiding commits the edit.
    QCOMPARE(doc.Lines()[1].m_strDesc, hidden ? QStringLiteral("edited") : QStringLiteral("line 1"));
    QCOMPARE(pFrame->InplaceEditor() == nullptr, hidden);
    QCOMPARE(pFrame->Action(ID_EDIT_COPY)->shortcuts().isEmpty(), !hidden);
    // The button's command ran only after the edit was in the ledger.
    if (gesture == QLatin1String("toolbar"))
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("edited"));
    // Ends the editor in every row, so the final checks hold whether or not the gesture closed it.
    pEdit->End(false);
    QVERIFY(pFrame->InplaceEditor() == nullptr);
    // Once no editor is active, the copy action gets the standard copy shortcut back.
    QCOMPARE(pFrame->Action(ID_EDIT_COPY)->shortcut(), QKeySequence(QKeySequence::Copy));
}

// Dragging rows onto an inactive register window first activates that window, then the drop
// inserts the rows and selects them.
void TestMainFrame::dropActivatesItsWindow()
{
    auto pApp = Start();
    CMainFrame* pFrame = pApp->MainFrame();
    QVERIFY(QTest::qWaitForWindowExposed(pFrame));
    // The frame must be the active window so that window activation caused by the drag can be
    // observed.
    pFrame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(pFrame));
    // The drop goes to the first window, opened before the frame was active, after another
    // window took over.
    CChildFrame* pTarget = pFrame->ActiveChildFrame();
    // A second ledger takes over, leaving the first window's view inactive.
    QVERIFY(pFrame->Execute(ID_FILE_NEW));
    QVERIFY(pFrame->ActiveChildFrame() != pTarget);
    auto* pView = qobject_cast<CCofferView*>(pTarget->View());
    QVERIFY(pView);
    QVERIFY(!pView->IsActive());

    // Two whole lines from another ledger dragged onto its empty register.
    CCofferDoc source;
    source.OnNewDocument();
    std::vector<CReceipt> dropped;
    for (int i = 0; i < 2; ++i) {
        CReceipt line;
        line.m_date = MakeDate(2024, 3, 1 + i);
        line.m_strDesc = QStringLiteral("dropped");
        dropped.push_back(line);
    }
    // Fills a separate document so the private clipboard data carries two complete lines with
    // their currencies and categories.
    support::Fill(source, std::move(dropped), source.Currencies(), source.Categories());
    QMimeData data;
    data.setData(CRegClipboard::PrivateMime(),
                 CRegClipboard::BuildPrivate(source, pView->Layout(), CLineRange::WholeRows(0, 1), 0, 0));
    const QPoint pt = pView->viewport()->rect().center();
    QDragEnterEvent enter(pt, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(pView->viewport(), &enter);
    // The drag enter must be accepted and must already bring the target window to the front.
    QVERIFY(enter.isAccepted());
    QCOMPARE(pFrame->ActiveChildFrame(), pTarget);
    QVERIFY(pView->IsActive());
    QDropEvent drop(QPointF(pt), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ControlModifier);
    const int nBefore = pView->Document().GetLineCount();
    QApplication::sendEvent(pView->viewport(), &drop);
    QCOMPARE(pView->Document().GetLineCount(), nBefore + 2);
    // The active target selects what the drop inserted.
    int nFirst = 0;
    // Searches for the first inserted line by its description. If none is found nFirst ends at
    // nBefore and the selection check fails.
    while (nFirst < nBefore && pView->Document().Lines()[std::size_t(nFirst)].m_strDesc != QLatin1String("dropped"))
        ++nFirst;
    // The two dropped lines must form the selection's primary range.
    QVERIFY(pView->Selection().GetPrimaryRange() == CRange::WholeRows(nFirst, nFirst + 1));
}

// The date picker opens under its toolbar button, or at a given point, and reports the chosen day
// when it closes, or an invalid date when cancelled.
void TestMainFrame::datePickerOpensAtTheToolbarButton()
{
    auto pApp = Start();
    CMainFrame* pFrame = pApp->MainFrame();
    QVERIFY(QTest::qWaitForWindowExposed(pFrame));
    CDatePickerPopup* pPicker = pFrame->DatePicker();
    QSignalSpy down(pPicker, &CDatePickerPopup::DroppedDown);
    QSignalSpy up(pPicker, &CDatePickerPopup::ClosedUp);
    // Worked case: a leap day is passed as the starting selection and must appear selected.
    QVERIFY(pFrame->DropDownDatePicker(ID_MOVE_DATE, QDate(2020, 2, 29)));
    QWidget* pButton = pFrame->StandardToolBar()->widgetForAction(pFrame->Action(ID_MOVE_DATE));
    // Within the popup's own frame of the requested corner.
    QVERIFY((pPicker->pos() - pButton->mapToGlobal(QPoint(0, pButton->height()))).manhattanLength() <= 8);
    QCOMPARE(pPicker->selectedDate(), QDate(2020, 2, 29));
    QCOMPARE(down.size(), 1);
    // A click on a day closes the popup and sends that day through ClosedUp.
    Q_EMIT pPicker->clicked(QDate(2020, 3, 3));
    QCOMPARE(up.size(), 1);
    QCOMPARE(up.at(0).at(0).toDate(), QDate(2020, 3, 3));
    QVERIFY(!pPicker->isVisible());

    // From a view's own place; Escape closes it with no day.
    QVERIFY(pFrame->DropDownDatePicker(ID_MOVE_DATE_AT, QDate(2021, 1, 1), QPoint(40, 50)));
    QVERIFY((pPicker->pos() - QPoint(40, 50)).manhattanLength() <= 8);
    QTest::keyClick(pPicker, Qt::Key_Escape);
    QCOMPARE(up.size(), 2);
    // Escape closes it and sends an invalid date.
    QVERIFY(!up.at(1).at(0).toDate().isValid());

    // The button taken off the toolbar: the command does nothing.
    pFrame->Action(ID_MOVE_DATE)->setVisible(false);
    // With the button hidden the call returns false and DroppedDown is not emitted again, so the
    // count stays at two from the earlier openings.
    QVERIFY(!pFrame->DropDownDatePicker(ID_MOVE_DATE, QDate(2020, 2, 29)));
    QCOMPARE(down.size(), 2);
}

// The prompt's three answers: yes saves and closes, no closes without saving, cancel keeps the
// ledger open.
void TestMainFrame::modifiedLedgerAsksBeforeClosing_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("save") << int(IDYES) << true << true;
    QTest::newRow("discard") << int(IDNO) << true << false;
    QTest::newRow("cancel") << int(IDCANCEL) << false << false;
}

void TestMainFrame::modifiedLedgerAsksBeforeClosing()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    auto pApp = Start();
    const QString strTarget = m_pDir->filePath(QStringLiteral("saved.ldr"));
    // Replaces the save-as dialog. Only the proposed untitled name with the .ldr extension gets a
    // real target; any other proposal returns an empty path.
    pApp->SetSavePathPrompt([&](const QString& strProposed) {
        // A new ledger proposes its untitled name as a native file.
        return strProposed == QLatin1String("Pennyfold1.ldr") ? strTarget : QString();
    });
    CLedgerSession* pSession = pApp->Sessions().first();
    pSession->SetModified(true);
    CRecordingMessageSink sink;
    // The next message box returns this answer.
    sink.QueueAnswer(answer);
    pApp->MainFrame()->ActiveChildFrame()->close();
    // Exactly one box is shown, with the ledger's title in the question.
    QCOMPARE(sink.m_boxes.size(), 1);
    QCOMPARE(sink.m_boxes.first().strText, QStringLiteral("Pennyfold1 への変更を保存しますか?"));
    // Closing may finish only after queued events run, so this polls until the session list
    // matches.
    QTRY_COMPARE(pApp->Sessions().isEmpty(), closed);
    QCOMPARE(QFile::exists(strTarget), saved);
    if (saved) {
        // Saving puts the new file at the head of the recent list.
        QCOMPARE(pApp->Settings().m_recentFiles.At(0), strTarget);
        // The saved ledger opens again.
        QVERIFY(pApp->OpenDocument(strTarget));
        // Once reopened, the title is the file name and the ledger is not marked modified.
        QCOMPARE(pApp->Sessions().first()->Title(), QStringLiteral("saved.ldr"));
        QVERIFY(!pApp->Sessions().first()->IsModified());
    }
}

// Cancel must keep every window, whether one ledger is being closed or the whole program is
// exiting.
void TestMainFrame::cancelKeepsEveryWindow_data()
{
    QTest::addColumn<bool>("bExit");
    QTest::newRow("close-ledger-with-two-windows") << false;
    QTest::newRow("exit-with-two-ledgers") << true;
}

// Sets up three windows: two on a modified ledger and one on an unmodified ledger. A cancelled
// close must leave all of them. A second try answered with discard asks only once and closes the
// modified ledger with both of its windows.
void TestMainFrame::cancelKeepsEveryWindow()
{
    QFETCH(bool, bExit);
    auto pApp = Start();
    CLedgerSession* pFirst = pApp->Sessions().first();
    pFirst->SetModified(true);
    // A second window on the modified ledger, and a second, unmodified ledger.
    pApp->MainFrame()->ExecuteCommand(ID_WINDOW_NEW);
    QVERIFY(pApp->NewDocument());
    // The modified ledger's window is made active so that close-file acts on it.
    pApp->MainFrame()->ActivateChildFrame(pFirst->Frames().first());
    QCOMPARE(pApp->MainFrame()->ChildFrames().size(), 3);

    CRecordingMessageSink sink;
    sink.QueueAnswer(IDCANCEL);
    if (bExit)
        QVERIFY(!pApp->MainFrame()->close());
    else
        pApp->MainFrame()->ExecuteCommand(ID_FILE_CLOSE);
    // Even with two windows, only one prompt appears.
    QCOMPARE(sink.m_boxes.size(), 1);
    QCOMPARE(pApp->MainFrame()->ChildFrames().size(), 3);
    QCOMPARE(pApp->Sessions().size(), 2);
    QCOMPARE(pFirst->Frames().size(), 2);

    // Discarding closes the ledger with both its windows, asking once.
    sink.QueueAnswer(IDNO);
    // Brings the modified ledger back to the front before the second attempt.
    pApp->MainFrame()->ActivateChildFrame(pFirst->Frames().first());
    if (bExit)
        QVERIFY(pApp->MainFrame()->close());
    else
        pApp->MainFrame()->ExecuteCommand(ID_FILE_CLOSE);
    // One more prompt, for the modified ledger only; the unmodified one closes without asking.
    QCOMPARE(sink.m_boxes.size(), 2);
    // On exit both ledgers go; closing the file leaves only the unmodified second ledger.
    QTRY_COMPARE(pApp->Sessions().size(), bExit ? 0 : 1);
}

// Each row names a colour slot, an optional stored value and the colour expected back. An invalid
// QVariant means nothing is stored and the slot's default applies.
void TestMainFrame::appColors_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QColor>("colour");
    const QPalette palette = QApplication::palette();
    // Slot 0's default is the active palette's base colour and slot 4's is the disabled text
    // colour, so those rows follow the platform palette.
    QTest::newRow("window background by default") << 0 << QVariant() << palette.color(QPalette::Active, QPalette::Base);
    QTest::newRow("grey text by default") << 4 << QVariant() << palette.color(QPalette::Disabled, QPalette::Text);
    QTest::newRow("stored black") << 0 << QVariant(0) << QColor(0, 0, 0);
    QTest::newRow("red low byte") << 5 << QVariant() << QColor(255, 0, 0);
    QTest::newRow("dark blue") << 11 << QVariant() << QColor(0, 0, 0x7F);
    QTest::newRow("light cyan") << 9 << QVariant() << QColor(0x80, 0xFF, 0xFF);
    // A value stored as an unsigned decimal string must still give this slot's default grey.
    QTest::newRow("stored unsigned default") << 14 << QVariant(QStringLiteral("4294967295")) << QColor(0xC0, 0xC0, 0xC0);
    // The low byte of the stored value becomes red. So 0x00336699 gives red 0x99, green 0x66 and
    // blue 0x33.
    QTest::newRow("stored colour") << 13 << QVariant(0x00336699) << QColor(0x99, 0x66, 0x33);
}

void TestMainFrame::appColors()
{
    QFETCH(int, slot);
    QFETCH(QVariant, stored);
    QFETCH(QColor, colour);
    // Nothing is seeded for default rows, so the key is absent from the store.
    if (stored.isValid())
        Seed(QStringLiteral("Style/AppColor%1").arg(slot), stored);
    // Settings are loaded directly, without InitInstance, so only colour loading is under test.
    CCofferApp app;
    QSettings store(Store(), QSettings::IniFormat);
    app.LoadSettings(store);
    QCOMPARE(app.GetAppColor(slot), colour);
}

// Positions inside the primary screen's available area are kept. Points far outside it, and the
// sentinel itself, come back as the sentinel.
void TestMainFrame::dialogPositionsOffScreenAreIgnored()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint none(NO_POSITION, NO_POSITION);
    QCOMPARE(CCofferApp::UsablePosition(screen.topLeft() + QPoint(5, 5)), screen.topLeft() + QPoint(5, 5));
    // Worked case: 5000 pixels beyond the bottom-right corner is outside the area and yields
    // NO_POSITION on both axes.
    QCOMPARE(CCofferApp::UsablePosition(screen.bottomRight() + QPoint(5000, 5000)), none);
    QCOMPARE(CCofferApp::UsablePosition(QPoint(-30000, 10)), none);
    QCOMPARE(CCofferApp::UsablePosition(none), none);
}

// Creates the QApplication and runs every test slot; the moc include supplies the meta-object code
// for the Q_OBJECT class defined in this .cpp.
QTEST_MAIN(TestMainFrame)
#include "tst_mainframe.moc"
