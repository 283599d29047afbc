// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace form1 {

// What every window of the application shares, in the program and in the tests alike: the one
// style, the program's icon, and how message boxes find their icon. Call it once the
// QApplication exists, before Form1 is made.
void SetUpApplication();

// The font of the message boxes, the window's own small one. Form1 sets it with its own fonts
// once it is shown, before any box can open.
void SetApplicationFont();

}  // namespace form1
