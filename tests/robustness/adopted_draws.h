// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include "random_source.h"
#include "stream_random.h"
#include "test_session.h"

namespace robustness {

// The real window draws from the clock. The reference is handed the numbers that give the
// order and the layout the program drew, read from the program's session once the start has
// drawn them; the draws themselves are checked on the model of the controls.
class AdoptedDraws final : public quiz::RandomSource {
  public:
    explicit AdoptedDraws(const quiz::TestSession& program) : program_(program) {}

    void SeedFromClock() override {
        std::vector<double> numbers;
        for (int position = 1; position <= 10; ++position) {
            numbers.push_back((program_.Order[position] - 0.5) / 10.0);
        }
        numbers.push_back((program_.LayoutDraw - 50 + 0.5) / 200.0);
        stream_.emplace(numbers);
        stream_->SeedFromClock();
    }
    double Next() override { return stream_ ? stream_->Next() : 0.0; }

  private:
    const quiz::TestSession& program_;
    std::optional<reference_model::StreamRandom> stream_;
};

}  // namespace robustness
