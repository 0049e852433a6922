#pragma once

#include "app/PropPage.h"

#include <cstdint>
#include <vector>

class CCofferView;
class QPushButton;
class QSpinBox;
class QTreeWidget;

// The display page (表示) of a register's settings: the order and widths of its columns.
// The first column stays first, as the register keeps it in place while scrolling.
class COptPropPage2 : public CPropPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 351,
        IDC_LIST = 1017,
        IDC_UP = 1033,
        IDC_DOWN = 1034,
        IDC_WIDTH = 1015,
        MAX_WIDTH = 1000,
    };

    explicit COptPropPage2(CCofferView& view, QWidget* pParent = nullptr);

    // The name of a register column identifier; one outside 0..6 is named as 0.
    static QString ColumnName(int nID);
    // A row as the register takes it: the width text read as a number and held to 0..1000,
    // so that no width reaches into the identifier.
    static std::uint32_t LayoutEntry(int nID, const QString& strWidth);

    // The entries the rows make, in their order.
    std::vector<std::uint32_t> Entries() const;

protected:
    void OnInitPage() override;
    void OnApply() override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    int Selected() const;
    void OnSelChange();
    void MoveSelected(int nBy);
    void OnWidthEdited(int nWidth);
    void FitColumns();

    CCofferView& m_view;
    QTreeWidget* m_pList;
    QPushButton* m_pUp;
    QPushButton* m_pDown;
    QSpinBox* m_pWidth;
};
