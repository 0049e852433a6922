/*
 * Runs the application. It holds the settings, one document template per view kind, the main
 * frame, the open ledger sessions, the recovery autosave and a printer made on demand, and it
 * exposes itself through s_pInstance. The constructor builds the templates, hooks the views'
 * static providers and the grid settings back to this object, and registers the application
 * commands. InitInstance then loads the store, creates the main frame, restores recovery copies
 * and opens a ledger. Each session made by CreateSession gets its own commands and is dropped when
 * it signals Closed; ExitInstance writes the exit-time settings, and the destructor undoes the
 * static hooks before deleting windows and sessions.
 */
#include "app/CofferApp.h"

#include "app/AboutDlg.h"
#include "app/AppGridSettings.h"
#include "app/AutoSave.h"
#include "app/ChildFrame.h"
#include "command/CommandIds.h"
#include "app/CommandLine.h"
#include "app/InstanceServer.h"
#include "app/ListPropSheet.h"
#include "app/LedgerSession.h"
#include "app/MainFrame.h"
#include "app/OptionSheets.h"
#include "command/NaviTarget.h"
#include "app/PasswordCommand.h"
#include "dialogs/BalEntDlg.h"
#include "dialogs/InputDlg.h"
#include "memo/MemoView.h"
#include "model/BalanceEntry.h"
#include "register/CofferView.h"
#include "register/RecEditDlg.h"
#include "register/RecPickDlg.h"
#include "summary/GraphView.h"
#include "summary/SumView.h"
#include "model/CofferDoc.h"
#include "persist/DocumentFile.h"
#include "grid/PrintJob.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPageSetupDialog>
#include <QPalette>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <clocale>

// Set by the constructor and cleared by the destructor only if it still points here; the printer
// provider reads it, so the provider answers null once the application is gone.
CCofferApp* CCofferApp::s_pInstance = nullptr;

namespace {
constexpr int kMaxProgramPath = 4096;

// Directories form the outer loop, so /usr/bin wins over /usr/local/bin even for a name later in
// the list: xcalc in /usr/bin beats gnome-calculator in /usr/local/bin. When nothing is found the
// path is empty.
QString FindProgram(const QStringList& names)
{
    const QStringList dirs = {QStringLiteral("/usr/bin"), QStringLiteral("/usr/local/bin")};
    for (const QString& strDir : dirs) {
        for (const QString& strName : names) {
            const QString strPath = strDir + QLatin1Char('/') + strName;
            if (strPath.size() <= kMaxProgramPath && CCofferApp::IsExistingFile(strPath))
                return strPath;
        }
    }
    return QString();
}

// The template of a view kind whose second window on a ledger (the new-window command) starts
// as the window of that kind in front.
template <class TView>
std::unique_ptr<CDocTemplate> ViewTemplate(int nKind, const CCofferApp* pApp)
{
    // The source view is used only when the window in front belongs to the same session and its
    // view casts to TView; otherwise TView receives null.
    return std::make_unique<CDocTemplate>(nKind, [pApp](CLedgerSession& session, QWidget* pParent) -> QWidget* {
        TView* pSource = nullptr;
        const CChildFrame* pActive = pApp->MainFrame() ? pApp->MainFrame()->ActiveChildFrame() : nullptr;
        if (pActive != nullptr && pActive->Session() == &session)
            pSource = dynamic_cast<TView*>(pActive->View());
        return new TView(session.Document(), pParent, pSource);
    });
}

} // namespace

CCofferApp::CCofferApp()
{
    s_pInstance = this;
    // Templates are indexed by view kind. Template clamps any kind into 0..3, so all four slots
    // must be filled here.
    m_templates[VIEW_REGISTER] = std::make_unique<CDocTemplate>(
        VIEW_REGISTER, [](CLedgerSession& session, QWidget* pParent) -> QWidget* {
            return new CCofferView(session.Document(), pParent);
        });
    m_templates[VIEW_SUMMARY] = ViewTemplate<CSumView>(VIEW_SUMMARY, this);
    m_templates[VIEW_GRAPH] = ViewTemplate<CGraphView>(VIEW_GRAPH, this);
    m_templates[VIEW_MEMO] = ViewTemplate<CMemoView>(VIEW_MEMO, this);
    // All four fonts start as the application font, so they can be used before LoadSettings builds
    // the real ones.
    m_fontView = m_fontSmallView = m_fontInterface = m_fontSymbol = QApplication::font();
    // These static hooks capture this, so the destructor clears each of them before the object
    // goes away.
    CCofferView::SetColorProvider([this](int nSlot) { return GetAppColor(nSlot); });
    CCofferView::SetAppStatusProvider([this] { return AppStatus(); });
    CCofferView::SetNewLedgerHandler([this](CCofferDoc& source) { NewDocument(&source); });
    CGraphView::SetBarGapProvider([this] { return BarGap(); });
    CCofferView::SetFormatSheet([](CCofferView& view) { COptionSheets::RunDetails(view, &view); });
    m_pGridSettings = std::make_unique<CAppGridSettings>(*this);
    // Install hands back the previous settings object, which the destructor puts back.
    m_pOldGridSettings = CGridSettings::Install(m_pGridSettings.get());
    AddAppCommands();
}

CCofferApp::~CCofferApp()
{
    // Gone first, so the windows closing below do not drop copies that an end
    // without ExitInstance must leave for the next start.
    m_pAutoSave.reset();
    CCofferView::SetColorProvider(nullptr);
    CCofferView::SetAppStatusProvider(nullptr);
    CCofferView::SetNewLedgerHandler(nullptr);
    CGraphView::SetBarGapProvider(nullptr);
    CCofferView::SetFormatSheet(nullptr);
    // The main frame is deleted before the sessions that its windows point to; deleting a null
    // QPointer value does nothing.
    delete m_pMainFrame.data();
    qDeleteAll(m_sessions);
    m_sessions.clear();
    CGridSettings::Install(m_pOldGridSettings);
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

CLedgerSession* CCofferApp::ActiveSession() const
{
    const CChildFrame* pFrame = m_pMainFrame ? m_pMainFrame->ActiveChildFrame() : nullptr;
    return pFrame != nullptr ? pFrame->Session() : nullptr;
}

CMainFrame* CCofferApp::MainFrame() const
{
    return m_pMainFrame.data();
}

std::unique_ptr<QSettings> CCofferApp::OpenStore() const
{
    return CSettingsStore::Open();
}

void CCofferApp::LoadSettings(QSettings& settings)
{
    // The machine-dependent defaults are computed before the read, even when the store holds every
    // value.
    m_settings.Load(settings, DefaultViewFace(), DefaultCalculatorPath(), DefaultCalendarPath());
    // The views print on the printer the page set-up changes, while the application lives.
    CPrintJob::SetPrinterProvider([]() -> QPrinter* { return s_pInstance ? &s_pInstance->Printer() : nullptr; });
    CPrintJob::SetPreviewPages(m_settings.m_nPreviewPages);
    // A place on a screen that is gone is forgotten: the dialog centres on its owner.
    CRecEditDlg::SetLastPosition(UsablePosition(m_settings.m_ptRecEditDlg));
    CInputDlg::SetLastPosition(UsablePosition(m_settings.m_ptInputDlg));
    CRecPickDlg::SetLastPosition(UsablePosition(m_settings.m_ptPickListDlg));
    // The stored list replaces the pick dialog's history wholesale; ExitInstance reads the history
    // back from there.
    CRecPickDlg::History() = CPickHistory(m_settings.m_pickList);

    // Nothing is written here: no view font exists yet.
    m_bViewFonts = false;
    RecreateViewFonts();

    const QFont desktop = QApplication::font();
    m_bInterfaceFont = !desktop.family().isEmpty();
    m_fontInterface = desktop;
    m_fontSymbol = desktop;
    m_fontSymbol.setPointSizeF(10.5);
}

bool CCofferApp::InitInstance(const QStringList& arguments, bool bShow)
{
    // Japanese collation and character classes for the C library; where the
    // locale is not installed the inherited one stays.
    std::setlocale(LC_ALL, "ja_JP.UTF-8");

    {
        // CheckLayoutVersion runs before LoadLayout below, so a layout stored under another stamp
        // is already removed when the main frame reads the store. Each block opens the store and
        // releases it at the block's end.
        const std::unique_ptr<QSettings> pStore = OpenStore();
        CAppSettings::CheckLayoutVersion(*pStore);
        LoadSettings(*pStore);
    }

    m_pMainFrame = new CMainFrame(*this);
    {
        const std::unique_ptr<QSettings> pStore = OpenStore();
        m_pMainFrame->LoadLayout(*pStore);
    }

    if (bShow) {
        // Only a shown instance listens for the open and activate requests sent by other
        // instances.
        m_pInstanceServer = new CInstanceServer(this);
        connect(m_pInstanceServer, &CInstanceServer::OpenRequested, this, [this](const QString& strPath) {
            OpenDocument(strPath);
            m_pMainFrame->BringToFront();
        });
        connect(m_pInstanceServer, &CInstanceServer::ActivateRequested, this,
                [this] { m_pMainFrame->BringToFront(); });
        m_pInstanceServer->Listen();
    }

    // A recovery folder set before this call is kept; a hidden run without one gets no autosave at
    // all.
    if (m_strRecoveryFolder.isEmpty() && bShow) {
        const QString strData = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        if (!strData.isEmpty())
            m_strRecoveryFolder = strData + QStringLiteral("/recovery");
    }
    int nRestored = 0;
    if (!m_strRecoveryFolder.isEmpty()) {
        m_pAutoSave = std::make_unique<CAutoSave>(*this, m_strRecoveryFolder);
        nRestored = m_pAutoSave->RestoreLeftovers();
    }

    const CCommandLine line = CCommandLine::Parse(arguments);
    const QString strCandidate = m_settings.m_recentFiles.ReopenCandidate();
    // Restored ledgers make a new empty one as pointless as a last file does.
    const bool bSuppressNew = line.m_strFile.isEmpty() && (!strCandidate.isEmpty() || nRestored > 0);
    if (!line.m_strFile.isEmpty()) {
        // If the command-line file fails to open, or a new ledger cannot be made, the whole start
        // fails.
        if (!OpenDocument(line.m_strFile))
            return false;
    } else if (!bSuppressNew) {
        if (!NewDocument())
            return false;
    }

    if (bShow)
        m_pMainFrame->show();

    // The last file is reopened after the window is shown, and only when the AS_OPEN_LAST_FILE
    // status bit is set.
    if (bSuppressNew && !strCandidate.isEmpty() && (m_settings.m_nAppStatus & AS_OPEN_LAST_FILE))
        OpenDocument(strCandidate);
    m_pMainFrame->OnIdle();
    return true;
}

void CCofferApp::ExitInstance()
{
    if (m_pAutoSave)
        m_pAutoSave->Finish();
    const QPoint ptRecEdit = CRecEditDlg::LastPosition();
    // A dialog that never recorded a place reports NO_POSITION; in that case the position loaded
    // at start is written back unchanged.
    if (ptRecEdit.x() != NO_POSITION && ptRecEdit.y() != NO_POSITION)
        m_settings.m_ptRecEditDlg = ptRecEdit;
    const QPoint ptInput = CInputDlg::LastPosition();
    if (ptInput.x() != NO_POSITION && ptInput.y() != NO_POSITION)
        m_settings.m_ptInputDlg = ptInput;
    if (const QPoint ptPick = CRecPickDlg::LastPosition(); ptPick.x() != NO_POSITION && ptPick.y() != NO_POSITION)
        m_settings.m_ptPickListDlg = ptPick;
    m_settings.m_pickList = CRecPickDlg::History().Entries();
    const std::unique_ptr<QSettings> pStore = OpenStore();
    m_settings.SaveAtExit(*pStore);
    // sync flushes the store before the object is destroyed on return.
    pStore->sync();
}

QColor CCofferApp::ColorFromRef(std::uint32_t nRef)
{
    // The low byte is red, the next green and the third blue, and the top byte is dropped:
    // 0x00123456 gives red 0x56, green 0x34 and blue 0x12.
    return QColor(int(nRef & 0xFF), int((nRef >> 8) & 0xFF), int((nRef >> 16) & 0xFF));
}

QColor CCofferApp::DefaultAppColor(int nSlot)
{
    const QPalette palette = QApplication::palette();
    // Slots 0 to 4 follow the current palette, so they change with the desktop theme; slots 5 to
    // 14 are fixed; any other slot gets the text colour.
    switch (nSlot) {
    case 0: return palette.color(QPalette::Active, QPalette::Base);
    case 1: return palette.color(QPalette::Active, QPalette::Text);
    case 2: return palette.color(QPalette::Active, QPalette::Highlight);
    case 3: return palette.color(QPalette::Active, QPalette::HighlightedText);
    case 4: return palette.color(QPalette::Disabled, QPalette::Text);
    case 5:
    case 6: return ColorFromRef(0x0000FF);
    case 7: return ColorFromRef(0xC0C0FF);
    case 8: return ColorFromRef(0x7F7F7F);
    case 9: return ColorFromRef(0xFFFF80);
    case 10: return ColorFromRef(0xFF00FF);
    case 11: return ColorFromRef(0x7F0000);
    case 12: return ColorFromRef(0x7F007F);
    case 13: return ColorFromRef(0x007F00);
    case 14: return ColorFromRef(0xC0C0C0);
    default: return palette.color(QPalette::Active, QPalette::Text);
    }
}

QColor CCofferApp::GetAppColor(int nSlot) const
{
    const std::uint32_t nValue = m_settings.ColorSlot(nSlot);
    // COLOR_DEFAULT never reaches ColorFromRef, which would otherwise read it as a real colour.
    if (nValue == CAppSettings::COLOR_DEFAULT)
        return DefaultAppColor(nSlot);
    return ColorFromRef(nValue);
}

void CCofferApp::RecreateViewFonts()
{
    // Every call after the first saves the current face and height to the store before rebuilding;
    // the first call, from LoadSettings, writes nothing.
    if (m_bViewFonts) {
        const std::unique_ptr<QSettings> pStore = OpenStore();
        m_settings.SaveViewFont(*pStore);
    }
    m_fontView = QFont(m_settings.m_strViewFontFaceName);
    // Heights are tenths of a point: 120 gives a 12 pt font and, through SmallFontHeight, a 9 pt
    // small font.
    m_fontView.setPointSizeF(m_settings.m_nViewFontHeight / 10.0);
    m_fontSmallView = QFont(m_settings.m_strViewFontFaceName);
    m_fontSmallView.setPointSizeF(CAppSettings::SmallFontHeight(m_settings.m_nViewFontHeight) / 10.0);
    m_bViewFonts = true;
}

QString CCofferApp::DefaultViewFace()
{
    const QString strFace = CAppSettings::PreferredViewFace(QFontDatabase::families(QFontDatabase::Japanese));
    // When no Japanese family is chosen, the application font's family is used.
    return strFace.isEmpty() ? QApplication::font().family() : strFace;
}

QString CCofferApp::DefaultCalculatorPath()
{
    return FindProgram({QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
                        QStringLiteral("mate-calc"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")});
}

QString CCofferApp::DefaultCalendarPath()
{
    return FindProgram({QStringLiteral("gnome-calendar"), QStringLiteral("korganizer")});
}

bool CCofferApp::IsExistingFile(const QString& strPath)
{
    if (strPath.isEmpty())
        return false;
    const QFileInfo info(strPath);
    return info.exists() && !info.isDir();
}

QPoint CCofferApp::UsablePosition(const QPoint& pt)
{
    // A point with either coordinate unset, or one that lies outside every screen's available
    // area, becomes NO_POSITION in both coordinates.
    if (pt.x() == NO_POSITION || pt.y() == NO_POSITION)
        return QPoint(NO_POSITION, NO_POSITION);
    for (const QScreen* pScreen : QGuiApplication::screens()) {
        if (pScreen->availableGeometry().contains(pt))
            return pt;
    }
    return QPoint(NO_POSITION, NO_POSITION);
}

QString CCofferApp::HelpFile()
{
    // Installed beside the program's data; a build tree keeps the same layout.
    const QString strRelative = QStringLiteral("pennyfold/help/index.html");
    // The file is looked up first relative to the program's directory, then in the generic data
    // directories. An empty result disables the help commands.
    const QString strBeside = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/") + strRelative;
    if (IsExistingFile(strBeside))
        return QFileInfo(strBeside).absoluteFilePath();
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, strRelative);
}

QString CCofferApp::OpenFilter()
{
    // Everything the readers recognise: ledgers, bank and card statements, register text.
    return QStringLiteral("読み込めるファイル (*.ldr *.ccr *.ofx *.qfx *.csv *.csd *.txt *.LDR *.CCR *.OFX *.QFX "
                          "*.CSV *.CSD *.TXT);;"
                          "ペニーフォールド ファイル (*.ldr *.ccr *.LDR *.CCR);;"
                          "明細ファイル OFX (*.ofx *.qfx *.OFX *.QFX);;"
                          "テキスト ファイル (*.csv *.csd *.txt *.CSV *.CSD *.TXT);;"
                          "すべてのファイル (*)");
}

std::function<bool(const QUrl&)>& CCofferApp::UrlOpener()
{
    // The opener can be replaced: callers may assign another function through the returned
    // reference, and ShowHelp calls whatever it holds.
    static std::function<bool(const QUrl&)> fn = OpenWithDesktop;
    return fn;
}

bool CCofferApp::OpenWithDesktop(const QUrl& url)
{
    // The framework only reports that xdg-open started; without a browser it then ends at
    // once with an error and nothing would appear. A failure later than this is the browser's
    // own end, not a failure to show the page.
    constexpr qint64 kQuickFailureMs = 10000;
    // Without xdg-open, the framework's own opener is used and its result returned directly.
    const QString strOpener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (strOpener.isEmpty())
        return QDesktopServices::openUrl(url);
    // Owned by nobody: ending the program must not end the opener or the browser it runs.
    auto* pProcess = new QProcess;
    pProcess->setStandardOutputFile(QProcess::nullDevice());
    pProcess->setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer started;
    started.start();
    // The handler runs when the opener ends. It schedules the process for deletion and complains
    // only for an abnormal or non-zero end within 10 seconds, such as exit code 3 after 2 seconds.
    // The timer is captured by value, so it counts from the start.
    QObject::connect(pProcess, &QProcess::finished, pProcess,
                     [pProcess, started](int nExitCode, QProcess::ExitStatus status) {
                         pProcess->deleteLater();
                         if ((status == QProcess::NormalExit && nExitCode == 0) || started.elapsed() > kQuickFailureMs)
                             return;
                         QApplication::beep();
                         CMessageBox::ShowText(NoBrowserMessage(), MB_OK | MB_ICONSTOP);
                     });
    pProcess->start(strOpener, {url.toString(QUrl::FullyEncoded)});
    // A process that cannot start is deleted here, taking its connection with it, and the false
    // result lets ShowHelp report the missing browser.
    if (pProcess->waitForStarted())
        return true;
    delete pProcess;
    return false;
}

QString CCofferApp::NoBrowserMessage()
{
    return QStringLiteral("ヘルプを表示するブラウザーを起動できませんでした。\n"
                          "ブラウザーと xdg-utils がインストールされているか確認してください。");
}

QString CCofferApp::HelpSection() const
{
    const CChildFrame* pFrame = m_pMainFrame ? m_pMainFrame->ActiveChildFrame() : nullptr;
    return pFrame != nullptr ? CChildFrame::HelpSection(pFrame->Kind()) : QString();
}

bool CCofferApp::ShowHelp(const QString& strPage, const QString& strSection)
{
    // A missing page is reported as a missing file, not as a browser problem.
    if (strPage.isEmpty() || !IsExistingFile(strPage)) {
        QApplication::beep();
        AppMessageBox(IDS_FILE_NOT_FOUND, MB_OK | MB_ICONSTOP);
        return false;
    }
    QUrl url = QUrl::fromLocalFile(QFileInfo(strPage).absoluteFilePath());
    if (!strSection.isEmpty())
        url.setFragment(strSection);
    if (UrlOpener()(url))
        return true;
    QApplication::beep();
    CMessageBox::ShowText(NoBrowserMessage(), MB_OK | MB_ICONSTOP);
    return false;
}

bool CCofferApp::LaunchProgram(const QString& strPath)
{
    bool bStarted = false;
    const QFileInfo info(strPath);
    if (!strPath.isEmpty() && info.exists() && !info.isDir()) {
        // Executable files are started detached so they outlive this program; other files open
        // with the desktop's association for their type.
        if (info.isExecutable())
            bStarted = QProcess::startDetached(info.absoluteFilePath(), QStringList());
        else
            bStarted = QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    }
    if (!bStarted) {
        QApplication::beep();
        AppMessageBox(IDS_FILE_NOT_FOUND, MB_OK | MB_ICONSTOP);
    }
    return bStarted;
}

const CDocTemplate& CCofferApp::Template(int nKind) const
{
    // The kind is clamped into the four slots: 7 gives slot 3 and -1 gives slot 0.
    return *m_templates[std::size_t(qBound(0, nKind, 3))];
}

CDocTemplate& CCofferApp::Template(int nKind)
{
    return *m_templates[std::size_t(qBound(0, nKind, 3))];
}

QString CCofferApp::NextUntitledTitle()
{
    // Pre-increment, so the first untitled ledger ends in 1; RestoreDocument may raise the counter
    // past the restored names.
    return QStringLiteral("Pennyfold") + QString::number(++m_nUntitled);
}

void CCofferApp::AddToRecentFiles(const QString& strPath)
{
    m_settings.m_recentFiles.Add(QDir::toNativeSeparators(strPath));
}

CChildFrame* CCofferApp::CreateFrame(CLedgerSession& session, int nKind)
{
    const CDocTemplate& tmpl = Template(nKind);
    // Returns null when there is no main frame or the template makes no view. The view is made
    // without a parent, and the frame takes it as its widget.
    if (!m_pMainFrame)
        return nullptr;
    QWidget* pView = tmpl.CreateView(session, nullptr);
    if (!pView)
        return nullptr;
    auto* pFrame = new CChildFrame(session, nKind, pView);
    m_pMainFrame->AddChildFrame(pFrame);
    return pFrame;
}

CLedgerSession* CCofferApp::CreateSession()
{
    // Sessions are parented to the application and are also listed in m_sessions, which the
    // destructor deletes.
    auto* pSession = new CLedgerSession(this);
    connect(pSession, &CLedgerSession::Closed, this, &CCofferApp::OnSessionClosed);
    m_sessions.append(pSession);
    AddSessionCommands(*pSession);
    return pSession;
}

void CCofferApp::AddSessionCommands(CLedgerSession& session)
{
    // The guard's answer decides whether the session may close: SaveModified returns false on
    // Cancel or on a failed save.
    session.SetCloseGuard([this, &session] { return SaveModified(session); });
    session.AddCommand(ID_FILE_SAVE, [this, &session](int) { SaveDocument(session, false); });
    session.AddCommand(ID_FILE_SAVE_AS, [this, &session](int) { SaveDocument(session, true); });
    // The ERR pane shows while some line carries an error mark; the yen-conversion bit that
    // every single-currency ledger has does not light it.
    session.AddCommand(ID_INDICATOR_ERROR, {}, [&session](CCmdUI& ui) { ui.Enable(session.Document().HasLineErrors()); });
    // Undo and redo of the ledger's history, for every view that has no history of its own
    // (the memo view answers these itself).
    session.AddCommand(
        ID_EDIT_UNDO,
        [&session](int) {
            // NotifyTitleChanged follows each undo and redo so that the windows' titles, and their
            // modified mark, are redrawn.
            session.Document().Undo();
            session.NotifyTitleChanged();
        },
        [&session](CCmdUI& ui) { ui.Enable(session.Document().CanUndo()); });
    session.AddCommand(
        ID_EDIT_REDO,
        [&session](int) {
            session.Document().Redo();
            session.NotifyTitleChanged();
        },
        [&session](CCmdUI& ui) { ui.Enable(session.Document().CanRedo()); });
    session.AddCommand(ID_FILE_PASSWORD, [this, &session](int) {
        CPasswordCommand::Run(session.Document(), CPasswordCommand::DialogAsk(MainFrame()));
    });
    // The balance entry, also posted after opening a ledger that asks for it.
    session.AddCommand(ID_EDIT_BALANCE, [this, &session](int) {
        const auto assistManual = [this] { return (AppStatus() & AS_ASSIST_MANUAL) != 0; };
        CBalanceEntry::Run(session.Document(), CBalEntDlg::DialogAsk(MainFrame(), assistManual));
        session.NotifyTitleChanged();
    });
    // The options for the application and this ledger (its balance entry on opening).
    session.AddCommand(ID_TOOL_OPTIONS, [this, &session](int) {
        COptionSheets::RunOptions(*this, &session.Document(), MainFrame());
        session.NotifyTitleChanged();
    });
    // One handler serves the whole range; the command ID picks the sheet's page.
    session.AddCommand(ID_TOOL_CURRENCY, ID_TOOL_CATEGORY, [this, &session](int nID) {
        CListPropSheet::Run(session.Document(),
                            nID == ID_TOOL_CATEGORY ? CListPropSheet::PAGE_CATEGORY : CListPropSheet::PAGE_CURRENCY,
                            MainFrame());
        session.NotifyTitleChanged();
    });
    // View switching: the ledger's window of that kind, or a new one.
    session.AddCommand(
        ID_VIEW_REGISTER, ID_VIEW_MEMO,
        [this, &session](int nID) {
            // The kind is the offset from ID_VIEW_REGISTER, so ID_VIEW_REGISTER + 2 gives kind 2.
            const int nKind = nID - ID_VIEW_REGISTER;
            if (CChildFrame* pFrame = session.FindFrame(nKind)) {
                if (m_pMainFrame)
                    m_pMainFrame->ActivateChildFrame(pFrame);
            } else {
                CreateFrame(session, nKind);
            }
        },
        [this, &session](CCmdUI& ui) {
            const int nKind = ui.m_nID - ID_VIEW_REGISTER;
            ui.Enable(true);
            // Checked for the kind of the window in front.
            const CChildFrame* pActive = m_pMainFrame ? m_pMainFrame->ActiveChildFrame() : nullptr;
            ui.SetCheck(pActive != nullptr && pActive->Session() == &session && pActive->Kind() == nKind);
        });
}

CLedgerSession* CCofferApp::NewDocument(CCofferDoc* pSource)
{
    CLedgerSession* pSession = CreateSession();
    pSession->Document().SetPendingSource(pSource);
    pSession->Document().OnNewDocument();
    pSession->SetTitle(NextUntitledTitle());
    // Lines taken from another ledger exist nowhere else: closing asks to save them.
    if (pSource != nullptr)
        pSession->SetModified(true);
    // Without a window, the session is taken out of the list and deleted, so no windowless ledger
    // remains.
    if (!CreateFrame(*pSession, VIEW_REGISTER)) {
        m_sessions.removeOne(pSession);
        delete pSession;
        return nullptr;
    }
    return pSession;
}

CLedgerSession* CCofferApp::OpenDocument(const QString& strPath)
{
    const QString strAbsolute = QFileInfo(strPath).absoluteFilePath();
    // A ledger that is already open gets its window brought forward.
    for (CLedgerSession* pSession : m_sessions) {
        // Paths are compared as QFileInfo objects, so two spellings of the same absolute path
        // match; an untitled session has no path and never matches.
        if (!pSession->Path().isEmpty() && QFileInfo(pSession->Path()) == QFileInfo(strAbsolute)) {
            const QList<CChildFrame*> frames = pSession->Frames();
            if (!frames.isEmpty() && m_pMainFrame)
                m_pMainFrame->ActivateChildFrame(frames.first());
            return pSession;
        }
    }
    if (QFileInfo(strAbsolute).isDir()) {
        // A directory is refused before any session is made.
        AppMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }

    CLedgerSession* pSession = CreateSession();
    bool bBalanceEntry = false;
    // The reader reports its own failures.
    if (!CDocumentFile::Open(pSession->Document(), strAbsolute, &bBalanceEntry)) {
        m_sessions.removeOne(pSession);
        delete pSession;
        return nullptr;
    }
    pSession->NotifyTitleChanged();
    if (!CreateFrame(*pSession, VIEW_REGISTER)) {
        m_sessions.removeOne(pSession);
        delete pSession;
        return nullptr;
    }
    AddToRecentFiles(strAbsolute);
    // The balance entry is posted only once the ledger's window exists.
    if (bBalanceEntry && m_pMainFrame)
        m_pMainFrame->PostCommand(ID_EDIT_BALANCE);
    return pSession;
}

CLedgerSession* CCofferApp::RestoreDocument(const QString& strFile, const QString& strPath, const QString& strTitle)
{
    // strFile is the recovery copy read here; strPath is where the ledger belongs, empty for an
    // untitled one; strTitle is its name.
    QFile file(strFile);
    if (!file.open(QIODevice::ReadOnly)) {
        AppMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    CLedgerSession* pSession = CreateSession();
    // A password prompt names the ledger as the user knows it, not its copy.
    if (!CDocumentFile::Load(pSession->Document(), bytes, strPath.isEmpty() ? strTitle : strPath)) {
        m_sessions.removeOne(pSession);
        delete pSession;
        return nullptr;
    }
    if (strPath.isEmpty()) {
        pSession->SetPath(QString());
        pSession->SetTitle(strTitle);
        // The next new ledger must not repeat a restored untitled name.
        const QString strBase = QStringLiteral("Pennyfold");
        bool bNumbered = false;
        // For example, a restored untitled title ending in 7 moves the counter to 7, so the next
        // new ledger ends in 8; a title whose tail is not a number leaves the counter alone.
        const int nNumber = strTitle.startsWith(strBase) ? strTitle.mid(strBase.size()).toInt(&bNumbered) : 0;
        if (bNumbered && nNumber > m_nUntitled)
            m_nUntitled = nNumber;
    }
    // Not saved where it belongs until the user says so.
    pSession->SetModified(true);
    pSession->NotifyTitleChanged();
    if (!CreateFrame(*pSession, VIEW_REGISTER)) {
        m_sessions.removeOne(pSession);
        delete pSession;
        return nullptr;
    }
    return pSession;
}

bool CCofferApp::IsNativePath(const QString& strPath)
{
    // Only the last four characters count, compared without case: "book.LDR" and "a.ccr" are
    // native, while "book.ldrx" is not.
    const QString strTail = strPath.right(4);
    return strTail.compare(QLatin1String(".ldr"), Qt::CaseInsensitive) == 0
           || strTail.compare(QLatin1String(".ccr"), Qt::CaseInsensitive) == 0;
}

QString CCofferApp::WithDefaultSuffix(const QString& strPath, const QString& strFilter)
{
    // A name typed without an extension takes the chosen type's, so that the file is
    // written in the format its name promises and comes back as a ledger.
    if (!QFileInfo(strPath).suffix().isEmpty())
        return strPath;
    // Only a name with no suffix changes: "book" with the CSV type gives "book.csv", while
    // "book.txt" stays as typed. An empty filter, as left by the replaceable asker, gives .ldr.
    if (strFilter.contains(QLatin1String("*.csv")))
        return strPath + QStringLiteral(".csv");
    if (strFilter.contains(QLatin1String("*.csd")))
        return strPath + QStringLiteral(".csd");
    return strPath + QStringLiteral(".ldr");
}

bool CCofferApp::SaveDocument(CLedgerSession& session, bool bAskName)
{
    QString strPath = session.Path();
    // A non-native path, such as an opened statement, is never overwritten without asking. The
    // proposal swaps its suffix, so "dir/statement.ofx" proposes "statement.ldr", and an untitled
    // ledger proposes its title plus .ldr.
    if (bAskName || strPath.isEmpty() || !IsNativePath(strPath)) {
        QString strProposed = strPath.isEmpty() ? session.Title() + QStringLiteral(".ldr") : strPath;
        if (!IsNativePath(strProposed))
            strProposed = QFileInfo(strProposed).completeBaseName() + QStringLiteral(".ldr");
        QString strFilter;
        // When m_fnAskSavePath is set, it replaces the dialog and leaves the filter empty.
        strPath = m_fnAskSavePath ? m_fnAskSavePath(strProposed)
                                  : QFileDialog::getSaveFileName(
                                        m_pMainFrame, QString(), strProposed,
                                        QStringLiteral("ペニーフォールド ファイル (*.ldr *.ccr);;"
                                                       "CSV ファイル (*.csv);;CSD ファイル (*.csd)"),
                                        &strFilter);
        if (strPath.isEmpty())
            return false;
        strPath = WithDefaultSuffix(strPath, strFilter);
    }
    if (!CDocumentFile::Save(session.Document(), strPath))
        return false;
    // Only native files join the recent list, so CSV and CSD exports never appear there.
    if (IsNativePath(strPath))
        AddToRecentFiles(strPath);
    session.NotifyTitleChanged();
    return true;
}

bool CCofferApp::SaveModified(CLedgerSession& session)
{
    if (!session.IsModified())
        return true;
    const QString strText = QStringLiteral("%1 への変更を保存しますか?").arg(session.Title());
    // Yes saves and allows the close only if the save succeeds; No closes without saving; Cancel
    // or any other answer stops the close.
    switch (CMessageBox::ShowText(strText, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES: return SaveDocument(session, false);
    case IDNO: return true;
    default: return false;
    }
}

void CCofferApp::OnSessionClosed(CLedgerSession* pSession)
{
    // The session emits Closed itself, so it is deleted later rather than inside its own signal.
    m_sessions.removeOne(pSession);
    pSession->deleteLater();
}

void CCofferApp::ShowAbout()
{
    CAboutDlg dlg(m_pMainFrame);
    dlg.exec();
}

QPrinter& CCofferApp::Printer()
{
    // Made on first use: a printer asks the print system for its devices.
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<QPrinter>();
    return *m_pPrinter;
}

void CCofferApp::AddAppCommands()
{
    AddCommand(ID_APP_ABOUT, [this](int) { ShowAbout(); });
    // Enabled only while the configured calculator path names an existing file.
    AddCommand(
        ID_TOOL_CALCULATOR, [this](int) { LaunchProgram(m_settings.m_strCalcAppPath); },
        [this](CCmdUI& ui) { ui.Enable(IsExistingFile(m_settings.m_strCalcAppPath)); });
    // The calendar program; with a ledger in front and no program the ledger's memo view
    // stands in, on its one-month display.
    AddCommand(
        ID_TOOL_CALENDAR,
        [this](int) {
            const QString& strPath = m_settings.m_strCalenderAppPath;
            CLedgerSession* pSession = ActiveSession();
            // A set path is launched even if the file is gone, and LaunchProgram reports that;
            // only an empty path falls back to the memo view.
            if (!strPath.isEmpty()) {
                LaunchProgram(strPath);
                return;
            }
            if (pSession == nullptr)
                return;
            if (CChildFrame* pFrame = pSession->FindFrame(VIEW_MEMO)) {
                if (m_pMainFrame)
                    m_pMainFrame->ActivateChildFrame(pFrame);
            } else {
                CreateFrame(*pSession, VIEW_MEMO);
            }
            // The one-month command is posted after the memo window has been activated or made.
            if (m_pMainFrame)
                m_pMainFrame->PostCommand(ID_PERIOD_MONTH);
        },
        [this](CCmdUI& ui) {
            // Without a ledger in front, only an existing program enables the command; with one,
            // an empty path also does, since the memo view stands in.
            const QString& strPath = m_settings.m_strCalenderAppPath;
            if (ActiveSession() == nullptr)
                ui.Enable(IsExistingFile(strPath));
            else
                ui.Enable(strPath.isEmpty() || IsExistingFile(strPath));
        });
    AddCommand(ID_FILE_NEW, [this](int) { NewDocument(); });
    AddCommand(ID_FILE_OPEN, [this](int) {
        // A cancelled dialog returns an empty path, and nothing opens.
        const QString strPath = QFileDialog::getOpenFileName(m_pMainFrame, QString(), QString(), OpenFilter());
        if (!strPath.isEmpty())
            OpenDocument(strPath);
    });
    AddCommand(ID_FILE_PRINT_SETUP, [this](int) {
        // When m_fnPageSetup is set, it replaces the page set-up dialog and works on the same
        // printer.
        if (m_fnPageSetup) {
            m_fnPageSetup(Printer(), m_pMainFrame);
            return;
        }
        QPageSetupDialog dlg(&Printer(), m_pMainFrame);
        dlg.exec();
    });
    AddCommand(
        ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4,
        [this](int nID) {
            // The offset from ID_FILE_MRU_FILE1 is the list index, 0 to 3; the enable rule
            // disables any ID past the list's size.
            const QString strPath = m_settings.m_recentFiles.At(nID - ID_FILE_MRU_FILE1);
            // A ledger that failed for a wrong password or a passing fault stays listed;
            // only a file that is gone leaves the list.
            if (!strPath.isEmpty() && !OpenDocument(strPath) && !QFileInfo::exists(strPath))
                m_settings.m_recentFiles.Remove(nID - ID_FILE_MRU_FILE1);
        },
        [this](CCmdUI& ui) { ui.Enable(ui.m_nID - ID_FILE_MRU_FILE1 < m_settings.m_recentFiles.Size()); });
    // The help page is a document of its own, shown by the desktop's browser.
    // The help commands around 57669, which the frame answers (the pointer that asks what a thing is).
    for (const int nID : { ID_HELP_FINDER, ID_HELP, ID_DEFAULT_HELP })
        AddCommand(nID, [this](int) { ShowHelp(HelpFile(), HelpSection()); },
                   [](CCmdUI& ui) { ui.Enable(!HelpFile().isEmpty()); });
    // Exit only asks the main frame to close; nothing is saved here.
    AddCommand(ID_APP_EXIT, [this](int) {
        if (m_pMainFrame)
            m_pMainFrame->close();
    });
}
