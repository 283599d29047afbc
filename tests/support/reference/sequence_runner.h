// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace reference_model {

// What a batch of sequences went through, to show that the long runs and the end were reached.
struct SequenceFigures {
    long long Sequences = 0;
    long long Steps = 0;
    long long EndedByExit = 0;
    long long EndedByClose = 0;
    long long ReachedQuestion10Graded = 0;
    long long ReachedNotice = 0;
    int LongestEmptyCheckRun = 0;
    int LongestGradedCheckRun = 0;
};

std::ostream& operator<<(std::ostream& out, const SequenceFigures& figures);

// The seed of sequence `index` of a batch that starts from `batchSeed`.
std::uint64_t SequenceSeed(std::uint64_t batchSeed, std::uint64_t index);

// Runs the sequence of a random pupil drawn from `seed`, checking after every act. Returns the
// account of the first disagreement, or nothing. With `trace` every act is written to it.
std::optional<std::string> RunSequence(std::uint64_t seed, SequenceFigures& figures,
                                       std::ostream* trace = nullptr);

}  // namespace reference_model
