#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;

// The key pad of the memo input dialog ("入力アシスト"): a modeless tool
// window whose keys depend on the field. Keys never take the focus; each click
// is delivered at once through KeyInput with the character it types.
class CInputKeyDlg : public QDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 365,
        IDC_FIRST_KEY = 1060,
    };

    enum Mode : int {
        MODE_NONE = -1,
        MODE_TIME = 0,
        MODE_DIGITS = 1,
        MODE_WORK = 2,
        MODE_WEATHER = 3,
    };

    struct Key
    {
        QString strLabel;   // empty for the blank key
        QChar ch;           // '\b' for "←"
        int nPicture;       // weather picture drawn on the key, or -1
    };

    explicit CInputKeyDlg(Mode mode, QWidget* pOwner);

    Mode GetMode() const { return m_mode; }
    int KeyCount() const { return int(m_apKeys.size()); }
    QPushButton* KeyButton(int nIndex) const;

    // The keys of a mode, in order, and the number of keys in each row.
    static QList<Key> KeysOf(Mode mode);
    static QList<int> RowsOf(Mode mode);
    // The key pad mode of a memo field (MODE_NONE for comments).
    static Mode ModeOfField(int nField);

Q_SIGNALS:
    void KeyInput(QChar ch);   // '\b' for the "←" key

private:
    Mode m_mode;
    QList<QPushButton*> m_apKeys;
};
