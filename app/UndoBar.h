#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

class CUndoListBox;

// The content of the undo drop-down: the list of actions and, below it, a sunken status
// line that counts the actions the pointer has highlighted ("元に戻す: 3 操作").
class CUndoBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int WIDTH = 160;
    static constexpr int HEIGHT = 115;
    static constexpr int INSET = 5;

    // Where the list and the status line's frame go in a bar of the size, for a status text
    // of the height.
    struct SLayout
    {
        QRect list;
        QRect status;
    };
    static SLayout Layout(QSize size, int nTextHeight);
    // The status text for n actions of the undo or the redo list.
    static QString StatusText(bool bUndo, int nCount);

    explicit CUndoBar(QWidget* pParent = nullptr);

    // A fresh list: nothing highlighted, the status line empty.
    void SetNames(const QStringList& names, bool bUndo);
    CUndoListBox* List() const { return m_pList; }
    const QString& Status() const { return m_strStatus; }
    // The rows highlighted now (those from the first to the one pointed at).
    int HighlightedCount() const;

Q_SIGNALS:
    // The user chose to do this many steps.
    void Chosen(int nSteps);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void OnPointed(int nRow);
    int StatusTextHeight() const;

    CUndoListBox* m_pList;
    bool m_bUndo = true;
    QString m_strStatus;
};
