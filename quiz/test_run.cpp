// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_run.h"

#include "test_start.h"

namespace quiz {

// Routes each command button's Click to its action on the one shared session; StartTest comes back
// in here through PressCommand4, so a Click can run nested inside another.
void TestRun::Click(Control button) {
    switch (button) {
        case Control::Command1:
            StartTest(session_, controls_, random_);
            break;
        case Control::Command2:
            CheckAnswer(session_, controls_);
            break;
        case Control::Command3:
            ExitTest(session_, controls_);
            break;
        case Control::Command4:
            NextQuestion(session_, controls_);
            break;
        default:
            break;
    }
}

}  // namespace quiz
