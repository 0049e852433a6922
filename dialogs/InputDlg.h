#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>

#include <cstdint>

class CInputKeyDlg;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The memo input dialog: a modal editor for one memo field (or a pair of
// fields) of one day, with a live preview of how the typed keys will be read.
// Fields other than comments open the key pad beside the dialog.
//
// Use: construct with the field number (MF_WEATHER .. MF_COMMENT0 + i), the
// current value 1 and value 2 (GetFieldValue of the field and of the next one
// for the work field and the times 0, 2, 4, 6) and, for a comment, the text
// of the comments it edits joined with "\r\n"; exec(); on QDialog::Accepted
// read Value1(), Value2() and Comment(). Value2() is meaningful only when
// EditsPair() is true; Comment() only for a comment field (lines joined with
// "\r\n").
class CInputDlg : public QDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 364,
        IDC_EDIT = 1015,
        IDC_PAD_BUTTON = 1018,
        IDC_PREVIEW = 1047,
    };

    CInputDlg(int nField, std::int32_t nValue1, std::int32_t nValue2, const QString& strComment,
              QWidget* pParent = nullptr);
    ~CInputDlg() override;

    int Field() const { return m_nField; }
    bool IsComment() const;
    // The work field (with the overtime) and the times 0, 2, 4, 6 (with the
    // following time) edit two values.
    bool EditsPair() const;

    std::int32_t Value1() const { return m_nValue1; }
    std::int32_t Value2() const { return m_nValue2; }
    QString Comment() const { return m_strComment; }

    // The window title for a field ("○◎●", "ＨＤＮ", ..., "Comment").
    static QString TitleFor(int nField);

    // The place the dialog opens at (NO_POSITION in both for none); the dialog
    // remembers where it was when it closes. The application loads and saves it.
    static QPoint LastPosition();
    static void SetLastPosition(const QPoint& pt);

    // For tests: the widgets of the dialog. Exactly one of LineEdit() and
    // CommentEdit() is non-null; KeyPad() is null for a comment.
    QLineEdit* LineEdit() const { return m_pEdit; }
    QPlainTextEdit* CommentEdit() const { return m_pComment; }
    QLabel* Preview() const { return m_pPreview; }
    QPushButton* PadButton() const { return m_pPadButton; }
    QPushButton* OkButton() const { return m_pOK; }
    CInputKeyDlg* KeyPad() const { return m_pKeyPad; }

    // Opens the key pad when it is hidden and closes it otherwise.
    void TogglePad();

protected:
    void showEvent(QShowEvent* pEvent) override;
    void moveEvent(QMoveEvent* pEvent) override;
    void done(int nResult) override;

private:
    void OnKey(QChar ch);
    void OnEdited();
    void PlacePad();
    void OnOK();

    int m_nField;
    std::int32_t m_nValue1;
    std::int32_t m_nValue2;
    QString m_strComment;
    QLineEdit* m_pEdit = nullptr;
    QPlainTextEdit* m_pComment = nullptr;
    QLabel* m_pPreview = nullptr;
    QPushButton* m_pPadButton = nullptr;
    QPushButton* m_pOK = nullptr;
    QPushButton* m_pCancel = nullptr;
    CInputKeyDlg* m_pKeyPad = nullptr;
    // Whether the user has typed: until then OK keeps the values as they came.
    bool m_bTyped = false;
    bool m_bFirstShow = true;
};
