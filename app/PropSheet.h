#pragma once

#include <QDialog>
#include <QList>

class CPropPage;
class QPushButton;
class QTabWidget;

// A modal property sheet: its pages on tabs, and OK, キャンセル and 適用. OK and 適用 apply
// every page that was changed; キャンセル drops what was not applied.
class CPropSheet : public QDialog
{
    Q_OBJECT

public:
    CPropSheet(const QString& strCaption, QWidget* pParent = nullptr);

    // Takes the page over; the first page added is the one shown first.
    void AddPage(CPropPage* pPage);
    QList<CPropPage*> Pages() const { return m_pages; }
    QTabWidget* Tabs() const { return m_pTabs; }
    QPushButton* OkButton() const { return m_pOK; }
    QPushButton* CancelButton() const { return m_pCancel; }
    QPushButton* ApplyButton() const { return m_pApply; }

    void Apply();

private:
    void OnModified();

    QList<CPropPage*> m_pages;
    QTabWidget* m_pTabs;
    QPushButton* m_pOK;
    QPushButton* m_pCancel;
    QPushButton* m_pApply;
};
