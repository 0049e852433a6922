#include "app/UndoListBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringListModel>

CUndoListBox::CUndoListBox(QWidget* pParent) : QListView(pParent), m_pModel(new QStringListModel(this))
{
    setObjectName(QStringLiteral("CUndoListBox"));
    setModel(m_pModel);
    setSelectionMode(QAbstractItemView::MultiSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every row is one line of the same font: a long history lays out at once.
    setUniformItemSizes(true);
    setFont(QApplication::font("QMenu"));
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

void CUndoListBox::SetNames(const QStringList& names)
{
    m_pModel->setStringList(names);
    m_nPointed = -1;
    clearSelection();
    scrollToTop();
}

int CUndoListBox::Count() const
{
    return m_pModel->rowCount();
}

QRect CUndoListBox::RowRect(int nRow) const
{
    return visualRect(m_pModel->index(nRow));
}

void CUndoListBox::Point(int nRow)
{
    if (nRow < 0 || nRow >= Count())
        return;
    m_nPointed = nRow;
    Q_EMIT RowPointed(nRow);
}

void CUndoListBox::mouseMoveEvent(QMouseEvent* pEvent)
{
    // Moves outside every row change nothing.
    const QModelIndex index = indexAt(pEvent->position().toPoint());
    if (index.isValid() && index.row() != m_nPointed)
        Point(index.row());
    pEvent->accept();
}

void CUndoListBox::mousePressEvent(QMouseEvent* pEvent)
{
    // The rows chosen are those up to the one released on: a press toggles nothing.
    pEvent->accept();
}

void CUndoListBox::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    pEvent->accept();
}

void CUndoListBox::mouseReleaseEvent(QMouseEvent* pEvent)
{
    const QModelIndex index = indexAt(pEvent->position().toPoint());
    pEvent->accept();
    if (pEvent->button() != Qt::LeftButton || !index.isValid())
        return;
    // A click without a move before it (a touch, a pen) still counts the rows up to it.
    if (index.row() != m_nPointed)
        Point(index.row());
    Q_EMIT RowChosen(index.row());
}

void CUndoListBox::keyPressEvent(QKeyEvent* pEvent)
{
    switch (pEvent->key()) {
    case Qt::Key_Down:
        Point(std::min(m_nPointed + 1, Count() - 1));
        scrollTo(m_pModel->index(m_nPointed));
        break;
    case Qt::Key_Up:
        Point(std::max(m_nPointed - 1, 0));
        scrollTo(m_pModel->index(m_nPointed));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_nPointed >= 0)
            Q_EMIT RowChosen(m_nPointed);
        break;
    default:
        // Escape and the rest belong to the popup.
        pEvent->ignore();
        return;
    }
    pEvent->accept();
}
