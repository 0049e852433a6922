/*
 * Builds the general options page and moves its choices between the widgets and two places: the
 * application flags in CAppSettings, saved through the settings store, and the open ledger's
 * balance-entry flag. OnInitPage fills the widgets from the current flags. Clicking a control only
 * marks the page modified. OnApply gathers the checked boxes into bits and writes them back. The
 * balance-entry box is enabled only when a ledger is given and that ledger has a carry-over
 * category.
 */
#include "app/OptPropPage1.h"

#include "app/AppSettings.h"
#include "model/CategoryAttr.h"
#include "model/CofferDoc.h"
#include "platform/SettingsStore.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Wraps the given controls in a titled group box and stacks them top to bottom; adding them to the
// group's layout reparents them into the box.
QGroupBox* Group(const QString& strTitle, std::initializer_list<QWidget*> controls, QWidget* pParent)
{
    auto* pGroup = new QGroupBox(strTitle, pParent);
    auto* pLayout = new QVBoxLayout(pGroup);
    for (QWidget* pControl : controls)
        pLayout->addWidget(pControl);
    return pGroup;
}

} // namespace

COptPropPage1::COptPropPage1(CAppSettings& settings, CCofferDoc* pDoc, QWidget* pParent)
    : CPropPage(QStringLiteral("全般"), pParent)
    , m_settings(settings)
    , m_pDoc(pDoc)
    , m_pOpenLast(new QCheckBox(QStringLiteral("起動時に、前回使用していたファイルを開く"), this))
    , m_pBalanceOnOpen(new QCheckBox(QStringLiteral("ファイルを開く時に残高を入力する"), this))
    , m_pCopyHeader(new QCheckBox(QStringLiteral("行を選択してコピーするときはヘッダーを含める"), this))
    , m_pCopySymbol(new QCheckBox(QStringLiteral("金額をコピーするときは通貨記号を含める"), this))
    , m_pAssistAuto(new QRadioButton(QStringLiteral("自動で表示する"), this))
    , m_pAssistManual(new QRadioButton(QStringLiteral("手動で表示する"), this))
{
    setObjectName(QStringLiteral("COptPropPage1"));
    m_pOpenLast->setObjectName(QStringLiteral("openLastFile"));
    m_pBalanceOnOpen->setObjectName(QStringLiteral("balanceOnOpen"));
    m_pCopyHeader->setObjectName(QStringLiteral("copyHeader"));
    m_pCopySymbol->setObjectName(QStringLiteral("copyCurrencySymbol"));
    m_pAssistAuto->setObjectName(QStringLiteral("assistAuto"));
    m_pAssistManual->setObjectName(QStringLiteral("assistManual"));

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(Group(QStringLiteral("設定"), {m_pOpenLast, m_pBalanceOnOpen}, this));
    pLayout->addWidget(Group(QStringLiteral("クリップボード"), {m_pCopyHeader, m_pCopySymbol}, this));
    pLayout->addWidget(Group(QStringLiteral("入力アシスト"), {m_pAssistAuto, m_pAssistManual}, this));
    pLayout->addStretch();

    // Any click marks the page modified; setChecked in OnInitPage emits no clicked signal, so
    // loading the values does not.
    for (QCheckBox* pBox : {m_pOpenLast, m_pBalanceOnOpen, m_pCopyHeader, m_pCopySymbol})
        connect(pBox, &QCheckBox::clicked, this, &COptPropPage1::SetModified);
    for (QRadioButton* pRadio : {m_pAssistAuto, m_pAssistManual})
        connect(pRadio, &QRadioButton::clicked, this, &COptPropPage1::SetModified);
}

bool COptPropPage1::HasCarryOverCategory(const CCofferDoc& doc)
{
    const std::vector<CCategory>& cats = doc.Categories();
    // Index 0 is skipped, so a carry-over attribute on the first category does not count.
    for (std::size_t i = 1; i < cats.size(); ++i) {
        if (cats[i].m_nAttr == ATTR_CARRYOVER)
            return true;
    }
    return false;
}

void COptPropPage1::OnInitPage()
{
    const std::uint32_t nStatus = m_settings.m_nAppStatus;
    m_pOpenLast->setChecked((nStatus & AS_OPEN_LAST_FILE) != 0);
    const bool bOffered = m_pDoc != nullptr && HasCarryOverCategory(*m_pDoc);
    // m_pDoc is read in the next check only when bOffered is true, and bOffered needs a non-null
    // ledger.
    m_pBalanceOnOpen->setEnabled(bOffered);
    // Shown clear when not offered, so that applying clears a flag left from a removed category.
    m_pBalanceOnOpen->setChecked(bOffered && (m_pDoc->m_nDocFlags & CCofferDoc::DF_BALANCE_ENTRY_ON_OPEN) != 0);
    m_pCopyHeader->setChecked((nStatus & AS_COPY_HEADER) != 0);
    m_pCopySymbol->setChecked((nStatus & AS_COPY_CURRENCY_SYMBOL) != 0);
    ((nStatus & AS_ASSIST_MANUAL) != 0 ? m_pAssistManual : m_pAssistAuto)->setChecked(true);
}

void COptPropPage1::OnApply()
{
    std::uint32_t nChosen = 0;
    if (m_pOpenLast->isChecked())
        nChosen |= AS_OPEN_LAST_FILE;
    if (m_pCopyHeader->isChecked())
        nChosen |= AS_COPY_HEADER;
    if (m_pCopySymbol->isChecked())
        nChosen |= AS_COPY_CURRENCY_SYMBOL;
    if (m_pAssistManual->isChecked())
        nChosen |= AS_ASSIST_MANUAL;
    // Only the PAGE_BITS positions are replaced: bits outside them keep their values, and a page
    // bit whose box is clear ends up cleared.
    m_settings.m_nAppStatus = (m_settings.m_nAppStatus & ~PAGE_BITS) | nChosen;
    // The status is saved on every apply, whether or not a bit changed.
    m_settings.SaveStatus(*CSettingsStore::Open());

    if (m_pDoc != nullptr) {
        // The balance-entry bit is set or cleared on a copy of the ledger flags, and the other
        // bits pass through unchanged.
        const std::int32_t nOld = m_pDoc->m_nDocFlags;
        const std::int32_t nNew = m_pBalanceOnOpen->isChecked() ? nOld | CCofferDoc::DF_BALANCE_ENTRY_ON_OPEN
                                                                : nOld & ~CCofferDoc::DF_BALANCE_ENTRY_ON_OPEN;
        // The flag is saved with the ledger: a change is a change of the ledger.
        if (nNew != nOld) {
            m_pDoc->m_nDocFlags = nNew;
            m_pDoc->SetModifiedFlag(true);
        }
    }
}
