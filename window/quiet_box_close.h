// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace form1 {

// When a modal box hides, Qt's X11 platform asks the X server where the pointer is and which
// window is under it, three round trips the pupil waits for before the window behind repaints,
// to give that window an enter event at once. The command buttons take no hover, and the
// pointer's next move brings the event anyway, with whatever hovered look an option has. Once
// the box's hiding has unblocked the window behind it, the box stops being modal for the rest of
// its hiding, which skips the asking. Call it before the box is shown; it lasts as long as the
// box.
void CloseWithoutPointerQuery(QWidget& box, QWidget& behind);

}  // namespace form1
