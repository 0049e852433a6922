/*
 * Lets the user choose the face and point size of the views' text and applies them to every open
 * ledger. OnInitPage lists the Japanese-script families, selects the stored face and fills the
 * size list for it. Choosing a face refills the sizes and keeps the typed size when the new list
 * lacks it. OnApply writes the face, and the size in tenths of a point, to the application
 * settings, rebuilds the view fonts and then notifies each session's document.
 */
#include "app/OptPropPage3.h"

#include "app/CofferApp.h"
#include "app/LedgerSession.h"
#include "model/CofferDoc.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

COptPropPage3::COptPropPage3(CCofferApp& app, QWidget* pParent)
    : CPropPage(QStringLiteral("スタイル"), pParent)
    , m_app(app)
    , m_pFace(new QComboBox(this))
    , m_pSize(new QComboBox(this))
{
    setObjectName(QStringLiteral("COptPropPage3"));
    m_pFace->setObjectName(QStringLiteral("face"));
    m_pSize->setObjectName(QStringLiteral("size"));
    m_pSize->setEditable(true);
    // A typed size is read when applied, not added to the list.
    m_pSize->setInsertPolicy(QComboBox::NoInsert);

    auto* pGroup = new QGroupBox(QStringLiteral("表示する文字"), this);
    auto* pFields = new QFormLayout(pGroup);
    pFields->addRow(QStringLiteral("フォント(&F):"), m_pFace);
    pFields->addRow(QStringLiteral("サイズ(&S):"), m_pSize);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pGroup);
    pLayout->addStretch();

    // activated fires only when the user makes a choice, and textEdited only when the user types,
    // so filling the boxes in code does not mark the page modified.
    connect(m_pFace, &QComboBox::activated, this, &COptPropPage3::OnFaceChosen);
    connect(m_pSize, &QComboBox::activated, this, &COptPropPage3::SetModified);
    connect(m_pSize->lineEdit(), &QLineEdit::textEdited, this, &COptPropPage3::SetModified);
}

QStringList COptPropPage3::Faces()
{
    QStringList faces = QFontDatabase::families(QFontDatabase::Japanese);
    faces.removeIf([](const QString& strFace) { return strFace.startsWith(QLatin1Char('@')); });
    std::sort(faces.begin(), faces.end(),
              [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    return faces;
}

QList<int> COptPropPage3::SizeList(bool bScalable, const QList<int>& offered)
{
    if (bScalable)
        return {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48};
    QList<int> sizes = offered;
    std::sort(sizes.begin(), sizes.end());
    // The list is sorted first so that unique removes every repeat: {12, 9, 12} becomes {9, 12}.
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

QList<int> COptPropPage3::SizesOf(const QString& strFace)
{
    // The database gives a bitmap face's pixel heights already as rounded point sizes at
    // the screen's resolution.
    return SizeList(QFontDatabase::isSmoothlyScalable(strFace), QFontDatabase::pointSizes(strFace));
}

int COptPropPage3::HeightFromText(const QString& strSize, int nOld)
{
    bool bNumber = false;
    const int nSize = strSize.trimmed().toInt(&bNumber);
    // A size in points becomes tenths: "12" gives 120, while "0", "201" or "abc" keep nOld.
    return bNumber && nSize > 0 && nSize <= MAX_POINT_SIZE ? nSize * 10 : nOld;
}

void COptPropPage3::FillSizes(const QString& strFace)
{
    const QString strPrevious = m_pSize->currentText();
    m_pSize->clear();
    for (const int nSize : SizesOf(strFace))
        m_pSize->addItem(QString::number(nSize));
    // A face with a single size gets that size selected outright, whatever was typed before.
    if (m_pSize->count() == 1) {
        m_pSize->setCurrentIndex(0);
        return;
    }
    const int nMatch = m_pSize->findText(strPrevious);
    // findText gives -1 when the previous text is not listed, which leaves no item selected.
    m_pSize->setCurrentIndex(nMatch);
    // A size the new face does not list stays typed: a scalable face can take it.
    if (nMatch < 0)
        m_pSize->setEditText(strPrevious);
}

void COptPropPage3::OnInitPage()
{
    m_pFace->addItems(Faces());
    const CAppSettings& settings = m_app.Settings();
    // findText gives -1 when the stored face is not among the listed families, which leaves no
    // face selected; OnApply then keeps the stored face.
    m_pFace->setCurrentIndex(m_pFace->findText(settings.m_strViewFontFaceName));
    // The stored size goes into the edit first, because FillSizes reads the current text as the
    // size to keep.
    m_pSize->setEditText(QString::number(settings.m_nViewFontHeight / 10));
    FillSizes(settings.m_strViewFontFaceName);
}

void COptPropPage3::OnFaceChosen()
{
    FillSizes(m_pFace->currentText());
    SetModified();
}

void COptPropPage3::OnApply()
{
    CAppSettings& settings = m_app.Settings();
    if (m_pFace->currentIndex() >= 0)
        settings.m_strViewFontFaceName = m_pFace->currentText();
    settings.m_nViewFontHeight = HeightFromText(m_pSize->currentText(), settings.m_nViewFontHeight);
    m_app.RecreateViewFonts();
    for (CLedgerSession* pSession : m_app.Sessions())
        pSession->Document().UpdateAllViews(nullptr, SViewFont{});
}
