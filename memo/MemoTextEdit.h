#pragma once

#include <QPlainTextEdit>
#include <QString>

// The calendar's in-place editor of a day's comments: several lines, Enter starting a new
// one. Like the grid's one-line editor it commits when it loses the focus or is ended with
// a commit, cancels on Esc, and keeps every key from the frame's shortcuts while it edits; a
// wheel turn over it ends the edit as a press elsewhere does. Texts are given and reported
// with CR LF line ends.
class CMemoTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CMemoTextEdit(QWidget* pParent);

    void Start(const QString& strText, const QRect& rc);
    // Ends editing; with bCommit a changed text is reported. Nothing when inactive.
    void End(bool bCommit);
    bool IsActive() const { return m_bActive; }
    QString Text() const;

Q_SIGNALS:
    void Committed(const QString& strText);

protected:
    bool event(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;

private:
    void Finish();

    bool m_bActive = false;
    QString m_strStart;
};
