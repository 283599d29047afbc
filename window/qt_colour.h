// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include "controls.h"

namespace form1 {

// Colours of the design are written 0x00BBGGRR, red in the lowest byte.
inline QColor ToQColor(quiz::Colour colour) {
    return QColor::fromRgb(static_cast<int>(colour & 0xFFU),
                           static_cast<int>((colour >> 8) & 0xFFU),
                           static_cast<int>((colour >> 16) & 0xFFU));
}

inline quiz::Colour FromQColor(const QColor& colour) {
    return static_cast<quiz::Colour>(colour.red()) |
           static_cast<quiz::Colour>(colour.green()) << 8U |
           static_cast<quiz::Colour>(colour.blue()) << 16U;
}

}  // namespace form1
