// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "sequence_runner.h"

namespace {

using reference_model::RunSequence;
using reference_model::SequenceFigures;
using reference_model::SequenceSeed;

constexpr std::uint64_t kFixedBatchSeed = 20261222;
constexpr long long kFixedSequences = 100000;
constexpr long long kClockSequences = kFixedSequences / 10;

std::optional<std::uint64_t> FromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return std::nullopt;
    }
    return std::stoull(text);
}

// Runs `count` sequences of the batch and stops at the first disagreement.
void RunBatch(std::uint64_t batchSeed, long long count) {
    SequenceFigures figures;
    for (long long index = 0; index < count; ++index) {
        const auto failure =
            RunSequence(SequenceSeed(batchSeed, static_cast<std::uint64_t>(index)), figures);
        if (failure) {
            FAIL() << "batch seed " << batchSeed << ", sequence " << index << ": " << *failure;
        }
    }
    std::cout << "batch seed " << batchSeed << ": " << figures << '\n';
    // The batch must really go through the long runs and to the end of the test.
    EXPECT_GT(figures.LongestEmptyCheckRun, 256);
    EXPECT_GT(figures.LongestGradedCheckRun, 256);
    EXPECT_GT(figures.ReachedNotice, 0);
}

TEST(RandomPupil, FixedBatchAgreesWithTheReferenceAfterEveryAct) {
    if (const auto seed = FromEnvironment("BITOVED_PROPERTY_SEED")) {
        SequenceFigures figures;
        const auto failure = RunSequence(*seed, figures, &std::cout);
        EXPECT_FALSE(failure) << *failure;
        return;
    }
    const auto count = FromEnvironment("BITOVED_PROPERTY_SEQUENCES");
    RunBatch(kFixedBatchSeed, count ? static_cast<long long>(*count) : kFixedSequences);
}

TEST(RandomPupil, ClockSeededBatchAgreesWithTheReferenceAfterEveryAct) {
    if (FromEnvironment("BITOVED_PROPERTY_SEED")) {
        GTEST_SKIP() << "replaying one sequence";
    }
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // A tenth of the fixed batch, however large that is made.
    const auto count = FromEnvironment("BITOVED_PROPERTY_SEQUENCES");
    RunBatch(static_cast<std::uint64_t>(ticks),
             count ? static_cast<long long>(*count) / 10 : kClockSequences);
}

}  // namespace
