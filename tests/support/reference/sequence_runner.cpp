// SPDX-License-Identifier: GPL-3.0-or-later
#include "sequence_runner.h"

#include <algorithm>
#include <deque>
#include <ostream>
#include <sstream>

#include "logic_sequence.h"
#include "random_pupil.h"

namespace reference_model {

namespace {

constexpr std::size_t kActsInAccount = 40;

bool OptionSelected(const ReferenceRun& reference) {
    for (int slot = 1; slot <= 4; ++slot) {
        if (reference.Expected(quiz::OptionButton(slot)).Selected) {
            return true;
        }
    }
    return false;
}

bool Graded(RunState state) {
    return state == RunState::QuestionGraded || state == RunState::Question10Graded ||
           state == RunState::NoticeShown;
}

// Lengths of the current runs of checks with nothing selected and of checks on a graded
// question; a selection does not break the second.
struct RunLengths {
    int EmptyChecks = 0;
    int GradedChecks = 0;

    void Count(PupilAct act, const ReferenceRun& before, SequenceFigures& figures) {
        const bool check = act == PupilAct::PressCommand2;
        const bool open = before.State() == RunState::QuestionOpen ||
                          before.State() == RunState::QuestionOpenAfterEmptyCheck;
        EmptyChecks = check && open && !OptionSelected(before) ? EmptyChecks + 1 : 0;
        if (check && Graded(before.State())) {
            ++GradedChecks;
        } else if (!IsSelection(act)) {
            GradedChecks = 0;
        }
        figures.LongestEmptyCheckRun = std::max(figures.LongestEmptyCheckRun, EmptyChecks);
        figures.LongestGradedCheckRun = std::max(figures.LongestGradedCheckRun, GradedChecks);
    }
};

}  // namespace

std::ostream& operator<<(std::ostream& out, const SequenceFigures& figures) {
    return out << figures.Sequences << " sequences, " << figures.Steps << " steps; ended by exit "
               << figures.EndedByExit << ", by the close control " << figures.EndedByClose
               << "; question 10 graded in " << figures.ReachedQuestion10Graded
               << ", notice shown in " << figures.ReachedNotice << "; longest run of empty checks "
               << figures.LongestEmptyCheckRun << ", of checks on a graded question "
               << figures.LongestGradedCheckRun;
}

std::uint64_t SequenceSeed(std::uint64_t batchSeed, std::uint64_t index) {
    // SplitMix64: neighbouring indices give unrelated seeds.
    std::uint64_t z = batchSeed + (index + 1) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::optional<std::string> RunSequence(std::uint64_t seed, SequenceFigures& figures,
                                       std::ostream* trace) {
    RandomPupil pupil(seed);
    LogicSequence sequence(pupil.Numbers());
    std::deque<PupilAct> recent;
    RunLengths runs;
    bool question10Graded = false;
    bool notice = false;
    ++figures.Sequences;
    for (int step = 1; step <= pupil.StepLimit() && !sequence.Finished(); ++step) {
        const PupilAct act = pupil.Choose(sequence.Available(), sequence.Reference());
        runs.Count(act, sequence.Reference(), figures);
        recent.push_back(act);
        if (recent.size() > kActsInAccount) {
            recent.pop_front();
        }
        const Findings findings = sequence.Do(act);
        ++figures.Steps;
        const ReferenceRun& reference = sequence.Reference();
        if (trace != nullptr) {
            *trace << step << ": " << ActName(act) << " -> " << RunStateName(reference.State())
                   << ", question " << reference.QuestionNo() << ", errors "
                   << reference.ErrorCount() << '\n';
        }
        question10Graded = question10Graded || reference.State() == RunState::Question10Graded;
        notice = notice || reference.State() == RunState::NoticeShown;
        if (!findings.empty()) {
            std::ostringstream account;
            account << "sequence seed " << seed << " (" << TemperName(pupil.Behaviour())
                    << "), step " << step << "; the last acts:";
            for (PupilAct each : recent) {
                account << "\n  " << ActName(each);
            }
            account << "\nfindings:";
            for (const std::string& finding : findings) {
                account << "\n  " << finding;
            }
            account << "\nreplay it with BITOVED_PROPERTY_SEED=" << seed;
            return account.str();
        }
        if (sequence.Finished()) {
            ++(act == PupilAct::CloseWindow ? figures.EndedByClose : figures.EndedByExit);
        }
    }
    figures.ReachedQuestion10Graded += question10Graded ? 1 : 0;
    figures.ReachedNotice += notice ? 1 : 0;
    return std::nullopt;
}

}  // namespace reference_model
