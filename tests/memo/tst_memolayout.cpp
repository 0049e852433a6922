// The memo view's calendar and list arithmetic, navigation and its limits.
#include "memo/DailyRec.h"
#include "memo/MemoLayout.h"

#include <QtTest>

namespace {

// Builds packed dates, including impossible days such as February 31, which the step tests rely
// on.
constexpr PackedDate D(int y, int m, int d)
{
    return MakeDate(y, m, d);
}

} // namespace

class TestMemoLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void calendarCells_data();
    void calendarCells();
    void cellOfOutsideTheGrid();
    void listFields_data();
    void listFields();
    void serialRoundTrip();
    void listShape_data();
    void listShape();
    void steps_data();
    void steps();
    void repeatedMonthStepsKeepTheDay();
    void columnTitles();
};

void TestMemoLayout::calendarCells_data()
{
    QTest::addColumn<PackedDate>("month");
    QTest::addColumn<PackedDate>("topLeft");
    QTest::addColumn<PackedDate>("bottomRight");
    QTest::addColumn<int>("firstRow");
    // The grid has seven columns and six rows. 2024-09-01 is a Sunday, so the top row is the whole
    // week before, the first lies in row 1, and the last cell is 2024-10-05.
    QTest::newRow("first on a Sunday shows the whole week before")
        << D(2024, 9, 1) << D(2024, 8, 25) << D(2024, 10, 5) << 1;
    // 2019-05-01 is a Wednesday, so the top row starts on the Sunday before, April 28.
    QTest::newRow("first on a Wednesday") << D(2019, 5, 1) << D(2019, 4, 28) << D(2019, 6, 8) << 0;
    QTest::newRow("first on a Saturday") << D(2026, 8, 1) << D(2026, 7, 26) << D(2026, 9, 5) << 0;
    // Leap February, with three January days before it, still fits the six rows and ends on March
    // 9.
    QTest::newRow("leap February") << D(2024, 2, 1) << D(2024, 1, 28) << D(2024, 3, 9) << 0;
}

void TestMemoLayout::calendarCells()
{
    QFETCH(PackedDate, month);
    QFETCH(PackedDate, topLeft);
    QFETCH(PackedDate, bottomRight);
    QFETCH(int, firstRow);
    // Column 6, row 5 is the last of the 42 cells.
    QCOMPARE(CMemoLayout::CellDate(month, 0, 0), topLeft);
    QCOMPARE(CMemoLayout::CellDate(month, 6, 5), bottomRight);
    QVERIFY(CMemoLayout::IsOtherMonth(month, topLeft));
    QVERIFY(CMemoLayout::IsOtherMonth(month, bottomRight));
    // The first of the month lies in its weekday's column, in the top row unless that row
    // is the whole week before.
    int nCol = -1;
    int nRow = -1;
    QVERIFY(CMemoLayout::CellOf(month, month, nCol, nRow));
    QCOMPARE(nRow, firstRow);
    // Columns follow DayOfWeek, with the Sunday at the top left in column 0.
    QCOMPARE(nCol, CDailyRec::DayOfWeek(DateYear(month), DateMonth(month), 1));
    QVERIFY(!CMemoLayout::IsOtherMonth(month, CMemoLayout::CellDate(month, nCol, nRow)));
}

void TestMemoLayout::cellOfOutsideTheGrid()
{
    int nCol = 0;
    int nRow = 0;
    // August 24 is one day before the top-left cell and October 6 one day after the bottom-right
    // cell, so CellOf refuses both.
    QVERIFY(!CMemoLayout::CellOf(D(2024, 9, 1), D(2024, 8, 24), nCol, nRow));
    QVERIFY(!CMemoLayout::CellOf(D(2024, 9, 1), D(2024, 10, 6), nCol, nRow));
    // September 30 is 36 days after August 25: row 36 / 7 = 5, column 36 % 7 = 1.
    QVERIFY(CMemoLayout::CellOf(D(2024, 9, 1), D(2024, 9, 30), nCol, nRow));
    QCOMPARE(QPoint(nCol, nRow), QPoint(1, 5));
}

void TestMemoLayout::listFields_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("field");
    // Column 0 holds the date in row 4 and the weekday in row 5.
    QTest::newRow("date") << 0 << 4 << int(MF_DATE);
    QTest::newRow("weekday") << 0 << 5 << int(MF_DAYNAME);
    QTest::newRow("weather") << 1 << 0 << int(MF_WEATHER);
    QTest::newRow("marks") << 1 << 1 << int(MF_MARKS);
    QTest::newRow("work") << 2 << 0 << int(MF_WORK);
    QTest::newRow("figures") << 2 << 1 << int(MF_FIGURES);
    QTest::newRow("overtime") << 3 << 0 << int(MF_OVERTIME);
    QTest::newRow("flags") << 3 << 1 << int(MF_FLAGS);
    // The times run from column 4 row 0 (MF_TIME0) to column 7 row 1 (MF_TIME7), and the comments
    // from column 8 to column 15, row 1.
    QTest::newRow("time 0") << 4 << 0 << int(MF_TIME0);
    QTest::newRow("time 7") << 7 << 1 << int(MF_TIME7);
    QTest::newRow("comment 0") << 8 << 0 << int(MF_COMMENT0);
    QTest::newRow("comment 15") << 15 << 1 << int(MF_COMMENT0 + 15);
    // Columns outside 0 to 15 give -2.
    QTest::newRow("beyond the columns") << 16 << 0 << -2;
    QTest::newRow("before the columns") << -1 << 0 << -2;
}

void TestMemoLayout::listFields()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, field);
    QCOMPARE(CMemoLayout::CellField(col, row), field);
}

void TestMemoLayout::serialRoundTrip()
{
    // The serial must round-trip at both limits and across a leap day.
    for (PackedDate date : {D(1960, 1, 1), D(2000, 2, 29), D(2059, 12, 31), D(2024, 3, 1)})
        QCOMPARE(CMemoLayout::FromSerial(CMemoLayout::Serial(date)), date);
    const PackedDate start = D(2024, 1, 1);
    // Each date takes two list rows, so rows 0 and 1 are both the start date.
    QCOMPARE(CMemoLayout::RowDate(start, 0), start);
    QCOMPARE(CMemoLayout::RowDate(start, 1), start);
    // Row 118 is day 59 after January 1, which in 2024 is February 29.
    QCOMPARE(CMemoLayout::RowDate(start, 2 * 59), D(2024, 2, 29));
    // December 31 is day 365 of leap 2024, so its first row is 730.
    QCOMPARE(CMemoLayout::RowOf(start, D(2024, 12, 31)), 2 * 365);
}

void TestMemoLayout::listShape_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QList<PackedDate>>("dates");
    QTest::addColumn<int>("shownLayout");
    QTest::addColumn<PackedDate>("start");
    QTest::addColumn<int>("rows");
    // The year layout shows the year of the date passed in, 2024-06-15, not that of the memos: 366
    // days times two rows is 732.
    QTest::newRow("year of a leap year") << int(ML_YEAR) << QList<PackedDate>{D(2020, 3, 1)} << int(ML_YEAR)
                                         << D(2024, 1, 1) << 732;
    // All days spans the first to the last memo inclusive: December 30 to January 2 is four days,
    // eight rows.
    QTest::newRow("all days from first to last memo")
        << int(ML_ALL) << QList<PackedDate>{D(2020, 12, 30), D(2021, 1, 2)} << int(ML_ALL) << D(2020, 12, 30) << 8;
    // With no memos to span, the shape falls back to the year layout.
    QTest::newRow("all days without memos is the year") << int(ML_ALL) << QList<PackedDate>{} << int(ML_YEAR)
                                                        << D(2024, 1, 1) << 732;
    // Month 0 and February 31 are skipped when the span is found, leaving January 1 to 3, which is
    // six rows.
    QTest::newRow("impossible dates bound nothing")
        << int(ML_ALL) << QList<PackedDate>{D(2019, 0, 5), D(2020, 1, 1), D(2020, 1, 3), D(2020, 2, 31)} << int(ML_ALL)
        << D(2020, 1, 1) << 6;
    QTest::newRow("only impossible dates is the year")
        << int(ML_ALL) << QList<PackedDate>{D(2019, 0, 5), D(2019, 4, 31)} << int(ML_YEAR) << D(2024, 1, 1) << 732;
    // Dates outside 1960 to 2059 are skipped too, so only 2020-01-01 bounds the span.
    QTest::newRow("dates beyond the limits bound nothing")
        << int(ML_ALL) << QList<PackedDate>{D(1959, 12, 31), D(2020, 1, 1), D(2060, 1, 1)} << int(ML_ALL)
        << D(2020, 1, 1) << 2;
}

void TestMemoLayout::listShape()
{
    QFETCH(int, layout);
    QFETCH(QList<PackedDate>, dates);
    QFETCH(int, shownLayout);
    QFETCH(PackedDate, start);
    QFETCH(int, rows);
    std::vector<CDailyRec> daily;
    for (PackedDate date : dates)
        daily.emplace_back(date);
    const CMemoLayout::SListShape shape = CMemoLayout::ListShape(layout, daily, D(2024, 6, 15));
    QCOMPARE(shape.nLayout, shownLayout);
    QCOMPARE(shape.start, start);
    QCOMPARE(shape.nRows, rows);
}

void TestMemoLayout::steps_data()
{
    QTest::addColumn<PackedDate>("target");
    QTest::addColumn<int>("step");
    QTest::addColumn<PackedDate>("next");
    QTest::addColumn<PackedDate>("cursor");
    // Steps are 0 for the previous year, 1 for the next year, 2 for the previous month and 3 for
    // the next month; 4 leaves the target as picked. The target may keep an impossible day such as
    // 2023-02-29, while CursorOf clamps it to the month's last real day.
    QTest::newRow("previous year") << D(2024, 2, 29) << 0 << D(2023, 2, 29) << D(2023, 2, 28);
    QTest::newRow("next year") << D(2024, 5, 10) << 1 << D(2025, 5, 10) << D(2025, 5, 10);
    QTest::newRow("previous month over January") << D(2024, 1, 31) << 2 << D(2023, 12, 31) << D(2023, 12, 31);
    QTest::newRow("next month onto a short month") << D(2024, 1, 31) << 3 << D(2024, 2, 31) << D(2024, 2, 29);
    QTest::newRow("next month over December") << D(2024, 12, 5) << 3 << D(2025, 1, 5) << D(2025, 1, 5);
    // A step that would leave the limits keeps the target unchanged.
    QTest::newRow("no year before the lower limit") << D(1960, 1, 1) << 0 << D(1960, 1, 1) << D(1960, 1, 1);
    QTest::newRow("no year after the upper limit") << D(2059, 12, 31) << 1 << D(2059, 12, 31) << D(2059, 12, 31);
    QTest::newRow("no month after the upper limit") << D(2059, 12, 31) << 3 << D(2059, 12, 31) << D(2059, 12, 31);
    QTest::newRow("date picked unchanged") << D(2026, 9, 22) << 4 << D(2026, 9, 22) << D(2026, 9, 22);
}

void TestMemoLayout::steps()
{
    QFETCH(PackedDate, target);
    QFETCH(int, step);
    QFETCH(PackedDate, next);
    QFETCH(PackedDate, cursor);
    const PackedDate stepped =
        CMemoLayout::StepTarget(target, step, CMemoLayout::LowerLimit(), CMemoLayout::UpperLimit());
    QCOMPARE(stepped, next);
    const PackedDate shown = CMemoLayout::CursorOf(stepped, CMemoLayout::LowerLimit(), CMemoLayout::UpperLimit());
    QCOMPARE(shown, cursor);
    // In every row the cursor must be a real day.
    QVERIFY(CDailyRec::IsRealDay(shown));
}

void TestMemoLayout::repeatedMonthStepsKeepTheDay()
{
    // Stepping January 31 forward keeps day 31 through February and March. So April shows the
    // cursor on April 30, yet the next step reaches May 31, not May 30.
    PackedDate target = D(2023, 1, 31);
    for (int i = 0; i < 3; ++i)
        target = CMemoLayout::StepTarget(target, 3, CMemoLayout::LowerLimit(), CMemoLayout::UpperLimit());
    QCOMPARE(target, D(2023, 4, 31));
    QCOMPARE(CMemoLayout::CursorOf(target, CMemoLayout::LowerLimit(), CMemoLayout::UpperLimit()), D(2023, 4, 30));
    target = CMemoLayout::StepTarget(target, 3, CMemoLayout::LowerLimit(), CMemoLayout::UpperLimit());
    QCOMPARE(CMemoLayout::CursorOf(target, CMemoLayout::LowerLimit(), CMemoLayout::UpperLimit()), D(2023, 5, 31));
}

void TestMemoLayout::columnTitles()
{
    const QStringList titles{QStringLiteral("日記")};
    // Columns 0 and 7 have fixed titles, and column 8 takes the first given title. A comment
    // column beyond the list gets a numbered default; with an empty list column 8 gets the default
    // without a number.
    QCOMPARE(CMemoLayout::ColumnTitle(0, titles), QStringLiteral("日付"));
    QCOMPARE(CMemoLayout::ColumnTitle(7, titles), QStringLiteral("時刻"));
    QCOMPARE(CMemoLayout::ColumnTitle(8, titles), QStringLiteral("日記"));
    QCOMPARE(CMemoLayout::ColumnTitle(9, titles), QStringLiteral("コメント1"));
    QCOMPARE(CMemoLayout::ColumnTitle(8, {}), QStringLiteral("コメント"));
}

QTEST_GUILESS_MAIN(TestMemoLayout)
#include "tst_memolayout.moc"
