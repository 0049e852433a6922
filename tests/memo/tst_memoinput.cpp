/*
 * Checks the memo input dialog's static helpers without showing the dialog. For each field,
 * Preview turns the typed keys into the shown text, Read turns them into the values OK stores plus
 * an accepted flag, and ValueText turns stored values back into text. previewAndRead checks a
 * row's preview first and its values only when it is accepted. Work and kTime build the expected
 * numbers from readable parts.
 */
#include "memo/DailyRec.h"
#include "memo/MemoInput.h"

#include <QTest>

namespace {

// Packs the four work bytes from low to high: first kind, mark, second kind, overtime. For
// example, Work(0x90, 0x44, 0x50) is 0x00504490, so each part must stay under 256 to keep to its
// own byte.
std::int32_t Work(unsigned nFirst, unsigned nMark = 0, unsigned nSecond = 0, unsigned nOvertime = 0)
{
    return std::int32_t(nFirst | (nMark << 8) | (nSecond << 16) | (nOvertime << 24));
}

// Minutes since midnight, the unit the time fields read into: kTime(12, 50) is 770.
constexpr int kTime(int nHour, int nMinute)
{
    return nHour * 60 + nMinute;
}

} // namespace

// What the memo input dialog previews for the typed keys, and what OK reads from it.
class TestMemoInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void previewAndRead_data();
    void previewAndRead();
    void valueText_data();
    void valueText();
};

void TestMemoInput::previewAndRead_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("value1");
    QTest::addColumn<int>("value2");

    const int w = MF_WEATHER;
    // Weather digits and the transitions between them take alternate nibbles: "1/2" reads 1, then
    // 1 for the slash, then 2, which gives 0x211.
    QTest::newRow("weather 1 / 2") << w << "1/2" << QString::fromUtf16(u"○／\uE000") << true << 0x211 << 0;
    // A blank between two weathers is read as the bar transition, 3, so the value is 0x231.
    QTest::newRow("weather blank is a bar") << w << "1 2" << QString::fromUtf16(u"○｜\uE000") << true << 0x231 << 0;
    QTest::newRow("weather slash slash bar") << w << "1//.2" << QString::fromUtf16(u"○\uE007\uE000") << true << 0x261
                                             << 0;
    QTest::newRow("weather trailing transition") << w << "8/" << QString::fromUtf16(u"\uE004／") << true << 0x18 << 0;
    // Without transition marks the digits still skip the transition nibbles, landing at nibbles 0,
    // 2 and 4 (0x030201); the fourth digit is dropped without refusal.
    QTest::newRow("weather a fourth has no place") << w << "1234" << QString::fromUtf16(u"○\uE000◎") << true
                                                   << 0x030201 << 0;
    QTest::newRow("weather typed as symbols") << w << QString::fromUtf16(u"○／●") << QString::fromUtf16(u"○／●")
                                              << true << 0x411 << 0;
    // Refused input still previews as typed.
    QTest::newRow("weather not understood") << w << "x" << "x" << false << 0 << 0;
    QTest::newRow("weather cleared") << w << "" << "" << true << 0 << 0;

    const int k = MF_WORK;
    // 7 becomes the kind byte 0x90, P with its hours the mark byte 0x44, and 5 the second kind
    // byte 0x50.
    QTest::newRow("work 7 PM 4 5") << k << "7P45" << QString::fromUtf16(u"年休 PM4 出張") << true
                                   << Work(0x90, 0x44, 0x50) << 0;
    // A digit right after P is read as the hours (0x45), not as a second kind, so an empty place
    // stays after PM5.
    QTest::newRow("work 7 PM 5 reads the hours") << k << "7P5" << QString::fromUtf16(u"年休 PM5 ") << true
                                                 << Work(0x90, 0x45) << 0;
    // A bare P gives the same mark byte as P4.
    QTest::newRow("work 7 PM") << k << "7P" << QString::fromUtf16(u"年休 PM4 ") << true << Work(0x90, 0x44) << 0;
    // The overtime after + goes both into the top byte and into value2.
    QTest::newRow("work 5 + 3") << k << "5+3" << QString::fromUtf16(u"出張  超勤3") << true << Work(0x50, 0, 0, 3)
                                << 3;
    QTest::newRow("work overtime only") << k << "+3" << QString::fromUtf16(u"  超勤3") << true << Work(0, 0, 0, 3)
                                        << 3;
    QTest::newRow("work typed as its name") << k << QString::fromUtf16(u"年休 AM 出張")
                                            << QString::fromUtf16(u"年休 AM 出張") << true << Work(0x90, 0x24, 0x50)
                                            << 0;
    QTest::newRow("work not understood") << k << "x" << "x" << false << 0 << 0;

    QTest::newRow("overtime + 3") << int(MF_OVERTIME) << "+3" << QString::fromUtf16(u"超勤3") << true << 3 << 0;
    QTest::newRow("overtime of two digits") << int(MF_OVERTIME) << "12" << QString::fromUtf16(u"超勤12") << true << 12
                                            << 0;
    // The preview cuts the third digit, but Read refuses the whole entry.
    QTest::newRow("overtime of three digits") << int(MF_OVERTIME) << "123" << QString::fromUtf16(u"超勤12") << false
                                              << 0 << 0;

    QTest::newRow("marks by place") << int(MF_MARKS) << "2 3" << "R2G3" << true << 0x302 << 0;
    QTest::newRow("marks typed as letters") << int(MF_MARKS) << "RB3" << "RB3" << true << 0x31 << 0;
    QTest::newRow("marks with an unknown letter") << int(MF_MARKS) << "RX" << "RX" << false << 0 << 0;

    QTest::newRow("figures") << int(MF_FIGURES) << "1 2 3" << " 1  2 +3" << true << 0x030201 << 0;
    // Flags are typed in octal: "17" is 15, and a non-octal digit empties the preview.
    QTest::newRow("flags octal") << int(MF_FLAGS) << "17" << "17" << true << 15 << 0;
    QTest::newRow("flags with no octal digit") << int(MF_FLAGS) << "9" << "" << false << 0 << 0;

    const int t0 = MF_TIME0;
    // A single digit after the colon is tens of minutes: "12:5" is 12:50, which is 770.
    QTest::newRow("one time 1 2 : 5") << t0 + 1 << "12:5" << "12:50" << true << kTime(12, 50) << 0;
    // A dash gives 1440 (24 × 60), shown as five dashes; clearing stores -1, unlike weather, which
    // clears to 0.
    QTest::newRow("one time dashes") << t0 + 1 << "-" << "-----" << true << 1440 << 0;
    QTest::newRow("one time cleared") << t0 + 1 << "" << "" << true << -1 << 0;
    QTest::newRow("one time with a letter") << t0 + 1 << "7h" << " 7:00" << false << 0 << 0;
    // In this field both hours move to the evening: 9 becomes 21:00 and 11 becomes 23:00.
    QTest::newRow("pair 9 blank 1 1 in the evening") << t0 + 2 << "9 11" << "21:00 23:00" << true << kTime(21, 0)
                                                     << kTime(23, 0);
    QTest::newRow("pair evening gives the morning") << t0 + 2 << "22 7" << "10:00  7:00" << true << kTime(10, 0)
                                                    << kTime(7, 0);
    QTest::newRow("pair 8 : 3 0 twice") << t0 << "8:30" << " 8:30  8:30" << true << kTime(8, 30) << kTime(8, 30);
    // In MF_TIME0 + 6 only the second time moves to the evening.
    QTest::newRow("pair second in the evening only") << t0 + 6 << "9 9" << " 9:00 21:00" << true << kTime(9, 0)
                                                     << kTime(21, 0);
    // Without a colon or blank, 830 is read as the hour 83, which previews but is refused.
    QTest::newRow("pair 8 3 0 is no time of day") << t0 << "830" << "83:00 83:00" << false << 0 << 0;
    QTest::newRow("pair of dashes and a time") << t0 + 4 << "- 6" << "-----  6:00" << true << 1440 << kTime(6, 0);
}

void TestMemoInput::previewAndRead()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, preview);
    QFETCH(bool, accepted);
    QFETCH(int, value1);
    QFETCH(int, value2);
    QCOMPARE(CMemoInput::Preview(field, typed), preview);
    const CMemoInput::SValues values = CMemoInput::Read(field, typed);
    QCOMPARE(values.bAccepted, accepted);
    if (!accepted)
        return;
    QCOMPARE(values.nValue1, value1);
    // value2 is compared only where EditsPair says the field holds a pair.
    if (CMemoInput::EditsPair(field))
        QCOMPARE(values.nValue2, value2);
}

void TestMemoInput::valueText_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value1");
    QTest::addColumn<int>("value2");
    QTest::addColumn<QString>("text");
    QTest::newRow("weather") << int(MF_WEATHER) << 0x211 << 0 << QString::fromUtf16(u"○／\uE000");
    // The overtime text comes from value2 (2), not from the top byte (7).
    QTest::newRow("work with overtime") << int(MF_WORK) << Work(0x90, 0x24, 0x50, 7) << 2
                                        << QString::fromUtf16(u"年休 AM 出張 超勤2");
    // Without overtime no trailing blanks are added, unlike in the work previews.
    QTest::newRow("work without overtime") << int(MF_WORK) << Work(0x50) << 0 << QString::fromUtf16(u"出張");
    QTest::newRow("time pair") << int(MF_TIME0) << kTime(7, 30) << kTime(12, 0) << " 7:30 12:00";
    // A single time ignores value2.
    QTest::newRow("one time") << int(MF_TIME0 + 1) << 1440 << 99 << "-----";
    QTest::newRow("flags") << int(MF_FLAGS) << 8 << 0 << "10";
}

void TestMemoInput::valueText()
{
    QFETCH(int, field);
    QFETCH(int, value1);
    QFETCH(int, value2);
    QFETCH(QString, text);
    QCOMPARE(CMemoInput::ValueText(field, value1, value2), text);
}

QTEST_GUILESS_MAIN(TestMemoInput)
#include "tst_memoinput.moc"
