/*
 * Adds one popup menu action: the command table gives its text and whether it is checkable, and
 * the target's UpdateCommand sets enabled and checked for this moment. Choosing the action calls
 * the target's ExecuteCommand.
 */
#include "command/CommandMenu.h"

#include "command/CmdUI.h"
#include "command/CommandTable.h"
#include "command/CommandTarget.h"

#include <QAction>
#include <QMenu>

QAction* CCommandMenu::Add(QMenu& menu, CCommandTarget& target, QObject* pContext, int nID, const QString& strText)
{
    const SCommandInfo& info = CCommandTable::Info(nID);
    CCmdUI ui(nID);
    target.UpdateCommand(ui);
    QAction* pAction = menu.addAction(strText.isEmpty() ? info.strMenu : strText);
    pAction->setData(nID);
    pAction->setEnabled(ui.m_bEnabled);
    if (info.bCheckable) {
        pAction->setCheckable(true);
        pAction->setChecked(ui.m_bChecked);
    }
    // target is captured by reference, so it must outlive the action. With pContext as receiver,
    // Qt drops the connection when pContext is destroyed.
    QObject::connect(pAction, &QAction::triggered, pContext, [&target, nID]() { target.ExecuteCommand(nID); });
    return pAction;
}
