// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Windows API for every file of the Windows program and its tests. windows.h makes
// MessageBox a macro for MessageBoxW, which would rename the control operation of
// quiz::Controls wherever controls.h comes after it; the API's own name is MessageBoxW.
#include <windows.h>
#undef MessageBox
