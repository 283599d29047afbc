// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "control_model.h"
#include "question_bank.h"
#include "scripted_random.h"
#include "test_run.h"

namespace testing_model {

// Entry k of a table counted from 1, as slots, positions and bank numbers are.
template <typename Table>
decltype(auto) FromOne(Table& table, int k) {
    return table.at(static_cast<std::size_t>(k - 1));
}

// A run of the test on the model of the controls, with the question order and the layout draw
// that the test chooses.
class LogicHarness {
  public:
    static constexpr std::array<int, 10> kBankOrder{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

    explicit LogicHarness(const std::array<int, 10>& order = kBankOrder, int layoutDraw = 50) {
        controls_.Bind(run_);
        for (int question : order) {
            random_.Feed(DrawFor(question - 1, 10));
        }
        random_.Feed(DrawFor(layoutDraw - 50, 200));
    }

    void Click(quiz::Control button) { run_.Click(button); }
    void Start() { Click(quiz::Control::Command1); }
    void Check() { Click(quiz::Control::Command2); }
    void Exit() { Click(quiz::Control::Command3); }
    void Next() { Click(quiz::Control::Command4); }

    [[nodiscard]] int QuestionOnScreen() const {
        return run_.Session().Order[run_.Session().QuestionNo];
    }
    [[nodiscard]] int CorrectSlot() const {
        return quiz::FindQuestion(QuestionOnScreen())->CorrectSlot;
    }
    void Select(int slot) { controls_.SelectByPupil(quiz::OptionButton(slot)); }
    void SelectRight() { Select(CorrectSlot()); }
    void SelectWrong() { Select(CorrectSlot() % 4 + 1); }

    // Starts and grades questions 1 to n - 1 right, leaving question n open.
    void OpenQuestion(int n) {
        Start();
        for (int position = 1; position < n; ++position) {
            SelectRight();
            Check();
            Next();
        }
    }

    [[nodiscard]] const quiz::TestSession& Session() const { return run_.Session(); }
    ControlModel& Controls() { return controls_; }
    [[nodiscard]] const ControlModel& Controls() const { return controls_; }

  private:
    ScriptedRandom random_;
    ControlModel controls_;
    quiz::TestRun run_{controls_, random_};
};

}  // namespace testing_model
