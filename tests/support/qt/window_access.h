// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form1.h"
#include "form1_widgets.h"

namespace form1 {

// The tests' way to Form1's widget operations, which the program reaches only through Form1Run:
// for checks of what the window makes of one operation, not of the run's rules.
struct WindowAccess {
    static Form1Widgets& Widgets(Form1& form) { return form; }
};

}  // namespace form1
