// SPDX-License-Identifier: GPL-3.0-or-later
#include "start_failure.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "windows_api.h"

namespace {

struct StartCase {
    const char* What;
    std::function<int()> Program;
    int Status;
    std::optional<std::string> Reported;
};

TEST(StartFailure, AWindowRefusedEndsTheProgramWithItsReasonNotAnAbort) {
    const StartCase cases[] = {
        {"a run to its end", [] { return 0; }, 0, std::nullopt},
        {"a run that ends with its own status", [] { return 7; }, 7, std::nullopt},
        {"no window",
         []() -> int {
             SetLastError(ERROR_INVALID_WINDOW_HANDLE);
             throw win32::SystemRefusal("cannot create the window");
         },
         EXIT_FAILURE, "cannot create the window (system error 1400)"},
        {"no control",
         []() -> int {
             SetLastError(ERROR_NOT_ENOUGH_MEMORY);
             throw win32::SystemRefusal("cannot create a control");
         },
         EXIT_FAILURE, "cannot create a control (system error 8)"},
        {"any other failure", []() -> int { throw std::runtime_error("out of luck"); },
         EXIT_FAILURE, "out of luck"},
    };
    for (const StartCase& startCase : cases) {
        SCOPED_TRACE(startCase.What);
        std::optional<std::string> reported;
        const int status = win32::RunReportingFailure(
            startCase.Program, [&reported](std::string_view reason) { reported = reason; });
        EXPECT_EQ(status, startCase.Status);
        EXPECT_EQ(reported, startCase.Reported);
    }
}

}  // namespace
