/*
 * The main window. It builds actions from the command table and places them in the menus, the
 * toolbar, the status bar and the navigation pane. Ledger windows live as tabs in an MDI area.
 * Each command is looked up through the active view, its ledger, the frame and the application.
 * Idle processing runs whenever the event loop is about to wait; it refreshes enabled and checked
 * states, panes, menus, titles and the navigation pane. While a cell editor is editing, the
 * frame's shortcuts are removed. Closing asks every modified ledger first, then closes the windows
 * and saves the layout.
 */
#include "app/MainFrame.h"

#include "app/AppIcon.h"
#include "app/ChildFrame.h"
#include "app/CofferApp.h"
#include "command/CommandIds.h"
#include "command/CommandTable.h"
#include "app/DatePickerPopup.h"
#include "app/EditorDismissal.h"
#include "app/FrameTitle.h"
#include "app/LedgerSession.h"
#include "app/LockKeyState.h"
#include "app/NaviPane.h"
#include "command/NaviTarget.h"
#include "grid/InplaceEdit.h"
#include "platform/SettingsStore.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWhatsThis>

namespace {
// The settings group that holds the window geometry, the dock and bar state, and the
// customization.
const QString kWorkspace = QStringLiteral("Workspace");
}

// The order of the standard toolbar; a 0 marks a separator. CreateActions walks the same list, so
// every button's action exists before the menus are built.
const QList<int>& CMainFrame::StandardToolBarButtons()
{
    static const QList<int> buttons = {
        ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_PRINT, 0,
        ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0,
        ID_EDIT_UNDO, ID_EDIT_REDO, 0,
        ID_EDIT_INPUT, ID_EDIT_ADD, ID_EDIT_MODIFY_ROW, ID_EDIT_BALANCE, 0,
        ID_EDIT_FIND, ID_EDIT_FIND_NEXT, ID_EDIT_FIND_PREV, 0,
        ID_EDIT_EXTRACT, ID_EDIT_BALANCE_LIST, 0,
        ID_MOVE_FIRST, ID_MOVE_LAST, ID_MOVE_PREV_YEAR, ID_MOVE_NEXT_YEAR, ID_MOVE_PREV_MONTH,
        ID_MOVE_NEXT_MONTH, ID_MOVE_DATE, 0,
        ID_MOVE_PREV_CATEGORY, ID_MOVE_NEXT_CATEGORY, ID_MOVE_NEXT_CURRENCY, 0,
        ID_TOOL_CALENDAR, ID_TOOL_CALCULATOR, 0,
        ID_APP_ABOUT, ID_CONTEXT_HELP,
    };
    return buttons;
}

CMainFrame::CMainFrame(CCofferApp& app, QWidget* pParent) : QMainWindow(pParent), m_app(app)
{
    setObjectName(QStringLiteral("MainFrame"));
    setWindowTitle(CFrameTitle::ProgramTitle());
    setWindowIcon(CAppIcon::Create());
    setAcceptDrops(true);
    if (m_app.HasInterfaceFont())
        menuBar()->setFont(m_app.InterfaceFont());

    // The route is worked out again for each command, so it always follows the window in front.
    m_router.SetRoute([this] { return Route(); });
    m_pDismissal = new CEditorDismissal(this);
    m_pLockKeys = new CLockKeyState(this);
    // Every cell editor of the views reports here when it starts and stops editing.
    CInplaceEdit::InstallFrameHook(this, [this](CInplaceEdit* pEdit, bool bEditing) {
        if (!bEditing) {
            UnregisterInplaceEditor(pEdit);
            return;
        }
        // The guard stops the hide callback from touching an editor that has been deleted since it
        // registered.
        QPointer<CInplaceEdit> pGuard(pEdit);
        RegisterInplaceEditor(pEdit, [pGuard] {
            if (pGuard)
                pGuard->End(true);
        });
    });
    // One picker serves every view. It stays hidden until DropDownDatePicker shows it.
    m_pDatePicker = new CDatePickerPopup(this);
    m_pDatePicker->hide();

    m_pMdiArea = new QMdiArea(this);
    m_pMdiArea->setViewMode(QMdiArea::TabbedView);
    m_pMdiArea->setTabsClosable(true);
    m_pMdiArea->setTabsMovable(true);
    m_pMdiArea->setDocumentMode(true);
    m_pMdiArea->setTabShape(QTabWidget::Rounded);
    setCentralWidget(m_pMdiArea);
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* pWindow) {
        // Only a CChildFrame updates m_pLastActive. A null window (nothing active) keeps the old
        // value, so ActiveChildFrame can fall back to it.
        auto* pFrame = qobject_cast<CChildFrame*>(pWindow);
        if (pFrame)
            m_pLastActive = pFrame;
        CGridViewEx* pGrid = pFrame ? qobject_cast<CGridViewEx*>(pFrame->widget()) : nullptr;
        // Every other view learns that it is not active, also one that never was told it
        // was (a window shown before the frame itself was active).
        for (CChildFrame* pOther : ChildFrames()) {
            auto* pOtherGrid = qobject_cast<CGridViewEx*>(pOther->widget());
            if (pOtherGrid && pOtherGrid != pGrid && pOtherGrid->IsActive())
                pOtherGrid->OnActivateView(false);
        }
        // OnActivateView(true) is called only when the grid really changes, so activating the same
        // tab again does not repeat it.
        if (pGrid != m_pActiveGrid) {
            m_pActiveGrid = pGrid;
            if (pGrid)
                pGrid->OnActivateView(true);
        }
        ShowActiveTabCloseButton();
        // Commands and panes are brought up to date at once instead of waiting for the next idle
        // pass.
        OnIdle();
    });

    // Actions come first, because the menus, the toolbar and the navigation bindings all reuse
    // them through MakeAction.
    CreateActions();
    AddFrameCommands();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    CreateNaviPane();
    InitCustomization();
    resize(1000, 700);

    // Idle processing: whenever the event loop has nothing left to do.
    if (QAbstractEventDispatcher* pDispatcher = QAbstractEventDispatcher::instance())
        connect(pDispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &CMainFrame::OnIdle);
}

CMainFrame::~CMainFrame()
{
    // The base class tears the windows down after the members are gone:
    // nothing may call back into this frame from then on.
    m_bClosing = true;
    CInplaceEdit::RemoveFrameHook(this);
    disconnect(m_pMdiArea, nullptr, this, nullptr);
    if (QAbstractEventDispatcher* pDispatcher = QAbstractEventDispatcher::instance())
        disconnect(pDispatcher, nullptr, this, nullptr);
    // Deleting the MDI area here ends the child windows while the frame's members still exist,
    // before the base destructor runs.
    delete m_pMdiArea;
    m_pMdiArea = nullptr;
}

// Makes the action for a command once and keeps it by ID; later calls return the same action. A
// new action starts disabled until the updater's next refresh. Triggering it sends the command
// through Execute, so a toolbar button and a menu item take the same route.
QAction* CMainFrame::MakeAction(int nID)
{
    if (QAction* pExisting = m_actions.value(nID))
        return pExisting;
    const SCommandInfo& info = CCommandTable::Info(nID);
    auto* pAction = new QAction(info.strMenu, this);
    pAction->setData(nID);
    pAction->setStatusTip(CCommandTable::Prompt(info));
    // What the context help shows for the item.
    pAction->setWhatsThis(CCommandTable::Prompt(info));
    const QString strTip = CCommandTable::Tip(info);
    if (!strTip.isEmpty())
        pAction->setToolTip(strTip);
    // A theme icon is preferred, then a glyph drawn by CAppIcon. With neither, the action has no
    // icon.
    if (!info.strIconName.isEmpty() && QIcon::hasThemeIcon(info.strIconName))
        pAction->setIcon(QIcon::fromTheme(info.strIconName));
    else if (!info.strGlyph.isEmpty())
        pAction->setIcon(CAppIcon::Glyph(info.strGlyph));
    pAction->setShortcuts(CCommandTable::Shortcuts(info));
    pAction->setCheckable(info.bCheckable);
    pAction->setEnabled(false);
    connect(pAction, &QAction::triggered, this, [this, nID] { Execute(nID); });
    m_actions.insert(nID, pAction);
    // Binding to the updater is what lets OnIdle enable, disable and check the action.
    m_updater.Bind(pAction, nID);
    return pAction;
}

void CMainFrame::CreateActions()
{
    for (int nID : StandardToolBarButtons()) {
        if (nID)
            MakeAction(nID);
    }
}

void CMainFrame::CreateMenus()
{
    QMenuBar* pBar = menuBar();
    auto addItems = [this](QMenu* pMenu, const QList<int>& ids) {
        for (int nID : ids) {
            if (nID == 0)
                pMenu->addSeparator();
            else
                pMenu->addAction(MakeAction(nID));
        }
    };
    auto addMru = [this](QMenu* pMenu) {
        for (QAction* pAction : m_mruActions)
            pMenu->addAction(pAction);
    };
    // Four recent-file actions, hidden until UpdateMenus finds that many entries. The same four
    // actions appear in both file menus.
    for (int i = 0; i < 4; ++i) {
        QAction* pAction = MakeAction(ID_FILE_MRU_FILE1 + i);
        pAction->setVisible(false);
        m_mruActions.append(pAction);
    }

    // Without a document: the short menus.
    QMenu* pFileNoDoc = pBar->addMenu(QStringLiteral("ファイル(&F)"));
    addItems(pFileNoDoc, {ID_FILE_NEW, ID_FILE_OPEN, 0, ID_FILE_PRINT_SETUP, 0});
    addMru(pFileNoDoc);
    pFileNoDoc->addSeparator();
    addItems(pFileNoDoc, {ID_APP_EXIT});
    m_menusNoDoc.append(pFileNoDoc);

    // With a document.
    QMenu* pFile = pBar->addMenu(QStringLiteral("ファイル(&F)"));
    addItems(pFile, {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS, 0,
                     ID_FILE_PASSWORD, 0, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP, 0});
    addMru(pFile);
    pFile->addSeparator();
    addItems(pFile, {ID_APP_EXIT});
    m_menusDoc.append(pFile);

    QMenu* pEdit = pBar->addMenu(QStringLiteral("編集(&E)"));
    addItems(pEdit, {ID_EDIT_UNDO, ID_EDIT_REDO, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
                     ID_EDIT_PASTE_SPECIAL, ID_EDIT_CLEAR, 0, ID_EDIT_INPUT, ID_EDIT_ADD, ID_EDIT_MODIFY,
                     ID_EDIT_MODIFY_ROW, ID_EDIT_BALANCE, 0, ID_EDIT_FIND, ID_EDIT_FIND_NEXT, ID_EDIT_FIND_PREV,
                     ID_EDIT_EXTRACT, ID_EDIT_BALANCE_LIST});
    m_menusDoc.append(pEdit);

    QMenu* pViewNoDoc = pBar->addMenu(QStringLiteral("表示(&V)"));
    addItems(pViewNoDoc, {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_VIEW_NAVI_PANE});
    m_menusNoDoc.append(pViewNoDoc);

    QMenu* pView = pBar->addMenu(QStringLiteral("表示(&V)"));
    QList<int> viewItems = {ID_VIEW_REGISTER, ID_VIEW_SUMMARY, ID_VIEW_GRAPH, ID_VIEW_MEMO, 0,
                            ID_PERIOD_MONTH, ID_PERIOD_YEAR, ID_PERIOD_ALL};
    // The serial-period item is offered only when the AS_EXTENDED bit of the application status is
    // set.
    if (m_app.AppStatus() & AS_EXTENDED)
        viewItems.append(ID_PERIOD_SERIAL);
    viewItems += {0, ID_VIEW_YEN, ID_VIEW_FORMAT, 0, ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_VIEW_NAVI_PANE};
    addItems(pView, viewItems);
    m_menusDoc.append(pView);

    QMenu* pMove = pBar->addMenu(QStringLiteral("移動(&G)"));
    addItems(pMove, {ID_MOVE_FIRST, ID_MOVE_LAST, ID_MOVE_PREV_YEAR, ID_MOVE_NEXT_YEAR, ID_MOVE_PREV_MONTH,
                     ID_MOVE_NEXT_MONTH, ID_MOVE_DATE, 0, ID_MOVE_PREV_CATEGORY, ID_MOVE_NEXT_CATEGORY,
                     ID_MOVE_NEXT_CURRENCY, 0, ID_MOVE_NEXT_ERROR});
    m_menusDoc.append(pMove);

    QMenu* pToolsNoDoc = pBar->addMenu(QStringLiteral("ツール(&T)"));
    addItems(pToolsNoDoc, {ID_TOOL_CALENDAR, ID_TOOL_CALCULATOR, 0, ID_VIEW_CUSTOMIZE});
    m_menusNoDoc.append(pToolsNoDoc);

    QMenu* pTools = pBar->addMenu(QStringLiteral("ツール(&T)"));
    addItems(pTools, {ID_TOOL_CURRENCY, ID_TOOL_CATEGORY, ID_TOOL_OPTIONS, 0, ID_TOOL_CALENDAR,
                      ID_TOOL_CALCULATOR, 0, ID_VIEW_CUSTOMIZE});
    m_menusDoc.append(pTools);

    QMenu* pWindow = pBar->addMenu(QStringLiteral("ウィンドウ(&W)"));
    addItems(pWindow, {ID_WINDOW_NEW, 0, ID_WINDOW_MANAGER});
    m_menusDoc.append(pWindow);

    QMenu* pHelp = pBar->addMenu(QStringLiteral("ヘルプ(&H)"));
    addItems(pHelp, {ID_HELP_FINDER, ID_CONTEXT_HELP, 0, ID_APP_ABOUT});
    m_menusAlways.append(pHelp);

    // Applies to every menu that is a child of the bar, so both menu sets get the interface font.
    for (QMenu* pMenu : pBar->findChildren<QMenu*>()) {
        if (m_app.HasInterfaceFont())
            pMenu->setFont(m_app.InterfaceFont());
    }
    // There are no windows yet, so this first pass shows the no-document menus.
    UpdateMenus();
}

void CMainFrame::CreateToolBar()
{
    m_pToolBar = addToolBar(QStringLiteral("標準"));
    m_pToolBar->setObjectName(QStringLiteral("StandardToolBar"));
    m_pToolBar->setIconSize(QSize(16, 16));
    for (int nID : StandardToolBarButtons()) {
        if (nID == 0)
            m_pToolBar->addSeparator();
        else
            m_pToolBar->addAction(MakeAction(nID));
    }
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* pBar = statusBar();
    m_pMessagePane = new QLabel(IdleMessage(), pBar);
    m_pMessagePane->setObjectName(QStringLiteral("MessagePane"));
    pBar->addWidget(m_pMessagePane, 1);

    // Each pane is as wide as its sample text plus 8 pixels and starts disabled. It is stored by
    // command ID so that UpdateStatusPanes can ask the router about it.
    auto addPane = [this, pBar](int nID, const QString& strText, const QString& strSample) {
        auto* pLabel = new QLabel(strText, pBar);
        pLabel->setObjectName(QStringLiteral("pane%1").arg(nID));
        pLabel->setAlignment(Qt::AlignCenter);
        pLabel->setMinimumWidth(pLabel->fontMetrics().horizontalAdvance(strSample) + 8);
        pLabel->setEnabled(false);
        pBar->addPermanentWidget(pLabel);
        m_panes.insert(nID, pLabel);
    };
    // The total pane starts empty; its width comes from TotalPaneSample.
    addPane(ID_INDICATOR_TOTAL, QString(), TotalPaneSample());
    addPane(ID_INDICATOR_ERROR, QStringLiteral("ERR"), QStringLiteral("ERR"));
    addPane(ID_INDICATOR_EXT, QStringLiteral("EXT"), QStringLiteral("EXT"));
    addPane(ID_INDICATOR_CAPS, QStringLiteral("CAP"), QStringLiteral("CAP"));
    addPane(ID_INDICATOR_NUM, QStringLiteral("NUM"), QStringLiteral("NUM"));
    addPane(ID_INDICATOR_SCRL, QStringLiteral("SCRL"), QStringLiteral("SCRL"));
}

void CMainFrame::CreateNaviPane()
{
    // The pane gets the extended flag and the interface font, or nullptr when the desktop reports
    // no font.
    m_pNaviPane = new CNaviPane((m_app.AppStatus() & AS_EXTENDED) != 0,
                                m_app.HasInterfaceFont() ? &m_app.InterfaceFont() : nullptr, this);
    addDockWidget(Qt::LeftDockWidgetArea, m_pNaviPane);
    for (QPushButton* pButton : m_pNaviPane->ViewButtons())
        m_updater.Bind(pButton, pButton->property("commandId").toInt(), true);
    for (QPushButton* pButton : m_pNaviPane->PeriodButtons())
        m_updater.Bind(pButton, pButton->property("commandId").toInt(), false);
    // Plain commands go through the router; chosen dates, currencies and categories go to the
    // active view through DeliverToView.
    connect(m_pNaviPane, &CNaviPane::Command, this, [this](int nID) { Execute(nID); });
    connect(m_pNaviPane, &CNaviPane::DateChosen, this,
            [this](PackedDate date) { DeliverToView([date](INaviTarget* p) { p->OnNaviDate(date); }); });
    connect(m_pNaviPane, &CNaviPane::CurrencyChosen, this,
            [this](int n) { DeliverToView([n](INaviTarget* p) { p->OnNaviCurrency(n); }); });
    connect(m_pNaviPane, &CNaviPane::CategoryChosen, this,
            [this](int n) { DeliverToView([n](INaviTarget* p) { p->OnNaviCategory(n); }); });
}

// Does nothing without a window in front. The view is held by QPointer and checked when the timer
// fires. It gets the call only if it implements INaviTarget, so a view closed in between is
// skipped.
void CMainFrame::DeliverToView(const std::function<void(INaviTarget*)>& fn)
{
    CChildFrame* pFrame = ActiveChildFrame();
    if (!pFrame)
        return;
    // Posted: the view gets it after the pane's own event has finished.
    QPointer<QWidget> pView = pFrame->View();
    QTimer::singleShot(0, this, [pView, fn] {
        if (pView) {
            if (auto* pTarget = dynamic_cast<INaviTarget*>(pView.data()))
                fn(pTarget);
        }
    });
}

void CMainFrame::AddFrameCommands()
{
    // Defaults of the status panes when nothing nearer the view answers.
    AddCommand(ID_INDICATOR_TOTAL, {}, [](CCmdUI& ui) { ui.SetText(QString()); });
    AddCommand(ID_INDICATOR_ERROR, {}, [](CCmdUI&) {});
    AddCommand(ID_INDICATOR_EXT, {}, [](CCmdUI&) {});

    // The bar toggles are always enabled, and checked while their bar is shown.
    AddCommand(ID_VIEW_TOOLBAR, [this](int) { m_pToolBar->setVisible(!m_pToolBar->isVisible()); },
               [this](CCmdUI& ui) {
                   ui.Enable(true);
                   ui.SetCheck(m_pToolBar->isVisible());
               });
    AddCommand(ID_VIEW_STATUS_BAR, [this](int) { statusBar()->setVisible(!statusBar()->isVisible()); },
               [this](CCmdUI& ui) {
                   ui.Enable(true);
                   ui.SetCheck(statusBar()->isVisible());
               });
    AddCommand(ID_VIEW_NAVI_PANE, [this](int) { m_pNaviPane->setVisible(!m_pNaviPane->isVisible()); },
               [this](CCmdUI& ui) {
                   ui.Enable(true);
                   ui.SetCheck(m_pNaviPane->isVisible());
               });
    AddCommand(ID_VIEW_CUSTOMIZE, [this](int) { ShowCustomize(); });
    // The window commands and Close need a window in front.
    AddCommand(ID_WINDOW_MANAGER, [this](int) { ShowWindowManager(); },
               [this](CCmdUI& ui) { ui.Enable(ActiveChildFrame() != nullptr); });
    AddCommand(ID_WINDOW_NEW, [this](int) { NewWindow(); }, [this](CCmdUI& ui) {
        CChildFrame* pFrame = ActiveChildFrame();
        ui.Enable(pFrame != nullptr);
    });
    AddCommand(ID_FILE_CLOSE, [this](int) { CloseActiveLedger(); },
               [this](CCmdUI& ui) { ui.Enable(ActiveChildFrame() != nullptr); });
    // Lit while the lock is on; without a report of the state they stay dark.
    AddCommand(ID_INDICATOR_CAPS, {}, [this](CCmdUI& ui) { ui.Enable(m_pLockKeys->IsCapsOn()); });
    AddCommand(ID_INDICATOR_NUM, {}, [this](CCmdUI& ui) { ui.Enable(m_pLockKeys->IsNumOn()); });
    // The next click shows the item's What's This text, which MakeAction set from the command's
    // prompt.
    AddCommand(ID_CONTEXT_HELP, [](int) { QWhatsThis::enterWhatsThisMode(); });
}

// The search order is: the active view, its ledger, the frame, the application. Without a window,
// only the last two are searched.
QList<CCommandTarget*> CMainFrame::Route() const
{
    QList<CCommandTarget*> route;
    if (CChildFrame* pFrame = ActiveChildFrame()) {
        if (CCommandTarget* pView = pFrame->ViewTarget())
            route.append(pView);
        if (pFrame->Session())
            route.append(pFrame->Session());
    }
    // The route is built in a const method, but the frame must sit in it as a target that executes
    // commands.
    route.append(const_cast<CMainFrame*>(this));
    route.append(&m_app);
    return route;
}

bool CMainFrame::Execute(int nID)
{
    return m_router.Execute(nID);
}

// Runs the command on a later turn of the event loop, after the current handler returns. Because
// the timer has the frame as its context, it does not fire if the frame is gone.
void CMainFrame::PostCommand(int nID)
{
    QTimer::singleShot(0, this, [this, nID] { Execute(nID); });
}

void CMainFrame::AddChildFrame(CChildFrame* pFrame)
{
    m_pMdiArea->addSubWindow(pFrame);
    // Tabbed windows fill the tab area.
    if (m_pMdiArea->viewMode() == QMdiArea::TabbedView)
        pFrame->showMaximized();
    else
        pFrame->show();
    // The window is activated and remembered explicitly. OnIdle then makes the menus and panes
    // show the new window at once.
    m_pMdiArea->setActiveSubWindow(pFrame);
    m_pLastActive = pFrame;
    OnIdle();
}

void CMainFrame::ShowActiveTabCloseButton()
{
    // Only the active tab offers its close button, so that a click meant to switch
    // tabs cannot close a window.
    QTabBar* pTabs = m_pMdiArea->findChild<QTabBar*>();
    if (pTabs == nullptr)
        return;
    for (int i = 0; i < pTabs->count(); ++i) {
        // The close button may sit on either side of a tab, so both sides are checked.
        for (auto side : {QTabBar::LeftSide, QTabBar::RightSide}) {
            if (QWidget* pButton = pTabs->tabButton(i, side))
                pButton->setVisible(i == pTabs->currentIndex());
        }
    }
}

void CMainFrame::ActivateChildFrame(CChildFrame* pFrame)
{
    if (pFrame)
        m_pMdiArea->setActiveSubWindow(pFrame);
}

// Falls back in three steps: the active subwindow, then the current one, then the last active
// frame if it is still in the area.
CChildFrame* CMainFrame::ActiveChildFrame() const
{
    // The destructor nulls m_pMdiArea, so calls made during the base class teardown find no
    // window.
    if (!m_pMdiArea)
        return nullptr;
    QMdiSubWindow* pWindow = m_pMdiArea->activeSubWindow();
    if (!pWindow) {
        // Without focus (another program in front) the current tab still counts.
        pWindow = m_pMdiArea->currentSubWindow();
    }
    if (!pWindow && m_pLastActive && m_pMdiArea->subWindowList().contains(m_pLastActive.data()))
        pWindow = m_pLastActive.data();
    return qobject_cast<CChildFrame*>(pWindow);
}

QList<CChildFrame*> CMainFrame::ChildFrames() const
{
    QList<CChildFrame*> frames;
    if (!m_pMdiArea)
        return frames;
    // Only CChildFrame subwindows count; any other kind is skipped.
    for (QMdiSubWindow* pWindow : m_pMdiArea->subWindowList()) {
        if (auto* pFrame = qobject_cast<CChildFrame*>(pWindow))
            frames.append(pFrame);
    }
    return frames;
}

void CMainFrame::OnIdle()
{
    // m_bInIdle stops re-entry when a refresh leads back here, for example through
    // subWindowActivated. m_bClosing stops all idle work once the frame is going away.
    if (m_bInIdle || m_bClosing)
        return;
    m_bInIdle = true;
    // Bound actions and buttons are refreshed first, then panes, menus and titles. The navigation
    // pane gets the active view's target, or nullptr.
    m_updater.Refresh(m_router);
    UpdateStatusPanes();
    UpdateMenus();
    UpdateTitles();
    CChildFrame* pFrame = ActiveChildFrame();
    m_pNaviPane->Refresh(pFrame ? pFrame->NaviTarget() : nullptr);
    m_bInIdle = false;
}

void CMainFrame::UpdateStatusPanes()
{
    for (auto it = m_panes.constBegin(); it != m_panes.constEnd(); ++it) {
        const CCmdUI ui = m_router.Query(it.key());
        // Each property is written only when it changes, so an idle pass does not repaint every
        // pane. Text is written only when the query set some.
        if (it.value()->isEnabled() != ui.m_bEnabled)
            it.value()->setEnabled(ui.m_bEnabled);
        if (ui.m_bTextSet && it.value()->text() != ui.m_strText)
            it.value()->setText(ui.m_strText);
    }
}

void CMainFrame::UpdateMenus()
{
    // Each of the file, view and tools menus exists twice; the set that matches whether any window
    // is open is shown. Example: with one ledger window open, bDoc is true, so the short menus
    // hide and the full ones show. Help is in neither list and stays visible.
    const bool bDoc = !ChildFrames().isEmpty();
    for (QMenu* pMenu : m_menusNoDoc) {
        if (pMenu->menuAction()->isVisible() == bDoc)
            pMenu->menuAction()->setVisible(!bDoc);
    }
    for (QMenu* pMenu : m_menusDoc) {
        if (pMenu->menuAction()->isVisible() != bDoc)
            pMenu->menuAction()->setVisible(bDoc);
    }
    const CRecentFileList& recent = m_app.Settings().m_recentFiles;
    for (int i = 0; i < m_mruActions.size(); ++i) {
        QAction* pAction = m_mruActions[i];
        // Example: with two recent files, actions 0 and 1 show "&1 …" and "&2 …", and actions 2
        // and 3 are hidden.
        const bool bVisible = i < recent.Size();
        if (pAction->isVisible() != bVisible)
            pAction->setVisible(bVisible);
        if (bVisible) {
            const QString strText = QStringLiteral("&%1 %2").arg(i + 1).arg(recent.MenuName(i));
            // The status tip follows the text and shows the full path of the entry.
            if (pAction->text() != strText) {
                pAction->setText(strText);
                pAction->setStatusTip(recent.At(i));
            }
        }
    }
}

// Returns, in bar order, the menus whose bar entry is visible; the hidden set of menus is left
// out.
QList<QMenu*> CMainFrame::VisibleMenus() const
{
    QList<QMenu*> menus;
    for (QAction* pAction : menuBar()->actions()) {
        if (pAction->isVisible() && pAction->menu())
            menus.append(pAction->menu());
    }
    return menus;
}

void CMainFrame::UpdateTitles()
{
    for (CChildFrame* pFrame : ChildFrames())
        pFrame->UpdateTitle();
    CChildFrame* pActive = ActiveChildFrame();
    const CLedgerSession* pSession = pActive ? pActive->Session() : nullptr;
    // The main title depends on whether a ledger is in front, whether its window is maximized, and
    // the ledger's title and modified state. It is set only when it changes.
    const QString strTitle = CFrameTitle::MainTitle(pSession != nullptr, pActive && pActive->isMaximized(),
                                                    pSession ? pSession->Title() : QString(),
                                                    pSession && pSession->IsModified());
    if (windowTitle() != strTitle)
        setWindowTitle(strTitle);
}

void CMainFrame::NewWindow()
{
    CChildFrame* pActive = ActiveChildFrame();
    if (!pActive || !pActive->Session())
        return;
    // Makes a second window of the same kind on the same ledger.
    m_app.CreateFrame(*pActive->Session(), pActive->Kind());
    // The old window's title gains its number.
    pActive->UpdateTitle();
}

void CMainFrame::CloseActiveLedger()
{
    CChildFrame* pActive = ActiveChildFrame();
    if (!pActive || !pActive->Session())
        return;
    CLedgerSession* pSession = pActive->Session();
    // Asked before any window goes, so that a cancel leaves every window open.
    if (!pSession->ConfirmClose())
        return;
    // Closing the last window may delete the session. The guard tells whether it still exists, and
    // CancelClose is called only then.
    QPointer<CLedgerSession> guard(pSession);
    for (CChildFrame* pFrame : pSession->Frames())
        pFrame->close();
    if (guard)
        guard->CancelClose();
}

void CMainFrame::ShowWindowManager()
{
    const QList<CChildFrame*> frames = ChildFrames();
    QStringList titles;
    for (CChildFrame* pFrame : frames)
        titles.append(pFrame->windowTitle());
    bool bOk = false;
    // Titles identify the windows. The front window's title is preselected.
    const QString strChoice = QInputDialog::getItem(this, QStringLiteral("ウィンドウ"),
                                                    QStringLiteral("ウィンドウの選択(&W):"), titles,
                                                    titles.indexOf(ActiveChildFrame() ? ActiveChildFrame()->windowTitle()
                                                                                      : QString()),
                                                    false, &bOk);
    // A cancel leaves the active window as it was.
    if (!bOk)
        return;
    // The choice is mapped back by its first index, so two windows with the same title resolve to
    // the first of them.
    const qsizetype nIndex = titles.indexOf(strChoice);
    if (nIndex >= 0)
        ActivateChildFrame(frames.at(nIndex));
}

QMenu* CMainFrame::createPopupMenu()
{
    // The base class gives nullptr when it has no bars or docks to list. A fresh menu still offers
    // the customize command.
    QMenu* pMenu = QMainWindow::createPopupMenu();
    if (!pMenu)
        pMenu = new QMenu(this);
    pMenu->addSeparator();
    pMenu->addAction(MakeAction(ID_VIEW_CUSTOMIZE));
    ApplyMenuShadow(pMenu);
    return pMenu;
}

void CMainFrame::RegisterInplaceEditor(QWidget* pEditor, std::function<void()> fnHide)
{
    m_pDismissal->Register(pEditor, std::move(fnHide));
    // The editor keeps its own keys: the frame's shortcuts are set aside.
    if (m_suspendedShortcuts.isEmpty()) {
        // Only actions that have shortcuts are emptied and remembered, so the restore touches
        // exactly those.
        for (QAction* pAction : std::as_const(m_actions)) {
            if (!pAction->shortcuts().isEmpty()) {
                m_suspendedShortcuts.insert(pAction, pAction->shortcuts());
                pAction->setShortcuts(QList<QKeySequence>());
            }
        }
    }
}

void CMainFrame::UnregisterInplaceEditor(QWidget* pEditor)
{
    // A stop from an editor other than the registered one is ignored, so an old editor finishing
    // late cannot bring back the shortcuts while a new one is editing. With no editor registered,
    // it goes on and restores them.
    if (m_pDismissal->Editor() != pEditor && m_pDismissal->Editor())
        return;
    m_pDismissal->Unregister(pEditor);
    for (auto it = m_suspendedShortcuts.constBegin(); it != m_suspendedShortcuts.constEnd(); ++it)
        it.key()->setShortcuts(it.value());
    m_suspendedShortcuts.clear();
}

QWidget* CMainFrame::InplaceEditor() const
{
    return m_pDismissal->Editor();
}

bool CMainFrame::DropDownDatePicker(int nID, const QDate& date, const QPoint& ptGlobal)
{
    QPoint pt = ptGlobal;
    // For the go-to-date command the picker hangs below its toolbar button. When the action or the
    // toolbar is hidden there is nothing to anchor to, and false is returned. Other IDs use
    // ptGlobal as given.
    if (nID == ID_MOVE_DATE) {
        QAction* pAction = m_actions.value(ID_MOVE_DATE);
        QWidget* pButton = pAction && pAction->isVisible() && m_pToolBar->isVisible()
                               ? m_pToolBar->widgetForAction(pAction)
                               : nullptr;
        if (!pButton)
            return false;
        pt = pButton->mapToGlobal(QPoint(0, pButton->height()));
    }
    m_pDatePicker->DropDown(pt, date);
    return true;
}

bool CMainFrame::DropDownDatePicker(const SRequest& request)
{
    // Removes the ClosedUp connection of any earlier request, so only this request's callback
    // hears the close.
    m_pDatePicker->disconnect(this);
    // A view that names no range gets the whole range of the program's dates; a named one is
    // offered only while the picker is down.
    if (request.minimum.isValid() && request.maximum.isValid())
        m_pDatePicker->setDateRange(request.minimum, request.maximum);
    // Told once: the connection goes before the view acts on the day.
    connect(m_pDatePicker, &CDatePickerPopup::ClosedUp, this, [this, fn = request.fnClosedUp](const QDate& chosen) {
        // The callback is copied before the disconnect, because the disconnect destroys the lambda
        // that holds fn.
        const auto fnClosedUp = fn;
        m_pDatePicker->disconnect(this);
        m_pDatePicker->SetWholeRange();
        if (fnClosedUp)
            fnClosedUp(chosen);
    });
    // When the picker cannot drop down, no ClosedUp will come, so the connection and the range are
    // undone here.
    if (DropDownDatePicker(request.nID, request.date, request.ptGlobal))
        return true;
    m_pDatePicker->disconnect(this);
    m_pDatePicker->SetWholeRange();
    return false;
}

void CMainFrame::BringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

bool CMainFrame::event(QEvent* pEvent)
{
    // Status tips from menus and actions go to the message pane. An empty tip, sent when the
    // pointer leaves an item, brings back the idle message.
    if (pEvent->type() == QEvent::StatusTip) {
        const QString strTip = static_cast<QStatusTipEvent*>(pEvent)->tip();
        m_pMessagePane->setText(strTip.isEmpty() ? IdleMessage() : strTip);
        return true;
    }
    return QMainWindow::event(pEvent);
}

void CMainFrame::LoadLayout(QSettings& settings)
{
    settings.beginGroup(kWorkspace);
    const QByteArray geometry = settings.value(QStringLiteral("Geometry")).toByteArray();
    const QByteArray state = settings.value(QStringLiteral("State")).toByteArray();
    // The user's bars exist before the state places them.
    LoadCustomization(settings);
    settings.endGroup();

    // restoreState fails on an empty or unreadable state. The navigation pane is then docked on
    // the left at its initial width.
    bool bRestored = false;
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    if (!state.isEmpty())
        bRestored = restoreState(state);
    ApplyToolBarVisibility();
    if (!bRestored) {
        addDockWidget(Qt::LeftDockWidgetArea, m_pNaviPane);
        resizeDocks({m_pNaviPane}, {m_pNaviPane->InitialWidth()}, Qt::Horizontal);
    }
}

void CMainFrame::SaveLayout(QSettings& settings) const
{
    settings.beginGroup(kWorkspace);
    settings.setValue(QStringLiteral("Geometry"), saveGeometry());
    settings.setValue(QStringLiteral("State"), saveState());
    SaveCustomization(settings);
    settings.endGroup();
}

void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    // Every modified ledger is asked about before anything closes: a cancel keeps them all.
    QList<QPointer<CLedgerSession>> sessions;
    for (CChildFrame* pFrame : ChildFrames()) {
        CLedgerSession* pSession = pFrame->Session();
        if (pSession && !sessions.contains(pSession))
            sessions.append(pSession);
    }
    // Cancelling resets every ledger that still exists, including those already confirmed, and
    // ignores the event so the frame stays open.
    auto cancel = [&sessions, pEvent]() {
        for (const QPointer<CLedgerSession>& pSession : sessions) {
            if (pSession)
                pSession->CancelClose();
        }
        pEvent->ignore();
    };
    for (const QPointer<CLedgerSession>& pSession : sessions) {
        if (pSession && !pSession->ConfirmClose()) {
            cancel();
            return;
        }
    }
    // A window that refuses to close leaves subwindows behind, and then the whole close is
    // cancelled.
    m_pMdiArea->closeAllSubWindows();
    if (!m_pMdiArea->subWindowList().isEmpty()) {
        cancel();
        return;
    }
    {
        // The layout is saved only when the close goes through. The store is released at the end
        // of the block.
        const std::unique_ptr<QSettings> pStore = CSettingsStore::Open();
        SaveLayout(*pStore);
    }
    // From here on, idle processing stops.
    m_bClosing = true;
    pEvent->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* pEvent)
{
    // Accepts a drag that carries at least one local file; a drag with only remote URLs is
    // refused.
    if (pEvent->mimeData()->hasUrls()) {
        for (const QUrl& url : pEvent->mimeData()->urls()) {
            if (url.isLocalFile()) {
                pEvent->acceptProposedAction();
                return;
            }
        }
    }
    pEvent->ignore();
}

void CMainFrame::dropEvent(QDropEvent* pEvent)
{
    QStringList paths;
    for (const QUrl& url : pEvent->mimeData()->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    pEvent->acceptProposedAction();
    // Opened after the drop has finished, so a message box cannot stall the source.
    QTimer::singleShot(0, this, [this, paths] {
        // The dropped files are opened one after another, in the order they were dropped.
        for (const QString& strPath : paths)
            m_app.OpenDocument(strPath);
    });
}
