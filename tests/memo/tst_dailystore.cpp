/*
 * Tests CDailyStore, a date-ordered list of day records with an undo/redo history of actions.
 * Helpers build packed dates, one-comment records and edit actions. Each test drives the store
 * through DoMemoAction, UndoMemoAction, RedoMemoAction, UndoSteps and RedoSteps, then checks the
 * comments it holds, its history position, its modified flag and the ranges it passes to m_notify.
 * Tests read and write m_daily, m_dailyActions and m_nDailyPos directly to set up or check state.
 * Each data-driven test pairs a _data table with a body that fetches columns by name, so names and
 * types must match.
 */
#include "memo/DailyStore.h"

#include <QTest>

namespace {
// Packs year, month and day into separate bit fields, so integer order follows calendar order
// while month and day stay below 256; Date(2024, 1, 3) is 2024*65536 + 256 + 3 = 132645123.
constexpr std::int32_t Date(int y, int m, int d)
{
    return (y << 16) | (m << 8) | d;
}

// Builds a record for one date with only its first comment field set.
CDailyRec Memo(std::int32_t date, const QString& strComment)
{
    CDailyRec rec(date);
    rec.SetFieldText(MF_COMMENT0, strComment);
    return rec;
}

// An edit of one day's comment, as the memo view builds it.
CDailyAction EditAction(const CDailyStore& store, std::int32_t date, const QString& strComment, int nKind = MA_EDIT)
{
    // The two ranges differ in every field so a test can tell which one the store reports; the
    // move test shows the second is the source range.
    CDailyAction action(nKind, {1, 2, 3, 4}, {5, 6, 7, 8});
    // The edit starts from the store's copy of the day as it stands now, so each successive edit
    // is built on the state the previous one left.
    CDailyRec rec = store.CopyMemo(date);
    rec.SetFieldText(MF_COMMENT0, strComment);
    action.m_records.push_back(rec);
    return action;
}

QString CommentOf(const CDailyStore& store, std::int32_t date)
{
    const CDailyRec* pRec = store.FindMemo(date);
    return pRec ? pRec->GetFieldText(MF_COMMENT0) : QStringLiteral("<none>");
}
}

class TestDailyStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findMemoIndex_data();
    void findMemoIndex();
    void undoKeepsEmptyRecord();
    void redoAfterUndo();
    void newActionDropsRedoPart();
    void modifiedFollowsSavedPosition();
    void moveUndoSelectsSource();
    void kindNames();
    void loadSortsStable();
    void undoSteps_data();
    void undoSteps();
    void redoSteps_data();
    void redoSteps();
};

void TestDailyStore::findMemoIndex_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("probeDay");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("position");
    // The store holds days 2, 4, 6, ... of January 2024.
    QTest::newRow("empty store") << 0 << 5 << false << 0;
    QTest::newRow("before all") << 5 << 1 << false << 0;
    QTest::newRow("first") << 5 << 2 << true << 0;
    // Days 2, 4, 6, 8, 10: day 5 falls after 2 and 4, so it would go at index 2.
    QTest::newRow("between") << 5 << 5 << false << 2;
    QTest::newRow("last") << 15 << 30 << true << 14;
    // Past the last day the position equals the count, the end of the list.
    QTest::newRow("after all") << 15 << 31 << false << 15;
    // Day 16 is 2 + 2*7, so it sits at index 7.
    QTest::newRow("middle of many") << 15 << 16 << true << 7;
}

void TestDailyStore::findMemoIndex()
{
    QFETCH(int, count);
    QFETCH(int, probeDay);
    QFETCH(bool, found);
    QFETCH(int, position);
    CDailyStore store;
    for (int i = 0; i < count; ++i)
        store.m_daily.emplace_back(Date(2024, 1, 2 + 2 * i));
    const auto [bFound, nPos] = store.FindMemoIndex(Date(2024, 1, probeDay));
    QCOMPARE(bFound, found);
    QCOMPARE(nPos, qsizetype(position));
}

void TestDailyStore::undoKeepsEmptyRecord()
{
    CDailyStore store;
    store.m_daily.push_back(Memo(Date(2024, 1, 1), u"元日"_qs));
    int nNotices = 0;
    CDailyAction::Range last;
    store.m_notify = [&](const CDailyAction::Range& range) {
        last = range;
        ++nNotices;
    };

    CDailyAction action = EditAction(store, Date(2024, 1, 3), u"初仕事"_qs);
    QVERIFY(store.DoMemoAction(action));
    // Doing an action takes its records out of it, leaving the action empty.
    QVERIFY(action.m_records.empty());
    QCOMPARE(store.m_daily.size(), size_t(2));
    QCOMPARE(CommentOf(store, Date(2024, 1, 3)), u"初仕事"_qs);
    QCOMPARE(nNotices, 1);
    QCOMPARE(last, (CDailyAction::Range{1, 2, 3, 4}));

    QVERIFY(store.UndoMemoAction());
    // Undoing the new day does not remove its record; the size stays 2 and the record is left
    // empty.
    QCOMPARE(store.m_daily.size(), size_t(2));
    const CDailyRec* pRec = store.FindMemo(Date(2024, 1, 3));
    QVERIFY(pRec && pRec->IsEmpty());
    // Only one action was done, so a second undo fails and sends no notice, hence two notices in
    // all.
    QVERIFY(!store.UndoMemoAction());
    QCOMPARE(nNotices, 2);
}

void TestDailyStore::redoAfterUndo()
{
    CDailyStore store;
    CDailyAction first = EditAction(store, Date(2024, 2, 1), u"一"_qs);
    store.DoMemoAction(first);
    CDailyAction second = EditAction(store, Date(2024, 2, 1), u"二"_qs);
    store.DoMemoAction(second);
    // Right after doing, there is nothing to redo.
    QVERIFY(!store.RedoMemoAction());

    QVERIFY(store.UndoMemoAction());
    QCOMPARE(CommentOf(store, Date(2024, 2, 1)), u"一"_qs);
    QVERIFY(store.UndoMemoAction());
    QCOMPARE(CommentOf(store, Date(2024, 2, 1)), QString());
    QVERIFY(store.RedoMemoAction());
    QVERIFY(store.RedoMemoAction());
    QCOMPARE(CommentOf(store, Date(2024, 2, 1)), u"二"_qs);
    QVERIFY(!store.RedoMemoAction());
}

void TestDailyStore::newActionDropsRedoPart()
{
    CDailyStore store;
    for (const char16_t* psz : {u"a", u"b", u"c"}) {
        CDailyAction action = EditAction(store, Date(2024, 2, 1), QString::fromUtf16(psz));
        store.DoMemoAction(action);
    }
    store.UndoMemoAction();
    store.UndoMemoAction();
    CDailyAction action = EditAction(store, Date(2024, 2, 2), u"d"_qs);
    store.DoMemoAction(action);
    // Doing an action after two undos drops both undone actions, leaving a then d at position 2.
    QCOMPARE(store.m_dailyActions.size(), size_t(2));
    QCOMPARE(store.m_nDailyPos, qsizetype(2));
    QVERIFY(!store.RedoMemoAction());
    // Day 1 stays at "a" because b and c were undone and then discarded.
    QCOMPARE(CommentOf(store, Date(2024, 2, 1)), u"a"_qs);
}

void TestDailyStore::modifiedFollowsSavedPosition()
{
    CDailyStore store;
    QVERIFY(!store.IsModified());
    CDailyAction a = EditAction(store, Date(2024, 2, 1), u"a"_qs);
    store.DoMemoAction(a);
    QVERIFY(store.IsModified());
    // SetSaved marks the current history position as the saved one; the modified flag then tracks
    // whether the position differs.
    store.SetSaved();
    QVERIFY(!store.IsModified());
    store.UndoMemoAction();
    QVERIFY(store.IsModified());
    store.RedoMemoAction();
    QVERIFY(!store.IsModified());

    // Undo past the save, then a new action: the saved state is gone for good.
    store.UndoMemoAction();
    CDailyAction b = EditAction(store, Date(2024, 2, 1), u"b"_qs);
    store.DoMemoAction(b);
    // The saved position was discarded along with the redo part, so no later position matches it.
    QVERIFY(store.IsModified());
    store.UndoMemoAction();
    QVERIFY(store.IsModified());
    store.RedoMemoAction();
    QVERIFY(store.IsModified());

    // Replace swaps in new records wholesale, clears the history and counts as a modification.
    store.Replace({Memo(Date(2024, 5, 1), u"x"_qs)});
    QCOMPARE(store.m_nDailyPos, qsizetype(0));
    QVERIFY(store.m_dailyActions.empty());
    QVERIFY(store.IsModified());
}

void TestDailyStore::moveUndoSelectsSource()
{
    CDailyStore store;
    CDailyAction::Range last;
    store.m_notify = [&](const CDailyAction::Range& range) { last = range; };
    CDailyAction move = EditAction(store, Date(2024, 2, 1), u"a"_qs, MA_MOVE);
    store.DoMemoAction(move);
    QCOMPARE(last, (CDailyAction::Range{1, 2, 3, 4}));
    store.UndoMemoAction();
    // Undoing a move notifies the source range, while doing or redoing it notifies the
    // destination.
    QCOMPARE(last, (CDailyAction::Range{5, 6, 7, 8}));
    store.RedoMemoAction();
    QCOMPARE(last, (CDailyAction::Range{1, 2, 3, 4}));
}

void TestDailyStore::kindNames()
{
    QCOMPARE(CDailyAction::KindName(MA_DELETE), u"削除"_qs);
    QCOMPARE(CDailyAction::KindName(MA_CUT), u"切り取り"_qs);
    QCOMPARE(CDailyAction::KindName(MA_MOVE), u"移動"_qs);
    QCOMPARE(CDailyAction::KindName(MA_PASTE), u"貼り付け"_qs);
    QCOMPARE(CDailyAction::KindName(MA_EDIT), u"編集"_qs);
    // 13 is not one of the kinds, so the fallback name is returned.
    QCOMPARE(CDailyAction::KindName(13), u"－未定義－"_qs);
}

void TestDailyStore::loadSortsStable()
{
    CDailyStore store;
    // Load sorts by date and keeps equal dates in input order, so b1 stays ahead of b2 and
    // FindMemo returns b1.
    store.Load({Memo(Date(2024, 3, 2), u"b1"_qs), Memo(Date(2024, 3, 1), u"a"_qs), Memo(Date(2024, 3, 2), u"b2"_qs)},
               {u"列1"_qs});
    QCOMPARE(store.m_daily.size(), size_t(3));
    QCOMPARE(store.m_daily[0].GetFieldText(MF_COMMENT0), u"a"_qs);
    QCOMPARE(store.m_daily[1].GetFieldText(MF_COMMENT0), u"b1"_qs);
    QCOMPARE(store.m_daily[2].GetFieldText(MF_COMMENT0), u"b2"_qs);
    QCOMPARE(CommentOf(store, Date(2024, 3, 2)), u"b1"_qs);
    // Loading leaves the store unmodified.
    QVERIFY(!store.IsModified());
}

namespace {
// Four actions on days 1 to 4 of March, kinds edit, paste, move, cut; each action's range
// names its day in its left field, and its source range the day plus 10.
void FourActions(CDailyStore& store)
{
    const int kinds[] = {MA_EDIT, MA_PASTE, MA_MOVE, MA_CUT};
    for (int nDay = 1; nDay <= 4; ++nDay) {
        // Day 3's move therefore has source left field 13, which the undo table expects.
        CDailyAction action(kinds[nDay - 1], {nDay, 0, 0, 0}, {nDay + 10, 0, 0, 0});
        CDailyRec rec = store.CopyMemo(Date(2024, 3, nDay));
        rec.SetFieldText(MF_COMMENT0, QString::number(nDay));
        action.m_records.push_back(rec);
        store.DoMemoAction(action);
    }
}

// The days of March 1 to 4 that hold a comment, as a text of digits.
QString Shown(const CDailyStore& store)
{
    QString strDays;
    for (int nDay = 1; nDay <= 4; ++nDay) {
        // Records emptied by undo still exist, so only non-empty comments count as shown.
        const CDailyRec* pRec = store.FindMemo(Date(2024, 3, nDay));
        if (pRec != nullptr && !pRec->GetFieldText(MF_COMMENT0).isEmpty())
            strDays += QString::number(nDay);
    }
    return strDays;
}
} // namespace

void TestDailyStore::undoSteps_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("done");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("notices");
    QTest::addColumn<int>("selected"); // left field of the one notice's range
    QTest::addColumn<QStringList>("undoNames");

    // One undo reverts the cut of day 4; its range's left field is 4, and the remaining undo names
    // run newest first.
    QTest::newRow("one") << 1 << 1 << u"123"_qs << 1 << 4 << QStringList{u"移動"_qs, u"貼り付け"_qs, u"編集"_qs};
    // The last step undone is the move: the notice selects where it came from.
    QTest::newRow("two ending on a move") << 2 << 2 << u"12"_qs << 1 << 13
                                          << QStringList{u"貼り付け"_qs, u"編集"_qs};
    // The last action undone is the edit of day 1, so the notice's left field is 1.
    QTest::newRow("all") << 4 << 4 << QString() << 1 << 1 << QStringList();
    // A step count of 7 is clamped to the 4 actions in the history.
    QTest::newRow("more than the history stops at its start") << 7 << 4 << QString() << 1 << 1 << QStringList();
    // Zero or negative steps undo nothing and send no notice.
    QTest::newRow("none") << 0 << 0 << u"1234"_qs << 0 << 0
                          << QStringList{u"切り取り"_qs, u"移動"_qs, u"貼り付け"_qs, u"編集"_qs};
    QTest::newRow("negative") << -2 << 0 << u"1234"_qs << 0 << 0
                              << QStringList{u"切り取り"_qs, u"移動"_qs, u"貼り付け"_qs, u"編集"_qs};
}

void TestDailyStore::undoSteps()
{
    QFETCH(int, steps);
    QFETCH(int, done);
    QFETCH(QString, shown);
    QFETCH(int, notices);
    QFETCH(int, selected);
    QFETCH(QStringList, undoNames);

    CDailyStore store;
    FourActions(store);
    // The undo list names undoable kinds newest first; the redo list is empty right after doing.
    QCOMPARE(store.GetActionNames(true), (QStringList{u"切り取り"_qs, u"移動"_qs, u"貼り付け"_qs, u"編集"_qs}));
    QVERIFY(store.GetActionNames(false).isEmpty());
    int nNotices = 0;
    CDailyAction::Range last;
    store.m_notify = [&](const CDailyAction::Range& range) {
        last = range;
        ++nNotices;
    };

    // UndoSteps returns how many actions it undid and sends one notice for the whole batch,
    // carrying the last undone action's range.
    QCOMPARE(store.UndoSteps(steps), done);
    QCOMPARE(Shown(store), shown);
    QCOMPARE(nNotices, notices);
    QCOMPARE(last.nLeft, selected);
    QCOMPARE(store.GetActionNames(true), undoNames);
    // Each undone action becomes redoable.
    QCOMPARE(store.GetActionNames(false).size(), done);
}

void TestDailyStore::redoSteps_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("done");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("redoNames");

    // One redo restores day 1, and the redo names start with the next action to redo.
    QTest::newRow("one") << 1 << 1 << u"1"_qs << QStringList{u"貼り付け"_qs, u"移動"_qs, u"切り取り"_qs};
    QTest::newRow("three") << 3 << 3 << u"123"_qs << QStringList{u"切り取り"_qs};
    QTest::newRow("more than undone stops at the end") << 9 << 4 << u"1234"_qs << QStringList();
}

void TestDailyStore::redoSteps()
{
    QFETCH(int, steps);
    QFETCH(int, done);
    QFETCH(QString, shown);
    QFETCH(QStringList, redoNames);

    CDailyStore store;
    FourActions(store);
    QCOMPARE(store.UndoSteps(4), 4);
    int nNotices = 0;
    CDailyAction::Range last;
    store.m_notify = [&](const CDailyAction::Range& range) {
        last = range;
        ++nNotices;
    };

    QCOMPARE(store.RedoSteps(steps), done);
    QCOMPARE(Shown(store), shown);
    // The whole batch gives a single notice.
    QCOMPARE(nNotices, 1);
    // Redone, even a move selects where it went.
    QCOMPARE(last.nLeft, done);
    QCOMPARE(store.GetActionNames(false), redoNames);
}

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TestDailyStore)
#include "tst_dailystore.moc"
