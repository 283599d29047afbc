// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

#include "agreement.h"
#include "control_model.h"
#include "pupil_act.h"
#include "reference_run.h"
#include "scripted_random.h"
#include "test_run.h"

namespace reference_model {

// The real test logic on the model of the controls and the reference side by side, both fed
// the same random numbers. Each act goes to both, and then everything the reference knows is
// compared.
class LogicSequence {
  public:
    explicit LogicSequence(const std::vector<double>& numbers);
    LogicSequence(const LogicSequence&) = delete;
    LogicSequence& operator=(const LogicSequence&) = delete;

    // The acts open to the pupil on the program's screen.
    [[nodiscard]] std::vector<PupilAct> Available() const { return AvailableActs(controls_); }
    // Does the act on both sides; the findings are empty when they still agree.
    Findings Do(PupilAct act);
    [[nodiscard]] bool Finished() const { return reference_.Ended() || controls_.Ended(); }

    [[nodiscard]] const ReferenceRun& Reference() const { return reference_; }
    [[nodiscard]] const quiz::TestSession& Session() const { return run_.Session(); }

  private:
    testing_model::ScriptedRandom programRandom_;
    testing_model::ScriptedRandom referenceRandom_;
    testing_model::ControlModel controls_;
    quiz::TestRun run_{controls_, programRandom_};
    ReferenceRun reference_{referenceRandom_};
    std::size_t messagesSeen_ = 0;
    bool closed_ = false;
};

}  // namespace reference_model
