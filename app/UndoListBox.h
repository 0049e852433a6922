#pragma once

#include <QListView>
#include <QStringList>

class QStringListModel;

// The list of the undo drop-down: the action names, most recent first. Pointing at a row
// reports it (the bar highlights the rows up to it); releasing the button over a row
// chooses it. The keyboard moves the pointed row and Enter chooses it.
class CUndoListBox : public QListView
{
    Q_OBJECT

public:
    explicit CUndoListBox(QWidget* pParent = nullptr);

    void SetNames(const QStringList& names);
    int Count() const;
    // The viewport rectangle of a row, for those who point at it.
    QRect RowRect(int nRow) const;

Q_SIGNALS:
    void RowPointed(int nRow);
    void RowChosen(int nRow);

protected:
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void Point(int nRow);

    QStringListModel* m_pModel;
    int m_nPointed = -1;
};
