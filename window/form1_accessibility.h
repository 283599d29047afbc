// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace form1 {

// Screen readers meet Form1 as a window with its title, not as a bare panel. Installed once,
// before the first Form1 is made.
void InstallForm1Accessibility();

}  // namespace form1
