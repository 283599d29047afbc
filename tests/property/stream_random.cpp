// SPDX-License-Identifier: GPL-3.0-or-later
#include "stream_random.h"

namespace reference_model {

double StreamRandom::Next() {
    if (seedings_ == 0) {
        ++drawsBeforeSeeding_;
    }
    const std::size_t index = draws_++;
    if (index < numbers_.size()) {
        return numbers_[index];
    }
    constexpr std::size_t kTenths = 10;
    return (static_cast<double>((index - numbers_.size()) % kTenths) + 0.5) / 10.0;
}

}  // namespace reference_model
