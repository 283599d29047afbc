// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "sequence_runner.h"
#include "window_sequence.h"

namespace {

constexpr std::uint64_t kBatchSeed = 4;
constexpr long long kSequences = 300;

long long SequencesToRun() {
    const char* text = std::getenv("BITOVED_WINDOW_SEQUENCES");
    return text != nullptr && *text != '\0' ? std::stoll(text) : kSequences;
}

TEST(RandomPupilInTheWindow, WidgetsAgreeWithTheReferenceAfterEveryClickAndKey) {
    const long long count = SequencesToRun();
    robustness::WindowFigures figures;
    for (long long index = 0; index < count; ++index) {
        robustness::WindowSequence sequence(
            reference_model::SequenceSeed(kBatchSeed, static_cast<std::uint64_t>(index)));
        if (const auto failure = sequence.Run(figures)) {
            FAIL() << "sequence " << index << ": " << *failure;
        }
    }
    std::cout << figures.Sequences << " sequences, " << figures.Steps << " steps, " << figures.Keys
              << " keys, " << figures.Boxes << " message boxes closed, "
              << figures.ClicksBehindBoxes << " clicks behind a box, " << figures.Ends
              << " ends, notice reached in " << figures.ReachedNotice << '\n';
    EXPECT_GT(figures.ReachedNotice, 0);
}

}  // namespace
