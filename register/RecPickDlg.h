#pragma once

#include "model/Category.h"
#include "model/CurFmt.h"
#include "model/RecItem.h"
#include "register/PickCriteria.h"
#include "register/PickHistory.h"

#include <QDialog>
#include <QPoint>

#include <vector>

class CAssistDlg;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

// The criteria dialog of find ("検索") and extraction ("データの抽出"): currency, category,
// description text, word unit and whole document, with the recent criteria one click away
// and the description pad below it. OK writes the criteria back and puts them at the top of
// the history.
class CRecPickDlg : public QDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 345,
        IDS_FIND_TITLE = 346,
        IDC_CATEGORY = 1001,
        IDC_CURRENCY = 1003,
        IDC_TEXT = 1005,
        IDC_CLEAR = 1035,
        IDC_WORD = 1040,
        IDC_WHOLE = 1041,
        IDC_HISTORY = 1062,
        IDC_DESC_PAD = 1066,
    };

    CRecPickDlg(CPickCriteria& criteria, const std::vector<CCurFmt>& curs, const std::vector<CCategory>& cats,
                const std::vector<CRecItem>* pItems, bool bFind, bool bAssistManual, QWidget* pParent = nullptr);
    ~CRecPickDlg() override;

    // The application's history of criteria, shared by every register; kept in the settings
    // store between runs.
    static CPickHistory& History();
    // Where the dialog last stood in this run (NO_POSITION when never shown).
    static QPoint LastPosition();
    static void SetLastPosition(const QPoint& pt);

    // Puts a history entry's parts into the fields, as choosing it in the popup does.
    void ApplyEntry(const QString& strEntry);
    // The history popup as the button opens it, one action per entry.
    QMenu* HistoryMenu() const { return m_pHistoryMenu; }
    // Message 0x8002 of the description pad: a key (0x10000 plus its character) or an entry
    // picked in it (its index position).
    void OnPadInput(int nParam);
    void OnPadEntry(int nValue, int nItem);

    QComboBox* CategoryList() const { return m_pCategory; }
    QComboBox* CurrencyList() const { return m_pCurrency; }
    QLineEdit* TextEdit() const { return m_pText; }
    QCheckBox* WordCheck() const { return m_pWord; }
    QCheckBox* WholeCheck() const { return m_pWhole; }
    // A button by its number: IDOK, IDCANCEL, IDC_CLEAR, IDC_HISTORY, IDC_DESC_PAD.
    QPushButton* Button(int nID) const;
    CAssistDlg* DescPad() const { return m_pDescPad; }

public Q_SLOTS:
    void done(int nResult) override;

protected:
    void showEvent(QShowEvent* pEvent) override;
    void moveEvent(QMoveEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void LoadFields(const CPickCriteria& criteria);
    void OnOK();
    void OnClear();
    void OnCategoryChosen(int nIndex);
    void OnPadButton();
    void ShowPad();
    void PlacePad();
    void FillHistoryMenu();
    // -1 for "指定なし" and anything that is not an entry of the list.
    static int Chosen(const QComboBox* pList, std::size_t nCount);

    CPickCriteria& m_criteria;
    const std::vector<CCurFmt>& m_curs;
    const std::vector<CCategory>& m_cats;
    const std::vector<CRecItem>* m_pItems;
    bool m_bAssistManual;
    bool m_bFirstShow = true;

    QComboBox* m_pCategory;
    QComboBox* m_pCurrency;
    QLineEdit* m_pText;
    QPushButton* m_pPadButton;
    QPushButton* m_pHistory;
    QMenu* m_pHistoryMenu;
    QPushButton* m_pClear;
    QCheckBox* m_pWord;
    QCheckBox* m_pWhole;
    QPushButton* m_pOK;
    QPushButton* m_pCancel;
    CAssistDlg* m_pDescPad;
};
