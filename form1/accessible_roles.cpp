// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_roles.h"

#include <array>
#include <stdexcept>

#include "tab_order.h"

namespace form1 {

namespace {

// One row of the table that ties a control type to what a screen reader gets for it. Pressable
// decides whether StatesOf can report Unavailable.
struct AccessibleKind {
    ControlType Type;
    AccessibleRole Role;
    // A button the pupil presses or selects, which a screen reader can press too.
    bool Pressable;
};

// Holds one row for each ControlType enumerator. A new type needs a row here, or RoleOf and
// StatesOf throw for it.
constexpr std::array<AccessibleKind, 5> kAccessibleKinds{{
    {ControlType::CommandButton, AccessibleRole::PushButton, true},
    {ControlType::PictureBox, AccessibleRole::Graphic, false},
    {ControlType::Frame, AccessibleRole::Grouping, false},
    {ControlType::OptionButton, AccessibleRole::RadioButton, true},
    {ControlType::Label, AccessibleRole::StaticText, false},
}};

const AccessibleKind& KindOf(ControlType type) {
    for (const AccessibleKind& kind : kAccessibleKinds) {
        if (kind.Type == type) {
            return kind;
        }
    }
    throw std::logic_error("unknown control type");
}

std::uint32_t Bit(AccessibleState state) { return static_cast<std::uint32_t>(state); }

}  // namespace

AccessibleRole RoleOf(ControlType type) { return KindOf(type).Role; }

std::uint32_t StatesOf(ControlType type, const ControlFacts& facts) {
    std::uint32_t states = 0;
    // Labels, the frame and the picture box never become Unavailable. A hidden push button gets
    // 0x1 here and 0x8000 below, so 0x8001 before the focus bits.
    if (KindOf(type).Pressable && (!facts.Shown || facts.MovedAway)) {
        states |= Bit(AccessibleState::Unavailable);
    }
    if (!facts.Shown) {
        states |= Bit(AccessibleState::Invisible);
    }
    // Looks only at MovedAway, so a hidden control of a type that takes focus still carries
    // Focusable beside Invisible.
    if (TakesFocus(type) && !facts.MovedAway) {
        states |= Bit(AccessibleState::Focusable);
    }
    if (facts.Focused) {
        states |= Bit(AccessibleState::Focused);
    }
    if (type == ControlType::OptionButton && facts.Checked) {
        states |= Bit(AccessibleState::Checked);
    }
    return states;
}

}  // namespace form1
