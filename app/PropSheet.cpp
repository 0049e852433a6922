/*
 * The tabs sit above a row of OK, キャンセル and 適用, and 適用 is enabled only while some page is
 * modified: each page's Modified signal and every apply make OnModified ask all pages again.
 */
#include "app/PropSheet.h"

#include "app/PropPage.h"
#include "dialogs/DlgFields.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CPropSheet::CPropSheet(const QString& strCaption, QWidget* pParent)
    : QDialog(pParent)
    , m_pTabs(new QTabWidget(this))
    , m_pOK(new QPushButton(QStringLiteral("OK"), this))
    , m_pCancel(new QPushButton(QStringLiteral("キャンセル"), this))
    , m_pApply(new QPushButton(QStringLiteral("適用"), this))
{
    setWindowTitle(strCaption);
    setModal(true);
    m_pOK->setObjectName(QStringLiteral("ok"));
    m_pCancel->setObjectName(QStringLiteral("cancel"));
    m_pApply->setObjectName(QStringLiteral("apply"));
    m_pOK->setDefault(true);
    // 適用 starts disabled and is never the default, so Return presses OK.
    m_pApply->setAutoDefault(false);
    m_pApply->setEnabled(false);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTabs, 1);
    pLayout->addLayout(CDlgFields::ButtonRow({m_pOK, m_pCancel, m_pApply}));

    // OK applies the changed pages before the dialog closes; キャンセル only rejects, so changes not
    // yet applied are dropped.
    connect(m_pOK, &QPushButton::clicked, this, [this] {
        Apply();
        accept();
    });
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pApply, &QPushButton::clicked, this, &CPropSheet::Apply);
}

void CPropSheet::AddPage(CPropPage* pPage)
{
    m_pages.append(pPage);
    m_pTabs->addTab(pPage, pPage->windowTitle());
    connect(pPage, &CPropPage::Modified, this, &CPropSheet::OnModified);
}

void CPropSheet::Apply()
{
    for (CPropPage* pPage : std::as_const(m_pages))
        pPage->Apply();
    // Each page cleared its flag in its Apply, so this recheck normally disables 適用 again.
    OnModified();
}

void CPropSheet::OnModified()
{
    bool bModified = false;
    for (const CPropPage* pPage : std::as_const(m_pages))
        bModified = bModified || pPage->IsModified();
    m_pApply->setEnabled(bModified);
}
