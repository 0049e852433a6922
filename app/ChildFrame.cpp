/*
 * Wraps one view widget in an MDI subwindow tied to a ledger session. The frame joins the session
 * when it is built and leaves it at most once, in closeEvent or else in the destructor, with
 * m_bRemoved guarding against a second removal. The QPointer to the session goes null if the
 * session is deleted first. The title is rebuilt from the session's title, its modified flag and
 * this frame's number among the session's frames whenever the session signals TitleChanged.
 */
#include "app/ChildFrame.h"

#include "app/FrameTitle.h"
#include "app/LedgerSession.h"
#include "command/CommandIds.h"
#include "command/CommandTable.h"
#include "command/CommandTarget.h"
#include "command/NaviTarget.h"

#include <QCloseEvent>
#include <QIcon>

#include <iterator>

CChildFrame::CChildFrame(CLedgerSession& session, int nKind, QWidget* pView, QWidget* pParent)
    : QMdiSubWindow(pParent), m_pSession(&session), m_nKind(nKind)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(pView);
    // A window shows the picture of the command that opens its kind of view.
    const QString strIcon = CCommandTable::Info(ID_VIEW_REGISTER + nKind).strIconName;
    if (!strIcon.isEmpty() && QIcon::hasThemeIcon(strIcon))
        setWindowIcon(QIcon::fromTheme(strIcon));
    // The frame joins before the first UpdateTitle, so the frame count and this frame's number
    // already include it.
    session.AddFrame(this);
    connect(&session, &CLedgerSession::TitleChanged, this, &CChildFrame::UpdateTitle);
    UpdateTitle();
}

CChildFrame::~CChildFrame()
{
    if (!m_bRemoved && m_pSession) {
        m_bRemoved = true;
        m_pSession->RemoveFrame(this);
    }
}

CCommandTarget* CChildFrame::ViewTarget() const
{
    // Null when the view does not derive from that interface; NaviTarget below works the same way.
    return dynamic_cast<CCommandTarget*>(widget());
}

INaviTarget* CChildFrame::NaviTarget() const
{
    return dynamic_cast<INaviTarget*>(widget());
}

QString CChildFrame::HelpSection(int nKind)
{
    static const char* const sections[] = {"register", "summary", "graph", "memo"};
    // Kinds 0 to 3 map to the sections in order, so kind 2 gives "graph"; any other kind gives an
    // empty section.
    return nKind >= 0 && nKind < int(std::size(sections)) ? QString::fromLatin1(sections[nKind]) : QString();
}

QString CChildFrame::FrameTitle() const
{
    if (!m_pSession)
        return windowTitle();
    const int nCount = int(m_pSession->Frames().size());
    return CFrameTitle::GetFrameTitle(m_pSession->Title(), m_pSession->IsModified(),
                                      m_pSession->FrameNumber(this), nCount);
}

void CChildFrame::UpdateTitle()
{
    const QString strTitle = FrameTitle();
    if (windowTitle() != strTitle)
        setWindowTitle(strTitle);
}

void CChildFrame::closeEvent(QCloseEvent* pEvent)
{
    // The last window of a ledger closes the ledger: a modified one asks first.
    if (m_pSession && !m_bRemoved && m_pSession->Frames().size() == 1 && !m_pSession->IsCloseConfirmed()
        && !m_pSession->CanClose()) {
        pEvent->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(pEvent);
    if (pEvent->isAccepted() && !m_bRemoved && m_pSession) {
        // Leave the ledger now, so that the other windows lose their numbers
        // before this one is deleted.
        m_bRemoved = true;
        m_pSession->RemoveFrame(this);
    }
}
