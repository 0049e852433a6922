/*
 * Converts between the CR LF texts its callers use and the widget's LF plain text, and runs one
 * edit session at a time. Start fills, shows and focuses the editor and records its starting text.
 * End with a commit, a focus loss or a wheel turn reports a changed text through Committed, while
 * Esc only hides it. m_bActive gates every path, so a session ends once.
 */
#include "memo/MemoTextEdit.h"

#include <QKeyEvent>

namespace {

const QString& LineEnd()
{
    static const QString str = QStringLiteral("\r\n");
    return str;
}

} // namespace

CMemoTextEdit::CMemoTextEdit(QWidget* pParent) : QPlainTextEdit(pParent)
{
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    hide();
}

QString CMemoTextEdit::Text() const
{
    // Each LF becomes CR LF, so a start text "a\r\nb" reads back unchanged and End sends nothing
    // for it.
    return toPlainText().replace(u'\n', LineEnd());
}

void CMemoTextEdit::Start(const QString& strText, const QRect& rc)
{
    setGeometry(rc);
    raise();
    show();
    QString strPlain = strText;
    setPlainText(strPlain.replace(LineEnd(), QStringLiteral("\n")));
    moveCursor(QTextCursor::End);
    setFocus(Qt::OtherFocusReason);
    // Read back through Text() after the LF conversion, so End compares two texts with the same
    // line ends.
    m_strStart = Text();
    m_bActive = true;
}

void CMemoTextEdit::Finish()
{
    m_bActive = false;
    // Hidden after the active state is dropped, so that the focus loss does not commit again.
    hide();
    if (parentWidget())
        parentWidget()->setFocus(Qt::OtherFocusReason);
}

void CMemoTextEdit::End(bool bCommit)
{
    if (!m_bActive)
        return;
    // Finish runs before the text is read and sent: once m_bActive is false, a focus-out caused by
    // hiding does not call End a second time.
    Finish();
    const QString strText = Text();
    if (bCommit && strText != m_strStart)
        Q_EMIT Committed(strText);
}

bool CMemoTextEdit::event(QEvent* pEvent)
{
    // While a session runs, every shortcut override is accepted, so keys reach the editor instead
    // of the frame's shortcuts.
    if (pEvent->type() == QEvent::ShortcutOverride && m_bActive) {
        pEvent->accept();
        return true;
    }
    return QPlainTextEdit::event(pEvent);
}

void CMemoTextEdit::keyPressEvent(QKeyEvent* pEvent)
{
    if (m_bActive && pEvent->key() == Qt::Key_Escape) {
        Finish();
        pEvent->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(pEvent);
}

void CMemoTextEdit::focusOutEvent(QFocusEvent* pEvent)
{
    QPlainTextEdit::focusOutEvent(pEvent);
    // The editor's own context menu takes the focus for a moment; that is not leaving the day.
    if (m_bActive && pEvent->reason() != Qt::PopupFocusReason)
        End(true);
}

void CMemoTextEdit::wheelEvent(QWheelEvent* pEvent)
{
    if (m_bActive) {
        End(true);
        pEvent->accept();
        return;
    }
    QPlainTextEdit::wheelEvent(pEvent);
}
