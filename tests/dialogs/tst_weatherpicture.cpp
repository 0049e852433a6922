/*
 * Checks the weather pictures of CWeatherPicture: Draw, IsThin and PictureOf. Render paints one
 * picture into a square image of paper colour with a chosen pen, and InkedPixels counts every
 * pixel that differs from the paper. With these the tests require each picture to be visible and
 * distinct at 9, 13 and 17 px, to stay inside its box, to stay in the left half when thin, and to
 * be drawn in the pen colour. PictureOf maps a symbol's position and value to a picture index, or
 * -1 when there is none.
 */
#include "dialogs/WeatherPicture.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTest>

namespace {

const QColor kPaper(Qt::white);

// Draw is expected to take its stroke colour from the painter's pen, which is set here from ink.
QImage Render(int nPicture, int nSide, const QColor& ink = Qt::black, const QColor& paper = kPaper)
{
    QImage image(nSide, nSide, QImage::Format_ARGB32);
    image.fill(paper);
    QPainter painter(&image);
    painter.setPen(ink);
    CWeatherPicture::Draw(painter, QRect(0, 0, nSide, nSide), nPicture);
    return image;
}

// The comparison is exact, so antialiased edge pixels count as ink too.
int InkedPixels(const QImage& image, const QColor& paper = kPaper)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) != paper;
    }
    return n;
}

} // namespace

// The weather pictures at the sizes the calendar draws them.
class TestWeatherPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyPictureIsDistinct_data();
    void everyPictureIsDistinct();
    void staysInsideItsBox();
    void thinTransitionsKeepToTheLeftHalf();
    void transitionsFollowThePen();
    void pictureOfASymbol_data();
    void pictureOfASymbol();
};

void TestWeatherPicture::everyPictureIsDistinct_data()
{
    QTest::addColumn<int>("side");
    QTest::newRow("9 px, the smallest") << 9;
    QTest::newRow("13 px") << 13;
    QTest::newRow("17 px, the largest") << 17;
}

void TestWeatherPicture::everyPictureIsDistinct()
{
    QFETCH(int, side);
    QSet<QByteArray> seen;
    for (int i = 0; i < CWeatherPicture::PICTURE_COUNT; ++i) {
        // The picture must ink at least side / 2 pixels: 4 at 9 px, 8 at 17 px.
        const QImage image = Render(i, side);
        // Enough ink to be seen, and no two pictures alike.
        QVERIFY2(InkedPixels(image) >= side / 2, qPrintable(QStringLiteral("picture %1").arg(i)));
        // The raw pixel bytes serve as a fingerprint, so two pictures that render alike at this
        // size are caught.
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        QVERIFY2(!seen.contains(bytes), qPrintable(QStringLiteral("picture %1 repeats another").arg(i)));
        seen.insert(bytes);
    }
}

void TestWeatherPicture::staysInsideItsBox()
{
    // Drawn at (5, 5) in a larger image, nothing may spill past the box, since the
    // calendar puts pictures side by side.
    for (int i = 0; i < CWeatherPicture::PICTURE_COUNT; ++i) {
        QImage image(30, 30, QImage::Format_ARGB32);
        image.fill(kPaper);
        {
            QPainter painter(&image);
            // The box is 13 wide and 20 tall, yet ink is allowed only in the 13-pixel square at
            // its top, so Draw must keep to a square as wide as the box.
            CWeatherPicture::Draw(painter, QRect(5, 5, 13, 20), i);
        }
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                if (x >= 5 && x < 18 && y >= 5 && y < 18)
                    continue;
                QVERIFY2(image.pixelColor(x, y) == kPaper,
                         qPrintable(QStringLiteral("picture %1 at (%2, %3)").arg(i).arg(x).arg(y)));
            }
        }
    }
}

void TestWeatherPicture::thinTransitionsKeepToTheLeftHalf()
{
    for (int nSide : {9, 17}) {
        for (int i = 0; i < CWeatherPicture::PICTURE_COUNT; ++i) {
            const QImage image = Render(i, nSide);
            // The right part starts one column past the middle: columns 5 to 8 at 9 px, columns 9
            // to 16 at 17 px.
            const QImage right = image.copy(nSide / 2 + 1, 0, nSide - nSide / 2 - 1, nSide);
            // This holds in both directions: thin pictures leave the right part blank, and every
            // other picture inks it.
            QCOMPARE(InkedPixels(right) == 0, CWeatherPicture::IsThin(i));
        }
    }
}

void TestWeatherPicture::transitionsFollowThePen()
{
    // On the selection colour the strokes take the selected text colour.
    const QColor paper(0x30, 0x60, 0xC0);
    const QImage image = Render(CWeatherPicture::FIRST_TRANSITION + 3, 17, Qt::white, paper);
    QVERIFY(InkedPixels(image, paper) > 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each pixel must be paper or at least as red and as blue as the paper, which a white
            // pen and its blends with the paper satisfy and a black stroke would not.
            QVERIFY(c == paper || (c.blue() >= paper.blue() && c.red() >= paper.red()));
        }
    }
}

void TestWeatherPicture::pictureOfASymbol_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("picture");
    // Weather pictures take indexes 0 to 7 and transitions 8 to 15, value 1 being the first of
    // each kind and value 8 the last: position 0 with value 1 gives 0, and position 3 with value 8
    // gives 15.
    QTest::newRow("○ at position 0") << 0 << 1 << 0;
    QTest::newRow("last weather at position 4") << 4 << 8 << 7;
    QTest::newRow("／ at position 1") << 1 << 1 << 8;
    QTest::newRow("last transition at position 3") << 3 << 8 << 15;
    QTest::newRow("empty position") << 2 << 0 << -1;
    // Value 0, values above 8 and positions above 4 all give -1.
    QTest::newRow("value 9 has no picture") << 0 << 9 << -1;
    QTest::newRow("value 15 has no picture") << 1 << 15 << -1;
    QTest::newRow("no position 5") << 5 << 1 << -1;
}

void TestWeatherPicture::pictureOfASymbol()
{
    QFETCH(int, position);
    QFETCH(int, value);
    QFETCH(int, picture);
    QCOMPARE(CWeatherPicture::PictureOf(position, value), picture);
}

QTEST_MAIN(TestWeatherPicture)
#include "tst_weatherpicture.moc"
