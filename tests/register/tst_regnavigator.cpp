/*
 * Tests CRegNavigator's date arithmetic on packed dates without a window, with the ledger's first
 * and last dated lines fixed as kMin and kMax. Step moves a target by a month or a year and holds
 * it against that range. PeriodDateFor pulls a target into the range for month and year views, and
 * StartDate picks where the steps begin. The picker helpers convert to calendar dates, and
 * NextError walks the error marks cell by cell. Text prints year/month/day, so day numbers past a
 * month's end show as they are.
 */
#include "model/ColumnKind.h"
#include "model/Receipt.h"
#include "register/RegColumns.h"
#include "register/RegNavigator.h"
#include "summary/PeriodMode.h"

#include <QTest>

namespace {

constexpr PackedDate D(int y, int m, int d)
{
    return MakeDate(y, m, d);
}

QString Text(PackedDate date)
{
    return QStringLiteral("%1/%2/%3").arg(DateYear(date)).arg(DateMonth(date)).arg(DateDay(date));
}

// The ledger's dated lines run from 2023/1/10 to 2024/6/10.
constexpr PackedDate kMin = D(2023, 1, 10);
constexpr PackedDate kMax = D(2024, 6, 10);

} // namespace

// The register's moves without a window: the steps of the target date, the period they show,
// the picker's dates and the next-error scan.
class TestRegNavigator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void step_data();
    void step();
    void repeatedStepsKeepTheDay();
    void periodDate_data();
    void periodDate();
    void startDate();
    void pickerDates();
    void nextError_data();
    void nextError();
};

void TestRegNavigator::step_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<PackedDate>("target");
    QTest::addColumn<PackedDate>("expected");

    using N = CRegNavigator;
    QTest::newRow("next month") << int(N::STEP_NEXT_MONTH) << D(2024, 3, 15) << D(2024, 4, 15);
    QTest::newRow("next month from December") << int(N::STEP_NEXT_MONTH) << D(2023, 12, 31) << D(2024, 1, 31);
    // Step keeps the day number even when the month lacks it, so 1/31 becomes 2/31; only
    // CalendarDate clamps it.
    QTest::newRow("next month into a short month keeps the day")
        << int(N::STEP_NEXT_MONTH) << D(2024, 1, 31) << D(2024, 2, 31);
    // A target already after kMax does not move forward, while one on kMax moves a month out past
    // it.
    QTest::newRow("next month past the last line stays") << int(N::STEP_NEXT_MONTH) << D(2024, 7, 15) << D(2024, 7, 15);
    QTest::newRow("next month at the last line steps out") << int(N::STEP_NEXT_MONTH) << kMax << D(2024, 7, 10);
    // Before kMin, the target jumps to kMin's month when its day falls after the 10th (20 gives
    // 2023/1/20). Otherwise it jumps to the month after (5 gives 2023/2/5), so the result never
    // lies before kMin.
    QTest::newRow("next month before the first line, later day: min's month")
        << int(N::STEP_NEXT_MONTH) << D(2022, 5, 20) << D(2023, 1, 20);
    QTest::newRow("next month before the first line, earlier day: one further")
        << int(N::STEP_NEXT_MONTH) << D(2022, 5, 5) << D(2023, 2, 5);
    QTest::newRow("previous month from January") << int(N::STEP_PREV_MONTH) << D(2024, 1, 15) << D(2023, 12, 15);
    QTest::newRow("previous month at the first line stays") << int(N::STEP_PREV_MONTH) << kMin << kMin;
    // The same rule mirrored past kMax: day 5 fits in June 2024 (5 is not after 10), but day 15
    // does not, so the result is in May.
    QTest::newRow("previous month past the last line, earlier day: max's month")
        << int(N::STEP_PREV_MONTH) << D(2025, 3, 5) << D(2024, 6, 5);
    QTest::newRow("previous month past the last line, later day: one further")
        << int(N::STEP_PREV_MONTH) << D(2024, 7, 15) << D(2024, 5, 15);
    QTest::newRow("previous year") << int(N::STEP_PREV_YEAR) << D(2024, 2, 29) << D(2023, 2, 29);
    // Past kMax, going a year back first lands on kMax's year and month. If the day is still after
    // kMax (20 > 10), a year is taken off as well, giving 2023/6/20.
    QTest::newRow("previous year past the last line: max's year and month first")
        << int(N::STEP_PREV_YEAR) << D(2026, 3, 5) << D(2024, 6, 5);
    QTest::newRow("previous year past the last line, later day") << int(N::STEP_PREV_YEAR) << D(2026, 3, 20)
                                                                   << D(2023, 6, 20);
    QTest::newRow("previous year before the first line stays") << int(N::STEP_PREV_YEAR) << D(2022, 3, 1)
                                                               << D(2022, 3, 1);
    QTest::newRow("next year") << int(N::STEP_NEXT_YEAR) << D(2023, 6, 1) << D(2024, 6, 1);
    // Before kMin, going a year forward moves to kMin's year. 2023/1/5 is still before kMin, so
    // one more year gives 2024/1/5.
    QTest::newRow("next year before the first line: min's year") << int(N::STEP_NEXT_YEAR) << D(2020, 8, 5)
                                                                 << D(2023, 8, 5);
    QTest::newRow("next year before the first line, still before it") << int(N::STEP_NEXT_YEAR) << D(2020, 1, 5)
                                                                      << D(2024, 1, 5);
    QTest::newRow("next year past the last line stays") << int(N::STEP_NEXT_YEAR) << D(2024, 6, 11) << D(2024, 6, 11);
    // STEP_NONE returns the target untouched, even outside the range and on a day past the month's
    // end.
    QTest::newRow("go to date does not step") << int(N::STEP_NONE) << D(2030, 2, 31) << D(2030, 2, 31);
}

void TestRegNavigator::step()
{
    QFETCH(int, step);
    QFETCH(PackedDate, target);
    QFETCH(PackedDate, expected);
    QCOMPARE(Text(CRegNavigator::Step(target, step, kMin, kMax)), Text(expected));
}

void TestRegNavigator::repeatedStepsKeepTheDay()
{
    // 31 January, then four months on: February has no 31st, yet April is reached on the 31st
    // (which LowerBound puts on the first May line) and May on the 31st.
    PackedDate target = D(2024, 1, 31);
    QStringList walked;
    for (int i = 0; i < 4; ++i) {
        target = CRegNavigator::Step(target, CRegNavigator::STEP_NEXT_MONTH, D(2023, 1, 1), D(2025, 1, 1));
        walked.append(Text(target));
    }
    QCOMPARE(walked, QStringList({"2024/2/31", "2024/3/31", "2024/4/31", "2024/5/31"}));
}

void TestRegNavigator::periodDate_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<PackedDate>("target");
    QTest::addColumn<PackedDate>("expected");

    // A target in a month within the range stays, even a day before kMin in January 2023. One in
    // an earlier or later month becomes kMin or kMax. The year rows do the same by year, and
    // PERIOD_ALL keeps any target.
    QTest::newRow("month inside") << int(PERIOD_MONTH) << D(2023, 7, 31) << D(2023, 7, 31);
    QTest::newRow("month before the first month") << int(PERIOD_MONTH) << D(2022, 12, 31) << kMin;
    QTest::newRow("first month, day before the first line") << int(PERIOD_MONTH) << D(2023, 1, 1) << D(2023, 1, 1);
    QTest::newRow("month after the last month") << int(PERIOD_MONTH) << D(2024, 7, 1) << kMax;
    QTest::newRow("year inside") << int(PERIOD_YEAR) << D(2024, 12, 31) << D(2024, 12, 31);
    QTest::newRow("year after the last year") << int(PERIOD_YEAR) << D(2025, 1, 1) << kMax;
    QTest::newRow("year before the first year") << int(PERIOD_YEAR) << D(2022, 12, 31) << kMin;
    QTest::newRow("whole ledger takes the target") << int(PERIOD_ALL) << D(2030, 1, 1) << D(2030, 1, 1);
}

void TestRegNavigator::periodDate()
{
    QFETCH(int, mode);
    QFETCH(PackedDate, target);
    QFETCH(PackedDate, expected);
    QCOMPARE(Text(CRegNavigator::PeriodDateFor(target, mode, kMin, kMax)), Text(expected));
}

void TestRegNavigator::startDate()
{
    CReceipt undated;
    const PackedDate today = D(2024, 6, 1);
    const PackedDate period = D(2023, 5, 1);
    // A line without a date still is the cursor line: its date 0 is where the steps start.
    QCOMPARE(CRegNavigator::StartDate(&undated, PERIOD_ALL, period, today), 0);
    // With no cursor line, PERIOD_ALL starts from today and the other modes start from the period
    // date.
    QCOMPARE(CRegNavigator::StartDate(nullptr, PERIOD_ALL, period, today), today);
    QCOMPARE(CRegNavigator::StartDate(nullptr, PERIOD_MONTH, period, today), period);
}

void TestRegNavigator::pickerDates()
{
    // The calendar shows 29 February for a target on the 31st; the target keeps its 31st.
    const PackedDate target = CRegNavigator::PickerTarget(D(2024, 2, 31));
    QCOMPARE(Text(target), QStringLiteral("2024/2/31"));
    // CalendarDate holds the day to the month's length: 29 in leap 2024, 28 in 2023, and an
    // invalid QDate for date 0.
    QCOMPARE(CRegNavigator::CalendarDate(target), QDate(2024, 2, 29));
    QCOMPARE(CRegNavigator::CalendarDate(D(2023, 2, 30)), QDate(2023, 2, 28));
    // A budget line's month (day 0) or a year (month 0) opens on its first day.
    QCOMPARE(Text(CRegNavigator::PickerTarget(D(2024, 0, 0))), QStringLiteral("2024/1/1"));
    // RangeFirst gives the first day of kMin's month, and RangeLast gives the last day of its
    // date's month.
    QCOMPARE(CRegNavigator::RangeFirst(kMin), QDate(2023, 1, 1));
    QCOMPARE(CRegNavigator::RangeLast(D(2024, 2, 10)), QDate(2024, 2, 29));
    QVERIFY(!CRegNavigator::CalendarDate(0).isValid());
}

void TestRegNavigator::nextError_data()
{
    // Default layout: date, in, out, balance, account, category, description (columns 0..6).
    // Lines: 0 reversed date (column 0), 1 balance mismatch (column 3), 2 clean, 3 raw text
    // (column 6) and a reversed date. Shown row i is line first + i.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QPoint>("found");

    QTest::newRow("along the rows") << 0 << 4 << 0 << 0 << QPoint(3, 1);
    QTest::newRow("later in the same row") << 0 << 4 << 0 << 3 << QPoint(6, 3);
    // From (3, 1), row 2 is clean, so row 3's reversed date in column 0 comes before its raw text
    // in column 6.
    QTest::newRow("from a mark to the next") << 0 << 4 << 3 << 1 << QPoint(0, 3);
    // After (6, 3) the scan wraps to row 0, whose reversed date is found.
    QTest::newRow("last column of the last row continues at column 0 of row 0") << 0 << 4 << 6 << 3 << QPoint(0, 0);
    QTest::newRow("the start cell's own mark is not found again") << 1 << 1 << 3 << 0 << QPoint(-1, -1);
    QTest::newRow("no mark anywhere goes round once") << 2 << 1 << 0 << 0 << QPoint(-1, -1);
    QTest::newRow("a row without line ends the scan") << 0 << 6 << 6 << 3 << QPoint(-1, -1);
}

void TestRegNavigator::nextError()
{
    QFETCH(int, first);
    QFETCH(int, rows);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QPoint, found);
    std::vector<CReceipt> lines(4);
    lines[0].m_nFlags = CReceipt::RF_DATE_REVERSED;
    lines[1].m_nFlags = CReceipt::RF_BALANCE_MISMATCH;
    lines[3].m_nFlags = CReceipt::RF_RAW_TEXT | CReceipt::RF_DATE_REVERSED;
    // Kinds gives the column kind at each position of the default layout, from which NextError
    // tells which flag each column shows.
    const std::vector<int> kinds = CRegColumns::Kinds(CRegColumns::DefaultLayout());
    QCOMPARE(CRegNavigator::NextError(kinds, lines, first, rows, col, row), found);
}

QTEST_GUILESS_MAIN(TestRegNavigator)
#include "tst_regnavigator.moc"
