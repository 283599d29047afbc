// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic_sequence.h"

namespace reference_model {

LogicSequence::LogicSequence(const std::vector<double>& numbers)
    : programRandom_(numbers, testing_model::ScriptedRandom::WhenSpent::CycleTenths),
      referenceRandom_(numbers, testing_model::ScriptedRandom::WhenSpent::CycleTenths) {
    controls_.Bind(run_);
}

Findings LogicSequence::Do(PupilAct act) {
    Findings findings;
    if (Finished()) {
        findings.emplace_back("an act after the program ended");
        return findings;
    }
    controls_.ClearLog();
    const quiz::Control target = Target(act);
    if (act == PupilAct::CloseWindow) {
        closed_ = true;
        reference_.Close();
    } else if (IsSelection(act)) {
        controls_.SelectByPupil(target);
        reference_.Select(target);
    } else {
        run_.Click(target);
        reference_.Press(target);
    }

    const bool programEnded = controls_.Ended();
    const bool endExpected = reference_.Ended() && !closed_;
    if (programEnded != endExpected) {
        findings.emplace_back(programEnded ? "the program ended, expected it to run on"
                                           : "the program runs on, expected it to end");
    }
    if (controls_.OperationsAfterEnd() != 0) {
        findings.emplace_back("the program went on working on the window after its end");
    }
    CompareScreen(reference_, controls_, findings);
    CompareMessages(reference_, controls_.Messages(), messagesSeen_, findings);
    messagesSeen_ = controls_.Messages().size();
    CompareSession(reference_, run_.Session(), findings);
    CheckInvariants(run_.Session(), findings);
    CompareDraws(programRandom_, referenceRandom_, findings);
    return findings;
}

}  // namespace reference_model
