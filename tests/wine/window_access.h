// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form1_widgets.h"
#include "form1_window.h"

namespace win32 {

// The tests' way to the window's widget operations, which the program reaches only through
// Form1Run: for checks of what the window makes of one operation, not of the run's rules.
struct WindowAccess {
    static form1::Form1Widgets& Widgets(Form1Window& window) { return window; }
};

}  // namespace win32
