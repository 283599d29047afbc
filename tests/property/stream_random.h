// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

#include "random_source.h"

namespace reference_model {

// A random source that hands out a fixed list of numbers and then cycles through the middles of
// the ten tenths, so that a draw of the question order always ends. The program and the
// reference each get a copy, so both see the same numbers.
class StreamRandom final : public quiz::RandomSource {
  public:
    StreamRandom() = default;
    explicit StreamRandom(std::vector<double> numbers) : numbers_(std::move(numbers)) {}

    void SeedFromClock() override { ++seedings_; }
    double Next() override;

    [[nodiscard]] int Seedings() const { return seedings_; }
    [[nodiscard]] std::size_t Draws() const { return draws_; }
    // Numbers taken before the first seeding; the start must seed before it draws.
    [[nodiscard]] std::size_t DrawsBeforeSeeding() const { return drawsBeforeSeeding_; }

  private:
    std::vector<double> numbers_;
    std::size_t draws_ = 0;
    std::size_t drawsBeforeSeeding_ = 0;
    int seedings_ = 0;
};

}  // namespace reference_model
