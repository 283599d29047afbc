// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of the test logic on the tests' model of the controls: a whole test from the start
// to the end of the program, and each action alone in each of the states it tells apart.

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "test_harness.h"

namespace {

using quiz::Control;
using testing_model::TestHarness;

const std::array<int, 10> kOrder{5, 9, 1, 7, 3, 10, 2, 8, 4, 6};
constexpr int kLayoutDraw = 222;

void GradedQuestion(TestHarness& run, int n) {
    run.OpenQuestion(n);
    run.SelectWrong();
    run.Check();
}

void WholeTest(TestHarness& run) {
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

bool LastMessageIs(const TestHarness& run, std::string_view text) {
    const auto& messages = run.Controls().Messages();
    return !messages.empty() && messages.back() == text;
}

struct ActionCase {
    std::string Name;
    // Brings a fresh run to the state the case measures; not timed.
    std::function<void(TestHarness&)> Prepare;
    std::function<void(TestHarness&)> Act;
    // What the action must have done, so that a broken action is not timed as a fast one.
    std::function<bool(const TestHarness&)> Done;
};

const std::vector<ActionCase>& Cases() {
    static const std::vector<ActionCase> cases{
        {"WholeTest", [](TestHarness&) {}, WholeTest,
         [](const TestHarness& run) {
             return run.Controls().Ended() && run.Session().ErrorCount == 3 &&
                    run.Controls().Messages().size() == 1;
         }},
        {"StartTest", [](TestHarness&) {}, [](TestHarness& run) { run.Start(); },
         [](const TestHarness& run) {
             return run.Session().QuestionNo == 1 && run.Session().LayoutDraw == kLayoutDraw;
         }},
        {"CheckAnswer/Grades",
         [](TestHarness& run) {
             run.OpenQuestion(5);
             run.SelectWrong();
         },
         [](TestHarness& run) { run.Check(); },
         [](const TestHarness& run) {
             return run.Session().ErrorCount == 1 &&
                    run.Controls().Caption(Control::Label7) == "Ответ принят";
         }},
        {"CheckAnswer/NoneChosen", [](TestHarness& run) { run.OpenQuestion(5); },
         [](TestHarness& run) { run.Check(); },
         [](const TestHarness& run) { return LastMessageIs(run, "Выберите ответ"); }},
        {"CheckAnswer/AlreadyGraded", [](TestHarness& run) { GradedQuestion(run, 5); },
         [](TestHarness& run) { run.Check(); },
         [](const TestHarness& run) {
             return run.Session().ErrorCount == 1 && run.Controls().Messages().empty();
         }},
        {"NextQuestion/Moves", [](TestHarness& run) { GradedQuestion(run, 5); },
         [](TestHarness& run) { run.Next(); },
         [](const TestHarness& run) { return run.Session().QuestionNo == 6; }},
        {"NextQuestion/ToTheTenth", [](TestHarness& run) { GradedQuestion(run, 9); },
         [](TestHarness& run) { run.Next(); },
         [](const TestHarness& run) {
             return run.Session().QuestionNo == 10 &&
                    run.Controls().State(Control::Command4).Place == quiz::OffScreen;
         }},
        {"NextQuestion/NotGraded", [](TestHarness& run) { run.OpenQuestion(5); },
         [](TestHarness& run) { run.Next(); },
         [](const TestHarness& run) {
             return run.Session().QuestionNo == 5 && LastMessageIs(run, "Нажмите кнопку ПРОВЕРИТЬ");
         }},
        {"ExitTest/BeforeStart", [](TestHarness&) {}, [](TestHarness& run) { run.Exit(); },
         [](const TestHarness& run) { return run.Controls().Ended(); }},
        {"ExitTest/NotGraded", [](TestHarness& run) { run.OpenQuestion(5); },
         [](TestHarness& run) { run.Exit(); },
         [](const TestHarness& run) {
             return !run.Controls().Ended() && LastMessageIs(run, "Нажмите кнопку ПРОВЕРИТЬ");
         }},
        {"ExitTest/Graded", [](TestHarness& run) { GradedQuestion(run, 5); },
         [](TestHarness& run) { run.Exit(); },
         [](const TestHarness& run) { return run.Controls().Ended(); }},
        {"ExitTest/TeacherNotice", [](TestHarness& run) { GradedQuestion(run, 10); },
         [](TestHarness& run) { run.Exit(); },
         [](const TestHarness& run) {
             return !run.Controls().Ended() && LastMessageIs(run, "Покажите результат учителю");
         }},
        {"ExitTest/AfterNotice",
         [](TestHarness& run) {
             GradedQuestion(run, 10);
             run.Exit();
         },
         [](TestHarness& run) { run.Exit(); },
         [](const TestHarness& run) { return run.Controls().Ended(); }},
    };
    return cases;
}

// Actions take from tens of nanoseconds to microseconds, far less than bringing a run to its
// state, so each iteration times a batch of prepared runs and reports the time of one action;
// a fixed number of iterations keeps the untimed preparation from taking minutes.
constexpr int kBatch = 100;
constexpr benchmark::IterationCount kIterations = 200;

void Measure(benchmark::State& state, const ActionCase& action) {
    std::vector<std::unique_ptr<TestHarness>> runs;
    for (auto _ : state) {
        runs.clear();
        for (int i = 0; i < kBatch; ++i) {
            runs.push_back(std::make_unique<TestHarness>(kOrder, kLayoutDraw));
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
