// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "agreement.h"
#include "control_model.h"
#include "reference_run.h"
#include "scripted_random.h"
#include "test_run.h"

namespace {

using quiz::Control;
using reference_model::Findings;
using reference_model::ReferenceRun;
using testing_model::ScriptedRandom;

// Tests the comparison itself: it must stay silent while the program and the reference agree, and
// must speak up when something is spoiled on purpose. The fixture brings both sides to the same
// point, each with its own source of these numbers. A test then copies the session, may apply one
// fault to the controls, the copy or the program's random source, and collects the findings
// through All. The copy has to be taken before All is called, because All reads it and not the
// live session.
const std::vector<double> kNumbers{0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95, 0.6};

// The program and the reference after the start and one graded answer, where they agree.
class Agreement : public ::testing::Test {
  protected:
    // Each act is done on both sides in the same order. Leaving one out on either side would make
    // them differ before any fault is applied.
    void SetUp() override {
        controls_.Bind(run_);
        run_.Click(Control::Command1);
        reference_.Press(Control::Command1);
        controls_.SelectByPupil(Control::Option1);
        reference_.Select(Control::Option1);
        run_.Click(Control::Command2);
        reference_.Press(Control::Command2);
    }

    Findings All() {
        Findings findings;
        reference_model::CompareScreen(reference_, controls_, findings);
        // Starting at 0 covers all messages since the fixture was built; none is expected after
        // these acts.
        reference_model::CompareMessages(reference_, controls_.Messages(), 0, findings);
        reference_model::CompareSession(reference_, session_, findings);
        reference_model::CheckInvariants(session_, findings);
        reference_model::CompareDraws(programRandom_, referenceRandom_, findings);
        return findings;
    }

    // Two sources with equal numbers let each side draw at its own pace, so a surplus draw shows
    // in the counts. They and controls_ stand before run_ and reference_ because members are built
    // in order of declaration and those two take them as arguments.
    ScriptedRandom programRandom_{kNumbers, ScriptedRandom::WhenSpent::CycleTenths};
    ScriptedRandom referenceRandom_{kNumbers, ScriptedRandom::WhenSpent::CycleTenths};
    testing_model::ControlModel controls_;
    quiz::TestRun run_{controls_, programRandom_};
    ReferenceRun reference_{referenceRandom_};
    // A copy that faults can change without touching the state inside run_.
    quiz::TestSession session_;
};

TEST_F(Agreement, FindsNothingWhileTheProgramFollowsTheReference) {
    session_ = run_.Session();
    EXPECT_EQ(All(), Findings{});
    // Shows that the agreement was reached at a graded question, not on two sides where nothing
    // had happened.
    EXPECT_EQ(reference_.State(), reference_model::RunState::QuestionGraded);
}

struct Fault {
    std::string Name;
    std::function<void(testing_model::ControlModel&, quiz::TestSession&, ScriptedRandom&)> Cause;
    // A part of the expected finding, long enough to tell which check has to report the fault.
    std::string Finding;
};

// GoogleTest finds this by the argument's type, so a failing row prints its name in place of its
// raw bytes.
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.Name; }

using quiz::TestSession;
using testing_model::ControlModel;

const Fault kFaults[] = {
    {"ErrorCountShownWrong",
     [](ControlModel& c, TestSession&, ScriptedRandom&) { c.SetCaption(Control::Label4, "7"); },
     "Label4 reads \"7\""},
    {"StatusLineLeftBlank",
     [](ControlModel& c, TestSession&, ScriptedRandom&) { c.SetCaption(Control::Label7, ""); },
     "Label7 reads \"\""},
    {"NextButtonMovedAway",
     [](ControlModel& c, TestSession&, ScriptedRandom&) {
         c.Move(Control::Command4, quiz::OffScreen);
     },
     "Command4 is at (14000, 10000)"},
    {"StartButtonShownAgain",
     [](ControlModel& c, TestSession&, ScriptedRandom&) { c.SetVisible(Control::Command1, true); },
     "Command1 is shown"},
    {"SelectionLost",
     [](ControlModel& c, TestSession&, ScriptedRandom&) { c.SetValueFalse(Control::Option1); },
     "Option1 is not selected"},
    {"OptionColourLeft",
     [](ControlModel& c, TestSession&, ScriptedRandom&) {
         c.SetBackColour(Control::Option2, 0x00C0FFC0);
     },
     "Option2 has back colour"},
    {"ExtraMessage",
     [](ControlModel& c, TestSession&, ScriptedRandom&) { c.MessageBox("Выберите ответ"); },
     "message 1 is \"Выберите ответ\", expected nothing"},
    {"QuestionBeyondTen",
     [](ControlModel&, TestSession& s, ScriptedRandom&) {
         // Both counts move together so that the rule tying CheckCount to QuestionNo still holds
         // and the range rule is the one put to the test.
         s.QuestionNo = 11;
         s.CheckCount = 11;
     },
     "QuestionNo 11 is outside 0 to 10"},
    {"CheckCountRunAhead", [](ControlModel&, TestSession& s, ScriptedRandom&) { s.CheckCount = 3; },
     "CheckCount 3 is neither QuestionNo nor one less"},
    {"GradedPressNotCounted",
     [](ControlModel&, TestSession& s, ScriptedRandom&) { s.CheckCount = 0; },
     "CheckCount is 0, expected 1"},
    {"MoreErrorsThanGraded",
     [](ControlModel&, TestSession& s, ScriptedRandom&) { s.ErrorCount = 2; },
     "ErrorCount 2 exceeds the 1 graded questions"},
    {"OrderNotAPermutation",
     [](ControlModel&, TestSession& s, ScriptedRandom&) { s.Order[2] = s.Order[1]; },
     "Order is not a permutation"},
    {"ExtraDraw", [](ControlModel&, TestSession&, ScriptedRandom& r) { r.Next(); },
     "numbers drawn is"},
};

// Agreement is already a Test, so only the parameter interface is added; TestWithParam would bring
// in a second Test base.
class SeededFault : public Agreement, public ::testing::WithParamInterface<Fault> {};

TEST_P(SeededFault, IsReported) {
    session_ = run_.Session();
    GetParam().Cause(controls_, session_, programRandom_);
    const Findings findings = All();
    bool named = false;
    for (const std::string& finding : findings) {
        // One fault may raise several findings, and one match is enough. CheckCount set to 3 is
        // reported both as different from the reference and as breaking the rule, and its row asks
        // for the second.
        named = named || finding.find(GetParam().Finding) != std::string::npos;
    }
    EXPECT_TRUE(named) << "no finding names \"" << GetParam().Finding << "\"; found "
                       << ::testing::PrintToString(findings);
}

INSTANTIATE_TEST_SUITE_P(Agreement, SeededFault, ::testing::ValuesIn(kFaults),
                         [](const auto& row) { return row.param.Name; });

}  // namespace
