/*
 * Edits the paths of the calendar and calculator programs held in CAppSettings. OnInitPage copies
 * the two stored paths into line edits, and any change to their text marks the page modified.
 * OnApply writes both texts back and saves them through the settings store. Each browse button
 * opens a file dialog at the edit's current path and, when a file is accepted, replaces that
 * edit's text.
 */
#include "app/OptPropPage4.h"

#include "app/AppSettings.h"
#include "app/ExecutableFilter.h"
#include "platform/SettingsStore.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

COptPropPage4::COptPropPage4(CAppSettings& settings, QWidget* pParent)
    : CPropPage(QStringLiteral("プログラム"), pParent)
    , m_settings(settings)
    , m_pCalendar(new QLineEdit(this))
    , m_pCalculator(new QLineEdit(this))
    , m_pBrowseCalendar(new QPushButton(QStringLiteral("参照..."), this))
    , m_pBrowseCalculator(new QPushButton(QStringLiteral("参照..."), this))
{
    setObjectName(QStringLiteral("COptPropPage4"));
    m_pCalendar->setObjectName(QStringLiteral("calendar"));
    m_pCalculator->setObjectName(QStringLiteral("calculator"));
    m_pBrowseCalendar->setObjectName(QStringLiteral("browseCalendar"));
    m_pBrowseCalculator->setObjectName(QStringLiteral("browseCalculator"));
    m_pBrowseCalendar->setAutoDefault(false);
    m_pBrowseCalculator->setAutoDefault(false);

    auto* pGrid = new QGridLayout;
    auto* pCalendarLabel = new QLabel(QStringLiteral("カレンダー(&C):"), this);
    pCalendarLabel->setBuddy(m_pCalendar);
    auto* pCalculatorLabel = new QLabel(QStringLiteral("電卓(&D):"), this);
    pCalculatorLabel->setBuddy(m_pCalculator);
    pGrid->addWidget(pCalendarLabel, 0, 0);
    pGrid->addWidget(m_pCalendar, 0, 1);
    pGrid->addWidget(m_pBrowseCalendar, 0, 2);
    pGrid->addWidget(pCalculatorLabel, 1, 0);
    pGrid->addWidget(m_pCalculator, 1, 1);
    pGrid->addWidget(m_pBrowseCalculator, 1, 2);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pGrid);
    pLayout->addStretch();

    connect(m_pCalendar, &QLineEdit::textChanged, this, &COptPropPage4::SetModified);
    connect(m_pCalculator, &QLineEdit::textChanged, this, &COptPropPage4::SetModified);
    // Each button is bound to its own line edit, which Browse reads as the starting path and then
    // overwrites with the chosen path.
    connect(m_pBrowseCalendar, &QPushButton::clicked, this, [this] { Browse(m_pCalendar); });
    connect(m_pBrowseCalculator, &QPushButton::clicked, this, [this] { Browse(m_pCalculator); });
}

QString COptPropPage4::BrowseProgram(const QString& strStart, QWidget* pParent)
{
    // Programs here are files with the execute bit, named anyhow: the dialog lists those
    // through its own model, which the desktop's dialog would not take.
    QFileDialog dlg(pParent, QStringLiteral("リンク先の変更"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    // The filter is parented to the dialog, so it is destroyed with the dialog when the function
    // returns.
    dlg.setProxyModel(new CExecutableFilter(&dlg));
    if (!strStart.isEmpty()) {
        // An empty start leaves the dialog's default folder. Otherwise the dialog opens in the
        // start path's folder, and the file is preselected only when that path is an existing
        // file.
        const QFileInfo info(strStart);
        dlg.setDirectory(info.absolutePath());
        if (info.isFile())
            dlg.selectFile(info.fileName());
    }
    // A cancelled dialog, or one with no selection, gives an empty string.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().first();
}

void COptPropPage4::Browse(QLineEdit* pEdit)
{
    const QString strPath = BrowseProgram(pEdit->text(), this);
    // An empty result leaves the edit unchanged, so cancelling keeps the old path.
    if (!strPath.isEmpty())
        pEdit->setText(strPath);
}

void COptPropPage4::OnInitPage()
{
    m_pCalendar->setText(m_settings.m_strCalenderAppPath);
    m_pCalculator->setText(m_settings.m_strCalcAppPath);
}

void COptPropPage4::OnApply()
{
    m_settings.m_strCalenderAppPath = m_pCalendar->text();
    m_settings.m_strCalcAppPath = m_pCalculator->text();
    // Both paths are saved, even when only one was edited.
    m_settings.SaveProgramPaths(*CSettingsStore::Open());
}
