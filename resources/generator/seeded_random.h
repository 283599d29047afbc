// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

// Draws for the generator. std::mt19937 is defined to the bit by the standard, while the standard
// distributions are not, so the mapping to ranges is done here to keep every run identical.
class SeededRandom {
  public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}

    // A number in [0, 1).
    double Unit() { return static_cast<double>(engine_()) / 4294967296.0; }

    double Between(double low, double high) { return low + (high - low) * Unit(); }

    // A whole number from low to high, both included.
    int Between(int low, int high) {
        const auto span = static_cast<std::uint32_t>(high - low) + 1U;
        return low + static_cast<int>(engine_() % span);
    }

    bool Chance(double probability) { return Unit() < probability; }

  private:
    std::mt19937 engine_;
};
