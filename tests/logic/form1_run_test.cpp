// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "control_model.h"
#include "form1_run.h"
#include "scripted_random.h"

namespace {

using quiz::Control;
using testing_model::ControlModel;
using testing_model::ScriptedRandom;

// Form1's run on the model of the window's widgets.
class Form1RunTest : public ::testing::Test {
  protected:
    Form1RunTest() { run_.ShowReach(); }

    // The operations that reach the controls for one click.
    std::size_t OperationsOf(Control button) {
        controls_.ClearLog();
        run_.Click(button);
        return controls_.Log().size();
    }

    ScriptedRandom random_{{}, ScriptedRandom::WhenSpent::CycleTenths};
    ControlModel controls_;
    form1::Form1Run run_{controls_, random_};
};

struct ClickCase {
    std::string Name;
    std::function<void(ControlModel&, form1::Form1Run&)> Before;
    Control Button;
    bool Runs;
};

void PrintTo(const ClickCase& row, std::ostream* out) { *out << row.Name; }

void Start(form1::Form1Run& run) { run.Click(Control::Command1); }

void StartOnly(ControlModel& /*controls*/, form1::Form1Run& run) { Start(run); }

// Answers with the first option and goes on until question 10 is shown.
void ToQuestionTen(ControlModel& controls, form1::Form1Run& run) {
    Start(run);
    for (int question = 1; question < 10; ++question) {
        controls.SelectByPupil(Control::Option1);
        run.Click(Control::Command2);
        run.Click(Control::Command4);
    }
    ASSERT_EQ(run.Session().QuestionNo, 10);
}

// Only a button the pupil can see and reach runs its action. The logic itself would run
// NextQuestion for a click of the hidden Command4 before the start; the window must not.
const ClickCase kClicks[] = {
    {"StartWithCommand1", [](ControlModel&, form1::Form1Run&) {}, Control::Command1, true},
    {"HiddenCommand4BeforeTheStart", [](ControlModel&, form1::Form1Run&) {}, Control::Command4,
     false},
    {"ShownCommand4AfterTheStart", StartOnly, Control::Command4, true},
    {"Command2AfterTheStart", StartOnly, Control::Command2, true},
    {"Command3AtQuestionTen", ToQuestionTen, Control::Command3, true},
    {"AnyButtonAfterTheEnd",
     [](ControlModel&, form1::Form1Run& run) {
         Start(run);
         run.Close();
     },
     Control::Command2, false},
};

class Form1RunClick : public Form1RunTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Form1RunClick, RunsTheActionOnlyForAButtonWithinReach) {
    const ClickCase& row = GetParam();
    row.Before(controls_, run_);
    EXPECT_EQ(OperationsOf(row.Button) > 0, row.Runs);
    EXPECT_EQ(controls_.OperationsAfterEnd(), 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, Form1RunClick, ::testing::ValuesIn(kClicks),
                         [](const auto& testInfo) { return testInfo.param.Name; });

TEST_F(Form1RunTest, FollowsWhatThePupilCanReachThroughTheRun) {
    struct Reach {
        Control Name;
        bool AtTheStart;
        bool OnQuestionOne;
        bool OnQuestionTen;
    };
    const Reach rows[] = {
        {Control::Command1, true, false, false}, {Control::Command4, false, true, false},
        {Control::Picture1, true, false, false}, {Control::Command2, true, true, true},
        {Control::Option1, false, true, true},   {Control::Option4, false, true, true},
    };
    // What the run knows and what it has told the window agree at every step.
    const auto expect = [&](bool Reach::*column, const char* when) {
        for (const Reach& row : rows) {
            EXPECT_EQ(run_.Reachable(row.Name), row.*column)
                << quiz::ControlName(row.Name) << " " << when;
            EXPECT_EQ(controls_.State(row.Name).Reachable, row.*column)
                << quiz::ControlName(row.Name) << " as the window was told, " << when;
        }
    };
    expect(&Reach::AtTheStart, "at the start");
    Start(run_);
    expect(&Reach::OnQuestionOne, "on question 1");
    EXPECT_EQ(run_.Place(Control::Command4), (quiz::Point{3000, 5040}));
    ToQuestionTen(controls_, run_);
    expect(&Reach::OnQuestionTen, "on question 10");
    EXPECT_EQ(run_.Place(Control::Command4), quiz::OffScreen);
}

TEST_F(Form1RunTest, RefusesEveryClickWhileAMessageBoxIsOpen) {
    Start(run_);
    std::size_t operationsInsideTheBox = 0;
    controls_.WhileNextBoxOpen([&] {
        const std::size_t before = controls_.Log().size();
        for (Control button :
             {Control::Command2, Control::Command3, Control::Command4, Control::Command1}) {
            run_.Click(button);
        }
        operationsInsideTheBox = controls_.Log().size() - before;
    });
    run_.Click(Control::Command2);
    EXPECT_EQ(controls_.Messages(), (std::vector<std::string>{"Выберите ответ"}));
    EXPECT_EQ(operationsInsideTheBox, 0U);
    EXPECT_FALSE(run_.BoxOpen());
    EXPECT_EQ(OperationsOf(Control::Command2), 1U) << "clicks count again once the box is closed";
}

struct CloseCase {
    std::string Name;
    std::function<void(ControlModel&, form1::Form1Run&)> Reach;
    // The click that opens a box, inside which the close comes; none for a close outside one.
    std::optional<Control> BoxOpenedBy;
};

void PrintTo(const CloseCase& row, std::ostream* out) { *out << row.Name; }

void Graded(ControlModel& controls, form1::Form1Run& run) {
    Start(run);
    controls.SelectByPupil(Control::Option1);
    run.Click(Control::Command2);
}

void GradedAtQuestionTen(ControlModel& controls, form1::Form1Run& run) {
    ToQuestionTen(controls, run);
    controls.SelectByPupil(Control::Option1);
    run.Click(Control::Command2);
}

void NoticeShown(ControlModel& controls, form1::Form1Run& run) {
    GradedAtQuestionTen(controls, run);
    run.Click(Control::Command3);
    ASSERT_EQ(controls.Messages().size(), 1U);
}

// The close ends the program at once in every state, a message box open or not: the box's
// action does not go on in the window, and no click reaches the logic after it.
const CloseCase kCloses[] = {
    {"BeforeTheStart", [](ControlModel&, form1::Form1Run&) {}, std::nullopt},
    {"QuestionOpen", StartOnly, std::nullopt},
    {"QuestionGraded", Graded, std::nullopt},
    {"NoticeShown", NoticeShown, std::nullopt},
    {"InTheBoxOfACheckWithoutAnswer", StartOnly, Control::Command2},
    {"InTheBoxOfAnUncheckedExit", StartOnly, Control::Command3},
    {"InTheBoxOfAnUncheckedNextQuestion", StartOnly, Control::Command4},
    {"InTheTeachersNotice", GradedAtQuestionTen, Control::Command3},
};

class Form1RunClose : public Form1RunTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Form1RunClose, EndsTheProgramAtOnce) {
    const CloseCase& c = GetParam();
    c.Reach(controls_, run_);
    bool endedAtOnce = false;
    const auto close = [&] {
        run_.Close();
        endedAtOnce = controls_.Ended() && controls_.Log().back() == "end";
    };
    if (c.BoxOpenedBy) {
        controls_.WhileNextBoxOpen(close);
        run_.Click(*c.BoxOpenedBy);
    } else {
        close();
    }
    EXPECT_TRUE(endedAtOnce);
    EXPECT_TRUE(run_.Ended());
    EXPECT_FALSE(run_.BoxOpen());
    EXPECT_EQ(controls_.OperationsAfterEnd(), 0);
    const quiz::TestSession session = run_.Session();
    for (Control button :
         {Control::Command1, Control::Command2, Control::Command3, Control::Command4}) {
        run_.Click(button);
    }
    EXPECT_EQ(controls_.OperationsAfterEnd(), 0);
    EXPECT_EQ(run_.Session().QuestionNo, session.QuestionNo);
}

INSTANTIATE_TEST_SUITE_P(States, Form1RunClose, ::testing::ValuesIn(kCloses),
                         [](const auto& testInfo) { return testInfo.param.Name; });

// The start presses the hidden Command4 itself; its NextQuestion runs at once, nested, and is
// what hides Command1 and shows Command4, with no press left to the window.
TEST_F(Form1RunTest, TheStartPressesTheHiddenCommand4ItselfAtOnce) {
    ASSERT_FALSE(run_.Reachable(Control::Command4));
    Start(run_);
    EXPECT_EQ(run_.Session().QuestionNo, 1);
    EXPECT_EQ(controls_.Caption(Control::Label6), "1");
    EXPECT_FALSE(controls_.State(Control::Command1).Visible);
    EXPECT_TRUE(controls_.State(Control::Command4).Visible);
    EXPECT_EQ(std::ranges::count(controls_.Log(), "press Command4"), 0);
}

TEST_F(Form1RunTest, EndsTheProgramOnceHoweverOftenItIsAsked) {
    run_.Close();
    run_.Close();
    run_.Click(Control::Command1);
    EXPECT_EQ(controls_.Log(), (std::vector<std::string>{"end"}));
}

}  // namespace
