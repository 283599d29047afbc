// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <stdexcept>

#include "random_source.h"

namespace testing_model {

// Hands out exactly the numbers a test gives it, in order.
class ScriptedRandom final : public quiz::RandomSource {
  public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::deque<double> values) : values_(std::move(values)) {}

    void Feed(double value) { values_.push_back(value); }
    void SeedFromClock() override { ++seedings_; }
    double Next() override {
        if (values_.empty()) {
            throw std::logic_error("the test fed too few random numbers");
        }
        const double value = values_.front();
        values_.pop_front();
        return value;
    }
    [[nodiscard]] int Seedings() const { return seedings_; }
    [[nodiscard]] std::size_t Left() const { return values_.size(); }

  private:
    std::deque<double> values_;
    int seedings_ = 0;
};

// The number r whose draw floor(r * count) gives index, for index in [0, count).
inline double DrawFor(int index, int count) { return (index + 0.5) / count; }

}  // namespace testing_model
