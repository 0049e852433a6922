#pragma once

#include "app/PropPage.h"

class CAppSettings;
class QLineEdit;
class QPushButton;

// The programs page (プログラム) of the options: the calendar and calculator programs that
// commands 32796 and 32797 start.
class COptPropPage4 : public CPropPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 353,
        IDC_CALENDAR = 1075,
        IDC_CALCULATOR = 1076,
        IDC_BROWSE_CALENDAR = 1077,
        IDC_BROWSE_CALCULATOR = 1078,
    };

    explicit COptPropPage4(CAppSettings& settings, QWidget* pParent = nullptr);

    // The file dialog for a program, starting from strStart; empty when cancelled.
    static QString BrowseProgram(const QString& strStart, QWidget* pParent);

protected:
    void OnInitPage() override;
    void OnApply() override;

private:
    void Browse(QLineEdit* pEdit);

    CAppSettings& m_settings;
    QLineEdit* m_pCalendar;
    QLineEdit* m_pCalculator;
    QPushButton* m_pBrowseCalendar;
    QPushButton* m_pBrowseCalculator;
};
