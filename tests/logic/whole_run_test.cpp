// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "logic_harness.h"

namespace {

using quiz::Control;
using testing_model::LogicHarness;

// Plays whole tests from start to end through LogicHarness, pressing buttons as a pupil would, and
// checks what the screen and the session hold. The parameterised run collects the messages it
// expects as it goes and compares the full list once at the end, so a message too many anywhere
// also fails. Two shorter tests follow the drawn order of the questions and the start button after
// a question has been passed.
constexpr std::string_view kPressCheck = "Нажмите кнопку ПРОВЕРИТЬ";
constexpr std::string_view kChoose = "Выберите ответ";
constexpr std::string_view kTeacher = "Покажите результат учителю";

enum class Pupil { AllRight, AllWrong, Alternating };

struct RunCase {
    // Becomes the suffix of the test's name, so it may hold only letters and digits and must
    // differ from row to row.
    std::string Name;
    Pupil Answers;
    bool Hesitates;  // empty checks and early presses before each answer
    // Text rather than a number, because it is compared directly with the caption of Label4.
    std::string FinalErrors;
};

// A failing row is named by its name, not dumped byte by byte.
void PrintTo(const RunCase& row, std::ostream* out) { *out << row.Name; }

const RunCase kRuns[] = {
    {"AllRight", Pupil::AllRight, false, "0"},
    {"AllWrong", Pupil::AllWrong, false, "10"},
    {"AllRightHesitating", Pupil::AllRight, true, "0"},
    {"AllWrongHesitating", Pupil::AllWrong, true, "10"},
    {"EverySecondWrongHesitating", Pupil::Alternating, true, "5"},
};

class WholeRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(WholeRun, EndsWithTheErrorCountTheNoticeAndTheEndOfTheProgram) {
    const RunCase& row = GetParam();
    LogicHarness run({5, 9, 1, 7, 3, 10, 2, 8, 4, 6}, 222);
    std::vector<std::string> expectedMessages;
    run.Check();  // before the start: ignored
    run.Start();
    for (int position = 1; position <= 10; ++position) {
        if (row.Hesitates) {
            // An empty check brings a message but is no error: the row that hesitates and then
            // answers right still ends with 0.
            run.Check();
            run.Check();
            run.Exit();
            for (std::string_view message : {kChoose, kChoose, kPressCheck}) {
                expectedMessages.emplace_back(message);
            }
            // At question 10 Command4 is out of reach.
            if (position < 10) {
                run.Next();
                expectedMessages.emplace_back(kPressCheck);
            }
        }
        // Alternating goes wrong at positions 2, 4, 6, 8 and 10, which gives the 5 errors of its
        // row.
        const bool wrong = row.Answers == Pupil::AllWrong ||
                           (row.Answers == Pupil::Alternating && position % 2 == 0);
        wrong ? run.SelectWrong() : run.SelectRight();
        run.Check();
        run.Check();  // again on a graded question: nothing
        EXPECT_EQ(run.Controls().Caption(Control::Label7), "Ответ принят");
        if (position < 10) {
            run.Next();
            EXPECT_EQ(run.Controls().Caption(Control::Label6), std::to_string(position + 1));
        }
    }
    EXPECT_EQ(run.Controls().Caption(Control::Label4), row.FinalErrors);
    EXPECT_EQ(run.Controls().State(Control::Command4).Place, quiz::OffScreen);

    // The first press at the end only brings the notice; it takes a further press of Exit to end
    // the program.
    run.Exit();
    expectedMessages.emplace_back(kTeacher);
    EXPECT_FALSE(run.Controls().Ended());
    run.Check();
    run.Exit();
    EXPECT_TRUE(run.Controls().Ended());
    // A hesitating run expects 4 messages at each of 9 questions, 3 at the tenth and the final
    // notice, 40 in all; a run without hesitation expects the notice alone.
    EXPECT_EQ(run.Controls().Messages(), expectedMessages);
    EXPECT_EQ(run.Controls().OperationsAfterEnd(), 0);
    EXPECT_EQ(run.Session().QuestionNo, 10);
    EXPECT_EQ(std::to_string(run.Session().ErrorCount), row.FinalErrors);
}

INSTANTIATE_TEST_SUITE_P(Pupils, WholeRun, ::testing::ValuesIn(kRuns),
                         [](const auto& testInfo) { return testInfo.param.Name; });

TEST(WholeRun, EachQuestionIsAskedOnceInTheDrawnOrder) {
    const std::array<int, 10> order{5, 9, 1, 7, 3, 10, 2, 8, 4, 6};
    LogicHarness run(order);
    run.Start();
    for (const int question : order) {
        EXPECT_EQ(run.Controls().Caption(Control::Label1), quiz::FindQuestion(question)->Text);
        run.SelectRight();
        run.Check();
        // Also pressed after the tenth question, where it must not carry QuestionNo past 10.
        run.Next();
    }
    EXPECT_EQ(run.Session().QuestionNo, 10);
}

TEST(WholeRun, TheStartButtonNeverComesBack) {
    LogicHarness run;
    run.OpenQuestion(6);
    run.SelectRight();
    run.Check();
    run.Next();
    EXPECT_FALSE(run.Controls().State(Control::Command1).Visible);
    // 50 is the lowest layout draw that CheckInvariants accepts once the test has started.
    EXPECT_EQ(run.Session().LayoutDraw, 50);
}

}  // namespace
