// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripted_random.h"

#include <stdexcept>

namespace testing_model {

// Serves the fed values by a draw count that keeps growing past their end, which the cycling
// fallback relies on.
double ScriptedRandom::Next() {
    if (seedings_ == 0) {
        ++drawsBeforeSeeding_;
    }
    const std::size_t index = draws_++;
    if (index < values_.size()) {
        return values_[index];
    }
    if (whenSpent_ == WhenSpent::Fail) {
        throw std::logic_error("the test fed too few random numbers");
    }
    constexpr std::size_t kTenths = 10;
    // With 3 values fed, index 15 gives tenth 2, so 0.25.
    return DrawFor(static_cast<int>((index - values_.size()) % kTenths), 10);
}

}  // namespace testing_model
