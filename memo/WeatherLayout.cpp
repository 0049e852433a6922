/*
 * Sizes weather pictures from the font's "○" width and lays out a packed weather value, reading
 * its five 4-bit positions from the lowest bits up, as pictures at x offsets whose sum is the
 * weather's width.
 */
#include "memo/WeatherLayout.h"

#include <algorithm>

int CWeatherLayout::PictureSize(int nCircleWidth, bool bScreen)
{
    const int c = std::max(0, nCircleWidth);
    const int nBase = ((c + 1 + (bScreen ? 1 : 0)) / 3) * 2;
    // Example: width 11 on screen gives base (13 / 3) * 2 = 8, which equals 11 - 3, so size 9;
    // width 12 gives base 8 and size 11.
    const int nSize = c == nBase + 3 ? nBase + 1 : nBase + 3;
    return std::clamp(nSize, 9, 17);
}

std::vector<CWeatherLayout::SItem> CWeatherLayout::Items(std::uint32_t nWeather, int nCircleWidth, int nSize,
                                                         int& nWidth)
{
    std::vector<SItem> items;
    int x = 0;
    for (int i = 0; i < 5; ++i) {
        const int v = int((nWeather >> (4 * i)) & 0xF);
        if (v < 1 || v > 10)
            continue;
        const bool bTransition = i % 2 == 1;
        const int nPicture = v >= 9 ? SQUARE : (bTransition ? 8 : 0) + v - 1;
        items.push_back(SItem{x, nPicture});
        const bool bThin = bTransition && (v == 1 || v == 3);
        x += bThin ? nCircleWidth - nSize / 2 : nCircleWidth;
    }
    nWidth = x;
    return items;
}
