// Where the graph puts things: plot and columns, period axes, bars with their gap and
// clipping, stacks, the average and budget lines, the legend and the tooltip text. Text
// is measured as 8 pixels a character, 16 high.
#include "SummaryLedger.h"

#include "summary/GraphLayout.h"
#include "summary/GraphSeries.h"
#include "summary/PeriodMode.h"

#include <QtTest>

namespace {

// Shorthand for MakeDate. The tests pass day 0 when the period is a whole month, as in D(2024, 2,
// 0).
constexpr PackedDate D(int y, int m, int d)
{
    return MakeDate(y, m, d);
}

// Column indexes as the series numbers them for these ledgers. 1 is the stacked expense total, and
// 3 is the column titled 食料 (legendEntries checks that title). COLUMN_FOOD + 1 is used as a column
// with no lines of its own.
enum : int {
    COLUMN_EXPENSE_TOTAL = 1,
    COLUMN_FOOD = 3,
};

// Fixed text metrics make every position in the layout a plain sum. Each label is 8 pixels per
// character and 16 high, and LineHeight() comes out as 20.
CGraphLayout::SMetrics Metrics(int nBarGap = 50)
{
    CGraphLayout::SMetrics m;
    m.m_nTextHeight = 16;
    // Counts QString code units, so each Japanese character is 8 pixels wide like an ASCII one;
    // "合計：" is 24.
    m.m_textWidth = [](const QString& str) { return 8 * int(str.size()); };
    m.m_nCellGap = 30; // a line of 20
    m.m_nBarGap = nBarGap;
    return m;
}

// The series and its layout travel together because TipText reads the values from the series that
// the layout was laid out from.
struct SGraph
{
    CGraphSeries series;
    CGraphLayout layout;
};

// Computes the series for the column in currency 0, telling it whether a user scale was given and
// passing that scale, or a default CGraphScale when there is none. It then lays the series out in
// an area of nWidth × nHeight with the fixed metrics and the chosen bar gap.
SGraph Lay(const CCofferDoc& doc, int nColumn, int nMode, PackedDate period, int nWidth = 1000,
           int nHeight = 700, int nBarGap = 50, const CGraphScale* pUser = nullptr)
{
    SGraph g;
    g.series.Compute(doc, nColumn, 0, nMode, period, pUser != nullptr, pUser ? *pUser : CGraphScale());
    g.layout.Lay(g.series, nWidth, nHeight, Metrics(nBarGap));
    return g;
}

// The exclusive bottom edge y + height. It is one past QRect::bottom(), which is why the tests
// compare edges with this helper.
int Bottom(const QRect& rc)
{
    return rc.y() + rc.height();
}

// The exclusive right edge x + width, one past QRect::right().
int Right(const QRect& rc)
{
    return rc.x() + rc.width();
}

// Keeps the layout's own label order, because several tests compare whole sequences, not sets.
QStringList LabelTexts(const CGraphLayout& layout)
{
    QStringList texts;
    for (const CGraphLayout::SText& t : layout.Labels())
        texts << t.m_str;
    return texts;
}

// Returns the first label with that exact text, or nullptr. The pointer refers into the layout and
// is only valid while that layout lives.
const CGraphLayout::SText* FindLabel(const CGraphLayout& layout, const QString& str)
{
    for (const CGraphLayout::SText& t : layout.Labels()) {
        if (t.m_str == str)
            return &t;
    }
    return nullptr;
}

} // namespace

class TestGraphLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plotBetweenLabelsAndLegend();
    void nothingWithoutColumns();
    void februaryKeepsThirtyOneSlots();
    void barGap_data();
    void barGap();
    void barsBeyondTheScaleAreClipped();
    void hundredTrillionYenDraws();
    void stackAroundZero();
    void quarterYearsUnderTheirOwnQuarters();
    void yearAxisLabels_data();
    void yearAxisLabels();
    void amountLabelsNeverOverlap();
    void averageClippedToPlot();
    void budgetStaircase();
    void legendEntries();
    void tooltip();
    void shade();
    void printRect_data();
    void printRect();
};

void TestGraphLayout::plotBetweenLabelsAndLegend()
{
    const auto pDoc = MakeLedger({Line(D(2024, 2, 3), CAT_FOOD, -U(1200))});
    const SGraph g = Lay(*pDoc, COLUMN_FOOD, PERIOD_MONTH, D(2024, 2, 0));
    const CGraphLayout& l = g.layout;
    QVERIFY(!l.IsEmpty());
    QCOMPARE(l.LineHeight(), 20);
    // The title band is two text lines, 2 × 20 = 40 high, across the whole 1000-pixel width.
    QCOMPARE(l.TitleBand(), QRect(0, 0, 1000, 40));
    QCOMPARE(l.Title().m_str, QStringLiteral("2024年  2月 ： 食料"));
    // The title is centred: (1000 − 8 × its character count) / 2.
    QCOMPARE(l.Title().m_rc.x(), (1000 - 8 * int(l.Title().m_str.size())) / 2);
    // Legend: "費目文字列幅" plus four text heights.
    QCOMPARE(l.LegendWidth(), 6 * 8 + 4 * 16);
    // The plot starts right of the amount labels and below the 40-pixel title band. It ends where
    // the legend begins and gives up 80 rows: 40 above and 40 for the two axis label lines below,
    // so 700 − 80 = 620.
    QCOMPARE(l.Plot(), QRect(l.LabelWidth(), 40, 1000 - l.LegendWidth() - l.LabelWidth(), 700 - 80));
    // The amount label column is measured from the text, but it is held to at most a third of the
    // width.
    QVERIFY(l.LabelWidth() > 0 && l.LabelWidth() <= 1000 / 3);
    // The total stands right-aligned in the line above the plot.
    QCOMPARE(l.Total().m_str.left(3), QStringLiteral("合計："));
    QCOMPARE(Right(l.Total().m_rc), Right(l.Plot()));
    // The total sits in the second line of the title band, y = 20, with its right edge on the
    // plot's right edge.
    QCOMPARE(l.Total().m_rc.y(), 20);

    // A low area keeps a plot one text line high; a narrow one gives each column a third.
    const SGraph low = Lay(*pDoc, COLUMN_FOOD, PERIOD_MONTH, D(2024, 2, 0), 1000, 50);
    // At height 50, 50 − 80 would be negative, so the plot is kept at one text height, 16.
    QCOMPARE(low.layout.Plot().height(), 16);
    const SGraph narrow = Lay(*pDoc, COLUMN_FOOD, PERIOD_MONTH, D(2024, 2, 0), 90, 400);
    // At width 90 the legend and the labels are each held to 90 / 3 = 30.
    QCOMPARE(narrow.layout.LegendWidth(), 30);
    QCOMPARE(narrow.layout.LabelWidth(), 30);
}

void TestGraphLayout::nothingWithoutColumns()
{
    // Without expense categories the 支出計 column is still there, at zero.
    const auto pDoc = MakeLedger({}, {CCategory(0, QStringLiteral("備考")), CCategory(9, QStringLiteral("予算"))});
    // Column 0 is the expense total even when the only categories are non-expense ones, and the
    // layout is still drawn.
    const SGraph g = Lay(*pDoc, 0, PERIOD_MONTH, D(2024, 2, 0));
    QVERIFY(!g.layout.IsEmpty());
    QCOMPARE(g.series.GetTitle(), QStringLiteral("支出計"));
    // A total of zero everywhere produces no bars, so no point finds a tooltip.
    QVERIFY(g.layout.Bars().empty());
    QVERIFY(g.layout.TipText(g.series, 500, 300).isEmpty());
    // An empty area draws nothing.
    CGraphLayout none;
    // A zero-width area leaves the layout empty, and TipText answers with an empty string even at
    // the origin.
    none.Lay(g.series, 0, 700, Metrics());
    QVERIFY(none.IsEmpty());
    QVERIFY(none.TipText(g.series, 0, 0).isEmpty());
}

void TestGraphLayout::februaryKeepsThirtyOneSlots()
{
    // The March 1 line lies outside February, so it must not add a slot or a period.
    const auto pDoc = MakeLedger({Line(D(2023, 2, 28), CAT_FOOD, -U(100)), Line(D(2023, 3, 1), CAT_FOOD, -U(1))});
    const SGraph g = Lay(*pDoc, COLUMN_FOOD, PERIOD_MONTH, D(2023, 2, 0));
    // Month mode always lays out 31 slots, while the series has only as many periods as February
    // 2023 has days.
    QCOMPARE(g.layout.SlotCount(), 31);
    QCOMPARE(g.series.GetPeriodCount(), 28);
    // Only the 28 days carry bars; the last three slots stay empty.
    int nLastBar = -1;
    for (const CGraphLayout::SBar& bar : g.layout.Bars())
        nLastBar = std::max(nLastBar, bar.m_nPeriod);
    // Periods are zero-based, so day 28 is period 27, and no bar lands in slots 28 to 30.
    QCOMPARE(nLastBar, 27);
    // The last bar ends by the left edge of slot 28, with a pixel allowed for rounding.
    QVERIFY(Right(g.layout.Bars().back().m_rc) <= g.layout.SlotX(28) + 1);
    // Day labels come every five days, then the month label, then the amount labels from the
    // bottom up.
    QCOMPARE(LabelTexts(g.layout), (QStringList{"5日", "10日", "15日", "20日", "25日", "30日", "2023 年  2 月",
                                                "¥0", "¥200", "¥400", "¥600", "¥800", "¥1,000"}));
    // "30日" stands under day 30's slot, the month under the whole plot one line lower.
    const CGraphLayout::SText* p30 = FindLabel(g.layout, QStringLiteral("30日"));
    QVERIFY(p30);
    // The day label is right-aligned to the end of its day's slot. Day 30 is slot 29, which ends
    // at SlotX(30).
    QCOMPARE(Right(p30->m_rc), g.layout.SlotX(30));
    QCOMPARE(p30->m_rc.y(), Bottom(g.layout.Plot()));
    const CGraphLayout::SText* pMonth = FindLabel(g.layout, QStringLiteral("2023 年  2 月"));
    QVERIFY(pMonth);
    // The month label spans the whole plot width, one line (20) below the day labels.
    QCOMPARE(pMonth->m_rc, QRect(g.layout.Plot().x(), Bottom(g.layout.Plot()) + 20, g.layout.Plot().width(), 20));
}

void TestGraphLayout::barGap_data()
{
    QTest::addColumn<int>("nBarGap");
    QTest::addColumn<int>("nThirds"); // bar width in thirds of the slot

    // nThirds of −1 selects the half-slot branch in barGap, because half a slot is not a whole
    // number of thirds.
    QTest::newRow("gap 50 fills two thirds") << 50 << 2;
    QTest::newRow("gap 0 fills the slot") << 0 << 3;
    QTest::newRow("gap 100 fills half (1.5 thirds)") << 100 << -1;
}

void TestGraphLayout::barGap()
{
    QFETCH(int, nBarGap);
    QFETCH(int, nThirds);
    // Lines in January and December, with every month of 2024 in the period.
    const auto pDoc = MakeLedger({Line(D(2024, 1, 5), CAT_FOOD, -U(100)), Line(D(2024, 12, 5), CAT_FOOD, -U(100))});
    const SGraph g = Lay(*pDoc, COLUMN_FOOD, PERIOD_YEAR, D(2024, 1, 0), 1000, 700, nBarGap);
    // Integer slot width. For a slot of 69, gap 50 expects 69 × 2 / 3 = 46, gap 0 expects 69, and
    // gap 100 expects 34.
    const int nSlot = g.layout.Plot().width() / 12;
    // Twelve bars, one per month, including the months without a value.
    QCOMPARE(g.layout.Bars().size(), std::size_t(12));
    for (const CGraphLayout::SBar& bar : g.layout.Bars()) {
        const int x = g.layout.SlotX(bar.m_nPeriod);
        const int nWidth = bar.m_rc.width();
        const int nExpected = nThirds > 0 ? nSlot * nThirds / 3 : nSlot / 2;
        // Allows 2 pixels because SlotX rounds each slot edge on its own, while nSlot is one
        // truncated average.
        QVERIFY2(std::abs(nWidth - nExpected) <= 2, qPrintable(QString::number(nWidth)));
        // Centred in its slot within a pixel.
        const int nLeftGap = bar.m_rc.x() - x;
        const int nRightGap = x + nSlot - Right(bar.m_rc);
        QVERIFY2(std::abs(nLeftGap - nRightGap) <= 2, qPrintable(QStringLiteral("%1 %2").arg(nLeftGap).arg(nRightGap)));
    }
}

void TestGraphLayout::barsBeyondTheScaleAreClipped()
{
    // 5000 in January overshoots the 0..1000 axis. The +3000 on 食料 in February is a refund, so its
    // bar goes below zero.
    const auto pDoc = MakeLedger({Line(D(2024, 1, 5), CAT_FOOD, -U(5000)), Line(D(2024, 2, 5), CAT_FOOD, U(3000)),
                                  Line(D(2024, 3, 5), CAT_FOOD, -U(500))});
    const CGraphScale user(U(200), 0, 5); // 0 .. 1000
    const SGraph g = Lay(*pDoc, COLUMN_FOOD, PERIOD_YEAR, D(2024, 1, 0), 1000, 700, 50, &user);
    const CGraphLayout& l = g.layout;
    // Both flags are set: January is cut at the top and February at the bottom.
    QVERIFY(l.ClippedAtTop());
    QVERIFY(l.ClippedAtBottom()); // the refund of February goes below 0
    // Every bar, clipped or not, stays inside the plot rectangle.
    for (const CGraphLayout::SBar& bar : l.Bars()) {
        QVERIFY(bar.m_rc.y() >= l.Plot().y());
        QVERIFY(Bottom(bar.m_rc) <= Bottom(l.Plot()));
    }
    QCOMPARE(l.Bars()[0].m_rc.y(), l.Plot().y());
    // Positive values take the bar slot, and February's negative value takes the negative-bar
    // slot.
    QCOMPARE(l.Bars()[0].m_nSlot, int(CGraphLayout::SLOT_BAR));
    QCOMPARE(l.Bars()[1].m_nSlot, int(CGraphLayout::SLOT_BAR_NEGATIVE));
    // March's 500 fits, so its top is the exact axis position of 500.
    QCOMPARE(l.Bars()[2].m_rc.y(), l.AmountY(U(500)));
    // The marks point out of the plot's left corners, plot top ÷ 20 + 2 in size.
    const int a = 40 / 20 + 2;
    QCOMPARE(l.TopMark()[2], QPoint(l.Plot().x(), 40 - a));
    QCOMPARE(l.BottomMark()[2], QPoint(l.Plot().x(), Bottom(l.Plot()) + a));

    // The neighbouring column has no lines in these months, so nothing is clipped.
    const SGraph inside = Lay(*pDoc, COLUMN_FOOD + 1, PERIOD_YEAR, D(2024, 1, 0), 1000, 700, 50, &user);
    QVERIFY(!inside.layout.ClippedAtTop());
    QVERIFY(!inside.layout.ClippedAtBottom());
}

void TestGraphLayout::hundredTrillionYenDraws()
{
    // One hundred trillion yen per line. The layout must map it to pixels and group its digits
    // without overflowing.
    const Amount nHuge = U(100000000000000);
    const auto pDoc = MakeLedger({Line(D(2024, 1, 5), CAT_INCOME, nHuge), Line(D(2024, 2, 5), CAT_INCOME, nHuge)});
    const SGraph g = Lay(*pDoc, 2, PERIOD_YEAR, D(2024, 1, 0));
    QCOMPARE(g.series.GetValues()[0], nHuge);
    QVERIFY(!g.layout.ClippedAtTop());
    // The automatic scale ends exactly at the largest value with zero at the bottom, so January's
    // bar fills the plot from top to bottom.
    QCOMPARE(g.layout.Bars()[0].m_rc.y(), g.layout.Plot().y());
    QCOMPARE(Bottom(g.layout.Bars()[0].m_rc), Bottom(g.layout.Plot()));
    QVERIFY(FindLabel(g.layout, QStringLiteral("¥100,000,000,000,000")));
    // Two such lines give a total of two hundred trillion, formatted with every group of three
    // digits.
    QCOMPARE(g.layout.Total().m_str, QStringLiteral("合計：¥200,000,000,000,000"));
}

void TestGraphLayout::stackAroundZero()
{
    // 食料 +300, 住居 +200, 光熱・水道 -100: 住居 nearest zero above, 食料 on top of it.
    const auto pDoc = MakeLedger({Line(D(2024, 5, 1), CAT_FOOD, -U(300)), Line(D(2024, 5, 2), CAT_HOUSING, -U(200)),
                                  Line(D(2024, 5, 3), 5, U(100))});
    // PERIOD_ALL with period 0 gives a single period holding all three lines.
    const SGraph g = Lay(*pDoc, COLUMN_EXPENSE_TOTAL, PERIOD_ALL, 0);
    const CGraphLayout& l = g.layout;
    QCOMPARE(l.Bars().size(), std::size_t(3));
    const int yZero = l.AmountY(0);
    const CGraphLayout::SBar& housing = l.Bars()[0];
    const CGraphLayout::SBar& food = l.Bars()[1];
    const CGraphLayout::SBar& utilities = l.Bars()[2];
    // The palette index follows category order (食料 0, 住居 1, 光熱・水道 2), while the drawing order is
    // 住居 first because it is stacked nearest zero.
    QCOMPARE(housing.m_nPalette, 1);
    QCOMPARE(food.m_nPalette, 0);
    QCOMPARE(utilities.m_nPalette, 2);
    // 住居 runs from zero up to 200, and 食料 continues from 200 to 500.
    QCOMPARE(Bottom(housing.m_rc), yZero);
    QCOMPARE(housing.m_rc.y(), l.AmountY(U(200)));
    QCOMPARE(Bottom(food.m_rc), housing.m_rc.y());
    QCOMPARE(food.m_rc.y(), l.AmountY(U(500)));
    // The negative segment hangs from zero down to −100.
    QCOMPARE(utilities.m_rc.y(), yZero);
    QCOMPARE(Bottom(utilities.m_rc), l.AmountY(-U(100)));
    // BarRects() holds one rectangle per period: the union of its segments, here from 食料's top to
    // 光熱・水道's bottom.
    QCOMPARE(l.BarRects()[0], food.m_rc | utilities.m_rc);
}

void TestGraphLayout::quarterYearsUnderTheirOwnQuarters()
{
    // November 2023 to February 2025 covers the quarters 2023 Ⅳ, 2024 Ⅰ–Ⅳ and 2025 Ⅰ, which is 6
    // slots.
    const auto pDoc = MakeLedger({Line(D(2023, 11, 5), CAT_FOOD, -U(1)), Line(D(2025, 2, 5), CAT_FOOD, -U(1))});
    const SGraph g = Lay(*pDoc, COLUMN_FOOD, PERIOD_QUARTER, 0);
    const CGraphLayout& l = g.layout;
    QCOMPARE(l.SlotCount(), 6);
    const QStringList texts = LabelTexts(l);
    // Each year label follows the numeral of its last quarter in the label list.
    QCOMPARE(texts.mid(0, 8), (QStringList{"Ⅳ", "2023年", "Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "2024年", "Ⅰ"}));
    const CGraphLayout::SText* p2023 = FindLabel(l, QStringLiteral("2023年"));
    const CGraphLayout::SText* p2024 = FindLabel(l, QStringLiteral("2024年"));
    const CGraphLayout::SText* p2025 = FindLabel(l, QStringLiteral("2025年"));
    QVERIFY(p2023 && p2024 && p2025);
    // Each year label spans its own quarters' slots: 2023 has slot 0, 2024 slots 1 to 4, and 2025
    // starts at slot 5.
    QCOMPARE(p2023->m_rc.x(), l.SlotX(0));
    QCOMPARE(Right(p2023->m_rc), l.SlotX(1));
    QCOMPARE(p2024->m_rc.x(), l.SlotX(1));
    QCOMPARE(Right(p2024->m_rc), l.SlotX(5));
    QCOMPARE(p2025->m_rc.x(), l.SlotX(5));
    // Numerals are shown, so the years go one line lower.
    QCOMPARE(p2024->m_rc.y(), Bottom(l.Plot()) + 20);
    // Full-height lines after each Ⅳ and after the last quarter.
    int nFull = 0;
    for (const QLine& line : l.GridLines()) {
        // Counts vertical lines that start at the plot top and are not the plot's left or right
        // border.
        if (line.x1() == line.x2() && line.y1() == l.Plot().y() && line.x1() != l.Plot().x()
            && line.x1() != Right(l.Plot()))
            ++nFull;
    }
    QCOMPARE(nFull, 2); // after 2023 Ⅳ and 2024 Ⅳ; the last quarter ends on the right edge
}

void TestGraphLayout::yearAxisLabels_data()
{
    QTest::addColumn<int>("nWidth");
    QTest::addColumn<QStringList>("months");

    QTest::newRow("wide: every month") << 1000
                                       << QStringList{"1月", "2月", "3月", "4月", "5月", "6月",
                                                      "7月", "8月", "9月", "10月", "11月", "12月"};
    // At 480 pixels, month names no longer fit in every slot, so only 3月, 6月, 9月 and 12月 are kept.
    QTest::newRow("narrow: the quarters' last months") << 480 << QStringList{"3月", "6月", "9月", "12月"};
}

void TestGraphLayout::yearAxisLabels()
{
    QFETCH(int, nWidth);
    QFETCH(QStringList, months);
    const auto pDoc = MakeLedger({Line(D(2024, 1, 5), CAT_FOOD, -U(100))});
    // 400 high, so the plot is 320.
    const SGraph g = Lay(*pDoc, COLUMN_FOOD, PERIOD_YEAR, D(2024, 1, 0), nWidth, 400);
    QStringList got;
    for (const QString& str : LabelTexts(g.layout)) {
        // Keeps only the month labels. The year label "2024 年" ends in 年 and is checked on its
        // own.
        if (str.endsWith(u'月'))
            got << str;
    }
    QCOMPARE(got, months);
    QVERIFY(FindLabel(g.layout, QStringLiteral("2024 年")));
}

void TestGraphLayout::amountLabelsNeverOverlap()
{
    const auto pDoc = MakeLedger({Line(D(2024, 1, 5), CAT_FOOD, -U(100))});
    // −500 to 500 in 100 steps of 10 gives 101 ticks, but 320 pixels of plot give 3.2 pixels per
    // tick against labels 16 high.
    const CGraphScale user(U(10), U(-500), 100);
    const SGraph g = Lay(*pDoc, COLUMN_FOOD, PERIOD_YEAR, D(2024, 1, 0), 1000, 400, 50, &user);
    std::vector<QRect> amounts;
    for (const CGraphLayout::SText& t : g.layout.Labels()) {
        // Only the amount labels are right-aligned.
        if (t.m_align & Qt::AlignRight)
            amounts.push_back(t.m_rc);
    }
    // Some labels are dropped: more than two remain, but fewer than all 101.
    QVERIFY(amounts.size() > 2 && amounts.size() < 101);
    QCOMPARE(g.layout.Labels().back().m_str.isEmpty(), false);
    // The labels run from the bottom up, and each one ends at or above the top of the one before.
    for (std::size_t i = 1; i < amounts.size(); ++i)
        QVERIFY(Bottom(amounts[i]) <= amounts[i - 1].y());
    // The bottom label is the minimum, centred on the plot's bottom line; labels end half a digit left of the plot.
    QCOMPARE(amounts.front().y(), Bottom(g.layout.Plot()) - 8);
    // It ends half a character width (4) left of the plot.
    QCOMPARE(Right(amounts.front()), g.layout.Plot().x() - 4);
}

void TestGraphLayout::averageClippedToPlot()
{
    // 9000 in January lifts the early averages far above the 0..1000 axis before the small later
    // months pull them down.
    const auto pDoc = MakeLedger({Line(D(2024, 1, 5), CAT_FOOD, -U(9000)), Line(D(2024, 2, 5), CAT_FOOD, -U(10)),
                                  Line(D(2024, 12, 5), CAT_FOOD, -U(10))});
    const CGraphScale user(U(200), 0, 5);
    const SGraph g = Lay(*pDoc, COLUMN_FOOD, PERIOD_YEAR, D(2024, 1, 0), 1000, 700, 50, &user);
    const QRect& plot = g.layout.Plot();
    // Each segment of the average line has both ends inside the plot, edges included.
    QVERIFY(!g.layout.AverageLine().empty());
    for (const QLine& line : g.layout.AverageLine()) {
        for (const QPoint& p : {line.p1(), line.p2()}) {
            QVERIFY(p.y() >= plot.y() && p.y() <= Bottom(plot));
            QVERIFY(p.x() >= plot.x() && p.x() <= Right(plot));
        }
    }
    // The averages of the first months lie above the axis: the line enters the plot at its top.
    QCOMPARE(g.layout.AverageLine().front().p1().y(), plot.y());
    // The last point is the middle of December's slot.
    const QLine& last = g.layout.AverageLine().back();
    // December's slot 11 has its middle at 11.5 / 12 = 23 / 24 of the plot width.
    QCOMPARE(last.p2().x(), plot.x() + plot.width() * 23 / 24);
}

void TestGraphLayout::budgetStaircase()
{
    // The income lines on 1/1 and 12/31 make the whole year the ledger's span. The 食料 budget is
    // set from April at 300 and from July at 5000.
    const auto pDoc = MakeLedger({Line(D(2024, 1, 1), CAT_INCOME, U(1)), Budget(D(2024, 4, 0), QStringLiteral("食料"), -U(300)),
                                  Budget(D(2024, 7, 0), QStringLiteral("食料"), -U(5000)),
                                  Line(D(2024, 12, 31), CAT_INCOME, U(1))});
    const CGraphScale user(U(200), 0, 5); // July's 5000 lies above the axis
    const SGraph g = Lay(*pDoc, COLUMN_FOOD, PERIOD_YEAR, D(2024, 1, 0), 1000, 700, 50, &user);
    const CGraphLayout& l = g.layout;
    const int yZero = l.AmountY(0);
    const int y300 = l.AmountY(U(300));
    const int nTop = l.Plot().y();
    // Zero for January to March, a riser at April's left edge up to 300, flat from April to June,
    // then a riser at July's left edge that stops at the plot top.
    const std::vector<QLine> expected{
        QLine(l.SlotX(0), yZero, l.SlotX(1), yZero), QLine(l.SlotX(1), yZero, l.SlotX(2), yZero),
        QLine(l.SlotX(2), yZero, l.SlotX(3), yZero), QLine(l.SlotX(3), yZero, l.SlotX(3), y300),
        QLine(l.SlotX(3), y300, l.SlotX(4), y300),   QLine(l.SlotX(4), y300, l.SlotX(5), y300),
        QLine(l.SlotX(5), y300, l.SlotX(6), y300),   QLine(l.SlotX(6), y300, l.SlotX(6), nTop)};
    // Only the first eight segments are compared; the rest come after the clamped riser.
    QCOMPARE(std::vector<QLine>(l.BudgetLine().begin(), l.BudgetLine().begin() + 8), expected);
    // Clamped months draw no line along the top edge.
    for (const QLine& line : l.BudgetLine())
        QVERIFY(!(line.y1() == nTop && line.y2() == nTop));

    // A column without a budget has no budget line.
    QVERIFY(Lay(*pDoc, COLUMN_FOOD + 1, PERIOD_YEAR, D(2024, 1, 0)).layout.BudgetLine().empty());
}

void TestGraphLayout::legendEntries()
{
    const auto pDoc = MakeLedger({Budget(D(2024, 4, 0), QStringLiteral("食料"), -U(300)), Line(D(2024, 4, 1), CAT_FOOD, -U(3))});
    const SGraph g = Lay(*pDoc, COLUMN_FOOD, PERIOD_YEAR, D(2024, 1, 0));
    const auto& legend = g.layout.Legend();
    // The budget line, the average line and the one plain bar category, in that order.
    QCOMPARE(legend.size(), std::size_t(3));
    QCOMPARE(legend[0].m_text.m_str, QStringLiteral("予算"));
    QCOMPARE(legend[0].m_nKind, int(CGraphLayout::SAMPLE_LINE_BUDGET));
    QCOMPARE(legend[1].m_text.m_str, QStringLiteral("平均額"));
    QCOMPARE(legend[2].m_text.m_str, QStringLiteral("食料"));
    QCOMPARE(legend[2].m_nSlot, int(CGraphLayout::SLOT_BAR));
    // Samples start one text height (16) right of the plot.
    const int x = Right(g.layout.Plot()) + 16;
    // The bar sample is a box 24 × 10, set 3 pixels below the top of its text line.
    QCOMPARE(legend[2].m_rcSample, QRect(x, legend[2].m_text.m_rc.y() + 3, 24, 10));
    // The text starts 8 pixels after the 24-wide sample and runs to the area's right edge.
    QCOMPARE(legend[2].m_text.m_rc.x(), x + 32);
    QCOMPARE(Right(legend[2].m_text.m_rc), 1000);
    // Three lines with gaps of 4, centred on the plot.
    QCOMPARE(legend[1].m_text.m_rc.y() - legend[0].m_text.m_rc.y(), 20);
    // Three entries take 3 × 16 + 2 × 4 = 56. Centred in the 620-high plot that starts at 40, they
    // begin at 40 + 282 = 322.
    QCOMPARE(legend[0].m_text.m_rc.y(), 40 + (620 - 56) / 2);

    // An attribute names each stacked category in its palette colour.
    const SGraph stack = Lay(*pDoc, COLUMN_EXPENSE_TOTAL, PERIOD_YEAR, D(2024, 1, 0));
    const auto& entries = stack.layout.Legend();
    QCOMPARE(entries.size(), std::size_t(2 + 11));
    QCOMPARE(entries[2].m_text.m_str, QStringLiteral("食料"));
    // Stacked entries use a palette colour instead of a slot, so their slot is −1.
    QCOMPARE(entries[2].m_nSlot, -1);
    QCOMPARE(entries[2].m_nPalette, 0);
    QCOMPARE(entries[12].m_nPalette, 10);
    // A plot too low for the gaps packs the entries.
    const SGraph low = Lay(*pDoc, COLUMN_EXPENSE_TOTAL, PERIOD_YEAR, D(2024, 1, 0), 1000, 270);
    QCOMPARE(low.layout.Legend()[1].m_text.m_rc.y() - low.layout.Legend()[0].m_text.m_rc.y(), 16);
    QCOMPARE(low.layout.Legend()[0].m_text.m_rc.y(), low.layout.Plot().y());
}

void TestGraphLayout::tooltip()
{
    // 食料 is 300 in January and 300 in March. March also has 200 for 住居 and +100 on category 5.
    const auto pDoc = MakeLedger({Line(D(2024, 1, 5), CAT_FOOD, -U(300)), Line(D(2024, 3, 1), CAT_FOOD, -U(300)),
                                  Line(D(2024, 3, 2), CAT_HOUSING, -U(200)), Line(D(2024, 3, 3), 5, U(100))});
    const SGraph food = Lay(*pDoc, COLUMN_FOOD, PERIOD_YEAR, D(2024, 1, 0));
    // BarRects() is indexed by month, so 2 is March.
    const QRect bar = food.layout.BarRects()[2];
    const int xMid = bar.x() + bar.width() / 2;
    // The average of January to March is (300 + 0 + 300) / 3 = 200.
    QCOMPARE(food.layout.TipText(food.series, xMid, bar.y() + 1),
             QStringLiteral("3月\n食料: ¥300\n平均: ¥200"));
    // Between the bars and outside the plot there is no tip.
    QVERIFY(food.layout.TipText(food.series, food.layout.SlotX(2) + 1, bar.y() + 1).isEmpty());
    // y = 5 lies in the title band, outside the plot.
    QVERIFY(food.layout.TipText(food.series, xMid, 5).isEmpty());

    const SGraph stack = Lay(*pDoc, COLUMN_EXPENSE_TOTAL, PERIOD_YEAR, D(2024, 1, 0));
    const QRect stackBar = stack.layout.BarRects()[2];
    const int x = stackBar.x() + stackBar.width() / 2;
    // The top of March's stack is 食料. The total is 300 + 200 − 100 = 400, and the average is (300
    // + 0 + 400) / 3 = 233 after truncation.
    QCOMPARE(stack.layout.TipText(stack.series, x, stackBar.y() + 1),
             QStringLiteral("3月\n食料: ¥300\n支出計: ¥400\n平均: ¥233"));
    // The bottom of the stack is the negative segment, whose amount is shown with its sign.
    QCOMPARE(stack.layout.TipText(stack.series, x, Bottom(stackBar) - 1),
             QStringLiteral("3月\n光熱・水道: -¥100\n支出計: ¥400\n平均: ¥233"));
}

void TestGraphLayout::shade()
{
    // Bright on the left, a third on the right.
    QCOMPARE(CGraphLayout::Shade(0xFF0000, 1, 0, 12), std::uint32_t(0xFF0000));
    // The red channel falls from 0xFF at x = 1 to 0x66 at x = 10 in the range 0..12, and grey
    // falls from 0x80 to 0x33 in the same way.
    QCOMPARE(CGraphLayout::Shade(0xFF0000, 10, 0, 12), std::uint32_t(0x660000));
    QCOMPARE(CGraphLayout::Shade(0x808080, 10, 0, 12), std::uint32_t(0x333333));
    QCOMPARE(CGraphLayout::Shade(0x808080, 5, 0, 12), std::uint32_t(0x5E5E5E));
    // A bar too narrow to shade keeps its colour.
    QCOMPARE(CGraphLayout::Shade(0x123456, 0, 0, 2), std::uint32_t(0x123456));
}

void TestGraphLayout::printRect_data()
{
    QTest::addColumn<QSize>("paper");
    QTest::addColumn<QRect>("printable");
    QTest::addColumn<int>("nDpi");
    QTest::addColumn<QRect>("expected");

    // A4 at 254 dots per inch: 10 dots a millimetre.
    QTest::newRow("A4 landscape, margins of 5 mm") << QSize(2970, 2100) << QRect(50, 50, 2870, 2000) << 254
                                                   << QRect(250, 200, 2420, 1600);
    // Upright paper keeps the same offsets and width 2100 − 550 = 1550, and the height is the
    // reduced value written in the row.
    QTest::newRow("A4 portrait is made wide") << QSize(2100, 2970) << QRect(50, 50, 2000, 2870) << 254
                                              << QRect(250, 200, 1550, 1550 * 1550 / 2470);
    // When the printable area's offsets exceed the wanted ones, the result is the printable area's
    // size at the origin.
    QTest::newRow("margins wider than the offsets") << QSize(2970, 2100) << QRect(400, 300, 2170, 1500) << 254
                                                    << QRect(0, 0, 2170, 1500);
    // Paper smaller than the offsets gives an empty rectangle at 300, 250.
    QTest::newRow("paper smaller than the margins") << QSize(400, 300) << QRect(0, 0, 400, 300) << 254
                                                    << QRect(300, 250, 0, 0);
}

void TestGraphLayout::printRect()
{
    QFETCH(QSize, paper);
    QFETCH(QRect, printable);
    QFETCH(int, nDpi);
    QFETCH(QRect, expected);
    // Passes the same resolution for both axes.
    QCOMPARE(CGraphLayout::PrintRect(paper.width(), paper.height(), printable, nDpi, nDpi), expected);
}

// QTEST_GUILESS_MAIN runs under a QCoreApplication; these tests lay out and measure without
// creating widgets.
QTEST_GUILESS_MAIN(TestGraphLayout)
#include "tst_graphlayout.moc"
