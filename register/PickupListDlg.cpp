/*
 * Shows a CPickResult as a flat, read-only, multi-select list. CModel supplies the texts and
 * CListView paints each row as a ruled register line. Column widths are measured once from the
 * content in the constructor. The last visible column is then widened to fill the viewport when
 * the dialog is shown and whenever the viewport is resized. The new-ledger button ends the dialog
 * with RESULT_NEW_LEDGER, and Close accepts it.
 */
#include "register/PickupListDlg.h"

#include "model/ColumnKind.h"
#include "platform/MessageBox.h"
#include "register/PickResult.h"
#include "register/RegColumns.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr QRgb kRuleColor = 0x808080;

// A cell's text as drawn: the screen's yen sign, at most MAX_CELL_TEXT characters.
QString DrawnText(const CPickResult& result, int nRow, int nKind)
{
    // Measuring and the model's display text both go through this function, so the computed widths
    // match the drawn text.
    return CRegColumns::ScreenText(result.CellText(nRow, nKind)).left(CPickupListDlg::MAX_CELL_TEXT);
}

// The widest drawn text of a column. Most texts of a long list never need shaping: amounts
// grow with their size (per currency the largest and the smallest are measured), the
// category texts repeat, dates have at most eight characters, and a description is as wide
// as the sum of its characters' advances.
int WidestText(const CPickResult& result, int nKind, const QFont& font, int nDigit)
{
    const QFontMetrics fm(font);
    const CCofferDoc& doc = result.Document();
    const std::vector<CReceipt>& lines = doc.Lines();
    const int nCount = int(lines.size());
    int nWidest = 0;
    const auto measure = [&](int nRow) { nWidest = std::max(nWidest, fm.horizontalAdvance(DrawnText(result, nRow, nKind))); };

    // Dates are drawn one character per digit-wide cell, so the width is the character count times
    // nDigit: 8 characters at 7 px give 56. Only lines flagged new-month or same-month are
    // counted, and the scan stops once 8 characters are reached.
    if (nKind == COL_DATE) {
        // Drawn a character per digit width; no date text is longer than eight.
        qsizetype nLongest = 0;
        for (int i = 0; i < nCount && nLongest < 8; ++i) {
            if (lines[std::size_t(i)].m_nFlags & (CReceipt::RF_NEW_MONTH | CReceipt::RF_SAME_MONTH))
                nLongest = std::max(nLongest, DrawnText(result, i, nKind).size());
        }
        return int(nLongest) * nDigit;
    }
    if (IsAmountColumn(nKind)) {
        // Only the rows AmountExtremes returns are shaped, not every line.
        for (int nRow : CRegColumns::AmountExtremes(lines, 0, nCount, nKind, doc.Categories(), doc.Currencies().size()))
            measure(nRow);
        return nWidest;
    }
    if (nKind == COL_CATEGORY) {
        // Each category pair is packed into one index, so category 3 with subcategory 5 gives 773.
        // Each distinct pair is then measured only once.
        std::vector<bool> seen(256 * 256, false);
        for (int i = 0; i < nCount; ++i) {
            const CReceipt& line = lines[std::size_t(i)];
            if (const std::size_t nKey = std::size_t(line.m_nCat) * 256 + line.m_nCat2; !seen[nKey]) {
                seen[nKey] = true;
                measure(i);
            }
        }
        return nWidest;
    }
    // Descriptions are mostly distinct, and shaping a million of them takes long: the sum of a
    // text's character advances is its width but for kerning, and the text of the largest
    // sum is shaped to allow for that.
    std::vector<double> advance(0x10000, -1.0);
    const QFontMetricsF fmf(font);
    const double dYen = fmf.horizontalAdvance(QChar(0xA5));
    double dWidest = 0;
    int nWidestRow = -1;
    for (int i = 0; i < nCount; ++i) {
        const QString& strDesc = lines[std::size_t(i)].m_strDesc;
        const qsizetype nLength = std::min<qsizetype>(strDesc.size(), CPickupListDlg::MAX_CELL_TEXT);
        double dSum = 0;
        for (qsizetype c = 0; c < nLength; ++c) {
            const QChar ch = strDesc.at(c);
            double& d = advance[ch.unicode()];
            if (d < 0)
                d = ch.isSurrogate() ? fm.maxWidth() : ch == u'\\' ? dYen : fmf.horizontalAdvance(ch);
            dSum += d;
        }
        if (dSum > dWidest) {
            dWidest = dSum;
            nWidestRow = i;
        }
    }
    if (nWidestRow >= 0)
        measure(nWidestRow);
    // A sum of 120.3 with a shaped width of 118 gives 121.
    return std::max(nWidest, int(std::ceil(dWidest)));
}

} // namespace

// The cells as display texts, the header as the kinds' titles.
class CPickupListDlg::CModel : public QAbstractTableModel
{
public:
    // Holds the result by reference and copies the column kinds. Every row reports the same fixed
    // height.
    CModel(const CPickResult& result, const std::vector<int>& kinds, int nRowHeight, QObject* pParent)
        : QAbstractTableModel(pParent), m_result(result), m_kinds(kinds), m_nRowHeight(nRowHeight)
    {
    }

    // A column outside the kinds gives -1.
    int Kind(int nCol) const { return nCol >= 0 && std::size_t(nCol) < m_kinds.size() ? m_kinds[std::size_t(nCol)] : -1; }

    // A flat table: no item has children.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_result.Count(); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_kinds.size()); }

    QVariant data(const QModelIndex& index, int nRole) const override
    {
        if (!index.isValid())
            return QVariant();
        if (nRole == Qt::DisplayRole)
            return DrawnText(m_result, index.row(), Kind(index.column()));
        // Every row as high as the first: the view never asks the others.
        if (nRole == Qt::SizeHintRole)
            return QSize(0, m_nRowHeight);
        return QVariant();
    }

    QVariant headerData(int nSection, Qt::Orientation orientation, int nRole) const override
    {
        if (orientation != Qt::Horizontal)
            return QVariant();
        if (nRole == Qt::DisplayRole)
            return CRegColumns::Title(Kind(nSection));
        if (nRole == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return QVariant();
    }

private:
    const CPickResult& m_result;
    std::vector<int> m_kinds;
    int m_nRowHeight;
};

// Rows drawn as the register's ruled lines: window or selection colours, a grey rule under
// each row and at each column's right edge, the texts placed by kind, the focus frame on the
// current row while the list has the focus.
class CPickupListDlg::CListView : public QTreeView
{
public:
    using QTreeView::QTreeView;

protected:
    // Replaces the default row painting. Each visible column is clipped to its cell minus one
    // pixel on the right and bottom, and its text is drawn by kind. The clip is then lifted to
    // draw the column rule. The row rule goes along the bottom, and the focus frame sits above it.
    void drawRow(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* pModel = static_cast<const CModel*>(model());
        const QRect rcRow = option.rect;
        const bool bSelected = selectionModel() != nullptr && selectionModel()->isRowSelected(index.row(), QModelIndex());
        const QPalette& pal = palette();
        pPainter->save();
        pPainter->fillRect(rcRow, pal.color(bSelected ? QPalette::Highlight : QPalette::Base));
        pPainter->setPen(pal.color(bSelected ? QPalette::HighlightedText : QPalette::Text));
        const QFontMetrics fm(font());
        const int nDigit = fm.horizontalAdvance(u'9');
        for (int nCol = 0; nCol < pModel->columnCount(QModelIndex()); ++nCol) {
            if (isColumnHidden(nCol) || columnWidth(nCol) <= 0)
                continue;
            const QRect rcCell(columnViewportPosition(nCol), rcRow.top(), columnWidth(nCol), rcRow.height());
            const QString strText = pModel->index(index.row(), nCol).data().toString();
            const int nKind = pModel->Kind(nCol);
            // Leaving out the last pixel column and row keeps text from covering the rules.
            pPainter->setClipRect(rcCell.adjusted(0, 0, -1, -1));
            if (nKind == COL_DATE) {
                // Each character goes into its own digit-wide cell 2 px from the left, matching
                // WidestText's count times nDigit.
                for (qsizetype i = 0; i < strText.size(); ++i)
                    pPainter->drawText(QRect(rcCell.left() + 2 + int(i) * nDigit, rcCell.top(), nDigit, rcCell.height()),
                                       Qt::AlignLeft | Qt::AlignVCenter, QString(strText.at(i)));
            } else if (nKind == COL_CATEGORY) {
                // A category that fits is centred. One that is too wide starts at the left edge,
                // so its beginning stays visible.
                const bool bFits = fm.horizontalAdvance(strText) <= rcCell.width();
                pPainter->drawText(rcCell, (bFits ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, strText);
            } else if (nKind == COL_DESCRIPTION) {
                // Descriptions start 6 px in from the left. Every other kind is right-aligned 6 px
                // in from the right.
                pPainter->drawText(rcCell.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, strText);
            } else {
                pPainter->drawText(rcCell.adjusted(0, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter, strText);
            }
            pPainter->setClipping(false);
            pPainter->fillRect(QRect(rcCell.right(), rcCell.top(), 1, rcCell.height()), QColor(kRuleColor));
        }
        pPainter->fillRect(QRect(rcRow.left(), rcRow.bottom(), rcRow.width(), 1), QColor(kRuleColor));
        if (hasFocus() && currentIndex().row() == index.row()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = rcRow.adjusted(0, 0, 0, -1);
            focus.backgroundColor = pal.color(bSelected ? QPalette::Highlight : QPalette::Base);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, pPainter, this);
        }
        pPainter->restore();
    }
};

// The window width is the sum of the column widths plus the scroll bar plus 40, clamped to
// 480–1000, with a height of 420. Widths of 700 and a 17 px bar give 757.
CPickupListDlg::CPickupListDlg(const CPickResult& result, const std::vector<int>& kinds, bool bBalanceList,
                               QWidget* pParent)
    : QDialog(pParent), m_result(result), m_kinds(kinds), m_bBalanceList(bBalanceList)
{
    setObjectName(QStringLiteral("CPickupListDlg"));
    setModal(true);
    setWindowTitle(bBalanceList ? QStringLiteral("残高一覧") : QStringLiteral("抽出結果"));

    // A font height of 16 gives a row height of 16 × 20 / 16 + 1 = 21.
    m_nRowHeight = fontMetrics().height() * 20 / 16 + 1;
    m_pModel = new CModel(m_result, m_kinds, m_nRowHeight, this);
    m_pList = new CListView(this);
    m_pList->setObjectName(QStringLiteral("list"));
    m_pList->setRootIsDecorated(false);
    m_pList->setItemsExpandable(false);
    m_pList->setUniformRowHeights(true);
    m_pList->setAllColumnsShowFocus(true);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_pList->setModel(m_pModel);
    m_pList->header()->setStretchLastSection(false);
    m_pList->header()->setSectionsMovable(false);
    m_pList->header()->setDefaultAlignment(Qt::AlignCenter);
    m_pList->viewport()->installEventFilter(this);

    m_pNewLedger = new QPushButton(QStringLiteral("結果から新規作成"), this);
    m_pNewLedger->setObjectName(QStringLiteral("newLedger"));
    m_pNewLedger->setAutoDefault(false);
    // Hidden for the balance list; ShowResults also ignores this result for the balance list.
    m_pNewLedger->setVisible(!bBalanceList);
    m_pClose = new QPushButton(QStringLiteral("閉じる"), this);
    m_pClose->setObjectName(QStringLiteral("close"));
    m_pClose->setDefault(true);
    auto* pButtons = new QHBoxLayout;
    pButtons->addWidget(m_pNewLedger);
    pButtons->addStretch();
    pButtons->addWidget(m_pClose);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pList, 1);
    pLayout->addLayout(pButtons);
    // done() makes exec() return RESULT_NEW_LEDGER, which is the value ShowResults tests.
    connect(m_pNewLedger, &QPushButton::clicked, this, [this] { done(RESULT_NEW_LEDGER); });
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::accept);

    ComputeWidths();
    int nTotal = 0;
    for (int w : m_widths)
        nTotal += w;
    const int nScroll = m_pList->verticalScrollBar()->sizeHint().width();
    // Hidden columns keep width 0 in m_widths, so they add nothing to the total.
    resize(std::clamp(nTotal + nScroll + 40, 480, 1000), 420);
}

CPickupListDlg::~CPickupListDlg() = default;

// Maps the dialog IDs to their buttons; any other ID gives null.
QPushButton* CPickupListDlg::Button(int nID) const
{
    switch (nID) {
    case IDC_NEW_LEDGER: return m_pNewLedger;
    case IDOK: return m_pClose;
    default: return nullptr;
    }
}

// Each visible column gets the larger of its title and its widest text, plus 8 px for the first
// column and 12 px for the rest. A title of 40 and text of 60 give 72. Hidden columns keep width
// 0.
void CPickupListDlg::ComputeWidths()
{
    const QFontMetrics fm(m_pList->font());
    const QFontMetrics fmTitle(m_pList->header()->font());
    const int nDigit = fm.horizontalAdvance(u'9');
    m_widths.assign(m_kinds.size(), 0);
    for (std::size_t k = 0; k < m_kinds.size(); ++k) {
        // The balance list leaves out the income and expense columns of the register's
        // default layout, its second and third.
        if (m_bBalanceList && (k == 1 || k == 2)) {
            m_pList->setColumnHidden(int(k), true);
            continue;
        }
        const int nTitle = fmTitle.horizontalAdvance(CRegColumns::Title(m_kinds[k]));
        m_widths[k] = std::max(nTitle, WidestText(m_result, m_kinds[k], m_pList->font(), nDigit)) + (k == 0 ? 8 : 12);
        m_pList->setColumnWidth(int(k), m_widths[k]);
    }
}

// The last column with a nonzero width gets what the viewport leaves after the earlier visible
// columns, but never less than its measured width. Widths 50, 0, 0, 80, 120 with a 400 px viewport
// leave 270 for the last column.
void CPickupListDlg::FitLastColumn()
{
    int nLast = -1;
    int nOthers = 0;
    for (std::size_t k = 0; k < m_widths.size(); ++k) {
        if (m_widths[k] <= 0)
            continue;
        if (nLast >= 0)
            nOthers += m_widths[std::size_t(nLast)];
        nLast = int(k);
    }
    if (nLast >= 0)
        m_pList->setColumnWidth(nLast, std::max(m_widths[std::size_t(nLast)], m_pList->viewport()->width() - nOthers));
}

void CPickupListDlg::showEvent(QShowEvent* pEvent)
{
    // The viewport has its real width only once the dialog is shown, so the last column is fitted
    // here.
    QDialog::showEvent(pEvent);
    FitLastColumn();
    // The extraction shows its last lines, as the register shows a ledger's.
    if (!m_bBalanceList)
        m_pList->scrollToBottom();
}

bool CPickupListDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Refits the last column on every viewport resize, then passes the event on.
    if (pWatched == m_pList->viewport() && pEvent->type() == QEvent::Resize)
        FitLastColumn();
    return QDialog::eventFilter(pWatched, pEvent);
}
