// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_session.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "logic_harness.h"

namespace {

using quiz::Control;
using testing_model::LogicHarness;

// The situations a press can meet. Each is reached by Reach through the same presses a pupil would
// make, not by setting fields.
enum class Before { Start, Open, OpenAfterEmptyCheck, Graded, NoticeShown };
// The three Check values differ in what is selected just before the check: the right option, a
// wrong one, or nothing new.
enum class Press { Command1, CheckRight, CheckWrong, CheckNone, Command3, Command4 };

// Everything compared after a press. A row fills in all of it, so a press that changes something
// it should leave alone fails too.
struct Expected {
    int QuestionNo;
    // Stays one behind QuestionNo until the first check of a question, then catches up: question 3
    // opens with 2 and has 3 after a check, even an empty one. Further checks of the same question
    // don't raise it.
    int CheckCount;
    // Counts the empty checks of the open question, and goes back to 0 once an answer is graded.
    std::uint32_t MissedChecks;
    int NoticeShown;
    int ErrorCount;
    // Empty means that the press must show no message at all.
    std::optional<std::string> Message;
    // The error count as text. It is still empty on question 1 before grading, and "0" on a later
    // question when no error was made.
    std::string Label4;
    std::string Label6;
    std::string Label7;
    bool Ended;
};

struct TransitionCase {
    std::string Name;
    Before State;
    // The Start rows carry 0 here, which Reach never reads.
    int Question;
    Press Pressed;
    Expected After;
};

// A failing row is named by its name, not dumped byte by byte.
void PrintTo(const TransitionCase& row, std::ostream* out) { *out << row.Name; }

constexpr std::string_view kPressCheck = "Нажмите кнопку ПРОВЕРИТЬ";
constexpr std::string_view kChoose = "Выберите ответ";
constexpr std::string_view kTaken = "Ответ принят";

// Brings a fresh run to the wanted state. Any messages shown on the way stay in the model, so the
// caller has to note their number before its own press.
void Reach(LogicHarness& run, Before state, int question) {
    switch (state) {
        // Command1 is not pressed, so the row's own press is the first thing that happens.
        case Before::Start:
            return;
        case Before::Open:
            run.OpenQuestion(question);
            return;
        case Before::OpenAfterEmptyCheck:
            run.OpenQuestion(question);
            run.Check();
            return;
        case Before::Graded:
        case Before::NoticeShown:
            run.OpenQuestion(question);
            // The right option is taken, so the rows that begin from a graded question begin with
            // no errors.
            run.SelectRight();
            run.Check();
            // The notice comes from a first exit on the graded tenth question. On an earlier
            // graded question the same press ends the run, so rows with NoticeShown must use
            // question 10.
            if (state == Before::NoticeShown) {
                run.Exit();
            }
            return;
    }
}

// Performs exactly the one action under test; for CheckRight and CheckWrong that is a selection
// followed by the check.
void Do(LogicHarness& run, Press press) {
    switch (press) {
        case Press::Command1:
            run.Start();
            return;
        case Press::CheckRight:
            run.SelectRight();
            run.Check();
            return;
        case Press::CheckWrong:
            run.SelectWrong();
            run.Check();
            return;
        // Selects nothing, so it is an empty check only where Reach has left no option selected.
        case Press::CheckNone:
            run.Check();
            return;
        case Press::Command3:
            run.Exit();
            return;
        case Press::Command4:
            run.Next();
            return;
    }
}

// clang-format off
const TransitionCase kTransitions[] = {
    {"BeforeStartCheckIsIgnored",         Before::Start, 0, Press::CheckNone, {0, 0, 0, 0, 0, {}, "", "", "", false}},
    {"BeforeStartExitEndsAtOnce",         Before::Start, 0, Press::Command3,  {0, 0, 0, 0, 0, {}, "", "", "", true}},
    {"BeforeStartStartOpensQuestion1",    Before::Start, 0, Press::Command1,  {1, 0, 0, 0, 0, {}, "", "1", "", false}},
    {"OpenRightAnswerIsGraded",           Before::Open, 3, Press::CheckRight, {3, 3, 0, 0, 0, {}, "0", "3", std::string(kTaken), false}},
    {"OpenWrongAnswerCountsAnError",      Before::Open, 3, Press::CheckWrong, {3, 3, 0, 0, 1, {}, "1", "3", std::string(kTaken), false}},
    {"OpenFirstQuestionShowsNoCountYet",  Before::Open, 1, Press::CheckNone,  {1, 1, 1, 0, 0, std::string(kChoose), "", "1", "", false}},
    {"OpenEmptyCheckAsksForAnAnswer",     Before::Open, 3, Press::CheckNone,  {3, 3, 1, 0, 0, std::string(kChoose), "0", "3", "", false}},
    {"OpenNextAsksForTheCheck",           Before::Open, 3, Press::Command4,   {3, 2, 0, 0, 0, std::string(kPressCheck), "0", "3", "", false}},
    {"OpenExitAsksForTheCheck",           Before::Open, 3, Press::Command3,   {3, 2, 0, 0, 0, std::string(kPressCheck), "0", "3", "", false}},
    {"OpenTenthExitAsksForTheCheck",      Before::Open, 10, Press::Command3,  {10, 9, 0, 0, 0, std::string(kPressCheck), "0", "10", "", false}},
    {"AfterEmptyCheckRightAnswerGrades",  Before::OpenAfterEmptyCheck, 3, Press::CheckRight, {3, 3, 0, 0, 0, {}, "0", "3", std::string(kTaken), false}},
    {"AfterEmptyCheckWrongAnswerGrades",  Before::OpenAfterEmptyCheck, 3, Press::CheckWrong, {3, 3, 0, 0, 1, {}, "1", "3", std::string(kTaken), false}},
    {"AfterEmptyCheckAsksAgain",          Before::OpenAfterEmptyCheck, 3, Press::CheckNone,  {3, 3, 2, 0, 0, std::string(kChoose), "0", "3", "", false}},
    {"AfterEmptyCheckNextAsksForCheck",   Before::OpenAfterEmptyCheck, 3, Press::Command4,   {3, 3, 1, 0, 0, std::string(kPressCheck), "0", "3", "", false}},
    {"AfterEmptyCheckExitAsksForCheck",   Before::OpenAfterEmptyCheck, 3, Press::Command3,   {3, 3, 1, 0, 0, std::string(kPressCheck), "0", "3", "", false}},
    {"GradedCheckAgainRegradesNothing",   Before::Graded, 3, Press::CheckWrong, {3, 3, 0, 0, 0, {}, "0", "3", std::string(kTaken), false}},
    {"GradedNextOpensTheNextQuestion",    Before::Graded, 3, Press::Command4,   {4, 3, 0, 0, 0, {}, "0", "4", "", false}},
    {"GradedExitEndsWithoutNotice",       Before::Graded, 3, Press::Command3,   {3, 3, 0, 0, 0, {}, "0", "3", std::string(kTaken), true}},
    {"GradedNinthExitEndsWithoutNotice",  Before::Graded, 9, Press::Command3,   {9, 9, 0, 0, 0, {}, "0", "9", std::string(kTaken), true}},
    {"GradedNinthNextOpensTheLast",       Before::Graded, 9, Press::Command4,   {10, 9, 0, 0, 0, {}, "0", "10", "", false}},
    {"TenthGradedCheckChangesNothing",    Before::Graded, 10, Press::CheckWrong, {10, 10, 0, 0, 0, {}, "0", "10", std::string(kTaken), false}},
    {"TenthGradedNextIsRefused",          Before::Graded, 10, Press::Command4,   {10, 10, 0, 0, 0, {}, "0", "10", std::string(kTaken), false}},
    {"TenthGradedExitShowsTheNotice",     Before::Graded, 10, Press::Command3,   {10, 10, 0, 1, 0, "Покажите результат учителю", "0", "10", std::string(kTaken), false}},
    {"NoticeShownCheckChangesNothing",    Before::NoticeShown, 10, Press::CheckWrong, {10, 10, 0, 1, 0, {}, "0", "10", std::string(kTaken), false}},
    {"NoticeShownExitEnds",               Before::NoticeShown, 10, Press::Command3,   {10, 10, 0, 1, 0, {}, "0", "10", std::string(kTaken), true}},
};
// clang-format on

class Transition : public ::testing::TestWithParam<TransitionCase> {};

// Each row is one step: reach a state, press once, compare everything. In
// "AfterEmptyCheckNextAsksForCheck" question 3 has CheckCount 3 and MissedChecks 1, so the check
// still counts as pending, and Command4 gives the reminder instead of question 4.
TEST_P(Transition, ChangesFieldsCaptionsAndMessagesAsTheTableSays) {
    const TransitionCase& row = GetParam();
    LogicHarness run;
    Reach(run, row.State, row.Question);
    // Taken between Reach and Do, because an earlier empty check has already shown its own
    // message.
    const std::size_t messagesBefore = run.Controls().Messages().size();

    Do(run, row.Pressed);

    const quiz::TestSession& session = run.Session();
    const Expected& after = row.After;
    EXPECT_EQ(session.QuestionNo, after.QuestionNo);
    EXPECT_EQ(session.CheckCount, after.CheckCount);
    EXPECT_EQ(session.MissedChecks, after.MissedChecks);
    EXPECT_EQ(session.NoticeShown, after.NoticeShown);
    EXPECT_EQ(session.ErrorCount, after.ErrorCount);
    const auto& messages = run.Controls().Messages();
    // Keeps only the messages added by this press. The cast is there because iterators move by a
    // signed distance.
    std::vector<std::string> shown(messages.begin() + static_cast<std::ptrdiff_t>(messagesBefore),
                                   messages.end());
    // Holds one message or none, so comparing the whole lists also catches a second message or an
    // unexpected one.
    std::vector<std::string> expectedShown;
    if (after.Message) {
        expectedShown.push_back(*after.Message);
    }
    EXPECT_EQ(shown, expectedShown);
    EXPECT_EQ(run.Controls().Caption(Control::Label4), after.Label4);
    EXPECT_EQ(run.Controls().Caption(Control::Label6), after.Label6);
    EXPECT_EQ(run.Controls().Caption(Control::Label7), after.Label7);
    EXPECT_EQ(run.Controls().Ended(), after.Ended);
    // Once the run has ended no control may be touched, so a handler has to stop right after
    // ending it.
    EXPECT_EQ(run.Controls().OperationsAfterEnd(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Transition, ::testing::ValuesIn(kTransitions),
                         [](const auto& testInfo) { return testInfo.param.Name; });

TEST(NextQuestion, RefusesOnceTheTenthIsShownWithoutTouchingAnything) {
    LogicHarness run;
    run.OpenQuestion(10);
    // The tenth question has to be graded first; otherwise the refusal could come from the pending
    // check and not from the end of the bank.
    run.SelectRight();
    run.Check();
    // A copy, since the session itself may change under the presses that follow.
    const quiz::TestSession before = run.Session();
    run.Controls().ClearLog();

    // Pressed from code, as nothing in the window can any more.
    run.Controls().PressCommand4();
    // The second way in: NextQuestion is called directly on a copy, which must also come out
    // unchanged.
    quiz::TestSession session = run.Session();
    quiz::NextQuestion(session, run.Controls());

    EXPECT_EQ(session, before);
    EXPECT_EQ(run.Session(), before);
    // The press itself is the only entry, so neither the press nor the direct call wrote to a
    // control.
    EXPECT_EQ(run.Controls().Log(), std::vector<std::string>{"press Command4"});
    EXPECT_EQ(run.Controls().Caption(Control::Label7), kTaken);
}

TEST(NextQuestion, MovesCommand4AwayWhenItShowsTheTenth) {
    LogicHarness run;
    run.OpenQuestion(9);
    // Checked while question 9 is open, to show that the button really moves afterwards.
    EXPECT_EQ(run.Controls().State(Control::Command4).Place, (quiz::Point{3000, 5040}));
    run.SelectRight();
    run.Check();
    run.Next();
    // The button is put out of the window and not hidden, so Visible stays true, as the next check
    // shows.
    EXPECT_EQ(run.Controls().State(Control::Command4).Place, quiz::OffScreen);
    EXPECT_TRUE(run.Controls().State(Control::Command4).Visible);
}

TEST(NextQuestion, UnselectsTheOptionsBeforeTheNextQuestion) {
    LogicHarness run;
    // Question 2 is reached only after question 1 was graded, which takes a selection; that
    // selection must be gone now.
    run.OpenQuestion(2);
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_FALSE(run.Controls().GetValue(quiz::OptionButton(slot)));
    }
}

TEST(CheckAnswer, ManyEmptyChecksInARowLeaveTheQuestionWaiting) {
    LogicHarness run;
    run.OpenQuestion(4);
    // 600 is more than one byte can hold, so a counter that narrow would give another number
    // below.
    for (int press = 0; press < 600; ++press) {
        run.Check();
    }
    EXPECT_EQ(run.Session().MissedChecks, 600U);
    EXPECT_TRUE(quiz::CheckPending(run.Session()));
    // Next is still refused: the question stays at 4 and the reminder is the last message.
    run.Next();
    EXPECT_EQ(run.Session().QuestionNo, 4);
    EXPECT_EQ(run.Controls().Messages().back(), kPressCheck);
}

TEST(CheckAnswer, MissedChecksStopAtTheirLargestValueInsteadOfWrapping) {
    LogicHarness run;
    run.OpenQuestion(1);
    // Works on a copy whose fields can be set by hand, as pressing up to the limit would take over
    // four billion checks.
    quiz::TestSession session = run.Session();
    // Equal to the question number, as after a first empty check, so the calls below must not
    // raise it again.
    session.CheckCount = 1;
    // One below the largest value: the first call reaches it and the second has to stay there.
    // Wrapping to 0 would make the unanswered question look graded.
    session.MissedChecks = std::numeric_limits<std::uint32_t>::max() - 1;
    quiz::CheckAnswer(session, run.Controls());
    quiz::CheckAnswer(session, run.Controls());
    EXPECT_EQ(session.MissedChecks, std::numeric_limits<std::uint32_t>::max());
    EXPECT_TRUE(quiz::CheckPending(session));
    EXPECT_EQ(session.CheckCount, 1);
}

TEST(CheckAnswer, SelectingAnotherOptionAfterGradingRegradesNothing) {
    LogicHarness run;
    run.OpenQuestion(5);
    run.SelectRight();
    run.Check();
    // Goes through all four slots, three of them wrong, so any regrading would raise ErrorCount
    // above 0.
    for (int slot = 1; slot <= 4; ++slot) {
        run.Select(slot);
        run.Check();
    }
    EXPECT_EQ(run.Session().ErrorCount, 0);
    EXPECT_EQ(run.Session().CheckCount, 5);
    // Covers the whole run, including the way to question 5: a proper answer shows no message.
    EXPECT_TRUE(run.Controls().Messages().empty());
}

struct GradingCase {
    int Question;
    int SelectedSlot;
    // 0 or 1, as each case grades a single answer.
    int Errors;
};

// The same option texts stand in several questions; only the slot decides.
const GradingCase kGrading[] = {
    {2, 2, 0}, {2, 1, 1},  // "1 бит" right, "1 байт" wrong
    {3, 2, 0}, {3, 1, 1},  // "1 байт" right, "1 бит" wrong
    {8, 1, 0}, {8, 4, 1},  // "1 бит" right, "1 байт" wrong
    {6, 3, 0}, {7, 2, 1},  // "5 битов" right in 6 only
    {7, 4, 0}, {6, 4, 1},  // "7 битов" right in 7 only
    {5, 2, 0}, {4, 3, 1},  // "256 знаков" right in 5 only
    {4, 1, 1}, {5, 1, 1},  // "32 знака" right in neither
};

// Pairs of questions share an option text that is right in one and wrong in the other. "1 бит" is
// slot 2 of question 2 and right, but slot 1 of question 3 and wrong, so a comparison by text
// could not pass both.
TEST(CheckAnswer, GradesBySlotNeverByText) {
    for (const GradingCase& row : kGrading) {
        // The question under test first, the others after it.
        std::array<int, 10> order{row.Question};
        // Place 0 already holds the question under test, and the other nine fill places 1 to 9.
        // For question 3 the order becomes 3, 1, 2, 4 and so on up to 10.
        std::size_t position = 1;
        for (int k = 1; k <= 10; ++k) {
            if (k != row.Question) {
                order.at(position++) = k;
            }
        }
        // With the question drawn first, a single start and check reach it, and ErrorCount comes
        // from this answer alone.
        LogicHarness run(order);
        run.Start();
        run.Select(row.SelectedSlot);
        run.Check();
        EXPECT_EQ(run.Session().ErrorCount, row.Errors)
            << "question " << row.Question << " slot " << row.SelectedSlot;
        EXPECT_EQ(run.Controls().Caption(Control::Label4), std::to_string(row.Errors));
    }
}

}  // namespace
