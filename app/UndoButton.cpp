/*
 * A CUndoButton is a child QObject of an existing toolbar button, so it is deleted with that
 * button. Before its menu shows, it asks the callback for the history and fills the bar from it. A
 * row chosen in the bar runs that many steps on the same history that was listed, then closes the
 * menu. An event filter swallows presses on the arrow while the gate callback returns false.
 */
#include "app/UndoButton.h"

#include "app/UndoBar.h"
#include "app/UndoMenu.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolBar>
#include <QToolButton>

CUndoButton::CUndoButton(QToolButton* pButton, bool bUndo, HistoryFn fnHistory, GateFn fnMayDropDown)
    : QObject(pButton)
    , m_bUndo(bUndo)
    , m_fnHistory(std::move(fnHistory))
    , m_fnMayDropDown(std::move(fnMayDropDown))
    , m_pMenu(new CUndoMenu(pButton))
{
    setObjectName(QStringLiteral("CUndoButton"));
    // The menu belongs to the button, not to the command: the menu bar's item stays plain.
    pButton->setMenu(m_pMenu);
    pButton->setPopupMode(QToolButton::MenuButtonPopup);
    pButton->installEventFilter(this);
    connect(m_pMenu, &QMenu::aboutToShow, this, &CUndoButton::OnAboutToShow);
    connect(m_pMenu->Bar(), &CUndoBar::Chosen, this, &CUndoButton::OnChosen);
}

void CUndoButton::Install(QToolBar* pBar, QAction* pUndo, QAction* pRedo, const HistoryFn& fnHistory,
                          const GateFn& fnMayDropDown)
{
    for (QAction* pAction : {pUndo, pRedo}) {
        auto* pButton = pAction ? qobject_cast<QToolButton*>(pBar->widgetForAction(pAction)) : nullptr;
        // Of finds an existing CUndoButton among the button's direct children, so a second Install
        // adds none; a null action, or an action whose widget is not a QToolButton, is skipped.
        if (pButton != nullptr && Of(pButton) == nullptr)
            new CUndoButton(pButton, pAction == pUndo, fnHistory, fnMayDropDown);
    }
}

CUndoButton* CUndoButton::Of(QToolButton* pButton)
{
    return pButton ? pButton->findChild<CUndoButton*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QToolButton* CUndoButton::Button() const
{
    // The constructor made the button the parent, so this cast holds for the object's whole life.
    return static_cast<QToolButton*>(parent());
}

QRect CUndoButton::ArrowRect() const
{
    QToolButton* pButton = Button();
    QStyleOptionToolButton option;
    option.initFrom(pButton);
    // initFrom copies only general widget state, so the split-button parts and features are set
    // here for the style to return the arrow's rectangle.
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    option.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
    return pButton->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, pButton);
}

bool CUndoButton::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // While the bars are being customised the arrow opens nothing.
    if (pEvent->type() == QEvent::MouseButtonPress && m_fnMayDropDown && !m_fnMayDropDown()
        && ArrowRect().contains(static_cast<QMouseEvent*>(pEvent)->position().toPoint()))
        return true;
    return QObject::eventFilter(pWatched, pEvent);
}

void CUndoButton::OnAboutToShow()
{
    // The history is kept so that OnChosen steps through the one that was listed; without a
    // callback it stays empty and lists nothing.
    m_history = m_fnHistory ? m_fnHistory() : CUndoHistory();
    m_names = m_history.Names(m_bUndo);
    m_pMenu->Bar()->SetNames(m_names, m_bUndo);
}

void CUndoButton::OnChosen(int nSteps)
{
    m_nLastSteps = nSteps;
    // nSteps is the chosen row + 1 from the bar, so choosing row 2 runs 3 steps.
    m_history.Run(m_bUndo, nSteps);
    m_pMenu->close();
}
