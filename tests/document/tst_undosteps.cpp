/*
 * Tests multi-step undo and redo on CCofferDoc. UndoSteps and RedoSteps return the number of steps
 * done, stop at either end of the history, count a pushed group as one step, notify a
 * CRecordingView once per call and leave the balances recomputed. init builds a fresh document for
 * each test from lines a, b and c plus four history entries, then attaches the view. cleanup
 * detaches the view and deletes the document.
 */
#include "DocFixture.h"

#include <QTest>

using namespace fixture;

namespace {

const QStringList kBase = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};

// Four actions on top of a b c: x and y inserted singly, then a group of two (p, q), then c deleted.
void PushHistory(CCofferDoc& doc)
{
    // x and y go in at indexes 3 and 4, after c.
    QVERIFY(doc.PushAction(CAction::InsertRows(CAction::ACT_ENTER_ROW, 3, {Line(MakeDate(2020, 1, 9), YEN, CAT_FOOD, U(-1), QStringLiteral("x"))})));
    QVERIFY(doc.PushAction(CAction::InsertRows(CAction::ACT_ENTER_ROW, 4, {Line(MakeDate(2020, 1, 9), YEN, CAT_FOOD, U(-1), QStringLiteral("y"))})));
    std::vector<CAction> group;
    // Group members apply in order: after p goes in at 0 the document holds six lines, so q at
    // index 6 goes last.
    group.push_back(CAction::InsertRows(CAction::ACT_PASTE_ROWS, 0, {Line(MakeDate(2020, 1, 1), YEN, CAT_FOOD, U(-1), QStringLiteral("p"))}));
    group.push_back(CAction::InsertRows(CAction::ACT_PASTE_ROWS, 6, {Line(MakeDate(2020, 1, 9), YEN, CAT_FOOD, U(-1), QStringLiteral("q"))}));
    QVERIFY(doc.PushGroup(std::move(group)));
    // Index 3 is c by now, since p moved it down by one.
    QVERIFY(doc.PushAction(CAction::RemoveRows(CAction::ACT_DELETE_ROWS, 3, 1)));
}

} // namespace

class TestUndoSteps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void undoSteps_data();
    void undoSteps();
    void redoSteps_data();
    void redoSteps();
    void roundTripRestoresEveryField();

private:
    CCofferDoc* m_pDoc = nullptr;
    CRecordingView m_view;
};

void TestUndoSteps::init()
{
    m_pDoc = new CCofferDoc;
    Fill(*m_pDoc, Named(kBase));
    PushHistory(*m_pDoc);
    // Starting point for every test: p a b x y q, with four actions to undo and none to redo.
    QCOMPARE(Descriptions(*m_pDoc), (QStringList{"p", "a", "b", "x", "y", "q"}));
    m_pDoc->AddView(&m_view);
    // Notices caused by the setup are dropped, so each test counts only its own.
    m_view.Clear();
}

void TestUndoSteps::cleanup()
{
    m_pDoc->RemoveView(&m_view);
    delete m_pDoc;
    m_pDoc = nullptr;
}

void TestUndoSteps::undoSteps_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("done");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("notices");
    QTest::addColumn<int>("balance");

    // a, b and c spend 100 each, every pushed line 1: the last balance shows which lines the
    // recomputation after the last step saw.
    QTest::newRow("one") << 1 << 1 << QStringList{"p", "a", "b", "c", "x", "y", "q"} << 1 << -304;
    // The group of two counts as one step, as its one entry in the list does.
    QTest::newRow("through the group") << 2 << 2 << QStringList{"a", "b", "c", "x", "y"} << 1 << -302;
    // Undoing all four leaves only a, b and c: balance -300.
    QTest::newRow("all") << 4 << 4 << kBase << 1 << -300;
    // A count past the start of the history does just the four steps there are.
    QTest::newRow("more than the history stops at its start") << 9 << 4 << kBase << 1 << -300;
    // Zero and negative counts do nothing and send no notice; the balance stays at -204, that is
    // 200 for a and b plus 4 for the pushed lines.
    QTest::newRow("none") << 0 << 0 << QStringList{"p", "a", "b", "x", "y", "q"} << 0 << -204;
    QTest::newRow("negative") << -3 << 0 << QStringList{"p", "a", "b", "x", "y", "q"} << 0 << -204;
}

void TestUndoSteps::undoSteps()
{
    QFETCH(int, steps);
    QFETCH(int, done);
    QFETCH(QStringList, after);
    QFETCH(int, notices);
    QFETCH(int, balance);

    // The return is the number of steps actually undone, not the number asked for.
    QCOMPARE(m_pDoc->UndoSteps(steps), done);
    QCOMPARE(Descriptions(*m_pDoc), after);
    // However many steps: one notice, and the lines are recomputed before it.
    QCOMPARE(m_view.m_notices.size(), notices);
    // GetActionNames(true) lists what can be undone and GetActionNames(false) what can be redone;
    // here the two always add up to four.
    QCOMPARE(m_pDoc->GetActionNames(true).size(), 4 - done);
    QCOMPARE(m_pDoc->GetActionNames(false).size(), done);
    // The last line's running balance shows that the recomputation saw the final set of lines.
    QCOMPARE(m_pDoc->GetLine(m_pDoc->GetLineCount() - 1)->m_nBalance, U(balance));
}

void TestUndoSteps::redoSteps_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("done");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("balance");

    QTest::newRow("one") << 1 << 1 << QStringList{"a", "b", "c", "x"} << -301;
    QTest::newRow("three") << 3 << 3 << QStringList{"p", "a", "b", "c", "x", "y", "q"} << -304;
    QTest::newRow("more than undone stops at the end") << 7 << 4 << QStringList{"p", "a", "b", "x", "y", "q"} << -204;
}

void TestUndoSteps::redoSteps()
{
    QFETCH(int, steps);
    QFETCH(int, done);
    QFETCH(QStringList, after);
    QFETCH(int, balance);

    // Undoes everything first, so redo starts from a b c: one step gives a b c x (-301), and three
    // give p a b c x y q (-304).
    QCOMPARE(m_pDoc->UndoSteps(4), 4);
    m_view.Clear();
    QCOMPARE(m_pDoc->RedoSteps(steps), done);
    QCOMPARE(Descriptions(*m_pDoc), after);
    QCOMPARE(m_pDoc->GetLine(m_pDoc->GetLineCount() - 1)->m_nBalance, U(balance));
    // One notice per call, however many steps it redid.
    QCOMPARE(m_view.m_notices.size(), 1);
    QCOMPARE(m_pDoc->GetActionNames(false).size(), 4 - done);
}

void TestUndoSteps::roundTripRestoresEveryField()
{
    const std::vector<CReceipt> before = m_pDoc->Lines();
    // The pushed history leaves the document modified.
    QVERIFY(m_pDoc->IsModified());
    QCOMPARE(m_pDoc->UndoSteps(4), 4);
    // Back at the saved position: unmodified again.
    QVERIFY(!m_pDoc->IsModified());
    QCOMPARE(m_pDoc->RedoSteps(4), 4);
    QCOMPARE(m_pDoc->Lines().size(), before.size());
    // SameLine compares each line field by field, so redo must rebuild every field and not only
    // the descriptions.
    for (std::size_t i = 0; i < before.size(); ++i)
        QVERIFY2(SameLine(m_pDoc->Lines()[i], before[i]), qPrintable(QString::number(i)));
    // The modified state changes twice during the round trip, and the title is refreshed at least
    // that often.
    QVERIFY(m_view.m_nTitleUpdates >= 2);
}

QTEST_GUILESS_MAIN(TestUndoSteps)
#include "tst_undosteps.moc"
