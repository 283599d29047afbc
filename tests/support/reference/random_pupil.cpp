// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_pupil.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace reference_model {

namespace {

constexpr int kStepLimit = 200;
constexpr int kLongRunShortest = 257;
constexpr int kLongRunSpread = 144;
constexpr std::size_t kNumbers = 64;

// Numbers on the edges of floor(r * 10) and floor(r * 200): the ends of [0, 1) and the
// boundaries between layouts.
const std::array<double, 9> kEdgeNumbers{
    0.0, 0.1, 0.25, 0.5, 0.75, 0.9, 0.249999999999, 0.999999999999, std::nextafter(1.0, 0.0)};

bool OptionSelected(const ReferenceRun& reference) {
    for (int slot = 1; slot <= 4; ++slot) {
        if (reference.Expected(quiz::OptionButton(slot)).Selected) {
            return true;
        }
    }
    return false;
}

bool Has(const std::vector<PupilAct>& available, PupilAct act) {
    return std::find(available.begin(), available.end(), act) != available.end();
}

}  // namespace

const char* TemperName(Temper temper) {
    switch (temper) {
        case Temper::Wandering:
            return "wandering";
        case Temper::Hurrying:
            return "hurrying";
        case Temper::PressingCheckEmpty:
            return "pressing check with nothing selected";
        case Temper::PressingOnGraded:
            return "pressing check on a graded question";
    }
    return "?";
}

RandomPupil::RandomPupil(std::uint64_t seed) : engine_(seed), stepLimit_(kStepLimit) {
    constexpr std::array<Temper, 10> kTempers{
        Temper::Wandering,          Temper::Wandering,        Temper::Wandering, Temper::Wandering,
        Temper::Hurrying,           Temper::Hurrying,         Temper::Hurrying,  Temper::Hurrying,
        Temper::PressingCheckEmpty, Temper::PressingOnGraded,
    };
    temper_ = kTempers.at(Below(kTempers.size()));
    numbers_.reserve(kNumbers);
    for (std::size_t i = 0; i < kNumbers; ++i) {
        if (Chance(5)) {
            numbers_.push_back(kEdgeNumbers.at(Below(kEdgeNumbers.size())));
        } else {
            numbers_.push_back(std::ldexp(static_cast<double>(engine_() >> 11), -53));
        }
    }
}

PupilAct RandomPupil::Choose(const std::vector<PupilAct>& available,
                             const ReferenceRun& reference) {
    if (longRunLeft_ == 0 && StartsLongRun(reference)) {
        longRunLeft_ = kLongRunShortest + static_cast<int>(Below(kLongRunSpread));
        stepLimit_ += longRunLeft_;
        longRunDone_ = true;
    }
    if (longRunLeft_ > 0) {
        --longRunLeft_;
        // On a graded question the pupil also changes the selection now and then.
        if (temper_ == Temper::PressingOnGraded && Chance(15)) {
            const auto option = static_cast<PupilAct>(Below(4));
            if (Has(available, option)) {
                return option;
            }
        }
        return PupilAct::PressCommand2;
    }
    return temper_ == Temper::Hurrying ? Hurry(available, reference) : Wander(available);
}

bool RandomPupil::StartsLongRun(const ReferenceRun& reference) {
    if (longRunDone_ || !Chance(25)) {
        return false;
    }
    const RunState state = reference.State();
    if (temper_ == Temper::PressingCheckEmpty) {
        return state == RunState::QuestionOpen && !OptionSelected(reference);
    }
    if (temper_ == Temper::PressingOnGraded) {
        return state == RunState::QuestionGraded || state == RunState::Question10Graded ||
               state == RunState::NoticeShown;
    }
    return false;
}

PupilAct RandomPupil::Wander(const std::vector<PupilAct>& available) {
    // Weights by act; exit and close are rare so that most sequences get far.
    constexpr std::array<std::uint64_t, 9> kWeights{40, 40, 40, 40, 50, 125, 10, 100, 1};
    std::uint64_t total = 0;
    for (PupilAct act : available) {
        total += kWeights.at(static_cast<std::size_t>(act));
    }
    std::uint64_t pick = Below(total);
    for (PupilAct act : available) {
        const std::uint64_t weight = kWeights.at(static_cast<std::size_t>(act));
        if (pick < weight) {
            return act;
        }
        pick -= weight;
    }
    return available.back();
}

PupilAct RandomPupil::Hurry(const std::vector<PupilAct>& available, const ReferenceRun& reference) {
    if (Chance(10)) {
        return Wander(available);
    }
    PupilAct wanted = PupilAct::PressCommand2;
    switch (reference.State()) {
        case RunState::BeforeStart:
            wanted = PupilAct::PressCommand1;
            break;
        case RunState::QuestionOpen:
        case RunState::QuestionOpenAfterEmptyCheck:
            wanted = OptionSelected(reference) ? PupilAct::PressCommand2
                                               : static_cast<PupilAct>(Below(4));
            break;
        case RunState::QuestionGraded:
            wanted = PupilAct::PressCommand4;
            break;
        case RunState::Question10Graded:
        case RunState::NoticeShown:
            wanted = Chance(50) ? PupilAct::PressCommand3 : PupilAct::PressCommand2;
            break;
        case RunState::Ended:
            break;
    }
    return Has(available, wanted) ? wanted : Wander(available);
}

}  // namespace reference_model
