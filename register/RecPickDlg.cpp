/*
 * Builds and runs the find and extraction criteria dialog. The constructor creates the controls
 * and loads the caller's criteria into them, falling back to the first history entry when nothing
 * is asked for, and restores the last position. OK copies the controls back into the caller's
 * CPickCriteria and records criteria with something to match in the shared history. done stores
 * the position and hides the description pad whatever ends the dialog. The pad is a separate
 * CAssistDlg kept below the dialog as it moves; its key and entry signals edit the text field, and
 * the pad button follows its visibility through an event filter. Both combo boxes end with a
 * "指定なし" entry whose index equals the size of their vector, which LoadFields, Chosen, EntryOf and
 * OnClear all rely on.
 */
#include "register/RecPickDlg.h"

#include "command/AppStatus.h"
#include "dialogs/AssistDlg.h"
#include "dialogs/DlgFields.h"
#include "dialogs/DlgPlacement.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMoveEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A function-local static shared by every dialog in the run; both coordinates start at NO_POSITION
// so the constructor can tell a dialog that was never placed.
QPoint& StoredPosition()
{
    static QPoint pt(NO_POSITION, NO_POSITION);
    return pt;
}

// Appended last to both combo boxes, so its index is the size of m_cats or m_curs, which is also
// count() - 1.
const QString kAny = QStringLiteral("指定なし");

// The list's entry of that exact text: "指定なし" for an empty part, none (-1) for a part
// this ledger does not list.
int EntryOf(const QComboBox* pList, const QString& strPart)
{
    // findText returns -1 when no entry matches, and setCurrentIndex(-1) then leaves the box with
    // no current item, which Chosen reads as -1.
    return strPart.isEmpty() ? pList->count() - 1 : pList->findText(strPart, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace

// Function-local static, so every register's dialog reads the same history and adds to it.
CPickHistory& CRecPickDlg::History()
{
    static CPickHistory history;
    return history;
}

QPoint CRecPickDlg::LastPosition()
{
    return StoredPosition();
}

void CRecPickDlg::SetLastPosition(const QPoint& pt)
{
    StoredPosition() = pt;
}

CRecPickDlg::CRecPickDlg(CPickCriteria& criteria, const std::vector<CCurFmt>& curs, const std::vector<CCategory>& cats,
                         const std::vector<CRecItem>* pItems, bool bFind, bool bAssistManual, QWidget* pParent)
    : QDialog(pParent)
    , m_criteria(criteria)
    , m_curs(curs)
    , m_cats(cats)
    , m_pItems(pItems)
    , m_bAssistManual(bAssistManual)
{
    setObjectName(QStringLiteral("CRecPickDlg"));
    setModal(true);
    setWindowTitle(bFind ? QStringLiteral("検索") : QStringLiteral("データの抽出"));

    m_pCategory = new QComboBox(this);
    m_pCategory->setObjectName(QStringLiteral("category"));
    m_pCategory->setMaxVisibleItems(20);
    for (const CCategory& cat : m_cats)
        m_pCategory->addItem(cat.m_strName);
    m_pCategory->addItem(kAny);
    m_pCurrency = new QComboBox(this);
    m_pCurrency->setObjectName(QStringLiteral("currency"));
    for (const CCurFmt& cur : m_curs)
        m_pCurrency->addItem(CPickCriteria::ListedSymbol(cur.m_strSymbol));
    m_pCurrency->addItem(kAny);
    m_pText = new QLineEdit(this);
    m_pText->setObjectName(QStringLiteral("text"));
    // Wide enough for twenty repeats of one fixed character in the field's own font.
    m_pText->setMinimumWidth(m_pText->fontMetrics().horizontalAdvance(QString(20, QChar(0x5370))));

    // The pad's toggle shows the record dialog's glyph.
    m_pPadButton = new QPushButton(QStringLiteral("▶"), this);
    m_pPadButton->setObjectName(QStringLiteral("descPad"));
    m_pPadButton->setCheckable(true);
    // Non-default buttons keep autoDefault off so that Enter in the text field triggers OK, the
    // only default button.
    m_pPadButton->setAutoDefault(false);
    // Clicking the toggle leaves keyboard focus in the text field, where pad input goes.
    m_pPadButton->setFocusPolicy(Qt::NoFocus);
    m_pPadButton->setToolTip(QStringLiteral("摘要入力パッド"));
    // The button is square and sized from the font: a 12-pixel line height gives a 20 by 20
    // button.
    const int nSide = m_pPadButton->fontMetrics().height() + 8;
    m_pPadButton->setFixedSize(nSide, nSide);

    m_pHistory = new QPushButton(QStringLiteral("履歴 ▾"), this);
    m_pHistory->setObjectName(QStringLiteral("history"));
    m_pHistory->setAutoDefault(false);
    m_pHistoryMenu = new QMenu(m_pHistory);
    m_pClear = new QPushButton(QStringLiteral("クリア"), this);
    m_pClear->setObjectName(QStringLiteral("clear"));
    m_pClear->setAutoDefault(false);
    m_pWord = new QCheckBox(QStringLiteral("単語単位で検索"), this);
    m_pWord->setObjectName(QStringLiteral("word"));
    m_pWhole = new QCheckBox(QStringLiteral("全体から検索"), this);
    m_pWhole->setObjectName(QStringLiteral("whole"));
    m_pOK = new QPushButton(QStringLiteral("OK"), this);
    m_pOK->setObjectName(QStringLiteral("ok"));
    m_pOK->setDefault(true);
    m_pCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    m_pCancel->setObjectName(QStringLiteral("cancel"));
    m_pCancel->setAutoDefault(false);

    auto* pTextRow = new QHBoxLayout;
    pTextRow->addWidget(m_pText, 1);
    pTextRow->addWidget(m_pPadButton);
    auto* pForm = new QFormLayout;
    pForm->addRow(QStringLiteral("費目："), m_pCategory);
    pForm->addRow(QStringLiteral("通貨："), m_pCurrency);
    pForm->addRow(QStringLiteral("摘要："), pTextRow);
    auto* pChecks = new QHBoxLayout;
    pChecks->addWidget(m_pWord);
    pChecks->addWidget(m_pWhole);
    pChecks->addStretch();
    pChecks->addWidget(m_pHistory);
    pChecks->addWidget(m_pClear);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pForm);
    pLayout->addLayout(pChecks);
    pLayout->addLayout(CDlgFields::ButtonRow({m_pOK, m_pCancel}));

    m_pDescPad = new CAssistDlg(this);
    m_pDescPad->installEventFilter(this);
    connect(m_pDescPad, &CAssistDlg::PadInput, this, &CRecPickDlg::OnPadInput);
    connect(m_pDescPad, &CAssistDlg::PadEntry, this, &CRecPickDlg::OnPadEntry);
    // activated fires only on a user choice, so the index changes made by LoadFields, ApplyEntry
    // and OnClear do not refilter the pad.
    connect(m_pCategory, &QComboBox::activated, this, &CRecPickDlg::OnCategoryChosen);
    connect(m_pPadButton, &QPushButton::clicked, this, &CRecPickDlg::OnPadButton);
    // The menu is rebuilt before each popup because the history is shared and may have grown since
    // construction; it opens under the button's lower-left corner.
    connect(m_pHistory, &QPushButton::clicked, this, [this] {
        FillHistoryMenu();
        m_pHistoryMenu->popup(m_pHistory->mapToGlobal(QPoint(0, m_pHistory->height())));
    });
    connect(m_pClear, &QPushButton::clicked, this, &CRecPickDlg::OnClear);
    connect(m_pOK, &QPushButton::clicked, this, &CRecPickDlg::OnOK);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);

    LoadFields(criteria);
    // Nothing asked for yet: the last criteria used are offered again.
    if (criteria.m_nCur < 0 && criteria.m_nCat < 0 && criteria.m_strText.isEmpty() && !History().Entries().isEmpty())
        ApplyEntry(History().Entries().first());
    // Built once here as well, so the history button starts disabled when there is no entry.
    FillHistoryMenu();

    const QPoint pt = LastPosition();
    // Only a position stored by an earlier done is restored; otherwise the window system places
    // the dialog.
    if (pt.x() != NO_POSITION && pt.y() != NO_POSITION)
        move(pt);
}

CRecPickDlg::~CRecPickDlg() = default;

QPushButton* CRecPickDlg::Button(int nID) const
{
    switch (nID) {
    case IDOK: return m_pOK;
    case IDCANCEL: return m_pCancel;
    case IDC_CLEAR: return m_pClear;
    case IDC_HISTORY: return m_pHistory;
    case IDC_DESC_PAD: return m_pPadButton;
    // Any other number yields nullptr.
    default: return nullptr;
    }
}

int CRecPickDlg::Chosen(const QComboBox* pList, std::size_t nCount)
{
    const int n = pList->currentIndex();
    // The "指定なし" entry sits at index nCount and falls outside the range, as does -1 for no current
    // item: with 3 categories, index 3 gives -1 and index 1 gives 1.
    return n >= 0 && std::size_t(n) < nCount ? n : -1;
}

void CRecPickDlg::LoadFields(const CPickCriteria& criteria)
{
    // Maps a criterion index to its list entry, sending -1 or any out-of-range index to the
    // trailing "指定なし" entry: with 3 categories, -1 and 5 both select index 3.
    const auto entry = [](int n, std::size_t nCount) { return n >= 0 && std::size_t(n) < nCount ? n : int(nCount); };
    m_pCategory->setCurrentIndex(entry(criteria.m_nCat, m_cats.size()));
    m_pCurrency->setCurrentIndex(entry(criteria.m_nCur, m_curs.size()));
    m_pText->setText(criteria.m_strText);
    m_pWord->setChecked(criteria.m_bWord);
    m_pWhole->setChecked(criteria.m_bWhole);
}

void CRecPickDlg::ApplyEntry(const QString& strEntry)
{
    // The whole-document box is not changed by an entry.
    const CPickHistory::SParts parts = CPickHistory::Parts(strEntry);
    m_pCurrency->setCurrentIndex(EntryOf(m_pCurrency, parts.strCur));
    m_pCategory->setCurrentIndex(EntryOf(m_pCategory, parts.strCat));
    m_pWord->setChecked(parts.bWord);
    m_pText->setText(parts.strText);
}

void CRecPickDlg::FillHistoryMenu()
{
    // clear deletes the actions the menu owns, and their connections with them, before the current
    // entries are added again.
    m_pHistoryMenu->clear();
    for (const QString& strEntry : History().Entries()) {
        // "&" is the menu's mnemonic mark; the entry shows it as typed.
        QString strText = CPickHistory::MenuText(strEntry);
        strText.replace(u'&', QStringLiteral("&&"));
        QAction* pAction = m_pHistoryMenu->addAction(strText);
        // The entry is captured by value, so the action applies the text it was built from even if
        // the history changes later.
        connect(pAction, &QAction::triggered, this, [this, strEntry] { ApplyEntry(strEntry); });
    }
    m_pHistory->setEnabled(!History().Entries().isEmpty());
}

void CRecPickDlg::OnClear()
{
    // The last entry of each box is "指定なし"; the whole-document box keeps its state.
    m_pCurrency->setCurrentIndex(m_pCurrency->count() - 1);
    m_pCategory->setCurrentIndex(m_pCategory->count() - 1);
    m_pText->clear();
    m_pWord->setChecked(false);
}

void CRecPickDlg::OnOK()
{
    m_criteria.m_nCur = Chosen(m_pCurrency, m_curs.size());
    m_criteria.m_nCat = Chosen(m_pCategory, m_cats.size());
    m_criteria.m_strText = m_pText->text();
    m_criteria.m_bWord = m_pWord->isChecked();
    m_criteria.m_bWhole = m_pWhole->isChecked();
    // The criteria are written back even when empty; only criteria with something to match go into
    // the history.
    if (m_criteria.HasCriterion())
        History().Add(m_criteria.HistoryEntry(m_curs, m_cats));
    accept();
}

void CRecPickDlg::done(int nResult)
{
    // Remembered for the next opening and for the settings store.
    SetLastPosition(pos());
    // OK, cancel, Escape and the title bar's close all pass through done, so the pad is hidden
    // whichever of them ends the dialog.
    m_pDescPad->hide();
    QDialog::done(nResult);
}

void CRecPickDlg::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    // Only the first show opens the pad and selects the text, so a dialog that is hidden and shown
    // again keeps the user's state.
    if (!m_bFirstShow)
        return;
    m_bFirstShow = false;
    if (!m_bAssistManual) {
        ShowPad();
        // Filter 0 is the same value OnCategoryChosen sends for "指定なし".
        m_pDescPad->SetFilter(0, true);
    }
    m_pText->setFocus();
    // Selecting the loaded text lets the first keystroke replace it.
    m_pText->selectAll();
    m_pPadButton->setChecked(m_pDescPad->isVisible());
}

void CRecPickDlg::moveEvent(QMoveEvent* pEvent)
{
    QDialog::moveEvent(pEvent);
    // Keeps the pad below the dialog as the dialog moves.
    PlacePad();
}

bool CRecPickDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // A pad closed by its own title bar leaves its button released.
    if (pWatched == m_pDescPad && (pEvent->type() == QEvent::Show || pEvent->type() == QEvent::Hide))
        m_pPadButton->setChecked(m_pDescPad->isVisible());
    return QDialog::eventFilter(pWatched, pEvent);
}

void CRecPickDlg::ShowPad()
{
    m_pDescPad->ShowPad(m_cats, m_pItems, this);
    PlacePad();
}

void CRecPickDlg::PlacePad()
{
    if (m_pDescPad->IsPlaced())
        m_pDescPad->move(CDlgPlacement::FrameBelowLeft(frameGeometry(), m_pDescPad->frameGeometry().size()).topLeft());
}

void CRecPickDlg::OnPadButton()
{
    if (m_pDescPad->isVisible())
        m_pDescPad->hide();
    else
        ShowPad();
    // The checked state is taken from the pad's actual visibility rather than left to the button's
    // own toggle, so the two cannot drift apart.
    m_pPadButton->setChecked(m_pDescPad->isVisible());
}

// Filter values are shifted by one from category indexes: category 2 gives filter 3, and the
// "指定なし" index, equal to m_cats.size(), gives 0.
void CRecPickDlg::OnCategoryChosen(int nIndex)
{
    // The pad offers the items of the chosen category; "指定なし" offers every item.
    m_pDescPad->SetFilter(nIndex >= 0 && std::size_t(nIndex) < m_cats.size() ? nIndex + 1 : 0, true);
}

void CRecPickDlg::OnPadInput(int nParam)
{
    // The high bits carry the pad kind and the low 16 bits the character: for 0x10041 the high
    // part is 0x10000 and the character is U+0041; input of any other kind is ignored.
    if ((nParam & ~0xFFFF) != CAssistDlg::PAD_DESCRIPTION && (nParam & ~0xFFFF) != CAssistDlg::PAD_NUMERIC)
        return;
    const QChar ch(char16_t(nParam & 0xFFFF));
    // Deselecting first makes a typed key go in at the cursor instead of replacing a selection,
    // such as a picked item or the text selected on first show; a backspace then removes one
    // character to the left.
    m_pText->deselect();
    m_pText->setFocus();
    if (ch == QChar(u'\b'))
        m_pText->backspace();
    else
        m_pText->insert(QString(ch));
}

void CRecPickDlg::OnPadEntry(int /*nValue*/, int nItem)
{
    // Without an item list, or for an index outside it, a pick does nothing.
    if (m_pItems == nullptr || nItem < 0 || std::size_t(nItem) >= m_pItems->size())
        return;
    // The item replaces the selection and stays selected, so that another pick replaces it.
    const QString& strItem = (*m_pItems)[std::size_t(nItem)].m_strText;
    // Inserting replaces the selection, which begins at selectionStart: text "ab" with the cursor
    // at 2 and item "cd" gives "abcd" with positions 2 to 4 selected.
    const int nStart = m_pText->hasSelectedText() ? m_pText->selectionStart() : m_pText->cursorPosition();
    m_pText->insert(strItem);
    m_pText->setSelection(nStart, int(strItem.size()));
    m_pText->setFocus();
}
