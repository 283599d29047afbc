// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows_api.h"

namespace win32 {

// A function of a loaded DLL, looked up by name at run time, or null when the DLL lacks it: for
// calls newer than Windows 7 and for DLLs loaded only where they are needed.
template <typename Function>
Function FindFunction(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace win32
