/*
 * Drives the record-pick criteria dialog and the result-list dialog through clicks, typed text and
 * menu actions against a three-line ledger that init rebuilds before every test. The criteria
 * dialog fills its widgets from the criteria object it is given, or from the newest entry of a
 * static pick history when those criteria are empty. On OK it writes the widgets back into that
 * object and adds a history entry. Because the history and the last dialog position are static,
 * init and cleanup reset them so no test depends on another's order. The result-list tests build a
 * CPickResult from the ledger lines or from a balance list, then check titles, the model's cells,
 * column widths and the pixels drawn.
 */
#include "RegFixture.h"
#include "tests/support/KeyInput.h"

#include "command/AppStatus.h"
#include "dialogs/AssistDlg.h"
#include "model/ColumnKind.h"
#include "platform/MessageBox.h"
#include "register/BalanceList.h"
#include "register/PickResult.h"
#include "register/PickupListDlg.h"
#include "register/RecPickDlg.h"
#include "register/RegColumns.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>

using namespace regfix;

namespace {

// Forwards to MakeDate so the fixture lines below read as year, month, day.
constexpr PackedDate D(int y, int m, int d)
{
    return MakeDate(y, m, d);
}

// The currency and category lists end with "指定なし".
int Any(const QComboBox* pList)
{
    // On an empty list this gives -1, the same value QComboBox reports when nothing is selected.
    return pList->count() - 1;
}

} // namespace

// The criteria dialog and the result list as the user works them.
class TestPickDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void criteriaDialogLists_data();
    void criteriaDialogLists();
    void emptyCriteriaTakeTheLastEntry();
    void okWritesCriteriaAndHistory();
    void historyPopupAppliesEntries();
    void clearKeepsWholeDocument();
    void descriptionPadFollowsCategory();
    void positionIsRemembered();
    void resultListColumnsAndRows();
    void balanceListHidesInAndOut();
    void rowsAreDrawnRuled();

private:
    // The first line is split: -500 under food and +500 under savings, so it nets to zero. The
    // test of the description pad relies on FindRecItem finding "みずほ" once AddToIndex has run.
    CCofferDoc m_doc;
};

void TestPickDialogs::init()
{
    // Entries left by an earlier test would otherwise prefill the dialog and enable its history
    // button.
    CRecPickDlg::History() = CPickHistory();
    // Clears the remembered position so no dialog opens where an earlier test moved one.
    CRecPickDlg::SetLastPosition(QPoint(NO_POSITION, NO_POSITION));
    Fill(m_doc, {Line(D(2024, 3, 1), YEN, CAT_FOOD, -U(500), QStringLiteral("パン；ATM"), CAT_SAVINGS, U(500)),
                 Line(D(2024, 3, 2), USD, CAT_FOOD, -U(3), QStringLiteral("Coffee")),
                 Line(D(2024, 3, 2), YEN, CAT_SAVINGS, -U(1000), QStringLiteral("みずほ"))});
    m_doc.AddToIndex();
}

void TestPickDialogs::cleanup()
{
    // Resets the history again so entries added here never reach the next test.
    CRecPickDlg::History() = CPickHistory();
}

void TestPickDialogs::criteriaDialogLists_data()
{
    // Each row runs criteriaDialogLists once: the find flag chooses the window title, 検索 when true
    // and データの抽出 when false.
    QTest::addColumn<bool>("find");
    QTest::addColumn<QString>("title");
    QTest::newRow("find") << true << QStringLiteral("検索");
    QTest::newRow("extraction") << false << QStringLiteral("データの抽出");
}

void TestPickDialogs::criteriaDialogLists()
{
    QFETCH(bool, find);
    QFETCH(QString, title);
    CPickCriteria criteria;
    criteria.m_nCur = USD;
    criteria.m_bWhole = true;
    // The arguments are the criteria, the currencies, the categories, the description items, the
    // find flag and a last flag. When that last flag is true the input assist is manual and the
    // description pad stays closed.
    CRecPickDlg dlg(criteria, m_doc.Currencies(), m_doc.Categories(), &m_doc.GetRecItems(), find, true);
    QCOMPARE(dlg.windowTitle(), title);
    // Symbols as listed ("\" as 円), categories by name, each list ending with "指定なし".
    QCOMPARE(dlg.CurrencyList()->itemText(0), QStringLiteral("円"));
    QCOMPARE(dlg.CurrencyList()->itemText(1), QStringLiteral("$"));
    QCOMPARE(dlg.CurrencyList()->itemText(Any(dlg.CurrencyList())), QStringLiteral("指定なし"));
    QCOMPARE(dlg.CategoryList()->count(), int(m_doc.Categories().size()) + 1);
    // Currency positions in the list match the currency indices, so USD selects row USD.
    QCOMPARE(dlg.CurrencyList()->currentIndex(), int(USD));
    // A category left at its default shows as "指定なし".
    QCOMPARE(dlg.CategoryList()->currentIndex(), Any(dlg.CategoryList()));
    QVERIFY(dlg.WholeCheck()->isChecked());
    QCOMPARE(dlg.Button(CRecPickDlg::IDC_HISTORY)->text(), QStringLiteral("履歴 ▾"));
    // Nothing in the history: nothing to pop up.
    QVERIFY(!dlg.Button(CRecPickDlg::IDC_HISTORY)->isEnabled());
}

void TestPickDialogs::emptyCriteriaTakeTheLastEntry()
{
    // An entry is tab-separated: currency symbol, category name, "@" for word unit, then the text.
    // Only the newest entry is used.
    CRecPickDlg::History().Add(QStringLiteral("\t食料\t@\t牛乳"));
    CRecPickDlg::History().Add(QStringLiteral("$\t\t\tCoffee"));
    CPickCriteria criteria;
    CRecPickDlg dlg(criteria, m_doc.Currencies(), m_doc.Categories(), &m_doc.GetRecItems(), true, true);
    // From "$\t\t\tCoffee": the currency is $, the empty category gives "指定なし", the text is
    // Coffee, and with no "@" word unit stays unchecked.
    QCOMPARE(dlg.CurrencyList()->currentText(), QStringLiteral("$"));
    QCOMPARE(dlg.CategoryList()->currentIndex(), Any(dlg.CategoryList()));
    QCOMPARE(dlg.TextEdit()->text(), QStringLiteral("Coffee"));
    QVERIFY(!dlg.WordCheck()->isChecked());

    // Criteria of its own keep the dialog from looking at the history.
    CPickCriteria own;
    own.m_strText = QStringLiteral("パン");
    CRecPickDlg ownDlg(own, m_doc.Currencies(), m_doc.Categories(), &m_doc.GetRecItems(), true, true);
    QCOMPARE(ownDlg.TextEdit()->text(), QStringLiteral("パン"));
    // The two history entries are still present, yet the currency stays at "指定なし".
    QCOMPARE(ownDlg.CurrencyList()->currentIndex(), Any(ownDlg.CurrencyList()));
}

void TestPickDialogs::okWritesCriteriaAndHistory()
{
    CPickCriteria criteria;
    CRecPickDlg dlg(criteria, m_doc.Currencies(), m_doc.Categories(), &m_doc.GetRecItems(), false, true);
    dlg.show();
    // Setting the widgets directly stands in for the user's choices before OK.
    dlg.CurrencyList()->setCurrentIndex(YEN);
    dlg.CategoryList()->setCurrentIndex(CAT_FOOD);
    dlg.TextEdit()->clear();
    support::TypeText(dlg.TextEdit(), QStringLiteral("牛乳"));
    dlg.WordCheck()->setChecked(true);
    dlg.WholeCheck()->setChecked(true);
    QTest::mouseClick(dlg.Button(IDOK), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(criteria.m_nCur, int(YEN));
    QCOMPARE(criteria.m_nCat, int(CAT_FOOD));
    QCOMPARE(criteria.m_strText, QStringLiteral("牛乳"));
    QVERIFY(criteria.m_bWord);
    QVERIFY(criteria.m_bWhole);
    // The stored entry uses the currency's display symbol 円 and the category's name, not their
    // indices.
    QCOMPARE(CRecPickDlg::History().Entries(), QStringList{QStringLiteral("円\t食料\t@\t牛乳")});

    // "指定なし" everywhere and word unit alone narrow nothing: no entry is added.
    CPickCriteria any;
    CRecPickDlg anyDlg(any, m_doc.Currencies(), m_doc.Categories(), &m_doc.GetRecItems(), false, true);
    anyDlg.show();
    // Clear resets the lists to "指定なし", and "指定なし" is written back as -1 (checked below).
    QTest::mouseClick(anyDlg.Button(CRecPickDlg::IDC_CLEAR), Qt::LeftButton);
    anyDlg.WordCheck()->setChecked(true);
    QTest::mouseClick(anyDlg.Button(IDOK), Qt::LeftButton);
    QCOMPARE(any.m_nCur, -1);
    QCOMPARE(any.m_nCat, -1);
    QCOMPARE(CRecPickDlg::History().Entries().size(), qsizetype(1));

    // Cancel writes nothing back.
    CPickCriteria untouched;
    CRecPickDlg cancelDlg(untouched, m_doc.Currencies(), m_doc.Categories(), &m_doc.GetRecItems(), false, true);
    cancelDlg.show();
    // The criteria keep their defaults: -1 currency and empty text.
    QTest::mouseClick(cancelDlg.Button(IDCANCEL), Qt::LeftButton);
    QCOMPARE(cancelDlg.result(), int(QDialog::Rejected));
    QCOMPARE(untouched.m_nCur, -1);
    QVERIFY(untouched.m_strText.isEmpty());
}

void TestPickDialogs::historyPopupAppliesEntries()
{
    // Added oldest first; the popup lists them newest first.
    for (const char* entry : {"€\t\t\t", "円\t食料\t@\t牛乳", "\t\t\tATM"})
        CRecPickDlg::History().Add(QString::fromUtf8(entry));
    CPickCriteria criteria;
    criteria.m_nCat = CAT_SAVINGS;
    CRecPickDlg dlg(criteria, m_doc.Currencies(), m_doc.Categories(), &m_doc.GetRecItems(), true, true);
    dlg.show();
    QVERIFY(dlg.Button(CRecPickDlg::IDC_HISTORY)->isEnabled());
    QMenu* pMenu = dlg.HistoryMenu();
    QStringList texts;
    for (const QAction* pAction : pMenu->actions())
        texts.append(pAction->text());
    // A menu label puts each non-empty part in brackets and then the text. "ATM" alone has no
    // brackets, and the € entry ends in a space because its text is empty.
    QCOMPARE(texts, QStringList({"ATM", "[円] [食料] [@] 牛乳", "[€] "}));

    // Action 1 is the 円/食料/@/牛乳 entry, so all four widgets change at once.
    pMenu->actions().at(1)->trigger();
    QCOMPARE(dlg.CurrencyList()->currentIndex(), int(YEN));
    QCOMPARE(dlg.CategoryList()->currentIndex(), int(CAT_FOOD));
    QVERIFY(dlg.WordCheck()->isChecked());
    QCOMPARE(dlg.TextEdit()->text(), QStringLiteral("牛乳"));
    // Empty parts choose "指定なし"; word unit goes with the entry.
    pMenu->actions().at(0)->trigger();
    QCOMPARE(dlg.CurrencyList()->currentIndex(), Any(dlg.CurrencyList()));
    QCOMPARE(dlg.CategoryList()->currentIndex(), Any(dlg.CategoryList()));
    QVERIFY(!dlg.WordCheck()->isChecked());
    // A currency this ledger lacks selects nothing, which OK reads as any currency.
    pMenu->actions().at(2)->trigger();
    QCOMPARE(dlg.CurrencyList()->currentIndex(), -1);
    QTest::mouseClick(dlg.Button(IDOK), Qt::LeftButton);
    QCOMPARE(criteria.m_nCur, -1);
}

void TestPickDialogs::clearKeepsWholeDocument()
{
    CPickCriteria criteria;
    criteria.m_nCur = USD;
    criteria.m_nCat = CAT_FOOD;
    criteria.m_strText = QStringLiteral("x");
    criteria.m_bWord = true;
    criteria.m_bWhole = true;
    CRecPickDlg dlg(criteria, m_doc.Currencies(), m_doc.Categories(), &m_doc.GetRecItems(), false, true);
    // The criteria are full, so the test shows clear resets everything except the whole-document
    // check.
    QTest::mouseClick(dlg.Button(CRecPickDlg::IDC_CLEAR), Qt::LeftButton);
    QCOMPARE(dlg.CurrencyList()->currentIndex(), Any(dlg.CurrencyList()));
    QCOMPARE(dlg.CategoryList()->currentIndex(), Any(dlg.CategoryList()));
    QVERIFY(dlg.TextEdit()->text().isEmpty());
    QVERIFY(!dlg.WordCheck()->isChecked());
    QVERIFY(dlg.WholeCheck()->isChecked());
}

void TestPickDialogs::descriptionPadFollowsCategory()
{
    CPickCriteria criteria;
    // The last flag is false, so the assist is not manual and the pad should open.
    CRecPickDlg dlg(criteria, m_doc.Currencies(), m_doc.Categories(), &m_doc.GetRecItems(), false, false);
    dlg.show();
    // Unless the input assist is manual the pad opens below the dialog, offering every item.
    QVERIFY(dlg.DescPad()->isVisible());
    QVERIFY(dlg.Button(CRecPickDlg::IDC_DESC_PAD)->isChecked());
    QCOMPARE(dlg.DescPad()->Filter(), 0);
    // QRect::bottom() is the last pixel row of the frame, so +1 places the pad's frame just under
    // the dialog.
    QCOMPARE(dlg.DescPad()->frameGeometry().topLeft(), QPoint(dlg.frameGeometry().left(), dlg.frameGeometry().bottom() + 1));

    // Choosing a category offers its items (its position + 1); "指定なし" all of them.
    dlg.CategoryList()->setCurrentIndex(CAT_SAVINGS);
    // QComboBox emits activated only on user interaction, not on setCurrentIndex, so the test
    // emits it itself.
    Q_EMIT dlg.CategoryList()->activated(CAT_SAVINGS);
    // For example, if CAT_SAVINGS is 1 the pad filter becomes 2; a filter of 0 means every item.
    QCOMPARE(dlg.DescPad()->Filter(), int(CAT_SAVINGS) + 1);
    Q_EMIT dlg.CategoryList()->activated(Any(dlg.CategoryList()));
    QCOMPARE(dlg.DescPad()->Filter(), 0);

    // A picked item replaces the selection and stays selected; a key goes to the caret after it.
    dlg.TextEdit()->setText(QStringLiteral("xx"));
    dlg.TextEdit()->selectAll();
    const int nItem = m_doc.FindRecItem(QStringLiteral("みずほ"));
    QVERIFY(nItem >= 0);
    dlg.OnPadEntry(0, nItem);
    QCOMPARE(dlg.TextEdit()->text(), QStringLiteral("みずほ"));
    QCOMPARE(dlg.TextEdit()->selectedText(), QStringLiteral("みずほ"));
    // The value past PAD_DESCRIPTION is the character inserted. Here U+FF0C gives the fullwidth
    // comma seen in the result, placed after the still-selected item.
    dlg.OnPadInput(CAssistDlg::PAD_DESCRIPTION + 0xFF0C);
    QCOMPARE(dlg.TextEdit()->text(), QStringLiteral("みずほ，"));

    // The button hides and shows the pad.
    QTest::mouseClick(dlg.Button(CRecPickDlg::IDC_DESC_PAD), Qt::LeftButton);
    QVERIFY(!dlg.DescPad()->isVisible());
    QVERIFY(!dlg.Button(CRecPickDlg::IDC_DESC_PAD)->isChecked());

    // With the manual assist it stays closed.
    CRecPickDlg manual(criteria, m_doc.Currencies(), m_doc.Categories(), &m_doc.GetRecItems(), false, true);
    manual.show();
    QVERIFY(!manual.DescPad()->isVisible());
}

void TestPickDialogs::positionIsRemembered()
{
    CPickCriteria criteria;
    {
        CRecPickDlg dlg(criteria, m_doc.Currencies(), m_doc.Categories(), &m_doc.GetRecItems(), false, true);
        dlg.show();
        // Moved after show, so the dialog's own placement cannot override it.
        dlg.move(120, 90);
        QTest::mouseClick(dlg.Button(IDCANCEL), Qt::LeftButton);
    }
    // By the time the scoped dialog is gone, its last position has been stored statically.
    QCOMPARE(CRecPickDlg::LastPosition(), QPoint(120, 90));
    CRecPickDlg again(criteria, m_doc.Currencies(), m_doc.Categories(), &m_doc.GetRecItems(), false, true);
    // Checked before show: the constructor already places the new dialog there.
    QCOMPARE(again.pos(), QPoint(120, 90));
}

void TestPickDialogs::resultListColumnsAndRows()
{
    const CPickResult result(m_doc, m_doc.Lines());
    // The default layout yields the seven column kinds counted below.
    const std::vector<int> kinds = CRegColumns::Kinds(CRegColumns::DefaultLayout());
    CPickupListDlg dlg(result, kinds, false);
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("抽出結果"));
    QTreeView* pList = dlg.List();
    QAbstractItemModel* pModel = pList->model();
    QCOMPARE(pModel->rowCount(), 3);
    QCOMPARE(pModel->columnCount(), 7);
    for (int k = 0; k < 7; ++k) {
        QCOMPARE(pModel->headerData(k, Qt::Horizontal).toString(), CRegColumns::Title(kinds[std::size_t(k)]));
        // Every header title is centred, whatever the alignment of its column's cells.
        QCOMPARE(pModel->headerData(k, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    }
    // Cells with the currency symbol as the screen shows it; balances per currency in list order.
    QCOMPARE(pModel->index(0, 3).data().toString(), QStringLiteral("¥0"));
    // The coffee line's -3 shows without a sign in column 2, with the dollar symbol and two
    // decimals.
    QCOMPARE(pModel->index(1, 2).data().toString(), QStringLiteral("$3.00"));
    // Yen balance: 0 - 1000 = -1000. The dollar line between them does not touch the yen balance.
    QCOMPARE(pModel->index(2, 3).data().toString(), QStringLiteral("-¥1,000"));
    QCOMPARE(pModel->index(1, 6).data().toString(), QStringLiteral("Coffee"));

    // For example, a font height of 16 gives 16 * 20 / 16 + 1 = 21 pixels.
    QCOMPARE(dlg.RowHeight(), dlg.fontMetrics().height() * 20 / 16 + 1);
    QCOMPARE(pList->visualRect(pModel->index(0, 0)).height(), dlg.RowHeight());
    // A column is as wide as its widest text or title plus its margin; the last one takes the rest.
    const QFontMetrics fm(pList->font());
    // Eight digit widths plus a margin of 8.
    QCOMPARE(dlg.ContentWidths()[0], 8 * fm.horizontalAdvance(u'9') + 8);
    // The split first line shows both its category names joined by "；", with a margin of at least
    // 12.
    QVERIFY(dlg.ContentWidths()[5] >= fm.horizontalAdvance(QStringLiteral("食料；預貯金")) + 12);
    int nOthers = 0;
    for (int k = 0; k < 6; ++k)
        nOthers += pList->columnWidth(k);
    // The last column fills whatever the others leave in the viewport, but never shrinks below its
    // content width.
    QCOMPARE(pList->columnWidth(6), std::max(dlg.ContentWidths()[6], pList->viewport()->width() - nOthers));

    QSignalSpy finished(&dlg, &QDialog::finished);
    // This button closes the dialog with its own result code and emits finished exactly once.
    QTest::mouseClick(dlg.Button(CPickupListDlg::IDC_NEW_LEDGER), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(CPickupListDlg::RESULT_NEW_LEDGER));
    QCOMPARE(finished.size(), 1);
}

void TestPickDialogs::balanceListHidesInAndOut()
{
    // The balance rows cover every line, from 0 up to the line count.
    const CPickResult result(m_doc, CBalanceList::Build(m_doc, 0, m_doc.GetLineCount()));
    CPickupListDlg dlg(result, CRegColumns::Kinds(CRegColumns::DefaultLayout()), true);
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("残高一覧"));
    // Columns 1 and 2 are hidden, while the balance in column 3 stays shown.
    QVERIFY(dlg.List()->isColumnHidden(1));
    QVERIFY(dlg.List()->isColumnHidden(2));
    QVERIFY(!dlg.List()->isColumnHidden(3));
    // Balances are not entries: no ledger is made of them.
    QVERIFY(!dlg.Button(CPickupListDlg::IDC_NEW_LEDGER)->isVisible());
    QTest::mouseClick(dlg.Button(IDOK), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

void TestPickDialogs::rowsAreDrawnRuled()
{
    std::vector<CReceipt> lines;
    // The day cycles 1 to 28, so every date stays valid in January; amounts run from -1 to -200.
    for (int i = 0; i < 200; ++i)
        lines.push_back(Line(D(2024, 1, 1 + i % 28), YEN, CAT_FOOD, -U(i + 1), QStringLiteral("line %1").arg(i)));
    const CPickResult result(m_doc, lines);
    CPickupListDlg dlg(result, CRegColumns::Kinds(CRegColumns::DefaultLayout()), false);
    dlg.show();
    QTreeView* pList = dlg.List();
    // The extraction list opens on its last rows.
    QCOMPARE(pList->verticalScrollBar()->value(), pList->verticalScrollBar()->maximum());
    // Ensures the list really overflows, so the check above is not met trivially at 0.
    QVERIFY(pList->verticalScrollBar()->maximum() > 0);

    // Row 0 must be in view before the viewport is grabbed.
    pList->scrollToTop();
    const QImage image = pList->viewport()->grab().toImage();
    const QRect rcRow = pList->visualRect(pList->model()->index(0, 0));
    const QColor rule(0x80, 0x80, 0x80);
    // A grey rule under the row and at the right edge of each column.
    QCOMPARE(image.pixelColor(rcRow.left() + 3, rcRow.bottom()), rule);
    // The pixel just left of column 1's start is the right edge of column 0.
    QCOMPARE(image.pixelColor(pList->columnViewportPosition(1) - 1, rcRow.top() + 2), rule);
    // Inside the cell, away from the rules, the row is painted in the palette's base colour.
    QCOMPARE(image.pixelColor(rcRow.left() + 1, rcRow.top() + 1), pList->palette().color(QPalette::Base));
}

// Q_OBJECT is declared in this .cpp, so the moc output must be included here for the slots to
// register.
QTEST_MAIN(TestPickDialogs)
#include "tst_pickdialogs.moc"
