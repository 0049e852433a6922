#pragma once

#include <cstdint>
#include <vector>

// Where the pictures of a memo's weather go. Positions 0, 2 and 4 hold weather symbols and
// 1 and 3 the transitions between them; values 1 to 8 have pictures (0 to 7 for weather, 8
// to 15 for transitions), 9 and 10 are drawn as a blue square, 0 and 11 to 15 are empty.
// Every picture advances by the width of "○" in the font, except the thin transitions
// "／" and "｜", which advance by half a picture less.
class CWeatherLayout
{
public:
    static constexpr int SQUARE = -1;

    struct SItem
    {
        int nX = 0;        // from the start of the weather
        int nPicture = 0;  // 0 .. 15, or SQUARE
    };

    // The picture size for a font whose "○" is nCircleWidth wide, 9 .. 17. A screen counts
    // as a device of the square aspect (it gets the larger size of a rounding step).
    static int PictureSize(int nCircleWidth, bool bScreen = true);

    // The pictures of a weather value and the weather's width (the end of the last advance).
    static std::vector<SItem> Items(std::uint32_t nWeather, int nCircleWidth, int nSize, int& nWidth);
};
