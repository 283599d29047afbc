// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows_api.h"

#include "form1_window.h"
#include "random_source.h"
#include "start_failure.h"

// The program takes no command line; Form1 is its one window.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
    return win32::RunReportingFailure(
        [instance] {
            quiz::ClockRandomSource random;
            win32::Form1Window window(instance, random);
            return window.Run();
        },
        win32::ShowStartFailure);
}
