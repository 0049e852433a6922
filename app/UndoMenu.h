#pragma once

#include <QMenu>

class CUndoBar;

// The popup that the undo and redo buttons drop down: it holds one CUndoBar and closes once
// the user has chosen in it.
class CUndoMenu : public QMenu
{
    Q_OBJECT

public:
    explicit CUndoMenu(QWidget* pParent = nullptr);

    CUndoBar* Bar() const { return m_pBar; }

private:
    CUndoBar* m_pBar;
};
