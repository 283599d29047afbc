// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

#include "form1_design.h"

namespace form1 {

// The controls that the keyboard's focus can rest on: the command buttons, the options and the
// picture box. Labels and the frame only show text.
bool TakesFocus(ControlType type);

// Every control of the design, in tab index order.
std::vector<const ControlDesign*> InTabOrder();

using ControlTest = std::function<bool(quiz::Control)>;

// The stops of Tab and Shift+Tab in tab order: each focusable control the pupil can reach, the
// option group one stop, at its selected option or else its first reachable one.
std::vector<quiz::Control> TabStops(const ControlTest& reachable, const ControlTest& selected);

// Where Tab (forward) or Shift+Tab goes among stops, which is not empty, from the focused control:
// the next or previous stop, round the ends. From no control, the first or the last stop; from a
// control that has just gone out of reach, the stops on either side of its place in tab order.
quiz::Control NextStop(const std::vector<quiz::Control>& stops, const ControlDesign* focused,
                       bool forward);

}  // namespace form1
