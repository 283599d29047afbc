// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_source.h"

#include <chrono>

namespace quiz {

void ClockRandomSource::SeedFromClock() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    engine_.seed(seed);
}

double ClockRandomSource::Next() {
    // A 32-bit draw divided by 2^32 is exact in a double and so strictly below 1, which
    // std::generate_canonical does not promise on every standard library.
    constexpr double kTwoToThe32 = 4294967296.0;
    return static_cast<double>(engine_()) / kTwoToThe32;
}

}  // namespace quiz
