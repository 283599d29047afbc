// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace form1 {

// Brings the window back at once, in front and with the focus, whenever the window manager
// minimises it anyway: the program has no taskbar entry, so a pupil could not get it back.
// A modal box that is open takes the focus, since it comes back over the window.
void StayInSight(QWidget& window);

}  // namespace form1
