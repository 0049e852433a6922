#include "app/UndoBar.h"

#include "app/UndoListBox.h"

#include <QApplication>
#include <QItemSelection>
#include <QPainter>

CUndoBar::CUndoBar(QWidget* pParent) : QWidget(pParent), m_pList(new CUndoListBox(this))
{
    setObjectName(QStringLiteral("CUndoBar"));
    setFont(QApplication::font("QMenu"));
    setFixedSize(WIDTH, HEIGHT);
    m_pList->setGeometry(Layout(size(), StatusTextHeight()).list);
    connect(m_pList, &CUndoListBox::RowPointed, this, &CUndoBar::OnPointed);
    // The rows up to the one chosen: row n is n + 1 steps.
    connect(m_pList, &CUndoListBox::RowChosen, this, [this](int nRow) { Q_EMIT Chosen(nRow + 1); });
}

CUndoBar::SLayout CUndoBar::Layout(QSize size, int nTextHeight)
{
    // The status line is one line of text and a pixel above and below it, inside a frame
    // of one pixel.
    const int nStatus = nTextHeight + 2 + 2;
    const int nWidth = std::max(0, size.width() - 2 * INSET);
    SLayout layout;
    layout.status = QRect(INSET, size.height() - INSET - nStatus, nWidth, nStatus);
    layout.list = QRect(INSET, INSET, nWidth, std::max(0, layout.status.top() - INSET - INSET));
    return layout;
}

QString CUndoBar::StatusText(bool bUndo, int nCount)
{
    return (bUndo ? QStringLiteral("元に戻す: %1 操作") : QStringLiteral("やり直し: %1 操作")).arg(nCount);
}

int CUndoBar::StatusTextHeight() const
{
    return fontMetrics().height();
}

void CUndoBar::SetNames(const QStringList& names, bool bUndo)
{
    m_bUndo = bUndo;
    m_pList->SetNames(names);
    m_strStatus.clear();
    update();
}

int CUndoBar::HighlightedCount() const
{
    return int(m_pList->selectionModel()->selectedIndexes().size());
}

void CUndoBar::OnPointed(int nRow)
{
    // Rows 0 to n highlighted, all after them not: one range, however long the list.
    QAbstractItemModel* pModel = m_pList->model();
    const QItemSelection rows(pModel->index(0, 0), pModel->index(nRow, 0));
    m_pList->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    m_strStatus = StatusText(m_bUndo, nRow + 1);
    update(Layout(size(), StatusTextHeight()).status);
}

void CUndoBar::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    m_pList->setGeometry(Layout(size(), StatusTextHeight()).list);
}

void CUndoBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    const QRect frame = Layout(size(), StatusTextHeight()).status;
    painter.fillRect(frame, pal.color(QPalette::Button));
    // Sunken: shadow on the top and left, light on the bottom and right.
    painter.setPen(pal.color(QPalette::Dark));
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
    painter.setPen(pal.color(QPalette::ButtonText));
    painter.drawText(frame.adjusted(1, 1, -1, -1), Qt::AlignCenter | Qt::TextSingleLine, m_strStatus);
}
