/*
 * Drives the memo input dialog CInputDlg as a user would: ClickKeys clicks its CInputKeyDlg pad
 * buttons, QTest types into its edits, and OK is clicked. Each test builds a dialog from a field
 * code, two integer values and a comment string, then reads back the preview label, Value1/Value2
 * or Comment and the dialog result. The last dialog position is static and shared by every dialog,
 * so init resets it before each test. Refused entries are observed through a CRecordingMessageSink
 * that records which message id was shown.
 */
#include "command/AppStatus.h"
#include "dialogs/InputDlg.h"
#include "dialogs/InputKeyDlg.h"
#include "memo/DailyRec.h"
#include "platform/RecordingMessageSink.h"
#include "platform/StringTable.h"
#include "tests/support/KeyInput.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Clicks the pad's keys that type the characters, as a user clicks them.
void ClickKeys(CInputDlg& dlg, const QString& strKeys)
{
    // The pad's current mode picks the key list; an index into that list is also the index
    // KeyButton takes.
    CInputKeyDlg* pPad = dlg.KeyPad();
    const QList<CInputKeyDlg::Key> keys = CInputKeyDlg::KeysOf(pPad->GetMode());
    for (QChar ch : strKeys) {
        int nIndex = -1;
        // The search keeps the last key whose character matches, so a character typed by two keys
        // clicks the later one.
        for (int i = 0; i < keys.size(); ++i) {
            if (keys[i].ch == ch)
                nIndex = i;
        }
        // A character with no key fails the test; QVERIFY2 leaves only this helper, so the caller
        // carries on with the keys already clicked.
        QVERIFY2(nIndex >= 0, qPrintable(QStringLiteral("no key types '%1'").arg(ch)));
        // A '\b' in strKeys clicks the backspace key, which the "key taken back" row relies on.
        QTest::mouseClick(pPad->KeyButton(nIndex), Qt::LeftButton);
    }
}

// Minutes since midnight, the unit the time fields hold: kTime(21, 0) is 1260 and kTime(12, 50) is
// 770.
constexpr int kTime(int nHour, int nMinute)
{
    return nHour * 60 + nMinute;
}

} // namespace

// The memo input dialog driven as a user drives it: its key pad, the live preview,
// OK and its refusals, the comment form and the pad beside the dialog.
class TestInputDlg : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void titleFollowsTheField_data();
    void titleFollowsTheField();
    void keysPreviewAndOK_data();
    void keysPreviewAndOK();
    void typingPreviewsToo();
    void execDeliversToTheOwner();
    void untouchedOKKeepsTheValues();
    void refusedEntryKeepsTheDialogOpen_data();
    void refusedEntryKeepsTheDialogOpen();
    void commentEditsTwoLines();
    void padTogglesAndFollows();
    void positionIsRemembered();
};

void TestInputDlg::init()
{
    // Clears the remembered position so that a move in one test does not place the dialogs of the
    // next.
    CInputDlg::SetLastPosition(QPoint(NO_POSITION, NO_POSITION));
}

void TestInputDlg::titleFollowsTheField_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("mode");
    QTest::newRow("weather") << int(MF_WEATHER) << QStringLiteral("○◎●") << int(CInputKeyDlg::MODE_WEATHER);
    QTest::newRow("work") << int(MF_WORK) << QStringLiteral("ＨＤＮ") << int(CInputKeyDlg::MODE_WORK);
    QTest::newRow("flags") << int(MF_FLAGS) << QStringLiteral("★★★") << int(CInputKeyDlg::MODE_DIGITS);
    // Time field 2 takes a pair of times and time 7 a single one, and the title differs with it.
    QTest::newRow("time 2, a pair") << int(MF_TIME0 + 2) << QStringLiteral("▼▼▼") << int(CInputKeyDlg::MODE_TIME);
    QTest::newRow("time 7, alone") << int(MF_TIME7) << QStringLiteral("▽▽▽▽▽") << int(CInputKeyDlg::MODE_TIME);
    QTest::newRow("comment 3") << int(MF_COMMENT0 + 3) << QStringLiteral("Comment") << int(CInputKeyDlg::MODE_NONE);
}

void TestInputDlg::titleFollowsTheField()
{
    QFETCH(int, field);
    QFETCH(QString, title);
    QFETCH(int, mode);
    CInputDlg dlg(field, 0, 0, QString());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.windowTitle(), title);
    // Comment fields have no pad at all (KeyPad() is null), so that case is mapped to MODE_NONE
    // before comparing.
    QCOMPARE(dlg.KeyPad() ? int(dlg.KeyPad()->GetMode()) : int(CInputKeyDlg::MODE_NONE), mode);
    // The pad is shown together with the dialog whenever the field has a key set.
    QCOMPARE(dlg.KeyPad() && dlg.KeyPad()->isVisible(), mode != CInputKeyDlg::MODE_NONE);
}

void TestInputDlg::keysPreviewAndOK_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<int>("value1");
    QTest::addColumn<int>("value2");
    // The ／ key types "0".
    QTest::newRow("weather 1 / 2") << int(MF_WEATHER) << "102" << QString::fromUtf16(u"○／\uE000") << 0x211 << 77;
    // Backspace takes back the 3 before the 2 is typed, so preview and value equal those of the
    // row above.
    QTest::newRow("weather with a key taken back") << int(MF_WEATHER) << "103\b2" << QString::fromUtf16(u"○／\uE000")
                                                   << 0x211 << 77;
    // Value1 packs the three work entries into bytes, the first lowest: 0x90, then 0x44 for PM4,
    // then 0x50; Value2 is set to 0.
    QTest::newRow("work 7 PM 4 5") << int(MF_WORK) << "7P45" << QString::fromUtf16(u"年休 PM4 出張")
                                   << (0x90 | 0x44 << 8 | 0x50 << 16) << 0;
    // With "+", the overtime hours go both into the top byte of Value1 (3 << 24) and into Value2.
    QTest::newRow("work 5 + 3") << int(MF_WORK) << "5+3" << QString::fromUtf16(u"出張  超勤3") << (0x50 | 3 << 24)
                                << 3;
    // Fields that have no second value leave the initial 77 in Value2 untouched.
    QTest::newRow("overtime") << int(MF_OVERTIME) << "4" << QString::fromUtf16(u"超勤4") << 4 << 77;
    QTest::newRow("marks") << int(MF_MARKS) << "2 3" << "R2G3" << 0x302 << 77;
    // One figure per byte, the first lowest: 1, 2 and 3 become 0x030201.
    QTest::newRow("figures") << int(MF_FIGURES) << "1 2 3" << " 1  2 +3" << 0x030201 << 77;
    // Flags are read in octal: "17" is 15.
    QTest::newRow("flags in octal") << int(MF_FLAGS) << "17" << "17" << 15 << 77;
    // A blank separates the two times; in this field 9 reads as 21:00 and 11 as 23:00.
    QTest::newRow("bedtime pair 9 blank 1 1") << int(MF_TIME0 + 2) << "9 11" << "21:00 23:00" << kTime(21, 0)
                                              << kTime(23, 0);
    // The digit after the colon is the tens of minutes: "12:5" gives 12:50, that is 770.
    QTest::newRow("one time 1 2 : 5") << int(MF_TIME0 + 1) << "12:5" << "12:50" << kTime(12, 50) << 77;
}

void TestInputDlg::keysPreviewAndOK()
{
    QFETCH(int, field);
    QFETCH(QString, keys);
    QFETCH(QString, preview);
    QFETCH(int, value1);
    QFETCH(int, value2);
    // Value2 starts at 77 so that a field which ignores it can be told apart from one which clears
    // it.
    CInputDlg dlg(field, 0, 77, QString());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    ClickKeys(dlg, keys);
    QCOMPARE(dlg.Preview()->text(), preview);
    // Each key hands the focus to the edit it typed into.
    QCOMPARE(QApplication::focusWidget(), dlg.LineEdit());
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.Value1(), value1);
    QCOMPARE(dlg.Value2(), value2);
}

void TestInputDlg::typingPreviewsToo()
{
    CInputDlg dlg(MF_WEATHER, 0, 0, QString());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // Keyboard typing goes through the same parsing and preview as pad clicks.
    QTest::keyClicks(dlg.LineEdit(), QStringLiteral("4/"));
    QCOMPARE(dlg.Preview()->text(), QStringLiteral("●／"));
    // The symbols themselves, typed from the keyboard, are read as they stand.
    dlg.LineEdit()->clear();
    support::TypeText(dlg.LineEdit(), QStringLiteral("◎｜●"));
    QCOMPARE(dlg.Preview()->text(), QStringLiteral("◎｜●"));
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    QCOMPARE(dlg.Value1(), 0x433);
}

void TestInputDlg::execDeliversToTheOwner()
{
    CInputDlg dlg(MF_TIME0, kTime(7, 0), kTime(12, 0), QString());
    QString strPreview;
    // exec() runs a nested event loop and returns only once the dialog closes, so the clicks are
    // queued on a zero-delay timer that fires inside that loop.
    QTimer::singleShot(0, this, [&dlg, &strPreview] {
        ClickKeys(dlg, QStringLiteral("8:30 10"));
        strPreview = dlg.Preview()->text();
        dlg.OkButton()->click();
    });
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    // Single-digit hours are padded with a space (" 8:30"), and a bare "10" reads as 10:00.
    QCOMPARE(strPreview, QStringLiteral(" 8:30 10:00"));
    QCOMPARE(dlg.Value1(), kTime(8, 30));
    QCOMPARE(dlg.Value2(), kTime(10, 0));
}

void TestInputDlg::untouchedOKKeepsTheValues()
{
    // A time past the day, as an old file may hold it, survives an OK without typing.
    CInputDlg dlg(MF_TIME0 + 4, 1500, kTime(6, 5), QString());
    dlg.show();
    // 1500 minutes lies past the end of the day, and the preview shows only the second time; OK
    // without edits still hands back 1500 unchanged.
    QCOMPARE(dlg.Preview()->text(), QStringLiteral("  6:05"));
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.Value1(), 1500);
    QCOMPARE(dlg.Value2(), kTime(6, 5));
}

void TestInputDlg::refusedEntryKeepsTheDialogOpen_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("typed");
    // Rows with empty keys are typed only, and rows with empty typed text are clicked only.
    QTest::newRow("weather that reads as nothing") << int(MF_WEATHER) << "" << "x";
    QTest::newRow("work that reads as nothing") << int(MF_WORK) << "" << "xyz";
    QTest::newRow("time 8 3 0 is no time of day") << int(MF_TIME0) << "830" << "";
    QTest::newRow("marks with a letter of no mark") << int(MF_MARKS) << "" << "RZ";
}

void TestInputDlg::refusedEntryKeepsTheDialogOpen()
{
    QFETCH(int, field);
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    CRecordingMessageSink sink;
    CInputDlg dlg(field, 5, 6, QString());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    ClickKeys(dlg, keys);
    QTest::keyClicks(dlg.LineEdit(), typed);
    dlg.PadButton()->setFocus(); // the focus away from the edit, as after a click elsewhere
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    // A refused entry shows IDS_MEMO_INPUT_INVALID, keeps the dialog open and not accepted,
    // returns focus to the edit and leaves both values as constructed.
    QVERIFY(sink.LastWas(IDS_MEMO_INPUT_INVALID));
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(QApplication::focusWidget(), dlg.LineEdit());
    QCOMPARE(dlg.Value1(), 5);
    QCOMPARE(dlg.Value2(), 6);
}

void TestInputDlg::commentEditsTwoLines()
{
    // A comment is held with CR LF line breaks but edited with LF: the edit shows "\n", and
    // Comment() gives CR LF back.
    CInputDlg dlg(MF_COMMENT0 + 2, 0, 0, QStringLiteral("朝会\r\n打合せ"));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // A comment field uses a plain-text edit in place of the line edit, has no pad, and hides the
    // pad toggle.
    QVERIFY(!dlg.LineEdit());
    QVERIFY(!dlg.KeyPad());
    QVERIFY(!dlg.PadButton()->isVisible());
    QPlainTextEdit* pEdit = dlg.CommentEdit();
    QCOMPARE(pEdit->toPlainText(), QStringLiteral("朝会\n打合せ"));
    const int nLine = pEdit->fontMetrics().lineSpacing();
    // The edit is sized for about two lines: at least two line spacings tall and under four.
    QVERIFY(pEdit->height() >= 2 * nLine && pEdit->height() < 4 * nLine);
    QCOMPARE(QApplication::focusWidget(), pEdit);
    pEdit->moveCursor(QTextCursor::End);
    support::TypeText(pEdit, QStringLiteral("・昼食"));
    // The preview follows the edit live, in its LF form.
    QCOMPARE(dlg.Preview()->text(), QStringLiteral("朝会\n打合せ・昼食"));
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.Comment(), QStringLiteral("朝会\r\n打合せ・昼食"));
}

void TestInputDlg::padTogglesAndFollows()
{
    CInputDlg dlg(MF_WORK, 0, 0, QString());
    dlg.move(100, 120);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    CInputKeyDlg* pPad = dlg.KeyPad();
    QVERIFY(pPad->isVisible());
    QVERIFY(dlg.PadButton()->isChecked());
    // Its top-left corner at the dialog's top-right corner.
    const QRect rcFrame = dlg.frameGeometry();
    QCOMPARE(pPad->frameGeometry().topLeft(), QPoint(rcFrame.x() + rcFrame.width(), rcFrame.y()));

    // The toggle is checkable, and its checked state follows the pad's visibility both ways.
    QTest::mouseClick(dlg.PadButton(), Qt::LeftButton);
    QVERIFY(!pPad->isVisible());
    QVERIFY(!dlg.PadButton()->isChecked());
    QTest::mouseClick(dlg.PadButton(), Qt::LeftButton);
    QVERIFY(pPad->isVisible());
    QVERIFY(dlg.PadButton()->isChecked());

    const QPoint before = pPad->pos();
    dlg.move(dlg.pos() + QPoint(30, 20));
    // Window moves arrive asynchronously, so QTRY_COMPARE waits for the pad to move by the same
    // offset.
    QTRY_COMPARE(pPad->pos(), before + QPoint(30, 20));

    // The pad goes with the dialog.
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    QVERIFY(!pPad->isVisible());
}

void TestInputDlg::positionIsRemembered()
{
    {
        CInputDlg dlg(MF_FLAGS, 0, 0, QString());
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // The move happens after show, and the dialog is cancelled rather than accepted, so a
        // cancelled dialog still leaves its position remembered.
        dlg.move(140, 90);
        dlg.reject();
    }
    QCOMPARE(CInputDlg::LastPosition(), QPoint(140, 90));
    CInputDlg next(MF_FLAGS, 0, 0, QString());
    // The new dialog takes the remembered position at construction, before it is ever shown.
    QCOMPARE(next.pos(), QPoint(140, 90));
}

QTEST_MAIN(TestInputDlg)
#include "tst_inputdlg.moc"
