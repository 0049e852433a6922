/*
 * Starts the full application either with a ledger in front or with every child frame closed. It
 * gathers each command id from the visible menus and the standard toolbar, then walks the route of
 * view, document, frame and application targets, asking each one whether it handles the id. The
 * targets that answer are compared with the owner that CCommandTable lists, and every mismatch is
 * collected so a single failure reports them all.
 */
#include "AppStart.h"

#include "app/ChildFrame.h"
#include "app/CofferApp.h"
#include "app/LedgerSession.h"
#include "app/MainFrame.h"
#include "command/CommandIds.h"
#include "command/CommandTable.h"
#include "command/CommandTarget.h"
#include "platform/SettingsStore.h"

#include <QAction>
#include <QMenu>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Gives the word used in fault messages; None, and any value outside the listed cases, gives none.
QString OwnerName(ECommandOwner owner)
{
    switch (owner) {
    case ECommandOwner::View:
        return QStringLiteral("view");
    case ECommandOwner::Document:
        return QStringLiteral("document");
    case ECommandOwner::Frame:
        return QStringLiteral("frame");
    case ECommandOwner::App:
        return QStringLiteral("application");
    case ECommandOwner::None:
        break;
    }
    return QStringLiteral("none");
}

} // namespace

// Each command of the menus and the toolbar has one owner on the route: the target the
// command table names answers both its state and its execution, and no other target on
// the route knows the command.
class TestCommandOwners : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void everyCommandHasOneOwner_data();
    void everyCommandHasOneOwner();

private:
    // Created in init and destroyed in cleanup, so each data row gets a fresh test environment.
    std::unique_ptr<support::CAppTestEnv> m_pEnv;
};

void TestCommandOwners::init()
{
    m_pEnv = std::make_unique<support::CAppTestEnv>();
}

void TestCommandOwners::cleanup()
{
    m_pEnv.reset();
}

void TestCommandOwners::everyCommandHasOneOwner_data()
{
    QTest::addColumn<bool>("withLedger");
    QTest::newRow("a ledger in front") << true;
    QTest::newRow("no ledger") << false;
}

void TestCommandOwners::everyCommandHasOneOwner()
{
    QFETCH(bool, withLedger);
    CCofferApp app;
    QVERIFY(app.InitInstance({}, false));
    CMainFrame* pFrame = app.MainFrame();
    pFrame->show();
    if (!withLedger) {
        // Closes one frame at a time until none is in front, which sets up the no-ledger row.
        while (pFrame->ActiveChildFrame() != nullptr)
            QVERIFY(pFrame->Execute(ID_FILE_CLOSE));
    }
    pFrame->OnIdle();
    CChildFrame* pChild = pFrame->ActiveChildFrame();
    QCOMPARE(pChild != nullptr, withLedger);

    QSet<int> ids;
    for (const QMenu* pMenu : pFrame->VisibleMenus())
        support::CollectMenuIds(pMenu, ids);
    // Zero entries in the toolbar list carry no command and are skipped.
    for (int nID : CMainFrame::StandardToolBarButtons()) {
        if (nID != 0)
            ids.insert(nID);
    }
    // A lower bound on the id count makes a run with almost no menus fail instead of passing with
    // little to check.
    QVERIFY(ids.size() > 40);

    // With no ledger the view and document steps hold null targets and are skipped.
    const struct {
        ECommandOwner owner;
        CCommandTarget* pTarget;
    } route[] = {
        { ECommandOwner::View, pChild != nullptr ? pChild->ViewTarget() : nullptr },
        { ECommandOwner::Document, pChild != nullptr ? pChild->Session() : nullptr },
        { ECommandOwner::Frame, pFrame },
        { ECommandOwner::App, &app },
    };
    QStringList faults;
    for (int nID : ids) {
        const SCommandInfo& info = CCommandTable::Info(nID);
        QStringList answering;
        bool bOwnerRuns = false;
        for (const auto& step : route) {
            if (step.pTarget == nullptr || !step.pTarget->HandlesCommand(nID))
                continue;
            answering << OwnerName(step.owner);
            // Each answering target overwrites bOwnerRuns, but more than one answer is reported
            // before the flag is looked at, so it only matters when exactly one target answers.
            bOwnerRuns = step.owner == info.owner && step.pTarget->CanExecute(nID);
        }
        const QString strName = QStringLiteral("%1 %2").arg(nID).arg(info.strMenu);
        // The checks are ordered: a missing owner in the table first, then several answers, then a
        // single answer from the wrong target or one that cannot run the command.
        if (info.owner == ECommandOwner::None)
            faults << strName + QStringLiteral(": no owner in the table");
        else if (answering.size() > 1)
            faults << strName + QStringLiteral(": answered by ") + answering.join(u',');
        else if (answering.size() == 1 && !bOwnerRuns)
            faults << strName + QStringLiteral(": answered by ") + answering.first() + QStringLiteral(", owner ")
                          + OwnerName(info.owner);
        // What the route leaves unanswered is disabled. Each kind of view answers the view
        // commands it supports; the ledger's, the frame's and the application's are always there.
        else if (answering.isEmpty() && (info.owner != ECommandOwner::View)
                 && (withLedger || info.owner != ECommandOwner::Document))
            faults << strName + QStringLiteral(": nobody answers");
    }
    // All faults are joined into one failure message, one line per command.
    if (!faults.isEmpty())
        QFAIL(qPrintable(faults.join(u'\n')));
    // The ledger's view commands show which kind of window is in front.
    QCOMPARE(pFrame->Router().Query(ID_VIEW_REGISTER).m_bChecked, withLedger);
    QVERIFY(!pFrame->Router().Query(ID_VIEW_SUMMARY).m_bChecked);
}

QTEST_MAIN(TestCommandOwners)
#include "tst_commandowners.moc"
