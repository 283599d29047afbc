// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows_api.h"

namespace win32 {

// A DLL of the system folder, never one of the same name beside the program; null when it cannot
// be loaded.
HMODULE LoadSystemLibrary(const wchar_t* name);

}  // namespace win32
