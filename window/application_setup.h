// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace form1 {

// What every window of the application shares, in the program and in the tests alike: the one
// style, the program's icon, and how message boxes find their icon and font. Call it once the
// QApplication exists, before Form1 is made.
void SetUpApplication();

}  // namespace form1
