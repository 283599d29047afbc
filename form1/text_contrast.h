// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form1_design.h"

namespace form1 {

// The least contrast ratio at which text reads against its back colour (WCAG 2, level AA).
inline constexpr double kReadableContrast = 4.5;

// The relative luminance of a colour written 0x00BBGGRR, from 0 (black) to 1 (white).
[[nodiscard]] double RelativeLuminance(Colour colour);
// The contrast ratio of two colours, from 1 (the same luminance) to 21 (black and white).
[[nodiscard]] double ContrastRatio(Colour first, Colour second);

// The colour an enabled control draws the platform's text colour in: the platform's own where it
// reads against the back colour, else black, as the window shows on a light theme. A dark or
// high-contrast theme gives a near-white text colour, which the design's light back colours
// would swallow.
[[nodiscard]] Colour ReadableTextColour(Colour platformText, Colour back);

// The text colour a control draws in on the back colour it has now: its design's own, or the
// platform's made readable.
[[nodiscard]] Colour DrawnTextColour(const ControlDesign& design, Colour platformText, Colour back);

}  // namespace form1
