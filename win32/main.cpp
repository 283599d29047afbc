// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows_api.h"

#include <objbase.h>

#include "form1_window.h"

// The program takes no command line; Form1 is its one window.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
    // The photograph is decoded through COM, on this one thread.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        return 1;
    }
    int status = 0;
    {
        win32::Form1Window window(instance);
        status = window.Run();
    }
    CoUninitialize();
    return status;
}
