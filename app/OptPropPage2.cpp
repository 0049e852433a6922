/*
 * Shows a register's column layout as a list of names and widths, lets the user reorder the rows
 * and edit the selected row's width, and sends the result back to the view. OnInitPage turns each
 * layout entry into a row and stores the entry's column kind in the row's user data. Up, Down and
 * the width spin box all act on the single selected row and mark the page modified. OnApply turns
 * the rows into entries and passes them to the view as an SColumnLayout update.
 */
#include "app/OptPropPage2.h"

#include "model/ColumnKind.h"
#include "register/CofferView.h"
#include "register/RegColumns.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

COptPropPage2::COptPropPage2(CCofferView& view, QWidget* pParent)
    : CPropPage(QStringLiteral("表示"), pParent)
    , m_view(view)
    , m_pList(new QTreeWidget(this))
    , m_pUp(new QPushButton(QStringLiteral("上へ(&U)"), this))
    , m_pDown(new QPushButton(QStringLiteral("下へ(&D)"), this))
    , m_pWidth(new QSpinBox(this))
{
    setObjectName(QStringLiteral("COptPropPage2"));
    m_pList->setObjectName(QStringLiteral("list"));
    m_pUp->setObjectName(QStringLiteral("up"));
    m_pDown->setObjectName(QStringLiteral("down"));
    m_pWidth->setObjectName(QStringLiteral("width"));
    m_pList->setHeaderLabels({QStringLiteral("表示内容"), QStringLiteral("表示幅")});
    m_pList->setRootIsDecorated(false);
    m_pList->setItemsExpandable(false);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pList->header()->setStretchLastSection(false);
    m_pList->header()->setSectionsMovable(false);
    m_pUp->setAutoDefault(false);
    m_pDown->setAutoDefault(false);
    m_pWidth->setRange(0, MAX_WIDTH);

    auto* pGroup = new QGroupBox(QStringLiteral("出納記録"), this);
    auto* pButtons = new QVBoxLayout;
    pButtons->addWidget(m_pUp);
    pButtons->addWidget(m_pDown);
    pButtons->addStretch();
    auto* pWidthLabel = new QLabel(QStringLiteral("幅："), this);
    pWidthLabel->setBuddy(m_pWidth);
    pButtons->addWidget(pWidthLabel);
    pButtons->addWidget(m_pWidth);
    auto* pRow = new QHBoxLayout(pGroup);
    pRow->addWidget(m_pList, 1);
    pRow->addLayout(pButtons);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pGroup);

    connect(m_pList, &QTreeWidget::itemSelectionChanged, this, &COptPropPage2::OnSelChange);
    connect(m_pUp, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(m_pDown, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    connect(m_pWidth, &QSpinBox::valueChanged, this, &COptPropPage2::OnWidthEdited);
}

QString COptPropPage2::ColumnName(int nID)
{
    static const char16_t* const names[] = {u"残高", u"収入", u"支出", u"貸借", u"日付", u"費目", u"摘要"};
    // An identifier below 0 or above COL_DESCRIPTION falls back to the name at COL_BALANCE.
    return QString::fromUtf16(names[nID >= 0 && nID <= COL_DESCRIPTION ? nID : COL_BALANCE]);
}

std::uint32_t COptPropPage2::LayoutEntry(int nID, const QString& strWidth)
{
    // A text that is no number reads as 0, as the register's automatic width.
    const long long nWidth = strWidth.trimmed().toLongLong();
    // toLongLong gives 0 for text that is no number, and the clamp then holds the value to
    // 0..MAX_WIDTH: "1500" gives 1000, and "-20" gives 0.
    return CRegColumns::MakeEntry(nID, int(std::clamp<long long>(nWidth, 0, MAX_WIDTH)));
}

std::vector<std::uint32_t> COptPropPage2::Entries() const
{
    std::vector<std::uint32_t> entries;
    for (int n = 0; n < m_pList->topLevelItemCount(); ++n) {
        const QTreeWidgetItem* pItem = m_pList->topLevelItem(n);
        entries.push_back(LayoutEntry(pItem->data(0, Qt::UserRole).toInt(), pItem->text(1)));
    }
    return entries;
}

void COptPropPage2::OnInitPage()
{
    const std::vector<std::uint32_t>& layout = m_view.Layout();
    for (std::size_t k = 0; k < layout.size(); ++k) {
        const int nID = CRegColumns::KindOf(layout[k]);
        // Layout entry k is shown with the width of view column k + 1.
        auto* pItem = new QTreeWidgetItem(m_pList, {ColumnName(nID), QString::number(m_view.GetColWidth(int(k) + 1))});
        pItem->setData(0, Qt::UserRole, nID);
    }
    OnSelChange();
    FitColumns();
}

void COptPropPage2::OnApply()
{
    m_view.OnUpdate(nullptr, SColumnLayout{Entries()});
}

int COptPropPage2::Selected() const
{
    const QList<QTreeWidgetItem*> selected = m_pList->selectedItems();
    return selected.isEmpty() ? -1 : m_pList->indexOfTopLevelItem(selected.first());
}

void COptPropPage2::OnSelChange()
{
    const int nSel = Selected();
    // Row 0 never moves. Up needs a row above that is not row 0, so it starts at row 2; Down is
    // enabled from row 1 on.
    m_pUp->setEnabled(nSel >= 2);
    m_pDown->setEnabled(nSel >= 1);
    m_pWidth->setEnabled(nSel >= 0);
    // Blocks valueChanged, so loading the selected row's width does not reach OnWidthEdited and
    // mark the page modified.
    const QSignalBlocker block(m_pWidth);
    if (nSel >= 0)
        m_pWidth->setValue(m_pList->topLevelItem(nSel)->text(1).trimmed().toInt());
    else
        m_pWidth->clear();
}

void COptPropPage2::MoveSelected(int nBy)
{
    const int nSel = Selected();
    const int nCount = m_pList->topLevelItemCount();
    // Up from the third row on, down from the second to the one before the last: the first
    // row keeps its place.
    const bool bMoves = nBy < 0 ? nSel > 1 : nSel > 0 && nSel < nCount - 1;
    if (!bMoves)
        return;
    // Taking the item out drops it from the selection, so it is made current and selected again at
    // its new index.
    QTreeWidgetItem* pItem = m_pList->takeTopLevelItem(nSel);
    m_pList->insertTopLevelItem(nSel + nBy, pItem);
    m_pList->setCurrentItem(pItem);
    pItem->setSelected(true);
    m_pList->scrollToItem(pItem);
    OnSelChange();
    SetModified();
}

void COptPropPage2::OnWidthEdited(int nWidth)
{
    const int nSel = Selected();
    if (nSel < 0)
        return;
    // The width lives in the row's text, and Entries reads it back from there when applying.
    m_pList->topLevelItem(nSel)->setText(1, QString::number(nWidth));
    SetModified();
}

void COptPropPage2::FitColumns()
{
    const int nWidth = m_pList->viewport()->width();
    // The columns take half and three-eighths of the viewport: a 400-pixel list gives 200 and 150,
    // and the rest stays empty because horizontal scrolling is off.
    m_pList->setColumnWidth(0, nWidth / 2);
    m_pList->setColumnWidth(1, nWidth * 3 / 8);
}

void COptPropPage2::resizeEvent(QResizeEvent* pEvent)
{
    CPropPage::resizeEvent(pEvent);
    FitColumns();
}
