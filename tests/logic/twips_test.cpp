// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "twips.h"

namespace {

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

}  // namespace
