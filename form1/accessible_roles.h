// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "form1_design.h"

namespace form1 {

// What a screen reader announces a control as, the same in both windows. The numbers are those
// of Microsoft Active Accessibility's roles (ROLE_SYSTEM_*), which Qt's QAccessible::Role uses
// for its own roles too.
enum class AccessibleRole : std::uint32_t {
    Grouping = 0x14,
    Graphic = 0x28,
    StaticText = 0x29,
    PushButton = 0x2B,
    RadioButton = 0x2D,
};

// The states a screen reader is told of, each the bit of its STATE_SYSTEM_* in Microsoft Active
// Accessibility; Qt's QAccessible::State names them disabled, focused, checked, invisible and
// focusable.
enum class AccessibleState : std::uint32_t {
    Unavailable = 0x1,
    Focused = 0x4,
    Checked = 0x10,
    Invisible = 0x8000,
    Focusable = 0x100000,
};

// What a window knows of one of its controls at the moment.
struct ControlFacts {
    // Shown by its own visibility, whether or not the window is.
    bool Shown = false;
    // Moved out of the window's inside, where nobody sees it.
    bool MovedAway = false;
    bool Focused = false;
    bool Checked = false;
};

AccessibleRole RoleOf(ControlType type);

// The states of a control of the type, as bits of AccessibleState: a button or an option out of
// the pupil's reach offers a screen reader nothing to press; a control moved away takes no focus.
std::uint32_t StatesOf(ControlType type, const ControlFacts& facts);

}  // namespace form1
