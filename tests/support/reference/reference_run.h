// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "control_model.h"
#include "controls.h"
#include "random_source.h"

namespace reference_model {

using quiz::Control;
using testing_model::ControlState;

// The states of a run as the fields of the session define them.
enum class RunState {
    BeforeStart,
    QuestionOpen,
    QuestionOpenAfterEmptyCheck,
    QuestionGraded,
    Question10Graded,
    NoticeShown,
    Ended,
};

const char* RunStateName(RunState state);

// What the test should do, worked out from the state table and the transition table of the
// session and the algorithms of the start, without any of the program's actions. It keeps the
// fields of the session and what each control it touches must show.
class ReferenceRun {
  public:
    explicit ReferenceRun(quiz::RandomSource& random);

    // A press of a command button by the pupil; one that is hidden or out of sight does nothing.
    void Press(Control button);
    // A click on an option button; a hidden one cannot be clicked.
    void Select(Control option);
    // The window's close control: the program ends, no action runs.
    void Close();

    [[nodiscard]] bool CanPress(Control button) const;
    [[nodiscard]] bool CanSelect(Control option) const;

    [[nodiscard]] RunState State() const { return state_; }
    [[nodiscard]] bool Ended() const { return state_ == RunState::Ended; }
    [[nodiscard]] int QuestionNo() const { return questionNo_; }
    [[nodiscard]] int ErrorCount() const { return errorCount_; }
    [[nodiscard]] int CheckCount() const { return checkCount_; }
    [[nodiscard]] std::uint32_t MissedChecks() const { return missedChecks_; }
    [[nodiscard]] int NoticeShown() const { return noticeShown_; }
    [[nodiscard]] int LayoutDraw() const { return layoutDraw_; }
    // Entry i from 1 to 10 of the question order, 0 before the start.
    [[nodiscard]] int Order(int position) const;
    [[nodiscard]] int GradedQuestions() const { return graded_; }

    // The controls whose captions, visibility or places the actions change, and those that
    // must keep their design state.
    static const std::array<Control, 15>& TrackedControls();
    [[nodiscard]] const ControlState& Expected(Control control) const;
    [[nodiscard]] const std::vector<std::string>& Messages() const { return messages_; }

  private:
    enum class Outcome {
        NoChange,
        Cannot,
        Start,
        Grade,
        EmptyCheck,
        AskToCheck,
        Advance,
        Notice,
        End
    };
    static Outcome Transition(RunState state, Control button, bool optionSelected);

    ControlState& Screen(Control control);
    [[nodiscard]] bool AnySelected() const;
    void Start();
    void DrawOrder();
    void DrawLayout();
    void Grade();
    void EmptyCheck();
    void AskToCheck(Control button);
    void Advance();
    void Notice();
    void ShowQuestion(int bankNumber);
    void UnselectAll();
    void SetCheckCountFromState();

    quiz::RandomSource& random_;
    RunState state_ = RunState::BeforeStart;
    int questionNo_ = 0;
    int errorCount_ = 0;
    int checkCount_ = 0;
    std::uint32_t missedChecks_ = 0;
    int noticeShown_ = 0;
    int layoutDraw_ = 0;
    std::array<int, 10> order_{};
    int graded_ = 0;
    std::array<ControlState, quiz::kControlCount> screen_{};
    std::vector<std::string> messages_;
};

}  // namespace reference_model
