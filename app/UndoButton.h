#pragma once

#include "app/UndoHistory.h"

#include <QObject>
#include <QStringList>

#include <functional>

class CUndoMenu;
class QAction;
class QToolBar;
class QToolButton;

// Makes a toolbar's undo or redo button a split button: a click on the button does one step
// through its command as before, the arrow drops down the list of the actions it would undo
// (or redo), and a row chosen there does that many steps at once. It lives with its button.
class CUndoButton : public QObject
{
    Q_OBJECT

public:
    // The history of the window in front, asked each time the list drops down.
    using HistoryFn = std::function<CUndoHistory()>;
    // False while the list must not drop down (the toolbars are being customised).
    using GateFn = std::function<bool()>;

    CUndoButton(QToolButton* pButton, bool bUndo, HistoryFn fnHistory, GateFn fnMayDropDown);

    // Gives the bar's buttons of the undo and redo commands their drop-downs; buttons that
    // have one keep it, so that calling it again after the bar is rebuilt is enough.
    static void Install(QToolBar* pBar, QAction* pUndo, QAction* pRedo, const HistoryFn& fnHistory,
                        const GateFn& fnMayDropDown);
    // The drop-down part of a button, nullptr when it has none.
    static CUndoButton* Of(QToolButton* pButton);

    bool IsUndo() const { return m_bUndo; }
    QToolButton* Button() const;
    // The arrow part of the button, in the button's coordinates.
    QRect ArrowRect() const;
    CUndoMenu* Menu() const { return m_pMenu; }
    // The names listed when the list last dropped down, and the steps last chosen there.
    const QStringList& Names() const { return m_names; }
    int LastSteps() const { return m_nLastSteps; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void OnAboutToShow();
    void OnChosen(int nSteps);

    bool m_bUndo;
    HistoryFn m_fnHistory;
    GateFn m_fnMayDropDown;
    CUndoMenu* m_pMenu;
    CUndoHistory m_history;
    QStringList m_names;
    int m_nLastSteps = 0;
};
