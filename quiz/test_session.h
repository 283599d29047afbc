// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "controls.h"
#include "question_bank.h"

namespace quiz {

// Ten entries indexed 1 to 10: entry i is the bank number of the question asked i-th, 0 while
// the order is not drawn.
class QuestionOrder {
  public:
    [[nodiscard]] std::uint8_t operator[](int position) const {
        return entries_.at(Index(position));
    }
    std::uint8_t& operator[](int position) { return entries_.at(Index(position)); }
    friend bool operator==(const QuestionOrder&, const QuestionOrder&) = default;

  private:
    static std::size_t Index(int position) { return static_cast<std::size_t>(position - 1); }
    std::array<std::uint8_t, kQuestionCount> entries_{};
};

// The whole state of one run of the test; every field is 0 when the window is created.
struct TestSession {
    int QuestionNo = 0;
    int ErrorCount = 0;
    int CheckCount = 0;
    // Only ever tested for 0; it stops at its largest value rather than wrap back to 0.
    std::uint32_t MissedChecks = 0;
    int NoticeShown = 0;
    int LayoutDraw = 0;
    QuestionOrder Order;
    friend bool operator==(const TestSession&, const TestSession&) = default;
};

// True while the question on screen waits to be graded.
bool CheckPending(const TestSession& session);

// The Click of Command2: grades the selected answer once per question, silently.
void CheckAnswer(TestSession& session, Controls& controls);
// The Click of Command4: moves on once the question on screen is graded.
void NextQuestion(TestSession& session, Controls& controls);
// The Click of Command3: ends the program unless a question waits to be graded; after the
// tenth is graded it first asks, once, to show the result to the teacher.
void ExitTest(TestSession& session, Controls& controls);

}  // namespace quiz
