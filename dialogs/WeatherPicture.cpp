#include "dialogs/WeatherPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>

namespace {

// Every picture is drawn on a grid of 16 x 16 units scaled to the box.
constexpr qreal kUnits = 16.0;

enum : int {
    PIC_SUN,
    PIC_SUN_CLOUD,
    PIC_CLOUD,
    PIC_RAIN,
    PIC_SNOW,
    PIC_THUNDER,
    PIC_FOG,
    PIC_TYPHOON,
};

const QColor kSunFill(0xFF, 0xB3, 0x00);
const QColor kSunLine(0xC8, 0x3C, 0x00);
const QColor kCloudFill(0xC4, 0xCC, 0xD6);
const QColor kCloudLine(0x44, 0x4C, 0x58);
const QColor kLightCloudFill(0xF4, 0xF6, 0xF8);
const QColor kRainBlue(0x15, 0x5F, 0xD0);
const QColor kSnowBlue(0x1C, 0x8C, 0xD8);
const QColor kBoltFill(0xFF, 0xD8, 0x10);
const QColor kBoltLine(0x70, 0x50, 0x00);
const QColor kFogGrey(0x6E, 0x7A, 0x86);
const QColor kTyphoon(0x8A, 0x2B, 0xC8);
const QColor kHalo(0xFF, 0xFF, 0xFF, 0xB0);

// Pen widths are given in pixels and turned into units, so that a line never
// gets thinner than one pixel however small the picture is drawn.
class CUnitPainter
{
public:
    CUnitPainter(QPainter& painter, int nSide) : m_painter(painter), m_nSide(nSide) {}

    qreal Px(qreal nPixels) const { return nPixels * kUnits / m_nSide; }
    // A line of about nUnits units, at least one pixel wide.
    qreal Width(qreal nUnits) const { return std::max(nUnits, Px(1.0)); }

    QPen Pen(const QColor& color, qreal nUnits) const
    {
        QPen pen(color, Width(nUnits));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    }

    void Fill(const QPainterPath& path, const QColor& fill, const QColor& line, qreal nLine = 1.0)
    {
        m_painter.setPen(Pen(line, nLine));
        m_painter.setBrush(fill);
        m_painter.drawPath(path);
    }

    void Line(const QColor& color, qreal nWidth, QPointF a, QPointF b)
    {
        QPainterPath path(a);
        path.lineTo(b);
        Stroke(path, color, nWidth);
    }

    // A coloured stroke on a pale halo, so that it shows on the selection colour
    // as well as on the window background.
    void Stroke(const QPainterPath& path, const QColor& color, qreal nWidth)
    {
        m_painter.setBrush(Qt::NoBrush);
        m_painter.setPen(Pen(kHalo, Width(nWidth) + Px(2.0)));
        m_painter.drawPath(path);
        m_painter.setPen(Pen(color, nWidth));
        m_painter.drawPath(path);
    }

    int Side() const { return m_nSide; }

private:
    QPainter& m_painter;
    int m_nSide;
};

// A cloud of three puffs on a flat base, fitted into the rectangle.
QPainterPath CloudPath(const QRectF& rc)
{
    const qreal w = rc.width();
    const qreal h = rc.height();
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const qreal base = rc.top() + h * 0.55;
    path.addRoundedRect(QRectF(rc.left(), base, w, rc.bottom() - base), h * 0.22, h * 0.22);
    path.addEllipse(QPointF(rc.left() + w * 0.28, rc.top() + h * 0.62), w * 0.22, h * 0.32);
    path.addEllipse(QPointF(rc.left() + w * 0.55, rc.top() + h * 0.42), w * 0.28, h * 0.42);
    path.addEllipse(QPointF(rc.left() + w * 0.80, rc.top() + h * 0.66), w * 0.18, h * 0.28);
    return path.simplified();
}

void DrawSun(CUnitPainter& up, QPainter& painter, QPointF centre, qreal nRadius, qreal nRays)
{
    // Rays only where the picture is large enough to tell them from a halo.
    if (up.Side() >= 13) {
        painter.setPen(up.Pen(kSunLine, 1.1));
        for (int i = 0; i < 8; ++i) {
            const qreal a = qDegreesToRadians(45.0 * i);
            const QPointF dir(qCos(a), qSin(a));
            painter.drawLine(centre + dir * (nRadius + 1.6), centre + dir * (nRadius + 1.6 + nRays));
        }
    } else {
        painter.setPen(up.Pen(kSunLine, 1.0));
        for (int i = 0; i < 4; ++i) {
            const qreal a = qDegreesToRadians(45.0 + 90.0 * i);
            const QPointF dir(qCos(a), qSin(a));
            painter.drawLine(centre + dir * (nRadius + 1.2), centre + dir * (nRadius + 1.2 + nRays));
        }
    }
    QPainterPath disk;
    disk.addEllipse(centre, nRadius, nRadius);
    up.Fill(disk, kSunFill, kSunLine);
}

void DrawWeather(CUnitPainter& up, QPainter& painter, int nPicture)
{
    switch (nPicture) {
    case PIC_SUN:
        DrawSun(up, painter, QPointF(8, 8), 4.0, 2.2);
        break;
    case PIC_SUN_CLOUD:
        DrawSun(up, painter, QPointF(5.6, 5.6), 3.3, 1.6);
        up.Fill(CloudPath(QRectF(4.6, 6.6, 10.8, 8.2)), kLightCloudFill, kCloudLine);
        break;
    case PIC_CLOUD:
        up.Fill(CloudPath(QRectF(0.9, 2.8, 14.2, 10.6)), kCloudFill, kCloudLine);
        break;
    case PIC_RAIN:
        for (const qreal x : {4.6, 8.4, 12.2})
            up.Line(kRainBlue, 1.7, QPointF(x, 11.0), QPointF(x - 1.4, 14.8));
        up.Fill(CloudPath(QRectF(1.4, 0.8, 13.2, 8.4)), kCloudFill, kCloudLine);
        break;
    case PIC_SNOW: {
        const QPointF c(8, 8);
        const qreal r = 6.6;
        QPainterPath arms;
        for (int i = 0; i < 3; ++i) {
            const qreal a = qDegreesToRadians(90.0 + 60.0 * i);
            const QPointF dir(qCos(a), qSin(a));
            arms.moveTo(c - dir * r);
            arms.lineTo(c + dir * r);
        }
        // The little branches that make a star a snowflake, where there is room.
        if (up.Side() >= 13) {
            for (int i = 0; i < 6; ++i) {
                const qreal a = qDegreesToRadians(90.0 + 60.0 * i);
                const QPointF dir(qCos(a), qSin(a));
                const QPointF p = c + dir * (r * 0.62);
                for (const qreal side : {-1.0, 1.0}) {
                    const qreal b = a + side * qDegreesToRadians(40.0);
                    arms.moveTo(p);
                    arms.lineTo(p + QPointF(qCos(b), qSin(b)) * 2.4);
                }
            }
        }
        up.Stroke(arms, kSnowBlue, 1.4);
        break;
    }
    case PIC_THUNDER: {
        const QPolygonF bolt({QPointF(9.8, 0.8), QPointF(3.2, 9.0), QPointF(7.4, 9.0), QPointF(5.6, 15.2),
                              QPointF(12.8, 6.2), QPointF(8.6, 6.2), QPointF(10.6, 0.8)});
        QPainterPath path;
        path.addPolygon(bolt);
        path.closeSubpath();
        up.Fill(path, kBoltFill, kBoltLine);
        break;
    }
    case PIC_FOG:
        up.Line(kFogGrey, 1.8, QPointF(2.0, 3.6), QPointF(11.6, 3.6));
        up.Line(kFogGrey, 1.8, QPointF(4.4, 8.0), QPointF(14.0, 8.0));
        up.Line(kFogGrey, 1.8, QPointF(2.0, 12.4), QPointF(11.6, 12.4));
        break;
    case PIC_TYPHOON: {
        // The storm's eye with two arms curling out of it.
        QPainterPath storm;
        storm.addEllipse(QPointF(8, 8), 3.0, 3.0);
        storm.moveTo(8.0, 5.0);
        storm.cubicTo(8.6, 1.0, 13.0, 0.6, 15.0, 2.6);
        storm.moveTo(8.0, 11.0);
        storm.cubicTo(7.4, 15.0, 3.0, 15.4, 1.0, 13.4);
        up.Stroke(storm, kTyphoon, 1.8);
        break;
    }
    default:
        break;
    }
}

// The strokes of a transition: '/' and '|' from left to right.
const char* const kTransitionStrokes[8] = {"/", "//", "|", "||", "/|", "//|", "/||", "//||"};

void DrawTransition(CUnitPainter& up, QPainter& painter, int nIndex)
{
    const QByteArray strokes(kTransitionStrokes[nIndex]);
    const QColor ink = painter.pen().color();
    const int nSide = up.Side();
    // Whole pixels wide and centred on pixels, so that the strokes stay crisp and
    // apart even when four of them share nine pixels.
    const int nWidth = std::max(1, qRound(nSide * 1.2 / kUnits));
    const auto snap = [&](qreal x) {
        const qreal px = x * nSide / kUnits;
        return up.Px(nWidth % 2 ? std::floor(px) + 0.5 : std::round(px));
    };
    // The thin ones keep to the left half: the next picture is drawn over the right half.
    const qreal nLeft = 0.5;
    const qreal nRight = strokes.size() == 1 ? 8.0 : 15.5;
    const qreal nStep = (nRight - nLeft) / strokes.size();
    const qreal nSlant = std::min(nStep * 0.8, 4.0);
    const qreal nTop = 1.5;
    const qreal nBottom = 14.5;
    for (int i = 0; i < strokes.size(); ++i) {
        const qreal x = nLeft + nStep * (i + 0.5);
        QPainterPath path;
        if (strokes[i] == '/') {
            path.moveTo(x + nSlant / 2, nTop);
            path.lineTo(x - nSlant / 2, nBottom);
        } else {
            path.moveTo(snap(x), nTop);
            path.lineTo(snap(x), nBottom);
        }
        painter.setPen(QPen(ink, up.Px(nWidth), Qt::SolidLine, Qt::FlatCap));
        painter.drawPath(path);
    }
}

} // namespace

bool CWeatherPicture::IsThin(int nPicture)
{
    return nPicture == FIRST_TRANSITION || nPicture == FIRST_TRANSITION + 2;
}

int CWeatherPicture::PictureOf(int nPosition, int nValue)
{
    if (nPosition < 0 || nPosition > 4 || nValue < 1 || nValue > 8)
        return -1;
    return (nPosition % 2 == 0 ? 0 : FIRST_TRANSITION) + nValue - 1;
}

void CWeatherPicture::Draw(QPainter& painter, const QRect& rcBox, int nPicture)
{
    const int nSide = std::min(rcBox.width(), rcBox.height());
    if (nSide <= 0 || nPicture < 0 || nPicture >= PICTURE_COUNT)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(rcBox.topLeft());
    painter.setClipRect(QRect(0, 0, nSide, nSide), Qt::IntersectClip);
    painter.scale(nSide / kUnits, nSide / kUnits);
    CUnitPainter up(painter, nSide);
    if (nPicture < FIRST_TRANSITION)
        DrawWeather(up, painter, nPicture);
    else
        DrawTransition(up, painter, nPicture - FIRST_TRANSITION);
    painter.restore();
}
