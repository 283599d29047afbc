// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows_api.h"

namespace win32 {

// The dots an inch of the screen the window is on: GetDpiForWindow where Windows has it
// (Windows 10 and later), the screen's LOGPIXELSX before that.
int ScreenDpi(HWND window);

}  // namespace win32
