// SPDX-License-Identifier: GPL-3.0-or-later
#include "start_failure.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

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
        {"no window", []() -> int { throw std::runtime_error("cannot create the window"); },
         EXIT_FAILURE, "cannot create the window"},
        {"no control", []() -> int { throw std::runtime_error("cannot create a control"); },
         EXIT_FAILURE, "cannot create a control"},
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
