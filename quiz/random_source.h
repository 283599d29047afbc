// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <random>

namespace quiz {

// The random numbers of the start of the test: r uniform in [0, 1).
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual void SeedFromClock() = 0;
    // A number in [0, 1), never 1.
    virtual double Next() = 0;
};

class ClockRandomSource final : public RandomSource {
  public:
    void SeedFromClock() override;
    double Next() override;

  private:
    std::mt19937 engine_;
};

}  // namespace quiz
