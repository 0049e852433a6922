/*
 * Tests the register's find, extraction, search history and balance list on small ledgers built
 * with the fixture. Helper functions turn results into text, so each check compares strings.
 * Criteria fills a CPickCriteria, Describe writes a line's categories, amounts and description,
 * and Row joins the cells a result list shows. Each data function's rows reach the test of the
 * same name through QFETCH.
 */
#include "RegFixture.h"

#include "model/CategoryAttr.h"
#include "model/ColumnKind.h"
#include "register/BalanceList.h"
#include "register/PickCriteria.h"
#include "register/PickHistory.h"
#include "register/PickResult.h"
#include "register/RegFinder.h"

#include <QTest>

using namespace regfix;

namespace {

constexpr PackedDate D(int y, int m, int d)
{
    return MakeDate(y, m, d);
}

// A value of -1 for the currency or category stands for any, as the history test shows. The text
// is empty and whole-word is off unless given.
CPickCriteria Criteria(int nCur, int nCat, const QString& strText = QString(), bool bWord = false)
{
    CPickCriteria criteria;
    criteria.m_nCur = nCur;
    criteria.m_nCat = nCat;
    criteria.m_strText = strText;
    criteria.m_bWord = bWord;
    return criteria;
}

// A line as "category[；counter] amount1 amount2 description" in whole units.
QString Describe(const CReceipt& line)
{
    // A counter category of 0 is treated as none and left out, so only two-sided lines get the
    // ；part.
    QString text = QString::number(line.m_nCat);
    if (line.m_nCat2 != 0)
        text += u'；' + QString::number(line.m_nCat2);
    // Dividing by U(1) shows whole units, so -U(500) prints as -500.
    return text + QStringLiteral(" %1 %2 %3").arg(line.m_nAmount / U(1)).arg(line.m_nAmount2 / U(1)).arg(line.m_strDesc);
}

// A row of a result list as the list shows it: date, category, account, balance, description.
QString Row(const CPickResult& result, int nRow)
{
    QStringList cells;
    // The cells come from the result's own CellText, so the expected strings carry its formatting,
    // such as the backslash currency sign and padded day numbers.
    for (int nKind : {COL_DATE, COL_CATEGORY, COL_ACCOUNT, COL_BALANCE, COL_DESCRIPTION})
        cells.append(result.CellText(nRow, nKind));
    return cells.join(u'|');
}

// Used as the counter category of the card-paid line, matching the account category that
// balanceListRows appends.
enum : int { CAT_CARD = 17 };

} // namespace

// Find, extraction and the balance list without a window: where a search starts, the wrapping
// scan, the extraction's copies by match result, the criteria history and the balance rows.
class TestRegFind : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startLine_data();
    void startLine();
    void findWraps_data();
    void findWraps();
    void extractionReshapesByMatch_data();
    void extractionReshapesByMatch();
    void extractionStopsWhenCancelled();
    void historyEntries();
    void historyKeepsTenDistinct();
    void historyPartsAndMenuText_data();
    void historyPartsAndMenuText();
    void balanceListRows();
    void balanceListOfARange();
    void balanceListWithoutAccountsOrCarryOver();
};

void TestRegFind::startLine_data()
{
    // A block of lines 10..14; the description (find) column is 6.
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("start");

    // StartLine takes the frame's line and column, find column 6, block start 10, count 5 and the
    // direction. Going forward, a frame left of column 6 has not yet passed the description, so
    // the search starts on its own line; at or right of it, the search starts on the next line.
    QTest::newRow("forward, frame left of the find column: the frame's line") << 12 << 0 << true << 12;
    QTest::newRow("forward, frame in the find column: the next line") << 12 << 6 << true << 13;
    QTest::newRow("forward, frame right of the find column: the next line") << 12 << 7 << true << 13;
    QTest::newRow("forward from the last line wraps") << 14 << 6 << true << 10;
    QTest::newRow("backward, frame right of the find column: the frame's line") << 12 << 7 << false << 12;
    // Backward mirrors this: only a frame right of the find column starts on its own line.
    QTest::newRow("backward, frame in the find column: the line before") << 12 << 6 << false << 11;
    QTest::newRow("backward, frame left of the find column: the line before") << 12 << 0 << false << 11;
    QTest::newRow("backward from the first line wraps") << 10 << 0 << false << 14;
    // A frame outside the block starts at the end the scan reaches first: the start (10) going
    // forward, the end (14) going backward.
    QTest::newRow("forward, frame outside the block: its start") << 3 << 0 << true << 10;
    QTest::newRow("backward, frame outside the block: its end") << 30 << 0 << false << 14;
}

void TestRegFind::startLine()
{
    QFETCH(int, line);
    QFETCH(int, col);
    QFETCH(bool, forward);
    QFETCH(int, start);
    QCOMPARE(CRegFinder::StartLine(line, col, 6, 10, 5, forward), start);
}

void TestRegFind::findWraps_data()
{
    // Lines 0..5: a b milk c milk d; the search runs from start over [first, first + count).
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("found");

    QTest::newRow("forward") << "milk" << 0 << 6 << 3 << true << 4;
    QTest::newRow("forward wraps to the block's start") << "milk" << 0 << 6 << 5 << true << 2;
    QTest::newRow("the start line itself") << "milk" << 0 << 6 << 2 << true << 2;
    QTest::newRow("backward") << "milk" << 0 << 6 << 3 << false << 2;
    QTest::newRow("backward wraps to the block's end") << "milk" << 0 << 6 << 1 << false << 4;
    QTest::newRow("never leaves the block") << "milk" << 0 << 2 << 1 << true << -1;
    QTest::newRow("no match anywhere") << "rice" << 0 << 6 << 0 << true << -1;
    // Empty criteria match every line (result 3): find goes to the line it starts at, which
    // is the next line only when the frame stood at or right of the description column.
    QTest::newRow("empty criteria take the start line") << "" << 0 << 6 << 3 << true << 3;
    QTest::newRow("a count past the ledger is held to it") << "d" << 4 << 100 << 4 << true << 5;
}

void TestRegFind::findWraps()
{
    QFETCH(QString, text);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(bool, forward);
    QFETCH(int, found);
    CCofferDoc doc;
    Fill(doc, Named({"a", "b", "milk", "c", "milk", "d"}));
    QCOMPARE(CRegFinder::Find(doc.Lines(), Criteria(-1, -1, text), first, count, start, forward), found);
}

void TestRegFind::extractionReshapesByMatch_data()
{
    // The first line: food -500 paid from savings +500, "パン；ATM", its amount typed as
    // "-500"; then a plain food line.
    QTest::addColumn<int>("cat");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("picked");
    QTest::addColumn<bool>("typedTextKept");

    // In the expected strings CAT_FOOD prints as 3 and CAT_SAVINGS as 14. Only the whole-line copy
    // keeps the typed "-500" text; the reshaped copies lose it.
    QTest::newRow("main part (1): the counter part goes")
        << int(CAT_FOOD) << QString() << QStringList({"3 -500 0 パン；ATM", "3 -100 0 b"}) << false;
    // Matching the counter category turns the copy around. It becomes a one-sided line of category
    // 14 with the counter's +500. The plain food line does not match.
    QTest::newRow("counter part (2): the counter category becomes the line's")
        << int(CAT_SAVINGS) << QString() << QStringList({"14 500 0 パン；ATM"}) << false;
    // A text-only match copies the first line whole, with both categories and both amounts. Only
    // its description contains ATM.
    QTest::newRow("text alone (3): the whole line")
        << -1 << QStringLiteral("ATM") << QStringList({"3；14 -500 500 パン；ATM"}) << true;
    QTest::newRow("nothing matches") << int(CAT_HOUSING) << QString() << QStringList() << false;
}

void TestRegFind::extractionReshapesByMatch()
{
    QFETCH(int, cat);
    QFETCH(QString, text);
    QFETCH(QStringList, picked);
    QFETCH(bool, typedTextKept);
    CCofferDoc doc;
    std::vector<CReceipt> lines = {Line(D(2024, 3, 1), YEN, CAT_FOOD, -U(500), QStringLiteral("パン；ATM"), CAT_SAVINGS,
                                        U(500)),
                                   Line(D(2024, 3, 2), YEN, CAT_FOOD, -U(100), QStringLiteral("b"))};
    lines[0].m_strInput = QStringLiteral("-500");
    Fill(doc, std::move(lines));
    // Extract scans lines [0, 2) and returns copies reshaped by which part matched; Describe
    // renders them for the comparison.
    const std::vector<CReceipt> result = CRegFinder::Extract(doc.Lines(), Criteria(-1, cat, text), 0, 2);
    QStringList described;
    for (const CReceipt& line : result)
        described.append(Describe(line));
    QCOMPARE(described, picked);
    // The typed amount text goes with amounts that changed.
    if (!result.empty())
        QCOMPARE(!result.front().m_strInput.isEmpty(), typedTextKept);
}

void TestRegFind::extractionStopsWhenCancelled()
{
    CCofferDoc doc;
    Fill(doc, Named({"a", "b"}));
    int nCalls = 0;
    bool bStopped = false;
    // The callback returns false on its first call, because ++nCalls gives 1, which is not < 1.
    // Extract therefore stops with nothing kept and sets bStopped.
    const auto stop = [&nCalls](int) { return ++nCalls < 1; };
    QVERIFY(CRegFinder::Extract(doc.Lines(), CPickCriteria(), 0, 2, stop, &bStopped).empty());
    QVERIFY(bStopped);
    // An empty callback never stops the scan. Empty criteria match both lines, and bStopped is
    // written back to false.
    QCOMPARE(CRegFinder::Extract(doc.Lines(), CPickCriteria(), 0, 2, {}, &bStopped).size(), std::size_t(2));
    QVERIFY(!bStopped);
}

void TestRegFind::historyEntries()
{
    CCofferDoc doc;
    Fill(doc, Named({"a"}));
    // The base currency's "\" is written as 円; an "any" part stays empty.
    QCOMPARE(Criteria(YEN, CAT_FOOD, QStringLiteral("牛乳"), true).HistoryEntry(doc.Currencies(), doc.Categories()),
             QStringLiteral("円\t食料\t@\t牛乳"));
    QCOMPARE(Criteria(USD, -1).HistoryEntry(doc.Currencies(), doc.Categories()), QStringLiteral("$\t\t\t"));
    // Whole-word alone is not a criterion, but any text is.
    QVERIFY(!Criteria(-1, -1, QString(), true).HasCriterion());
    QVERIFY(Criteria(-1, -1, QStringLiteral("x")).HasCriterion());
}

void TestRegFind::historyKeepsTenDistinct()
{
    CPickHistory history;
    // Eleven distinct entries go in. The newest goes first and the oldest ("0") drops off, leaving
    // "10" down to "1".
    for (int i = 0; i < 11; ++i)
        history.Add(QStringLiteral("\t\t\t%1").arg(i));
    QCOMPARE(history.Entries().size(), qsizetype(CPickHistory::MAX_ENTRIES));
    QCOMPARE(history.Entries().first(), QStringLiteral("\t\t\t10"));
    QCOMPARE(history.Entries().last(), QStringLiteral("\t\t\t1"));
    // A repeat moves to the top and is kept once.
    history.Add(QStringLiteral("\t\t\t5"));
    QCOMPARE(history.Entries().size(), qsizetype(CPickHistory::MAX_ENTRIES));
    QCOMPARE(history.Entries().count(QStringLiteral("\t\t\t5")), qsizetype(1));
    QCOMPARE(history.Entries().first(), QStringLiteral("\t\t\t5"));
    // A store holding more than ten gives ten.
    QCOMPARE(CPickHistory(QStringList(12, QStringLiteral("x"))).Entries().size(), qsizetype(CPickHistory::MAX_ENTRIES));
}

void TestRegFind::historyPartsAndMenuText_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("cur");
    QTest::addColumn<QString>("cat");
    QTest::addColumn<bool>("word");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("menu");

    // MenuText puts each non-empty part in brackets, followed by a space, and ends with the text.
    QTest::newRow("every part") << "円\t食料\t@\t牛乳" << "円" << "食料" << true << "牛乳" << "[円] [食料] [@] 牛乳";
    QTest::newRow("text alone") << "\t\t\t牛乳" << "" << "" << false << "牛乳" << "牛乳";
    QTest::newRow("category alone") << "\t食料\t\t" << "" << "食料" << false << "" << "[食料] ";
    // Parts splits only at the first three TABs, so a TAB inside the text stays. Parts missing
    // from a short entry read as empty, and whole-word reads as false.
    QTest::newRow("a TAB in the text stays in it") << "$\t\t\ta\tb" << "$" << "" << false << "a\tb" << "[$] a\tb";
    QTest::newRow("a stored entry cut short") << "円\t食料" << "円" << "食料" << false << "" << "[円] [食料] ";
}

void TestRegFind::historyPartsAndMenuText()
{
    QFETCH(QString, entry);
    QFETCH(QString, cur);
    QFETCH(QString, cat);
    QFETCH(bool, word);
    QFETCH(QString, text);
    QFETCH(QString, menu);
    const CPickHistory::SParts parts = CPickHistory::Parts(entry);
    QCOMPARE(parts.strCur, cur);
    QCOMPARE(parts.strCat, cat);
    QCOMPARE(parts.bWord, word);
    QCOMPARE(parts.strText, text);
    QCOMPARE(CPickHistory::MenuText(entry), menu);
}

void TestRegFind::balanceListRows()
{
    // The card line needs an account-type category, so one is appended to the new-ledger list, and
    // two currencies are set up for the USD lines.
    std::vector<CCategory> cats = CNewLedger::Categories();
    cats.emplace_back(ATTR_SPECIAL_ACCOUNT, QStringLiteral("カード"));
    CCofferDoc doc;
    support::Fill(doc,
                  {Line(D(2024, 1, 1), YEN, CAT_CARRY, U(100000), QStringLiteral("繰越")),
                   Line(D(2024, 1, 5), YEN, CAT_SAVINGS, -U(30000), QStringLiteral("みずほ（普通）")),
                   Line(D(2024, 1, 6), YEN, CAT_FOOD, -U(2000), QStringLiteral("パン；ゆうちょ"), CAT_SAVINGS, U(2000)),
                   Line(D(2024, 1, 7), YEN, CAT_SAVINGS, -U(5000), QStringLiteral("アコム")),
                   Line(D(2024, 1, 8), YEN, CAT_SAVINGS, -U(1000)),
                   Line(D(2024, 1, 9), YEN, CAT_SAVINGS, U(700), QStringLiteral("三井住友")),
                   Line(D(2024, 1, 10), YEN, CAT_SAVINGS, -U(700), QStringLiteral("三井住友")),
                   Line(D(2024, 1, 11), YEN, CAT_FOOD, -U(300), QStringLiteral("弁当；楽天"), CAT_CARD, U(300)),
                   Line(D(2024, 2, 1), USD, CAT_INCOME, U(50), QStringLiteral("給与")),
                   Line(D(2024, 2, 2), USD, CAT_SAVINGS, -U(20), QStringLiteral("Chase"))},
                  support::Currencies(2), cats);
    // Yen cash after all lines is 100000-30000-2000+2000-5000-1000+700-700-300+300 = 64000. Adding
    // each account then gives 69000, 70000, 100000, 98000 and 97700. The two 三井住友 lines cancel
    // out. USD is 50-20 = 30 on hand, plus Chase's 20, making 50.
    const CPickResult result(doc, CBalanceList::Build(doc, 0, doc.GetLineCount()));
    QStringList rows;
    for (int i = 0; i < result.Count(); ++i)
        rows.append(Row(result, i));
    // Per currency the carry-over line first, then the accounts by category and name in
    // Japanese collation (アコム before その他の before みずほ before ゆうちょ before kanji);
    // an account that came back to 0 is left out; balances run on through the list.
    const QStringList expected = {
        "24/ 1/11|繰越||\\64,000|",
        "       7|預貯金|\\5,000|\\69,000|アコム",
        "       8|預貯金|\\1,000|\\70,000|その他の預貯金",
        "       5|預貯金|\\30,000|\\100,000|みずほ",
        "       6|預貯金|-\\2,000|\\98,000|ゆうちょ",
        "      11|カード|-\\300|\\97,700|楽天",
        "24/ 2/ 2|繰越||$30.00|",
        "|預貯金|$20.00|$50.00|Chase",
    };
    QCOMPARE(rows, expected);
}

void TestRegFind::balanceListOfARange()
{
    CCofferDoc doc;
    Fill(doc, {Line(D(2024, 1, 1), YEN, CAT_CARRY, U(1000)), Line(D(2024, 1, 2), YEN, CAT_SAVINGS, -U(100), "A"),
               Line(D(2024, 1, 3), YEN, CAT_SAVINGS, -U(200), "B")});
    // Lines 1..1: the balance after line 1 and the one account it moved.
    const std::vector<CReceipt> list = CBalanceList::Build(doc, 1, 1);
    QCOMPARE(list.size(), std::size_t(2));
    QCOMPARE(Describe(list[0]), QStringLiteral("1 900 0 "));
    QCOMPARE(Describe(list[1]), QStringLiteral("14 100 0 A"));
}

void TestRegFind::balanceListWithoutAccountsOrCarryOver()
{
    // Without a carry-over category a ledger of plain expenses lists nothing.
    std::vector<CCategory> cats = CNewLedger::Categories();
    // With the carry-over category turned into a remark, the ledger has no carry-over line, and
    // its plain expenses move no account.
    cats[CAT_CARRY].m_nAttr = ATTR_REMARK;
    CCofferDoc doc;
    support::Fill(doc, Named({"a", "b"}), support::Currencies(1), cats);
    QVERIFY(CBalanceList::Build(doc, 0, doc.GetLineCount()).empty());
    // A start past the two lines also gives an empty list.
    QVERIFY(CBalanceList::Build(doc, 5, 3).empty());
}

QTEST_GUILESS_MAIN(TestRegFind)
#include "tst_regfind.moc"
