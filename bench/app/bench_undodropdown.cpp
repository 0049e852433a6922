#include "app/UndoBar.h"
#include "app/UndoButton.h"
#include "app/UndoHistory.h"
#include "app/UndoListBox.h"
#include "app/UndoMenu.h"
#include "command/NaviTarget.h"
#include "model/CofferDoc.h"
#include "model/ColumnKind.h"
#include "register/CofferView.h"
#include "register/RegEdit.h"
#include "tests/support/LedgerBuilder.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QToolBar>
#include <QToolButton>
#include <benchmark/benchmark.h>

namespace {

// A ledger of n lines, a few a day, spending in yen.
void FillLedger(CCofferDoc& doc, int nLines)
{
    std::vector<CReceipt> lines;
    lines.reserve(std::size_t(nLines));
    for (int i = 0; i < nLines; ++i) {
        const int nDay = i / 4;
        lines.push_back(support::Line(MakeDate(1990 + nDay / 336, 1 + (nDay / 28) % 12, 1 + nDay % 28), 0, 3 + i % 9,
                                      support::U(-(1000 + i % 7 * 150)), QStringLiteral("摘要%1").arg(i % 97)));
    }
    support::Fill(doc, std::move(lines), support::Currencies(1));
}

// nEdits typed amounts spread over the ledger, each one undoable step.
void Edit(CCofferDoc& doc, int nEdits)
{
    const int nLines = doc.GetLineCount();
    for (int i = 0; i < nEdits; ++i)
        CRegEdit::ApplyCellText(doc, int(std::int64_t(i) * 7919 % nLines), 2, COL_OUT, QString::number(2000 + i % 50));
}

// Counts the notices a document sends, as a view would receive them.
class CNoticeCounter : public IDocView
{
public:
    void OnUpdate(IDocView*, const UpdateHint&) override { ++m_nNotices; }
    int m_nNotices = 0;
};

// Counts the paints of a widget.
class CPaintCounter : public QObject
{
public:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            ++m_nPaints;
        return QObject::eventFilter(pWatched, pEvent);
    }
    int m_nPaints = 0;
};

// The undo button's list dropped down on a history of n actions, until it has been painted,
// and closed again.
void OpenDropDown(benchmark::State& state)
{
    CCofferDoc doc;
    FillLedger(doc, 100);
    Edit(doc, int(state.range(0)));
    QToolBar bar;
    QAction undo(QStringLiteral("元に戻す(&U)"));
    bar.addAction(&undo);
    CUndoButton::Install(&bar, &undo, nullptr, [&doc] { return CUndoHistory(&doc, VIEW_REGISTER); }, {});
    bar.show();
    QCoreApplication::processEvents();
    CUndoButton* pUndo = CUndoButton::Of(qobject_cast<QToolButton*>(bar.widgetForAction(&undo)));
    CUndoMenu* pMenu = pUndo->Menu();
    for (auto _ : state) {
        pMenu->popup(bar.mapToGlobal(QPoint(0, bar.height())));
        QCoreApplication::processEvents();
        QImage image = pMenu->grab().toImage();
        benchmark::DoNotOptimize(image.constBits());
        pMenu->hide();
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = double(pMenu->Bar()->List()->Count());
}

// n steps undone at once from the list on a ledger of m lines with its register open; redone
// again outside the timing. Counts the notices and the register's paints per undo.
void UndoManySteps(benchmark::State& state)
{
    const int nSteps = int(state.range(0));
    CCofferDoc doc;
    FillLedger(doc, int(state.range(1)));
    Edit(doc, nSteps);
    auto* pView = new CCofferView(doc);
    pView->resize(1000, 700);
    pView->show();
    QCoreApplication::processEvents();
    CPaintCounter paints;
    pView->viewport()->installEventFilter(&paints);
    CNoticeCounter notices;
    doc.AddView(&notices);
    const CUndoHistory history(&doc, VIEW_REGISTER);
    int nRuns = 0;
    int nDone = 0;
    for (auto _ : state) {
        nDone = history.Run(true, nSteps);
        QCoreApplication::processEvents();
        state.PauseTiming();
        history.Run(false, nSteps);
        QCoreApplication::processEvents();
        ++nRuns;
        state.ResumeTiming();
    }
    doc.RemoveView(&notices);
    state.counters["steps"] = double(nDone);
    // Undo and redo: two of each per round.
    state.counters["notices_per_undo"] = double(notices.m_nNotices) / (2.0 * nRuns);
    state.counters["paints_per_undo"] = double(paints.m_nPaints) / (2.0 * nRuns);
    delete pView;
}

} // namespace

BENCHMARK(OpenDropDown)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoManySteps)->Args({1000, 100000})->Unit(benchmark::kMillisecond)->Iterations(5);
