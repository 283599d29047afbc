// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

#include "random_source.h"

namespace testing_model {

// Hands out exactly the numbers a test gives it, in order, and counts the seedings and draws.
class ScriptedRandom final : public quiz::RandomSource {
  public:
    // When the numbers run out: the test fed too few, or the draws go on through the middles of
    // the ten tenths in turn, so that a draw of the question order always ends.
    enum class WhenSpent { Fail, CycleTenths };

    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<double> values, WhenSpent whenSpent = WhenSpent::Fail)
        : values_(std::move(values)), whenSpent_(whenSpent) {}

    void Feed(double value) { values_.push_back(value); }
    void SeedFromClock() override { ++seedings_; }
    double Next() override;

    [[nodiscard]] int Seedings() const { return seedings_; }
    [[nodiscard]] std::size_t Draws() const { return draws_; }
    // Numbers taken before the first seeding; the start must seed before it draws.
    [[nodiscard]] std::size_t DrawsBeforeSeeding() const { return drawsBeforeSeeding_; }
    [[nodiscard]] std::size_t Left() const {
        return draws_ < values_.size() ? values_.size() - draws_ : 0;
    }

  private:
    std::vector<double> values_;
    WhenSpent whenSpent_ = WhenSpent::Fail;
    std::size_t draws_ = 0;
    std::size_t drawsBeforeSeeding_ = 0;
    int seedings_ = 0;
};

// The number r whose draw floor(r * count) gives index, for index in [0, count).
inline double DrawFor(int index, int count) { return (index + 0.5) / count; }

}  // namespace testing_model
