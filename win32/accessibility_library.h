// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows_api.h"

#include <oleacc.h>

namespace win32 {

// The functions of Microsoft Active Accessibility that the controls' accessible objects use,
// from the system's own DLLs, loaded the first time a screen reader asks for an object: the
// program's start-up does not wait for libraries that most runs never use.
struct AccessibilityLibrary {
    decltype(&CreateStdAccessibleObject) CreateStandard = nullptr;
    decltype(&LresultFromObject) ResultFromObject = nullptr;
    decltype(&SysAllocStringLen) AllocateText = nullptr;
};

// Loaded once for the process and kept to its end: a screen reader may hold an object, and the
// standard objects the DLL made, after the window is gone. The calling thread, the window's, is
// in COM's single-threaded apartment from then on, so that objects can be handed to other
// processes. Null when a DLL or a function is missing.
const AccessibilityLibrary* LoadAccessibilityLibrary();

}  // namespace win32
