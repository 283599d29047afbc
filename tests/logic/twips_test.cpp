// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "twips.h"

namespace {

// The design's own screen: 15 twips a pixel.
TEST(TwipsToPixelsTest, RoundsToTheNearestPixel) {
    struct TwipsCase {
        int Twips;
        int Pixels;
    };
    const TwipsCase cases[] = {
        {0, 0},      {7, 0},      {8, 1},       {15, 1},      {22, 1},
        {23, 2},     {350, 23},   {360, 24},    {375, 25},    {2895, 193},
        {8775, 585}, {6045, 403}, {11895, 793}, {14000, 933}, {10000, 667},
    };
    for (const TwipsCase& c : cases) {
        EXPECT_EQ(form1::TwipsToPixels(c.Twips), c.Pixels) << c.Twips << " twips";
    }
}

struct ScaledCase {
    int Twips;
    int Dpi;
    int Pixels;
};

// A school screen at 125 % or 150 % gets the design at its size in real pixels.
TEST(TwipsToPixelsAtDpiTest, ScalesByTheScreensDotsAnInch) {
    const ScaledCase cases[] = {
        {8775, 96, 585},  {6045, 96, 403}, {2610, 96, 174},   {1800, 96, 120},    {8775, 120, 731},
        {6045, 120, 504}, {375, 120, 31},  {8775, 144, 878},  {6045, 144, 605},   {2610, 144, 261},
        {1800, 144, 180}, {375, 144, 38},  {8775, 192, 1170}, {255, 192, 34},     {7, 192, 1},
        {3, 192, 0},      {-7, 96, 0},     {-8, 96, -1},      {14000, 144, 1400},
    };
    for (const ScaledCase& c : cases) {
        EXPECT_EQ(form1::TwipsToPixels(c.Twips, c.Dpi), c.Pixels)
            << c.Twips << " twips at " << c.Dpi << " dpi";
    }
}

// The design's 12 and 9.75 points, at the screens the Qt and the Win32 window meet.
TEST(FontPixelsTest, RoundsThePointSizeToTheNearestPixel) {
    struct FontCase {
        int QuarterPoints;
        int Dpi;
        int Pixels;
    };
    const FontCase cases[] = {
        {48, 96, 16},  {39, 96, 13},  {48, 120, 20}, {39, 120, 16},
        {48, 144, 24}, {39, 144, 20}, {48, 192, 32}, {39, 192, 26},
    };
    for (const FontCase& c : cases) {
        EXPECT_EQ(form1::FontPixels(c.QuarterPoints, c.Dpi), c.Pixels)
            << c.QuarterPoints << " quarter points at " << c.Dpi << " dpi";
    }
    EXPECT_EQ(form1::FontPixels(39), 13);
}

}  // namespace
