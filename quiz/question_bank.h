// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

#include "controls.h"

namespace quiz {

struct Question {
    std::string_view Text;
    // Indexed by answer slot minus one: slot 1 is the caption of Option1, and so on.
    std::array<std::string_view, 4> OptionTexts;
    int CorrectSlot = 0;
};

inline constexpr int kQuestionCount = 10;

// The ten questions by bank number, 1 to 10.
extern const std::array<Question, kQuestionCount> QuestionBank;

// Question k of the bank, or nullptr when k is not a bank number.
const Question* FindQuestion(int k);

// Writes question k into Label1 and the four option captions, by slot, all five or none:
// a k outside 1 to 10 (an order not drawn yet) changes nothing.
void ShowQuestion(Controls& controls, int k);

}  // namespace quiz
