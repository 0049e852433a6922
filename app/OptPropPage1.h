#pragma once

#include "app/PropPage.h"

#include <cstdint>

class CAppSettings;
class CCofferDoc;
class QCheckBox;
class QRadioButton;

// The general page (全般) of the options: start-up, the ledger's balance entry on opening,
// the clipboard and the input assist.
class COptPropPage1 : public CPropPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 350,
        IDC_OPEN_LAST_FILE = 1040,
        IDC_BALANCE_ON_OPEN = 1041,
        IDC_COPY_HEADER = 1042,
        IDC_COPY_CURRENCY_SYMBOL = 1043,
        IDC_ASSIST_AUTO = 1021,
        IDC_ASSIST_MANUAL = 1022,
    };
    // The bits of the application flags that this page sets or clears.
    static constexpr std::uint32_t PAGE_BITS = 0x311;

    // Without a ledger (pDoc null) the balance entry box stays disabled.
    COptPropPage1(CAppSettings& settings, CCofferDoc* pDoc, QWidget* pParent = nullptr);

    // The balance entry on opening is offered only to a ledger with a carry-over category
    // after 備考.
    static bool HasCarryOverCategory(const CCofferDoc& doc);

protected:
    void OnInitPage() override;
    void OnApply() override;

private:
    CAppSettings& m_settings;
    CCofferDoc* m_pDoc;
    QCheckBox* m_pOpenLast;
    QCheckBox* m_pBalanceOnOpen;
    QCheckBox* m_pCopyHeader;
    QCheckBox* m_pCopySymbol;
    QRadioButton* m_pAssistAuto;
    QRadioButton* m_pAssistManual;
};
