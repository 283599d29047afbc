// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <stdexcept>
#include <string_view>

namespace win32 {

// A window, class or control that the system would not make: what was asked, with the system's
// error code for it (the thread's last error when this is made).
class SystemRefusal : public std::runtime_error {
  public:
    explicit SystemRefusal(std::string_view what);
};

// Tells why the program could not start.
using FailureReport = std::function<void(std::string_view reason)>;

// Runs the program and returns its exit status. Should the system refuse it a window (Wine did
// so once, on a machine loaded with many other Wine programs), the failure is reported and the
// status is EXIT_FAILURE, where an uncaught exception would abort the program.
int RunReportingFailure(const std::function<int()>& program, const FailureReport& report);

// Says in a message box that the window could not be opened; the reason goes to the debugger's
// output, for whoever looks into it.
void ShowStartFailure(std::string_view reason);

}  // namespace win32
