// Finding lines in a register of a long ledger: find next with no match anywhere (the whole
// wrap-around scan), extraction of every line up to its result list on the screen, the
// balance list, and next error going round to the line before the cursor.
#include "../document/LedgerGenerator.h"

#include "model/CofferDoc.h"
#include "platform/RecordingMessageSink.h"
#include "register/CofferView.h"
#include "register/PickResult.h"
#include "register/PickupListDlg.h"
#include "register/RegColumns.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

struct SFixture
{
    explicit SFixture(std::vector<CReceipt> lines)
    {
        CLedgerGenerator::Fill(doc, std::move(lines));
        pView = new CCofferView(doc);
        pView->resize(1000, 700);
        pView->show();
        QCoreApplication::processEvents();
    }
    ~SFixture()
    {
        delete pView;
        CCofferView::SetPickAsk({});
        CCofferView::SetResultListAsk({});
    }

    // The result list as the command shows it: made, shown and painted once, then closed.
    static int ShowList(const CPickResult& result, bool bBalanceList, std::size_t& nRows)
    {
        CPickupListDlg dlg(result, CRegColumns::Kinds(CRegColumns::DefaultLayout()), bBalanceList);
        dlg.show();
        QCoreApplication::processEvents();
        nRows = std::size_t(result.Count());
        return QDialog::Accepted;
    }

    CCofferDoc doc;
    CCofferView* pView = nullptr;
    CRecordingMessageSink sink;
};

void FindNextNoMatch(benchmark::State& state)
{
    SFixture fx(CLedgerGenerator::Lines(int(state.range(0))));
    CCofferView::SetPickAsk([](CPickCriteria& criteria, bool) {
        criteria.m_strText = QStringLiteral("見つからない");
        criteria.m_bWhole = true;
        return true;
    });
    fx.pView->OnEditFind();
    for (auto _ : state)
        benchmark::DoNotOptimize(fx.pView->OnFindNext(true));
}

void ExtractEveryLine(benchmark::State& state)
{
    SFixture fx(CLedgerGenerator::Lines(int(state.range(0))));
    CCofferView::SetPickAsk([](CPickCriteria& criteria, bool) {
        criteria.m_bWhole = true;
        return true;
    });
    std::size_t nRows = 0;
    CCofferView::SetResultListAsk(
        [&nRows](const CPickResult& result, bool bBalanceList) { return SFixture::ShowList(result, bBalanceList, nRows); });
    for (auto _ : state)
        fx.pView->OnEditExtract();
    state.counters["rows"] = double(nRows);
}

void BalanceList(benchmark::State& state)
{
    SFixture fx(CLedgerGenerator::Lines(int(state.range(0))));
    std::size_t nRows = 0;
    CCofferView::SetResultListAsk(
        [&nRows](const CPickResult& result, bool bBalanceList) { return SFixture::ShowList(result, bBalanceList, nRows); });
    for (auto _ : state)
        fx.pView->OnEditBalanceList();
    state.counters["rows"] = double(nRows);
}

void NextErrorAllRound(benchmark::State& state)
{
    // The generated ledger's only mark is a raw text line at the start; the scan from the line
    // after it goes round the whole ledger.
    std::vector<CReceipt> lines = CLedgerGenerator::Lines(int(state.range(0)));
    for (CReceipt& line : lines) {
        if (line.m_nCat == 1)
            line.m_nCat = 0;
    }
    lines[1].m_nFlags |= CReceipt::RF_RAW_TEXT;
    SFixture fx(std::move(lines));
    for (auto _ : state) {
        state.PauseTiming();
        fx.pView->GoToRow(0, 2);
        state.ResumeTiming();
        fx.pView->OnNextError();
    }
    state.counters["found"] = fx.pView->Selection().FrameCell().y();
}

} // namespace

BENCHMARK(FindNextNoMatch)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(ExtractEveryLine)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BalanceList)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(NextErrorAllRound)->Arg(1000000)->Unit(benchmark::kMillisecond);
