// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "pupil_act.h"
#include "reference_run.h"

namespace reference_model {

// How a random pupil behaves through one sequence.
enum class Temper {
    Wandering,           // anything open, in any order
    Hurrying,            // mostly select, check and go on, so that runs reach the end
    PressingCheckEmpty,  // one run of more than 256 checks with no option selected
    PressingOnGraded,    // one run of more than 256 checks on a graded question
};

const char* TemperName(Temper temper);

// A pupil whose every choice follows from one seed, so that a sequence can be replayed.
class RandomPupil {
  public:
    explicit RandomPupil(std::uint64_t seed);

    [[nodiscard]] Temper Behaviour() const { return temper_; }
    // The random numbers the program's start will draw: mostly uniform, some on the edges of
    // the draws.
    [[nodiscard]] const std::vector<double>& Numbers() const { return numbers_; }
    // The number of acts after which the sequence stops; a long run adds its length.
    [[nodiscard]] int StepLimit() const { return stepLimit_; }
    PupilAct Choose(const std::vector<PupilAct>& available, const ReferenceRun& reference);

  private:
    std::uint64_t Below(std::uint64_t bound) { return engine_() % bound; }
    bool Chance(int percent) { return Below(100) < static_cast<std::uint64_t>(percent); }
    PupilAct Wander(const std::vector<PupilAct>& available);
    PupilAct Hurry(const std::vector<PupilAct>& available, const ReferenceRun& reference);
    bool StartsLongRun(const ReferenceRun& reference);

    std::mt19937_64 engine_;
    Temper temper_ = Temper::Wandering;
    std::vector<double> numbers_;
    int stepLimit_ = 0;
    int longRunLeft_ = 0;
    bool longRunDone_ = false;
};

}  // namespace reference_model
