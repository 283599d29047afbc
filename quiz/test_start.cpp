// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_start.h"

#include <cmath>

#include "question_bank.h"

namespace quiz {

namespace {

// floor(r * count) + first, for r in [0, 1).
int DrawWhole(RandomSource& random, int count, int first) {
    return static_cast<int>(std::floor(random.Next() * count)) + first;
}

bool AlreadyDrawn(const QuestionOrder& order, int candidate) {
    for (int j = 1; j <= kQuestionCount; ++j) {
        if (order[j] == candidate) {
            return true;
        }
    }
    return false;
}

}  // namespace

const std::array<OptionLayout, 4> OptionLayouts{{
    {50, 100, {Control::Option1, Control::Option2, Control::Option3}},
    {100, 150, {Control::Option2, Control::Option4, Control::Option1}},
    {150, 200, {Control::Option3, Control::Option1, Control::Option4}},
    {200, 250, {Control::Option4, Control::Option3, Control::Option2}},
}};

const OptionLayout* FindLayout(int layoutDraw) {
    for (const OptionLayout& layout : OptionLayouts) {
        if (layout.Lowest <= layoutDraw && layoutDraw < layout.Beyond) {
            return &layout;
        }
    }
    return nullptr;
}

void DrawOrder(TestSession& session, RandomSource& random) {
    for (int i = 1; i <= kQuestionCount; ++i) {
        int candidate = DrawWhole(random, kQuestionCount, 1);
        while (AlreadyDrawn(session.Order, candidate)) {
            candidate = DrawWhole(random, kQuestionCount, 1);
        }
        session.Order[i] = static_cast<std::uint8_t>(candidate);
    }
}

void DrawLayout(TestSession& session, Controls& controls, RandomSource& random) {
    session.LayoutDraw = DrawWhole(random, 200, 50);
    const OptionLayout* layout = FindLayout(session.LayoutDraw);
    if (layout == nullptr) {
        return;
    }
    for (std::size_t row = 0; row < kLayoutRowTops.size(); ++row) {
        controls.Move(layout->Moved.at(row), {kLayoutMovedLeft, kLayoutRowTops.at(row)});
    }
}

void StartTest(TestSession& session, Controls& controls, RandomSource& random) {
    // The order is drawn once per run. A second start would find no free question number and
    // draw for ever, so it changes nothing.
    if (session.Order[1] != 0) {
        return;
    }
    controls.Move(Control::Picture1, OffScreen);
    for (Control option : {Control::Option1, Control::Option2, Control::Option3}) {
        controls.SetBackColour(option, LightPink);
    }
    controls.SetCaption(Control::Label8, kOfTen);
    // The nested NextQuestion hides Command1 and shows Command4; the order is not drawn yet,
    // so it shows no question.
    controls.PressCommand4();
    random.SeedFromClock();
    DrawOrder(session, random);
    controls.SetCaption(Control::Label7, "");
    DrawLayout(session, controls, random);
    controls.SetCaption(Control::Frame1, kFrameCaption);
    for (int slot = 1; slot <= 4; ++slot) {
        controls.SetVisible(OptionButton(slot), true);
    }
    for (int slot = 1; slot <= 4; ++slot) {
        controls.SetValueFalse(OptionButton(slot));
    }
    session.QuestionNo = 1;
    controls.SetCaption(Control::Label6, std::to_string(session.QuestionNo));
    ShowQuestion(controls, session.Order[session.QuestionNo]);
}

}  // namespace quiz
