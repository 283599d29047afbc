// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_contrast.h"

#include <algorithm>
#include <cmath>

namespace form1 {

namespace {

// One sRGB channel, 0 to 255, as linear light from 0 to 1.
double LinearChannel(Colour colour, int shift) {
    const double value = static_cast<double>((colour >> shift) & 0xFFU) / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(Colour colour) {
    // Shifts 0, 8 and 16 pick red, green and blue. The weights add up to 1, so white comes out as
    // 1.
    return 0.2126 * LinearChannel(colour, 0) + 0.7152 * LinearChannel(colour, 8) +
           0.0722 * LinearChannel(colour, 16);
}

double ContrastRatio(Colour first, Colour second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    // The lighter colour goes on top, so the order of the arguments does not matter.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Colour ReadableTextColour(Colour platformText, Colour back) {
    // White text on LightPink has a ratio of about 1.5, so black is used, at about 14.
    return ContrastRatio(platformText, back) >= kReadableContrast ? platformText : colours::Black;
}

Colour DrawnTextColour(const ControlDesign& design, Colour platformText, Colour back) {
    // A design's own colour is used without a contrast check.
    return design.TextColour.value_or(ReadableTextColour(platformText, back));
}

}  // namespace form1
