/*
 * The bar becomes the menu's only item, through a QWidgetAction, so the popup shows the bar.
 */
#include "app/UndoMenu.h"

#include "app/UndoBar.h"

#include <QWidgetAction>

CUndoMenu::CUndoMenu(QWidget* pParent) : QMenu(pParent), m_pBar(new CUndoBar(this))
{
    setObjectName(QStringLiteral("CUndoMenu"));
    auto* pAction = new QWidgetAction(this);
    pAction->setDefaultWidget(m_pBar);
    addAction(pAction);
}
