#pragma once

#include <QDialog>

#include <vector>

class CPickResult;
class QPushButton;
class QTreeView;

// The result list of an extraction ("抽出結果") or the balance list ("残高一覧"): the result
// lines in the register's columns, drawn row by row like a ruled cash book. "結果から新規作成"
// ends it with RESULT_NEW_LEDGER; the balance list, whose rows are balances and not
// entries, does not offer it.
class CPickupListDlg : public QDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 357,
        IDS_BALANCE_TITLE = 358,
        IDC_NEW_LEDGER = 1036,
        RESULT_NEW_LEDGER = 6,
        // The most characters of a cell that are drawn.
        MAX_CELL_TEXT = 159,
    };

    // kinds: the register's column layout. The result must outlive the dialog.
    CPickupListDlg(const CPickResult& result, const std::vector<int>& kinds, bool bBalanceList,
                   QWidget* pParent = nullptr);
    ~CPickupListDlg() override;

    QTreeView* List() const { return m_pList; }
    // IDC_NEW_LEDGER or IDOK ("閉じる").
    QPushButton* Button(int nID) const;
    int RowHeight() const { return m_nRowHeight; }
    // The widest text of each column plus its margin, 0 for a hidden column.
    const std::vector<int>& ContentWidths() const { return m_widths; }

protected:
    void showEvent(QShowEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    class CModel;
    class CListView;

    void ComputeWidths();
    // The last column takes what the others leave of the list's width.
    void FitLastColumn();

    const CPickResult& m_result;
    std::vector<int> m_kinds;
    bool m_bBalanceList;
    int m_nRowHeight = 0;
    std::vector<int> m_widths;
    CModel* m_pModel;
    QTreeView* m_pList;
    QPushButton* m_pNewLedger;
    QPushButton* m_pClose;
};
