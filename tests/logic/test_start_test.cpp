// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "logic_harness.h"

namespace {

using quiz::Control;
using quiz::Point;
using testing_model::ControlModel;
using testing_model::DrawFor;
using testing_model::FromOne;
using testing_model::LogicHarness;
using testing_model::ScriptedRandom;

// The log writes colours in decimal, so this one appears there as 16761087.
constexpr quiz::Colour kLightPink = 0x00FFC0FF;

// Start presses Command4 from code, and that handler runs to its end before Start goes on. The log
// therefore shows its entries, from hiding Command1 to setting Label6, in the middle of Start's
// own.
TEST(StartTest, TheNestedNextQuestionRunsFirstAndShowsNoQuestion) {
    LogicHarness run({3, 1, 4, 10, 5, 9, 2, 6, 8, 7});
    run.Start();

    const std::vector<std::string> nestedPart{
        "move Picture1 14000 10000",
        "colour Option1 " + std::to_string(kLightPink),
        "colour Option2 " + std::to_string(kLightPink),
        "colour Option3 " + std::to_string(kLightPink),
        "caption Label8 \"из 10\"",
        "press Command4",
        "hide Command1",
        "show Command4",
        "caption Label7 \"\"",
        "unselect Option1",
        "unselect Option2",
        "unselect Option3",
        "unselect Option4",
        "caption Label6 \"1\"",
        // The order is drawn only now: the nested run wrote no question.
        "caption Label7 \"\"",
    };
    const auto& log = run.Controls().Log();
    // The range below takes that many entries from the log, so a shorter log has to stop the test
    // here.
    ASSERT_GE(log.size(), nestedPart.size());
    // Only the beginning of the log is compared; what Start writes after it is left to the next
    // test.
    EXPECT_EQ(std::vector<std::string>(
                  log.begin(), log.begin() + static_cast<std::ptrdiff_t>(nestedPart.size())),
              nestedPart);
}

TEST(StartTest, LeavesQuestionOneOfTenOnScreen) {
    // The order begins with 3, so question 3 appears as number 1. The second argument is the
    // layout draw, found again in LayoutDraw.
    LogicHarness run({3, 1, 4, 10, 5, 9, 2, 6, 8, 7}, 120);
    run.Start();
    const quiz::TestSession& session = run.Session();
    const ControlModel& controls = run.Controls();

    EXPECT_EQ(session.QuestionNo, 1);
    // One behind QuestionNo: the first question is open and not checked yet.
    EXPECT_EQ(session.CheckCount, 0);
    EXPECT_EQ(session.MissedChecks, 0U);
    EXPECT_EQ(session.ErrorCount, 0);
    EXPECT_EQ(session.LayoutDraw, 120);
    EXPECT_EQ(controls.Caption(Control::Label6), "1");
    EXPECT_EQ(controls.Caption(Control::Label8), "из 10");
    EXPECT_EQ(controls.Caption(Control::Label5), "Вопрооос:");
    EXPECT_EQ(controls.Caption(Control::Label7), "");
    EXPECT_EQ(controls.Caption(Control::Frame1), "Выберите ответ (изменения вносите до ПРОВЕРКИ)");
    EXPECT_EQ(controls.Caption(Control::Label1),
              "Какое количество информации несёт каждый символ в Windows?");
    EXPECT_EQ(controls.Caption(Control::Option4), "8 байтов");
    EXPECT_FALSE(controls.State(Control::Command1).Visible);
    EXPECT_TRUE(controls.State(Control::Command4).Visible);
    EXPECT_EQ(controls.State(Control::Picture1).Place, quiz::OffScreen);
    for (int slot = 1; slot <= 4; ++slot) {
        const auto& option = controls.State(quiz::OptionButton(slot));
        EXPECT_TRUE(option.Visible);
        EXPECT_FALSE(option.Selected);
        EXPECT_EQ(option.BackColour, kLightPink);
    }
    EXPECT_TRUE(controls.Messages().empty());
}

struct LayoutCase {
    int Layout;
    // Each layout uses the tops 360, 900, 1500 and 2100 once, and the left edge is 360 only in the
    // top row.
    std::array<Point, 4> Places;  // Option1 to Option4
};

// clang-format off
const LayoutCase kLayouts[] = {
    {1, {Point{350, 900},  Point{350, 1500}, Point{350, 2100}, Point{360, 360}}},
    {2, {Point{350, 2100}, Point{350, 900},  Point{360, 360},  Point{350, 1500}}},
    {3, {Point{350, 1500}, Point{360, 360},  Point{350, 900},  Point{350, 2100}}},
    {4, {Point{360, 360},  Point{350, 2100}, Point{350, 1500}, Point{350, 900}}},
};
// clang-format on

TEST(DrawLayout, EveryDrawFrom50To249PlacesTheButtonsOfExactlyOneLayout) {
    // Every possible draw is tried, so a wrong boundary between two layouts can't slip through.
    for (int draw = 50; draw <= 249; ++draw) {
        ControlModel controls;
        quiz::TestSession session;
        // The draw is one of 200 values starting at 50, so the scripted number has to select value
        // draw - 50 out of 200.
        ScriptedRandom random({DrawFor(draw - 50, 200)});
        quiz::DrawLayout(session, controls, random);
        ASSERT_EQ(session.LayoutDraw, draw);
        // Whole-number division gives 50 draws to each layout: 50 to 99 give index 0, 100 gives 1,
        // and 249 gives 199 / 50 = 3.
        const LayoutCase& expected = kLayouts[(draw - 50) / 50];
        std::set<quiz::Twips> rows;
        for (int slot = 1; slot <= 4; ++slot) {
            EXPECT_EQ(controls.State(quiz::OptionButton(slot)).Place,
                      FromOne(expected.Places, slot))
                << "draw " << draw << " layout " << expected.Layout << " Option" << slot;
            rows.insert(controls.State(quiz::OptionButton(slot)).Place.Top);
        }
        // Four different tops mean that no two options share a row.
        EXPECT_EQ(rows.size(), 4U) << "draw " << draw;
    }
}

TEST(DrawLayout, TheLargestNumberBelowOneDrawsTheLastValue) {
    ControlModel controls;
    quiz::TestSession session;
    // The greatest double below 1. It must give 50 + 199 = 249; rounding up to 250 would fall
    // outside the four layouts.
    ScriptedRandom random({std::nextafter(1.0, 0.0)});
    quiz::DrawLayout(session, controls, random);
    EXPECT_EQ(session.LayoutDraw, 249);
    EXPECT_EQ(controls.State(Control::Option1).Place, (Point{360, 360}));
}

TEST(DrawOrder, RedrawsACandidateAlreadyTaken) {
    quiz::TestSession session;
    // 7, 7 again, 7 again, then 2; the rest in bank order; the last one just below 1.
    ScriptedRandom random({DrawFor(6, 10), DrawFor(6, 10), DrawFor(6, 10), DrawFor(1, 10),
                           DrawFor(0, 10), DrawFor(2, 10), DrawFor(3, 10), DrawFor(4, 10),
                           DrawFor(5, 10), DrawFor(7, 10), DrawFor(8, 10), DrawFor(1, 10),
                           std::nextafter(1.0, 0.0)});
    // The numbers stand for 7, 7, 7, 2, 1, 3, 4, 5, 6, 8, 9, 2 and 10. The second and third 7 and
    // the later 2 are taken already, so each is dropped and its position drawn again.
    quiz::DrawOrder(session, random);
    const std::array<int, 10> expected{7, 2, 1, 3, 4, 5, 6, 8, 9, 10};
    for (int i = 1; i <= 10; ++i) {
        // Order is used from index 1, as positions count from 1.
        EXPECT_EQ(session.Order[i], FromOne(expected, i)) << "position " << i;
    }
    // Thirteen numbers for ten positions and three repeats: all are used, and none is drawn beyond
    // them.
    EXPECT_EQ(random.Left(), 0U);
}

TEST(ClockRandomSource, DrawsStrictlyBelowOneAndFillsEveryOrderAndLayout) {
    quiz::ClockRandomSource random;
    std::map<int, int> firstQuestions;
    std::map<int, int> layouts;
    constexpr int kStarts = 4000;
    for (int start = 0; start < kStarts; ++start) {
        quiz::TestSession session;
        ControlModel controls;
        // Seeds anew for every start, as a real start does, so the spread measured here includes
        // that of the seeds.
        random.SeedFromClock();
        quiz::DrawOrder(session, random);
        quiz::DrawLayout(session, controls, random);
        std::array<int, 10> order{};
        for (int i = 1; i <= 10; ++i) {
            FromOne(order, i) = session.Order[i];
        }
        // Sorting a drawn order must give 1 to 10, which shows that each question occurs exactly
        // once.
        std::sort(order.begin(), order.end());
        ASSERT_EQ(order, LogicHarness::kBankOrder);
        ASSERT_GE(session.LayoutDraw, 50);
        ASSERT_LE(session.LayoutDraw, 249);
        ++firstQuestions[session.Order[1]];
        ++layouts[(session.LayoutDraw - 50) / 50];
    }
    // Fair draws: each layout about a quarter, each first question about a tenth of the starts.
    ASSERT_EQ(layouts.size(), 4U);
    constexpr double kPerLayout = kStarts / 4.0;
    for (const auto& [layout, count] : layouts) {
        // With 4000 starts a layout is expected 1000 times, give or take 200.
        EXPECT_NEAR(count, kPerLayout, kPerLayout * 0.2) << "layout " << layout + 1;
    }
    ASSERT_EQ(firstQuestions.size(), 10U);
    constexpr double kPerQuestion = kStarts / 10.0;
    for (const auto& [question, count] : firstQuestions) {
        // A first question is expected 400 times, give or take 120; the smaller count gets the
        // wider share because it varies more.
        EXPECT_NEAR(count, kPerQuestion, kPerQuestion * 0.3) << "question " << question;
    }
}

TEST(ClockRandomSource, SeedsDifferentlyAtDifferentTimes) {
    quiz::ClockRandomSource first;
    quiz::ClockRandomSource second;
    // The two sources are seeded one right after the other, so the seed has to differ even over a
    // very short time.
    first.SeedFromClock();
    second.SeedFromClock();
    // Eight numbers from each source are compared as a whole, so one equal pair by chance does not
    // fail the test.
    std::vector<double> a(8);
    std::vector<double> b(8);
    std::generate(a.begin(), a.end(), [&] { return first.Next(); });
    std::generate(b.begin(), b.end(), [&] { return second.Next(); });
    EXPECT_NE(a, b);
}

TEST(StartTest, SeedsTheRandomSourceOncePerStart) {
    ScriptedRandom random;
    for (int question = 1; question <= 10; ++question) {
        random.Feed(DrawFor(question - 1, 10));
    }
    // The eleventh number, for the layout, after ten that give the order 1 to 10 without a repeat.
    random.Feed(0.0);
    ControlModel controls;
    quiz::TestRun run(controls, random);
    // Has to come before the click, because Start presses Command4 through the controls and the
    // press must reach this run.
    controls.Bind(run);
    run.Click(Control::Command1);
    EXPECT_EQ(random.Seedings(), 1);
    // One start takes exactly eleven numbers: ten for the order and one for the layout.
    EXPECT_EQ(random.Left(), 0U);
}

struct RestartCase {
    const char* What;
    // Brings a fresh harness to the point where the second start is tried.
    std::function<void(LogicHarness&)> Reach;
};

// The order is drawn once per run; a second start, whatever reaches it, touches no control and
// no field, and draws nothing (the harness has no numbers left to give).
TEST(StartTest, ASecondStartChangesNothing) {
    // The three cases are early, midway and at the very end of a run, where the notice is already
    // up.
    const RestartCase cases[] = {
        {"question 1 open", [](LogicHarness& run) { run.Start(); }},
        {"question 4 graded",
         [](LogicHarness& run) {
             run.OpenQuestion(4);
             run.SelectWrong();
             run.Check();
         }},
        {"notice shown",
         [](LogicHarness& run) {
             run.OpenQuestion(10);
             run.SelectRight();
             run.Check();
             run.Exit();
         }},
    };
    for (const RestartCase& c : cases) {
        SCOPED_TRACE(c.What);
        LogicHarness run;
        c.Reach(run);
        const quiz::TestSession before = run.Session();
        // Leaves only the second start in the log, which must then stay empty: not even the nested
        // press of Command4 may happen.
        run.Controls().ClearLog();
        run.Start();
        EXPECT_EQ(run.Session(), before);
        EXPECT_EQ(run.Controls().Log(), std::vector<std::string>{});
    }
}

}  // namespace
