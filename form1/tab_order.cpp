// SPDX-License-Identifier: GPL-3.0-or-later
#include "tab_order.h"

#include <algorithm>
#include <cstddef>

namespace form1 {

using quiz::Control;

// Works out where Tab and Shift+Tab take the keyboard's focus. InTabOrder sorts the design,
// TabStops filters that order down to the places focus may rest now, and NextStop steps through
// the result. No state is kept here: what is reachable and what is selected come in through the
// two tests, so a list of stops is only as current as the call that built it.
bool TakesFocus(ControlType type) {
    return type == ControlType::CommandButton || type == ControlType::OptionButton ||
           type == ControlType::PictureBox;
}

std::vector<const ControlDesign*> InTabOrder() {
    std::vector<const ControlDesign*> designs;
    designs.reserve(Form1Controls.size());
    for (const ControlDesign& design : Form1Controls) {
        designs.push_back(&design);
    }
    // Sorts pointers, not designs, so Form1Controls keeps its own order and the results point into
    // it. Designs with equal TabIndex would come out in no promised order.
    std::ranges::sort(designs, {}, &ControlDesign::TabIndex);
    return designs;
}

std::vector<Control> TabStops(const ControlTest& reachable, const ControlTest& selected) {
    std::vector<Control> stops;
    std::size_t groupStop = 0;
    bool groupAdded = false;
    for (const ControlDesign* design : InTabOrder()) {
        if (!TakesFocus(design->Type) || !reachable(design->Name)) {
            continue;
        }
        if (design->Type != ControlType::OptionButton) {
            stops.push_back(design->Name);
        } else if (!groupAdded) {
            // The group keeps the place of its first reachable option. A selected option found
            // later replaces the name there, not the position.
            groupStop = stops.size();
            stops.push_back(design->Name);
            groupAdded = true;
        } else if (selected(design->Name)) {
            stops.at(groupStop) = design->Name;
        }
    }
    return stops;
}

// Needs at least one stop, as count is the divisor of the wrap below.
Control NextStop(const std::vector<Control>& stops, const ControlDesign* focused, bool forward) {
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    const auto isFocused = [focused](Control stop) {
        const ControlDesign& design = DesignOf(stop);
        // Any option counts as the group's stop, so focus on an unselected option still steps out
        // of the group.
        return design.Name == focused->Name || (design.Type == ControlType::OptionButton &&
                                                focused->Type == ControlType::OptionButton);
    };
    std::ptrdiff_t next = forward ? 0 : count - 1;
    if (focused == nullptr) {
        return stops.at(static_cast<std::size_t>(next));
    }
    if (const auto found = std::ranges::find_if(stops, isFocused); found != stops.end()) {
        // Stepping back adds count - 1 instead of subtracting 1, which keeps the remainder from
        // going negative: from stop 0 of 3, (0 + 2) % 3 is 2.
        next = (found - stops.begin() + (forward ? 1 : count - 1)) % count;
    } else {
        const auto after = std::ranges::find_if(
            stops, [focused](Control stop) { return DesignOf(stop).TabIndex > focused->TabIndex; });
        // With stops at tab indexes 2, 5 and 9 and focus lost at 6, after is position 2: forward
        // gives 2, back gives (2 + 2) % 3 = 1. Past the last stop, after is 3 and forward wraps to
        // 0.
        next = ((after - stops.begin()) + (forward ? 0 : count - 1)) % count;
    }
    return stops.at(static_cast<std::size_t>(next));
}

}  // namespace form1
