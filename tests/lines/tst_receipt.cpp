/*
 * Unit tests for CReceipt, one ledger line: how it renders each column as text and parses typed
 * text back into its fields, how it reads converted amounts through an exchange table, and how it
 * clears a column or copies one from another line. Further tests split its description into tokens
 * and match it against search criteria. Lines are built with the Line helper on one fixed date,
 * against the default category list of CNewLedger and its currencies plus an added two-decimal
 * currency. Amounts are fixed-point with U units per currency unit, and the enum positions must
 * follow the order of the default category list.
 */
#include "model/NewLedger.h"
#include "model/Receipt.h"

#include <QTest>
#include <limits>

namespace {

// Positions in the default category list.
enum { REMARK = 0, CARRY = 1, INCOME = 2, FOOD = 3, OTHER = 13, DEPOSIT = 14, EXCHANGE = 15, BUDGET = 16 };
// Amounts are scaled by 10000: 6000 is 0.60, and 12345 * 1000 is 1234.50.
constexpr qint64 U = 10000; // one currency unit

const std::vector<CCategory>& Cats()
{
    // Built once and reused by every test.
    static const std::vector<CCategory> cats = CNewLedger::Categories();
    return cats;
}

const std::vector<CCurFmt>& Curs()
{
    static const std::vector<CCurFmt> curs = [] {
        std::vector<CCurFmt> list = CNewLedger::Currencies();
        // A "$" currency with 2 decimals is appended after the defaults; the tests expect it at
        // index 1, the currency they use as foreign.
        list.emplace_back(QStringLiteral("$"), 2, QStringLiteral("米ドル"));
        return list;
    }();
    return curs;
}

// Every line has the same date, so a date typed as a bare day resolves against it: "12" becomes
// the 12th of the same month.
CReceipt Line(int nCat, int nCat2, qint64 nAmount, qint64 nAmount2, int nCur = 0)
{
    CReceipt line;
    line.m_date = MakeDate(2020, 1, 10);
    line.m_nCat = std::uint8_t(nCat);
    line.m_nCat2 = std::uint8_t(nCat2);
    line.m_nAmount = nAmount;
    line.m_nAmount2 = nAmount2;
    line.m_nCur = std::uint8_t(nCur);
    return line;
}

QString Render(const std::vector<CDescToken>& tokens)
{
    QStringList parts;
    // Each token becomes start:length:code, the code in hex, joined by spaces; no tokens give an
    // empty string.
    for (const CDescToken& t : tokens)
        parts << QStringLiteral("%1:%2:%3").arg(t.m_nStart).arg(t.m_nLength).arg(t.m_nCode, 0, 16);
    return parts.join(u' ');
}

// An exchange table entry as far as a line reads it.
struct FakeExchg
{
    // Holds the converted value, scaled like other amounts; a negative value is money out.
    Amount m_nYen = 0;
};

} // namespace

// Lets CReceipt values pass through QTest data columns.
Q_DECLARE_METATYPE(CReceipt)

class TestReceipt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newLine();
    void dateText_data();
    void dateText();
    void categoryText_data();
    void categoryText();
    void amountText_data();
    void amountText();
    void convertedAmount();
    void setCategory_data();
    void setCategory();
    void setAmountText_data();
    void setAmountText();
    void setAmountEdges();
    void setDescriptionAndDate();
    void clearColumn_data();
    void clearColumn();
    void columnFromLine_data();
    void columnFromLine();
    void tokenize_data();
    void tokenize();
    void match_data();
    void match();
};

void TestReceipt::newLine()
{
    CReceipt line = Line(FOOD, DEPOSIT, -5 * U, 5 * U, 1);
    line.m_strDesc = QStringLiteral("x");
    line.m_nExchg = 3;
    line.m_nBudgetCat = 4;
    // Reset returns the line to its empty state: zero for date, flags, indexes and amounts, -1 for
    // both exchange indexes and the budget category, and empty strings.
    line.Reset();
    QCOMPARE(line.m_date, 0);
    QCOMPARE(line.m_nFlags, 0);
    // These fields are unsigned bytes, so a zero sum means each one is zero.
    QCOMPARE(line.m_nCur + line.m_nCat + line.m_nCat2, 0);
    QCOMPARE(line.m_nExchg, -1);
    QCOMPARE(line.m_nExchg2, -1);
    QCOMPARE(line.m_nBudgetCat, -1);
    QCOMPARE(line.m_nAmount + line.m_nAmount2 + line.m_nBalance, qint64(0));
    QVERIFY(line.m_strDesc.isEmpty() && line.m_strInput.isEmpty());
}

void TestReceipt::dateText_data()
{
    QTest::addColumn<int>("date");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    // The flags, not the date, choose the form: without a flag the cell is empty, RF_SAME_MONTH
    // gives the day right-aligned in eight characters, and RF_NEW_MONTH gives year, month and day.
    QTest::newRow("same day") << int(MakeDate(2020, 1, 5)) << 0 << QString();
    QTest::newRow("new day in the month") << int(MakeDate(2020, 1, 5)) << int(CReceipt::RF_SAME_MONTH)
                                          << QStringLiteral("       5");
    QTest::newRow("new month") << int(MakeDate(2020, 1, 5)) << int(CReceipt::RF_NEW_MONTH) << QStringLiteral("20/ 1/ 5");
    QTest::newRow("new month two digits") << int(MakeDate(2005, 12, 25)) << int(CReceipt::RF_NEW_MONTH)
                                          << QStringLiteral("05/12/25");
    // Day 0 drops the day and month 0 drops the month as well; a date of all zeros shows eight
    // dashes.
    QTest::newRow("whole month") << int(MakeDate(2020, 3, 0)) << int(CReceipt::RF_NEW_MONTH) << QStringLiteral("20/ 3");
    QTest::newRow("whole year") << int(MakeDate(2020, 0, 0)) << int(CReceipt::RF_NEW_MONTH) << QStringLiteral("20");
    QTest::newRow("no date") << int(MakeDate(0, 0, 0)) << int(CReceipt::RF_NEW_MONTH) << QStringLiteral("--------");
}

void TestReceipt::dateText()
{
    QFETCH(int, date);
    QFETCH(int, flags);
    QFETCH(QString, text);
    CReceipt line;
    line.m_date = date;
    line.m_nFlags = flags;
    QCOMPARE(line.GetColumnText(COL_DATE, Curs(), Cats(), false), text);
}

void TestReceipt::categoryText_data()
{
    QTest::addColumn<int>("cat");
    QTest::addColumn<int>("cat2");
    QTest::addColumn<QString>("text");
    QTest::newRow("main only") << int(FOOD) << 0 << QStringLiteral("食料");
    // The separator appears only when there is a counter category; category 0 and positions beyond
    // the list show as empty names.
    QTest::newRow("with counter") << int(FOOD) << int(DEPOSIT) << QStringLiteral("食料；預貯金");
    QTest::newRow("remark main shows nothing") << int(REMARK) << int(DEPOSIT) << QStringLiteral("；預貯金");
    QTest::newRow("position outside the list") << 200 << 201 << QStringLiteral("；");
}

void TestReceipt::categoryText()
{
    QFETCH(int, cat);
    QFETCH(int, cat2);
    QFETCH(QString, text);
    QCOMPARE(Line(cat, cat2, 0, 0).GetColumnText(COL_CATEGORY, Curs(), Cats(), false), text);
}

void TestReceipt::amountText_data()
{
    QTest::addColumn<CReceipt>("line");
    QTest::addColumn<bool>("symbol");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("account");

    CReceipt expense = Line(FOOD, 0, -1000 * U, 0);
    expense.m_nBalance = 123456 * U + 6000;
    // Decimals appear only when the fraction is non-zero (123456.60 but 1000); with the symbol,
    // the currency sign and thousands separators are added.
    QTest::newRow("expense") << expense << false << QStringLiteral("123456.60") << QString() << QStringLiteral("1000")
                             << QString();
    QTest::newRow("expense with symbol") << expense << true << QStringLiteral("\\123,456.60") << QString()
                                         << QStringLiteral("\\1,000") << QString();
    // A positive amount under an expense category shows in the in column, like income, and
    // negative income moves to out.
    QTest::newRow("refund of an expense") << Line(FOOD, 0, 500 * U, 0) << false << QStringLiteral("0")
                                          << QStringLiteral("500") << QString() << QString();
    QTest::newRow("income") << Line(INCOME, 0, 500 * U, 0) << false << QStringLiteral("0") << QStringLiteral("500")
                            << QString() << QString();
    QTest::newRow("negative income") << Line(INCOME, 0, -300 * U, 0) << false << QStringLiteral("0") << QString()
                                     << QStringLiteral("300") << QString();
    // A zero expense still shows 0 in out.
    QTest::newRow("zero expense shows in out") << Line(FOOD, 0, 0, 0) << false << QStringLiteral("0") << QString()
                                               << QStringLiteral("0") << QString();
    // An account category shows its amount signed in the account column, not in in or out.
    QTest::newRow("account signed") << Line(DEPOSIT, 0, -1000 * U, 0) << false << QStringLiteral("0") << QString()
                                    << QString() << QStringLiteral("-1000");
    // With a counter account, the main amount goes to in/out and amount 2 to the account column.
    QTest::newRow("expense from deposit") << Line(FOOD, DEPOSIT, -1000 * U, 1000 * U) << false << QStringLiteral("0")
                                          << QString() << QStringLiteral("1000") << QStringLiteral("1000");
    // On a carry-over line a negative amount 2 appears in out as a difference, and a zero one
    // shows nothing.
    CReceipt carry = Line(CARRY, 0, 50000 * U, -200 * U);
    carry.m_nBalance = 50000 * U;
    QTest::newRow("carry-over difference") << carry << false << QStringLiteral("50000") << QString()
                                           << QStringLiteral("200") << QString();
    QTest::newRow("carry-over without difference") << Line(CARRY, 0, 0, 0) << false << QStringLiteral("0")
                                                   << QString() << QString() << QString();
    // A remark line with zero amounts leaves all four columns empty, the balance included, where
    // other lines show 0.
    QTest::newRow("empty remark line") << Line(REMARK, 0, 0, 0) << false << QString() << QString() << QString()
                                       << QString();
    // Currency 1 formats with its own sign and two decimals: -12345000 shows as 1,234.50 out.
    QTest::newRow("foreign currency") << Line(FOOD, 0, -12345 * 1000, 0, 1) << true << QStringLiteral("$0.00")
                                      << QString() << QStringLiteral("$1,234.50") << QString();
    // A currency index outside the list falls back to the base currency's sign, still showing the
    // non-zero fraction.
    QTest::newRow("currency outside the list") << Line(FOOD, 0, -12345 * 1000, 0, 9) << true << QStringLiteral("\\0")
                                               << QString() << QStringLiteral("\\1,234.50") << QString();
}

void TestReceipt::amountText()
{
    QFETCH(CReceipt, line);
    QFETCH(bool, symbol);
    QFETCH(QString, balance);
    QFETCH(QString, in);
    QFETCH(QString, out);
    QFETCH(QString, account);
    QCOMPARE(line.GetColumnText(COL_BALANCE, Curs(), Cats(), symbol), balance);
    QCOMPARE(line.GetColumnText(COL_IN, Curs(), Cats(), symbol), in);
    QCOMPARE(line.GetColumnText(COL_OUT, Curs(), Cats(), symbol), out);
    QCOMPARE(line.GetColumnText(COL_ACCOUNT, Curs(), Cats(), symbol), account);
}

void TestReceipt::convertedAmount()
{
    // The line's m_nExchg picks the table entry for the main amount, and m_nExchg2 the one for
    // amount 2.
    const std::vector<FakeExchg> table = {{0}, {-1500 * U}, {+700 * U}};
    CReceipt line = Line(FOOD, DEPOSIT, -10 * U, 10 * U, 1);
    line.m_nExchg = 1;
    line.m_nExchg2 = 7; // beyond the table: the own amount stays

    Amount value = 0;
    // GetAmount returns flags with the value: 0x80000000 plus the table index (1 here) for a
    // converted value, 0x40000000 for the line's own amount, and 0 for the in column, where this
    // expense shows nothing.
    QCOMPARE(line.GetAmount(COL_OUT, Cats(), value, CYenTable::Of(table)), 0x80000001u);
    QCOMPARE(value, 1500 * U);
    QCOMPARE(line.GetAmount(COL_ACCOUNT, Cats(), value, CYenTable::Of(table)), 0x40000000u);
    QCOMPARE(value, 10 * U);
    QCOMPARE(line.GetAmount(COL_IN, Cats(), value, CYenTable::Of(table)), 0u);
    // Without a table, the out column reads the line's own amount.
    QCOMPARE(line.GetAmount(COL_OUT, Cats(), value), 0x40000000u);
    QCOMPARE(value, 10 * U);
    // Converted values are written in the base currency.
    QCOMPARE(line.GetColumnText(COL_OUT, Curs(), Cats(), true, CYenTable::Of(table)), QStringLiteral("\\1,500"));

    // A converted out-column value that is money in reads "+".
    line.m_nExchg = 2;
    QCOMPARE(line.GetColumnText(COL_OUT, Curs(), Cats(), true, CYenTable::Of(table)), QStringLiteral("+\\700"));
    QCOMPARE(line.GetColumnText(COL_OUT, Curs(), Cats(), false, CYenTable::Of(table)), QStringLiteral("+700"));
    // The table holds +700, which is money in, so the out value is -700 and the flag carries index
    // 2.
    QCOMPARE(line.GetAmount(COL_OUT, Cats(), value, CYenTable::Of(table)), 0x80000002u);
    QCOMPARE(value, -700 * U);
}

void TestReceipt::setCategory_data()
{
    QTest::addColumn<CReceipt>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("cat");
    QTest::addColumn<int>("cat2");
    QTest::addColumn<qint64>("amount2");

    const CReceipt food = Line(FOOD, 0, -500 * U, 0);
    // A counter added while amount 2 is zero takes the negated main amount: -500 gives +500.
    QTest::newRow("counter gets the opposite amount") << food << QStringLiteral("食料；預貯金") << true << int(FOOD)
                                                      << int(DEPOSIT) << 500 * U;
    // The ASCII comma and the ASCII semicolon both separate, as well as the full-width semicolon.
    QTest::newRow("half-width comma") << food << QStringLiteral("その他,預貯金") << true << int(OTHER) << int(DEPOSIT)
                                      << 500 * U;
    // Refused text leaves the categories and amount 2 as they were.
    QTest::newRow("empty name after separator") << food << QStringLiteral("食料；") << false << int(FOOD) << 0
                                                << qint64(0);
    QTest::newRow("unknown main") << food << QStringLiteral("外食") << false << int(FOOD) << 0 << qint64(0);
    QTest::newRow("unknown counter") << food << QStringLiteral("食料;現金") << false << int(FOOD) << 0 << qint64(0);
    // Empty text selects category 0 and drops the counter along with its amount.
    QTest::newRow("empty is the remark category") << Line(FOOD, DEPOSIT, -500 * U, 500 * U) << QString() << true
                                                  << int(REMARK) << 0 << qint64(0);
    QTest::newRow("dropping the counter clears amount 2") << Line(FOOD, DEPOSIT, -500 * U, 500 * U)
                                                          << QStringLiteral("その他") << true << int(OTHER) << 0
                                                          << qint64(0);
    // A non-zero amount 2 is kept even when it is not the negated main amount.
    QTest::newRow("a set amount 2 is kept") << Line(FOOD, DEPOSIT, -500 * U, 300 * U)
                                            << QStringLiteral("食料；預貯金") << true << int(FOOD) << int(DEPOSIT)
                                            << 300 * U;
    // Names are compared exactly, without trimming spaces.
    QTest::newRow("name with a trailing space is another name") << food << QStringLiteral("食料 ") << false
                                                                << int(FOOD) << 0 << qint64(0);
}

void TestReceipt::setCategory()
{
    QFETCH(CReceipt, line);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, cat);
    QFETCH(int, cat2);
    QFETCH(qint64, amount2);
    QCOMPARE(line.SetColumnText(COL_CATEGORY, text, Cats()), ok);
    QCOMPARE(int(line.m_nCat), cat);
    QCOMPARE(int(line.m_nCat2), cat2);
    QCOMPARE(line.m_nAmount2, amount2);
}

void TestReceipt::setAmountText_data()
{
    QTest::addColumn<CReceipt>("line");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<qint64>("amount2");

    const CReceipt expense = Line(FOOD, 0, -1000 * U, 0);
    // For an expense the in column stores a positive amount and the out column a negative one, so
    // typing into the other column switches the sign.
    QTest::newRow("in column of an expense") << expense << int(COL_IN) << QStringLiteral("500") << true << 500 * U
                                             << qint64(0);
    QTest::newRow("out column of an expense") << expense << int(COL_OUT) << QStringLiteral("500") << true << -500 * U
                                              << qint64(0);
    // A negative entry in out becomes money in: -20 is stored as +20.
    QTest::newRow("negative in the out column") << expense << int(COL_OUT) << QStringLiteral("-20") << true << 20 * U
                                                << qint64(0);
    // The text is evaluated as an expression, full-width digits and × included: 3 × 200 gives 600
    // out.
    QTest::newRow("expression") << expense << int(COL_OUT) << QStringLiteral("３×２００") << true << -600 * U
                                << qint64(0);
    // On refusal both amounts and m_strInput stay as they were.
    QTest::newRow("not an amount") << expense << int(COL_OUT) << QStringLiteral("abc") << false << -1000 * U
                                   << qint64(0);
    QTest::newRow("no account amount on the line") << expense << int(COL_ACCOUNT) << QStringLiteral("5") << false
                                                   << -1000 * U << qint64(0);
    // The balance can be typed only on a carry-over line, where it sets the amount.
    QTest::newRow("balance of an expense") << expense << int(COL_BALANCE) << QStringLiteral("5") << false
                                           << -1000 * U << qint64(0);
    QTest::newRow("balance of a carry-over") << Line(CARRY, 0, 100 * U, 0) << int(COL_BALANCE) << QStringLiteral("5")
                                             << true << 5 * U << qint64(0);

    const CReceipt fromDeposit = Line(FOOD, DEPOSIT, -1000 * U, 1000 * U);
    // With a counter account, out sets only the main amount and account only amount 2.
    QTest::newRow("main amount only") << fromDeposit << int(COL_OUT) << QStringLiteral("2000") << true << -2000 * U
                                      << 1000 * U;
    QTest::newRow("counter amount only") << fromDeposit << int(COL_ACCOUNT) << QStringLiteral("800") << true
                                         << -1000 * U << 800 * U;
    // Here the counter is the expense: 300 typed into in becomes its amount 2 as money in (+300),
    // while the main 1000 stays.
    QTest::newRow("switch moves the counter amount")
        << Line(DEPOSIT, FOOD, 1000 * U, -1000 * U) << int(COL_IN) << QStringLiteral("300") << true << 1000 * U
        << 300 * U;
    // When both categories show in one column, equal or opposite amounts move together and keep
    // their relation; otherwise only the main amount changes, so 100/30 becomes 50/30.
    QTest::newRow("both in one column, equal") << Line(INCOME, INCOME, 100 * U, 100 * U) << int(COL_IN)
                                               << QStringLiteral("300") << true << 300 * U << 300 * U;
    QTest::newRow("both in one column, opposite") << Line(DEPOSIT, DEPOSIT, 1000 * U, -1000 * U) << int(COL_ACCOUNT)
                                                  << QStringLiteral("50") << true << 50 * U << -50 * U;
    QTest::newRow("both in one column, unrelated") << Line(DEPOSIT, DEPOSIT, 100 * U, 30 * U) << int(COL_ACCOUNT)
                                                   << QStringLiteral("50") << true << 50 * U << 30 * U;
}

void TestReceipt::setAmountText()
{
    QFETCH(CReceipt, line);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, amount);
    QFETCH(qint64, amount2);
    // m_strInput is preset so the test can see it cleared exactly when the text is accepted.
    line.m_strInput = QStringLiteral("typed");
    QCOMPARE(line.SetColumnText(kind, text, Cats()), ok);
    QCOMPARE(line.m_nAmount, amount);
    QCOMPARE(line.m_nAmount2, amount2);
    QCOMPARE(line.m_strInput.isEmpty(), ok);
}

void TestReceipt::setAmountEdges()
{
    // Without switching a value for the other column is refused.
    CReceipt expense = Line(FOOD, 0, -1000 * U, 0);
    // The last argument allows switching columns; with it false, the in column of an expense is
    // refused.
    QVERIFY(!expense.SetAmount(COL_IN, 500 * U, Cats(), false));
    QCOMPARE(expense.m_nAmount, -1000 * U);
    // The date is no amount column even when switching is allowed.
    QVERIFY(!expense.SetAmount(COL_DATE, 500 * U, Cats(), true));

    // The most negative amount negates to itself instead of overflowing.
    const Amount nMin = std::numeric_limits<Amount>::min();
    QVERIFY(expense.SetAmount(COL_OUT, nMin, Cats(), true));
    QCOMPARE(expense.m_nAmount, nMin);
}

void TestReceipt::setDescriptionAndDate()
{
    CReceipt line = Line(FOOD, 0, 0, 0);
    line.m_nFlags = CReceipt::RF_RAW_TEXT | CReceipt::RF_NEW_MONTH;
    // Setting the description clears RF_RAW_TEXT and keeps the other flags.
    QVERIFY(line.SetColumnText(COL_DESCRIPTION, QStringLiteral("パン"), Cats()));
    QCOMPARE(line.m_strDesc, QStringLiteral("パン"));
    QCOMPARE(line.m_nFlags, int(CReceipt::RF_NEW_MONTH));

    // A bare day takes year and month from the line's current date.
    QVERIFY(line.SetColumnText(COL_DATE, QStringLiteral("12"), Cats()));
    QCOMPARE(line.m_date, MakeDate(2020, 1, 12));
    // An impossible date is refused, and the old date stays.
    QVERIFY(!line.SetColumnText(COL_DATE, QStringLiteral("2020/2/30"), Cats()));
    QCOMPARE(line.m_date, MakeDate(2020, 1, 12));
}

void TestReceipt::clearColumn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<CReceipt>("after");

    CReceipt before = Line(INCOME, DEPOSIT, 500 * U, -500 * U);
    before.m_strDesc = QStringLiteral("給与");
    before.m_nFlags = CReceipt::RF_RAW_TEXT;

    // The date cannot be cleared, and out is no column of this income line, which shows in in.
    QTest::newRow("date") << int(COL_DATE) << false << before;
    CReceipt after = before;
    // Clearing the category sets both categories to 0 but keeps amount 2.
    after.m_nCat = after.m_nCat2 = 0;
    QTest::newRow("category") << int(COL_CATEGORY) << true << after;
    after = before;
    after.m_strDesc.clear();
    // Clearing the description also resets the flags, RF_RAW_TEXT here.
    after.m_nFlags = 0;
    QTest::newRow("description") << int(COL_DESCRIPTION) << true << after;
    after = before;
    after.m_nAmount = 0;
    QTest::newRow("in") << int(COL_IN) << true << after;
    after = before;
    after.m_nAmount2 = 0;
    QTest::newRow("account") << int(COL_ACCOUNT) << true << after;
    QTest::newRow("out is no column of the line") << int(COL_OUT) << false << before;
}

void TestReceipt::clearColumn()
{
    QFETCH(int, kind);
    QFETCH(bool, ok);
    QFETCH(CReceipt, after);
    CReceipt line = Line(INCOME, DEPOSIT, 500 * U, -500 * U);
    line.m_strDesc = QStringLiteral("給与");
    line.m_nFlags = CReceipt::RF_RAW_TEXT;
    QCOMPARE(line.ClearColumn(kind, Cats()), ok);
    QCOMPARE(int(line.m_nCat), int(after.m_nCat));
    QCOMPARE(int(line.m_nCat2), int(after.m_nCat2));
    QCOMPARE(line.m_nAmount, after.m_nAmount);
    QCOMPARE(line.m_nAmount2, after.m_nAmount2);
    QCOMPARE(line.m_strDesc, after.m_strDesc);
    QCOMPARE(line.m_nFlags, after.m_nFlags);
}

void TestReceipt::columnFromLine_data()
{
    QTest::addColumn<CReceipt>("line");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("srcKind");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<CReceipt>("after");

    const CReceipt income = Line(INCOME, 0, 500 * U, 0);
    CReceipt after;

    after = income;
    after.m_strDesc = QStringLiteral("ドル払い");
    QTest::newRow("description from description") << income << int(COL_DESCRIPTION) << int(COL_DESCRIPTION) << true
                                                  << after;
    // From an amount cell the description takes the source's formatted text with its sign: -10 in
    // currency 1 gives "$10.00".
    after.m_strDesc = QStringLiteral("$10.00");
    QTest::newRow("description from an amount cell") << income << int(COL_DESCRIPTION) << int(COL_OUT) << true
                                                     << after;
    after = income;
    after.m_nCat = FOOD;
    after.m_nCat2 = DEPOSIT;
    // Copying the category takes both categories and, as in setCategory, the negated main amount
    // as amount 2: 500 gives -500.
    after.m_nAmount2 = -500 * U;
    QTest::newRow("category from category") << income << int(COL_CATEGORY) << int(COL_CATEGORY) << true << after;
    // A source column of another kind is refused unless the target is the description.
    QTest::newRow("category from date") << income << int(COL_CATEGORY) << int(COL_DATE) << false << income;
    after = income;
    after.m_date = MakeDate(2021, 6, 1);
    QTest::newRow("date from date") << income << int(COL_DATE) << int(COL_DATE) << true << after;
    QTest::newRow("date from description") << income << int(COL_DATE) << int(COL_DESCRIPTION) << false << income;
    after = income;
    // Pasting out stores the source's out value with its sign (-10) and takes its currency.
    after.m_nAmount = -10 * U;
    after.m_nCur = 1;
    QTest::newRow("out amount switches and takes the currency") << income << int(COL_OUT) << int(COL_OUT) << true
                                                                << after;
    after = income;
    // Pasting in from a source with nothing in in stores 0 along with the currency, while a
    // description pasted into out is refused.
    after.m_nAmount = 0;
    after.m_nCur = 1;
    QTest::newRow("absent amount stores 0 in place") << income << int(COL_IN) << int(COL_IN) << true << after;
    QTest::newRow("absent amount does not switch") << income << int(COL_OUT) << int(COL_DESCRIPTION) << false
                                                   << income;
    // A balance pasted onto a line that is not a carry-over is accepted yet changes nothing.
    QTest::newRow("balance over a line that cannot take it") << income << int(COL_BALANCE) << int(COL_BALANCE) << true
                                                             << income;
    // A carry-over takes the source balance, 777, as its amount, along with the source currency.
    after = Line(CARRY, 0, 777 * U, 0, 1);
    QTest::newRow("balance into a carry-over") << Line(CARRY, 0, 100 * U, 0) << int(COL_BALANCE) << int(COL_BALANCE)
                                               << true << after;
}

void TestReceipt::columnFromLine()
{
    QFETCH(CReceipt, line);
    QFETCH(int, kind);
    QFETCH(int, srcKind);
    QFETCH(bool, ok);
    QFETCH(CReceipt, after);

    CReceipt src = Line(FOOD, DEPOSIT, -10 * U, 10 * U, 1);
    src.m_date = MakeDate(2021, 6, 1);
    src.m_nBalance = 777 * U;
    src.m_strDesc = QStringLiteral("ドル払い");

    QCOMPARE(line.SetColumnFromLine(kind, srcKind, src, Curs(), Cats()), ok);
    QCOMPARE(line.m_date, after.m_date);
    QCOMPARE(int(line.m_nCur), int(after.m_nCur));
    QCOMPARE(int(line.m_nCat), int(after.m_nCat));
    QCOMPARE(int(line.m_nCat2), int(after.m_nCat2));
    QCOMPARE(line.m_nAmount, after.m_nAmount);
    QCOMPARE(line.m_nAmount2, after.m_nAmount2);
    QCOMPARE(line.m_strDesc, after.m_strDesc);
}

void TestReceipt::tokenize_data()
{
    // Positions and lengths count characters; each separator becomes a one-character token, with
    // the same code for its full-width and ASCII forms.
    QTest::addColumn<QString>("desc");
    QTest::addColumn<int>("cat2");
    QTest::addColumn<QString>("tokens");

    // Main category 食料 (3), counter 預貯金 (14 = 0x0e).
    QTest::newRow("heading, parentheses and counter part")
        << QStringLiteral("パン（牛乳，卵）；ATM") << int(DEPOSIT)
        << QStringLiteral("0:2:1203 2:1:8028 3:2:1103 5:1:802c 6:1:1103 7:1:8029 8:1:803b 9:3:200e");
    // Without a counter category, the item of the counter part gets code 0.
    QTest::newRow("no counter category")
        << QStringLiteral("パン（牛乳，卵）；ATM") << 0
        << QStringLiteral("0:2:1203 2:1:8028 3:2:1103 5:1:802c 6:1:1103 7:1:8029 8:1:803b 9:3:0");
    // The quantity after × is a token of its own.
    QTest::newRow("quantity") << QStringLiteral("りんご×3") << 0 << QStringLiteral("0:3:1003 3:1:802a 4:1:1803");
    // A quantity ends at the next separator, here the comma.
    QTest::newRow("quantity ends at the next separator")
        << QStringLiteral("a*2,b") << 0 << QStringLiteral("0:1:1003 1:1:802a 2:1:1803 3:1:802c 4:1:1003");
    // Each unclosed parenthesis is closed by a zero-length token at 0:0, placed after the part
    // separator and before the counter item.
    QTest::newRow("unclosed parentheses closed by the part")
        << QStringLiteral("a(b(c;d") << int(DEPOSIT)
        << QStringLiteral("0:1:1203 1:1:8028 2:1:1303 3:1:8028 4:1:1103 5:1:803b 0:0:8029 0:0:8029 6:1:200e");
    // Only the first part separator moves to the counter part; the item after a second one gets
    // code 0.
    QTest::newRow("second part separator ends the categories")
        << QStringLiteral("a;b;c") << int(DEPOSIT) << QStringLiteral("0:1:1003 1:1:803b 2:1:200e 3:1:803b 4:1:0");
    // Items are trimmed at both ends but keep inner spaces: "a b" starts at 2 with length 3.
    QTest::newRow("spaces around items") << QStringLiteral("  a b  ；  c ") << int(DEPOSIT)
                                         << QStringLiteral("2:3:1003 7:1:803b 10:1:200e");
    QTest::newRow("arrows") << QStringLiteral("a⇒b⇔c") << 0 << QStringLiteral("0:1:1003 1:1:803e 2:1:1003 3:1:803c 4:1:1003");
    // A closer without an opener is still a separator token, and the items around it keep their
    // code.
    QTest::newRow("closing without opening") << QStringLiteral("a)b") << 0
                                             << QStringLiteral("0:1:1003 1:1:8029 2:1:1003");
    QTest::newRow("separators only") << QStringLiteral("**") << 0 << QStringLiteral("0:1:802a 1:1:802a");
    // An empty description gives no tokens.
    QTest::newRow("empty") << QString() << 0 << QString();
    // Lengths are not capped at 255: the first item spans all 300 characters.
    QTest::newRow("beyond 255 characters") << QString(300, u'x') + QStringLiteral("；y") << int(DEPOSIT)
                                           << QStringLiteral("0:300:1003 300:1:803b 301:1:200e");
}

void TestReceipt::tokenize()
{
    QFETCH(QString, desc);
    QFETCH(int, cat2);
    QFETCH(QString, tokens);
    CReceipt line = Line(FOOD, cat2, 0, 0);
    line.m_strDesc = desc;
    QCOMPARE(Render(line.Tokenize()), tokens);
}

void TestReceipt::match_data()
{
    QTest::addColumn<int>("cat2");
    QTest::addColumn<int>("cur");
    QTest::addColumn<int>("cat");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("desc");

    const QString desc = QStringLiteral("パン（牛乳，卵）；ATM");

    // The line: currency 1, main category 食料.
    QTest::newRow("other currency") << int(DEPOSIT) << 0 << -1 << QString() << false << 0 << desc;
    // A match returns 3 with no category given, 1 for the main category, 2 for the counter
    // category, and 0 for no match.
    QTest::newRow("any line") << int(DEPOSIT) << -1 << -1 << QString() << false << 3 << desc;
    QTest::newRow("text found") << int(DEPOSIT) << 1 << -1 << QStringLiteral("牛") << false << 3 << desc;
    QTest::newRow("text absent") << int(DEPOSIT) << 1 << -1 << QStringLiteral("米") << false << 0 << desc;
    // A whole-item match must start and end at item boundaries, yet may span several items and the
    // separator between them.
    QTest::newRow("whole item") << int(DEPOSIT) << -1 << -1 << QStringLiteral("牛乳") << true << 3 << desc;
    QTest::newRow("whole items") << int(DEPOSIT) << -1 << -1 << QStringLiteral("牛乳，卵") << true << 3 << desc;
    QTest::newRow("start of an item only") << int(DEPOSIT) << -1 << -1 << QStringLiteral("牛") << true << 0 << desc;
    QTest::newRow("end of an item only") << int(DEPOSIT) << -1 << -1 << QStringLiteral("乳") << true << 0 << desc;
    // With a category given, the text must lie in that category's part; text in the other part
    // gives 0.
    QTest::newRow("main part") << int(DEPOSIT) << -1 << int(FOOD) << QStringLiteral("パン") << false << 1 << desc;
    QTest::newRow("main category, text in counter part") << int(DEPOSIT) << -1 << int(FOOD) << QStringLiteral("ATM")
                                                         << false << 0 << desc;
    QTest::newRow("counter part") << int(DEPOSIT) << -1 << int(DEPOSIT) << QStringLiteral("ATM") << false << 2 << desc;
    QTest::newRow("counter category, text in main part")
        << int(DEPOSIT) << -1 << int(DEPOSIT) << QStringLiteral("パン") << false << 0 << desc;
    // Empty text with the counter category matches as long as the line has that counter.
    QTest::newRow("counter category, empty text") << int(DEPOSIT) << -1 << int(DEPOSIT) << QString() << false << 2 << desc;
    QTest::newRow("whole item in the counter part") << int(DEPOSIT) << -1 << int(DEPOSIT) << QStringLiteral("ATM")
                                                    << true << 2 << desc;
    QTest::newRow("other category") << int(DEPOSIT) << -1 << int(OTHER) << QString() << false << 0 << desc;
    // Without a part separator, the line still matches either its main or its counter category.
    QTest::newRow("counter category without part separator")
        << int(DEPOSIT) << -1 << int(DEPOSIT) << QString() << false << 2 << QStringLiteral("ATM（振込）");
    QTest::newRow("main category without part separator")
        << int(DEPOSIT) << -1 << int(FOOD) << QStringLiteral("振込") << false << 1 << QStringLiteral("ATM（振込）");
    // A line without a counter category never matches a counter category.
    QTest::newRow("no counter category") << 0 << -1 << int(DEPOSIT) << QString() << false << 0 << desc;
    // A line without counter category has no counter part for 備考 (category 0) to match.
    QTest::newRow("remark, no counter category") << 0 << -1 << int(REMARK) << QString() << false << 0 << desc;
    // Every occurrence is tried: the first one may fail the item or the part rule.
    QTest::newRow("whole item at a later occurrence")
        << int(DEPOSIT) << -1 << -1 << QStringLiteral("牛乳") << true << 3 << QStringLiteral("牛乳パン，牛乳");
    QTest::newRow("whole item nowhere") << int(DEPOSIT) << -1 << -1 << QStringLiteral("牛乳") << true << 0
                                        << QStringLiteral("牛乳パン，牛乳瓶");
    // The first ATM lies in the main part, so only the second satisfies the counter category.
    QTest::newRow("counter part at a later occurrence")
        << int(DEPOSIT) << -1 << int(DEPOSIT) << QStringLiteral("ATM") << false << 2 << QStringLiteral("ATM；ATM");
    // With the main category the first occurrence already matches.
    QTest::newRow("main part at the first occurrence")
        << int(DEPOSIT) << -1 << int(FOOD) << QStringLiteral("ATM") << false << 1 << QStringLiteral("ATM；ATM");
    // The first ATM in the counter part is only the start of an item; the second is a whole one.
    QTest::newRow("whole item of the counter part after a partial one")
        << int(DEPOSIT) << -1 << int(DEPOSIT) << QStringLiteral("ATM") << true << 2 << QStringLiteral("パン；ATM手数料，ATM");
}

void TestReceipt::match()
{
    QFETCH(int, cat2);
    QFETCH(int, cur);
    QFETCH(int, cat);
    QFETCH(QString, text);
    QFETCH(bool, whole);
    QFETCH(int, result);
    QFETCH(QString, desc);
    // Currency 1 and main category FOOD are fixed; only the counter category and the description
    // vary by row.
    CReceipt line = Line(FOOD, cat2, -5 * U, 5 * U, 1);
    line.m_strDesc = desc;
    QCOMPARE(line.Match(cur, cat, text, whole), result);
}

QTEST_GUILESS_MAIN(TestReceipt)
#include "tst_receipt.moc"
