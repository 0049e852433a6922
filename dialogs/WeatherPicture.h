#pragma once

#include <QRect>

class QPainter;

// The weather pictures of the memo calendar and of the weather keys, drawn as
// vector pictures so that they stay legible at every size from 9 pixels up.
//
// Pictures 0 .. 7 stand for the weather symbols 1 .. 8 (positions 0, 2, 4 of a
// weather value): 晴れ (sun), 晴れ時々曇り (sun behind a cloud), 曇り (cloud),
// 雨 (rain), 雪 (snow), 雷 (thunder), 霧 (fog), 台風 (typhoon). Pictures
// 8 .. 15 stand for the transition symbols 1 .. 8 (positions 1, 3), which the
// keys type as runs of "/" and "|": ／, //, ｜, ||, /|, //|, /||, //||.
class CWeatherPicture
{
public:
    enum : int {
        PICTURE_COUNT = 16,
        FIRST_TRANSITION = 8,
    };

    // Draws picture nPicture into the square at the top-left of rcBox whose side
    // is the smaller of the box's sides. The weather pictures carry their own
    // colours, with outlines dark enough for the window background and the
    // selection alike; the transitions are drawn in the painter's pen colour, so
    // they follow the text colour of the cell. The painter's state is kept.
    // The thin transitions (IsThin) keep to the left half of the box.
    static void Draw(QPainter& painter, const QRect& rcBox, int nPicture);

    // The thin transitions "／" and "｜", after which the calendar advances by
    // less than a whole picture.
    static bool IsThin(int nPicture);

    // The picture of symbol nValue (1 .. 8) at weather position nPosition (0 .. 4),
    // or -1 when no picture stands for it (empty positions and the values 9 and
    // above, which the calendar shows otherwise).
    static int PictureOf(int nPosition, int nValue);
};
