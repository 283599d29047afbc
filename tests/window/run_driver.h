// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form1_fixture.h"
#include "question_bank.h"

namespace window_test {

// How the pupil answers every question of a run.
enum class Answers { AllRight, AllWrong, EveryOtherWrong };

// Drives a run of the test on the real window with the pupil's mouse clicks.
class RunFixture : public Form1Fixture {
  public:
    [[nodiscard]] int CorrectSlotOnScreen() {
        const quiz::TestSession& session = Form().Session();
        return quiz::FindQuestion(session.Order[session.QuestionNo])->CorrectSlot;
    }
    void Answer(bool right) {
        const int correct = CorrectSlotOnScreen();
        const int chosen = right ? correct : correct % 4 + 1;
        ClickOptionBand(chosen);
        EXPECT_TRUE(Widgets().GetValue(quiz::OptionButton(chosen)));
        Click("Command2");
    }
    // Starts the test and answers questions 1 to n, going on to the next after each but the
    // last.
    void AnswerUpTo(int n, Answers answers = Answers::AllRight) {
        Click("Command1");
        for (int position = 1; position <= n; ++position) {
            const bool right = answers == Answers::AllRight ||
                               (answers == Answers::EveryOtherWrong && position % 2 == 1);
            Answer(right);
            if (position < n) {
                Click("Command4");
            }
        }
    }
};

}  // namespace window_test
