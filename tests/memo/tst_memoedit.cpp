// The memo view's edits as actions on the memo store: clipboard buffer, clear, paste, move
// and the field edits, each checked by executing the action and undoing it again.
#include "memo/DailyStore.h"
#include "memo/MemoClipBlock.h"
#include "memo/MemoEdit.h"
#include "memo/MemoLayout.h"

#include <QtTest>

namespace {

// The list's first row belongs to this date, and RowKey and the paste and clear calls all count
// rows from it.
constexpr PackedDate kStart = MakeDate(2024, 1, 1);

constexpr PackedDate Jan(int nDay)
{
    return MakeDate(2024, 1, nDay);
}

// The upper list row of a January day (the list of 2024 starts on January 1).
constexpr int Row(int nDay)
{
    // Each day has two list rows, upper and lower. For example, Row(3) is 4 and day 3's lower row
    // is Row(3) + 1, which is 5.
    return 2 * (nDay - 1);
}

// January days with work "年休", overtime 2, times 7:30 and a comment naming the day.
CDailyStore Store(std::initializer_list<int> days)
{
    // Every listed day gets the same four fields, so the tests can tell which fields an edit
    // touched. The store is then loaded from the records with an empty second argument.
    std::vector<CDailyRec> records;
    for (int nDay : days) {
        CDailyRec rec(Jan(nDay));
        rec.SetFieldText(MF_WORK, u"年休");
        rec.SetFieldText(MF_OVERTIME, u"超勤2");
        rec.SetFieldText(MF_TIME0, u"7:30");
        rec.SetFieldText(MF_COMMENT0, QStringLiteral("day %1").arg(nDay));
        records.push_back(rec);
    }
    CDailyStore store;
    store.Load(std::move(records), {});
    return store;
}

QString Text(const CDailyStore& store, int nDay, int nField)
{
    const CDailyRec* pRec = store.FindMemo(Jan(nDay));
    return pRec ? pRec->GetFieldText(nField) : QStringLiteral("<none>");
}

CMemoEdit::SCells Cells(int nLeft, int nTop, int nRight, int nBottom)
{
    return CMemoEdit::SCells{nLeft, nTop, nRight, nBottom};
}

CMemoEdit::SBuffer Buffer(const QStringList& lines, int nCols, int nRows)
{
    CMemoEdit::SBuffer buffer;
    buffer.lines = lines;
    buffer.nCols = nCols;
    buffer.nRows = nRows;
    return buffer;
}

QByteArray Block(std::int32_t nLayout, std::int32_t nCols, std::int32_t nRows, std::int32_t nDragCol,
                 std::int32_t nDragRow)
{
    // Builds the clip block bytes that ReadBuffer parses next to the text: layout, size in columns
    // and rows, and the cell grabbed for a drag.
    CMemoClipBlock block;
    block.m_nLayout = nLayout;
    block.m_nCols = nCols;
    block.m_nRows = nRows;
    block.m_nDragCol = nDragCol;
    block.m_nDragRow = nDragRow;
    return block.Build();
}

// The 2024 list covers 366 days of two rows each, so it has 732 rows, and row 731 is December 31's
// lower row.
constexpr int kYearRows = 732;

CMemoEdit::SPlace ListPlace(int nLeft, int nTop, int nRight, int nBottom)
{
    // false marks a list place, and the place spans the cells given on the year grid starting at
    // kStart.
    return CMemoEdit::SPlace{false, kStart, kYearRows, Cells(nLeft, nTop, nRight, nBottom)};
}

CMemoEdit::SPlace DayPlace(PackedDate date)
{
    // true marks a calendar day place. It has no row count and empty cells, since only the date
    // matters.
    return CMemoEdit::SPlace{true, date, 0, {}};
}

} // namespace

class TestMemoEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readBuffer_data();
    void readBuffer();
    void calendarBufferIsOneLine();
    void clearKeepsWhatTheListOwns();
    void clearOfEmptyCellsRecordsNothing();
    void pasteShape_data();
    void pasteShape();
    void pasteRefusesWhatDoesNotParse();
    void pasteIsClippedToTheGrid();
    void pasteOfWholeRowsSkipsTheDate();
    void moveStoresEachDayOnce();
    void moveToTheSamePlaceOrOfNothing();
    void calendarDayEdits();
    void moveBetweenCalendarAndList();
    void fieldEdits_data();
    void fieldEdits();
    void commentPair();
};

void TestMemoEdit::readBuffer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("blockUsed");
    // Two rows of two tab-separated cells. The trailing CRLF must not count as a third row, as the
    // "text alone" case expects 2 × 2.
    const QString two = QStringLiteral("a\tb\r\nc\td\r\n");
    QTest::newRow("text alone") << two << QByteArray() << 2 << 2 << false;
    // With a column count of -1 the expected width, 2, comes from the text, while the block's 3
    // rows win over the text's 2.
    QTest::newRow("block of whole rows") << two << Block(ML_YEAR, -1, 3, 0, 0) << 2 << 3 << true;
    // The expected size is 5 × 2: the block's width, with the text's two rows kept even though the
    // block says one.
    QTest::newRow("block wider than the text") << two << Block(ML_YEAR, 5, 1, -1, 0) << 5 << 2 << true;
    // Each malformed block below is expected to be dropped: bBlock stays false and the size comes
    // from the text alone.
    QTest::newRow("block shorter than 20 bytes") << two << Block(ML_YEAR, 5, 1, 0, 0).left(19) << 2 << 2 << false;
    QTest::newRow("block with more rows than the grid") << two << Block(ML_ALL, 1, kYearRows + 1, 0, 0) << 2 << 2
                                                         << false;
    // The list has 16 columns, as the last row shows, so a block claiming 17 is rejected.
    QTest::newRow("block of seventeen columns") << two << Block(ML_YEAR, 17, 1, 0, 0) << 2 << 2 << false;
    QTest::newRow("block grabbed outside itself") << two << Block(ML_YEAR, 2, 2, 0, -2) << 2 << 2 << false;
    QTest::newRow("block of zero rows") << two << Block(ML_YEAR, 2, 0, 0, 0) << 2 << 2 << false;
    // Twenty tabs make 21 cells, clipped to the list's 16 columns.
    QTest::newRow("text wider than the list") << QString(20, u'\t') << QByteArray() << 16 << 1 << false;
}

void TestMemoEdit::readBuffer()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, block);
    QFETCH(int, cols);
    QFETCH(int, rows);
    QFETCH(bool, blockUsed);
    // Every case reads into the year list layout with the 732-row grid, so the grid size limits
    // what a block may claim.
    const CMemoEdit::SBuffer buffer = CMemoEdit::ReadBuffer(text, block, ML_YEAR, kYearRows);
    QCOMPARE(buffer.nCols, cols);
    QCOMPARE(buffer.nRows, rows);
    QCOMPARE(buffer.bBlock, blockUsed);
}

void TestMemoEdit::calendarBufferIsOneLine()
{
    // Read for the month calendar, the whole text is one cell, CRLFs included. The block's drag
    // cell is not used, since nDragCol comes out as 0.
    const CMemoEdit::SBuffer buffer =
        CMemoEdit::ReadBuffer(QStringLiteral("a\r\nb\tc"), Block(ML_YEAR, 2, 2, -1, -1), ML_MONTH, 6);
    QCOMPARE(buffer.lines, QStringList{QStringLiteral("a\r\nb\tc")});
    QCOMPARE(buffer.nCols, 1);
    QCOMPARE(buffer.nRows, 1);
    QCOMPARE(buffer.nDragCol, 0);

    CDailyStore store = Store({});
    CDailyAction action;
    QVERIFY(CMemoEdit::DayPaste(store, Jan(5), buffer, action));
    store.DoMemoAction(action);
    QCOMPARE(Text(store, 5, MF_COMMENT0), QStringLiteral("a"));
    // DayPaste turns each line of the cell into one comment, and a tab inside a line becomes a
    // space.
    QCOMPARE(Text(store, 5, MF_COMMENT0 + 1), QStringLiteral("b c"));
}

void TestMemoEdit::clearKeepsWhatTheListOwns()
{
    CDailyStore store = Store({2, 3});
    CDailyAction action;
    // Date, weather and work columns over days 1 to 3: day 1 has no memo and gets none.
    QVERIFY(CMemoEdit::ListClear(store, kStart, Cells(0, Row(1), 2, Row(3) + 1), MA_DELETE, action));
    // Only days 2 and 3 have records to change, so day 1 adds none. The range keeps the rows as
    // RowKeys so undo can find them again.
    QCOMPARE(action.m_records.size(), std::size_t(2));
    QCOMPARE(action.m_range, (CDailyAction::Range{0, CMemoEdit::RowKey(kStart, Row(1)), 2,
                                                  CMemoEdit::RowKey(kStart, Row(3) + 1)}));
    store.DoMemoAction(action);
    QCOMPARE(store.FindMemo(Jan(1)), nullptr);
    // Work is in the cleared columns and is emptied. Overtime is outside them and stays, and the
    // date is kept because the list owns it.
    QCOMPARE(Text(store, 2, MF_WORK), QString());
    QCOMPARE(Text(store, 2, MF_OVERTIME), QStringLiteral("超勤2"));
    QCOMPARE(Text(store, 2, MF_DATE), QStringLiteral("24/ 1/ 2"));
    QCOMPARE(Text(store, 3, MF_COMMENT0), QStringLiteral("day 3"));
    // Undo must bring back the cleared work text from the stored records.
    QVERIFY(store.UndoMemoAction());
    QCOMPARE(Text(store, 2, MF_WORK), QStringLiteral("年休"));
}

void TestMemoEdit::clearOfEmptyCellsRecordsNothing()
{
    const CDailyStore store = Store({2});
    CDailyAction action;
    // Three clears that would change nothing: a full row of a day with no memo, day 2's date cell
    // alone, and a calendar day with no memo. Each returns false.
    QVERIFY(!CMemoEdit::ListClear(store, kStart, Cells(0, Row(1), 15, Row(1) + 1), MA_DELETE, action));
    QVERIFY(!CMemoEdit::ListClear(store, kStart, Cells(0, Row(2), 0, Row(2) + 1), MA_CUT, action));
    QVERIFY(!CMemoEdit::DayClear(store, Jan(9), MA_DELETE, action));
    // The refused clears leave the action without records.
    QVERIFY(action.m_records.empty());
}

void TestMemoEdit::pasteShape_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("comments");
    // A block of one column and two rows: "x" above "y".
    QTest::newRow("one cell takes the block's size") << 1 << int(CMemoEdit::OK) << QStringList{"x", "y", "<keep>", "<keep>"};
    QTest::newRow("three rows do not fit") << 3 << int(CMemoEdit::FAIL_SHAPE) << QStringList{};
    QTest::newRow("four rows repeat the block") << 4 << int(CMemoEdit::OK) << QStringList{"x", "y", "x", "y"};
}

void TestMemoEdit::pasteShape()
{
    QFETCH(int, height);
    QFETCH(int, result);
    QFETCH(QStringList, comments);
    CDailyStore store = Store({1, 2, 3, 4});
    CDailyAction action;
    // Rows of comment column 8 alternate between comment 0 and comment 1 of a day.
    const CMemoEdit::EResult res = CMemoEdit::ListPaste(store, kStart, kYearRows,
                                                        Buffer({"x", "y"}, 1, 2), 8, Row(1), 1, height, action);
    QCOMPARE(int(res), result);
    if (res != CMemoEdit::OK)
        return;
    store.DoMemoAction(action);
    // The order is day 1's comment 0 and 1, then day 2's. Cells marked "<keep>" are outside the
    // paste.
    const QStringList fields = {Text(store, 1, MF_COMMENT0), Text(store, 1, MF_COMMENT0 + 1),
                                Text(store, 2, MF_COMMENT0), Text(store, 2, MF_COMMENT0 + 1)};
    for (int i = 0; i < 4; ++i) {
        if (comments[i] != QLatin1String("<keep>"))
            QCOMPARE(fields[i], comments[i]);
    }
    // When only one block was pasted, day 2 must keep the comment Store gave it.
    if (comments[2] == QLatin1String("<keep>"))
        QCOMPARE(fields[2], QStringLiteral("day 2"));
}

void TestMemoEdit::pasteRefusesWhatDoesNotParse()
{
    const CDailyStore store = Store({1, 2});
    CDailyAction action;
    // The second row's text is no time: the whole paste is refused.
    QCOMPARE(CMemoEdit::ListPaste(store, kStart, kYearRows, Buffer({"8:00", "soon"}, 1, 2), 4, Row(1), 1, 1,
                                  action),
             CMemoEdit::FAIL_KIND);
    QVERIFY(action.m_records.empty());
}

void TestMemoEdit::pasteIsClippedToTheGrid()
{
    CDailyStore store = Store({});
    CDailyAction action;
    // Four columns at column 14 and three rows from the grid's last row: only 2 x 1 cells exist.
    const int nLast = kYearRows - 1;
    // Only columns 14 and 15 of the last row exist, so a single record, December 31, is written
    // and the range is clipped to those two cells.
    QCOMPARE(CMemoEdit::ListPaste(store, kStart, kYearRows, Buffer({"a\tb\tc\td", "e", "f"}, 4, 3), 14, nLast, 1, 1,
                                  action),
             CMemoEdit::OK);
    QCOMPARE(action.m_records.size(), std::size_t(1));
    QCOMPARE(action.m_range, (CDailyAction::Range{14, CMemoEdit::RowKey(kStart, nLast), 15,
                                                  CMemoEdit::RowKey(kStart, nLast)}));
    store.DoMemoAction(action);
    const CDailyRec* pRec = store.FindMemo(MakeDate(2024, 12, 31));
    QVERIFY(pRec != nullptr);
    // Comment column c on a lower row maps to comment 2*(c-8)+1, so column 14 gets comment 13 and
    // column 15 gets comment 15.
    QCOMPARE(pRec->GetFieldText(MF_COMMENT0 + 13), QStringLiteral("a"));
    QCOMPARE(pRec->GetFieldText(MF_COMMENT0 + 15), QStringLiteral("b"));
    // Writing comment 15 fills the comment list out to 16 entries, with empty ones in between.
    QCOMPARE(pRec->m_astrComments.size(), 16);
}

void TestMemoEdit::pasteOfWholeRowsSkipsTheDate()
{
    CDailyStore store = Store({1});
    const QString strRow = CMemoEdit::ListCopyText(store, kStart, Cells(0, Row(1), 15, Row(1)));
    // The copied row begins with the date, an empty weather cell, work, overtime and the time
    // padded to " 7:30".
    QVERIFY(strRow.startsWith(QStringLiteral("24/ 1/ 1\t\t年休\t超勤2\t 7:30")));
    CDailyAction action;
    // A width of -1 pastes whole rows. The copied date cell is skipped, so day 5 keeps its own
    // date while the other cells come from day 1.
    QCOMPARE(CMemoEdit::ListPaste(store, kStart, kYearRows, Buffer({strRow}, 16, 1), 0, Row(5), -1, 1, action),
             CMemoEdit::OK);
    store.DoMemoAction(action);
    QCOMPARE(Text(store, 5, MF_WORK), QStringLiteral("年休"));
    QCOMPARE(Text(store, 5, MF_TIME0), QStringLiteral(" 7:30"));
    QCOMPARE(Text(store, 5, MF_COMMENT0), QStringLiteral("day 1"));
}

void TestMemoEdit::moveStoresEachDayOnce()
{
    CDailyStore store = Store({1, 2});
    // Work and overtime of days 1 and 2 (with day 1's lower row) moved down one day: day 2 is
    // in both ranges, cleared and written again, and so stays as it was.
    const CMemoEdit::SPlace source = ListPlace(2, Row(1), 3, Row(2));
    // The buffer is the source cells' own copy text, read without a block, as a plain drag would
    // read it.
    const CMemoEdit::SBuffer buffer = CMemoEdit::ReadBuffer(CMemoEdit::ListCopyText(store, kStart, source.cells),
                                                            QByteArray(), ML_YEAR, kYearRows);
    CDailyAction action;
    // The target is a single cell. The move grows it to the buffer's 2 × 3 cells, covering rows
    // Row(2) to Row(3).
    QCOMPARE(CMemoEdit::Move(store, source, ListPlace(2, Row(2), 2, Row(2)), buffer, action), CMemoEdit::OK);
    QCOMPARE(action.m_records.size(), std::size_t(2));
    // The action keeps both ranges, the source's from day 1's upper row and the target's from day
    // 2's, so undo can restore both.
    QCOMPARE(action.m_rangeSrc.nTop, CMemoEdit::RowKey(kStart, Row(1)));
    QCOMPARE(action.m_range.nTop, CMemoEdit::RowKey(kStart, Row(2)));
    store.DoMemoAction(action);
    QCOMPARE(Text(store, 1, MF_WORK), QString());
    QCOMPARE(Text(store, 1, MF_OVERTIME), QString());
    QCOMPARE(Text(store, 1, MF_COMMENT0), QStringLiteral("day 1"));
    QCOMPARE(Text(store, 2, MF_WORK), QStringLiteral("年休"));
    QCOMPARE(Text(store, 3, MF_WORK), QStringLiteral("年休"));
    QCOMPARE(Text(store, 3, MF_OVERTIME), QStringLiteral("超勤2"));
    // The comment column is not in the move, so day 3 gets no comment.
    QCOMPARE(Text(store, 3, MF_COMMENT0), QString());
    QVERIFY(store.UndoMemoAction());
    QCOMPARE(Text(store, 1, MF_WORK), QStringLiteral("年休"));
    // After undo, day 3 still has a record, but an empty one.
    QVERIFY(store.FindMemo(Jan(3))->IsEmpty());
}

void TestMemoEdit::moveToTheSamePlaceOrOfNothing()
{
    const CDailyStore store = Store({1});
    const CMemoEdit::SBuffer buffer = Buffer({"x"}, 1, 1);
    CDailyAction action;
    // Moving a place onto itself succeeds without building any record.
    QCOMPARE(CMemoEdit::Move(store, ListPlace(8, 0, 8, 0), ListPlace(8, 0, 8, 0), buffer, action), CMemoEdit::OK);
    QVERIFY(action.m_records.empty());
    // Empty cells of days without memo moved onto another day without memo: no empty records.
    const CMemoEdit::SBuffer empty = Buffer({""}, 1, 1);
    QCOMPARE(CMemoEdit::Move(store, ListPlace(8, Row(5), 8, Row(5)), ListPlace(8, Row(6), 8, Row(6)), empty, action),
             CMemoEdit::OK);
    QVERIFY(action.m_records.empty());
    // The same holds for a calendar day moved onto itself.
    QCOMPARE(CMemoEdit::Move(store, DayPlace(Jan(1)), DayPlace(Jan(1)), buffer, action), CMemoEdit::OK);
    QVERIFY(action.m_records.empty());
}

void TestMemoEdit::calendarDayEdits()
{
    CDailyStore store = Store({1});
    CDailyAction action;
    QCOMPARE(CMemoEdit::Move(store, DayPlace(Jan(1)), DayPlace(Jan(2)),
                             Buffer({CMemoEdit::DayCopyText(store, Jan(1))}, 1, 1), action),
             CMemoEdit::OK);
    // A calendar move records each side as a whole day range.
    QCOMPARE(action.m_range, CMemoEdit::DayRange(Jan(2)));
    QCOMPARE(action.m_rangeSrc, CMemoEdit::DayRange(Jan(1)));
    store.DoMemoAction(action);
    // Only the comments travel between calendar days: day 1 loses its comment but keeps its work.
    QCOMPARE(Text(store, 1, MF_COMMENT0), QString());
    QCOMPARE(Text(store, 1, MF_WORK), QStringLiteral("年休"));
    QCOMPARE(Text(store, 2, MF_COMMENT0), QStringLiteral("day 1"));

    // Lines split on CRLF. An empty middle line is kept as an empty comment, and the trailing line
    // end adds none.
    QVERIFY(CMemoEdit::EditDayComments(store, Jan(2), QStringLiteral("朝\r\n\r\n夜\r\n"), action));
    store.DoMemoAction(action);
    QCOMPARE(store.FindMemo(Jan(2))->m_astrComments, (QStringList{"朝", "", "夜"}));
    // The same text without the trailing CRLF gives the same comments, so the edit reports no
    // change.
    QVERIFY(!CMemoEdit::EditDayComments(store, Jan(2), QStringLiteral("朝\r\n\r\n夜"), action));
    // The kind given to DayClear is what the action records.
    QVERIFY(CMemoEdit::DayClear(store, Jan(2), MA_CUT, action));
    QCOMPARE(action.m_nKind, int(MA_CUT));
}

void TestMemoEdit::moveBetweenCalendarAndList()
{
    CDailyStore store = Store({1});
    // Day 1's work cell of the list dropped on the calendar's 3rd: the cell is cleared and
    // the 3rd's comments are the cell's text.
    CDailyAction action;
    // Read for the month calendar, the work cell's text becomes the single comment text of the day
    // it is dropped on.
    const CMemoEdit::SBuffer toDay = CMemoEdit::ReadBuffer(QStringLiteral("年休"), QByteArray(), ML_MONTH, 6);
    QCOMPARE(CMemoEdit::Move(store, ListPlace(2, Row(1), 2, Row(1)), DayPlace(Jan(3)), toDay, action), CMemoEdit::OK);
    QCOMPARE(action.m_range, CMemoEdit::DayRange(Jan(3)));
    store.DoMemoAction(action);
    QCOMPARE(Text(store, 1, MF_WORK), QString());
    QCOMPARE(Text(store, 3, MF_COMMENT0), QStringLiteral("年休"));

    // The 3rd's comments dropped on the list's comment column of day 5: two lines, two cells.
    CDailyRec two = *store.FindMemo(Jan(3));
    // Gives day 3 two comments through a hand-made edit action, using CRLF as the separator.
    two.SetCommentText(u"上\r\n下", u"\r\n");
    CDailyAction edit(MA_EDIT, CMemoEdit::DayRange(Jan(3)));
    edit.m_records.push_back(two);
    store.DoMemoAction(edit);
    const CMemoEdit::SBuffer toList =
        CMemoEdit::ReadBuffer(CMemoEdit::DayCopyText(store, Jan(3)), Block(ML_MONTH, 1, 1, 0, 0), ML_YEAR, kYearRows);
    QCOMPARE(CMemoEdit::Move(store, DayPlace(Jan(3)), ListPlace(8, Row(5), 8, Row(5)), toList, action), CMemoEdit::OK);
    // Two lines fill comment column 8 from day 5's upper row down to its lower row: width 1,
    // height 2.
    QCOMPARE(action.m_range, CMemoEdit::ListRange(kStart, 8, Row(5), 1, 2));
    store.DoMemoAction(action);
    // The source day's comments are cleared, and the target gets one line per comment.
    QCOMPARE(store.FindMemo(Jan(3))->m_astrComments, QStringList());
    QCOMPARE(store.FindMemo(Jan(5))->m_astrComments, (QStringList{"上", "下"}));
}

void TestMemoEdit::fieldEdits_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value1");
    QTest::addColumn<int>("value2");
    QTest::addColumn<bool>("pair");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");
    // Day 1 holds work 年休 (0x90) with overtime 2 and time 0 at 7:30.
    QTest::newRow("work unchanged, overtime byte differs in value 1")
        << int(MF_WORK) << 0x90 << 2 << true << false << QStringLiteral("年休") << QStringLiteral("超勤2");
    QTest::newRow("work and overtime") << int(MF_WORK) << 0x50 << 3 << true << true << QStringLiteral("出張")
                                       << QStringLiteral("超勤3");
    // A time pair sets time 0 and time 1, and the expected texts are the stored fields as read
    // back.
    QTest::newRow("time pair") << int(MF_TIME0) << 450 << 1440 << true << true << QStringLiteral(" 7:30")
                               << QStringLiteral("-----");
    // Not a pair: only the weather field is written and read back.
    QTest::newRow("weather") << int(MF_WEATHER) << 0x401 << 0 << false << true << QStringLiteral("○●")
                             << QString();
    // Flags already 0 with value 0 give no change and no action.
    QTest::newRow("flags unchanged") << int(MF_FLAGS) << 0 << 0 << false << false << QString() << QString();
}

void TestMemoEdit::fieldEdits()
{
    QFETCH(int, field);
    QFETCH(int, value1);
    QFETCH(int, value2);
    QFETCH(bool, pair);
    QFETCH(bool, changed);
    QFETCH(QString, text1);
    QFETCH(QString, text2);
    CDailyStore store = Store({1});
    // A value 1 of the work field carries the overtime it was read with in its top byte.
    const std::int32_t nValue1 = field == MF_WORK ? (value1 | 0x07000000) : value1;
    CDailyAction action;
    // The list range given is the one recorded for undo. Here it is the work cells of day 1's
    // upper and lower rows.
    QCOMPARE(CMemoEdit::EditValues(store, Jan(1), field, nValue1, value2, pair, CMemoEdit::ListRange(kStart, 2, 0, 2, 1),
                                   action),
             changed);
    // An unchanged edit leaves the action unused, so there is nothing to execute.
    if (!changed)
        return;
    store.DoMemoAction(action);
    QCOMPARE(Text(store, 1, field), text1);
    // Only pair edits write the field after field as well.
    if (pair)
        QCOMPARE(Text(store, 1, field + 1), text2);
}

void TestMemoEdit::commentPair()
{
    CDailyStore store = Store({1});
    // Pair 0 is comments 0 and 1. With comment 1 empty, the text is "day 1" alone, with no line
    // end.
    QCOMPARE(CMemoEdit::CommentPairText(store, Jan(1), 0), QStringLiteral("day 1"));
    CDailyAction action;
    // Three lines into one pair: the first line goes to comment 0, and the rest are joined into
    // comment 1 with two spaces.
    QVERIFY(CMemoEdit::EditCommentPair(store, Jan(1), 0, QStringLiteral("一\r\n二\r\n三"),
                                       CMemoEdit::ListRange(kStart, 8, 0, 1, 2), action));
    store.DoMemoAction(action);
    QCOMPARE(store.FindMemo(Jan(1))->m_astrComments, (QStringList{"一", "二  三"}));
    // Reading the pair back joins its two comments with CRLF.
    QCOMPARE(CMemoEdit::CommentPairText(store, Jan(1), 0), QStringLiteral("一\r\n二  三"));
    // Writing the text that was just read back changes nothing and returns false.
    QVERIFY(!CMemoEdit::EditCommentPair(store, Jan(1), 0, QStringLiteral("一\r\n二  三"),
                                        CMemoEdit::ListRange(kStart, 8, 0, 1, 2), action));
    // Comment 3 is day 1's pair 1 lower comment, which sits in column 9 on the lower row, matching
    // the range given.
    QVERIFY(CMemoEdit::EditComment(store, Jan(1), MF_COMMENT0 + 3, QStringLiteral("四"),
                                   CMemoEdit::ListRange(kStart, 9, 1, 1, 1), action));
}

// Runs the tests with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestMemoEdit)
#include "tst_memoedit.moc"
