// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"

namespace form1 {

// Twips in one logical pixel, and in an inch.
inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kLogicalDpi = kTwipsPerInch / kTwipsPerPixel;

// A length on a screen of dpi dots an inch (15 twips a pixel at 96, 10 at 144, 7.5 at 192),
// rounded to the nearest pixel.
constexpr int TwipsToPixels(quiz::Twips twips, int dpi) {
    const long long scaled = static_cast<long long>(twips) * dpi;
    const long long half = scaled >= 0 ? kTwipsPerInch / 2 : -(kTwipsPerInch / 2);
    return static_cast<int>((scaled + half) / kTwipsPerInch);
}

// The same in logical pixels, so 350 twips is 23 px and 360 twips 24 px.
constexpr int TwipsToPixels(quiz::Twips twips) { return TwipsToPixels(twips, kLogicalDpi); }

// The height in whole pixels of a font of quarterPoints quarter points (72 points an inch) on a
// screen of dpi dots an inch, rounded to the nearest: 39 (9.75 points) is 13 px at 96 dpi.
constexpr int FontPixels(int quarterPoints, int dpi = kLogicalDpi) {
    constexpr int kQuarterPointsPerInch = 72 * 4;
    return (quarterPoints * dpi + kQuarterPointsPerInch / 2) / kQuarterPointsPerInch;
}

}  // namespace form1
