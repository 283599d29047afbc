// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"
#include "random_source.h"
#include "test_session.h"

namespace quiz {

// One run of the test: the session and the actions that the Clicks of the four command buttons
// start. The window forwards each Click here, and so does a press of Command4 from code.
class TestRun {
  public:
    TestRun(Controls& controls, RandomSource& random) : controls_(controls), random_(random) {}

    // Runs the action bound to a command button's Click; no other control has one.
    void Click(Control button);

    [[nodiscard]] const TestSession& Session() const { return session_; }

  private:
    TestSession session_;
    Controls& controls_;
    RandomSource& random_;
};

}  // namespace quiz
