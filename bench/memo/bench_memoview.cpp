// The memo view over a century of daily memos: switching months with one repaint of the
// 1000×700 calendar, the repaint alone, opening the list of all days, and scrolling that
// list by a page at window heights that show more or fewer rows.
#include "command/AppStatus.h"
#include "command/CommandIds.h"
#include "grid/GridFlags.h"
#include "memo/MemoView.h"
#include "model/Calendar.h"
#include "model/CofferDoc.h"
#include "register/CofferView.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// n memos, one a day up to the last day the views show, with weather, work and one to three
// comments of different lengths.
CCofferDoc& Memos(int nRecords)
{
    static std::unique_ptr<CCofferDoc> pDoc;
    static int nBuilt = -1;
    if (nBuilt != nRecords) {
        pDoc = std::make_unique<CCofferDoc>();
        static const char16_t* const weathers[] = {u"○", u"○／●", u"◎", u"●｜○", u"\uE001", u"\uE002／○"};
        static const char16_t* const works[] = {u"年休", u"出張", u"ＤR", u"年休 AM 出張", u"Ｈ2", u""};
        std::vector<CDailyRec> records;
        records.reserve(std::size_t(nRecords));
        const std::int64_t nLast = CCalendar::DayNumber(MakeDate(2059, 12, 31));
        for (int i = 0; i < nRecords; ++i) {
            CDailyRec rec(CCalendar::FromDayNumber(nLast - nRecords + 1 + i));
            rec.SetFieldText(MF_WEATHER, QStringView(weathers[i % 6]));
            rec.SetFieldText(MF_WORK, QStringView(works[i % 6]));
            rec.SetFieldText(MF_TIME0, u"7:30");
            QString strComments = QStringLiteral("買い物と散歩 %1").arg(i);
            for (int k = 0; k < i % 3; ++k)
                strComments += QStringLiteral("\r\n会議の資料を作る、長めのコメント %1").arg(k);
            rec.SetCommentText(strComments, u"\r\n");
            records.push_back(std::move(rec));
        }
        pDoc->m_memo.Load(std::move(records), {});
        nBuilt = nRecords;
    }
    return *pDoc;
}

struct SShown
{
    explicit SShown(CCofferDoc& doc, int nHeight = 700) : view(doc)
    {
        CCofferView::SetAppStatusProvider([] { return std::uint32_t(AS_EXTENDED); });
        view.resize(1000, nHeight);
        view.show();
        view.ExecuteCommand(ID_PERIOD_MONTH);
        QCoreApplication::processEvents();
        image = QImage(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    ~SShown() { CCofferView::SetAppStatusProvider(nullptr); }
    void Paint()
    {
        view.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }

    CMemoView view;
    QImage image;
};

// A month step as the toolbar makes it, and the calendar painted once.
void SwitchMonth(benchmark::State& state)
{
    SShown shown(Memos(int(state.range(0))));
    int n = 0;
    for (auto _ : state) {
        shown.view.ExecuteCommand(n++ % 2 == 0 ? ID_MOVE_PREV_MONTH : ID_MOVE_NEXT_MONTH);
        shown.Paint();
    }
}

void RepaintCalendar(benchmark::State& state)
{
    SShown shown(Memos(int(state.range(0))));
    for (auto _ : state)
        shown.Paint();
}

// 全期間表示 from the calendar, painted once; the way back is not timed.
void OpenAllDays(benchmark::State& state)
{
    SShown shown(Memos(int(state.range(0))));
    int nRows = 0;
    for (auto _ : state) {
        shown.view.ExecuteCommand(ID_PERIOD_ALL);
        shown.Paint();
        nRows = shown.view.ListRowCount();
        state.PauseTiming();
        shown.view.ExecuteCommand(ID_PERIOD_MONTH);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(nRows);
}

// A page down the list of all days and its repaint, at a window height (the second argument).
void ScrollAllDays(benchmark::State& state)
{
    SShown shown(Memos(int(state.range(0))), int(state.range(1)));
    shown.view.ExecuteCommand(ID_PERIOD_ALL);
    shown.view.ScrollTo(1, 0, 0, true);
    for (auto _ : state) {
        if (!shown.view.ScrollByCode(1, SB_PAGEDOWN, 0, true))
            shown.view.ScrollTo(1, 0, 0, true);
        shown.Paint();
    }
}

} // namespace

BENCHMARK(SwitchMonth)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(RepaintCalendar)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenAllDays)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollAllDays)
    ->Args({4000, 700})
    ->Args({40000, 350})
    ->Args({40000, 700})
    ->Args({40000, 1400})
    ->Unit(benchmark::kMillisecond);
