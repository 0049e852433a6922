// Where the weather pictures of a memo go, and how large they are for a font.
#include "memo/WeatherLayout.h"

#include <QtTest>

class TestWeatherLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pictureSize_data();
    void pictureSize();
    void items_data();
    void items();
};

// Each expected size is the largest odd number below the circle width, held between 9 and 17: 12
// and 13 give 11, and 14 gives 13. In these rows the screen and the printer give the same size.
void TestWeatherLayout::pictureSize_data()
{
    QTest::addColumn<int>("circle");
    QTest::addColumn<bool>("screen");
    QTest::addColumn<int>("size");
    QTest::newRow("tiny font is held at 9") << 4 << true << 9;
    QTest::newRow("12 pixels on a screen") << 12 << true << 11;
    QTest::newRow("12 pixels on a printer") << 12 << false << 11;
    QTest::newRow("13 pixels, one above the base") << 13 << true << 11;
    QTest::newRow("14 pixels") << 14 << true << 13;
    QTest::newRow("circle one above the base") << 11 << false << 9;
    QTest::newRow("16 pixels") << 16 << true << 15;
    QTest::newRow("large font is held at 17") << 40 << true << 17;
}

void TestWeatherLayout::pictureSize()
{
    QFETCH(int, circle);
    QFETCH(bool, screen);
    QFETCH(int, size);
    QCOMPARE(CWeatherLayout::PictureSize(circle, screen), size);
}

void TestWeatherLayout::items_data()
{
    QTest::addColumn<quint32>("weather");
    QTest::addColumn<QList<int>>("pictures");
    QTest::addColumn<QList<int>>("offsets");
    QTest::addColumn<int>("width");
    // "○" 16 pixels wide, pictures 15: a thin transition advances by 16 - 7 = 9.
    QTest::newRow("empty") << quint32(0) << QList<int>{} << QList<int>{} << 0;
    // Each weather advances the circle width, 16. The zero transition nibble in 0x401 adds no
    // item, so rain lands at 16 and the width is 32.
    QTest::newRow("sun, thin slash, rain") << quint32(0x401) << QList<int>{0, 3} << QList<int>{0, 16} << 32;
    // In 0x311, sun 1 gives picture 0, transition 1 gives picture 8 at 16, and cloud 3 gives
    // picture 2 at 16 + 9 = 25, so the width is 25 + 16 = 41.
    QTest::newRow("sun, slash, cloud") << quint32(0x311) << QList<int>{0, 8, 2} << QList<int>{0, 16, 25} << 41;
    // Transition 2 takes picture 9 and advances the full 16.
    QTest::newRow("wide transition") << quint32(0x121) << QList<int>{0, 9, 0} << QList<int>{0, 16, 32} << 48;
    // Weathers 9 and 10 stay items, with picture -1.
    QTest::newRow("values 9 and 10 are squares") << quint32(0xA9) << QList<int>{-1, -1} << QList<int>{0, 16} << 32;
    // Only the weather in the lowest nibble makes an item, so the width is one circle.
    QTest::newRow("values above 10 are empty") << quint32(0xFB0C1) << QList<int>{0} << QList<int>{0} << 16;
    // Weather 8 in the fifth nibble gives picture 7 at offset 0; the empty places before it take
    // no room.
    QTest::newRow("last position") << quint32(0x80000) << QList<int>{7} << QList<int>{0} << 16;
}

void TestWeatherLayout::items()
{
    QFETCH(quint32, weather);
    QFETCH(QList<int>, pictures);
    QFETCH(QList<int>, offsets);
    QFETCH(int, width);
    int nWidth = -1;
    // 16 is the circle width and 15 the picture size; nWidth starts at -1, so a call that never
    // sets it fails the check.
    const std::vector<CWeatherLayout::SItem> items = CWeatherLayout::Items(weather, 16, 15, nWidth);
    QCOMPARE(int(items.size()), pictures.size());
    for (int i = 0; i < pictures.size(); ++i) {
        QCOMPARE(items[std::size_t(i)].nPicture, pictures[i]);
        QCOMPARE(items[std::size_t(i)].nX, offsets[i]);
    }
    QCOMPARE(nWidth, width);
}

QTEST_GUILESS_MAIN(TestWeatherLayout)
#include "tst_weatherlayout.moc"
