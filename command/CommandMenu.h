#pragma once

#include <QString>

class CCommandTarget;
class QAction;
class QMenu;
class QObject;

// A view's popup menu item: the command's text (or the one given), enabled and checked as the
// view answers the command at this moment, and run by the view when chosen.
class CCommandMenu
{
public:
    static QAction* Add(QMenu& menu, CCommandTarget& target, QObject* pContext, int nID,
                        const QString& strText = QString());
};
