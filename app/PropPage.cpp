/*
 * Three flags keep the filling of the controls from counting as a change and keep an unchanged
 * page from handing anything on.
 */
#include "app/PropPage.h"

CPropPage::CPropPage(const QString& strTitle, QWidget* pParent) : QWidget(pParent)
{
    setWindowTitle(strTitle);
}

void CPropPage::Load()
{
    if (m_bLoaded)
        return;
    m_bLoaded = true;
    // m_bLoading makes SetModified ignore the change signals that OnInitPage's own setting of the
    // controls fires.
    m_bLoading = true;
    OnInitPage();
    m_bLoading = false;
}

void CPropPage::Apply()
{
    if (!m_bModified)
        return;
    OnApply();
    m_bModified = false;
}

void CPropPage::SetModified()
{
    if (m_bLoading || !m_bLoaded)
        return;
    m_bModified = true;
    Q_EMIT Modified();
}

void CPropPage::showEvent(QShowEvent* pEvent)
{
    Load();
    QWidget::showEvent(pEvent);
}
