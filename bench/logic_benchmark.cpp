// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of the test logic on the tests' model of the controls: a whole test from the start
// to the end of the program, and each action alone in each of the states it tells apart.

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "logic_harness.h"

namespace {

using quiz::Control;
using testing_model::LogicHarness;

const std::array<int, 10> kOrder{5, 9, 1, 7, 3, 10, 2, 8, 4, 6};
constexpr int kLayoutDraw = 222;

void GradedQuestion(LogicHarness& run, int n) {
    run.OpenQuestion(n);
    run.SelectWrong();
    run.Check();
}

void WholeTest(LogicHarness& run) {
    run.Start();
    for (int position = 1; position <= quiz::kQuestionCount; ++position) {
        position % 3 == 0 ? run.SelectWrong() : run.SelectRight();
        run.Check();
        if (position < quiz::kQuestionCount) {
            run.Next();
        }
    }
    run.Exit();
    run.Exit();
}

bool LastMessageIs(const LogicHarness& run, std::string_view text) {
    const auto& messages = run.Controls().Messages();
    return !messages.empty() && messages.back() == text;
}

struct ActionCase {
    std::string Name;
    // Brings a fresh run to the state the case measures; not timed.
    std::function<void(LogicHarness&)> Prepare;
    std::function<void(LogicHarness&)> Act;
    // What the action must have done, so that a broken action is not timed as a fast one.
    std::function<bool(const LogicHarness&)> Done;
};

const std::vector<ActionCase>& Cases() {
    static const std::vector<ActionCase> cases{
        {"WholeTest", [](LogicHarness&) {}, WholeTest,
         [](const LogicHarness& run) {
             return run.Controls().Ended() && run.Session().ErrorCount == 3 &&
                    run.Controls().Messages().size() == 1;
         }},
        {"StartTest", [](LogicHarness&) {}, [](LogicHarness& run) { run.Start(); },
         [](const LogicHarness& run) {
             return run.Session().QuestionNo == 1 && run.Session().LayoutDraw == kLayoutDraw;
         }},
        {"CheckAnswer/Grades",
         [](LogicHarness& run) {
             run.OpenQuestion(5);
             run.SelectWrong();
         },
         [](LogicHarness& run) { run.Check(); },
         [](const LogicHarness& run) {
             return run.Session().ErrorCount == 1 &&
                    run.Controls().Caption(Control::Label7) == "Ответ принят";
         }},
        {"CheckAnswer/NoneChosen", [](LogicHarness& run) { run.OpenQuestion(5); },
         [](LogicHarness& run) { run.Check(); },
         [](const LogicHarness& run) { return LastMessageIs(run, "Выберите ответ"); }},
        {"CheckAnswer/AlreadyGraded", [](LogicHarness& run) { GradedQuestion(run, 5); },
         [](LogicHarness& run) { run.Check(); },
         [](const LogicHarness& run) {
             return run.Session().ErrorCount == 1 && run.Controls().Messages().empty();
         }},
        {"NextQuestion/Moves", [](LogicHarness& run) { GradedQuestion(run, 5); },
         [](LogicHarness& run) { run.Next(); },
         [](const LogicHarness& run) { return run.Session().QuestionNo == 6; }},
        {"NextQuestion/ToTheTenth", [](LogicHarness& run) { GradedQuestion(run, 9); },
         [](LogicHarness& run) { run.Next(); },
         [](const LogicHarness& run) {
             return run.Session().QuestionNo == 10 &&
                    run.Controls().State(Control::Command4).Place == quiz::OffScreen;
         }},
        {"NextQuestion/NotGraded", [](LogicHarness& run) { run.OpenQuestion(5); },
         [](LogicHarness& run) { run.Next(); },
         [](const LogicHarness& run) {
             return run.Session().QuestionNo == 5 && LastMessageIs(run, "Нажмите кнопку ПРОВЕРИТЬ");
         }},
        {"ExitTest/BeforeStart", [](LogicHarness&) {}, [](LogicHarness& run) { run.Exit(); },
         [](const LogicHarness& run) { return run.Controls().Ended(); }},
        {"ExitTest/NotGraded", [](LogicHarness& run) { run.OpenQuestion(5); },
         [](LogicHarness& run) { run.Exit(); },
         [](const LogicHarness& run) {
             return !run.Controls().Ended() && LastMessageIs(run, "Нажмите кнопку ПРОВЕРИТЬ");
         }},
        {"ExitTest/Graded", [](LogicHarness& run) { GradedQuestion(run, 5); },
         [](LogicHarness& run) { run.Exit(); },
         [](const LogicHarness& run) { return run.Controls().Ended(); }},
        {"ExitTest/TeacherNotice", [](LogicHarness& run) { GradedQuestion(run, 10); },
         [](LogicHarness& run) { run.Exit(); },
         [](const LogicHarness& run) {
             return !run.Controls().Ended() && LastMessageIs(run, "Покажите результат учителю");
         }},
        {"ExitTest/AfterNotice",
         [](LogicHarness& run) {
             GradedQuestion(run, 10);
             run.Exit();
         },
         [](LogicHarness& run) { run.Exit(); },
         [](const LogicHarness& run) { return run.Controls().Ended(); }},
    };
    return cases;
}

// Actions take from tens of nanoseconds to microseconds, far less than bringing a run to its
// state, so each iteration times a batch of prepared runs and reports the time of one action;
// a fixed number of iterations keeps the untimed preparation from taking minutes.
constexpr int kBatch = 100;
constexpr benchmark::IterationCount kIterations = 200;

void Measure(benchmark::State& state, const ActionCase& action) {
    std::vector<std::unique_ptr<LogicHarness>> runs;
    for (auto _ : state) {
        runs.clear();
        for (int i = 0; i < kBatch; ++i) {
            runs.push_back(std::make_unique<LogicHarness>(kOrder, kLayoutDraw));
            action.Prepare(*runs.back());
        }
        const auto start = std::chrono::steady_clock::now();
        for (const auto& run : runs) {
            action.Act(*run);
        }
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count() / kBatch);
        for (const auto& run : runs) {
            if (!action.Done(*run)) {
                state.SkipWithError("the action did not do what the case expects");
                return;
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (const ActionCase& action : Cases()) {
        benchmark::RegisterBenchmark(action.Name.c_str(), Measure, action)
            ->UseManualTime()
            ->Iterations(kIterations);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
