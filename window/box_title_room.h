// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMessageBox;
class QString;

namespace form1 {

// The width in pixels that a window manager's title bar needs to show the title whole: the
// title in a bold font of at least 11 points (the usual title fonts are bold, 8 to 11 points),
// beside the icon and three buttons about as wide as the bar is high, with a margin at each end.
int TitleBarWidth(const QString& title);

// Makes the box at least as wide as its title bar needs; its text, icon and button stay.
void MakeRoomForTitle(QMessageBox& box);

}  // namespace form1
