// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"

namespace form1 {

// Twips in one logical pixel.
inline constexpr int kTwipsPerPixel = 15;

// A length is rounded to the nearest pixel, so 350 twips is 23 px and 360 twips 24 px.
constexpr int TwipsToPixels(quiz::Twips twips) {
    const int half = twips >= 0 ? kTwipsPerPixel / 2 : -(kTwipsPerPixel / 2);
    return (twips + half) / kTwipsPerPixel;
}

}  // namespace form1
