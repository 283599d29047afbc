// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace form1 {

// Asks an X11 window manager to give the window no taskbar entry (_NET_WM_STATE_SKIP_TASKBAR),
// which Qt never asks for by itself. Call it before the window is first shown; elsewhere than
// on X11 it does nothing.
void MarkSkipTaskbar(QWidget& window);

}  // namespace form1
