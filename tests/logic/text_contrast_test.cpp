// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_contrast.h"

#include <gtest/gtest.h>

#include <string>

#include "form1_design.h"

namespace {

using form1::Colour;
namespace c = form1::colours;

// Platform text colours, written 0x00BBGGRR like the design's.
constexpr Colour kWhite = 0x00FFFFFF;
// All three channels hold FC, so the byte order makes no difference for this one.
constexpr Colour kDarkSchemeText = 0x00FCFCFC;
constexpr Colour kLightSchemeText = 0x00292623;
// Red and green are the two low bytes, both full. Read as 0x00RRGGBB the same number would be
// cyan.
constexpr Colour kHighContrastYellow = 0x0000FFFF;
// Only the blue byte is set, to 80. In the opposite byte order this would be a dark red, and the
// ratios expected below would not hold.
constexpr Colour kNavy = 0x00800000;

TEST(ContrastRatioTest, MeasuresTheRatioOfRelativeLuminances) {
    struct RatioCase {
        const char* Name;
        Colour First;
        Colour Second;
        double Ratio;
    };
    // Each luminance runs from 0 to 1 and gets 0.05 added before the lighter is divided by the
    // darker, so black and white give (1 + 0.05) / (0 + 0.05) = 21 and equal colours give 1. The
    // first two rows swap the colours: the result must not depend on which one is the text.
    const RatioCase cases[] = {
        {"black on white", c::Black, kWhite, 21.0},
        {"white on black", kWhite, c::Black, 21.0},
        {"a colour on itself", c::LightPink, c::LightPink, 1.0},
        {"dark red on light pink", c::DarkRed, c::LightPink, 4.392},
        {"purple on light pink", c::Purple, c::LightPink, 6.385},
        {"navy on pink", kNavy, c::Pink, 7.459},
        {"near-white on light pink", kDarkSchemeText, c::LightPink, 1.438},
        {"yellow on light pink", kHighContrastYellow, c::LightPink, 1.374},
    };
    for (const RatioCase& t : cases) {
        // The expected ratios are written to three decimals, so the tolerance has to cover their
        // rounding.
        EXPECT_NEAR(form1::ContrastRatio(t.First, t.Second), t.Ratio, 0.001) << t.Name;
    }
}

// The platform's text colour is kept where it reads on the back colour, black drawn where not.
TEST(ReadableTextColourTest, KeepsThePlatformColourOnlyWhereItReads) {
    struct FloorCase {
        const char* Name;
        Colour PlatformText;
        Colour Back;
        Colour Drawn;
    };
    // The grey rows hold the floor in place from both sides. On light pink 5C5C5C at 4.53 is kept
    // and 5D5D5D, one step lighter at 4.46, becomes black; on light green 4.51 is kept and 4.44 is
    // not. A floor moved outside the gap between 4.46 and 4.51 fails at least one of them.
    const FloorCase cases[] = {
        {"light default on light pink", c::Black, c::LightPink, c::Black},
        {"light default on light yellow", c::Black, c::LightYellow, c::Black},
        {"light scheme's near-black on pink", kLightSchemeText, c::Pink, kLightSchemeText},
        {"navy on light green", kNavy, c::LightGreen, kNavy},
        {"dark scheme's near-white on light pink", kDarkSchemeText, c::LightPink, c::Black},
        {"dark scheme's near-white on pink", kDarkSchemeText, c::Pink, c::Black},
        {"dark scheme's near-white on light yellow", kDarkSchemeText, c::LightYellow, c::Black},
        {"dark scheme's near-white on light green", kDarkSchemeText, c::LightGreen, c::Black},
        {"high contrast white on light pink", kWhite, c::LightPink, c::Black},
        {"high contrast white on pink", kWhite, c::Pink, c::Black},
        {"high contrast yellow on light pink", kHighContrastYellow, c::LightPink, c::Black},
        {"high contrast yellow on light green", kHighContrastYellow, c::LightGreen, c::Black},
        {"grey at 4.53 on light pink", 0x005C5C5C, c::LightPink, 0x005C5C5C},
        {"grey at 4.46 on light pink", 0x005D5D5D, c::LightPink, c::Black},
        {"grey at 4.51 on light green", 0x006D6D6D, c::LightGreen, 0x006D6D6D},
        {"grey at 4.44 on light green", 0x006E6E6E, c::LightGreen, c::Black},
        {"white on a black back", kWhite, c::Black, kWhite},
    };
    for (const FloorCase& t : cases) {
        EXPECT_EQ(form1::ReadableTextColour(t.PlatformText, t.Back), t.Drawn) << t.Name;
    }
}

// Every control of the design on a dark scheme: the design's own text colours as they are
// (dark red on light pink too, below the floor), the platform's made readable.
TEST(DrawnTextColourTest, KeepsTheDesignsColoursAndFloorsThePlatformsOnly) {
    for (const form1::ControlDesign& design : form1::Form1Controls) {
        // A control without a back colour of its own is measured against the form's.
        const Colour back = design.BackColour.value_or(form1::Form1Design.BackColour);
        const Colour drawn = form1::DrawnTextColour(design, kDarkSchemeText, back);
        const std::string name(quiz::ControlName(design.Name));
        if (design.TextColour) {
            EXPECT_EQ(drawn, *design.TextColour) << name;
        } else {
            EXPECT_EQ(drawn, c::Black) << name;
            // Black must itself reach the floor on this back, or replacing the platform's colour
            // would not make the text readable.
            EXPECT_GE(form1::ContrastRatio(drawn, back), form1::kReadableContrast) << name;
        }
        // Navy is a platform colour expected to read on every back in the design, so it must come
        // through unchanged. This catches a version that always draws black.
        EXPECT_EQ(form1::DrawnTextColour(design, kNavy, back), design.TextColour.value_or(kNavy))
            << name;
    }
}

}  // namespace
